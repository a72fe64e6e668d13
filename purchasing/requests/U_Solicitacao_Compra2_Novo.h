// The purchase request record set: a list screen that is never shown, kept
// for its query Q_Solicitacao_Compra (the request lines in one or more
// states) and for the one request view that shows the query's current row.
#pragma once

#include "framework/screens/C_EntryGrid2.h"

#include <memory>

namespace db {
class Query;
}

class TF_Detalhe_Solicitacao_Compra2_Novo;

class TF_Solicitacao_Compra2_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Solicitacao_Compra2_Novo(QWidget *parent = nullptr);
    ~TF_Solicitacao_Compra2_Novo() override;

    std::unique_ptr<db::Query> Q_Solicitacao_Compra;
    // Owned by this screen; shows Q_Solicitacao_Compra's current row.
    TF_Detalhe_Solicitacao_Compra2_Novo *F_Detalhe_Solicitacao_Compra2_Novo = nullptr;

    // The statement as first loaded: it ends with the "/*FILTRO*/" marker
    // after which openers add whole condition lines.
    static QString sqlInicial();
};
