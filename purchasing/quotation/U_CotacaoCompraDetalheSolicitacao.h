// "Adiciona Solicitação na Cotação de Compra": the approved, pending
// purchase requests of the buyer's companies, by material family and group
// or by request batch, from which the buyer adds the chosen ones to the
// process. The server adds them (pkg_solicitacao_compra.inclui_solicitacoes:
// BRC and approval-authority rules, proposal items, contract suppliers as
// participants) in the order of the list and stops at the first refusal.
// The dialog stays open for more; "Sair" closes it.
#pragma once

#include "db/db.h"
#include "framework/filter/C_Filter.h"

#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QTabWidget;

namespace ui {
class DataGrid;
}

class TF_CotacaoCompraDetalheSolicitacao : public TFilter {
    Q_OBJECT
public:
    // The process the requests go to.
    struct Processo {
        QVariant ano, numero, empresa;
    };
    // What the dialog asks of the screens around it.
    struct Acoes {
        // Reloads the detail screen after requests were added.
        std::function<void()> atualizaTela;
        // The request view of one request (company, year, number).
        std::function<void(const QVariant &, const QVariant &, const QVariant &, QWidget *)> detalhe;
        // The consumption history of one request (date, year, number).
        std::function<void(const QDateTime &, const QVariant &, const QVariant &, QWidget *)> ultimasCompras;
    };
    // The request view, read-only.
    static void MostraDetalhe(const QVariant &empresa, const QVariant &ano, const QVariant &numero, QWidget *parent);
    // The consumption history of the request previewed, or a message that
    // nothing was bought in the six months before it.
    static void UltimasCompras(const QDateTime &data, const QVariant &ano, const QVariant &numero, QWidget *parent);

    TF_CotacaoCompraDetalheSolicitacao(const Processo &processo, Acoes acoes, QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalheSolicitacao() override;

    // The query the filter works on (the request list when none is set).
    void SetMaintableFiltro(db::Query *query) { MainTableFiltro = query; }

    void B_OKClick() override; // "&Adicionar": the dialog stays open
    void BtnDetalheClick();
    void b_UltimaCompraClick();
    void B_FiltroClick();

    // The master statement with the filtered request statement as the
    // condition of the family/group branch (an empty statement gives the
    // master's own text back).
    static QString SqlFamiliaGrupoFiltrada(const QString &sqlFamiliaGrupo, const QString &sqlFiltrado);

    db::Query Q_Empresa, Q_Familia_Grupo, Q_Solicitacao_Pendente;

    QComboBox *DBLookupComboBox1;
    QCheckBox *cbEstoque, *cbAplicacaoDireta, *cbItensSemContrato, *cbItensComContrato;
    QTabWidget *PageControl1;
    ui::DataGrid *DBGrid3, *DBGrid2, *DBGrid1;
    QToolButton *BtnDetalhe, *b_UltimaCompra, *B_Filtro;

    // Filter state.
    db::Query *MainTableFiltro = nullptr;
    QString SQL_INICIAL_Filtro, ULTIMO_CRITERIO_Filtro, ULTIMO_ORDER_BY_Filtro, ULTIMA_CONDICAO_EXTRA;
    QString FSQLFamiliaGrupo;

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    struct Linha {
        QVariant ano, numero, lote, material;
    };
    void FormShow();
    void montaTela();
    void traduz();
    void colunas();
    void reabreTudo();
    void reabreMaster();
    void reabreDetalhe();
    void parametrosMaster(db::Query &q);
    void contratoClick();
    // The rows to add, in the order of the list.
    std::vector<Linha> selecionadas();
    // Adds the requests through the server; false when one was refused
    // (its message shown) and the walk stops.
    bool inclui(const std::vector<Linha> &linhas, bool &incluiuAlguma);
    // The request's refusal without adding it; false after showing it.
    bool verifica(const Linha &linha);
    void mostraRecusa(const QString &codigo, const QString &mensagem);
    QVariant campoAtual(const char *nome);

    Processo m_processo;
    Acoes m_acoes;
    bool m_abrindo = false;
};
