// "Detalhes Participante": one participant's supplier registration, where
// the buyer corrects its phone, fax, e-mail and salesperson. Saving hands
// the values shown to the server, which writes them to the business entity
// and every registration of its roles at once.
#pragma once

#include "db/db.h"
#include "framework/screens/C_DetailGrid2.h"

class TDBEdit;

class TF_CotacaoCompraDetalheFornecedor : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheFornecedor(QWidget *parent = nullptr);

    // Reads the supplier's row (parameter codigo_fornecedor).
    void abre(const QVariant &codigoFornecedor);

    db::UpdateSql Upd_Fornecedor;
    db::Query Q_Fornecedor;

    void Grava() override;

protected:
    void FormShow(QObject *sender) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    TDBEdit *campo(const char *nome, const char *field, int linha, int coluna);
    void traduz();

    TDBEdit *DBE_Codigo, *DBE_CGC, *DBE_RazaoSocial, *DBE_NomeFantasia, *DBE_Fone, *DBE_EMail, *DBE_Vendedor,
        *DBE_Fax;
};
