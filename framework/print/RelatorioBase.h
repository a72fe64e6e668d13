// What both report frames share (TF_Relatorio_Default and its "5" twin): an
// A4 portrait report in Arial with the company logo and the title on the
// first page and a footer on every page with the system name, "Emissão:"
// and the page number. Reports derive from a frame and fill its data
// section; a frame is never shown itself but through TF_Preview, the
// printer or a PDF file.
#pragma once

#include "report/report.h"

#include <QObject>

#include <vector>

class QWidget;

class RelatorioBase : public QObject {
    Q_OBJECT
public:
    ~RelatorioBase() override;

    report::Report Relatorio;

    report::Band &QRBand2;        // title band
    report::ImageItem *QRImage1;  // company logo, stretched
    report::TextItem *QRLabel1;   // title, right-aligned to the band
    report::ShapeItem *QRShape1;  // line under the title
    report::Band &QRBand4;        // footer band
    report::ShapeItem *QRShape2;  // line over the footer
    report::TextItem *QRLabel4;   // system name
    report::TextItem *QRLabel2;   // "Emissão:"
    report::TextItem *QRSysData1; // print date and time
    report::TextItem *QRLabel3;   // "Página:"
    report::TextItem *QRSysData2; // page number

    // The logo is read once per report: while enabled and its tag is 0.
    bool QRImage1Enabled = true;
    int QRImage1Tag = 0;

    // The title, as the report's own functions see it.
    QString ReportTitle() const;

    // Shows the report in TF_Preview, modally. A report that fails to
    // build raises before the window shows.
    void Preview(QWidget *parent = nullptr);
    // Asks for the printer and prints; false when the user cancelled.
    bool Print(QWidget *parent = nullptr);
    // Writes the report as a PDF file without asking; returns the page count.
    int ExportaPdf(const QString &path);

    // The item reaches the right edge of its band whatever the orientation.
    void esticaAteABorda(report::Item *item);

protected:
    RelatorioBase(const QString &nomeSistema, QObject *parent);

    // Runs at the start of every print. Overrides call the inherited one
    // first; reports hook these two, never Relatorio's or QRBand2's own events.
    virtual void QuickRepBeforePrint();
    // Runs before each printing of the title band.
    virtual void QRBand2BeforePrint() {}
    // Loads LogotipoEmpresa into QRImage1 (see QRImage1Tag); a failure leaves it empty.
    void CarregaLogotipo();

private:
    void alinhaABanda();

    std::vector<report::Item *> m_ateABorda;
};
