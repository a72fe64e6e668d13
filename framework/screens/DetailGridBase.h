// What the two record-screen bases (TF_DetailGrid2, TF_DetailGrid5) share:
// editing one row of the caller's query in a modal window, saving it in a
// transaction through the query's cached updates, deleting it, the
// read-only form for users without the update right and its undoing, and
// the close question. The points where the two bases differ are the flags
// of Diferencas and a few virtuals.
#pragma once

#include "framework/forms/FormBase.h"

#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolButton;

namespace db {
class Database;
class Query;
} // namespace db

// What the read-only switch changed on one component, to undo it. Entry 0
// stands for the form itself and keeps its show handler.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void(QObject *sender)> OnShow;
};

class DetailGridBase : public FormBase {
    Q_OBJECT
public:
    QToolButton *B_Novo = nullptr;
    QToolButton *B_Grava = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Novo1 = nullptr, *Grava1 = nullptr; // Sair1 is the third item
    // The menu of the screen's child grids; the screen assigns the handlers
    // and attaches it to its grids with LigaPopupMenu2.
    QMenu *PopupMenu2 = nullptr;
    QAction *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr;

    db::Query *MainTable = nullptr;  // the caller's query, not owned
    QPointer<QWidget> FirstTabField; // focused when the screen shows
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Runs inside the save's or delete's transaction after the row was
    // written; what it writes commits or rolls back with the row.
    std::function<void(bool deleting)> OnCommit;
    // The next activation switches the screen to read-only.
    bool SaveObjectsNow = false;
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    // The form's show handler (FormShow unless the screen sets another); the
    // read-only switch takes it away while it lasts.
    std::function<void(QObject *sender)> OnShow;

    // Inserts a row into the query and shows the screen modally.
    void NovoRegistro(db::Query &query);
    // Edits the query's current row; read-only without the update right.
    void AlteraRegistro(db::Query &query);
    // Shows the current row without the save and new buttons.
    void ConsultaRegistro(db::Query &query);

    virtual void Novo();
    void Altera();
    // Posts and writes the row in a transaction; on failure the row is back
    // in edit state with the user's values and the error goes on.
    virtual void Grava();
    void Cancela();
    // Runs the exit handler of the focused data-aware edit now, once. Text
    // the edit's field refused is reported first (and ends the caller).
    void ExecutaOnExit();

    virtual void B_NovoClick();
    virtual void B_GravaClick();

    // Makes PopupMenu2 the grid's menu: its items and their shortcuts act
    // while the grid has the focus.
    void LigaPopupMenu2(QWidget *grid);

protected:
    struct Diferencas {
        bool gravaExecutaOnExit;      // Grava itself runs ExecutaOnExit (else the buttons and the close do)
        bool saidaEmQualquerControle; // ExecutaOnExit takes and gives back the focus whatever has it
        bool consultaRestauraEstado;  // ConsultaRegistro gives each control back its own state
        bool barraComDivisores;       // a gap before B_Novo and a divider before B_Sair
        bool modificaComEnter;        // Modifica1 answers Enter (else Alt+Enter)
    };
    DetailGridBase(QWidget *parent, const Diferencas &diferencas);

    // Deletes the current row after the answer (asked, or given as 6 = Yes).
    void excluiRegistro(db::Query &query, bool pergunta, int retorno);

    // Focuses FirstTabField when it can take the focus.
    virtual void FormShow(QObject *sender);
    // The read-only switch, when SaveObjectsNow asks for it.
    void FormActivate();

    // The "5" base keeps copies of the permissions for the read-only switch
    // and enables the child-grid menu items from them.
    virtual void guardaCopiasPermissao() {}
    virtual void limpaCopiasPermissao() {}
    // Enabled state of a menu item under the read-only switch.
    virtual bool itemHabilitadoSomenteLeitura(const QAction *) const { return false; }

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void retranslateUi() override;

private:
    void lePermissoes();
    void desfazSomenteLeitura();
    void mostraModal();
    // The question of the close handler; false keeps the screen open.
    bool podeFechar();
    void traduz();

    Diferencas m_dif;
};
