// What the two list-screen bases (TF_EntryGrid2, TF_EntryGrid5) share: the
// toolbar buttons and the form's menu that clicks them, the permission
// flags, the grids a listing prints, the listing itself and the show
// handler's place. Each base builds its own toolbar from the pieces here and
// adds its filter, its re-sorts and its show steps.
#pragma once

#include "framework/forms/FormBase.h"

class QAction;
class QMenu;
class QToolButton;

namespace ui {
class DataGrid;
}

struct Permissoes;

class EntryGridBase : public FormBase {
    Q_OBJECT
public:
    QToolButton *B_Novo = nullptr; // the screen assigns its handler
    QToolButton *B_Altera = nullptr;
    QToolButton *B_Exclui = nullptr;
    QToolButton *B_Filtro = nullptr;
    QToolButton *B_Print = nullptr;

    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr, *Altera1 = nullptr, *Exclui1 = nullptr;
    QAction *Filtro1 = nullptr, *Imprime1 = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // What the listing prints: the first one set.
    ui::DataGrid *Grid = nullptr;
    ui::DataGrid *cxGridTV = nullptr;
    ui::DataGrid *cxGridBandTV = nullptr;

    // Empty: the screen overrides them.
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick() = 0;
    // Prints the chosen grid as a listing titled with the screen's caption.
    virtual void B_PrintClick();

protected:
    explicit EntryGridBase(QWidget *parent = nullptr);

    // Toolbar pieces, in the order each base lays them out.
    void adicionaBotoesEdicao(); // B_Novo, B_Altera, B_Exclui
    void adicionaBotoesFiltro(); // B_Filtro, B_Print
    void adicionaSair();         // B_Sair
    // PopupMenu1: each item clicks its button.
    void montaMenu();

    void lePermissoes();
    // The menu items "&Novo", "&Altera", "&Exclui" and "&Imprime" take the
    // enabled state of their buttons.
    void sincronizaMenu();

    // The listing's title before the caption ("Listagem ").
    virtual QString prefixoListagem() const = 0;

    // Runs on every show that the program asks for (not on a restore from
    // the task bar); subclasses call the inherited one first.
    virtual void FormShow() {}

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void retranslateUi() override;

private:
    void traduz();
};
