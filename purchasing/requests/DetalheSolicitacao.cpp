/*
 * Borrows the request list form for its query: narrows it to one company, year and number, opens
 * it, and hands it to the form's own detail window.
 */
#include "purchasing/requests/DetalheSolicitacao.h"

#include "purchasing/requests/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "purchasing/requests/U_Solicitacao_Compra2_Novo.h"

#include "db/db.h"

void MostraDetalheSolicitacao(int codigoEmpresa, int anoSolicitacao, int numeroSolicitacao, QWidget *parent)
{
    TF_Solicitacao_Compra2_Novo lista(parent);
    db::Query &q = *lista.Q_Solicitacao_Compra;
    q.add(QStringLiteral("AND S.ANO_SOLICITACAO = :CHAVE"));
    q.add(QStringLiteral("AND S.NUMERO_SOLICITACAO = :CHAVE2"));
    q.param(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    // All five state switches are set to "S", so the line is found whichever of these states it is
    // in.
    for (const char *estado : {"AGUARDANDO", "APROVADA", "NAO_APROVADA", "EM_COMPRA", "COMPRADA"})
        q.param(QLatin1String(estado)).setAsString(QStringLiteral("S"));
    q.param(QStringLiteral("CHAVE")).setAsInteger(anoSolicitacao);
    q.param(QStringLiteral("CHAVE2")).setAsInteger(numeroSolicitacao);
    q.open();
    lista.F_Detalhe_Solicitacao_Compra2_Novo->MostraSomenteLeitura(q);
}
