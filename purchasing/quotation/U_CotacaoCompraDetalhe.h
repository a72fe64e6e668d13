// The workbench of one purchase process ("Detalhes Compra de Suprimentos"):
// the process header, the materials requested, one column per participant
// with its prices and terms side by side, and the best value per material.
// A record screen over the process list's Q_Maintable: the list creates it
// once and shows it for a new or an existing process.
#pragma once

#include "framework/screens/C_DetailGrid2.h"
#include "purchasing/quotation/ParticipantColumn.h"
#include "db/db.h"

#include <QModelIndex>
#include <QPointer>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QTimer;
class TDBEdit;

namespace ui {
class DataGrid;
}

class TF_CotacaoCompraDetalhe : public TF_DetailGrid2 {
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
    };

    explicit TF_CotacaoCompraDetalhe(Lista &lista, QWidget *parent = nullptr);
    ~TF_CotacaoCompraDetalhe() override;

    // The toolbar states: prices being collected, winners determined, the
    // purchase closed (orders exist).
    enum class Estado { ColetandoPrecos, VencedoresApurados, CompraFechada };
    Estado estado() const { return m_estado; }

    // Number of participants of the process, counted anew on every call.
    int TotalFornecedores(bool AForcaAtualizacao = false);
    // The run-time component with that name ("btnEncerrarCotacao_3"), or null.
    QObject *BuscaComponenteFornecedor(const QString &ANome) const;
    // The run-time query with that name ("Q_Fornecedor_3", "Q_PrazoPagamento_3"), or null.
    db::Query *BuscaQueryFornecedor(const QString &ANome) const;
    // "_3" of "btnEncerrarCotacao_3"; the whole name when it has no "_".
    static QString SufixoNomeComponente(const QString &ANome);
    // The column set of position n, or null when it was never built.
    ParticipantColumn *ColunaFornecedor(int n) const;

    // Reopens every participant row and lays the columns out.
    void OpenQueryFornecedor();
    // Rebuilds the material query for the current number of participants and opens it.
    void MontarAbrirQueryMaterial();
    // Posts the material row being edited.
    void AtualizaDadosMateriais();
    // Posts Q_Fornecedor_N being edited; 0 does it for every position.
    void AtualizaDadosFornecedor(int AIndiceFornecedor);
    // The winner button and the request buttons after the participants' closed flags.
    void HabilitaDesabilitaBotaoVencedor();
    // Asks every grid to draw its rows again (after winners change).
    void AtualizaGrades();
    // Refresh ("Localiza").
    void B_LocalizaClick();
    // The supplier's BRC homologation in force: -1 for no supplier, 0 for none.
    int VerificaHologBRCFornecedor(double codigoFornecedor);

    // Header (Panel1), on the list's process row.
    QFrame *Panel1 = nullptr;
    QLabel *lblProcesso = nullptr, *DBText2 = nullptr, *lblDescricao = nullptr, *lblLocal = nullptr,
           *DBText1 = nullptr, *lblAbertura = nullptr, *DBText3 = nullptr;
    TDBEdit *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    QToolButton *b_Local = nullptr;
    QCheckBox *DBCkB_Redespacho = nullptr, *DBCkB_Contrato = nullptr;
    QLabel *lblDestino = nullptr, *DBT_Destino = nullptr;
    QGroupBox *gbOrdensCompras = nullptr;
    QPlainTextEdit *mmOrdensCompra = nullptr;
    QToolButton *SpeedButton3 = nullptr, *SpeedButton2 = nullptr;
    // Status pictures and glyphs the participant columns use.
    QLabel *ImageCotacaoAzul = nullptr, *ImageCotacaoAmarelo = nullptr, *ImageEncerradoAzul = nullptr,
           *ImageEncerradoAmarelo = nullptr;
    QLabel *ImageEncerradoWebAzul = nullptr, *ImageEncerradoWebAmarelo = nullptr, *Image1 = nullptr,
           *Image2 = nullptr, *ImageFax = nullptr, *ImageMail = nullptr, *ImageWeb = nullptr;

    // Toolbar, after the inherited buttons.
    QToolButton *B_Localiza = nullptr, *b_EnviarConvite = nullptr, *b_vencedor = nullptr,
                *b_FecharCotacao = nullptr;

    // Body: material band, participant area, best-value band.
    QFrame *PanelScrolBar = nullptr, *pnlLabels = nullptr, *pnlRotulos = nullptr;
    QToolButton *b_AdicionaSolicitacao = nullptr, *b_ExcluiSolicitacao = nullptr,
                *btnAdicionaFornecedor = nullptr;
    QLabel *imgBRCFOOD = nullptr;
    ui::DataGrid *cxGridDBTableView5 = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QFrame *pnlFornecedorTotal = nullptr;
    ui::DataGrid *cxGrid5DBTableView1 = nullptr;
    QToolButton *SpeedButton13 = nullptr;

    // The comparison grid's query (cached updates, rows written by explicit statements only).
    db::UpdateSql Upd_Material;
    db::Query Q_Material;
    db::Query Q_VerificaConversao, Q_Parametros, Q_TotalFornecedores, Q_ExisteOrdemCompra, Q_ExisteVencedor;
    db::Query Q_Dados_Empresa;

    bool FInserindoFornecedor = false;
    bool FConsultandoMaterial = false;
    int FItensRastreados = -1;
    int FUltimoIndiceFornecedorCriado = 0;
    int v_permiteAlterar = 0;
    bool v_informouJustificativa = false;
    QVariant oldCondicaoPagamento;
    bool FHintDisplayed = false;
    QModelIndex FGridRecord; // the data cell the hint belongs to
    QPointer<QWidget> FItem; // the grid it is in
    QTimer *HintTimer = nullptr;
    QPointer<QWidget> Painel; // the last column moved by "<<" / ">>"

protected:
    void FormShow(QObject *sender) override;
    void closeEvent(QCloseEvent *event) override;
    EnterAction enterAction(ControlKind kind) const override;
    void retranslateUi() override;

private:
    struct IndicesPosicao; // field positions of one participant in Q_Material

    void montaCabecalho();
    void montaBarra();
    void montaCorpo();
    void montaBandaMateriais();
    void montaBandaTotal();
    void montaFiguras();
    void ligaCabecalho();
    void traduz();
    void CriaColunaFornecedor(int n);
    void preencheComboProposta(ParticipantColumn &coluna);
    void posicionaColunas();
    void sincronizaRolagem(ui::DataGrid *grade);
    void QMaterialAfterOpen();
    void aplicaSomenteLeitura();
    void QFornecedorAfterOpen(ParticipantColumn &coluna);
    void textoEncerrar(ParticipantColumn &coluna);
    void rdgFretePorContaClick(ParticipantColumn &coluna);
    void aplicaEstadoProcesso();
    void aplicaEstado(Estado estado);
    void textoEstado();
    bool existeVencedor();
    void gravaPendentesAoFechar();
    void DBEdit3Exit();
    void b_LocalClick();
    void moveColuna(QWidget *painel, int deslocamento);
    QString textoHintMaterial(int linha);
    QString textoHintUnitario(int posicao, int linha, int coluna);
    void observa(QObject *watched, QEvent *event);
    ui::DataGrid *gradeDe(QWidget *w) const;
    void saidaDaGrade();
    void mostraHint(QWidget *viewport, const QPoint &ponto);
    void escondeHint();
    QVariant campoProcesso(const char *nome) const;

    Lista &m_lista;
    Estado m_estado = Estado::ColetandoPrecos;
    QString FConverter = QStringLiteral("N");
    bool m_variosVencedores = false;
    bool m_rolando = false;
    db::Query *m_cabecalhoDe = nullptr;
    QObject *m_ligacoesCabecalho = nullptr;
    QWidget *m_conteudo = nullptr; // inside ScrollBox1
    QObject *m_observador = nullptr;
    std::map<int, ParticipantColumn *> m_colunas;
    std::vector<IndicesPosicao> m_indices; // by position, 0 unused
    int m_materialCodigo = -1, m_materialNome = -1, m_materialMarca = -1, m_materialVencedor = -1;
    std::unique_ptr<db::Query> m_solicitante;
};
