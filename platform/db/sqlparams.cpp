/*
 * Rewrites SQL with ":name" parameters into the numbered "$1", "$2" form and keeps a typed value
 * for each name. The parser walks the text once, copying literals, quoted identifiers, comments
 * and dollar-quoted bodies unchanged, so a colon inside them never becomes a parameter. It returns
 * the names in order of first use; a parameter list rebuilt from them has the same order, so the
 * item at index n - 1 belongs to $n. Names compare case-insensitively throughout.
 */
#include "db/sqlparams.h"

#include "db/error.h"

namespace db {

QString typeName(FieldType t)
{
    switch (t) {
    case FieldType::Unknown: return QStringLiteral("Unknown");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::Blob: return QStringLiteral("Blob");
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

// Goes by the stored type, so a null value that still carries a type keeps it. Other valid types
// count as String; only an invalid variant gives Unknown.
FieldType typeOfValue(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Float;
    case QMetaType::QString:
    case QMetaType::QChar: return FieldType::String;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: return v.isValid() ? FieldType::String : FieldType::Unknown;
    }
}

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}
bool isTagStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// Index just past a literal or quoted identifier that opens at `from`. A
// doubled quote stays inside; in E'' strings a backslash escapes the next
// character. An unterminated one runs to the end of the text.
qsizetype skipQuoted(const QString &s, qsizetype from, QChar quote, bool backslashEscapes)
{
    qsizetype i = from + 1;
    while (i < s.size()) {
        const QChar c = s[i];
        if (backslashEscapes && c == u'\\') {
            // May step past the end when the backslash is the last character; the loop then stops
            // and the text size is returned.
            i += 2;
        } else if (c == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return s.size();
}

// Block comments nest, as the server reads them.
qsizetype skipBlockComment(const QString &s, qsizetype from)
{
    int depth = 0;
    qsizetype i = from;
    while (i < s.size()) {
        if (s[i] == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (s[i] == u'*' && i + 1 < s.size() && s[i + 1] == u'/') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return s.size();
}

// Length of a dollar-quote delimiter ($$ or $tag$) at `from`, 0 when none.
qsizetype dollarTagLength(const QString &s, qsizetype from)
{
    qsizetype i = from + 1;
    if (i < s.size() && s[i] == u'$')
        return 2;
    // A digit cannot start a tag, so "$1" gives 0 and stays ordinary text.
    if (i >= s.size() || !isTagStart(s[i]))
        return 0;
    while (i < s.size() && isNameChar(s[i]))
        ++i;
    // For "$fn$" at 0 the loop stops at 3, giving 3 - 0 + 1 = 4, both dollar signs included.
    return i < s.size() && s[i] == u'$' ? i - from + 1 : 0;
}

} // namespace

ParsedSql parseParameters(const QString &sql)
{
    ParsedSql out;
    QString &text = out.text;
    text.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies from i up to `end` unchanged and moves i there, so the main loop resumes after the
    // skipped part.
    auto copyTo = [&](qsizetype end) {
        text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        // A "$" or ":" right after a name character belongs to what precedes it: "a$b$" opens no
        // quote, and the slice "[1:n]" holds no parameter.
        const bool afterName = i > 0 && isNameChar(sql[i - 1]);
        if (c == u'\'') {
            // The E must stand alone: in "nameE'" it is the end of a longer word, and backslashes
            // stay plain characters.
            const bool escapes =
                i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e') && (i < 2 || !isNameChar(sql[i - 2]));
            copyTo(skipQuoted(sql, i, c, escapes));
        } else if (c == u'"') {
            copyTo(skipQuoted(sql, i, c, false));
        } else if (c == u'-' && next == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            copyTo(eol < 0 ? n : eol);
        } else if (c == u'/' && next == u'*') {
            copyTo(skipBlockComment(sql, i));
        } else if (c == u'$' && !afterName && dollarTagLength(sql, i) > 0) {
            const qsizetype len = dollarTagLength(sql, i);
            const QStringView tag = QStringView(sql).mid(i, len);
            // The closing tag must match exactly, case included; without one, the rest of the text
            // is copied as the body.
            const qsizetype close = sql.indexOf(tag, i + len);
            copyTo(close < 0 ? n : close + len);
        } else if (c == u':' && next == u':') {
            // Both colons of a cast go together. Taken singly, the second one in "x::int" would
            // start a parameter named "int".
            copyTo(i + 2);
        } else if (c == u':' && !afterName && isNameChar(next)) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end]))
                ++end;
            // A repeated name reuses its number and the first spelling is kept: "a = :Id or b =
            // :ID or c = :x" becomes "a = $1 or b = $1 or c = $2", with the names Id and x.
            const QString name = sql.mid(i + 1, end - i - 1);
            qsizetype index = 0;
            while (index < out.names.size() && out.names[index].compare(name, Qt::CaseInsensitive) != 0)
                ++index;
            if (index == out.names.size())
                out.names << name;
            text += u'$' + QString::number(index + 1);
            i = end;
        } else {
            text += c;
            ++i;
        }
    }
    return out;
}

qsizetype skipBlanksAndComments(const QString &sql, qsizetype from)
{
    qsizetype i = from;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql[i].isSpace()) {
            ++i;
        } else if (sql[i] == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype eol = sql.indexOf(u'\n', i);
            // Stops on the newline itself, which the next pass skips as a space.
            i = eol < 0 ? n : eol;
        } else if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i = skipBlockComment(sql, i);
        } else {
            break;
        }
    }
    return i;
}

bool isBlankSql(const QString &sql)
{
    // Empty text counts as blank too, but a lone ";" does not.
    return skipBlanksAndComments(sql, 0) == sql.size();
}

// The first value with a known type settles the type. Later values are stored without conversion
// and leave it alone: after 5, the text "abc" is held under Integer.
void Param::setValue(const QVariant &v)
{
    if (m_type == FieldType::Unknown)
        m_type = typeOfValue(v);
    m_value = v;
}

// The pointer refers into the list, so adding a parameter or rebuilding can leave it dangling.
Param *Params::find(const QString &name)
{
    for (Param &p : m_items)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param *Params::find(const QString &name) const
{
    return const_cast<Params *>(this)->find(name);
}

// Adds a missing name at the end of the list, whereas byName() throws for it.
Param &Params::operator[](const QString &name)
{
    if (Param *p = find(name))
        return *p;
    m_items.emplace_back(name);
    return m_items.back();
}

Param &Params::byName(const QString &name)
{
    if (Param *p = find(name))
        return *p;
    throw Error(translated(QT_TRANSLATE_NOOP("db", "Parâmetro '%1' não encontrado")).arg(name));
}

// Kept names retain their value, type and old spelling; names not listed are dropped. With a = 1
// and b = 2, rebuilding for B and c gives b = 2, then a new c. The new list is built apart because
// find() still searches the old one.
void Params::rebuild(const QStringList &names)
{
    std::vector<Param> items;
    items.reserve(size_t(names.size()));
    for (const QString &name : names) {
        if (Param *old = find(name)) {
            items.push_back(*old);
        } else {
            items.emplace_back(name);
        }
    }
    m_items = std::move(items);
}

} // namespace db
