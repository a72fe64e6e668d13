// The list screens on real windows and the real server: toolbars and menus,
// what the permissions and the current row enable, the title-click
// re-sorts, both filter dialogs driven as a user drives them, the refresh of
// one row, the listing as a PDF, and the main query's end.
#include "framework/filter/C_FiltroGlobal.h"
#include "framework/filter/C_FiltroGlobal2.h"
#include "LocalEntrega.h"
#include "framework/print/U_Preview.h"
#include "report/document.h"
#include "report/preview.h"
#include "Sessao.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::ModalDriver;

namespace {

// Reads the description of every row in the query's present order. valueAt() takes the row number,
// so the current record does not have to move and the screen under test is not disturbed.
QStringList descricoes(db::Query &q)
{
    QStringList lista;
    for (int r = 0; r < q.recordCount(); ++r)
        lista << q.valueAt(r, q.field("descricao_local").index()).toString();
    return lista;
}

// Names the bar's own buttons in child order. isVisibleTo() asks whether a button would show if
// the window did, so the result is right even for a screen that was never shown.
QStringList botoes(QWidget *barra)
{
    QStringList nomes;
    for (QToolButton *b : barra->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(barra->window()))
            nomes << b->objectName();
    return nomes;
}

// The final "-" sends pdftotext's output to standard output. A missing tool, a time-out or an
// error code gives an empty text, on which the first search in listagem() then fails.
QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Counts the openings of a query through its own hook.
struct ContaAberturas {
    // The hook installed below stays in this query and points back at the counter, so the counter
    // must not be moved and must live as long as the query may still be opened.
    db::Query &q;
    int vezes = 0;
    explicit ContaAberturas(db::Query &query) : q(query)
    {
        // The capture copies the earlier handler before the new one takes its place, so the
        // screen's own reaction to an opening still runs, after the count.
        q.afterOpen = [this, anterior = q.afterOpen](db::Query &x) {
            ++vezes;
            if (anterior)
                anterior(x);
        };
    }
};

// Fills in the criterion and presses OK. The order offered by the dialog is read first, while the
// dialog is certainly still open. The cast relies on the caller having matched the window by its
// objectName.
void filtroComCriterio(QWidget *w, const QString &criterio, QString *ordemRecebida = nullptr)
{
    auto *dialogo = static_cast<TF_FiltroGlobal *>(w);
    if (ordemRecebida)
        *ordemRecebida = dialogo->OrdemSelecionada();
    dialogo->MemoWhere->setPlainText(criterio);
    dialogo->B_OK->click();
}

using Fabrica = std::function<EntryGridBase *()>;

} // namespace

// Lets QtTest keep a factory in a data column and QFETCH take it out again. The macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Fabrica)

class TestListScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void componentes_data();
    void componentes();
    void permissoes_data();
    void permissoes();
    void botoesSeguemALinhaCorrente_data();
    void botoesSeguemALinhaCorrente();
    void tresCliquesNoTitulo();
    void cliqueTituloGradeSempreAscendente();
    void cliqueTituloDasVisoes();
    void filtroGlobal();
    void aplicaFiltroIgnoraMaiusculas();
    void filtroGlobal2();
    void atualizaValueFields_data();
    void atualizaValueFields();
    void listagem_data();
    void listagem();
    void destruicaoFechaMainTable();
    void enterNaGradeSimples();

private:
    // One session for the whole suite. The screen name chosen by a test stays in force until
    // init() sets it back.
    Sessao s;
};

void TestListScreens::initTestCase()
{
    s.abre(QStringLiteral("list_screens"));
}

void TestListScreens::cleanupTestCase()
{
    s.fecha();
}

// Runs before every test and every data row. The three places are put back with descriptions out
// of alphabetical order by number, so a sort by description can be told from the order of the
// keys. The sequence moves to 950, which keeps newly drawn numbers clear of 901 to 903.
void TestListScreens::init()
{
    s.admin("DELETE FROM velta_mat.local_entrega WHERE sequencial_local_entrega >= 900;"
            "INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local, endereco, "
            "bairro) VALUES"
            " (901, 'BARRACÃO NORTE', 'RUA A, 1', 'CENTRO'),"
            " (902, 'DOCA SUL', 'RUA B, 2', 'PORTO'),"
            " (903, 'ALMOXARIFADO CENTRAL', 'RUA C, 3', 'CENTRO');"
            "SELECT setval('velta_mat.sq_local_entrega', 950)");
    // Undoes the screen change made by the permission tests; the errors are cleared last so that
    // each test starts with none.
    s.tela(QStringLiteral("F_LOCALENTREGA"));
    s.erros.clear();
}

// The bare bases, without any query. The rows record where the generations differ: the extra
// B_Localiza button, the button width, the hint of B_Sair and whether printing starts enabled.
void TestListScreens::componentes_data()
{
    QTest::addColumn<Fabrica>("fabrica");
    QTest::addColumn<QStringList>("barra");
    QTest::addColumn<QString>("dicaSair");
    QTest::addColumn<int>("largura");
    QTest::addColumn<bool>("imprimeHabilitado");

    QTest::newRow("TF_EntryGrid2") << Fabrica([] {
        return new TF_EntryGrid2;
    }) << QStringList{"B_Novo", "B_Altera", "B_Exclui", "B_Filtro", "B_Print", "B_Sair"}
                                   << "Fechar a tela" << 67 << false;
    QTest::newRow("TF_EntryGrid5") << Fabrica([] {
        return new TF_EntryGrid5;
    }) << QStringList{"B_Novo", "B_Altera", "B_Exclui", "B_Localiza", "B_Filtro", "B_Print", "B_Sair"}
                                   << "Fechar a janela" << 70 << true;
}

// Checks a base as constructed, without showing it. Buttons are found by objectName or through the
// common EntryGridBase, so one body serves both generations.
void TestListScreens::componentes()
{
    QFETCH(Fabrica, fabrica);
    QFETCH(QStringList, barra);
    QFETCH(QString, dicaSair);
    QFETCH(int, largura);
    QFETCH(bool, imprimeHabilitado);
    std::unique_ptr<EntryGridBase> tela(fabrica());

    QWidget *toolBar = tela->findChild<QWidget *>("ToolBar1");
    QCOMPARE(botoes(toolBar), barra);
    QCOMPARE(tela->B_Novo->width(), largura);
    QCOMPARE(tela->B_Altera->text(), QString("&Altera"));
    QCOMPARE(tela->B_Print->toolTip(), QString("Imprime relatório de conferência"));
    QCOMPARE(tela->B_Sair->toolTip(), dicaSair);
    QCOMPARE(tela->B_Print->isEnabled(), imprimeHabilitado);
    // The expected button list tells the generations apart: only the "5" row has B_Localiza, and
    // only that base has the panel and the hidden search button.
    if (barra.contains("B_Localiza")) {
        QVERIFY(tela->findChild<QToolButton *>("B_Pesquisa_Principal")->isHidden());
        QVERIFY(tela->findChild<QFrame *>("Template_Panel1")->isAncestorOf(toolBar));
    }

    // PopupMenu1: each item with its shortcut, clicking its button.
    const QMenu *menu = tela->findChild<QMenu *>("PopupMenu1");
    QStringList itens;
    // Turns each item into its text and shortcut, and a separator into "-", so one comparison
    // covers texts, shortcuts, order and grouping.
    for (const QAction *a : menu->actions())
        itens << (a->isSeparator() ? QString("-") : a->text() + " " + a->shortcut().toString());
    QCOMPARE(itens, (QStringList{"&Novo Ins", "&Altera Alt+Return", "&Exclui Ctrl+Del", "-", "&Filtro Ctrl+F",
                                 "&Imprime Ctrl+P", "-", "&Sair Alt+F4"}));
    int novos = 0;
    connect(tela->B_Novo, &QToolButton::clicked, [&] { ++novos; });
    // The menu item must work through the button: triggering it has to produce exactly one click
    // of B_Novo.
    tela->findChild<QAction *>("Novo1")->trigger();
    QCOMPARE(novos, 1);
}

// The screen names are those given their own permission rows when the session's database was
// prepared. Each row lists the buttons and menu items expected to remain enabled, and the caption
// of B_Altera.
void TestListScreens::permissoes_data()
{
    QTest::addColumn<Fabrica>("fabrica");
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("altera");
    QTest::addColumn<QStringList>("habilitados");

    const QStringList todos{"B_Novo", "B_Altera", "B_Exclui", "Novo1", "Altera1", "Exclui1"};
    auto dois = Fabrica([] { return new demo::Lista2; });
    auto cinco = Fabrica([] { return new demo::Lista5; });
    QTest::newRow("2: every right") << dois << "F_LOCALENTREGA"
                                    << "&Altera" << todos;
    // Without the update right the record still opens, read-only.
    QTest::newRow("2: no rights") << dois << "F_SEM_DIREITOS"
                                  << "&Visualiza" << QStringList{"B_Altera", "Altera1"};
    QTest::newRow("5: no delete") << cinco << "F_SEM_EXCLUSAO"
                                  << "&Altera" << QStringList{"B_Novo", "B_Altera", "Novo1", "Altera1"};
    // Unlike the "2" list, this one keeps the caption "&Altera" when the update right is missing,
    // though the button stays enabled in both.
    QTest::newRow("5: no rights") << cinco << "F_SEM_DIREITOS"
                                  << "&Altera" << QStringList{"B_Altera", "Altera1"};
}

// Compares the whole list of enabled controls, so a right that disables too much shows up as well
// as one that disables too little.
void TestListScreens::permissoes()
{
    QFETCH(Fabrica, fabrica);
    QFETCH(QString, tela);
    QFETCH(QString, altera);
    QFETCH(QStringList, habilitados);
    // Comes before the list is built and shown, so the rights it reads are those of this screen.
    s.tela(tela);
    std::unique_ptr<EntryGridBase> lista(fabrica());
    lista->show();
    QCOMPARE(lista->B_Altera->text(), altera);
    QStringList ligados;
    for (const char *nome : {"B_Novo", "B_Altera", "B_Exclui", "Novo1", "Altera1", "Exclui1"}) {
        QObject *o = lista->findChild<QObject *>(nome);
        // The names cover buttons and menu actions alike. What is not a widget is taken for a
        // QAction, so every name in the list must exist on both generations.
        if (qobject_cast<QWidget *>(o) ? static_cast<QWidget *>(o)->isEnabled()
                                       : static_cast<QAction *>(o)->isEnabled())
            ligados << nome;
    }
    QCOMPARE(ligados, habilitados);
    if (tela == "F_LOCALENTREGA")
        lista->grab().save(QStringLiteral("/tmp/screens_list.png"));
}

// The second column is the state expected of B_Exclui once a row exists: a current row is
// necessary but does not replace the delete right.
void TestListScreens::botoesSeguemALinhaCorrente_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<bool>("excluiDepois");
    QTest::newRow("every right") << "F_LOCALENTREGA" << true;
    QTest::newRow("no delete right") << "F_SEM_EXCLUSAO" << false;
}

void TestListScreens::botoesSeguemALinhaCorrente()
{
    QFETCH(QString, tela);
    QFETCH(bool, excluiDepois);
    s.tela(tela);
    // No place of the suite starts with ZZZ, so the list opens empty. The line break keeps the
    // condition apart from the alias at the end of kSelect.
    demo::Lista5 lista(nullptr, QStringLiteral("\n WHERE descricao_local LIKE 'ZZZ%'"));
    lista.show();
    QCOMPARE(lista.MainTable.recordCount(), 0);
    for (QWidget *b : {lista.B_Altera, lista.B_Exclui, lista.B_Print})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(!lista.Imprime1->isEnabled());
    // Adding a record needs no current row, so B_Novo stays enabled on the empty list.
    QVERIFY(lista.B_Novo->isEnabled());

    lista.MainTable.append();
    lista.MainTable.field("descricao_local").setValue("NOVO");
    // The posted row becomes the current one, and the buttons must follow without the list being
    // reopened.
    lista.MainTable.post();
    QVERIFY(lista.B_Altera->isEnabled());
    QVERIFY(lista.B_Print->isEnabled());
    QCOMPARE(lista.B_Exclui->isEnabled(), excluiDepois);
    QCOMPARE(lista.Exclui1->isEnabled(), excluiDepois);
    // Drops the row again, so no pending change remains when the list is destroyed.
    lista.MainTable.cancelUpdates();
}

// Sorts with real mouse clicks, which take the whole way from the header through titleClicked to
// the query, and checks the rows as well as the statement.
void TestListScreens::tresCliquesNoTitulo()
{
    demo::Lista2 lista;
    lista.show();
    // The header's positions are only meaningful once the window is laid out on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    QHeaderView *header = lista.DBGrid1->horizontalHeader();
    // Section 1 is the description. Ten pixels in from its left edge stays off the border, where a
    // click would grab the resize handle.
    const QPoint titulo(header->sectionViewportPosition(1) + 10, header->height() / 2);
    const QStringList ascendente{"ALMOXARIFADO CENTRAL", "BARRACÃO NORTE", "DOCA SUL"};
    QStringList descendente = ascendente;
    std::reverse(descendente.begin(), descendente.end());
    for (const QStringList &esperado : {ascendente, descendente, ascendente}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, titulo);
        QCOMPARE(descricoes(lista.Q_Local), esperado);
        // After each click there is still a single ORDER BY line: the new sort replaces the old
        // one and is not added below it.
        QCOMPARE(lista.Q_Local.sql().filter(QRegularExpression("^ORDER BY")).size(), 1);
    }
    QCOMPARE(lista.Q_Local.sql().constLast(), QString("ORDER BY \"descricao_local\" ASC /* ORDER ASC */"));
    // The next filter keeps the sort.
    QCOMPARE(lista.ULTIMO_ORDER_BY_Filtro, QString("\"descricao_local\""));
    QCOMPARE(s.erros, QStringList());
}

// This title click never turns the order round. Column 3 is the district, and both calls must
// leave CENTRO first; a switch to descending would bring PORTO to the top at the second call.
void TestListScreens::cliqueTituloGradeSempreAscendente()
{
    demo::Lista2 lista;
    lista.show();
    for (int vez = 0; vez < 2; ++vez) {
        CliqueTituloGrid(lista.DBGrid1, 3);
        QCOMPARE(lista.Q_Local.sql().constLast(), QString("ORDER BY \"bairro\""));
        QCOMPARE(lista.Q_Local.field("bairro").asString(), QString("CENTRO"));
    }
    QCOMPARE(lista.ULTIMO_ORDER_BY_Filtro, QString("\"bairro\""));
}

// Calls the two sort methods of the "5" base directly. The first alternates ascending, descending
// and ascending over three calls; the second always writes a plain ORDER BY.
void TestListScreens::cliqueTituloDasVisoes()
{
    demo::Lista5 lista;
    lista.show();
    QStringList ordens;
    for (int vez = 0; vez < 3; ++vez) {
        lista.CliqueTituloCxGrid(lista.DTV_Local, 1);
        ordens << lista.MainTable.sql().constLast();
        // The marker for the condition must survive each sort once, neither lost nor repeated,
        // while the last line is rewritten.
        QCOMPARE(lista.MainTable.sql().filter("/* Clausula WHERE */").size(), 1);
    }
    QCOMPARE(ordens, (QStringList{"ORDER BY \"descricao_local\" ASC", "ORDER BY \"descricao_local\" DESC",
                                  "ORDER BY \"descricao_local\" ASC"}));
    QCOMPARE(descricoes(lista.MainTable).first(), QString("ALMOXARIFADO CENTRAL"));

    lista.CliqueTitulo(lista.DTV_Local, 2);
    QCOMPARE(lista.MainTable.sql().constLast(), QString("ORDER BY \"endereco\""));
    // The sort by address has taken the place of the one by description.
    QCOMPARE(lista.MainTable.sql().filter(QRegularExpression("^ORDER BY")).size(), 1);
    QCOMPARE(s.erros, QStringList());
}

// Follows one list through a chain of filters, with the number of openings as the main evidence: 1
// after the sort, 2 after the first filter, still 2 after Cancel and an unchanged OK, 3 after a
// new literal, and still 3 after a refused criterion.
void TestListScreens::filtroGlobal()
{
    demo::Lista2 lista;
    lista.show();
    // Created after show(), so the first opening is not counted.
    ContaAberturas aberturas(lista.Q_Local);
    CliqueTituloGrid(lista.DBGrid1, 1);
    QCOMPARE(aberturas.vezes, 1);

    QString ordemRecebida;
    {
        ModalDriver script;
        // The steps are laid down before the click, because the click only returns once the modal
        // dialog has closed.
        script.on("F_FiltroGlobal",
                  [&](QWidget *w) { filtroComCriterio(w, "bairro = 'CENTRO'", &ordemRecebida); });
        lista.B_Filtro->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(s.erros, QStringList());
    // The dialog receives the column name bare, although the statement has it in quotes.
    QCOMPARE(ordemRecebida, QString("descricao_local"));
    QCOMPARE(aberturas.vezes, 2);
    // The filter leaves the sort in force: the two places in CENTRO come in alphabetical order,
    // not by number.
    QCOMPARE(descricoes(lista.Q_Local), (QStringList{"ALMOXARIFADO CENTRAL", "BARRACÃO NORTE"}));
    QCOMPARE(lista.ULTIMO_CRITERIO_Filtro, QString("bairro = 'CENTRO'"));
    QCOMPARE(lista.GetCriterioFiltro(), QString("bairro = 'CENTRO'"));
    // Every filter wraps the statement of the first show.
    QCOMPARE(lista.GetSQLPrincipal(), demo::kSelect);
    const QString filtrado = lista.Q_Local.sqlText();

    // Cancelled, or OK on the same criterion: the list is not reopened.
    {
        ModalDriver script;
        script.on("F_FiltroGlobal", [](QWidget *w) {
            auto *dialogo = static_cast<TF_FiltroGlobal *>(w);
            QCOMPARE(dialogo->MemoWhere->toPlainText(), QString("bairro = 'CENTRO'"));
            dialogo->MemoWhere->setPlainText("bairro = 'PORTO'");
            dialogo->B_Cancela->click();
        });
        script.on("F_FiltroGlobal", [](QWidget *w) { static_cast<TF_FiltroGlobal *>(w)->B_OK->click(); });
        // The first click meets the step that types another criterion and cancels, the second the
        // step that presses OK untouched. Had Cancel remembered 'PORTO', the second would have
        // reopened the list and the count would be 3.
        lista.B_Filtro->click();
        lista.B_Filtro->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(aberturas.vezes, 2);
    QCOMPARE(lista.Q_Local.sqlText(), filtrado);
    QCOMPARE(lista.ULTIMO_CRITERIO_Filtro, QString("bairro = 'CENTRO'"));

    // Only the literal differs: a new statement all the same.
    {
        ModalDriver script;
        script.on("F_FiltroGlobal", [](QWidget *w) { filtroComCriterio(w, "bairro = 'PORTO'"); });
        lista.B_Filtro->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(aberturas.vezes, 3);
    QCOMPARE(descricoes(lista.Q_Local), QStringList{"DOCA SUL"});

    // A refused criterion never replaces the list's statement.
    const QString antes = lista.Q_Local.sqlText();
    {
        ModalDriver script;
        // Three windows in a row: the dialog with the criterion, the message refusing it, and the
        // dialog once more, which has to be cancelled for the click to return.
        script
            .on("F_FiltroGlobal",
                [](QWidget *w) { filtroComCriterio(w, "bairro = 'X'; DELETE FROM velta_mat.local_entrega"); })
            .on("MessageDlg",
                [](QWidget *w) { static_cast<QMessageBox *>(w)->button(QMessageBox::Ok)->click(); })
            .on("F_FiltroGlobal", [](QWidget *w) { static_cast<TF_FiltroGlobal *>(w)->B_Cancela->click(); });
        lista.B_Filtro->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(lista.Q_Local.sqlText(), antes);
    QCOMPARE(aberturas.vezes, 3);
    // All three places are still there, so the second statement in the criterion did not reach the
    // server.
    QCOMPARE(s.conta("sequencial_local_entrega >= 900"), 3);
}

// Covers a condition set by the program, not by the user: when it reopens the list, when it does
// not, and how it combines with the filter dialog.
void TestListScreens::aplicaFiltroIgnoraMaiusculas()
{
    demo::Lista2 lista;
    lista.show();
    ContaAberturas aberturas(lista.Q_Local);
    lista.AplicaFiltro("bairro = 'PORTO'");
    QCOMPARE(descricoes(lista.Q_Local), QStringList{"DOCA SUL"});
    QCOMPARE(lista.ULTIMA_CONDICAO_EXTRA, QString("bairro = 'PORTO'"));
    QCOMPARE(aberturas.vezes, 1);
    // The same statement in other letter case: not reopened, not remembered.
    lista.AplicaFiltro("BAIRRO = 'PORTO'");
    QCOMPARE(aberturas.vezes, 1);
    QCOMPARE(lista.ULTIMA_CONDICAO_EXTRA, QString("bairro = 'PORTO'"));
    // The dialog keeps the extra condition along with what the user types.
    {
        ModalDriver script;
        // All three addresses start with RUA, so this criterion alone would show three rows. Only
        // DOCA SUL remains because the condition on PORTO is still applied.
        script.on("F_FiltroGlobal", [](QWidget *w) { filtroComCriterio(w, "endereco LIKE 'RUA%'"); });
        lista.B_Filtro->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(descricoes(lista.Q_Local), QStringList{"DOCA SUL"});
    QCOMPARE(s.erros, QStringList());
}

// Here the filter is a table of conditions, one row each with field, operator and value. The test
// adds one, applies it, and then checks that the list keeps its own copy of the conditions.
void TestListScreens::filtroGlobal2()
{
    demo::Lista5 lista;
    lista.show();
    ContaAberturas aberturas(lista.MainTable);
    {
        ModalDriver script;
        script.on("F_FiltroGlobal2", [&](QWidget *w) {
            auto *dialogo = static_cast<TF_FiltroGlobal2 *>(w);
            // The list points at the dialog while it is open and must be back to null once it has
            // closed, which is checked after the click.
            QVERIFY(lista.F_FiltroGlobal2 == dialogo);
            db::Query &q = *dialogo->Q_Criterio;
            q.append();
            q.field("campo").setValue("bairro");
            q.field("operador").setValue("IGUAL");
            q.field("valor1").setValue("CENTRO");
            // Posted before OK is pressed, so the condition is a finished row and not one still
            // being typed.
            q.post();
            w->grab().save(QStringLiteral("/tmp/screens_filtro2.png"));
            dialogo->B_OK->click();
        });
        lista.B_Filtro->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(s.erros, QStringList());
    QVERIFY(lista.F_FiltroGlobal2 == nullptr);
    QCOMPARE(aberturas.vezes, 1);
    QCOMPARE(descricoes(lista.MainTable).size(), 2);
    QCOMPARE(lista.Q_Criterio_Filtro2.recordCount(), 1);
    // Trimmed so that padding around the stored value does not matter.
    QCOMPARE(lista.Q_Criterio_Filtro2.field("valor1").asString().trimmed(), QString("CENTRO"));

    // The remembered conditions come back; Cancel leaves everything as it was.
    int linhasNoDialogo = -1;
    {
        ModalDriver script;
        script.on("F_FiltroGlobal2", [&](QWidget *w) {
            auto *dialogo = static_cast<TF_FiltroGlobal2 *>(w);
            linhasNoDialogo = dialogo->Q_Criterio->recordCount();
            dialogo->Q_Criterio->first();
            // Deletes only in the dialog's set. After Cancel the list must still remember one
            // condition and show the same two rows.
            dialogo->Q_Criterio->deleteRecord();
            dialogo->B_Cancela->click();
        });
        lista.B_Filtro->click();
        QVERIFY(script.finished());
    }
    // The variable starts at -1, so a step that never ran cannot be taken for a dialog with no
    // rows.
    QCOMPARE(linhasNoDialogo, 1);
    QCOMPARE(aberturas.vezes, 1);
    QCOMPARE(lista.Q_Criterio_Filtro2.recordCount(), 1);
    QCOMPARE(descricoes(lista.MainTable).size(), 2);
}

// The second column is a statement the administrator runs behind the list's back on place 902. If
// the row has been deleted there, the list is expected to keep the address it had read.
void TestListScreens::atualizaValueFields_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("noServidor");
    QTest::addColumn<QString>("esperado");
    const QString muda =
        "UPDATE velta_mat.local_entrega SET endereco = 'CAIS 7' WHERE sequencial_local_entrega = 902";
    QTest::newRow("fresh values") << "" << muda << "CAIS 7";
    QTest::newRow("fresh values on a filtered list") << "bairro = 'PORTO'" << muda << "CAIS 7";
    QTest::newRow("key no longer there")
        << ""
        << "DELETE FROM velta_mat.local_entrega WHERE sequencial_local_entrega = 902"
        << "RUA B, 2";
}

// Refreshes the current row by its key and checks that nothing else is touched: neither the
// position, nor the number of rows, nor another row's address.
void TestListScreens::atualizaValueFields()
{
    QFETCH(QString, filtro);
    QFETCH(QString, noServidor);
    QFETCH(QString, esperado);
    demo::Lista2 lista;
    lista.show();
    if (!filtro.isEmpty())
        lista.AplicaFiltro(filtro);
    db::Query &q = lista.Q_Local;
    // Each pass looks at the current row before moving, so the loop stops on 902 itself. If 902
    // comes last, the final pass moves there and the check below confirms it.
    for (int r = 0; r < q.recordCount() && q.field("sequencial_local_entrega").asInteger() != 902; ++r)
        q.setRecNo(r);
    QCOMPARE(q.field("sequencial_local_entrega").asInteger(), 902);
    const int linha = q.recNo();
    const int linhas = q.recordCount();
    // Column 2 of the statement is the address. This is the first row's value, the witness that
    // only the current row was refreshed.
    const QString outraAntes = q.valueAt(0, 2).toString();
    s.admin(noServidor);
    // Counts from here on, since opening and filtering the list have already opened the query.
    ContaAberturas aberturas(q);

    lista.AtualizaValueFields("sequencial_local_entrega");
    QCOMPARE(s.erros, QStringList());
    QCOMPARE(q.field("endereco").asString(), esperado);
    // As read: nothing pending, nothing flagged as changed, the list not re-read.
    QCOMPARE(q.state(), db::State::Browse);
    QVERIFY(!q.updatesPending());
    // The fresh value must also become the old value; otherwise the row would look edited and a
    // later save would send it.
    QCOMPARE(q.field("endereco").oldValue().toString(), esperado);
    QCOMPARE(aberturas.vezes, 0);
    QCOMPARE(q.recNo(), linha);
    QCOMPARE(q.recordCount(), linhas);
    // On the list filtered to PORTO the refreshed row is the first one, so there is no other row
    // to compare.
    if (linha != 0)
        QCOMPARE(q.valueAt(0, 2).toString(), outraAntes);
}

void TestListScreens::listagem_data()
{
    QTest::addColumn<Fabrica>("fabrica");
    QTest::newRow("TF_EntryGrid2") << Fabrica([] { return new demo::Lista2; });
    QTest::newRow("TF_EntryGrid5") << Fabrica([] { return new demo::Lista5; });
}

// Prints from the button and reads the result back as text, so the title, the column captions and
// the rows are checked as they appear on the page.
void TestListScreens::listagem()
{
    QFETCH(Fabrica, fabrica);
    std::unique_ptr<EntryGridBase> lista(fabrica());
    lista->show();
    // The listing opens in the preview; its pages are written out to read them back.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("listagem.pdf");
    QString janela;
    // Acts on the modal window that the print button opens. For anything but the preview it
    // returns early, janela stays empty and the comparison below fails.
    ModalDriver driver({[&](QWidget *w) {
        auto *preview = qobject_cast<TF_Preview *>(w);
        if (!preview)
            return;
        janela = preview->objectName();
        QFile arquivo(pdf);
        if (arquivo.open(QIODevice::WriteOnly) && preview->ppViewer1->document())
            preview->ppViewer1->document()->writePdf(arquivo);
        // The click on B_Print waits for the preview to close. The file is closed as the handler
        // ends, before the text is extracted.
        preview->B_Sair->click();
    }});
    lista->B_Print->click();
    QCOMPARE(s.erros, QStringList());
    QCOMPARE(janela, QString("F_Preview"));
    const QString texto = textoDoPdf(pdf);
    QVERIFY2(texto.contains("Listagem Locais de Entrega"), qPrintable(texto));
    // The literals are UTF-8 bytes, so they are converted explicitly for the accented words to
    // match.
    for (const char *esperado : {"Descrição", "Bairro", "BARRACÃO NORTE", "ALMOXARIFADO CENTRAL", "PORTO",
                                 "VELTA - Sistemas Corporativos"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), esperado);
}

// The query is declared outside the inner block and outlives the screen, so its state can still be
// asked afterwards. Showing the screen opens it and destroying the screen must close it, though
// the screen does not own it.
void TestListScreens::destruicaoFechaMainTable()
{
    db::Query externa(Database1());
    externa.setSql(demo::kSelect);
    {
        TF_EntryGrid2 lista;
        lista.MainTable = &externa;
        lista.show();
        QVERIFY(externa.active());
    }
    QVERIFY(!externa.active());
}

void TestListScreens::enterNaGradeSimples()
{
    // The plain base swallows Enter in a plain grid as anywhere else; the "5"
    // base moves to the next column.
    demo::Lista2 dois;
    demo::Lista5 cinco;
    // Lista5 does not set this property itself; with it, both grids are tested under the same
    // condition.
    cinco.DTV_Local->setProperty("plainGrid", true);
    // Each entry has the window, its grid and the column expected after Enter. Both start in
    // column 1: the first must stay there, the second must go on to 2.
    for (auto [tela, grade, coluna] : {std::tuple{static_cast<QWidget *>(&dois), dois.DBGrid1, 1},
                                       std::tuple{static_cast<QWidget *>(&cinco), cinco.DTV_Local, 2}}) {
        tela->show();
        tela->activateWindow();
        // The key press should reach a grid that really has the focus, which needs an active
        // window; hiding each window at the end leaves the way free for the next.
        QVERIFY(QTest::qWaitForWindowActive(tela));
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(0, 1));
        QTest::keyClick(grade, Qt::Key_Return);
        QCOMPARE(grade->currentIndex().column(), coluna);
        tela->hide();
    }
}

QTEST_MAIN(TestListScreens)
#include "tst_list_screens.moc"
