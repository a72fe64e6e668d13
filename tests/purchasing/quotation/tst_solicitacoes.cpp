// Requests into and out of a process on the real detail screen and server:
// the request selection with its approval-authority and BRC refusals (in
// the order of the list, the walk stopping at the first), batches, contract
// suppliers joining with their terms, the dialog staying open; detaching one
// of several requests, the last request of a material and a batch; the BRC
// rule of a row save; and a buyer who may only look.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "library/Abort.h"
#include "library/U_Datamodule_Library.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheSolicitacao.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/Requests.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// Text and icon are copied out of the box, since the box itself is gone once the step has clicked
// it.
struct Mensagem {
    QString texto;
    QMessageBox::Icon icone;
};

// Answers every message box with `botao` (Yes to questions, OK otherwise) and keeps what it said.
ModalDriver::Step responde(QList<Mensagem> &vistas, QMessageBox::StandardButton pergunta = QMessageBox::Yes)
{
    // The list is captured by reference, so it must outlive the driver that holds this step; the
    // button is captured by value.
    return [&vistas, pergunta](QWidget *w) {
        auto *caixa = qobject_cast<QMessageBox *>(w);
        if (!caixa)
            return;
        // The message is recorded before the click, because the click closes the box.
        vistas.append({caixa->text(), caixa->icon()});
        // button() gives null when the box does not carry that standard button. A plain notice has
        // no Yes, so it falls back to OK; a box handled here must carry one of the two.
        QAbstractButton *b = caixa->button(pergunta);
        if (!b)
            b = caixa->button(QMessageBox::Ok);
        b->click();
    };
}

// Finds the button by object name among all descendants. A missing name fails the test with that
// name as the message, but QVERIFY2 returns from this helper alone and the caller goes on.
void clica(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QAbstractButton *>(QLatin1String(nome));
    QVERIFY2(b, nome);
    b->click();
}

// Puts the master list on the family and group (tab 0) or the batch (tab 1).
void mostra(TF_CotacaoCompraDetalheSolicitacao &d, int familia, int grupo, int lote = 0)
{
    // One query serves both tabs of the dialog. The three columns are looked up before the loop,
    // whichever of them the match then uses.
    db::Query &m = d.Q_Familia_Grupo;
    const int f = m.field(QStringLiteral("CODIGO_FAMILIA")).index();
    const int g = m.field(QStringLiteral("CODIGO_GRUPO")).index();
    const int c = m.field(QStringLiteral("CHAVE")).index();
    // A non-zero batch decides the match by CHAVE alone and the family and group are ignored, so
    // callers on the batch tab pass 0, 0. With batch 0 both family and group must agree. The first
    // matching row wins.
    for (int r = 0; r < m.recordCount(); ++r)
        if (lote ? m.valueAt(r, c).toInt() == lote
                 : m.valueAt(r, f).toInt() == familia && m.valueAt(r, g).toInt() == grupo) {
            // Moving the current record is what makes the dialog show that row's requests, which
            // listadas() and seleciona() then read.
            m.setRecNo(r);
            return;
        }
    // Reached when no row matched. The test is marked failed, but the caller continues on whatever
    // row was current before.
    QFAIL("master row not listed");
}

// The requests the list shows, by number.
QList<qint64> listadas(TF_CotacaoCompraDetalheSolicitacao &d)
{
    // The numbers come back in the query's own order, which lotes() relies on when it compares the
    // whole list.
    db::Query &q = d.Q_Solicitacao_Pendente;
    QList<qint64> numeros;
    const int n = q.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    for (int r = 0; r < q.recordCount(); ++r)
        numeros << q.valueAt(r, n).toLongLong();
    return numeros;
}

// Selects exactly these requests in the grid, replacing what was selected before. The master row
// must already be the right one, because a request the list does not show cannot be found.
void seleciona(TF_CotacaoCompraDetalheSolicitacao &d, const QList<qint64> &numeros)
{
    db::Query &q = d.Q_Solicitacao_Pendente;
    const int n = q.field(QStringLiteral("NUMERO_SOLICITACAO")).index();
    // Without this a second call would add to the first selection; paraNaPrimeiraRecusa() needs
    // the refused request to drop out.
    d.DBGrid1->clearSelection();
    int achadas = 0;
    for (int r = 0; r < q.recordCount(); ++r)
        if (numeros.contains(q.valueAt(r, n).toLongLong())) {
            // Row r of the grid's model is taken as row r of the query. The Rows flag extends the
            // selection to the full row, which selectedRows() needs in order to count it.
            d.DBGrid1->selectionModel()->select(d.DBGrid1->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            ++achadas;
        }
    // Every number asked for must have been found once. Asking for {1, 2} with 2 not listed gives
    // 1 against 2 and fails here, rather than later as a request that was mysteriously not added.
    QCOMPARE(achadas, numeros.size());
}

// The window in Portuguese and in English, under build/screenshots.
void retrato(QWidget *janela, const QString &nome)
{
    // save() does not create directories, so the path is made first; mkpath succeeds when it
    // already exists.
    QDir().mkpath(QStringLiteral(VELTA_SCREENSHOTS_DIR));
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    // Language 3 goes first and 1 last, so the window is left in Portuguese, the language in which
    // the other slots compare their messages.
    for (int idioma : {3, 1}) {
        idiomas->setActiveLanguage(idioma);
        // Lets the relabelling and the layout it triggers take effect before the picture is taken.
        QCoreApplication::processEvents();
        janela->grab().save(QStringLiteral(VELTA_SCREENSHOTS_DIR "/%1_%2.png")
                                .arg(nome, idioma == 1 ? QStringLiteral("pt") : QStringLiteral("en")));
    }
}

// Shared head and tail of the approval-authority refusals. A data row puts the reason between
// them, as in "... porque " + "a Regra de Alçada para ... Grupo 3 - OUTROS NIVEIS" + " diverge da
// regra ...". The trailing and leading spaces belong to the compared text.
const QString kRegra = QStringLiteral("Essa solicitação não pode ser incluída no processo de compras porque ");
const QString kDiverge = QStringLiteral(" diverge da regra dos ítens já incluídos!");

} // namespace

// One database, one list and one detail screen serve all slots. Slots do not undo what they write,
// so each test works on process numbers of its own, and request numbers extend them with one more
// digit: process 97201 has 972011, 972012 and 972013.
class TestSolicitacoes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once per
    // row. Slots run in the order declared here, on the data the earlier ones left.
    void numeroDaSolicitacao_data();
    void numeroDaSolicitacao();
    void alcadas_data();
    void alcadas();
    void paraNaPrimeiraRecusa();
    void brc_data();
    void brc();
    void lotes();
    void fornecedoresComContrato();
    void limiteDeFornecedores();
    void filtrosDaLista();
    void excluiUmaDeVarias();
    void excluiUltimaDoMaterial();
    void excluiLote();
    void brcAoGravarLinha();
    void somenteConsulta();
    void retratos();

private:
    // Reads back one value from the database, so that a check does not depend on what the screen
    // shows.
    QVariant valor(const QString &sql) const { return m_banco.valor(sql); }
    // The process a request is in (0: free).
    int processoDe(qint64 numero) const
    {
        // A free request has a null process, which coalesce turns into 0. The year is fixed, so
        // this works for requests of 2024 alone, the year the tests use throughout.
        return valor(QStringLiteral("SELECT coalesce(numero_processo, 0) FROM velta_mat.solicitacao_compra"
                                    " WHERE ano_solicitacao = 2024 AND numero_solicitacao = %1")
                         .arg(numero))
            .toInt();
    }
    // Opens the request selection of the process, runs `passo` on it and leaves it with "Sair".
    bool naSelecao(int processo, const std::function<void(TF_CotacaoCompraDetalheSolicitacao &)> &passo,
                   const std::function<void(TF_CotacaoCompraDetalhe &)> &depois = {})
    {
        // The result tells whether the process screen could be opened. A failed QVERIFY inside the
        // callbacks leaves just that lambda, so callers collect values here and compare them
        // afterwards.
        return abreProcesso(*m_tela, *m_lista, processo, [&](TF_CotacaoCompraDetalhe &t) {
            ModalDriver modal;
            // The handler has to be in place before the click below, because the click does not
            // return until the modal dialog is closed.
            modal.on("F_CotacaoCompraDetalheSolicitacao", [&](QWidget *d) {
                // The dialog is recognised by its object name alone, which is what justifies the
                // static_cast.
                passo(*static_cast<TF_CotacaoCompraDetalheSolicitacao *>(d));
                // Adding requests leaves the dialog open, so it must be closed here, or the click
                // that opened it would not come back.
                clica(d, "B_Cancela");
            });
            clica(&t, "b_AdicionaSolicitacao");
            QVERIFY(modal.finished());
            // Runs with the dialog gone and the screen still open, which is the moment to see what
            // the screen took over from it. An empty function tests false and is skipped.
            if (depois)
                depois(t);
            t.close();
        });
    }
    // Adds the requests of the family and group through the dialog; the messages shown.
    QList<Mensagem> adiciona(int processo, int grupo, const QList<qint64> &numeros)
    {
        // Filled by the step during the click on B_OK and returned after the screen has closed; an
        // empty list means the requests went in without a word.
        QList<Mensagem> vistas;
        const bool ok = naSelecao(processo, [&](TF_CotacaoCompraDetalheSolicitacao &d) {
            // The family is fixed at 96, the one the test data uses; callers vary the group alone.
            mostra(d, 96, grupo);
            seleciona(d, numeros);
            // A second driver, inside the one that handles the dialog, answers message boxes. It
            // lives until the end of this lambda, so it covers the click below.
            ModalDriver avisos(responde(vistas));
            clica(&d, "B_OK");
        });
        // A screen that did not open becomes an extra message. A caller expecting none then fails
        // on the count, and one expecting a refusal fails on the text, so neither can pass by
        // accident.
        if (!ok)
            vistas.append({QStringLiteral("the screen never became ready"), QMessageBox::NoIcon});
        return vistas;
    }

    // Declared in order of dependency: the screen keeps to the list it was built on and both work
    // on the database. Members are destroyed in reverse, the same order cleanupTestCase() follows.
    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
};

void TestSolicitacoes::initTestCase()
{
    // The database comes first, then the extra fixture, and the screen last, so that it finds the
    // data in place.
    m_banco.abre(QStringLiteral("solicitacoes"));
    // The script is found through VELTA_SOURCE_DIR, which must name the source tree; when unset it
    // reads as empty and the path would start at /tests.
    testsupport::adminScript(m_banco.sessao().database(),
                             qEnvironmentVariable("VELTA_SOURCE_DIR") +
                                 QStringLiteral("/tests/purchasing/quotation/fixture_solicitacoes.sql"));
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestSolicitacoes::cleanupTestCase()
{
    // The screen goes before the list it refers to, and both before the database is closed under
    // them.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
    // Checked once for the whole run: a dialog step that went wrong in any slot shows up here even
    // if that slot's own checks passed.
    QCOMPARE(ModalDriver::problems(), 0);
}

void TestSolicitacoes::init()
{
    // Runs before each slot and each data row. Errors collected earlier would otherwise fail the
    // next isEmpty() check; somenteConsulta() provokes one on purpose.
    m_banco.erros.clear();
}

void TestSolicitacoes::numeroDaSolicitacao_data()
{
    // The columns are the input, whether it is accepted, and the year and number expected. For
    // refused texts the last two are placeholders and are not compared.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("lido");
    QTest::addColumn<qint64>("ano");
    QTest::addColumn<qint64>("numero");
    // The LL suffix makes the values qint64 as the columns declare; Qt Test stops on a row whose
    // types differ from its columns.
    QTest::newRow("quatro dígitos com o espaço do sinal") << " 2024/17" << true << 2024LL << 17LL;
    // Fixed columns took characters 7 to 20: a longer number lost nothing, a shorter year shifted.
    QTest::newRow("número de seis dígitos") << " 2024/100017" << true << 2024LL << 100017LL;
    QTest::newRow("sem o espaço") << "2024/5" << true << 2024LL << 5LL;
    // The refused rows cover three ways to fail: nothing to read, numbers without the slash
    // between them, and a slash with something other than a year before it.
    QTest::newRow("vazio") << "" << false << 0LL << 0LL;
    QTest::newRow("sem barra") << "2024 17" << false << 0LL << 0LL;
    QTest::newRow("texto") << "Lote/1" << false << 0LL << 0LL;
}

void TestSolicitacoes::numeroDaSolicitacao()
{
    QFETCH(QString, texto);
    QFETCH(bool, lido);
    QFETCH(qint64, ano);
    QFETCH(qint64, numero);
    qint64 a = 0, n = 0;
    QCOMPARE(detail::Requests::LeNumeroSolicitacao(texto, a, n), lido);
    // The two outputs are compared just for accepted texts; what they hold after a refusal is left
    // open.
    if (lido) {
        QCOMPARE(a, ano);
        QCOMPARE(n, numero);
    }
}

void TestSolicitacoes::alcadas_data()
{
    // Each row has a process of its own, so a request added by one row cannot become the reference
    // that another is measured against.
    QTest::addColumn<int>("processo");
    QTest::addColumn<QString>("referencia"); // arguments of teste_detalhe.pendente, empty: none
    QTest::addColumn<QString>("candidata");
    // The group under which the dialog lists the candidate. It follows the material, so the
    // direct-application rows use group 1 whatever their cost object.
    QTest::addColumn<int>("grupo");
    QTest::addColumn<QString>("mensagem"); // empty: added
    QTest::addColumn<bool>("aviso");
    // With no request in the process there is nothing to compare with, so having a rule is enough.
    // The next row shows that having none is refused even then.
    QTest::newRow("estoque, a primeira só precisa de uma regra") << 97101 << "" << "96103" << 3 << "" << false;
    QTest::newRow("estoque, sem regra")
        << 97102 << "" << "96105" << 5
        << kRegra + "não possui Regras de Alçada de compras tipo \"Estoque\" para a Família: 96 - FERRAGENS TESTE e o "
                    "Grupo: 5 - SEM REGRA"
        << true;
    QTest::newRow("estoque, mesmos níveis") << 97103 << "96001" << "96102" << 2 << "" << false;
    // The candidate has a rule, but not the same levels as that of the reference already in the
    // process, so it is refused by name of its family and group.
    QTest::newRow("estoque, níveis diferentes")
        << 97104 << "96001" << "96103" << 3
        << kRegra + "a Regra de Alçada para a Família 96 - FERRAGENS TESTE e Grupo 3 - OUTROS NIVEIS" + kDiverge
        << true;
    // The variant "POR VALOR" has a wording of its own: here the value ranges differ, and the
    // reference is another material, 96104, that has such ranges.
    QTest::newRow("estoque, faixas de valor diferentes")
        << 97105 << "96104" << "96106" << 6
        << kRegra + "a Regra de Alçada (POR VALOR) para a Família 96 - FERRAGENS TESTE e Grupo 6 - OUTRAS FAIXAS" +
               kDiverge
        << true;
    // Four arguments go into the SQL as they stand, as in pendente(971061, 96001, 2, 2, 96001).
    // The first is the material and the last the cost object, which for direct application takes
    // the place of family and group in the comparison.
    QTest::newRow("aplicação direta, mesmos níveis") << 97106 << "96001, 2, 2, 96001" << "96001, 2, 2, 96002" << 1
                                                     << "" << false;
    QTest::newRow("aplicação direta, níveis diferentes")
        << 97107 << "96001, 2, 2, 96001" << "96001, 2, 2, 96003" << 1
        << kRegra + "a Regra de Alçada para o Objeto de Custo 96003 - OBJETO OUTROS NIVEIS" + kDiverge << true;
    QTest::newRow("aplicação direta, faixas diferentes")
        << 97108 << "96001, 2, 2, 96004" << "96001, 2, 2, 96005" << 1
        << kRegra + "a Regra de Alçada (POR VALOR) para o Objeto de Custo 96005 - OBJETO OUTRAS FAIXAS" + kDiverge
        << true;
    // No reference here: the refusal is for the missing rule itself. The line break inside the
    // message is part of the text compared.
    QTest::newRow("aplicação direta, sem regra")
        << 97109 << "" << "96001, 2, 2, 96006" << 1
        << kRegra + "não possui Regras de Alçada de compras tipo \"Aplicação Direta\" para o \nObjeto de Custo: 96006 - "
                    "OBJETO SEM REGRA"
        << true;
    // Mixing the two kinds is refused with a message of its own, without the common beginning in
    // kRegra.
    QTest::newRow("aplicação direta num processo de estoque")
        << 97110 << "96001" << "96001, 2, 2, 96001" << 1
        << "Não é permitido misturar solicitações de compras de \"Aplicação Direta\" e \"Estoque\"  no memso processo "
           "de compras"
        << true;
}

void TestSolicitacoes::alcadas()
{
    QFETCH(int, processo);
    QFETCH(QString, referencia);
    QFETCH(QString, candidata);
    QFETCH(int, grupo);
    QFETCH(QString, mensagem);
    QFETCH(bool, aviso);
    // Process 97104 gives reference 971041 and candidate 971042.
    const qint64 ref = processo * 10LL + 1, cand = processo * 10LL + 2;
    // Creates the process without requests, so that the reference, if there is one, is all the
    // candidate is compared with.
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.vazio(%1)").arg(processo));
    // The reference is created pending and then attached directly on the server, not through the
    // dialog, so its own checks play no part. For row 97103 this runs pendente(971031, 96001) and
    // then anexa(971031, 97103).
    if (!referencia.isEmpty())
        m_banco.admin(QStringLiteral("SELECT teste_detalhe.pendente(%1, %2); SELECT teste_detalhe.anexa(%1, %3)")
                          .arg(ref)
                          .arg(referencia)
                          .arg(processo));
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.pendente(%1, %2)").arg(cand).arg(candidata));

    const QList<Mensagem> vistas = adiciona(processo, grupo, {cand});
    // Server errors are looked at first: they explain a failure better than the wrong count of
    // messages that would follow from them.
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    if (mensagem.isEmpty()) {
        // A request that passes is added silently; any message at all is a failure.
        QCOMPARE(vistas.size(), 0);
        QCOMPARE(processoDe(cand), processo);
        // Its proposal items are the process's: none without participants, but the material is listed.
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra"
                                      " WHERE numero_processo = %1")
                           .arg(processo))
                     .toInt(),
                 referencia.isEmpty() ? 1 : 2);
    } else {
        // The count comes before the text because a failed QCOMPARE leaves the slot, so vistas[0]
        // is not touched on an empty list.
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].texto, mensagem);
        QCOMPARE(vistas[0].icone, aviso ? QMessageBox::Warning : QMessageBox::Critical);
        // Zero means still free: a refusal must leave the request available to other processes.
        QCOMPARE(processoDe(cand), 0);
    }
}

void TestSolicitacoes::paraNaPrimeiraRecusa()
{
    // A stock request (the reference), a direct-application one (refused:
    // no mixing) and another stock request, of one family and group.
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.vazio(97201);"
                                 "SELECT teste_detalhe.pendente(972011, 96001);"
                                 "SELECT teste_detalhe.pendente(972012, 96002, 2, 2, 96001);"
                                 "SELECT teste_detalhe.pendente(972013, 96003);"));
    // These are filled inside the dialog and checked once it has closed. The starting values -1
    // and false do not match what is expected, so a step that did not run cannot pass.
    QList<Mensagem> vistas;
    int selecionadas = -1;
    bool aberto = false;
    QList<qint64> depois;
    QVERIFY(naSelecao(97201, [&](TF_CotacaoCompraDetalheSolicitacao &d) {
        mostra(d, 96, 1);
        seleciona(d, {972011, 972012, 972013});
        // The first click walks the list in order: 972011 is added, 972012 is refused, and 972013
        // is not reached.
        ModalDriver avisos(responde(vistas));
        clica(&d, "B_OK");
        // The dialog stays, the selection as it was.
        aberto = d.isVisible();
        // Still three although the first of them is already in the process: after a refusal the
        // dialog neither reloads the list nor clears the selection.
        selecionadas = int(d.DBGrid1->selectionModel()->selectedRows().size());
        // A second click after the refused one is taken out adds the rest.
        seleciona(d, {972013});
        // Writes into the same list as the first driver, so the single message checked at the end
        // also proves that this second click was silent.
        ModalDriver nada(responde(vistas));
        clica(&d, "B_OK");
        // Read after a click that went through, when the list has been reloaded; both added
        // requests must be gone from it.
        depois = listadas(d);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    QVERIFY(aberto);
    QCOMPARE(selecionadas, 3);
    QCOMPARE(vistas.size(), 1);
    QVERIFY(vistas[0].texto.startsWith(QStringLiteral("Não é permitido misturar")));
    // What was added before the refusal stays added; the walk stops but does not roll back.
    QCOMPARE(processoDe(972011), 97201);
    QCOMPARE(processoDe(972012), 0);
    QCOMPARE(processoDe(972013), 97201);
    QVERIFY(depois.contains(972012) && !depois.contains(972013) && !depois.contains(972011));
}

void TestSolicitacoes::brc_data()
{
    QTest::addColumn<int>("processo");
    // Number of suppliers in the process. They join in the order 96001, 96002, 96003, so this
    // chooses which homologation cases are met.
    QTest::addColumn<int>("participantes");
    QTest::addColumn<int>("anexado");   // material already in the process
    QTest::addColumn<int>("candidato"); // material of the request to add
    QTest::addColumn<QString>("mensagem");
    // The first two rows mirror each other: a process is either traced or untraced, and the first
    // material in it settles which.
    QTest::newRow("não rastreado num processo rastreado")
        << 97301 << 1 << 96019 << 96003
        << "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor "
           "verifique.";
    QTest::newRow("rastreado num processo não rastreado")
        << 97302 << 1 << 96004 << 96020
        << "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor "
           "verifique.";
    // Supplier 96001 alone passes. The next two rows add 96002 and 96003 to the same pair of
    // materials, and each time the supplier just added causes the refusal.
    QTest::newRow("rastreado, fornecedor homologado para o tipo") << 97303 << 1 << 96019 << 96020 << "";
    QTest::newRow("rastreado, fornecedor homologado para outro tipo")
        << 97304 << 2 << 96019 << 96020
        << "ATENÇÃO! O Tipo de Material 1 - INGREDIENTES não está homologado para o fornecedor 96002 - BETA "
           "FERRAMENTAS LTDA. Por favor verifique.";
    // 96003's newest homologation was cancelled; an older one is still valid.
    QTest::newRow("rastreado, homologação mais nova não vigente")
        << 97305 << 3 << 96019 << 96020
        << "ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com homologação BRC não "
           "vigente . Por favor verifique.";
}

void TestSolicitacoes::brc()
{
    QFETCH(int, processo);
    QFETCH(int, participantes);
    QFETCH(int, anexado);
    QFETCH(int, candidato);
    QFETCH(QString, mensagem);
    // One array row per participant, with no price in it. Three participants give
    // '{{NULL},{NULL},{NULL}}', and p_materiais => 0 leaves the process without materials, so the
    // attached request alone decides whether it is traced.
    QStringList linhas;
    for (int i = 0; i < participantes; ++i)
        linhas << QStringLiteral("{NULL}");
    const qint64 ref = processo * 10LL + 1, cand = processo * 10LL + 2;
    // The argument 3 for process and requests is the company; the traceability rules are tried on
    // this one, while most other slots use company 2.
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.processo(%1, 3, '{%2}'::numeric[], p_materiais => 0);"
                                 "SELECT teste_detalhe.pendente(%3, %4, 3); SELECT teste_detalhe.anexa(%3, %1);"
                                 "SELECT teste_detalhe.pendente(%5, %6, 3);")
                      .arg(processo)
                      .arg(linhas.join(QLatin1Char(',')))
                      .arg(ref)
                      .arg(anexado)
                      .arg(cand)
                      .arg(candidato));
    const QList<Mensagem> vistas = adiciona(processo, 1, {cand});
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    if (mensagem.isEmpty()) {
        QCOMPARE(vistas.size(), 0);
        QCOMPARE(processoDe(cand), processo);
    } else {
        QCOMPARE(vistas.size(), 1);
        QCOMPARE(vistas[0].texto, mensagem);
        // These refusals come as errors, whereas those of the approval authority in alcadas() come
        // as warnings.
        QCOMPARE(vistas[0].icone, QMessageBox::Critical);
        QCOMPARE(processoDe(cand), 0);
    }
}

void TestSolicitacoes::lotes()
{
    // Two closed batches of company 2: the first with two requests and one
    // already written off, the second with one request.
    m_banco.admin(QStringLiteral(
        "INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao,"
        "                                        data_fechamento, usuario_fechamento)"
        " VALUES (96001, 2, '2024-02-01', 'LOTE DE FERRAGENS', '2024-02-02', 'MSILVA'),"
        "        (96002, 2, '2024-02-03', 'LOTE DE BROCAS', '2024-02-04', 'MSILVA'),"
        "        (96003, 2, '2024-02-05', 'LOTE ABERTO', NULL, NULL);"
        "SELECT teste_detalhe.vazio(97401);"
        "SELECT teste_detalhe.pendente(974011, 96001, p_lote => 96001);"
        "SELECT teste_detalhe.pendente(974012, 96002, p_lote => 96001);"
        "SELECT teste_detalhe.pendente(974013, 96003, p_lote => 96001);"
        "UPDATE velta_mat.solicitacao_compra SET data_baixa = now(), usuario_baixa = 'MSILVA'"
        " WHERE numero_solicitacao = 974013;"
        "SELECT teste_detalhe.pendente(974021, 96002, p_lote => 96002);"
        "SELECT teste_detalhe.pendente(974031, 96002, p_lote => 96003);"));
    // The answers to No and to Yes are kept apart, so that the number of questions can be checked
    // for each.
    QList<Mensagem> vistas, recusa, nenhuma;
    QList<qint64> doLote, tab0;
    QStringList lotesListados;
    QVERIFY(naSelecao(97401, [&](TF_CotacaoCompraDetalheSolicitacao &d) {
        mostra(d, 96, 1);
        // Taken before the tab changes, because the same request list serves both tabs.
        tab0 = listadas(d);
        // From here on the master query lists batches, with the batch number in CHAVE.
        d.PageControl1->setCurrentIndex(1);
        for (int r = 0; r < d.Q_Familia_Grupo.recordCount(); ++r)
            lotesListados << d.Q_Familia_Grupo.valueAt(r, d.Q_Familia_Grupo.field(QStringLiteral("CHAVE")).index())
                                 .toString();
        // Nothing selected: the batch of the current row, after its question; No adds nothing.
        mostra(d, 0, 0, 96002);
        {
            // This driver has a block to itself: it must be gone before the one that answers Yes
            // is created.
            ModalDriver nao(responde(recusa, QMessageBox::No));
            clica(&d, "B_OK");
        }
        // Checked at once, while the dialog is open and before the second click could hide an
        // addition that should not have happened.
        QCOMPARE(processoDe(974021), 0);
        // Both requests of the first batch chosen: asked for each, the batch added once.
        mostra(d, 0, 0, 96001);
        doLote = listadas(d);
        // Both requests belong to batch 96001. The first Yes already brings in the whole batch,
        // and the second must not add it again.
        seleciona(d, {974011, 974012});
        ModalDriver sim(responde(vistas));
        clica(&d, "B_OK");
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    // Tab 0 leaves batch requests out; an open batch is not offered.
    QVERIFY(!tab0.contains(974011));
    QVERIFY(lotesListados.contains(QStringLiteral("96001")) && lotesListados.contains(QStringLiteral("96002")));
    QVERIFY(!lotesListados.contains(QStringLiteral("96003")));
    // Exact comparison: the written-off request 974013 belongs to the batch but is not offered.
    QCOMPARE(doLote, QList<qint64>({974011, 974012}));
    const QString pergunta = QStringLiteral(
        "Solicitações de Compra originadas de Lote são agrupadas e não poderão ser inseridas individualmente. Ao "
        "confirmar, todas as Solicitações relacionadas ao Lote serão incluídas! Deseja continuar?");
    QCOMPARE(recusa.size(), 1);
    QCOMPARE(recusa[0].texto, pergunta);
    // Two selected requests, two questions, even though they concern the same batch. Without a
    // selection the question came once.
    QCOMPARE(vistas.size(), 2);
    QCOMPARE(vistas[1].texto, pergunta);
    QCOMPARE(processoDe(974011), 97401);
    QCOMPARE(processoDe(974012), 97401);
    QCOMPARE(processoDe(974013), 0); // written off: stays
}

void TestSolicitacoes::fornecedoresComContrato()
{
    // Two participants; suppliers 96005 and 96006 hold contracts for 96002, 96007 an expired one.
    m_banco.admin(QStringLiteral(
        "SELECT teste_detalhe.processo(97501, 2, '{{100},{90}}');"
        "SELECT teste_detalhe.contrato(96005, 96002); SELECT teste_detalhe.contrato(96006, 96002);"
        "SELECT teste_detalhe.contrato(96007, 96002);"
        "UPDATE velta_mat.contrato_fornecedor SET data_validade = current_date - 1 WHERE codigo_fornecedor = 96007;"
        "SELECT teste_detalhe.pendente(975011, 96002);"));
    QList<Mensagem> vistas;
    int colunas = 0;
    QVERIFY(naSelecao(
        97501,
        [&](TF_CotacaoCompraDetalheSolicitacao &d) {
            mostra(d, 96, 1);
            seleciona(d, {975011});
            ModalDriver avisos(responde(vistas));
            // The request's material has contract suppliers, so adding it also brings them in,
            // after a notice that the driver confirms.
            clica(&d, "B_OK");
        },
        [&](TF_CotacaoCompraDetalhe &t) { colunas = t.TotalFornecedores(); }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    // One notice for the material, not one for each of the two suppliers who join.
    QCOMPARE(vistas.size(), 1);
    QCOMPARE(vistas[0].texto,
             QStringLiteral("Existe fornecedor com contrato para esse material. Será incluso automaticamente."));
    QCOMPARE(vistas[0].icone, QMessageBox::Information);
    // The screen shows the new participants.
    QCOMPARE(colunas, 4);
    // They joined after the others with the contract's terms and the contract's price for its material.
    QCOMPARE(valor(QStringLiteral(
                       "SELECT string_agg(cf.ordem || ':' || cf.codigo_fornecedor || ':' || cf.tipo_frete || ':' ||"
                       " cf.prazo_entrega || ':' || cm.valor_unitario, ' ' ORDER BY cf.ordem)"
                       "  FROM velta_mat.cotacao_compra_fornecedor cf"
                       "  JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                       "  JOIN velta_mat.cotacao_compra_material cm"
                       "    ON cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor"
                       "   AND cm.codigo_material = 96002"
                       " WHERE c.numero_processo = 97501"))
                 .toString(),
             QStringLiteral("1:96001:C:10:0 2:96002:C:10:0 3:96005:F:7:12.5 4:96006:F:7:12.5"));
}

void TestSolicitacoes::limiteDeFornecedores()
{
    // Four contract suppliers and three free places: none joins, the request does.
    m_banco.admin(QStringLiteral(
        "SELECT teste_detalhe.processo(97502, 2, '{{100},{90}}');"
        "SELECT teste_detalhe.contrato(f, 96003) FROM generate_series(96005, 96008) f;"
        "SELECT teste_detalhe.pendente(975021, 96003);"));
    QList<Mensagem> vistas;
    QVERIFY(naSelecao(97502, [&](TF_CotacaoCompraDetalheSolicitacao &d) {
        mostra(d, 96, 1);
        seleciona(d, {975021});
        ModalDriver avisos(responde(vistas));
        clica(&d, "B_OK");
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    QCOMPARE(vistas.size(), 1);
    QCOMPARE(vistas[0].texto,
             QStringLiteral("Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois "
                            "ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, adicione "
                            "manualmente!"));
    QCOMPARE(vistas[0].icone, QMessageBox::Warning);
    // The warning concerns the suppliers alone and does not hold the request back.
    QCOMPARE(processoDe(975021), 97502);
    // Still the two original participants, so nobody was added halfway before the limit was
    // noticed.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_compra_fornecedor cf"
                                  "  JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                  " WHERE c.numero_processo = 97502"))
                 .toInt(),
             2);
}

void TestSolicitacoes::filtrosDaLista()
{
    // One request under contract with priority, one under contract, one without, one of direct application.
    m_banco.admin(QStringLiteral(
        "SELECT teste_detalhe.vazio(97601);"
        "SELECT teste_detalhe.pendente(976011, 96011, p_prioridade => 1);"
        "SELECT teste_detalhe.pendente(976012, 96011);"
        "SELECT teste_detalhe.pendente(976013, 96012);"
        "SELECT teste_detalhe.pendente(976014, 96012, 2, 2, 96001);"
        "SELECT teste_detalhe.contrato(96009, 96011);"));
    QVERIFY(naSelecao(97601, [&](TF_CotacaoCompraDetalheSolicitacao &d) {
        QCOMPARE(d.DBLookupComboBox1->currentData().toInt(), 2);
        mostra(d, 96, 1);
        // Tested with contains() and not as a whole, because requests left pending by earlier
        // slots may be listed as well.
        const QList<qint64> todas = listadas(d);
        for (qint64 n : {976011, 976012, 976013, 976014})
            QVERIFY(todas.contains(n));
        // Colours: priority wins over the contract.
        const auto cor = [&](qint64 numero) {
            // The row is looked up afresh for each call. The number must be in the list: indexOf()
            // would otherwise give -1, the index would be invalid and so would the colour.
            const QList<qint64> l = listadas(d);
            return d.DBGrid1->model()->index(int(l.indexOf(numero)), 1).data(Qt::ForegroundRole).value<QColor>();
        };
        QCOMPARE(cor(976011), QColor(Qt::red));
        QCOMPARE(cor(976012), QColor(Qt::blue));
        // No fixed colour is expected, just neither of the two special ones. The loop above has
        // already shown that 976013 is listed, so an invalid colour cannot slip through here.
        QVERIFY(cor(976013) != QColor(Qt::blue) && cor(976013) != QColor(Qt::red));
        // Only without contract, then only direct application.
        d.cbItensComContrato->click();
        QList<qint64> l = listadas(d);
        QVERIFY(!l.contains(976011) && !l.contains(976012) && l.contains(976013));
        // Stock goes out as well, which leaves the direct-application request without contract,
        // 976014.
        d.cbEstoque->click();
        // The master list is filtered along with the requests, so the family and group have to be
        // found again before reading.
        mostra(d, 96, 1);
        l = listadas(d);
        QVERIFY(!l.contains(976013) && l.contains(976014));
        // With both contract boxes off no request can match, so the list is empty rather than
        // unfiltered.
        d.cbItensSemContrato->click();
        QVERIFY(listadas(d).isEmpty());
        // Both contract boxes go back on and direct application goes off. Stock is still off, so
        // now neither kind is allowed and the master list itself runs empty.
        d.cbItensSemContrato->click();
        d.cbItensComContrato->click();
        d.cbAplicacaoDireta->click();
        QCOMPARE(d.Q_Familia_Grupo.recordCount(), 0);
        QVERIFY(listadas(d).isEmpty());
        // Ticks both kinds again, so the dialog is back at its initial filter.
        d.cbEstoque->click();
        d.cbAplicacaoDireta->click();
        // The master follows the request filter: only family/group pairs with a matching request.
        const QString filtrado = TF_CotacaoCompraDetalheSolicitacao::SqlFamiliaGrupoFiltrada(
            d.FSQLFamiliaGrupo, QStringLiteral("SELECT 1 AS codigo_familia"));
        // The request query is nested as S and tied to the outer family by the correlated
        // condition, while the placeholder in the stored SQL must be gone.
        QVERIFY(filtrado.contains(QStringLiteral("AND EXISTS (SELECT S.* FROM (\nSELECT 1 AS codigo_familia\n) S WHERE "
                                                 "S.CODIGO_FAMILIA = FAMILIA.CODIGO_FAMILIA")));
        QVERIFY(!filtrado.contains(QStringLiteral("@@@FILTRO")));
        // Without a request query there is nothing to filter by, and the SQL comes back unchanged.
        QCOMPARE(TF_CotacaoCompraDetalheSolicitacao::SqlFamiliaGrupoFiltrada(d.FSQLFamiliaGrupo, QString()),
                 d.FSQLFamiliaGrupo);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
}

void TestSolicitacoes::excluiUmaDeVarias()
{
    // Material 96001 requested twice (10 and 5 units) in a process of two participants, one closed.
    m_banco.admin(QStringLiteral(
        "SELECT teste_detalhe.processo(97701, 2, '{{100,200},{90,210}}', p_encerradas => '{0,1}');"
        "SELECT teste_detalhe.pendente(977011, 96001, p_quantidade => 5);"
        "SELECT teste_detalhe.anexa(977011, 97701);"));
    QString pergunta;
    QStringList escolhas;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97701, [&](TF_CotacaoCompraDetalhe &t) {
        // The button works on the current material, and the first one is 96001, the one with two
        // requests.
        m_tela->Q_Material.first();
        ModalDriver modal;
        // Two dialogs follow from one click, so each has a handler under its own name: the
        // question and the choice of which request to detach.
        modal.on("MessageDlg", ModalDriver::press(QMessageBox::Yes, &pergunta));
        modal.on("F_PesquisaGlobal2", [&](QWidget *w) {
            auto *grade = w->findChild<ui::DataGrid *>(QStringLiteral("DBGrid1"));
            db::Query *q = grade->query();
            const int numero = q->field(QStringLiteral("Número")).index();
            // The loop does not stop at the match, so that escolhas holds all the choices offered.
            for (int r = 0; r < q->recordCount(); ++r) {
                escolhas << q->valueAt(r, numero).toString();
                // The number is shown as " 2024/977011", with a leading space, so the end of the
                // text is compared.
                if (escolhas.last().endsWith(QStringLiteral("/977011")))
                    q->setRecNo(r);
            }
            // Takes the row that setRecNo() has just made current.
            clica(w, "B_OK");
        });
        clica(&t, "b_ExcluiSolicitacao");
        QVERIFY(modal.finished());
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    QCOMPARE(pergunta, QStringLiteral("Deseja excluir a solicitação?"));
    QCOMPARE(escolhas.size(), 2);
    QVERIFY(escolhas.contains(QStringLiteral(" 2024/977011")));
    QCOMPARE(processoDe(977011), 0);
    // The material stays with its other request; the open participant offers what is still requested.
    QCOMPARE(valor(QStringLiteral("SELECT string_agg(cf.ordem || ':' || cm.quantidade_compra::numeric(10,2), ' '"
                                  " ORDER BY cf.ordem) FROM velta_mat.cotacao_compra_material cm"
                                  "  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
                                  "  JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                  " WHERE c.numero_processo = 97701 AND cm.codigo_material = 96001"))
                 .toString(),
             QStringLiteral("1:10.00 2:10.00"));
}

void TestSolicitacoes::excluiUltimaDoMaterial()
{
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.processo(97702, 2, '{{100,200},{90,210}}')"));
    int linhas = -1;
    QList<Mensagem> vistas;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97702, [&](TF_CotacaoCompraDetalhe &t) {
        // The last material has a single request. The check on the next line makes sure the right
        // one is about to be detached.
        m_tela->Q_Material.last(); // 96002
        QCOMPARE(m_tela->Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 96002);
        // Message boxes alone are handled here: with one request there is nothing to choose, and
        // the selection window is not expected.
        ModalDriver modal(responde(vistas));
        clica(&t, "b_ExcluiSolicitacao");
        // Read before the screen closes, to show that it reloaded its materials after the
        // deletion.
        linhas = m_tela->Q_Material.recordCount();
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    QCOMPARE(vistas.size(), 1);
    QCOMPARE(vistas[0].texto, QStringLiteral("Deseja excluir a solicitação?"));
    QCOMPARE(linhas, 1);
    // The material's items are gone for every participant; offer totals follow.
    QCOMPARE(valor(QStringLiteral("SELECT string_agg(cf.ordem || ':' || cf.valor_total::numeric(10,2) || ':' ||"
                                  " (SELECT count(*) FROM velta_mat.cotacao_compra_material cm"
                                  "   WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor),"
                                  " ' ' ORDER BY cf.ordem)"
                                  "  FROM velta_mat.cotacao_compra_fornecedor cf"
                                  "  JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                  " WHERE c.numero_processo = 97702"))
                 .toString(),
             QStringLiteral("1:100.00:1 2:90.00:1"));
    // Detaching must also make the process list behind the screen refresh itself.
    QCOMPARE(m_lista->atualizacoes > 0, true);
}

void TestSolicitacoes::excluiLote()
{
    // A batch brought materials 96001 and 96002 into a process that also holds 96003 by a standard request.
    m_banco.admin(QStringLiteral(
        "INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao,"
        "                                        data_fechamento, usuario_fechamento)"
        " VALUES (96010, 2, '2024-02-01', 'LOTE EXCLUIDO', '2024-02-02', 'MSILVA');"
        "SELECT teste_detalhe.processo(97703, 2, '{{100,200,300}}');"
        "UPDATE velta_mat.solicitacao_compra SET id_solicitacao_lote = 96010"
        " WHERE numero_processo = 97703 AND codigo_material IN (96001, 96002);"));
    QList<Mensagem> vistas;
    int linhas = -1;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97703, [&](TF_CotacaoCompraDetalhe &t) {
        // Material 96001 is current, yet its batch partner 96002 has to leave with it.
        m_tela->Q_Material.first();
        ModalDriver modal(responde(vistas));
        clica(&t, "b_ExcluiSolicitacao");
        linhas = m_tela->Q_Material.recordCount();
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    QCOMPARE(vistas.size(), 1);
    // A batch has its own question, warning that its items go together; it takes the place of the
    // one for a single request.
    QVERIFY(vistas[0].texto.startsWith(QStringLiteral("Itens de Solicitações originados de Lote são agrupados")));
    // The whole batch left, with both its materials' items.
    QCOMPARE(linhas, 1);
    QCOMPARE(valor(QStringLiteral("SELECT string_agg(codigo_material::text, ' ' ORDER BY codigo_material)"
                                  "  FROM velta_mat.cotacao_compra_material cm"
                                  "  JOIN velta_mat.cotacao_compra_fornecedor cf USING (id_cotacao_compra_fornecedor)"
                                  "  JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                  " WHERE c.numero_processo = 97703"))
                 .toString(),
             QStringLiteral("96003"));
}

void TestSolicitacoes::brcAoGravarLinha()
{
    // Company 3 follows the BRC rules; this process mixes a traced and an untraced material.
    m_banco.admin(QStringLiteral(
        "SELECT teste_detalhe.processo(97801, 3, '{{100,200}}');"
        "UPDATE velta_mat.solicitacao_compra SET codigo_material = 96019"
        " WHERE numero_processo = 97801 AND codigo_material = 96002;"
        "UPDATE velta_mat.cotacao_compra_material cm SET codigo_material = 96019"
        "  FROM velta_mat.cotacao_compra_fornecedor cf JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
        " WHERE cf.id_cotacao_compra_fornecedor = cm.id_cotacao_compra_fornecedor AND c.numero_processo = 97801"
        "   AND cm.codigo_material = 96002;"));
    QList<Mensagem> vistas;
    bool editando = false;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 97801, [&](TF_CotacaoCompraDetalhe &t) {
        // The screen has counted one traced material on opening; the untraced 96001 edited below
        // conflicts with it.
        QCOMPARE(t.campos().FItensRastreados, 1);
        db::Query &q = m_tela->Q_Material;
        q.first();
        QCOMPARE(q.field(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 96001);
        q.edit();
        // Changes the brand given by participant 1, the sole one here. Any edit would do, since
        // the rule is applied when the row is saved.
        q.field(comparacao::Campo(comparacao::Coluna::Marca, 1)).setAsString(QStringLiteral("OUTRA"));
        ModalDriver modal(responde(vistas));
        // The refusal reaches this point as velta::Abort, after its message has been shown. It is
        // swallowed here; a save that went through instead is caught by the checks on the state
        // and on the table.
        try {
            q.post();
        } catch (const velta::Abort &) {
        }
        // Must be read before the cancel, which ends the edit. Staying in Edit means that the user
        // keeps what was typed.
        editando = q.state() == db::State::Edit;
        // Drops the pending change, so the screen can be closed without an open edit.
        q.cancel();
        t.close();
    }));
    QCOMPARE(vistas.size(), 1);
    QCOMPARE(vistas[0].texto, QStringLiteral("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um "
                                             "item não rastreado. Por favor verifique."));
    QVERIFY(editando);
    // Looks through all processes: the brand is used nowhere else, so one hit would mean that the
    // row was saved.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_compra_material WHERE marca = 'OUTRA'"))
                 .toInt(),
             0);
}

void TestSolicitacoes::somenteConsulta()
{
    // The data is created first, with the rights of the test administrator. The buyer is given
    // company 2, so what is refused later is the writing and not the access to the company.
    m_banco.admin(QStringLiteral("SELECT teste_detalhe.processo(97901, 2, '{{100,200},{90,210}}');"
                                 "SELECT teste_detalhe.pendente(979011, 96003);"
                                 "INSERT INTO velta.usuario_empresa (usuario, codigo_empresa) VALUES ('RLIMA', 2)"
                                 " ON CONFLICT DO NOTHING;"));
    m_banco.entraComo(QStringLiteral("rlima"));
    // The guard restores the usual user however the slot ends, since a failed check returns early
    // and retratos() would otherwise run as the look-only buyer.
    const auto volta = qScopeGuard([this] { m_banco.entraComo(QStringLiteral("msilva")); });
    // The screen offers the look-only buyer no adding; the dialog's own path is refused by the server.
    {
        // The dialog is built directly for year 2024, process 97901, company 2, because the screen
        // gives this user no way to open it. It is shown without its own event loop, so no
        // ModalDriver is needed.
        TF_CotacaoCompraDetalheSolicitacao d({2024, 97901, 2}, {});
        d.show();
        mostra(d, 96, 1);
        seleciona(d, {979011});
        d.B_OK->click();
        d.close();
    }
    QCOMPARE(processoDe(979011), 0);
    // The opposite of the other slots: here an error must have been collected. Without it, a click
    // that did nothing at all would look like a refusal.
    QVERIFY2(!m_banco.erros.isEmpty(), "the server's refusal reaches the error handler");
    // Detaching is refused the same way: the requests stay.
    bool recusado = false;
    try {
        db::Params p;
        // Calls the server function itself, so that the refusal cannot come from a disabled
        // button. It surfaces as an exception, since no screen stands in between to handle it.
        Database1().scalar(QStringLiteral("SELECT pkg_solicitacao_compra.exclui_solicitacao(2024, 97901, 96001)"), p);
    } catch (const db::Error &) {
        recusado = true;
    }
    QVERIFY(recusado);
    // The process was created with two materials, one request for each, and both are still
    // attached.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM velta_mat.solicitacao_compra WHERE numero_processo = 97901"))
                 .toInt(),
             2);
}

void TestSolicitacoes::retratos()
{
    // One request for each look the list can have: with priority, under contract, of direct
    // application, and one from a batch for the second tab.
    m_banco.admin(QStringLiteral(
        "INSERT INTO velta_mat.solicitacao_lote (id_solicitacao_lote, codigo_empresa, data_solicitacao, descricao,"
        "                                        data_fechamento, usuario_fechamento)"
        " VALUES (96020, 2, '2024-03-01', 'LOTE PARA O RETRATO', '2024-03-02', 'MSILVA');"
        "SELECT teste_detalhe.vazio(97991);"
        "SELECT teste_detalhe.pendente(979911, 96005, p_prioridade => 1);"
        "SELECT teste_detalhe.pendente(979912, 96011);"
        "SELECT teste_detalhe.pendente(979913, 96012, 2, 2, 96001);"
        "SELECT teste_detalhe.pendente(979914, 96013, p_lote => 96020);"
        "SELECT teste_detalhe.contrato(96009, 96011);"));
    QVERIFY(naSelecao(97991, [&](TF_CotacaoCompraDetalheSolicitacao &d) {
        // A fixed size keeps the pictures the same size from run to run.
        d.resize(1100, 640);
        mostra(d, 96, 1);
        seleciona(d, {979912});
        retrato(&d, QStringLiteral("selecao_solicitacoes_familia"));
        d.PageControl1->setCurrentIndex(1);
        // After the change of tab the master lists batches, so the row is now found by batch
        // number.
        mostra(d, 0, 0, 96020);
        retrato(&d, QStringLiteral("selecao_solicitacoes_lote"));
        DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    }));
}

// Generates main() with the application object and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestSolicitacoes)
#include "tst_solicitacoes.moc"
