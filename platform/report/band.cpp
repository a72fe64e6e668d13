/*
 * Builds and owns the items and sub-report sections of a band. The functions that add an item pass
 * it through the shared add(), configure it where needed and return it, so the caller can chain
 * further settings. Items and sections are held by pointer, so these references stay valid while
 * more are added.
 */
#include "report/band.h"

#include "report/report.h"
#include "report/section.h"

#include <algorithm>

namespace report {

Band::Band(Report &report, Kind kind, Section *section) : m_report(&report), m_kind(kind), m_section(section)
{
    // Headers are not left alone at the foot of a page.
    m_keepWithNext = kind == Kind::GroupHeader || kind == Kind::SectionHeader;
}

// Defined here, where Section is complete: the header only forward-declares it, and destroying
// m_sections needs the full type.
Band::~Band() = default;

template <class T> T &Band::add(std::unique_ptr<T> item)
{
    T &ref = *item;
    m_items.push_back(std::move(item));
    return ref;
}

TextItem &Band::addText(const QRectF &mm, const QString &text)
{
    return add(std::make_unique<TextItem>(this, mm, m_report->defaultFont())).setText(text);
}

TextItem &Band::addField(const QRectF &mm, const QString &field, const QString &format)
{
    return add(std::make_unique<TextItem>(this, mm, m_report->defaultFont())).setField(field, format);
}

TextItem &Band::addMemo(const QRectF &mm, const QString &field)
{
    TextItem &item = add(std::make_unique<TextItem>(this, mm, m_report->defaultFont()));
    if (!field.isEmpty())
        item.setField(field);
    return item.setStretch(true);
}

TextItem &Band::addSystem(const QRectF &mm, SystemVariable variable, const QString &prefix)
{
    return add(std::make_unique<TextItem>(this, mm, m_report->defaultFont()))
        .setSystem(variable)
        .setPrefix(prefix);
}

TextItem &Band::addAggregate(const QRectF &mm, Aggregate kind, const QString &field, const QString &format)
{
    return add(std::make_unique<TextItem>(this, mm, m_report->defaultFont()))
        .setAggregate(kind, field, format);
}

ImageItem &Band::addImage(const QRectF &mm, const QImage &image)
{
    return add(std::make_unique<ImageItem>(this, mm, image));
}

PaintItem &Band::addPaint(const QRectF &mm, std::function<PaintItem::Drawing()> producer)
{
    return add(std::make_unique<PaintItem>(this, mm, std::move(producer)));
}

ShapeItem &Band::addLine(const QRectF &mm)
{
    return addShape(mm, ShapeItem::Shape::HorizontalLine);
}

ShapeItem &Band::addShape(const QRectF &mm, ShapeItem::Shape shape)
{
    return add(std::make_unique<ShapeItem>(this, mm, shape));
}

// When names repeat, the first item added wins; null when none matches.
Item *Band::item(const QString &name) const
{
    for (const auto &i : m_items)
        if (i->name() == name)
            return i.get();
    return nullptr;
}

// Destroys the item, so references to it end here. Aggregates keys its slots by item pointer:
// remove items before it is built, not during a run. An unknown pointer changes nothing.
void Band::removeItem(const Item *item)
{
    m_items.erase(
        std::remove_if(m_items.begin(), m_items.end(), [item](const auto &i) { return i.get() == item; }),
        m_items.end());
}

Section &Band::addSection()
{
    m_sections.push_back(std::make_unique<Section>(*m_report, this));
    return *m_sections.back();
}

// A band with a hook is not empty even at zero height, since beforePrint may give it one.
// Visibility plays no part here.
bool Band::isEmpty() const
{
    return m_height <= 0 && m_items.empty() && m_sections.empty() && !beforePrint && !afterPrint;
}

} // namespace report
