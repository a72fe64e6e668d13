// List screens on DevExpress-style views, filtering through
// TF_FiltroGlobal2. The screen owns its main query: the subclass fills in
// MainTable's statement and UPD_MainTable's statements in its constructor.
// The buttons follow the permissions and whether there is a current row.
#pragma once

#include "framework/screens/EntryGridBase.h"
#include "db/db.h"

class QFrame;
class TF_FiltroGlobal2;

class TF_EntryGrid5 : public EntryGridBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    QFrame *Template_Panel1 = nullptr;
    QToolButton *B_Localiza = nullptr;
    QToolButton *B_Pesquisa_Principal = nullptr; // hidden

    db::Query MainTable;
    db::UpdateSql UPD_MainTable;
    // The remembered filter conditions, one row per condition, held in memory only.
    db::Query Q_Criterio_Filtro2;
    db::UpdateSql Upd_Criterio;
    // The filter dialog while it is open.
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;

    // Enables the buttons from the permissions and the current record.
    void Ativa_Desativa_Botoes();
    // Re-sorts the query behind a plain grid by the column, ascending.
    void CliqueTitulo(ui::DataGrid *grid, int column);
    // Re-sorts the query behind a view by the column: descending when the view
    // shows it sorted ascending, else ascending.
    void CliqueTituloCxGrid(ui::DataGrid *view, int column);

    // Takes the focus from the active control, so that a pending edit ends.
    virtual void B_LocalizaClick();
    void B_FiltroClick() override;

protected:
    // MainTable's events; overrides call the inherited one.
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

    void FormShow() override;
    QString prefixoListagem() const override;
    NamedMessages namedMessages() const override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void traduz();
};
