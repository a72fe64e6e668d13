// The title-click rewrites of the list screens as text: where the previous
// sort is cut, when the statement is wrapped, the direction in turn, and
// that each rewrite leaves exactly one ORDER BY.
#include "framework/sorting/TitleSort.h"

#include <QtTest>

namespace {
// The rows compare this marker as a whole list element, while filter(M) further down matches it
// anywhere inside a line.
const QString M = QStringLiteral("/* Clausula ORDER BY */");
const QString W = QStringLiteral("/* Clausula WHERE */");
} // namespace

// Qt Test runs the private slots as tests; a slot with a _data partner runs once for each row that
// the partner adds.
class TestTitleSort : public QObject {
    Q_OBJECT
private slots:
    void ordenaTitulo_data();
    void ordenaTitulo();
    void threeClicksOnOneTitle();
    void ordenaMarcador_data();
    void ordenaMarcador();
    void campoCitado();
};

void TestTitleSort::ordenaTitulo_data()
{
    // Each row streams its values in this column order, and QFETCH has to repeat the same names
    // and types.
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("alterna");
    QTest::addColumn<QStringList>("esperado");

    // The last line ends in a line comment, so the closing ") X" needs a line of its own; put on
    // the same line, it would be commented out.
    const QStringList base{"SELECT a, b", "  FROM t -- the table"};
    const QStringList envolta{"SELECT * FROM (SELECT a, b", "  FROM t -- the table", ") X"};
    QTest::newRow("first click wraps the statement, ascending")
        << base << "b" << true << (envolta + QStringList{M, "ORDER BY \"b\" ASC /* ORDER ASC */"});
    // Five lines go in and five come out: the wrapper stays single and only the last line changes,
    // from ASC to DESC.
    QTest::newRow("same column sorted ascending turns descending")
        << (envolta + QStringList{M, "ORDER BY \"b\" ASC /* ORDER ASC */"}) << "b" << true
        << (envolta + QStringList{M, "ORDER BY \"b\" DESC /* ORDER DESC */"});
    QTest::newRow("another column starts ascending")
        << (envolta + QStringList{M, "ORDER BY \"b\" ASC /* ORDER ASC */"}) << "a" << true
        << (envolta + QStringList{M, "ORDER BY \"a\" ASC /* ORDER ASC */"});
    // Input and expected output are equal, so repeating this click has to leave the statement as
    // it was.
    QTest::newRow("grid routine: no direction, not wrapped twice")
        << (envolta + QStringList{M, "ORDER BY \"b\""}) << "b" << false
        << (envolta + QStringList{M, "ORDER BY \"b\""});
    QTest::newRow("grid routine on a plain statement wraps it")
        << base << "a" << false << (envolta + QStringList{M, "ORDER BY \"a\""});
    // A filtered statement carries the marker inside its last line.
    QTest::newRow("marker inside a line keeps the text before it")
        << QStringList{"SELECT * FROM ( SELECT a FROM t",
                       ") X where (a > 1) /* Clausula ORDER BY */ order by a"}
        << "a" << true
        << QStringList{"SELECT * FROM ( SELECT a FROM t", ") X where (a > 1) ", M,
                       "ORDER BY \"a\" ASC /* ORDER ASC */"};
}

void TestTitleSort::ordenaTitulo()
{
    QFETCH(QStringList, sql);
    QFETCH(QString, campo);
    QFETCH(bool, alterna);
    QFETCH(QStringList, esperado);
    QCOMPARE(velta::OrdenaTituloSQL(sql, campo, alterna), esperado);
}

void TestTitleSort::threeClicksOnOneTitle()
{
    QStringList sql{"SELECT a FROM t"};
    QStringList direcoes;
    for (int clique = 0; clique < 3; ++clique) {
        sql = velta::OrdenaTituloSQL(sql, "a", true);
        // The anchor keeps the marker line out of the count, because that line contains ORDER BY
        // but does not start with it.
        QCOMPARE(sql.filter(QRegularExpression("^ORDER BY")).size(), 1);
        QCOMPARE(sql.filter(M).size(), 1);
        direcoes << sql.constLast().section(' ', 3, 3);
    }
    QCOMPARE(direcoes, (QStringList{"ASC", "DESC", "ASC"}));
    // A statement wrapped again on a later click would start with the prefix twice, so this also
    // proves a single wrapping.
    QCOMPARE(sql.constFirst(), QString("SELECT * FROM (SELECT a FROM t"));
}

void TestTitleSort::ordenaMarcador_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("direcao");
    QTest::addColumn<QStringList>("esperado");

    const QStringList base{"SELECT a, b", "  FROM t"};
    QTest::newRow("no markers: both are added") << base << "" << (base + QStringList{W, M, "ORDER BY \"b\""});
    QTest::newRow("second click cuts the first sort, WHERE marker kept once")
        << (base + QStringList{W, M, "ORDER BY \"a\""}) << "" << (base + QStringList{W, M, "ORDER BY \"b\""});
    // The input has the WHERE marker but no ORDER BY marker, so nothing is cut and the sort goes
    // after the condition.
    QTest::newRow("a filter's condition stays")
        << (base + QStringList{W, "WHERE ", "  \"a\" = :pCriterio1"}) << "DESC"
        << (base + QStringList{W, "WHERE ", "  \"a\" = :pCriterio1", M, "ORDER BY \"b\" DESC"});
    QTest::newRow("view direction after a previous sort")
        << (base + QStringList{W, M, "ORDER BY \"b\" DESC"}) << "ASC"
        << (base + QStringList{W, M, "ORDER BY \"b\" ASC"});
    // A marker on the first line counts as absent: nothing is cut.
    QTest::newRow("marker on the first line")
        << QStringList{M + " SELECT a, b FROM t"} << ""
        << QStringList{M + " SELECT a, b FROM t", W, M, "ORDER BY \"b\""};
}

void TestTitleSort::ordenaMarcador()
{
    QFETCH(QStringList, sql);
    QFETCH(QString, direcao);
    QFETCH(QStringList, esperado);
    // The column is fixed to "b", which is why the table has no column for it and the expected
    // sorts all name "b".
    QCOMPARE(velta::OrdenaMarcadorSQL(sql, "b", direcao), esperado);
}

void TestTitleSort::campoCitado()
{
    // A column name never ends its identifier.
    QCOMPARE(velta::CampoCitado("a\" desc; drop table t --"), QString("\"a\"\" desc; drop table t --\""));
    QCOMPARE(velta::OrdenaTituloSQL({"SELECT 1 a"}, "x\"y", false).constLast(),
             QString("ORDER BY \"x\"\"y\""));
}

// No GUI application is created, so the test runs without a display. The moc include after it is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTitleSort)
#include "tst_title_sort.moc"
