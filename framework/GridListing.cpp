/*
 * Turns what a data grid shows into a PDF file and hands it to the desktop. MostraListagem copies
 * the column descriptions from ColunasListagem into a report::Listing whose rows come from the
 * grid's own query, so building the listing shares that query's current row with the screen. A
 * scope object remembers the row and restores it on every way out, exceptions included.
 */
#include "GridListing.h"

#include "U_VELTA.h"
#include "WaitCursor.h"
#include "report/querysource.h"
#include "ui/DataGrid.h"

#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace velta {

namespace {

constexpr int kLarguraPadrao = 64; // pixels, for a column that has none

Qt::Alignment alinhamentoVisao(db::FieldType tipo)
{
    switch (tipo) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::String:
    case db::FieldType::Date:
    case db::FieldType::DateTime:
    case db::FieldType::Time:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Moves the query back to the row it stood on when the listing started.
class LinhaPreservada {
public:
    explicit LinhaPreservada(db::Query &query) : m_query(query), m_linha(query.recNo()) {}
    // Runs during stack unwinding too, where a second exception would end the program, so a failed
    // move is swallowed. A closed query or a negative row number is left alone.
    ~LinhaPreservada()
    {
        try {
            if (m_query.active() && m_linha >= 0)
                m_query.setRecNo(m_linha);
        } catch (...) {
        }
    }
    LinhaPreservada(const LinhaPreservada &) = delete;
    LinhaPreservada &operator=(const LinhaPreservada &) = delete;

private:
    db::Query &m_query;
    int m_linha;
};

} // namespace

std::vector<report::ListingColumn> ColunasListagem(const ui::DataGrid &grid, ModeloListagem modelo)
{
    std::vector<report::ListingColumn> colunas;
    const ui::DataSetModel *model = grid.dataModel();
    const QHeaderView *header = grid.horizontalHeader();
    // 25.4 mm to the inch: at 96 dpi the 64-pixel default becomes 64 * 25.4 / 96 = 16.9 mm.
    const double mmPorPixel = 25.4 / grid.logicalDpiX();
    // Goes by screen position and maps back to the model's column, so columns the user dragged
    // elsewhere are listed in the order seen.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int c = header->logicalIndex(visual);
        const bool visivel = !header->isSectionHidden(c) && model->column(c).visible;
        if (!visivel && modelo != ModeloListagem::Visao)
            continue;
        // The header reports size 0 for a hidden section, so its width comes from the model.
        int largura = header->isSectionHidden(c) ? model->column(c).width : header->sectionSize(c);
        if (largura <= 0)
            largura = kLarguraPadrao;
        report::ListingColumn coluna;
        coluna.caption = model->headerData(c, Qt::Horizontal).toString();
        coluna.field = model->column(c).field;
        coluna.width = largura * mmPorPixel;
        coluna.format = model->column(c).displayFormat;
        coluna.alignment = modelo == ModeloListagem::Grade ? model->alignment(c) & Qt::AlignHorizontal_Mask
                                                           : alinhamentoVisao(model->fieldType(c));
        colunas.push_back(coluna);
    }
    return colunas;
}

QString MostraListagem(ui::DataGrid &grid, ModeloListagem modelo, const QString &titulo)
{
    db::Query *query = grid.query();
    if (!query)
        return {};
    WaitCursor cursor;
    // Declared before the data source and the listing, hence destroyed after them: the row is
    // restored once neither exists.
    LinhaPreservada linha(*query);
    report::QueryDataSource dados(*query);
    report::Listing listagem(&dados);
    for (const report::ListingColumn &coluna : ColunasListagem(grid, modelo))
        listagem.addColumn(coluna);
    listagem.setTitle(titulo);
    if (const std::optional<QImage> logo = LogotipoEmpresa())
        listagem.setLogo(*logo);

    QTemporaryFile arquivo(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                               .filePath(QStringLiteral("Listagem_XXXXXX.pdf")));
    if (!arquivo.open())
        throw report::Error("cannot create the listing file in the temporary folder");
    listagem.build().writePdf(arquivo);
    // Closing flushes the PDF before another program opens it. Auto-removal is still on up to
    // here, so a failure while building or writing leaves no partial file behind.
    arquivo.close();
    // The desktop's program reads the file after this call returns.
    arquivo.setAutoRemove(false);
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo.fileName()));
    return arquivo.fileName();
}

} // namespace velta
