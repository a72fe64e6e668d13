/*
 * Walks the report's data and hands out, one per call of next(), the bands to print in order. It
 * is a state machine over a stack of levels: the main section at the bottom, the running
 * sub-reports above it. A level goes through header, group headers, details, group footers and
 * footer, and pauses in the Children step while a band's sub-reports run. Position and totals are
 * kept in CursorState, so restore() can resume from a saved one; the row maps are rebuilt from the
 * data and must stay parallel to the levels.
 */
#include "report/layout_p.h"

#include "report/datasource.h"

namespace report::detail {

Cursor::Cursor(const Report &report, const Aggregates &aggregates) : m_report(&report), m_agg(&aggregates) {}

// Levels are reopened from the outside in, because a sub-report's beforeOpen and filter may depend
// on the parent row that the previous round made current. The position is checked against the new
// row count, which may have shrunk.
void Cursor::restore(const CursorState &state)
{
    m_s = state;
    m_rowMaps.assign(m_s.levels.size(), {});
    for (size_t i = 0; i < m_s.levels.size(); ++i) {
        const Section &s = *m_s.levels[i].section;
        // The parent's row is current again: a sub-report reopens its data for it.
        if (i > 0 && s.beforeOpen)
            s.beforeOpen();
        const int pos = m_s.levels[i].rowPos;
        prepareLevel(i);
        if (pos >= 0 && pos < m_s.levels[i].rowCount)
            setRow(i, pos);
    }
}

// The parent's row is current at this point, so beforeOpen can fetch the data that belongs to it.
// The main section's own beforeOpen is not called by the cursor. Growing the stack invalidates
// references to its levels.
void Cursor::push(const Section &section)
{
    LevelState l;
    l.section = &section;
    m_s.levels.push_back(std::move(l));
    m_rowMaps.emplace_back();
    if (m_s.levels.size() > 1 && section.beforeOpen)
        section.beforeOpen();
    prepareLevel(m_s.levels.size() - 1);
}

// A section without a source counts as one row, so its detail runs once. A filter takes no row
// argument and judges the current row, hence setRow before the call. If it keeps rows 1 and 3 of
// five, the map is {1, 3} and rowCount is 2. The source is left on the last row tested, so setRow
// must follow before fields are read.
void Cursor::prepareLevel(size_t level)
{
    LevelState &l = m_s.levels[level];
    const Section &s = *l.section;
    DataSource *src = s.source();
    auto &map = m_rowMaps[level];
    map.clear();
    if (!src) {
        l.rowCount = 1;
    } else if (!s.filter()) {
        l.rowCount = src->rowCount();
    } else {
        for (int r = 0, n = src->rowCount(); r < n; ++r) {
            src->setRow(r);
            if (s.filter()())
                map.push_back(r);
        }
        l.rowCount = int(map.size());
    }
}

// pos counts the rows that passed the filter: with the map {1, 3}, position 1 is source row 3.
void Cursor::setRow(size_t level, int pos)
{
    const Section &s = *m_s.levels[level].section;
    if (DataSource *src = s.source())
        src->setRow(s.filter() ? m_rowMaps[level][size_t(pos)] : pos);
}

void Cursor::readKeys(const Section &section, std::vector<QVariant> &keys) const
{
    keys.resize(size_t(section.groupCount()));
    for (int g = 0; g < section.groupCount(); ++g)
        keys[size_t(g)] = section.group(g).key(section.source());
}

void Cursor::reset(const std::vector<int> &which)
{
    for (int slot : which)
        m_s.acc[size_t(slot)] = Accumulator{};
}

// The caller must set l.step to the following step first: a band with sub-reports saves it in
// resume and switches to Children, so they run after the band has been handed out. False means
// there is nothing to print and the walk goes on.
bool Cursor::emitBand(LevelState &l, const Band &band, Band::Kind kind, int group, Emission &e)
{
    if (band.isEmpty())
        return false;
    e.band = &band;
    e.kind = kind;
    e.level = int(m_s.levels.size()) - 1;
    e.group = group;
    if (!band.sections().empty()) {
        l.resume = l.step;
        l.step = LevelState::Step::Children;
        l.childOwner = &band;
        l.childIndex = 0;
    }
    return true;
}

// Drops the sub-reports of the band just emitted. It works only until next() is called again, as
// childIndex moves on with the first child.
void Cursor::skipChildren(const Emission &e)
{
    if (e.level < 0 || e.level >= int(m_s.levels.size()))
        return;
    LevelState &l = m_s.levels[size_t(e.level)];
    if (l.step == LevelState::Step::Children && l.childOwner == e.band && l.childIndex == 0) {
        l.step = l.resume;
        l.childOwner = nullptr;
    }
}

// The innermost running level of the section wins. The number restarts with each group header, and
// is 0 when the section is not on the stack, as in the summary.
int Cursor::recordNumber(const Band &band) const
{
    const Section *s = band.section() ? band.section() : &m_report->data();
    for (auto it = m_s.levels.rbegin(); it != m_s.levels.rend(); ++it)
        if (it->section == s)
            return it->rowInGroup;
    return 0;
}

bool Cursor::next(Emission &e)
{
    using Step = LevelState::Step;
    using Phase = CursorState::Phase;
    for (;;) {
        switch (m_s.phase) {
        case Phase::Start:
            m_s.phase = Phase::Body;
            // Page band and summary totals are in no reset list, so this is where they start from
            // zero for a new pass.
            m_s.acc.assign(size_t(m_agg->slotCount()), Accumulator{});
            m_s.levels.clear();
            m_rowMaps.clear();
            push(m_report->data());
            continue;
        case Phase::Summary: {
            m_s.phase = Phase::Done;
            // The summary bypasses emitBand, so sub-reports attached to it are not run.
            const Band &b = const_cast<Report *>(m_report)->summary();
            if (!b.isEmpty()) {
                e = {&b, Band::Kind::Summary, 0, -1};
                return true;
            }
            continue;
        }
        case Phase::Done:
            return false;
        case Phase::Body:
            break;
        }
        if (m_s.levels.empty()) {
            m_s.phase = Phase::Summary;
            continue;
        }
        const size_t li = m_s.levels.size() - 1;
        LevelState &l = m_s.levels.back();
        const Section &s = *l.section;
        const int groups = s.groupCount();
        switch (l.step) {
        case Step::Header:
            // Totals are cleared before the header goes out, and again on each run of a
            // sub-report.
            reset(m_agg->resetOnSection(&s));
            l.rowInGroup = 0;
            if (l.rowCount > 0) {
                l.rowPos = 0;
                setRow(li, 0);
                readKeys(s, l.keys);
                l.index = 0;
                l.step = Step::GroupHeaders;
            } else {
                l.step = Step::Footer;
            }
            if ((l.rowCount > 0 || s.printWhenEmpty()) &&
                emitBand(l, s.header(), Band::Kind::SectionHeader, -1, e))
                return true;
            continue;
        case Step::GroupHeaders:
            if (l.index < groups) {
                const int g = l.index++;
                const Band &header = s.group(g).header();
                reset(m_agg->resetOnHeader(&header));
                l.openGroups = g + 1;
                l.rowInGroup = 0;
                if (emitBand(l, header, Band::Kind::GroupHeader, g, e))
                    return true;
                continue;
            }
            l.step = Step::Detail;
            continue;
        // The row is added before its band is emitted, so a running total in the detail includes
        // the row being printed, and the first record number is 1.
        case Step::Detail:
            for (int slot : m_agg->accumulateOn(&s))
                m_agg->accumulate(slot, m_s.acc[size_t(slot)]);
            ++l.rowInGroup;
            l.step = Step::Advance;
            if (emitBand(l, s.detail(), Band::Kind::Detail, -1, e))
                return true;
            continue;
        case Step::Advance:
            if (l.rowPos + 1 < l.rowCount) {
                int brk = groups;
                // Peeks at the next row's keys, then steps back, because the group footers still
                // print from the last row of the old group. The outermost changed key decides:
                // from (A, 1) to (A, 2) gives brk 1 and closes the inner group alone; from (A, 1)
                // to (B, 1) gives 0 and closes both.
                if (groups > 0) {
                    setRow(li, l.rowPos + 1);
                    readKeys(s, m_scratchKeys);
                    setRow(li, l.rowPos);
                    for (int g = 0; g < groups; ++g)
                        if (!(m_scratchKeys[size_t(g)] == l.keys[size_t(g)])) {
                            brk = g;
                            break;
                        }
                }
                if (brk == groups) {
                    setRow(li, ++l.rowPos);
                    l.step = Step::Detail;
                } else {
                    l.breakLevel = brk;
                    l.ending = false;
                    l.index = groups - 1;
                    l.step = Step::GroupFooters;
                }
            } else {
                // After the last row the groups close from the innermost to group 0. Without
                // groups, index is -1 and the footer step follows at once.
                l.breakLevel = 0;
                l.ending = true;
                l.index = groups - 1;
                l.step = Step::GroupFooters;
            }
            continue;
        case Step::GroupFooters:
            if (l.index >= l.breakLevel) {
                const int g = l.index--;
                // The group no longer counts as open while its own footer is placed: for g = 1
                // only group 0 remains.
                l.openGroups = g;
                if (emitBand(l, s.group(g).footer(), Band::Kind::GroupFooter, g, e))
                    return true;
                continue;
            }
            if (l.ending) {
                l.step = Step::Footer;
                continue;
            }
            // The row moves on only after the last footer and its sub-reports are done. Headers
            // then reopen from breakLevel inwards, leaving the outer groups and their totals
            // running.
            setRow(li, ++l.rowPos);
            readKeys(s, l.keys);
            l.index = l.breakLevel;
            l.step = Step::GroupHeaders;
            continue;
        case Step::Footer:
            l.step = Step::Done;
            if ((l.rowCount > 0 || s.printWhenEmpty()) &&
                emitBand(l, s.footer(), Band::Kind::SectionFooter, -1, e))
                return true;
            continue;
        case Step::Children: {
            const auto &subs = l.childOwner->sections();
            if (l.childIndex < int(subs.size())) {
                const Section &child = *subs[size_t(l.childIndex++)];
                if (child.isVisible())
                    push(child); // invalidates l
                continue;
            }
            l.step = l.resume;
            l.childOwner = nullptr;
            continue;
        }
        // The parent below is still in its Children step and goes on with its next sub-report;
        // once the stack is empty, the summary follows.
        case Step::Done:
            m_s.levels.pop_back();
            m_rowMaps.pop_back();
            continue;
        }
    }
}

} // namespace report::detail
