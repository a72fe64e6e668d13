// Spreadsheet output read back from the file: lines above and below the
// table, captions, typed cells with their formats, texts that look like
// formulas, empty values; formats converted from the screens' notation; a
// failed write leaves an existing file as it was.
#include "report/datasource.h"
#include "report/report.h"
#include "report/spreadsheet.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace report;

namespace {

// Lets unzip print one member of the workbook to its standard output. A missing unzip, more than
// 30 seconds or a non-zero exit code gives an empty array; the XML readers in celulas() then stop
// at once, and the comparisons fail on missing cells.
QByteArray membro(const QString &xlsx, const QString &nome)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, nome});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// One cell as read back. QMap::value() hands out a default Celula for a reference that is not
// there, so an absent cell shows an empty tipo, while a cell without a type attribute shows "n".
struct Celula {
    QString tipo; // "n", "s" (text), "b"
    QString valor;
    QString formato; // number format of its style
    bool negrito = false;
    bool formula = false;
};

// The first sheet's cells by reference ("B3"), with their styles resolved.
QMap<QString, Celula> celulas(const QString &xlsx)
{
    // Styles: cellXfs entries point at number formats and fonts.
    static const QMap<int, QString> embutidos{{0, ""}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}};
    // Number formats with these low ids are built into the format and need no numFmt element in
    // the file, so the map starts with them and the file's own entries are added on top.
    QMap<int, QString> formatos = embutidos;
    QList<bool> fontesNegrito;
    QList<QPair<int, int>> estilos; // numFmtId, fontId
    QXmlStreamReader s(membro(xlsx, QStringLiteral("xl/styles.xml")));
    // Elements with the same name occur in several parts of the styles. Tracking cellStyleXfs as
    // well keeps its xf entries out of estilos, whose positions must match the style index that a
    // cell carries.
    QString secao;
    while (!s.atEnd()) {
        // False here means a closing tag or the end, not necessarily the end of the document, so
        // the loop goes on until atEnd().
        if (!s.readNextStartElement())
            continue;
        const QString n = s.name().toString();
        if (n == QLatin1String("fonts") || n == QLatin1String("cellXfs") ||
            n == QLatin1String("cellStyleXfs"))
            secao = n;
        else if (n == QLatin1String("numFmt"))
            formatos[s.attributes().value("numFmtId").toInt()] =
                s.attributes().value("formatCode").toString();
        else if (n == QLatin1String("font") && secao == QLatin1String("fonts"))
            fontesNegrito << false;
        else if (n == QLatin1String("b") && secao == QLatin1String("fonts"))
            fontesNegrito.last() = true;
        else if (n == QLatin1String("xf") && secao == QLatin1String("cellXfs"))
            estilos << qMakePair(s.attributes().value("numFmtId").toInt(),
                                 s.attributes().value("fontId").toInt());
    }

    QMap<QString, Celula> mapa;
    QXmlStreamReader x(membro(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            Celula c;
            const QString t = x.attributes().value("t").toString();
            // A cell without "t" is a number by default. Any type other than "b" counts as text,
            // whichever way the text is stored.
            c.tipo = t.isEmpty() ? QStringLiteral("n") : t == QLatin1String("b") ? t : QStringLiteral("s");
            const int estilo = x.attributes().value("s").toInt();
            // A style index beyond the entries read leaves the format empty and the bold flag
            // false.
            if (estilo < estilos.size()) {
                c.formato = formatos.value(estilos[estilo].first);
                c.negrito = fontesNegrito.value(estilos[estilo].second);
            }
            mapa[ref] = c;
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t"))) {
            // Appends, since a text may be split over several t elements. The text is taken from
            // inside the cell itself; an index into a shared table would come back as that index.
            mapa[ref].valor += x.readElementText();
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            mapa[ref].formula = true;
        }
    }
    return mapa;
}

} // namespace

class TestSpreadsheet : public QObject {
    Q_OBJECT
private slots:
    // A failure in initTestCase makes QtTest skip the remaining tests, so none of them writes into
    // a folder that was not created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Has to stay ahead of falhaNaoEstragaOArquivo(): slots run in the order declared, both use
    // m_dir, and this one expects its workbook to be the only file there.
    void conteudo();
    void formatos_data();
    void formatos();
    void falhaNaoEstragaOArquivo();

private:
    QTemporaryDir m_dir;
};

// Writes one sheet and checks it by cell reference: the first line is row 1, the titles row 2, the
// three records rows 3 to 5 and the closing line row 6.
void TestSpreadsheet::conteudo()
{
    TableDataSource dados;
    dados.addColumn(QStringLiteral("CODIGO"), ValueKind::Integer);
    dados.addColumn(QStringLiteral("NOME"));
    dados.addColumn(QStringLiteral("VALOR"), ValueKind::Float, QStringLiteral(",0.00;-,0.00"));
    dados.addColumn(QStringLiteral("DATA"), ValueKind::Date);
    dados.addColumn(QStringLiteral("QUANDO"), ValueKind::DateTime);
    dados.addColumn(QStringLiteral("ATIVO"), ValueKind::Boolean);
    dados.addRow({1, QStringLiteral("Parafuso sextavado"), 1234.5, QDate(2024, 3, 15),
                  QDateTime(QDate(2024, 3, 15), QTime(14, 30)), true});
    dados.addRow({2, QVariant(), -7.25, QDate(2024, 1, 1), QVariant(), false});
    dados.addRow({3, QStringLiteral("=HYPERLINK(\"http://x\")"), 0, QVariant(), QVariant(), QVariant()});
    // Leaves the source on a chosen row; writing goes through all the rows and must come back to
    // this one.
    dados.setRow(1);

    Spreadsheet planilha(&dados);
    // The flag asks for bold: A1 is checked as bold, while A6, from the line added without it, is
    // not.
    planilha.addLine({QStringLiteral("Processo Compra:"), QStringLiteral("2024   /   17")}, true);
    planilha.addColumn({QStringLiteral("CÓDIGO"), QStringLiteral("CODIGO"), 10});
    planilha.addColumn({QStringLiteral("PRODUTO"), QStringLiteral("NOME"), 40});
    planilha.addColumn({QStringLiteral("VALOR"), QStringLiteral("VALOR"), 14});
    planilha.addColumn({QStringLiteral("DATA"), QStringLiteral("DATA"), 12});
    // The column's own format is in the screens' notation, with nn for minutes; E3 must show it as
    // mm.
    planilha.addColumn(
        {QStringLiteral("QUANDO"), QStringLiteral("QUANDO"), 18, QStringLiteral("dd/mm/yyyy hh:nn")});
    planilha.addColumn({QStringLiteral("ATIVO"), QStringLiteral("ATIVO"), 8});
    // No such field in the source: the title in G2 is still written, but the cells below it are
    // left out.
    planilha.addColumn({QStringLiteral("SEM CAMPO"), QStringLiteral("NAO_EXISTE"), 8});
    // Added after the columns, so it goes below the table. The empty second text keeps its place,
    // which puts the total in C6 and not in B6.
    planilha.addLine({QStringLiteral("Valor Total:"), QString(), QStringLiteral("1227,25")});
    const QString arquivo = m_dir.filePath(QStringLiteral("COTACAO.xlsx"));
    planilha.write(arquivo);

    QCOMPARE(dados.row(), 1);
    QCOMPARE(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tqq"), arquivo}), 0);
    // Also shows that no temporary file stays beside the finished workbook.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("COTACAO.xlsx")});

    const QMap<QString, Celula> c = celulas(arquivo);
    QCOMPARE(c.value("A1").valor, QStringLiteral("Processo Compra:"));
    QVERIFY(c.value("A1").negrito);
    QCOMPARE(c.value("B1").valor, QStringLiteral("2024   /   17"));
    QStringList titulos;
    for (const char *ref : {"A2", "B2", "C2", "D2", "E2", "F2", "G2"}) {
        titulos << c.value(ref).valor;
        QVERIFY(c.value(ref).negrito);
    }
    QCOMPARE(titulos, (QStringList{"CÓDIGO", "PRODUTO", "VALOR", "DATA", "QUANDO", "ATIVO", "SEM CAMPO"}));

    QCOMPARE(c.value("A3").tipo, QStringLiteral("n"));
    QCOMPARE(c.value("A3").valor, QStringLiteral("1"));
    QCOMPARE(c.value("B3").tipo, QStringLiteral("s"));
    QCOMPARE(c.value("B3").valor, QStringLiteral("Parafuso sextavado"));
    QCOMPARE(c.value("C3").valor.toDouble(), 1234.5);
    QCOMPARE(c.value("C3").formato, QStringLiteral("#,##0.00"));
    QCOMPARE(c.value("C4").valor.toDouble(), -7.25);
    // Dates are day numbers with a date format: 15/03/2024 is day 45366.
    QCOMPARE(c.value("D3").valor.toDouble(), 45366.0);
    QCOMPARE(c.value("D3").formato, QStringLiteral("dd/mm/yyyy"));
    // Half past two in the afternoon is 14.5 of 24 hours, so the fraction is about 0.604167. The
    // tolerance of 1e-6 of a day is under a tenth of a second.
    QVERIFY(qAbs(c.value("E3").valor.toDouble() - (45366 + 14.5 / 24)) < 1e-6);
    QCOMPARE(c.value("E3").formato, QStringLiteral("dd/mm/yyyy hh:mm"));
    QCOMPARE(c.value("F3").tipo, QStringLiteral("b"));
    QCOMPARE(c.value("F3").valor, QStringLiteral("1"));
    QCOMPARE(c.value("F4").valor, QStringLiteral("0"));
    // Empty values and unknown fields leave the cell out.
    QVERIFY(!c.contains("B4"));
    // Asks contains() because value() would give an empty Celula both for a missing cell and for a
    // blank one.
    QVERIFY(!c.contains("E4"));
    QVERIFY(!c.contains("G3"));
    // A text that reads like a formula stays a text.
    QCOMPARE(c.value("B5").tipo, QStringLiteral("s"));
    QCOMPARE(c.value("B5").valor, QStringLiteral("=HYPERLINK(\"http://x\")"));
    QVERIFY(!c.value("B5").formula);
    QCOMPARE(c.value("A6").valor, QStringLiteral("Valor Total:"));
    QVERIFY(!c.value("A6").negrito);
    QCOMPARE(c.value("C6").valor, QStringLiteral("1227,25"));
}

// Each row gives the screen format, whether the field is a date, and the spreadsheet format
// expected from excelFormat().
void TestSpreadsheet::formatos_data()
{
    QTest::addColumn<QString>("exibicao");
    QTest::addColumn<bool>("data");
    QTest::addColumn<QString>("planilha");
    QTest::newRow("vazio") << "" << false << "";
    QTest::newRow("agrupado") << "#,##0.00" << false << "#,##0.00";
    // Only the part before the semicolon is kept, and the leading comma becomes full grouping:
    // ",0.00;-,0.00" gives "#,##0.00".
    QTest::newRow("vírgula à frente") << ",0.00;-,0.00" << false << "#,##0.00";
    QTest::newRow("inteiro") << "0" << false << "0";
    // Optional decimals become fixed ones, so three "#" after the point turn into three zeros.
    QTest::newRow("três casas opcionais") << "#,##0.###" << false << "#,##0.000";
    QTest::newRow("texto antes") << "Total:,0" << false << "#,##0";
    QTest::newRow("data") << "dd/mm/yyyy" << true << "dd/mm/yyyy";
    QTest::newRow("minutos") << "dd/mm/yyyy hh:nn" << true << "dd/mm/yyyy hh:mm";
    // The number of letters is kept: a single n becomes a single m.
    QTest::newRow("minutos curtos") << "h:n" << true << "h:m";
}

void TestSpreadsheet::formatos()
{
    QFETCH(QString, exibicao);
    QFETCH(bool, data);
    QFETCH(QString, planilha);
    QCOMPARE(Spreadsheet::excelFormat(exibicao, data), planilha);
}

void TestSpreadsheet::falhaNaoEstragaOArquivo()
{
    TableDataSource dados(QStringList{QStringLiteral("NOME")});
    dados.addRow({QStringLiteral("Linha")});
    const QString arquivo = m_dir.filePath(QStringLiteral("existente.xlsx"));
    {
        // The inner block closes the file, so "antigo" is on disk before write() is tried over it.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    Spreadsheet invalida(&dados);
    invalida.setSheetName(QStringLiteral("a/b")); // not a valid sheet name
    invalida.addColumn({QStringLiteral("NOME"), QStringLiteral("NOME")});
    QVERIFY_THROWS_EXCEPTION(report::Error, invalida.write(arquivo));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("antigo"));
    // The pattern would also catch a leftover whose name starts like the target's, and it passes
    // over the workbook of conteudo() in the same folder.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("existente*")}, QDir::Files),
             QStringList{QStringLiteral("existente.xlsx")});

    Spreadsheet semPasta(&dados);
    semPasta.addColumn({QStringLiteral("NOME"), QStringLiteral("NOME")});
    // A missing folder is an error too, and write() must not create it on the way.
    QVERIFY_THROWS_EXCEPTION(report::Error,
                             semPasta.write(m_dir.filePath(QStringLiteral("nao/existe.xlsx"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nao"))));
}

QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
