// The search dialog of the "5" screens: its find button sits in the tool
// bar, the word edit has the focus first, a search with exactly one hit
// chooses that row at once, and a "ROWID" column is never shown.
#pragma once

#include "framework/search/C_PesquisaGlobal2.h"

class TF_PesquisaGlobal5 : public PesquisaPorColuna {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    QToolButton *B_Localiza; // enabled only while a word is typed

    // As TF_PesquisaGlobal2::Open; a non-blank `ordem` names the column
    // (as the statement returns it) that sorts the rows.
    QVariant Open(const QString &sql, int resultField, QVariant &result, const QString &ordem = {},
                  pgStyle style = pgWordSearch, int operadorPadrao = 1, int colunaPadrao = 1);

    void B_LocalizaClick() { pesquisa(); }

protected:
    void preparaPainel(bool palavra) override;
    bool aposPesquisa() override;
    void preparaQuery(db::Query &query) override;
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
