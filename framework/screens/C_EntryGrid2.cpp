#include "framework/screens/C_EntryGrid2.h"

#include "framework/filter/C_FiltroGlobal.h"

#include "framework/forms/ToolBar.h"
#include "library/Reordenacao.h"
#include "library/WaitCursor.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {

// The current row's values become the fresh ones, as if read from the
// server: nothing is written, and the row is not left as a pending change.
void substituiLinhaCorrente(db::Query &main, db::Query &fresca)
{
    // Forgetting the row's change below would forget other pending rows too.
    if (main.updatesPending())
        throw db::Error(QCoreApplication::translate("TF_EntryGrid2",
                                                    "%1: grave ou cancele as alterações pendentes antes de "
                                                    "atualizar uma linha")
                            .arg(main.name));
    const QScopedValueRollback<bool> emMemoria(main.cachedUpdates, true);
    main.edit();
    try {
        const int n = std::min(main.fieldCount(), fresca.fieldCount());
        for (int i = 0; i < n; ++i)
            main.field(i).setValue(fresca.field(i).value());
        main.post();
    } catch (...) {
        main.cancel();
        throw;
    }
    main.commitUpdates();
}

// A sort chosen by a title click is kept by the next filter of the screen
// whose filtered query this is.
void lembraOrdem(const ui::DataGrid *grid, const db::Query &query, const QString &campo)
{
    auto *tela = qobject_cast<TF_EntryGrid2 *>(grid->window());
    if (tela && tela->MainTableFiltro == &query)
        tela->ULTIMO_ORDER_BY_Filtro = velta::CampoCitado(campo);
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget *parent) : EntryGridBase(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    setEnterRule(EnterList2);
    m_mainTableViva = new db::DataLink(this);
    buildToolBar(67, false);
    adicionaBotoesEdicao();
    ToolBar1->addDivider();
    adicionaBotoesFiltro();
    B_Print->setEnabled(false); // the screen enables or hides it
    ToolBar1->addDivider();
    adicionaSair();
    montaMenu();
    traduz();
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // MainTable usually belongs to the subclass, which is gone by now.
    if (MainTable && m_mainTableViva->query() == MainTable)
        MainTable->close();
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    if (!m_sqlInicialTomado && MainTableFiltro) {
        SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
        m_sqlInicialTomado = true;
    }
    letPendingMessagesRun();
    lePermissoes();
    B_Novo->setEnabled(!NO_Insert);
    // Without the update right the record still opens, read-only.
    traduz();
    B_Exclui->setEnabled(!NO_Delete);
    sincronizaMenu();
    if (MainTable) {
        m_mainTableViva->setQuery(MainTable);
        MainTable->open();
    }
}

void TF_EntryGrid2::B_FiltroClick()
{
    filtra(false, ULTIMA_CONDICAO_EXTRA);
}

void TF_EntryGrid2::AplicaFiltro(const QString &condicaoExtra)
{
    filtra(true, condicaoExtra);
}

void TF_EntryGrid2::filtra(bool oculto, const QString &condicaoExtra)
{
    if (!MainTableFiltro)
        return;
    db::Query &alvo = *MainTableFiltro;
    const QString anterior = alvo.sqlText();
    QString novo, criterio, ordem;
    QList<ParametroFiltro> valores;
    {
        TF_FiltroGlobal dialogo(this);
        dialogo.SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dialogo.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
        dialogo.CONDICAO_EXTRA = condicaoExtra;
        dialogo.SetOrdemSelecionada(ULTIMO_ORDER_BY_Filtro);
        // Cancelled, the dialog answers the query's own text; refused while
        // hidden, it has told the user and ends this action.
        novo = dialogo.Filtro(alvo, oculto);
        criterio = dialogo.MemoWhere->toPlainText();
        ordem = dialogo.OrdemSelecionada();
        valores = dialogo.ParametersValues;
    }
    if (novo.compare(anterior, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    if (oculto)
        ULTIMA_CONDICAO_EXTRA = condicaoExtra;
    velta::WaitCursor cursor;
    alvo.setSql(novo);
    TF_FiltroGlobal::AplicaParametros(alvo, valores);
    alvo.open();
}

void TF_EntryGrid2::AtualizaValueFields(const QString &colunaChave)
{
    if (!MainTable || !MainTable->active() || MainTable->recNo() < 0)
        return;
    db::Query &main = *MainTable;
    db::Query fresca(main.database());
    fresca.name = QStringLiteral("AtualizaValueFields");
    // The line break keeps a comment at the end of the statement from hiding the rest.
    fresca.setSqlLines({QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro, QStringLiteral(" ) X"),
                        QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :pChaveUnica")});
    db::Params &params = fresca.params();
    const db::Params &originais = main.params();
    for (int i = 0; i < params.count(); ++i) {
        db::Param &p = params.at(i);
        if (p.name().compare(QLatin1String("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            const db::Field &chave = main.field(colunaChave);
            p.setType(chave.type());
            p.setValue(chave.value());
        } else if (i < originais.count()) {
            p.setType(originais.at(i).type());
            p.setValue(originais.at(i).value());
        }
    }
    fresca.open();
    if (!fresca.isEmpty())
        substituiLinhaCorrente(main, fresca);
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DataGrid *grid, int column)
{
    if (!grid || !grid->query() || column < 0 || column >= grid->dataModel()->columnCount())
        return;
    db::Query &query = *grid->query();
    const QString campo = velta::NomeCampoReal(query, grid->dataModel()->column(column).field);
    velta::Reordena(query, {velta::FormaReordenacao::Envolvida, campo, velta::DirecaoReordenacao::Alterna});
    lembraOrdem(grid, query, campo);
}

void CliqueTituloGrid(ui::DataGrid *grid, int column)
{
    if (!grid || !grid->query() || column < 0 || column >= grid->dataModel()->columnCount())
        return;
    db::Query &query = *grid->query();
    const QString campo = velta::NomeCampoReal(query, grid->dataModel()->column(column).field);
    velta::Reordena(query, {velta::FormaReordenacao::Envolvida, campo});
    lembraOrdem(grid, query, campo);
}

QString TF_EntryGrid2::prefixoListagem() const
{
    // This base has no translation of its own: the title is Portuguese in every language.
    return QStringLiteral("Listagem ");
}

void TF_EntryGrid2::retranslateUi()
{
    EntryGridBase::retranslateUi();
    traduz();
}

void TF_EntryGrid2::traduz()
{
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Sair->setToolTip(tr("Fechar a tela"));
}
