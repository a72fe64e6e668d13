// Reads back PDF files with poppler's command-line tools.
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace pdftools {

struct Info {
    int pages = 0;
    QSizeF pageSize; // points, first page
    bool landscape() const { return pageSize.width() > pageSize.height(); }
};

Info info(const QString &path);
// Text of every page (pdftotext -layout), one entry per page.
QStringList pages(const QString &path);
// Lines of text with runs of spaces collapsed, for order checks.
QStringList lines(const QString &pageText);
// Renders page `page` (1-based) as PNG at the given resolution; returns its path.
QString png(const QString &path, int page, int dpi = 60);

} // namespace pdftools
