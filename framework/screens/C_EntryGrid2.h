// List screens on plain grids or table views, filtering through
// TF_FiltroGlobal. The subclass sets MainTable in its constructor and gives
// "new", "change" and "delete" their meaning, normally by opening its
// record screen.
#pragma once

#include "framework/screens/EntryGridBase.h"

namespace db {
class DataLink;
class Query;
} // namespace db

class TF_EntryGrid2 : public EntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget *parent = nullptr);
    ~TF_EntryGrid2() override;

    db::Query *MainTable = nullptr;
    // The query filtering rewrites: MainTable unless SetMaintableFiltro chose another.
    db::Query *MainTableFiltro = nullptr;
    // MainTableFiltro's statement on the first show; every filter wraps it.
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro; // the filter dialog's sort list as comma text
    QString ULTIMA_CONDICAO_EXTRA;

    void SetMaintableFiltro(db::Query *query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void B_FiltroClick() override;
    // The remembered filter plus the condition, without showing the dialog.
    void AplicaFiltro(const QString &condicaoExtra);
    // Reads the current row of MainTable again from the server (by the key
    // column) and shows its fresh values without re-reading the list.
    void AtualizaValueFields(const QString &colunaChave);
    // Re-sorts the grid's query by the column, ascending and descending in turn.
    void OnCliqueTitulo(ui::DataGrid *grid, int column);

protected:
    void FormShow() override;
    QString prefixoListagem() const override;
    void retranslateUi() override;

private:
    // Runs the filter dialog (shown or not) and reopens on a changed statement.
    void filtra(bool oculto, const QString &condicaoExtra);
    void traduz();

    db::DataLink *m_mainTableViva; // follows MainTable once shown; lets go when it is gone
    bool m_sqlInicialTomado = false;
};

// Re-sorts any plain grid's query by the column, always ascending.
void CliqueTituloGrid(ui::DataGrid *grid, int column);
