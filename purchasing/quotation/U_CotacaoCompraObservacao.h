// "Observações e Histórico": one participant of the open process. It lists
// every logged change of the participant's proposal items, by a buyer or by
// the supplier on the portal, and takes the buyer's remark on each; it edits
// the proposal's observation, shows the supplier's own, and prints the three
// as a conference report. The edited row is the participant row of a supplier
// column of the detail screen; a remark is written by itself at once.
#pragma once

#include "db/db.h"
#include "framework/screens/C_DetailGrid2.h"
#include "report/querysource.h"
#include "report/report.h"

#include <QImage>

#include <optional>

class QGroupBox;
class QPlainTextEdit;
class QToolButton;

namespace ui {
class DataGrid;
}

class TF_CotacaoCompraObservacao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_CotacaoCompraObservacao(QWidget *parent = nullptr);
    ~TF_CotacaoCompraObservacao() override;

    // The detail screen's opening: the memos on the participant's row, the
    // log of its items, the row in edit state and the dialog shown modally.
    // processo: the process as the list shows it ("2026/15").
    void AlterarObservacao(db::Query &fornecedor, const QString &processo);

    // Writes the report of the participant as a PDF file (what the preview shows).
    void GravaRelatorioPdf(const QString &caminho);

    db::Query Q_Historico;
    db::UpdateSql Upd_Historico;
    db::Query Q_Relatorio;
    report::Report ppReport1;

    QToolButton *B_Print;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3;
    ui::DataGrid *DBGrid1;
    QPlainTextEdit *DBMemo1, *DBMemo2;

    void B_PrintClick();

protected:
    void FormShow(QObject *sender) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    void abreHistorico();
    void postaHistorico();
    void abreRelatorio();
    void montaRelatorio();
    QString campoFornecedor(const char *nome) const;
    void traduz();

    report::QueryDataSource m_fonte;
    QString m_processo;
    std::optional<QImage> m_logotipo; // read once per dialog
    bool m_somenteLeitura = false;
};
