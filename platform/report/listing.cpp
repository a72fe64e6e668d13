/*
 * Turns a list of requested columns into a report whose heading and detail cells line up, between
 * a title band and a footer in three equal parts. build() first settles the orientation and splits
 * the request into placed and dropped columns, then fills the bands from the placed ones. The
 * setters only store values, so a new title, font or column shows after the next build().
 */
#include "report/listing.h"

#include "report/datasource.h"

namespace report {

namespace {
constexpr double kTitleHeight = 18;
constexpr double kLogoWidth = 40;
constexpr double kFooterHeight = 7;
constexpr double kCellPadding = 0.5;
} // namespace

Listing::Listing(DataSource *source) : m_source(source), m_report(std::make_unique<Report>()) {}

Listing::~Listing() = default;

bool Listing::isLandscape() const
{
    return m_report->page().orientation == QPageLayout::Landscape;
}

QStringList Listing::droppedColumns() const
{
    QStringList names;
    for (const ListingColumn &c : m_dropped)
        names << c.field;
    return names;
}

// Each call replaces the Report: references from an earlier build() or report(), and the pointer
// from titleItem(), die with the old one.
Report &Listing::build()
{
    m_report = std::make_unique<Report>();
    Report &r = *m_report;
    r.page().margins = QMarginsF(10, 10, 10, 10);
    m_placed.clear();
    m_dropped.clear();

    // Portrait while the columns fit; a column that passes the right edge
    // turns the page, and one that still passes it is left out.
    if (m_source) {
        double left = 0;
        for (const ListingColumn &c : m_requested) {
            // Say the content is 190 mm wide in portrait and 277 in landscape, with columns of
            // 100, 80, 60, 50 and 30. The third would end at 240 and turns the page; the fourth
            // would end at 290 and is dropped without moving left, so the fifth still fits, ending
            // at 270. The 1e-6 absorbs rounding in the summed widths.
            if (left + c.width > r.page().contentWidth() + 1e-6 &&
                r.page().orientation == QPageLayout::Portrait)
                r.page().orientation = QPageLayout::Landscape;
            if (left + c.width > r.page().contentWidth() + 1e-6) {
                m_dropped.push_back(c);
                continue;
            }
            m_placed.push_back(c);
            left += c.width;
        }
    }
    // Read after the loop, because turning the page changes it.
    const double width = r.page().contentWidth();
    r.data().setSource(m_source);

    Band &title = r.title();
    title.setHeight(kTitleHeight);
    if (!m_logo.isNull())
        title.addImage({0, 0, kLogoWidth, kTitleHeight - 2}, m_logo).setName(QStringLiteral("QRImage1"));
    m_titleItem = &title.addText({kLogoWidth, 4, width - kLogoWidth, 8}, m_title)
                       .setFontSize(14)
                       .setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_titleItem->setName(QStringLiteral("QRLabel1"));

    QFont bold = m_font;
    bold.setBold(true);
    Band &headings = r.columnHeader();
    headings.setHeight(m_rowHeight + 1);
    headings.setBackground(QColor(192, 192, 192)); // silver
    Band &detail = r.data().detail();
    detail.setHeight(m_rowHeight);
    double left = 0;
    for (const ListingColumn &c : m_placed) {
        // Heading and value share x and width; only the heading sits 0.5 mm lower, its band being
        // 1 mm taller.
        const QRectF cell(left + kCellPadding, 0.5, c.width - 2 * kCellPadding, m_rowHeight);
        headings.addText(cell, c.caption).setFont(bold).setAlignment(c.alignment);
        detail.addField(cell.translated(0, -0.5), c.field, c.format)
            .setFont(m_font)
            .setAlignment(c.alignment);
        left += c.width;
    }

    Band &footer = r.pageFooter();
    footer.setHeight(kFooterHeight);
    footer.addLine({0, 0, width, 0});
    QFont footerFont = ui::makeFont({"Arial"}, 10);
    footer.addText({0, 1.5, width / 3, 5}, m_systemName).setFont(footerFont);
    footer.addSystem({width / 3, 1.5, width / 3, 5}, SystemVariable::DateTime, QStringLiteral("Emissão: "))
        .setFont(footerFont)
        .setAlignment(Qt::AlignHCenter);
    footer
        .addSystem({2 * width / 3, 1.5, width / 3, 5}, SystemVariable::PageNumber, QStringLiteral("Página: "))
        .setFont(footerFont)
        .setAlignment(Qt::AlignRight);
    return r;
}

} // namespace report
