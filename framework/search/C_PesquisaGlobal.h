// The library-wide search dialogs let a screen have the user pick one row of
// some statement. PesquisaBase is their common frame: the white tool bar with
// OK and Cancel, the search panel on top and the read-only grid over the
// dialog's query. TF_PesquisaGlobal runs the caller's own statement, whose
// ":WordSearch" parameter receives the typed word as a pattern.
#pragma once

#include "framework/forms/FormBase.h"

#include <QVariant>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace db {
class Database;
class Query;
} // namespace db
namespace ui {
class DataGrid;
}

// Search type of TF_PesquisaGlobal2 and TF_PesquisaGlobal5.
enum pgStyle { pgSingle, pgWordSearch };

class PesquisaBase : public FormBase {
    Q_OBJECT
public:
    explicit PesquisaBase(QWidget *parent, int larguraBotao);
    ~PesquisaBase() override;

    QToolButton *B_OK;
    QToolButton *B_Cancela;
    QToolButton *B_Tabela; // hidden
    QFrame *Panel1;        // the search panel
    ui::DataGrid *DBGrid1;
    QMenu *PopupMenu1;   // the grid's menu
    QAction *Pesquisar1; // F3
    QAction *OK1;        // Enter
    QAction *Cancela1;   // Esc

    // The dialog's query on the shared connection, made on first use (the
    // dialogs exist before the connection does).
    db::Query &Query();

protected:
    // The search of each dialog (button, F3 and Enter items).
    virtual void pesquisa() = 0;
    // Title click on the grid.
    virtual void ordena(const QString &campo) = 0;
    // Settings of a dialog's own on its query, when it is made.
    virtual void preparaQuery(db::Query &) {}
    // Closes the dialog's query however a modal run ends.
    struct FechaQuery {
        db::Query &query;
        ~FechaQuery();
    };
    // Column `coluna` (1-based) of the current row; Null without one.
    QVariant valorDaColuna(int coluna);
    // A menu of its own on a control, with its shortcuts while the control
    // (or one inside it) has the focus.
    static QMenu *menuDe(QWidget *dono, const QString &nome);

private:
    std::unique_ptr<db::Query> m_query;
};

class TF_PesquisaGlobal : public PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    int ResultField = 1;     // 1-based column returned by Open
    bool WordSearch = false; // show the search panel; the statement has :WordSearch
    QVariantList Results;    // every column of the chosen row

    QLabel *Label1;
    QLineEdit *Word_Search;
    QPushButton *B_Pesquisa;
    QRadioButton *RadioButton1; // "Conteúdo"
    QRadioButton *RadioButton2; // "Iniciado por"
    QRadioButton *RadioButton3; // "Finalizado por"
    QMenu *PopupMenu2;          // the search panel's menu
    QAction *Localizar1;        // Enter

    // Shows the dialog; the value of column ResultField of the chosen row,
    // or Null when the user cancelled.
    QVariant Open();
    // Column `indice` (1-based) of the row chosen by the last Open.
    QVariant GetResults(int indice) const;

    void B_PesquisaClick();

    // The pattern the statement receives for a word and the checked button.
    static QString padrao(const QString &palavra, int botao);

protected:
    void pesquisa() override { B_PesquisaClick(); }
    void ordena(const QString &campo) override;

private:
    void FormShow();
    void ligaPalavra();
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
