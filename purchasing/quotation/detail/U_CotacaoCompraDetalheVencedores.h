// "Vencedores": the winners of one material when the company allows several.
// The buyer ticks the winning participants and may change the quantity to
// buy from each; "&OK" asks for the justification of the change (and of an
// excess over the requested quantity) in "Justificativa". Nothing is written
// before that justification is given: quantities, winners and justifications
// go to the server together, in one transaction, and "&Cancela" in either
// dialog changes nothing.
#pragma once

#include "db/db.h"
#include "framework/filter/C_Filter.h"

#include <QVariant>

class QGroupBox;
class QPlainTextEdit;

namespace ui {
class DataGrid;
}

namespace detail {

class Workbench;

class TF_CotacaoCompraDetalheVencedores : public TFilter {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheVencedores(Workbench &tela);

    db::UpdateSql Upd_Vencedores;
    db::Query Q_Vencedores;
    ui::DataGrid *cxGridVencedores;

    // Texts of the audit entry; the changes still to be justified.
    QString vencedores_anteriores, vencedores_atuais;
    bool vencedor = true;
    bool quantidade = false;

    void B_OKClick() override;
    // Sends the choice with its justifications to the server (the
    // justification dialog's "&OK"); false when nothing was written.
    void aplica(const QString &justificativaVencedor, const QString &justificativaQuantidade);

    static constexpr const char *FormLog = "F_CotacaoCompraDetalheVencedoresJustificativa";

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    Workbench &m_tela;
    QVariant m_codigoMaterial;
};

class TF_CotacaoCompraDetalheVencedoresJustificativa : public TFilter {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheVencedoresJustificativa(TF_CotacaoCompraDetalheVencedores &vencedores);

    QGroupBox *gbVencedor, *gbQuantidade;
    QPlainTextEdit *Memo1, *Memo2;

    void B_OKClick() override;

    static constexpr int TamanhoMaximo = 200;

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    TF_CotacaoCompraDetalheVencedores &m_vencedores;
};

} // namespace detail
