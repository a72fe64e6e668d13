// A banded report: page setup, page bands and the main data section.
//
//   report::Report r;
//   r.data().setSource(&rows);
//   r.pageHeader().setHeight(8);
//   r.pageHeader().addText({0, 0, 60, 6}, "Título");
//   r.data().detail().setHeight(5);
//   r.data().detail().addField({0, 0, 30, 5}, "CODIGO");
//   r.pageFooter().addSystem({150, 0, 40, 5}, report::SystemVariable::PageNofM, "Pag.: ");
//   r.writePdf("/tmp/x.pdf");
//
// Pages are laid out twice: once to count them (so "page x of y" is right)
// and once to render. Band events therefore run in both passes.
#pragma once

#include "report/band.h"
#include "report/section.h"

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

#include <functional>
#include <memory>
#include <stdexcept>

class QIODevice;
class QPrinter;

namespace report {

namespace detail {
class Engine;
}

// An output that could not be written.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm: left, top, right, bottom

    QSizeF sizeMm() const;       // oriented
    double contentWidth() const; // mm between the margins
    double contentHeight() const;
    QPageLayout pageLayout() const; // with zero margins: the report places everything
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    PageSetup &page() { return m_page; }
    const PageSetup &page() const { return m_page; }

    // Font of items created from now on (Arial 9 at first).
    QFont defaultFont() const { return m_font; }
    void setDefaultFont(const QFont &font) { m_font = font; }
    // Separators and names for formatted values.
    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale) { m_locale = locale; }
    // The date and time printed as "Emissão"; the start of each print when unset.
    void setPrintDateTime(const QDateTime &when) { m_printTime = when; }
    QDateTime printDateTime() const { return m_printTime; }

    Band &title() { return m_title; }               // first page, below the page header
    Band &pageHeader() { return m_pageHeader; }     // top of every page
    Band &columnHeader() { return m_columnHeader; } // every page, below header and title
    Band &pageFooter() { return m_pageFooter; }     // bottom of every page
    Band &summary() { return m_summary; }           // after the data
    Section &data() { return m_data; }
    const Section &data() const { return m_data; }

    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;

    // Runs once at the start of each print (before its pages are counted).
    std::function<void(Report &)> beforePrint;

    // State of the print running now, for band events.
    bool isPaginating() const { return m_run.paginating; }
    int pageNumber() const { return m_run.pageNumber; } // as printed (restarts per page group)
    int pageCount() const { return m_run.pageCount; }   // 0 while counting
    QDateTime runDateTime() const { return m_run.when; }

    // Lay out and write; return the page count. Throw Error when the output
    // cannot be written (a half-written file is removed).
    int writePdf(const QString &path);
    int writePdf(QIODevice &device);
    // Prints the printer's page range (all pages when unset); the print
    // dialog is the caller's.
    int print(QPrinter &printer);

    // Engine use.
    struct RunState {
        bool paginating = false;
        int pageNumber = 0;
        int pageCount = 0;
        QDateTime when;
    };

private:
    friend class detail::Engine;

    PageSetup m_page;
    QFont m_font;
    QLocale m_locale;
    QDateTime m_printTime;
    Band m_title, m_pageHeader, m_columnHeader, m_pageFooter, m_summary;
    Section m_data;
    RunState m_run;
};

} // namespace report
