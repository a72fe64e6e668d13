/*
 * Does exact decimal arithmetic on a sign, a string of digits and a scale that counts the digits
 * after the point, so 12.34 is "1234" with scale 2. Text and doubles come in through fromText, and
 * results are built by the private constructor, which restores the normal form: no leading zeros,
 * and zero as an empty, unsigned string. The operators first bring both sides to one scale where
 * needed, then work on the plain digit strings.
 */
#include "db/decimal.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace db {

namespace {

// The server's numeric keeps at most this many digits before the point.
constexpr int kMaxIntegerDigits = 131072;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Magnitudes are digit strings without leading zeros; empty is 0.
int compareMagnitude(const std::string &a, const std::string &b)
{
    // Without leading zeros the longer string is the larger number: "99" is below "100". At equal
    // length, text order is numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string addMagnitude(const std::string &a, const std::string &b)
{
    std::string sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    // Works from the last digit and runs on while a carry is left: "95" + "7" gives 2, then 0,
    // then the carried 1, reversed to "102".
    for (size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        int d = carry;
        if (i < a.size())
            d += a[a.size() - 1 - i] - '0';
        if (i < b.size())
            d += b[b.size() - 1 - i] - '0';
        sum.push_back(char('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// a - b for a >= b.
std::string subtractMagnitude(const std::string &a, const std::string &b)
{
    std::string diff;
    diff.reserve(a.size());
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // A negative digit borrows from the next: in "102" - "7" the digits come out as 5, 9, 0.
        // The resulting "095" loses its zero in the Decimal constructor. With a below b the last
        // borrow would be lost.
        int d = (a[a.size() - 1 - i] - '0') - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        diff.push_back(char('0' + (d + 10) % 10));
    }
    std::reverse(diff.begin(), diff.end());
    return diff;
}

std::string multiplyMagnitude(const std::string &a, const std::string &b)
{
    if (a.empty() || b.empty())
        return {};
    // Column sums are collected first and carried afterwards: "12" * "34" gives 0, 3, 10, 8, which
    // the carry pass turns into "0408". The constructor strips the leading zero.
    std::vector<int> acc(a.size() + b.size(), 0);
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            acc[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    for (size_t k = acc.size(); k-- > 1;) {
        acc[k - 1] += acc[k] / 10;
        acc[k] %= 10;
    }
    std::string product;
    product.reserve(acc.size());
    for (int d : acc)
        product.push_back(char('0' + d));
    return product;
}

// The magnitude with `zeros` more digits after the point.
std::string widened(const std::string &digits, int zeros)
{
    // Zero stays empty; a string of zeros would break the comparison by length.
    return digits.empty() ? digits : digits + std::string(size_t(zeros), '0');
}

} // namespace

Decimal::Decimal(qint64 value)
{
    m_negative = value < 0;
    // Through unsigned arithmetic: the most negative value has no positive twin.
    quint64 magnitude = m_negative ? quint64(0) - quint64(value) : quint64(value);
    // Digits arrive lowest first, hence the reverse below. Zero skips the loop and keeps the empty
    // string.
    while (magnitude) {
        m_digits.push_back(char('0' + magnitude % 10));
        magnitude /= 10;
    }
    std::reverse(m_digits.begin(), m_digits.end());
}

Decimal::Decimal(bool negative, std::string digits, int scale) : m_digits(std::move(digits)), m_scale(scale)
{
    // Zero loses its sign here but keeps its scale, so 0.00 still prints two places.
    const size_t first = m_digits.find_first_not_of('0');
    m_digits.erase(0, first == std::string::npos ? m_digits.size() : first);
    m_negative = negative && !m_digits.empty();
}

std::optional<Decimal> Decimal::fromText(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    int scale = 0;
    bool point = false, anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            // Leading zeros are not stored but still count towards the scale: "0.05" becomes "5"
            // with scale 2.
            if (!digits.empty() || c != '0')
                digits.push_back(c);
            if (point)
                ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        if (scale > MaxScale || int(digits.size()) > kMaxIntegerDigits + MaxScale)
            return std::nullopt;
    }
    // Accepts ".5" and "5.", but not a lone sign or point.
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        int exponent = 0;
        const char *from = text.data() + i + 1, *end = text.data() + text.size();
        // std::from_chars takes a minus sign but no plus.
        if (from < end && *from == '+')
            ++from;
        const auto r = std::from_chars(from, end, exponent);
        if (r.ec != std::errc() || r.ptr != end || std::abs(exponent) > kMaxIntegerDigits + MaxScale)
            return std::nullopt;
        // "1.5e3" has digits "15" and scale 1, which becomes -2 here; the step for negative scales
        // below then makes it "1500" with scale 0.
        scale -= exponent;
        i = text.size();
    }
    if (i != text.size() || scale > MaxScale)
        return std::nullopt;
    if (scale < 0) {
        digits = widened(digits, -scale);
        scale = 0;
    }
    if (int(digits.size()) - scale > kMaxIntegerDigits)
        return std::nullopt;
    return Decimal(negative, std::move(digits), scale);
}

std::optional<Decimal> Decimal::fromString(const QString &text)
{
    const QByteArray latin = text.toLatin1();
    return fromText(std::string_view(latin.constData(), size_t(latin.size())));
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buf[32];
    // Writes the shortest text that reads back as the same double, so 0.1 becomes exactly 0.1 and
    // not its long binary expansion. It may use an exponent, which fromText understands.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return fromText(std::string_view(buf, size_t(r.ptr - buf)));
}

QByteArray Decimal::toText() const
{
    QByteArray text;
    if (m_negative)
        text.append('-');
    // Pads so that at least one digit stands before the point: "5" with scale 2 becomes "005" and
    // prints as 0.05.
    const std::string padded = m_digits.size() > size_t(m_scale)
                                   ? m_digits
                                   : std::string(size_t(m_scale) + 1 - m_digits.size(), '0') + m_digits;
    const size_t integer = padded.size() - size_t(m_scale);
    text.append(padded.data(), qsizetype(integer));
    if (m_scale > 0) {
        text.append('.');
        text.append(padded.data() + integer, m_scale);
    }
    return text;
}

double Decimal::toDouble() const
{
    // Going through the text lets from_chars round once, to the nearest double, instead of
    // gathering errors digit by digit.
    const QByteArray text = toText();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

// Rounds halves away from zero, because only the magnitude is looked at: 2.345 to two places gives
// 2.35, and -2.345 gives -2.35. Asking for more places pads with zeros, and negative places count
// as 0.
Decimal Decimal::rounded(int places) const
{
    places = std::max(places, 0);
    if (places >= m_scale)
        return Decimal(m_negative, widened(m_digits, places - m_scale), places);
    const size_t dropped = size_t(m_scale - places);
    if (m_digits.size() < dropped) // below half a unit of the last place kept
        return Decimal(false, {}, places);
    std::string kept = m_digits.substr(0, m_digits.size() - dropped);
    // The first dropped digit decides. For 0.05 to one place kept is empty, and adding "1" to it
    // gives 0.1.
    if (m_digits[m_digits.size() - dropped] >= '5')
        kept = addMagnitude(kept, "1");
    return Decimal(m_negative, std::move(kept), places);
}

// Multiplies by a power of ten without arithmetic: 1.25 moved by 1 is 12.5, by -2 it is 0.0125,
// and by 4 it needs two more zeros and becomes 12500.
Decimal Decimal::movePoint(int places) const
{
    if (places <= m_scale)
        return Decimal(m_negative, m_digits, m_scale - places);
    return Decimal(m_negative, widened(m_digits, places - m_scale), 0);
}

Decimal Decimal::trimmed() const
{
    int zeros = 0;
    // Stops at the point, so 1.500 becomes 1.5 while 100 keeps its zeros.
    while (zeros < m_scale && size_t(zeros) < m_digits.size() &&
           m_digits[m_digits.size() - 1 - size_t(zeros)] == '0')
        ++zeros;
    if (m_digits.empty())
        return Decimal();
    return Decimal(m_negative, m_digits.substr(0, m_digits.size() - size_t(zeros)), m_scale - zeros);
}

Decimal Decimal::operator-() const
{
    return Decimal(!m_negative, m_digits, m_scale);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const std::string x = widened(a.m_digits, scale - a.m_scale);
    const std::string y = widened(b.m_digits, scale - b.m_scale);
    if (a.m_negative == b.m_negative)
        return Decimal(a.m_negative, addMagnitude(x, y), scale);
    // With unlike signs the smaller magnitude is taken from the larger, as subtractMagnitude
    // requires, and the larger one gives the sign: 1.5 + -0.25 is "150" - "25", so 1.25.
    if (compareMagnitude(x, y) >= 0)
        return Decimal(a.m_negative, subtractMagnitude(x, y), scale);
    return Decimal(b.m_negative, subtractMagnitude(y, x), scale);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    return a + -b;
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    // Exact, with no rounding: 1.5 * 0.25 is "15" * "25" = "375" with scale 3, so 0.375.
    return Decimal(a.m_negative != b.m_negative, multiplyMagnitude(a.m_digits, b.m_digits),
                   a.m_scale + b.m_scale);
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    // Zero is never negative, so unlike signs settle the order at once.
    if (a.m_negative != b.m_negative)
        return a.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const int scale = std::max(a.m_scale, b.m_scale);
    // Trailing zeros do not matter: 1.5 and 1.50 both become "150" and compare equal, though
    // toText prints them differently.
    int c = compareMagnitude(widened(a.m_digits, scale - a.m_scale), widened(b.m_digits, scale - b.m_scale));
    if (a.m_negative)
        c = -c;
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace db
