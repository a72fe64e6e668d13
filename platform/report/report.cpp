/*
 * Works out the page geometry and sends a report to a PDF or a printer. Each output call builds
 * its own Document from the report, lets it do the writing or printing, and returns its page
 * count.
 */
#include "report/report.h"

#include "report/document.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QSaveFile>

namespace report {

QSizeF PageSetup::sizeMm() const
{
    // A4 comes as 210 x 297 mm, and landscape turns it into 297 x 210.
    const QSizeF s = QPageSize(size).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

double PageSetup::contentWidth() const
{
    // Portrait A4 with the default margins leaves 210 - 10 - 10 = 190 mm.
    return sizeMm().width() - margins.left() - margins.right();
}

double PageSetup::contentHeight() const
{
    return sizeMm().height() - margins.top() - margins.bottom();
}

QPageLayout PageSetup::pageLayout() const
{
    return QPageLayout(QPageSize(size), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Members are built in the order of the class, so m_font is set before any band receives *this,
// while m_run comes after them all.
Report::Report()
    : m_font(ui::makeFont({"Arial"}, 9)), m_title(*this, Band::Kind::Title, nullptr),
      m_pageHeader(*this, Band::Kind::PageHeader, nullptr),
      m_columnHeader(*this, Band::Kind::ColumnHeader, nullptr),
      m_pageFooter(*this, Band::Kind::PageFooter, nullptr), m_summary(*this, Band::Kind::Summary, nullptr),
      m_data(*this, nullptr)
{
}

Report::~Report() = default;

int Report::writePdf(const QString &path)
{
    // QSaveFile collects the output in a temporary file; if the overload below throws, commit() is
    // not reached and an existing file at path stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QCoreApplication::translate("report", "Não foi possível gravar %1: %2")
                        .arg(path, file.errorString())
                        .toStdString());
    const int pages = writePdf(file);
    if (!file.commit())
        throw Error(QCoreApplication::translate("report", "Não foi possível gravar %1: %2")
                        .arg(path, file.errorString())
                        .toStdString());
    return pages;
}

int Report::writePdf(QIODevice &device)
{
    Document document(*this);
    document.writePdf(device);
    return document.pageCount();
}

int Report::print(QPrinter &printer)
{
    Document document(*this);
    int first = 0, last = document.pageCount() - 1;
    // The printer counts pages from 1, the indexes here from 0: pages 2 to 4 give first = 1 and
    // last = 3. An end past the document is cut to its last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage() - 1);
    }
    document.print(printer, first, last);
    // Counts the whole document, even when only a range was printed.
    return document.pageCount();
}

} // namespace report
