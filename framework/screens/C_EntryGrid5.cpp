/*
 * Builds a list screen around its own query: toolbar, permission-aware buttons, sorting by column
 * and a filter dialog whose conditions are remembered between calls. FormShow opens the criteria
 * table, reads the permissions and then opens MainTable, whose open, post and delete events lead
 * back to Ativa_Desativa_Botoes. Filtering copies the remembered criteria into a fresh dialog,
 * lets it work on MainTable, and copies them back when it ends with OK. The sort methods rewrite
 * the statement behind the grid they are given.
 */
#include "framework/screens/C_EntryGrid5.h"

#include "framework/filter/C_FiltroGlobal2.h"
#include "library/ErrorGuard.h"
#include "library/Reordenacao.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Rows of one criteria table into another with the same columns: the
// target is reopened empty, then each row is appended field by field.
void copiaCriterios(db::Query &de, db::Query &para)
{
    para.close();
    para.open();
    // A source that is not open still leaves the target open and empty.
    if (!de.active())
        return;
    for (de.first(); !de.eof(); de.next()) {
        para.append();
        // Fields pair up by position, not by name, so both statements must list their columns in
        // the same order; surplus columns on either side are skipped.
        const int n = std::min(de.fieldCount(), para.fieldCount());
        for (int i = 0; i < n; ++i)
            para.field(i).setValue(de.field(i).value());
        para.post();
    }
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget *parent)
    : EntryGridBase(parent), MainTable(Database1()), UPD_MainTable(Database1()),
      Q_Criterio_Filtro2(Database1()), Upd_Criterio(Database1())
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    buildToolBar(70, false);
    // The toolbar strip sits inside a top panel of its own.
    Template_Panel1 = new QFrame(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    auto *topo = new QVBoxLayout(Template_Panel1);
    topo->setContentsMargins(0, 0, 0, 0);
    topo->setSpacing(0);
    // The strip leaves the form's layout before it enters the panel's, so that one layout manages
    // it. The cast below relies on the form's layout being a QVBoxLayout.
    layout()->removeWidget(Panel_ToolBar);
    topo->addWidget(Panel_ToolBar);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, Template_Panel1);

    ToolBar1->addSeparator();
    adicionaBotoesEdicao();
    ToolBar1->addDivider();
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"));
    B_Pesquisa_Principal = ToolBar1->addButton(QStringLiteral("B_Pesquisa_Principal"));
    B_Pesquisa_Principal->hide();
    ToolBar1->addDivider();
    adicionaBotoesFiltro();
    ToolBar1->addDivider();
    adicionaSair();
    montaMenu();
    connect(B_Localiza, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_LocalizaClick(); }));

    MainTable.name = QStringLiteral("MainTable");
    MainTable.cachedUpdates = true;
    MainTable.setUpdateObject(&UPD_MainTable);
    // The lambdas call virtual methods when the event fires, so a subclass override is reached
    // although the hooks are set in this constructor.
    MainTable.afterOpen = [this](db::Query &) { MainTableAfterOpen(); };
    MainTable.afterPost = [this](db::Query &) { MainTableAfterPost(); };
    MainTable.afterDelete = [this](db::Query &) { MainTableAfterDelete(); };

    Q_Criterio_Filtro2.name = QStringLiteral("Q_Criterio_Filtro2");
    // The layout of the filter dialog's own criteria table, so rows copy by position.
    Q_Criterio_Filtro2.setSql(QString::fromLatin1(TF_FiltroGlobal2::SQL_CRITERIO));
    Q_Criterio_Filtro2.cachedUpdates = true;
    Q_Criterio_Filtro2.setUpdateObject(&Upd_Criterio);
    // The criteria are edited in memory and never written.
    Upd_Criterio.modifySql = QStringLiteral("/* inserido para permitir alterar */");
    Upd_Criterio.insertSql = QStringLiteral("/* inserido para permitir inserir */");
    Upd_Criterio.deleteSql = QStringLiteral("/* inserido para permitir excluir */");

    traduz();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Members are destroyed in reverse order, UPD_MainTable before MainTable; closing here ends
    // the query while its update object still exists.
    MainTable.close();
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2.open();
    letPendingMessagesRun();
    // Opening MainTable fires MainTableAfterOpen, which already uses NO_Insert and NO_Delete, so
    // the permissions come first.
    lePermissoes();
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // A closed query and a negative record number both count as having no current row.
    const bool temRegistro = MainTable.active() && MainTable.recNo() >= 0;
    // A button the screen hid keeps its state.
    auto ajusta = [this](QToolButton *botao, bool habilita) {
        // isVisibleTo ignores whether the form itself is on screen yet, so the test also works
        // before the window is shown.
        if (botao->isVisibleTo(this))
            botao->setEnabled(habilita);
    };
    // NO_Update plays no part here. With a current row and NO_Delete set, B_Altera and B_Print are
    // enabled and B_Exclui is disabled.
    ajusta(B_Altera, temRegistro);
    ajusta(B_Print, temRegistro);
    ajusta(B_Exclui, temRegistro && !NO_Delete);
    sincronizaMenu();
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::CliqueTitulo(ui::DataGrid *grid, int column)
{
    if (!grid || !grid->query() || column < 0 || column >= grid->dataModel()->columnCount())
        return;
    velta::Reordena(*grid->query(),
                    {velta::FormaReordenacao::Marcadores, grid->dataModel()->column(column).field});
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::DataGrid *view, int column)
{
    if (!view || !view->query() || column < 0 || column >= view->dataModel()->columnCount())
        return;
    db::Query &query = *view->query();
    QHeaderView *header = view->horizontalHeader();
    // If column 2 shows ascending, a call for 2 sorts descending and the next call for 2 ascending
    // again; a call for column 3 starts ascending. The indicator is the only memory of the
    // direction, and it changes after Reordena, so a sort that throws leaves it as it was.
    const bool ascendente =
        header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder;
    velta::Reordena(query, {velta::FormaReordenacao::Marcadores, view->dataModel()->column(column).field,
                            ascendente ? velta::DirecaoReordenacao::Desc : velta::DirecaoReordenacao::Asc});
    // The view shows the order the statement now has.
    header->setSortIndicator(column, ascendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // A control focused in another window is left alone.
    if (QWidget *ativo = QApplication::focusWidget(); ativo && ativo->window() == this)
        ativo->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    // The dialog lives for this call only, also when it fails.
    std::unique_ptr<TF_FiltroGlobal2> dialogo(new TF_FiltroGlobal2(this));
    // Declared after the dialog's owner and therefore undone first: F_FiltroGlobal2 gets its
    // former value back before the dialog is deleted.
    const QScopedValueRollback<TF_FiltroGlobal2 *> aberto(F_FiltroGlobal2, dialogo.get());
    copiaCriterios(Q_Criterio_Filtro2, *dialogo->Q_Criterio);
    dialogo->Filtro(MainTable);
    // Without OK the dialog's edits go away with it, and the next call starts from the conditions
    // remembered before.
    if (dialogo->OK)
        copiaCriterios(*dialogo->Q_Criterio, Q_Criterio_Filtro2);
}

QString TF_EntryGrid5::prefixoListagem() const
{
    return IDS("IDS_0", QStringLiteral("Listagem "));
}

FormBase::NamedMessages TF_EntryGrid5::namedMessages() const
{
    static const NamedMessage mensagens[] = {
        {"IDS_0", QT_TRANSLATE_NOOP("TF_EntryGrid5", "Listagem ")},
    };
    return {"TF_EntryGrid5", mensagens};
}

void TF_EntryGrid5::closeEvent(QCloseEvent *event)
{
    EntryGridBase::closeEvent(event);
    // A refused close keeps the remembered conditions; an accepted one drops them, and FormShow
    // opens the table again.
    if (event->isAccepted())
        Q_Criterio_Filtro2.close();
}

void TF_EntryGrid5::retranslateUi()
{
    EntryGridBase::retranslateUi();
    // Runs after the base class so that the texts set here have the last word.
    traduz();
}

void TF_EntryGrid5::traduz()
{
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    B_Pesquisa_Principal->setText(tr("&Pesquisa"));
}
