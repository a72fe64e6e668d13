// The statement rewrites of the column search dialogs as pure text
// functions: the wrapper, the search condition for each operator and letter
// case, replacing a previous condition, and the title-click order.
#include "framework/search/C_PesquisaGlobal2.h"
#include "library/Reordenacao.h"

#include <QtTest>

using velta::pesquisa::Caixa;
Q_DECLARE_METATYPE(Caixa)
Q_DECLARE_METATYPE(db::FieldType)

namespace {
// The dialog's title click.
QStringList ordena(const QStringList &linhas, const QString &campo)
{
    return velta::ReordenaSQL(linhas, {velta::FormaReordenacao::Pesquisa, campo});
}
} // namespace

class TestPesquisaTexto : public QObject {
    Q_OBJECT
private slots:
    void envolve();
    void condicao_data();
    void condicao();
    void novaPesquisaTrocaACondicaoEMantemAOrdem();
    void ordemMantemACondicao();
};

void TestPesquisaTexto::envolve()
{
    QCOMPARE(velta::pesquisa::envolve(QStringLiteral("select 1 a")),
             (QStringList{"SELECT * FROM (", "select 1 a", ") X", "/* Clausula WHERE */",
                          "/* Clausula ORDER BY */"}));
    QCOMPARE(velta::pesquisa::envolve(QStringLiteral("select 1 a"), QStringLiteral("  nome ")).last(),
             QStringLiteral("ORDER BY \"nome\""));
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

    QTest::newRow("contendo maiusculas") << "Contendo" << db::FieldType::String << Caixa::Maiusculas << " ana "
                                         << "WHERE Upper(\"nome\") LIKE :V" << QVariant("%ANA%");
    QTest::newRow("iniciado minusculas") << "Iniciado" << db::FieldType::String << Caixa::Minusculas << "AnA"
                                         << "WHERE Lower(\"nome\") LIKE :V" << QVariant("ana%");
    QTest::newRow("finalizado identico") << "Finalizado" << db::FieldType::String << Caixa::Identico << "AnA "
                                         << "WHERE \"nome\" LIKE :V" << QVariant("%AnA");
    QTest::newRow("contendo vazio e tudo") << "Contendo" << db::FieldType::String << Caixa::Maiusculas << ""
                                           << "WHERE Upper(\"nome\") LIKE :V" << QVariant("%%");
    QTest::newRow("igual numero identico") << "=" << db::FieldType::Integer << Caixa::Identico << " 12 "
                                           << "WHERE \"nome\" = :V" << QVariant("12");
    QTest::newRow("maior numero maiusculas le o texto")
        << ">=" << db::FieldType::Integer << Caixa::Maiusculas << "12"
        << "WHERE Upper(CAST(\"nome\" AS text)) >= :V" << QVariant("12");
    QTest::newRow("like numero identico le o texto")
        << "Iniciado" << db::FieldType::Integer << Caixa::Identico << "1"
        << "WHERE CAST(\"nome\" AS text) LIKE :V" << QVariant("1%");
    QTest::newRow("comparacao vazia nao e valor") << "<>" << db::FieldType::String << Caixa::Identico << "  "
                                                  << "WHERE \"nome\" <> :V" << QVariant();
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
    QCOMPARE(c.valor.isNull(), valor.isNull());
    if (!valor.isNull())
        QCOMPARE(c.valor.toString(), valor.toString());
}

void TestPesquisaTexto::novaPesquisaTrocaACondicaoEMantemAOrdem()
{
    QStringList linhas = velta::pesquisa::envolve(QStringLiteral("select 1 a"));
    linhas = velta::pesquisa::aplicaCondicao(linhas, QStringLiteral("WHERE primeira"));
    linhas = ordena(linhas, QStringLiteral("a"));
    linhas = velta::pesquisa::aplicaCondicao(linhas, QStringLiteral("WHERE segunda"));
    QCOMPARE(linhas, (QStringList{"SELECT * FROM (", "select 1 a", ") X", "/* Clausula WHERE */",
                                  "WHERE segunda", "/* Clausula ORDER BY */", "ORDER BY \"a\""}));
}

void TestPesquisaTexto::ordemMantemACondicao()
{
    QStringList linhas = velta::pesquisa::envolve(QStringLiteral("select 1 a"), QStringLiteral("b"));
    linhas = velta::pesquisa::aplicaCondicao(linhas, QStringLiteral("WHERE c"));
    linhas = ordena(linhas, QStringLiteral("a"));
    linhas = ordena(linhas, QStringLiteral("Valor \"x\""));
    QCOMPARE(linhas, (QStringList{"SELECT * FROM (", "select 1 a", ") X", "/* Clausula WHERE */", "WHERE c",
                                  "/* Clausula ORDER BY */", "ORDER BY \"Valor \"\"x\"\"\""}));
}

QTEST_APPLESS_MAIN(TestPesquisaTexto)
#include "tst_pesquisa_texto.moc"
