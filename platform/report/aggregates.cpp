/*
 * Gives the aggregate text items of a report numbered slots and does the arithmetic on the
 * accumulators behind them. The constructor walks the bands once and records which rows feed a
 * slot and which section or group start clears it. Cursor follows those lists to reset and
 * accumulate while it walks the data, and value() turns an accumulator into the printed result.
 * The accumulators live in the cursor state, not here, so a restored state brings its own totals.
 */
#include "report/layout_p.h"

#include "report/datasource.h"

#include <algorithm>

namespace report::detail {

Aggregates::Aggregates(const Report &report) : m_report(&report)
{
    auto &r = const_cast<Report &>(report);
    for (Band *b : {&r.title(), &r.pageHeader(), &r.columnHeader(), &r.pageFooter(), &r.summary()})
        addBand(*b, nullptr, nullptr);
    collect(report.data());
}

void Aggregates::collect(const Section &section)
{
    const Band *bands[] = {&section.header(), &section.detail(), &section.footer()};
    for (const Band *b : bands)
        addBand(*b, &section, nullptr);
    for (int g = 0; g < section.groupCount(); ++g) {
        const Group &group = section.group(g);
        // The footer is registered under its header too: a group's totals clear when its header
        // step runs, before its first row is added.
        addBand(group.header(), &section, &group.header());
        addBand(group.footer(), &section, &group.header());
    }
    auto visit = [this](const Band &b) {
        for (const auto &child : b.sections())
            collect(*child);
    };
    for (const Band *b : bands)
        visit(*b);
    for (int g = 0; g < section.groupCount(); ++g) {
        visit(section.group(g).header());
        visit(section.group(g).footer());
    }
}

// The reset point comes from the band that holds the item, the rows from the section it aggregates
// over. An item in the main footer over a sub-report section therefore sums successive runs of
// that sub-report and clears when the main section starts. Page band items get no reset list and
// run through the whole pass.
void Aggregates::addBand(const Band &band, const Section *section, const Band *resetBand)
{
    for (const auto &item : band.items()) {
        const auto *text = dynamic_cast<const TextItem *>(item.get());
        if (!text || text->source() != TextItem::Source::Aggregate)
            continue;
        const Section *over = text->aggregateSection();
        if (!over)
            over = section ? section : &m_report->data();
        const int slot = int(m_slots.size());
        m_slots.push_back({text, over});
        m_slotOf.emplace(text, slot);
        if (resetBand)
            m_resetOnHeader[resetBand].push_back(slot);
        else if (section)
            m_resetOnSection[section].push_back(slot);
        m_accumulateOn[over].push_back(slot);
    }
}

int Aggregates::slotOf(const TextItem *item) const
{
    const auto it = m_slotOf.find(item);
    return it == m_slotOf.end() ? -1 : it->second;
}

const std::vector<int> &Aggregates::resetOnHeader(const Band *band) const
{
    const auto it = m_resetOnHeader.find(band);
    return it == m_resetOnHeader.end() ? m_none : it->second;
}

const std::vector<int> &Aggregates::resetOnSection(const Section *section) const
{
    const auto it = m_resetOnSection.find(section);
    return it == m_resetOnSection.end() ? m_none : it->second;
}

const std::vector<int> &Aggregates::accumulateOn(const Section *section) const
{
    const auto it = m_accumulateOn.find(section);
    return it == m_accumulateOn.end() ? m_none : it->second;
}

void Aggregates::accumulate(int slot, Accumulator &acc) const
{
    const Slot &s = m_slots[size_t(slot)];
    const QString &field = s.item->field();
    if (field.isEmpty()) {
        ++acc.count;
        return;
    }
    const DataSource *src = s.over->source();
    if (!src)
        return;
    // The field index is cached in the slot and looked up again when the source differs or the
    // name at that index no longer matches, as a reopened source may have other columns.
    if (src != s.source || s.field < 0 || s.field >= src->fieldCount() ||
        src->fieldName(s.field).compare(field, Qt::CaseInsensitive) != 0) {
        s.source = src;
        s.field = src->fieldIndex(field);
    }
    if (s.field < 0)
        return;
    const QVariant v = src->value(s.field);
    if (v.isNull() || !v.isValid())
        return;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A value that is not a number still counts for Count: 5, "abc" and null give a Count of 2,
    // while Average sees one value.
    if (!ok) {
        if (s.item->aggregate() == Aggregate::Count)
            ++acc.count;
        return;
    }
    if (acc.count == 0) {
        acc.min = acc.max = d;
    } else {
        acc.min = std::min(acc.min, d);
        acc.max = std::max(acc.max, d);
    }
    acc.sum += d;
    ++acc.count;
}

QVariant Aggregates::value(const TextItem &item, const std::vector<Accumulator> &acc) const
{
    const int slot = slotOf(&item);
    if (slot < 0 || slot >= int(acc.size()))
        return {};
    const Accumulator &a = acc[size_t(slot)];
    switch (item.aggregate()) {
    case Aggregate::Sum:
        return a.sum;
    case Aggregate::Count:
        return a.count;
    // Without values the average is 0, but minimum and maximum are null, so that no false limit is
    // shown.
    case Aggregate::Average:
        return a.count ? a.sum / double(a.count) : 0.0;
    case Aggregate::Minimum:
        return a.count ? QVariant(a.min) : QVariant();
    case Aggregate::Maximum:
        return a.count ? QVariant(a.max) : QVariant();
    }
    return {};
}

QVariant RenderContext::aggregate(const TextItem &item) const
{
    return aggregates && state ? aggregates->value(item, state->acc) : QVariant();
}

} // namespace report::detail
