// The workspace's first screen: the purchase processes of a company.
#pragma once

#include <QDialog>

class QFrame;
class QToolButton;

class TF_CotacaoCompra : public QDialog {
    Q_OBJECT
public:
    explicit TF_CotacaoCompra(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar;
    QToolButton *B_Novo, *B_Altera, *B_Exclui, *B_Filtro, *B_Localiza;
    QToolButton *b_EnviarOrdemCompra, *b_HistoricoProrrogacao, *B_Sair;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
};
