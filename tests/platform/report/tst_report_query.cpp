// A report fed by real queries of the database layer: the main query with a
// group, and a child query reopened for every row of the main one.
#include "db/db.h"
#include "support/pdf/pdftools.h"
#include "report/querysource.h"
#include "report/report.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace report;

namespace {
const QString kDatabase = QStringLiteral("t_report_query");

// Opens a connection of its own to the postgres maintenance database, because PostgreSQL cannot
// drop the database a session is connected to. The statement runs as given, so callers put the
// database name into the text first.
void onPostgres(const QString &sql)
{
    db::Database admin;
    admin.params() = {QStringLiteral("dbname=postgres")};
    admin.open();
    admin.exec(sql);
}
} // namespace

// Qt Test runs initTestCase once before the test and cleanupTestCase once after it. The fixture
// builds a database with two tables, the test prints them to a PDF and compares the text read
// back, and the cleanup drops the database again.
class TestReportQuery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void groupedReportWithChildQuery();

private:
    QTemporaryDir m_dir;
    // Held by pointer so that cleanupTestCase can destroy the connection at a chosen moment,
    // before the database is dropped.
    std::unique_ptr<db::Database> m_db;
};

void TestReportQuery::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Clears what an interrupted run may have left behind, as the create on the next line fails if
    // the name exists. FORCE ends sessions still connected to it, which would otherwise block the
    // drop.
    onPostgres(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(kDatabase));
    onPostgres(QStringLiteral("CREATE DATABASE %1").arg(kDatabase));
    m_db = std::make_unique<db::Database>();
    m_db->params() = {QStringLiteral("dbname=") + kDatabase};
    m_db->open();
    m_db->exec(QStringLiteral("create table material (codigo numeric(10) primary key, nome varchar(60), "
                              "familia varchar(20), valor numeric(12,2), data timestamp(0), obs text)"));
    m_db->exec(QStringLiteral("create table fornecedor (familia varchar(20), nome varchar(60))"));
    const struct {
        int codigo;
        const char *nome, *familia;
        double valor;
        const char *obs;
    } rows[] = {
        {10, "Parafuso M6", "FIXACAO", 1500.25, "Aço inox.\nCaixa com 100 unidades."},
        {11, "Porca M6", "FIXACAO", 20.5, nullptr},
        {20, "Cabo 2,5 mm", "ELETRICA", 310.0, "Rolo de 100 m."},
    };
    for (const auto &r : rows) {
        db::Params p;
        p[QStringLiteral("codigo")].setAsInteger(r.codigo);
        p[QStringLiteral("nome")].setAsString(QString::fromUtf8(r.nome));
        p[QStringLiteral("familia")].setAsString(QString::fromUtf8(r.familia));
        p[QStringLiteral("valor")].setAsFloat(r.valor);
        // The day is derived from the code and stays within 1 to 28, so it is valid in any month:
        // 10 gives 11/05/2024, 11 gives 12/05/2024 and 20 gives 21/05/2024. The expected lines
        // below rely on these dates.
        p[QStringLiteral("data")].setAsDate(QDate(2024, 5, r.codigo % 28 + 1));
        // A row without obs still needs the parameter, since the insert names :obs. It gets a type
        // but no value, and that row prints without memo text.
        if (r.obs)
            p[QStringLiteral("obs")].setAsString(QString::fromUtf8(r.obs));
        else
            p[QStringLiteral("obs")].setType(db::FieldType::String);
        m_db->exec(
            QStringLiteral("insert into material values (:codigo, :nome, :familia, :valor, :data, :obs)"), p);
    }
    m_db->exec(QStringLiteral("insert into fornecedor values ('FIXACAO', 'Metalúrgica Alfa'), "
                              "('FIXACAO', 'Ferragens Beta'), ('ELETRICA', 'Fios Gama')"));
}

void TestReportQuery::cleanupTestCase()
{
    // Has to come before the drop, so that the test's own connection is gone by then.
    m_db.reset();
    onPostgres(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(kDatabase));
}

void TestReportQuery::groupedReportWithChildQuery()
{
    db::Query materials(*m_db);
    // Sorting by familia first keeps the rows of a group together, and codigo fixes their order
    // inside it. ELETRICA therefore prints before FIXACAO although it was inserted last.
    materials.setSql(QStringLiteral("select codigo, nome, familia, valor, data, obs from material "
                                    "order by familia, codigo"));
    materials.open();
    // The VALOR field in the detail band is given no format of its own, so its two decimals come
    // from here. With the Brazilian locale set below, 1500.25 prints as 1.500,25.
    materials.field(QStringLiteral("valor")).displayFormat = QStringLiteral("#,##0.00");
    QueryDataSource main(materials);

    db::Query suppliers(*m_db);
    // Not opened here: :familia has no value until the beforeOpen handler below supplies it from
    // the main query.
    suppliers.setSql(QStringLiteral("select nome from fornecedor where familia = :familia order by nome"));
    QueryDataSource child(suppliers);

    Report r;
    r.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    r.data().setSource(&main);
    Group &g = r.data().addGroup(QStringLiteral("FAMILIA"));
    g.header().setHeight(8);
    g.header().addField({0, 0, 80, 6}, QStringLiteral("FAMILIA")).setPrefix(QStringLiteral("Família: "));
    Section &list = g.header().addSection();
    list.setSource(&child);
    // Takes the family from the row the main query stands on, so the old result is closed, the
    // parameter set and the query opened again, in that order. The list belongs to the group
    // header and is filled once per family: Fios Gama for ELETRICA, then Ferragens Beta and
    // Metalúrgica Alfa for FIXACAO. The queries are captured by reference and must live until
    // writePdf returns.
    list.beforeOpen = [&] {
        suppliers.close();
        suppliers.param(QStringLiteral("familia"))
            .setAsString(materials.field(QStringLiteral("familia")).asString());
        suppliers.open();
    };
    list.detail().setHeight(6);
    list.detail().addField({10, 0, 80, 5}, QStringLiteral("NOME")).setPrefix(QStringLiteral("Fornecedor: "));

    Band &d = r.data().detail();
    d.setHeight(7);
    d.addField({0, 0, 15, 5}, QStringLiteral("CODIGO"));
    d.addField({20, 0, 50, 5}, QStringLiteral("NOME"));
    d.addField({75, 0, 30, 5}, QStringLiteral("VALOR")).setAlignment(Qt::AlignRight);
    d.addField({110, 0, 25, 5}, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
    d.addMemo({140, 0, 50, 5}, QStringLiteral("OBS"));
    // Band events read the row being printed through the query itself.
    TextItem &seen = d.addText({0, 5, 60, 2}, {});
    seen.setFontSize(5);
    // Replaces the text of the one shared item before the band prints, so the row with code 20
    // shows "linha de Cabo 2,5 mm".
    d.beforePrint = [&](Band &) {
        seen.setText(QStringLiteral("linha de ") + materials.field(QStringLiteral("nome")).asString());
    };
    g.footer().setHeight(8);
    // The sum covers one group and starts again with the next: 310,00 for ELETRICA, then 1500.25 +
    // 20.5 = 1.520,75 for FIXACAO.
    g.footer()
        .addAggregate({75, 0, 30, 6}, Aggregate::Sum, QStringLiteral("VALOR"), QStringLiteral("#,##0.00"))
        .setAlignment(Qt::AlignRight)
        .setPrefix(QStringLiteral("Total "));

    const QString file = m_dir.filePath(QStringLiteral("query.pdf"));
    QCOMPARE(r.writePdf(file), 1);
    const QStringList lines = pdftools::lines(pdftools::pages(file).value(0));
    // Items at the same height come back as one line, joined by spaces. The row with code 11 ends
    // at its date because its memo is null.
    const QStringList expected = {
        "Família: ELETRICA",
        "Fornecedor: Fios Gama",
        "20 Cabo 2,5 mm 310,00 21/05/2024 Rolo de 100 m.",
        "linha de Cabo 2,5 mm",
        "Total 310,00",
        "Família: FIXACAO",
        "Fornecedor: Ferragens Beta",
        "Fornecedor: Metalúrgica Alfa",
        "10 Parafuso M6 1.500,25 11/05/2024 Aço inox.",
        "Caixa com 100 unidades.",
        "linha de Parafuso M6", // below the memo: moved down as it grew
        "11 Porca M6 20,50 12/05/2024",
        "linha de Porca M6",
        "Total 1.520,75",
    };
    QCOMPARE(lines, expected);
}

QTEST_MAIN(TestReportQuery)
#include "tst_report_query.moc"
