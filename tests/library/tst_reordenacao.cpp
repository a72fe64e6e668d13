// The title-click re-sort as text, for every screen that does it: where the
// previous sort is cut, when the statement is wrapped or its clauses split,
// the direction in turn, and that each rewrite leaves exactly one ORDER BY.
#include "library/Reordenacao.h"

#include <QtTest>

using velta::DirecaoReordenacao;
using velta::FormaReordenacao;
// Both enums must be known to the meta-type system before addColumn and QFETCH can carry them, and
// the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FormaReordenacao)
Q_DECLARE_METATYPE(DirecaoReordenacao)

namespace {
const QString M = QStringLiteral("/* Clausula ORDER BY */");
const QString W = QStringLiteral("/* Clausula WHERE */");

// OrdenaPorColuna's statements as the original wrote them: lines joined
// with CR LF, the text ending with one.
QStringList crlf(const QString &texto)
{
    // A text ending in CR LF splits into one extra empty element: "select * from t\r\n" gives the
    // statement and "". Dropping that element leaves the real lines. Only one is dropped, so a
    // blank line before the end would stay. The split yields at least one element even for an
    // empty text, which keeps constLast valid.
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}
} // namespace

class TestReordenacao : public QObject {
    Q_OBJECT
private slots:
    void reordena_data();
    void reordena();
    void threeClicksOnOneTitle();
    void ordenaPorColunaAlternaDirecao();
    void campoCitado();
};

// One table serves every form. Each block fixes its form in f, and the blocks whose rows share one
// direction fix that too, so the rows differ only in column, input and expected lines.
void TestReordenacao::reordena_data()
{
    QTest::addColumn<FormaReordenacao>("forma");
    QTest::addColumn<DirecaoReordenacao>("direcao");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("esperado");

    // List screens on plain grids (OnCliqueTitulo alternates, CliqueTituloGrid does not).
    {
        const auto f = FormaReordenacao::Envolvida;
        const auto alterna = DirecaoReordenacao::Alterna;
        const auto nenhuma = DirecaoReordenacao::Nenhuma;
        // The trailing line comment forces the closing ") X" onto its own line, since anything
        // after "--" on the same line would be lost.
        const QStringList base{"SELECT a, b", "  FROM t -- the table"};
        const QStringList envolta{"SELECT * FROM (SELECT a, b", "  FROM t -- the table", ") X"};
        QTest::newRow("first click wraps the statement, ascending")
            << f << alterna << "b" << base
            << (envolta + QStringList{M, "ORDER BY \"b\" ASC /* ORDER ASC */"});
        // The direction in turn is read from the statement itself: the input is sorted by "b" ASC
        // and the click is on "b", so DESC is expected.
        QTest::newRow("same column sorted ascending turns descending")
            << f << alterna << "b" << (envolta + QStringList{M, "ORDER BY \"b\" ASC /* ORDER ASC */"})
            << (envolta + QStringList{M, "ORDER BY \"b\" DESC /* ORDER DESC */"});
        // The turn belongs to the column: a previous ASC on "b" does not make the first click on
        // "a" descend.
        QTest::newRow("another column starts ascending")
            << f << alterna << "a" << (envolta + QStringList{M, "ORDER BY \"b\" ASC /* ORDER ASC */"})
            << (envolta + QStringList{M, "ORDER BY \"a\" ASC /* ORDER ASC */"});
        QTest::newRow("grid routine: no direction, not wrapped twice")
            << f << nenhuma << "b" << (envolta + QStringList{M, "ORDER BY \"b\""})
            << (envolta + QStringList{M, "ORDER BY \"b\""});
        // Without a direction neither the ASC word nor its trailing comment is written, but the
        // statement is still wrapped.
        QTest::newRow("grid routine on a plain statement wraps it")
            << f << nenhuma << "a" << base << (envolta + QStringList{M, "ORDER BY \"a\""});
        // A filtered statement carries the marker inside its last line.
        QTest::newRow("marker inside a line keeps the text before it")
            << f << alterna << "a"
            << QStringList{"SELECT * FROM ( SELECT a FROM t",
                           ") X where (a > 1) /* Clausula ORDER BY */ order by a"}
            << QStringList{"SELECT * FROM ( SELECT a FROM t", ") X where (a > 1) ", M,
                           "ORDER BY \"a\" ASC /* ORDER ASC */"};
    }

    // The "5" list screens: plain grids always ascending, views in the direction asked.
    {
        const auto f = FormaReordenacao::Marcadores;
        const QStringList base{"SELECT a, b", "  FROM t"};
        QTest::newRow("no markers: both are added") << f << DirecaoReordenacao::Nenhuma << "b" << base
                                                    << (base + QStringList{W, M, "ORDER BY \"b\""});
        // The cut starts at the ORDER BY marker, so the WHERE marker just before it survives and
        // must not be added again.
        QTest::newRow("second click cuts the first sort, WHERE marker kept once")
            << f << DirecaoReordenacao::Nenhuma << "b" << (base + QStringList{W, M, "ORDER BY \"a\""})
            << (base + QStringList{W, M, "ORDER BY \"b\""});
        // With the WHERE marker present and no ORDER BY marker, only the latter is added, after
        // the condition. The bound parameter :pCriterio1 has to remain in the text.
        QTest::newRow("a filter's condition stays")
            << f << DirecaoReordenacao::Desc << "b"
            << (base + QStringList{W, "WHERE ", "  \"a\" = :pCriterio1"})
            << (base + QStringList{W, "WHERE ", "  \"a\" = :pCriterio1", M, "ORDER BY \"b\" DESC"});
        // Here the direction is given by the caller, so DESC becomes ASC because Asc was asked
        // for, not because the click alternates. No direction comment follows it.
        QTest::newRow("view direction after a previous sort")
            << f << DirecaoReordenacao::Asc << "b" << (base + QStringList{W, M, "ORDER BY \"b\" DESC"})
            << (base + QStringList{W, M, "ORDER BY \"b\" ASC"});
        // A marker on the first line counts as absent: nothing is cut.
        QTest::newRow("marker on the first line")
            << f << DirecaoReordenacao::Nenhuma << "b" << QStringList{M + " SELECT a, b FROM t"}
            << QStringList{M + " SELECT a, b FROM t", W, M, "ORDER BY \"b\""};
    }

    // Consultation and record screens: always ascending.
    {
        const auto f = FormaReordenacao::MarcadoresOuWhere;
        const auto d = DirecaoReordenacao::Nenhuma;
        // A plain WHERE clause does not count as the marker: the statement already has its
        // condition, and both markers are still appended after it.
        QTest::newRow("consult: no marker, WHERE marker added")
            << f << d << "NOME" << QStringList{"SELECT * FROM t", "WHERE a = :a"}
            << QStringList{"SELECT * FROM t", "WHERE a = :a", W, M, "ORDER BY \"NOME\""};
        QTest::newRow("consult: marker, cut from it")
            << f << d << "NOME" << QStringList{"SELECT * FROM t", W, M, "ORDER BY \"CODIGO\""}
            << QStringList{"SELECT * FROM t", W, M, "ORDER BY \"NOME\""};
        // The markers are at indexes 1 and 3. Cutting at the last one keeps "WHERE 1 = 1"; cutting
        // at the first would lose the condition. No WHERE marker is added, since an ORDER BY
        // marker was found.
        QTest::newRow("consult: last of two markers")
            << f << d << "B" << QStringList{"SELECT * FROM t", M, "WHERE 1 = 1", M, "ORDER BY \"A\""}
            << QStringList{"SELECT * FROM t", M, "WHERE 1 = 1", M, "ORDER BY \"B\""};
        // The first line is kept whole, so the marker text appears twice in the result: once
        // inside that line and once on its own.
        QTest::newRow("consult: marker on the first line counts as none")
            << f << d << "A" << QStringList{"SELECT * FROM t /* Clausula ORDER BY */"}
            << QStringList{"SELECT * FROM t /* Clausula ORDER BY */", W, M, "ORDER BY \"A\""};
        // The old DESC and its comment go with the cut, and the new sort has no direction word,
        // which SQL takes as ascending.
        QTest::newRow("consult: no direction, always ascending")
            << f << d << "A" << QStringList{"SELECT * FROM t", M, "ORDER BY \"A\" DESC /* ORDER DESC */"}
            << QStringList{"SELECT * FROM t", M, "ORDER BY \"A\""};
        // The quote inside the name is doubled, so a"; becomes a""; and the rest of the text
        // remains part of one quoted identifier.
        QTest::newRow("consult: quotes in a name stay inside the identifier")
            << f << d << "a\"; DROP TABLE t; --" << QStringList{"SELECT * FROM t"}
            << QStringList{"SELECT * FROM t", W, M, "ORDER BY \"a\"\"; DROP TABLE t; --\""};
    }

    // The search dialogs: the statement always carries its markers.
    {
        const auto f = FormaReordenacao::Pesquisa;
        const auto d = DirecaoReordenacao::Nenhuma;
        const QStringList envolta{"SELECT * FROM (", "select 1 a", ") X"};
        QTest::newRow("search: the search condition stays")
            << f << d << "a" << (envolta + QStringList{W, "WHERE c", M, "ORDER BY \"b\""})
            << (envolta + QStringList{W, "WHERE c", M, "ORDER BY \"a\""});
        // Unlike the forms above, a marker at index 0 is honoured here: the two input lines are
        // replaced, not followed by a second marker and sort.
        QTest::newRow("search: a marker on the first line is cut too")
            << f << d << "a" << QStringList{M, "ORDER BY \"b\""} << QStringList{M, "ORDER BY \"a\""};
        // Compare with the marker forms above, which would add the WHERE marker as well; here the
        // three lines grow to five, not six.
        QTest::newRow("search: without a marker one is added, no WHERE marker")
            << f << d << "a" << envolta << (envolta + QStringList{M, "ORDER BY \"a\""});
    }

    // OrdenaPorColuna: the statement's own clauses.
    {
        // This form uses lower-case clauses and no markers. The where and order by clauses are
        // expected together on a new last line that starts with a space.
        const auto f = FormaReordenacao::Clausulas;
        const auto d = DirecaoReordenacao::Alterna;
        QTest::newRow("clauses: neither where nor order by")
            << f << d << "nome" << crlf("select * from t\r\n")
            << crlf("select * from t\r\n order by \"nome\" ASC /* ORDER ASC */");
        // The where line and the new sort are joined into one line, so two input lines still give
        // two lines.
        QTest::newRow("clauses: where kept")
            << f << d << "nome" << crlf("select * from t\r\nwhere a = :a\r\n")
            << crlf("select * from t\r\n where a = :a order by \"nome\" ASC /* ORDER ASC */");
        // The input line already starts with one space and the rewrite puts another before it,
        // hence the two spaces in the expected text.
        QTest::newRow("clauses: second click descends")
            << f << d << "nome" << crlf("select * from t\r\n order by \"nome\" ASC /* ORDER ASC */\r\n")
            << crlf("select * from t\r\n  order by \"nome\" DESC /* ORDER DESC */");
        // The previous DESC was on "nome", so the click on "codigo" starts at ASC, and the
        // condition stays in front of the new sort.
        QTest::newRow("clauses: other column ascends")
            << f << d << "codigo"
            << crlf("select * from t\r\n where a = 1 order by \"nome\" DESC /* ORDER DESC */\r\n")
            << crlf("select * from t\r\n  where a = 1 order by \"codigo\" ASC /* ORDER ASC */");
        // The order part is the bare quoted name, with no direction or comment. The expected
        // result has no sort at all, and the space that stood before order by remains at the end.
        QTest::newRow("clauses: order part equal to the field drops the order")
            << f << d << "nome" << crlf("select * from t order by \"nome\"\r\n") << crlf("select * from t ");
    }
}

void TestReordenacao::reordena()
{
    QFETCH(FormaReordenacao, forma);
    QFETCH(DirecaoReordenacao, direcao);
    QFETCH(QString, campo);
    QFETCH(QStringList, sql);
    QFETCH(QStringList, esperado);
    // The braces take form, column, direction, while the table's columns run form, direction,
    // column.
    QCOMPARE(velta::ReordenaSQL(sql, {forma, campo, direcao}), esperado);
}

void TestReordenacao::threeClicksOnOneTitle()
{
    QStringList sql{"SELECT a FROM t"};
    QStringList direcoes;
    for (int clique = 0; clique < 3; ++clique) {
        // Each result is the next input, so the direction has to be recovered from the text
        // written by the previous click.
        sql = velta::ReordenaSQL(sql, {FormaReordenacao::Envolvida, "a", DirecaoReordenacao::Alterna});
        // Anchored at the line start, the pattern skips the marker line, which has ORDER BY in its
        // middle.
        QCOMPARE(sql.filter(QRegularExpression("^ORDER BY")).size(), 1);
        QCOMPARE(sql.filter(M).size(), 1);
        // Field 3, counting from 0, is the direction: ORDER, BY, "a", ASC. The column name must
        // have no space for this to hold.
        direcoes << sql.constLast().section(' ', 3, 3);
    }
    QCOMPARE(direcoes, (QStringList{"ASC", "DESC", "ASC"}));
    // A second wrapping would put the prefix in front of this line again.
    QCOMPARE(sql.constFirst(), QString("SELECT * FROM (SELECT a FROM t"));
}

void TestReordenacao::ordenaPorColunaAlternaDirecao()
{
    // Clicking the same column keeps alternating.
    QStringList sql{"select * from t"};
    QStringList direcoes;
    for (int i = 0; i < 3; ++i) {
        sql = velta::ReordenaSQL(sql, {FormaReordenacao::Clausulas, "nome", DirecaoReordenacao::Alterna});
        const QString texto = sql.join("\r\n");
        // ASC is the fallback, so the third click passes only if the DESC of the second, including
        // the one in its comment, is gone from the whole text.
        direcoes << (texto.contains("DESC") ? "DESC" : "ASC");
        // The count is case-sensitive and looks for lower case, so the ORDER ASC comment is not
        // counted. Exact text is not compared, which leaves the spacing between clicks free.
        QCOMPARE(texto.count("order by"), 1);
    }
    QCOMPARE(direcoes, (QStringList{"ASC", "DESC", "ASC"}));
}

void TestReordenacao::campoCitado()
{
    // A column name never ends its identifier.
    QCOMPARE(velta::CampoCitado("a\" desc; drop table t --"), QString("\"a\"\" desc; drop table t --\""));
    // The direction is left out of the braces, and the expected line shows that this gives a sort
    // without a direction.
    QCOMPARE(velta::ReordenaSQL({"SELECT 1 a"}, {FormaReordenacao::Envolvida, "x\"y"}).constLast(),
             QString("ORDER BY \"x\"\"y\""));
    // The clause form has to quote the same way: x"y becomes "x""y", with the direction outside
    // the identifier.
    QCOMPARE(
        velta::ReordenaSQL({"select 1 a"}, {FormaReordenacao::Clausulas, "x\"y", DirecaoReordenacao::Alterna})
            .constLast(),
        QString(" order by \"x\"\"y\" ASC /* ORDER ASC */"));
}

// A core application is enough, as only text is compared. The moc include must follow because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestReordenacao)
#include "tst_reordenacao.moc"
