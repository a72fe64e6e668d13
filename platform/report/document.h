// A report laid out into pages. Creating it counts the pages (running the
// report's events once); pages are then rendered on demand from a small
// checkpoint kept per page, so no page is held as an image.
#pragma once

#include "report/report.h"

#include <QImage>
#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace report {

namespace detail {
class PageSink;
struct PageRecord;
} // namespace detail

class Document {
public:
    // The report and its data must stay unchanged while the document lives.
    explicit Document(Report &report);
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    Report &report() const { return *m_report; }
    int pageCount() const;
    QSizeF pageSizeMm() const;
    // The page number as printed on page `index` (0-based); page groups restart it.
    int printedPageNumber(int index) const;

    // Paints page `index` (0-based) with the painter's origin at the paper's
    // top-left corner and `pixelsPerMm` device pixels per millimetre.
    void paintPage(int index, QPainter &painter, double pixelsPerMm) const;
    QImage pageImage(int index, double pixelsPerMm) const;

    void writePdf(QIODevice &device) const;
    // Pages first..last (0-based, inclusive; -1 = to the end).
    void print(QPrinter &printer, int first = 0, int last = -1) const;

private:
    void render(int first, int last, detail::PageSink &sink) const;

    Report *m_report;
    QDateTime m_when;
    std::vector<detail::PageRecord> m_pages;
};

} // namespace report
