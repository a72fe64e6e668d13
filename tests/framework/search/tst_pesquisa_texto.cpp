// The statement rewrites of the column search dialogs as pure text
// functions: the wrapper, the search condition for each operator and letter
// case, replacing a previous condition, and the title-click order.
#include "framework/search/C_PesquisaGlobal2.h"
#include "library/Reordenacao.h"

#include <QtTest>

using velta::pesquisa::Caixa;
// QTest keeps data columns as QVariant, so both types are declared as metatypes here, at global
// scope, before addColumn() and QFETCH use them.
Q_DECLARE_METATYPE(Caixa)
Q_DECLARE_METATYPE(db::FieldType)

namespace {
// The dialog's title click.
QStringList ordena(const QStringList &linhas, const QString &campo)
{
    // Takes and returns the statement as a list of lines, so a test can alternate it with
    // aplicaCondicao() on the same list.
    return velta::ReordenaSQL(linhas, {velta::FormaReordenacao::Pesquisa, campo});
}
} // namespace

// QTest runs the slots in the order declared here. A slot named like a test plus "_data" fills its
// table, and the test then runs once for each row, so both names must change together.
class TestPesquisaTexto : public QObject {
    Q_OBJECT
private slots:
    void envolve();
    void condicao_data();
    void condicao();
    void numeroDigitado_data();
    void numeroDigitado();
    void palavraQueNaoENumero();
    void novaPesquisaTrocaACondicaoEMantemAOrdem();
    void ordemMantemACondicao();
};

void TestPesquisaTexto::envolve()
{
    // The caller's statement stays whole on its own line between the wrapper lines. The two marker
    // comments keep the places where a condition and an order are put later.
    QCOMPARE(velta::pesquisa::envolve(QStringLiteral("select 1 a")),
             (QStringList{"SELECT * FROM (", "select 1 a", ") X", "/* Clausula WHERE */",
                          "/* Clausula ORDER BY */"}));
    // The order column is trimmed and quoted, so "  nome " ends the statement as ORDER BY "nome".
    QCOMPARE(velta::pesquisa::envolve(QStringLiteral("select 1 a"), QStringLiteral("  nome ")).last(),
             QStringLiteral("ORDER BY \"nome\""));
    // A name made of blanks counts as no order: the result keeps the same five lines as without
    // the argument.
    QCOMPARE(velta::pesquisa::envolve(QStringLiteral("select 1 a"), QStringLiteral("  ")).size(), 5);
}

void TestPesquisaTexto::condicao_data()
{
    QTest::addColumn<QString>("operador");
    QTest::addColumn<db::FieldType>("tipo");
    QTest::addColumn<Caixa>("caixa");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QVariant>("valor");

    // The word is trimmed, put in upper case to match Upper() on the column, and only then
    // wrapped: " ana " becomes %ANA%.
    QTest::newRow("contendo maiusculas") << "Contendo" << db::FieldType::String << Caixa::Maiusculas << " ana "
                                         << "WHERE Upper(\"nome\") LIKE :V" << QVariant("%ANA%");
    QTest::newRow("iniciado minusculas") << "Iniciado" << db::FieldType::String << Caixa::Minusculas << "AnA"
                                         << "WHERE Lower(\"nome\") LIKE :V" << QVariant("ana%");
    // With Identico neither side changes case, and "Finalizado" puts the % only in front: "AnA "
    // becomes %AnA.
    QTest::newRow("finalizado identico") << "Finalizado" << db::FieldType::String << Caixa::Identico << "AnA "
                                         << "WHERE \"nome\" LIKE :V" << QVariant("%AnA");
    // An empty pattern word is still a value: %% matches every text that is not null. An empty
    // word in a comparison gives a null value instead, as the "<>" rows below expect.
    QTest::newRow("contendo vazio e tudo") << "Contendo" << db::FieldType::String << Caixa::Maiusculas << ""
                                           << "WHERE Upper(\"nome\") LIKE :V" << QVariant("%%");
    QTest::newRow("igual numero identico") << "=" << db::FieldType::Integer << Caixa::Identico << " 12 "
                                           << "WHERE \"nome\" = :V" << QVariant("12");
    // "=", "<" ... compare a numeric column as a number, whatever the letter case.
    QTest::newRow("maior numero maiusculas compara numeros")
        << ">=" << db::FieldType::Integer << Caixa::Maiusculas << "12"
        << "WHERE \"nome\" >= :V" << QVariant("12");
    QTest::newRow("menor decimal minusculas compara numeros")
        << "<" << db::FieldType::Float << Caixa::Minusculas << " 1234.5 "
        << "WHERE \"nome\" < :V" << QVariant("1234.5");
    // A blank word against a number is not an error: condicao() expects an empty erro and a null
    // value. In SQL a comparison with NULL is true for no row.
    QTest::newRow("numero vazio nao e valor") << "<>" << db::FieldType::Float << Caixa::Identico << " "
                                              << "WHERE \"nome\" <> :V" << QVariant();
    // LIKE works on text, so the numeric column is cast while the word becomes the pattern 1%.
    QTest::newRow("like numero identico le o texto")
        << "Iniciado" << db::FieldType::Integer << Caixa::Identico << "1"
        << "WHERE CAST(\"nome\" AS text) LIKE :V" << QVariant("1%");
    QTest::newRow("comparacao vazia nao e valor") << "<>" << db::FieldType::String << Caixa::Identico << "  "
                                                  << "WHERE \"nome\" <> :V" << QVariant();
    // The word goes whole into the value, quotes included, and the line carries only the parameter
    // name :V.
    QTest::newRow("palavra hostil e so valor") << "=" << db::FieldType::String << Caixa::Identico << "x' or '1'='1"
                                               << "WHERE \"nome\" = :V" << QVariant("x' or '1'='1");
}

void TestPesquisaTexto::condicao()
{
    QFETCH(QString, operador);
    QFETCH(db::FieldType, tipo);
    QFETCH(Caixa, caixa);
    QFETCH(QString, palavra);
    QFETCH(QString, linha);
    QFETCH(QVariant, valor);
    const auto c = velta::pesquisa::condicao(operador, QStringLiteral("nome"), {tipo}, caixa, palavra,
                                             QStringLiteral("V"));
    QCOMPARE(c.linha, linha);
    QVERIFY(c.erro.isEmpty());
    // Nullness is compared first because a null QVariant and an empty string both give "" from
    // toString(), which would hide the difference.
    QCOMPARE(c.valor.isNull(), valor.isNull());
    if (!valor.isNull())
        QCOMPARE(c.valor.toString(), valor.toString());
}

void TestPesquisaTexto::numeroDigitado_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QString>("exato"); // empty: no number
    QTest::newRow("inteiro") << "pt_BR" << " 10 " << "10";
    // The comma is the decimal sign of pt_BR, while the result is written with a point for any
    // locale: 1234,5 becomes 1234.5.
    QTest::newRow("virgula decimal") << "pt_BR" << "1234,5" << "1234.5";
    // Points that group thousands are dropped before the comma turns into a point: 31.234,56
    // becomes 31234.56.
    QTest::newRow("milhares agrupados") << "pt_BR" << "31.234,56" << "31234.56";
    QTest::newRow("negativo") << "pt_BR" << "-0,75" << "-0.75";
    // In pt_BR a point normally groups three digits. Only two follow it here, and it is taken as
    // the decimal sign.
    QTest::newRow("ponto decimal no Brasil") << "pt_BR" << "0.75" << "0.75";
    QTest::newRow("locale C") << "C" << "1234.5" << "1234.5";
    QTest::newRow("letras") << "pt_BR" << "12a" << "";
    // QLocale's own number reading accepts an exponent, so this row keeps numeroDigitado()
    // stricter than that.
    QTest::newRow("expoente") << "C" << "1e3" << "";
    QTest::newRow("vazio") << "C" << "" << "";
}

void TestPesquisaTexto::numeroDigitado()
{
    QFETCH(QString, locale);
    QFETCH(QString, palavra);
    QFETCH(QString, exato);
    const auto numero = velta::pesquisa::numeroDigitado(palavra, QLocale(locale));
    // A missing number becomes an empty string, the mark the table uses for it.
    QCOMPARE(numero.value_or(QString()), exato);
}

// A word that is no number compared with a numeric column gives no condition but the reason.
void TestPesquisaTexto::palavraQueNaoENumero()
{
    // The word is quoted in the reason as it was typed, in lower case, although Maiusculas is
    // chosen.
    const auto c = velta::pesquisa::condicao(QStringLiteral(">"), QStringLiteral("codigo"),
                                             {db::FieldType::Integer}, Caixa::Maiusculas, QStringLiteral("dez"),
                                             QStringLiteral("V"));
    QCOMPARE(c.erro, QStringLiteral("\"dez\" não é um número."));
}

void TestPesquisaTexto::novaPesquisaTrocaACondicaoEMantemAOrdem()
{
    // Search, order and search again: the second condition must take the place of the first
    // without touching the order line that was added in between.
    QStringList linhas = velta::pesquisa::envolve(QStringLiteral("select 1 a"));
    linhas = velta::pesquisa::aplicaCondicao(linhas, QStringLiteral("WHERE primeira"));
    linhas = ordena(linhas, QStringLiteral("a"));
    linhas = velta::pesquisa::aplicaCondicao(linhas, QStringLiteral("WHERE segunda"));
    QCOMPARE(linhas, (QStringList{"SELECT * FROM (", "select 1 a", ") X", "/* Clausula WHERE */",
                                  "WHERE segunda", "/* Clausula ORDER BY */", "ORDER BY \"a\""}));
}

void TestPesquisaTexto::ordemMantemACondicao()
{
    // The statement starts with an order, so each click has one to replace: b, then a, then the
    // last column. Quotes inside a name are doubled within the quoted name, so Valor "x" ends as
    // "Valor ""x""".
    QStringList linhas = velta::pesquisa::envolve(QStringLiteral("select 1 a"), QStringLiteral("b"));
    linhas = velta::pesquisa::aplicaCondicao(linhas, QStringLiteral("WHERE c"));
    linhas = ordena(linhas, QStringLiteral("a"));
    linhas = ordena(linhas, QStringLiteral("Valor \"x\""));
    QCOMPARE(linhas, (QStringList{"SELECT * FROM (", "select 1 a", ") X", "/* Clausula WHERE */", "WHERE c",
                                  "/* Clausula ORDER BY */", "ORDER BY \"Valor \"\"x\"\"\""}));
}

// This main creates no application object, which is enough for functions on plain text. The moc
// include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestPesquisaTexto)
#include "tst_pesquisa_texto.moc"
