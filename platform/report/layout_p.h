// Internals of the layout engine: the walk over the data (cursor), the
// per-page checkpoints and the page composer. Not part of the public API.
#pragma once

#include "report/report.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QTextLayout>
#include <QTransform>
#include <QVariant>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace report {
class DataSource;
}

namespace report::detail {

// A font scaled to the dot grid, with its metrics.
struct FontEntry {
    QFont font;
    QFontMetricsF metrics;
    static std::shared_ptr<const FontEntry> make(const QFont &font);
};

struct ItemLayout {
    const Item *item = nullptr;
    QRectF rect; // dots, band coordinates, after growth and shifting
    double designTop = 0, designBottom = 0;
    QString text;                       // single-line text
    std::shared_ptr<QTextLayout> lines; // wrapped or multi-line text
    std::function<void(QPainter &, const QRectF &)> drawing; // PaintItem
};

struct BandLayout {
    const Band *band = nullptr;
    double height = 0; // dots
    std::vector<ItemLayout> items;
};

struct Accumulator {
    double sum = 0, min = 0, max = 0;
    qint64 count = 0;
};

// Where the walk stands inside one section run.
struct LevelState {
    enum class Step : quint8 { Header, GroupHeaders, Detail, Advance, GroupFooters, Footer, Children, Done };
    const Section *section = nullptr;
    Step step = Step::Header;
    Step resume = Step::Done; // after the sub-reports of childOwner
    const Band *childOwner = nullptr;
    int childIndex = 0;
    int index = 0;   // group being opened or closed
    int rowPos = -1; // position among the section's (filtered) rows
    int rowCount = 0;
    int breakLevel = 0; // outermost group that changes at the next row
    int openGroups = 0; // groups whose header printed and footer not yet
    int rowInGroup = 0; // for SystemVariable::RecordNumber
    bool ending = false;
    std::vector<QVariant> keys; // group keys of the current row
};

struct CursorState {
    enum class Phase : quint8 { Start, Body, Summary, Done };
    Phase phase = Phase::Start;
    std::vector<LevelState> levels;
    std::vector<Accumulator> acc;
};

// Enough to rebuild a page: the walk as it stood before the page's first
// band, and how much of that band the previous page already printed.
struct Checkpoint {
    CursorState state;
    double splitOffset = 0;
    bool hasPending = false; // false only for the first page
};

struct PageRecord {
    Checkpoint checkpoint;
    bool groupStart = false; // a page group (resetPageNumber) starts here
    int number = 0;          // as printed
    int count = 0;           // pages of its page group
};

struct Emission {
    const Band *band = nullptr;
    Band::Kind kind = Band::Kind::Detail;
    int level = 0;
    int group = -1;
};

// Totals: which items total what, and when they start again.
class Aggregates {
public:
    explicit Aggregates(const Report &report);
    int slotCount() const { return int(m_slots.size()); }
    int slotOf(const TextItem *item) const;
    const std::vector<int> &resetOnHeader(const Band *band) const;
    const std::vector<int> &resetOnSection(const Section *section) const;
    const std::vector<int> &accumulateOn(const Section *section) const;
    void accumulate(int slot, Accumulator &acc) const;
    QVariant value(const TextItem &item, const std::vector<Accumulator> &acc) const;

private:
    struct Slot {
        const TextItem *item;
        const Section *over;
        mutable const DataSource *source = nullptr;
        mutable int field = -1;
    };
    void collect(const Section &section);
    void addBand(const Band &band, const Section *section, const Band *resetBand);

    std::vector<Slot> m_slots;
    std::unordered_map<const TextItem *, int> m_slotOf;
    std::unordered_map<const Band *, std::vector<int>> m_resetOnHeader;
    std::unordered_map<const Section *, std::vector<int>> m_resetOnSection, m_accumulateOn;
    const Report *m_report;
    std::vector<int> m_none;
};

// The data walk: produces the bands to print, in order.
class Cursor {
public:
    Cursor(const Report &report, const Aggregates &aggregates);

    const CursorState &state() const { return m_s; }
    void restore(const CursorState &state);
    bool next(Emission &e);
    // The band of e did not print: neither do its sub-reports.
    void skipChildren(const Emission &e);
    int recordNumber(const Band &band) const;

private:
    void push(const Section &section);
    void prepareLevel(size_t level);
    void setRow(size_t level, int pos);
    void readKeys(const Section &section, std::vector<QVariant> &keys) const;
    void reset(const std::vector<int> &which);
    bool emitBand(LevelState &l, const Band &band, Band::Kind kind, int group, Emission &e);

    const Report *m_report;
    const Aggregates *m_agg;
    CursorState m_s;
    std::vector<std::vector<int>> m_rowMaps; // per level; empty when every row prints
    std::vector<QVariant> m_scratchKeys;
};

class RenderContext {
public:
    const Report *report = nullptr;
    const DataSource *source = nullptr;
    const Aggregates *aggregates = nullptr;
    const CursorState *state = nullptr;
    int pageNumber = 0;
    int pageCount = 0;
    int recordNumber = 0;
    QDateTime when;
    const QLocale *locale = nullptr;

    QVariant aggregate(const TextItem &item) const;
};

class PageSink {
public:
    virtual ~PageSink() = default;
    // The painter for page `index` (transform: dots to device), or null to
    // lay the page out without painting it.
    virtual QPainter *beginPage(int index) = 0;
    virtual void endPage(int index) = 0;
};

// Composes pages: counts them (no sink) or renders a range of them.
class Engine {
public:
    Engine(Report &report, const QDateTime &when);
    ~Engine();

    std::vector<PageRecord> paginate();
    void render(const std::vector<PageRecord> &pages, int first, int last, PageSink &sink);

private:
    void run(const Checkpoint &start, int firstPage);
    void place(const Emission &e, double offset);
    void placeRows(const Emission &e, BandLayout &layout, double offset, double x, double width);
    void placeInColumns(const Emission &e, BandLayout &layout, double x, double width);
    bool openPage(const Emission *pending, double splitOffset, bool groupStart = false);
    void closePage();
    bool newPage(const Emission *pending, double splitOffset, bool groupStart = false);
    void placeFixed(const Band &band);
    void reprintGroupHeaders(const Emission *pending);
    bool measure(const Band &band, BandLayout &out, bool forPaint);
    void paint(const BandLayout &layout, double x, double y, double from, double to, double width);
    double lookahead(const Emission &e, double firstHeight, double limit, bool together);
    double findCut(const BandLayout &layout, double from, double limit) const;
    void afterPrint(const Band &band);
    RenderContext context(const Band &band) const;
    double bandX(const Band &band, double *width) const;

    Report *m_r;
    QDateTime m_when;
    QLocale m_locale;
    Aggregates m_agg;
    Cursor m_cursor;
    CursorState m_pre; // before the band being placed
    PageSink *m_sink = nullptr;
    QPainter *m_painter = nullptr;
    QTransform m_base;
    std::vector<PageRecord> *m_records = nullptr;     // counting
    const std::vector<PageRecord> *m_pages = nullptr; // rendering
    int m_last = -1;
    bool m_stop = false;

    // geometry, dots
    double m_left = 0, m_top = 0, m_contentWidth = 0, m_footerTop = 0;
    // page state
    int m_page = -1;
    int m_number = 0;
    double m_y = 0;
    double m_contentTop = 0;
    bool m_hasContent = false;
    struct ColumnRow {
        const Section *section = nullptr;
        int page = -1;
        int index = 0;
        double top = 0, height = 0;
    } m_row;
    BandLayout m_layout, m_fixed, m_ahead;
};

} // namespace report::detail
