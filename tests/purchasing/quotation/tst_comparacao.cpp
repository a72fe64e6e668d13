// The comparison grid's statement: its text for a number of participants,
// and what it returns on the real server for processes of known content:
// the ideal value and the distances to it (ties, participants at zero,
// twelve participants, mixed currencies), positions without an item, a
// material requested in two units, and the last purchase.
#include "BancoDetalhe.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

using comparacao::Campo;
using comparacao::Coluna;

namespace {

// "0,25,-;..." : per material, the distance of each position ("-" for none).
QStringList distancias(const QString &texto)
{
    // The position in this list is the record number later used in valorIdeal():
    // "0.00,0.00,20.00;0.00,60.00,-" gives one text for record 0 and one for record 1. Each text
    // is compared whole and never parsed, so the expected values must carry exactly the two
    // decimals that numero() writes.
    return texto.split(QLatin1Char(';'));
}

QString numero(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

class TestComparacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void texto_data();
    void texto();
    void valorIdeal_data();
    void valorIdeal();
    void semItem();
    void moedas_data();
    void moedas();
    void duasUnidades_data();
    void duasUnidades();
    void ultimaCompra_data();
    void ultimaCompra();

private:
    // Gives back a query that is already open, and the caller owns it. The number of participants
    // must match the positions asserted afterwards, since it decides which numbered columns the
    // statement has.
    std::unique_ptr<db::Query> material(int numeroProcesso, int participantes,
                                        const QString &converter = "N");
    BancoDetalhe m_banco;
};

void TestComparacao::initTestCase()
{
    m_banco.abre(QStringLiteral("comparacao_material"));
}

void TestComparacao::cleanupTestCase()
{
    m_banco.fecha();
}

std::unique_ptr<db::Query> TestComparacao::material(int numeroProcesso, int participantes,
                                                    const QString &converter)
{
    auto q = std::make_unique<db::Query>(Database1());
    // The statement is built for this number of positions, so its text has to be set before its
    // parameters are filled in.
    q->setSql(comparacao::SqlMaterial(participantes));
    q->param(QStringLiteral("ano_processo")).setAsInteger(2024);
    q->param(QStringLiteral("numero_processo")).setAsInteger(numeroProcesso);
    // With no participants the statement has no :converter parameter, as texto() checks, so these
    // two values are set only when there is at least one position to compare.
    if (participantes > 0) {
        q->param(QStringLiteral("data_base")).setAsDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
        q->param(QStringLiteral("converter")).setAsString(converter);
    }
    q->open();
    return q;
}

void TestComparacao::texto_data()
{
    QTest::addColumn<int>("participantes");
    QTest::newRow("sem participantes") << 0;
    QTest::newRow("um") << 1;
    QTest::newRow("doze") << 12;
}

// Each position has its own columns, and the winner is the first position
// whose flag is set: one branch per position.
void TestComparacao::texto()
{
    QFETCH(int, participantes);
    const QString sql = comparacao::SqlMaterial(participantes);
    // Goes through every position and every column of the enumeration, so a column added to Coluna
    // is covered without touching this test. The alias is looked for in lower case, while the
    // failure message shows the name as Campo() returns it.
    for (int n = 1; n <= participantes; ++n)
        for (int c = 0; c < comparacao::QuantidadeColunas; ++c)
            QVERIFY2(sql.contains(QStringLiteral(" AS ") + Campo(Coluna(c), n).toLower()),
                     qPrintable(Campo(Coluna(c), n)));
    // Nothing may be generated for a position past the last one: with 1 participant the text "_2"
    // must be absent, with 12 it is "_13", and with none even "_1" may not occur.
    QVERIFY(!sql.contains(QStringLiteral("_%1").arg(participantes + 1)));
    // Counting the branches catches both a missing and a repeated one. The \d+ is needed for
    // positions 10 to 12, which have two digits.
    QCOMPARE(sql.count(QRegularExpression(QStringLiteral("WHEN V\\.vencedor_\\d+ = 1 THEN"))), participantes);
    if (participantes == 0) {
        // With no positions there is nothing to take a minimum or a winner from, so both columns
        // stay in the result as constants and a reader of the fields finds them in every case.
        QVERIFY(sql.contains(QStringLiteral("0 AS vencedor")));
        QVERIFY(sql.contains(QStringLiteral("0::numeric AS menor_valor")));
        QVERIFY(!sql.contains(QStringLiteral(":converter")));
    }
}

void TestComparacao::valorIdeal_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<QString>("totais");      // participants x materials
    QTest::addColumn<QString>("vencedores");  // same shape, or NULL
    QTest::addColumn<QList<double>>("ideal"); // per material
    QTest::addColumn<QString>("distancia");   // per material, per position
    QTest::addColumn<QList<int>>("vencedor"); // per material

    // Inner braces are one participant, so material 1 is quoted at 100, 100 and 120 and material 2
    // at 50, 80 and 0. The distance is a percentage over the lowest: (120 - 100) / 100 is 20.00
    // and (80 - 50) / 50 is 60.00. The zero is no offer and gets "-".
    QTest::newRow("empate no menor") << 96101 << "'{{100,50},{100,80},{120,0}}'"
                                     << "'{{1,1},{0,0},{0,0}}'" << QList<double>{100, 50}
                                     << "0.00,0.00,20.00;0.00,60.00,-" << QList<int>{1, 1};
    // A zero total must not become the ideal value: material 1 takes 100 from the third position,
    // not 0 from the first. With NULL for the winners no flag is set, and the winner column reads
    // 0.
    QTest::newRow("participante zerado")
        << 96102 << "'{{0,0},{200,300},{100,0}}'"
        << "NULL" << QList<double>{100, 300} << "-,100.00,0.00;-,0.00,-" << QList<int>{0, 0};
    // With nothing but zeros the ideal value is 0, and no distance can be computed because it
    // would divide by that zero; both positions come back null.
    QTest::newRow("todos zerados") << 96103 << "'{{0},{0}}'"
                                   << "NULL" << QList<double>{0} << "-,-" << QList<int>{0};
    // The winner comes from the stored flags and not from the price: position 3 won at 120, which
    // is 50.00 percent above the ideal 80.
    QTest::newRow("acima do ideal") << 96104 << "'{{80},{100},{120}}'"
                                    << "'{{0},{0},{1}}'" << QList<double>{80} << "0.00,25.00,50.00"
                                    << QList<int>{3};
    // Twelve positions: the cheapest is the last; position 7 won.
    QString doze, vencedores7, distancia12;
    // Position n quotes (13 - n) * 10, from 120 down to 10. Over the ideal of 10 that is (12 - n)
    // * 100 percent: 1100.00 for position 1, 500.00 for position 7 and 0.00 for position 12.
    for (int n = 1; n <= 12; ++n) {
        doze += QStringLiteral("%1{%2}").arg(n > 1 ? "," : "").arg((13 - n) * 10);
        vencedores7 += QStringLiteral("%1{%2}").arg(n > 1 ? "," : "").arg(n == 7 ? 1 : 0);
        distancia12 +=
            QStringLiteral("%1%2").arg(n > 1 ? "," : "").arg(QString::number((12 - n) * 100.0, 'f', 2));
    }
    QTest::newRow("doze participantes")
        << 96105 << "'{" + doze + "}'"
        << "'{" + vencedores7 + "}'" << QList<double>{10} << distancia12 << QList<int>{7};
}

void TestComparacao::valorIdeal()
{
    QFETCH(int, processo);
    QFETCH(QString, totais);
    QFETCH(QString, vencedores);
    QFETCH(QList<double>, ideal);
    QFETCH(QString, distancia);
    QFETCH(QList<int>, vencedor);
    // The totals and winners are pieces of SQL pasted into the call, which is why the data rows
    // carry their own quotes and an absent winner list is the bare word NULL.
    m_banco.processo(processo, 2, totais + QStringLiteral(", p_vencedores => ") + vencedores);
    const QStringList porMaterial = distancias(distancia);
    // The number of positions is taken from the expected text of the first material, so that text
    // needs an entry for every participant, with "-" where there is no distance.
    const int participantes = int(porMaterial.first().split(QLatin1Char(',')).size());

    auto q = material(processo, participantes);
    QCOMPARE(q->recordCount(), ideal.size());
    double soma = 0;
    for (int m = 0; m < ideal.size(); ++m) {
        // Record numbers start at 0 and the rows are expected in order of material code, so record
        // m holds material 96001 + m.
        q->setRecNo(m);
        QCOMPARE(q->field(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 96001 + m);
        QCOMPARE(q->field(QStringLiteral("MENOR_VALOR")).asFloat(), ideal[m]);
        QCOMPARE(q->field(QStringLiteral("VENCEDOR")).asInteger(), vencedor[m]);
        QStringList obtido;
        for (int n = 1; n <= participantes; ++n)
            obtido << numero(q->field(Campo(Coluna::PercentualMenorValor, n)).value());
        QCOMPARE(obtido.join(QLatin1Char(',')), porMaterial[m]);
        soma += ideal[m];
    }
    // The query still stands on the last material here. The total is the sum of the ideal values
    // over all materials, such as 100 + 50 = 150 in the first data row.
    QCOMPARE(q->field(QStringLiteral("TOTAL_MENOR_VALOR")).asFloat(), soma);
}

// A position without an item for a material shows empty unit, brand, tax
// type, currency and closed flag, and zeros elsewhere.
void TestComparacao::semItem()
{
    // NULL means that position 1 has no item at all for the second material, unlike the 0 used in
    // valorIdeal(), which is an item without a price. Position 1 is closed and position 2 is open.
    m_banco.processo(96201, 2, QStringLiteral("'{{100,NULL},{90,40}}', p_encerradas => '{1,0}'"));
    auto q = material(96201, 2);
    QCOMPARE(q->recordCount(), 2);
    q->setRecNo(0);
    QCOMPARE(q->field(Campo(Coluna::Encerrada, 1)).asInteger(), 1);
    QCOMPARE(q->field(Campo(Coluna::Encerrada, 2)).asInteger(), 0);
    QCOMPARE(q->field(Campo(Coluna::TipoImposto, 1)).asString(), QStringLiteral("%"));
    QCOMPARE(q->field(Campo(Coluna::UnidadeCompra, 1)).asString(), QStringLiteral("UN"));
    QCOMPARE(q->field(Campo(Coluna::ValorUnitario, 2)).asFloat(), 9.0);
    QCOMPARE(q->field(QStringLiteral("MARCA_SOLICITACAO")).asString(), QStringLiteral("MARCA 1"));

    q->setRecNo(1);
    // These must be null and not an empty text or a 0. The closed flag shows why: 0 already means
    // an open participant, as position 2 has on the first row.
    for (Coluna vazia : {Coluna::UnidadeCompra, Coluna::Marca, Coluna::Encerrada, Coluna::TipoImposto,
                         Coluna::CodigoMoeda, Coluna::PercentualMenorValor})
        QVERIFY2(q->field(Campo(vazia, 1)).isNull(), qPrintable(Campo(vazia, 1)));
    for (Coluna zero : {Coluna::QuantidadeCompra, Coluna::ValorUnitario, Coluna::ValorTotal,
                        Coluna::ValorTotalConvertido, Coluna::Vencedor, Coluna::PrazoEntrega})
        QCOMPARE(q->field(Campo(zero, 1)).value().toDouble(), 0.0);
    // The zeros shown for the absent item take no part in the minimum, which is the 40 of position
    // 2.
    QCOMPARE(q->field(QStringLiteral("MENOR_VALOR")).asFloat(), 40.0);
}

void TestComparacao::moedas_data()
{
    QTest::addColumn<QString>("converter");
    QTest::addColumn<double>("ideal");
    QTest::addColumn<QString>("distancia");
    // Position 1 quotes in a currency worth 5 on the opening date.
    QTest::newRow("convertido") << "S" << 120.0 << "25.00,0.00";
    // Converted, the 30 of position 1 counts as 30 * 5 = 150 against an ideal of 120, which is
    // 25.00 percent above. Unconverted, the bare numbers are compared: 30 is the ideal and 120
    // lies 300.00 percent above it.
    QTest::newRow("uma moeda só") << "N" << 30.0 << "0.00,300.00";
}

void TestComparacao::moedas()
{
    QFETCH(QString, converter);
    QFETCH(double, ideal);
    QFETCH(QString, distancia);
    // Both data rows read the same process, and it may be inserted only once. Looking for it first
    // lets either row run alone or in any order.
    if (m_banco.valor(QStringLiteral("SELECT 1 FROM velta_mat.processo_compra WHERE numero_processo = 96202"))
            .isNull())
        m_banco.processo(96202, 2, QStringLiteral("'{{30},{120}}', p_moedas => '{96,1}'"));
    auto q = material(96202, 2, converter);
    QCOMPARE(q->field(QStringLiteral("MENOR_VALOR")).asFloat(), ideal);
    // Conversion affects the comparison only: the total of the position stays 30, in the currency
    // it was quoted in, for both values of converter.
    QCOMPARE(q->field(Campo(Coluna::ValorTotal, 1)).asFloat(), 30.0);
    QCOMPARE(q->field(Campo(Coluna::CodigoMoeda, 1)).asInteger(), 96);
    QCOMPARE(numero(q->field(Campo(Coluna::PercentualMenorValor, 1)).value()) + QLatin1Char(',') +
                 numero(q->field(Campo(Coluna::PercentualMenorValor, 2)).value()),
             distancia);
}

void TestComparacao::duasUnidades_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<QString>("linhas"); // (quantity, unit) of the request lines
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<QString>("convertida");
    // The material's own unit is quoted: each line counts as stored.
    QTest::newRow("UN e CX") << 96211 << "(24, 'UN'), (2, 'CX')"
                             << "UN" << 26.0 << "26.0000";
    // A conversion unit is quoted: each line is divided by its own unit's factor.
    QTest::newRow("CX e PCT") << 96212 << "(2, 'CX'), (3, 'PCT')"
                              << "PCT" << 5.0 << "0.6667";
}

void TestComparacao::duasUnidades()
{
    QFETCH(int, processo);
    QFETCH(QString, linhas);
    QFETCH(QString, unidade);
    QFETCH(double, quantidade);
    QFETCH(QString, convertida);
    m_banco.processo(processo, 2, QStringLiteral("'{{0,50}}'"));
    // The request lines that came with the process are replaced for material 96002 only; material
    // 96001 keeps its own, so two rows are still expected. The new lines repeat the year 2024 and
    // company 2 of the process, which tie them to it.
    m_banco.admin(
        QStringLiteral(
            "DELETE FROM velta_mat.solicitacao_compra WHERE numero_processo = %1 AND codigo_material = 96002;"
            "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, codigo_material,"
            " quantidade, codigo_unidade_medida, aprovado, ano_processo, numero_processo)"
            " SELECT 2024, 2, 96002, l.q, l.u, 'S', 2024, %1 FROM (VALUES %2) AS l(q, u)")
            .arg(processo)
            .arg(linhas));
    auto q = material(processo, 1);
    QCOMPARE(q->recordCount(), 2); // one row per material
    q->setRecNo(1);
    QCOMPARE(q->field(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 96002);
    QCOMPARE(q->field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString(), unidade);
    QCOMPARE(q->field(QStringLiteral("QUANTIDADE_SOLICITACAO")).asFloat(), quantidade);
    // Compared as text with four decimals because 0.6667 is a rounded value that a double
    // comparison would not match.
    QCOMPARE(QString::number(q->field(QStringLiteral("QTDE_CONVERTIDA_SOLICITACAO")).asFloat(), 'f', 4),
             convertida);
}

void TestComparacao::ultimaCompra_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("notas"); // (supplier, entry date, quantity, total)
    QTest::addColumn<QString>("fornecedor");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("data");
    // Participants of the process: suppliers 96001 and 96002.
    QTest::newRow("de um participante")
        << 96001 << "(96001, '2023-11-20', 10, 90), (96002, '2024-02-10', 4, 50)"
        << "BETA FERRAMENTAS LTDA" << QVariant(12.5) << "10/02/2024";
    // The latest purchase decides even when its supplier, 96005, is not in the process: the
    // columns are then blank instead of falling back to the older note of participant 96001.
    QTest::newRow("a última não é de participante")
        << 96002 << "(96001, '2024-01-05', 10, 100), (96005, '2024-02-01', 10, 80)"
        << "" << QVariant() << "";
    // A quantity of 0 cannot divide the total, so the total itself, 30, is shown as the price.
    QTest::newRow("quantidade zero") << 96003 << "(96001, '2024-01-05', 0, 30)"
                                     << "ALFA FERRAGENS LTDA" << QVariant(30.0) << "05/01/2024";
    QTest::newRow("mesmo dia, a nota mais nova")
        << 96004 << "(96002, '2024-01-07', 2, 10), (96001, '2024-01-07', 2, 14)"
        << "ALFA FERRAGENS LTDA" << QVariant(7.0) << "07/01/2024";
    QTest::newRow("nunca comprado") << 96005 << ""
                                    << "" << QVariant() << "";
}

void TestComparacao::ultimaCompra()
{
    QFETCH(int, codigo);
    QFETCH(QString, notas);
    QFETCH(QString, fornecedor);
    QFETCH(QVariant, valor);
    QFETCH(QString, data);
    // One process with five materials serves every data row. Each row adds notes for a material of
    // its own, so the rows do not disturb each other.
    if (m_banco.valor(QStringLiteral("SELECT 1 FROM velta_mat.processo_compra WHERE numero_processo = 96301"))
            .isNull())
        m_banco.processo(96301, 2, QStringLiteral("'{{10,10,10,10,10},{20,20,20,20,20}}'"));
    // The notes are inserted by date and then by supplier in descending order, so on a shared day
    // 96001 comes after 96002 and is the newer note. The items find their note again by supplier
    // and date, so one data row must not repeat that pair. The unit value is stored as 0, which
    // forces the expected price to come from total and quantity.
    if (!notas.isEmpty())
        m_banco.admin(
            QStringLiteral(
                "WITH n AS (SELECT * FROM (VALUES %1) AS n(f, d, q, t))"
                " , nota AS (INSERT INTO velta_mat.nota_entrada (codigo_empresa, codigo_fornecedor,"
                "   nota_entrada, data_emissao, data_entrada)"
                "   SELECT 2, n.f, row_number() OVER (), n.d::date, n.d::date FROM n ORDER BY n.d, n.f DESC"
                "   RETURNING sequencial_nota_entrada, codigo_fornecedor, data_entrada)"
                " INSERT INTO velta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade,"
                "   quantidade_conversao, valor_unitario, valor_total)"
                " SELECT nota.sequencial_nota_entrada, %2, n.q, n.q, 0, n.t"
                "   FROM nota JOIN n ON n.f = nota.codigo_fornecedor AND n.d::date = nota.data_entrada")
                .arg(notas)
                .arg(codigo));
    auto q = material(96301, 2);
    QVERIFY(q->recordCount() == 5);
    // The rows are in order of material code, so the record number follows from the code: 96003 is
    // record 2.
    q->setRecNo(codigo - 96001);
    QCOMPARE(q->field(QStringLiteral("CODIGO_MATERIAL")).asInteger(), codigo);
    QCOMPARE(q->field(QStringLiteral("FORNECEDOR_ULTIMA_COMPRA")).asString(), fornecedor);
    // Whether there is a price is checked apart from its amount, so that a null cannot pass for a
    // price of 0.
    QCOMPARE(q->field(QStringLiteral("VALOR_ULTIMA_COMPRA")).value().isNull(), valor.isNull());
    if (!valor.isNull())
        QCOMPARE(q->field(QStringLiteral("VALOR_ULTIMA_COMPRA")).asFloat(), valor.toDouble());
    QCOMPARE(q->field(QStringLiteral("DATA_ULTIMA_COMPRA")).asString(), data);
}

QTEST_GUILESS_MAIN(TestComparacao)
#include "tst_comparacao.moc"
