// The request for proposal of one participant: the printed and e-mailed
// PDF forms, the Spanish wording of a company in country 5860, and the
// spreadsheet form read back as written and as a spreadsheet program saves
// it, with the refusals of a file that cannot be imported.
#include "library/Abort.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/pdf/pdftools.h"
#include "purchasing/quotation/proposal/PlanilhaProposta.h"
#include "purchasing/quotation/proposal/RelatorioProposta.h"
#include "report/spreadsheet.h"
#include "report/datasource.h"
#include "support/BuyerSession.h"
#include "XlsxTeste.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <libpq-fe.h>

#include <optional>

// The test functions share one database, one participant and one temporary folder. Those that need
// a proposal open their own TRelatorioProposta, and each function writes under file names of its
// own in m_dir, so the functions do not read one another's files.
class TstProposta : public QObject {
    Q_OBJECT
    std::optional<testsupport::BuyerSession> m_sessao;
    QString m_participante; // the first participant of process 2025/1
    QTemporaryDir m_dir;

    // For settings a test changes behind the report object's back, such as the company's country.
    void admin(const QString &sql) { m_sessao->admin(sql); }

private slots:
    void initTestCase()
    {
        // The database is created first, because the session is built on the name that
        // freshDatabase returns.
        m_sessao.emplace(testsupport::freshDatabase(QStringLiteral("tst_proposta")));
        // Ordering by cf.ordem before LIMIT 1 makes the choice repeatable, so each run works with
        // the same participant.
        m_participante = m_sessao->value(QStringLiteral(
            "SELECT cf.id_cotacao_compra_fornecedor FROM velta_mat.cotacao_compra_fornecedor cf "
            "JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra) "
            "WHERE c.ano_processo = 2025 AND c.numero_processo = 1 ORDER BY cf.ordem LIMIT 1")).toString();
        QVERIFY(!m_participante.isEmpty());
    }

    // Ends the session at a fixed point instead of leaving it to the destruction of the test
    // object.
    void cleanupTestCase() { m_sessao.reset(); }

    // Writes one open proposal twice, through ppReport1.writePdf and through GravaPdf, then looks
    // for the same texts in both files. The checks after the loop cover what tells the two forms
    // apart.
    void formulariosEmPdf()
    {
        TRelatorioProposta proposta;
        proposta.Abre(m_participante.toDouble());
        // Without a record there would be no material or supplier name to look for in the PDFs.
        QVERIFY(proposta.Q_Proposta.recordCount() > 0);
        // Used at the end of the test, where the printed copy must show the number of materials.
        const QString materiais = QString::number(proposta.Q_Proposta.recordCount());
        const QString material = proposta.Q_Proposta.field(QStringLiteral("NOME_MATERIAL")).asString();
        const QString fornecedor = proposta.Q_Proposta.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString();

        const QString impresso = m_dir.filePath(QStringLiteral("impresso.pdf"));
        const QString email = m_dir.filePath(QStringLiteral("COTACAO.PDF"));
        proposta.ppReport1.writePdf(impresso);
        proposta.GravaPdf(email);
        for (const QString &pdf : {impresso, email}) {
            // The pages are joined, so a text is found on whichever page the layout puts it.
            const QString texto = pdftools::pages(pdf).join(QLatin1Char('\n'));
            QVERIFY2(texto.contains(QStringLiteral("Processo Compra:")), qPrintable(texto));
            // The expression accepts any run of white space around the slash, since text taken out
            // of a PDF need not keep the spacing of the form.
            QVERIFY(texto.contains(QRegularExpression(QStringLiteral("2025\\s+/\\s+1"))));
            QVERIFY(texto.contains(QStringLiteral("Solicitamos proposta para fornecimento de materiais abaixo relacionados.")));
            // The beginning of the name is enough, so a long name that is cut or wrapped in its
            // column still matches. The material below is shortened for the same reason.
            QVERIFY(texto.contains(fornecedor.left(30)));
            QVERIFY(texto.contains(material.left(25)));
            QVERIFY(texto.contains(QStringLiteral("Frete por Conta:")));
            QVERIFY(texto.contains(QStringLiteral("Endereço de Entrega: ")));
            QVERIFY(texto.contains(QStringLiteral(" CEP: ")));
            QVERIFY(texto.contains(QStringLiteral("VELTA - Sistemas Corporativos")));
            // The moment of issue differs on each run, so its shape is checked and not its value:
            // "05/03/2025 9:07" and "05/03/2025 14:30" both match.
            QVERIFY(texto.contains(QRegularExpression(QStringLiteral("Emissão: \\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d"))));
        }
        // Only the printed copy numbers its lines.
        QVERIFY(pdftools::pages(impresso).join(QString()).contains(QStringLiteral("SEQ")));
        QVERIFY(!pdftools::pages(email).join(QString()).contains(QStringLiteral("SEQ")));
        // With 12 materials, for example, the text looked for is "12 ", the count followed by a
        // space.
        QVERIFY(pdftools::pages(impresso).join(QString()).contains(materiais + QStringLiteral(" ")));
    }

    // The address block depends on the company's country, so the setting is changed before the
    // proposal is opened and the PDF is written.
    void enderecoEmEspanholNoPais5860()
    {
        admin(QStringLiteral("UPDATE velta.config_velta SET codigo_pais_empresa = 5860"));
        TRelatorioProposta proposta;
        proposta.Abre(m_participante.toDouble());
        const QString pdf = m_dir.filePath(QStringLiteral("es.pdf"));
        proposta.GravaPdf(pdf);
        // Put back before the first check: a failed QVERIFY leaves the function at once, and later
        // tests would then run under the other country. The PDF is already on disk.
        admin(QStringLiteral("UPDATE velta.config_velta SET codigo_pais_empresa = 1058"));
        const QString texto = pdftools::pages(pdf).join(QLatin1Char('\n'));
        QVERIFY(texto.contains(QStringLiteral("Dirección de Entrega: ")));
        QVERIFY(texto.contains(QStringLiteral(" - Barrio: ")));
        QVERIFY(texto.contains(QStringLiteral("RUC:")));
        // The Portuguese labels must be replaced, not printed beside the Spanish ones.
        QVERIFY(!texto.contains(QStringLiteral(" CEP: ")));
        QVERIFY(!texto.contains(QStringLiteral("Endereço de Entrega")));
    }

    // A round trip: grava writes the open proposal, le reads the file, and the result is compared
    // with the query the file came from.
    void planilhaVoltaComoFoiEscrita()
    {
        TRelatorioProposta proposta;
        proposta.Abre(m_participante.toDouble());
        const QString arquivo = m_dir.filePath(QStringLiteral("COTACAO.xlsx"));
        PlanilhaProposta::grava(proposta, arquivo);
        const PlanilhaProposta::Leitura l = PlanilhaProposta::le(arquivo);
        QCOMPARE(l.idCotacaoCompraFornecedor, m_participante.toDouble());
        QCOMPARE(l.processo, QStringLiteral("2025/1"));
        QCOMPARE(int(l.itens.size()), proposta.Q_Proposta.recordCount());
        // Back to the first record, so that the field() values below belong to the same material
        // as l.itens.front().
        proposta.Q_Proposta.first();
        const PlanilhaProposta::Item &i = l.itens.front();
        QCOMPARE(i.idCotacaoCompraMaterial,
                 proposta.Q_Proposta.field(QStringLiteral("ID_COTACAO_COMPRA_MATERIAL")).asFloat());
        QCOMPARE(i.unidade, proposta.Q_Proposta.field(QStringLiteral("UNIDADE")).asString());
        QCOMPARE(*i.valorUnitario, proposta.Q_Proposta.field(QStringLiteral("VALOR_UNITARIO")).asFloat());
        // An empty tipoImposto equals neither letter, so it fails here without being dereferenced.
        QVERIFY(i.tipoImposto == QStringLiteral("P") || i.tipoImposto == QStringLiteral("V"));
    }

    // Saved by a spreadsheet program: a shared string table, a number typed
    // as text, an inline string, a cached formula result, an extra sheet.
    void planilhaSalvaPorOutroPrograma()
    {
        TRelatorioProposta proposta;
        proposta.Abre(m_participante.toDouble());
        const QString arquivo = m_dir.filePath(QStringLiteral("devolvida.xlsx"));
        // Starting from a file that grava wrote keeps the heading and the identifications valid;
        // the cells changed below are the sole differences in the table.
        PlanilhaProposta::grava(proposta, arquivo);

        // The table starts after six lines of heading and the captions (row 7).
        QByteArray folha = parte(arquivo, "xl/worksheets/sheet1.xml");
        // With t="s" the cell holds an index into the shared strings added below. Entry 0 is
        // "1.250,75", which must come back as 1250.75: the dot groups thousands and the comma
        // starts the decimals.
        folha = comCelula(folha, QStringLiteral("H8"), QStringLiteral("<c r=\"H8\" t=\"s\"><v>0</v></c>"));
        // Entry 1 of the shared strings is "$", which le must turn into the tax type "V".
        folha = comCelula(folha, QStringLiteral("I8"), QStringLiteral("<c r=\"I8\" t=\"s\"><v>1</v></c>"));
        // An inline string carries its text in the cell itself and needs no entry in the shared
        // table.
        folha = comCelula(folha, QStringLiteral("O8"),
                          QStringLiteral("<c r=\"O8\" t=\"inlineStr\"><is><t>ACME</t></is></c>"));
        // The reader must take the cached result, 40, and not the formula. With t="str" that
        // result is text too, so it also has to be converted to a number.
        folha = comCelula(folha, QStringLiteral("G8"),
                          QStringLiteral("<c r=\"G8\" t=\"str\"><f>E8*2</f><v>40</v></c>"));
        QByteArray livro = parte(arquivo, "xl/workbook.xml");
        // The sheet entry names its relationship, rId99, and the relationship added below gives
        // the path of the part. The three changes work only together.
        livro.replace("</sheets>", "<sheet name=\"Notas\" sheetId=\"9\" r:id=\"rId99\"/></sheets>");
        QByteArray rels = parte(arquivo, "xl/_rels/workbook.xml.rels");
        rels.replace("</Relationships>",
                     "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                     "relationships/worksheet\" Target=\"worksheets/notas.xml\"/></Relationships>");
        // The changed parts go in with one call because they refer to each other: sheet1 to the
        // shared strings, the workbook to the relationships, and these to notas.xml. The extra
        // sheet has a single row, so an item read from row 8 shows that the proposal's own sheet
        // was used.
        regrava(arquivo,
                {{QStringLiteral("xl/worksheets/sheet1.xml"), folha},
                 {QStringLiteral("xl/sharedStrings.xml"),
                  "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                  "<si><t>1.250,75</t></si><si><t>$</t></si></sst>"},
                 {QStringLiteral("xl/workbook.xml"), livro},
                 {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                 {QStringLiteral("xl/worksheets/notas.xml"),
                  "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                  "main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>ITEM</t></is></c></row>"
                  "</sheetData></worksheet>"}});

        const PlanilhaProposta::Leitura l = PlanilhaProposta::le(arquivo);
        const PlanilhaProposta::Item &i = l.itens.front();
        // The item keeps its row number in the sheet, counted from 1, which lets an error message
        // name the row the user sees.
        QCOMPARE(i.linha, 8);
        QCOMPARE(*i.valorUnitario, 1250.75);
        QCOMPARE(*i.tipoImposto, QStringLiteral("V"));
        QCOMPARE(*i.marca, QStringLiteral("ACME"));
        QCOMPARE(*i.quantidadeCompra, 40.0);
    }

    // Each data row replaces one cell of the first item and gives the part of the message that
    // must name the place and the reason.
    void recusas_data()
    {
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("texto no preço") << "H8" << "<c r=\"H8\" t=\"inlineStr\"><is><t>abc</t></is></c>"
                                        << "Linha 8, coluna H: \"abc\" não é um número.";
        // No type attribute means a number, so this cell is read without trouble and is refused
        // for its sign alone.
        QTest::newRow("quantidade negativa") << "G8" << "<c r=\"G8\"><v>-5</v></c>"
                                             << "Linha 8, coluna G: o valor não pode ser negativo.";
        // "1.250" could be 1250 or 1.25, and a wrong guess would change the price a thousandfold,
        // so it is refused.
        QTest::newRow("milhar ambíguo") << "H8" << "<c r=\"H8\" t=\"inlineStr\"><is><t>1.250</t></is></c>"
                                        << "Linha 8, coluna H: \"1.250\" pode ser lido de duas formas";
        // The same doubt with a comma and in the quantity column: "1,250" could be 1.25 or 1250.
        QTest::newRow("vírgula ambígua") << "G8"
                                         << "<c r=\"G8\" t=\"inlineStr\"><is><t>1,250</t></is></c>"
                                         << "Linha 8, coluna G: \"1,250\" pode ser lido de duas formas";
        // A separator that occurs twice can only group thousands, but the groups "2" and "3" do
        // not have three digits, so this is no number at all.
        QTest::newRow("grupos de milhar errados") << "H8"
                                                  << "<c r=\"H8\" t=\"inlineStr\"><is><t>1,2,3</t></is></c>"
                                                  << "Linha 8, coluna H: \"1,2,3\" não é um número.";
        QTest::newRow("tipo de imposto") << "I8" << "<c r=\"I8\" t=\"inlineStr\"><is><t>R</t></is></c>"
                                         << "Linha 8, coluna I: tipo de imposto \"R\" inválido.";
        // The identification ties the row to its material. Once it is changed the values cannot be
        // assigned, so the message names the row and no column.
        QTest::newRow("item trocado") << "A8" << "<c r=\"A8\" t=\"inlineStr\"><is><t>x</t></is></c>"
                                      << "Linha 8: a identificação do item foi alterada.";
    }
    void recusas()
    {
        QFETCH(QString, celula);
        QFETCH(QString, xml);
        QFETCH(QString, mensagem);
        TRelatorioProposta proposta;
        proposta.Abre(m_participante.toDouble());
        // The name is the same for all data rows. grava writes the file anew each time, so no
        // changed cell is carried over from the previous row.
        const QString arquivo = m_dir.filePath(QStringLiteral("recusa.xlsx"));
        PlanilhaProposta::grava(proposta, arquivo);
        // parte takes the sheet out, comCelula swaps one cell and regrava puts the sheet back. The
        // rest stays as written, so the refusal comes from that cell.
        regrava(arquivo, {{QStringLiteral("xl/worksheets/sheet1.xml"),
                           comCelula(parte(arquivo, "xl/worksheets/sheet1.xml"), celula, xml)}});
        // Caught by hand because the message is checked as well as the type. If le returns
        // normally, QFAIL ends the test.
        try {
            PlanilhaProposta::le(arquivo);
            QFAIL("the file was read");
        } catch (const velta::Error &e) {
            // contains() is used because the reason follows a common heading and may go on after
            // the part given in the data row.
            QVERIFY2(e.message().contains(mensagem), qPrintable(e.message()));
            QVERIFY(e.message().startsWith(QStringLiteral("A planilha de proposta não pode ser importada:")));
        }
    }

    // Two kinds of wrong file: a real spreadsheet holding another table, and plain text under the
    // .xlsx extension. Both must end in velta::Error, so a caller handles one kind of failure.
    void recusaArquivoQueNaoEProposta()
    {
        const QString arquivo = m_dir.filePath(QStringLiteral("outra.xlsx"));
        report::TableDataSource linhas;
        linhas.addColumn(QStringLiteral("A"));
        linhas.addRow({QStringLiteral("x")});
        // The spreadsheet gets a pointer to linhas, which therefore has to outlive it.
        report::Spreadsheet s(&linhas);
        s.addColumn({QStringLiteral("A"), QStringLiteral("A")});
        s.write(arquivo);
        QVERIFY_THROWS_EXCEPTION(velta::Error, PlanilhaProposta::le(arquivo));
        QFile texto(m_dir.filePath(QStringLiteral("texto.xlsx")));
        QVERIFY(texto.open(QIODevice::WriteOnly));
        texto.write("isto não é uma planilha");
        // Closed before le opens the file by name, so that the text has reached the disk.
        texto.close();
        QVERIFY_THROWS_EXCEPTION(velta::Error, PlanilhaProposta::le(texto.fileName()));
    }

    // Read as a number, refused as ambiguous (a thousand here, one and a
    // bit elsewhere) or refused as no number at all.
    void numerosDigitadosComoTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("lido");
        // Compared only where a number is expected; the refused texts just carry 0 here.
        QTest::addColumn<double>("numero");
        QTest::addColumn<bool>("ambiguo");
        // The cases expect that with both separators the last one is the decimal: "1.234,56" and
        // "1,234.56" give 1234.56. One that repeats groups thousands. A single separator before
        // exactly three digits is ambiguous, unless a lone 0 or more than three digits stand
        // before it, as in "0,500" and "1234,567".
        const struct {
            const char *texto;
            bool lido;
            double numero;
            bool ambiguo;
        } casos[] = {
            {"12,50", true, 12.5, false},
            {"12.5", true, 12.5, false},
            {"1.234,56", true, 1234.56, false},
            {"1,234.56", true, 1234.56, false},
            {"1.234.567", true, 1234567, false},
            {"1,234,567", true, 1234567, false},
            {"1.234.567,8", true, 1234567.8, false},
            {"1234,567", true, 1234.567, false},
            {"0,500", true, 0.5, false},
            {"-1,5", true, -1.5, false},
            {",5", true, 0.5, false},
            {"R$ 3,10", true, 3.1, false},
            {"7", true, 7, false},
            {"1.234", false, 0, true},
            {"1,234", false, 0, true},
            {"-12,345", false, 0, true},
            {"1,2,3", false, 0, false},
            {"1.2.3", false, 0, false},
            {"12,34.5", false, 0, false},
            {"1.234,5.6", false, 0, false},
            {"0.123.456", false, 0, false},
            {",", false, 0, false},
            {"12a", false, 0, false},
            {"  ", false, 0, false},
        };
        // The text also names the data row, so a failure report shows which typed number it was.
        for (const auto &c : casos)
            QTest::newRow(c.texto) << QString::fromUtf8(c.texto) << c.lido << c.numero << c.ambiguo;
    }
    void numerosDigitadosComoTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, lido);
        QFETCH(double, numero);
        QFETCH(bool, ambiguo);
        // Starts as the opposite of the expected value, so a call that leaves the flag untouched
        // fails. For "12,50" it starts true and must come back false.
        bool foiAmbiguo = !ambiguo;
        const std::optional<double> d = PlanilhaProposta::numeroDoTexto(texto, &foiAmbiguo);
        // This check also protects the last one: a mismatch ends the test here, so d holds a
        // number whenever it is dereferenced below.
        QCOMPARE(d.has_value(), lido);
        QCOMPARE(foiAmbiguo, ambiguo);
        if (lido)
            QCOMPARE(*d, numero);
    }
};

// The Q_OBJECT class is defined in this source file, so the output of moc is included below;
// without it the program does not link.
QTEST_MAIN(TstProposta)
#include "tst_proposta.moc"
