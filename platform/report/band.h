// A band: a horizontal strip of items printed once per occasion (page start,
// row, group change, ...). Band events run around each printing.
#pragma once

#include "report/item.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class Report;
class Section;

class Band {
public:
    enum class Kind {
        Title,
        PageHeader,
        ColumnHeader,
        PageFooter,
        Summary,
        SectionHeader,
        GroupHeader,
        Detail,
        GroupFooter,
        SectionFooter,
    };

    Band(Report &report, Kind kind, Section *section);
    ~Band();
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    Report &report() const { return *m_report; }
    Kind kind() const { return m_kind; }
    // The section whose rows the band's fields read; null for page bands,
    // which read the report's main data.
    Section *section() const { return m_section; }

    double height() const { return m_height; } // mm; the band grows with its memos
    void setHeight(double mm) { m_height = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    QColor background() const { return m_background; }
    void setBackground(const QColor &color) { m_background = color; }
    // Starts a new page unless the page holds no data yet.
    bool newPageBefore() const { return m_newPageBefore; }
    void setNewPageBefore(bool on) { m_newPageBefore = on; }
    // Not left alone at the bottom of a page: moves on with the band after it.
    bool keepWithNext() const { return m_keepWithNext; }
    void setKeepWithNext(bool on) { m_keepWithNext = on; }
    // May split at the end of a page even when it would fit on the next one
    // (a band taller than a page always splits, between lines of its memos).
    bool allowSplit() const { return m_allowSplit; }
    void setAllowSplit(bool on) { m_allowSplit = on; }

    TextItem &addText(const QRectF &mm, const QString &text);
    TextItem &addField(const QRectF &mm, const QString &field, const QString &format = {});
    // A growing, word-wrapped text; from a field, or static text when field is empty.
    TextItem &addMemo(const QRectF &mm, const QString &field = {});
    TextItem &addSystem(const QRectF &mm, SystemVariable variable, const QString &prefix = {});
    TextItem &addAggregate(const QRectF &mm, Aggregate kind, const QString &field,
                           const QString &format = {});
    ImageItem &addImage(const QRectF &mm, const QImage &image = {});
    PaintItem &addPaint(const QRectF &mm, std::function<PaintItem::Drawing()> producer);
    ShapeItem &addLine(const QRectF &mm); // horizontal, across the middle of the rectangle
    ShapeItem &addShape(const QRectF &mm, ShapeItem::Shape shape);

    const std::vector<std::unique_ptr<Item>> &items() const { return m_items; }
    Item *item(const QString &name) const;
    template <class T> T *find(const QString &name) const { return dynamic_cast<T *>(item(name)); }
    void removeItem(const Item *item);

    // Sub-reports printed right after each printing of this band, over their
    // own data (bands of a section only).
    Section &addSection();
    const std::vector<std::unique_ptr<Section>> &sections() const { return m_sections; }

    // beforePrint may change texts, heights and visibility of this printing;
    // it runs in every pass (page counting, rendering). afterPrint runs once
    // the band is placed on a page being rendered.
    std::function<void(Band &)> beforePrint;
    std::function<void(Band &)> afterPrint;

    // Nothing to print and nothing to run: the engine skips it.
    bool isEmpty() const;

private:
    template <class T> T &add(std::unique_ptr<T> item);

    Report *m_report;
    Kind m_kind;
    Section *m_section;
    double m_height = 0;
    bool m_visible = true;
    bool m_newPageBefore = false;
    bool m_keepWithNext = false;
    bool m_allowSplit = false;
    QColor m_background;
    std::vector<std::unique_ptr<Item>> m_items;
    std::vector<std::unique_ptr<Section>> m_sections;
};

} // namespace report
