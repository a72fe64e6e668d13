// A run of rows of one data source: optional header, groups, the detail band
// and optional footer. The report's main data is a section; sub-reports are
// sections hung under a band and run again for every printing of that band.
#pragma once

#include "report/band.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class DataSource;
class Report;

class Group {
public:
    Group(Report &report, Section &section);

    Band &header() { return m_header; }
    Band &footer() { return m_footer; }
    const Band &header() const { return m_header; }
    const Band &footer() const { return m_footer; }

    // The group breaks when the key of the next row differs.
    void setKeyField(const QString &field) { m_keyField = field; }
    const QString &keyField() const { return m_keyField; }
    void setKey(std::function<QVariant()> key) { m_key = std::move(key); }
    QVariant key(const DataSource *source) const;

    // The whole group starts on a new page when it does not fit the rest of
    // the current one but fits an empty page.
    bool keepTogether = false;
    // Every group starts on a new page.
    bool startNewPage = false;
    // Page numbers and the page count restart for every group (implies startNewPage).
    bool resetPageNumber = false;
    // The header is printed again at the top of each page the group continues on.
    bool reprintHeader = false;

private:
    Band m_header, m_footer;
    QString m_keyField;
    std::function<QVariant()> m_key;
};

class Section {
public:
    Section(Report &report, Band *parent);
    ~Section();
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    Report &report() const { return *m_report; }
    Band *parentBand() const { return m_parent; }
    Section *parentSection() const;

    // Without a source the detail prints once.
    void setSource(DataSource *source) { m_source = source; }
    DataSource *source() const { return m_source; }

    Band &header() { return m_header; }
    Band &detail() { return m_detail; }
    Band &footer() { return m_footer; }
    const Band &header() const { return m_header; }
    const Band &detail() const { return m_detail; }
    const Band &footer() const { return m_footer; }

    // Outermost group first.
    Group &addGroup(const QString &keyField = {});
    int groupCount() const { return int(m_groups.size()); }
    Group &group(int i) { return *m_groups[size_t(i)]; }
    const Group &group(int i) const { return *m_groups[size_t(i)]; }

    // Runs before the section prints, for every printing of its parent band
    // and again when a page inside it is rebuilt for the preview: the place
    // to reopen a child query for the parent's current row.
    std::function<void()> beforeOpen;
    // Only rows for which the filter holds print (evaluated with the row current).
    void setFilter(std::function<bool()> filter) { m_filter = std::move(filter); }
    const std::function<bool()> &filter() const { return m_filter; }
    // Rows whose childField equals masterField of the parent section's current row.
    void setLink(const QString &masterField, const QString &childField);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Header and footer print even when there are no rows.
    bool printWhenEmpty() const { return m_printWhenEmpty; }
    void setPrintWhenEmpty(bool on) { m_printWhenEmpty = on; }
    // Detail rows flow across this many columns.
    int columns() const { return m_columns; }
    void setColumns(int columns) { m_columns = columns < 1 ? 1 : columns; }
    // Horizontal place of the section's bands (a width of 0 runs to the right margin).
    double left() const { return m_left; }
    double width() const { return m_width; }
    void setRegion(double leftMm, double widthMm)
    {
        m_left = leftMm;
        m_width = widthMm;
    }

private:
    Report *m_report;
    Band *m_parent;
    DataSource *m_source = nullptr;
    Band m_header, m_detail, m_footer;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::function<bool()> m_filter;
    bool m_visible = true;
    bool m_printWhenEmpty = true;
    int m_columns = 1;
    double m_left = 0, m_width = 0;
};

} // namespace report
