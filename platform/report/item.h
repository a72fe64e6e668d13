// What a band holds: texts (static, from a field, system values, totals,
// computed), images, lines and rectangles. Geometry is in millimetres,
// relative to the band's top-left corner.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QTextOption>

#include <functional>
#include <memory>

class QPainter;

namespace ui {
class NumberFormat;
}

namespace report {

class Band;
class Section;

namespace detail {
struct ItemLayout;
class RenderContext;
struct FontEntry;
} // namespace detail

enum class SystemVariable {
    Date,     // print date
    Time,     // print time
    DateTime, // print date and time
    PageNumber,
    PageCount,
    PageNofM,     // "1/3"
    RecordNumber, // row number within the innermost group of the band's section (1-based)
};

enum class Aggregate { Sum, Count, Average, Minimum, Maximum };

class Item {
public:
    virtual ~Item();
    Item(const Item &) = delete;
    Item &operator=(const Item &) = delete;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QRectF geometry() const { return m_geometry; }
    void setGeometry(const QRectF &mm) { m_geometry = mm; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    Band *band() const { return m_band; }

    // Layout and painting, used by the engine (dots, band coordinates).
    virtual bool stretches() const { return false; }
    virtual void layout(detail::ItemLayout &out, const detail::RenderContext &ctx, bool forPaint) const;
    // Paints the part of the item that lies in [sliceTop, sliceBottom) of the band.
    virtual void paint(QPainter &painter, const detail::ItemLayout &layout, double sliceTop,
                       double sliceBottom) const = 0;

protected:
    Item(Band *band, const QRectF &mm) : m_band(band), m_geometry(mm) {}

private:
    Band *m_band;
    QString m_name;
    QRectF m_geometry;
    bool m_visible = true;
};

class TextItem : public Item {
public:
    enum class Source { Static, Field, System, Aggregate, Function };

    TextItem(Band *band, const QRectF &mm, const QFont &font);
    ~TextItem() override;

    // A static caption; also how band events change a label's text.
    TextItem &setText(const QString &text);
    const QString &text() const { return m_text; }
    // The value of a field of the band's data, shown with the format (or the
    // field's own display format when empty).
    TextItem &setField(const QString &field, const QString &format = {});
    TextItem &setSystem(SystemVariable variable, const QString &format = {});
    // A total of a field over the band's scope: the group of a group footer,
    // the section run of a section footer, the whole report in the summary or
    // page footer. Count with an empty field counts rows.
    TextItem &setAggregate(Aggregate kind, const QString &field, const QString &format = {});
    // Totals over the rows of a nested section rather than the band's own.
    TextItem &setAggregateSection(const Section *section);
    TextItem &setFunction(std::function<QString()> function);

    TextItem &setFormat(const QString &format);
    TextItem &setPrefix(const QString &prefix); // printed before a value ("Pag.: ")
    TextItem &setFont(const QFont &font);
    TextItem &setBold(bool bold);
    TextItem &setFontSize(double points);
    TextItem &setAlignment(Qt::Alignment alignment);
    TextItem &setWordWrap(bool wrap, QTextOption::WrapMode mode = QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A memo: the item (and its band) grows with the text; implies word wrap.
    TextItem &setStretch(bool stretch);
    TextItem &setColor(const QColor &color);
    TextItem &setBackground(const QColor &color);

    Source source() const { return m_source; }
    const QString &field() const { return m_field; }
    const QString &format() const { return m_format; }
    const QString &prefix() const { return m_prefix; }
    SystemVariable systemVariable() const { return m_system; }
    Aggregate aggregate() const { return m_aggregate; }
    const Section *aggregateSection() const { return m_aggregateSection; }
    const QFont &font() const { return m_font; }
    Qt::Alignment alignment() const { return m_alignment; }
    bool wordWrap() const { return m_wrap; }

    // The text the item shows in the given context.
    QString resolve(const detail::RenderContext &ctx) const;

    bool stretches() const override { return m_stretch; }
    void layout(detail::ItemLayout &out, const detail::RenderContext &ctx, bool forPaint) const override;
    void paint(QPainter &painter, const detail::ItemLayout &layout, double sliceTop,
               double sliceBottom) const override;

private:
    const detail::FontEntry &fontEntry() const;
    QString formatValue(const QVariant &value, const QString &fieldFormat, bool numericField,
                        const QLocale &locale) const;
    int fieldIndexIn(const class DataSource *source) const;

    Source m_source = Source::Static;
    QString m_text, m_field, m_format, m_prefix;
    SystemVariable m_system = SystemVariable::Date;
    Aggregate m_aggregate = Aggregate::Sum;
    const Section *m_aggregateSection = nullptr;
    std::function<QString()> m_function;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QTextOption::WrapMode m_wrapMode = QTextOption::WrapAtWordBoundaryOrAnywhere;
    bool m_wrap = false;
    bool m_stretch = false;
    QColor m_color = Qt::black;
    QColor m_background; // invalid: transparent

    mutable std::shared_ptr<const detail::FontEntry> m_fontEntry;
    mutable std::unique_ptr<ui::NumberFormat> m_numberFormat; // parsed m_format
    mutable const DataSource *m_cachedSource = nullptr;
    mutable int m_cachedField = -1;
};

class ImageItem : public Item {
public:
    enum class Scaling { Stretch, KeepAspect, None };

    ImageItem(Band *band, const QRectF &mm, const QImage &image = {});

    ImageItem &setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    ImageItem &setScaling(Scaling scaling);

    void paint(QPainter &painter, const detail::ItemLayout &layout, double sliceTop,
               double sliceBottom) const override;

private:
    QImage m_image;
    Scaling m_scaling = Scaling::Stretch;
};

class ShapeItem : public Item {
public:
    enum class Shape { HorizontalLine, VerticalLine, Rectangle };

    ShapeItem(Band *band, const QRectF &mm, Shape shape);

    ShapeItem &setPenWidth(double mm);
    ShapeItem &setColor(const QColor &color);
    ShapeItem &setFill(const QColor &color); // rectangles; invalid: not filled
    Shape shape() const { return m_shape; }

    void paint(QPainter &painter, const detail::ItemLayout &layout, double sliceTop,
               double sliceBottom) const override;

private:
    Shape m_shape;
    double m_penWidth = 0.2;
    QColor m_color = Qt::black;
    QColor m_fill;
};

// Drawn by its owner's code. At each printing of its band the producer gives
// the drawing for that printing, while the band is laid out (so a page that
// is rebuilt later draws what was current then); the drawing paints into the
// item's rectangle in the report's painter.
class PaintItem : public Item {
public:
    using Drawing = std::function<void(QPainter &painter, const QRectF &rect)>;

    PaintItem(Band *band, const QRectF &mm, std::function<Drawing()> producer);

    void layout(detail::ItemLayout &out, const detail::RenderContext &ctx, bool forPaint) const override;
    void paint(QPainter &painter, const detail::ItemLayout &layout, double sliceTop,
               double sliceBottom) const override;

private:
    std::function<Drawing()> m_producer;
};

} // namespace report
