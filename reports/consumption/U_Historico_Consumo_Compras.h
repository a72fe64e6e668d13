// "Consulta e Impressão de Solicitações de Compra": the print form that finds
// purchase requests by date, material, company and request range, lets the
// user select some and previews their consumption history
// (TF_Rel_Historico_Consumo_Compras). The request selection drives it
// without showing it.
#pragma once

#include "framework/print/C_Print_Form.h"

#include <QList>

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class Query;
}
namespace ui {
class DataGrid;
}

struct ChaveSolicitacao;

class TF_Historico_Consumo_Compras : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Historico_Consumo_Compras(QWidget *parent = nullptr);
    ~TF_Historico_Consumo_Compras() override;

    // Filters: dates as "dd/MM/yyyy", codes and request years and numbers as text.
    QLineEdit *DateEdit1, *DateEdit2;
    QLineEdit *Edit1; // material
    QLineEdit *Edit2; // company
    QLineEdit *Edit_Ano_Sol_Inicial, *Edit_Ano_Sol_Final;
    QLineEdit *Edit_Numero_Sol_Inicial, *Edit_Numero_Sol_Final;
    QToolButton *SpeedButton2; // search
    QPushButton *Button1;      // "Selecionar tudo ..."
    ui::DataGrid *DBGrid1;

    std::unique_ptr<db::Query> Q_Solicitacao;

    // Search: runs Q_Solicitacao with the filters.
    void SpeedButton2Click();
    // Opens Q_Solicitacao on exactly these requests (no date or range filter).
    void BuscaSolicitacoes(const QList<ChaveSolicitacao> &solicitacoes);
    // Marks every found request as selected.
    void Button1Click();
    // Previews or prints the report of the selected requests.
    void B_VisualizaClick();
    void B_ImprimeClick();

    // The selected rows of Q_Solicitacao, in the query's order.
    QList<ChaveSolicitacao> Selecionadas() const;

private:
    void traduz();
};
