// The detail screen's side controls on real windows and the real server:
// "Existem Créditos..." lists a supplier's open credits with what is still
// pending and opens one read-only with its identified payments; the
// material band's "..." shows the last receipts, the stock and the adjusted
// quantities, whose justification "Alterar Remessa" changes.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "finance/credit/U_IdentificacaoCreditoPagarDetalhe.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheCredito.h"
#include "purchasing/quotation/U_CotacaoCompraUltimasCompras.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// Reads a cell as the grid displays it, with the column found by field name, so the tests compare
// formatted text: 80.333 in the database is compared as "80,33".
QString texto(ui::DataGrid *g, int linha, const char *campo)
{
    return g->dataModel()->displayText(linha, g->dataModel()->columnOf(QLatin1String(campo)));
}

// Looks up a descendant of w by object name and type. A missing name gives a null pointer after a
// warning that names it, and the callers use the result at once, so the warning tells which
// component was absent.
template <class T> T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QLatin1String(nome));
    if (!c)
        qWarning("no component %s", nome);
    return c;
}

// The pictures go below the build directory taken from VELTA_BINARY_DIR. Saving a pixmap creates
// no directories, so the folder must already exist when the tests run.
QString pasta()
{
    return qEnvironmentVariable("VELTA_BINARY_DIR") + QStringLiteral("/tests/purchasing/quotation");
}

// Saves the window in Portuguese and in English.
void fotografa(QWidget *w, const QString &nome)
{
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    // Language numbers of the dispatcher with the file suffix each one gives: 1 is saved as "_pt"
    // and 3 as "_en".
    for (auto [idioma, sufixo] : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
        idiomas->setActiveLanguage(idioma);
        // The language change reaches the windows as an event, so without this the picture would
        // still show the previous texts.
        QApplication::processEvents();
        // A failing QVERIFY records the failure and returns from this helper alone; the handler
        // that called it carries on and can still close its window.
        QVERIFY(w->grab().save(pasta() + QStringLiteral("/%1_%2.png").arg(nome, QLatin1String(sufixo))));
    }
    // Back to Portuguese, because the tests that follow compare Portuguese texts.
    idiomas->setActiveLanguage(1);
    QApplication::processEvents();
}

// An amount as the grids show it in the session's notation ("299,67" written here).
QString numero(QString texto)
{
    // Replaces the commas of the whole string, so one call converts a line with several amounts:
    // "8101 500,00 299,67" becomes "8101 500.00 299.67" where the decimal point is a dot.
    // Thousands separators are not handled, so amounts passed here must stay below one thousand.
    return texto.replace(QLatin1Char(','), QLocale().decimalPoint());
}

} // namespace

// All tests share one database fixture, one list and one detail window, built once. Qt Test runs
// the slots in the order declared here, and that order matters: alterarRemessa expects the
// justification as initTestCase stored it and replaces it, so a test that needs the seeded text
// has to come before it.
class TestCreditos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void creditosDaColuna();
    void creditoSemPagamentos();
    void totalAcimaDoCredito_data();
    void totalAcimaDoCredito();
    void outraEmpresaNaoAparece();
    void ultimasCompras();
    void alterarRemessa();
    void alterarRemessaRecusada();
    void semQuantidadesAjustadas();

private:
    // Opens the process in the shared window and runs verifica on it. A QVERIFY or QCOMPARE that
    // fails inside verifica leaves that lambda only, so the callers also wrap the returned result
    // in QVERIFY.
    bool abre(int processo, const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
    {
        return abreProcesso(*m_tela, *m_lista, processo, verifica);
    }
    // Clicks the material band's "..." of the first material.
    static void detalhesDoMaterial(TF_CotacaoCompraDetalhe &t)
    {
        auto *g = filho<ui::DataGrid>(&t, "cxGridDBTableView5");
        // Row 0 is the first material; column 3 holds the "..." button.
        const QModelIndex i = g->model()->index(0, 3);
        // The click goes to the viewport because visualRect is in viewport coordinates. The
        // dialogs open in response to it, so the ModalDriver handlers must be registered before
        // this method is called.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // Reads the justification straight from the tables, past the screen and its datasets, so it
    // shows what was really stored. Process 98001 and material 96001 are fixed in the statement;
    // the supplier alone varies. A NULL comes back as an empty string.
    QString justificativa(int fornecedor) const
    {
        return m_banco
            .valor(QStringLiteral("SELECT CM.justificativa_quantidade FROM velta_mat.cotacao_compra_material CM"
                                  "  JOIN velta_mat.cotacao_compra_fornecedor CF"
                                  "    ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor"
                                  "  JOIN velta_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra"
                                  " WHERE C.numero_processo = 98001 AND CF.codigo_fornecedor = %1"
                                  "   AND CM.codigo_material = 96001")
                       .arg(fornecedor))
            .toString();
    }

    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    // Built on *m_lista and declared after it, so that even without cleanupTestCase the window
    // would be destroyed before the list it refers to.
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
};

// Stores the processes, credits, payments, receipts and stock first and builds the list and the
// window last. The expected values in the tests are worked out from the rows inserted here, so
// changing an amount or a date means changing them too.
void TestCreditos::initTestCase()
{
    m_banco.abre(QStringLiteral("creditos_ultimas_compras"));
    // 98001: three participants of company 2; the second buys 8 of the 10
    // it offers of the first material. 98002: everyone buys what it offers.
    m_banco.processo(98001, 2, QStringLiteral("'{{100,100},{120,110},{130,NULL}}'"));
    // One inner array per participant and one amount per material: here two participants with a
    // single material. A NULL, as in 98001, stands for a participant without that item.
    m_banco.processo(98002, 2, QStringLiteral("'{{100},{120}}'"));
    // Supplier 96002 now buys 8 where 10 were asked for, which makes it the one adjusted quantity
    // of 98001. The justification is the text alterarRemessa expects to find in the dialog.
    m_banco.admin(QStringLiteral(
        "UPDATE velta_mat.cotacao_compra_material CM SET quantidade = 8,"
        "       justificativa_quantidade = 'SO TEM OITO EM ESTOQUE NO FORNECEDOR'"
        "  FROM velta_mat.cotacao_compra_fornecedor CF, velta_mat.cotacao_compra C"
        " WHERE CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor"
        "   AND C.id_cotacao_compra = CF.id_cotacao_compra AND C.numero_processo = 98001"
        "   AND CF.codigo_fornecedor = 96002 AND CM.codigo_material = 96001"));
    // Credits: 96001 holds two open ones (one partly identified, with an
    // account on one payment only), one identified and one of company 3;
    // 96002 one used beyond its value; 96003 one used up to a tenth of a cent.
    m_banco.admin(QStringLiteral(R"SQL(
INSERT INTO velta_fin.tipo_baixa VALUES (9601, 'DEVOLUÇÃO MERCADORIA');
INSERT INTO velta_fin.especie_titulo VALUES (9601, 'DM');
INSERT INTO velta_fis.conta_contabil VALUES (9601, '3.1.02', 'DESCONTOS OBTIDOS') ON CONFLICT DO NOTHING;
INSERT INTO velta_mat.nota_saida VALUES
  (9601, 2, 1, 8101, '2024-01-05'), (9602, 2, 1, 8102, '2024-02-10'), (9603, 2, 1, 8103, '2023-12-01'),
  (9604, 3, 1, 8104, '2024-01-20'), (9605, 2, 1, 8105, '2024-01-21'), (9606, 2, 1, 8106, '2024-01-22');
INSERT INTO velta_mat.nota_devolucao VALUES
  (9601, 9601, 8101, 96001), (9602, 9602, 8102, 96001), (9603, 9603, 8103, 96001),
  (9604, 9604, 8104, 96001), (9605, 9605, 8105, 96002), (9606, 9606, 8106, 96003);
INSERT INTO velta_fin.credito_pagar (id_credito_pagar, codigo_fornecedor, data, valor, codigo_tipo_baixa,
                                     id_nota_devolucao, data_identificacao, usuario_identificacao) VALUES
  (9601, 96001, '2024-01-05', 500, 9601, 9601, NULL, NULL),
  (9602, 96001, '2024-02-10', 300, 9601, 9602, NULL, NULL),
  (9603, 96001, '2023-12-01', 50, 9601, 9603, '2023-12-20', 'MSILVA'),
  (9604, 96001, '2024-01-20', 70, 9601, 9604, NULL, NULL),
  (9605, 96002, '2024-01-21', 100, 9601, 9605, NULL, NULL),
  (9606, 96003, '2024-01-22', 100, 9601, 9606, NULL, NULL);
INSERT INTO velta_fin.titulo_pagar VALUES
  (9601, 96001, 'NF 7001/1', 1000, '2024-02-01', 9601), (9602, 96002, 'NF 7002/1', 400, '2024-02-02', 9601),
  (9603, 96003, 'NF 7003/1', 400, '2024-02-03', 9601);
INSERT INTO velta_fin.pagamento_fatura (id_pagamento_fatura, sequencial_titulo_pagar, codigo_tipo_baixa, data,
                                        valor_bruto, valor_liquido, acrescimo1, desconto1, desconto2, conta_desconto1)
VALUES (9601, 9601, 9601, '2024-01-10', 130, 120, 0, 6, 4, 9601),
       (9602, 9601, 9601, '2024-01-11', 80.333, 80.333, 0, 0, 0, NULL),
       (9603, 9602, 9601, '2024-01-25', 150, 150, 0, 0, 0, NULL),
       (9604, 9603, 9601, '2024-01-26', 100.004, 100.004, 0, 0, 0, NULL);
INSERT INTO velta_fin.credito_pagar_identificado VALUES
  (9601, 9601, 9601), (9602, 9601, 9602), (9603, 9605, 9603), (9604, 9606, 9604);
)SQL"));
    // Receipts of the first material: twelve, a day apart, the sixth with
    // nothing converted; stock in one warehouse kept at two addresses.
    m_banco.admin(QStringLiteral(R"SQL(
INSERT INTO velta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada,
                                    data_emissao, data_entrada)
SELECT 96100 + n, 2, 96001 + n % 2, 5000 + n, timestamp '2024-01-01' + n * interval '1 day',
       timestamp '2024-01-02' + n * interval '1 day'
  FROM generate_series(1, 12) n;
INSERT INTO velta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, quantidade_conversao,
                                    codigo_unidade_medida, valor_unitario, valor_total)
SELECT 96100 + n, 96001, 10, CASE WHEN n = 6 THEN 0 ELSE 10 END, 'UN', n, n * 10
  FROM generate_series(1, 12) n;
INSERT INTO velta_mat.almoxarifado VALUES (9601, 2, 'ALMOXARIFADO CENTRAL TESTE', 1);
INSERT INTO velta_mat.endereco_almoxarifado VALUES (9601, 9601, 'RUA A'), (9602, 9601, 'RUA B');
INSERT INTO velta_mat.estoque (id_estoque, codigo_material, codigo_almoxarifado, id_endereco_almoxarifado)
VALUES (9601, 96001, 9601, 9601), (9602, 96001, 9601, 9602);
INSERT INTO velta_mat.saldo_estoque VALUES (96001, 9601, '2024-01-03', 40, 0);
)SQL"));
    // The list comes first because the detail window is constructed with a reference to it.
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestCreditos::cleanupTestCase()
{
    // Reverse order of construction: the window goes before the list it refers to, and both before
    // the database is closed.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
    // Asked of the class and not of one driver, after the last test, so that trouble with a dialog
    // in an earlier test still fails the run.
    QCOMPARE(ModalDriver::problems(), 0);
}

void TestCreditos::init()
{
    // The tests compare the whole error list, so an error left from the previous test would fail
    // the next one.
    m_banco.erros.clear();
    // Some tests log in as another user and do not switch back: alterarRemessaRecusada ends as
    // "rlima", and semQuantidadesAjustadas needs "msilva" again.
    m_banco.entraComo(QStringLiteral("msilva"));
}

// The label of the first column opens its open credits; "&Detalhes" one of
// them with its payments, whatever accounts they carry.
void TestCreditos::creditosDaColuna()
{
    // The handlers only collect values; the comparisons come after the windows are closed. A
    // failing QCOMPARE inside a handler would return before w->close() and leave a modal window
    // open.
    QStringList linhas, pagamentos;
    QString total, pendente, valor, pesquisaSomenteLeitura, baixar;
    QVERIFY(abre(98001, [&](TF_CotacaoCompraDetalhe &t) {
        auto *rotulo = t.ColunaFornecedor(1)->lblCreditoFornecedor;
        QVERIFY(rotulo->isVisible());
        ModalDriver modal;
        // The handlers are used in the order they are registered: the credit list, the detail it
        // opens, and the credit list again once the detail is closed.
        modal.on(QStringLiteral("F_CotacaoCompraDetalheCredito"), [&](QWidget *w) {
            auto *g = filho<ui::DataGrid>(w, "DBGrid1");
            for (int i = 0; i < g->model()->rowCount(); ++i)
                linhas << texto(g, i, "DOCUMENTO") + QLatin1Char(' ') + texto(g, i, "VALOR") + QLatin1Char(' ') +
                              texto(g, i, "VALOR_PENDENTE");
            fotografa(w, QStringLiteral("creditos"));
            // Opens the credit on the current row, which is the first one, 8101.
            filho<QToolButton>(w, "b_detalhes")->click();
        });
        modal.on(QStringLiteral("F_IdentificacaoCreditoPagarDetalhe"), [&](QWidget *w) {
            // Both windows have a grid called DBGrid1. The lookup starts at w, so this is the one
            // of the detail window.
            auto *g = filho<ui::DataGrid>(w, "DBGrid1");
            for (int i = 0; i < g->model()->rowCount(); ++i)
                pagamentos << texto(g, i, "NUMERO_TITULO") + QLatin1Char(' ') + texto(g, i, "VALOR_BRUTO") +
                                  QLatin1Char(' ') + texto(g, i, "DESCONTOS") + QLatin1Char(' ') +
                                  texto(g, i, "VALOR_LIQUIDO");
            total = filho<QLabel>(w, "lblTotal")->text();
            pendente = filho<QLabel>(w, "DBT_ValorPendente")->text();
            valor = filho<QLabel>(w, "DBT_Valor")->text();
            pesquisaSomenteLeitura = filho<QLineEdit>(w, "edtPesquisa")->isReadOnly() ? "sim" : "nao";
            baixar = filho<QToolButton>(w, "b_Baixar")->isEnabled() ? "sim" : "nao";
            fotografa(w, QStringLiteral("credito_detalhe"));
            w->close();
        });
        // With the detail closed, control is back in the credit list; closing it ends what the
        // click on the label started.
        modal.on(QStringLiteral("F_CotacaoCompraDetalheCredito"), [](QWidget *w) { w->close(); });
        QTest::mouseClick(rotulo, Qt::LeftButton);
        QVERIFY(modal.finished());
    }));
    QCOMPARE(m_banco.erros, QStringList());
    // The identified credit does not show; pending is what payments left.
    QCOMPARE(linhas, (QStringList{numero(QStringLiteral("8101 500,00 299,67")), numero(QStringLiteral("8104 70,00 70,00")),
                                  numero(QStringLiteral("8102 300,00 300,00"))}));
    // Both payments must be listed although only the first has a discount account. The discounts
    // are summed, 6 + 4 = 10, which takes the gross 130 to the net 120.
    QCOMPARE(pagamentos, (QStringList{numero(QStringLiteral("NF 7001/1 130,00 10,00 120,00")),
                                      numero(QStringLiteral("NF 7001/1 80,33 0,00 80,33"))}));
    // 120 + 80.333 = 200.333, shown with two decimals. The pending value below is 500 - 200.333 =
    // 299.667, shown as 299,67.
    QCOMPARE(total, numero(QStringLiteral("200,33")));
    QCOMPARE(valor, numero(QStringLiteral("500,00")));
    QCOMPARE(pendente, numero(QStringLiteral("299,67")));
    QCOMPARE(pesquisaSomenteLeitura, QStringLiteral("sim"));
    QCOMPARE(baixar, QStringLiteral("nao"));
}

// Uses the credit window alone, without the process screen. A credit with no identified payment
// has an empty total, not a zero, and its full value is still pending.
void TestCreditos::creditoSemPagamentos()
{
    TF_CotacaoCompraDetalheCredito creditos;
    creditos.abre(96001);
    // Record numbers start at 0 and the credits come by date: 8101, 8104, 8102. Number 2 is
    // therefore 8102, worth 300 and without payments.
    creditos.Q_Credito.setRecNo(2);
    QString total, pendente;
    // Starts at -1, so the expected 0 can only come from the handler having run.
    int linhas = -1;
    ModalDriver modal;
    modal.on(QStringLiteral("F_IdentificacaoCreditoPagarDetalhe"), [&](QWidget *w) {
        linhas = filho<ui::DataGrid>(w, "DBGrid1")->model()->rowCount();
        total = filho<QLabel>(w, "lblTotal")->text();
        pendente = filho<QLabel>(w, "DBT_ValorPendente")->text();
        w->close();
    });
    creditos.b_detalhesClick();
    QVERIFY(modal.finished());
    QCOMPARE(linhas, 0);
    QCOMPARE(total, QString());
    QCOMPARE(pendente, numero(QStringLiteral("300,00")));
    QCOMPARE(modal.messages, QStringList());
}

// Supplier 96002 has 150 paid against a credit of 100, so the warning is due. Supplier 96003 has
// 100.004 against 100; at two decimals both are 100.00, so no warning is due.
void TestCreditos::totalAcimaDoCredito_data()
{
    QTest::addColumn<int>("fornecedor");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("payments beyond the credit") << 96002 << true;
    QTest::newRow("beyond only after two decimals") << 96003 << false;
}

// The warning is given, and the read-only view is left all the same.
void TestCreditos::totalAcimaDoCredito()
{
    QFETCH(int, fornecedor);
    QFETCH(bool, aviso);
    TF_CotacaoCompraDetalheCredito creditos;
    creditos.abre(fornecedor);
    // With a single open credit the current row is certain to be the one under test.
    QCOMPARE(creditos.Q_Credito.recordCount(), 1);
    ModalDriver modal;
    bool aberta = true;
    modal.on(QStringLiteral("F_IdentificacaoCreditoPagarDetalhe"), [&](QWidget *w) {
        w->close();
        QTimer::singleShot(0, [&aberta, w = QPointer<QWidget>(w)] { aberta = w && w->isVisible(); });
    });
    // Queued after the detail window's handler because the warning comes when that window is
    // closed. Where no warning is due nothing is queued, so a message box would turn up as
    // unexpected.
    if (aviso)
        modal.on(QStringLiteral("MessageDlg"), ModalDriver::press(QMessageBox::Ok));
    creditos.b_detalhesClick();
    QVERIFY(modal.finished());
    QCOMPARE(modal.messages, aviso ? QStringList{QStringLiteral(
                                         "ATENÇÃO: O Total líquido dos títulos, ultrapassa o valor do crédito !")}
                                   : QStringList());
    QCOMPARE(modal.unexpected + modal.timedOut, 0);
}

// The credits carry no company of their own in the seeded rows; it comes from the outgoing invoice
// behind the return. Credit 8104 hangs on an invoice of company 3, so "acosta" must not see it.
void TestCreditos::outraEmpresaNaoAparece()
{
    m_banco.entraComo(QStringLiteral("acosta"));
    TF_CotacaoCompraDetalheCredito creditos;
    creditos.abre(96001);
    QStringList documentos;
    for (int i = 0; i < creditos.Q_Credito.recordCount(); ++i) {
        creditos.Q_Credito.setRecNo(i);
        documentos << creditos.Q_Credito.field(QStringLiteral("DOCUMENTO")).asString();
    }
    QCOMPARE(documentos, (QStringList{QStringLiteral("8101"), QStringLiteral("8102")}));
    // msilva, who may use company 3, sees its credit too.
    m_banco.entraComo(QStringLiteral("msilva"));
    // Opening again on the same window must read the credits anew under the user now logged in:
    // 8101, 8104 and 8102.
    creditos.abre(96001);
    QCOMPARE(creditos.Q_Credito.recordCount(), 3);
}

// Receipts 5001 to 5012 were stored with the number n as unit value and 10 n as total, so 5012
// shows 12,00. Receipt 5006 has a converted quantity of 0 and shows its total, 60,00. The two
// oldest, 5001 and 5002, fall outside the ten.
void TestCreditos::ultimasCompras()
{
    QStringList compras, estoque, ajustadas;
    int aba = -1;
    QVERIFY(abre(98001, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on(QStringLiteral("F_CotacaoCompraUltimasCompras"), [&](QWidget *w) {
            aba = filho<QTabWidget>(w, "PageControl1")->currentIndex();
            auto *g = filho<ui::DataGrid>(w, "DBGridUltimasCompras");
            for (int i = 0; i < g->model()->rowCount(); ++i)
                compras << texto(g, i, "NOTA_ENTRADA") + QLatin1Char(' ') + texto(g, i, "VALOR_ULTIMA_COMPRA");
            auto *e = filho<ui::DataGrid>(w, "DBGridEstoque");
            for (int i = 0; i < e->model()->rowCount(); ++i)
                estoque << texto(e, i, "NOME") + QLatin1Char(' ') + texto(e, i, "QUANTIDADE_ATUAL");
            auto *a = filho<ui::DataGrid>(w, "DBGridQtdeAjustada");
            for (int i = 0; i < a->model()->rowCount(); ++i)
                ajustadas << texto(a, i, "CODIGO_FORNECEDOR") + QLatin1Char(' ') + texto(a, i, "QUANTIDADE_AJUSTADA");
            // The two labels are added to the same list, so the comparison below expects the
            // adjusted row first, then the quantity asked for and the material code.
            ajustadas << filho<QLabel>(w, "lblQtdeSolicitada")->text() << filho<QLabel>(w, "DBTMaterial")->text();
            // Leaves the maximised state first, so that the size set next takes effect and the
            // pictures have fixed dimensions.
            w->setWindowState(Qt::WindowNoState);
            w->resize(900, 420);
            fotografa(w, QStringLiteral("ultimas_compras"));
            // Tab 2 holds the adjusted quantities. Its grid was already read above while tab 0 was
            // in front, so switching is needed for the picture alone.
            filho<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
            fotografa(w, QStringLiteral("quantidades_ajustadas"));
            w->close();
        });
        detalhesDoMaterial(t);
        QVERIFY(modal.finished());
    }));
    QCOMPARE(m_banco.erros, QStringList());
    QCOMPARE(aba, 0);
    // The ten latest of twelve; the one with nothing converted shows its total.
    QCOMPARE(compras, (QStringList{numero(QStringLiteral("5012 12,00")), numero(QStringLiteral("5011 11,00")),
                                   numero(QStringLiteral("5010 10,00")), numero(QStringLiteral("5009 9,00")),
                                   numero(QStringLiteral("5008 8,00")), numero(QStringLiteral("5007 7,00")),
                                   numero(QStringLiteral("5006 60,00")), numero(QStringLiteral("5005 5,00")),
                                   numero(QStringLiteral("5004 4,00")), numero(QStringLiteral("5003 3,00"))}));
    // One warehouse, counted once for its two addresses.
    QCOMPARE(estoque, QStringList{numero(QStringLiteral("ALMOXARIFADO CENTRAL TESTE 40,00"))});
    // Only 96002 is listed: it buys 8 of 10, while the other suppliers buy the full quantity.
    QCOMPARE(ajustadas, (QStringList{numero(QStringLiteral("96002 8,00")), numero(QStringLiteral("10,00 UN")),
                                     QStringLiteral("96001")}));
}

// Follows the text through the whole path: shown in the dialog, replaced, confirmed, shown again
// in the grid of the window underneath, and finally read from the tables.
void TestCreditos::alterarRemessa()
{
    QString preenchida, depois;
    QVERIFY(abre(98001, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on(QStringLiteral("F_CotacaoCompraUltimasCompras"), [&](QWidget *w) {
            filho<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
            filho<QToolButton>(w, "btnAlterar")->click();
        });
        modal.on(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [&](QWidget *w) {
            auto *memo = filho<QPlainTextEdit>(w, "Memo1");
            // Read before the text is replaced, to show that the dialog opens with the stored
            // justification.
            preenchida = memo->toPlainText();
            memo->setPlainText(QStringLiteral("FORNECEDOR ENTREGA OITO AGORA E DOIS DEPOIS"));
            filho<QToolButton>(w, "B_OK")->click();
        });
        // The same window as in the first handler, met again after the dialog has closed. Its grid
        // must already have the new text without being reopened.
        modal.on(QStringLiteral("F_CotacaoCompraUltimasCompras"), [&](QWidget *w) {
            auto *a = filho<ui::DataGrid>(w, "DBGridQtdeAjustada");
            depois = texto(a, 0, "JUSTIFICATIVA_QUANTIDADE");
            w->close();
        });
        detalhesDoMaterial(t);
        QVERIFY(modal.finished());
    }));
    QCOMPARE(m_banco.erros, QStringList());
    QCOMPARE(preenchida, QStringLiteral("SO TEM OITO EM ESTOQUE NO FORNECEDOR"));
    QCOMPARE(depois, QStringLiteral("FORNECEDOR ENTREGA OITO AGORA E DOIS DEPOIS"));
    QCOMPARE(justificativa(96002), depois);
}

// A look-only buyer is refused by the server; the text stays as it was.
void TestCreditos::alterarRemessaRecusada()
{
    // Read now and not written as a constant, because alterarRemessa may already have replaced the
    // seeded text.
    const QString antes = justificativa(96002);
    m_banco.entraComo(QStringLiteral("rlima"));
    // Gives the user company 2 for the length of this test, so that what is refused is the change
    // itself and not the access to the process. The row is deleted again further down.
    m_banco.admin(QStringLiteral("INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('RLIMA', 2)"
                                 " ON CONFLICT DO NOTHING"));
    QVERIFY(abre(98001, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on(QStringLiteral("F_CotacaoCompraUltimasCompras"), [&](QWidget *w) {
            filho<QTabWidget>(w, "PageControl1")->setCurrentIndex(2);
            filho<QToolButton>(w, "btnAlterar")->click();
        });
        modal.on(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [&](QWidget *w) {
            filho<QPlainTextEdit>(w, "Memo1")->setPlainText(QStringLiteral("TENTATIVA DE QUEM SO CONSULTA"));
            filho<QToolButton>(w, "B_OK")->click();
            // Runs once the click has been dealt with and closes the dialog if the refusal left it
            // open. With w as context the call is dropped should the window be gone by then.
            QTimer::singleShot(0, w, [w] { w->close(); });
        });
        modal.on(QStringLiteral("F_CotacaoCompraUltimasCompras"), [](QWidget *w) { w->close(); });
        detalhesDoMaterial(t);
        QVERIFY(modal.finished());
    }));
    m_banco.admin(QStringLiteral("DELETE FROM velta.usuario_empresa WHERE usuario = 'RLIMA' AND codigo_empresa = 2"));
    // Exactly one error, the server's refusal; its wording is not compared.
    QCOMPARE(m_banco.erros.size(), 1);
    QCOMPARE(justificativa(96002), antes);
}

void TestCreditos::semQuantidadesAjustadas()
{
    int linhas = -1;
    QVERIFY(abre(98002, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on(QStringLiteral("F_CotacaoCompraUltimasCompras"), [&](QWidget *w) {
            linhas = filho<ui::DataGrid>(w, "DBGridQtdeAjustada")->model()->rowCount();
            // Nothing to change: no dialog opens.
            filho<QToolButton>(w, "btnAlterar")->click();
            w->close();
        });
        detalhesDoMaterial(t);
        QVERIFY(modal.finished());
        // A justification dialog opened by the button has no handler queued for it and would be
        // counted here.
        QCOMPARE(modal.unexpected, 0);
    }));
    QCOMPARE(linhas, 0);
    QCOMPARE(m_banco.erros, QStringList());
}

// Supplies main() with a QApplication. The class is declared in this source file, so its moc
// output has to be included below it.
QTEST_MAIN(TestCreditos)
#include "tst_creditos.moc"
