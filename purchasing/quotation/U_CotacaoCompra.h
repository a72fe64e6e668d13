// The workspace's first screen: the purchase processes of one company opened
// in a period and in the chosen purchase situations. It owns the process row
// that the detail screen edits (Q_Maintable) and the web-portal link builder.
#pragma once

#include "framework/screens/C_EntryGrid2.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "db/db.h"
#include "ui/DataSetModel.h"

#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;

namespace ui {
class DataGrid;
}

// What the current row allows besides change and delete.
struct BotoesLinha {
    bool enviarOrdemCompra = false; // orders approved, sent or received
    bool historicoProrrogacao = false;
};

class TF_CotacaoCompra : public TF_EntryGrid2, public TF_CotacaoCompraDetalhe::Lista {
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);
    ~TF_CotacaoCompra() override;

    // Key list of the situation codes the list shows.
    static constexpr int ChaveSituacoes = 99;

    // Filter panel
    QFrame *Panel_Filtro;
    QComboBox *DBLookupComboBox1; // company, from Q_Empresa
    QDateEdit *cxDateEdit1, *cxDateEdit2;
    QCheckBox *ckbPendente, *ckbLiberadoAprovacao, *ckbAprovado, *ckbReprovado;
    QCheckBox *ckbAguardandoRecebimento, *ckbRecebidas, *ckbBaixadas;

    ui::DataGrid *DTVMaintable;

    QToolButton *B_Localiza, *b_EnviarOrdemCompra, *b_HistoricoProrrogacao;
    QAction *Localiza1, *EnviarOC1, *HistricoProrrogao1;

    // The process rows; the detail screen edits the current one. Saving a new
    // row (post and apply, as the record screen's save does) writes the
    // process and its single quotation in one statement; ID_COTACAO_COMPRA is
    // set when the new row is posted.
    db::Query Q_Maintable;
    db::UpdateSql Upd_Maintable;
    // Permitted companies; its current row is the chosen company.
    db::Query Q_Empresa;
    // Purchasing parameters of the current process's company.
    db::Query Q_Parametros;

    // The last link built by LinkCotacaoWebFornecedor; empty: no link.
    QString URLcriptografado;
    // The token that link ends with.
    QString TokenCotacaoWeb;

    // The record screen of a process, created with the list and reused.
    TF_CotacaoCompraDetalhe *F_CotacaoCompraDetalhe = nullptr;

    // Refreshes the list from the filter panel, keeping the current process.
    void B_LocalizaClick();
    // The extension history of the current process.
    void b_HistoricoProrrogacaoClick();
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

    // Builds the portal link of one participant into URLcriptografado; throws
    // "Erro ao comunicar com o servidor referente ao Processo WEB!" when the
    // token service fails.
    void LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra);

    // What the record screen reads of its list.
    QString RazaoSocialEmpresa() const override;
    void AtualizaLista() override { B_LocalizaClick(); }
    void MostraCompraFechada(bool aprovado) override;
    detail::LinkWeb LinkWebFornecedor(const QString &IdCotacaoCompraFornecedor) override
    {
        LinkCotacaoWebFornecedor(IdCotacaoCompraFornecedor);
        return {URLcriptografado, TokenCotacaoWeb};
    }

    // The chosen company's code; Null when there is none.
    QVariant EmpresaSelecionada() const;
    // The situation codes the ticked boxes select.
    QList<int> SituacoesMarcadas() const;
    // The rule of the current row (nothing without one).
    BotoesLinha BotoesDaLinhaCorrente();

protected:
    void FormShow() override;
    void retranslateUi() override;

private:
    void montaFiltro();
    void montaGrade();
    void montaBarra();
    void montaConsultas();
    std::vector<ui::Column> colunas() const;

    void preencheEmpresas();
    void preencheSituacoes();
    void reabre();
    void selecionaEmpresa(int indice);
    void Q_MaintableBeforeOpen(db::Query &q);
    void Q_MaintableAfterInsert(db::Query &q);
    void Q_MaintableBeforePost(db::Query &q);
    void Q_MaintableBeforeDelete(db::Query &q);
    void Q_MaintableAfterScroll(db::Query &q);
    void traduz();

    // The two dialogs come in their own screens; until then their buttons
    // stay disabled whatever the row allows.
    bool m_envioOrdemCompraDisponivel = false;
    bool m_historicoDisponivel = false;
    bool m_mostrando = false; // the show handler is filling the panel
};
