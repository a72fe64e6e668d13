// The condition language of the filter dialog and the statement rewrite of
// the condition-table filter, as pure text functions: what is accepted and
// how it reads as SQL, and what is refused.
#include "framework/filter/C_FiltroGlobal2.h"
#include "framework/filter/CondicaoFiltro.h"

#include <QtTest>

using namespace velta::filtro;

namespace {

// The names here are the spelling the generated SQL must use, whatever case the input has, and the
// types steer the translation: LIKE on a Float column needs a cast. "Valor Total" covers a name
// that is only valid inside quotes.
const QList<Coluna> colunas = {
    {"codigo", db::FieldType::Float},      {"nome", db::FieldType::String},
    {"cidade", db::FieldType::String},     {"data", db::FieldType::DateTime},
    {"Valor Total", db::FieldType::Float},
};

// "name=value" per bound value, dates marked with D:.
QString descreve(const QList<Valor> &valores)
{
    // The names carry no colon, while the SQL placeholders do: `:p1` in the statement pairs with
    // `p1=` here. The D: prefix keeps a real date value from comparing equal to its ISO text, and
    // NULL tells a null value from an empty string, which prints as nothing after the equals sign.
    QStringList partes;
    for (const Valor &v : valores)
        partes << v.nome + QLatin1Char('=') +
                      (v.tipo == db::FieldType::Date
                           ? QStringLiteral("D:") + v.valor.toDate().toString(Qt::ISODate)
                       : v.valor.isNull() ? QStringLiteral("NULL")
                                          : v.valor.toString());
    return partes.join(QLatin1Char('|'));
}

} // namespace

// Qt Test ties a slot to its rows by name alone: `aceita` runs once per row that `aceita_data`
// adds. Renaming one half of a pair leaves its QFETCH calls without data.
class TestCondicaoFiltro : public QObject {
    Q_OBJECT
private slots:
    void aceita_data();
    void aceita();
    void recusa_data();
    void recusa();
    void ordem_data();
    void ordem();
    void commaTextIdaEVolta_data();
    void commaTextIdaEVolta();
    void montaCriterio_data();
    void montaCriterio();
};

// QFETCH looks columns up by name and type, so the strings given to addColumn must match the
// variables fetched in `aceita`, and each row must stream its cells in column order.
void TestCondicaoFiltro::aceita_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("valores");

    // A blank criterion is accepted, not refused: no error, no SQL and no bound values. The caller
    // thus has to treat empty SQL as "no condition".
    QTest::newRow("vazio") << ""
                           << ""
                           << "";
    QTest::newRow("so espacos") << "  \r\n "
                                << ""
                                << "";
    QTest::newRow("texto") << "\"nome\" = 'ANA'"
                           << "\"nome\" = :p1"
                           << "p1=ANA";
    // An unquoted name is matched without regard to case and comes out quoted in the column list's
    // spelling. The doubled quote is undone before binding, so the value holds a single
    // apostrophe.
    QTest::newRow("nome sem aspas, aspas no texto") << "NOME = 'O''Brien'"
                                                    << "\"nome\" = :p1"
                                                    << "p1=O'Brien";
    // Inside quotes, `;` and `--` are ordinary text and reach the statement only as a bound value.
    // The same characters outside quotes are refused in `recusa_data`.
    QTest::newRow("sql dentro do texto e so texto") << "\"nome\" = '; drop table canario; --'"
                                                    << "\"nome\" = :p1"
                                                    << "p1=; drop table canario; --";
    QTest::newRow("like em texto") << "\"nome\" like 'A%'"
                                   << "\"nome\" LIKE :p1"
                                   << "p1=A%";
    // LIKE compares text, so the Float column is cast instead of the pattern being turned into a
    // number, which `12%` could not survive.
    QTest::newRow("like em numero le o texto") << "\"codigo\" like '12%'"
                                               << "CAST(\"codigo\" AS text) LIKE :p1"
                                               << "p1=12%";
    QTest::newRow("not like") << "\"nome\" not like '%x%'"
                              << "\"nome\" NOT LIKE :p1"
                              << "p1=%x%";
    QTest::newRow("between") << "\"codigo\" BETWEEN 1 AND 10.5"
                             << "\"codigo\" BETWEEN :p1 AND :p2"
                             << "p1=1|p2=10.5";
    // The sign belongs to the literal, and the number keeps the spelling typed: `.5` stays `.5`,
    // where a conversion to double would print as 0.5.
    QTest::newRow("not between") << "\"codigo\" not between -2 and .5"
                                 << "\"codigo\" NOT BETWEEN :p1 AND :p2"
                                 << "p1=-2|p2=.5";
    QTest::newRow("in") << "\"codigo\" IN (1, 2,-3)"
                        << "\"codigo\" IN (:p1, :p2, :p3)"
                        << "p1=1|p2=2|p3=-3";
    QTest::newRow("not in") << "\"cidade\" not in ('A')"
                            << "\"cidade\" NOT IN (:p1)"
                            << "p1=A";
    // Day and month are both below 13 so that swapping them shows: 01/02/2024 must become 1
    // February. The text has slashes although the format has dashes, and both together are
    // accepted.
    QTest::newRow("data") << "\"data\" >= TO_DATE('01/02/2024', 'DD-MM-YYYY')"
                          << "\"data\" >= :p1"
                          << "p1=D:2024-02-01";
    // Both spellings of "not equal" come out as `<>`, and placeholders are numbered in reading
    // order across the whole condition.
    QTest::newRow("diferente em duas grafias") << "\"codigo\" != 3 or \"codigo\" <> 4"
                                               << "\"codigo\" <> :p1 OR \"codigo\" <> :p2"
                                               << "p1=3|p2=4";
    // Keywords come out in upper case whatever was typed. IS NULL and IS NOT NULL bind nothing, so
    // the 5 is p1 although it stands in the second comparison.
    QTest::newRow("is null, not, parenteses")
        << "\"cidade\" IS NULL or not (\"codigo\" <= 5 and \"nome\" is not null)"
        << "\"cidade\" IS NULL OR NOT (\"codigo\" <= :p1 AND \"nome\" IS NOT NULL)"
        << "p1=5";
    QTest::newRow("coluna com espaco") << "\"Valor Total\" > 100"
                                       << "\"Valor Total\" > :p1"
                                       << "p1=100";
    QTest::newRow("coluna em outra caixa") << "\"valor total\" < 1"
                                           << "\"Valor Total\" < :p1"
                                           << "p1=1";
    QTest::newRow("linhas") << "\"nome\" = 'a'\r\nAND \"codigo\" = 1"
                            << "\"nome\" = :p1 AND \"codigo\" = :p2"
                            << "p1=a|p2=1";
    // The first AND after BETWEEN belongs to the range and must not end the comparison; here it
    // separates p3 from p4. Surplus blanks around parentheses and operators vanish because the SQL
    // is rebuilt from what was read, not copied.
    QTest::newRow("como os botoes escrevem")
        << " \"nome\" like 'A%' AND  (  \"codigo\" = 5 OR  \"data\" BETWEEN TO_DATE('01/01/2024', "
           "'DD-MM-YYYY') "
           "AND TO_DATE('31/01/2024', 'DD-MM-YYYY')  ) "
        << "\"nome\" LIKE :p1 AND (\"codigo\" = :p2 OR \"data\" BETWEEN :p3 AND :p4)"
        << "p1=A%|p2=5|p3=D:2024-01-01|p4=D:2024-01-31";
    // A comparison needs no column at all, and literals are bound on either side of the operator.
    QTest::newRow("literal dos dois lados") << "1 = 1"
                                            << ":p1 = :p2"
                                            << "p1=1|p2=1";
}

void TestCondicaoFiltro::aceita()
{
    QFETCH(QString, criterio);
    QFETCH(QString, sql);
    QFETCH(QString, valores);
    const Traducao t = traduzCriterio(criterio, colunas, QStringLiteral("p"));
    QVERIFY2(t.ok(), qPrintable(t.erro));
    QCOMPARE(t.sql, sql);
    QCOMPARE(descreve(t.valores), valores);
}

void TestCondicaoFiltro::recusa_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("erro"); // the start of the reason given

    // Positions count from 1. The quoted name takes 1 to 6, the equals sign is 8, the text is 10
    // to 12, so the semicolon is at 13.
    QTest::newRow("instrucao empilhada") << "\"nome\" = 'a'; delete from canario"
                                         << "Caractere não permitido na posição 13: ;";
    QTest::newRow("comentario de linha") << "\"nome\" = 'a' -- resto"
                                         << "Caractere não permitido na posição 14: --";
    QTest::newRow("comentario de bloco") << "\"nome\" = 'a' /* x */"
                                         << "Caractere não permitido na posição 14: /";
    // There is no sub-select in this language, so `select` is read as a field name and fails the
    // column lookup like any other unknown word.
    QTest::newRow("sub-select") << "\"codigo\" in (select 1)"
                                << "Campo desconhecido: select";
    QTest::newRow("sub-select entre parenteses") << "(select n from canario) > 0"
                                                 << "Campo desconhecido: select";
    // The bad character at 15 is reported although `select` comes earlier at 2, so characters are
    // checked ahead of field names. The row above, without the asterisk, gets the field error
    // instead.
    QTest::newRow("asterisco") << "(select count(*) from canario) > 0"
                               << "Caractere não permitido na posição 15: *";
    QTest::newRow("funcao") << "pg_sleep(5) is null"
                            << "Função não permitida na posição 1: pg_sleep";
    QTest::newRow("funcao como valor") << "\"codigo\" = length('abc')"
                                       << "Função não permitida";
    // The position is that of the opening quote, not the end of the input where its partner was
    // missed.
    QTest::newRow("aspas sem fechamento") << "\"nome\" = 'abc"
                                          << "Aspas sem fechamento na posição 10.";
    QTest::newRow("nome sem fechamento") << "\"nome = 'a'"
                                         << "Aspas sem fechamento na posição 1.";
    QTest::newRow("campo desconhecido") << "\"nada\" = 1"
                                        << "Campo desconhecido: nada";
    QTest::newRow("nome vazio") << "\"\" = 1"
                                << "Nome de campo vazio";
    QTest::newRow("dolar") << "\"nome\" = $$a$$"
                           << "Caractere não permitido na posição 10: $";
    QTest::newRow("conversao") << "\"codigo\" = 1::text"
                               << "Caractere não permitido na posição 13: :";
    QTest::newRow("concatenacao") << "\"nome\" || 'x' = 'y'"
                                  << "Caractere não permitido na posição 8: |";
    // The C++ escape yields a single backslash in the input. The E prefix is not taken as part of
    // the string: it stands as a name of its own and is looked up as a column.
    QTest::newRow("texto E") << "\"nome\" = E'\\x41'"
                             << "Campo desconhecido: E";
    // `"codigo" = 1` is already a complete condition, so whatever follows must be AND, OR or the
    // end of the text. The leftover word is reported at its own position.
    QTest::newRow("union") << "\"codigo\" = 1 union select senha from x"
                           << "Expressão não reconhecida na posição 14: union";
    QTest::newRow("incompleto") << "\"codigo\" = 1 AND"
                                << "Critério incompleto.";
    QTest::newRow("parentese aberto") << "(\"codigo\" = 1"
                                      << "Critério incompleto.";
    QTest::newRow("parentese a mais") << "\"codigo\" = 1)"
                                      << "Expressão não reconhecida na posição 13: )";
    QTest::newRow("so a coluna") << "\"nome\""
                                 << "Critério incompleto.";
    QTest::newRow("data invalida") << "\"data\" = TO_DATE('32/01/2024', 'DD-MM-YYYY')"
                                   << "Data inválida: 32/01/2024";
    QTest::newRow("formato de data") << "\"data\" = TO_DATE('2024', 'YYYY')"
                                     << "Formato de data não aceito";
    // The position is where the number starts, 12, not where the letters begin, 14. Digits
    // followed directly by letters are not split into a number and a name.
    QTest::newRow("numero malformado") << "\"codigo\" = 12abc"
                                       << "Número inválido na posição 12.";
    QTest::newRow("usuario do servidor") << "current_user = 'postgres'"
                                         << "Campo desconhecido: current_user";
    QTest::newRow("palavra reservada como campo") << "null = 1"
                                                  << "Expressão não reconhecida na posição 1: null";
    // Quotes let the semicolon through the character check, so it is the column lookup that
    // refuses this name.
    QTest::newRow("ponto e virgula no nome") << "\"nome;\" = 1"
                                             << "Campo desconhecido: nome;";
}

void TestCondicaoFiltro::recusa()
{
    QFETCH(QString, criterio);
    QFETCH(QString, erro);
    const Traducao t = traduzCriterio(criterio, colunas, QStringLiteral("p"));
    // On a wrongly accepted input the failure message shows the SQL it produced.
    QVERIFY2(!t.ok(), qPrintable(t.sql));
    // Only the start is compared because some rows leave out the tail of the message, such as the
    // position in "Função não permitida".
    QVERIFY2(t.erro.startsWith(erro), qPrintable(t.erro));
    // A refusal must not leave a partly built condition behind.
    QVERIFY(t.sql.isEmpty());
}

void TestCondicaoFiltro::ordem_data()
{
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("sql"); // empty: refused
    QTest::newRow("nenhum") << QStringList() << "";
    // A trailing `desc` is recognised in either case and written in lower case. The rest of the
    // item may be bare or quoted, even when the name contains a space.
    QTest::newRow("colunas e desc") << QStringList{"nome", "codigo desc", "\"Valor Total\" desc", "DATA DESC"}
                                    << "\"nome\", \"codigo\" desc, \"Valor Total\" desc, \"data\" desc";
    QTest::newRow("desconhecida") << QStringList{"nome", "senha"} << "";
    QTest::newRow("sql no item") << QStringList{"nome; delete from canario"} << "";
    QTest::newRow("asc nao existe") << QStringList{"nome asc"} << "";
}

void TestCondicaoFiltro::ordem()
{
    QFETCH(QStringList, itens);
    QFETCH(QString, sql);
    const Traducao t = traduzOrdem(itens, colunas);
    // An empty `sql` alone is ambiguous: with items it means refused, while an empty list is valid
    // and yields an empty ordering.
    if (sql.isEmpty() && !itens.isEmpty()) {
        QVERIFY(!t.ok());
        QVERIFY(t.erro.startsWith(QStringLiteral("Campo de classificação desconhecido")));
    } else {
        QVERIFY2(t.ok(), qPrintable(t.erro));
        QCOMPARE(t.sql, sql);
    }
}

void TestCondicaoFiltro::commaTextIdaEVolta_data()
{
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazio") << QStringList() << "";
    QTest::newRow("simples e desc") << QStringList{"nome", "codigo desc"} << "nome,\"codigo desc\"";
    // A comma or a quote forces the item into quotes, and an inner quote is doubled: `x"y` becomes
    // `"x""y"`. A space does the same in the row above.
    QTest::newRow("virgula e aspas") << QStringList{"a,b", "x\"y"} << "\"a,b\",\"x\"\"y\"";
}

void TestCondicaoFiltro::commaTextIdaEVolta()
{
    QFETCH(QStringList, itens);
    QFETCH(QString, texto);
    QCOMPARE(commaText(itens), texto);
    QCOMPARE(fromCommaText(texto), itens);
    // As a title click of a list screen leaves it.
    QCOMPARE(fromCommaText(QStringLiteral("\"nome\"")), QStringList{"nome"});
    // Blanks around items are dropped, and text after a closing quote stays in the same item. The
    // extra parentheses are needed because the macro would otherwise split its arguments at the
    // comma inside the braces.
    QCOMPARE(fromCommaText(QStringLiteral(" nome , \"codigo\" desc")), (QStringList{"nome", "codigo desc"}));
}

void TestCondicaoFiltro::montaCriterio_data()
{
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("linhas");   // conector|campo|operador|valor1|valor2
    QTest::addColumn<QStringList>("esperado"); // new statement, then "--" and the kept ORDER BY lines
    QTest::addColumn<QString>("valores");
    QTest::addColumn<QString>("problema"); // "erro" or "data" when refused

    const QStringList base = {"SELECT * FROM t", "/* Clausula WHERE */", "WHERE \"x\" = :pCriterio1",
                              "/* Clausula ORDER BY */", "ORDER BY \"nome\""};
    // With no rows the old WHERE goes together with its marker line, while the ordering is
    // returned apart from the statement.
    QTest::newRow("sem linhas tira a condicao")
        << base << QStringList()
        << QStringList{"SELECT * FROM t", "--", "/* Clausula ORDER BY */", "ORDER BY \"nome\""} << ""
        << "";
    // The first row's connector is dropped, so its OU leaves no trace. The value loses its outer
    // blanks, and the old condition is replaced, not extended.
    QTest::newRow("igual e entre") << base
                                   << QStringList{"OU|nome|IGUAL| ana |", "E|codigo|ENTRE|1|10",
                                                  "OU|data|NULO||"}
                                   << QStringList{"SELECT * FROM t",
                                                  "/* Clausula WHERE */",
                                                  "WHERE ",
                                                  "  \"nome\" = :c1",
                                                  "AND  \"codigo\" BETWEEN :c2 AND :c3",
                                                  "OR  \"data\" IS NULL",
                                                  "--",
                                                  "/* Clausula ORDER BY */",
                                                  "ORDER BY \"nome\""}
                                   << "c1=ana|c2=1|c3=10"
                                   << "";
    // Without a marker in the input the clause is appended. The wildcards go into the bound value:
    // `A%`, `%2%`, `%z`. In a DENTRO list each item is trimmed and loses one outer pair of quotes,
    // so `'Z''` gives `Z'`.
    QTest::newRow("like e dentro") << QStringList{"SELECT * FROM t"}
                                   << QStringList{"|nome|INICIADO|A|", "E|codigo|CONTENDO|2|",
                                                  "E|cidade|DENTRO|'X', Y ,'Z''|", "OU|nome|FINALIZADO|z|"}
                                   << QStringList{"SELECT * FROM t",
                                                  "/* Clausula WHERE */",
                                                  "WHERE ",
                                                  "  \"nome\" LIKE :c1",
                                                  "AND  CAST(\"codigo\" AS text) LIKE :c2",
                                                  "AND  \"cidade\" IN (:c3, :c4, :c5)",
                                                  "OR  \"nome\" LIKE :c6",
                                                  "--"}
                                   << "c1=A%|c2=%2%|c3=X|c4=Y|c5=Z'|c6=%z"
                                   << "";
    // A marker already present is reused, not doubled. DENTRO takes dates with or without quotes.
    QTest::newRow("datas") << QStringList{"SELECT * FROM t", "/* Clausula WHERE */"}
                           << QStringList{"|data|ENTRE|01/01/2024|31/01/2024|",
                                          "E|data|DENTRO|05/01/2024,'06/01/2024'|"}
                           << QStringList{"SELECT * FROM t",
                                          "/* Clausula WHERE */",
                                          "WHERE ",
                                          "  \"data\" BETWEEN :c1 AND :c2",
                                          "AND  \"data\" IN (:c3, :c4)",
                                          "--"}
                           << "c1=D:2024-01-01|c2=D:2024-01-31|c3=D:2024-01-05|c4=D:2024-01-06"
                           << "";
    // An empty value is bound as NULL, and in SQL an equality with NULL is true for no row.
    QTest::newRow("valor vazio nao e valor")
        << QStringList{"SELECT * FROM t"} << QStringList{"|nome|IGUAL||"}
        << QStringList{"SELECT * FROM t", "/* Clausula WHERE */", "WHERE ", "  \"nome\" = :c1", "--"}
        << "c1=NULL"
        << "";
    // Taking this marker as the start of the old clause would discard the whole statement, since
    // nothing precedes it.
    QTest::newRow("marca na primeira linha conta como ausente")
        << QStringList{"/* Clausula WHERE */ SELECT * FROM t"} << QStringList()
        << QStringList{"/* Clausula WHERE */ SELECT * FROM t", "--"} << ""
        << "";
    QTest::newRow("data malformada no entre")
        << base << QStringList{"|data|ENTRE|01/01/2024|31/13/2024|"} << QStringList() << ""
        << "data";
    QTest::newRow("campo desconhecido") << base << QStringList{"|senha|IGUAL|1|"} << QStringList() << ""
                                        << "erro";
    QTest::newRow("operador desconhecido") << base << QStringList{"|nome|; DROP|1|"} << QStringList() << ""
                                           << "erro";
}

void TestCondicaoFiltro::montaCriterio()
{
    QFETCH(QStringList, sql);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, esperado);
    QFETCH(QString, valores);
    QFETCH(QString, problema);
    QList<LinhaCriterio> criterio;
    for (const QString &l : linhas) {
        const QStringList c = l.split(QLatin1Char('|'));
        // Each row needs at least four bars so that `c[4]` exists. A trailing bar after the second
        // value adds a sixth part, which is ignored.
        criterio.append({c[0], c[1], c[2], c[3], c[4]});
    }
    // The qualification is required: inside the class the plain name finds the test slot, which
    // takes no arguments.
    const CriterioMontado m = velta::filtro::montaCriterio(sql, criterio, colunas, QStringLiteral("c"));
    // A bad date is reported in a field of its own, apart from `erro`, so the two kinds of refusal
    // are checked separately. Both return early because their rows hold no expected statement.
    if (problema == QLatin1String("data")) {
        QVERIFY(!m.dataInvalida.isEmpty());
        return;
    }
    if (problema == QLatin1String("erro")) {
        QVERIFY(!m.erro.isEmpty());
        return;
    }
    QVERIFY2(m.ok(), qPrintable(m.erro + m.dataInvalida));
    // The separator pins the split: without it, an ORDER BY line wrongly left in `linhas` would
    // still give an equal list.
    QCOMPARE(m.linhas + QStringList{"--"} + m.ordem, esperado);
    QCOMPARE(descreve(m.valores), valores);
}

// No application object is created, so code under test here cannot depend on one or on an event
// loop.
QTEST_APPLESS_MAIN(TestCondicaoFiltro)
#include "tst_condicao_filtro.moc"
