// Listings of a grid over a real query: portrait while the columns fit,
// landscape with the footer following the right edge when they do not, a
// column that does not fit even then left out; which columns and alignments
// each listing takes; the logo and title on the first page only; the grid's
// current row kept; the listing shown in the preview window.
#include "framework/controls/NumEdit.h"
#include "library/U_Datamodule_Library.h"
#include "framework/print/U_Listagem.h"
#include "framework/print/U_Listagem5.h"
#include "framework/print/U_Preview.h"
#include "support/pdf/pdftools.h"
#include "report/preview.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using testsupport::ModalDriver;

namespace {

// PDF lengths are in points, 72 to the inch, while the layout is given in millimetres of 25.4 to
// the inch. A 10 mm margin thus becomes about 28.3 points.
constexpr double kPontosPorMm = 72 / 25.4;

// A grid column written as literals, so that a test can list its columns in braces; grade() turns
// each one into a ui::Column.
struct Coluna {
    const char *campo;
    const char *titulo;
    int largura; // pixels
    bool visivel = true;
    // Empty flags mean that no alignment is asked for, which leaves the grid to choose by field:
    // the tests expect CODIGO on the right and DATA on the left.
    Qt::Alignment alinhamento = {};
};

// One value for each way of building a listing. The last three share the class TF_Listagem5 and
// differ only in the CriaRelatorio method called.
enum class Variante { Listagem, Listagem5Grade, Listagem5Visao, Listagem5Bandas };

// Builds the listing for a data row and hands it back through the common base, so one test body
// serves all four. Callers declare the grid before the listing, so the listing is destroyed first.
std::unique_ptr<RelatorioBase> criaListagem(Variante v, ui::DataGrid *grade)
{
    if (v == Variante::Listagem) {
        auto l = std::make_unique<TF_Listagem>();
        l->CriaRelatorio(grade);
        return l;
    }
    auto l = std::make_unique<TF_Listagem5>();
    if (v == Variante::Listagem5Grade)
        l->CriaRelatorio(grade);
    else if (v == Variante::Listagem5Visao)
        l->CriaRelatorio_2(grade);
    else
        l->CriaRelatorio_3(grade);
    return l;
}

// A word of a page as pdftotext -bbox places it, in points.
struct Palavra {
    QString texto;
    QRectF caixa;
};

// Pages count from 1, and the same number is given as first and last page so that only that page
// is read. When the tool is missing, times out or fails, the list is empty; orientacao() then
// stops at its check for null boxes.
QList<Palavra> palavras(const QString &pdf, int pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
             QString::number(pagina), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // Static, so the pattern is compiled once. The four coordinates come before the text, which is
    // taken as it stands in the markup: an ampersand would still be an entity.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<Palavra> lista;
    auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        // Coordinates run from the top left corner of the page, with y growing downwards, so the
        // two points are the top left and bottom right corners of the box.
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        lista.append({m.captured(5), QRectF(a, b)});
    }
    return lista;
}

// Images per page, as pdfimages lists them.
QMap<int, int> imagensPorPagina(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(30000);
    QMap<int, int> n;
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines of the list are the column names and a dashed rule. With no output at
    // all nothing remains after them, and the map stays empty.
    for (const QString &linha : linhas.mid(2)) {
        bool ok = false;
        // The page number is padded with leading spaces, so empty sections are skipped to reach
        // it. The empty text after the last newline does not convert and is not counted.
        const int pagina = linha.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toInt(&ok);
        if (ok)
            ++n[pagina];
    }
    return n;
}

// Page 1 as a PNG in the temporary folder, to look at.
void guardaPng(const QString &pdf, const QString &nome)
{
    const QString destino = QDir::temp().filePath(nome);
    // QFile::rename does not overwrite, so a picture left by an earlier run has to go first. The
    // results are not checked: the picture is only for viewing and does not decide the test.
    QFile::remove(destino);
    QFile::rename(pdftools::png(pdf, 1, 60), destino);
}

} // namespace

// Lets the enum travel through the QVariant cells of the data tables. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Variante)

class TestListagem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void orientacao_data();
    void orientacao();
    void colunasTomadas_data();
    void colunasTomadas();
    void alinhamento_data();
    void alinhamento();
    void paginasLogotipoELinha();
    void gradeSemDados();
    void listagemNaVisualizacao();

private:
    std::unique_ptr<ui::DataGrid> grade(const std::vector<Coluna> &colunas);
    QString pdf(RelatorioBase &listagem, const QString &nome);

    QString m_db;
    // Declared before m_query so that, if cleanup does not run, the query is still destroyed
    // before the session.
    std::optional<testsupport::BuyerSession> m_sessao;
    std::unique_ptr<db::Query> m_query;
    // Holds the exported PDFs and is deleted with the test object; the PNGs go to the system's
    // temporary folder instead and remain there.
    QTemporaryDir m_dir;
    QStringList m_erros;
    // Built over m_erros and declared after it, so the list outlives it.
    std::optional<testsupport::EscapedErrors> m_escapados;
};

void TestListagem::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_db = testsupport::freshDatabase(QStringLiteral("listagem"));
    m_sessao.emplace(m_db);
    m_escapados.emplace(m_erros);
}

void TestListagem::cleanupTestCase()
{
    // Taken down in the reverse order of setup, with the query gone before the session ends.
    m_escapados.reset();
    m_query.reset();
    m_sessao.reset();
}

void TestListagem::init()
{
    // init() runs before every data row, so an error recorded in one row cannot fail the next.
    m_erros.clear();
    m_query = std::make_unique<db::Query>(DataModule_Library->Database1);
    // Every value derives from the row number g, which makes rows easy to recognise in the PDF
    // text: row 3 gives CODIGO 3, Material 3, VALOR 3.75, ATIVO false and Marca 3.
    m_query->setSql(QStringLiteral(
        "SELECT g AS CODIGO, 'Material ' || g AS DESCRICAO, (g * 1.25)::numeric(12,2) AS VALOR,"
        " DATE '2024-01-01' + g::int AS DATA, (g % 2 = 0) AS ATIVO, 'Marca ' || g AS MARCA,"
        " 'Fornecedor ' || g AS FORNECEDOR, 'Obs ' || g AS OBS"
        " FROM generate_series(1, :linhas) g ORDER BY g"));
    // Twelve rows fit on one page. Tests that need more pages close the query, change this
    // parameter and open it again.
    m_query->param(QStringLiteral("linhas")).setAsInteger(12);
    m_query->open();
}

std::unique_ptr<ui::DataGrid> TestListagem::grade(const std::vector<Coluna> &colunas)
{
    auto g = std::make_unique<ui::DataGrid>();
    std::vector<ui::Column> cols;
    for (const Coluna &c : colunas) {
        ui::Column col;
        // Field names are plain ASCII, while the captions carry accents and must be decoded as
        // UTF-8.
        col.field = QLatin1String(c.campo);
        col.caption = QString::fromUtf8(c.titulo);
        col.width = c.largura;
        col.visible = c.visivel;
        col.alignment = c.alinhamento;
        cols.push_back(col);
    }
    // The grid receives a bare pointer to the query, which stays owned by the fixture, so a grid
    // must not be kept beyond the test that made it.
    g->setDataSet(m_query.get(), std::move(cols));
    return g;
}

QString TestListagem::pdf(RelatorioBase &listagem, const QString &nome)
{
    const QString caminho = m_dir.filePath(nome + QStringLiteral(".pdf"));
    listagem.ExportaPdf(caminho);
    return caminho;
}

// Portrait A4 holds 190 mm (718 px) of columns, landscape 277 mm (1047 px).
void TestListagem::orientacao_data()
{
    QTest::addColumn<QList<int>>("larguras");
    QTest::addColumn<bool>("paisagem");
    QTest::addColumn<QStringList>("omitidas");

    // The widths of the first three rows add up to 620, 718 and 820 pixels: under the portrait
    // limit, exactly on it, and past it but within landscape.
    QTest::newRow("cabe em retrato") << QList<int>{150, 250, 120, 100} << false << QStringList{};
    QTest::newRow("retrato no limite") << QList<int>{150, 250, 120, 198} << false << QStringList{};
    QTest::newRow("vira paisagem") << QList<int>{150, 250, 120, 100, 200} << true << QStringList{};
    // The sixth passes even the landscape edge and is left out; the
    // narrower seventh still fits after the fifth.
    QTest::newRow("omite a que não cabe")
        << QList<int>{150, 250, 120, 100, 200, 300, 100} << true << QStringList{QStringLiteral("FORNECEDOR")};
    // After 820 pixels both 300 pixel columns would end at 1120, beyond 1047, so neither is
    // placed. In the row above, the 100 pixel column ends at 920 and stays.
    QTest::newRow("omite as seguintes largas")
        << QList<int>{150, 250, 120, 100, 200, 300, 300} << true
        << QStringList{QStringLiteral("FORNECEDOR"), QStringLiteral("OBS")};
}

void TestListagem::orientacao()
{
    QFETCH(QList<int>, larguras);
    QFETCH(bool, paisagem);
    QFETCH(QStringList, omitidas);
    // Widths are filled in by position from the data row, which may give up to seven. The order
    // matters: the names expected in omitidas are those of the sixth and seventh entries.
    static const Coluna modelo[] = {{"CODIGO", "Código", 0}, {"DESCRICAO", "Descrição", 0},
                                    {"VALOR", "Valor", 0},   {"DATA", "Entrega", 0},
                                    {"MARCA", "Marca", 0},   {"FORNECEDOR", "Fornecedor", 0},
                                    {"OBS", "Observação", 0}};
    std::vector<Coluna> colunas;
    for (int i = 0; i < larguras.size(); ++i) {
        colunas.push_back(modelo[i]);
        colunas.back().largura = larguras[i];
    }
    auto g = grade(colunas);
    TF_Listagem listagem;
    listagem.CriaRelatorio(g.get());
    listagem.QRLabel1->setText(QStringLiteral("Listagem de Materiais"));
    // The decision is checked on the listing before export, and again below on the page size of
    // the PDF itself.
    QCOMPARE(listagem.Paisagem(), paisagem);
    QCOMPARE(listagem.ColunasOmitidas(), omitidas);

    const QString arquivo = pdf(listagem, QString::fromUtf8(QTest::currentDataTag()).replace(' ', '_'));
    const pdftools::Info info = pdftools::info(arquivo);
    QCOMPARE(info.landscape(), paisagem);
    const QString texto = pdftools::pages(arquivo).value(0);
    for (const Coluna &c : colunas) {
        // A heading must be present exactly when its column was not omitted, so one comparison
        // covers both a lost column and one printed by mistake.
        const bool omitida = omitidas.contains(QLatin1String(c.campo));
        QVERIFY2(texto.contains(QString::fromUtf8(c.titulo)) != omitida, c.titulo);
    }
    QVERIFY(texto.contains(QStringLiteral("Material 12")));

    // The footer follows the right edge: the page number ends at the right
    // margin, "Emissão:" keeps its distance to it.
    const QList<Palavra> p = palavras(arquivo, 1);
    // The right margin is 10 mm. Portrait A4, 210 mm wide, puts the edge at about 567 points;
    // landscape, 297 mm wide, at about 814.
    const double direita = info.pageSize.width() - 10 * kPontosPorMm;
    // Searches from the end because the footer comes last and the text "1" also occurs as the
    // CODIGO of the first row. A word that is not found gives a null box.
    auto ultima = [&](const QString &texto) {
        for (qsizetype i = p.size() - 1; i >= 0; --i)
            if (p[i].texto == texto)
                return p[i].caixa;
        return QRectF();
    };
    const QRectF numero = ultima(QStringLiteral("1"));
    const QRectF emissao = ultima(QStringLiteral("Emissão:"));
    QVERIFY(!numero.isNull() && !emissao.isNull());
    QVERIFY2(qAbs(numero.right() - direita) < 3, qPrintable(QString::number(numero.right())));
    // In portrait the label starts 92 mm into the 190 mm area, which leaves 98 mm, about 278
    // points, to the right edge. Landscape must keep the same 98 mm. The tolerance of 3 points is
    // about 1 mm.
    QVERIFY2(qAbs((direita - emissao.left()) - (190 - 92) * kPontosPorMm) < 3,
             qPrintable(QString::number(emissao.left())));
    QVERIFY(m_erros.isEmpty());
}

// Which columns each listing takes: the plain-grid listing and the banded
// one only the visible columns, the other two every column.
void TestListagem::colunasTomadas_data()
{
    QTest::addColumn<Variante>("variante");
    QTest::addColumn<bool>("comOculta");
    QTest::newRow("TF_Listagem") << Variante::Listagem << false;
    QTest::newRow("TF_Listagem5 grade") << Variante::Listagem5Grade << true;
    QTest::newRow("TF_Listagem5 visão") << Variante::Listagem5Visao << true;
    QTest::newRow("TF_Listagem5 bandas") << Variante::Listagem5Bandas << false;
}

void TestListagem::colunasTomadas()
{
    QFETCH(Variante, variante);
    QFETCH(bool, comOculta);
    // The three columns need 360 pixels together, so a missing one can only be due to its
    // visibility and not to lack of room.
    auto g =
        grade({{"CODIGO", "Código", 60}, {"MARCA", "Oculta", 100, false}, {"DESCRICAO", "Descrição", 200}});
    auto listagem = criaListagem(variante, g.get());
    const QString texto = pdftools::pages(pdf(*listagem, QStringLiteral("ocultas"))).value(0);
    QVERIFY(texto.contains(QStringLiteral("Descrição")));
    QCOMPARE(texto.contains(QStringLiteral("Oculta")), comOculta);
    // Heading and data are checked apart: this text can only come from the values of the hidden
    // column, not from its caption.
    QCOMPARE(texto.contains(QStringLiteral("Marca 3")), comOculta);
}

void TestListagem::alinhamento_data()
{
    QTest::addColumn<Variante>("variante");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("esperado");
    // Kept as int so that the column type is simple; the test converts the item's flags to int for
    // the comparison.
    const int dir = Qt::AlignRight, esq = Qt::AlignLeft, cen = Qt::AlignHCenter;
    // The grid's own alignments: numbers right by default, one column centred.
    QTest::newRow("grade: inteiro") << Variante::Listagem << "CODIGO" << dir;
    QTest::newRow("grade: texto centrado") << Variante::Listagem << "DESCRICAO" << cen;
    QTest::newRow("grade: data") << Variante::Listagem << "DATA" << esq;
    QTest::newRow("5 grade: inteiro") << Variante::Listagem5Grade << "CODIGO" << dir;
    QTest::newRow("5 grade: decimal") << Variante::Listagem5Grade << "VALOR" << dir;
    // The grid centres this column, but this builder does not follow it and sets text to the left.
    QTest::newRow("5 grade: texto centrado na grade") << Variante::Listagem5Grade << "DESCRICAO" << esq;
    QTest::newRow("5 grade: data") << Variante::Listagem5Grade << "DATA" << esq;
    // This builder puts even text and dates on the right; the logical field is the one expected on
    // the left.
    QTest::newRow("5 visão: texto") << Variante::Listagem5Visao << "DESCRICAO" << dir;
    QTest::newRow("5 visão: data") << Variante::Listagem5Visao << "DATA" << dir;
    QTest::newRow("5 visão: lógico") << Variante::Listagem5Visao << "ATIVO" << esq;
    QTest::newRow("5 bandas: decimal") << Variante::Listagem5Bandas << "VALOR" << dir;
    QTest::newRow("5 bandas: lógico") << Variante::Listagem5Bandas << "ATIVO" << esq;
}

void TestListagem::alinhamento()
{
    QFETCH(Variante, variante);
    QFETCH(QString, campo);
    QFETCH(int, esperado);
    auto g = grade({{"CODIGO", "Código", 60},
                    {"DESCRICAO", "Descrição", 200, true, Qt::AlignHCenter},
                    {"VALOR", "Valor", 80},
                    {"DATA", "Entrega", 80},
                    {"ATIVO", "Ativo", 50}});
    auto listagem = criaListagem(variante, g.get());
    // The bands are examined as built, with no export. All five columns are visible, so each
    // variant must produce five detail items.
    const report::Band &detalhe = listagem->Relatorio.data().detail();
    const report::Band &titulos = listagem->Relatorio.columnHeader();
    QCOMPARE(detalhe.items().size(), size_t(5));
    for (size_t i = 0; i < detalhe.items().size(); ++i) {
        const auto *texto = dynamic_cast<const report::TextItem *>(detalhe.items()[i].get());
        if (!texto || texto->field() != campo)
            continue;
        // Headings and values are paired by index: item i of the column header belongs to item i
        // of the detail band. A builder that adds other items to one band alone would break this
        // pairing.
        const auto *rotulo = static_cast<const report::TextItem *>(titulos.items()[i].get());
        // The mask drops vertical flags, which may be combined with the horizontal ones.
        QCOMPARE(int(texto->alignment() & Qt::AlignHorizontal_Mask), esperado);
        // For TF_Listagem only the value's alignment is fixed by this test; the heading's is left
        // open.
        if (variante != Variante::Listagem)
            QCOMPARE(int(rotulo->alignment() & Qt::AlignHorizontal_Mask), esperado);
        // Heading and value stand in the same place.
        QCOMPARE(rotulo->geometry().left(), texto->geometry().left());
        QCOMPARE(rotulo->geometry().width(), texto->geometry().width());
        return;
    }
    // Reached only when no text item carries the field, so a mistyped field name fails instead of
    // passing unchecked.
    QFAIL("no data text for the field");
}

void TestListagem::paginasLogotipoELinha()
{
    // The new row count takes effect only when the query is opened again. 150 rows are enough to
    // fill at least three pages.
    m_query->close();
    m_query->param(QStringLiteral("linhas")).setAsInteger(150);
    m_query->open();
    // Any row other than the first or last would do: printing walks the whole query, and the check
    // after the export shows that the cursor came back here.
    m_query->setRecNo(7);
    auto g = grade({{"CODIGO", "Código", 60}, {"DESCRICAO", "Descrição", 200}, {"VALOR", "Valor", 80}});
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(g.get());
    listagem.QRLabel1->setText(QStringLiteral("Listagem de Materiais"));
    const QString arquivo = pdf(listagem, QStringLiteral("paginas"));
    QCOMPARE(m_query->recNo(), 7);

    const QStringList paginas = pdftools::pages(arquivo);
    QVERIFY(paginas.size() >= 3);
    QCOMPARE(pdftools::info(arquivo).pages, paginas.size());
    for (int i = 0; i < paginas.size(); ++i) {
        const QStringList linhas = pdftools::lines(paginas[i]);
        // Title on the first page; headings on every page; the footer last.
        QCOMPARE(paginas[i].contains(QStringLiteral("Listagem de Materiais")), i == 0);
        QVERIFY(linhas.contains(QStringLiteral("Código Descrição Valor")));
        QVERIFY2(linhas.last().startsWith(QStringLiteral("VELTA - Sistemas Corporativos Emissão:")),
                 qPrintable(linhas.last()));
        QVERIFY2(linhas.last().endsWith(QStringLiteral("Página: %1").arg(i + 1)), qPrintable(linhas.last()));
    }
    QVERIFY(paginas.last().contains(QStringLiteral("Material 150")));
    // The company logo, read once, on the title band only.
    const QMap<int, int> imagens = imagensPorPagina(arquivo);
    // At least one, since pdfimages may list a picture's transparency mask as an entry of its own.
    QVERIFY(imagens.value(1) >= 1);
    // A page without images has no entry in the map, and value() then gives 0.
    QCOMPARE(imagens.value(2), 0);
    QCOMPARE(listagem.QRImage1Tag, 1);
    QVERIFY(!listagem.QRImage1->image().isNull());

    guardaPng(arquivo, QStringLiteral("velta-listagem-retrato.png"));
}

void TestListagem::gradeSemDados()
{
    // A grid with no data set and a null grid are both accepted and add no column, while the
    // listing still exports a single page with its title.
    ui::DataGrid semDados;
    TF_Listagem listagem;
    listagem.CriaRelatorio(&semDados);
    listagem.CriaRelatorio(nullptr);
    QVERIFY(listagem.Relatorio.columnHeader().items().empty());
    QVERIFY(listagem.Relatorio.data().detail().items().empty());
    QVERIFY(!listagem.Paisagem());
    listagem.QRLabel1->setText(QStringLiteral("Listagem Vazia"));
    const QString arquivo = pdf(listagem, QStringLiteral("vazia"));
    QCOMPARE(pdftools::info(arquivo).pages, 1);
    QVERIFY(pdftools::pages(arquivo).value(0).contains(QStringLiteral("Listagem Vazia")));
}

void TestListagem::listagemNaVisualizacao()
{
    m_query->close();
    m_query->param(QStringLiteral("linhas")).setAsInteger(80);
    m_query->open();
    m_query->setRecNo(3);
    // The widths total 860 pixels, more than portrait holds and less than landscape does, so the
    // page turns and no column is dropped.
    auto g = grade({{"CODIGO", "Código", 60},
                    {"DESCRICAO", "Descrição", 250},
                    {"VALOR", "Valor", 100},
                    {"DATA", "Entrega", 100},
                    {"MARCA", "Marca", 150},
                    {"FORNECEDOR", "Fornecedor", 200}});
    TF_Listagem listagem;
    listagem.CriaRelatorio(g.get());
    listagem.QRLabel1->setText(QStringLiteral("Listagem de Materiais"));
    QVERIFY(listagem.Paisagem());
    const QString arquivo = pdf(listagem, QStringLiteral("visualizada"));
    // The page count of the export is the reference for the preview, which lays out the same
    // listing again.
    const int paginasPdf = pdftools::info(arquivo).pages;
    guardaPng(arquivo, QStringLiteral("velta-listagem-paisagem.png"));

    int paginas = 0, ultima = 0;
    QString status, caixa;
    // Set up before Preview(), which blocks while its window is open. The callback only collects
    // values, because a failed QCOMPARE inside it would return from the lambda and not from the
    // test.
    ModalDriver driver([&](QWidget *w) {
        auto *preview = qobject_cast<TF_Preview *>(w);
        if (!preview)
            return;
        paginas = preview->ppViewer1->pageCount();
        // Status and page box are read before the button for the last page is clicked, so they
        // describe the window as it opened, on page 1.
        status = preview->L_Status->text();
        caixa = preview->NumEdit1->text();
        preview->grab().save(QDir::temp().filePath(QStringLiteral("velta-listagem-preview.png")));
        preview->B_UltimaPagina->click();
        ultima = preview->ppViewer1->pageNumber();
        preview->grab().save(QDir::temp().filePath(QStringLiteral("velta-listagem-preview-ultima.png")));
        // Closes the window so that Preview() returns and the checks below can run.
        QTest::keyClick(preview->NumEdit1, Qt::Key_Escape);
    });
    listagem.Preview();
    // Exactly one window must have appeared, and it must be the preview; an error dialog would add
    // a name to the list.
    QCOMPARE(driver.seen, QStringList{QStringLiteral("F_Preview")});
    QCOMPARE(driver.timedOut, 0);
    QCOMPARE(paginas, paginasPdf);
    QCOMPARE(ultima, paginasPdf);
    QCOMPARE(status, QStringLiteral("Página 1 de %1").arg(paginasPdf));
    QCOMPARE(caixa, QStringLiteral("1"));
    QCOMPARE(m_query->recNo(), 3);
    QVERIFY(m_erros.isEmpty());
}

// Creates the QApplication that the grid and preview widgets need, then runs the slots.
QTEST_MAIN(TestListagem)
#include "tst_listagem.moc"
