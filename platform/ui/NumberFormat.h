// Display formats in the notation the screens were written with:
// "#,##0.00", ",0.00;-,0.00", "Total:,0", "dd/mm/yyyy hh:nn".
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <vector>

namespace ui {

// A float format parsed once and applied to many values.
//
// Up to three sections separated by ';' (positive; negative; zero). In a
// section '0' is a forced digit, '#' an optional one, the first '.' the
// decimal point and any ',' switches on thousands grouping; text in quotes
// and every other character is copied as it stands. The output uses the
// locale's decimal and group separators. Values are rounded half away from
// zero on their 15 significant digits, so 2.675 shows as 2.68.
class NumberFormat {
public:
    NumberFormat() = default;
    explicit NumberFormat(const QString &pattern);

    const QString &pattern() const { return m_pattern; }
    bool isEmpty() const { return m_pattern.isEmpty(); }
    QString format(double value, const QLocale &locale = QLocale()) const;

private:
    struct Token {
        enum Kind { Literal, Digit, Point } kind;
        QString text;        // Literal
        bool forced = false; // Digit: '0'
    };
    struct Section {
        std::vector<Token> tokens;
        int intPlaces = 0;   // digit placeholders before the point
        int minInt = 0;      // integer digits always shown
        int decimals = 0;    // digit placeholders after the point
        int minDecimals = 0; // decimals always shown
        bool grouping = false;
        bool hasDigits = false;
    };
    static Section parseSection(const QString &text);
    QString render(const Section &s, double magnitude, bool minus, const QLocale &locale) const;

    QString m_pattern;
    std::vector<Section> m_sections; // empty: general format
};

// One-off use of NumberFormat.
QString formatNumber(double value, const QString &format, const QLocale &locale = QLocale());

// Fixed notation with exactly `decimals` decimals, optionally grouped.
QString formatFixed(double value, int decimals, bool grouping, const QLocale &locale = QLocale());

// Shortest form with up to 15 significant digits, no grouping.
QString formatGeneral(double value, const QLocale &locale = QLocale());

// Date/time format: d dd ddd dddd, m mm mmm mmmm (minutes right after an
// hour), yy yyyy, h hh, n nn, s ss, z zzz, am/pm, quoted text.
// An empty format gives "dd/mm/yyyy", with " hh:nn:ss" when there is a time.
QString formatDateTime(const QDateTime &value, const QString &format, const QLocale &locale = QLocale());

} // namespace ui
