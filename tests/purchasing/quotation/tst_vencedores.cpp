// Winners on real windows and the real server: "&Obter Vencedor" with each
// refusal and "Limpar Venced&or", the states and the buttons they enable, a
// step another user took first, the single winner changed with its
// justification, several winners with quantities applied only on "&OK",
// "Por que este vencedor?", the look-only buyer, and extending a closed
// offer once the orders exist.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "framework/controls/DBEdit.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheMotivoVencedor.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QDir>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// Window name passed to driver.on for the steps that answer a message box rather than one of the
// purchasing forms.
const QString kMensagem = QStringLiteral("MessageDlg");
// Common ending of both messages in outroUsuarioAntes_data. The trailing space belongs to the
// text, since the received message is compared character by character.
const QString kSaia =
    QStringLiteral("Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");

// Searches the whole child tree by object name. findChild gives null for an unknown name and
// callers use the result at once, so the literals in the tests must follow the names on the
// screen.
QToolButton *botao(QWidget *t, const char *nome)
{
    return t->findChild<QToolButton *>(QLatin1String(nome));
}

// Per-participant buttons carry the participant's position as a suffix, counted from 1:
// ("btnVencedor", 2) looks up "btnVencedor_2".
QPushButton *daColuna(QWidget *t, const char *nome, int n)
{
    return t->findChild<QPushButton *>(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n));
}

// Step that answers Yes. When texto is given it receives the message shown, so the string must
// outlive the driver; the tests declare it outside the lambda and compare it after the process has
// closed.
ModalDriver::Step sim(QString *texto = nullptr)
{
    return ModalDriver::press(QMessageBox::Yes, texto);
}

// Same as sim() for messages that have just an OK, which here are the refusals.
ModalDriver::Step ok(QString *texto = nullptr)
{
    return ModalDriver::press(QMessageBox::Ok, texto);
}

ModalDriver::Step clica(const char *nome)
{
    return [nome](QWidget *w) { w->findChild<QToolButton *>(QLatin1String(nome))->click(); };
}

// Moves the grid to the material's row.
void naLinha(TF_CotacaoCompraDetalhe &t, int material)
{
    // Record numbers start at 0. If no row matches, the grid stays on its last row and just a
    // warning is logged, so the checks that follow would read another material.
    for (int r = 0; r < t.Q_Material.recordCount(); ++r) {
        t.Q_Material.setRecNo(r);
        if (t.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asInteger() == material)
            return;
    }
    qWarning("no row of material %d", material);
}

} // namespace

// Qt Test runs the private slots in declaration order, with init() and cleanup() around every data
// row. One database, one list and one screen serve them all, so each case builds a process under
// its own 98xxx number and leaves it there; a new test needs an unused number.
class TestVencedores : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void recusas_data();
    void recusas();
    void apuraELimpa();
    void outroUsuarioAntes_data();
    void outroUsuarioAntes();
    void alteraVencedor();
    void variosVencedoresCancela();
    void variosVencedores();
    void motivo();
    void somenteConsulta();
    void prorrogacao_data();
    void prorrogacao();
    void telas();

private:
    // Process `numero` of company 1 (several winners allowed): participants'
    // totals per material (96001, ...), all closed unless told.
    void processo(int numero, const QString &totais, const QString &extra = QStringLiteral("ARRAY[1,1,1]"),
                  int empresa = 1)
    {
        // Builds the SQL arguments as text. Totals are one inner list per participant, one number
        // per material: "[[100,200],[150,120]]" with "ARRAY[1,0]" becomes
        // ARRAY[[100,200],[150,120]]::numeric[], ARRAY[1,0]. The default extra has three closed
        // flags, so a process with another number of participants passes its own. extra may also
        // carry further arguments, as motivo() does.
        m_banco.processo(numero, empresa, QStringLiteral("ARRAY%1::numeric[], %2").arg(totais, extra));
    }
    // Determines the winners straight on the server, without the screen. Tests use it to start
    // from determined winners, or to play the other user while a screen is open.
    void apura(int numero)
    {
        m_banco.admin(QStringLiteral("SELECT pkg_cotacao_compra.apurar_vencedor(c.id_cotacao_compra, "
                                     "p.data_abertura, 'N') FROM velta_mat.cotacao_compra c JOIN "
                                     "velta_mat.processo_compra p USING (ano_processo, numero_processo) "
                                     "WHERE c.numero_processo = %1")
                          .arg(numero));
    }
    // "material:positions|..." of the process's winners.
    QString vencedores(int numero) const
    {
        // Material numbers are shortened by 96000, so "1:1,3" means that 96001 is won by positions
        // 1 and 3. Both aggregates are ordered to give a stable text. string_agg over no rows is
        // null, and coalesce turns that into the empty text the tests expect when nobody has won.
        return m_banco
            .valor(QStringLiteral(
                       "SELECT coalesce(string_agg(m || ':' || p, '|' ORDER BY m), '') FROM ("
                       "SELECT cm.codigo_material - 96000 AS m, string_agg(cf.ordem::text, ',' ORDER BY cf.ordem) AS p"
                       "  FROM velta_mat.cotacao_compra_material cm"
                       "  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
                       "  JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                       " WHERE c.numero_processo = %1 AND cm.vencedor = 1 GROUP BY 1) x")
                       .arg(numero))
            .toString();
    }
    // Reads one column of one participant's offer for one material, with the material given short:
    // 1 stands for 96001. coluna is pasted in as an identifier, which a bound value could not be.
    // Chained arg() calls fill the lowest marker left, so the column goes last although %4 comes
    // first in the text.
    QVariant item(int numero, int ordem, int material, const char *coluna) const
    {
        return m_banco.valor(QStringLiteral("SELECT cm.%4 FROM velta_mat.cotacao_compra_material cm"
                                            " JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
                                            " JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                            " WHERE c.numero_processo = %1 AND cf.ordem = %2 AND cm.codigo_material = %3")
                                 .arg(numero)
                                 .arg(ordem)
                                 .arg(96000 + material)
                                 .arg(QLatin1String(coluna)));
    }
    // Opens the process on the shared screen and runs verifica against it. A QVERIFY or QCOMPARE
    // that fails in there leaves just the lambda, so the test function goes on to its own checks
    // after this call.
    bool abre(int processo, const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
    {
        return abreProcesso(*m_tela, *m_lista, processo, verifica);
    }

    BancoDetalhe m_banco;
    // Declared before the screen because the screen is built on it; members are destroyed in
    // reverse order, which takes the screen down first.
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
};

void TestVencedores::initTestCase()
{
    // The order matters: the database is opened first, and the list must exist before the screen
    // that receives it.
    m_banco.abre(QStringLiteral("vencedores"));
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestVencedores::cleanupTestCase()
{
    // Reverse of initTestCase: the screen goes before the list it was built on, and the database
    // is closed last.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

void TestVencedores::init()
{
    // Errors and driver problems pile up in shared places. Clearing them before each data row
    // keeps one row's failure out of the next row's checks.
    m_banco.erros.clear();
    ModalDriver::problems() = 0;
}

void TestVencedores::cleanup()
{
    // Runs after every data row, so a problem counted by the driver fails the row even when all
    // checks in the test body passed.
    QCOMPARE(ModalDriver::problems(), 0);
}

// Each refusal of "&Obter Vencedor" shows its message, determines nothing and
// leaves the screen collecting prices.
void TestVencedores::recusas_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("totais");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("empresa");
    // Whether the click asks for confirmation before it refuses. An open participant is refused at
    // once; the other refusals come after a Yes.
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<QString>("mensagem");
    // The second flag is 0, which leaves participant 2 open, and the message names that
    // participant.
    QTest::newRow("participante aberto")
        << 98001 << "[[100,200],[150,120]]" << "ARRAY[1,0]" << 1 << false
        << "Os participantes (BETA) ainda não encerraram a cotação !";
    // The first material has prices and the second has none from either participant, so the
    // message must name the second one.
    QTest::newRow("material sem valor")
        << 98002 << "[[100,0],[150,0]]" << "ARRAY[1,1]" << 1 << true
        << "ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material BROCA AÇO RÁPIDO 8MM.";
    // Company 2 asks for two participants with totals at any value.
    QTest::newRow("poucos participantes")
        << 98003 << "[[100,200]]" << "ARRAY[1]" << 2 << true
        << "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver 2 fornecedores "
           "participantes. Por favor, adicione mais participantes ao processo para prosseguir";
    // Company 3 follows the BRC rules; nobody is homologated for the traced wall plug.
    QTest::newRow("BRC sem homologação")
        << 98004
        << "[[10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10,10],"
           "[20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20]]"
        << "ARRAY[1,1]" << 3 << true
        << "ATENÇÃO. Não foi possível obter o Vendedor para o Material (96019-BUCHA 8MM, não há "
           "fornecedor(es) informado(s) com homologação BRC Vigente.";
}

void TestVencedores::recusas()
{
    QFETCH(int, numero);
    QFETCH(QString, totais);
    QFETCH(QString, extra);
    QFETCH(int, empresa);
    QFETCH(bool, pergunta);
    QFETCH(QString, mensagem);
    processo(numero, totais, extra, empresa);
    QString recebida;
    QVERIFY(abre(numero, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver driver;
        driver.returnsTo(&t);
        // Steps are met in the order they are queued, so the confirmation has to be added before
        // the refusal.
        if (pergunta)
            driver.on(kMensagem, sim());
        driver.on(kMensagem, ok(&recebida));
        // A participant left open keeps the button off: the check is the click's own.
        botao(&t, "b_vencedor")->setEnabled(true);
        botao(&t, "b_vencedor")->click();
        QVERIFY(driver.finished());
        // The refusal must leave no half-changed screen: the state, the button's caption, the
        // closing button and the grid's winner are all still those from before the click. VENCEDOR
        // holds the winning participant's position, with 0 for none.
        QCOMPARE(t.estado(), detail::Estado::ColetandoPrecos);
        QCOMPARE(botao(&t, "b_vencedor")->text(), QStringLiteral("&Obter Vencedor"));
        QVERIFY(!botao(&t, "b_FecharCotacao")->isEnabled());
        QCOMPARE(t.Q_Material.field(QStringLiteral("VENCEDOR")).asInteger(), 0);
    }));
    QCOMPARE(recebida, mensagem);
    // The same is checked on the server, where no offer may be marked as winner.
    QCOMPARE(vencedores(numero), QString());
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// Determining the winners colours them and switches every button to the
// winners-determined state; clearing them switches back.
void TestVencedores::apuraELimpa()
{
    // For 96001 participants 1 and 3 tie at 100 against 150. For 96002 participant 2 has the
    // lowest total, 120 against 200 and 300.
    processo(98010, "[[100,200],[150,120],[100,300]]");
    QVERIFY(abre(98010, [&](TF_CotacaoCompraDetalhe &t) {
        QVERIFY(botao(&t, "b_vencedor")->isEnabled());
        QVERIFY(!daColuna(&t, "btnVencedor", 1)->isEnabled());
        {
            // Each click gets a driver in its own block, so its steps are used up and checked
            // before the next click starts.
            ModalDriver driver({sim()});
            driver.returnsTo(&t);
            botao(&t, "b_vencedor")->click();
            QVERIFY(driver.finished());
        }
        QCOMPARE(t.estado(), detail::Estado::VencedoresApurados);
        QCOMPARE(botao(&t, "b_vencedor")->text(), QStringLiteral("Limpar Venced&or"));
        // Closing the quotation becomes possible once winners exist, while inviting, adding
        // participants and closing single offers are switched off until the winners are cleared.
        QVERIFY(botao(&t, "b_FecharCotacao")->isEnabled());
        QVERIFY(!botao(&t, "b_EnviarConvite")->isEnabled());
        QVERIFY(!t.findChild<QWidget *>(QStringLiteral("btnAdicionaFornecedor"))->isEnabled());
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(daColuna(&t, "btnVencedor", n)->isEnabled());
            QVERIFY(daColuna(&t, "btnAlteraVencedor", n)->isEnabled());
            QVERIFY(!daColuna(&t, "btnEncerrarCotacao", n)->isEnabled());
        }
        // The winner's cells take the winner colours: 96001 tied between 1 and 3 goes to 1.
        naLinha(t, 96001);
        auto *g = t.findChild<ui::DataGrid *>(QStringLiteral("cxGridFor_1"));
        // The record number serves as the model row too, so naLinha must have placed the grid
        // before this line.
        const QModelIndex celula = g->model()->index(t.Q_Material.recNo(), 0);
        QCOMPARE(celula.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan));
        auto *g3 = t.findChild<ui::DataGrid *>(QStringLiteral("cxGridFor_3"));
        // Participant 3 offers the same 100 but did not win, so its cell keeps the light colour of
        // its column.
        QCOMPARE(g3->model()->index(t.Q_Material.recNo(), 0).data(Qt::BackgroundRole).value<QColor>(),
                 ParticipantColumn::corClara(3));

        QString pergunta;
        {
            ModalDriver driver({sim(&pergunta)});
            driver.returnsTo(&t);
            botao(&t, "b_vencedor")->click();
            QVERIFY(driver.finished());
        }
        QCOMPARE(pergunta, QStringLiteral("Deseja cancelar o processo de apuração do vencedor deste processo de compra ?"));
        // The same button now takes the screen back. These checks mirror the ones above, so a
        // button that is switched in one direction but forgotten in the other shows up here.
        QCOMPARE(t.estado(), detail::Estado::ColetandoPrecos);
        QCOMPARE(botao(&t, "b_vencedor")->text(), QStringLiteral("&Obter Vencedor"));
        QVERIFY(!botao(&t, "b_FecharCotacao")->isEnabled());
        QVERIFY(botao(&t, "b_EnviarConvite")->isEnabled());
        QVERIFY(daColuna(&t, "btnEncerrarCotacao", 2)->isEnabled());
        QVERIFY(!daColuna(&t, "btnVencedor", 2)->isEnabled());
    }));
    QCOMPARE(vencedores(98010), QString());
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// The screen believes a state another user has already left: it says so and changes nothing.
void TestVencedores::outroUsuarioAntes_data()
{
    QTest::addColumn<bool>("apurarAntes");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("apurado por outro") << true
                                       << QStringLiteral("O Vencedor já foi apurado por outro usuário! ") + kSaia;
    QTest::newRow("limpo por outro")
        << false
        << QStringLiteral("O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! ") +
               kSaia;
}

void TestVencedores::outroUsuarioAntes()
{
    QFETCH(bool, apurarAntes);
    QFETCH(QString, mensagem);
    // Each row has its own process, since both change the winners on the server.
    const int numero = apurarAntes ? 98020 : 98021;
    processo(numero, "[[100,200],[150,120]]", "ARRAY[1,1]");
    // Sets what the screen will believe when it opens: winners already there for the "limpo por
    // outro" row, none for the other.
    if (!apurarAntes)
        apura(numero);
    QString recebida;
    QVERIFY(abre(numero, [&](TF_CotacaoCompraDetalhe &t) {
        // Runs with the process already open, so the server moves on while the screen still holds
        // the old state.
        if (apurarAntes)
            apura(numero);
        else
            m_banco.admin(QStringLiteral("SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(id_cotacao_compra)"
                                         " FROM velta_mat.cotacao_compra WHERE numero_processo = %1")
                              .arg(numero));
        // The only step is the OK of the message. With stale data the click must not ask for
        // confirmation first, or the driver would meet a question it has no step for.
        ModalDriver driver({ok(&recebida)});
        driver.returnsTo(&t);
        botao(&t, "b_vencedor")->click();
        QVERIFY(driver.finished());
    }));
    QCOMPARE(recebida, mensagem);
    // The other user's result stands. With 100 against 150 and 120 against 200, the winners are
    // participant 1 for the first material and 2 for the second; in the cleared case there are
    // none.
    QCOMPARE(vencedores(numero), apurarAntes ? QStringLiteral("1:1|2:2") : QString());
}

// "Alterar Vencedor": refused for a participant without a price, then the
// justification of at least 15 characters (blanks around do not count) makes
// the participant the single winner, with an audit entry.
void TestVencedores::alteraVencedor()
{
    // Participant 1 wins both materials: 100 beats 150, and participant 2 has no price for 96002.
    // That gives one material where the change is refused and one where it can go through.
    processo(98030, "[[100,200],[150,0]]", "ARRAY[1,1]");
    apura(98030);
    // With this setting at 0 the test expects the change to write a row to velta.log_velta, which
    // is read back at the end. It is set before the process is opened.
    m_banco.admin(QStringLiteral("UPDATE velta.config_velta SET ativa_log_auditoria = 0"));
    QString semValor, curta, pergunta;
    QVERIFY(abre(98030, [&](TF_CotacaoCompraDetalhe &t) {
        naLinha(t, 96002);
        {
            ModalDriver driver({ok(&semValor)});
            driver.returnsTo(&t);
            daColuna(&t, "btnVencedor", 2)->click();
            QVERIFY(driver.finished());
        }
        naLinha(t, 96001);
        ModalDriver driver;
        driver.returnsTo(&t);
        // The text has 16 characters as typed, above the limit of 15, and is still refused, so
        // padding does not simply count as length. Without its trailing blanks it has 14.
        driver.on(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [](QWidget *w) {
            w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("  14 caractere  "));
            w->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        });
        // The confirmation comes before the length is checked: Yes first, then the refusal, and
        // after that the driver meets the justification form again.
        driver.on(kMensagem, sim());
        driver.on(kMensagem, ok(&curta));
        // Without its two trailing blanks this text has 15 characters, just enough, and the change
        // goes through.
        driver.on(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [](QWidget *w) {
            w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral(" entrega 2 dias  "));
            w->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        });
        driver.on(kMensagem, sim(&pergunta));
        daColuna(&t, "btnVencedor", 2)->click();
        QVERIFY(driver.finished());
        // The row is looked up again so that the check does not depend on where the change left
        // the grid.
        naLinha(t, 96001);
        QCOMPARE(t.Q_Material.field(QStringLiteral("VENCEDOR")).asInteger(), 2);
        QVERIFY(t.campos().v_informouJustificativa);
    }));
    QCOMPARE(semValor,
             QStringLiteral("Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !"));
    QCOMPARE(curta, QStringLiteral("A justificativa deve ter no minimo 15 caracteres"));
    QCOMPARE(pergunta, QStringLiteral("Deseja mudar o vencedor do material ARRUELA LISA ZINCADA 1/4 ?"));
    // Only the first material changes hands, from participant 1 to 2; the second stays with
    // participant 1.
    QCOMPARE(vencedores(98030), QStringLiteral("1:2|2:1"));
    // The justification is stored as typed, with its blanks, and under the user name in capitals.
    QCOMPARE(item(98030, 2, 1, "justificativa_vencedor").toString(), QStringLiteral(" entrega 2 dias  "));
    QCOMPARE(item(98030, 2, 1, "usuario_justificativa_vencedor").toString(), QStringLiteral("MSILVA"));
    // Takes the newest entry of this form, as earlier ones may exist. In the text 96001 appears
    // both as a material and as the previous winner's supplier code; the two numbers merely
    // coincide.
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT observacao FROM velta.log_velta"
                                          " WHERE form = 'F_CotacaoCompraDetalheJustificativa'"
                                          " ORDER BY data DESC LIMIT 1"))
                 .toString(),
             QStringLiteral("(Alteração) Alterado o Vencedor do Processo de Compra: 2024/98030 (Material: 96001 - "
                            "Vencedor Anterior: 96001 - Vencedor Atual: 96002)"));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// Several winners: quantities typed and ticks changed, then "&Cancela" in the
// justification: nothing reaches the server.
void TestVencedores::variosVencedoresCancela()
{
    processo(98040, "[[100],[150],[120]]");
    apura(98040);
    QVERIFY(abre(98040, [&](TF_CotacaoCompraDetalhe &t) {
        naLinha(t, 96001);
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.on(QStringLiteral("F_CotacaoCompraDetalheVencedores"), [](QWidget *w) {
            auto *g = w->findChild<ui::DataGrid *>(QStringLiteral("cxGridVencedores"));
            // Rows are participants counted from 0, column 2 is the quantity and column 3 the
            // winner's tick. This gives participant 2 a quantity of 7 and makes it a second
            // winner.
            QVERIFY(g->model()->setData(g->model()->index(1, 2), 7));
            QVERIFY(g->model()->setData(g->model()->index(1, 3), 1));
            w->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        });
        driver.on(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"), [](QWidget *w) {
            // The edit both adds a winner and raises the quantity above the request, so the form
            // must ask for both justifications.
            QVERIFY(w->findChild<QGroupBox *>(QStringLiteral("gbVencedor"))->isVisible());
            QVERIFY(w->findChild<QGroupBox *>(QStringLiteral("gbQuantidade"))->isVisible());
            w->findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
        });
        daColuna(&t, "btnAlteraVencedor", 1)->click();
        QVERIFY(driver.finished());
    }));
    // Participant 1 is still the single winner and participant 2 still has the quantity of 10 from
    // before the dialog, although "&OK" was pressed in the first form.
    QCOMPARE(vencedores(98040), QStringLiteral("1:1"));
    QCOMPARE(item(98040, 2, 1, "quantidade").toDouble(), 10.0);
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// Several winners with one unit more than requested: both justifications are
// asked for, then quantities, winners and justifications arrive together.
void TestVencedores::variosVencedores()
{
    processo(98041, "[[100],[150],[120]]");
    apura(98041);
    m_banco.admin(QStringLiteral("UPDATE velta.config_velta SET ativa_log_auditoria = 0"));
    QString falta;
    QVERIFY(abre(98041, [&](TF_CotacaoCompraDetalhe &t) {
        naLinha(t, 96001);
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.on(QStringLiteral("F_CotacaoCompraDetalheVencedores"), [](QWidget *w) {
            auto *g = w->findChild<ui::DataGrid *>(QStringLiteral("cxGridVencedores"));
            // Participant 1 is already ticked and gets 4; participant 3 gets 7 and a tick.
            // Together that is 11 against 10 requested. Participant 2 is left alone.
            QVERIFY(g->model()->setData(g->model()->index(0, 2), 4));
            QVERIFY(g->model()->setData(g->model()->index(2, 2), 7));
            QVERIFY(g->model()->setData(g->model()->index(2, 3), 1));
            w->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        });
        // Fills in just the reason for the winners, which brings up the refusal about the
        // quantity.
        driver.on(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"), [](QWidget *w) {
            w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(QStringLiteral("Dividir a compra"));
            w->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        });
        driver.on(kMensagem, ok(&falta));
        // The second round types just the quantity's reason. The first one has to survive the
        // refusal, since it is expected on the server below.
        driver.on(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"), [](QWidget *w) {
            w->findChild<QPlainTextEdit *>(QStringLiteral("Memo2"))->setPlainText(QStringLiteral("Caixa fechada"));
            w->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
        });
        daColuna(&t, "btnAlteraVencedor", 1)->click();
        QVERIFY(driver.finished());
        naLinha(t, 96001);
        // Several winners are flagged in one field per participant, unlike the single position in
        // VENCEDOR.
        QCOMPARE(t.Q_Material.field(QStringLiteral("VENCEDOR_3")).asInteger(), 1);
    }));
    QCOMPARE(falta, QStringLiteral("É necessário informar a justificativa por informar quantidade maior que a solicitada!"));
    QCOMPARE(vencedores(98041), QStringLiteral("1:1,3"));
    QCOMPARE(item(98041, 1, 1, "quantidade").toDouble(), 4.0);
    QCOMPARE(item(98041, 3, 1, "quantidade").toDouble(), 7.0);
    QCOMPARE(item(98041, 3, 1, "justificativa_quantidade").toString(), QStringLiteral("Caixa fechada"));
    // Participant 1 had won before, yet its offer also receives the new justification; participant
    // 2, not a winner, gets none.
    QCOMPARE(item(98041, 1, 1, "justificativa_vencedor").toString(), QStringLiteral("Dividir a compra"));
    QCOMPARE(item(98041, 2, 1, "justificativa_quantidade"), QVariant());
    // Each list has three places, one per participant, and an empty place keeps its comma. Winners
    // fill the places from the front, so 96003 comes second although its participant is third.
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT observacao FROM velta.log_velta"
                                          " WHERE form = 'F_CotacaoCompraDetalheVencedoresJustificativa'"
                                          " ORDER BY data DESC LIMIT 1"))
                 .toString(),
             QStringLiteral("(Alteração) Adicionado/Removido Vencedor no Processo de Compra: 2024/98041 (Material: "
                            "96001 - Vencedor(es) Anterior(es): 96001, ,  - Vencedores Atuais: 96001, 96003, )"));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// "Por que este vencedor?" on a tie broken by delivery, a zero price and a
// foreign currency: its rows are the server's ranking and name the rule.
void TestVencedores::motivo()
{
    // 2 offers 20 US$ = 100 R$; 1 and 3 offer 100 R$, 3 delivers sooner; 4 offers nothing.
    processo(98050, "[[100],[20],[100],[0]]", "ARRAY[1,1,1,1], NULL, ARRAY[1,96,1,1]");
    // Shortens the delivery time of participant 3 before the winners are determined, so that the
    // tie at 100 has something to break it. PostgreSQL does not let the joins in FROM refer to the
    // updated table, so the link to cm stands in WHERE.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_material cm SET prazo_entrega = 5"
                                 "  FROM velta_mat.cotacao_compra_fornecedor cf JOIN velta_mat.cotacao_compra c"
                                 "    USING (id_cotacao_compra)"
                                 " WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor"
                                 "   AND c.numero_processo = 98050 AND cf.ordem = 3"));
    QStringList linhas;
    QString decisao;
    QVERIFY(abre(98050, [&](TF_CotacaoCompraDetalhe &t) {
        // With an offer in a foreign currency the screen must work with converted totals.
        QCOMPARE(t.campos().FConverter, QStringLiteral("S"));
        ModalDriver driver({sim()});
        driver.returnsTo(&t);
        botao(&t, "b_vencedor")->click();
        QVERIFY(driver.finished());
        naLinha(t, 96001);
        // Built directly on the open screen and never shown: its query and decision text are ready
        // after construction. It explains the current row, so naLinha comes first.
        detail::TF_CotacaoCompraDetalheMotivoVencedor motivo(t);
        db::Query &q = motivo.Q_Motivo;
        for (q.first(); !q.eof(); q.next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(q.field(QStringLiteral("ORDEM")).asString(),
                               q.field(QStringLiteral("TOTAL_CONVERTIDO")).asDecimal().toString(),
                               q.field(QStringLiteral("CLASSIFICACAO")).asString(),
                               q.field(QStringLiteral("REGRA_TEXTO")).asString(),
                               q.field(QStringLiteral("VENCEDOR")).asString());
        decisao = motivo.mmDecisao->toPlainText();
    }));
    // Participant 2's 20 counts as 100.00, which makes three equal totals. Participant 3 wins by
    // delivery, then 1 and 2 follow. Participant 4 has no rank, and the empty field leaves two
    // blanks in its line.
    QCOMPARE(linhas, QStringList({QStringLiteral("3 100.00 1 empate no total: menor prazo de entrega 1"),
                                  QStringLiteral("1 100.00 2 mesmo total, prazo de entrega maior 0"),
                                  QStringLiteral("2 100.00 3 mesmo total, prazo de entrega maior 0"),
                                  QStringLiteral("4 0.00  sem valor para o material 0")}));
    // Just the beginning is compared, up to the winner's position.
    QVERIFY2(decisao.startsWith(QStringLiteral("Pela regra do servidor vence 3 - ")), qPrintable(decisao));
    QCOMPARE(vencedores(98050), QStringLiteral("1:3"));
}

// The look-only buyer: the server refuses the determination; nothing changes.
void TestVencedores::somenteConsulta()
{
    processo(98060, "[[100],[150]]", "ARRAY[1,1]");
    m_banco.entraComo(QStringLiteral("rlima"));
    // The result is kept instead of verified at once, because a failing QVERIFY would return
    // before the login is switched back and later tests would run as the wrong user.
    const bool aberto = abre(98060, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver driver({sim()});
        driver.returnsTo(&t);
        botao(&t, "b_vencedor")->click();
        QVERIFY(driver.finished());
        QCOMPARE(t.estado(), detail::Estado::ColetandoPrecos);
    });
    m_banco.entraComo(QStringLiteral("msilva"));
    QVERIFY(aberto);
    // Here exactly one error is wanted, where other tests want none. The count is checked first
    // because first() needs a list that is not empty.
    QCOMPARE(m_banco.erros.size(), 1);
    QVERIFY2(m_banco.erros.first().contains(QStringLiteral("não tem permissão")), qPrintable(m_banco.erros.first()));
    QCOMPARE(vencedores(98060), QString());
}

// Once the orders exist only a buyer allowed to extend changes a closed
// offer's delivery time: the order follows and the history records it.
void TestVencedores::prorrogacao_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("permite");
    QTest::newRow("msilva pode") << "msilva" << true;
    QTest::newRow("acosta não pode") << "acosta" << false;
}

void TestVencedores::prorrogacao()
{
    QFETCH(QString, usuario);
    QFETCH(bool, permite);
    const int numero = permite ? 98070 : 98071;
    processo(numero, "[[100],[150]]", "ARRAY[1,1]");
    // Gives every offer of the process a payment condition that is not tied to a supplier, before
    // the orders are generated.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor cf SET id_condicao_pagamento_compra = "
                                 "(SELECT min(id_condicao_pagamento_compra) FROM velta_mat.condicao_pagamento_compra"
                                 "  WHERE codigo_fornecedor IS NULL)"
                                 "  FROM velta_mat.cotacao_compra c WHERE c.id_cotacao_compra = cf.id_cotacao_compra"
                                 "   AND c.numero_processo = %1")
                      .arg(numero));
    // Winners first, then orders from them, and the login last: the preparation does not depend on
    // what the tested user may do.
    apura(numero);
    m_banco.admin(QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(2024, %1)").arg(numero));
    m_banco.entraComo(usuario);
    QString mensagem;
    const bool aberto = abre(numero, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(t.estado(), detail::Estado::CompraFechada);
        auto *prazo = t.findChild<TDBEdit *>(QStringLiteral("edtPrazoEntrega_1"));
        QCOMPARE(prazo->isEnabled(), permite);
        // Permission to extend opens the delivery time alone; the currency stays locked for both
        // users.
        QVERIFY(!t.findChild<QWidget *>(QStringLiteral("edtMoeda_1"))->isEnabled());
        // Leaves just the lambda. The checks after it still run and expect the old delivery time
        // and no history entry.
        if (!permite)
            return;
        prazo->setFocus();
        // Selecting everything makes the keys replace the old value instead of adding digits to
        // it.
        prazo->selectAll();
        QTest::keyClicks(prazo, QStringLiteral("25"));
        // Leaving the field is what saves the value. The events are processed so that the focus
        // change takes effect, and the Browse state then shows that no edit is pending.
        t.findChild<QWidget *>(QStringLiteral("DBEdit2"))->setFocus();
        QApplication::processEvents();
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.state(), db::State::Browse);
    });
    m_banco.entraComo(QStringLiteral("msilva"));
    QVERIFY(aberto);
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    // Participant 1 wins with 100 against 150, so the order belongs to supplier 96001.
    const QString onde = QStringLiteral(" WHERE numero_processo = %1 AND codigo_fornecedor = 96001").arg(numero);
    // The order starts with the offer's 10 and must follow to 25 when the extension is allowed.
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT prazo_entrega FROM velta_mat.ordem_compra") + onde).toInt(),
             permite ? 25 : 10);
    QCOMPARE(m_banco.valor(QStringLiteral("SELECT count(*) FROM velta_mat.hist_alt_cotacao_compra h"
                                          " JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                          " WHERE c.numero_processo = %1 AND h.nome_campo = 'PRAZO_ENTREGA'"
                                          " AND h.valor_atual = '25' AND h.usuario = 'MSILVA'")
                               .arg(numero))
                 .toInt(),
             permite ? 1 : 0);
}

// The grid with its winners and the several-winners dialog, in Portuguese
// and English, for a look.
void TestVencedores::telas()
{
    // The folder comes from a build definition, which has to be a string literal for
    // QStringLiteral to accept it.
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    QDir().mkpath(pasta);
    // Spreads the winners over the columns: participant 1 takes the first material at 100 and the
    // fourth at 40, participant 2 the second at 120, participant 3 the third at 80.
    processo(98090, "[[100,200,90,40],[150,120,95,45],[110,300,80,41]]");
    apura(98090);
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    // Language 1 is Portuguese and 3 English; the suffix keeps the images apart. The lambdas below
    // capture sufixo, a structured binding, which standard C++ allows from C++20 on.
    for (auto [idioma, sufixo] : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
        idiomas->setActiveLanguage(idioma);
        QApplication::processEvents();
        QVERIFY(abre(98090, [&](TF_CotacaoCompraDetalhe &t) {
            // A maximized window would not keep the size set next, and a fixed size makes the
            // images comparable between runs.
            t.setWindowState(Qt::WindowNoState);
            t.resize(1366, 768);
            QApplication::processEvents();
            QVERIFY(t.grab().save(pasta + QStringLiteral("/vencedores_grade_%1.png").arg(sufixo)));
            naLinha(t, 96002);
            ModalDriver driver;
            driver.returnsTo(&t);
            driver.on(QStringLiteral("F_CotacaoCompraDetalheVencedores"), [&](QWidget *w) {
                auto *g = w->findChild<ui::DataGrid *>(QStringLiteral("cxGridVencedores"));
                // Ticks participant 1 beside the winner, participant 2, so the picture shows two
                // winners. The dialog is then cancelled, and the second language starts from the
                // same data.
                g->model()->setData(g->model()->index(0, 3), 1);
                QApplication::processEvents();
                QVERIFY(w->grab().save(pasta + QStringLiteral("/vencedores_dialogo_%1.png").arg(sufixo)));
                w->findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
            });
            daColuna(&t, "btnAlteraVencedor", 2)->click();
            QVERIFY(driver.finished());
            detail::TF_CotacaoCompraDetalheMotivoVencedor motivo(t);
            motivo.show();
            QApplication::processEvents();
            QVERIFY(motivo.grab().save(pasta + QStringLiteral("/vencedores_motivo_%1.png").arg(sufixo)));
        }));
    }
    // The language belongs to the shared dispatcher, not to this screen, so it is set back to
    // Portuguese, the language of the texts the other tests compare.
    idiomas->setActiveLanguage(1);
    QApplication::processEvents();
}

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestVencedores)
#include "tst_vencedores.moc"
