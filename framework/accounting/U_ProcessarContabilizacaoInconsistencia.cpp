/*
 * Shows the recorded inconsistencies in a read-only grid and prints them through a banded report,
 * both fed by Q_Inconsistencia. The table kColunas drives the grid columns, the report's header
 * captions and its detail fields, so a change there reaches all three. The constructor lays the
 * report out with empty captions, and traduz fills them in, then and after each language change.
 * Exibe opens the query first and runs the form only when there are rows.
 */
#include "framework/accounting/U_ProcessarContabilizacaoInconsistencia.h"

#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Column layout shared by the page header and the detail line (mm).
struct ColunaRelatorio {
    // Names the query field for the grid and for the report's detail line alike.
    const char *campo;
    // Untranslated source text; traduz passes it through tr(), so its translation context must
    // remain the form's class name.
    const char *titulo;
    double x, largura;
    const char *formato;
};
// Each x is the previous x plus the previous width: 0 + 14 = 14, 14 + 20 = 34, and so on to 84 +
// 24 = 108, which is kDescricaoX. Widening one column means shifting those after it and that
// constant. The order matters as well, since traduz sets grid widths by index.
const ColunaRelatorio kColunas[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 0, 14, ""},
    {"DATA", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"), 14, 20, "dd/mm/yyyy"},
    {"CHAVE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"), 34, 34, ""},
    {"ESPECIE", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"), 68, 16, ""},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"), 84, 24, ""},
};
// The description runs to the right margin and grows with its text.
constexpr double kDescricaoX = 108;
const char *const kDescricaoTitulo = QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição");
} // namespace

// m_dados is built on Q_Inconsistencia, which the class must therefore keep declaring first.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent), Q_Inconsistencia(Database1()), m_dados(Q_Inconsistencia)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setBorder(true, true);
    resize(760, 420);

    ToolBar1->addDivider();
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"));
    connect(B_Imprime, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_ImprimeClick(); }));

    Q_Inconsistencia.name = QStringLiteral("Q_Inconsistencia");
    // The grid shows the 250-character DESCRICAO; the report's memo prints the whole
    // DESCRICAO_ERRO that i.* brings along.
    Q_Inconsistencia.setSql(QStringLiteral("SELECT i.*, substr(i.descricao_erro, 1, 250) descricao\n"
                                           "  FROM velta_fis.inconsistencia_contabilizacao i\n"
                                           " ORDER BY i.data, i.especie"));

    DTV_Inconsistencia = new ui::DataGrid(clientArea());
    DTV_Inconsistencia->setObjectName(QStringLiteral("DTV_Inconsistencia"));
    DTV_Inconsistencia->dataModel()->setReadOnly(true);
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DTV_Inconsistencia);

    // The order matters: traduz fills the captions that montaRelatorio registers, and it also
    // needs the button and the grid created above.
    montaRelatorio();
    traduz();

    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // Both ends of the period are the server's current date, not this machine's.
    const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
    sPeriodoContabil = tr("%1 a %2").arg(hoje, hoje);
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::montaRelatorio()
{
    report::PageSetup &page = Relatorio.page();
    page.size = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    // A4 is 210 mm wide, so 210 - 2 * 6.35 = 197.3 mm remain between the side margins, and the
    // description gets 197.3 - 108 = 89.3 mm.
    page.margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    const double largura = page.contentWidth();
    Relatorio.data().setSource(&m_dados);

    // Adds an empty text and records its address with the source caption. traduz writes through
    // these addresses at each translation, so a recorded item must not be removed from its band
    // while its entry stays in the list.
    auto legenda = [this](report::Band &band, const QRectF &mm, const char *texto) -> report::TextItem & {
        report::TextItem &item = band.addText(mm, QString());
        m_textosRelatorio.emplace_back(&item, texto);
        return item;
    };

    report::Band &cabecalho = Relatorio.pageHeader();
    cabecalho.setHeight(27);
    legenda(cabecalho, {0, 0, largura, 7}, QT_TR_NOOP("Relação Inconsistências Contabilização"))
        .setBold(true)
        .setFontSize(12)
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    legenda(cabecalho, {0, 9, 18, 5}, QT_TR_NOOP("Empresa:")).setBold(true);
    // Carries no caption, only a name: beforePrint looks this item and pplbPeriodo up by name, so
    // a renaming has to be done in both places.
    cabecalho.addText({18, 9, largura - 18, 5}, QString()).setName(QStringLiteral("pplbEmpresa"));
    legenda(cabecalho, {0, 14, 18, 5}, QT_TR_NOOP("Período:")).setBold(true);
    cabecalho.addText({18, 14, largura - 18, 5}, QString()).setName(QStringLiteral("pplbPeriodo"));
    for (const ColunaRelatorio &c : kColunas)
        legenda(cabecalho, {c.x, 21, c.largura, 5}, c.titulo).setBold(true);
    legenda(cabecalho, {kDescricaoX, 21, largura - kDescricaoX, 5}, kDescricaoTitulo).setBold(true);
    cabecalho.addLine({0, 26, largura, 1});

    report::Band &detalhe = Relatorio.data().detail();
    detalhe.setHeight(5);
    // The 1 mm taken off each width keeps neighbours apart: the date ends at 14 + 19 = 33 and the
    // key starts at 34.
    for (const ColunaRelatorio &c : kColunas)
        detalhe.addField({c.x, 0.5, c.largura - 1, 4.5}, QLatin1String(c.campo), QLatin1String(c.formato));
    detalhe.addMemo({kDescricaoX, 0.5, largura - kDescricaoX, 4.5}, QStringLiteral("DESCRICAO_ERRO"));

    report::Band &rodape = Relatorio.pageFooter();
    rodape.setHeight(8);
    rodape.addLine({0, 0, largura, 1});
    rodape.addText({0, 2, 80, 5}, QStringLiteral("Velta - Sistemas Corporativos - RB"));
    // Registered by hand because legenda would create a plain text; here the caption becomes the
    // prefix of a system value.
    report::TextItem &emissao = rodape.addSystem({80, 2, 70, 5}, report::SystemVariable::DateTime);
    m_textosRelatorio.emplace_back(&emissao, QT_TR_NOOP("Emissão:"));
    report::TextItem &pagina = rodape.addSystem({150, 2, largura - 150, 5}, report::SystemVariable::PageNumber);
    pagina.setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_textosRelatorio.emplace_back(&pagina, QT_TR_NOOP("Pag.:"));

    // The two strings are read when printing starts, not when the layout is built, so values
    // assigned after construction still reach the page header.
    Relatorio.beforePrint = [this](report::Report &r) {
        r.pageHeader().find<report::TextItem>(QStringLiteral("pplbEmpresa"))->setText(sEmpresaContabil);
        r.pageHeader().find<report::TextItem>(QStringLiteral("pplbPeriodo"))->setText(sPeriodoContabil);
    };
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    traduz();
}

// Starts from the source texts each time, never from the captions on display, so it can run again
// for another language. The grid's columns are rebuilt whole because the captions are part of
// them.
void TF_ProcessarContabilizacaoInconsistencia::traduz()
{
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));

    std::vector<ui::Column> colunas;
    for (const ColunaRelatorio &c : kColunas) {
        ui::Column coluna;
        coluna.field = QLatin1String(c.campo);
        coluna.caption = tr(c.titulo);
        coluna.displayFormat = QLatin1String(c.formato);
        colunas.push_back(coluna);
    }
    // Indexes follow kColunas: 0 is the company, which also carries the row count in its footer, 1
    // the date and 2 the key.
    colunas.front().footer = ui::Footer::Count;
    colunas.front().footerFormat = QStringLiteral("Total:,0");
    colunas.front().width = 70;
    colunas[1].width = 80;
    colunas[2].width = 120;
    ui::Column descricao;
    descricao.field = QStringLiteral("DESCRICAO");
    descricao.caption = tr(kDescricaoTitulo);
    descricao.width = 360;
    colunas.push_back(descricao);
    DTV_Inconsistencia->setDataSet(&Q_Inconsistencia, std::move(colunas));

    for (auto &[item, texto] : m_textosRelatorio) {
        // System values keep their value and take the caption as prefix.
        if (item->source() == report::TextItem::Source::System)
            item->setPrefix(tr(texto) + QLatin1Char(' '));
        else
            item->setText(tr(texto));
    }
}

bool TF_ProcessarContabilizacaoInconsistencia::AbreInconsistencias()
{
    // Closing first makes open() fetch the rows anew on a repeated call. The query then stays open
    // for the grid and the report.
    Q_Inconsistencia.close();
    Q_Inconsistencia.open();
    return !Q_Inconsistencia.isEmpty();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // The dialog stores the user's choices in this same printer object, which is then passed to
    // print(); cancelling prints nothing.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialogo(&printer, this);
    dialogo.setObjectName(QStringLiteral("PrintDialog"));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    Relatorio.print(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::Exibe()
{
    // exec() returns only when the window closes, so the pointer can release the form on leaving,
    // shown or not.
    auto form = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
    if (form->AbreInconsistencias())
        form->exec();
}
