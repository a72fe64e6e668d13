/*
 * Shows one page of a document at a time, scaled by a fixed percentage or to fit the view. The
 * scale is never stored: pixelsPerMm() derives it on demand, relayout() turns it into scroll bar
 * ranges, and pageImage() renders again when the page or the scale differs from the cached one.
 * Whatever changes the document, zoom, margin or view size must therefore call relayout(). Page
 * changes go through showPage(), which works with zero-based indexes.
 */
#include "report/preview.h"

#include "report/document.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>
#include <exception>

namespace report {

PreviewWidget::PreviewWidget(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The viewport fills itself with the dark role before each paint, so paintEvent() draws only
    // the page.
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setDocument(std::shared_ptr<const Document> document)
{
    m_document = std::move(document);
    m_page = 0;
    // The cache is keyed by page and scale alone, so page 0 of a new document at the same scale
    // would otherwise show the old image.
    m_cachePage = -1;
    relayout();
    scrollToTop();
    viewport()->update();
    emit pageChanged(pageNumber());
    emit statusChanged(statusText());
}

int PreviewWidget::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void PreviewWidget::setPageNumber(int page)
{
    showPage(page - 1, false);
}

void PreviewWidget::firstPage()
{
    showPage(0, false);
}

void PreviewWidget::previousPage()
{
    showPage(m_page - 1, false);
}

void PreviewWidget::nextPage()
{
    showPage(m_page + 1, false);
}

void PreviewWidget::lastPage()
{
    showPage(pageCount() - 1, false);
}

// Out-of-range indexes are clamped, so previousPage() on the first page stays there and emits
// nothing. Asking for the page already shown keeps the scroll position, unless fromBottom is set.
void PreviewWidget::showPage(int index, bool fromBottom)
{
    if (!m_document)
        return;
    index = std::clamp(index, 0, pageCount() - 1);
    const bool changed = index != m_page;
    m_page = index;
    if (fromBottom)
        scrollToBottom();
    else if (changed)
        scrollToTop();
    viewport()->update();
    if (changed) {
        emit pageChanged(pageNumber());
        emit statusChanged(statusText());
    }
}

void PreviewWidget::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    relayout();
    viewport()->update();
    emit zoomChanged(zoomPercent());
}

void PreviewWidget::setZoomPercent(double percent)
{
    m_percent = std::clamp(percent, 1.0, 1000.0);
    setZoomMode(ZoomMode::Percent);
}

double PreviewWidget::zoomPercent() const
{
    const double real = logicalDpiX() / 25.4;
    return pixelsPerMm() / real * 100.0;
}

void PreviewWidget::setDeadSpace(int pixels)
{
    m_deadSpace = std::max(0, pixels);
    relayout();
    viewport()->update();
}

double PreviewWidget::pixelsPerMm() const
{
    const double real = logicalDpiX() / 25.4;
    if (!m_document || m_mode == ZoomMode::Percent)
        return real * m_percent / 100.0;
    const QSizeF mm = m_document->pageSizeMm();
    // The margin is taken off both sides before fitting: a view 820 pixels wide with a margin of
    // 10 leaves 800, so a 210 mm page gets 3.81 pixels per mm. The max(1, ...) below keeps the
    // scale positive when the view is smaller than its margins.
    const QSize area = viewport()->size() - QSize(2 * m_deadSpace, 2 * m_deadSpace);
    const double byWidth = std::max(1, area.width()) / mm.width();
    if (m_mode == ZoomMode::PageWidth)
        return byWidth;
    return std::min(byWidth, std::max(1, area.height()) / mm.height());
}

QSize PreviewWidget::pagePixels() const
{
    if (!m_document)
        return {};
    const QSizeF mm = m_document->pageSizeMm();
    const double scale = pixelsPerMm();
    // Rounded up so that no fraction of a pixel is cut off: 793.7 becomes 794.
    return {int(std::ceil(mm.width() * scale)), int(std::ceil(mm.height() * scale))};
}

void PreviewWidget::relayout()
{
    const QSize page = pagePixels();
    const QSize total = page + QSize(2 * m_deadSpace, 2 * m_deadSpace);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, total.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // A page 1123 pixels high with margins of 10 in a view of 600 scrolls from 0 to 543; one that
    // fits gets an empty range. setRange() also pulls the current value back into the new range.
    verticalScrollBar()->setRange(0, std::max(0, total.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void PreviewWidget::scrollSteps(int steps)
{
    QScrollBar *bar = verticalScrollBar();
    bar->setValue(bar->value() + steps * bar->singleStep());
}

void PreviewWidget::scrollToTop()
{
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
}

void PreviewWidget::scrollToBottom()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

bool PreviewWidget::atTop() const
{
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool PreviewWidget::atBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

// Scrolls ten steps (200 pixels) and turns the page only when already at the top, landing at the
// bottom of the previous one so that reading continues backwards. A page that fits the view is at
// its top and bottom at once, so each key press turns a page.
void PreviewWidget::pageUp()
{
    if (atTop() && m_page > 0)
        showPage(m_page - 1, true);
    else
        scrollSteps(-10);
}

void PreviewWidget::pageDown()
{
    if (atBottom() && m_page < pageCount() - 1)
        showPage(m_page + 1, false);
    else
        scrollSteps(10);
}

QString PreviewWidget::statusText() const
{
    if (!m_document)
        return {};
    // An explicit context: lupdate and tr() would not name this namespaced class alike.
    return QCoreApplication::translate("report", "Página %1 de %2").arg(pageNumber()).arg(pageCount());
}

// Needs a document; paintEvent() checks for one first.
const QImage &PreviewWidget::pageImage()
{
    const double scale = pixelsPerMm();
    if (m_cachePage != m_page || m_cacheScale != scale) {
        // Drops the old image before rendering the next. The key is set before the attempt, so a
        // page that fails stays cached as blank and is neither rendered nor reported again on
        // every repaint.
        m_cache = QImage();
        m_cachePage = m_page;
        m_cacheScale = scale;
        try {
            m_cache = m_document->pageImage(m_page, scale);
        } catch (const std::exception &e) {
            // Qt must not see the exception: report it and show the page blank.
            const QSize size = pagePixels();
            m_cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
            m_cache.fill(Qt::white);
            emit renderFailed(QString::fromUtf8(e.what()));
        }
    }
    return m_cache;
}

void PreviewWidget::paintEvent(QPaintEvent *)
{
    if (!m_document)
        return;
    QPainter painter(viewport());
    const QImage &image = pageImage();
    const QSize view = viewport()->size();
    const QSize page = image.size();
    // A page narrower than the view stands in its middle.
    const int x = page.width() + 2 * m_deadSpace < view.width()
                      ? (view.width() - page.width()) / 2
                      : m_deadSpace - horizontalScrollBar()->value();
    const int y = m_deadSpace - verticalScrollBar()->value();
    // The shadow goes first, so the page covers all but 4 pixels at the right and bottom.
    painter.fillRect(QRect(x + 4, y + 4, page.width(), page.height()), QColor(0, 0, 0, 90));
    painter.drawImage(QPoint(x, y), image);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's size, hence the - 1 to keep it on
    // the page.
    painter.drawRect(QRect(x, y, page.width() - 1, page.height() - 1));
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    // Only the fitting modes take their scale from the view size.
    if (m_mode != ZoomMode::Percent)
        emit zoomChanged(zoomPercent());
}

void PreviewWidget::scrollContentsBy(int, int)
{
    // Repaints everything instead of moving pixels; paintEvent() reads the scroll bars itself and
    // the cached image spares a new rendering.
    viewport()->update();
}

void PreviewWidget::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        pageUp();
        break;
    case Qt::Key_PageDown:
        pageDown();
        break;
    case Qt::Key_Home:
        ctrl ? firstPage() : scrollToTop();
        break;
    case Qt::Key_End:
        ctrl ? lastPage() : scrollToBottom();
        break;
    case Qt::Key_Up:
        scrollSteps(-1);
        break;
    case Qt::Key_Down:
        scrollSteps(1);
        break;
    default:
        // Returns before accept(), leaving the base class to decide whether the key is handled.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace report
