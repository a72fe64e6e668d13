// A page of a laid-out report on screen, one page at a time, at a zoom.
// Only the page on show is kept as an image, at the zoom on show.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <memory>

namespace report {

class Document;

class PreviewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    explicit PreviewWidget(QWidget *parent = nullptr);
    ~PreviewWidget() override;

    void setDocument(std::shared_ptr<const Document> document);
    const Document *document() const { return m_document.get(); }

    int pageCount() const;
    int pageNumber() const { return m_document ? m_page + 1 : 0; } // 1-based
    void setPageNumber(int page);                                  // clamped to the pages
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();

    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomPercent(double percent); // switches to ZoomMode::Percent
    double zoomPercent() const;          // the zoom on show; 100 is the paper's real size
    // Grey margin around the page, in pixels.
    void setDeadSpace(int pixels);
    int deadSpace() const { return m_deadSpace; }

    // A step is one tick of the vertical scroll bar.
    void scrollSteps(int steps);
    void scrollToTop();
    void scrollToBottom();
    bool atTop() const;
    bool atBottom() const;
    // Ten steps up; at the top, the previous page shown from its bottom.
    void pageUp();
    // Ten steps down; at the bottom, the next page shown from its top.
    void pageDown();

    QString statusText() const;

signals:
    void pageChanged(int pageNumber);
    void zoomChanged(double percent);
    void statusChanged(const QString &text);
    // Rendering the page failed (a band event threw); the page shows blank.
    void renderFailed(const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerMm() const;
    QSize pagePixels() const;
    void relayout();
    void showPage(int index, bool fromBottom);
    const QImage &pageImage();

    std::shared_ptr<const Document> m_document;
    int m_page = 0;
    ZoomMode m_mode = ZoomMode::PageWidth;
    double m_percent = 100;
    int m_deadSpace = 30;
    QImage m_cache;
    int m_cachePage = -1;
    double m_cacheScale = 0;
};

} // namespace report
