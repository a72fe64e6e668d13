// The participant terms on real windows and the real server: the offer
// total they make, the payment condition's discount, the save that writes
// only what the screen changed and refuses what another user or the portal
// changed meanwhile, typed text a field refuses, closing and reopening a
// participant, and the attachment kept, opened and removed.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "framework/controls/DBEdit.h"
#include "library/PrivateFiles.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "support/ModalDriver.h"
#include "support/cluster/Cluster.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// The screen repeats the same components for each participant and tells them apart by a suffix:
// "edtDesconto" with n = 2 is looked up as "edtDesconto_2". The result is null when the name or
// the type does not match.
template <class T> T *parte(QWidget *tela, const QString &nome, int n = 1)
{
    T *w = tela->findChild<T *>(nome + QStringLiteral("_%1").arg(n));
    // Callers use the pointer straight away, so this warning is what tells which component was not
    // found.
    if (!w)
        qWarning("no component %s_%d", qPrintable(nome), n);
    return w;
}

// Types into a terms edit as a user does and leaves it for the next one.
void digita(QWidget *tela, const char *edit, const QString &texto, int n = 1)
{
    // Selecting everything first makes the typed text replace the old value. The final focus
    // change makes the edit hand its text to the field. When the edit is edtPrazoEntrega itself
    // the focus stays where it is, and the text is handed over only when saiDosTermos() leaves the
    // terms.
    auto *e = parte<TDBEdit>(tela, QLatin1String(edit), n);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    parte<TDBEdit>(tela, QStringLiteral("edtPrazoEntrega"), n)->setFocus();
}

// Leaves the participant's terms for the header: the terms are saved.
void saiDosTermos(QWidget *tela)
{
    // Moving between edits of the same participant does not save; the focus has to go to a
    // component outside the column, and this one belongs to the header.
    tela->findChild<QWidget *>(QStringLiteral("DBEdit2"))->setFocus();
}

// Picks a file in the open-file dialog as a user types its name.
ModalDriver::Step escolhe(const QString &arquivo)
{
    // The step runs later, while the dialog is open, so it holds its own copy of the path instead
    // of a reference to the argument.
    return [arquivo](QWidget *w) {
        auto *d = qobject_cast<QFileDialog *>(w);
        auto *nome = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        nome->setText(arquivo);
        // QFileDialog declares accept() as protected, so it is called by name through the
        // meta-object, which still reaches the dialog's own override.
        QMetaObject::invokeMethod(d, "accept");
    };
}

// Receives what the workspace hands to the desktop.
class Desktop : public QObject {
    Q_OBJECT
public:
    // From here on QDesktopServices::openUrl() delivers file URLs to abre() instead of starting a
    // program. The registration is global to the process, so one object at a time should exist.
    Desktop() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    // The handler has to be taken back when the test ends, or the URL handler would point to a
    // destroyed object and anexoSemPrograma(), which counts on having none, would not see the
    // failure to open.
    ~Desktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> abertos;
public slots:
    // Has to remain a slot with this name and a single QUrl argument, because QDesktopServices
    // invokes it by name.
    void abre(const QUrl &url) { abertos << url; }
};

} // namespace

// All tests share one window, one list and one database connection, and each stays independent by
// creating its own process with novoProcesso(). The usual path is to prepare rows with SQL, open
// the process on the window, act and check inside the callback, and then read the stored row back
// with participante(). Whatever a test changes beyond its own process, such as the user, the
// rights or the language, it has to put back itself.
class TestCondicoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void totalDaOferta_data();
    void totalDaOferta();
    void descontoDaCondicao();
    void gravaSoOQueMudou();
    void freteLongoGravaDeNovo();
    void alteradaPorOutro_data();
    void alteradaPorOutro();
    void textoRecusado_data();
    void textoRecusado();
    void encerraRecusado_data();
    void encerraRecusado();
    void encerraEReabre();
    void prazosComOrdensRecusados();
    void anexo();
    void anexoAbreSoNaPastaPrivada_data();
    void anexoAbreSoNaPastaPrivada();
    void somenteLeitura();
    void anexoRecusado();
    void anexoSemExtensao();
    void anexoGrandeRecusado();
    void anexoSemPrograma();
    void prorrogaEncerradaComValidadeVencida();
    void telas();

private:
    // A fresh process of two open participants: items of 100 + 100 for the
    // first, 150 for the second.
    int novoProcesso(int empresa = 2, const QString &extra = {});
    // coluna is pasted into the statement as it is, so an SQL expression such as length(anexo)
    // works as well as a column name. ordem picks the participant, the first one unless told
    // otherwise.
    QVariant participante(int processo, const QString &coluna, int ordem = 1) const;
    // The checks run in the callback while the process is open. A QVERIFY or QCOMPARE that fails
    // in there returns from the callback only, and the lines after the call in the test still run.
    bool abre(int processo, const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
    {
        return abreProcesso(*m_tela, *m_lista, processo, verifica);
    }

    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
    // Incremented before use, so the first process is 97001. The payment conditions 97001 and
    // 97002 are numbers of another table and do not clash with it.
    int m_proximo = 97000;
};

void TestCondicoes::initTestCase()
{
    m_banco.abre(QStringLiteral("condicoes_participante"));
    // The conditions are stored before the window is built, so they are there whenever it reads
    // its list. 97001 brings a 3 percent discount; 97002 brings none and is the starting condition
    // of every process made here.
    m_banco.admin(QStringLiteral(
        "INSERT INTO velta_mat.condicao_pagamento_compra (id_condicao_pagamento_compra, descricao, desconto)"
        " VALUES (97001, 'A VISTA TESTE', 3), (97002, '30 DIAS TESTE', 0)"));
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestCondicoes::cleanupTestCase()
{
    // The window was built with a reference to the list, so it goes first, then the list, and the
    // connection they work on is closed last.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

void TestCondicoes::init()
{
    // Qt Test calls this before every test function and every data row. The errors pile up in one
    // list, so without the reset a refusal expected in one test would fail the isEmpty() check of
    // the next.
    m_banco.erros.clear();
}

int TestCondicoes::novoProcesso(int empresa, const QString &extra)
{
    const int numero = ++m_proximo;
    // The NULL leaves the second participant without the second item, so its offer is 150 and the
    // first one's is 200. extra goes right after the array and must begin with a comma when it
    // adds arguments.
    m_banco.processo(numero, empresa, QStringLiteral("'{{100,100},{150,NULL}}'") + extra);
    // Gives both participants the condition without discount, so that the totals start from the
    // plain sum of the items.
    m_banco.admin(QStringLiteral(
                      "UPDATE velta_mat.cotacao_compra_fornecedor CF SET id_condicao_pagamento_compra = 97002"
                      "  FROM velta_mat.cotacao_compra C WHERE C.id_cotacao_compra = CF.id_cotacao_compra"
                      "   AND C.numero_processo = %1")
                      .arg(numero));
    return numero;
}

QVariant TestCondicoes::participante(int processo, const QString &coluna, int ordem) const
{
    // The participant's row is wrapped in a subquery so that coluna can name its columns without a
    // prefix. The value comes from the table and not from the window, so it proves what was saved.
    return m_banco.valor(
        QStringLiteral("SELECT %1 FROM (SELECT CF.* FROM velta_mat.cotacao_compra_fornecedor CF"
                       "  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra"
                       " WHERE C.numero_processo = %2 AND CF.ordem = %3) P")
            .arg(coluna)
            .arg(processo)
            .arg(ordem));
}

void TestCondicoes::totalDaOferta_data()
{
    QTest::addColumn<int>("frete"); // radio: 0 Emitente, 1 Destinatário, 2 A Retirar
    QTest::addColumn<QString>("valorFrete");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<int>("tipoDesconto"); // 0 "%", 1 "$"
    QTest::addColumn<QString>("acrescimo");
    QTest::addColumn<int>("tipoAcrescimo");
    QTest::addColumn<QString>("total");
    // The items add up to 200: 200 - 20 of discount + 15 of freight + 5 of surcharge is 200.00.
    QTest::newRow("10% de desconto, frete 15, acréscimo $5") << 1 << "15"
                                                             << "10" << 0 << "5" << 1 << "200.00";
    // The same terms without the 15 of freight: 200 - 20 + 5 is 185.00.
    QTest::newRow("Emitente zera o frete") << 0 << "15"
                                           << "10" << 0 << "5" << 1 << "185.00";
    // Both terms are taken on the 200 of the items: 200 - 12.50 + 5.00 is 192.50. A surcharge on
    // the already discounted 187.50 would give 192.19 instead.
    QTest::newRow("desconto em valor, acréscimo em %") << 1 << "0"
                                                       << "12,5" << 1 << "2,5" << 0 << "192.50";
    // 3.333 percent of 200 is 6.666, leaving 193.334, which is rounded to cents only at the end.
    QTest::newRow("percentual que arredonda") << 2 << "0"
                                              << "3,333" << 0 << "0" << 1 << "193.33";
    // 0.00498 of discount: below half a cent, taken whole and not cut to four decimals first.
    QTest::newRow("percentual de cinco casas") << 2 << "0"
                                               << "0,00249" << 0 << "0" << 1 << "200.00";
}

// The screen shows the total the server computes when the row is saved.
void TestCondicoes::totalDaOferta()
{
    QFETCH(int, frete);
    QFETCH(QString, valorFrete);
    QFETCH(QString, desconto);
    QFETCH(int, tipoDesconto);
    QFETCH(QString, acrescimo);
    QFETCH(int, tipoAcrescimo);
    QFETCH(QString, total);
    const int processo = novoProcesso();
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        // The freight value is typed while "Destinatário" is chosen; another choice then clears it.
        parte<QRadioButton>(&t, QStringLiteral("rdgFretePorConta1"))->click();
        digita(&t, "edtValorFrete", valorFrete);
        // "Destinatário" is already chosen at this point, so only the other two choices need a
        // click, and that click is what drops the typed freight from the total.
        if (frete != 1)
            parte<QRadioButton>(&t, QStringLiteral("rdgFretePorConta%1").arg(frete))->click();
        digita(&t, "edtDesconto", desconto);
        auto *tipo = parte<QComboBox>(&t, QStringLiteral("edtTipoDesconto"));
        tipo->setCurrentIndex(tipoDesconto);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice made by
        // the user, so the signal is emitted by hand to make the screen react.
        emit tipo->activated(tipoDesconto);
        digita(&t, "edtAcrescimo", acrescimo);
        tipo = parte<QComboBox>(&t, QStringLiteral("edtTipoAcrescimo"));
        tipo->setCurrentIndex(tipoAcrescimo);
        emit tipo->activated(tipoAcrescimo);
        // This is the total worked out on the screen before anything is saved. The same text is
        // expected after the save and from the database, so a difference in rounding between
        // screen and server shows up at one of the three checks.
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtValorTotal"))->text(), total);
        saiDosTermos(&t);
        // Browse tells that the save went through; a refused save leaves the query in Edit, as
        // alteradaPorOutro() shows.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Browse);
        // What the server stored, shown again after the save.
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtValorTotal"))->text(), total);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // Formatted by the server with two decimals, so that the comparison is between texts and no
    // double comes in between.
    QCOMPARE(participante(processo, QStringLiteral("to_char(valor_total, 'FM999990.00')")).toString(), total);
    QCOMPARE(participante(processo, QStringLiteral("tipo_desconto")).toString(),
             tipoDesconto == 0 ? QStringLiteral("P") : QStringLiteral("V"));
}

// A condition with a discount brings it in once; leaving the drop-down
// again without another choice keeps what the user typed afterwards.
void TestCondicoes::descontoDaCondicao()
{
    const int processo = novoProcesso();
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        auto *cmb = parte<QComboBox>(&t, QStringLiteral("cmbPrazoPagamento"));
        cmb->setFocus();
        const int avista = cmb->findText(QStringLiteral("A VISTA TESTE"));
        // findText() gives -1 when the text is not in the list, and choosing -1 would merely clear
        // the selection, so a missing condition has to stop the test here.
        QVERIFY(avista >= 0);
        cmb->setCurrentIndex(avista);
        emit cmb->activated(avista);
        // The discount is brought in when the focus leaves the drop-down: 3 percent of 200 is 6,
        // and the total becomes 194.00.
        parte<TDBEdit>(&t, QStringLiteral("edtValidade"))->setFocus();
        db::Query &q = t.ColunaFornecedor(1)->Q_Fornecedor;
        QCOMPARE(q.field("DESCONTO").asFloat(), 3.0);
        QCOMPARE(q.field("DESCRICAO_TIPO_DESCONTO").asString(), QStringLiteral("%"));
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtValorTotal"))->text(), QStringLiteral("194.00"));
        digita(&t, "edtDesconto", QStringLiteral("7"));
        // Enters and leaves the drop-down with the same condition chosen. If leaving alone copied
        // the discount again, the typed 7 would go back to 3 and the total from 186.00 to 194.00.
        cmb->setFocus();
        parte<TDBEdit>(&t, QStringLiteral("edtValidade"))->setFocus();
        QCOMPARE(q.field("DESCONTO").asFloat(), 7.0);
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtValorTotal"))->text(), QStringLiteral("186.00"));
        saiDosTermos(&t);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(participante(processo, QStringLiteral("id_condicao_pagamento_compra")).toInt(), 97001);
    QCOMPARE(participante(processo, QStringLiteral("desconto")).toDouble(), 7.0);
}

// What the portal changed meanwhile in other fields survives the buyer's save.
void TestCondicoes::gravaSoOQueMudou()
{
    const int processo = novoProcesso();
    const QString id = participante(processo, QStringLiteral("id_cotacao_compra_fornecedor")).toString();
    // The participant's ID is part of the token, so every participant gets a different one.
    const QString token = QStringLiteral("token-%1-3c9e1a7f5b2d8e4a6c0f9b1d").arg(id);
    m_banco.admin(
        QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.registra_token_web(%1, '%2')").arg(id, token));
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        testsupport::Connection portal(QStringLiteral("velta_web"), m_banco.sessao().database());
        // The portal's session has to be bound to the participant before it can act for it; the
        // routine answers with the ID of the participant that the token belongs to.
        QCOMPARE(portal.value(QStringLiteral("SELECT pkg_cotacao_web.vincula_sessao('%1')").arg(token))
                     .toString(),
                 id);
        // Changed after the screen read the row, so the window still holds the old note and
        // validity. A save that wrote every column would put those old values back.
        portal.exec(QStringLiteral(
                        "UPDATE velta_mat.cotacao_compra_fornecedor SET observacao_fornecedor = 'DO PORTAL',"
                        " data_validade = '2030-01-31' WHERE id_cotacao_compra_fornecedor = %1")
                        .arg(id));
        // The only term the buyer touches, and one that the portal did not change, so there is no
        // conflict to refuse.
        digita(&t, "edtDesconto", QStringLiteral("5"));
        saiDosTermos(&t);
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Browse);
        // The row as stored now.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.field("OBSERVACAO_FORNECEDOR").asString(),
                 QStringLiteral("DO PORTAL"));
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // Both sides must be in the same row at the end: the buyer's discount together with the
    // portal's note and validity.
    QCOMPARE(participante(processo, QStringLiteral("desconto")).toDouble(), 5.0);
    QCOMPARE(participante(processo, QStringLiteral("observacao_fornecedor")).toString(),
             QStringLiteral("DO PORTAL"));
    QCOMPARE(participante(processo, QStringLiteral("to_char(data_validade, 'YYYY-MM-DD')")).toString(),
             QStringLiteral("2030-01-31"));
}

// A stored freight a double cannot hold is compared exactly when the buyer
// changes it: the save goes through instead of "alterada por outro usuário".
void TestCondicoes::freteLongoGravaDeNovo()
{
    const int processo = novoProcesso();
    const QString id = participante(processo, QStringLiteral("id_cotacao_compra_fornecedor")).toString();
    // 1.2345678901234567890123 has more digits than the roughly 17 a double can tell apart. Had
    // the old value gone through a double, it would no longer equal the stored one and the save
    // would take it for another user's change.
    m_banco.admin(
        QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET tipo_frete = 'F',"
                       " valor_frete = 1.2345678901234567890123 WHERE id_cotacao_compra_fornecedor = %1")
            .arg(id));
    // The counter is shared by all tests, so it is set to zero before counting the dialogs of this
    // one.
    ModalDriver::problems() = 0;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver semMensagem; // "alterada por outro usuário" would be a problem
        // The driver is given no step, so it expects no dialog at all and an unexpected one is
        // counted in problems() instead of blocking the test.
        semMensagem.returnsTo(&t);
        digita(&t, "edtValorFrete", QStringLiteral("15"));
        saiDosTermos(&t);
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Browse);
        // The freight replaces the long value and counts once: 200 + 15 is 215.00.
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtValorTotal"))->text(), QStringLiteral("215.00"));
    }));
    QCOMPARE(ModalDriver::problems(), 0);
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(participante(processo, QStringLiteral("valor_frete::text")).toString(), QStringLiteral("15"));
}

void TestCondicoes::alteradaPorOutro_data()
{
    QTest::addColumn<bool>("portal");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("deOutro");
    // The row covers the two ways in: a buyer's own login and the portal's. The other user's value
    // differs from the 9 typed later, so the final check can tell whose value was kept.
    QTest::newRow("outro comprador, desconto") << false << "edtDesconto"
                                               << "desconto"
                                               << "4";
    QTest::newRow("portal, prazo de entrega") << true << "edtPrazoEntrega"
                                              << "prazo_entrega"
                                              << "45";
}

// Another buyer or the portal changed the same term after the screen read
// it: nothing is written, the buyer's value stays on the screen.
void TestCondicoes::alteradaPorOutro()
{
    QFETCH(bool, portal);
    QFETCH(QString, edit);
    QFETCH(QString, coluna);
    QFETCH(QString, deOutro);
    const int processo = novoProcesso();
    const QString id = participante(processo, QStringLiteral("id_cotacao_compra_fornecedor")).toString();
    const QString token = QStringLiteral("token-%1-3c9e1a7f5b2d8e4a6c0f9b1d").arg(id);
    m_banco.admin(
        QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.registra_token_web(%1, '%2')").arg(id, token));
    QString mensagem;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        {
            // The second session lives only in this block, so its change is finished and its
            // connection closed before the buyer starts typing.
            testsupport::Connection outro(portal ? QStringLiteral("velta_web") : QStringLiteral("acosta"),
                                          m_banco.sessao().database());
            // The portal's login identifies itself by the token, while a buyer's login has to take
            // the application's role before it may update the table.
            if (portal)
                outro.value(QStringLiteral("SELECT pkg_cotacao_web.vincula_sessao('%1')").arg(token));
            else
                outro.exec(QStringLiteral("SET ROLE velta_user"));
            outro.exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET %1 = %2"
                                      " WHERE id_cotacao_compra_fornecedor = %3")
                           .arg(coluna, deOutro, id));
        }
        // Typed directly and not with digita(), so that the first time the focus leaves the edit
        // is also the moment of the save.
        auto *e = parte<TDBEdit>(&t, edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("9"));
        {
            // The driver must be waiting before the focus moves, because the message box blocks
            // inside saiDosTermos() until somebody answers it.
            ModalDriver modal;
            modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &mensagem));
            saiDosTermos(&t);
            QVERIFY(modal.finished());
        }
        // The refused row stays in Edit with the typed 9, so the buyer loses nothing of what was
        // typed.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Edit);
        QCOMPARE(e->text(), QStringLiteral("9"));
        // Drops the edit and the pending change, so that closing the process has nothing left to
        // save.
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
        t.ColunaFornecedor(1)->Q_Fornecedor.cancelUpdates();
    }));
    QCOMPARE(mensagem,
             QStringLiteral("A proposta deste participante foi alterada por outro usuário! Por favor, saia e "
                            "entre novamente neste Processo de Compra para Atualizar sua tela! "));
    QCOMPARE(participante(processo, coluna).toString(), deOutro);
}

void TestCondicoes::textoRecusado_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("encerrando");
    // The two ways that lead to a save: leaving the terms and pressing the closing button. Both
    // have to stop at the text that cannot be converted.
    QTest::newRow("desconto, saindo dos termos") << "edtDesconto" << false;
    QTest::newRow("prazo, encerrando") << "edtPrazoEntrega" << true;
}

// Text a term cannot take refuses the save with the conversion message and stays typed.
void TestCondicoes::textoRecusado()
{
    QFETCH(QString, edit);
    QFETCH(bool, encerrando);
    const int processo = novoProcesso();
    // Read before opening and compared again at the end, so the test does not depend on the value
    // a new process starts with.
    const QVariant antes = participante(processo, edit == "edtDesconto" ? "desconto" : "prazo_entrega");
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        auto *e = parte<TDBEdit>(&t, edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("12x"));
        if (encerrando)
            parte<QPushButton>(&t, QStringLiteral("btnEncerrarCotacao"))->click();
        else
            saiDosTermos(&t);
        QCOMPARE(e->text(), QStringLiteral("12x"));
        // The edit remembers that its text was not accepted. The text stays on the screen while
        // the field keeps its former value, so the two differ until the user corrects or cancels
        // it.
        QVERIFY(e->hasRefusedText());
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.field("ENCERRADA").asFloat(), 0.0);
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
    }));
    QVERIFY(!m_banco.erros.isEmpty());
    // The message has to quote the text that was typed, so that the user can tell which entry was
    // refused.
    QVERIFY2(m_banco.erros.join('\n').contains("12x"), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(participante(processo, edit == "edtDesconto" ? "desconto" : "prazo_entrega"), antes);
    QCOMPARE(participante(processo, QStringLiteral("encerrada")).toInt(), 0);
}

void TestCondicoes::encerraRecusado_data()
{
    QTest::addColumn<QString>("preparo"); // SQL on the participant row (%1 its ID), before opening
    QTest::addColumn<QString>("depois");  // SQL after opening, as another user
    QTest::addColumn<QString>("mensagem");
    // preparo runs before the process is opened, so the screen already shows the missing or
    // expired value and refuses by what it has read. Only the last data row uses depois.
    QTest::newRow("sem prazo") << "UPDATE velta_mat.cotacao_compra_fornecedor SET prazo_entrega = NULL"
                                  " WHERE id_cotacao_compra_fornecedor = %1"
                               << ""
                               << "É necessário informar os Prazos! ";
    // The statement filters by participant alone, so both of its items go to zero.
    QTest::newRow("itens zerados") << "UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 0"
                                      " WHERE id_cotacao_compra_fornecedor = %1"
                                   << ""
                                   << "É necessário digitar os valores dos materiais !";
    QTest::newRow("validade vencida")
        << "UPDATE velta_mat.cotacao_compra_fornecedor SET data_validade = current_date - 1"
           " WHERE id_cotacao_compra_fornecedor = %1"
        << ""
        << "A Data de Validade deve ser maior ou igual a data atual! ";
    // The participant is closed after the screen has read it as open, so the conflict can be
    // noticed only by looking at the stored row again when the button is pressed.
    QTest::newRow("encerrada por outro") << ""
                                         << "UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1"
                                            " WHERE id_cotacao_compra_fornecedor = %1"
                                         << "Cotação já encerrada por Outro Usuário! Por favor, saia e entre "
                                            "novamente neste Processo de Compra para Atualizar a sua tela! ";
}

void TestCondicoes::encerraRecusado()
{
    QFETCH(QString, preparo);
    QFETCH(QString, depois);
    QFETCH(QString, mensagem);
    const int processo = novoProcesso();
    const QString id = participante(processo, QStringLiteral("id_cotacao_compra_fornecedor")).toString();
    if (!preparo.isEmpty())
        m_banco.admin(preparo.arg(id));
    QString visto;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        if (!depois.isEmpty())
            m_banco.admin(depois.arg(id));
        ModalDriver modal;
        modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &visto));
        parte<QPushButton>(&t, QStringLiteral("btnEncerrarCotacao"))->click();
        QVERIFY(modal.finished());
        // Holds for all the rows, including the one closed by another user: the screen keeps the
        // row it read, and the message asks the buyer to leave and enter again.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.field("ENCERRADA").asFloat(), 0.0);
        QCOMPARE(parte<QPushButton>(&t, QStringLiteral("btnEncerrarCotacao"))->text(),
                 QStringLiteral("Encerrar Cotação"));
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
        t.ColunaFornecedor(1)->Q_Fornecedor.cancelUpdates();
    }));
    QCOMPARE(visto, mensagem);
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // Left out when another user closed the participant, since the stored flag is then 1 by that
    // user's doing.
    if (depois.isEmpty())
        QCOMPARE(participante(processo, QStringLiteral("encerrada")).toInt(), 0);
}

// Closing takes the column to its closed look; both closed, the winner can
// be determined; reopening gives the terms back.
void TestCondicoes::encerraEReabre()
{
    const int processo = novoProcesso();
    // The second participant is closed in advance, so that closing the first on the screen
    // completes the set and the winner button can be checked on both sides of that change.
    m_banco.admin(
        QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor CF SET encerrada = 1"
                       "  FROM velta_mat.cotacao_compra C WHERE C.id_cotacao_compra = CF.id_cotacao_compra"
                       "   AND C.numero_processo = %1 AND CF.ordem = 2")
            .arg(processo));
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        auto *botao = parte<QPushButton>(&t, QStringLiteral("btnEncerrarCotacao"));
        auto *vencedor = t.findChild<QToolButton *>(QStringLiteral("b_vencedor"));
        // One open participant is enough to keep the winner from being determined.
        QVERIFY(!vencedor->isEnabled());
        botao->click();
        QCOMPARE(botao->text(), QStringLiteral("Desfazer Encerramento Cotação"));
        QVERIFY(!parte<TDBEdit>(&t, QStringLiteral("edtDesconto"))->isEnabled() ||
                !parte<TDBEdit>(&t, QStringLiteral("edtMoeda"))->isEnabled());
        QVERIFY(vencedor->isEnabled());
        // Read from the database with the process still open: the click itself stores the closing,
        // and no leaving of the terms is needed.
        QCOMPARE(participante(processo, QStringLiteral("encerrada")).toInt(), 1);
        // The same button undoes the closing; its caption tells which of the two actions comes
        // next.
        botao->click();
        QCOMPARE(botao->text(), QStringLiteral("Encerrar Cotação"));
        QVERIFY(parte<TDBEdit>(&t, QStringLiteral("edtMoeda"))->isEnabled());
        QVERIFY(!vencedor->isEnabled());
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(participante(processo, QStringLiteral("encerrada")).toInt(), 0);
    // Closing and reopening must leave the offer as it was, the 200 of the two items.
    QCOMPARE(participante(processo, QStringLiteral("valor_total")).toDouble(), 200.0);
}

// Once the process has orders its offers are its result: a new delivery
// time is refused by the server, and neither the participant nor its order
// changes (extending reaches the orders through a server routine of its own).
void TestCondicoes::prazosComOrdensRecusados()
{
    const int processo = novoProcesso();
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.ordem(%1)").arg(processo));
    // The query is kept as text because it runs before and after the attempt, to show that the
    // order did not follow the refused change.
    const QString prazoDaOrdem =
        QStringLiteral("SELECT prazo_entrega FROM velta_mat.ordem_compra WHERE numero_processo = %1").arg(processo);
    const QVariant antes = participante(processo, QStringLiteral("prazo_entrega"));
    const QVariant ordemAntes = m_banco.valor(prazoDaOrdem);
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        // The edit is edtPrazoEntrega itself, so the text is still only typed here and reaches the
        // server through the next line.
        digita(&t, "edtPrazoEntrega", QStringLiteral("33"));
        saiDosTermos(&t);
        // Gives up the refused delivery time, so that closing the process does not try to save it
        // again.
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
    }));
    QVERIFY2(m_banco.erros.join('\n').contains(QStringLiteral("Esta Compra já foi fechada por outro usuário!")),
             qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(participante(processo, QStringLiteral("prazo_entrega")), antes);
    QCOMPARE(m_banco.valor(prazoDaOrdem), ordemAntes);
}

// Adding keeps the file's bytes under its plain name; opening hands a
// private copy to the desktop; removing leaves "Nenhum".
void TestCondicoes::anexo()
{
    const int processo = novoProcesso();
    QTemporaryDir origem;
    const QString arquivo = origem.filePath(QStringLiteral("proposta alfa.pdf"));
    const QByteArray conteudo = "%PDF-1.4\n% proposta\n";
    {
        // The block closes the file before the dialog picks it, so all of its bytes are on the
        // disk when they are read.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Created before the process is opened, so the click on the attachment's name ends in this
    // object and no program of the machine starts.
    Desktop desktop;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        {
            ModalDriver modal;
            modal.on(QStringLiteral("OpenDialog1"), escolhe(arquivo));
            parte<QToolButton>(&t, QStringLiteral("btnAdicDocumento"))->click();
            QVERIFY(modal.finished());
        }
        auto *nome = parte<QLabel>(&t, QStringLiteral("txtAnexo"));
        QCOMPARE(nome->text(), QStringLiteral("proposta alfa.pdf"));
        // Attaching leaves the terms in Edit, yet the document is already stored by then: its
        // length is read from the database further down, before the terms are saved.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Edit);

        QTest::mouseClick(nome, Qt::LeftButton);
        QCOMPARE(desktop.abertos.size(), 1);
        const QString copia = desktop.abertos.constFirst().toLocalFile();
        QCOMPARE(QFileInfo(copia).fileName(), QStringLiteral("proposta alfa.pdf"));
        // The slash at the end of the prefix matters: without it a neighbouring folder whose name
        // merely starts the same way would be accepted.
        QVERIFY(copia.startsWith(velta::PrivateFiles::folder() + '/'));
        QFile f(copia);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), conteudo);
        // Masks the bits that must be off: nobody may execute the copy, and group and others may
        // not read it. The result is 0 only when all of them are clear.
        QCOMPARE(int(f.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther |
                                        QFile::ReadOther | QFile::ReadGroup)),
                 0);
        // The owner's execute bit is not in this mask, because on a folder it is the right to
        // enter it and the owner needs it.
        QCOMPARE(int(QFile::permissions(velta::PrivateFiles::folder()) &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther)),
                 0);

        // Removing asks first: "No" keeps the document.
        QStringList perguntas;
        // The order matters: "No" has to come first, while there is still a document to keep, and
        // "Yes" then removes it.
        for (auto resposta : {QMessageBox::No, QMessageBox::Yes}) {
            ModalDriver modal;
            QString pergunta;
            modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(resposta, &pergunta));
            parte<QToolButton>(&t, QStringLiteral("btnExcDocumento"))->click();
            QVERIFY(modal.finished());
            perguntas << pergunta;
            if (resposta == QMessageBox::No) {
                QCOMPARE(nome->text(), QStringLiteral("proposta alfa.pdf"));
                // Checked in the database and not only on the label, so a removal carried out
                // before the answer would be noticed.
                QCOMPARE(participante(processo, QStringLiteral("length(anexo)")).toInt(), int(conteudo.size()));
            }
        }
        QCOMPARE(perguntas, QStringList(2, QStringLiteral("Deseja excluir o anexo proposta alfa.pdf ?")));
        QCOMPARE(nome->text(), QStringLiteral("Nenhum"));
        QVERIFY(participante(processo, QStringLiteral("anexo")).isNull());
        // Nothing attached: nothing to ask.
        parte<QToolButton>(&t, QStringLiteral("btnExcDocumento"))->click();
        // "Nenhum" is shown in the user's language.
        QStringList nenhum;
        // Ends with language 1, Portuguese, which the tests that follow expect; another order
        // would leave the window in a different language.
        for (int idioma : {3, 2, 1}) {
            DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
            QCoreApplication::processEvents();
            nenhum << nome->text();
        }
        QCOMPARE(nenhum, QStringList({"None", "Ninguno", "Nenhum"}));
        saiDosTermos(&t);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // A removed document leaves its bytes null but its name filled with this word.
    QCOMPARE(participante(processo, QStringLiteral("nome_anexo")).toString(), QStringLiteral("Nenhum"));
}

void TestCondicoes::anexoAbreSoNaPastaPrivada_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("conteudo"); // SQL of the stored bytes
    QTest::addColumn<QString>("aberto");   // empty: refused
    // The second content is a real program read by the database server from its own disk, so that
    // a refusal based on the bytes can be tried with a harmless name.
    const QString texto = QStringLiteral("'\\x6f6c610a'::bytea"),
                  programa = QStringLiteral("pg_read_binary_file('/usr/bin/true')");
    // Only the last component of the stored name is kept, so folders in it cannot lead the copy
    // out of the private folder.
    QTest::newRow("subindo pastas") << "../../../../tmp/invasao.txt" << texto << "invasao.txt";
    // A backslash separates folders here too, although the tests' own file system would take it as
    // part of the name.
    QTest::newRow("caminho do Windows") << "C:\\Users\\compras\\rel.pdf" << texto << "rel.pdf";
    QTest::newRow("caminho absoluto") << "/etc/cron.d/tarefa" << texto << "tarefa";
    // The line break, the tab and the question mark each become one underscore, and the extension
    // is kept.
    QTest::newRow("caracteres de controle") << "a\nb\tc?.txt" << texto << "a_b_c_.txt";
    // Nothing usable is left of a name made of dots, so a fixed one takes its place.
    QTest::newRow("só pontos") << ".." << texto << "arquivo";
    // The last extension counts, so the .pdf before the .exe does not help.
    QTest::newRow("programa") << "nota fiscal.pdf.exe" << texto << "";
    QTest::newRow("script") << "instala.sh" << texto << "";
    // Name and extension are those of a picture, so this one can be refused only by looking at the
    // content.
    QTest::newRow("programa com nome de foto") << "foto.jpg" << programa << "";
}

void TestCondicoes::anexoAbreSoNaPastaPrivada()
{
    QFETCH(QString, guardado);
    QFETCH(QString, conteudo);
    QFETCH(QString, aberto);
    const int processo = novoProcesso();
    const QString id = participante(processo, QStringLiteral("id_cotacao_compra_fornecedor")).toString();
    QString literal = guardado;
    literal.replace('\'', "''");
    // Prepares the name for an E'' literal, and the order is part of it: existing backslashes are
    // doubled first. Doing it last would also double those of \n and \t, and the server would
    // store a backslash and a letter instead of the control character.
    literal.replace('\\', "\\\\").replace('\n', "\\n").replace('\t', "\\t");
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET anexo = %1,"
                                 " nome_anexo = E'%2' WHERE id_cotacao_compra_fornecedor = %3")
                      .arg(conteudo, literal, id));
    Desktop desktop;
    QString mensagem;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        // A message is expected only for the refused rows. For the others the driver has no step,
        // and finished() holds only if nothing was left waiting.
        if (aberto.isEmpty())
            modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &mensagem));
        QTest::mouseClick(parte<QLabel>(&t, QStringLiteral("txtAnexo")), Qt::LeftButton);
        QVERIFY(modal.finished());
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    if (aberto.isEmpty()) {
        QVERIFY(desktop.abertos.isEmpty());
        QVERIFY2(mensagem.contains(QStringLiteral("programa")), qPrintable(mensagem));
        return;
    }
    QCOMPARE(desktop.abertos.size(), 1);
    const QString copia = desktop.abertos.constFirst().toLocalFile();
    QCOMPARE(QFileInfo(copia).fileName(), aberto);
    // canonicalFilePath() resolves links and ".." on both sides, so the comparison is between the
    // real places and not between spellings of the path.
    QVERIFY(QFileInfo(copia).canonicalFilePath().startsWith(
        QFileInfo(velta::PrivateFiles::folder()).canonicalFilePath()));
    QVERIFY(!QFileInfo(copia).isExecutable());
}

// The look-only buyer's save is refused by the server and nothing changes;
// the screen offers no upload.
void TestCondicoes::somenteLeitura()
{
    const int processo = novoProcesso(1);
    // The process is created by the usual user in company 1 first, and only then does the session
    // change, so the screen opens with the rights of the look-only buyer.
    m_banco.entraComo(QStringLiteral("rlima"));
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        digita(&t, "edtDesconto", QStringLiteral("5"));
        saiDosTermos(&t);
        // The edit is accepted on the screen and refused at the save, which leaves the row in
        // Edit. The refusal therefore comes from the server and not from a disabled field.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Edit);
        QVERIFY(!parte<QToolButton>(&t, QStringLiteral("btnAdicDocumento"))->isEnabled());
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
        t.ColunaFornecedor(1)->Q_Fornecedor.cancelUpdates();
    }));
    // Back to the usual user before any check can end the test, since the connection is shared
    // with the tests that follow.
    m_banco.entraComo(QStringLiteral("msilva"));
    // Exactly one: the save is tried once, and the cancel above keeps the closing of the process
    // from trying it again.
    QCOMPARE(m_banco.erros.size(), 1);
    QVERIFY2(m_banco.erros.constFirst().contains(QStringLiteral("RLIMA")),
             qPrintable(m_banco.erros.constFirst()));
    QCOMPARE(participante(processo, QStringLiteral("desconto")).toDouble(), 0.0);
}

// An upload the server refuses shows the error followed by the server's
// message, and the name reads "Nenhum".
void TestCondicoes::anexoRecusado()
{
    const int processo = novoProcesso();
    QTemporaryDir origem;
    const QString arquivo = origem.filePath(QStringLiteral("a.txt"));
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QString mensagem;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        // The right is taken away while the screen is open.
        m_banco.admin(QStringLiteral("INSERT INTO velta.permissao_tela (usuario, tela, no_update)"
                                     " VALUES ('MSILVA', 'F_COTACAOCOMPRADETALHE', 1)"));
        {
            ModalDriver modal;
            // Two dialogs are expected in this order: the file is chosen first, and the error
            // appears when the server refuses it.
            modal.on(QStringLiteral("OpenDialog1"), escolhe(arquivo));
            modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &mensagem));
            parte<QToolButton>(&t, QStringLiteral("btnAdicDocumento"))->click();
            QVERIFY(modal.finished());
        }
        // The restriction applies to the user that all the other tests work with, so it is removed
        // as soon as the upload has been tried.
        m_banco.admin(QStringLiteral("DELETE FROM velta.permissao_tela WHERE usuario = 'MSILVA'"
                                     " AND tela = 'F_COTACAOCOMPRADETALHE'"));
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtAnexo"))->text(), QStringLiteral("Nenhum"));
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
    }));
    const QString inicio = QStringLiteral("Erro ao Anexar o Arquivo. Por favor verifique.");
    // The fixed sentence alone is not enough: the text must be longer than it, which shows that
    // the server's message follows.
    QVERIFY2(mensagem.startsWith(inicio) && mensagem.size() > inicio.size(), qPrintable(mensagem));
    QVERIFY(participante(processo, QStringLiteral("anexo")).isNull());
}

// The open-file dialog lists a file without an extension, and it is attached.
void TestCondicoes::anexoSemExtensao()
{
    const int processo = novoProcesso();
    QTemporaryDir origem;
    for (const char *nome : {"LEIAME", "tabela.pdf"}) {
        QFile f(origem.filePath(QLatin1String(nome)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Stays -1 if the step in the dialog never gets as far as counting, which sets that case apart
    // from an empty list.
    int listados = -1;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on(QStringLiteral("OpenDialog1"), [&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            d->setDirectory(origem.path());
            auto *lista = d->findChild<QAbstractItemView *>(QStringLiteral("listView"));
            // The folder is read in the background: wait until it shows both.
            QTRY_COMPARE_WITH_TIMEOUT(lista->model()->rowCount(lista->rootIndex()), 2, 30000);
            listados = lista->model()->rowCount(lista->rootIndex());
            // escolhe() only builds a step, and the second pair of parentheses runs it at once on
            // the dialog that is already open.
            escolhe(origem.filePath(QStringLiteral("LEIAME")))(w);
        });
        parte<QToolButton>(&t, QStringLiteral("btnAdicDocumento"))->click();
        QVERIFY(modal.finished());
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtAnexo"))->text(), QStringLiteral("LEIAME"));
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
    }));
    QCOMPARE(listados, 2);
    // The terms were cancelled before this check and the name is stored all the same: attaching
    // writes to the database by itself and does not wait for the terms to be saved.
    QCOMPARE(participante(processo, QStringLiteral("nome_anexo")).toString(), QStringLiteral("LEIAME"));
}

// A file above the limit is refused before it is read; nothing is stored.
void TestCondicoes::anexoGrandeRecusado()
{
    const int processo = novoProcesso();
    QTemporaryDir origem;
    const QString arquivo = origem.filePath(QStringLiteral("catalogo.pdf"));
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One byte above the limit: 20 * 1024 * 1024 is 20971520, and this file has 20971521. A
        // file of exactly 20 MB would not show where the limit lies.
        QVERIFY(f.resize(20 * 1024 * 1024 + 1)); // sparse: nothing is written
    }
    QString mensagem;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on(QStringLiteral("OpenDialog1"), escolhe(arquivo));
        modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &mensagem));
        parte<QToolButton>(&t, QStringLiteral("btnAdicDocumento"))->click();
        QVERIFY(modal.finished());
        QCOMPARE(parte<QLabel>(&t, QStringLiteral("txtAnexo"))->text(), QStringLiteral("Nenhum"));
        // The refusal comes before the row is touched, so it is still in Browse, unlike after the
        // accepted attachment in anexo(), which leaves it in Edit.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Browse);
    }));
    QCOMPARE(mensagem, QStringLiteral("O arquivo \"catalogo.pdf\" passa do limite de 20 MB para um anexo."));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QVERIFY(participante(processo, QStringLiteral("anexo")).isNull());
}

// A document no program of the desktop takes: the buyer is told where its copy is.
void TestCondicoes::anexoSemPrograma()
{
    const int processo = novoProcesso();
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET anexo = '\\x6f6c61'::bytea,"
                                 " nome_anexo = 'desenho.dwg' WHERE id_cotacao_compra_fornecedor = %1")
                      .arg(participante(processo, QStringLiteral("id_cotacao_compra_fornecedor")).toString()));
    QString mensagem;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        // No handler: the offscreen desktop opens nothing.
        ModalDriver modal;
        // This test works only while no Desktop object exists, which is why that class takes its
        // URL handler back when it is destroyed.
        modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &mensagem));
        QTest::mouseClick(parte<QLabel>(&t, QStringLiteral("txtAnexo")), Qt::LeftButton);
        QVERIFY(modal.finished());
        t.ColunaFornecedor(1)->Q_Fornecedor.cancel();
    }));
    QVERIFY2(mensagem.startsWith(QStringLiteral("Nenhum programa deste computador abriu o anexo \"desenho.dwg\".")),
             qPrintable(mensagem));
    // The folder has to be in the message, because with no program to open the copy the buyer
    // needs to find it by hand.
    QVERIFY2(mensagem.contains(velta::PrivateFiles::folder()), qPrintable(mensagem));
}

// A closed offer whose validity has passed keeps closed when a buyer allowed
// to extend changes its delivery time: the change is refused and said why,
// and no later save reopens it.
void TestCondicoes::prorrogaEncerradaComValidadeVencida()
{
    const int processo = novoProcesso();
    const QString id = participante(processo, QStringLiteral("id_cotacao_compra_fornecedor")).toString();
    // Written straight to the table, because the screen itself does not let an offer with an
    // expired validity be closed, as encerraRecusado() checks.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = 1,"
                                 " data_validade = current_date - 1 WHERE id_cotacao_compra_fornecedor = %1")
                      .arg(id));
    m_banco.admin(QStringLiteral("UPDATE velta_rh.funcionario SET permite_prorrogar_entr_venc = 1"
                                 " WHERE username = 'MSILVA'"));
    // A failed check returns from the test at once, so the right is given back by a guard that
    // runs on every way out; otherwise later tests would work with a buyer allowed to extend.
    const auto devolve = qScopeGuard([this] {
        m_banco.admin(QStringLiteral("UPDATE velta_rh.funcionario SET permite_prorrogar_entr_venc = 0"
                                     " WHERE username = 'MSILVA'"));
    });
    QString mensagem;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        auto *prazo = parte<TDBEdit>(&t, "edtPrazoEntrega");
        // The participant is closed, and still this edit is open to typing: that is the effect of
        // the right granted above.
        QVERIFY(prazo->isEnabled());
        {
            ModalDriver modal;
            modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok, &mensagem));
            digita(&t, "edtPrazoEntrega", QStringLiteral("33"));
            saiDosTermos(&t);
            QVERIFY(modal.finished());
        }
        db::Query &q = t.ColunaFornecedor(1)->Q_Fornecedor;
        QCOMPARE(q.field("ENCERRADA").asFloat(), 1.0);
        // Unlike the refusals that leave the typed value in Edit, this one takes the change back:
        // the row is in Browse and the edit shows the former 10 again.
        QCOMPARE(q.state(), db::State::Browse);
        QCOMPARE(prazo->text(), QStringLiteral("10"));
        QCOMPARE(parte<QPushButton>(&t, QStringLiteral("btnEncerrarCotacao"))->text(),
                 QStringLiteral("Desfazer Encerramento Cotação"));
        // Leaving the terms again saves nothing and asks nothing.
        prazo->setFocus();
        // No driver is waiting at this point. The refused change must not be pending any more, or
        // leaving the terms a second time would save it or bring the message back.
        saiDosTermos(&t);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // Only the beginning is compared, because the message goes on with the date the validity
    // ended, which depends on the day the test runs.
    QVERIFY2(mensagem.startsWith(QStringLiteral("A Data de Validade deve ser maior ou igual a data atual! \n"
                                                "A validade da proposta deste participante terminou em ")),
             qPrintable(mensagem));
    QCOMPARE(participante(processo, QStringLiteral("encerrada")).toInt(), 1);
    QCOMPARE(participante(processo, QStringLiteral("prazo_entrega")).toInt(), 10);
}

// Pictures of a column's terms as a buyer sees them, in Portuguese and English.
void TestCondicoes::telas()
{
    const int processo = novoProcesso();
    m_banco.admin(
        QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor CF SET tipo_frete = 'F', valor_frete = 15,"
                       " desconto = 10, nome_anexo = 'proposta.pdf', data_validade = '2030-12-31'"
                       "  FROM velta_mat.cotacao_compra C WHERE C.id_cotacao_compra = CF.id_cotacao_compra"
                       "   AND C.numero_processo = %1 AND CF.ordem = 1")
            .arg(processo));
    // The pictures go to the build folder named by the environment, in the subfolder of these
    // tests, which must exist because save() does not create folders.
    const QString pasta =
        qEnvironmentVariable("VELTA_BINARY_DIR") + QStringLiteral("/tests/purchasing/quotation");
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        // A maximized window would not keep the size set on the next line, and the pictures would
        // vary with the screen.
        t.setWindowState(Qt::WindowNoState);
        t.resize(1366, 768);
        for (auto [idioma, nome] : {std::pair{1, "condicoes_pt.png"}, std::pair{3, "condicoes_en.png"}}) {
            idiomas->setActiveLanguage(idioma);
            // Lets the window take in the new language and lay out its texts before it is painted
            // into the picture.
            QApplication::processEvents();
            QVERIFY(t.grab().save(pasta + QLatin1Char('/') + QLatin1String(nome)));
        }
        // The window is shared, so it is handed back in Portuguese, the language in which the
        // other tests compare their texts.
        idiomas->setActiveLanguage(1);
        QApplication::processEvents();
    }));
}

// Starts a full QApplication, which the windows, dialogs and focus changes of these tests need.
QTEST_MAIN(TestCondicoes)
#include "tst_condicoes.moc"
