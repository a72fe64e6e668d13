// The accounting inconsistencies that a failed on-line accounting run
// recorded, in a grid and as a printed report. The error form shows this
// screen instead of the run's error message.
#pragma once

#include "framework/forms/C_Form5.h"
#include "db/db.h"
#include "report/querysource.h"
#include "report/report.h"

#include <utility>
#include <vector>

namespace ui {
class DataGrid;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QToolButton *B_Imprime;
    ui::DataGrid *DTV_Inconsistencia;
    db::Query Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;
    report::Report Relatorio;

    // Sends Relatorio to the printer chosen in the print dialog.
    void B_ImprimeClick();
    // Reads the recorded inconsistencies again; true when there are any.
    bool AbreInconsistencias();

    // The error form's accounting path: shows the session's recorded
    // inconsistencies modally when there are any, then releases the screen.
    static void Exibe();

protected:
    void retranslateUi() override;

private:
    void montaRelatorio();
    void traduz();

    report::QueryDataSource m_dados;
    // Captions of Relatorio with their Portuguese source texts.
    std::vector<std::pair<report::TextItem *, const char *>> m_textosRelatorio;
};
