// "Importar Proposta" on the detail screen: a participant's returned
// spreadsheet, written by the project and edited the way a spreadsheet
// program saves it, shown item by item and applied through the checks and
// the write-back of typed prices; the files that are refused, and nothing
// changed unless the buyer confirms.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "XlsxTeste.h"
#include "library/Abort.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "purchasing/quotation/detail/ImportaProposta.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/proposal/PlanilhaProposta.h"
#include "purchasing/quotation/proposal/RelatorioProposta.h"
#include "support/ModalDriver.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

// The tests run in the order declared and share one database, one temporary folder and one detail
// screen. A test writes a participant's form with planilha, edits the XML inside it, opens process
// 97101 through naTela and calls the import for participant 1 directly, with a ModalDriver
// answering the window that comes up. Then the screen's dataset or the table is compared. The
// washer of participant 1 has to be back at 10, P and MARCA F1 after each test, because later ones
// start from those values.
class TestImportaProposta : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void botaoNoIdioma();
    void importaComoDigitado();
    void naoConfirmada();
    void recusas_data();
    void recusas();
    void semAlteracao();
    void problemasResumidos();
    void participanteEncerrado();

private:
    // Looks the key up by process number and position. The year is not in the condition, so a
    // process number may occur only once in the test database. A null result becomes 0.
    double participante(int numero, int ordem) const
    {
        return m_banco
            .valor(QStringLiteral("SELECT CF.id_cotacao_compra_fornecedor"
                                  "  FROM velta_mat.cotacao_compra_fornecedor CF"
                                  "  JOIN velta_mat.cotacao_compra C USING (id_cotacao_compra)"
                                  " WHERE C.numero_processo = %1 AND CF.ordem = %2")
                       .arg(numero)
                       .arg(ordem))
            .toDouble();
    }
    // Reads straight from the table, so it shows what was saved and not what the screen holds. It
    // is tied to process 97101 and to the washer, material 96001; the column name goes into the
    // SQL as text.
    QVariant item(int ordem, const char *coluna) const
    {
        // The key is a double, and 'f' with no decimals writes it in full. The default format
        // keeps six digits, so 1234567 would become 1.23457e+06 and match no row.
        return m_banco.valor(QStringLiteral("SELECT CM.%1 FROM velta_mat.cotacao_compra_material CM"
                                            " WHERE CM.id_cotacao_compra_fornecedor = %2"
                                            "   AND CM.codigo_material = 96001")
                                 .arg(QLatin1String(coluna))
                                 .arg(participante(97101, ordem), 0, 'f', 0));
    }
    // The form of a participant as the project writes it.
    QString planilha(int numero, int ordem, const QString &nome)
    {
        // The form comes from the project's own writer, so the marks that tie it to its process
        // and participant are real ones and the tests only touch single cells.
        TRelatorioProposta proposta;
        proposta.Abre(participante(numero, ordem));
        const QString arquivo = m_dir.filePath(nome);
        PlanilhaProposta::grava(proposta, arquivo);
        return arquivo;
    }
    // Participant 1's form with the washer (row 8) answered in a
    // spreadsheet program: the price as text in the shared strings, "$"
    // typed, the brand as an inline string.
    QString devolvida()
    {
        const QString arquivo = planilha(97101, 1, QStringLiteral("devolvida.xlsx"));
        QByteArray folha = parte(arquivo, "xl/worksheets/sheet1.xml");
        // With t="s" the value is a position in the shared strings counted from 0, not a number:
        // H8 points at 0, the text 12,50, and I8 at 1, the dollar sign.
        folha = comCelula(folha, QStringLiteral("H8"), QStringLiteral("<c r=\"H8\" t=\"s\"><v>0</v></c>"));
        folha = comCelula(folha, QStringLiteral("I8"), QStringLiteral("<c r=\"I8\" t=\"s\"><v>1</v></c>"));
        folha = comCelula(folha, QStringLiteral("O8"),
                          QStringLiteral("<c r=\"O8\" t=\"inlineStr\"><is><t>ACME</t></is></c>"));
        // Both parts go back together, since the cells mean nothing without the list. The two
        // entries must keep this order, or price and type would change places.
        regrava(arquivo,
                {{QStringLiteral("xl/worksheets/sheet1.xml"), folha},
                 {QStringLiteral("xl/sharedStrings.xml"),
                  "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                  "2006/main\"><si><t>12,50</t></si><si><t>$</t></si></sst>"}});
        return arquivo;
    }
    // A failed check inside verifica returns only from that lambda, so the cancel still runs and
    // the test goes on after naTela. The cancel drops an edit left pending in Q_Material, so that
    // it does not reach the next opening of the shared screen. The result tells whether the
    // process opened, not whether the checks passed.
    bool naTela(const std::function<void(TF_CotacaoCompraDetalhe &)> &verifica)
    {
        return abreProcesso(*m_tela, *m_lista, 97101, [&](TF_CotacaoCompraDetalhe &t) {
            verifica(t);
            t.Q_Material.cancel();
        });
    }
    ImportaProposta *importador(TF_CotacaoCompraDetalhe &t) { return t.findChild<ImportaProposta *>(); }

    BancoDetalhe m_banco;
    QTemporaryDir m_dir;
    // Declared before the screen, which is built on a reference to it; members are destroyed in
    // reverse order, so the list outlives the screen.
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
};

void TestImportaProposta::initTestCase()
{
    m_banco.abre(QStringLiteral("importa_proposta"));
    // One inner list per participant with the totals of its items. The washer's quantity is 10, so
    // 100 gives participant 1 a unit price of 10 and 90 gives participant 2 a price of 9. Process
    // 97102 gets the same figures, so a form of one differs from the other's by its origin and not
    // by its prices.
    m_banco.processo(97101, 2, QStringLiteral("'{{100,200},{90,210}}'"));
    m_banco.processo(97102, 2, QStringLiteral("'{{100,200},{90,210}}'"));
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

// The reverse of the set-up: the screen goes before the list it refers to, and the connection
// closes when neither is left to use it.
void TestImportaProposta::cleanupTestCase()
{
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

// Runs before each test and before each data row of recusas, so errors and problems counted by one
// do not fail the next.
void TestImportaProposta::init()
{
    m_banco.erros.clear();
    ModalDriver::problems() = 0;
}

// The button of each column follows the language switch.
void TestImportaProposta::botaoNoIdioma()
{
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    QVERIFY(naTela([&](TF_CotacaoCompraDetalhe &t) {
        auto *botao = t.findChild<QPushButton *>(QStringLiteral("btnImportarProposta_2"));
        QVERIFY(botao);
        QCOMPARE(botao->text(), QStringLiteral("Importar Proposta"));
        idiomas->setActiveLanguage(3);
        QApplication::processEvents(); // the language change reaches the windows as an event
        const QString ingles = botao->text();
        // Portuguese is set again before the texts are compared, because a failed comparison
        // leaves the lambda at once and would keep English for the tests that follow.
        idiomas->setActiveLanguage(1);
        QApplication::processEvents();
        QCOMPARE(ingles, QStringLiteral("Import Offer"));
        QCOMPARE(botao->text(), QStringLiteral("Importar Proposta"));
    }));
}

// The buyer sees each change with the value now and the new one; confirmed,
// the values are saved as typed and the server computes the total.
void TestImportaProposta::importaComoDigitado()
{
    const QString arquivo = devolvida();
    QVERIFY(naTela([&](TF_CotacaoCompraDetalhe &t) {
        QVERIFY(t.findChild<QPushButton *>(QStringLiteral("btnImportarProposta_1")));
        QStringList linhas;
        ModalDriver driver;
        driver.returnsTo(&t);
        // The answer has to be registered before the import is called: the window is modal, and
        // importa does not return until this handler has pressed a button.
        driver.on(QStringLiteral("F_ImportaProposta"), [&](QWidget *w) {
            auto *tabela = w->findChild<QTableWidget *>(QStringLiteral("tabelaAlteracoes"));
            // Each row is joined into one text, material, field, value now and new value, so that
            // a whole line is compared at once after the window has closed.
            for (int r = 0; r < tabela->rowCount(); ++r)
                linhas << QStringList{tabela->item(r, 0)->text(), tabela->item(r, 1)->text(),
                                      tabela->item(r, 2)->text(), tabela->item(r, 3)->text()}
                              .join(QLatin1Char('|'));
            // For a look at what the buyer is asked.
            const QString pasta = qEnvironmentVariable("VELTA_BINARY_DIR") +
                                  QStringLiteral("/tests/purchasing/quotation/screenshots");
            // Saving an image does not create folders, so the path is made first.
            QDir().mkpath(pasta);
            QVERIFY(w->grab().save(pasta + QStringLiteral("/importa_proposta_pt.png")));
            // The button is found by its role and not by its caption, which depends on the
            // language.
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(importador(t)->importa(1, arquivo));
        QVERIFY(driver.finished());
        // Three cells were edited, so three rows are expected; fields that are the same in the
        // file and in the process are not listed.
        QCOMPARE(linhas.size(), 3);
        // The text 12,50 is read as the number 12.5 and written back in Portuguese without the
        // trailing zero. The type below is shown by its sign, while the table stores P for % and V
        // for $.
        QCOMPARE(linhas.at(0), QStringLiteral("ARRUELA LISA ZINCADA 1/4|Unitário|10|12,5"));
        QCOMPARE(linhas.at(1), QStringLiteral("ARRUELA LISA ZINCADA 1/4|Tipo|%|$"));
        QCOMPARE(linhas.at(2), QStringLiteral("ARRUELA LISA ZINCADA 1/4|Marca|MARCA F1|ACME"));
        // Ten pieces at 12.5 give 125. The dataset must already hold the new total here, before
        // the screen is opened again; the same figure is read from the table further down.
        QCOMPARE(t.Q_Material.field(QStringLiteral("VALOR_TOTAL_1")).asFloat(), 125.0);
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join('\n')));
    QCOMPARE(ModalDriver::problems(), 0);
    QCOMPARE(item(1, "valor_unitario").toDouble(), 12.5);
    QCOMPARE(item(1, "tipo_imposto").toString(), QStringLiteral("V"));
    QCOMPARE(item(1, "marca").toString(), QStringLiteral("ACME"));
    QCOMPARE(item(1, "valor_total").toDouble(), 125.0);
    // The later tests expect the old price and brand, and the database lives for the whole run, so
    // the washer is put back by hand.
    m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_material SET valor_unitario = 10,"
                                 " tipo_imposto = 'P', marca = 'MARCA F1'"
                                 " WHERE id_cotacao_compra_fornecedor = %1 AND codigo_material = 96001")
                      .arg(participante(97101, 1), 0, 'f', 0));
}

// Declined, nothing changes. The numbers are written as the user's
// language writes them, here English.
void TestImportaProposta::naoConfirmada()
{
    const QString arquivo = devolvida();
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    // Set before the screen opens. The comma in the file's 12,50 must still be read as a decimal
    // one, giving 12.5 and not 1250, although the window now writes numbers with a point.
    idiomas->setActiveLanguage(3);
    QVERIFY(naTela([&](TF_CotacaoCompraDetalhe &t) {
        QString atual, novo;
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.on(QStringLiteral("F_ImportaProposta"), [&](QWidget *w) {
            auto *tabela = w->findChild<QTableWidget *>(QStringLiteral("tabelaAlteracoes"));
            atual = tabela->item(0, 2)->text();
            novo = tabela->item(0, 3)->text();
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        QVERIFY(!importador(t)->importa(1, arquivo));
        QVERIFY(driver.finished());
        QCOMPARE(atual, QStringLiteral("10"));
        QCOMPARE(novo, QStringLiteral("12.5"));
        // Checked while the screen is still open, before naTela cancels, so it shows that the
        // import itself left the dataset alone.
        QCOMPARE(t.Q_Material.field(QStringLiteral("VALOR_UNITARIO_1")).asFloat(), 10.0);
    }));
    // Done outside the lambda, so that a check failing inside it does not leave the next tests in
    // English.
    idiomas->setActiveLanguage(1);
    QCOMPARE(ModalDriver::problems(), 0);
    QCOMPARE(item(1, "valor_unitario").toDouble(), 10.0);
    QCOMPARE(item(1, "marca").toString(), QStringLiteral("MARCA F1"));
}

// The first two columns choose whose form is written; the target is the same in each row,
// participant 1 of 97101. The cell and its XML are the edit made to that form, and the message is
// the part of the answer that must appear.
void TestImportaProposta::recusas_data()
{
    QTest::addColumn<int>("processo");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("mensagem");
    // The price 3 is a valid change, so the refusal can only come from the form belonging to
    // participant 2. The message names the process found in the file, here the same one.
    QTest::newRow("outro participante") << 97101 << 2 << "H8"
                                        << "<c r=\"H8\"><v>3</v></c>"
                                        << "Esta planilha é a proposta de outro participante ou de outro "
                                           "processo de compra (processo 2024/97101).";
    QTest::newRow("outro processo")
        << 97102 << 1 << "H8"
        << "<c r=\"H8\"><v>3</v></c>"
        << "Esta planilha é a proposta de outro participante ou de outro processo "
           "de compra (processo 2024/97102).";
    // Only the unit is changed. A price quoted for a box must not be taken as the price of one
    // piece, so CX against UN refuses the file.
    QTest::newRow("outra unidade")
        << 97101 << 1 << "F8"
        << "<c r=\"F8\" t=\"inlineStr\"><is><t>CX</t></is></c>"
        << "Linha 8: a unidade \"CX\" não é a unidade em que o participante cota o "
           "material (UN).";
    QTest::newRow("preço que não é número") << 97101 << 1 << "H8"
                                            << "<c r=\"H8\" t=\"inlineStr\"><is><t>abc</t></is></c>"
                                            << "Linha 8, coluna H: \"abc\" não é um número.";
    // Text from the file is shown as typed, never as markup.
    QTest::newRow("unidade com marcação")
        << 97101 << 1 << "F8"
        << "<c r=\"F8\" t=\"inlineStr\"><is><t>&lt;b&gt;CX&lt;/b&gt;</t></is></c>"
        << "Linha 8: a unidade \"<b>CX</b>\" não é a unidade em que o participante cota o "
           "material (UN).";
}

void TestImportaProposta::recusas()
{
    QFETCH(int, processo);
    QFETCH(int, ordem);
    QFETCH(QString, celula);
    QFETCH(QString, xml);
    QFETCH(QString, mensagem);
    const QString arquivo = planilha(processo, ordem, QStringLiteral("recusa.xlsx"));
    regrava(arquivo, {{QStringLiteral("xl/worksheets/sheet1.xml"),
                       comCelula(parte(arquivo, "xl/worksheets/sheet1.xml"), celula, xml)}});
    QVERIFY(naTela([&](TF_CotacaoCompraDetalhe &t) {
        QString recebida;
        // Starts as plain text because a refusal that arrives as an exception opens no message box
        // here, and the format check below must then still hold.
        Qt::TextFormat formato = Qt::PlainText;
        ModalDriver driver;
        driver.returnsTo(&t);
        driver.on(QStringLiteral("MessageDlg"), [&](QWidget *w) {
            auto *caixa = qobject_cast<QMessageBox *>(w);
            // Read while the box exists. A QMessageBox left at its default guesses the format from
            // the text, and the row with the b tags would then lose them on the screen.
            formato = caixa->textFormat();
            ModalDriver::press(QMessageBox::Ok, &recebida)(w);
        });
        // A refusal can come in two ways, as a message box answered by the driver or as an
        // exception thrown out of importa. Both end with the text in recebida, so one comparison
        // serves all the rows.
        try {
            QVERIFY(!importador(t)->importa(1, arquivo));
        } catch (const velta::Error &e) {
            recebida = e.message(); // the guard of the button shows it
        }
        QVERIFY2(recebida.contains(mensagem), qPrintable(recebida));
        QCOMPARE(formato, Qt::PlainText);
    }));
    // Participant 2 is checked as well, since one of the refused files is its own form and must
    // not be applied to it either.
    QCOMPARE(item(1, "valor_unitario").toDouble(), 10.0);
    QCOMPARE(item(2, "valor_unitario").toDouble(), 9.0);
}

// The file as it was sent changes nothing and says so.
void TestImportaProposta::semAlteracao()
{
    const QString arquivo = planilha(97101, 1, QStringLiteral("igual.xlsx"));
    QVERIFY(naTela([&](TF_CotacaoCompraDetalhe &t) {
        QString mensagem;
        ModalDriver driver({ModalDriver::press(QMessageBox::Ok, &mensagem)});
        driver.returnsTo(&t);
        // False here means that nothing was applied, not that the file was refused: the form is
        // valid, but there is nothing to confirm, so the only window is the message.
        QVERIFY(!importador(t)->importa(1, arquivo));
        QCOMPARE(mensagem, QStringLiteral("A planilha não altera nenhum valor da proposta."));
    }));
    QCOMPARE(ModalDriver::problems(), 0);
}

// Thirty materials the process does not have: the first twelve and a
// count of the rest, as the reader lists its own problems.
void TestImportaProposta::problemasResumidos()
{
    const QString arquivo = planilha(97101, 1, QStringLiteral("estranhos.xlsx"));
    QByteArray linhas;
    // Rows 100 to 129, each with an item number in A, a material code in C and a unit in F. The
    // first is row 100 with material 999000, which the first problem line must name.
    for (int i = 0; i < 30; ++i) {
        const QByteArray r = QByteArray::number(100 + i);
        linhas += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + QByteArray::number(5000 + i) +
                  "</v></c><c r=\"C" + r + "\"><v>" + QByteArray::number(999000 + i) + "</v></c><c r=\"F" +
                  r + "\" t=\"inlineStr\"><is><t>UN</t></is></c></row>";
    }
    QByteArray folha = parte(arquivo, "xl/worksheets/sheet1.xml");
    // The rows go in just before the end of the sheet data, after the form's own, which keeps the
    // row numbers rising as the format expects.
    folha.replace("</sheetData>", linhas + "</sheetData>");
    regrava(arquivo, {{QStringLiteral("xl/worksheets/sheet1.xml"), folha}});
    QVERIFY(naTela([&](TF_CotacaoCompraDetalhe &t) {
        QString mensagem;
        ModalDriver driver({ModalDriver::press(QMessageBox::Ok, &mensagem)});
        driver.returnsTo(&t);
        QVERIFY(!importador(t)->importa(1, arquivo));
        const QStringList texto = mensagem.split(QLatin1Char('\n'));
        // One heading, twelve problems and one closing line. Thirty less the twelve shown leaves
        // the 18 of the last text.
        QCOMPARE(texto.size(), 1 + 12 + 1);
        QCOMPARE(texto.at(0), QStringLiteral("A planilha não pode ser importada:"));
        QCOMPARE(texto.at(1), QStringLiteral("Linha 100: o material 999000 não faz parte deste processo."));
        QCOMPARE(texto.last(), QStringLiteral("... e mais 18 problema(s)."));
    }));
    QCOMPARE(ModalDriver::problems(), 0);
}

// A closed offer takes no prices from a file: its button is off while it
// is closed and the import refuses it; reopened, the button is on again.
void TestImportaProposta::participanteEncerrado()
{
    const QString arquivo = devolvida();
    // Changes the flag in the table behind the screen's back. The screen learns of it only when it
    // reads the participant again, so it is called before opening and followed by abre inside the
    // test.
    auto encerra = [&](int valor) {
        m_banco.admin(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET encerrada = %1"
                                     " WHERE id_cotacao_compra_fornecedor = %2")
                          .arg(valor)
                          .arg(participante(97101, 1), 0, 'f', 0));
    };
    encerra(1);
    QVERIFY(naTela([&](TF_CotacaoCompraDetalhe &t) {
        auto *botao = t.findChild<QPushButton *>(QStringLiteral("btnImportarProposta_1"));
        QVERIFY(!botao->isEnabled());
        QVERIFY(t.findChild<QPushButton *>(QStringLiteral("btnImportarProposta_2"))->isEnabled());
        QString mensagem;
        ModalDriver driver({ModalDriver::press(QMessageBox::Ok, &mensagem)});
        driver.returnsTo(&t);
        // Called directly, past the disabled button, to show that the import makes its own check
        // and does not rely on the button being off.
        QVERIFY(!importador(t)->importa(1, arquivo));
        QCOMPARE(mensagem,
                 QStringLiteral("A cotação deste participante está encerrada; desfaça o encerramento "
                                "para importar a proposta."));
        encerra(0);
        // The new flag alone does not move the button; the column has to be read again for year
        // and process before it is enabled.
        t.ColunaFornecedor(1)->abre(2024, 97101);
        QVERIFY(botao->isEnabled());
    }));
    // Repeated outside the lambda, so the participant is open again even when a check above it
    // ended the lambda early.
    encerra(0);
    QCOMPARE(ModalDriver::problems(), 0);
    QCOMPARE(item(1, "valor_unitario").toDouble(), 10.0);
}

// Provides the main function with a QApplication, which the windows need. The moc file is included
// below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestImportaProposta)
#include "tst_importa_proposta.moc"
