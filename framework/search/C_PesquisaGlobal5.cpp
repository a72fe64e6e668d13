/*
 * Adds a find button to the tool bar and fills in the search steps inherited from
 * PesquisaPorColuna. Open passes its arguments straight to abre; preparaQuery hides the ROWID
 * column once the query is open, preparaPainel sets up the button, column list and focus, and
 * aposPesquisa decides from the row count whether the dialog closes.
 */
#include "framework/search/C_PesquisaGlobal5.h"

#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"
#include "db/db.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

namespace {
const QString rowid = QStringLiteral("ROWID");
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : PesquisaPorColuna(parent, 70,
                        {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                         QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                         QStringLiteral(">="), QStringLiteral("<>")})
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    ToolBar1->addDivider();
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"));
    B_Localiza->setText(QStringLiteral("&Localizar"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, B_Localiza,
            [this](const QString &texto) { B_Localiza->setEnabled(!texto.isEmpty()); });
    connect(B_Localiza, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { B_LocalizaClick(); }));
}

QVariant TF_PesquisaGlobal5::Open(const QString &sql, int resultField, QVariant &result, const QString &ordem,
                                  pgStyle style, int operadorPadrao, int colunaPadrao)
{
    return abre(sql, resultField, result, ordem, style, operadorPadrao, colunaPadrao);
}

void TF_PesquisaGlobal5::preparaQuery(db::Query &query)
{
    query.afterOpen = [this](db::Query &q) {
        for (int i = 0; i < q.fieldCount(); ++i)
            if (q.field(i).name().compare(rowid, Qt::CaseInsensitive) == 0) {
                // The grid position is looked up by name instead of reusing i; a negative result
                // is skipped.
                const int coluna = DBGrid1->dataModel()->columnOf(q.field(i).name());
                if (coluna >= 0)
                    DBGrid1->setColumnHidden(coluna, true);
            }
    };
}

void TF_PesquisaGlobal5::preparaPainel(bool palavra)
{
    B_Localiza->setVisible(palavra);
    // Without the word search the column list stays untouched and the grid takes the focus.
    if (!palavra) {
        DBGrid1->setFocus();
        return;
    }
    // The default column was chosen by position before ROWID goes.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).compare(rowid, Qt::CaseInsensitive) == 0)
            ComboBox1->removeItem(i);
    // textChanged fires only when the text changes, so a word already in the edit has to be
    // checked here.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
    Word_Search->setFocus();
}

bool TF_PesquisaGlobal5::aposPesquisa()
{
    db::Query &q = Query();
    const int linhas = q.recordCount();
    // Exactly one hit accepts the dialog. Several hits put the query on the first row; none leaves
    // it alone, and both cases return false.
    if (linhas == 1) {
        accept();
        return true;
    }
    if (linhas > 1)
        q.first();
    return false;
}
