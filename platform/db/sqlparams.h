#pragma once

#include "db/decimal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace db {

enum class FieldType { Unknown, Boolean, Integer, Float, String, Date, DateTime, Time, Blob };

QString typeName(FieldType t);

// The field type a plain value carries (QString -> String, double -> Float, ...).
FieldType typeOfValue(const QVariant &v);

// True for an invalid QVariant and for one holding no data.
inline bool isNullValue(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// SQL text with ":name" parameters turned into "$n" placeholders.
struct ParsedSql {
    QString text;      // with $1..$n
    QStringList names; // distinct parameter names in order of first use
};

// ':name' outside string literals (also E'' and dollar quotes), quoted
// identifiers and comments is a parameter; '::' is a cast; a name used twice
// is one parameter (case-insensitive); a colon right after a name character
// (an array slice such as a[1:2]) is not a parameter.
ParsedSql parseParameters(const QString &sql);

// Index of the first character at or after `from` that is neither blank nor
// inside a comment.
qsizetype skipBlanksAndComments(const QString &sql, qsizetype from);
// True when the text holds nothing but blanks and comments.
bool isBlankSql(const QString &sql);

class Param {
public:
    Param() = default;
    Param(QString name, FieldType type = FieldType::Unknown)
        : m_name(std::move(name))
        , m_type(type)
    {}
    const QString &name() const { return m_name; }
    FieldType type() const { return m_type; }
    void setType(FieldType t) { m_type = t; }
    const QVariant &value() const { return m_value; }
    bool isNull() const { return isNullValue(m_value); }
    void setValue(const QVariant &v); // infers the type when it is still Unknown
    void clear() { m_value = QVariant(); }
    void setAsString(const QString &v)
    {
        m_type = FieldType::String;
        m_value = v;
    }
    void setAsFloat(double v)
    {
        m_type = FieldType::Float;
        m_value = v;
    }
    // Bound as numeric in the server's text form: nothing is lost.
    void setAsDecimal(const Decimal &v)
    {
        m_type = FieldType::Float;
        m_value = v.toString();
    }
    void setAsInteger(qint64 v)
    {
        m_type = FieldType::Integer;
        m_value = v;
    }
    void setAsBoolean(bool v)
    {
        m_type = FieldType::Boolean;
        m_value = v;
    }
    void setAsDateTime(const QDateTime &v)
    {
        m_type = FieldType::DateTime;
        m_value = v;
    }
    void setAsDate(const QDate &v)
    {
        m_type = FieldType::Date;
        m_value = v;
    }
    void setAsTime(const QTime &v)
    {
        m_type = FieldType::Time;
        m_value = v;
    }
    void setAsBlob(const QByteArray &v)
    {
        m_type = FieldType::Blob;
        m_value = v;
    }
    QString asString() const { return m_value.toString(); }

private:
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
};

// Parameters by name; names compare case-insensitively.
class Params {
public:
    Param &operator[](const QString &name); // creates when missing
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    Param &byName(const QString &name); // throws when missing
    int count() const { return int(m_items.size()); }
    Param &at(int i) { return m_items.at(size_t(i)); }
    const Param &at(int i) const { return m_items.at(size_t(i)); }
    void clear() { m_items.clear(); }
    // Keeps values of names that survive; drops the rest; adds new names.
    void rebuild(const QStringList &names);

private:
    std::vector<Param> m_items;
};

} // namespace db
