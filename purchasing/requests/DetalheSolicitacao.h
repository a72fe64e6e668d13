// Opening one purchase request line for the buyer to look at.
#pragma once

class QWidget;

// Shows the request line (year, number) of the company read-only in
// "Detalhe Solicitação de Compra", modally, over a record set narrowed to
// that line; returns when the window closes. A line in no known state shows
// empty fields. Database errors propagate as db::Error.
void MostraDetalheSolicitacao(int codigoEmpresa, int anoSolicitacao, int numeroSolicitacao,
                              QWidget *parent = nullptr);
