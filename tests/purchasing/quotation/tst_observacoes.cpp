// The observations of a participant and the extension history on real
// windows and the real server: the logged changes of its items (the
// portal's shown as the supplier's), a remark written at once and by itself,
// no row added, the proposal's observation saved before the conference
// report prints it, a closed participant only read, and the history of a
// quotation newest first with blank values as 0.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "purchasing/quotation/U_CotacaoCompraHistorico.h"
#include "purchasing/quotation/U_CotacaoCompraObservacao.h"
#include "support/ModalDriver.h"
#include "support/pdf/pdftools.h"
#include "ui/DataGrid.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// The build folder and not the temporary one, so the images and reports are still there to look at
// after the run.
QString pasta()
{
    return qEnvironmentVariable("VELTA_BINARY_DIR") + QStringLiteral("/tests/purchasing/quotation");
}

// Takes the text the grid displays, not the stored value. That is how the tests see VELTA_WEB as
// Fornecedor, a blank as 0 and a long remark cut short. The column is found by field name, so its
// position does not matter.
QString texto(ui::DataGrid *g, int linha, const char *campo)
{
    return g->dataModel()->displayText(linha, g->dataModel()->columnOf(QLatin1String(campo)));
}

// The set-up stores it behind 250 letters, just past what the grid shows. The leading space is
// part of the text and is compared too.
const QString kCauda = QStringLiteral(" FIM DO TEXTO LONGO ESCRITO FORA DAQUI");

} // namespace

// One database with two processes and one detail screen serve all the tests. The observation
// window is modal and opened from the participant's button, so the checks run in a ModalDriver
// handler that copies what it sees into variables of the test; most of these are compared after
// the window has closed. The extension history needs no detail screen and is opened by itself. The
// first test changes the remarks and the observation of 98101, and the others do not read those.
class TestObservacoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void historicoEObservacoes();
    void participanteEncerrado();
    void historicoProrrogacao();

private:
    bool abre(int processo, const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
    {
        return abreProcesso(*m_tela, *m_lista, processo, verifica);
    }
    // Returns the stored remark, in full. It can search by user alone because the set-up logs one
    // change per user in 98101. The set-up does not fill the participant's key in the log rows, so
    // the join relies on the database doing it.
    QString log(const QString &usuario) const
    {
        return m_banco
            .valor(QStringLiteral("SELECT L.observacao FROM velta_mat.cotacao_compra_material_log L"
                                  "  JOIN velta_mat.cotacao_compra_fornecedor CF"
                                  "    ON CF.id_cotacao_compra_fornecedor = L.id_cotacao_compra_fornecedor"
                                  "  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra"
                                  " WHERE C.numero_processo = 98101 AND L.usuario = '%1'")
                       .arg(usuario))
            .toString();
    }

    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
    QTemporaryDir m_dir;
};

void TestObservacoes::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_banco.abre(QStringLiteral("observacoes_historico"));
    // 98101: the first participant's items changed by the portal and two
    // buyers, one remark longer than the grid shows. 98102: its first
    // participant closed, nothing logged.
    m_banco.processo(98101, 2, QStringLiteral("'{{100,100},{120,110}}'"));
    // The text goes on past the prices with a second list, the closed flags by participant: 1
    // closes the first and 0 leaves the second open.
    m_banco.processo(98102, 2, QStringLiteral("'{{100},{120}}'::numeric[], '{1,0}'"));
    // Both processes get the two observations, but only 98101 gets logged changes, so 98102 can
    // show a report without that section. The long remark is built by the server as 250 letters
    // followed by kCauda. The extension history is inserted as 5, 6 and 4 March, out of order, so
    // that newest first has to come from the window's own sorting. One old value is a blank and
    // one new value is null, the two cases that must show as 0.
    m_banco.admin(QStringLiteral(R"SQL(
UPDATE velta_mat.cotacao_compra_fornecedor CF
   SET observacao = 'PROPOSTA COM FRETE INCLUSO', observacao_fornecedor = 'ENTREGA EM DUAS REMESSAS'
  FROM velta_mat.cotacao_compra C
 WHERE C.id_cotacao_compra = CF.id_cotacao_compra AND C.numero_processo IN (98101, 98102) AND CF.ordem = 1;
INSERT INTO velta_mat.cotacao_compra_material_log (id_cotacao_compra_material, data_alteracao, usuario, nome_campo,
                                                   valor_anterior, valor_atual, observacao)
SELECT CM.id_cotacao_compra_material, x.data, x.usuario, x.campo, x.antes, x.depois, x.obs
  FROM velta_mat.cotacao_compra_material CM
  JOIN velta_mat.cotacao_compra_fornecedor CF ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor
  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra
  JOIN (VALUES (96001, timestamp '2024-03-02 10:00', 'VELTA_WEB', 'VALOR_UNITARIO', '10', '9.5', NULL),
               (96001, timestamp '2024-03-03 11:30', 'MSILVA', 'PRAZO_ENTREGA', '10', '12',
                repeat('A', 250) || ')SQL") + kCauda + QStringLiteral(R"SQL('),
               (96002, timestamp '2024-03-04 09:15', 'ACOSTA', 'MARCA', 'MARCA F1', 'MARCA NOVA', NULL))
       AS x(material, data, usuario, campo, antes, depois, obs) ON x.material = CM.codigo_material
 WHERE C.numero_processo = 98101 AND CF.ordem = 1;
INSERT INTO velta_mat.hist_alt_cotacao_compra (id_cotacao_compra, data_alteracao, usuario, nome_campo,
                                               valor_anterior, valor_atual)
SELECT C.id_cotacao_compra, x.data, x.usuario, x.campo, x.antes, x.depois
  FROM velta_mat.cotacao_compra C
  CROSS JOIN (VALUES (timestamp '2024-03-05 08:00', 'MSILVA', 'PRAZO_ENTREGA', ' ', '15'),
                     (timestamp '2024-03-06 08:00', 'VELTA_WEB', 'PRAZO_ENTREGA', '15', '20'),
                     (timestamp '2024-03-04 08:00', 'ACOSTA', 'ID_CONDICAO_PAGAMENTO_COMPRA', '3', NULL))
       AS x(data, usuario, campo, antes, depois)
 WHERE C.numero_processo = 98101;
)SQL"));
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestObservacoes::cleanupTestCase()
{
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
    // The counter is not reset between the tests here, so this one check covers the whole run.
    QCOMPARE(ModalDriver::problems(), 0);
}

void TestObservacoes::init()
{
    m_banco.erros.clear();
}

void TestObservacoes::historicoEObservacoes()
{
    QStringList linhas;
    QString titulo, relatorio;
    // A count is never negative, so -1 shows that the handler did not get as far as setting it.
    int depoisDaSeta = -1, logs = -1;
    const QString pdf = m_dir.filePath(QStringLiteral("conferencia.pdf"));
    QVERIFY(abre(98101, [&](TF_CotacaoCompraDetalhe &t) {
        auto *botao = t.findChild<QToolButton *>(QStringLiteral("btnObservacao_1"));
        QVERIFY(botao && botao->isEnabled());
        ModalDriver modal;
        // Registered before the button is clicked, since click does not return until the modal
        // window is closed.
        modal.on(QStringLiteral("F_CotacaoCompraObservacao"), [&](QWidget *w) {
            auto *d = static_cast<TF_CotacaoCompraObservacao *>(w);
            // Widgets get the keyboard focus only in an active window, and the remark is written
            // when the focus leaves the grid, so the window is made active by hand.
            QApplication::setActiveWindow(d);
            titulo = d->windowTitle();
            ui::DataGrid *g = d->DBGrid1;
            // For the remark only its length is kept: 250 for the long one, which proves the cut,
            // and 0 for the changes without any.
            for (int i = 0; i < g->model()->rowCount(); ++i)
                linhas << texto(g, i, "NOME_MATERIAL") + QLatin1Char('|') + texto(g, i, "USUARIO") +
                              QLatin1Char('|') + texto(g, i, "NOME_CAMPO") + QLatin1Char('|') +
                              QString::number(texto(g, i, "OBSERVACAO").size());
            // A remark on the buyer's change, and the long one's shown part replaced.
            const int obs = g->dataModel()->columnOf(QStringLiteral("OBSERVACAO"));
            g->setFocus();
            // Each row is made current before its remark is set, the way a user reaches it. Row 2
            // is the brand changed by ACOSTA and row 1 the delivery time changed by MSILVA.
            g->setCurrentIndex(g->model()->index(2, obs));
            QVERIFY(g->model()->setData(g->model()->index(2, obs), QStringLiteral("CONFERIDO COM O FORNECEDOR")));
            g->setCurrentIndex(g->model()->index(1, obs));
            QVERIFY(g->model()->setData(g->model()->index(1, obs), QStringLiteral("PRAZO ACEITO")));
            // The down arrow on the last row adds nothing.
            g->setCurrentIndex(g->model()->index(2, obs));
            QTest::keyClick(g, Qt::Key_Down);
            depoisDaSeta = g->model()->rowCount();
            d->DBMemo1->setFocus(); // leaving the grid writes the remark
            // Counted after the remarks are written and compared with the count at the end, so
            // neither the observation nor the reports may add a row to the log.
            logs = m_banco.valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_compra_material_log")).toInt();
            // Only typed, with no save button pressed. The report that follows must store it
            // first, or it would print the old observation.
            d->DBMemo1->setPlainText(QStringLiteral("FRETE INCLUSO ATE A PORTARIA"));
            d->GravaRelatorioPdf(pdf);
            // A maximized window does not keep a size given to it, so it is set to normal before
            // the resize.
            w->setWindowState(Qt::WindowNoState);
            w->resize(1000, 560);
            g->scrollTo(g->model()->index(0, 0));
            auto *idiomas = DataModule_Library->siLangDispatcher_Main;
            for (auto [idioma, sufixo] : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
                idiomas->setActiveLanguage(idioma);
                // The language change arrives as an event, so it must be handled before the window
                // is drawn into the image.
                QApplication::processEvents();
                QVERIFY(w->grab().save(pasta() + QStringLiteral("/observacoes_%1.png").arg(QLatin1String(sufixo))));
                const QString copia = pasta() + QStringLiteral("/conferencia_%1.pdf").arg(QLatin1String(sufixo));
                QFile::remove(copia);
                d->GravaRelatorioPdf(copia);
                // QFile::rename does not replace an existing file, so the image of an earlier run
                // has to go first.
                QFile::remove(pasta() + QStringLiteral("/conferencia_%1.png").arg(QLatin1String(sufixo)));
                QVERIFY(QFile::rename(pdftools::png(copia, 1, 80),
                                      pasta() + QStringLiteral("/conferencia_%1.png").arg(QLatin1String(sufixo))));
            }
            // Back to Portuguese before closing, as the screen and the later tests share this
            // language setting.
            idiomas->setActiveLanguage(1);
            w->close();
        });
        botao->click();
        QVERIFY(modal.finished());
    }));
    QCOMPARE(m_banco.erros, QStringList());
    QCOMPARE(titulo, QStringLiteral("Observações e Histórico - ALFA FERRAGENS LTDA"));
    // The supplier's own change comes first with its user shown as Fornecedor, while the buyers
    // keep their names.
    QCOMPARE(linhas, (QStringList{QStringLiteral("ARRUELA LISA ZINCADA 1/4|Fornecedor|VALOR_UNITARIO|0"),
                                  QStringLiteral("ARRUELA LISA ZINCADA 1/4|MSILVA|PRAZO_ENTREGA|250"),
                                  QStringLiteral("BROCA AÇO RÁPIDO 8MM|ACOSTA|MARCA|0")}));
    QCOMPARE(depoisDaSeta, 3);
    QCOMPARE(logs, m_banco.valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_compra_material_log")).toInt());
    QCOMPARE(log(QStringLiteral("ACOSTA")), QStringLiteral("CONFERIDO COM O FORNECEDOR"));
    // The part the grid did not show is kept.
    QCOMPARE(log(QStringLiteral("MSILVA")), QStringLiteral("PRAZO ACEITO") + kCauda);
    // The observation was saved before it printed.
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT CF.observacao FROM velta_mat.cotacao_compra_fornecedor CF"
                                          "  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra"
                                          " WHERE C.numero_processo = 98101 AND CF.ordem = 1"))
                 .toString(),
             QStringLiteral("FRETE INCLUSO ATE A PORTARIA"));
    QVERIFY(pdftools::info(pdf).landscape());
    // The pages are joined and every run of spaces and line breaks becomes one space, so a text
    // that wraps in the report is still found. On a failure the whole text is printed with the
    // words that were missing.
    relatorio = pdftools::pages(pdf).join(QLatin1Char(' ')).simplified();
    for (const QString &esperado :
         {QStringLiteral("Observações e Histórico do Processo 2024/98101"), QStringLiteral("Fornecedor: ALFA FERRAGENS LTDA"),
          QStringLiteral("Histórico Alterações Materiais"), QStringLiteral("Fornecedor"), QStringLiteral("PRAZO ACEITO"),
          QStringLiteral("FIM DO TEXTO LONGO"), QStringLiteral("CONFERIDO COM O FORNECEDOR"),
          QStringLiteral("Observações Proposta"), QStringLiteral("FRETE INCLUSO ATE A PORTARIA"),
          QStringLiteral("Observações Fornecedor"), QStringLiteral("ENTREGA EM DUAS REMESSAS"), QStringLiteral("Pag.: 1")})
        QVERIFY2(relatorio.contains(esperado), qPrintable(esperado + QStringLiteral(" in\n") + relatorio));
}

void TestObservacoes::participanteEncerrado()
{
    // Each starts as the opposite of what is expected, so the test fails if the handler never
    // runs.
    bool grava = true, grade = false, memo = false;
    QString relatorio;
    const QString pdf = m_dir.filePath(QStringLiteral("encerrado.pdf"));
    QVERIFY(abre(98102, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on(QStringLiteral("F_CotacaoCompraObservacao"), [&](QWidget *w) {
            auto *d = static_cast<TF_CotacaoCompraObservacao *>(w);
            grava = d->B_Grava->isEnabled();
            grade = d->DBGrid1->isReadOnly();
            memo = d->DBMemo1->isReadOnly();
            // The report must work for a closed participant too, although nothing in the window
            // can be changed.
            d->GravaRelatorioPdf(pdf);
            w->close();
        });
        t.findChild<QToolButton *>(QStringLiteral("btnObservacao_1"))->click();
        QVERIFY(modal.finished());
    }));
    QCOMPARE(m_banco.erros, QStringList());
    QVERIFY(!grava);
    QVERIFY(grade);
    QVERIFY(memo);
    relatorio = pdftools::pages(pdf).join(QLatin1Char(' ')).simplified();
    // With nothing logged the whole section is left out, title included, while both observations
    // are still printed.
    QVERIFY(!relatorio.contains(QStringLiteral("Histórico Alterações Materiais")));
    QVERIFY(relatorio.contains(QStringLiteral("Observações Proposta")));
    QVERIFY(relatorio.contains(QStringLiteral("PROPOSTA COM FRETE INCLUSO")));
    QVERIFY(relatorio.contains(QStringLiteral("Observações Fornecedor")));
}

void TestObservacoes::historicoProrrogacao()
{
    // Built without the list or the detail screen: the key of the process is all it is given.
    TF_CotacaoCompraHistorico historico;
    historico.abre(m_banco.valor(QStringLiteral("SELECT id_cotacao_compra FROM velta_mat.cotacao_compra"
                                                " WHERE numero_processo = 98101")));
    QStringList linhas;
    for (int i = 0; i < historico.DBGrid1->model()->rowCount(); ++i)
        linhas << texto(historico.DBGrid1, i, "USUARIO") + QLatin1Char('|') + texto(historico.DBGrid1, i, "NOME_CAMPO") +
                      QLatin1Char('|') + texto(historico.DBGrid1, i, "VALOR_ANTERIOR") + QLatin1Char('|') +
                      texto(historico.DBGrid1, i, "VALOR_ATUAL");
    // The order is 6, 5 and 4 March. The blank before 15 and the null after 3 both show as 0, and
    // the portal's user is again Fornecedor.
    QCOMPARE(linhas, (QStringList{QStringLiteral("Fornecedor|PRAZO_ENTREGA|15|20"),
                                  QStringLiteral("MSILVA|PRAZO_ENTREGA|0|15"),
                                  QStringLiteral("ACOSTA|ID_CONDICAO_PAGAMENTO_COMPRA|3|0")}));
    // The rows were read from the model before this; the window is shown, and not modally, only
    // for the two images.
    historico.show();
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    for (auto [idioma, sufixo] : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
        idiomas->setActiveLanguage(idioma);
        QApplication::processEvents();
        QVERIFY(historico.grab().save(pasta() + QStringLiteral("/historico_%1.png").arg(QLatin1String(sufixo))));
    }
    // The setting belongs to the whole program and not to this window, so it is put back before
    // the test ends.
    idiomas->setActiveLanguage(1);
    historico.close();
}

QTEST_MAIN(TestObservacoes)
#include "tst_observacoes.moc"
