/*
 * Turns the contents of a band into measured boxes and then paints them. The engine first asks an
 * item for its layout, in dots and band coordinates, and later hands that layout back for
 * painting, more than once when the band is split over pages. Text gets its value during layout:
 * the source is resolved, the value formatted, and wrapped text broken into lines that may enlarge
 * the box. Images and shapes keep the plain box and do all their work while painting.
 */
#include "report/item.h"

#include "report/band.h"
#include "report/datasource.h"
#include "report/layout_p.h"
#include "report/report.h"
#include "report/units.h"
#include "ui/NumberFormat.h"

#include <QPainter>

namespace report {

using detail::ItemLayout;
using detail::RenderContext;

namespace {
// Tolerance in dots, so that rounding does not make a line that just fits count as too tall.
constexpr double kEpsilon = 0.01;

QRectF toDots(const QRectF &mm)
{
    return {mmToDots(mm.x()), mmToDots(mm.y()), mmToDots(mm.width()), mmToDots(mm.height())};
}

// The longest head of text that fits width.
QString fitted(const QString &text, double width, const QFontMetricsF &metrics)
{
    // Binary search in which the first lo characters are known to fit. The middle is rounded up so
    // that the range shrinks: with lo 3 and hi 4, rounding down would test 3 again and loop
    // forever.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo);
}
} // namespace

Item::~Item() = default;

void Item::layout(ItemLayout &out, const RenderContext &, bool) const
{
    out.item = this;
    out.rect = toDots(m_geometry);
    // The design edges stay as they are when the rectangle grows or moves; the engine compares the
    // two to find how far to push the items below.
    out.designTop = out.rect.top();
    out.designBottom = out.rect.bottom();
}

// ------------------------------------------------------------------ TextItem

TextItem::TextItem(Band *band, const QRectF &mm, const QFont &font) : Item(band, mm), m_font(font) {}

TextItem::~TextItem() = default;

TextItem &TextItem::setText(const QString &text)
{
    m_text = text;
    return *this;
}

TextItem &TextItem::setField(const QString &field, const QString &format)
{
    m_source = Source::Field;
    m_field = field;
    m_format = format;
    // The cached index belongs to the previous field name; clearing the source forces a new
    // lookup.
    m_cachedSource = nullptr;
    return *this;
}

TextItem &TextItem::setSystem(SystemVariable variable, const QString &format)
{
    m_source = Source::System;
    m_system = variable;
    m_format = format;
    return *this;
}

TextItem &TextItem::setAggregate(Aggregate kind, const QString &field, const QString &format)
{
    m_source = Source::Aggregate;
    m_aggregate = kind;
    m_field = field;
    m_format = format;
    return *this;
}

TextItem &TextItem::setAggregateSection(const Section *section)
{
    m_aggregateSection = section;
    return *this;
}

TextItem &TextItem::setFunction(std::function<QString()> function)
{
    m_source = Source::Function;
    m_function = std::move(function);
    return *this;
}

TextItem &TextItem::setFormat(const QString &format)
{
    m_format = format;
    return *this;
}

TextItem &TextItem::setPrefix(const QString &prefix)
{
    m_prefix = prefix;
    return *this;
}

TextItem &TextItem::setFont(const QFont &font)
{
    m_font = font;
    // The prepared font is built from m_font on demand, so every setter that changes m_font has to
    // drop it.
    m_fontEntry.reset();
    return *this;
}

TextItem &TextItem::setBold(bool bold)
{
    m_font.setBold(bold);
    m_fontEntry.reset();
    return *this;
}

TextItem &TextItem::setFontSize(double points)
{
    m_font.setPointSizeF(points);
    m_fontEntry.reset();
    return *this;
}

TextItem &TextItem::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    return *this;
}

TextItem &TextItem::setWordWrap(bool wrap, QTextOption::WrapMode mode)
{
    m_wrap = wrap;
    m_wrapMode = mode;
    return *this;
}

TextItem &TextItem::setStretch(bool stretch)
{
    m_stretch = stretch;
    // Growing needs wrapped lines. Switching stretch off again leaves word wrap on.
    if (stretch)
        m_wrap = true;
    return *this;
}

TextItem &TextItem::setColor(const QColor &color)
{
    m_color = color;
    return *this;
}

TextItem &TextItem::setBackground(const QColor &color)
{
    m_background = color;
    return *this;
}

const detail::FontEntry &TextItem::fontEntry() const
{
    if (!m_fontEntry)
        m_fontEntry = detail::FontEntry::make(m_font);
    return *m_fontEntry;
}

int TextItem::fieldIndexIn(const DataSource *source) const
{
    // The cached index is used only if it comes from the same source, is in range and still names
    // this field, so a source whose columns changed is looked up again. The range tests come
    // before fieldName() to keep a stale index away from it. An unknown field stays at a negative
    // index and is searched for on each call. The source must not be null.
    if (source != m_cachedSource || m_cachedField < 0 || m_cachedField >= source->fieldCount() ||
        source->fieldName(m_cachedField).compare(m_field, Qt::CaseInsensitive) != 0) {
        m_cachedSource = source;
        m_cachedField = source->fieldIndex(m_field);
    }
    return m_cachedField;
}

QString TextItem::formatValue(const QVariant &value, const QString &fieldFormat, bool numericField,
                              const QLocale &locale) const
{
    if (value.isNull() || !value.isValid())
        return {};
    // The item's own format wins over the field's display format.
    const QString &format = m_format.isEmpty() ? fieldFormat : m_format;
    auto number = [&](double d) {
        if (format.isEmpty())
            return ui::formatGeneral(d, locale);
        // Parsing a pattern is kept apart from using it: the parsed form is reused from row to row
        // until the pattern differs.
        if (!m_numberFormat || m_numberFormat->pattern() != format)
            m_numberFormat = std::make_unique<ui::NumberFormat>(format);
        return m_numberFormat->format(d, locale);
    };
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integers without a format keep their plain digits instead of going through the general
        // number format.
        return format.isEmpty() ? value.toString() : number(value.toDouble());
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::QDate:
        // UTC: a plain date needs no time-zone lookup.
        return ui::formatDateTime(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC), format, locale);
    case QMetaType::QDateTime:
        return ui::formatDateTime(value.toDateTime(), format, locale);
    case QMetaType::QTime:
        // A time of day needs some date to become a QDateTime; the default format prints only the
        // time.
        return ui::formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()),
                                  format.isEmpty() ? QStringLiteral("hh:nn:ss") : format, locale);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString:
        if (numericField && !format.isEmpty()) {
            bool ok = false;
            const double d = value.toString().toDouble(&ok);
            if (ok)
                return number(d);
        }
        return value.toString();
    default:
        return value.toString();
    }
}

QString TextItem::resolve(const RenderContext &ctx) const
{
    static const QLocale fallback;
    const QLocale &locale = ctx.locale ? *ctx.locale : fallback;
    switch (m_source) {
    case Source::Static:
        // A static caption is printed without the prefix, unlike the other sources.
        return m_text;
    case Source::Field: {
        const DataSource *src = ctx.source;
        // With no source or no current row only the prefix is printed, and the same goes for an
        // unknown field.
        if (!src || src->row() < 0)
            return m_prefix;
        const int f = fieldIndexIn(src);
        if (f < 0)
            return m_prefix;
        return m_prefix +
               formatValue(src->value(f), src->displayFormat(f), isNumeric(src->fieldKind(f)), locale);
    }
    case Source::System: {
        auto dateTime = [&](const char *fallback) {
            // Uses the time fixed for the whole document, not the clock, so all pages show the
            // same moment.
            return ui::formatDateTime(ctx.when, m_format.isEmpty() ? QString::fromLatin1(fallback) : m_format,
                                      locale);
        };
        switch (m_system) {
        case SystemVariable::Date:
            return m_prefix + dateTime("dd/mm/yyyy");
        case SystemVariable::Time:
            return m_prefix + dateTime("hh:nn:ss");
        case SystemVariable::DateTime:
            return m_prefix + dateTime("dd/mm/yyyy hh:nn:ss");
        case SystemVariable::PageNumber:
            return m_prefix + QString::number(ctx.pageNumber);
        case SystemVariable::PageCount:
            // The count is known only when pages are rendered; while they are being counted it is
            // still 0.
            return m_prefix + QString::number(ctx.pageCount);
        case SystemVariable::PageNofM:
            return m_prefix + QString::number(ctx.pageNumber) + QLatin1Char('/') +
                   QString::number(ctx.pageCount);
        case SystemVariable::RecordNumber:
            return m_prefix + QString::number(ctx.recordNumber);
        }
        return m_prefix;
    }
    case Source::Aggregate:
        // No field format is passed on, so a total follows only the item's own format.
        return m_prefix + formatValue(ctx.aggregate(*this), {}, true, locale);
    case Source::Function:
        return m_prefix + (m_function ? m_function() : QString());
    }
    return {};
}

void TextItem::layout(ItemLayout &out, const RenderContext &ctx, bool forPaint) const
{
    Item::layout(out, ctx, forPaint);
    // While pages are only being counted, a text that cannot grow has no effect on the height, so
    // its value is not worked out at all.
    if (!forPaint && !m_stretch)
        return;
    QString text = resolve(ctx);
    // A single unwrapped line needs no line layout here; paint() aligns the plain string.
    if (!m_wrap && !m_stretch && !text.contains(QLatin1Char('\n'))) {
        out.text = std::move(text);
        return;
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // QTextLayout breaks at the line separator character, not at a newline. The pairs are reduced
    // first so that no carriage return is left in the text.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(text, fontEntry().font);
    QTextOption option(m_alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(m_wrap ? m_wrapMode : QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // Lines are stacked by hand: each starts where the one before ended, and the final y is
        // the height of the whole text.
        line.setLineWidth(out.rect.width());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    // The box grows but does not shrink: text 30 dots high in a box of 50 leaves it at 50.
    if (m_stretch && y > out.rect.height())
        out.rect.setHeight(y);
    out.lines = std::move(layout);
}

void TextItem::paint(QPainter &painter, const ItemLayout &layout, double sliceTop, double sliceBottom) const
{
    const QRectF &r = layout.rect;
    if (m_background.isValid())
        painter.fillRect(r, m_background);
    const detail::FontEntry &fe = fontEntry();
    painter.setFont(fe.font);
    painter.setPen(m_color);
    if (layout.lines) {
        const QTextLayout &tl = *layout.lines;
        for (int i = 0; i < tl.lineCount(); ++i) {
            const QTextLine line = tl.lineAt(i);
            // Line positions are relative to the item, slice limits to the band, so the item's top
            // is added before comparing.
            const double top = r.top() + line.y(), bottom = top + line.height();
            if (top >= sliceBottom - kEpsilon)
                break;
            // A box that does not grow prints only the lines it holds.
            if (!m_stretch && bottom > r.bottom() + kEpsilon && i > 0)
                break;
            // A line is drawn only in a slice that holds it whole. With a line from 95 to 107 and
            // a slice ending at 95, it is left to the slice that starts at 95.
            if (top < sliceTop - kEpsilon || bottom > sliceBottom + kEpsilon)
                continue;
            line.draw(&painter, r.topLeft());
        }
        return;
    }
    if (layout.text.isEmpty())
        return;
    const QFontMetricsF &fm = fe.metrics;
    double top = r.top();
    // The text height is ascent plus descent: in a box 50 high with 10 and 3, centred text starts
    // 18.5 below the top and bottom-aligned text 37 below.
    if (m_alignment & Qt::AlignBottom)
        top = r.bottom() - fm.ascent() - fm.descent();
    else if (m_alignment & Qt::AlignVCenter)
        top = r.top() + (r.height() - fm.ascent() - fm.descent()) / 2;
    const bool left = !(m_alignment & (Qt::AlignRight | Qt::AlignHCenter));
    // Shaping is the cost of a listing: measure only when the width matters.
    if (left && layout.text.size() * fm.maxWidth() <= r.width()) {
        painter.drawText(QPointF(r.left(), top + fm.ascent()), layout.text);
        return;
    }
    QString text = layout.text;
    QTextLayout tl(text, fe.font);
    tl.beginLayout();
    QTextLine line = tl.createLine();
    tl.endLayout();
    double advance = line.naturalTextWidth();
    // Only field values are cut, and the cut text starts at the left edge whatever the alignment.
    // Captions and other texts may run past the box.
    if (advance > r.width() + kEpsilon && m_source == Source::Field) {
        // A value wider than its column is cut, as the column shows it.
        text = fitted(text, r.width(), fm);
        painter.drawText(QPointF(r.left(), top + fm.ascent()), text);
        return;
    }
    double x = r.left();
    // In a box 100 wide, text 30 wide starts at 70 when aligned right and at 35 when centred.
    if (m_alignment & Qt::AlignRight)
        x = r.right() - advance;
    else if (m_alignment & Qt::AlignHCenter)
        x = r.left() + (r.width() - advance) / 2;
    // QTextLayout is placed by its top, whereas drawText() above wants the baseline, hence the
    // ascent added there.
    tl.draw(&painter, QPointF(x, top));
}

// ----------------------------------------------------------------- ImageItem

ImageItem::ImageItem(Band *band, const QRectF &mm, const QImage &image) : Item(band, mm), m_image(image) {}

ImageItem &ImageItem::setImage(const QImage &image)
{
    m_image = image;
    return *this;
}

ImageItem &ImageItem::setScaling(Scaling scaling)
{
    m_scaling = scaling;
    return *this;
}

void ImageItem::paint(QPainter &painter, const ItemLayout &layout, double, double) const
{
    if (m_image.isNull())
        return;
    const QRectF &r = layout.rect;
    switch (m_scaling) {
    case Scaling::Stretch:
        painter.drawImage(r, m_image);
        break;
    case Scaling::KeepAspect: {
        // The largest size of the same proportions, centred: a 200 by 100 image in a box of 50 by
        // 50 is drawn 50 by 25, 12.5 below the top.
        QSizeF size = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(r.left() + (r.width() - size.width()) / 2,
                                 r.top() + (r.height() - size.height()) / 2, size.width(), size.height()),
                          m_image);
        break;
    }
    case Scaling::None: {
        // natural size at 96 dpi, clipped to the item
        const QSizeF natural(m_image.width() * kDotsPerInch / 96.0, m_image.height() * kDotsPerInch / 96.0);
        const QSizeF shown(std::min(natural.width(), r.width()), std::min(natural.height(), r.height()));
        // The visible part is turned back into image pixels so that clipping does not rescale: an
        // item half an inch wide shows the first 48 pixel columns.
        const QRectF source(0, 0, shown.width() * 96.0 / kDotsPerInch, shown.height() * 96.0 / kDotsPerInch);
        painter.drawImage(QRectF(r.topLeft(), shown), m_image, source);
        break;
    }
    }
}

// ----------------------------------------------------------------- ShapeItem

ShapeItem::ShapeItem(Band *band, const QRectF &mm, Shape shape) : Item(band, mm), m_shape(shape) {}

ShapeItem &ShapeItem::setPenWidth(double mm)
{
    m_penWidth = mm;
    return *this;
}

ShapeItem &ShapeItem::setColor(const QColor &color)
{
    m_color = color;
    return *this;
}

ShapeItem &ShapeItem::setFill(const QColor &color)
{
    m_fill = color;
    return *this;
}

void ShapeItem::paint(QPainter &painter, const ItemLayout &layout, double, double) const
{
    const QRectF &r = layout.rect;
    QPen pen(m_color, mmToDots(m_penWidth));
    // The default square cap would lengthen a line by half the pen width at both ends, past the
    // item's edges.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    switch (m_shape) {
    case Shape::HorizontalLine: {
        // The line runs through the middle of the item, so the item's height moves it but does not
        // thicken it.
        const double y = r.center().y();
        painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        break;
    }
    case Shape::VerticalLine: {
        const double x = r.center().x();
        painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        break;
    }
    case Shape::Rectangle:
        painter.setBrush(m_fill.isValid() ? QBrush(m_fill) : QBrush(Qt::NoBrush));
        painter.drawRect(r);
        // The painter is shared with the items painted next, so the fill must not stay set.
        painter.setBrush(Qt::NoBrush);
        break;
    }
}

// ----------------------------------------------------------------- PaintItem

PaintItem::PaintItem(Band *band, const QRectF &mm, std::function<Drawing()> producer)
    : Item(band, mm), m_producer(std::move(producer))
{}

void PaintItem::layout(ItemLayout &out, const RenderContext &ctx, bool forPaint) const
{
    Item::layout(out, ctx, forPaint);
    // The producer is asked only for a band about to be painted, not while pages are counted or
    // bands are measured ahead.
    if (forPaint && m_producer)
        out.drawing = m_producer();
}

void PaintItem::paint(QPainter &painter, const ItemLayout &layout, double, double) const
{
    if (!layout.drawing)
        return;
    // The drawing may change the painter freely; restoring it protects the following items. The
    // clip is intersected so that it also keeps within the slice of a split band.
    painter.save();
    painter.setClipRect(layout.rect, Qt::IntersectClip);
    layout.drawing(painter, layout.rect);
    painter.restore();
}

} // namespace report
