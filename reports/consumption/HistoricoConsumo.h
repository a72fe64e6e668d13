// Previewing the consumption history of purchase requests.
#pragma once

#include <QList>

class QWidget;

struct ChaveSolicitacao {
    int ano = 0;
    int numero = 0;
};

// Previews the consumption history report of the requests, one page each,
// in the report preview (modal). Returns how many of the requests were found
// among those the user may see; with 0 no preview was shown and the caller
// says so. An error of the search reaches the caller as db::Error; one of
// the preview is reported by the print form's button, as every handler's.
int VisualizaHistoricoConsumo(const QList<ChaveSolicitacao> &solicitacoes, QWidget *parent = nullptr);
