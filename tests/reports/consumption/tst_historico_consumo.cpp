// The consumption history on a real server and real PDF files: one page per
// request with its own figures, chart, purchases and open requests; the
// print form's search by period, material, company and request range; the
// preview of the requests the request selection names.
#include "reports/consumption/GraficoConsumo.h"
#include "reports/consumption/HistoricoConsumo.h"
#include "reports/consumption/U_Historico_Consumo_Compras.h"
#include "reports/consumption/U_Rel_Historico_Consumo_Compras.h"

#include "framework/print/U_Preview.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "report/preview.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"
#include "support/pdf/pdftools.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using testsupport::ModalDriver;

namespace {

// "MON/YYYY" of the month so many months back, in the language's words.
QString mes(int atras, const QLocale &idioma)
{
    const QDate d = QDate::currentDate().addMonths(-atras);
    return idioma.monthName(d.month(), QLocale::ShortFormat).remove(QLatin1Char('.')).toUpper() + QLatin1Char('/')
           + QString::number(d.year());
}

QString juntaLinhas(const QString &pagina)
{
    return pdftools::lines(pagina).join(QLatin1Char('\n'));
}

} // namespace

class TestHistoricoConsumo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void umaPaginaPorSolicitacao();
    void mesesDoGrafico();
    void pesquisa_data();
    void pesquisa();
    void visualiza();
    void aparencia();

private:
    QString pdf(const QList<ChaveSolicitacao> &chaves, int *paginas = nullptr);

    std::optional<testsupport::BuyerSession> m_sessao;
    std::optional<testsupport::EscapedErrors> m_escapados;
    QStringList m_erros;
    QTemporaryDir m_pasta;
};

void TestHistoricoConsumo::initTestCase()
{
    const QString banco = testsupport::freshDatabase(QStringLiteral("historico_consumo"));
    testsupport::adminScript(banco, qEnvironmentVariable("VELTA_SOURCE_DIR")
                                        + QStringLiteral("/tests/purchasing/requests/fixture_consumo.sql"));
    // Requests whose numbers have different lengths, for the range search.
    testsupport::adminExec(banco, QStringLiteral(
        "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, data,"
        " codigo_material, quantidade, aprovado, data_aprovacao)"
        " VALUES (2019, 5, 95, current_date, 9502, 1, 'S', current_date), (2019, 10, 95, current_date, 9502, 1, 'S', current_date),"
        "        (2020, 1, 95, current_date, 9502, 1, 'S', current_date), (2025, 95011, 95, current_date - 200, 9502, 1, 'S', current_date)"));
    m_sessao.emplace(banco, HostOptions{.user = QStringLiteral("msilva")});
    m_escapados.emplace(m_erros);
    QVERIFY(m_pasta.isValid());
}

void TestHistoricoConsumo::cleanupTestCase()
{
    m_escapados.reset();
    m_sessao.reset();
}

void TestHistoricoConsumo::init()
{
    m_erros.clear();
}

void TestHistoricoConsumo::cleanup()
{
    QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    QCOMPARE(ModalDriver::problems(), 0);
}

QString TestHistoricoConsumo::pdf(const QList<ChaveSolicitacao> &chaves, int *paginas)
{
    static int n = 0;
    const QString caminho = m_pasta.filePath(QStringLiteral("historico_%1.pdf").arg(++n));
    TF_Rel_Historico_Consumo_Compras relatorio;
    relatorio.Abre(chaves);
    const int p = relatorio.ExportaPdf(caminho);
    if (paginas)
        *paginas = p;
    return caminho;
}

// Each request on its own page, in year and number order, with its
// material's six months (only those with issues, newest first), their sum
// over six, the material's minimum, the company's stock, the lead time, the
// latest purchases and the open requests of its own material.
void TestHistoricoConsumo::umaPaginaPorSolicitacao()
{
    int paginas = 0;
    const QString arquivo = pdf({{2025, 95003}, {2025, 95001}}, &paginas);
    QCOMPARE(paginas, 2);
    const QStringList texto = pdftools::pages(arquivo);
    QCOMPARE(texto.size(), 2);
    const QString p1 = juntaLinhas(texto.at(0)), p2 = juntaLinhas(texto.at(1));
    const QLocale pt(QStringLiteral("pt"));

    QVERIFY2(p1.contains(QStringLiteral("Solicitação de Compras")), qPrintable(p1));
    QVERIFY2(p1.contains(QStringLiteral("Solicitação: 2025/95001")), qPrintable(p1));
    QVERIFY(p1.contains(QStringLiteral("Empresa: (95) EMPRESA TESTE CONSUMO")));
    QVERIFY(p1.contains(QStringLiteral("Solicitante: ANA REQUISITANTE TESTE")));
    QVERIFY(p1.contains(QStringLiteral("9501 PARAFUSO SEXTAVADO M8 TESTE")));
    QVERIFY(p1.contains(QStringLiteral("Quantidade: 12.00 UN")));
    const QString consumo = mes(0, pt) + QStringLiteral(": 6.00 - ") + mes(1, pt) + QStringLiteral(": 10.00 - ")
                            + mes(3, pt) + QStringLiteral(": 30.00 - ") + mes(4, pt) + QStringLiteral(": 40.00 -");
    QVERIFY2(p1.contains(consumo), qPrintable(consumo + QLatin1Char('\n') + p1));
    QVERIFY(!p1.contains(QStringLiteral("500.00"))); // thirteen months back
    QVERIFY(p1.contains(QStringLiteral("Média de Consumo: 14.33")));
    QVERIFY(p1.contains(QStringLiteral("Est. Mínimo: 3.00")));
    QVERIFY(p1.contains(QStringLiteral("Qtd Estoque: 64.00")));
    QVERIFY(p1.contains(QStringLiteral("Lead Time: 7")));
    QVERIFY(p1.contains(QStringLiteral("95111222000195 FERRAGENS TESTE LTDA")));
    QVERIFY(p1.contains(QStringLiteral("10.00 2.50")));
    QVERIFY(p1.contains(QStringLiteral("Contato: CARLOS VENDAS Telefone: 4133339500 Ordem Compra: 2025/95501")));
    QVERIFY(p1.contains(QStringLiteral("PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2025/95001")));
    // The chart is drawn into the page: its legend and months are there.
    QVERIFY(p1.contains(QStringLiteral("Estoque mínimo")));

    QVERIFY(p2.contains(QStringLiteral("Solicitação: 2025/95003")));
    QVERIFY(p2.contains(QStringLiteral("PORCA SEM MOVIMENTO TESTE")));
    QVERIFY(p2.contains(QStringLiteral("Média de Consumo: 0.00")));
    QVERIFY(p2.contains(QStringLiteral("Est. Mínimo: 4.00")));
    QVERIFY(p2.contains(QStringLiteral("Qtd Estoque: 0.00")));
    QVERIFY(!p2.contains(QStringLiteral("FERRAGENS")));
    QVERIFY(!p2.contains(QStringLiteral("2025/95001")));
    QVERIFY(p2.contains(QStringLiteral("PEDIDOS SEM PROCESSO, SOLICITAÇÃO Nº:2025/95003")));
}

// Twelve months for the chart, oldest first, every month present.
void TestHistoricoConsumo::mesesDoGrafico()
{
    const QList<DadosConsumo::Mes> meses = DadosConsumo::leMeses(Database1(), 9501, 95);
    QCOMPARE(meses.size(), 12);
    QList<double> quantidades;
    for (const DadosConsumo::Mes &m : meses)
        quantidades << m.quantidade;
    QCOMPARE(quantidades, QList<double>({0, 0, 0, 0, 0, 0, 0, 40, 30, 0, 10, 6}));
    const QDate primeiro = QDate::currentDate().addMonths(-11);
    QCOMPARE(meses.first().mes, QDate(primeiro.year(), primeiro.month(), 1));
    // Without any movement: twelve months of zero, not an empty chart.
    const QList<DadosConsumo::Mes> semMovimento = DadosConsumo::leMeses(Database1(), 9502, 95);
    QCOMPARE(semMovimento.size(), 12);
    for (const DadosConsumo::Mes &m : semMovimento)
        QCOMPARE(m.quantidade, 0.0);
}

void TestHistoricoConsumo::pesquisa_data()
{
    QTest::addColumn<int>("inicio");  // days from today; 1000: empty
    QTest::addColumn<int>("fim");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("faixa"); // "ano/numero-ano/numero", empty sides open
    QTest::addColumn<QString>("esperado");  // found requests, or the message
    QTest::newRow("sem data inicial") << 1000 << 0 << "" << "" << "Data Inicial ou Data Final não pode ser nula !";
    QTest::newRow("fim antes do início") << 0 << -1 << "" << "" << "Data Inicial não pode ser maior que Data Final !";
    QTest::newRow("fim igual ao início") << 0 << 0 << "9502" << "" << "2019/5,2019/10,2020/1,2025/95003";
    QTest::newRow("faixa pelo par ano e número") << 0 << 0 << "9502" << "2019/5-2019/10" << "2019/5,2019/10";
    QTest::newRow("faixa de limites iguais") << 0 << 0 << "" << "2025/95001-2025/95001" << "2025/95001";
    QTest::newRow("período de seis meses") << -210 << 0 << "9502" << "2025/95003-2025/95011" << "2025/95003,2025/95011";
}

// The print form's search: the dates are required and ordered, the request
// range compares year and number as a pair (a short number is not a long one).
void TestHistoricoConsumo::pesquisa()
{
    QFETCH(int, inicio);
    QFETCH(int, fim);
    QFETCH(QString, material);
    QFETCH(QString, faixa);
    QFETCH(QString, esperado);
    TF_Historico_Consumo_Compras form;
    const QDate hoje = QDate::currentDate();
    if (inicio != 1000)
        form.DateEdit1->setText(hoje.addDays(inicio).toString(QStringLiteral("dd/MM/yyyy")));
    form.DateEdit2->setText(hoje.addDays(fim).toString(QStringLiteral("dd/MM/yyyy")));
    form.Edit1->setText(material);
    form.Edit2->setText(QStringLiteral("95"));
    if (!faixa.isEmpty()) {
        const QStringList lados = faixa.split(QLatin1Char('-'));
        form.Edit_Ano_Sol_Inicial->setText(lados.at(0).section(QLatin1Char('/'), 0, 0));
        form.Edit_Numero_Sol_Inicial->setText(lados.at(0).section(QLatin1Char('/'), 1, 1));
        form.Edit_Ano_Sol_Final->setText(lados.at(1).section(QLatin1Char('/'), 0, 0));
        form.Edit_Numero_Sol_Final->setText(lados.at(1).section(QLatin1Char('/'), 1, 1));
    }
    QString mensagem;
    const bool recusada = esperado.endsWith(QLatin1Char('!'));
    {
        ModalDriver driver;
        if (recusada)
            driver.next(ModalDriver::press(QMessageBox::Ok, &mensagem));
        form.SpeedButton2->click();
        QVERIFY(driver.finished());
    }
    if (recusada) {
        QCOMPARE(mensagem, esperado);
        QVERIFY(!form.Q_Solicitacao->active());
        QVERIFY(!form.Button1->isEnabled());
        return;
    }
    QStringList achadas;
    db::Query &q = *form.Q_Solicitacao;
    for (q.first(); !q.eof(); q.next())
        achadas << q.field(QStringLiteral("ANO_SOLICITACAO")).asString() + QLatin1Char('/')
                       + q.field(QStringLiteral("NUMERO_SOLICITACAO")).asString();
    QCOMPARE(achadas.join(QLatin1Char(',')), esperado);
    form.Button1->click();
    QCOMPARE(form.Selecionadas().size(), achadas.size());
}

// The request selection's way in: the named requests previewed, or nothing
// when none of them can be read.
void TestHistoricoConsumo::visualiza()
{
    int paginas = -1;
    {
        ModalDriver driver;
        driver.on(QStringLiteral("F_Preview"), [&](QWidget *w) {
            paginas = w->findChild<report::PreviewWidget *>()->pageCount();
            qobject_cast<QDialog *>(w)->reject();
        });
        QCOMPARE(VisualizaHistoricoConsumo({{2025, 95001}, {2025, 95002}, {2025, 99999}}), 2);
        QVERIFY(driver.finished());
    }
    QCOMPARE(paginas, 2);
    QCOMPARE(VisualizaHistoricoConsumo({{2025, 99999}}), 0);
    m_sessao->loginAs(QStringLiteral("acosta"));
    const int outraEmpresa = VisualizaHistoricoConsumo({{2025, 95001}});
    m_sessao->loginAs(QStringLiteral("msilva"));
    QCOMPARE(outraEmpresa, 0);
}

// The first page as PNG, in Portuguese and English.
void TestHistoricoConsumo::aparencia()
{
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    QDir().mkpath(pasta);
    for (const auto &par : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
        const int idioma = par.first;
        const QString sufixo = QLatin1String(par.second);
        idiomas->setActiveLanguage(idioma);
        QApplication::processEvents();
        const QString arquivo = pdf({{2025, 95001}});
        const QString png = pdftools::png(arquivo, 1, 90);
        const QString destino = pasta + QStringLiteral("/historico_consumo_%1.png").arg(sufixo);
        QFile::remove(destino);
        QVERIFY(QFile::copy(png, destino));
    }
    idiomas->setActiveLanguage(1);
    QApplication::processEvents();
}

QTEST_MAIN(TestHistoricoConsumo)
#include "tst_historico_consumo.moc"
