// The base windows on real widgets and the real server: components and
// texts, Enter navigation, Esc through B_Sair, the pending-messages step,
// the permission query, the title-click re-sort (its rewrites are tested
// with the others in tests/library) and the language switch.
#include "framework/forms/C_Consult_Form5.h"
#include "framework/forms/C_Form.h"
#include "framework/forms/C_Form5.h"
#include "framework/forms/C_Global_Form.h"
#include "framework/forms/C_Global_Form5.h"
#include "framework/filter/C_Filter.h"
#include "framework/screens/C_DetailGrid2.h"
#include "framework/screens/C_DetailGrid5.h"
#include "framework/screens/C_EntryGrid2.h"
#include "framework/forms/Permissoes.h"
#include "framework/forms/ToolBar.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using FormFactory = std::function<FormBase *()>;
// QtTest keeps the cells of a data table by metatype, so the factories used as a column below need
// their std::function type registered at global scope before first use.
Q_DECLARE_METATYPE(FormFactory)

namespace {

// Each call of the returned function builds a new T and hands it over as a bare FormBase pointer,
// so T must derive from FormBase and the caller must take ownership. The tests put the result in a
// unique_ptr at once.
template <class T>
FormFactory factory()
{
    return [] { return new T; };
}

// A screen on one of the bases, with an edit, a grid, a memo and another
// edit in that tab order.
struct Screen {
    // Owns the whole screen. The pointers below are children of its client area and dangle once
    // the form is gone, so nothing may keep them longer than the Screen.
    std::unique_ptr<FormBase> form;
    QLineEdit *first;
    QTableView *grid;
    QPlainTextEdit *memo;
    QLineEdit *last;
};

// Plain is a bare QTableView over a standard item model. The other two are both ui::DataGrid and
// differ in just the plainGrid property, which is enough to change what Enter does in
// TF_Single_Form.
enum class GridKind { Plain, PlainDataGrid, DevExpressDataGrid };

// Every kind has two rows and three columns, so in the tests column 2 is the last one and row 1 is
// there to move down to. The query is opened only for the ui::DataGrid kinds; the grid then shows
// it, so it has to outlive the grid.
QTableView *makeGrid(GridKind kind, QWidget *parent, db::Query &query)
{
    if (kind == GridKind::Plain) {
        auto *view = new QTableView(parent);
        auto *model = new QStandardItemModel(2, 3, view);
        // Cells are numbered along the rows as r * 3 + c: row 0 holds 0, 1, 2 and row 1 holds 3,
        // 4, 5. localizaEndsPendingEdit counts on cell (1, 1) being 1 * 3 + 1 = 4.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                model->setItem(r, c, new QStandardItem(QString::number(r * 3 + c)));
        view->setModel(model);
        return view;
    }
    auto *grid = new ui::DataGrid(parent);
    grid->setProperty("plainGrid", kind == GridKind::PlainDataGrid);
    query.setSql(QStringLiteral("SELECT * FROM (VALUES (1, 2, 3), (4, 5, 6)) v(a, b, c) ORDER BY a"));
    query.open();
    grid->setDataSet(&query);
    return grid;
}

// The tests rely on the order in which the four controls are created: Qt appends each new widget
// to the window's focus chain, so Tab goes first, grid, memo, last. Creating them in another order
// changes where enterNavigation should end up, even if the layout looks the same.
Screen buildScreen(const FormFactory &make, GridKind kind, db::Query &query)
{
    Screen s;
    s.form.reset(make());
    QWidget *area = s.form->clientArea();
    auto *layout = new QVBoxLayout(area);
    s.first = new QLineEdit(area);
    s.grid = makeGrid(kind, area, query);
    s.memo = new QPlainTextEdit(area);
    s.last = new QLineEdit(area);
    for (QWidget *w : {static_cast<QWidget *>(s.first), static_cast<QWidget *>(s.grid),
                       static_cast<QWidget *>(s.memo), static_cast<QWidget *>(s.last)})
        layout->addWidget(w);
    return s;
}

// focusWidget() stays null until a window of the application is active, so the tests that send
// keys call this first. The result is false when the window has not become active within QtTest's
// time-out, and callers wrap it in QVERIFY to stop there.
bool showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// An exit that asks before it lets the screen go.
template <class Base>
class GuardedExit : public Base {
public:
    int asked = 0;
    bool allow = false;
    // While allow is false the base is not called and the window stays; once it is true the call
    // goes on to Base's own exit. The tests see this only if the form's Esc handling goes through
    // the virtual method instead of closing directly.
    void B_SairClick() override
    {
        ++asked;
        if (allow)
            Base::B_SairClick();
    }
};

// A window with named messages of its own.
class FormWithMessages : public TF_Single_Form5 {
protected:
    // The array is static so that a result which refers to it stays valid after the return. IDS_2
    // is not in it, which the namedMessages test uses to check the fallback text.
    NamedMessages namedMessages() const override
    {
        static constexpr NamedMessage kMensagens[] = {
            {"IDS_0", "Deseja excluir registro?"},
            {"IDS_1", "Dados alterados. Deseja gravar o registro?"},
        };
        return {"FormWithMessages", kMensagens};
    }
};

} // namespace

// QtTest runs the private slots in the order declared, with initTestCase first and cleanupTestCase
// last, and calls a test once for each row of the slot of the same name ending in _data. The tests
// share one database and one session, so server-side session state set by one row is still there
// for the next.
class TestBaseForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void components_data();
    void components();
    void enterNavigation_data();
    void enterNavigation();
    void escapeGoesThroughB_Sair_data();
    void escapeGoesThroughB_Sair();
    void namedMessages();
    void pendingMessagesRunOnCreation_data();
    void pendingMessagesRunOnCreation();
    void localizaEndsPendingEdit();
    void permissions_data();
    void permissions();
    void cliqueTituloTwiceReopens();
    void languageSwitch();

private:
    QString m_db;
    std::optional<testsupport::BuyerSession> m_sessao;
};

void TestBaseForms::initTestCase()
{
    m_db = testsupport::freshDatabase(QStringLiteral("base_forms"));
    m_sessao.emplace(m_db);
}

void TestBaseForms::cleanupTestCase()
{
    m_sessao.reset();
}

void TestBaseForms::components_data()
{
    QTest::addColumn<FormFactory>("make");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("separatorPanel");
    QTest::addColumn<QString>("sairHint");   // empty: no B_Sair
    QTest::addColumn<QString>("sair1");
    QTest::addColumn<QStringList>("buttons"); // ToolBar1, in order
    QTest::addColumn<bool>("maximise");

    QTest::newRow("TF_Global_Form") << factory<TF_Global_Form>() << "F_Global_Form" << false << QString()
                                    << QString() << QStringList() << false;
    QTest::newRow("TF_Global_Form5") << factory<TF_Global_Form5>() << "F_Global_Form5" << true << QString()
                                     << QString() << QStringList() << false;
    // The captions of the button and of the menu entry are separate texts: in this base the entry
    // reads "&Salir" and the hint is Spanish, while the button reads "&Sair" as in the others.
    // sair1 therefore describes only the entry.
    QTest::newRow("TF_Single_Form") << factory<TF_Single_Form>() << "F_Single_Form" << false
                                    << "Cerra la pantalla" << "&Salir" << QStringList{"B_Sair"} << false;
    QTest::newRow("TF_Single_Form5") << factory<TF_Single_Form5>() << "F_Single_Form5" << true
                                     << "Fechar a tela" << "&Sair" << QStringList{"B_Sair"} << false;
    QTest::newRow("TF_Consult_Form5")
        << factory<TF_Consult_Form5>() << "F_Consult_Form5" << true << "Fechar a janela" << "&Sair"
        << QStringList{"B_Sair", "B_Localiza", "b_detalhe", "b_imprime", "b_grafico"} << true;
}

void TestBaseForms::components()
{
    QFETCH(FormFactory, make);
    QFETCH(QString, name);
    QFETCH(bool, separatorPanel);
    QFETCH(QString, sairHint);
    QFETCH(QString, sair1);
    QFETCH(QStringList, buttons);
    QFETCH(bool, maximise);

    std::unique_ptr<FormBase> form(make());
    QCOMPARE(form->objectName(), name);
    // The consult form's title is its own object name; the other four start with the placeholder
    // title. languageSwitch depends on the difference, as the placeholder is translated and the
    // name is not.
    const QString expectedTitle = name == "F_Consult_Form5" ? name : QStringLiteral("<Inserir um Título>");
    QCOMPARE(form->windowTitle(), expectedTitle);

    auto *panel = form->findChild<QFrame *>("Panel_ToolBar");
    QVERIFY(panel);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(panel->findChild<QFrame *>("Bevel_Panel"));
    QVERIFY(panel->findChild<QFrame *>("Panel_TopToolBar"));
    auto *toolBar = panel->findChild<velta::ToolBar *>("ToolBar1");
    QVERIFY(toolBar);
    QCOMPARE(bool(toolBar->findChild<QFrame *>("Panel_Separator_1")), separatorPanel);
    QCOMPARE(bool(form->windowFlags() & Qt::WindowMaximizeButtonHint), maximise);

    QStringList found;
    for (QToolButton *b : toolBar->findChildren<QToolButton *>()) {
        found << b->objectName();
        QCOMPARE(b->size(), QSize(70, 26));
        // A button that takes no focus leaves it where it was when clicked. An open cell editor is
        // thus not closed by the click itself, and the form has to end the edit, as
        // localizaEndsPendingEdit checks.
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(found, buttons);
    // The two global bases end here, having neither button nor menu entry. For the rest, the
    // button list compared just above contains B_Sair, so the lookup that follows cannot give
    // null.
    if (sairHint.isEmpty()) {
        QVERIFY(!form->findChild<QAction *>("Sair1"));
        return;
    }
    auto *sair = toolBar->findChild<QToolButton *>("B_Sair");
    QCOMPARE(sair->text(), QString("&Sair"));
    QCOMPARE(sair->toolTip(), sairHint);
    auto *sairItem = form->findChild<QAction *>("Sair1");
    QCOMPARE(sairItem->text(), sair1);
    QCOMPARE(sairItem->shortcut(), QKeySequence(Qt::Key_Escape));
    QVERIFY(form->findChild<QMenu *>("PopupMenu3")->actions().contains(sairItem));
    QVERIFY(form->keyPreview());

    if (auto *consult = qobject_cast<TF_Consult_Form5 *>(form.get())) {
        QCOMPARE(consult->B_Localiza->text(), QString("&Localizar"));
        QCOMPARE(consult->B_Localiza->toolTip(), QString("Localiza um registro"));
        QCOMPARE(consult->b_detalhe->toolTip(), QString("Exibir detalhes do item selecionado"));
        QCOMPARE(consult->b_imprime->text(), QString("&Imprime"));
        QCOMPARE(consult->b_grafico->toolTip(), QString("Exibir o gráfico da consulta"));
        QVERIFY(consult->b_grafico->isHidden());
        QVERIFY(consult->findChild<QObject *>("PrintDialog1"));
    }
}

// Where the key went, from the control that had the focus.
enum class Outcome {
    NextColumnSameRow,  // focus stays in the grid, next column (wrapping) of the same row
    NextCellNextRow,    // the grid's own Enter: first column of the next row
    NextControl,        // focus on the next control, the control unchanged
    LineBreak           // the memo got a new line
};
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(GridKind)

void TestBaseForms::enterNavigation_data()
{
    QTest::addColumn<FormFactory>("make");
    QTest::addColumn<GridKind>("gridKind");
    QTest::addColumn<QString>("start");   // "grid", "memo", "edit"
    QTest::addColumn<int>("column");      // grid: starting column
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("endColumn");   // grid outcomes: the column reached

    const FormFactory single = factory<TF_Single_Form>();
    const FormFactory single5 = factory<TF_Single_Form5>();
    const FormFactory consult = factory<TF_Consult_Form5>();
    QTest::newRow("Single: plain grid moves right") << single << GridKind::Plain << "grid" << 0
                                                    << Outcome::NextColumnSameRow << 1;
    QTest::newRow("Single: plain grid last column wraps") << single << GridKind::Plain << "grid" << 2
                                                          << Outcome::NextColumnSameRow << 0;
    QTest::newRow("Single: DataGrid marked plain wraps") << single << GridKind::PlainDataGrid << "grid" << 2
                                                         << Outcome::NextColumnSameRow << 0;
    // Starts in column 1 and expects column 1 at the end: Enter must move the focus to the memo
    // and leave the grid's current cell alone. The row before has the same class of grid with
    // plainGrid set, and there the key stays in the grid.
    QTest::newRow("Single: DevExpress grid moves on") << single << GridKind::DevExpressDataGrid << "grid" << 1
                                                      << Outcome::NextControl << 1;
    QTest::newRow("Single: memo moves on") << single << GridKind::Plain << "memo" << 0 << Outcome::NextControl << 0;
    QTest::newRow("Single: edit moves on") << single << GridKind::Plain << "edit" << 0 << Outcome::NextControl << 0;
    QTest::newRow("Single5: plain grid last column wraps") << single5 << GridKind::Plain << "grid" << 2
                                                           << Outcome::NextColumnSameRow << 0;
    // The same grid gets another treatment in this base: the form leaves Enter to the grid, which
    // goes from the last column of row 0 to column 0 of row 1.
    QTest::newRow("Single5: DevExpress grid keeps the key") << single5 << GridKind::DevExpressDataGrid << "grid"
                                                            << 2 << Outcome::NextCellNextRow << 0;
    QTest::newRow("Single5: memo inserts a line break") << single5 << GridKind::Plain << "memo" << 0
                                                        << Outcome::LineBreak << 0;
    QTest::newRow("Single5: edit moves on") << single5 << GridKind::Plain << "edit" << 0 << Outcome::NextControl << 0;
    QTest::newRow("Consult5: memo inserts a line break") << consult << GridKind::Plain << "memo" << 0
                                                         << Outcome::LineBreak << 0;
    // The record screens and the small OK/Cancel dialogs share one rule.
    const FormFactory filter = factory<TFilter>();
    const FormFactory detail2 = factory<TF_DetailGrid2>();
    const FormFactory detail5 = factory<TF_DetailGrid5>();
    for (const auto &[name, make] : {std::pair{"Filter", filter}, std::pair{"DetailGrid2", detail2},
                                     std::pair{"DetailGrid5", detail5}}) {
        QTest::addRow("%s: plain grid last column wraps", name)
            << make << GridKind::Plain << "grid" << 2 << Outcome::NextColumnSameRow << 0;
        QTest::addRow("%s: DevExpress grid moves on", name)
            << make << GridKind::DevExpressDataGrid << "grid" << 1 << Outcome::NextControl << 1;
        QTest::addRow("%s: memo inserts a line break", name)
            << make << GridKind::Plain << "memo" << 0 << Outcome::LineBreak << 0;
        QTest::addRow("%s: edit moves on", name) << make << GridKind::Plain << "edit" << 0 << Outcome::NextControl << 0;
    }
    // Here even a plain table passes the focus on, where the plain-grid rows above keep it in the
    // grid and step to the next column. Column 1 has to stay current.
    QTest::newRow("EntryGrid2: plain grid moves on")
        << factory<TF_EntryGrid2>() << GridKind::Plain << "grid" << 1 << Outcome::NextControl << 1;
}

void TestBaseForms::enterNavigation()
{
    QFETCH(FormFactory, make);
    QFETCH(GridKind, gridKind);
    QFETCH(QString, start);
    QFETCH(int, column);
    QFETCH(Outcome, outcome);
    QFETCH(int, endColumn);

    // Declared before the screen so that it is destroyed after it: the grid may still be showing
    // the query when the form is torn down.
    db::Query query(Database1());
    Screen s = buildScreen(make, gridKind, query);
    QVERIFY(showActive(s.form.get()));
    // With the cursor at the end, a line break makes exactly "linha\n"; at the start it would make
    // "\nlinha".
    s.memo->setPlainText(QStringLiteral("linha"));
    s.memo->moveCursor(QTextCursor::End);

    QWidget *control = start == "grid" ? static_cast<QWidget *>(s.grid)
                       : start == "memo" ? static_cast<QWidget *>(s.memo)
                                         : static_cast<QWidget *>(s.first);
    QWidget *next = start == "grid" ? static_cast<QWidget *>(s.memo)
                    : start == "memo" ? static_cast<QWidget *>(s.last)
                                      : static_cast<QWidget *>(s.grid);
    if (start == "grid")
        s.grid->setCurrentIndex(s.grid->model()->index(0, column));
    control->setFocus();
    QCOMPARE(QApplication::focusWidget(), control);

    QTest::keyClick(control, Qt::Key_Return);

    switch (outcome) {
    case Outcome::NextColumnSameRow:
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(s.grid->currentIndex().row(), 0);
        QCOMPARE(s.grid->currentIndex().column(), endColumn);
        break;
    case Outcome::NextCellNextRow:
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(s.grid->currentIndex().row(), 1);
        QCOMPARE(s.grid->currentIndex().column(), endColumn);
        break;
    // Moving on is not enough: the memo's text must be untouched, so a form that both inserts the
    // break and moves the focus fails, and so does one that shifts the grid's column on the way
    // out.
    case Outcome::NextControl:
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(s.memo->toPlainText(), QString("linha"));
        if (start == "grid")
            QCOMPARE(s.grid->currentIndex().column(), endColumn);
        break;
    case Outcome::LineBreak:
        QCOMPARE(QApplication::focusWidget(), control);
        QCOMPARE(s.memo->toPlainText(), QString("linha\n"));
        break;
    }
}

void TestBaseForms::escapeGoesThroughB_Sair_data()
{
    QTest::addColumn<bool>("five");
    QTest::newRow("TF_Single_Form") << false;
    QTest::newRow("TF_Single_Form5") << true;
}

void TestBaseForms::escapeGoesThroughB_Sair()
{
    QFETCH(bool, five);
    db::Query query(Database1());
    // The two GuardedExit classes share no base that knows asked and allow, so the row's flag
    // chooses the type here and the same flag must choose the casts below; a mismatch would be
    // undefined behaviour.
    Screen s = buildScreen(five ? FormFactory([] { return new GuardedExit<TF_Single_Form5>; })
                                : FormFactory([] { return new GuardedExit<TF_Single_Form>; }),
                           GridKind::Plain, query);
    auto *form = s.form.get();
    auto asked = [&] {
        return five ? static_cast<GuardedExit<TF_Single_Form5> *>(form)->asked
                    : static_cast<GuardedExit<TF_Single_Form> *>(form)->asked;
    };
    auto allow = [&] {
        if (five)
            static_cast<GuardedExit<TF_Single_Form5> *>(form)->allow = true;
        else
            static_cast<GuardedExit<TF_Single_Form> *>(form)->allow = true;
    };
    QVERIFY(showActive(form));

    // From a control and from the grid: the override is asked and keeps the window.
    s.first->setFocus();
    QTest::keyClick(s.first, Qt::Key_Escape);
    // Exactly 1, not at least 1: a key handled both by the menu entry's shortcut and by another
    // path would bring the count to 2.
    QCOMPARE(asked(), 1);
    QVERIFY(form->isVisible());
    s.grid->setFocus();
    QTest::keyClick(s.grid, Qt::Key_Escape);
    QCOMPARE(asked(), 2);
    QVERIFY(form->isVisible());

    allow();
    // The key is sent to the memo although the grid was given the focus, so a third kind of
    // control is covered. The form is still read after closing, so closing may hide it but not
    // delete it; s.form remains the owner.
    QTest::keyClick(s.memo, Qt::Key_Escape);
    QCOMPARE(asked(), 3);
    QVERIFY(!form->isVisible());
}

void TestBaseForms::namedMessages()
{
    FormWithMessages form;
    QCOMPARE(form.IDS("IDS_1"), QString("Dados alterados. Deseja gravar o registro?"));
    QCOMPARE(form.IDS("IDS_0"), QString("Deseja excluir registro?"));
    QCOMPARE(form.IDS("IDS_2", "padrão"), QString("padrão"));
    QCOMPARE(TF_Single_Form5().IDS("IDS_0"), QString());
}

void TestBaseForms::pendingMessagesRunOnCreation_data()
{
    QTest::addColumn<FormFactory>("make");
    QTest::newRow("TF_Single_Form") << factory<TF_Single_Form>();
    QTest::newRow("TF_Single_Form5") << factory<TF_Single_Form5>();
}

void TestBaseForms::pendingMessagesRunOnCreation()
{
    QFETCH(FormFactory, make);
    bool ran = false;
    // A queued call runs only when events are processed, and nothing between here and the check
    // does that except the form's construction. So ran becomes true only if the constructor itself
    // handles the pending events.
    QMetaObject::invokeMethod(qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    std::unique_ptr<FormBase> form(make());
    QVERIFY(ran);
}

void TestBaseForms::localizaEndsPendingEdit()
{
    db::Query query(Database1());
    Screen s = buildScreen(factory<TF_Consult_Form5>(), GridKind::Plain, query);
    auto *form = static_cast<TF_Consult_Form5 *>(s.form.get());
    QVERIFY(showActive(form));
    const QModelIndex cell = s.grid->model()->index(1, 1);
    s.grid->setFocus();
    s.grid->setCurrentIndex(cell);
    s.grid->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "42");
    QCOMPARE(cell.data().toString(), QString("4"));   // still only in the editor

    // The button takes no focus, so it is up to the form to commit the "42" from the editor.
    // Afterwards no control may keep the focus: it is either nowhere or on the form itself.
    QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
    QCOMPARE(cell.data().toString(), QString("42"));
    QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == form);
}

void TestBaseForms::permissions_data()
{
    QTest::addColumn<QString>("setup");   // run on the buyer's session
    QTest::addColumn<bool>("noInsert");
    QTest::addColumn<bool>("noUpdate");
    QTest::addColumn<bool>("noDelete");

    // First row: no screen loaded yet in this session.
    QTest::newRow("nothing set: Null grants") << "SELECT 1" << false << false << false;
    QTest::newRow("screen without a row") << "SELECT pkg_velta.set_tela('F_SEM_REGRA')" << false << false << false;
    QTest::newRow("row denying insert and delete") << "SELECT pkg_velta.set_tela('F_TESTE_PERMISSAO')" << true
                                                   << false << true;
    QTest::newRow("row denying everything") << "SELECT pkg_velta.set_tela('F_TESTE_LEITURA')" << true << true
                                            << true;
    // The stored values are 2, -1 and 0, and none of them denies: only 1 counts as a refusal.
    QTest::newRow("other values grant") << "SELECT pkg_velta.set_tela('F_TESTE_OUTROS_VALORES')" << false << false
                                        << false;
    // The flags are the server's: session settings do not change them.
    QTest::newRow("settings change nothing") << "SELECT pkg_velta.set_tela('F_TESTE_LEITURA'), "
                                                "set_config('velta.no_insert', '0', false), "
                                                "set_config('velta.no_update', '0', false), "
                                                "set_config('velta.no_delete', '0', false)"
                                             << true << true << true;
}

void TestBaseForms::permissions()
{
    QFETCH(QString, setup);
    QFETCH(bool, noInsert);
    QFETCH(bool, noUpdate);
    QFETCH(bool, noDelete);
    testsupport::adminExec(m_db, "INSERT INTO velta.permissao_tela (usuario, tela, no_insert, no_update, no_delete) "
                                 "VALUES ('MSILVA', 'F_TESTE_PERMISSAO', 1, 0, 1), "
                                 "('MSILVA', 'F_TESTE_LEITURA', 1, 1, 1), "
                                 "('MSILVA', 'F_TESTE_OUTROS_VALORES', 2, -1, 0) ON CONFLICT DO NOTHING");
    // The setup runs on the session that LePermissoes reads, and that session outlives the row: a
    // screen set here is still set when the next row starts. That is why the row with no screen
    // has to come first.
    Database1().exec(setup);
    const Permissoes p = LePermissoes();
    QCOMPARE(p.NO_Insert, noInsert);
    QCOMPARE(p.NO_Update, noUpdate);
    QCOMPARE(p.NO_Delete, noDelete);
}

void TestBaseForms::cliqueTituloTwiceReopens()
{
    db::Query query(Database1());   // outlives the grid that shows it
    TF_Consult_Form5 form;
    // The text has two lines, and the checks below work on the query's lines. With :minimo at 1
    // the row with codigo 1 drops out, leaving 2, 3 and 4.
    query.setSql(QStringLiteral("SELECT * FROM (VALUES (1, 'Parafuso'), (2, 'Arruela'), (3, 'Porca'), (4, 'Broca'))"
                                " v(codigo, nome)\nWHERE codigo > :minimo"));
    query.param(QStringLiteral("minimo")).setAsInteger(1);
    query.open();
    auto *grid = new ui::DataGrid(form.clientArea());
    grid->setDataSet(&query);
    QObject::connect(grid, &ui::DataGrid::titleClicked, &form,
                     [&form, grid](int column, const QString &) { form.CliqueTitulo(grid, column); });
    QVERIFY(showActive(&form));

    const int nome = grid->dataModel()->columnOf(QStringLiteral("nome"));
    QVERIFY(nome >= 0);
    auto clickTitle = [grid](int column) {
        // A point 5 pixels inside the section and half way down keeps the click off the section's
        // border, where a header starts a resize instead of reporting a click.
        QHeaderView *h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    };
    auto names = [&query] {
        QStringList out;
        for (query.first(); !query.eof(); query.next())
            out << query.field(QStringLiteral("nome")).asString();
        return out;
    };

    clickTitle(nome);
    QVERIFY(query.active());
    QCOMPARE(names(), (QStringList{"Arruela", "Broca", "Porca"}));
    clickTitle(nome);
    QVERIFY(query.active());
    // The second click has to replace what the first one wrote: a rewrite that only appended would
    // leave two marker lines, or two ORDER BY lines, in the text.
    QCOMPARE(query.sql().filter("/* Clausula ORDER BY */").size(), 1);
    QCOMPARE(query.sql().filter("ORDER BY \"").size(), 1);
    QCOMPARE(query.sql().filter("/* Clausula WHERE */").size(), 1);
    QCOMPARE(names(), (QStringList{"Arruela", "Broca", "Porca"}));   // :minimo kept its value

    form.resize(560, 220);
    form.grab().save(QStringLiteral("/tmp/tf_consult_form5.png"));
    clickTitle(grid->dataModel()->columnOf(QStringLiteral("codigo")));
    QCOMPARE(query.sql().last(), QString("ORDER BY \"codigo\""));
    QCOMPARE(names(), (QStringList{"Arruela", "Porca", "Broca"}));
}

void TestBaseForms::languageSwitch()
{
    // The dispatcher belongs to the shared data module, so a language left set would carry on into
    // whatever runs next; the test ends by going back to Portuguese.
    LanguageDispatcher *dispatcher = DataModule_Library->siLangDispatcher_Main;
    TF_Consult_Form5 consult;
    TF_Single_Form single;
    QVERIFY(showActive(&consult));
    QCOMPARE(consult.B_Localiza->text(), QString("&Localizar"));

    // Qt posts the change to every window.
    dispatcher->setActiveLanguage(LanguageDispatcher::English);
    // The change arrives as a posted event, so the first check has to run the event loop until the
    // text turns up. The plain comparisons after it count on the other windows having been reached
    // in the same pass.
    QTRY_COMPARE(consult.B_Localiza->text(), QString("&Find"));
    QCOMPARE(consult.B_Sair->toolTip(), QString("Close the window"));
    QCOMPARE(consult.findChild<QAction *>("Sair1")->text(), QString("E&xit"));
    QCOMPARE(single.windowTitle(), QString("<Insert a Title>"));
    QCOMPARE(single.B_Sair->toolTip(), QString("Close the screen"));
    // A placeholder name, not a text.
    QCOMPARE(consult.windowTitle(), QString("F_Consult_Form5"));
    {
        TF_Single_Form5 later;   // windows created afterwards start in the language
        QCOMPARE(later.B_Sair->toolTip(), QString("Close the screen"));
    }

    dispatcher->setActiveLanguage(LanguageDispatcher::Spanish);
    QTRY_COMPARE(consult.B_Sair->toolTip(), QString("Cerrar la ventana"));
    QCOMPARE(single.windowTitle(), QString("<Insertar un Título>"));

    // Back in Portuguese, the first base gets its own texts again, "&Salir" among them, just as
    // the components test expects; the switch must not make the bases uniform.
    dispatcher->setActiveLanguage(LanguageDispatcher::Portuguese);
    QTRY_COMPARE(consult.B_Sair->toolTip(), QString("Fechar a janela"));
    QCOMPARE(consult.B_Localiza->text(), QString("&Localizar"));
    QCOMPARE(single.findChild<QAction *>("Sair1")->text(), QString("&Salir"));
}

QTEST_MAIN(TestBaseForms)
#include "tst_base_forms.moc"
