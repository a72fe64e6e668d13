// The supplier credits (Q_Credito): one row per credit with its supplier,
// settlement type, return invoice, currency and the amount not yet used to
// pay titles. A list screen that this workspace never shows: it keeps the
// record set and owns the read-only view of one credit.
#pragma once

#include "db/db.h"
#include "framework/screens/C_EntryGrid2.h"

#include <QDateTime>

class TF_IdentificacaoCreditoPagarDetalhe;

class TF_IdentificacaoCreditoPagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_IdentificacaoCreditoPagar(QWidget *parent = nullptr);
    ~TF_IdentificacaoCreditoPagar() override;

    // Shows one credit read-only: the supplier's credits of that date, that
    // key, pending or identified. Returns when the view is closed.
    static void ConsultaCredito(QWidget *parent, const QVariant &codigoFornecedor, const QDateTime &data,
                                const QVariant &idCreditoPagar);

    // Reopens Q_Credito for the supplier (0: every one), the dates and the
    // key (0: every credit); the blocks "PENDENTE" and "IDENTIFICADO" off.
    void AbreCreditos(const QVariant &codigoFornecedor, const QDateTime &dataInicial, const QDateTime &dataFinal,
                      const QVariant &chave);

    db::Query Q_Credito;
    // Recomputed values stay in memory: the statement writes nothing.
    db::UpdateSql Upd_Credito;
    TF_IdentificacaoCreditoPagarDetalhe *F_Detalhe;

    void B_FiltroClick() override {}

};
