// One participant position of the detail screen, built at run time: the
// column panel with the participant's title, its columns of the comparison
// grid (bound to the "_N" fields of the material query), its terms, its
// buttons, and the participant's own row. Every part is named after its
// template with "_" and the position ("Q_Fornecedor_3", "btnEncerrarCotacao_3"),
// so that handlers find a position's controls by name.
#pragma once

#include "db/db.h"

#include <QCoreApplication>
#include <QFrame>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDBEdit;

namespace db {
class FieldLink;
}

namespace ui {
class DataGrid;
}

// Sizes shared by the participant columns and the two bands beside them,
// so that the grid rows and the term rows of all of them line up.
namespace colunas {
inline constexpr int Largura = 560;
inline constexpr int AlturaMovimentacao = 4;
inline constexpr int AlturaTitulo = 40;
inline constexpr int AlturaCabecalhoGrade = 20;
inline constexpr int AlturaLinhaGrade = 19;
inline constexpr int AlturaLinha = 22;
inline constexpr int MargemTermos = 4;

// The rows of a participant's terms, top to bottom, with the caption the
// material band shows beside them (none for the attachment row, which
// carries its own) and the rows each one takes.
struct LinhaTermo {
    const char *rotulo; // Portuguese, translated in the "TF_CotacaoCompraDetalhe" context
    int linhas;
};
inline constexpr std::array<LinhaTermo, 12> Termos{{
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Local Entrega"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Prazo Entrega"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Validade"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Prazo Pagamento"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Moeda"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Frete por Conta"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Valor Frete"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Observações"), 2},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Total"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Desconto"), 1},
    {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Acréscimo"), 1},
    {nullptr, 1}, // attachment
}};
// The first row of the buttons panel holds the sending choice.
inline constexpr const char *RotuloFormatoEnvio =
    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Formato Envio");
inline constexpr int LinhasBotoes = 3;

int TopoLinha(int linha); // within the terms panel
int AlturaTermos();
int AlturaBotoes();
// Above and below the grid rows.
inline int AlturaAcimaGrade()
{
    return AlturaMovimentacao + AlturaTitulo;
}
inline int AlturaAbaixoGrade()
{
    return AlturaTermos() + AlturaBotoes();
}
} // namespace colunas

// The grid columns of a position, with their captions and relative widths.
struct ColunaGrade {
    const char *radical; // name stem ("QUANTIDADE" for "cxGridFor_3QUANTIDADE_3")
    const char *campo;   // field stem ("QUANTIDADE_COMPRA")
    const char *legenda; // caption, translated in the "TF_CotacaoCompraDetalhe" context
    int peso;            // share of the grid's width
};
extern const std::array<ColunaGrade, 10> kColunasGrade;

class ParticipantColumn : public QFrame {
    Q_OBJECT
public:
    ParticipantColumn(int posicao, db::Database &database, db::Query &material, QWidget *parent = nullptr);
    ~ParticipantColumn() override;

    int posicao() const { return m_posicao; }
    QString sufixo() const; // "_3"
    // True when the last opening of Q_Fornecedor returned the participant.
    bool temParticipante() const;
    // The payment conditions offered to the participant: the general ones and
    // its supplier's, out of the list read for all participants.
    void preenchePrazosPagamento(const db::Query &prazos);
    // Closes and reopens the participant's row for the process.
    void abre(const QVariant &anoProcesso, const QVariant &numeroProcesso);
    // The grid column with that name ("cxGridFor_3VALOR_UNITARIO_3"); -1 when none.
    int colunaGrade(const QString &nome) const;
    // Shows the participant's fields again (after their display formats changed).
    void mostraCampos();
    // Binds the grid to the material query while the position is in use;
    // a position the process does not have keeps its grid apart.
    void usaGrade(bool usa);
    // Sets every text again in the active language.
    void retranslateUi();
    // The participant statement every position runs with its own :ordem.
    static QString sqlFornecedor();
    // The payment conditions offered to the participants of a process, read
    // once for all of them: the general ones and those of each supplier.
    static QString sqlPrazosPagamento();

    // Query and update statements of the position.
    db::UpdateSql Upd_Fornecedor;
    db::Query Q_Fornecedor;

    // The parts, top to bottom.
    QFrame *pnlMovimentacao;
    QToolButton *btnVolta, *btnAvanca;
    QFrame *PanelFornecedor;
    QLabel *txtRazaoFornecedor, *txtVendedorFornecedor;
    QFrame *pnlBotoesFornecedor;
    QLabel *imgFornecedor;
    QPushButton *btnExcluiFornecedor;
    QFrame *cxGrid;
    ui::DataGrid *cxGridFor;
    QFrame *PanelFornecedorCotacao, *PanelFornecedorDados;
    TDBEdit *edtLocalEntrega;
    QToolButton *btnLocalEntrega;
    QLabel *txtLocalEntrega;
    TDBEdit *edtPrazoEntrega;
    QLabel *txtPrazoEntrega;
    TDBEdit *edtValidade;
    QComboBox *cmbPrazoPagamento;
    QToolButton *btnCadastroPrazoPagamento;
    TDBEdit *edtMoeda;
    QToolButton *btnMoeda;
    QLabel *txtMoeda;
    QFrame *rdgFretePorConta;
    QButtonGroup *grupoFrete;
    TDBEdit *edtValorFrete;
    QPlainTextEdit *edtObservacao;
    QToolButton *btnObservacao;
    QLabel *txtCifraMoeda, *txtValorTotal;
    TDBEdit *edtDesconto;
    QComboBox *edtTipoDesconto;
    TDBEdit *edtAcrescimo;
    QComboBox *edtTipoAcrescimo;
    QFrame *pnlAnexoFornecedor;
    QLabel *lblAnexo;
    QToolButton *btnAdicDocumento, *btnExcDocumento;
    QLabel *txtAnexo;
    QFrame *PanelFornecedorBotoes;
    QLabel *lblCreditoFornecedor;
    QPushButton *btnAlteraVencedor, *btnVencedor;
    QComboBox *ComboProposta, *cmbFormatoAnexo;
    QPushButton *btnEnviarProposta;
    QFrame *pnlLinha;
    QPushButton *btnEncerrarCotacao;

    // Shared colours of odd and even positions.
    static QColor corClara(int posicao);  // 215,255,255 / 255,255,206
    static QColor corTitulo(int posicao); // cyan / yellow

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <class W> W *cria(const char *nome, QWidget *pai);
    void montaMovimentacao();
    void montaTitulo();
    void montaGrade(db::Query &material);
    void montaTermos();
    void montaBotoes();
    void ligaCampos();
    void ajustaLarguras();
    void ligaGrade();
    void mostraPrazoPagamento(const db::Field *campo);

    int m_posicao;
    db::Query *m_material;
    db::FieldLink *m_prazo = nullptr; // the payment condition's link
    db::FieldLink *m_anexo = nullptr; // the attachment name's link
    bool m_gradeEmUso = true;
    std::vector<QString> m_nomesColunas; // per grid column
};
