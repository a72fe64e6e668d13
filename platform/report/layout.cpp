/*
 * Breaks a report into pages by walking its bands in order, and repaints single pages by
 * restarting that walk in the middle. The counting pass has no painter and stores, for each page,
 * the cursor state before the band that opened it and how much of that band was already printed.
 * The rendering pass restores such a state and goes through the same measuring and placing code,
 * so both passes must reach the same page breaks. Whatever affects a band's height or position
 * therefore has to behave alike in both.
 */
#include "report/layout_p.h"

#include "report/datasource.h"
#include "report/units.h"

#include <QPainter>

#include <algorithm>

namespace report::detail {

namespace {
// Absorbs rounding, so that a band filling the page exactly is not pushed to the next one.
constexpr double kEpsilon = 0.01; // dots
}

std::shared_ptr<const FontEntry> FontEntry::make(const QFont &font)
{
    QFont f(font);
    double points = font.pointSizeF();
    // A font set in pixels has no point size; its pixels are read at 96 per inch, so 16 pixels
    // count as 12 points.
    if (points <= 0)
        points = font.pixelSize() * 72.0 / 96.0;
    // Sizing the font in layout dots makes its metrics directly comparable with item rectangles.
    // QFont does not accept a pixel size of 0, hence the minimum.
    f.setPixelSize(std::max(1, qRound(points * kDotsPerInch / 72.0)));
    // Hinting would make measures depend on the device; layout must not.
    f.setHintingPreference(QFont::PreferNoHinting);
    return std::make_shared<const FontEntry>(FontEntry{f, QFontMetricsF(f)});
}

namespace {
// Keeps the report's run state only for the duration of a pass.
class RunScope {
public:
    RunScope(Report::RunState &state, bool paginating, const QDateTime &when) : m_state(state)
    {
        m_state = {paginating, 0, 0, when};
    }
    // Runs on exceptions too, so a sink that fails to start a page does not leave the report
    // marked as running.
    ~RunScope() { m_state = {}; }

private:
    Report::RunState &m_state;
};
} // namespace

Engine::Engine(Report &report, const QDateTime &when)
    : m_r(&report), m_when(when), m_agg(report), m_cursor(report, m_agg)
{
    const PageSetup &p = report.page();
    m_left = mmToDots(p.margins.left());
    m_top = mmToDots(p.margins.top());
    m_contentWidth = mmToDots(p.contentWidth());
    // The page footer keeps its design height: its place is reserved on every page.
    m_footerTop = mmToDots(p.sizeMm().height() - p.margins.bottom() - report.pageFooter().height());
    m_locale = report.locale();
}

Engine::~Engine() = default;

std::vector<PageRecord> Engine::paginate()
{
    std::vector<PageRecord> pages;
    RunScope scope(m_r->m_run, true, m_when);
    m_records = &pages;
    m_sink = nullptr;
    // Starts from an empty checkpoint, that is, from the beginning of the data and with no band
    // pending.
    run(Checkpoint{}, 0);
    m_records = nullptr;

    const size_t n = pages.size();
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        // Pages up to the next group start form one numbering run. With starts at pages 0 and 3 of
        // five, the pages become 1/3, 2/3, 3/3, 1/2 and 2/2. The count needs the end of the run,
        // so this happens after the walk.
        while (j < n && !pages[j].groupStart)
            ++j;
        for (size_t k = i; k < j; ++k) {
            pages[k].number = int(k - i) + 1;
            pages[k].count = int(j - i);
        }
        i = j;
    }
    return pages;
}

void Engine::render(const std::vector<PageRecord> &pages, int first, int last, PageSink &sink)
{
    // A first page out of range draws nothing, without an error.
    if (pages.empty() || first < 0 || first >= int(pages.size()))
        return;
    RunScope scope(m_r->m_run, false, m_when);
    m_pages = &pages;
    m_sink = &sink;
    // A negative last page means the end, and one beyond the end is limited to it.
    m_last = last < 0 ? int(pages.size()) - 1 : std::min(last, int(pages.size()) - 1);
    run(pages[size_t(first)].checkpoint, first);
    m_sink = nullptr;
    m_pages = nullptr;
}

void Engine::run(const Checkpoint &start, int firstPage)
{
    m_stop = false;
    // openPage() steps forward before using the number, so the walk starts one page earlier.
    m_page = firstPage - 1;
    m_number = 0;
    m_row = {};
    m_cursor.restore(start.state);
    m_pre = m_cursor.state();
    if (start.hasPending) {
        // Regenerate the band that opened the page, so that data and walk
        // stand exactly as they did when the page was first laid out.
        Emission e;
        if (!m_cursor.next(e)) {
            // Without a band to regenerate, the page is still opened and closed, so it gets its
            // headers and footer.
            if (openPage(nullptr, 0))
                closePage();
            return;
        }
        if (!openPage(&e, start.splitOffset))
            return;
        // The page is empty at this point, and the page-break tests in place() ask for content, so
        // the band does not break again before itself.
        place(e, start.splitOffset);
    } else if (!openPage(nullptr, 0)) {
        return;
    }
    while (!m_stop) {
        // Must be taken before next(): a page opened while this band is placed stores this state,
        // from which next() yields the same band again.
        m_pre = m_cursor.state();
        Emission e;
        if (!m_cursor.next(e))
            break;
        place(e, 0);
    }
    // A stop comes from openPage() refusing a page, when the previous one has already been closed.
    if (!m_stop)
        closePage();
}

bool Engine::openPage(const Emission *pending, double splitOffset, bool groupStart)
{
    ++m_page;
    if (m_records) {
        // The first page starts a numbering run even without a group that asks for it.
        m_records->push_back({{m_pre, splitOffset, pending != nullptr}, groupStart || m_page == 0});
        m_number = groupStart || m_page == 0 ? 1 : m_number + 1;
        m_r->m_run.pageNumber = m_number;
    } else {
        // Reaching the page after the last wanted one ends the walk; callers return at once on
        // false.
        if (m_page > m_last) {
            m_stop = true;
            return false;
        }
        const PageRecord &rec = (*m_pages)[size_t(m_page)];
        m_r->m_run.pageNumber = rec.number;
        m_r->m_run.pageCount = rec.count;
        m_painter = m_sink->beginPage(m_page);
        // The sink's transform, including its scale, becomes the base that every band is placed
        // on.
        if (m_painter)
            m_base = m_painter->worldTransform();
    }
    m_y = m_top;
    // Headers do not count as content. Otherwise a band too tall for the page would keep opening
    // new pages that hold nothing but headers.
    m_hasContent = false;
    m_row = {};
    if (m_page > 0 || m_r->pageHeaderOnFirstPage)
        placeFixed(m_r->pageHeader());
    if (m_page == 0)
        placeFixed(m_r->title());
    placeFixed(m_r->columnHeader());
    reprintGroupHeaders(pending);
    // Taken below the headers; the distance from here to the footer stands for the room of a fresh
    // page.
    m_contentTop = m_y;
    return true;
}

void Engine::closePage()
{
    // Which page is last is known only while rendering, when the page records are at hand.
    const bool last = m_pages && m_page == int(m_pages->size()) - 1;
    const Band &footer = m_r->pageFooter();
    if (!footer.isEmpty() && !(last && !m_r->pageFooterOnLastPage) &&
        measure(footer, m_fixed, m_painter != nullptr)) {
        double width;
        const double x = bandX(footer, &width);
        // Painted at its reserved place, however far down the content reached.
        paint(m_fixed, x, m_footerTop, 0, m_fixed.height, width);
        afterPrint(footer);
    }
    if (m_sink)
        m_sink->endPage(m_page);
    m_painter = nullptr;
}

bool Engine::newPage(const Emission *pending, double splitOffset, bool groupStart)
{
    closePage();
    return openPage(pending, splitOffset, groupStart);
}

void Engine::placeFixed(const Band &band)
{
    // Works in m_fixed because a page break can happen while m_layout still holds the band being
    // placed.
    if (band.isEmpty() || !measure(band, m_fixed, m_painter != nullptr))
        return;
    double width;
    const double x = bandX(band, &width);
    paint(m_fixed, x, m_y, 0, m_fixed.height, width);
    m_y += m_fixed.height;
    afterPrint(band);
}

void Engine::reprintGroupHeaders(const Emission *pending)
{
    const CursorState &s = m_cursor.state();
    for (size_t li = 0; li < s.levels.size(); ++li) {
        const LevelState &l = s.levels[li];
        // The cursor has already moved onto the pending band, so its group may be among the open
        // ones. With a pending header of group 1, only group 0 of that level is repeated.
        for (int g = 0; g < l.openGroups; ++g) {
            // The header that opens this page prints as itself, not as a repeat.
            if (pending && pending->kind == Band::Kind::GroupHeader && pending->level == int(li) &&
                g >= pending->group)
                break;
            const Group &group = l.section->group(g);
            if (group.reprintHeader)
                placeFixed(group.header());
        }
    }
}

void Engine::place(const Emission &e, double offset)
{
    BandLayout &bl = m_layout;
    if (!measure(*e.band, bl, m_painter != nullptr)) {
        // A hidden band takes its nested bands with it.
        m_cursor.skipChildren(e);
        return;
    }
    double width;
    const double x = bandX(*e.band, &width);
    const Section *section = e.band->section();
    // Break rules apply where a band starts. A band continued from the page before has passed them
    // already.
    if (offset <= 0) {
        const Group *group = e.kind == Band::Kind::GroupHeader ? &section->group(e.group) : nullptr;
        if (group && group->resetPageNumber) {
            if (m_hasContent) {
                if (!newPage(&e, 0, true))
                    return;
            } else if (m_records) {
                // The page is still empty, so it becomes the start of the numbering run itself
                // instead of being left blank.
                m_records->back().groupStart = true;
                m_number = 1;
            }
        } else if ((e.band->newPageBefore() || (group && group->startNewPage)) && m_hasContent) {
            if (!newPage(&e, 0))
                return;
        }
        if (m_hasContent && (e.band->keepWithNext() || (group && group->keepTogether))) {
            const double room = m_footerTop - m_y;
            const double fresh = m_footerTop - m_contentTop;
            bool breakBefore = false;
            if (group && group->keepTogether) {
                const double need = lookahead(e, bl.height, fresh, true);
                // Breaking helps only if the whole fits on a fresh page. With 80 left and 500 on a
                // fresh page, a need of 120 breaks, while a need of 600 starts here and runs on.
                breakBefore = need > room && need <= fresh;
            }
            // A band that does not fit by itself is left to placeRows(), which moves or splits it.
            if (!breakBefore && e.band->keepWithNext() && bl.height < room) {
                const double need = lookahead(e, bl.height, fresh, false);
                breakBefore = need > room && need <= fresh;
            }
            if (breakBefore && !newPage(&e, 0))
                return;
        }
    }
    if (e.kind == Band::Kind::Detail && section && section->columns() > 1 && offset <= 0) {
        placeInColumns(e, bl, x, width);
    } else {
        // Any other band ends the current row of columns, so the next detail starts a new row
        // below it.
        m_row.section = nullptr;
        placeRows(e, bl, offset, x, width);
    }
}

void Engine::placeRows(const Emission &e, BandLayout &bl, double offset, double x, double width)
{
    // Everything above this offset is already on earlier pages. A band 250 high with 100 left and
    // 180 on a fresh page, and nothing in the way of the cut, prints 0 to 100 and then 100 to 250.
    double from = std::max(0.0, offset);
    for (;;) {
        const double room = m_footerTop - m_y;
        const double rest = bl.height - from;
        // On a page without content and with practically no room, the rest is painted anyway,
        // because another page would offer no more and the loop would not end.
        if (rest <= room + kEpsilon || (!m_hasContent && room <= 1)) {
            paint(bl, x, m_y, from, bl.height, width);
            m_y += rest;
            break;
        }
        const double fresh = m_footerTop - m_contentTop;
        // A band that must not split moves on whole, but only if a fresh page can hold it; a
        // taller one is split all the same.
        if (from <= 0 && !e.band->allowSplit() && bl.height <= fresh && m_hasContent) {
            if (!newPage(&e, 0))
                return;
            continue;
        }
        double cut = findCut(bl, from, from + room);
        if (cut <= from + kEpsilon) {
            if (m_hasContent) {
                // No usable slice here: go on with the same offset on a new page, where the room
                // is measured afresh.
                if (!newPage(&e, from))
                    return;
                continue;
            }
            cut = from + room; // not even one line fits a page: cut where the page ends
        }
        paint(bl, x, m_y, from, cut, width);
        m_hasContent = true;
        from = cut;
        // The new page's checkpoint carries the offset, so it can be rendered alone starting
        // inside this band.
        if (!newPage(&e, from))
            return;
    }
    m_hasContent = true;
    // Reached once per band, after its last slice.
    afterPrint(*e.band);
}

void Engine::placeInColumns(const Emission &e, BandLayout &bl, double x, double width)
{
    const Section &s = *e.band->section();
    const double columnWidth = width / s.columns();
    // A new row starts for another section, another page or when the columns are used up: with
    // three columns, the fourth band goes to index 0 of the next row.
    if (m_row.section != &s || m_row.page != m_page || m_row.index >= s.columns())
        m_row = {&s, m_page, 0, m_y, 0};
    // Measured from the row's top, not from m_y, which already lies below the tallest neighbour.
    // Bands in columns are moved whole, not split.
    if (bl.height > m_footerTop - m_row.top + kEpsilon && m_hasContent) {
        if (!newPage(&e, 0))
            return;
        m_row = {&s, m_page, 0, m_y, 0};
    }
    paint(bl, x + m_row.index * columnWidth, m_row.top, 0, bl.height, columnWidth);
    ++m_row.index;
    m_row.height = std::max(m_row.height, bl.height);
    // The row is as high as its tallest band: heights 20, 35 and 25 put the next row 35 below this
    // one.
    m_y = m_row.top + m_row.height;
    m_hasContent = true;
    afterPrint(*e.band);
}

double Engine::lookahead(const Emission &e, double firstHeight, double limit, bool together)
{
    // The walk ahead uses the real cursor, so its state must be put back before returning. The
    // beforePrint hooks of the bands passed run here and again when those bands are placed.
    const CursorState saved = m_cursor.state();
    double total = firstHeight;
    Emission n;
    // Once the total exceeds the limit its exact value no longer matters, which keeps the walk
    // short in long groups.
    while (total <= limit && m_cursor.next(n)) {
        if (n.level < e.level)
            break;
        if (!measure(*n.band, m_ahead, false)) {
            m_cursor.skipChildren(n);
            continue;
        }
        total += m_ahead.height;
        if (together) {
            // A group kept together is measured up to and including its own footer; inner groups'
            // footers do not end it.
            if (n.kind == Band::Kind::GroupFooter && n.level == e.level && n.group == e.group)
                break;
        } else if (!n.band->keepWithNext()) {
            // The first band without keepWithNext ends the chain but is counted: a header of 20
            // and a detail of 15 need 35.
            break;
        }
    }
    m_cursor.restore(saved);
    return total;
}

double Engine::findCut(const BandLayout &bl, double from, double limit) const
{
    double cut = limit;
    // Raising the cut for one item can make it cross another, so the items are checked until
    // nothing changes. With a limit of 100, an image from 90 to 120 moves the cut to 90; a memo
    // with lines ending at 84, 96 and 108 then moves it to 84. The cut only goes up the band, so
    // the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (const ItemLayout &il : bl.items) {
            const double top = il.rect.top(), bottom = il.rect.bottom();
            if (bottom <= cut + kEpsilon || top >= cut - kEpsilon)
                continue;
            double c = cut;
            if (il.lines) {
                // between two lines of a memo
                double boundary = top;
                for (int i = 0; i < il.lines->lineCount(); ++i) {
                    const QTextLine line = il.lines->lineAt(i);
                    const double lineBottom = top + line.y() + line.height();
                    if (lineBottom > cut + kEpsilon)
                        break;
                    boundary = lineBottom;
                }
                // If no line ends above the cut, the whole memo moves on, unless it began before
                // this slice; then the cut stays.
                c = boundary > from + kEpsilon ? boundary : (top > from + kEpsilon ? top : cut);
            } else if (top > from + kEpsilon) {
                c = top; // the whole item moves on
            }
            if (c < cut - kEpsilon) {
                cut = c;
                changed = true;
            }
        }
    }
    return cut;
}

bool Engine::measure(const Band &band, BandLayout &out, bool forPaint)
{
    // Called before the visibility test and before the items are read, so the hook can hide the
    // band or change its texts.
    if (band.beforePrint)
        band.beforePrint(const_cast<Band &>(band));
    if (!band.isVisible())
        return false;
    const RenderContext ctx = context(band);
    out.band = &band;
    out.items.clear();
    const double design = mmToDots(band.height());
    bool grows = false;
    for (const auto &item : band.items()) {
        if (!item->isVisible())
            continue;
        out.items.emplace_back();
        item->layout(out.items.back(), ctx, forPaint);
        grows = grows || item->stretches();
    }
    out.height = design;
    if (!grows)
        return true;

    // Items below a grown item move down with it.
    const size_t n = out.items.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    // Going from top to bottom means the shift of every item that can push this one is already
    // final.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return out.items[a].designTop < out.items[b].designTop; });
    std::vector<double> shift(n, 0.0);
    double extra = 0, bottom = 0;
    for (size_t k = 0; k < n; ++k) {
        ItemLayout &a = out.items[order[k]];
        double s = 0;
        for (size_t j = 0; j < k; ++j) {
            const ItemLayout &b = out.items[order[j]];
            // Only an item that ended above this one by design pushes it down; items side by side
            // do not affect each other.
            if (b.designBottom <= a.designTop + kEpsilon) {
                const double growth = b.rect.height() - (b.designBottom - b.designTop);
                // The largest push counts, not the sum, and it includes how far the upper item
                // moved itself.
                s = std::max(s, shift[order[j]] + growth);
            }
        }
        shift[order[k]] = s;
        a.rect.translate(0, s);
        extra = std::max(extra, s + a.rect.height() - (a.designBottom - a.designTop));
        bottom = std::max(bottom, a.rect.bottom());
    }
    // Keeps the designed gap below the items. A memo designed 10 high that becomes 25 moves an
    // item from 12 to 27 and the band from 30 to 45. An item reaching beyond the band extends it
    // further.
    out.height = std::max(design + extra, bottom);
    return true;
}

void Engine::paint(const BandLayout &bl, double x, double y, double from, double to, double width)
{
    if (!m_painter)
        return;
    QPainter &p = *m_painter;
    // Shifting up by the slice's start puts its first row at y. The translation is in dots and is
    // applied before the base scale.
    p.setWorldTransform(QTransform::fromTranslate(x, y - from) * m_base);
    const bool partial = from > kEpsilon || to < bl.height - kEpsilon;
    if (partial)
        p.setClipRect(QRectF(0, from, width, to - from));
    const QColor background = bl.band->background();
    if (background.isValid())
        p.fillRect(QRectF(0, from, width, to - from), background);
    for (const ItemLayout &il : bl.items) {
        const double top = il.rect.top(), bottom = il.rect.bottom();
        // Items that start in the slice, and memos running on from the page before.
        const bool starts =
            top >= from - kEpsilon && (top < to - kEpsilon || (!partial && top <= to + kEpsilon));
        const bool continues = top < from - kEpsilon && bottom > from + kEpsilon;
        if (starts || continues)
            il.item->paint(p, il, from, to);
    }
    if (partial)
        p.setClipping(false);
}

void Engine::afterPrint(const Band &band)
{
    // Unlike beforePrint, this hook is not run while pages are being counted.
    if (!m_records && band.afterPrint)
        band.afterPrint(const_cast<Band &>(band));
}

RenderContext Engine::context(const Band &band) const
{
    RenderContext c;
    c.report = m_r;
    // Bands outside any section read the report's main source.
    c.source = band.section() ? band.section()->source() : m_r->data().source();
    c.aggregates = &m_agg;
    c.state = &m_cursor.state();
    c.pageNumber = m_r->m_run.pageNumber;
    c.pageCount = m_r->m_run.pageCount;
    c.recordNumber = m_cursor.recordNumber(band);
    c.when = m_when;
    c.locale = &m_locale;
    return c;
}

double Engine::bandX(const Band &band, double *width) const
{
    const Section *s = band.section();
    const double left = s ? mmToDots(s->left()) : 0;
    // Without a width of its own, a section takes what is left of the content area: 190 mm of
    // content and a left offset of 20 give 170.
    const double w = s && s->width() > 0 ? mmToDots(s->width()) : m_contentWidth - left;
    *width = w;
    return m_left + left;
}

} // namespace report::detail
