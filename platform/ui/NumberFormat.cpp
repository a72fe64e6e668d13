/*
 * Turns numbers and dates into display text. A number pattern is split into sections and tokens
 * once, in the constructor; format() then picks a section by sign and by whether the rounded value
 * is zero, and render() walks its tokens, filling the digit places from decimal digit strings made
 * by roundDigits(). Working on digit strings rather than on doubles keeps rounding decimal.
 * formatDateTime() keeps no parsed form: it reads its pattern from left to right on each call and
 * carries only the context that tells minutes from months.
 */
#include "ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ui {

namespace {

// Decimal digits of |value| rounded half away from zero to `decimals`
// decimals. Works on the 15 significant digits a double holds reliably, so
// that 2.675 (stored as 2.67499999...) still rounds up as typed.
struct Digits {
    std::string integer;  // no leading zeros; empty for 0
    std::string fraction; // exactly `decimals` digits
    bool zero() const { return integer.empty() && fraction.find_first_not_of('0') == std::string::npos; }
};

// Needs a finite value that is not negative; format() filters out NaN and infinity and passes the
// magnitude. For 2.675 and 2 decimals the mantissa is 267500000000000 and the exponent 0, so 3
// digits are kept: 267, followed by a 5, becomes 268, which is cut into "2" and "68".
Digits roundDigits(double magnitude, int decimals)
{
    char buf[40];
    // Precision 14 plus the digit before the point makes the 15 significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    const int exponent = std::stoi(text.substr(ePos + 1));
    std::string mantissa;
    for (size_t i = 0; i < ePos; ++i)
        if (text[i] != '.')
            mantissa += text[i];

    // mantissa = d1 d2 ... d15 with the point after `exponent + 1` digits.
    const int keep = exponent + 1 + decimals;
    std::string scaled; // round(magnitude * 10^decimals) as a digit string
    // The first significant digit lies at least two places past the last decimal kept, so it
    // cannot round up: 0.0004 with 2 decimals gives keep = -1.
    if (keep < 0) {
        scaled.assign(1, '0');
    } else if (keep == 0) {
        // The first significant digit is the one that decides: 0.006 with 2 decimals becomes 0.01,
        // 0.004 becomes 0.
        scaled.assign(1, mantissa[0] >= '5' ? '1' : '0');
    } else {
        scaled = mantissa.substr(0, size_t(std::min<int>(keep, int(mantissa.size()))));
        // Places past the 15 known digits are filled with zeros, as for 1e20.
        scaled.resize(size_t(keep), '0');
        if (keep < int(mantissa.size()) && mantissa[size_t(keep)] >= '5') {
            int i = int(scaled.size()) - 1;
            for (; i >= 0 && scaled[size_t(i)] == '9'; --i)
                scaled[size_t(i)] = '0';
            // All digits were nines, so the number grows by one: 9.996 with 2 decimals goes from
            // 999 to 000 to 1000, that is 10.00.
            if (i < 0) {
                std::string carried(1, '1');
                carried += scaled;
                scaled = std::move(carried);
            } else
                ++scaled[size_t(i)];
        }
    }
    // Leaves at least one digit before the cut below: for 0.05 with 2 decimals, "5" becomes "005".
    if (int(scaled.size()) <= decimals)
        scaled = std::string(size_t(decimals + 1) - scaled.size(), '0') + scaled;

    Digits d;
    d.integer = scaled.substr(0, scaled.size() - size_t(decimals));
    d.fraction = scaled.substr(scaled.size() - size_t(decimals));
    const auto first = d.integer.find_first_not_of('0');
    d.integer = first == std::string::npos ? std::string() : d.integer.substr(first);
    return d;
}

QChar decimalChar(const QLocale &locale)
{
    const QString s = locale.decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

QString groupString(const QLocale &locale)
{
    return locale.groupSeparator();
}

} // namespace

// An empty pattern leaves no sections, which format() takes as the general format; any other
// pattern yields at least one. Quotes stay in the section text because parseSection() needs them
// to tell literals from placeholders. After two splits a further ';' is ordinary text of the third
// section.
NumberFormat::NumberFormat(const QString &pattern) : m_pattern(pattern)
{
    if (pattern.isEmpty())
        return;
    // Split on ';' outside quotes.
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';') && m_sections.size() < 2) {
            m_sections.push_back(parseSection(current));
            current.clear();
        } else {
            current += c;
        }
    }
    m_sections.push_back(parseSection(current));
}

// Counts places while it builds the tokens. "#,##0.00" has 4 integer places, the first '0' at
// index 3, so minInt is 1; both decimals are forced, so minDecimals is 2. In "0.0#" decimals is 2
// and minDecimals 1. A ',' only sets the grouping flag and leaves no token.
NumberFormat::Section NumberFormat::parseSection(const QString &text)
{
    Section s;
    bool afterPoint = false;
    int firstForcedInt = -1; // index among integer placeholders
    int lastForcedDecimal = 0;
    auto addLiteral = [&s](const QString &t) {
        if (!s.tokens.empty() && s.tokens.back().kind == Token::Literal)
            s.tokens.back().text += t;
        else
            s.tokens.push_back({Token::Literal, t, false});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            // A quote that is never closed runs to the end of the section.
            const qsizetype stop = end < 0 ? text.size() : end;
            addLiteral(text.mid(i + 1, stop - i - 1));
            // Stops on the closing quote; the loop's own increment steps past it.
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool forced = c == QLatin1Char('0');
            s.tokens.push_back({Token::Digit, {}, forced});
            s.hasDigits = true;
            if (afterPoint) {
                ++s.decimals;
                if (forced)
                    lastForcedDecimal = s.decimals;
            } else {
                if (forced && firstForcedInt < 0)
                    firstForcedInt = s.intPlaces;
                ++s.intPlaces;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            s.tokens.push_back({Token::Point, {}, false});
        } else if (c == QLatin1Char(',')) {
            s.grouping = true;
        } else {
            addLiteral(QString(c));
        }
    }
    // Every place from the first '0' to the point is forced, even a '#' among them.
    s.minInt = firstForcedInt < 0 ? 0 : s.intPlaces - firstForcedInt;
    s.minDecimals = lastForcedDecimal;
    return s;
}

// The section's tokens set the order of the output. The sign and any digits that outnumber the
// placeholders come out at the first integer place, so literals before it stay in front:
// "Total:,0" shows -5 as "Total:-5".
QString NumberFormat::render(const Section &s, double magnitude, bool minus, const QLocale &locale) const
{
    Digits d = roundDigits(magnitude, s.decimals);
    // Optional decimals go only from the right: 1.50 under "0.##" shows one decimal, 1.05 keeps
    // both.
    while (int(d.fraction.size()) > s.minDecimals && d.fraction.back() == '0')
        d.fraction.pop_back();
    if (int(d.integer.size()) < s.minInt)
        d.integer = std::string(size_t(s.minInt) - d.integer.size(), '0') + d.integer;

    const QString group = s.grouping ? groupString(locale) : QString();
    const int length = int(d.integer.size());
    QString out;
    out.reserve(24);
    // Integer digit at `pos` places left of the point, with its group separator.
    auto emitInteger = [&](int pos) {
        if (pos >= length)
            return;
        out += QLatin1Char(d.integer[size_t(length - 1 - pos)]);
        // `pos` counts from the point, so 1234567 gets a separator after the digits at 6 and 3.
        if (!group.isEmpty() && pos > 0 && pos % 3 == 0)
            out += group;
    };
    auto emitLeading = [&](int lowest) {
        if (minus)
            out += QLatin1Char('-');
        // Starts at the highest digit the value has, not at the first placeholder, so "0" still
        // shows 123 in full.
        for (int pos = std::max(length - 1, lowest); pos >= lowest; --pos)
            emitInteger(pos);
    };

    int intIndex = 0;
    int decIndex = 0;
    bool pointSeen = false;
    for (const Token &t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Digit:
            if (pointSeen) {
                if (decIndex < int(d.fraction.size()))
                    out += QLatin1Char(d.fraction[size_t(decIndex)]);
                ++decIndex;
            } else {
                const int pos = s.intPlaces - 1 - intIndex;
                if (intIndex == 0)
                    emitLeading(pos);
                else
                    emitInteger(pos);
                ++intIndex;
            }
            break;
        case Token::Point:
            pointSeen = true;
            // With no integer place before the point, as in ".00", the sign and the integer part
            // are written here: 12.5 keeps its 12, and 0.5 starts with the point.
            if (s.intPlaces == 0)
                emitLeading(0);
            // No decimals left, no point: 3 under "0.##" is "3".
            if (!d.fraction.empty())
                out += decimalChar(locale);
            break;
        }
    }
    return out;
}

QString NumberFormat::format(double value, const QLocale &locale) const
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (m_sections.empty())
        return formatGeneral(value, locale);

    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    auto usable = [this](size_t i) { return i < m_sections.size() && !m_sections[i].tokens.empty(); };

    // A negative section brings its own sign, so no minus is added for it. If it is missing or
    // empty, the first section is used with a minus.
    const bool negativeSection = negative && usable(1);
    const Section &chosen = negativeSection ? m_sections[1] : m_sections[0];
    // A value that rounds to zero is shown as zero, never as "-0,00".
    if (roundDigits(magnitude, chosen.decimals).zero()) {
        if (usable(2))
            return render(m_sections[2], 0.0, false, locale);
        // A section of plain text has no decimals, so -0.3 counts as zero here; it still shows the
        // text chosen for its sign.
        if (!chosen.hasDigits)
            return render(chosen, 0.0, false, locale);
        return render(m_sections[0], 0.0, false, locale);
    }
    return render(chosen, magnitude, negative && !negativeSection && chosen.hasDigits, locale);
}

QString formatNumber(double value, const QString &format, const QLocale &locale)
{
    return NumberFormat(format).format(value, locale);
}

// Builds a pattern such as ",0.00" for 2 decimals with grouping; zero decimals leave out the
// point.
QString formatFixed(double value, int decimals, bool grouping, const QLocale &locale)
{
    QString pattern = grouping ? QStringLiteral(",0") : QStringLiteral("0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatNumber(value, pattern, locale);
}

QString formatGeneral(double value, const QLocale &locale)
{
    // Also catches negative zero, which would otherwise be written "-0".
    if (value == 0)
        return QStringLiteral("0");
    // Does not loop: the empty format answers NaN and infinities before it would call back here.
    if (!std::isfinite(value))
        return NumberFormat().format(value, locale);
    char buf[40];
    // The general form drops trailing zeros and turns to an exponent for very large or small
    // values: 1e15 gives "1e+15".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString out = QString::fromLatin1(buf, res.ptr - buf);
    out.replace(QLatin1Char('.'), decimalChar(locale));
    return out;
}

namespace {

// The width is a minimum: 7 in width 2 is "07", 12 in width 1 stays "12".
QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// `c` must be lower case, since only the text's side is lowered.
int runLength(const QString &f, qsizetype i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f.at(i + n).toLower() == c)
        ++n;
    return n;
}

} // namespace

QString formatDateTime(const QDateTime &value, const QString &format, const QLocale &locale)
{
    if (!value.isValid())
        return {};
    QString f = format;
    // A value at exactly midnight counts as having no time.
    if (f.isEmpty())
        f = value.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy")
                                        : QStringLiteral("dd/mm/yyyy hh:nn:ss");
    const QDate date = value.date();
    const QTime time = value.time();
    // Looked up before the loop because the marker usually follows the hour it affects.
    const bool twelveHour = f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
                            || f.contains(QLatin1String("a/p"), Qt::CaseInsensitive);

    QString out;
    bool afterHour = false; // 'm' right after an hour means minutes
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f.at(i);
        const QChar lc = c.toLower();
        // Quoted text leaves the hour context alone, so in hh'h'mm the mm still means minutes.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = f.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? f.size() : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Tested before the letter runs, or the 'm' in the marker would be read as a month or
        // minutes.
        if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QLatin1Char('a') : QLatin1Char('p');
            i += 3;
            continue;
        }
        const int n = runLength(f, i, lc);
        bool hour = false;
        switch (lc.unicode()) {
        case 'd':
            if (n == 1 || n == 2)
                out += pad(date.day(), n);
            else if (n == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'm':
            if (afterHour && n <= 2)
                out += pad(time.minute(), n);
            else if (n <= 2)
                out += pad(date.month(), n);
            else if (n == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case 'y':
            out += n <= 2 ? pad(date.year() % 100, 2) : pad(date.year(), 4);
            break;
        case 'h': {
            int h = time.hour();
            // Hours 0 and 12 both show as 12, 13 as 1.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += pad(h, std::min(n, 2));
            hour = true;
            break;
        }
        case 'n':
            out += pad(time.minute(), std::min(n, 2));
            break;
        case 's':
            out += pad(time.second(), std::min(n, 2));
            break;
        case 'z':
            // One or two z give the milliseconds unpadded, 5 as "5"; three or more give "005".
            out += pad(time.msec(), n >= 3 ? 3 : 1);
            break;
        default:
            out += QString(n, c);
            break;
        }
        // Separators between hour and minutes keep the hour context.
        if (hour)
            afterHour = true;
        else if (lc != QLatin1Char(':') && lc != QLatin1Char(' '))
            afterHour = false;
        i += n;
    }
    return out;
}

} // namespace ui
