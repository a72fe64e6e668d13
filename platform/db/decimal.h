// An exact decimal number, as the server's numeric holds it: money and
// quantities are added, multiplied and rounded with it, never in binary
// floating point, so that the screen shows what the server stores and an
// optimistic write compares exactly the value it read.
#pragma once

#include <QByteArray>
#include <QString>

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace db {

class Decimal {
public:
    // The server's numeric keeps at most this many digits after the point.
    static constexpr int MaxScale = 16383;

    Decimal() = default; // 0
    Decimal(qint64 value);

    // The server's text form: an optional sign, digits with an optional
    // point, an optional exponent ("-12.50", ".5", "1e-7"). Blanks around
    // it are ignored. None for anything else, NaN and the infinities too.
    static std::optional<Decimal> fromText(std::string_view text);
    static std::optional<Decimal> fromString(const QString &text);
    // The shortest text that reads back as the same double (0.1 is 0.1);
    // none for NaN and the infinities.
    static std::optional<Decimal> fromDouble(double value);

    // The server's text form with every digit of the scale ("1.0050").
    QByteArray toText() const;
    QString toString() const { return QString::fromLatin1(toText()); }
    // For showing and drawing only.
    double toDouble() const;

    int scale() const { return m_scale; }
    bool isZero() const { return m_digits.empty(); }
    bool isNegative() const { return m_negative; }

    // To `places` digits after the point (0 or more), half away from zero
    // as the server's round(numeric, places); more places pad with zeros.
    Decimal rounded(int places) const;
    // Times 10^places: exact, the point only moves (-2 divides by 100).
    Decimal movePoint(int places) const;
    // The same value without trailing zeros after the point.
    Decimal trimmed() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    Decimal &operator-=(const Decimal &other) { return *this = *this - other; }

    // By value: 1.50 equals 1.5.
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return (a <=> b) == 0; }

private:
    Decimal(bool negative, std::string digits, int scale);

    bool m_negative = false;
    std::string m_digits; // the coefficient, most significant first, no leading zero; empty for 0
    int m_scale = 0;      // digits of the coefficient after the point
};

} // namespace db
