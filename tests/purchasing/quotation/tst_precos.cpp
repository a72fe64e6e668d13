// Prices typed into the comparison grid on real windows and the real server:
// the checks of a saved row in their order (tax type, quoted unit, quantity
// against the request with its justification, contract price, winner lock),
// the totals the row shows against those the server computes, and the
// write-back, which writes only the items whose cells changed and only
// while the server still holds what the screen read.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "db/error.h"
#include "library/Abort.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// Key passed to ModalDriver::on to give a step to the justification dialog; the message boxes
// around it are answered by steps queued with next().
const QString kJustificativa = QStringLiteral("F_CotacaoCompraDetalheJustificativa");

// Finds the participant's grid by its object name, with n counted from 1. findChild gives null for
// a name that is not on the screen and the callers do not test for it, so n must be a participant
// the open process shows.
ui::DataGrid *grade(QWidget *tela, int n)
{
    return tela->findChild<ui::DataGrid *>(QStringLiteral("cxGridFor_%1").arg(n));
}

// Types a value into participant n's cell of a material row, as the grid does.
bool digita(QWidget *tela, int n, int linha, const QString &radical, const QVariant &valor)
{
    ui::DataGrid *g = grade(tela, n);
    const QString campo = radical + QLatin1Char('_') + QString::number(n);
    const int coluna = g->dataModel()->columnOf(campo);
    // Stops here on an unknown field and names it in the warning, so that a failed
    // QVERIFY(digita(...)) can be traced to the misspelt or absent column.
    if (coluna < 0) {
        qWarning("no column %s", qPrintable(campo));
        return false;
    }
    // Goes through the grid's own model rather than the dataset, so the value takes the path of a
    // typed one; false means the model refused it. The row counts from 0.
    return g->model()->setData(g->model()->index(linha, coluna), valor);
}

// Reads the current record of Q_Material, not a chosen grid row, so the material to be checked
// must be the current one when this is called.
QVariant celula(TF_CotacaoCompraDetalhe &t, const QString &radical, int n)
{
    return t.Q_Material.field(radical + QLatin1Char('_') + QString::number(n)).value();
}

// A step for the justification dialog: types the text and presses "&OK".
ModalDriver::Step justifica(const QString &texto)
{
    // The text is captured by value because the step runs later, while post() has the dialog open
    // and this function has long returned.
    return [texto](QWidget *w) {
        w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(texto);
        w->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    };
}

// Leaves the justification dialog without a text, which makes the save put the previous quantity
// back.
ModalDriver::Step cancela()
{
    return [](QWidget *w) { w->findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click(); };
}

} // namespace

// One database, one list and one screen serve all the tests. The fixture is loaded once, so what a
// test saves is still there for the next ones unless that test prepares its rows again.
class TestPrecos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in this order, and process 97001 depends on it: recalcula needs
    // participant 3 still offering 120 for the washer, which valoresLongosGravamDeNovo changes,
    // and tipoImpostoInvalido expects the 21.0 that gravaSoAlterados later replaces.
    void recalcula_data();
    void recalcula();
    void tipoImpostoInvalido();
    void unidadeSemConversao();
    void quantidade_data();
    void quantidade();
    void contrato_data();
    void contrato();
    void vencedorTrava();
    void gravaSoAlterados();
    void valoresLongosGravamDeNovo_data();
    void valoresLongosGravamDeNovo();
    void alteradoPorOutro_data();
    void alteradoPorOutro();
    void somenteConsulta();
    void telas();

private:
    // Reads one column of an item as the server stores it, to set against what the grid shows. The
    // function returns a whole row, hence the parentheses before the column; the column name goes
    // into the SQL unquoted and must be a plain identifier. ordem is the participant's position,
    // the same number as the suffix of the grid fields.
    QVariant item(int processo, int ordem, int material, const char *coluna) const
    {
        return m_banco.valor(QStringLiteral("SELECT (teste_precos.item(%1, %2, %3)).%4")
                                 .arg(processo)
                                 .arg(ordem)
                                 .arg(material)
                                 .arg(QLatin1String(coluna)));
    }
    // Opens a process on the shared screen and runs the checks while it is open. A failed QVERIFY
    // inside verifica returns only from that lambda, so the cancel after it still runs. A check
    // that expects velta::Abort has to catch it itself, or the exception would pass over the
    // cancel.
    bool abre(int processo, const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
    {
        // A failed check leaves the row as it was typed: closing must not save it.
        return abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
            verifica(t);
            t.Q_Material.cancel();
        });
    }

    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
};

void TestPrecos::initTestCase()
{
    m_banco.abre(QStringLiteral("precos_compra"));
    // Loads the fixture before the list and the screen exist. The path hangs on VELTA_SOURCE_DIR:
    // when it is unset the variable reads as an empty string and the path starts at /tests.
    testsupport::adminScript(m_banco.sessao().database(),
                             qEnvironmentVariable("VELTA_SOURCE_DIR") +
                                 QStringLiteral("/tests/purchasing/quotation/fixture_precos.sql"));
    m_lista = std::make_unique<ListaTeste>();
    // The screen is built on a reference to the list, so the list must exist first and outlive it.
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestPrecos::cleanupTestCase()
{
    // Undone in the reverse order of initTestCase: the screen before the list it refers to, and
    // both before the database is closed.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

void TestPrecos::init()
{
    // Runs before each data row too. Both records are shared by the whole run, so without the
    // reset one row's errors would be blamed on the next.
    m_banco.erros.clear();
    ModalDriver::problems() = 0;
}

void TestPrecos::cleanup()
{
    // Checked after each data row, so a problem the driver counted fails the test even where the
    // test body does not ask for it.
    QCOMPARE(ModalDriver::problems(), 0);
}

// Each row gives the cells typed for participant 1 and the results expected. In "percentual", 10 x
// 2.5 = 25, 18% of it is 4.50 and 5% is 1.25, together 30.75; that is below the 90 and 120 of the
// others, so it is also the ideal value.
void TestPrecos::recalcula_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("unitario");
    QTest::addColumn<double>("icms");
    QTest::addColumn<double>("ipi");
    QTest::addColumn<double>("st");
    QTest::addColumn<double>("desconto");
    QTest::addColumn<double>("acrescimo");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("ideal");
    QTest::addColumn<double>("indice"); // of participant 1's currency
    // 10 offered as requested; the others offer 90 and 120 for the washer.
    QTest::newRow("percentual") << 97001 << "%" << 2.5 << 18.0 << 5.0 << 0.0 << 0.0 << 0.0 << 30.75 << 30.75
                                << 1.0;
    // 10 x 2.5 = 25, plus 2 and 3 once each, is 30. Taxes counted per unit would give 75.
    QTest::newRow("valor: a quantidade não multiplica o imposto")
        << 97001 << "$" << 2.5 << 2.0 << 3.0 << 0.0 << 0.0 << 0.0 << 30.0 << 30.0 << 1.0;
    // 10 x 3 = 30, plus 10% = 33, plus 1.50 of ST, less 2.00, plus 0.50, is 33 again.
    QTest::newRow("st, desconto e acréscimo")
        << 97001 << "%" << 3.0 << 0.0 << 10.0 << 1.5 << 2.0 << 0.5 << 33.0 << 33.0 << 1.0;
    // 10 x 0.99999 = 9.9999, which becomes 10.00 because totals are kept in cents.
    QTest::newRow("arredonda o total")
        << 97001 << "%" << 0.99999 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 10.0 << 10.0 << 1.0;
    // The ideal is the lowest offer, here participant 2's 90; 150 lies 66.67% above it.
    QTest::newRow("acima das outras")
        << 97001 << "%" << 15.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 150.0 << 90.0 << 1.0;
    // A total of zero does not count as an offer. If it did, the ideal would be 0 and the other
    // distances would divide by it.
    QTest::newRow("preço zerado: o ideal é das outras")
        << 97001 << "%" << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 90.0 << 1.0;
    // With no other priced offer to fall back on, the ideal itself is 0.
    QTest::newRow("único preço zerado: ideal 0")
        << 97003 << "%" << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1.0;
    // Half a cent exactly: the binary product lies just below it.
    QTest::newRow("10 x 0,1025: meio centavo sobe como no servidor")
        << 97001 << "%" << 0.1025 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1.03 << 1.03 << 1.0;
    // The price is zero but the tax is not, so the total of 1.005 counts as an offer. As a double
    // 1.005 lies just under the half cent, and plain binary rounding would give 1.00.
    QTest::newRow("1 x 1,005 de IPI em valor")
        << 97001 << "$" << 0.0 << 0.0 << 1.005 << 0.0 << 0.0 << 0.0 << 1.01 << 1.01 << 1.0;
    // 30.75 x 5 = 153.75, which loses to the 90. Comparing the unconverted 30.75 would wrongly
    // make it the ideal.
    QTest::newRow("cotado em dólar: compara o convertido")
        << 97008 << "%" << 2.5 << 18.0 << 5.0 << 0.0 << 0.0 << 0.0 << 30.75 << 90.0 << 5.0;
}

// The row shows the totals the server computes from the same cells, the
// ideal value and the distances; the participant's total is the server's.
void TestPrecos::recalcula()
{
    QFETCH(int, processo);
    QFETCH(QString, tipo);
    QFETCH(double, unitario);
    QFETCH(double, icms);
    QFETCH(double, ipi);
    QFETCH(double, st);
    QFETCH(double, desconto);
    QFETCH(double, acrescimo);
    QFETCH(double, total);
    QFETCH(double, ideal);
    QFETCH(double, indice);
    // Only the comparison uses the converted value; VALOR_TOTAL and the server's totals stay in
    // the participant's currency.
    const double convertido = total * indice;
    QVERIFY(abre(processo, [&](TF_CotacaoCompraDetalhe &t) {
        QVERIFY(digita(&t, 1, 0, "TIPO_IMPOSTO", tipo));
        QVERIFY(digita(&t, 1, 0, "VALOR_UNITARIO", unitario));
        QVERIFY(digita(&t, 1, 0, "PERCENTUAL_ICMS", icms));
        QVERIFY(digita(&t, 1, 0, "VALOR_IMPOSTO", ipi));
        QVERIFY(digita(&t, 1, 0, "VALOR_ICMS_ST", st));
        QVERIFY(digita(&t, 1, 0, "VALOR_DESCONTO", desconto));
        QVERIFY(digita(&t, 1, 0, "VALOR_ACRESCIMO", acrescimo));
        t.Q_Material.post();
        // Back in Browse means that the save went through; a check that refuses the row leaves it
        // in Edit.
        QCOMPARE(t.Q_Material.state(), db::State::Browse);
        QCOMPARE(celula(t, "VALOR_TOTAL", 1).toDouble(), total);
        QCOMPARE(celula(t, "VALOR_TOTAL_CONVERTIDO", 1).toDouble(), convertido);
        QCOMPARE(t.Q_Material.field(QStringLiteral("MENOR_VALOR")).asFloat(), ideal);
        // A zero total has no distance, so the cell is null and not -100. Otherwise the distance
        // is a percentage of the ideal: 150 against 90 gives 60 x 100 / 90 = 66.67.
        if (total == 0)
            QVERIFY(celula(t, "PERCENTUAL_MENOR_VALOR", 1).isNull());
        else
            QCOMPARE(celula(t, "PERCENTUAL_MENOR_VALOR", 1).toDouble(),
                     convertido >= ideal ? (convertido - ideal) * 100 / ideal
                                         : -(100 - convertido * 100 / ideal));
        // A change in participant 1's price moves the other columns as well: with an ideal of
        // 30.75, participant 2's 90 is 192.68% above it.
        if (processo == 97001) // participant 2 offers 90
            QCOMPARE(celula(t, "PERCENTUAL_MENOR_VALOR", 2).toDouble(),
                     ideal == 90 ? 0.0 : (90 - ideal) * 100 / ideal);
        // What the server computed from the written cells.
        QCOMPARE(item(processo, 1, 96001, "valor_total").toDouble(), total);
        // The grid shows "%" and "$", the server stores "P" and "V"; the write-back has to
        // translate between them.
        QCOMPARE(item(processo, 1, 96001, "tipo_imposto").toString(), tipo == "%" ? "P" : "V");
        const double oferta =
            m_banco
                .valor(QStringLiteral("SELECT valor_total FROM velta_mat.cotacao_compra_fornecedor"
                                      " WHERE id_cotacao_compra_fornecedor ="
                                      " teste_precos.participante(%1, 1)")
                           .arg(processo))
                .toDouble();
        // The 200 is what participant 1's other items add up to. The sum uses total and not
        // convertido, so process 97008 also shows that the server's offer is not converted.
        QCOMPARE(oferta, total + 200);
        // The participant's header must show the new server total without the process being opened
        // again.
        QCOMPARE(t.ColunaFornecedor(1)->Q_Fornecedor.field(QStringLiteral("VALOR_TOTAL")).asFloat(), oferta);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// Checked for every participant on each save: a wrong type keeps the row open.
void TestPrecos::tipoImpostoInvalido()
{
    QVERIFY(abre(97001, [&](TF_CotacaoCompraDetalhe &t) {
        QVERIFY(digita(&t, 2, 1, "VALOR_UNITARIO", 30));
        // The valid price of participant 2 and the wrong type of participant 3 are in the same
        // row, so the test shows that one bad cell holds back the whole row.
        QVERIFY(digita(&t, 3, 1, "TIPO_IMPOSTO", "R"));
        QString mensagem;
        // The driver has to be in place before post(), because the message box is modal and post()
        // does not return until it is answered.
        ModalDriver driver({ModalDriver::press(QMessageBox::Ok, &mensagem)});
        driver.returnsTo(&t);
        QVERIFY_THROWS_EXCEPTION(velta::Abort, t.Q_Material.post());
        QCOMPARE(mensagem,
                 QStringLiteral("Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"));
        QCOMPARE(t.Q_Material.state(), db::State::Edit);
        // The typed price stays in the grid for the buyer to go on with, while the server still
        // has the old 21.
        QCOMPARE(celula(t, "VALOR_UNITARIO", 2).toDouble(), 30.0);
        QCOMPARE(item(97001, 2, 96002, "valor_unitario").toDouble(), 21.0);
        t.Q_Material.cancel();
    }));
}

// An item quoted in a unit the material has no conversion for stops the save.
void TestPrecos::unidadeSemConversao()
{
    QVERIFY(abre(97002, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(t.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 96001);
        QVERIFY(digita(&t, 1, 0, "MARCA", "OUTRA MARCA"));
        QString mensagem;
        ModalDriver driver({ModalDriver::press(QMessageBox::Ok, &mensagem)});
        driver.returnsTo(&t);
        QVERIFY_THROWS_EXCEPTION(velta::Abort, t.Q_Material.post());
        QCOMPARE(mensagem,
                 QStringLiteral("A unidade de medida informada não está cadastrada para o material 96001!\r"
                                "Por favor informe uma unidade válida ou cadastre-a no Cadastro de "
                                "Materiais, aba Compras , grupo Conversão de Unidades!"));
        QCOMPARE(t.Q_Material.state(), db::State::Edit);
        // Only participant 1's brand was typed, yet the focus ends in participant 3's grid: the
        // unit check covers items nobody touched and takes the buyer to the one at fault.
        QCOMPARE(t.focusWidget(), grade(&t, 3));
        QCOMPARE(item(97002, 1, 96001, "marca").toString(), QStringLiteral("MARCA F1"));
        t.Q_Material.cancel();
    }));
}

// How the scripted buyer answers when the offered quantity differs from the request. Nenhuma
// stands for the rows where no dialog should open.
enum class Resposta { Nenhuma, Justifica, Cancela, Nao, CurtaDepoisJustifica };
// Lets the enum travel in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Resposta)

void TestPrecos::quantidade_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<double>("gravada");
    QTest::addColumn<QVariant>("justificativa");
    // A null here means that the server must hold no justification after the save.
    const QVariant nenhuma;
    // The text the item already has before the test; it must survive when the change is given up.
    const QVariant antiga1 = QStringLiteral("TRES CAIXAS PARA O ESTOQUE");
    const QString nova = QStringLiteral("QUATRO CAIXAS PARA O ESTOQUE");
    // 24 UN requested: 2 CX, 24 UN and 4 PCT agree.
    QTest::newRow("caixas que somam o pedido limpam a justificativa")
        << 1 << 2.0 << Resposta::Nenhuma << 2.0 << nenhuma;
    // A pack counts as 6 units and a box as 12, so 4 packs make the 24 requested.
    QTest::newRow("pacotes que somam o pedido") << 3 << 4.0 << Resposta::Nenhuma << 4.0 << nenhuma;
    // 4 boxes are 48 units against 24, so a reason is asked for.
    QTest::newRow("caixas a mais, justificadas") << 1 << 4.0 << Resposta::Justifica << 4.0 << QVariant(nova);
    QTest::newRow("unidades a menos, justificadas")
        << 2 << 20.0 << Resposta::Justifica << 20.0 << QVariant(nova);
    // The 3 boxes that come back are 36 units and already differ from the request; they keep the
    // reason given for them earlier.
    QTest::newRow("justificativa cancelada: volta a quantidade")
        << 1 << 4.0 << Resposta::Cancela << 3.0 << antiga1;
    QTest::newRow("pergunta respondida com não") << 1 << 4.0 << Resposta::Nao << 3.0 << antiga1;
    // The accepted text has exactly 15 characters once the spaces at both ends are dropped, but it
    // is stored with those spaces.
    QTest::newRow("justificativa curta recusada, depois aceita")
        << 1 << 4.0 << Resposta::CurtaDepoisJustifica << 4.0
        << QVariant(QStringLiteral("  QUINZE LETRAS!!  "));
}

// The offered quantity, converted from the unit it is quoted in into the
// material's unit, is compared with the requested quantity.
void TestPrecos::quantidade()
{
    QFETCH(int, posicao);
    QFETCH(double, quantidade);
    QFETCH(Resposta, resposta);
    QFETCH(double, gravada);
    QFETCH(QVariant, justificativa);
    // Puts the quantities and justifications back for each data row, since the row before may have
    // saved others.
    m_banco.admin(QStringLiteral("SELECT teste_precos.prepara_unidades()"));
    const QString nova = QStringLiteral("QUATRO CAIXAS PARA O ESTOQUE");
    QVERIFY(abre(97002, [&](TF_CotacaoCompraDetalhe &t) {
        // Records count from 0 here: the process opens on 96001, and 1 is the second material, the
        // same row that digita is given below. The check of the code guards against typing into
        // the wrong one.
        t.Q_Material.setRecNo(1);
        QCOMPARE(t.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 96002);
        QCOMPARE(t.Q_Material.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString(),
                 QStringLiteral("UN"));
        QStringList mensagens;
        ModalDriver driver;
        driver.returnsTo(&t);
        switch (resposta) {
        case Resposta::Nenhuma:
            break;
        case Resposta::Justifica:
            // The confirming question comes after the dialog's OK, so the steps are queued in that
            // order. The whole script must be ready before post().
            driver.on(kJustificativa, justifica(nova)).next(ModalDriver::press(QMessageBox::Yes));
            break;
        case Resposta::Cancela:
            // Cancelling ends it at once, with no question to answer.
            driver.on(kJustificativa, cancela());
            break;
        case Resposta::Nao:
            driver.on(kJustificativa, justifica(nova)).next(ModalDriver::press(QMessageBox::No));
            break;
        case Resposta::CurtaDepoisJustifica:
            // This text has 14 characters without the outer spaces and 18 with them, so it is
            // refused only if the spaces are not counted. The length is checked after the Yes:
            // question, refusal, then the dialog again.
            driver.on(kJustificativa, justifica(QStringLiteral("  QUINZE LETRAS!  ")))
                .next(ModalDriver::press(QMessageBox::Yes))
                .next(ModalDriver::press(QMessageBox::Ok))
                .on(kJustificativa, justifica(QStringLiteral("  QUINZE LETRAS!!  ")))
                .next(ModalDriver::press(QMessageBox::Yes));
            break;
        }
        QVERIFY(digita(&t, posicao, 1, "QUANTIDADE_COMPRA", quantidade));
        t.Q_Material.post();
        QVERIFY(driver.finished());
        // The messages hold the boxes and not the dialog: 0 is the question, 1 the refusal of the
        // short text.
        if (resposta == Resposta::CurtaDepoisJustifica)
            QCOMPARE(driver.messages.value(1),
                     QStringLiteral("A justificativa deve ter no mínimo 15 caracteres"));
        if (resposta != Resposta::Nenhuma && resposta != Resposta::Cancela)
            QCOMPARE(
                driver.messages.value(0),
                QStringLiteral("Deseja realmente informar uma quantidade diferente da solicitada do material "
                               "BROCA AÇO RÁPIDO 8MM ?"));
        QCOMPARE(celula(t, "QUANTIDADE_COMPRA", posicao).toDouble(), gravada);
    }));
    QCOMPARE(item(97002, posicao, 96002, "quantidade_compra").toDouble(), gravada);
    const QVariant gravadaJustificativa = item(97002, posicao, 96002, "justificativa_quantidade");
    // Null is compared first because toString() turns it into an empty string, which would hide
    // the difference between a cleared reason and an empty one.
    QCOMPARE(gravadaJustificativa.isNull(), justificativa.isNull());
    if (!justificativa.isNull()) {
        QCOMPARE(gravadaJustificativa.toString(), justificativa.toString());
        // The user is checked only where this save wrote a new reason; a kept one still carries
        // whoever gave it.
        if (justificativa.toString() != QLatin1String("TRES CAIXAS PARA O ESTOQUE"))
            QCOMPARE(item(97002, posicao, 96002, "usuario_justificativa_qtd").toString(),
                     QStringLiteral("MSILVA"));
    }
    // The unit the item is quoted in stays.
    QCOMPARE(item(97002, posicao, 96002, "codigo_unidade_medida").toString(),
             QStringList({"CX", "UN", "PCT"}).at(posicao - 1));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

void TestPrecos::contrato_data()
{
    QTest::addColumn<int>("posicao");
    QTest::addColumn<bool>("vigente");
    QTest::newRow("contrato vigente") << 1 << true;
    QTest::newRow("contrato vencido") << 2 << false;
}

// A price from a contract in force is not changed; the rest of the row is saved.
void TestPrecos::contrato()
{
    QFETCH(int, posicao);
    QFETCH(bool, vigente);
    // Read before the screen opens, since it is the price that must come back when the contract is
    // in force.
    const double antes = item(97004, posicao, 96001, "valor_unitario").toDouble();
    QVERIFY(abre(97004, [&](TF_CotacaoCompraDetalhe &t) {
        QVERIFY(digita(&t, posicao, 0, "VALOR_UNITARIO", 7.25));
        QVERIFY(digita(&t, posicao, 0, "MARCA", "MARCA DO CONTRATO"));
        QString mensagem;
        ModalDriver driver;
        driver.returnsTo(&t);
        if (vigente)
            driver.next(ModalDriver::press(QMessageBox::Ok, &mensagem));
        // Unlike a wrong tax type, the contract does not abort the save: the message is shown, the
        // old price is put back, and the brand typed beside it is written.
        t.Q_Material.post();
        QVERIFY(driver.finished());
        QCOMPARE(mensagem, vigente
                               ? QStringLiteral("Não é possível alterar o valor do item, pois o mesmo é de "
                                                "origem de um contrato!")
                               : QString());
        QCOMPARE(celula(t, "VALOR_UNITARIO", posicao).toDouble(), vigente ? antes : 7.25);
    }));
    QCOMPARE(item(97004, posicao, 96001, "valor_unitario").toDouble(), vigente ? antes : 7.25);
    QCOMPARE(item(97004, posicao, 96001, "marca").toString(), QStringLiteral("MARCA DO CONTRATO"));
}

// A winner determined by anyone stops every save of the grid.
void TestPrecos::vencedorTrava()
{
    QVERIFY(abre(97005, [&](TF_CotacaoCompraDetalhe &t) {
        QVERIFY(digita(&t, 2, 0, "MARCA", "MARCA NOVA"));
        QString mensagem;
        ModalDriver driver({ModalDriver::press(QMessageBox::Ok, &mensagem)});
        driver.returnsTo(&t);
        // The lock aborts before anything is written and leaves the row in Edit, so it must be
        // cancelled before the screen closes.
        QVERIFY_THROWS_EXCEPTION(velta::Abort, t.Q_Material.post());
        QCOMPARE(mensagem, QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!"));
        QCOMPARE(t.Q_Material.state(), db::State::Edit);
        t.Q_Material.cancel();
    }));
    // Read after the screen has closed, so it also shows that closing did not save the refused
    // brand.
    QCOMPARE(item(97005, 2, 96001, "marca").toString(), QStringLiteral("MARCA F2"));
}

// Only the items whose cells changed are written, and a second save of
// the same row starts from what the first one wrote.
void TestPrecos::gravaSoAlterados()
{
    // Counts the log entries of one participant's item. The log gets one entry for each changed
    // column, which makes it a measure of what was really written.
    auto alteracoes = [this](int ordem) {
        return m_banco
            .valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_compra_material_log"
                                  " WHERE id_cotacao_compra_material = (teste_precos.item(97001, %1, 96002))"
                                  ".id_cotacao_compra_material")
                       .arg(ordem))
            .toInt();
    };
    // Earlier tests have used this process too, so only the growth from here on is compared.
    const int antes1 = alteracoes(1), antes2 = alteracoes(2), antes3 = alteracoes(3);
    QVERIFY(abre(97001, [&](TF_CotacaoCompraDetalhe &t) {
        // The stored price goes from 21 to 20 and then to 20.5. The second save compares against
        // the server's 20; had the screen kept 21 as the value it read, its own first write would
        // look like another user's change.
        for (double preco : {20.0, 20.5}) {
            QVERIFY(digita(&t, 2, 1, "VALOR_UNITARIO", preco));
            t.Q_Material.post();
            QCOMPARE(item(97001, 2, 96002, "valor_unitario").toDouble(), preco);
        }
        QVERIFY(digita(&t, 2, 1, "MARCA", "MARCA SEGUNDA"));
        t.Q_Material.post();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(item(97001, 2, 96002, "marca").toString(), QStringLiteral("MARCA SEGUNDA"));
    QCOMPARE(item(97001, 2, 96002, "valor_unitario").toDouble(), 20.5);
    // No new entries for participants 1 and 3: items of the same row whose cells did not change
    // are not written.
    QCOMPARE(alteracoes(1), antes1);
    QCOMPARE(alteracoes(3), antes3);
    // Price and total twice, then the brand.
    QCOMPARE(alteracoes(2), antes2 + 5);
}

void TestPrecos::valoresLongosGravamDeNovo_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    // A double keeps about 17 significant digits, so this price would lose its tail on the way
    // through one.
    QTest::newRow("preço de 24 dígitos") << "valor_unitario"
                                         << "1.23456789012345678901234";
    // As a double this is exactly 10. A write that looks for a stored 10 would find no row and
    // report a change by another user.
    QTest::newRow("quantidade de 23 dígitos") << "quantidade_compra"
                                              << "10.0000000000000000000001";
    QTest::newRow("desconto abaixo do bilionésimo") << "valor_desconto"
                                                    << "0.0000000000000000000001";
}

// A stored value a double cannot hold is read and compared exactly: the
// buyer's change to another cell of the item is written, and the value stays.
void TestPrecos::valoresLongosGravamDeNovo()
{
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    // One condition for both the update and the reads, so that they concern the same item.
    const QString onde = QStringLiteral(
        " WHERE id_cotacao_compra_fornecedor = teste_precos.participante(97001, 3) AND codigo_material = 96001");
    // Stored before the process is opened, so the long value is part of what the screen reads and
    // later compares.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_material SET %1 = %2").arg(coluna, valor) + onde);
    // The brand differs in each data row. With a fixed one, the second row would type what is
    // already stored and there would be nothing to write.
    const QString marca = QStringLiteral("MARCA ") + coluna.toUpper();
    QVERIFY(abre(97001, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver semMensagem; // "alterada por outro usuário" would be a problem
        semMensagem.returnsTo(&t);
        QVERIFY(digita(&t, 3, 0, "MARCA", marca));
        t.Q_Material.post();
        QCOMPARE(t.Q_Material.state(), db::State::Browse);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    auto lido = [&](const QString &expressao) {
        return m_banco.valor(QStringLiteral("SELECT %1 FROM velta_mat.cotacao_compra_material").arg(expressao) + onde)
            .toString();
    };
    QCOMPARE(lido(QStringLiteral("marca")), marca);
    // Read as text so that every digit is compared; a number could be rounded on the way and match
    // by accident.
    QCOMPARE(lido(coluna + QStringLiteral("::text")), valor);
}

void TestPrecos::alteradoPorOutro_data()
{
    QTest::addColumn<bool>("portal");
    QTest::newRow("outro comprador") << false;
    QTest::newRow("portal do fornecedor") << true;
}

// An item another buyer or the supplier changed after the grid was read is
// not overwritten: the buyer keeps the typed values and is told to enter
// again; the other items of the row are written all the same.
void TestPrecos::alteradoPorOutro()
{
    QFETCH(bool, portal);
    // Puts the process back to its starting prices, because both data rows change the same items.
    m_banco.admin(QStringLiteral("SELECT teste_precos.prepara_concorrencia()"));
    const QString banco = m_banco.sessao().database();
    QVERIFY(abre(97006, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(celula(t, "VALOR_UNITARIO", 1).toDouble(), 9.0);
        // Changes an item behind the open screen, after the grid has read it. The change comes
        // either from another buyer's connection or from the supplier's web session.
        auto altera = [&](int ordem, const QString &atribuicao) {
            const QString sql =
                QStringLiteral("UPDATE velta_mat.cotacao_compra_material SET %1"
                               " WHERE id_cotacao_compra_fornecedor = %2 AND codigo_material = 96001")
                    .arg(atribuicao)
                    .arg(m_banco
                             .valor(QStringLiteral("SELECT teste_precos.participante(97006, %1)").arg(ordem))
                             .toString());
            if (!portal) {
                testsupport::Connection outro(QStringLiteral("acosta"), banco);
                outro.exec(sql);
                return;
            }
            // The web session must be linked to a participant before it writes, so each call
            // registers a token of its own for that participant and opens a new connection with
            // it.
            const QString token = QStringLiteral("token-precos-%1-8a3f5c1e9d7b2a6c4e0f").arg(ordem);
            m_banco.admin(QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.registra_token_web("
                                         "teste_precos.participante(97006, %1), '%2')")
                              .arg(ordem)
                              .arg(token));
            testsupport::Connection web(QStringLiteral("velta_web"), banco);
            QVERIFY(!web.value(QStringLiteral("SELECT pkg_cotacao_web.vincula_sessao('%1')").arg(token))
                         .isNull());
            web.exec(sql);
        };
        // Two kinds of outside change: participant 1's price, which the buyer is about to type as
        // well, and participant 3's brand, which the buyer leaves alone.
        altera(1, QStringLiteral("valor_unitario = 7"));
        altera(3, QStringLiteral("marca = 'MARCA DO FORNECEDOR'"));

        QVERIFY(digita(&t, 1, 0, "VALOR_UNITARIO", 12));
        QVERIFY(digita(&t, 2, 0, "VALOR_UNITARIO", 11));
        QString mensagem;
        // A single box is scripted: the conflict on participant 1 is reported, while participant
        // 3's item has nothing to write and so raises none.
        ModalDriver driver({ModalDriver::press(QMessageBox::Ok, &mensagem)});
        driver.returnsTo(&t);
        t.Q_Material.post();
        QVERIFY(driver.finished());
        QCOMPARE(mensagem,
                 QStringLiteral("A proposta deste material foi alterada por outro usuário! Por favor, "
                                "saia e entre novamente neste Processo de Compra para Atualizar sua tela! "));
        // The grid keeps the buyer's 12 although the server holds the other user's 7; the two
        // agree again only when the process is opened anew.
        QCOMPARE(celula(t, "VALOR_UNITARIO", 1).toDouble(), 12.0);
        QCOMPARE(celula(t, "VALOR_UNITARIO", 2).toDouble(), 11.0);
    }));
    QCOMPARE(item(97006, 1, 96001, "valor_unitario").toDouble(), 7.0);
    QCOMPARE(item(97006, 2, 96001, "valor_unitario").toDouble(), 11.0);
    QCOMPARE(item(97006, 3, 96001, "marca").toString(), QStringLiteral("MARCA DO FORNECEDOR"));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
}

// The server refuses the look-only buyer's write; nothing changes.
void TestPrecos::somenteConsulta()
{
    m_banco.sessao().loginAs(QStringLiteral("rlima"));
    // The result is kept and checked only after the login is restored. QVERIFY returns at once,
    // and checking here would leave the tests that follow with the look-only login.
    const bool ok = abre(97007, [&](TF_CotacaoCompraDetalhe &t) {
        // Sets the field on the dataset and not through the grid, so the value reaches the server
        // whatever the grid lets this buyer type.
        t.Q_Material.edit();
        t.Q_Material.field(QStringLiteral("VALOR_UNITARIO_1")).setValue(3.0);
        try {
            t.Q_Material.post();
            QFAIL("the server took the look-only buyer's price");
        } catch (const db::Error &e) {
            // The refusal arrives as a db::Error with the server's own state code, not as the
            // velta::Abort raised by the checks on the screen.
            QCOMPARE(e.sqlState(), QStringLiteral("VM019"));
        }
    });
    m_banco.sessao().loginAs(QStringLiteral("msilva"));
    QVERIFY(ok);
    QCOMPARE(item(97007, 1, 96001, "valor_unitario").toDouble(), 10.0);
}

// The screen with typed prices and the justification dialog, in Portuguese
// and English, for a look.
void TestPrecos::telas()
{
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    QDir().mkpath(pasta);
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    for (auto [idioma, sufixo] : {std::pair{1, "pt"}, std::pair{3, "en"}}) {
        idiomas->setActiveLanguage(idioma);
        QApplication::processEvents();
        QVERIFY(abre(97001, [&](TF_CotacaoCompraDetalhe &t) {
            // A maximized window would not keep the size set next; clearing the state gives both
            // languages images of the same size.
            t.setWindowState(Qt::WindowNoState);
            t.resize(1366, 768);
            QVERIFY(digita(&t, 1, 1, "VALOR_UNITARIO", 17.5));
            // 12 differs from the requested quantity, which is what makes the justification dialog
            // open on post().
            QVERIFY(digita(&t, 1, 1, "QUANTIDADE_COMPRA", 12));
            {
                ModalDriver driver;
                driver.returnsTo(&t);
                driver.on(kJustificativa, [&](QWidget *w) {
                    w->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))
                        ->setPlainText(QStringLiteral("Fornecedor vende apenas em caixas de 12"));
                    // Lets the dialog paint the new text before it is grabbed.
                    QApplication::processEvents();
                    QVERIFY(w->grab().save(pasta + QStringLiteral("/justificativa_%1.png").arg(sufixo)));
                    // Cancelled after the picture is taken, so the 12 is never stored and typing
                    // it again opens the dialog in the second language too.
                    w->findChild<QToolButton *>(QStringLiteral("B_Cancela"))->click();
                });
                t.Q_Material.post();
                QVERIFY(driver.finished());
            }
            QApplication::processEvents();
            QVERIFY(t.grab().save(pasta + QStringLiteral("/precos_%1.png").arg(sufixo)));
        }));
    }
    // The dispatcher is shared by the whole application, and the messages the other tests expect
    // are in Portuguese.
    idiomas->setActiveLanguage(1);
    QApplication::processEvents();
}

// The tests use real widgets, which need the QApplication this macro creates.
QTEST_MAIN(TestPrecos)
#include "tst_precos.moc"
