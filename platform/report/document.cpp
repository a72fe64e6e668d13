/*
 * Lays a report out once, when the document is built, and later paints chosen pages of that layout
 * to a painter, an image, a PDF or a printer. The page records made by the constructor feed a
 * fresh engine for each rendering, which draws through a page sink; the sinks differ in who starts
 * pages and who owns the painter. Both passes use the same stored time, so printed dates agree
 * however late a page is drawn.
 */
#include "report/document.h"

#include "report/layout_p.h"
#include "report/units.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

namespace {

// Paints every page with one painter on a device that pages itself.
template <class Device> class DeviceSink : public detail::PageSink {
public:
    DeviceSink(Device &device, double scale) : m_device(device), m_scale(scale) {}
    ~DeviceSink() override
    {
        // An exception can leave the painter active; ending it here detaches it while the device,
        // which outlives the sink, still exists.
        if (m_painter.isActive())
            m_painter.end();
    }
    QPainter *beginPage(int) override
    {
        // The first page comes with begin(), so newPage() is called only from the second page on;
        // otherwise the output would start with a blank sheet.
        if (!m_painter.isActive()) {
            if (!m_painter.begin(&m_device))
                throw Error(QCoreApplication::translate(
                                "report", "Não foi possível começar a desenhar no dispositivo de saída")
                                .toStdString());
            m_painter.setRenderHint(QPainter::Antialiasing);
        } else if (!m_device.newPage()) {
            throw Error(QCoreApplication::translate(
                            "report", "Não foi possível começar uma nova página no dispositivo de saída")
                            .toStdString());
        }
        m_painter.setWorldTransform(QTransform::fromScale(m_scale, m_scale));
        return &m_painter;
    }
    void endPage(int) override {}
    void finish()
    {
        // Reports a failing end(), which the destructor could only ignore, so call it after the
        // last page.
        if (m_painter.isActive() && !m_painter.end())
            throw Error(
                QCoreApplication::translate("report", "Não foi possível concluir a saída").toStdString());
    }

private:
    Device &m_device;
    double m_scale;
    QPainter m_painter;
};

class PainterSink : public detail::PageSink {
public:
    explicit PainterSink(QPainter &painter) : m_painter(painter) {}
    QPainter *beginPage(int) override { return &m_painter; }
    void endPage(int) override {}

private:
    QPainter &m_painter;
};

class PainterState {
public:
    explicit PainterState(QPainter &p) : m_p(p) { m_p.save(); }
    ~PainterState() { m_p.restore(); }

private:
    QPainter &m_p;
};

} // namespace

Document::Document(Report &report) : m_report(&report)
{
    // This hook runs before the print time is read and the engine takes the page setup, so its
    // changes still count.
    if (report.beforePrint)
        report.beforePrint(report);
    m_when = report.printDateTime().isValid() ? report.printDateTime() : QDateTime::currentDateTime();
    if (report.data().beforeOpen)
        report.data().beforeOpen();
    detail::Engine engine(report, m_when);
    m_pages = engine.paginate();
}

Document::~Document() = default;

int Document::pageCount() const
{
    return int(m_pages.size());
}

QSizeF Document::pageSizeMm() const
{
    return m_report->page().sizeMm();
}

int Document::printedPageNumber(int index) const
{
    return index >= 0 && index < pageCount() ? m_pages[size_t(index)].number : 0;
}

void Document::render(int first, int last, detail::PageSink &sink) const
{
    detail::Engine engine(*m_report, m_when);
    engine.render(m_pages, first, last, sink);
}

void Document::paintPage(int index, QPainter &painter, double pixelsPerMm) const
{
    PainterState state(painter);
    const double scale = pixelsPerMm / kDotsPerMm;
    // Scales on top of the caller's transform; the engine takes the result as its base for placing
    // bands.
    painter.scale(scale, scale);
    PainterSink sink(painter);
    render(index, index, sink);
}

QImage Document::pageImage(int index, double pixelsPerMm) const
{
    const QSizeF mm = pageSizeMm();
    // Rounded up so the paper's edge is not lost: 210 mm at 3.78 pixels per mm is 793.8, giving
    // 794 pixels.
    QImage image(qCeil(mm.width() * pixelsPerMm), qCeil(mm.height() * pixelsPerMm),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paintPage(index, painter, pixelsPerMm);
    return image;
}

void Document::writePdf(QIODevice &device) const
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("VELTA - Sistemas Corporativos"));
    writer.setPageLayout(m_report->page().pageLayout());
    // One layout dot becomes one device unit, which is why the sink's scale is 1.
    writer.setResolution(int(kDotsPerInch));
    DeviceSink<QPdfWriter> sink(writer, 1.0);
    render(0, pageCount() - 1, sink);
    sink.finish();
}

void Document::print(QPrinter &printer, int first, int last) const
{
    // The layout adds the margins itself, so the origin must be the paper's corner.
    printer.setFullPage(true);
    printer.setPageLayout(m_report->page().pageLayout());
    const double scale = printer.resolution() / kDotsPerInch;
    DeviceSink<QPrinter> sink(printer, scale);
    render(first, last, sink);
    sink.finish();
}

} // namespace report
