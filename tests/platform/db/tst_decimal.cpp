// The exact decimal against the server's numeric: every case is computed
// here and by the server, and both must give the expected text.
#include "db/decimal.h"
#include "scratch.h"

#include <QtTest>

#include <memory>

using db::Decimal;

// Computes each arithmetic case twice, once with Decimal and once as an SQL expression on a
// scratch database, and holds both results to the same expected text. Qt Test feeds the rows of
// arithmeticAsTheServer_data and text_data to the functions of the same name, one call per row.
// Parsing and the conversions from and to double are checked without asking the server. The
// scratch database is made in initTestCase and lives until cleanupTestCase, so all arithmetic rows
// share it.
class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void arithmeticAsTheServer_data();
    void arithmeticAsTheServer();
    void text_data();
    void text();
    void fromNumbers();

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
};

namespace {

// For text that must be valid, such as test data and server replies. The QVERIFY macros leave by a
// plain return, which a function returning a value cannot use, so bad text ends the whole run
// through qFatal.
Decimal parsed(const QString &text)
{
    const auto d = Decimal::fromString(text);
    if (!d)
        qFatal("not a number: %s", qPrintable(text));
    return *d;
}

} // namespace

void TestDecimal::initTestCase()
{
    m_scratch = std::make_unique<ScratchDatabase>(QStringLiteral("decimal"));
}

void TestDecimal::cleanupTestCase()
{
    m_scratch.reset();
}

void TestDecimal::arithmeticAsTheServer_data()
{
    // Selects the branch in arithmeticAsTheServer. For round and move, b is a number of places,
    // not an operand.
    QTest::addColumn<QString>("operation"); // + - * round move compare
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, const char *op, const char *a, const char *b,
                        const char *expected) { QTest::newRow(name) << op << a << b << expected; };
    // 1.005 is 1.00499999999999989... as a double.
    row("1 x 1.005 to the cent", "roundproduct", "1", "1.005", "1.01");
    // As a double 2.675 lies just below the half and would give 2.67.
    row("2.675 to the cent", "round", "2.675", "2", "2.68");
    // Rounding half to even would give -2 here.
    row("half away from zero, negative", "round", "-2.5", "0", "-3");
    // A result of zero drops the minus sign but keeps its two places.
    row("below half a cent, negative", "round", "-0.004", "2", "0.00");
    row("carry through nines", "round", "999.995", "2", "1000.00");
    // A double cannot tell this value from 0.005, which would round up to 0.01.
    row("just below the half", "round", "0.0049999999999999999999", "2", "0.00");
    row("more places pad", "round", "1.5", "4", "1.5000");
    row("25 digits kept", "+", "1234567890.123456789012345", "0", "1234567890.123456789012345");
    row("0.1 + 0.2", "+", "0.1", "0.2", "0.3");
    row("to below zero", "-", "1.00", "1.005", "-0.005");
    // The scales add up: 2 places times 1 place gives 3, so the last zero stays.
    row("sign and scale of a product", "*", "-0.50", "0.5", "-0.250");
    row("product past a double", "*", "1.2345678901234567890123", "3", "3.7037036703703703670369");
    // The exact product is 21.60375, cut back to two places afterwards.
    row("percentage of a total", "roundproduct", "123.45", "0.175", "21.60");
    // A negative count moves the point left: 12.5 by -2 becomes 0.125, with two more places.
    row("divided by 100", "move", "12.5", "-2", "0.125");
    row("times 100", "move", "0.125", "2", "12.5");
    row("scale does not count", "compare", "1.50", "1.5", "0");
    row("negative below positive", "compare", "-1", "0.5", "-1");
    // Comparing digit by digit from the left would put 10 before 9.99.
    row("longer integer part", "compare", "10", "9.99", "1");
    row("both negative", "compare", "-10", "-9.99", "-1");
}

void TestDecimal::arithmeticAsTheServer()
{
    QFETCH(QString, operation);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    const Decimal x = parsed(a), y = parsed(b);
    QString mine, sql;
    if (operation == "+") {
        mine = (x + y).toString();
        sql = "select %1::numeric + %2::numeric";
    } else if (operation == "-") {
        mine = (x - y).toString();
        sql = "select %1::numeric - %2::numeric";
    } else if (operation == "*") {
        mine = (x * y).toString();
        sql = "select %1::numeric * %2::numeric";
    } else if (operation == "roundproduct") {
        mine = (x * y).rounded(2).toString();
        sql = "select round(%1::numeric * %2::numeric, 2)";
    } else if (operation == "round") {
        mine = x.rounded(b.toInt()).toString();
        sql = "select round(%1::numeric, %2::int)";
    } else if (operation == "move") {
        mine = x.movePoint(b.toInt()).toString();
        sql = "select %1::numeric * power(10::numeric, %2::int)";
    } else {
        const auto c = x <=> y;
        // Reduces the ordering to -1, 0 or 1, the same text the server's sign() gives.
        mine = QString::number(c < 0 ? -1 : (c > 0 ? 1 : 0));
        sql = "select sign(%1::numeric - %2::numeric)::int";
    }
    QCOMPARE(mine, expected);
    // The operands go as quoted literals, so the server reads the same text that Decimal parsed
    // and no double comes between.
    const QString server = m_scratch->value(sql.arg("'" + a + "'", "'" + b + "'"));
    if (operation == "move") // the server writes the scale its power() gave
        QCOMPARE(parsed(server), parsed(expected));
    else
        QCOMPARE(server, expected);
}

void TestDecimal::text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused
    QTest::newRow("server form") << "-12.50"
                                 << "-12.50";
    QTest::newRow("blanks around") << "  7.25 "
                                   << "7.25";
    QTest::newRow("point first") << ".5"
                                 << "0.5";
    // Zero has no sign, but its scale of 2 is kept.
    QTest::newRow("negative zero") << "-0.00"
                                   << "0.00";
    QTest::newRow("exponent") << "1e-7"
                              << "0.0000001";
    QTest::newRow("positive exponent") << "1.5E+3"
                                       << "1500";
    QTest::newRow("leading zeros") << "007"
                                   << "7";
    // The server's numeric does know NaN; Decimal refuses it.
    QTest::newRow("NaN") << "NaN"
                         << "";
    QTest::newRow("Infinity") << "Infinity"
                              << "";
    QTest::newRow("two points") << "1.2.3"
                                << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("sign alone") << "-"
                                << "";
    QTest::newRow("exponent without digits") << "1e"
                                             << "";
    QTest::newRow("letters after") << "12a"
                                   << "";
    // Only the point separates decimals here. Typed text with a comma, as in tst_query.cpp, is
    // converted by the field.
    QTest::newRow("comma") << "1,5"
                           << "";
    // MaxScale + 1 digits after the point, one more than is accepted.
    QTest::newRow("past the server's scale") << "0." + QString(Decimal::MaxScale + 1, '1') << "";
}

void TestDecimal::text()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto d = Decimal::fromString(text);
    QCOMPARE(d.has_value(), !expected.isEmpty());
    if (d)
        QCOMPARE(d->toString(), expected);
}

void TestDecimal::fromNumbers()
{
    // The magnitude of the smallest qint64 does not fit in a qint64, so negating it before taking
    // its digits would overflow.
    QCOMPARE(Decimal(std::numeric_limits<qint64>::min()).toString(), "-9223372036854775808");
    QCOMPARE(Decimal::fromDouble(0.1)->toString(), "0.1"); // as typed, not its binary expansion
    QCOMPARE(Decimal::fromDouble(1.005)->toString(), "1.005");
    QVERIFY(!Decimal::fromDouble(qQNaN()));
    QCOMPARE(parsed("1.0050").trimmed().toString(), "1.005");
    // 0.125 is 1/8, which a double holds exactly.
    QCOMPARE(parsed("0.125").toDouble(), 0.125);
}

// No window is needed, so a QCoreApplication is enough. The moc output is included below because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
