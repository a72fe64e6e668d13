// The data grid over a real query on the test cluster: display formats,
// editing through the cell editors, check boxes, read-only columns, the
// current row in both directions, posting on row change, footers, Enter.
#include "support/cluster/Cluster.h"
#include "ui/DataGrid.h"
#include "ui/Guard.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

// Brazilian number rules: a full stop groups thousands and a comma marks decimals. init() makes
// this the default locale, so 1234.5 is expected on screen as "1.234,50".
const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);

// Keys as a user types them: each goes to whatever has the focus then, so
// the first key opens the cell editor and the rest land in it.
void typeInto(QWidget *start, const QString &keys)
{
    // The focus is looked up again for every character, because the first key may move it from the
    // grid to a newly opened editor. While nothing has the focus, the keys go to start.
    for (const QChar c : keys) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : start;
        // A '\r' in the string stands for Enter, so "20\r" types 2 and 0 and then commits. Other
        // characters pass through toLatin1(), which gives 0 outside Latin-1, so keep the strings
        // to plain ASCII.
        if (c == QLatin1Char('\r'))
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClick(target, c.toLatin1());
        QApplication::processEvents(); // editors commit Enter through the event loop
    }
}

// TRUNCATE makes the script repeatable before every test. With the query ordered by id, id 1 is
// grid row 0 and id 5 is row 4. Row 2 (ARRUELA) carries the nulls, and many expected values below
// depend on these figures, so a change here means changing them too.
const char *const itemRows = R"(
TRUNCATE item;
INSERT INTO item VALUES
  (1, 'PARAFUSO', 1234.5, 0.12345, 'S', '2024-03-05', '%'),
  (2, 'PORCA', 10, 1.5, 'N', '2024-01-31', '$'),
  (3, 'ARRUELA', NULL, NULL, 'S', NULL, '%'),
  (4, 'BROCA', 99.99, 12, 'N', '2023-12-01', '$'),
  (5, 'LIXA', 0.01, 0.5, 'S', '2024-02-29', '%');
)";

// The order matches both the SELECT list in init() and the vector built by itemColumns(), so one
// number serves as model column and as vector index. Tipo has to stay last: the Enter tests treat
// it as the end of the row.
enum Col { Id, Nome, Valor, Preco, Ativo, Data, Tipo };

// The column set that showGrid() uses by default. Tests that need a variation take this vector and
// alter it before handing it to the grid.
std::vector<ui::Column> itemColumns()
{
    std::vector<ui::Column> c(7);
    c[Id].field = "ID";
    c[Id].caption = "Código";
    c[Id].width = 50;
    c[Id].readOnly = true;
    c[Nome].field = "NOME";
    c[Nome].caption = "Material";
    c[Nome].width = 120;
    // Counts the values that are not null in this column, not the rows; footers() checks this by
    // setting one name to null and expecting the count to drop from 5 to 4.
    c[Nome].footer = ui::Footer::Count;
    c[Nome].footerFormat = "Total:,0";
    c[Valor].field = "VALOR";
    c[Valor].caption = "Valor";
    c[Valor].displayFormat = ",0.00";
    c[Valor].footer = ui::Footer::Sum;
    c[Preco].field = "PRECO";
    c[Preco].caption = "Unitário";
    c[Preco].displayFormat = ",0.00000";
    c[Ativo].field = "ATIVO";
    c[Ativo].caption = "Ativo";
    // The cell shows a box instead of text: "S" is drawn checked and "N" unchecked, and toggling
    // writes the other of the two strings to the field.
    c[Ativo].checkBox = true;
    c[Ativo].checkedValue = "S";
    c[Ativo].uncheckedValue = "N";
    c[Data].field = "DATA";
    c[Data].caption = "Data";
    c[Tipo].field = "TIPO";
    c[Tipo].caption = "Tipo";
    c[Tipo].editor = ui::Editor::ComboBox;
    c[Tipo].items = {"%", "$"};
    return c;
}

// Collects what the guard reports instead of showing it.
struct CapturedErrors {
    QStringList messages;
    // The handler that was installed before, kept so that the destructor can put it back.
    ui::ErrorHandler previous;
    CapturedErrors()
    {
        // The handler captures this, so the object must stay where it was built for as long as the
        // handler is installed.
        previous = ui::setErrorHandler([this](std::exception_ptr e) {
            try {
                // Rethrowing is the way to reach the object behind an exception_ptr. Only types
                // derived from std::exception are caught here; anything else would leave the
                // handler.
                std::rethrow_exception(e);
            } catch (const std::exception &x) {
                messages << QString::fromUtf8(x.what());
            }
        });
    }
    ~CapturedErrors() { ui::setErrorHandler(previous); }
};

} // namespace

// Qt Test runs the private slots: initTestCase() once, then init() and cleanup() around every test
// function and around each row supplied by its _data slot. The database and connection are shared
// by all tests, while the query, update object and grid are made afresh. The members are declared
// in order of dependency, so their destruction in reverse takes the grid before the query and the
// database before the connection.
class TestDataGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void displayTexts_data();
    void displayTexts();
    void fieldsShownWithoutColumnList();
    void cellEditors_data();
    void cellEditors();
    void exactNumbersInTheEditor();
    void checkBoxes();
    void readOnlyCells();
    void currentRowBothWays();
    void leavingARowPostsAndApplies();
    void refusedPostKeepsTheRow();
    void footers();
    void enterKey_data();
    void enterKey();
    void rowsInsertedAndRemoved();
    void titleClickHintsAndColours();

private:
    QString m_dbName;
    std::unique_ptr<testsupport::Connection> m_conn;
    std::unique_ptr<db::Database> m_db;
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::UpdateSql> m_update;
    std::unique_ptr<ui::DataGrid> m_grid;

    // Must be called before cell() or any use of m_grid, since init() leaves the grid unset. An
    // empty list makes the grid take its columns from the query's fields.
    void showGrid(std::vector<ui::Column> columns = itemColumns());
    // Rows and columns are those of the model, so hidden columns keep their numbers. Ask for a new
    // index after rows come or go instead of keeping an old one.
    QModelIndex cell(int row, int column) const { return m_grid->dataModel()->index(row, column); }
};

// Creates the database and the table once; the rows are loaded by init(). valor has two decimals
// and preco five, in line with the display formats of their columns.
void TestDataGrid::initTestCase()
{
    m_dbName = testsupport::freshDatabase(QStringLiteral("ui_datagrid"));
    testsupport::adminExec(m_dbName, QStringLiteral(
        "CREATE TABLE item (id integer PRIMARY KEY, nome varchar(40), valor numeric(12,2),"
        " preco numeric(14,5), ativo char(1), data date, tipo varchar(1))"));
    m_conn = std::make_unique<testsupport::Connection>(QStringLiteral("postgres"), m_dbName);
    m_db = std::make_unique<db::Database>();
    // The database works on the handle of m_conn, which is why the connection is kept as a member
    // for the whole run.
    m_db->adopt(m_conn->handle());
}

// Gives each test the same five rows and an open query on the first of them, so no test depends on
// what another one changed.
void TestDataGrid::init()
{
    QLocale::setDefault(ptBR);
    testsupport::adminExec(m_dbName, QString::fromUtf8(itemRows));
    m_query = std::make_unique<db::Query>(*m_db);
    m_query->setSql(QStringLiteral("SELECT id, nome, valor, preco, ativo, data, tipo FROM item ORDER BY id"));
    m_update = std::make_unique<db::UpdateSql>(*m_db);
    // :OLD_id is the key as it was before the edit, while the other parameters take the new
    // values.
    m_update->modifySql = QStringLiteral(
        "UPDATE item SET nome = :nome, valor = :valor, preco = :preco, ativo = :ativo, data = :data,"
        " tipo = :tipo WHERE id = :OLD_id");
    // Posting a row only records the change in the query; the table changes when applyUpdates()
    // runs. Tests can therefore edit and post without touching the server.
    m_query->cachedUpdates = true;
    m_query->setUpdateObject(m_update.get());
    m_query->open();
}

// The grid goes first because it displays the query, and the query goes before the update object
// it was given a pointer to. Hooks and field settings a test put on the query disappear with it.
void TestDataGrid::cleanup()
{
    m_grid.reset();
    m_query.reset();
    m_update.reset();
    QLocale::setDefault(QLocale::c());
}

// Builds a new grid on m_query and waits until its window is active. The wait matters because
// typeInto() and the editor tests find their target through the application's focus widget, which
// needs an active window.
void TestDataGrid::showGrid(std::vector<ui::Column> columns)
{
    m_grid = std::make_unique<ui::DataGrid>();
    m_grid->setDataSet(m_query.get(), std::move(columns));
    m_grid->resize(760, 220);
    m_grid->show();
    m_grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_grid.get()));
    m_grid->setFocus();
}

void TestDataGrid::displayTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");

    // The expected rule: numbers to the right, text and dates to the left, check boxes in the
    // centre. A null amount keeps the alignment of its column.
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("integer without format") << 0 << int(Id) << "1" << right;
    QTest::newRow("text") << 0 << int(Nome) << "PARAFUSO" << left;
    QTest::newRow("grouped amount") << 0 << int(Valor) << "1.234,50" << right;
    QTest::newRow("small amount") << 4 << int(Valor) << "0,01" << right;
    QTest::newRow("null amount") << 2 << int(Valor) << "" << right;
    QTest::newRow("unit price") << 0 << int(Preco) << "0,12345" << right;
    QTest::newRow("date") << 0 << int(Data) << "05/03/2024" << left;
    QTest::newRow("leap day") << 4 << int(Data) << "29/02/2024" << left;
    QTest::newRow("null date") << 2 << int(Data) << "" << left;
    QTest::newRow("check box shows no text") << 0 << int(Ativo) << "" << int(Qt::AlignCenter);
}

void TestDataGrid::displayTexts()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    showGrid();
    const auto *model = m_grid->dataModel();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(model->data(cell(row, column)).toString(), text);
    QCOMPARE(model->data(cell(row, column), Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::Alignment(alignment));
    QCOMPARE(model->headerData(Valor, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    // The column was declared as "PRECO" and is looked up as "preco", so the search must ignore
    // case.
    QCOMPARE(model->columnOf(QStringLiteral("preco")), int(Preco));
}

void TestDataGrid::fieldsShownWithoutColumnList()
{
    // Screens set labels, formats and visibility on the fields when the
    // query opens; a grid without a column list shows what they say.
    m_query->close();
    // The hook has to be in place before open(), as it runs once the fields exist. This is the
    // order a screen uses.
    m_query->afterOpen = [](db::Query &q) {
        q.field("ID").visible = false;
        q.field("VALOR").displayLabel = QStringLiteral("Valor Total");
        // The part after the semicolon formats negative values. The query negates valor, so row 0
        // holds -1234.5 and shows as "(1.234,50)", with brackets in place of the minus sign.
        q.field("VALOR").displayFormat = QStringLiteral("#,##0.00;(#,##0.00)");
    };
    m_query->setSql(QStringLiteral("SELECT id, nome, -valor AS valor FROM item ORDER BY id"));
    m_query->open();
    showGrid({});
    const auto *model = m_grid->dataModel();
    // Three fields less the hidden ID leaves two columns, so nome is now column 0 and valor column
    // 1; the Col numbers do not apply here.
    QCOMPARE(model->columnCount(), 2);
    // No label was set on this field, so the title falls back to the field's name.
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("nome"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor Total"));
    QCOMPARE(model->data(cell(0, 1)).toString(), QStringLiteral("(1.234,50)"));

    // A later format change shows at once; no reopen needed.
    m_query->field("VALOR").displayFormat = QStringLiteral("0.0");
    // The new format has no grouping and no negative section, so the same value now appears with a
    // plain minus sign and one decimal.
    QCOMPARE(model->data(cell(0, 1)).toString(), QStringLiteral("-1234,5"));

    // Reopened on other columns, the grid follows.
    m_query->close();
    // The hook sets ID and VALOR, which the next SELECT does not return, so it is removed before
    // reopening.
    m_query->afterOpen = nullptr;
    m_query->setSql(QStringLiteral("SELECT nome, tipo, data FROM item ORDER BY id"));
    m_query->open();
    // The model pointer fetched before the close is still the one in use; the grid rebuilds its
    // columns inside the same model.
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->data(cell(1, 1)).toString(), QStringLiteral("$"));
}

void TestDataGrid::cellEditors_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("text") << int(Nome) << "PREGO" << QVariant("PREGO");
    // Clearing the editor stores null, not an empty string; the same holds for amounts, which do
    // not become zero.
    QTest::newRow("text emptied is null") << int(Nome) << "" << QVariant();
    // Both decimal signs are accepted in an amount. Although the full stop groups thousands in
    // this locale, "99.5" must be stored as 99.5 and not as 995.
    QTest::newRow("amount, full stop typed") << int(Valor) << "99.5" << QVariant(99.5);
    QTest::newRow("amount, comma typed") << int(Valor) << "-7,25" << QVariant(-7.25);
    QTest::newRow("amount emptied is null") << int(Valor) << "" << QVariant();
    QTest::newRow("drop-down") << int(Tipo) << "$" << QVariant("$");
    // Typed day first, so this is 2 January and not 1 February.
    QTest::newRow("date") << int(Data) << "02/01/2025" << QVariant(QDate(2025, 1, 2));
}

// Edits one cell of row 0 through whatever editor the column opens, commits with Enter and checks
// three things: the stored value, where the current cell went and whether the row was posted.
void TestDataGrid::cellEditors()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    showGrid();
    m_grid->setCurrentIndex(cell(0, column));
    m_grid->edit(cell(0, column));
    // edit() gives the new editor the focus, so the focus widget is the editor. If it is still the
    // grid, no editor was opened.
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != m_grid.get());

    // The type of the editor decides how the value is entered. The checks on "%" and 5 March 2024
    // make sure it opened with row 0's own value before that is replaced.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        QCOMPARE(combo->currentText(), QStringLiteral("%"));
        combo->setCurrentIndex(combo->findText(typed));
    } else if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        QCOMPARE(date->date(), QDate(2024, 3, 5));
        date->setDate(QDate::fromString(typed, QStringLiteral("dd/MM/yyyy")));
    } else {
        auto *line = qobject_cast<QLineEdit *>(editor);
        QVERIFY(line);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, typed);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits and closes through the event loop, so the test has to wait for it.
    QTRY_VERIFY(!m_grid->isEditing());

    // The value reached row 0's field, edited or already posted.
    const QVariant v = m_query->valueAt(0, m_grid->dataModel()->fieldIndex(column));
    // The value is read with valueAt(0, ...) because Enter in Tipo moves the query to row 1, where
    // field() would read the wrong record. Nulls are compared first, since a null converted to
    // double would pass for 0.
    QCOMPARE(v.isNull(), stored.isNull());
    if (!stored.isNull()) {
        if (stored.typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), stored.toDouble());
        else if (stored.typeId() == QMetaType::QDate)
            QCOMPARE(v.toDate(), stored.toDate());
        else
            QCOMPARE(v.toString(), stored.toString());
    }
    // Enter in the editor also moves on: to the next column, or from the
    // last one to the next row, which posts the edit.
    const bool last = column == Tipo;
    // From Valor the current cell becomes Preco in the same row and the query stays in Edit. From
    // Tipo it becomes Id in row 1, and leaving row 0 posts it, hence Browse.
    QCOMPARE(m_grid->currentIndex(), last ? cell(1, Id) : cell(0, column + 1));
    QCOMPARE(m_query->state(), last ? db::State::Browse : db::State::Edit);
}

// A numeric value past a double's digits is shown whole in the editor, a
// glance does not change it, and what is typed is stored digit for digit.
void TestDataGrid::exactNumbersInTheEditor()
{
    // numeric without precision or scale keeps all 24 digits of this value; a double holds about
    // 16.
    testsupport::adminExec(m_dbName,
                           QStringLiteral("DROP TABLE IF EXISTS medida;"
                                          " CREATE TABLE medida (id integer PRIMARY KEY, valor numeric);"
                                          " INSERT INTO medida VALUES (1, 1.23456789012345678901234)"));
    // The WHERE clause also compares the old value, so the update finds its row only if :OLD_valor
    // reaches the server with every digit intact.
    m_update->modifySql =
        QStringLiteral("UPDATE medida SET valor = :valor WHERE id = :OLD_id AND valor = :OLD_valor");
    // With caching off, post() writes straight to the table, where the last check reads the
    // result.
    m_query->cachedUpdates = false;
    m_query->setSql(QStringLiteral("SELECT id, valor FROM medida"));
    m_query->open();
    std::vector<ui::Column> columns(2);
    columns[0].field = "ID";
    columns[0].readOnly = true;
    columns[1].field = "VALOR";
    showGrid(std::move(columns));
    // Opens the editor on the value cell and returns it, or null when the focus is not on a line
    // edit. Each use needs a new call, because the former editor has been closed.
    auto editValue = [this] {
        m_grid->setCurrentIndex(cell(0, 1));
        m_grid->edit(cell(0, 1));
        return qobject_cast<QLineEdit *>(QApplication::focusWidget());
    };

    QLineEdit *line = editValue();
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("1,23456789012345678901234"));
    QTest::keyClick(line, Qt::Key_Escape);
    QTRY_VERIFY(!m_grid->isEditing());
    line = editValue();
    QTest::keyClick(line, Qt::Key_Tab); // left as it was
    QTRY_VERIFY(!m_grid->isEditing());
    // Tab commits the editor, unlike Escape, yet the unchanged text must not put the query into
    // Edit. Otherwise just looking at a long number could rewrite it.
    QCOMPARE(m_query->state(), db::State::Browse);

    line = editValue();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("2,5000000000000000000001"));
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_VERIFY(!m_grid->isEditing());
    // Compared as a decimal, because as a double this value would be indistinguishable from 2.5.
    QCOMPARE(m_query->field(QStringLiteral("VALOR")).asDecimal().toString(), "2.5000000000000000000001");
    m_query->post();
    // Read back as text, so that no conversion on the way can round the digits.
    QCOMPARE(testsupport::adminValue(m_dbName, QStringLiteral("SELECT valor::text FROM medida")).toString(),
             QStringLiteral("2.5000000000000000000001"));
}

void TestDataGrid::checkBoxes()
{
    showGrid();
    auto *model = m_grid->dataModel();
    QCOMPARE(model->data(cell(0, Ativo), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(model->data(cell(1, Ativo), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    // The check box flag is what lets the view accept a click or Space on the cell.
    QVERIFY(model->flags(cell(0, Ativo)) & Qt::ItemIsUserCheckable);

    // A click on the box writes the unchecked value.
    const QRect r = m_grid->visualRect(cell(0, Ativo));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(m_query->recNo(), 0);
    QCOMPARE(m_query->field("ATIVO").asString(), QStringLiteral("N"));
    QCOMPARE(model->data(cell(0, Ativo), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);

    // Space on the focused cell of another row writes the checked value.
    m_grid->setCurrentIndex(cell(1, Ativo));
    QTest::keyClick(m_grid.get(), Qt::Key_Space);
    // Making a cell of row 1 current has already moved the query there, so Space changes the
    // second record.
    QCOMPARE(m_query->recNo(), 1);
    QCOMPARE(m_query->field("ATIVO").asString(), QStringLiteral("S"));
    // Row 0 is no longer the current record, so its value is read by row number. It must have kept
    // the "N" written by the click.
    QCOMPARE(m_query->valueAt(0, m_grid->dataModel()->fieldIndex(Ativo)).toString(), QStringLiteral("N"));
}

void TestDataGrid::readOnlyCells()
{
    showGrid();
    auto *model = m_grid->dataModel();
    QVERIFY(!(model->flags(cell(0, Id)) & Qt::ItemIsEditable));
    // The model refuses the write by itself, even when the view's editors are bypassed.
    QVERIFY(!model->setData(cell(0, Id), 9));
    QVERIFY(model->flags(cell(0, Nome)) & Qt::ItemIsEditable);

    // Screens switch fields read-only at run time (closed participants).
    m_query->field("NOME").readOnly = true;
    // The flags follow the field's current setting, so the change takes effect without rebuilding
    // the grid.
    QVERIFY(!(model->flags(cell(0, Nome)) & Qt::ItemIsEditable));
    m_grid->setCurrentIndex(cell(0, Nome));
    // With no editor opening, the focus stays on the grid and all three letters are sent there;
    // none of them may start an edit.
    typeInto(m_grid.get(), QStringLiteral("XYZ"));
    QVERIFY(!m_grid->isEditing());
    QCOMPARE(m_query->state(), db::State::Browse);
    QCOMPARE(m_query->field("NOME").asString(), QStringLiteral("PARAFUSO"));

    // A read-only grid takes no edits at all.
    m_query->field("NOME").readOnly = false;
    // NOME is writable again at this point, so the refusals that follow come from the model's own
    // switch, which also covers the check boxes.
    model->setReadOnly(true);
    QVERIFY(!model->setData(cell(0, Nome), QStringLiteral("X")));
    QVERIFY(!(model->flags(cell(0, Ativo)) & Qt::ItemIsUserCheckable));
}

// First the query moves and the grid must follow, then a click and a key move the grid and the
// query must follow.
void TestDataGrid::currentRowBothWays()
{
    showGrid();
    QCOMPARE(m_grid->currentIndex().row(), 0);
    m_query->setRecNo(3);
    QCOMPARE(m_grid->currentIndex().row(), 3);
    m_query->first();
    QCOMPARE(m_grid->currentIndex().row(), 0);

    const QRect r = m_grid->visualRect(cell(2, Preco));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(m_query->recNo(), 2);
    QTest::keyClick(m_grid.get(), Qt::Key_Down);
    QCOMPARE(m_query->recNo(), 3);
    // Moving the query keeps the grid's column.
    m_query->prior();
    // The click chose Preco and Down kept it; prior() goes from row 3 back to row 2 and must not
    // reset the column.
    QCOMPARE(m_grid->currentIndex(), cell(2, Preco));
}

void TestDataGrid::leavingARowPostsAndApplies()
{
    showGrid();
    m_grid->setCurrentIndex(cell(1, Valor));
    typeInto(m_grid.get(), QStringLiteral("20\r"));
    // Enter committed 20 and moved on to Preco within the same row, so the record is still being
    // edited and not yet posted.
    QCOMPARE(m_query->state(), db::State::Edit);
    QCOMPARE(m_query->field("VALOR").asFloat(), 20.0);

    // Changing row is what posts: the query returns to Browse on row 2, and row 1 shows the stored
    // 20 in its display format.
    QTest::keyClick(m_grid.get(), Qt::Key_Down);
    QCOMPARE(m_query->state(), db::State::Browse);
    QCOMPARE(m_query->recNo(), 2);
    QCOMPARE(m_grid->dataModel()->data(cell(1, Valor)).toString(), QStringLiteral("20,00"));

    // An open editor left by a click on another row is committed and
    // posted, and the click decides the new cell.
    QCOMPARE(m_grid->currentIndex(), cell(2, Preco));
    // No '\r' this time, so the editor is still open when the mouse is clicked elsewhere.
    typeInto(m_grid.get(), QStringLiteral("5"));
    QVERIFY(m_grid->isEditing());
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, m_grid->visualRect(cell(4, Nome)).center());
    QCOMPARE(m_grid->currentIndex(), cell(4, Nome));
    QCOMPARE(m_query->recNo(), 4);
    QCOMPARE(m_query->state(), db::State::Browse);
    QCOMPARE(m_grid->dataModel()->data(cell(2, Preco)).toString(), QStringLiteral("5,00000"));

    // Both rows have been posted, but only into the cache. applyUpdates() runs the UPDATE for
    // them, and the two SELECTs then find ids 2 and 3, which are grid rows 1 and 2.
    QVERIFY(m_query->updatesPending());
    m_query->applyUpdates();
    m_query->commitUpdates();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT valor FROM item WHERE id = 2")).toDouble(), 20.0);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT preco FROM item WHERE id = 3")).toDouble(), 5.0);
}

// A beforePost hook that throws must stop the move to another row: the message goes to the error
// handler, and query and grid both stay on the row still in Edit.
void TestDataGrid::refusedPostKeepsTheRow()
{
    CapturedErrors errors;
    m_query->beforePost = [](db::Query &q) {
        if (q.field("VALOR").asFloat() < 0)
            throw db::Error(QStringLiteral("Valor negativo não é permitido"));
    };
    showGrid();
    // Written through the model, without an editor, so the refusal comes from the row change
    // alone.
    QVERIFY(m_grid->dataModel()->setData(cell(0, Valor), -1.0));
    QCOMPARE(m_query->state(), db::State::Edit);

    const QRect r = m_grid->visualRect(cell(3, Nome));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(errors.messages, QStringList{QStringLiteral("Valor negativo não é permitido")});
    QCOMPARE(m_query->recNo(), 0);
    QCOMPARE(m_query->state(), db::State::Edit);
    QCOMPARE(m_grid->currentIndex().row(), 0);

    // Corrected, the same move goes through.
    QVERIFY(m_grid->dataModel()->setData(cell(0, Valor), 1.0));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, r.center());
    // Still the one message from the first attempt, so the second move reported nothing.
    QCOMPARE(errors.messages.size(), 1);
    QCOMPARE(m_query->recNo(), 3);
    QCOMPARE(m_query->state(), db::State::Browse);
}

void TestDataGrid::footers()
{
    showGrid();
    auto *model = m_grid->dataModel();
    QVERIFY(m_grid->isFooterVisible());
    // 1234.50 + 10 + 99.99 + 0.01 = 1344.50; the null amount of ARRUELA adds nothing.
    QCOMPARE(model->footerText(Valor), QStringLiteral("1.344,50"));
    QCOMPARE(model->footerText(Nome), QStringLiteral("Total:5"));
    QCOMPARE(model->footerText(Preco), QString());
    QSignalSpy changed(model, &ui::DataSetModel::footerChanged);

    // The pending edit counts before it is posted.
    QVERIFY(model->setData(cell(1, Valor), 20.0));
    QVERIFY(changed.count() > 0);
    // The 10 of row 1 is replaced by 20, so the sum rises by 10 although the row has not been
    // posted.
    QCOMPARE(model->footerText(Valor), QStringLiteral("1.354,50"));
    // Null values are not counted.
    QVERIFY(model->setData(cell(1, Nome), QVariant()));
    QCOMPARE(model->footerText(Nome), QStringLiteral("Total:4"));
    // The amount and the name were changed in the same pending edit of row 1, so one cancel()
    // restores both footers.
    m_query->cancel();
    QCOMPARE(model->footerText(Valor), QStringLiteral("1.344,50"));
    QCOMPARE(model->footerText(Nome), QStringLiteral("Total:5"));

    // Without footer columns there is no footer row.
    std::vector<ui::Column> plain = itemColumns();
    for (auto &c : plain)
        c.footer = ui::Footer::None;
    // Giving the grid a new column list replaces the old one, and the footer row must disappear
    // without a new grid being built.
    m_grid->setDataSet(m_query.get(), plain);
    QVERIFY(!m_grid->isFooterVisible());
}

void TestDataGrid::enterKey_data()
{
    QTest::addColumn<int>("mode");
    // Number of the column to hide, or -1 for none.
    QTest::addColumn<int>("hidden");
    QTest::addColumn<QPoint>("from"); // (column, row)
    QTest::addColumn<QPoint>("to");

    const int nextCell = int(ui::DataGrid::EnterKey::NextCell);
    const int nextColumn = int(ui::DataGrid::EnterKey::NextColumn);
    const int none = int(ui::DataGrid::EnterKey::None);
    QTest::newRow("next column") << nextCell << -1 << QPoint(Nome, 0) << QPoint(Valor, 0);
    QTest::newRow("last column to the next row") << nextCell << -1 << QPoint(Tipo, 0) << QPoint(Id, 1);
    // There is no row after row 4, so the current cell stays where it is.
    QTest::newRow("last cell of the grid stays") << nextCell << -1 << QPoint(Tipo, 4) << QPoint(Tipo, 4);
    QTest::newRow("hidden column skipped") << nextCell << int(Data) << QPoint(Ativo, 2) << QPoint(Tipo, 2);
    // With Tipo hidden, Data is the last visible column, so Enter goes on to Id in row 3.
    QTest::newRow("hidden last column") << nextCell << int(Tipo) << QPoint(Data, 2) << QPoint(Id, 3);
    // NextColumn never leaves the row: from Tipo it returns to Id in row 3, where NextCell would
    // have gone to row 4.
    QTest::newRow("plain grid wraps in the row") << nextColumn << -1 << QPoint(Tipo, 3) << QPoint(Id, 3);
    QTest::newRow("plain grid, middle") << nextColumn << -1 << QPoint(Valor, 3) << QPoint(Preco, 3);
    QTest::newRow("left to the form") << none << -1 << QPoint(Nome, 0) << QPoint(Nome, 0);
}

void TestDataGrid::enterKey()
{
    QFETCH(int, mode);
    QFETCH(int, hidden);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    auto columns = itemColumns();
    if (hidden >= 0)
        columns[size_t(hidden)].visible = false;
    showGrid(columns);
    m_grid->setEnterKey(ui::DataGrid::EnterKey(mode));
    m_grid->setCurrentIndex(cell(from.y(), from.x()));
    QTest::keyClick(m_grid.get(), Qt::Key_Return);
    // A hidden column still has its number in the model, so Tipo is 6 here even when Data is not
    // shown.
    QCOMPARE(m_grid->currentIndex(), cell(to.y(), to.x()));
    QCOMPARE(m_query->recNo(), to.y());
    QVERIFY(!m_grid->isEditing());
}

void TestDataGrid::rowsInsertedAndRemoved()
{
    showGrid();
    using Tester = QAbstractItemModelTester;
    // Watches the model for the rest of the test and turns any inconsistent row signal or index
    // into a test failure.
    Tester tester(m_grid->dataModel(), Tester::FailureReportingMode::QtTest);
    auto *model = m_grid->dataModel();

    m_grid->setColumnWidth(Nome, 200);
    m_query->setRecNo(2);
    m_query->append();
    QCOMPARE(m_grid->columnWidth(Nome), 200); // what the user dragged stays
    QCOMPARE(model->rowCount(), 6);
    // The new record goes to the end, row 5, although row 2 was current before.
    QCOMPARE(m_grid->currentIndex().row(), 5);
    QCOMPARE(model->data(cell(5, Nome)).toString(), QString());
    m_query->cancel();
    QCOMPARE(model->rowCount(), 5);

    m_query->setRecNo(2);
    m_query->deleteRecord();
    QCOMPARE(model->rowCount(), 4);
    // Deleting ARRUELA moves the later rows up by one, so BROCA takes row 2 and the current row
    // number stays the same.
    QCOMPARE(model->data(cell(2, Nome)).toString(), QStringLiteral("BROCA"));
    QCOMPARE(m_grid->currentIndex().row(), 2);
    QCOMPARE(model->footerText(Nome), QStringLiteral("Total:4"));

    // The deletion was only cached, so it can be undone here, and the record returns to its former
    // position.
    m_query->cancelUpdates();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->data(cell(2, Nome)).toString(), QStringLiteral("ARRUELA"));
    m_query->close();
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(!m_grid->currentIndex().isValid());
    m_query->open();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(m_grid->currentIndex().row(), 0);
}

void TestDataGrid::titleClickHintsAndColours()
{
    showGrid();
    QSignalSpy titles(m_grid.get(), &ui::DataGrid::titleClicked);
    QHeaderView *header = m_grid->horizontalHeader();
    // Ten pixels into the section, clear of its left edge, where a press would start resizing the
    // column instead of clicking the title.
    const QPoint title(header->sectionViewportPosition(Valor) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(titles.count(), 1);
    // The signal carries the column number and then the field name as declared in the column list,
    // not the caption.
    QCOMPARE(titles.at(0).at(0).toInt(), int(Valor));
    QCOMPARE(titles.at(0).at(1).toString(), QStringLiteral("VALOR"));

    // Called with model row and column; an empty string means no hint for that cell.
    m_grid->hintFor = [this](int row, int column) {
        if (column != Nome)
            return QString();
        return QStringLiteral("Código: ") + m_grid->dataModel()->data(cell(row, Id)).toString();
    };
    const QRect r = m_grid->visualRect(cell(3, Nome));
    // The tooltip event is sent directly, so the test need not hover and wait. Row 3 holds id 4,
    // hence the expected text.
    QHelpEvent help(QEvent::ToolTip, r.center(), m_grid->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(m_grid->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Código: 4"));

    // Winner colours come from the screen, cell by cell.
    const QColor aqua(0, 255, 255);
    m_grid->dataModel()->cellColors = [&aqua](int row, int column) {
        ui::CellColors c;
        if (row == 1 && column == Valor) {
            c.background = aqua;
            c.foreground = Qt::blue;
        }
        return c;
    };
    const auto *model = m_grid->dataModel();
    QCOMPARE(model->data(cell(1, Valor), Qt::BackgroundRole).value<QColor>(), aqua);
    QCOMPARE(model->data(cell(1, Valor), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    // A cell without a colour of its own returns an invalid value, which leaves the painting to
    // the view's defaults.
    QVERIFY(!model->data(cell(1, Preco), Qt::BackgroundRole).isValid());
    QVERIFY(!model->data(cell(0, Valor), Qt::BackgroundRole).isValid());

    // Rendered: the painted cell carries the colour, the rows alternate.
    m_query->setRecNo(4);
    // Row 4 was made current first, which keeps the selection colour away from rows 0 and 1, where
    // the plain backgrounds are checked.
    const QImage image = m_grid->grab().toImage();
    // grab() pictures the whole widget, header included, while visualRect() counts from the
    // viewport's corner. This offset converts one into the other.
    const QPoint inViewport = m_grid->viewport()->mapTo(m_grid.get(), QPoint(0, 0));
    auto pixel = [&](int row, int column) {
        const QRect c = m_grid->visualRect(cell(row, column)).translated(inViewport);
        // Sampled near the top left corner, inside the cell border and away from the right-aligned
        // numbers.
        return image.pixelColor(c.left() + 3, c.top() + 3);
    };
    const auto &scheme = ui::WindowsStandard::scheme();
    QCOMPARE(pixel(1, Valor), aqua);
    // Row 0 takes contentOdd and row 1 contentEven, as if the rows were counted from 1.
    QCOMPARE(pixel(0, Preco), scheme.contentOdd);
    QCOMPARE(pixel(1, Preco), scheme.contentEven);
    QCOMPARE(pixel(4, Preco), scheme.selection);

    // Saves the picture only when the variable names a directory. That directory must exist,
    // because QImage::save() does not create it.
    if (const QByteArray dir = qgetenv("VELTA_SCREENSHOT_DIR"); !dir.isEmpty())
        image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/datagrid.png"));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include that follows is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
