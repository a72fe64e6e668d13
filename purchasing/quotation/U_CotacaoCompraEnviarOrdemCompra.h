// Sends the approved purchase orders of one process to their suppliers:
// printed ones go to the preview together, e-mailed ones are queued each
// with its order as PDF and the request documents meant for suppliers. An
// order counts as sent when its message is queued (in the same
// transaction) or when it is printed or exported.
#pragma once

#include "db/db.h"
#include "framework/forms/C_Form5.h"
#include "framework/notify/NotifyObjects.h"
#include "purchasing/quotation/RelatorioOrdemCompra.h"

#include <memory>

class QComboBox;
class QLabel;
class TF_Notify;

namespace ui {
class DataGrid;
}

class TF_CotacaoCompraEnviarOrdemCompra : public TF_Single_Form5 {
    Q_OBJECT
public:
    // The process of the list's current row.
    struct Processo {
        QVariant ano, numero, processoCompra, codigoEmpresa;
    };

    // dadosEmpresa: the detail screen's Q_Dados_Empresa (the buyer's and
    // company's data the e-mail's placeholders take).
    TF_CotacaoCompraEnviarOrdemCompra(const Processo &processo, db::Query &dadosEmpresa, QWidget *parent = nullptr);
    ~TF_CotacaoCompraEnviarOrdemCompra() override;

    QLabel *lblRemetente;
    QComboBox *cmbRemetente;
    ui::DataGrid *DBTVFornecedor;
    QToolButton *b_Enviar;
    QToolButton *b_SelecionarTodos;
    QAction *Enviar1;
    QAction *SelecionarTodos1;

    // One row per approved order of the process; ticks and formats stay on screen.
    db::Query Q_Fornecedor;
    db::Query qryRemetente;
    db::Query qryDadosEmail;
    db::Query qryEntidade;
    db::Query qryAnexos;
    TRelatorioOrdemCompra Relatorio;

    // Binds the process to Q_Fornecedor and opens it.
    void AbreFornecedores();

    void b_EnviarClick();
    void b_SelecionarTodosClick();

    // The request documents meant for suppliers of the process.
    void AbreAnexos();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void montaTela();
    void traduz();
    void postaGrade();
    QString dado(const char *campo) const;
    // Renders the row's order, builds its placeholders and queues it; false
    // (after its message) when the sending must stop.
    bool enviaPorEmail();
    bool EnviaEmailOrdemCompra(TEntidade &entidade, const QByteArray &pdf);
    // The printed orders in the preview; those printed or exported count as sent.
    void visualizaImpressas(double ano);

    Processo m_processo;
    db::Query &m_dadosEmpresa;
    std::unique_ptr<TF_Notify> m_notificacao; // the queue writer, never shown
};
