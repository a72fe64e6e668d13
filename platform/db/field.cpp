/*
 * Converts between the loosely typed values that callers hand in or ask for and the type of a
 * query's column. A field holds no value itself: reads fetch the cell of the query's current row,
 * and setValue passes its argument through converted before the query stores it in the row being
 * edited. Numeric columns take a second path, in which the text is kept and asDecimal reads it
 * back digit for digit, while value and asFloat go through a double. Dates count as days from a
 * fixed day 0 wherever a number is wanted.
 */
#include "db/query.h"

#include "db/pgvalue.h"

#include <cmath>
#include <optional>

namespace db {

namespace {

// Day 0 of the day-based date-time values the screens compute with.
const QDate kDayZero(1899, 12, 30);

// What the field refuses, for each type it converts to.
const char *const kNotInteger =
    QT_TRANSLATE_NOOP("db", "'%1' não é um número inteiro válido para o campo '%2'");
const char *const kNotNumber = QT_TRANSLATE_NOOP("db", "'%1' não é um número válido para o campo '%2'");
const char *const kNotBoolean =
    QT_TRANSLATE_NOOP("db", "'%1' não é um valor lógico válido para o campo '%2'");
const char *const kNotDate = QT_TRANSLATE_NOOP("db", "'%1' não é uma data válida para o campo '%2'");
const char *const kNotTime = QT_TRANSLATE_NOOP("db", "'%1' não é uma hora válida para o campo '%2'");

Error conversionError(const Field &f, const QVariant &v, const char *message)
{
    return Error(translated(message).arg(v.toString(), f.name()));
}

// Booleans count as numbers here, so true can go into a number field as 1.
bool isNumeric(const QVariant &v)
{
    const FieldType t = typeOfValue(v);
    return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Boolean;
}

// A number typed by a person: either '.' or ',' as the decimal separator.
bool parseNumber(QString text, double &out)
{
    text = text.trimmed();
    if (!text.contains(QLatin1Char('.')) && text.count(QLatin1Char(',')) == 1)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    out = text.toDouble(&ok);
    return ok;
}

// The same, exactly.
std::optional<Decimal> parseDecimal(QString text)
{
    text = text.trimmed();
    if (!text.contains(QLatin1Char('.')) && text.count(QLatin1Char(',')) == 1)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::fromString(text);
}

double dayNumber(const QDateTime &dt);

// A value as an exact number; none when it is not one (a NaN, a word).
std::optional<Decimal> exactOf(const QVariant &v)
{
    switch (typeOfValue(v)) {
    case FieldType::Integer: return Decimal(v.toLongLong());
    case FieldType::Boolean: return Decimal(v.toBool() ? 1 : 0);
    // The shortest text of the double is taken, so 0.1 becomes exactly 0.1 and not its long binary
    // expansion.
    case FieldType::Float: return Decimal::fromDouble(v.toDouble());
    case FieldType::String: return parseDecimal(v.toString());
    case FieldType::Date:
    case FieldType::DateTime: return Decimal::fromDouble(dayNumber(v.toDateTime()));
    default: return std::nullopt;
    }
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    static const char *const formats[] = {
        "dd/MM/yyyy HH:mm:ss",     "dd/MM/yyyy HH:mm",    "dd/MM/yyyy", "d/M/yyyy",
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
    // Day-first forms are tried before the ISO ones and the first valid match wins: "05/03/2024"
    // is 5 March. A form without hours gives midnight.
    for (const char *format : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

// 'T', 'Y' or '1' is true, 'F', 'N' or '0' false, by the first character.
std::optional<bool> boolOfText(const QString &text)
{
    const QString t = text.trimmed();
    // An empty text leaves a null character, which matches neither group, so the answer is none.
    const QChar c = t.isEmpty() ? QChar() : t[0].toUpper();
    if (c == u'T' || c == u'Y' || c == u'1')
        return true;
    if (c == u'F' || c == u'N' || c == u'0')
        return false;
    return std::nullopt;
}

// Whole days since day 0 plus the elapsed part of the day: 1 January 1900 at 06:00 is 2.25.
double dayNumber(const QDateTime &dt)
{
    return double(kDayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromDayNumber(double days)
{
    // floor, not truncation, keeps the time of day positive for dates before day 0: -0.25 splits
    // into -1 and 0.75, which is 29 December 1899 at 18:00. Rounding to whole milliseconds absorbs
    // the error of the binary fraction.
    const double whole = std::floor(days);
    return QDateTime(kDayZero.addDays(qint64(whole)), QTime(0, 0))
        .addMSecs(qint64(std::llround((days - whole) * 86400000.0)));
}

} // namespace

bool Field::isNull() const
{
    return isNullValue(value());
}

// A field not tied to a query reads as Null, while setValue throws for it.
QVariant Field::value() const
{
    return m_query ? m_query->currentValue(m_index) : QVariant();
}

QVariant Field::oldValue() const
{
    return m_query ? m_query->currentOldValue(m_index) : QVariant();
}

bool Field::isModified() const
{
    return m_query && m_query->currentModified(m_index);
}

void Field::setValue(const QVariant &v)
{
    if (!m_query)
        throw Error(translated(QT_TRANSLATE_NOOP("db", "O campo '%1' não pertence a uma consulta aberta"))
                        .arg(m_name));
    // The conversion runs first, so a refused value leaves the row being edited as it was.
    m_query->setCurrentValue(m_index, converted(v));
}

// Gives the value as the field's type holds it, and throws when it cannot be expressed. Even a
// String field turns an empty text into Null.
QVariant Field::converted(const QVariant &v) const
{
    if (isNullValue(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return {};
    const FieldType from = typeOfValue(v);
    switch (m_type) {
    case FieldType::String:
        // 15 significant digits hide the binary tail: 0.1 + 0.2 gives "0.3".
        if (from == FieldType::Float)
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    case FieldType::Integer: {
        double d = 0;
        if (isNumeric(v))
            d = v.toDouble();
        else if (!(from == FieldType::String && parseNumber(v.toString(), d)))
            throw conversionError(*this, v, kNotInteger);
        // An integer is copied straight, as a double would lose digits above 2^53. The rest are
        // rounded, ties to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5
        // gives 4.
        return from == FieldType::Integer ? QVariant(v.toLongLong()) : QVariant(qlonglong(std::nearbyint(d)));
    }
    case FieldType::Float: {
        // A numeric column holds the number exactly, as its text.
        if (pg::isExact(m_oid))
            if (const auto exact = exactOf(v))
                return exact->toString();
        // Reached by the binary float columns, and by numeric ones when exactOf gives none: a NaN
        // goes on as a double, a word is refused below.
        double d = 0;
        if (isNumeric(v))
            d = v.toDouble();
        else if (from == FieldType::Date || from == FieldType::DateTime)
            d = dayNumber(v.toDateTime());
        else if (!(from == FieldType::String && parseNumber(v.toString(), d)))
            throw conversionError(*this, v, kNotNumber);
        return d;
    }
    case FieldType::Boolean:
        if (isNumeric(v))
            return v.toDouble() != 0;
        if (const auto b = from == FieldType::String ? boolOfText(v.toString()) : std::nullopt)
            return *b;
        throw conversionError(*this, v, kNotBoolean);
    case FieldType::Date:
    case FieldType::DateTime: {
        QDateTime dt;
        if (from == FieldType::Date || from == FieldType::DateTime)
            dt = v.toDateTime();
        else if (from == FieldType::Float || from == FieldType::Integer)
            dt = fromDayNumber(v.toDouble());
        else if (from == FieldType::String)
            dt = parseDateTime(v.toString());
        if (!dt.isValid())
            throw conversionError(*this, v, kNotDate);
        // A Date field drops the time of day: the number 2.25 gives 1 January 1900 in it, and the
        // same day at 06:00 in a DateTime field.
        return m_type == FieldType::Date ? QVariant(dt.date()) : QVariant(dt);
    }
    case FieldType::Time: {
        // Text is parsed below as ISO instead. A number has no time form and ends as an invalid
        // time, which is refused.
        QTime t = from == FieldType::DateTime ? v.toDateTime().time() : v.toTime();
        if (from == FieldType::String)
            t = QTime::fromString(v.toString().trimmed(), Qt::ISODate);
        if (!t.isValid())
            throw conversionError(*this, v, kNotTime);
        return t;
    }
    case FieldType::Blob: return from == FieldType::Blob ? v : QVariant(v.toString().toUtf8());
    case FieldType::Unknown: break;
    }
    return v;
}

QString Field::asString() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return {};
    switch (m_type) {
    case FieldType::Float: return QString::number(v.toDouble(), 'g', 15);
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime: {
        // Midnight shows as the bare date, which parseDateTime reads back as midnight.
        const QDateTime dt = v.toDateTime();
        return dt.toString(dt.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                    : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case FieldType::Time: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

// Null reads as 0, dates give their day number, and a text that does not parse as a number throws.
double Field::asFloat() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return 0;
    switch (m_type) {
    case FieldType::Date:
    case FieldType::DateTime: return dayNumber(v.toDateTime());
    case FieldType::String: {
        double d = 0;
        if (!parseNumber(v.toString(), d))
            throw conversionError(*this, v, kNotNumber);
        return d;
    }
    default: return v.toDouble();
    }
}

// Asks for the held form, not value(): a numeric such as 12345678901234567.89 has more digits than
// a double can carry.
Decimal Field::asDecimal() const
{
    return exact(m_query ? m_query->currentHeld(m_index, false) : QVariant());
}

Decimal Field::oldDecimal() const
{
    return exact(m_query ? m_query->currentHeld(m_index, true) : QVariant());
}

// Null is 0. A numeric NaN has no exact form, so it throws instead of passing for a number.
Decimal Field::exact(const QVariant &held) const
{
    if (isNullValue(held))
        return {};
    if (const auto e = exactOf(held))
        return *e;
    throw conversionError(*this, held, kNotNumber);
}

// Goes in as text so that no digit passes through a double on a numeric column; 1.50 keeps its
// scale there.
void Field::setAsDecimal(const Decimal &v)
{
    setValue(v.toString());
}

qint64 Field::asInteger() const
{
    // Read directly, as asFloat would round integers beyond 2^53. Null gives 0 on both paths.
    if (m_type == FieldType::Integer)
        return value().toLongLong();
    return qint64(std::nearbyint(asFloat()));
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return false;
    if (m_type == FieldType::String) {
        if (const auto b = boolOfText(v.toString()))
            return *b;
        throw conversionError(*this, v, kNotBoolean);
    }
    return m_type == FieldType::Boolean ? v.toBool() : asFloat() != 0;
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return {};
    switch (m_type) {
    case FieldType::Date: return QDateTime(v.toDate(), QTime(0, 0));
    case FieldType::DateTime: return v.toDateTime();
    // A time alone lands on day 0, so its day number is just the fraction of the day.
    case FieldType::Time: return QDateTime(kDayZero, v.toTime());
    case FieldType::Float:
    case FieldType::Integer: return fromDayNumber(v.toDouble());
    default: {
        const QDateTime dt = parseDateTime(v.toString());
        if (!dt.isValid())
            throw conversionError(*this, v, kNotDate);
        return dt;
    }
    }
}

QByteArray Field::asBlob() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

} // namespace db
