// The process detail workbench on real windows and the real server: the
// participant columns built for the process and laid out beside the
// material band, the grid's formats, read-only cells and winner colours,
// the toolbar states, refresh, Enter, the material hint, the language
// switch, the bands' alignment and pictures of the screen.
#include "BancoDetalhe.h"
#include "framework/controls/DBEdit.h"
#include "ListaTeste.h"
#include "support/StatementTrace.h"
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "db/sqlparams.h"
#include "ui/DataGrid.h"
#include "ui/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

namespace {


// Round trips in a trace: one Sync per statement with parameters, one Query per plain one.
int idasAoServidor(const QString &rastro)
{
    // Matches the lines the client sent, marked F, in libpq's trace format: direction, length and
    // message type separated by tabs. The multiline option lets ^ match at each line start;
    // without it only the first line of the trace could count.
    static const QRegularExpression mensagem(QStringLiteral("^F\\t\\d+\\t(Sync|Query)\\b"),
                                             QRegularExpression::MultilineOption);
    return int(rastro.count(mensagem));
}

// How many times the query's statement was sent.
int vezes(const QString &rastro, const db::Query &q)
{
    // Looks for the text as it is sent, with the parameters already rewritten by parseParameters.
    // The quotes around it make the match cover the whole statement, so a longer one that merely
    // begins the same way is not counted.
    return int(rastro.count(QLatin1Char('"') + db::parseParameters(q.sqlText()).text + QLatin1Char('"')));
}

// Finds a component by object name and type. A name that does not exist gives null after a
// warning; the callers use the result directly, so where absence is what a test expects, findChild
// is called instead.
template <class T> T *parte(QWidget *tela, const QString &nome)
{
    T *w = tela->findChild<T *>(nome);
    if (!w)
        qWarning("no component %s", qPrintable(nome));
    return w;
}

// The grid of participant n, counted from 1.
ui::DataGrid *grade(QWidget *tela, int n)
{
    return parte<ui::DataGrid>(tela, QStringLiteral("cxGridFor_%1").arg(n));
}

// Columns are found by field name, so the tests hold when columns are moved. A participant's
// fields end in its position, as in VALOR_TOTAL_2.
int colunaDe(ui::DataGrid *g, const QString &campo)
{
    return g->dataModel()->columnOf(campo);
}

// Tries the positions 1 to 20 and returns those whose panel exists and is visible. Visibility
// includes the parent widgets, so the answer is meaningful only while the window is shown, and a
// participant beyond the twentieth would not be counted.
QStringList colunasVisiveis(QWidget *tela)
{
    QStringList nomes;
    for (int n = 1; n <= 20; ++n)
        if (auto *c = tela->findChild<QWidget *>(QStringLiteral("pnlFornecedor_%1").arg(n));
            c && c->isVisible())
            nomes << QString::number(n);
    return nomes;
}

// Totals of p participants for m materials, every one a little different.
QString doze(int p, int m)
{
    // Builds a quoted SQL array with one inner array per participant. For one participant and two
    // materials the remainders are 20 and 33, giving 160 and 199 and the text '{{160,199}}'. The
    // amounts stay between 100 and 247, so none is zero and each counts as an offer.
    QStringList linhas;
    for (int i = 1; i <= p; ++i) {
        QStringList totais;
        for (int j = 1; j <= m; ++j)
            totais << QString::number(100 + ((i * 7 + j * 13) % 50) * 3);
        linhas << QLatin1Char('{') + totais.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return QStringLiteral("'{") + linhas.join(QLatin1Char(',')) + QStringLiteral("}'");
}

// Height of a point of w in the coordinates of the window, so that widgets in different panels can
// be compared. Passing w's height as y gives its bottom edge.
int topoNaTela(QWidget *tela, QWidget *w, int y = 0)
{
    return w->mapTo(tela, QPoint(0, y)).y();
}

} // namespace

// The tests share one window, which keeps the participant columns it has built. Qt Test runs the
// slots in the order declared here: carrega must stay ahead of colunasPorParticipantes, since it
// checks that a fourth column does not exist and the later test builds twelve.
class TestDetalhe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void carrega();
    void somenteLeitura_data();
    void somenteLeitura();
    void coresVencedor_data();
    void coresVencedor();
    void estados_data();
    void estados();
    void colunasPorParticipantes();
    void atualiza();
    void enterProximaCelula();
    void hint();
    void fechaGravandoPendentes();
    void saidaDaGrade_data();
    void saidaDaGrade();
    void semLinhasNovas();
    void brc_data();
    void brc();
    void alinhamento();
    void idioma();
    void processosDemo();
    void leituraUnica();
    void abertoPelaLista();
    void telas();

private:
    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    // Constructed with a reference to *m_lista, hence declared after it and released before it.
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
};

// Stores one process for each situation the tests need. In the arrays there is one entry or inner
// array per participant; within an inner array there is one value per material. Several tests
// write to these rows or to the window, so a process reused in a new test may no longer be exactly
// as it was stored here.
void TestDetalhe::initTestCase()
{
    m_banco.abre(QStringLiteral("detalhe_compra"));
    // Company 2 allows one winner per material, company 1 several.
    m_banco.processo(96001, 2,
                     QStringLiteral("'{{100,200,300,400},{90,210,280,0},{120,190,310,NULL}}',"
                                    " p_encerradas => '{1,0,0}'"));
    // All participants closed. The winner flags give materials 1 and 3 to the second participant
    // and material 2 to the third; the first wins nothing.
    m_banco.processo(96002, 2,
                     QStringLiteral("'{{100,200,300},{90,210,280},{120,190,310}}', p_encerradas => '{1,1,1}',"
                                    " p_vencedores => '{{0,0,0},{1,0,1},{0,1,0}}'"));
    // Company 1 may have several winners: participants 1 and 2 tie at 100 and both win the first
    // material, participant 3 wins the second.
    m_banco.processo(96003, 1,
                     QStringLiteral("'{{100,200},{100,210},{120,190}}', p_encerradas => '{1,1,1}',"
                                    " p_vencedores => '{{1,0},{1,0},{0,1}}'"));
    // Twelve participants, alternately closed and open, with twenty materials: wide and long
    // enough to need scrolling both ways.
    m_banco.processo(96004, 2,
                     doze(12, 20) + QStringLiteral(", p_encerradas => '{1,0,1,0,1,0,1,0,1,0,1,0}'"));
    // No participants, so the number of materials cannot be taken from the array and is given
    // separately.
    m_banco.processo(96005, 2, QStringLiteral("'{}', p_materiais => 2"));
    m_banco.processo(96006, 2,
                     QStringLiteral("'{{100},{90}}', p_encerradas => '{1,1}', p_vencedores => '{{0},{1}}'"));
    // With its order generated, 96006 is the closed purchase of the tests, the one that shows the
    // order box.
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.ordem(96006)"));
    // Everyone closed but no winner chosen, the situation in which "Obter Vencedor" becomes
    // available.
    m_banco.processo(96007, 2, QStringLiteral("'{{100},{90}}', p_encerradas => '{1,1}'"));
    m_banco.processo(96008, 2, QStringLiteral("'{{100,200},{90,210}}'"));
    // A winner already exists while the second participant is still open.
    m_banco.processo(96009, 2,
                     QStringLiteral("'{{100,200},{90,210}}', p_encerradas => '{1,0}',"
                                    " p_vencedores => '{{1,0},{0,1}}'"));
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestDetalhe::cleanupTestCase()
{
    // The window goes before the list it refers to, and both before the database is closed.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

void TestDetalhe::init()
{
    // The tests expect an empty error list, so errors of an earlier test must not remain in it.
    m_banco.erros.clear();
}

// Checks one process from the title down to the terms. Expected amounts come from the array stored
// for 96001, with a quantity of 10 per material: the total 90 of participant 2 gives the unit
// price 9.
void TestDetalhe::carrega()
{
    const int antes = m_lista->atualizacoes;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96001, [](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(t.windowTitle(), QStringLiteral("Detalhes Compra de Suprimentos"));
        QCOMPARE(parte<QLabel>(&t, "DBText2")->text(), QStringLiteral("2024/96001"));
        QCOMPARE(parte<QLabel>(&t, "DBText1")->text(), QStringLiteral("ALMOXARIFADO TESTE"));
        QCOMPARE(colunasVisiveis(&t), QStringList({"1", "2", "3"}));
        // Holds only while no process with more than three participants has been opened in this
        // window, because built columns are kept. findChild is used directly since the component
        // is meant to be missing.
        QVERIFY(!t.findChild<QWidget *>(QStringLiteral("pnlFornecedor_4")));
        // Fantasy name when there is one; salesperson and phone.
        QCOMPARE(parte<QLabel>(&t, "txtRazaoFornecedor_1")->text(), QStringLiteral("ALFA FERRAGENS LTDA"));
        QCOMPARE(parte<QLabel>(&t, "txtRazaoFornecedor_2")->text(), QStringLiteral("Beta"));
        QCOMPARE(parte<QLabel>(&t, "txtVendedorFornecedor_1")->text(),
                 QStringLiteral("VENDEDOR 1 - (41) 3000-1001"));
        QCOMPARE(parte<QLabel>(&t, "txtVendedorFornecedor_3")->text(), QStringLiteral("(41) 3000-1003"));
        QCOMPARE(t.BuscaQueryFornecedor(QStringLiteral("Q_Fornecedor_2")),
                 &t.ColunaFornecedor(2)->Q_Fornecedor);
        // The suffix keeps its underscore and both digits, so position 12 is not mistaken for 2.
        QCOMPARE(TF_CotacaoCompraDetalhe::SufixoNomeComponente(QStringLiteral("btnEncerrarCotacao_12")),
                 QStringLiteral("_12"));

        auto *materiais = parte<ui::DataGrid>(&t, "cxGridDBTableView5");
        QCOMPARE(materiais->model()->rowCount(), 4);
        QCOMPARE(materiais->model()->index(0, 0).data().toString(),
                 QStringLiteral("ARRUELA LISA ZINCADA 1/4"));
        QCOMPARE(materiais->model()->index(0, 2).data().toString(), QStringLiteral("UN"));
        // Display formats of the participant's cells.
        ui::DataGrid *g2 = grade(&t, 2);
        QCOMPARE(g2->model()->index(0, colunaDe(g2, "VALOR_UNITARIO_2")).data().toString(),
                 ui::formatNumber(9, QStringLiteral(",0.00000")));
        QCOMPARE(g2->model()->index(0, colunaDe(g2, "VALOR_TOTAL_2")).data().toString(),
                 ui::formatNumber(90, QStringLiteral(",0.00")));
        QCOMPARE(g2->model()->index(0, colunaDe(g2, "TIPO_IMPOSTO_2")).data().toString(),
                 QStringLiteral("%"));
        // Ideal value per material and its sum: a zero total never counts.
        auto *ideal = parte<ui::DataGrid>(&t, "cxGrid5DBTableView1");
        // Lowest offer of each material: 90 of 100, 90 and 120; 190 of 200, 210 and 190; 280 of
        // 300, 280 and 310. The last is 400, because participant 2 has 0 there and participant 3
        // has no such item. The sum is 960.
        QStringList valores;
        for (int r = 0; r < 4; ++r)
            valores << ideal->model()->index(r, 0).data().toString();
        // Joined into one string so that a failure shows the four values together.
        QCOMPARE(valores.join(QLatin1Char('|')),
                 QStringList({ui::formatNumber(90, ",0.00"), ui::formatNumber(190, ",0.00"),
                              ui::formatNumber(280, ",0.00"), ui::formatNumber(400, ",0.00")})
                     .join(QLatin1Char('|')));
        QCOMPARE(ideal->dataModel()->footerText(0), ui::formatNumber(960, QStringLiteral(",0.00")));

        // Terms and state of each participant.
        QCOMPARE(parte<QComboBox>(&t, "ComboProposta_1")->count(), 2); // this company does not use the portal
        QCOMPARE(parte<QComboBox>(&t, "ComboProposta_1")->currentText(), QStringLiteral("E-Mail"));
        QCOMPARE(parte<QLabel>(&t, "imgFornecedor_1")->toolTip(), QStringLiteral("Cotação encerrada"));
        QCOMPARE(parte<QLabel>(&t, "imgFornecedor_2")->toolTip(),
                 QStringLiteral("Liberado para digitação de preços"));
        QCOMPARE(parte<QPushButton>(&t, "btnEncerrarCotacao_1")->text(),
                 QStringLiteral("Desfazer Encerramento Cotação"));
        QCOMPARE(parte<QPushButton>(&t, "btnEncerrarCotacao_2")->text(), QStringLiteral("Encerrar Cotação"));
        // Participant 1 is closed and participant 2 open, so the same field is locked for one and
        // enabled for the other.
        QVERIFY(!parte<QWidget>(&t, "edtMoeda_1")->isEnabled());
        QVERIFY(
            parte<QWidget>(&t, "edtPrazoEntrega_1")->isEnabled()); // this user may extend closed proposals
        QVERIFY(parte<QWidget>(&t, "edtMoeda_2")->isEnabled());
        QVERIFY(!parte<QWidget>(&t, "edtValorFrete_2")->isEnabled()); // freight paid by the supplier
        QCOMPARE(parte<QLineEdit>(&t, "edtPrazoEntrega_2")->text(), QStringLiteral("10"));
        QCOMPARE(parte<QLabel>(&t, "txtMoeda_2")->text(), QStringLiteral("REAL"));
        // 90 + 210 + 280 + 0 = 580, the offers of participant 2 over the four materials.
        QCOMPARE(parte<QLabel>(&t, "txtValorTotal_2")->text(), ui::formatNumber(580, QStringLiteral(",0.00")));
        QCOMPARE(parte<QLabel>(&t, "txtPrazoEntrega_2")->text().isEmpty(), false);
        QVERIFY(!parte<QLabel>(&t, "DBT_Destino")->isVisible());
        // -1 means that the company does not follow the rules at all, which is different from 0,
        // where it does but no item is traced.
        QCOMPARE(t.campos().FItensRastreados, -1); // company 2 does not follow the BRC rules
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // By now the window has been closed again, and closing must have refreshed the list exactly
    // once.
    QCOMPARE(m_lista->atualizacoes, antes + 1); // closing refreshes the list
}

// The row counts from 0 and the position from 1. Participant 1 of 96001 is closed; participant 3
// is open but has no item for the fourth material, which is row 3.
void TestDetalhe::somenteLeitura_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<bool>("editavel");
    QTest::newRow("participante encerrado") << 0 << 1 << false;
    QTest::newRow("participante aberto") << 0 << 2 << true;
    QTest::newRow("aberto, com item") << 0 << 3 << true;
    QTest::newRow("aberto, sem item") << 3 << 3 << false;
    QTest::newRow("outra linha, com item") << 3 << 2 << true;
}

// The rule follows the current row: a participant's cells are writable
// only where it has an item and is not closed; totals never are.
void TestDetalhe::somenteLeitura()
{
    QFETCH(int, linha);
    QFETCH(int, posicao);
    QFETCH(bool, editavel);
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96001, [&](TF_CotacaoCompraDetalhe &t) {
        ui::DataGrid *g = grade(&t, posicao);
        const int unitario = colunaDe(g, QStringLiteral("VALOR_UNITARIO_%1").arg(posicao));
        // Moving the grid's current cell must move the dataset too, since the read-only rule
        // depends on the current record; the next line checks that it did.
        g->setCurrentIndex(g->model()->index(linha, unitario));
        QCOMPARE(t.Q_Material.recNo(), linha);
        QCOMPARE(bool(g->model()->flags(g->model()->index(linha, unitario)) & Qt::ItemIsEditable), editavel);
        const int marca = colunaDe(g, QStringLiteral("MARCA_%1").arg(posicao));
        QCOMPARE(bool(g->model()->flags(g->model()->index(linha, marca)) & Qt::ItemIsEditable), editavel);
        const int total = colunaDe(g, QStringLiteral("VALOR_TOTAL_%1").arg(posicao));
        QVERIFY(!(g->model()->flags(g->model()->index(linha, total)) & Qt::ItemIsEditable));
        // Typing into a read-only cell changes nothing.
        g->setFocus();
        QTest::keyClicks(g, QStringLiteral("7"));
        // Goes to whichever widget has the focus: the cell editor if the typing opened one,
        // otherwise the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents(); // the editor commits after the key
        // Only an accepted value puts the dataset into edit state, so the state tells whether the
        // typing got through.
        QCOMPARE(t.Q_Material.state() == db::State::Edit, editavel);
        // Drops the typed value; otherwise closing the window would post it and the next data row
        // would start from changed data.
        t.Q_Material.cancel();
    }));
}

// The expected winners follow the flags stored in initTestCase. In 96002 row 0 belongs to
// participant 2 and row 1 to participant 3; in 96003 row 0 belongs to participants 1 and 2
// together.
void TestDetalhe::coresVencedor_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<bool>("vencedor");
    QTest::newRow("um vencedor: o vencedor") << 96002 << 0 << 2 << true;
    QTest::newRow("um vencedor: outro") << 96002 << 0 << 1 << false;
    QTest::newRow("um vencedor: outro material") << 96002 << 1 << 3 << true;
    QTest::newRow("um vencedor: perdedor ímpar") << 96002 << 1 << 1 << false;
    QTest::newRow("vários vencedores: primeiro") << 96003 << 0 << 1 << true;
    QTest::newRow("vários vencedores: segundo") << 96003 << 0 << 2 << true;
    QTest::newRow("vários vencedores: perdedor") << 96003 << 0 << 3 << false;
}

void TestDetalhe::coresVencedor()
{
    QFETCH(int, processo);
    QFETCH(int, linha);
    QFETCH(int, posicao);
    QFETCH(bool, vencedor);
    QVERIFY(abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
        ui::DataGrid *g = grade(&t, posicao);
        const QModelIndex celula = g->model()->index(linha, 0);
        const QColor fundo = celula.data(Qt::BackgroundRole).value<QColor>();
        // A loser keeps the light colour of its column. A winner is cyan at an odd position and
        // light yellow at an even one, so two neighbouring winners of the same material can still
        // be told apart.
        const QColor esperado = !vencedor     ? ParticipantColumn::corClara(posicao)
                                : posicao % 2 ? QColor(Qt::cyan)
                                              : QColor(255, 255, 128);
        QCOMPARE(fundo, esperado);
        // A loser's cell gives no text colour of its own: the model returns nothing, which reads
        // as an invalid QColor and equals QColor().
        QCOMPARE(celula.data(Qt::ForegroundRole).value<QColor>(), vencedor ? QColor(Qt::blue) : QColor());
        // "Adicionar Vencedor" only where a material may have several winners.
        QCOMPARE(parte<QWidget>(&t, QStringLiteral("btnAlteraVencedor_%1").arg(posicao))->isVisible(),
                 processo == 96003);
    }));
}

// Each row is a stage of the purchase, with the button captions and seven flags in the order
// listed below. The captions turn round with the stage: once winners exist the first button clears
// them, and once the purchase is closed the other one reopens it.
void TestDetalhe::estados_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<QString>("vencedor");
    QTest::addColumn<QString>("fecharCompra");
    // Enabled: b_vencedor, b_FecharCotacao, b_EnviarConvite, btnEncerrarCotacao_1, btnVencedor_1,
    // b_AdicionaSolicitacao, gbOrdensCompras shown.
    QTest::addColumn<QString>("ligados");
    QTest::newRow("coletando preços") << 96001 << "&Obter Vencedor"
                                      << "&Fechar Compra"
                                      << "0 0 1 1 0 1 0";
    // Compared with the stage before, closing the last participant enables the choice of a winner
    // and ends the adding of requests.
    QTest::newRow("todos encerrados") << 96007 << "&Obter Vencedor"
                                      << "&Fechar Compra"
                                      << "1 0 1 1 0 0 0";
    QTest::newRow("vencedores apurados") << 96002 << "Limpar Venced&or"
                                         << "&Fechar Compra"
                                         << "1 1 0 0 1 0 0";
    // With the purchase closed, reopening it is the one action of the six still enabled, and the
    // order box appears.
    QTest::newRow("compra fechada") << 96006 << "Limpar Venced&or"
                                    << "&Reabrir Compra"
                                    << "0 1 0 0 0 0 1";
}

void TestDetalhe::estados()
{
    QFETCH(int, processo);
    QFETCH(QString, vencedor);
    QFETCH(QString, fecharCompra);
    QFETCH(QString, ligados);
    QVERIFY(abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(parte<QToolButton>(&t, "b_vencedor")->text(), vencedor);
        QCOMPARE(parte<QToolButton>(&t, "b_FecharCotacao")->text(), fecharCompra);
        // The flags are collected in the order of the ligados column and compared as one string,
        // so a failure shows the whole state. A widget added here needs its place in each string
        // of the data table.
        QStringList estado;
        for (QWidget *w : std::initializer_list<QWidget *>{
                 parte<QWidget>(&t, "b_vencedor"), parte<QWidget>(&t, "b_FecharCotacao"),
                 parte<QWidget>(&t, "b_EnviarConvite"), parte<QWidget>(&t, "btnEncerrarCotacao_1"),
                 parte<QWidget>(&t, "btnVencedor_1"), parte<QWidget>(&t, "b_AdicionaSolicitacao")})
            estado << (w->isEnabled() ? "1" : "0");
        // The last flag is about visibility, not about being enabled: the order box is hidden
        // until there are orders.
        estado << (parte<QWidget>(&t, "gbOrdensCompras")->isVisible() ? "1" : "0");
        QCOMPARE(estado.join(QLatin1Char(' ')), ligados);
        // Only the closed purchase has orders to list, and it locks the participant's buttons and
        // the re-dispatch box as well.
        if (processo == 96006) {
            QVERIFY(parte<QPlainTextEdit>(&t, "mmOrdensCompra")
                        ->toPlainText()
                        .startsWith(QStringLiteral("2024/")));
            QVERIFY(!parte<QWidget>(&t, "PanelFornecedorBotoes_1")->isEnabled());
            QVERIFY(!parte<QCheckBox>(&t, "DBCkB_Redespacho")->isEnabled());
        }
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// One screen for every process: columns are built once per position and
// hidden when a process has fewer participants.
void TestDetalhe::colunasPorParticipantes()
{
    // Opens processes with twelve, three and no participants one after the other in the same
    // window, so the second and third have to cope with columns left by the first.
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96004, [](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(colunasVisiveis(&t).size(), 12);
        QCOMPARE(t.campos().FUltimoIndiceFornecedorCriado, 12);
        QVERIFY(t.Q_Material.findField(QStringLiteral("VENCEDOR_12")));
        QCOMPARE(grade(&t, 12)->model()->rowCount(), 20);
        // Some participants are still open.
        QCOMPARE(parte<QToolButton>(&t, "b_vencedor")->isEnabled(), false);
    }));
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96001, [](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(colunasVisiveis(&t), QStringList({"1", "2", "3"}));
        // The widgets of the twelve columns are still there, only hidden. The dataset is
        // different: its fields are made for the process at hand, so VENCEDOR_4 is gone.
        QCOMPARE(t.campos().FUltimoIndiceFornecedorCriado, 12);
        QVERIFY(!t.Q_Material.findField(QStringLiteral("VENCEDOR_4")));
        QVERIFY(!t.ColunaFornecedor(5)->temParticipante());
    }));
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96005, [](TF_CotacaoCompraDetalhe &t) {
        QVERIFY(colunasVisiveis(&t).isEmpty());
        QCOMPARE(parte<ui::DataGrid>(&t, "cxGridDBTableView5")->model()->rowCount(), 2);
        QVERIFY(!t.Q_Material.findField(QStringLiteral("VENCEDOR_1")));
        // With nobody to offer a price the lowest value is 0 and not missing.
        QCOMPARE(t.Q_Material.field(QStringLiteral("MENOR_VALOR")).asFloat(), 0.0);
        QVERIFY(!parte<QToolButton>(&t, "b_vencedor")->isEnabled());
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// "Localiza" reads the grid and the participants again, new ones included.
void TestDetalhe::atualiza()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96008, [this](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(colunasVisiveis(&t), QStringList({"1", "2"}));
        // Changes the data behind the open screen: participant 2 now offers 50 for the first
        // material, and supplier 96005 joins as third participant with material rows generated for
        // it. The rows are not taken back, so 96008 has three participants from here on.
        m_banco.admin(QStringLiteral(
            "UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 5, valor_total = 50"
            " WHERE codigo_material = 96001 AND id_cotacao_compra_fornecedor ="
            "  (SELECT id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor cf"
            "    JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
            "   WHERE c.numero_processo = 96008 AND cf.ordem = 2);"
            "INSERT INTO velta_mat.cotacao_compra_fornecedor (id_cotacao_compra, codigo_fornecedor, ordem)"
            " SELECT id_cotacao_compra, 96005, 3 FROM velta_mat.cotacao_compra WHERE numero_processo = 96008;"
            "SELECT pkg_cotacao_compra_material.gera_cotacao_material(cf.id_cotacao_compra, 'F',"
            "       cf.id_cotacao_compra_fornecedor)"
            "  FROM velta_mat.cotacao_compra_fornecedor cf JOIN velta_mat.cotacao_compra c USING "
            "(id_cotacao_compra)"
            " WHERE c.numero_processo = 96008 AND cf.ordem = 3"));
        parte<QToolButton>(&t, "B_Localiza")->click();
        QCOMPARE(colunasVisiveis(&t), QStringList({"1", "2", "3"}));
        ui::DataGrid *g2 = grade(&t, 2);
        QCOMPARE(g2->model()->index(0, colunaDe(g2, "VALOR_TOTAL_2")).data().toString(),
                 ui::formatNumber(50, QStringLiteral(",0.00")));
        // The new 50 is below the 100 of participant 1, so the lowest value must have been read
        // again too.
        QCOMPARE(t.Q_Material.field(QStringLiteral("MENOR_VALOR")).asFloat(), 50.0);
        QCOMPARE(grade(&t, 3)->model()->rowCount(), 2);
        QCOMPARE(parte<QLabel>(&t, "txtRazaoFornecedor_3")->text(), QStringLiteral("EPSILON COMERCIAL LTDA"));
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// Enter moves to the next cell of a participant's grid, and from the last
// column to the first one of the next row; in a cell editor it also commits.
void TestDetalhe::enterProximaCelula()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96001, [](TF_CotacaoCompraDetalhe &t) {
        ui::DataGrid *g = grade(&t, 2);
        g->setFocus();
        // Quantity is the first column Enter stops at and the brand is the last; the unit price
        // follows the quantity.
        const int disp = colunaDe(g, "QUANTIDADE_COMPRA_2");
        const int unitario = colunaDe(g, "VALOR_UNITARIO_2");
        const int marca = colunaDe(g, "MARCA_2");
        g->setCurrentIndex(g->model()->index(0, disp));
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().column(), unitario);
        g->setCurrentIndex(g->model()->index(0, marca));
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->currentIndex().row(), 1);
        QCOMPARE(g->currentIndex().column(), disp);

        g->setCurrentIndex(g->model()->index(0, unitario));
        // F2 opens the cell editor, which takes the focus. From here the keys have to go to the
        // editor and not to the grid.
        QTest::keyClick(g, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != g);
        QTest::keyClicks(editor, QStringLiteral("8"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor commits after the key
        // Enter in the editor did two things: the focus moved on to the next column, the ICMS
        // rate, and the 8 reached the dataset.
        QCOMPARE(g->currentIndex().column(), colunaDe(g, "PERCENTUAL_ICMS_2"));
        QCOMPARE(t.Q_Material.field(QStringLiteral("VALOR_UNITARIO_2")).asFloat(), 8.0);
        // The row is still in edit state; without this, closing the window would post the 8.
        t.Q_Material.cancel();
    }));
}

// Over the material grid the hint tells the material, its requester and the
// brand asked for; over a unit price, its distance to the ideal value. The
// hint timer takes it away.
void TestDetalhe::hint()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96001, [](TF_CotacaoCompraDetalhe &t) {
        auto *materiais = parte<ui::DataGrid>(&t, "cxGridDBTableView5");
        // Sends a mouse move without buttons straight to the grid's viewport. The event is handled
        // before sendEvent returns, so the hint can be read on the next line, and the position of
        // the real pointer plays no part.
        auto mover = [](ui::DataGrid *g, const QModelIndex &celula) {
            const QPoint ponto = g->visualRect(celula).center();
            QMouseEvent ev(QEvent::MouseMove, ponto, g->viewport()->mapToGlobal(ponto), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &ev);
        };
        QCOMPARE(parte<QTimer>(&t, "HintTimer")->interval(), 2500);
        materiais->setCurrentIndex(materiais->model()->index(0, 0));
        // The current cell is in row 0 and the pointer over row 1; the hint tells about the row
        // under the pointer, material 96002. Which details it gives depends on the current column,
        // here the first.
        mover(materiais, materiais->model()->index(1, 1));
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("Código: 96002\nDescrição: BROCA AÇO RÁPIDO 8MM\n\n"
                                "Solicitante: 1 - Marcos Antônio da Silva\nMarca Solicitada: MARCA 2"));
        QVERIFY(t.campos().FHintDisplayed);
        QVERIFY(parte<QTimer>(&t, "HintTimer")->isActive());
        // With another focused column, only the brand.
        materiais->setCurrentIndex(materiais->model()->index(0, 1));
        mover(materiais, materiais->model()->index(2, 0));
        QCOMPARE(QToolTip::text(),
                 QStringLiteral("Código: \nDescrição: \n\nSolicitante: \nMarca Solicitada: MARCA 3"));

        ui::DataGrid *g1 = grade(&t, 1);
        mover(g1, g1->model()->index(0, colunaDe(g1, "VALOR_UNITARIO_1")));
        // Participant 1 asks 10 for a unit whose ideal price is 9, hence (10 - 9) / 9, about 11.11
        // %. The expression gets the same from the totals, a difference of 10 over 90.
        QCOMPARE(QToolTip::text(),
                 ui::formatNumber(100.0 * 10 / 90, QStringLiteral(",0.00")) + "% maior que o ideal");
        ui::DataGrid *g2 = grade(&t, 2);
        mover(g2, g2->model()->index(0, colunaDe(g2, "VALOR_UNITARIO_2")));
        QCOMPARE(QToolTip::text(), QStringLiteral("Valor Ideal"));

        // Shortened so the test need not wait two and a half seconds. The next move shows a new
        // hint, and QTRY_VERIFY keeps the event loop running until the timer has fired and
        // stopped.
        parte<QTimer>(&t, "HintTimer")->setInterval(20);
        mover(materiais, materiais->model()->index(3, 0));
        QTRY_VERIFY(!parte<QTimer>(&t, "HintTimer")->isActive());
        QVERIFY(!t.campos().FHintDisplayed);
        // The window is shared with the later tests, so the interval is put back.
        parte<QTimer>(&t, "HintTimer")->setInterval(2500);
    }));
}

// Closing posts a half-typed row of the grid while no winner exists, and
// refreshes the list.
void TestDetalhe::fechaGravandoPendentes()
{
    const int antes = m_lista->atualizacoes;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96008, [](TF_CotacaoCompraDetalhe &t) {
        ui::DataGrid *g = grade(&t, 1);
        // Writes through the model, which leaves the dataset in edit state just as a half-typed
        // row would, without opening an editor.
        QVERIFY(
            g->model()->setData(g->model()->index(1, colunaDe(g, "MARCA_1")), QStringLiteral("NOVA MARCA")));
        QCOMPARE(t.Q_Material.state(), db::State::Edit);
    }));
    // abreProcesso has returned, so the window is closed. The row was posted, which ends the edit,
    // but it waits in the dataset's cache as a pending update and has not been applied to the
    // database.
    QCOMPARE(m_tela->Q_Material.state(), db::State::Browse);
    QVERIFY(m_tela->Q_Material.updatesPending());
    QCOMPARE(m_lista->atualizacoes, antes + 1);
    // Throws the cached change away, so it is not carried into the next test.
    m_tela->Q_Material.cancelUpdates();
}

// Participant 2 is open in both processes, so its cells can be edited in both; the difference is
// that 96009 already has winners.
void TestDetalhe::saidaDaGrade_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<bool>("grava");
    QTest::newRow("sem vencedor") << 96008 << true;
    QTest::newRow("com vencedor") << 96009 << false;
}

// Leaving a grid saves a half-typed row while no winner exists.
void TestDetalhe::saidaDaGrade()
{
    QFETCH(int, processo);
    QFETCH(bool, grava);
    QVERIFY(abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
        ui::DataGrid *g = grade(&t, 2);
        // The grid must have the focus first, or moving it to DBEdit2 would not count as leaving
        // the grid.
        g->setFocus();
        QVERIFY(g->model()->setData(g->model()->index(0, colunaDe(g, "MARCA_2")), QStringLiteral("OUTRA")));
        QCOMPARE(t.Q_Material.state(), db::State::Edit);
        parte<QWidget>(&t, "DBEdit2")->setFocus();
        // Without a winner the row is posted and waits in the cache. With one it stays in edit
        // state and nothing is pending.
        QCOMPARE(t.Q_Material.state() == db::State::Browse, grava);
        QCOMPARE(t.Q_Material.updatesPending(), grava);
        // Each case needs its own clean-up: cancel ends the edit that was not posted,
        // cancelUpdates drops the row that was.
        t.Q_Material.cancel();
        t.Q_Material.cancelUpdates();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// The grid takes no new rows.
void TestDetalhe::semLinhasNovas()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96001, [](TF_CotacaoCompraDetalhe &t) {
        // The append is undone at once: the dataset is back in browse state and still has its four
        // rows.
        t.Q_Material.append();
        QCOMPARE(t.Q_Material.state(), db::State::Browse);
        QCOMPARE(t.Q_Material.recordCount(), 4);
    }));
}

void TestDetalhe::brc_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<int>("materiais");
    QTest::addColumn<int>("rastreados");
    // Company 3 follows the BRC rules; two of the twenty materials are traced.
    QTest::newRow("itens rastreados") << 96011 << 3 << 20 << 2;
    // A company under the rules with no traced item gives 0, a company outside them gives -1. Both
    // leave the BRC picture hidden.
    QTest::newRow("nenhum rastreado") << 96012 << 3 << 2 << 0;
    QTest::newRow("empresa sem BRC") << 96013 << 2 << 20 << -1;
}

void TestDetalhe::brc()
{
    QFETCH(int, processo);
    QFETCH(int, empresa);
    QFETCH(int, materiais);
    QFETCH(int, rastreados);
    // Each case stores its own process, without participants, because the traced items depend on
    // the company and the materials alone here.
    m_banco.processo(processo, empresa, QStringLiteral("'{}', p_materiais => %1").arg(materiais));
    QVERIFY(abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(t.campos().FItensRastreados, rastreados);
        QCOMPARE(parte<QWidget>(&t, "imgBRCFOOD")->isVisible(), rastreados > 0);
    }));
}

// The material band, the participant columns and the best-value band show
// their rows side by side, and the term captions stand beside the terms.
void TestDetalhe::alinhamento()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96004, [](TF_CotacaoCompraDetalhe &t) {
        // Leaves the maximised state first, so that the size takes effect and the positions do not
        // depend on the monitor.
        t.setWindowState(Qt::WindowNoState);
        t.resize(1366, 768);
        QApplication::processEvents();
        auto *materiais = parte<ui::DataGrid>(&t, "cxGridDBTableView5");
        auto *ideal = parte<ui::DataGrid>(&t, "cxGrid5DBTableView1");
        // visualRect is relative to the viewport, so the row's top is mapped to the window before
        // grids of different panels are compared.
        auto linha = [&](ui::DataGrid *g, int r) {
            return topoNaTela(&t, g->viewport(), g->visualRect(g->model()->index(r, 0)).top());
        };
        // Row 5 is checked besides row 0 because a difference in row height adds up from row to
        // row and would not show in the first.
        for (int r : {0, 5}) {
            QCOMPARE(linha(grade(&t, 1), r), linha(materiais, r));
            QCOMPARE(linha(grade(&t, 2), r), linha(materiais, r));
            QCOMPARE(linha(ideal, r), linha(materiais, r));
        }
        // Scrolling one grid scrolls them all.
        grade(&t, 2)->verticalScrollBar()->setValue(4);
        QCOMPARE(materiais->verticalScrollBar()->value(), 4);
        QCOMPARE(ideal->verticalScrollBar()->value(), 4);
        QCOMPARE(linha(grade(&t, 1), 4), linha(materiais, 4));
        // Same bottom line for the three bands, and each caption beside its row.
        QCOMPARE(topoNaTela(&t, materiais, materiais->height()),
                 topoNaTela(&t, grade(&t, 1), grade(&t, 1)->height()));
        QCOMPARE(topoNaTela(&t, ideal, ideal->height()), topoNaTela(&t, materiais, materiais->height()));
        const int total = topoNaTela(&t, parte<QWidget>(&t, "lblTermo8"));
        // Captions and fields are different kinds of widget, so their tops may be up to four
        // pixels apart and still read as one line.
        QVERIFY(std::abs(total - topoNaTela(&t, parte<QWidget>(&t, "txtValorTotal_1"))) <= 4);
        const int formato = topoNaTela(&t, parte<QWidget>(&t, "lblFormatoEnvio"));
        QVERIFY(std::abs(formato - topoNaTela(&t, parte<QWidget>(&t, "ComboProposta_1"))) <= 4);
        // "Final dos Fornecedores" goes to its fixed place.
        parte<QToolButton>(&t, "SpeedButton2")->click();
        // A scroll bar keeps its value within its range, so this position is reached only when the
        // columns are wide enough, as the twelve of this process are.
        QCOMPARE(parte<QScrollArea>(&t, "ScrollBox1")->horizontalScrollBar()->value(), 817);
        parte<QToolButton>(&t, "SpeedButton3")->click();
        QCOMPARE(parte<QScrollArea>(&t, "ScrollBox1")->horizontalScrollBar()->value(), 0);
    }));
}

void TestDetalhe::idioma()
{
    // The dispatcher is shared by the whole application: 1 is Portuguese, 2 Spanish and 3 English.
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96001, [idiomas](TF_CotacaoCompraDetalhe &t) {
        idiomas->setActiveLanguage(2);
        QApplication::processEvents(); // the language change reaches the windows as an event
        QCOMPARE(parte<QToolButton>(&t, "b_vencedor")->text(), QStringLiteral("&Obtener Ganador"));
        QCOMPARE(parte<QLabel>(&t, "lblTermo0")->text(), QStringLiteral("Lugar de Entrega"));
        // Headers of the participant grids are made at run time, so they are checked apart from
        // the fixed captions. The button below has a caption that depends on the participant's
        // state, and must be translated for the state it is in.
        QCOMPARE(grade(&t, 1)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Unitario"));
        QCOMPARE(parte<QPushButton>(&t, "btnEncerrarCotacao_2")->text(), QStringLiteral("Cerrar Cotización"));
        idiomas->setActiveLanguage(3);
        QApplication::processEvents(); // the language change reaches the windows as an event
        QCOMPARE(parte<QToolButton>(&t, "b_vencedor")->text(), QStringLiteral("&Get Winner"));
        QCOMPARE(t.windowTitle(), QStringLiteral("Supplies Purchasing Details"));
        // Returns to Portuguese for the remaining tests and shows that the first texts come back.
        idiomas->setActiveLanguage(1);
        QApplication::processEvents(); // the language change reaches the windows as an event
        QCOMPARE(parte<QToolButton>(&t, "b_vencedor")->text(), QStringLiteral("&Obter Vencedor"));
        QCOMPARE(grade(&t, 1)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Unitário"));
    }));
}

// The demo company's processes, in every situation, load without error
// with one column per participant and one row per material.
void TestDetalhe::processosDemo()
{
    // Picks one process per situation, the one with the lowest number: DISTINCT ON keeps the first
    // row of each group in the order given. Numbers from 96000 up belong to the tests and are left
    // out.
    const QStringList processos =
        m_banco
            .valor(QStringLiteral(
                "SELECT string_agg(numero_processo::text, ',' ORDER BY numero_processo)"
                "  FROM (SELECT DISTINCT ON (pkg_cotacao_compra.situacao_compra(ano_processo,"
                "          numero_processo)) numero_processo"
                "          FROM velta_mat.processo_compra WHERE numero_processo < 96000"
                "         ORDER BY pkg_cotacao_compra.situacao_compra(ano_processo, numero_processo),"
                "                  numero_processo) x"))
            .toString()
            .split(QLatin1Char(','));
    // Guards the loop: with no demo data the split would give a single empty entry, and the test
    // would say little about the different situations.
    QVERIFY(processos.size() >= 5);
    for (const QString &p : processos) {
        const int participantes =
            m_banco
                .valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_compra_fornecedor cf"
                                      " JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                      " WHERE c.numero_processo = %1")
                           .arg(p))
                .toInt();
        // Counts distinct materials, because several requests of a process may ask for the same
        // one and the grid shows it in a single row.
        const int materiais =
            m_banco
                .valor(
                    QStringLiteral("SELECT count(DISTINCT codigo_material) FROM velta_mat.solicitacao_compra"
                                   " WHERE numero_processo = %1")
                        .arg(p))
                .toInt();
        QVERIFY(abreProcesso(*m_tela, *m_lista, p.toInt(), [&](TF_CotacaoCompraDetalhe &t) {
            QCOMPARE(colunasVisiveis(&t).size(), participantes);
            QCOMPARE(parte<ui::DataGrid>(&t, "cxGridDBTableView5")->model()->rowCount(), materiais);
        }));
        QVERIFY2(m_banco.erros.isEmpty(), qPrintable(p + ": " + m_banco.erros.join('\n')));
    }
}

// Opening a process reads the count, the grid, the payment conditions and
// the screen's other queries once, and one row per participant: a process
// with nine participants more costs nine statements more.
void TestDetalhe::leituraUnica()
{
    QMap<int, int> idas;
    for (auto [processo, participantes] : {std::pair{96001, 3}, std::pair{96004, 12}}) {
        // Placed before the trace begins, so that what the list sends to move to the process is
        // not counted.
        m_lista->posiciona(processo);
        testsupport::StatementTrace rastro(m_banco.sessao().handle());
        // Calls AlteraRegistro directly through naTela, so that the trace covers the opening of
        // the process and little else.
        QVERIFY(naTela(*m_tela, [&] { m_tela->AlteraRegistro(m_lista->Q_Maintable); },
                       [&](TF_CotacaoCompraDetalhe &t) {
                           // Stopped before the checks, so that nothing sent by them or by closing
                           // the window is in the text.
                           const QString &texto = rastro.stop();
                           // The participants' queries share one statement text and differ in
                           // their parameters, so counting the first column's text gives the total
                           // for all of them.
                           QCOMPARE(vezes(texto, t.ColunaFornecedor(1)->Q_Fornecedor), participantes);
                           for (const db::Query *q :
                                {&t.Q_TotalFornecedores, &t.Q_Material, &t.Q_PrazoPagamento, &t.Q_Parametros,
                                 &t.Q_VerificaConversao, &t.Q_ExisteOrdemCompra, &t.Q_ExisteVencedor,
                                 &t.Q_Dados_Empresa})
                               QVERIFY2(vezes(texto, *q) == 1, qPrintable(q->name));
                           idas[participantes] = idasAoServidor(texto);
                       }));
    }
    // 12 - 3 = 9 more round trips: one for each added participant. A second statement per
    // participant would give 18.
    QCOMPARE(idas[12] - idas[3], 9);
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// The process list opens the screen on its current row; the screen shows the
// list's company as the re-dispatch destination and refreshes the list when
// it closes.
void TestDetalhe::abertoPelaLista()
{
    // Dated today, as the real list is opened here with its own selection; this is also why the
    // number below is expected with the current year.
    m_banco.processo(96010, 1, QStringLiteral("'{{100,200},{90,210},{95,220}}', p_data => current_date"));
    m_banco.admin(QStringLiteral("UPDATE velta_mat.processo_compra SET redespacho = 1 WHERE numero_processo = 96010"));
    TF_CotacaoCompra lista;
    lista.show();
    QApplication::processEvents();
    bool achou = false;
    // Stops on the matching record, so the list stays positioned there when its button is clicked.
    for (int r = 0; r < lista.Q_Maintable.recordCount() && !achou; ++r) {
        lista.Q_Maintable.setRecNo(r);
        achou = lista.Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger() == 96010;
    }
    QVERIFY(achou);
    // The list's own detail window is used here, not the shared m_tela.
    TF_CotacaoCompraDetalhe &tela = *lista.F_CotacaoCompraDetalhe;
    QVERIFY(naTela(tela, [&] { lista.B_Altera->click(); }, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(t.MainTable, &lista.Q_Maintable);
        QCOMPARE(parte<QLabel>(&t, "DBText2")->text(), QStringLiteral("%1/96010").arg(QDate::currentDate().year()));
        QCOMPARE(colunasVisiveis(&t), QStringList({"1", "2", "3"}));
        QVERIFY(parte<QCheckBox>(&t, "DBCkB_Redespacho")->isChecked());
        QVERIFY(parte<QLabel>(&t, "DBT_Destino")->isVisible());
        QCOMPARE(parte<QLabel>(&t, "DBT_Destino")->text(), lista.RazaoSocialEmpresa());
        // The lowest of 100, 90 and 95 for the first material.
        QCOMPARE(t.Q_Material.field(QStringLiteral("MENOR_VALOR")).asFloat(), 90.0);
    }));
    // The refresh on closing must leave the list on the process it was opened from.
    QCOMPARE(lista.Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger(), 96010);
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// Pictures of the screen with 3 and 12 participants at 1366x768.
void TestDetalhe::telas()
{
    const QString pasta =
        qEnvironmentVariable("VELTA_BINARY_DIR") + QStringLiteral("/tests/purchasing/quotation");
    for (auto [processo, nome] : {std::pair{96001, "detalhe_3_participantes.png"},
                                  std::pair{96004, "detalhe_12_participantes.png"}}) {
        QVERIFY(abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
            t.setWindowState(Qt::WindowNoState);
            t.resize(1366, 768);
            QApplication::processEvents();
            const QPixmap imagem = t.grab();
            // The size of a grabbed pixmap is in device pixels, so this expects a display scale of
            // 1.
            QCOMPARE(imagem.size(), QSize(1366, 768));
            QVERIFY(imagem.save(pasta + QLatin1Char('/') + QLatin1String(nome)));
        }));
    }
}

// Supplies main() with a QApplication. The moc output is included below because the class is
// declared in this source file.
QTEST_MAIN(TestDetalhe)
#include "tst_detalhe.moc"
