/*
 * Turns the server's text form of a cell into a Qt value, and a Qt value into a bound parameter.
 * For reading, fieldTypeOf picks the layer's type from the column's OID and decode parses the text
 * by that type, with small parsers that check lengths before they touch characters. For writing,
 * encode first sorts out what binds as Null, then picks the OID and the text by the target type.
 * Timestamps with a zone come in as local time, and date-times go out as local time too.
 */
#include "db/pgvalue.h"

#include <QDateTime>

#include <charconv>
#include <cmath>

namespace db::pg {

namespace {

// PostgreSQL's fixed OIDs for its built-in types. The enum is based on Oid so that they compare
// with a column's type without a cast.
enum : Oid {
    BoolOid = 16,
    ByteaOid = 17,
    CharOid = 18,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
};

// Needs exactly `count` digits and does not check the length, so the caller must know that many
// characters exist. `out` changes only on success.
bool digitsAt(const char *s, int count, int &out)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// "YYYY-MM-DD" as the ISO date style writes it.
bool parseDate(const char *s, int len, QDate &out)
{
    // The length test stands first because the rest of the || chain reads up to s[9].
    int y, m, d;
    if (len < 10 || s[4] != '-' || s[7] != '-' || !digitsAt(s, 4, y) || !digitsAt(s + 5, 2, m) ||
        !digitsAt(s + 8, 2, d))
        return false;
    if (len > 10 && s[10] != ' ' && s[10] != 'T')
        return false;
    // QDate refuses days that do not exist, such as 30 February.
    out = QDate(y, m, d);
    return out.isValid();
}

// "HH:MM:SS[.ffffff]"; returns the characters read, 0 on failure. The
// fraction is cut to milliseconds, which is what QTime holds.
int parseTime(const char *s, int len, QTime &out)
{
    int h, m, sec;
    if (len < 8 || s[2] != ':' || s[5] != ':' || !digitsAt(s, 2, h) || !digitsAt(s + 3, 2, m) ||
        !digitsAt(s + 6, 2, sec))
        return 0;
    int i = 8, ms = 0;
    if (i < len && s[i] == '.') {
        ++i;
        int scale = 100;
        // Each digit weighs a tenth of the one before, and from the fourth on the weight is 0:
        // .123456 gives 123. The extra digits are still consumed, because the count returned tells
        // where a zone offset starts.
        while (i < len && s[i] >= '0' && s[i] <= '9') {
            ms += (s[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
    }
    // QTime ends at 23:59:59.999, so the last millisecond of the day stands for 24:00:00.
    if (h == 24 && m == 0 && sec == 0) // the server allows 24:00:00
        h = 23, m = 59, sec = 59, ms = 999;
    out = QTime(h, m, sec, ms);
    return out.isValid() ? i : 0;
}

// "+HH[:MM[:SS]]" after a timestamptz; seconds east of UTC.
bool parseOffset(const char *s, int len, int &seconds)
{
    if (len < 3 || (s[0] != '+' && s[0] != '-'))
        return false;
    int h = 0, m = 0, sec = 0;
    if (!digitsAt(s + 1, 2, h))
        return false;
    if (len >= 6 && s[3] == ':' && !digitsAt(s + 4, 2, m))
        return false;
    if (len >= 9 && s[6] == ':' && !digitsAt(s + 7, 2, sec))
        return false;
    // The sign covers the minutes and seconds too: "-03:30" is -12600.
    seconds = (h * 3600 + m * 60 + sec) * (s[0] == '-' ? -1 : 1);
    return true;
}

QVariant decodeDateTime(const char *s, int len, bool withZone)
{
    QDate date;
    QTime time;
    // The result is then an invalid date-time, not an empty QVariant; bindsNull turns it into Null
    // if it is bound again.
    if (!parseDate(s, len, date))
        return QVariant(QDateTime()); // infinity, BC or a year past 9999
    // The time starts after the ten characters of the date and one separator. A date alone, or a
    // time that does not parse, gives midnight.
    int used = len > 11 ? parseTime(s + 11, len - 11, time) : 0;
    if (used == 0)
        return QDateTime(date, QTime(0, 0));
    int offset = 0;
    // "12:00:00-03" is 15:00 UTC, which is then moved to this machine's zone. Without a readable
    // offset the time is taken as local.
    if (withZone && parseOffset(s + 11 + used, len - 11 - used, offset))
        return QDateTime(date, time, Qt::OffsetFromUTC, offset).toLocalTime();
    return QDateTime(date, time);
}

QVariant decodeBytea(const char *s, int len)
{
    // Hex form, two digits a byte: \x4142 is the bytes 41 and 42. fromRawData only borrows the
    // text, and fromHex builds its own array from it.
    if (len >= 2 && s[0] == '\\' && s[1] == 'x')
        return QByteArray::fromHex(QByteArray::fromRawData(s + 2, len - 2));
    size_t size = 0;
    // The older escape form. libpq allocates the buffer, so the bytes are copied before PQfreemem
    // gives it back.
    unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(s), &size);
    QByteArray bytes(reinterpret_cast<const char *>(raw), qsizetype(size));
    PQfreemem(raw);
    return bytes;
}

QByteArray textOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return doubleText(v.toDouble());
    case QMetaType::Bool: return v.toBool() ? "true" : "false";
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        return v.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QByteArray: return v.toByteArray();
    default: return v.toString().toUtf8();
    }
}

// Null, an invalid date or time, or (except where text is the type) an
// empty text: all bind as Null.
bool bindsNull(FieldType type, const QVariant &v)
{
    if (isNullValue(v))
        return true;
    switch (v.typeId()) {
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    // Blank text typed for a number or a date means no value, but a String keeps '' distinct from
    // Null.
    case QMetaType::QString:
        return v.toString().trimmed().isEmpty() && type != FieldType::String && type != FieldType::Unknown &&
               type != FieldType::Blob;
    default: return false;
    }
}

} // namespace

// float4 and float8 stay out: the server holds them in binary, so a double loses nothing.
bool isExact(Oid oid)
{
    return oid == NumericOid;
}

FieldType fieldTypeOf(Oid oid)
{
    switch (oid) {
    case BoolOid: return FieldType::Boolean;
    case Int2Oid:
    case Int4Oid:
    case Int8Oid:
    case OidOid: return FieldType::Integer;
    case NumericOid:
    case Float4Oid:
    case Float8Oid: return FieldType::Float;
    case DateOid: return FieldType::Date;
    case TimestampOid:
    case TimestamptzOid: return FieldType::DateTime;
    case TimeOid: return FieldType::Time;
    case ByteaOid: return FieldType::Blob;
    default: return FieldType::String; // text, varchar, bpchar, name and every other type as text
    }
}

QVariant decode(const char *s, int len, FieldType type, Oid oid)
{
    switch (type) {
    case FieldType::Integer: {
        qint64 v = 0;
        // from_chars goes by the length and ignores the locale; text it cannot read leaves 0.
        std::from_chars(s, s + len, v);
        return QVariant(qlonglong(v));
    }
    case FieldType::Float: {
        double v = 0;
        std::from_chars(s, s + len, v);
        return QVariant(v);
    }
    case FieldType::Boolean: return QVariant(len > 0 && s[0] == 't');
    case FieldType::Date: {
        QDate date;
        // The return value can be ignored: an unreadable date, such as infinity, leaves `date`
        // invalid.
        parseDate(s, len, date);
        return QVariant(date);
    }
    case FieldType::DateTime: return decodeDateTime(s, len, oid == TimestamptzOid);
    case FieldType::Time: {
        QTime time;
        parseTime(s, len, time);
        return QVariant(time);
    }
    case FieldType::Blob: return decodeBytea(s, len);
    case FieldType::String:
    case FieldType::Unknown: break;
    }
    return QVariant(QString::fromUtf8(s, len));
}

QByteArray doubleText(double v)
{
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so the buffer cannot run out.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, int(r.ptr - buf));
}

Bound encode(FieldType type, const QVariant &value)
{
    // A default Bound is Null with OID 0, so the server infers the type.
    if (bindsNull(type, value))
        return Bound{};
    Bound b;
    b.null = false;
    const FieldType from = typeOfValue(value);
    switch (type) {
    case FieldType::Float:
        b.oid = NumericOid;
        // Integers skip the double, which would round beyond 2^53. Numeric text from a held row
        // goes through textOf and keeps its digits, so "1.50" is bound as "1.50".
        if (from == FieldType::Integer)
            b.data = QByteArray::number(value.toLongLong());
        else
            b.data = from == FieldType::Float ? doubleText(value.toDouble()) : textOf(value).trimmed();
        break;
    case FieldType::Integer: {
        b.oid = Int8Oid;
        // 7.0 goes as "7". From 9.2e18 up the cast to qint64 could overflow, its limit being about
        // 9.22e18, so such a value goes as doubleText writes it.
        const double d = value.toDouble();
        if (from == FieldType::Float) // a fraction is not cut here: the server refuses it
            b.data =
                d == std::trunc(d) && std::abs(d) < 9.2e18 ? QByteArray::number(qint64(d)) : doubleText(d);
        else if (from == FieldType::Boolean)
            b.data = value.toBool() ? "1" : "0";
        else
            b.data = textOf(value).trimmed();
        break;
    }
    case FieldType::Boolean:
        // Text is passed on for the server to interpret; other types are reduced to true or false
        // here.
        b.oid = BoolOid;
        b.data = from == FieldType::String ? textOf(value).trimmed()
                                           : QByteArray(value.toBool() ? "true" : "false");
        break;
    case FieldType::Date:
        b.oid = DateOid;
        b.data =
            from == FieldType::DateTime ? textOf(value.toDateTime().toLocalTime().date()) : textOf(value);
        break;
    case FieldType::DateTime:
        b.oid = TimestampOid;
        b.data = from == FieldType::Date ? textOf(value) + " 00:00:00" : textOf(value);
        break;
    case FieldType::Time:
        b.oid = TimeOid;
        b.data = textOf(value);
        break;
    case FieldType::Blob:
        b.oid = ByteaOid;
        // Binary format sends the raw bytes, so nothing needs escaping and content that looks like
        // \x41 is not read as hex.
        b.format = 1;
        b.data = from == FieldType::Blob ? value.toByteArray() : value.toString().toUtf8();
        break;
    case FieldType::String:
    case FieldType::Unknown: b.data = textOf(value); break;
    }
    return b;
}

} // namespace db::pg
