// Display formats as the screens write them, in the Brazilian and the C locale.
#include "ui/NumberFormat.h"

#include <QTest>

// Checks number and date formatting against exact expected text. Qt Test calls each function
// ending in _data first, then runs its namesake once per row, and the columns are fetched by name.
// A number row holds one value and one format with two expected texts, Brazilian and C; date rows
// are checked in Brazilian only. One test has no table: it reuses a single parsed format for
// several values, then tries the fixed-decimals helper.
class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void parsedOnceAppliedTwice();
    void dates_data();
    void dates();
};

namespace {
const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
// The C locale leaves out group separators by default in Qt, yet the rows expect "1,234.50":
// grouping comes from the format, the locale only supplies the symbols.
const QLocale cLocale = QLocale::c();
} // namespace

void TestNumberFormat::numbers_data()
{
    // Values are streamed in the order of these columns and must have the column's type, so whole
    // numbers are written as 1234.0.
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("brazil");
    QTest::addColumn<QString>("c");

    QTest::newRow("grouped two decimals") << "#,##0.00" << 1234.5 << "1.234,50" << "1,234.50";
    QTest::newRow("grouped negative") << "#,##0.00" << -1234.5 << "-1.234,50" << "-1,234.50";
    QTest::newRow("grouped zero") << "#,##0.00" << 0.0 << "0,00" << "0.00";
    QTest::newRow("short grouping millions") << ",0.00" << 1234567.891 << "1.234.567,89" << "1,234,567.89";
    QTest::newRow("half rounds away from zero") << ",0.00" << 0.005 << "0,01" << "0.01";
    // The nearest double lies just under 2.675, so rounding the stored value would give 2.67; the
    // expected 2.68 needs rounding of the decimal text.
    QTest::newRow("2.675 as typed, not as stored") << ",0.00" << 2.675 << "2,68" << "2.68";
    QTest::newRow("negative half") << ",0.00" << -2.675 << "-2,68" << "-2.68";
    // The sign has to be settled after rounding: -0.004 becomes 0.00 and must not print as -0.00.
    QTest::newRow("tiny negative is plain zero") << ",0.00" << -0.004 << "0,00" << "0.00";
    QTest::newRow("four decimals") << "0.0000" << 3.14159265 << "3,1416" << "3.1416";
    QTest::newRow("five decimals unit price") << ",0.00000" << 12.5 << "12,50000" << "12.50000";
    // The second section writes its own minus, so the value goes in without its sign; otherwise
    // two would appear.
    QTest::newRow("negative section") << ",0.00;-,0.00" << -1234.5 << "-1.234,50" << "-1,234.50";
    QTest::newRow("negative section, positive value") << ",0.00;-,0.00" << 1234.5 << "1.234,50" << "1,234.50";
    QTest::newRow("negative section rounding to zero") << ",0.00;-,0.00" << -0.001 << "0,00" << "0.00";
    QTest::newRow("brackets for negatives") << ",0.00;(,0.00)" << -5.0 << "(5,00)" << "(5.00)";
    QTest::newRow("long negative section") << "#,0.00000;-#,0.00000" << -0.123456 << "-0,12346" << "-0.12346";
    QTest::newRow("zero section") << "#,##0.00;;Zero" << 0.0 << "Zero" << "Zero";
    // With nothing between the two semicolons, -3 falls back to the first section and gets an
    // automatic minus.
    QTest::newRow("empty negative section uses the first") << "#,##0.00;;Zero" << -3.0 << "-3,00" << "-3.00";
    QTest::newRow("footer count") << "Total:,0" << 1234.0 << "Total:1.234" << "Total:1,234";
    QTest::newRow("footer count with space") << "Total: ,0" << 7.0 << "Total: 7" << "Total: 7";
    QTest::newRow("minus after literal text") << "Total: ,0" << -7.0 << "Total: -7" << "Total: -7";
    QTest::newRow("percent is literal") << ",0.00%" << 12.345 << "12,35%" << "12.35%";
    QTest::newRow("quoted text") << "'R$' ,0.00" << 10.0 << "R$ 10,00" << "R$ 10.00";
    QTest::newRow("double-quoted text with format chars") << "\"0#,.\" 0" << 3.0 << "0#,. 3" << "0#,. 3";
    QTest::newRow("long mask") << "##,###,###,##0.00" << 1234567.5 << "1.234.567,50" << "1,234,567.50";
    QTest::newRow("no grouping mask") << "#########0.00" << 5.0 << "5,00" << "5.00";
    QTest::newRow("big grouped") << ",0.00" << 123456789012.345 << "123.456.789.012,35"
                                 << "123,456,789,012.35";
    QTest::newRow("1e15") << ",0" << 1e15 << "1.000.000.000.000.000" << "1,000,000,000,000,000";
    // An optional digit drops a zero even before the separator, so 0.5 gives ",5" and plain zero
    // gives an empty text.
    QTest::newRow("optional digits only") << "#.##" << 0.5 << ",5" << ".5";
    QTest::newRow("optional digits whole") << "#.##" << 1234.0 << "1234" << "1234";
    QTest::newRow("optional digits zero") << "#.##" << 0.0 << "" << "";
    QTest::newRow("size text") << "#.## Gb" << 1.5 << "1,5 Gb" << "1.5 Gb";
    QTest::newRow("one forced decimal") << "0.0#" << 1.0 << "1,0" << "1.0";
    QTest::newRow("second decimal optional") << "0.0#" << 1.25 << "1,25" << "1.25";
    // A tie goes away from zero, not to the even neighbour: 2.5 gives 3 and -0.5 gives -1.
    QTest::newRow("integer rounds half up") << "0" << 2.5 << "3" << "3";
    QTest::newRow("integer rounds half away") << "0" << -0.5 << "-1" << "-1";
    QTest::newRow("zero padded") << "00000" << 42.0 << "00042" << "00042";
    // Rounding comes before grouping, since the carry creates the fourth digit that needs a
    // separator.
    QTest::newRow("carry into a new digit") << ",0.00" << 999.999 << "1.000,00" << "1,000.00";
    QTest::newRow("decimals only") << ".00" << 12.5 << "12,50" << "12.50";
    QTest::newRow("general") << "" << 1234.5 << "1234,5" << "1234.5";
    // The sum is stored as 0.30000000000000004; the general format must hide that tail.
    QTest::newRow("general drops float noise") << "" << 0.1 + 0.2 << "0,3" << "0.3";
    QTest::newRow("general negative") << "" << -7.25 << "-7,25" << "-7.25";
}

void TestNumberFormat::numbers()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, brazil);
    QFETCH(QString, c);
    QCOMPARE(ui::formatNumber(value, format, ptBR), brazil);
    QCOMPARE(ui::formatNumber(value, format, cLocale), c);
}

void TestNumberFormat::parsedOnceAppliedTwice()
{
    // Grids keep one parsed format per column: it must not carry state
    // from one value to the next.
    const ui::NumberFormat f(QStringLiteral(",0.00;(,0.00);-"));
    // Negative, positive and zero take a different section each, so a sign or section left over
    // from the previous call would show.
    QCOMPARE(f.format(-1, ptBR), QStringLiteral("(1,00)"));
    QCOMPARE(f.format(1000, ptBR), QStringLiteral("1.000,00"));
    QCOMPARE(f.format(0, ptBR), QStringLiteral("-"));
    QCOMPARE(ui::formatFixed(-1234.567, 2, true, ptBR), QStringLiteral("-1.234,57"));
    QCOMPARE(ui::formatFixed(1234.567, 0, false, cLocale), QStringLiteral("1235"));
}

void TestNumberFormat::dates_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");

    // Day 5, month 3 and minute 7 all differ, so a mixed-up field changes the text.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(14, 7, 9));
    const QDateTime morning(QDate(2024, 3, 5), QTime(9, 5));
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("short date") << "dd/mm/yyyy" << afternoon << "05/03/2024";
    QTest::newRow("date and minutes") << "dd/mm/yyyy hh:nn" << afternoon << "05/03/2024 14:07";
    QTest::newRow("single-digit hour") << "dd/mm/yyyy h:nn" << morning << "05/03/2024 9:05";
    // The same letters mean the month after a day but minutes after an hour: 07 here, not 03.
    QTest::newRow("m after an hour is minutes") << "hh:mm" << afternoon << "14:07";
    QTest::newRow("short parts") << "d/m/yy" << afternoon << "5/3/24";
    QTest::newRow("seconds") << "hh:nn:ss" << afternoon << "14:07:09";
    QTest::newRow("quoted text") << "dd 'de' mmmm 'de' yyyy" << afternoon << "05 de março de 2024";
    // An empty format leaves the time out only when it is exactly midnight.
    QTest::newRow("default at midnight") << "" << midnight << "05/03/2024";
    QTest::newRow("default with time") << "" << afternoon << "05/03/2024 14:07:09";
    QTest::newRow("am/pm") << "h:nn am/pm" << afternoon << "2:07 pm";
    QTest::newRow("invalid") << "dd/mm/yyyy" << QDateTime() << "";
}

void TestNumberFormat::dates()
{
    QFETCH(QString, format);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(ui::formatDateTime(value, format, ptBR), expected);
}

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
