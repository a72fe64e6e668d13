// A listing built at run time from a column list (a grid's columns): title
// with the company logo, column headings, one line per row, and a footer with
// the system name, "Emissão:" and the page number.
#pragma once

#include "report/report.h"
#include "ui/Fonts.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

namespace report {

class DataSource;

struct ListingColumn {
    QString caption;
    QString field;
    double width = 25;                       // mm
    QString format;                          // display format; empty: the field's own
    Qt::Alignment alignment = Qt::AlignLeft; // of the values and the caption
};

class Listing {
public:
    explicit Listing(DataSource *source = nullptr);
    ~Listing();

    void setTitle(const QString &title) { m_title = title; }
    void setLogo(const QImage &logo) { m_logo = logo; }
    void setSystemName(const QString &name) { m_systemName = name; }
    void setFont(const QFont &font) { m_font = font; } // of the lines
    void setRowHeight(double mm) { m_rowHeight = mm; }
    void addColumn(const ListingColumn &column) { m_requested.push_back(column); }

    // Lays the columns out one after the other from the left: portrait when
    // they fit, landscape when they do not; a column that does not fit even
    // in landscape is left out. Without a data source the listing has no columns.
    Report &build();
    Report &report() { return *m_report; }

    bool isLandscape() const;
    const std::vector<ListingColumn> &placedColumns() const { return m_placed; }
    QStringList droppedColumns() const;
    TextItem *titleItem() const { return m_titleItem; }

private:
    DataSource *m_source;
    std::unique_ptr<Report> m_report;
    QString m_title;
    QImage m_logo;
    QString m_systemName = QStringLiteral("VELTA - Sistemas Corporativos");
    QFont m_font = ui::makeFont({"Arial"}, 8);
    double m_rowHeight = 4.5;
    std::vector<ListingColumn> m_requested, m_placed, m_dropped;
    TextItem *m_titleItem = nullptr;
};

} // namespace report
