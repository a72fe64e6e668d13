// The request view on a real server: the record set narrowed to one request
// and its states, the nine figures the server computes, the names beside the
// codes, the consumption classification, the chart's months, the read-only
// opening, and attachments opened only from the private folder.
#include "purchasing/requests/DetalheSolicitacao.h"
#include "purchasing/requests/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "purchasing/requests/U_Solicitacao_Compra2_Novo.h"
#include "reports/consumption/GraficoConsumo.h"

#include "framework/controls/DBEdit.h"
#include "library/PrivateFiles.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"
#include "ui/DataGrid.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QChart>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <optional>

using testsupport::ModalDriver;

namespace {

// Receives what the workspace hands to the desktop.
class Desktop : public QObject {
    Q_OBJECT
public:
    Desktop() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~Desktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList abertos;
public slots:
    void abre(const QUrl &url) { abertos << url.toLocalFile(); }
};

QStringList figuras(const TF_Detalhe_Solicitacao_Compra2_Novo &t)
{
    QStringList f;
    for (const QLineEdit *e : {t.E_Atual, t.E_Minimo, t.E_Maximo, t.E_MesAtual, t.E_MesAnterior, t.E_ConsumoMedio,
                               t.E_SolicitacoesPendentes, t.E_OrdensPendentes, t.E_UltimaCompra})
        f << e->text();
    return f;
}

} // namespace

class TestDetalheSolicitacao : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void estados_data();
    void estados();
    void figurasDoServidor();
    void figurasZeradas_data();
    void figurasZeradas();
    void classificacao_data();
    void classificacao();
    void outraEmpresaNaoAparece();
    void anexos();
    void aparencia();

private:
    // Opens the request's view as the request selection does and runs the
    // check on it while it is shown; false when the view never showed.
    bool abre(int numero, const std::function<void(TF_Detalhe_Solicitacao_Compra2_Novo &)> &verifica,
              int empresa = 95);

    std::optional<testsupport::BuyerSession> m_sessao;
    std::optional<testsupport::EscapedErrors> m_escapados;
    QStringList m_erros;
};

void TestDetalheSolicitacao::initTestCase()
{
    const QString banco = testsupport::freshDatabase(QStringLiteral("detalhe_solicitacao"));
    testsupport::adminScript(banco, qEnvironmentVariable("VELTA_SOURCE_DIR")
                                        + QStringLiteral("/tests/purchasing/requests/fixture_consumo.sql"));
    m_sessao.emplace(banco, HostOptions{.user = QStringLiteral("msilva")});
    m_escapados.emplace(m_erros);
}

void TestDetalheSolicitacao::cleanupTestCase()
{
    m_escapados.reset();
    m_sessao.reset();
}

void TestDetalheSolicitacao::init()
{
    m_erros.clear();
}

void TestDetalheSolicitacao::cleanup()
{
    QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    QCOMPARE(ModalDriver::problems(), 0);
}

bool TestDetalheSolicitacao::abre(int numero, const std::function<void(TF_Detalhe_Solicitacao_Compra2_Novo &)> &verifica,
                                  int empresa)
{
    bool visto = false;
    ModalDriver driver;
    driver.on(QStringLiteral("F_Detalhe_Solicitacao_Compra2_Novo"), [&](QWidget *w) {
        visto = true;
        auto &t = *qobject_cast<TF_Detalhe_Solicitacao_Compra2_Novo *>(w);
        verifica(t);
        t.B_Sair->click();
    });
    MostraDetalheSolicitacao(empresa, 2025, numero);
    return visto;
}

// The record set keeps a request in the states switched on; the company 0
// takes every company.
void TestDetalheSolicitacao::estados_data()
{
    QTest::addColumn<QString>("ligados");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("esperadas");
    QTest::newRow("aprovadas da empresa") << "APROVADA" << 95 << "95001,95002,95003,95004";
    QTest::newRow("aprovadas de todas") << "APROVADA" << 0 << "95001,95002,95003,95004";
    QTest::newRow("aprovadas de outra") << "APROVADA" << 2 << "";
    // The fixture's 95006 is in a process without order, 95007 was ordered,
    // 95008 awaits approval, 95009 was refused; 95010 (refused, written off)
    // and 95005 (approved without a date) are in no state.
    QTest::newRow("em compra") << "EM_COMPRA" << 95 << "95006";
    QTest::newRow("compradas") << "COMPRADA" << 95 << "95007";
    QTest::newRow("aguardando") << "AGUARDANDO" << 95 << "95008";
    QTest::newRow("não aprovadas") << "NAO_APROVADA" << 95 << "95009";
    QTest::newRow("todos os estados")
        << "AGUARDANDO,APROVADA,NAO_APROVADA,EM_COMPRA,COMPRADA" << 95
        << "95001,95002,95003,95004,95006,95007,95008,95009";
}

void TestDetalheSolicitacao::estados()
{
    QFETCH(QString, ligados);
    QFETCH(int, empresa);
    QFETCH(QString, esperadas);
    TF_Solicitacao_Compra2_Novo lista;
    db::Query &q = *lista.Q_Solicitacao_Compra;
    q.add(QStringLiteral("AND S.NUMERO_SOLICITACAO BETWEEN 95001 AND 95010 ORDER BY S.NUMERO_SOLICITACAO"));
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    for (const QString &estado : ligados.split(QLatin1Char(',')))
        q.param(estado).setAsString(QStringLiteral("S"));
    q.open();
    QStringList achadas;
    for (q.first(); !q.eof(); q.next())
        achadas << q.field(QStringLiteral("NUMERO_SOLICITACAO")).asString();
    QCOMPARE(achadas.join(QLatin1Char(',')), esperadas);
}

// The nine figures as the server computes them for the request's material
// in its warehouse (the material's own when the request names none), the
// names beside the codes, and the chart of twelve months with the empty
// ones as zero.
void TestDetalheSolicitacao::figurasDoServidor()
{
    QVERIFY(abre(95001, [&](TF_Detalhe_Solicitacao_Compra2_Novo &t) {
        QCOMPARE(t.windowTitle(), QStringLiteral("Detalhe Solicitação de Compra"));
        QCOMPARE(figuras(t), QStringList({"64.00", "5.00", "200.00", "6.00", "10.00", "13.33", "7.00", "1.00", "2.50"}));
        for (QLineEdit *e : {t.E_Atual, t.E_UltimaCompra})
            QVERIFY(e->alignment() & Qt::AlignRight);
        QVERIFY(t.SB_SolicitacoesPendentes->isVisibleTo(&t));
        QVERIFY(!t.SB_SolicitacoesPendentes->isEnabled());

        QCOMPARE(t.DBEdit_Numero->text(), QStringLiteral("95001"));
        QCOMPARE(t.DBEdit_NomeMaterial->text(), QStringLiteral("PARAFUSO SEXTAVADO M8 TESTE"));
        QCOMPARE(t.Edit_Empresa->text(), QStringLiteral("EMPRESA TESTE CONSUMO"));
        QCOMPARE(t.Edit_Funcionario->text(), QStringLiteral("ANA REQUISITANTE TESTE"));
        QCOMPARE(t.Edit_Almoxarifado->text(), QString());
        QCOMPARE(t.Edit_ObjetoCusto->text(), QStringLiteral("MANUTENÇÃO PREDIAL TESTE"));
        QCOMPARE(t.Edit_Empenho->text(), QStringLiteral("MATERIAL DE CONSUMO TESTE"));
        QCOMPARE(t.Edit_OrdemServico->text(), QStringLiteral("TROCA DE TELHAS DO GALPÃO 2"));
        QCOMPARE(t.DBDateEdit1->date(), QDate::currentDate());
        QCOMPARE(t.DBMemo_Observacao->toPlainText(), QStringLiteral("PARA A COBERTURA DO GALPÃO 2"));
        QVERIFY(t.RB_AplicacaoDireta->isChecked());
        QVERIFY(!t.RB_Estoque->isChecked());
        QVERIFY(t.DBCheckBox_Prioridade->isChecked());

        // Read only: nothing takes input but the memos' scrolling and the attachments.
        QVERIFY(!t.B_Novo->isVisibleTo(&t) && !t.B_Grava->isVisibleTo(&t));
        QVERIFY(t.B_Sair->isEnabled());
        QVERIFY(t.DBEdit_Material->isReadOnly());
        QVERIFY(!t.SB_Empresa->isEnabled() && !t.SB_Funcionario->isEnabled() && !t.SB_ObjetoCusto->isEnabled());
        QVERIFY(!t.DBRadioGroup1->isEnabled() && !t.DBCheckBox_Prioridade->isEnabled());
        QVERIFY(t.DBMemo_Observacao->isEnabled() && t.DBMemo_Observacao->isReadOnly());
        QVERIFY(!t.B_AdicionaAnexo->isEnabled() && !t.B_ExcluiAnexo->isEnabled());
        QVERIFY(t.B_VisualizaAnexo->isEnabled() && t.DBGrid_Anexos->isEnabled() && t.DBGrid_Anexos->isReadOnly());
        QVERIFY(!t.GB_OrdemServico->isEnabled());
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));

        // The chart: twelve months, oldest first, the empty ones as zero; the two stock lines.
        QChart *chart = t.GraficoConsumo1->chart();
        const auto series = chart->series();
        QCOMPARE(series.size(), 3);
        QBarSet *barras = qobject_cast<QBarSeries *>(series.at(0))->barSets().at(0);
        QList<double> meses;
        for (int i = 0; i < barras->count(); ++i)
            meses << barras->at(i);
        QCOMPARE(meses, QList<double>({0, 0, 0, 0, 0, 0, 0, 40, 30, 0, 10, 6}));
        QCOMPARE(qobject_cast<QLineSeries *>(series.at(1))->at(0).y(), 64.0);
        QCOMPARE(qobject_cast<QLineSeries *>(series.at(2))->at(1).y(), 5.0);
    }));
}

// Without material, or without an active stock row of it, every figure is zero.
void TestDetalheSolicitacao::figurasZeradas_data()
{
    QTest::addColumn<int>("numero");
    QTest::newRow("sem material") << 95004;
    QTest::newRow("sem linha de estoque ativa") << 95003;
    QTest::newRow("em nenhum estado") << 95005;
}

void TestDetalheSolicitacao::figurasZeradas()
{
    QFETCH(int, numero);
    QVERIFY(abre(numero, [&](TF_Detalhe_Solicitacao_Compra2_Novo &t) {
        QCOMPARE(figuras(t), QStringList(9, QStringLiteral("0.00")));
        QVERIFY(!t.SB_SolicitacoesPendentes->isVisibleTo(&t));
        QBarSet *barras = qobject_cast<QBarSeries *>(t.GraficoConsumo1->chart()->series().at(0))->barSets().at(0);
        for (int i = 0; i < barras->count(); ++i)
            QCOMPARE(barras->at(i), 0.0);
        // A request in no state shows an empty record.
        if (numero == 95005)
            QCOMPARE(t.DBEdit_Numero->text(), QString());
    }));
}

// The account's caption and the classification box follow the unified chart
// of accounts and the request's type.
void TestDetalheSolicitacao::classificacao_data()
{
    QTest::addColumn<int>("unificado");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<bool>("caixa");
    QTest::newRow("sem plano unificado, aplicação direta") << 0 << 95001 << "Empenho" << true;
    QTest::newRow("sem plano unificado, estoque") << 0 << 95002 << "Empenho" << true;
    QTest::newRow("plano unificado, aplicação direta") << 1 << 95001 << "Conta Contábil" << true;
    QTest::newRow("plano unificado, estoque") << 1 << 95002 << "Conta Contábil" << false;
}

void TestDetalheSolicitacao::classificacao()
{
    QFETCH(int, unificado);
    QFETCH(int, numero);
    QFETCH(QString, rotulo);
    QFETCH(bool, caixa);
    m_sessao->admin(QStringLiteral("UPDATE velta.config_velta SET plano_contas_unificado = %1").arg(unificado));
    QVERIFY(abre(numero, [&](TF_Detalhe_Solicitacao_Compra2_Novo &t) {
        QCOMPARE(t.L_Empenho->text(), rotulo);
        QCOMPARE(t.GB_Classificacao->isVisibleTo(&t), caixa);
        QCOMPARE(t.height(), caixa ? 660 : 660 - t.GB_Classificacao->height());
    }));
    m_sessao->admin(QStringLiteral("UPDATE velta.config_velta SET plano_contas_unificado = 0"));
}

// A buyer who may not work with the request's company finds nothing, even
// when the opener names the company.
void TestDetalheSolicitacao::outraEmpresaNaoAparece()
{
    m_sessao->loginAs(QStringLiteral("acosta"));
    const bool visto = abre(95001, [&](TF_Detalhe_Solicitacao_Compra2_Novo &t) {
        QCOMPARE(t.DBEdit_Numero->text(), QString());
        QCOMPARE(t.Q_Anexos->recordCount(), 0);
        QCOMPARE(figuras(t), QStringList(9, QStringLiteral("0.00")));
    });
    m_sessao->loginAs(QStringLiteral("msilva"));
    QVERIFY(visto);
}

// Each attachment opens from a folder of its own inside the private folder,
// under its plain name, never over another one of the same name; a script is
// never handed to the desktop.
void TestDetalheSolicitacao::anexos()
{
    Desktop desktop;
    QString aviso;
    QVERIFY(abre(95001, [&](TF_Detalhe_Solicitacao_Compra2_Novo &t) {
        QCOMPARE(t.Q_Anexos->recordCount(), 3);
        t.Q_Anexos->setRecNo(0);
        t.B_VisualizaAnexo->click();
        t.Q_Anexos->setRecNo(1);
        t.VisualizaAnexo1->trigger(); // the list's context menu
        t.Q_Anexos->setRecNo(2);
        ModalDriver mensagem({ModalDriver::press(QMessageBox::Ok, &aviso)});
        t.B_VisualizaAnexo->click();
    }));
    QCOMPARE(desktop.abertos.size(), 2);
    const QString pasta = QDir(velta::PrivateFiles::folder()).canonicalPath();
    for (const QString &caminho : desktop.abertos) {
        QVERIFY2(QFileInfo(caminho).canonicalFilePath().startsWith(pasta + QLatin1Char('/')), qPrintable(caminho));
        QCOMPARE(QFileInfo(caminho).fileName(), QStringLiteral("especificacao.txt"));
        QVERIFY(!(QFile::permissions(caminho)
                  & (QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther | QFile::ReadGroup | QFile::ReadOther)));
    }
    QVERIFY(desktop.abertos.at(0) != desktop.abertos.at(1));
    QFile primeiro(desktop.abertos.at(0)), segundo(desktop.abertos.at(1));
    QVERIFY(primeiro.open(QIODevice::ReadOnly) && segundo.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(primeiro.readAll()), QStringLiteral("Revisão 1"));
    QCOMPARE(QString::fromUtf8(segundo.readAll()), QStringLiteral("Revisão 2"));
    QVERIFY2(aviso.contains(QStringLiteral("atualiza.sh")) && aviso.contains(QStringLiteral("programa")),
             qPrintable(aviso));
}

// The view as a buyer sees it, in Portuguese and English.
void TestDetalheSolicitacao::aparencia()
{
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    QDir().mkpath(pasta);
    for (const auto &par : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
        const int idioma = par.first;
        const QString sufixo = QLatin1String(par.second);
        idiomas->setActiveLanguage(idioma);
        QApplication::processEvents();
        QVERIFY(abre(95001, [&](TF_Detalhe_Solicitacao_Compra2_Novo &t) {
            QTest::qWait(50);
            QVERIFY(t.grab().save(pasta + QStringLiteral("/detalhe_solicitacao_%1.png").arg(sufixo)));
            t.PageControl1->setCurrentWidget(t.TS_Anexos);
            QTest::qWait(20);
            QVERIFY(t.grab().save(pasta + QStringLiteral("/detalhe_solicitacao_anexos_%1.png").arg(sufixo)));
        }));
    }
    idiomas->setActiveLanguage(1);
    QApplication::processEvents();
}

QTEST_MAIN(TestDetalheSolicitacao)
#include "tst_detalhe_solicitacao.moc"
