/*
 * Lets the user pick one row of a statement in a modal dialog and returns a column of it. The base
 * builds the tool bar, the panel, the grid and their shortcuts, and creates the query on demand;
 * the derived dialog adds the word, the three match modes and the pattern bound to the statement.
 * Open shows and fills the dialog, runs it, and copies the chosen row into Results before the
 * query is closed. After that GetResults works from the copy alone.
 */
#include "framework/search/C_PesquisaGlobal.h"

#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "library/WaitCursor.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

namespace {

// Compares addresses, so it is true just for the very same connection object. A detached query
// counts as not linked, which makes Query() build a new one.
bool ligadaA(const db::Query &query, const db::Database &database)
{
    // A query whose connection was destroyed is detached and says so by throwing.
    try {
        return &query.database() == &database;
    } catch (const db::Error &) {
        return false;
    }
}

} // namespace

// The derived constructor fills Panel1 afterwards. Nothing here may call Query(): the connection
// may not exist yet, and preparaQuery would not reach the derived class during base construction.
PesquisaBase::PesquisaBase(QWidget *parent, int larguraBotao) : FormBase(parent)
{
    setBorder(true, false);
    setWindowTitle(QStringLiteral("Pesquisa "));
    buildToolBar(larguraBotao, false);
    buildOkCancel(B_OK, B_Cancela);
    ToolBar1->addSeparator();
    B_Tabela = ToolBar1->addButton(QStringLiteral("B_Tabela"));
    B_Tabela->setText(QStringLiteral("&Tabela"));
    B_Tabela->hide();

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->dataModel()->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1->dataModel()->setReadOnly(true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEnterKey(ui::DataGrid::EnterKey::None); // Enter chooses the row
    DBGrid1->setProperty("plainGrid", true);
    QFont titulos = DBGrid1->horizontalHeader()->font();
    titulos.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titulos);
    // The stretch gives the grid the spare height, including the panel's place when that is
    // hidden.
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = menuDe(DBGrid1, QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addAction(QStringLiteral("&Pesquisar"));
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    OK1->setObjectName(QStringLiteral("OK1"));
    // Qt treats the main Enter key and the keypad's as two keys, so both are listed.
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Limiting the shortcuts to the grid leaves Enter free in the search panel, where it must
    // start a search instead of closing the dialog.
    for (QAction *a : {Pesquisar1, OK1, Cancela1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(a);
    }
    // Esc cancels wherever the focus is.
    Cancela1->setShortcutContext(Qt::WindowShortcut);

    connect(B_OK, &QToolButton::clicked, this, [this] { accept(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { reject(); });
    connect(OK1, &QAction::triggered, this, [this] { accept(); });
    connect(Cancela1, &QAction::triggered, this, [this] { reject(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    connect(Pesquisar1, &QAction::triggered, this, velta::guard(this, [this](auto &&...) { pesquisa(); }));
    // The signal also brings the column's index, which is dropped: sorting goes by field name.
    connect(DBGrid1, &ui::DataGrid::titleClicked, this,
            velta::guard(this, [this](int, const QString &campo) { ordena(campo); }));
    resize(560, 400);
}

// Defined here because unique_ptr needs the complete db::Query to delete it, and the header only
// declares that class.
PesquisaBase::~PesquisaBase() = default;

QMenu *PesquisaBase::menuDe(QWidget *dono, const QString &nome)
{
    auto *menu = new QMenu(dono);
    menu->setObjectName(nome);
    dono->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area (the grid) reports the position in its viewport.
    auto *area = qobject_cast<QAbstractScrollArea *>(dono);
    QWidget *origem = area ? area->viewport() : dono;
    // The menu is the context object, so the connection ends with it.
    connect(dono, &QWidget::customContextMenuRequested, menu,
            [origem, menu](const QPoint &p) { menu->popup(origem->mapToGlobal(p)); });
    return menu;
}

// Makes the query on first use and again whenever the connection object has changed. A new query
// carries over neither the statement nor the parameters of the old one, and references to the old
// one become invalid.
db::Query &PesquisaBase::Query()
{
    db::Database &database = Database1();
    if (!m_query || !ligadaA(*m_query, database)) {
        // The grid lets go first, since the assignment below destroys the query it may still be
        // showing.
        DBGrid1->setDataSet(nullptr);
        m_query = std::make_unique<db::Query>(database);
        m_query->name = QStringLiteral("Query");
        preparaQuery(*m_query);
        DBGrid1->setDataSet(m_query.get());
    }
    return *m_query;
}

// Runs on normal return and on an exception alike. The query must outlive this object, which holds
// just a reference.
PesquisaBase::FechaQuery::~FechaQuery()
{
    query.close();
}

QVariant PesquisaBase::valorDaColuna(int coluna)
{
    // Columns count from 1 and fields from 0, so column 1 reads field(0). A closed or empty query,
    // or a column out of range, gives Null instead of an error.
    db::Query &q = Query();
    if (!q.active() || q.isEmpty() || coluna < 1 || coluna > q.fieldCount())
        return QVariant();
    return q.field(coluna - 1).value();
}

// ---------------------------------------------------------------------------

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : PesquisaBase(parent, 60)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));

    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Push buttons in a dialog are auto-default and would take Enter; this leaves the key to the
    // shortcuts of the grid and the panel.
    B_Pesquisa->setAutoDefault(false);

    // Holds the address of each member pointer, so that the loop can create the button and store
    // it in its member.
    struct Modo {
        QRadioButton **botao;
        const char *nome, *texto, *dica;
    };
    const Modo modos[] = {
        {&RadioButton1, "RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa"},
        {&RadioButton2, "RadioButton2", "Iniciado por",
         "Considera o início do campo para executar a pesquisa"},
        {&RadioButton3, "RadioButton3", "Finalizado por",
         "Considera o final do campo para executar a pesquisa"},
    };
    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(Label1);
    for (const Modo &m : modos) {
        *m.botao = new QRadioButton(QString::fromUtf8(m.texto), Panel1);
        (*m.botao)->setObjectName(QString::fromLatin1(m.nome));
        (*m.botao)->setToolTip(QString::fromUtf8(m.dica));
        linha1->addWidget(*m.botao);
    }
    linha1->addStretch(1);
    RadioButton1->setChecked(true);
    auto *linha2 = new QHBoxLayout;
    linha2->addWidget(Word_Search, 1);
    linha2->addWidget(B_Pesquisa);
    auto *painel = new QVBoxLayout(Panel1);
    painel->addLayout(linha1);
    painel->addLayout(linha2);

    PopupMenu2 = menuDe(Panel1, QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addAction(QStringLiteral("&Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The counterpart of OK1: Enter searches while the focus is in the panel and accepts while it
    // is in the grid.
    Localizar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Panel1->addAction(Localizar1);

    const auto busca = velta::guard(this, [this](auto &&...) { B_PesquisaClick(); });
    connect(B_Pesquisa, &QPushButton::clicked, this, busca);
    connect(Localizar1, &QAction::triggered, this, busca);
}

// For " silva " the result is "SILVA%" with button 2, "%SILVA" with 3 and "%SILVA%" with any other
// number. The word is upper-cased, so the statement has to compare upper-case text. An empty word
// leaves just the percent signs.
QString TF_PesquisaGlobal::padrao(const QString &palavra, int botao)
{
    const QString p = palavra.trimmed().toUpper();
    switch (botao) {
    case 2:
        return p + QLatin1Char('%');
    case 3:
        return QLatin1Char('%') + p;
    default:
        return QLatin1Char('%') + p + QLatin1Char('%');
    }
}

// Sets the parameter only; the rows change when the query is next opened.
void TF_PesquisaGlobal::ligaPalavra()
{
    const int botao = RadioButton2->isChecked() ? 2 : RadioButton3->isChecked() ? 3 : 1;
    Query().param(QStringLiteral("WordSearch")).setAsString(padrao(Word_Search->text(), botao));
}

void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    // Cleared before ligaPalavra reads it, so the first list comes from an empty word. The radio
    // button keeps the choice of the last run.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    // Without the flag the parameter is left alone, as the statement need not have one.
    if (WordSearch) {
        Word_Search->setFocus();
        ligaPalavra();
    } else {
        DBGrid1->setFocus();
    }
    Query().close();
    Query().open();
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    velta::WaitCursor cursor;
    ligaPalavra();
    // Closing and reopening runs the statement again with the new pattern.
    Query().close();
    Query().open();
}

void TF_PesquisaGlobal::ordena(const QString &campo)
{
    OrdenaPorColuna(Query(), campo);
}

QVariant TF_PesquisaGlobal::Open()
{
    // Emptied first, so that after a cancel GetResults returns Null and not a value of an earlier
    // row.
    Results.clear();
    FormShow();
    // Declared after FormShow has opened the query and before the modal run, so each return below
    // closes it.
    FechaQuery fecha{Query()};
    if (exec() != QDialog::Accepted)
        return QVariant();
    db::Query &q = Query();
    if (!q.active() || q.isEmpty())
        return QVariant();
    // The values are copied while the query is still open; fecha closes it on return.
    for (int i = 0; i < q.fieldCount(); ++i)
        Results << q.field(i).value();
    return GetResults(ResultField);
}

QVariant TF_PesquisaGlobal::GetResults(int indice) const
{
    // Index 1 reads Results[0]; 0, a negative index or one past the last column gives Null.
    return indice >= 1 && indice <= Results.size() ? Results[indice - 1] : QVariant();
}
