// The workbench of one purchase process ("Detalhes Compra de Suprimentos"):
// the process header, the materials requested, one column per participant
// with its prices and terms side by side, and the best value per material.
// A record screen over the process list's Q_Maintable: the list creates it
// once and shows it for a new or an existing process.
//
// The screen is a hub: it keeps its widgets, its queries and its state, and
// each behaviour lives in its own class in detail/, reaching the screen
// through detail::Workbench.
#pragma once

#include "db/db.h"
#include "framework/screens/C_DetailGrid2.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <memory>

class ImportaProposta;
class SideDialogs;

namespace Ui {
class TF_CotacaoCompraDetalhe;
}

namespace detail {
class ComparisonGrid;
class MaterialHint;
class ParticipantColumns;
class Participants;
class ParticipantTerms;
class PriceEntry;
class ProcessHeader;
class ProposalSending;
class Requests;
class PurchaseClosing;
class Winners;
} // namespace detail

class TF_CotacaoCompraDetalhe : public TF_DetailGrid2, public detail::Workbench {
    Q_OBJECT
public:
    // What the screen needs of the process list that owns it.
    class Lista {
    public:
        virtual ~Lista() = default;
        // RAZAO_SOCIAL of the company chosen in the list (the re-dispatch destination).
        virtual QString RazaoSocialEmpresa() const = 0;
        // The list's refresh button (B_Localiza).
        virtual void AtualizaLista() = 0;
        // The portal link of a participant (LinkCotacaoWebFornecedor) with its token.
        virtual detail::LinkWeb LinkWebFornecedor(const QString &IdCotacaoCompraFornecedor) = 0;
        // After a purchase was closed: "Liberado Aprovação" ticked, "Aprovado"
        // as the first order is, the list read again and the process current.
        virtual void MostraCompraFechada(bool aprovado) { (void)aprovado; AtualizaLista(); }
    };

    explicit TF_CotacaoCompraDetalhe(Lista &lista, QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalhe() override;

    using Estado = detail::Estado;
    Estado estado() const override;
    void aplicaEstado(Estado estado) override;

    // Operations the other parts of the screen use.
    int TotalFornecedores(bool AForcaAtualizacao = false) override;
    // The run-time component with that name ("btnEncerrarCotacao_3"), or null.
    QObject *BuscaComponenteFornecedor(const QString &ANome) const;
    // The participant query with that name ("Q_Fornecedor_3"), or null.
    db::Query *BuscaQueryFornecedor(const QString &ANome) const;
    // "_3" of "btnEncerrarCotacao_3"; the whole name when it has no "_".
    static QString SufixoNomeComponente(const QString &ANome);
    ParticipantColumn *ColunaFornecedor(int n) const override;
    // Reopens every participant row and lays the columns out.
    void OpenQueryFornecedor() override;
    void RecarregaParticipantes() override;
    // Rebuilds the material query for the current number of participants and opens it.
    void MontarAbrirQueryMaterial() override;
    // Posts the material row being edited.
    void AtualizaDadosMateriais() override;
    // Posts Q_Fornecedor_N being edited; 0 does it for every position.
    void AtualizaDadosFornecedor(int AIndiceFornecedor) override;
    // The winner button and the request buttons after the participants' closed flags.
    void HabilitaDesabilitaBotaoVencedor() override;
    // Asks every grid to draw its rows again (after winners change).
    void AtualizaGrades() override;
    bool existeVencedor() override;
    bool existeOrdem() override;
    // Refresh ("Localiza").
    void B_LocalizaClick();
    // The supplier's BRC homologation in force: -1 for no supplier, 0 for none.
    int VerificaHologBRCFornecedor(double codigoFornecedor);

    detail::Campos &campos() override { return m_campos; }

    // The comparison grid's query (cached updates, rows written by explicit statements only).
    db::UpdateSql Upd_Material;
    db::Query Q_Material;
    db::Query Q_VerificaConversao, Q_Parametros, Q_TotalFornecedores, Q_ExisteOrdemCompra, Q_ExisteVencedor;
    db::Query Q_Dados_Empresa;
    // The payment conditions offered to the participants, read once for all of them.
    db::Query Q_PrazoPagamento;

protected:
    void FormShow(QObject *sender) override;
    void closeEvent(QCloseEvent *event) override;
    EnterAction enterAction(ControlKind kind) const override;
    void retranslateUi() override;

private:
    // What the behaviours read of the screen.
    QWidget *janela() override { return this; }
    db::Query *processo() const override { return MainTable; }
    QVariant campoProcesso(const char *nome) const override;
    QVariant parametro(const char *nome) override;
    db::Query &material() override { return Q_Material; }
    db::Query &dadosEmpresa() override { return Q_Dados_Empresa; }
    detail::LinkWeb LinkCotacaoWebFornecedor(const QString &id) override
    {
        return m_lista.LinkWebFornecedor(id);
    }
    void gravaProcesso() override;
    void aplicaCompraReaberta() override;
    void mostraCompraFechadaNaLista(bool aprovado) override { m_lista.MostraCompraFechada(aprovado); }

    void montaBarra();
    void traduz();
    void CriaColunaFornecedor(int n);
    void carregaParticipantes();
    void gravaPendentesAoFechar();

    Lista &m_lista;
    std::unique_ptr<Ui::TF_CotacaoCompraDetalhe> m_ui;
    QToolButton *B_Localiza = nullptr, *b_EnviarConvite = nullptr, *b_vencedor = nullptr,
                *b_FecharCotacao = nullptr;
    detail::Campos m_campos;
    int m_totalFornecedores = -1; // read once per loading; -1 before
    detail::ProcessHeader *m_cabecalho;
    detail::ComparisonGrid *m_comparacao;
    detail::ParticipantColumns *m_colunas;
    detail::MaterialHint *m_hint;
    detail::Participants *m_participantes;
    detail::ProposalSending *m_envio;
    detail::ParticipantTerms *m_condicoes;
    detail::PriceEntry *m_precos;
    ImportaProposta *m_importaProposta;
    SideDialogs *m_laterais;
    detail::Requests *m_solicitacoes;
    detail::PurchaseClosing *m_fechamento;
    detail::Winners *m_vencedores;
};
