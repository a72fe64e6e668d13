/*
 * Builds the bands of sections and groups, works out group keys, and links child rows to a master
 * row through the section's filter.
 */
#include "report/section.h"

#include "report/datasource.h"

namespace report {

Group::Group(Report &report, Section &section)
    : m_header(report, Band::Kind::GroupHeader, &section), m_footer(report, Band::Kind::GroupFooter, &section)
{
}

QVariant Group::key(const DataSource *source) const
{
    // A key function wins over the key field. With neither, the key is an invalid QVariant
    // whatever the row.
    if (m_key)
        return m_key();
    if (source && !m_keyField.isEmpty())
        return source->value(m_keyField);
    return {};
}

Section::Section(Report &report, Band *parent)
    : m_report(&report), m_parent(parent), m_header(report, Band::Kind::SectionHeader, this),
      m_detail(report, Band::Kind::Detail, this), m_footer(report, Band::Kind::SectionFooter, this)
{
}

Section::~Section() = default;

Section *Section::parentSection() const
{
    return m_parent ? m_parent->section() : nullptr;
}

Group &Section::addGroup(const QString &keyField)
{
    // Groups are held by pointer, so the reference returned here stays valid when later calls grow
    // the vector.
    m_groups.push_back(std::make_unique<Group>(*m_report, *this));
    m_groups.back()->setKeyField(keyField);
    return *m_groups.back();
}

void Section::setLink(const QString &masterField, const QString &childField)
{
    // Takes the place of any filter set before. Both sources are looked up at each evaluation, so
    // setSource() may be called after setLink().
    m_filter = [this, masterField, childField] {
        const Section *parent = parentSection();
        const DataSource *master = parent ? parent->source() : nullptr;
        // With either source missing, no row passes.
        if (!master || !m_source)
            return false;
        return master->value(masterField) == m_source->value(childField);
    };
}

} // namespace report
