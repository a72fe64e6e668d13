/*
 * Turns the columns of a grid into a printed listing on a RelatorioBase frame. The constructor
 * restyles the frame; cria then binds the grid's query as the report's data and walks the header
 * from left to right, adding a heading and a data text per column. A running left edge decides
 * when the page turns landscape and which columns are dropped. The frame is held by reference and
 * must outlive this object.
 */
#include "framework/print/ListagemGrade.h"

#include "framework/print/RelatorioBase.h"
#include "report/querysource.h"
#include "report/units.h"
#include "ui/DataGrid.h"
#include "ui/Fonts.h"

#include <QHeaderView>

namespace {

constexpr double kAlturaTitulos = 5.5;
constexpr double kAlturaLinha = 4.5;
constexpr double kMargemCelula = 0.5;
constexpr int kLarguraPadrao = 64; // pixels, for a hidden column without a width of its own
// How far the footer texts move when the page turns: the extra width of a
// landscape A4, in the screen pixels the frame was laid out in.
constexpr double kDeslocamentoRodape = 328;

// Keeps just the horizontal part, since the caller adds AlignVCenter itself. AlignRight |
// AlignVCenter gives AlignRight; AlignVCenter alone gives AlignLeft.
Qt::Alignment horizontal(Qt::Alignment a)
{
    return a & Qt::AlignHorizontal_Mask ? a & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
}

Qt::Alignment alinhamentoPorTipo(db::FieldType tipo, ListagemGrade::Alinhamento regra)
{
    switch (tipo) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
        return Qt::AlignRight;
    case db::FieldType::String:
    case db::FieldType::Date:
    case db::FieldType::DateTime:
    case db::FieldType::Time:
        return regra == ListagemGrade::Alinhamento::Visao ? Qt::AlignRight : Qt::AlignLeft;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

ListagemGrade::ListagemGrade(RelatorioBase &moldura)
    : m_moldura(moldura), m_titulos(moldura.Relatorio.columnHeader()),
      m_linhas(moldura.Relatorio.data().detail())
{
    moldura.QRLabel1->setFontSize(14);
    for (report::TextItem *t :
         {moldura.QRLabel4, moldura.QRLabel2, moldura.QRSysData1, moldura.QRLabel3, moldura.QRSysData2})
        t->setFontSize(10);
    // A frame line on top of the footer band in place of both lines.
    moldura.QRShape1->setVisible(false);
    moldura.QRShape2->setVisible(false);
    // The width is that of the page as it is now. Registering the line lets the frame widen it at
    // the start of printing, after cria may have turned the page.
    report::ShapeItem &moldura4 = moldura.QRBand4.addLine({0, 0, moldura.Relatorio.page().contentWidth(), 0});
    moldura4.setName(QStringLiteral("QRBand4_Frame"));
    moldura.esticaAteABorda(&moldura4);

    m_titulos.setHeight(kAlturaTitulos);
    m_titulos.setBackground(QColor(192, 192, 192)); // silver
    m_linhas.setHeight(kAlturaLinha);
    m_linhas.setBackground(Qt::white);
}

ListagemGrade::~ListagemGrade() = default;

bool ListagemGrade::paisagem() const
{
    return m_moldura.Relatorio.page().orientation == QPageLayout::Landscape;
}

// Must run once per report, as a second call would shift the footer texts again; cria calls it
// while the page is still portrait. QRLabel4 stays at the left edge, and the title and lines are
// stretched by the frame's alinhaABanda.
void ListagemGrade::paraPaisagem()
{
    m_moldura.Relatorio.page().orientation = QPageLayout::Landscape;
    // At 96 pixels an inch, 328 pixels are about 86.8 mm, close to the 87 mm between the 210 and
    // 297 mm sides of A4.
    const double dx = report::pixelsToMm(kDeslocamentoRodape);
    for (report::TextItem *t :
         {m_moldura.QRLabel2, m_moldura.QRSysData1, m_moldura.QRLabel3, m_moldura.QRSysData2})
        t->setGeometry(t->geometry().translated(dx, 0));
}

void ListagemGrade::cria(ui::DataGrid *grid, Colunas colunas, Alinhamento alinhamento)
{
    report::Report &relatorio = m_moldura.Relatorio;
    if (!grid || !grid->query())
        return;
    // The report gets a bare pointer while this object owns the source, so it must stay alive
    // until the output is finished.
    m_dados = std::make_unique<report::QueryDataSource>(*grid->query());
    relatorio.data().setSource(m_dados.get());

    const QFont fonte = ui::makeFont({"Arial"}, 8);
    QFont negrito = fonte;
    negrito.setBold(true);
    const ui::DataSetModel *model = grid->dataModel();
    const QHeaderView *header = grid->horizontalHeader();
    double esquerda = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walking by visual position prints columns in the order the user dragged them into; the
        // model is addressed by logical index.
        const int c = header->logicalIndex(visual);
        const ui::Column &coluna = model->column(c);
        const bool visivel = !header->isSectionHidden(c) && coluna.visible;
        if (!visivel && colunas == Colunas::Visiveis)
            continue;
        // A hidden section measures 0 in the header, so a column that is not showing takes its
        // configured width, then the default.
        int pixels = visivel ? header->sectionSize(c) : coluna.width;
        if (pixels <= 0)
            pixels = kLarguraPadrao;
        const double largura = report::pixelsToMm(pixels);

        Qt::Alignment titulo, dados;
        if (alinhamento == Alinhamento::DaGrade) {
            const QVariant a = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
            titulo = horizontal(a.isValid() ? Qt::Alignment(a.toInt()) : header->defaultAlignment());
            dados = horizontal(model->alignment(c));
        } else {
            titulo = dados = alinhamentoPorTipo(model->fieldType(c), alinhamento);
        }

        // The margin comes off both sides: a 20 mm column starting at 30 gets a text from 30.5 to
        // 49.5, while the next column starts at 50.
        const QRectF celula(esquerda + kMargemCelula, 0, largura - 2 * kMargemCelula, kAlturaLinha);
        // Moving the 4.5 mm cell down by 0.5 centres it in the 5.5 mm heading band.
        report::TextItem &rotulo =
            m_titulos.addText(celula.translated(0, 0.5), model->headerData(c, Qt::Horizontal).toString());
        rotulo.setFont(negrito).setAlignment(titulo | Qt::AlignVCenter);
        report::TextItem &texto = m_linhas.addField(celula, coluna.field, coluna.displayFormat);
        texto.setFont(fonte).setAlignment(dados | Qt::AlignVCenter);

        // Captures by reference, so the second call measures the page after it has turned. The
        // tolerance keeps rounding from rejecting a column that fits exactly.
        const auto passaDaBorda = [&] { return esquerda + largura > relatorio.page().contentWidth() + 1e-6; };
        if (passaDaBorda() && relatorio.page().orientation == QPageLayout::Portrait)
            paraPaisagem();
        // The left edge does not advance for a dropped column, so a later, narrower one may still
        // be placed: with 10 mm left, a 30 mm column is omitted and an 8 mm one after it is
        // printed.
        if (passaDaBorda()) {
            m_titulos.removeItem(&rotulo);
            m_linhas.removeItem(&texto);
            m_omitidas << coluna.field;
            continue;
        }
        esquerda += largura;
    }
}
