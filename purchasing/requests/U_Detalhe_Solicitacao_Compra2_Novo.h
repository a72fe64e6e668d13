// "Detalhe Solicitação de Compra": one request line as the requester entered
// it, the material's stock and consumption figures at the moment of viewing
// (with the chart of its monthly consumption), its consumption
// classification and its attachments. In this workspace it only ever opens
// read-only (MostraSomenteLeitura): the only actions are opening an
// attachment and leaving.
#pragma once

#include "framework/screens/C_DetailGrid2.h"

#include <memory>

class QAction;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDBEdit;
class TGraficoConsumo;

namespace db {
class Query;
}
namespace ui {
class DataGrid;
}

class TF_Detalhe_Solicitacao_Compra2_Novo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Detalhe_Solicitacao_Compra2_Novo(QWidget *parent = nullptr);
    ~TF_Detalhe_Solicitacao_Compra2_Novo() override;

    // Header
    QDateEdit *DBDateEdit1;  // "Data"
    TDBEdit *DBEdit_Numero;  // "Solicitação": number / year
    TDBEdit *DBEdit_Ano;
    QGroupBox *DBRadioGroup1; // "Tipo Solicitação"
    QRadioButton *RB_Estoque, *RB_AplicacaoDireta;
    TDBEdit *DBEdit_Empresa;
    QLineEdit *Edit_Empresa;
    QToolButton *SB_Empresa;

    QTabWidget *PageControl1;
    QWidget *TS_Geral, *TS_Anexos;

    // "Geral"
    TDBEdit *DBEdit_Material, *DBEdit_NomeMaterial, *DBEdit_Familia, *DBEdit_Grupo;
    TDBEdit *DBEdit_Quantidade, *DBEdit_Unidade, *DBEdit_Marca;
    QDateEdit *DBDateEdit_Previsao;
    QCheckBox *DBCheckBox_Prioridade; // "Prioridade Compra?"
    QPlainTextEdit *DBMemo_Observacao, *DBMemo_UsoInterno;
    TDBEdit *DBEdit_Funcionario;
    QLineEdit *Edit_Funcionario;
    QToolButton *SB_Funcionario;
    TDBEdit *DBEdit_Almoxarifado;
    QLineEdit *Edit_Almoxarifado;
    QToolButton *SB_Almoxarifado;
    QGroupBox *GB_OrdemServico;
    TDBEdit *DBEdit_OrdemServico;
    QLineEdit *Edit_OrdemServico;
    QToolButton *SB_OrdemServico;
    QGroupBox *GB_Classificacao; // "Classificação Consumo"
    TDBEdit *DBEdit_ObjetoCusto;
    QLineEdit *Edit_ObjetoCusto;
    QToolButton *SB_ObjetoCusto;
    QLabel *L_Empenho; // "Empenho" or "Conta Contábil"
    TDBEdit *DBEdit_Empenho;
    QLineEdit *Edit_Empenho;
    QToolButton *SB_Empenho;
    // Stock, consumption and pending figures
    QGroupBox *GB_Estoque, *GB_Consumo, *GB_Pendente;
    QLineEdit *E_Atual, *E_Minimo, *E_Maximo;
    QLineEdit *E_MesAtual, *E_MesAnterior, *E_ConsumoMedio;
    QLineEdit *E_SolicitacoesPendentes, *E_OrdensPendentes, *E_UltimaCompra;
    QToolButton *SB_SolicitacoesPendentes;
    TGraficoConsumo *GraficoConsumo1;

    // "Anexos"
    QToolButton *B_AdicionaAnexo, *B_ExcluiAnexo, *B_VisualizaAnexo;
    ui::DataGrid *DBGrid_Anexos;
    QAction *VisualizaAnexo1; // the list's context menu
    std::unique_ptr<db::Query> Q_Anexos;

    // Shows the query's current row read-only, modally.
    void MostraSomenteLeitura(db::Query &query);

    // Fills the nine stock, consumption and pending figures and the chart.
    void AtualizaPainelEstoque();
    // Writes the selected attachment into the private folder and hands it
    // to the desktop (never a program).
    void B_VisualizaAnexoClick();

protected:
    void FormShow(QObject *sender) override;
    void retranslateUi() override;

private:
    void montaTela();
    void ligaCampos(db::Query &query);
    void mostraRegistro();
    void preencheNomes();
    void ajustaClassificacao();
    void somenteLeitura();
    void traduz();

    bool m_somenteLeitura = false;
};
