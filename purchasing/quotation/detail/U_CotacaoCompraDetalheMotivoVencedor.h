// "Por que este vencedor?": every participant's offer for the current
// material as the server compared it when it determined the winner (item
// total, currency and the rate used, converted total, distance to the ideal
// value, delivery time, place and the rule that decided), the winners as
// they stand, and a manual change with its justification, user and date.
// It reads the server's own ranking (pkg_cotacao_compra.comparacao_vencedor),
// the one the determination applies, so the two cannot disagree.
#pragma once

#include "db/db.h"
#include "framework/forms/FormBase.h"

class QLabel;
class QPlainTextEdit;

namespace ui {
class DataGrid;
}

namespace detail {

class Workbench;

class TF_CotacaoCompraDetalheMotivoVencedor : public FormBase {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheMotivoVencedor(Workbench &tela);

    db::Query Q_Motivo;
    QLabel *lblMaterial;
    ui::DataGrid *grdMotivo;
    QPlainTextEdit *mmDecisao;

    // The rule's text in the active language ("MENOR_TOTAL": "menor total convertido").
    static QString TextoRegra(const QString &regra);
    // The decision told in words: the winner(s) and why, a manual change and its justification.
    QString decisao();

protected:
    void retranslateUi() override;

private:
    void abre();

    Workbench &m_tela;
    QString m_material;
    int m_vencedor = -1; // VENCEDOR's field
};

} // namespace detail
