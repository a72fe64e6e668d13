// "Justificativa": why the buyer makes a participant the single winner of a
// material, quotes a quantity different from the one requested, or changes
// that justification later. The dialog records the text on the
// participant's proposal item (the winner change through the server's
// routine, with an audit entry) and tells the detail screen through its
// v_informouJustificativa flag.
#pragma once

#include "framework/filter/C_Filter.h"

#include <QVariant>

class QLabel;
class QPlainTextEdit;

namespace detail {

class Workbench;

class TF_CotacaoCompraDetalheJustificativa : public TFilter {
    Q_OBJECT
public:
    enum class Modo {
        Vencedor,               // the participant becomes the material's single winner
        QuantidadeDiferente,    // a quantity different from the requested one was typed
        AlteracaoJustificativa, // an existing quantity justification is edited
    };

    // The participant's item of one material: the participant's
    // ID_COTACAO_COMPRA_FORNECEDOR, the material's code and name, and the
    // participant's supplier (named by the winner change's audit entry).
    struct Item {
        QVariant idCotacaoCompraFornecedor;
        QVariant codigoMaterial;
        QString nomeMaterial;
        QVariant codigoFornecedor = {};
    };

    TF_CotacaoCompraDetalheJustificativa(Workbench &tela, Modo modo, Item item);

    // The text typed; a current justification to edit goes in first.
    QString justificativa() const;
    void setJustificativa(const QString &texto);

    void B_OKClick() override;

    static constexpr int TamanhoMaximo = 500;
    static constexpr int TamanhoMinimo = 15;
    // The audit entry's form for a winner change.
    static constexpr const char *FormLog = "F_CotacaoCompraDetalheJustificativa";

protected:
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private:
    // False when the text was refused (the dialog stays open).
    bool gravaJustificativaQuantidade();
    // False when the text was refused (the dialog stays open).
    bool mudaVencedor();

    Workbench &m_tela;
    Modo m_modo;
    Item m_item;
    QLabel *Label1;
    QPlainTextEdit *Memo1;
};

} // namespace detail
