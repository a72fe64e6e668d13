// "Detalhes Crédito Fornecedor": one supplier credit, read-only: its header
// and the title payments identified against it with their total. On leaving,
// the pending value is recomputed in memory from the payments, and payments
// worth more than the credit are pointed out; leaving is never refused, the
// view changes nothing.
#pragma once

#include "db/db.h"
#include "framework/screens/C_DetailGrid2.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ui {
class DataGrid;
}

class TF_IdentificacaoCreditoPagarDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_IdentificacaoCreditoPagarDetalhe(QWidget *parent = nullptr);

    // The holder's read-only opening: every identification action off, the
    // credit row of the record set shown modally.
    void AbreSomenteLeitura(db::Query &credito);

    db::Query Q_Titulo;
    db::Query Q_Total;

    QComboBox *cbCriterio;
    QLineEdit *edtPesquisa;
    QToolButton *b_Baixar, *b_BaixarDetalhes, *b_Modifica, *b_Exclui, *b_PesquisaTitulo;
    ui::DataGrid *DBGrid1;
    QLabel *lblTotal;

protected:
    void FormShow(QObject *sender) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    QLabel *valor(const char *nome, const char *campo, int linha, int coluna, int colunas = 1);
    void abreTitulos();
    void mostraTotal();
    void recalculaPendente();
    void traduz();

    QGroupBox *gbTitulos;
};
