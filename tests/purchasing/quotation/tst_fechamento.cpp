// Closing a purchase on real windows and the real server: the refusals of
// "&Fechar Compra" / "&Reabrir Compra", the orders committed before the
// closing dialog shows them, the dialog's orders, totals and instalments,
// releasing them (refused by a cent), undoing the closing with its audit
// entry, an instalment's due date within and outside the tolerance, and the
// payment conditions' list and record windows.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "finance/payment/U_CondicaoPagamentoCompra.h"
#include "finance/payment/U_CondicaoPagamentoCompraDetalhe.h"
#include "framework/controls/DBEdit.h"
#include "library/U_Datamodule_Library.h"
#include "library/LanguageDispatcher.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheFechamento.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheFechamentoCondicao.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// The window names the tests give to ModalDriver::on(). The handler then downcasts the widget
// without a check, so each name must stay paired with the class its handler casts to.
const QString kFechamento = QStringLiteral("F_CotacaoCompraDetalheFechamento");
const QString kCondicao = QStringLiteral("F_CotacaoCompraDetalheFechamentoCondicao");

// Finds a button by its object name at any depth below the widget and gives null when there is
// none. Callers dereference the result at once, so the names passed here must match the window's
// object names.
QToolButton *botao(QWidget *w, const char *nome)
{
    return w->findChild<QToolButton *>(QLatin1String(nome));
}

// A missing label gives the text "<sem name>" instead of a null dereference, so the comparison
// that uses it fails and prints which label was not found.
QString rotulo(QWidget *w, const QString &nome)
{
    auto *l = w->findChild<QLabel *>(nome);
    return l ? l->text() : QStringLiteral("<sem %1>").arg(nome);
}

} // namespace

// All tests share one database fixture, one list window and one purchase window; what separates
// them is that each builds its own process. The usual path is to create a process, open it with
// abre(), queue the answers in a ModalDriver, click the closing button, and then read the result
// back through m_banco. A failed QVERIFY or QCOMPARE inside a lambda leaves only that lambda: the
// failure is recorded, but the code after the call still runs.
class TestFechamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void recusas_data();
    void recusas();
    void fechaComOrdensGravadas();
    void enviaAprovacao();
    void enviaAprovacaoRecusadaPorUmCentavo();
    void desfazFechamento();
    void vencimentoNaTolerancia();
    void condicoesDePagamento();
    void telas();

private:
    // Two closed participants: the first wins material 1, the second material 2.
    int novoProcesso(bool vencedores = true, bool encerradas = true);
    // Gives a process whose orders already exist, so the screen opens on "&Reabrir Compra" and a
    // test can go straight to the closing dialog.
    int fechado();
    QVariant valor(const QString &sql) const { return m_banco.valor(sql); }
    bool abre(int processo, const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
    {
        return abreProcesso(*m_tela, *m_lista, processo, verifica);
    }
    // Clicks "&Fechar Compra" / "&Reabrir Compra" as the user does, whatever its state.
    static void clicaFechar(TF_CotacaoCompraDetalhe &t) { emit botao(&t, "b_FecharCotacao")->clicked(); }

    // The declaration order matters: members are destroyed in reverse, so the purchase window goes
    // before the list it was built on, and both go before the database fixture.
    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
    // Incremented before use, so the first process is 97451. The payment method and condition
    // codes inserted in initTestCase() start at the same number but live in other tables.
    int m_proximo = 97450;
};

void TestFechamento::initTestCase()
{
    m_banco.abre(QStringLiteral("fechamento_compra"));
    // The three percentages add up to exactly 100 (33.3333333333 twice plus 33.3333333334), which
    // makes a 100.00 order split into 33.33, 33.33 and 33.34. The tolerance of 5 with type 'D' is
    // what vencimentoNaTolerancia() meets as "(5 dias)". Changing either breaks the figures
    // expected further down.
    m_banco.admin(QStringLiteral(
        "INSERT INTO velta_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, data, tipo)"
        " VALUES (97451, '30 DIAS TESTE', 30, 0, 'PR'), (97452, '60 DIAS TESTE', 60, 0, 'PR'),"
        "        (97453, '90 DIAS TESTE', 90, 0, 'PR');"
        "INSERT INTO velta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao)"
        " VALUES (97451, '30/60/90 TERÇOS TESTE');"
        "INSERT INTO velta_mat.condicao_pagamento_compra_item (id_condicao_pagamento_compra, codigo_forma_pagamento,"
        "                                                     percentual_pagamento)"
        " VALUES (97451, 97451, 33.3333333333), (97451, 97452, 33.3333333333), (97451, 97453, 33.3333333334);"
        "UPDATE velta_mat.parametro_materiais SET tipo_tolerancia_prazo_pagto = 'D',"
        "       valor_tolerancia_prazo_pagto = 5 WHERE codigo_empresa = 2"));
    m_lista = std::make_unique<ListaTeste>();
    // The purchase window takes the list by reference, so the list has to exist first.
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
    // desfazFechamento() reads the audit entry back from velta.log_velta, so auditing has to be on
    // before a test runs.
    SetAuditoriaLigada(true);
}

void TestFechamento::cleanupTestCase()
{
    // The window goes before the list it refers to, and the connection is closed only after both
    // are gone.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

void TestFechamento::init()
{
    // Runs before each test and each data row, so a later check that erros is empty speaks only of
    // the current one.
    m_banco.erros.clear();
}

void TestFechamento::cleanup()
{
    // Runs after each test and each data row, so trouble counted by the driver fails the run even
    // where the test's own checks passed.
    QCOMPARE(ModalDriver::problems(), 0);
}

int TestFechamento::novoProcesso(bool vencedores, bool encerradas)
{
    const int numero = ++m_proximo;
    // Prices are grouped by participant: the first asks 100 and 200 for the two materials, the
    // second 150 and 100. With winners {{1,0},{0,1}} the first sells material 1 at 100 and the
    // second material 2 at 100, so both orders total 100.00. Without winners the argument is a
    // bare SQL NULL, and '{1,0}' leaves the second participant, BETA, still open.
    m_banco.processo(numero, 2,
                     QStringLiteral("'{{100,200},{150,100}}', %1, %2")
                         .arg(encerradas ? QStringLiteral("'{1,1}'") : QStringLiteral("'{1,0}'"),
                              vencedores ? QStringLiteral("'{{1,0},{0,1}}'") : QStringLiteral("NULL")));
    // Gives both participants the three-part condition from initTestCase(). This has to happen
    // before the orders are generated, because the instalment checks expect three parts per order.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor CF SET id_condicao_pagamento_compra = 97451"
                                 "  FROM velta_mat.cotacao_compra C WHERE C.id_cotacao_compra = CF.id_cotacao_compra"
                                 "   AND C.numero_processo = %1")
                      .arg(numero));
    return numero;
}

int TestFechamento::fechado()
{
    const int numero = novoProcesso();
    // Generates the orders in the database without going through the screen, so tests that start
    // from a closed purchase do not depend on the closing click working.
    m_banco.admin(QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, %1)").arg(numero));
    return numero;
}

void TestFechamento::recusas_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<bool>("pergunta"); // the refusal comes after the question
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem vencedor") << "sem vencedor" << false
                                  << "Não é possível Fechar a Compra sem antes Apurar o Vencedor!";
    QTest::newRow("fechada por outro") << "fechada por outro" << false
                                       << "Esta Compra já foi fechada por outro usuário!";
    // The only row that starts from a closed purchase: the click is on "&Reabrir Compra", and the
    // orders disappear after the screen has loaded.
    QTest::newRow("reaberta por outro") << "reaberta por outro" << false
                                        << "Esta Compra já foi reaberta por outro usuário!";
    QTest::newRow("participante aberto") << "participante aberto" << true
                                         << "Os participantes (BETA) ainda não encerraram a cotação !";
    QTest::newRow("sem itens") << "sem itens" << true
                               << "! Atenção! Não é possível fechar a compra sem os itens informados! ";
}

// Each refusal shows its message and changes nothing: no order is generated twice.
void TestFechamento::recusas()
{
    QFETCH(QString, caso);
    QFETCH(bool, pergunta);
    QFETCH(QString, mensagem);
    // The last branch serves both "fechada por outro" and "sem itens". These start as a process
    // that could be closed and are spoiled afterwards, the first once the window is open and the
    // second just before.
    const int processo = caso == QLatin1String("sem vencedor")          ? novoProcesso(false)
                         : caso == QLatin1String("participante aberto") ? novoProcesso(true, false)
                         : caso == QLatin1String("reaberta por outro")  ? fechado()
                                                                        : novoProcesso();
    if (caso == QLatin1String("sem itens"))
        m_banco.admin(QStringLiteral("DELETE FROM velta_mat.solicitacao_compra WHERE numero_processo = %1").arg(processo));
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        // Another buyer takes or undoes the step after this screen loaded.
        if (caso == QLatin1String("fechada por outro"))
            m_banco.admin(QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, %1)").arg(processo));
        if (caso == QLatin1String("reaberta por outro"))
            m_banco.admin(QStringLiteral("SELECT pkg_cotacao_compra.excluir_ordem_compra(2024, %1)").arg(processo));
        ModalDriver driver;
        driver.returnsTo(&t);
        // Refusals found only after the buyer confirms need a Yes before the Ok; the others show a
        // single message. finished() then proves that the expected number of dialogs appeared, so
        // a question asked too early or too late fails the row.
        if (pergunta)
            driver.next(ModalDriver::press(QMessageBox::Yes));
        driver.next(ModalDriver::press(QMessageBox::Ok));
        clicaFechar(t);
        QVERIFY(driver.finished());
        // Only the beginning of the last message is compared, so text after the expected part does
        // not matter. On failure all messages are printed, separated by '|'.
        QVERIFY2(driver.messages.last().startsWith(mensagem), qPrintable(driver.messages.join('|')));
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    const int ordens = valor(QStringLiteral("SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = %1")
                                 .arg(processo))
                           .toInt();
    // The two orders in "fechada por outro" are those the other buyer generated, one per winning
    // participant. A second generation by this screen would raise the count. In the other rows no
    // order may be left.
    QCOMPARE(ordens, caso == QLatin1String("fechada por outro") ? 2 : 0);
}

// The orders are committed and the process free while the buyer looks at
// them; the dialog shows them one per tab with their totals and instalments.
void TestFechamento::fechaComOrdensGravadas()
{
    const int processo = novoProcesso();
    // Taken before the closing so that the last checks can show the list was refreshed at least
    // once because of it.
    const int atualizacoes = m_lista->atualizacoes;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(botao(&t, "b_FecharCotacao")->text(), QStringLiteral("&Fechar Compra"));
        ModalDriver driver;
        driver.returnsTo(&t);
        // The answers are queued before the click, because the click returns only when the modal
        // windows it opened have been dealt with.
        driver.next(ModalDriver::press(QMessageBox::Yes));
        driver.on(kFechamento, [&](QWidget *w) {
            auto *f = static_cast<detail::TF_CotacaoCompraDetalheFechamento *>(w);
            // Another session sees the orders and may lock the process at once.
            QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = %1")
                               .arg(processo))
                         .toInt(),
                     2);
            // NOWAIT makes the query fail at once, instead of waiting, if another session still
            // holds the row. A result of 1 therefore proves that the closing transaction has
            // released the process while the dialog is open.
            QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM velta_mat.processo_compra"
                                          " WHERE numero_processo = %1 FOR UPDATE NOWAIT) x")
                               .arg(processo))
                         .toInt(),
                     1);
            // One tab per winning participant: ALFA with material 1 comes first, and BETA with
            // material 2 is reached by changing the tab below.
            QCOMPARE(f->tabOC->count(), 2);
            QVERIFY(rotulo(w, "txtCabecalho2").contains(QStringLiteral("ALFA FERRAGENS")));
            // 100.00 of material 1 in thirds: the last instalment takes the cent.
            QCOMPARE(rotulo(w, "txtTotal7"), QStringLiteral("100.00"));
            QCOMPARE(f->Q_CondicaoPagamento.recordCount(), 3);
            QStringList parcelas;
            // Reads the stored value of each row and not the grid's text, so the rounding is
            // checked apart from the display. The footer check that follows covers the grid's own
            // sum, 33.33 + 33.33 + 33.34 = 100.00.
            for (int r = 0; r < 3; ++r)
                parcelas << f->Q_CondicaoPagamento.valueAt(r, f->Q_CondicaoPagamento.field("VALOR_PARCELA").index())
                                .toString();
            QCOMPARE(parcelas, (QStringList{"33.33", "33.33", "33.34"}));
            QCOMPARE(f->gridParcelas->dataModel()->footerText(1), QStringLiteral("100.00"));
            QCOMPARE(f->Q_Materiais.recordCount(), 1);
            f->tabOC->setCurrentIndex(1);
            QVERIFY(rotulo(w, "txtCabecalho2").contains(QStringLiteral("BETA FERRAMENTAS")));
            QCOMPARE(f->btnEnviarParaAprovacao->isEnabled(), true);
            // Leaving the dialog this way neither releases nor undoes the orders, which is why the
            // button behind it must now read "&Reabrir Compra".
            f->B_Sair->click();
        });
        clicaFechar(t);
        QVERIFY(driver.finished());
        QCOMPARE(botao(&t, "b_FecharCotacao")->text(), QStringLiteral("&Reabrir Compra"));
        QVERIFY(!botao(&t, "b_vencedor")->isEnabled());
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QVERIFY(m_lista->atualizacoes > atualizacoes);
    QVERIFY(!valor(QStringLiteral("SELECT data_encerramento FROM velta_mat.processo_compra WHERE numero_processo = %1")
                       .arg(processo))
                 .isNull());
}

void TestFechamento::enviaAprovacao()
{
    const int processo = fechado();
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(botao(&t, "b_FecharCotacao")->text(), QStringLiteral("&Reabrir Compra"));
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.next(ModalDriver::press(QMessageBox::Yes)); // "Deseja reabrir a compra?"
        driver.on(kFechamento, [&](QWidget *w) {
            auto *f = static_cast<detail::TF_CotacaoCompraDetalheFechamento *>(w);
            // The release asks its own question on top of the dialog, so it needs a second driver
            // that returns to the dialog. The outer driver returns to the purchase window.
            ModalDriver confirma;
            confirma.returnsTo(w);
            confirma.next(ModalDriver::press(QMessageBox::Yes));
            f->btnEnviarParaAprovacao->click();
            QVERIFY(confirma.finished());
            // An accepted release closes the dialog by itself; unlike the refused one, this test
            // never clicks B_Sair.
            QVERIFY(!w->isVisible());
        });
        clicaFechar(t);
        QVERIFY(driver.finished());
        QCOMPARE(driver.messages.first(), QStringLiteral("Deseja reabrir a compra?"));
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // One arg() fills both %1 markers. The text joins the process status and the number of
    // released orders, so "E/2" requires both orders to be released along with the process.
    QCOMPARE(valor(QStringLiteral("SELECT situacao || '/' || (SELECT count(*) FILTER (WHERE liberada = 1)"
                                  " FROM velta_mat.ordem_compra WHERE numero_processo = %1)"
                                  "  FROM velta_mat.processo_compra WHERE numero_processo = %1")
                       .arg(processo))
                 .toString(),
             QStringLiteral("E/2"));
}

// A cent missing from one order's instalments stops the release before anything is written.
void TestFechamento::enviaAprovacaoRecusadaPorUmCentavo()
{
    const int processo = fechado();
    // Lowers the last instalment of the second order from 33.34 to 33.33, giving 99.99 against a
    // purchase of 100.00. The first order stays correct, so the check has to go beyond the first
    // tab to find the difference.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.pagamento_compra SET valor_parcela = valor_parcela - 0.01"
                                 " WHERE numero_processo = %1 AND codigo_fornecedor = 96002"
                                 "   AND codigo_forma_pagamento = 97453")
                      .arg(processo));
    // The order number is generated by the database, so the text expected in the message has to be
    // read and cannot be written as a constant.
    const QString segunda =
        valor(QStringLiteral("SELECT ano_ordem_compra || '/' || numero_ordem_compra FROM velta_mat.ordem_compra"
                             " WHERE numero_processo = %1 AND codigo_fornecedor = 96002")
                  .arg(processo))
            .toString();
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.next(ModalDriver::press(QMessageBox::Yes));
        driver.on(kFechamento, [&](QWidget *w) {
            auto *f = static_cast<detail::TF_CotacaoCompraDetalheFechamento *>(w);
            ModalDriver confirma;
            confirma.returnsTo(w);
            confirma.next(ModalDriver::press(QMessageBox::Yes));
            // The Yes accepts the release and the Ok dismisses the refusal. The dialog then stays
            // open, so the test has to leave it with B_Sair.
            confirma.next(ModalDriver::press(QMessageBox::Ok));
            f->btnEnviarParaAprovacao->click();
            QVERIFY(confirma.finished());
            QCOMPARE(confirma.messages.last(),
                     QStringLiteral("Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores "
                                    "da compra, total das parcelas (99.99), total da compra (100.00).")
                         .arg(segunda));
            f->B_Sair->click();
        });
        clicaFechar(t);
        QVERIFY(driver.finished());
    }));
    // The status remains 'D', where a successful release in enviaAprovacao() ends in 'E'.
    QCOMPARE(valor(QStringLiteral("SELECT situacao FROM velta_mat.processo_compra WHERE numero_processo = %1")
                       .arg(processo))
                 .toString(),
             QStringLiteral("D"));
}

// Undoing the closing deletes the orders with its audit entry, in one
// transaction, and brings the screen back to its winners.
void TestFechamento::desfazFechamento()
{
    const int processo = fechado();
    // Read before the undo, because the orders are deleted by it and the audit text still has to
    // name them.
    const QString ordens =
        valor(QStringLiteral("SELECT pkg_cotacao_compra.concatena_ordem_compra(2024, %1)").arg(processo)).toString();
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.next(ModalDriver::press(QMessageBox::Yes));
        driver.on(kFechamento, [&](QWidget *w) {
            auto *f = static_cast<detail::TF_CotacaoCompraDetalheFechamento *>(w);
            ModalDriver confirma;
            confirma.returnsTo(w);
            confirma.next(ModalDriver::press(QMessageBox::Yes));
            f->btnDesfazerFechamento->click();
            QVERIFY(confirma.finished());
            QVERIFY(!w->isVisible());
        });
        clicaFechar(t);
        QVERIFY(driver.finished());
        // After the undo the process is open again but keeps its winners: closing is possible at
        // once, and the winner button offers to clear them instead of working them out.
        QCOMPARE(botao(&t, "b_FecharCotacao")->text(), QStringLiteral("&Fechar Compra"));
        QVERIFY(botao(&t, "b_FecharCotacao")->isEnabled());
        QVERIFY(botao(&t, "b_vencedor")->isEnabled());
        QCOMPARE(botao(&t, "b_vencedor")->text(), QStringLiteral("Limpar Venced&or"));
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta_mat.ordem_compra WHERE numero_processo = %1")
                       .arg(processo))
                 .toInt(),
             0);
    // The period after %1 keeps a process number from matching as the start of a longer one.
    // QString::arg() also sees "%20" in "%%2024" as a marker; it stays untouched only because a
    // single arg() call replaces the lowest marker, %1. A second arg() on this string would damage
    // the pattern.
    QCOMPARE(valor(QStringLiteral("SELECT observacao FROM velta.log_velta WHERE form = 'F_CotacaoCompraDetalhe'"
                                  "   AND action = 'UPDATE' AND observacao LIKE '%%2024/%1.%%'"
                                  " ORDER BY data DESC LIMIT 1")
                       .arg(processo))
                 .toString(),
             QStringLiteral("Reaberto a cotaçao do Processo de Compra: 2024/%1.\rExcluída as ordens de compra: %2")
                 .arg(processo)
                 .arg(ordens));
}

// A due date outside the company's five days is refused and the editor
// stays open; within them it is saved, moved to a working day.
void TestFechamento::vencimentoNaTolerancia()
{
    const int processo = fechado();
    // The earliest due date is that of the 30-day instalment. The others fall about a month apart,
    // so moving it by a few days leaves it the earliest, and the same min() query finds it again
    // after the save.
    const QDate esperada =
        valor(QStringLiteral("SELECT min(data_vencimento)::date FROM velta_mat.pagamento_compra"
                             " WHERE numero_processo = %1 AND codigo_fornecedor = 96001")
                  .arg(processo))
            .toDate();
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.next(ModalDriver::press(QMessageBox::Yes));
        driver.on(kFechamento, [&](QWidget *w) {
            auto *f = static_cast<detail::TF_CotacaoCompraDetalheFechamento *>(w);
            ModalDriver editor;
            editor.returnsTo(w);
            editor.on(kCondicao, [&](QWidget *e) {
                auto *c = static_cast<detail::TF_CotacaoCompraDetalheFechamentoCondicao *>(e);
                QVERIFY(c->gbDadosPagamento->isHidden());
                // Types the date as eight digits over the selected text, as a user would. Moving
                // the focus to the amount field makes the date field finish its edit before the
                // save is clicked.
                auto digitaData = [&](const QDate &d) {
                    c->edtVencimento->setFocus();
                    c->edtVencimento->selectAll();
                    QTest::keyClicks(c->edtVencimento, d.toString(QStringLiteral("ddMMyyyy")));
                    c->edtValorParcela->setFocus();
                };
                {
                    // The driver exists before the date is typed, so the warning is answered
                    // whether it comes from leaving the field or from the save. The block ends it
                    // before the second attempt, which expects no message. Twenty days is well
                    // beyond the limit of five.
                    ModalDriver aviso;
                    aviso.returnsTo(e);
                    aviso.next(ModalDriver::press(QMessageBox::Ok));
                    digitaData(esperada.addDays(20));
                    c->B_Grava->click();
                    QVERIFY(aviso.finished());
                    QVERIFY2(aviso.messages.value(0).contains(QStringLiteral("(5 dias)")),
                             qPrintable(aviso.messages.join('|')));
                }
                QVERIFY(e->isVisible());
                digitaData(esperada.addDays(3));
                c->B_Grava->click();
                c->B_Sair->click();
            });
            f->B_AlteraServico->click();
            QVERIFY(editor.finished());
            f->B_Sair->click();
        });
        clicaFechar(t);
        QVERIFY(driver.finished());
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    const QDate gravada =
        valor(QStringLiteral("SELECT min(data_vencimento)::date FROM velta_mat.pagamento_compra"
                             " WHERE numero_processo = %1 AND codigo_fornecedor = 96001")
                  .arg(processo))
            .toDate();
    // The saved date may be later than the one typed, because a weekend moves it forward: a
    // Saturday has to end up on Monday or later. dayOfWeek() counts Monday as 1, so below 6 means
    // Monday to Friday.
    QVERIFY2(gravada >= esperada.addDays(3) && gravada.dayOfWeek() < 6, qPrintable(gravada.toString()));
}

// A new condition stores its header with the first instalment; it closes
// only when its instalments add up to exactly 100 %.
void TestFechamento::condicoesDePagamento()
{
    TF_CondicaoPagamentoCompra lista;
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QVERIFY(lista.MainTable.active());
    // The record window belongs to the list, so this pointer is valid only while the local list
    // lives.
    TF_CondicaoPagamentoCompraDetalhe *d = lista.F_Detalhe;
    QVariant id;
    QStringList mensagens;
    ModalDriver driver;
    driver.returnsTo(&lista);
    driver.on(QStringLiteral("F_CondicaoPagamentoCompraDetalhe"), [&](QWidget *) {
        d->DBEdit_Descricao->setFocus();
        QTest::keyClicks(d->DBEdit_Descricao, QStringLiteral("30/60 TERÇOS TESTE"));
        // Adds one instalment through the window's own insert handler and posts it. fromText() is
        // dereferenced without a check, so the percentage has to be valid decimal text.
        const auto parcela = [&](int forma, const char *percentual) {
            d->btnIncluiItemClick();
            d->Q_Itens.field(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setAsInteger(forma);
            d->Q_Itens.field(QStringLiteral("PERCENTUAL_PAGAMENTO"))
                .setAsDecimal(*db::Decimal::fromText(percentual));
            d->Q_Itens.post();
        };
        parcela(97451, "33.33");
        // The id can be read only now, because the header is stored with the first instalment.
        // Finding it through the fixture's query shows that it is already in the database while
        // the window is still open.
        id = lista.MainTable.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value();
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta_mat.condicao_pagamento_compra"
                                      " WHERE id_condicao_pagamento_compra = %1")
                           .arg(id.toLongLong()))
                     .toInt(),
                 1);
        parcela(97452, "33.33");
        {
            ModalDriver erro;
            erro.returnsTo(d);
            erro.next(ModalDriver::press(QMessageBox::Ok));
            // Two instalments give 66.66 %, so leaving is refused with a message and the window
            // stays. The third, 33.34, brings the sum to 100.00 and the same button then closes
            // it.
            d->B_Sair->click();
            QVERIFY(erro.finished());
            mensagens << erro.messages;
        }
        QVERIFY(d->isVisible());
        parcela(97453, "33.34");
        d->B_Grava->click();
        d->B_Sair->click();
    });
    lista.B_Novo->click();
    QVERIFY(driver.finished());
    // Compared outside the handler, so it also fails if the handler stopped before collecting the
    // message.
    QCOMPARE(mensagens, QStringList{QStringLiteral("Soma do percentual das parcelas não atingiu 100%")});
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(valor(QStringLiteral("SELECT descricao || ' ' || (SELECT sum(percentual_pagamento)"
                                  "  FROM velta_mat.condicao_pagamento_compra_item"
                                  " WHERE id_condicao_pagamento_compra = %1)"
                                  "  FROM velta_mat.condicao_pagamento_compra WHERE id_condicao_pagamento_compra = %1")
                       .arg(id.toLongLong()))
                 .toString(),
             QStringLiteral("30/60 TERÇOS TESTE 100.00"));
}

// The closing dialog in Portuguese and English and the payment conditions' windows, for a look.
void TestFechamento::telas()
{
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    QDir().mkpath(pasta);
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    const int processo = fechado();
    // The same closed process serves both languages, because leaving through B_Sair changes
    // nothing and the button still offers to reopen it on the second pass.
    for (auto [idioma, sufixo] : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
        idiomas->setActiveLanguage(idioma);
        QApplication::processEvents();
        QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
            ModalDriver driver;
            driver.returnsTo(&t);
            driver.next(ModalDriver::press(QMessageBox::Yes));
            driver.on(kFechamento, [&](QWidget *w) {
                QApplication::processEvents();
                QVERIFY(w->grab().save(pasta + QStringLiteral("/fechamento_%1.png").arg(sufixo)));
                static_cast<detail::TF_CotacaoCompraDetalheFechamento *>(w)->B_Sair->click();
            });
            clicaFechar(t);
            QVERIFY(driver.finished());
        }));
    }
    // Back to the first language, so that the two payment condition pictures and whatever runs
    // later are not left in English.
    idiomas->setActiveLanguage(1);
    QApplication::processEvents();

    TF_CondicaoPagamentoCompra lista;
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QApplication::processEvents();
    QVERIFY(lista.grab().save(pasta + QStringLiteral("/condicoes_lista.png")));
    ModalDriver driver;
    driver.returnsTo(&lista);
    driver.on(QStringLiteral("F_CondicaoPagamentoCompraDetalhe"), [&](QWidget *w) {
        QApplication::processEvents();
        QVERIFY(w->grab().save(pasta + QStringLiteral("/condicoes_registro.png")));
        lista.F_Detalhe->B_Sair->click();
    });
    // Opening a record needs a current row, so the list is placed on its first one before the edit
    // handler is called.
    lista.MainTable.first();
    lista.B_AlteraClick();
    QVERIFY(driver.finished());
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

QTEST_MAIN(TestFechamento)
#include "tst_fechamento.moc"
