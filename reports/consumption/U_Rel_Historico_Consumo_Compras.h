// "Solicitação de Compras": one page per purchase request with the request,
// the material's consumption of the last six months with their average, its
// minimum and current stock and lead time, the chart of its consumption over
// twelve months, its three latest purchases and its four latest open
// requests or undelivered orders.
#pragma once

#include "framework/print/U_Relatorio_Default.h"

#include "reports/consumption/GraficoConsumo.h"

#include "db/query.h"
#include "report/querysource.h"

#include <QHash>
#include <QList>

struct ChaveSolicitacao;

class TF_Rel_Historico_Consumo_Compras : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Rel_Historico_Consumo_Compras(QObject *parent = nullptr);
    ~TF_Rel_Historico_Consumo_Compras() override;

    db::Query Q_Relatorio;
    db::Query Q_Ultima_Compra;
    db::Query Q_Ultimo_Pedido;

    // What the page of one request shows about its material.
    struct Historico {
        QString consumo; // "MON/YYYY: value - " per month with issues, newest first
        double media = 0; // the listed months' sum / 6
        double estoqueMinimo = 0;
        double estoqueAtual = 0;
        QString leadTime;
        DadosConsumo grafico;
    };
    // Read once per material and company of a preview.
    const Historico &historico(double codigoMaterial, double codigoEmpresa);

    // Opens the report's query on the requests (those the user may read).
    void Abre(const QList<ChaveSolicitacao> &solicitacoes);

private:
    void monta();
    void antesDoDetalhe(report::Band &band);
    void abreDoMaterial(db::Query &query);

    report::QueryDataSource m_fonte, m_fonteCompras, m_fontePedidos;
    QHash<QString, Historico> m_historicos;
    GraficoConsumo::Notacao m_notacao;
};
