/*
 * Lays out the title and footer bands shared by the reports and runs their three outputs: preview,
 * printer and PDF. Whatever depends on the final page, such as items that reach the right edge, is
 * settled in QuickRepBeforePrint, because a report may change orientation after construction. Each
 * output holds a LinhaPreservada, since printing moves the query the screen is using.
 */
#include "framework/print/RelatorioBase.h"

#include "framework/print/U_Preview.h"
#include "library/U_VELTA.h"
#include "report/datasource.h"
#include "ui/Fonts.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

constexpr double kTituloAltura = 20;
constexpr double kRodapeAltura = 8;

// Reports read the screen's own query and move it from row to row: the
// screen gets its current row back however the output ends.
class LinhaPreservada {
public:
    // With no data source the saved row is -1, which makes the destructor do nothing.
    explicit LinhaPreservada(report::DataSource *dados) : m_dados(dados), m_linha(dados ? dados->row() : -1)
    {
    }
    ~LinhaPreservada()
    {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program.
        try {
            // The row count is checked again because the data may have shrunk during the output; a
            // row that no longer exists is not restored.
            if (m_dados && m_linha >= 0 && m_linha < m_dados->rowCount() && m_dados->row() != m_linha)
                m_dados->setRow(m_linha);
        } catch (...) {
            // The output's own error, if any, is the one to report.
        }
    }
    LinhaPreservada(const LinhaPreservada &) = delete;
    LinhaPreservada &operator=(const LinhaPreservada &) = delete;

private:
    report::DataSource *m_dados;
    int m_linha;
};

} // namespace

// The band references are bound from Relatorio, which therefore has to stay declared before them
// in the class.
RelatorioBase::RelatorioBase(const QString &nomeSistema, QObject *parent)
    : QObject(parent), QRBand2(Relatorio.title()), QRBand4(Relatorio.pageFooter())
{
    Relatorio.setDefaultFont(ui::makeFont({"Arial"}, 8));
    Relatorio.pageHeaderOnFirstPage = true;
    Relatorio.pageFooterOnLastPage = true;
    const double largura = Relatorio.page().contentWidth();

    QRBand2.setHeight(kTituloAltura);
    QRImage1 = &QRBand2.addImage({0, 0, 45, 18});
    QRImage1->setName(QStringLiteral("QRImage1"));
    QRLabel1 = &QRBand2.addText({50, 5, largura - 50, 10}, tr("Título do Relatório"));
    QRLabel1->setName(QStringLiteral("QRLabel1"));
    QRLabel1->setFontSize(16).setBold(true).setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QRShape1 = &QRBand2.addLine({0, 19, largura, 0});
    QRShape1->setName(QStringLiteral("QRShape1"));
    esticaAteABorda(QRLabel1);
    esticaAteABorda(QRShape1);

    QRBand4.setHeight(kRodapeAltura);
    QRShape2 = &QRBand4.addLine({0, 0.5, largura, 0});
    QRShape2->setName(QStringLiteral("QRShape2"));
    esticaAteABorda(QRShape2);
    QRLabel4 = &QRBand4.addText({0, 2, 80, 5}, nomeSistema);
    QRLabel4->setName(QStringLiteral("QRLabel4"));
    QRLabel2 = &QRBand4.addText({92, 2, 16, 5}, tr("Emissão:"));
    QRLabel2->setName(QStringLiteral("QRLabel2"));
    QRSysData1 = &QRBand4.addSystem({108, 2, 44, 5}, report::SystemVariable::DateTime);
    QRSysData1->setName(QStringLiteral("QRSysData1"));
    QRLabel3 = &QRBand4.addText({156, 2, 16, 5}, tr("Página:"));
    QRLabel3->setName(QStringLiteral("QRLabel3"));
    QRSysData2 = &QRBand4.addSystem({172, 2, largura - 172, 5}, report::SystemVariable::PageNumber);
    QRSysData2->setName(QStringLiteral("QRSysData2"));
    QRSysData2->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // The virtual hooks are called through lambdas at print time, when the derived object is
    // complete, so its overrides are the ones that run.
    Relatorio.beforePrint = [this](report::Report &) { QuickRepBeforePrint(); };
    QRBand2.beforePrint = [this](report::Band &) { QRBand2BeforePrint(); };
}

RelatorioBase::~RelatorioBase() = default;

QString RelatorioBase::ReportTitle() const
{
    return QRLabel1->text();
}

void RelatorioBase::QuickRepBeforePrint()
{
    CarregaLogotipo();
    alinhaABanda();
}

void RelatorioBase::CarregaLogotipo()
{
    if (!QRImage1Enabled || QRImage1Tag != 0)
        return;
    // Marked before the attempt, so a logo that could not be obtained is not looked up again on
    // later prints of the same report.
    QRImage1Tag = 1;
    // LogotipoEmpresa answers nothing rather than fail: a report never stops for its logo.
    if (const std::optional<QImage> logo = LogotipoEmpresa())
        QRImage1->setImage(*logo);
}

// Keeps a bare pointer that alinhaABanda uses at each print, so a registered item must not be
// destroyed while the report can still be printed.
void RelatorioBase::esticaAteABorda(report::Item *item)
{
    m_ateABorda.push_back(item);
}

void RelatorioBase::alinhaABanda()
{
    const double largura = Relatorio.page().contentWidth();
    for (report::Item *item : m_ateABorda) {
        QRectF g = item->geometry();
        // setRight moves the right edge and leaves the left one: the title at x = 50 is 140 wide
        // on a 190 mm content width and 227 wide on 277 mm.
        g.setRight(largura);
        item->setGeometry(g);
    }
}

void RelatorioBase::Preview(QWidget *parent)
{
    // Declared before the preview, so it is destroyed after it: the row goes back once the window
    // is gone, also when Execute throws.
    LinhaPreservada linha(Relatorio.data().source());
    TF_Preview preview(parent);
    preview.Execute(Relatorio);
}

bool RelatorioBase::Print(QWidget *parent)
{
    LinhaPreservada linha(Relatorio.data().source());
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, parent);
    dialogo.setObjectName(QStringLiteral("PrintDialog1"));
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // A cancelled dialog leaves before anything is printed, so the report's hooks have not run and
    // the logo is still unread.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    Relatorio.print(impressora);
    return true;
}

int RelatorioBase::ExportaPdf(const QString &path)
{
    LinhaPreservada linha(Relatorio.data().source());
    // The page count is computed before the saved row is restored, as locals are destroyed after
    // the return value is formed.
    return Relatorio.writePdf(path);
}
