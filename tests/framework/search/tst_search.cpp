// The shared search dialogs on the real server, driven through their own
// widgets: the caller's statement with and without a typed word, the column
// searches with operators and letter case, the one-hit choice, title-click
// order, what survives between openings, cancel and errors.
#include "library/Abort.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/search/C_PesquisaGlobal5Report.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "db/db.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <optional>

using testsupport::ModalDriver;

namespace {

// The column order matters: the dialogs' result fields count from one, so 1 is codigo, 2 nome and
// 3 cidade. No clause ends the text, so that a test can append its own WHERE or ORDER BY.
const QString tabela = QStringLiteral("SELECT codigo, nome, cidade, data FROM pesquisa_item");

// What a step saw of the open dialog.
struct Visto {
    // Stays -1 when the query was not open or the step never ran, which keeps both apart from 0, a
    // search that found nothing.
    int linhas = -1;
    QStringList nomes; // column "nome" of every row, in grid order
    // Whether the panel with the word and the search buttons was visible.
    bool painel = false;
    QString sql;
};

// Call it from a step, while the dialog is open: after Open() returns the query is closed. The
// result is a copy, so it can be checked once the dialog is gone.
Visto ve(PesquisaBase *d)
{
    Visto v;
    db::Query &q = d->Query();
    v.painel = d->Panel1->isVisible();
    v.sql = q.sqlText();
    // With a closed query only the panel and the statement text are filled in; rows and names keep
    // their defaults.
    if (!q.active())
        return v;
    v.linhas = q.recordCount();
    // A statement without "nome" gives a negative column, and the loop is then skipped instead of
    // reading a wrong cell.
    const int coluna = d->DBGrid1->dataModel()->columnOf(QStringLiteral("nome"));
    for (int r = 0; r < v.linhas && coluna >= 0; ++r)
        v.nomes << d->DBGrid1->dataModel()->value(r, coluna).toString();
    return v;
}

// Clicks a few pixels inside the left edge of the section. The event goes to the header's
// viewport, where item views take mouse input, and the position is in viewport coordinates, so a
// scrolled grid works too. The field must be a column of the grid.
void clicaTitulo(ui::DataGrid *grid, const QString &campo)
{
    const int coluna = grid->dataModel()->columnOf(campo);
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(coluna) + 5, 5));
}

// Rows count from zero. For a row that does not exist the index is invalid and the grid is left
// without a current row, which pesquisa2() relies on when a search finds nothing.
void escolheLinha(ui::DataGrid *grid, int linha)
{
    grid->setCurrentIndex(grid->model()->index(linha, 0));
}

// Saves a picture of the window only when the environment variable names a folder, so a normal run
// writes nothing. The folder must already exist, because save() does not create it.
void fotografa(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("VELTA_SNAPSHOT_DIR");
    if (!pasta.isEmpty())
        w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

} // namespace

// The database, the session and the four dialogs are made once and shared by every test. The tests
// only read the table, but a dialog keeps its word, operator and letter case from one opening to
// the next, so a test sets whatever its result depends on. QTest calls init() and cleanup() around
// each test and each data row.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void globalSemPalavra();
    void globalPalavra_data();
    void globalPalavra();
    void globalTituloMantemAPalavra();
    void cancelaDevolveNulo_data();
    void cancelaDevolveNulo();
    void pesquisa2_data();
    void pesquisa2();
    void pesquisa2Simples();
    void tituloMantemPesquisaENovaPesquisaMantemOrdem();
    void sobrevivemEntreAberturas();
    void erroNaPesquisaMantemODialogo();
    void numeroInvalidoNaoPesquisa();
    void pesquisa5UmAcertoEscolheSozinho();
    void pesquisa5VariosAcertosFicam();
    void pesquisa5EscondeRowidEOrdena();
    void pesquisa5Report();
    void pesquisaLeOQueAGradeMostra_data();
    void pesquisaLeOQueAGradeMostra();
    void pesquisa5OrdemEmOutraCaixa();

private:
    QString m_db;
    // Optional, so that the session starts after the database exists and ends after the dialogs
    // are deleted, not with the test object itself.
    std::optional<testsupport::BuyerSession> m_sessao;
    // Errors caught during a test end up here, and init() empties it. It is declared before
    // m_escapados, which receives it, so it is also destroyed later.
    QStringList m_erros;
    std::optional<testsupport::EscapedErrors> m_escapados;
};

void TestSearch::initTestCase()
{
    m_db = testsupport::freshDatabase(QStringLiteral("search"));
    // Code 12 is there to tell number order from text order: as text "12" comes before "4". The
    // other rows bring a quote in a name, a missing date and repeated cities. The INSERT names
    // four values for six columns, so preco and recebido stay null except where the UPDATEs fill
    // them. The GRANT gives velta_user read access to a table made by the administrator.
    testsupport::adminExec(m_db, R"(
        CREATE TABLE public.pesquisa_item (codigo numeric PRIMARY KEY, nome varchar(40), cidade varchar(40),
                                           data date, preco numeric(12, 2), recebido timestamp(0));
        INSERT INTO public.pesquisa_item VALUES
          (1, 'Parafuso Sextavado', 'Curitiba', '2024-01-10'),
          (2, 'Porca Sextavada', 'Curitiba', '2024-02-15'),
          (3, 'Arruela Lisa', 'Joinville', '2024-03-20'),
          (4, 'Parafuso Allen', 'Blumenau', NULL),
          (5, 'O''Brien Chave', 'Joinville', '2024-01-31'),
          (12, 'Chave de Fenda', 'Curitiba', '2024-05-01');
        UPDATE public.pesquisa_item SET preco = 1234.5, recebido = '2024-02-15 14:30' WHERE codigo = 2;
        UPDATE public.pesquisa_item SET preco = 0.75, recebido = '2024-01-10' WHERE codigo = 1;
        UPDATE public.pesquisa_item SET preco = 31234.56 WHERE codigo = 12;
        GRANT SELECT ON public.pesquisa_item TO velta_user;)");
    m_sessao.emplace(m_db);
    // The tests reach the dialogs through these global pointers. Each dialog is built once and
    // opened many times, which is also what lets sobrevivemEntreAberturas() see what is kept.
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    m_escapados.emplace(m_erros);
}

void TestSearch::cleanupTestCase()
{
    // Undoes initTestCase() in reverse: the error collector first, then the dialogs while the
    // session their queries use still exists, and the session last.
    m_escapados.reset();
    // The element type is written out because the four pointers have different classes and none
    // could be deduced. Deleting a null pointer does nothing, so a dialog that was not created is
    // no problem here.
    for (QWidget *w : std::initializer_list<QWidget *>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                                       F_PesquisaGlobal5Report})
        delete w;
    F_PesquisaGlobal = nullptr;
    F_PesquisaGlobal2 = nullptr;
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal5Report = nullptr;
    m_sessao.reset();
}

void TestSearch::init()
{
    // The error list and the driver's problem count both outlive a single test, so they start from
    // zero before each test and data row. Otherwise one failure would be reported again by the
    // tests after it.
    m_erros.clear();
    ModalDriver::problems() = 0;
}

void TestSearch::cleanup()
{
    // No window the test did not expect, none left open until the time-out.
    QCOMPARE(ModalDriver::problems(), 0);
}

void TestSearch::globalSemPalavra()
{
    TF_PesquisaGlobal *d = F_PesquisaGlobal;
    // The query belongs to the shared dialog and still holds the statement of an earlier test;
    // add() would append to it.
    d->Query().sql().clear();
    d->Query().add(tabela + QStringLiteral(" ORDER BY codigo"));
    // Without a word to ask for, the dialog is expected to hide its panel and to disable the
    // search menu entry.
    d->WordSearch = false;
    d->ResultField = 2;
    Visto visto;
    // Starts with the value that must not come out, so the check below also fails if the step
    // never ran.
    bool menu = true;
    // Open() blocks until the dialog closes, so this step runs inside that call. It captures
    // locals by reference, which holds because they live until Open() is back. It only records
    // what it sees: a failed QCOMPARE inside would leave the lambda, not the test, and the dialog
    // would stay open.
    ModalDriver m({[&](QWidget *) {
        visto = ve(d);
        menu = d->Pesquisar1->isEnabled();
        // Row 2 is the third by codigo, Arruela Lisa, and ResultField 2 makes Open() return its
        // name.
        escolheLinha(d->DBGrid1, 2);
        d->B_OK->click();
    }});
    QCOMPARE(d->Open(), QVariant(QStringLiteral("Arruela Lisa")));
    QVERIFY(m.finished());
    QCOMPARE(visto.linhas, 6);
    QVERIFY(!visto.painel);
    QVERIFY(!menu);
    // The column is numeric, so it is compared as a double, whatever type the QVariant carries.
    QCOMPARE(d->GetResults(1).toDouble(), 3.0);
    QCOMPARE(d->GetResults(3), QVariant(QStringLiteral("Joinville")));
    // The statement has four columns and GetResults() counts from one, so 0 and 5 lie just outside
    // on either side and must give null.
    QVERIFY(d->GetResults(0).isNull());
    QVERIFY(d->GetResults(5).isNull());
    // The query is already closed although GetResults() has just answered, so the chosen row has
    // to be kept apart from the query.
    QVERIFY(!d->Query().active());
}

void TestSearch::globalPalavra_data()
{
    QTest::addColumn<QString>("palavra");
    // Object name of the radio button to check: 1 looks for the word anywhere in the name, 2 at
    // its start and 3 at its end.
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QStringList>("nomes");

    QTest::newRow("vazia e conteudo: tudo")
        << ""
        << "RadioButton1" << QStringList{"Parafuso Sextavado", "Porca Sextavada", "Arruela Lisa",
                                         "Parafuso Allen",     "O'Brien Chave",   "Chave de Fenda"};
    // Blanks around the word are dropped and its case does not matter: "  sextav " finds both
    // Sextavado and Sextavada.
    QTest::newRow("conteudo, minusculas e brancos")
        << "  sextav "
        << "RadioButton1" << QStringList{"Parafuso Sextavado", "Porca Sextavada"};
    QTest::newRow("iniciado por") << "parafuso"
                                  << "RadioButton2" << QStringList{"Parafuso Sextavado", "Parafuso Allen"};
    // The word that finds two rows anywhere in the name finds none at the start, which proves that
    // the chosen button changes the pattern.
    QTest::newRow("iniciado por, meio nao serve") << "sextav"
                                                  << "RadioButton2" << QStringList();
    QTest::newRow("finalizado por") << "lisa"
                                    << "RadioButton3" << QStringList{"Arruela Lisa"};
    QTest::newRow("aspas na palavra") << "o'brien"
                                      << "RadioButton2" << QStringList{"O'Brien Chave"};
    // If the word became part of the statement, its always true condition would bring every row.
    // As plain text it matches no name.
    QTest::newRow("palavra hostil e so texto") << "%' or '1'='1"
                                               << "RadioButton1" << QStringList();
}

void TestSearch::globalPalavra()
{
    QFETCH(QString, palavra);
    QFETCH(QString, botao);
    QFETCH(QStringList, nomes);
    TF_PesquisaGlobal *d = F_PesquisaGlobal;
    d->Query().sql().clear();
    // The caller writes the condition and the dialog fills the :WordSearch parameter. Since the
    // column side is upper(nome), the word has to arrive in upper case as well.
    d->Query().add(tabela + QStringLiteral(" WHERE upper(nome) LIKE :WordSearch ORDER BY codigo"));
    d->WordSearch = true;
    d->ResultField = 1;
    Visto aoAbrir, aposPesquisa;
    // A value the edit would not hold, so that an empty word read at opening differs from a step
    // that never ran.
    QString palavraAoAbrir = QStringLiteral("?");
    ModalDriver m({[&](QWidget *) {
        aoAbrir = ve(d);
        palavraAoAbrir = d->Word_Search->text();
        // The button must be checked before Enter, because the pattern is built when the search
        // runs.
        d->findChild<QRadioButton *>(botao)->setChecked(true);
        QTest::keyClicks(d->Word_Search, palavra);
        // Enter in the word edit is the panel menu's "&Localizar".
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        aposPesquisa = ve(d);
        d->B_Cancela->click();
    }});
    // Cancelling returns null even when the search has just found rows.
    QVERIFY(d->Open().isNull());
    QVERIFY(m.finished());
    QCOMPARE(palavraAoAbrir, QString());
    QVERIFY(aoAbrir.painel);
    QCOMPARE(aoAbrir.linhas, 6); // an empty word finds every row
    QCOMPARE(aposPesquisa.nomes, nomes);
    QVERIFY(m_erros.isEmpty());
}

// A title click changes the order and runs the statement again, so the word has to be bound again
// too. Both pictures must still show only the two Parafuso rows.
void TestSearch::globalTituloMantemAPalavra()
{
    TF_PesquisaGlobal *d = F_PesquisaGlobal;
    d->Query().sql().clear();
    d->Query().add(tabela + QStringLiteral(" WHERE upper(nome) LIKE :WordSearch"));
    d->WordSearch = true;
    d->ResultField = 2;
    Visto subindo, descendo;
    ModalDriver m({[&](QWidget *) {
        d->Word_Search->setText(QStringLiteral("parafuso"));
        d->B_Pesquisa->click();
        // The first click on a title sorts upwards and a second click on the same title turns the
        // order round.
        clicaTitulo(d->DBGrid1, QStringLiteral("nome"));
        subindo = ve(d);
        clicaTitulo(d->DBGrid1, QStringLiteral("nome"));
        descendo = ve(d);
        // After the second click the first row is Parafuso Sextavado, the name Open() must return.
        // Sorted upwards it would be Parafuso Allen.
        escolheLinha(d->DBGrid1, 0);
        // Enter in the grid is the grid menu's "OK".
        d->DBGrid1->setFocus();
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
    }});
    QCOMPARE(d->Open(), QVariant(QStringLiteral("Parafuso Sextavado")));
    QCOMPARE(subindo.nomes, (QStringList{"Parafuso Allen", "Parafuso Sextavado"}));
    QCOMPARE(descendo.nomes, (QStringList{"Parafuso Sextavado", "Parafuso Allen"}));
    // The direction is also marked by a comment inside the statement text, next to the DESC.
    QVERIFY(descendo.sql.contains(QStringLiteral("DESC /* ORDER DESC */")));
    QVERIFY(m_erros.isEmpty());
}

void TestSearch::cancelaDevolveNulo_data()
{
    QTest::addColumn<int>("dialogo");
    QTest::addColumn<bool>("esc");
    // Three dialogs by two ways to cancel make six rows, each with its own name so that a failure
    // tells which pair broke.
    for (int d : {1, 2, 5})
        for (bool esc : {false, true})
            QTest::addRow("dialogo %d %s", d, esc ? "Esc" : "Cancela") << d << esc;
}

void TestSearch::cancelaDevolveNulo()
{
    QFETCH(int, dialogo);
    QFETCH(bool, esc);
    // The casts give the three different classes one common pointer type, which the conditional
    // operator needs. From here on the step uses only members of the base class.
    PesquisaBase *d = dialogo == 1   ? static_cast<PesquisaBase *>(F_PesquisaGlobal)
                      : dialogo == 2 ? static_cast<PesquisaBase *>(F_PesquisaGlobal2)
                                     : static_cast<PesquisaBase *>(F_PesquisaGlobal5);
    ModalDriver m({[&](QWidget *) {
        // A row is made current first, so that a null result comes from cancelling and not from
        // having nothing selected.
        escolheLinha(d->DBGrid1, 1);
        // The key goes to whichever widget has the focus, as it would from a keyboard, so it must
        // also close the dialog from inside an edit or the grid.
        if (esc)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            d->B_Cancela->click();
    }});
    // Starts with a text so that null afterwards shows that Open() cleared it.
    QVariant resultado = QStringLiteral("antes");
    QVariant devolvido;
    if (dialogo == 1) {
        F_PesquisaGlobal->Query().setSql(tabela);
        F_PesquisaGlobal->WordSearch = false;
        devolvido = F_PesquisaGlobal->Open();
        QVERIFY(F_PesquisaGlobal->Results.isEmpty());
        // This dialog has no result parameter, so the value is set here only to let the common
        // check below pass.
        resultado = QVariant();
    } else if (dialogo == 2) {
        devolvido = F_PesquisaGlobal2->Open(tabela, 1, resultado);
    } else {
        devolvido = F_PesquisaGlobal5->Open(tabela, 1, resultado, QStringLiteral("nome"));
    }
    QVERIFY(m.finished());
    QVERIFY(devolvido.isNull());
    QVERIFY(resultado.isNull());
    QVERIFY(!d->Query().active());
}

// The step starts from the statement ordered by codigo, and each row of the table changes one
// choice at a time: column, operator, letter case or word. "caixa" is the object name of a radio
// button.
void TestSearch::pesquisa2_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QStringList>("nomes"); // in the statement's order (codigo)

    QTest::newRow("contendo maiusculas") << "nome"
                                         << "Contendo"
                                         << "RadioMaiuscula"
                                         << "sextav" << QStringList{"Parafuso Sextavado", "Porca Sextavada"};
    QTest::newRow("iniciado minusculas") << "nome"
                                         << "Iniciado"
                                         << "RadioMinuscula"
                                         << "PARA" << QStringList{"Parafuso Sextavado", "Parafuso Allen"};
    // With RadioIdentico the case counts: "lisa" finds nothing here, and "Lisa" in the next row
    // finds Arruela Lisa.
    QTest::newRow("finalizado identico, outra caixa") << "nome"
                                                      << "Finalizado"
                                                      << "RadioIdentico"
                                                      << "lisa" << QStringList();
    QTest::newRow("finalizado identico") << "nome"
                                         << "Finalizado"
                                         << "RadioIdentico"
                                         << "Lisa" << QStringList{"Arruela Lisa"};
    QTest::newRow("numero igual") << "codigo"
                                  << "="
                                  << "RadioIdentico"
                                  << " 12 " << QStringList{"Chave de Fenda"};
    // Compared as text, "12" would come before "4" and Chave de Fenda would be missing. As numbers
    // both 5 and 12 are above 4.
    QTest::newRow("numero maior, como numero") << "codigo"
                                               << ">"
                                               << "RadioIdentico"
                                               << "4" << QStringList{"O'Brien Chave", "Chave de Fenda"};
    // Upper and Lower mean nothing to a number: "> 4" takes 12 too.
    QTest::newRow("numero maior, maiusculas") << "codigo"
                                              << ">"
                                              << "RadioMaiuscula"
                                              << "4" << QStringList{"O'Brien Chave", "Chave de Fenda"};
    // The opposite direction: as text only "1" comes before "12", while as numbers the five codes
    // 1 to 5 do.
    QTest::newRow("numero menor, minusculas") << "codigo"
                                              << "<"
                                              << "RadioMinuscula"
                                              << "12" << QStringList{"Parafuso Sextavado", "Porca Sextavada",
                                                                     "Arruela Lisa", "Parafuso Allen",
                                                                     "O'Brien Chave"};
    // "Contendo" reads the number as text, so the digit 2 is found in both 2 and 12.
    QTest::newRow("numero contendo") << "codigo"
                                     << "Contendo"
                                     << "RadioMaiuscula"
                                     << "2" << QStringList{"Porca Sextavada", "Chave de Fenda"};
    // The date is typed as day, month and year. There is no month 31, so this value cannot be read
    // by accident with day and month exchanged.
    QTest::newRow("data igual") << "data"
                                << "="
                                << "RadioIdentico"
                                << "31/01/2024" << QStringList{"O'Brien Chave"};
    QTest::newRow("diferente") << "cidade"
                               << "<>"
                               << "RadioIdentico"
                               << "Curitiba"
                               << QStringList{"Arruela Lisa", "Parafuso Allen", "O'Brien Chave"};
    // The typed name itself belongs to the result, together with the one name that sorts before
    // it.
    QTest::newRow("menor ou igual") << "nome"
                                    << "<="
                                    << "RadioIdentico"
                                    << "Chave de Fenda" << QStringList{"Arruela Lisa", "Chave de Fenda"};
    QTest::newRow("palavra hostil") << "nome"
                                    << "="
                                    << "RadioIdentico"
                                    << "x' or '1'='1" << QStringList();
    // The upper-case choice turns o'b into the pattern O'B%, and the quote is matched like any
    // other character.
    QTest::newRow("palavra com aspas") << "nome"
                                       << "Iniciado"
                                       << "RadioMaiuscula"
                                       << "o'b" << QStringList{"O'Brien Chave"};
}

void TestSearch::pesquisa2()
{
    QFETCH(QString, coluna);
    QFETCH(QString, operador);
    QFETCH(QString, caixa);
    QFETCH(QString, palavra);
    QFETCH(QStringList, nomes);
    TF_PesquisaGlobal2 *d = F_PesquisaGlobal2;
    Visto aoAbrir, aposPesquisa;
    QStringList colunas;
    QString colunaPadrao, operadorPadrao;
    ModalDriver m({[&](QWidget *) {
        aoAbrir = ve(d);
        for (int i = 0; i < d->ComboBox1->count(); ++i)
            colunas << d->ComboBox1->itemText(i);
        // Both defaults are read before the step changes the boxes, since they show what the
        // caller's arguments selected.
        colunaPadrao = d->ComboBox1->currentText();
        operadorPadrao = d->ComboBox2->currentText();
        d->ComboBox1->setCurrentText(coluna);
        d->ComboBox2->setCurrentText(operador);
        d->findChild<QRadioButton *>(caixa)->setChecked(true);
        d->Word_Search->setText(palavra);
        d->B_Pesquisa->click();
        aposPesquisa = ve(d);
        // When the search found nothing there is no row 0, so OK is pressed without a current row
        // and the result must be null.
        escolheLinha(d->DBGrid1, 0);
        d->B_OK->click();
    }});
    QVariant resultado;
    // Result field 2 is nome. The last two arguments select the defaults that the step reads on
    // opening: column cidade and operator Iniciado.
    const QVariant devolvido =
        d->Open(tabela + QStringLiteral(" ORDER BY codigo"), 2, resultado, pgWordSearch, 2, 3);
    QVERIFY(m.finished());
    QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    QCOMPARE(aoAbrir.linhas, 6);
    QVERIFY(aoAbrir.painel);
    QCOMPARE(colunas, (QStringList{"codigo", "nome", "cidade", "data"}));
    QCOMPARE(colunaPadrao, QStringLiteral("cidade"));
    QCOMPARE(operadorPadrao, QStringLiteral("Iniciado"));
    QCOMPARE(aposPesquisa.nomes, nomes);
    // Open() hands the chosen value over twice, as its return value and through the parameter, and
    // both must agree.
    QCOMPARE(devolvido, resultado);
    if (nomes.isEmpty())
        QVERIFY(devolvido.isNull());
    else
        QCOMPARE(devolvido, QVariant(nomes.first()));
}

// With pgSingle the dialog is a plain list: no panel, no search menu entry, and the focus already
// in the grid.
void TestSearch::pesquisa2Simples()
{
    TF_PesquisaGlobal2 *d = F_PesquisaGlobal2;
    Visto visto;
    bool menu = true, grade = false;
    ModalDriver m({[&](QWidget *) {
        visto = ve(d);
        menu = d->Pesquisar1->isEnabled();
        grade = d->DBGrid1->hasFocus();
        // Model row 3 is the fourth row, codigo 4. visualRect() gives viewport coordinates, which
        // is why the mouse events go to the viewport.
        const QPoint celula = d->DBGrid1->visualRect(d->DBGrid1->model()->index(3, 1)).center();
        QTest::mouseClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, celula);
        // The double click chooses the row and closes the dialog without any button, so this step
        // needs no OK.
        QTest::mouseDClick(d->DBGrid1->viewport(), Qt::LeftButton, {}, celula);
    }});
    QVariant resultado;
    QCOMPARE(d->Open(tabela + QStringLiteral(" ORDER BY codigo"), 1, resultado, pgSingle).toDouble(), 4.0);
    QVERIFY(!visto.painel);
    QVERIFY(!menu);
    QVERIFY(grade);
    QCOMPARE(visto.linhas, 6);
}

// The order of actions is the point: search, sort, search again. The sort must keep the first
// condition, and the second search must replace that condition but keep the sort.
void TestSearch::tituloMantemPesquisaENovaPesquisaMantemOrdem()
{
    TF_PesquisaGlobal2 *d = F_PesquisaGlobal2;
    Visto aposTitulo, aposNovaPesquisa;
    ModalDriver m({[&](QWidget *) {
        d->ComboBox1->setCurrentText(QStringLiteral("cidade"));
        d->ComboBox2->setCurrentText(QStringLiteral("="));
        d->RadioIdentico->setChecked(true);
        d->Word_Search->setText(QStringLiteral("Curitiba"));
        d->B_Pesquisa->click();
        clicaTitulo(d->DBGrid1, QStringLiteral("nome"));
        aposTitulo = ve(d);
        d->ComboBox1->setCurrentText(QStringLiteral("nome"));
        d->ComboBox2->setCurrentText(QStringLiteral("Contendo"));
        d->RadioMaiuscula->setChecked(true);
        d->Word_Search->setFocus();
        d->Word_Search->setText(QStringLiteral("ch"));
        // This time the search is started with Enter in the edit instead of the button, so both
        // ways are used on one statement.
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        aposNovaPesquisa = ve(d);
        fotografa(d, QStringLiteral("F_PesquisaGlobal2"));
        d->B_Cancela->click();
    }});
    QVariant resultado;
    d->Open(tabela, 1, resultado, pgWordSearch, 1, 1);
    QVERIFY(m.finished());
    QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    // The three Curitiba rows, now in name order instead of table order.
    QCOMPARE(aposTitulo.nomes, (QStringList{"Chave de Fenda", "Parafuso Sextavado", "Porca Sextavada"}));
    // O'Brien Chave is from Joinville, so finding it proves that the earlier condition on cidade
    // is gone. The list is still in name order.
    QCOMPARE(aposNovaPesquisa.nomes, (QStringList{"Chave de Fenda", "O'Brien Chave"}));
    // The line break in front limits the count to lines that begin with the clause. Without it the
    // marker comments, which contain the same words, would be counted too.
    QCOMPARE(aposNovaPesquisa.sql.count(QStringLiteral("\nORDER BY ")), 1);
    QCOMPARE(aposNovaPesquisa.sql.count(QStringLiteral("\nWHERE ")), 1);
    QVERIFY(aposNovaPesquisa.sql.endsWith(QStringLiteral("ORDER BY \"nome\"")));
}

void TestSearch::sobrevivemEntreAberturas()
{
    TF_PesquisaGlobal2 *d = F_PesquisaGlobal2;
    // Changes the word, letter case and operator and then cancels: the choices must last even when
    // no search was run.
    ModalDriver primeira({[&](QWidget *) {
        d->RadioMinuscula->setChecked(true);
        d->Word_Search->setText(QStringLiteral("xyz"));
        // Index 5 is "<=", which the second opening must show again.
        d->ComboBox2->setCurrentIndex(5);
        d->B_Cancela->click();
    }});
    QVariant resultado;
    // The two zeros give no default operator, so nothing from the caller overrides what the dialog
    // kept.
    d->Open(tabela, 1, resultado, pgWordSearch, 0, 0);
    QVERIFY(primeira.finished());

    QString palavra, operador;
    bool minuscula = false;
    Visto visto;
    ModalDriver segunda({[&](QWidget *) {
        palavra = d->Word_Search->text();
        operador = d->ComboBox2->currentText();
        minuscula = d->RadioMinuscula->isChecked();
        visto = ve(d);
        d->B_Cancela->click();
    }});
    // A different statement with only two rows, so that rows left from the first opening would be
    // noticed.
    d->Open(tabela + QStringLiteral(" WHERE codigo < 3"), 1, resultado, pgWordSearch, 0, 0);
    QCOMPARE(palavra, QStringLiteral("xyz"));
    QCOMPARE(operador, QStringLiteral("<="));
    QVERIFY(minuscula);
    // The statement is the caller's new one, without the old search.
    QCOMPARE(visto.linhas, 2);
    QVERIFY(!visto.sql.contains(QStringLiteral("VALOR_PESQUISA")));

    // A default operator given by the caller wins.
    ModalDriver terceira({[&](QWidget *) {
        operador = d->ComboBox2->currentText();
        // The last step also puts back upper case and an empty word, because the tests after this
        // one open the same dialog.
        d->RadioMaiuscula->setChecked(true);
        d->Word_Search->clear();
        d->B_Cancela->click();
    }});
    d->Open(tabela, 1, resultado, pgWordSearch, 1, 1);
    QCOMPARE(operador, QStringLiteral("Contendo"));
}

// An error during a search must leave the dialog open and usable. The step therefore makes one
// fail and runs a good one in the same opening.
void TestSearch::erroNaPesquisaMantemODialogo()
{
    TF_PesquisaGlobal2 *d = F_PesquisaGlobal2;
    bool aberto = false;
    Visto depois;
    ModalDriver m({[&](QWidget *) {
        // The server refuses a date it cannot read.
        d->ComboBox1->setCurrentText(QStringLiteral("data"));
        d->ComboBox2->setCurrentText(QStringLiteral("="));
        d->RadioIdentico->setChecked(true);
        d->Word_Search->setText(QStringLiteral("abc"));
        // The click returns normally although the server refused the value: the error is collected
        // in m_erros, where exactly one is expected.
        d->B_Pesquisa->click();
        aberto = d->isVisible();
        // A good search afterwards works again.
        d->ComboBox1->setCurrentText(QStringLiteral("codigo"));
        // Operator "=" and the letter case stay as they were; only the column and the word change,
        // and codigo = 3 finds one row.
        d->Word_Search->setText(QStringLiteral("3"));
        d->B_Pesquisa->click();
        depois = ve(d);
        d->B_OK->click();
    }});
    QVariant resultado;
    QCOMPARE(d->Open(tabela, 2, resultado).toString(), QStringLiteral("Arruela Lisa"));
    QCOMPARE(m_erros.size(), 1);
    QVERIFY(aberto);
    QCOMPARE(depois.linhas, 1);
}

// A word that is no number, compared with a numeric column, is refused
// with a message before any statement; the dialog stays for another word.
void TestSearch::numeroInvalidoNaoPesquisa()
{
    // Two windows are involved here, so the driver gets its steps one by one with next(), in the
    // order the windows open.
    TF_PesquisaGlobal2 *d = F_PesquisaGlobal2;
    Visto antes, depois;
    ModalDriver m;
    m.next([&](QWidget *) {
        antes = ve(d);
        d->ComboBox1->setCurrentText(QStringLiteral("codigo"));
        d->ComboBox2->setCurrentText(QStringLiteral(">"));
        d->Word_Search->setText(QStringLiteral("dez"));
        // The message box opens inside this click, so the second step runs while the first is
        // still waiting here. The line after it is reached only when the box has been closed.
        d->B_Pesquisa->click();
        depois = ve(d);
        d->B_Cancela->click();
    });
    m.next(ModalDriver::press(QMessageBox::Ok));
    QVariant resultado;
    QVERIFY(d->Open(tabela, 2, resultado).isNull());
    QVERIFY(m.finished());
    QCOMPARE(m.messages, QStringList{QStringLiteral("\"dez\" não é um número.")});
    QVERIFY(m_erros.isEmpty());
    // The row count is the same as before the click, so the refused word left the rows in the grid
    // as they were.
    QCOMPARE(depois.linhas, antes.linhas);
}

void TestSearch::pesquisa5UmAcertoEscolheSozinho()
{
    TF_PesquisaGlobal5 *d = F_PesquisaGlobal5;
    // Each flag starts with the opposite of what is expected, so a step that never ran cannot
    // pass.
    bool habilitadoVazio = true, habilitadoComPalavra = false, focoNaPalavra = false;
    QString operadorPadrao;
    ModalDriver m({[&](QWidget *) {
        focoNaPalavra = d->Word_Search->hasFocus();
        operadorPadrao = d->ComboBox2->currentText();
        // The edit may still hold a word from an earlier opening, and the search button has to be
        // seen disabled with an empty one.
        d->Word_Search->clear();
        habilitadoVazio = d->B_Localiza->isEnabled();
        d->ComboBox1->setCurrentText(QStringLiteral("nome"));
        // Typed key by key, as a user does, so that the button is enabled by the edit's own change
        // handling.
        QTest::keyClicks(d->Word_Search, QStringLiteral("allen"));
        habilitadoComPalavra = d->B_Localiza->isEnabled();
        d->B_Localiza->click(); // one hit: the dialog closes by itself
    }});
    QVariant resultado;
    const QVariant devolvido = d->Open(tabela, 1, resultado, QStringLiteral("nome"), pgWordSearch, 3, 2);
    QVERIFY(m.finished());
    // Only codigo 4, Parafuso Allen, contains the word, and its code comes back both ways without
    // OK being pressed.
    QCOMPARE(devolvido.toDouble(), 4.0);
    QCOMPARE(resultado.toDouble(), 4.0);
    QVERIFY(focoNaPalavra);
    QCOMPARE(operadorPadrao, QStringLiteral("Contendo"));
    QVERIFY(!habilitadoVazio);
    QVERIFY(habilitadoComPalavra);
}

// The counterpart of the single hit: with two hits or none the dialog must stay open and leave the
// choice to the user.
void TestSearch::pesquisa5VariosAcertosFicam()
{
    TF_PesquisaGlobal5 *d = F_PesquisaGlobal5;
    Visto dois, nenhum;
    int linhaAtual = -1;
    bool abertoComDois = false, abertoSemNenhum = false;
    ModalDriver m({[&](QWidget *) {
        d->ComboBox1->setCurrentText(QStringLiteral("cidade"));
        d->ComboBox2->setCurrentText(QStringLiteral("Iniciado"));
        d->Word_Search->setText(QStringLiteral("joinv"));
        // Moves away from the first row before searching, so that record 0 afterwards shows that
        // the search went back to the first hit.
        escolheLinha(d->DBGrid1, 3);
        QTest::keyClick(d->Word_Search, Qt::Key_Return);
        dois = ve(d);
        linhaAtual = d->Query().recNo();
        abertoComDois = d->isVisible();
        d->Word_Search->setText(QStringLiteral("recife"));
        d->B_Localiza->click();
        nenhum = ve(d);
        abertoSemNenhum = d->isVisible();
        // The empty result leaves nothing to choose, so the two hits are searched again before OK.
        // The first by name, Arruela Lisa, is returned.
        d->Word_Search->setText(QStringLiteral("joinv"));
        d->B_Localiza->click();
        d->B_OK->click();
    }});
    QVariant resultado;
    d->Open(tabela, 2, resultado, QStringLiteral("nome"), pgWordSearch, 1, 1);
    QVERIFY(m.finished());
    QCOMPARE(dois.nomes, (QStringList{"Arruela Lisa", "O'Brien Chave"}));
    QCOMPARE(linhaAtual, 0);
    QVERIFY(abertoComDois);
    QCOMPARE(nenhum.linhas, 0);
    QVERIFY(abertoSemNenhum);
    QCOMPARE(resultado.toString(), QStringLiteral("Arruela Lisa"));
}

// A column called rowid stays in the data but is not offered to the user: it is missing from the
// column box and hidden in the grid.
void TestSearch::pesquisa5EscondeRowidEOrdena()
{
    TF_PesquisaGlobal5 *d = F_PesquisaGlobal5;
    QStringList colunas;
    bool escondida = false;
    Visto visto;
    ModalDriver m({[&](QWidget *) {
        for (int i = 0; i < d->ComboBox1->count(); ++i)
            colunas << d->ComboBox1->itemText(i);
        // The statement names the column "ROWID" in capitals and the lookup asks in lower case, so
        // it must be found in spite of the case. The c >= 0 test keeps a missing column from
        // counting as hidden.
        const int c = d->DBGrid1->dataModel()->columnOf(QStringLiteral("rowid"));
        escondida = c >= 0 && d->DBGrid1->isColumnHidden(c);
        visto = ve(d);
        d->B_Cancela->click();
    }});
    QVariant resultado;
    // ctid is PostgreSQL's physical address of a row, cast to text for reading. The order column
    // has blanks on both sides, which must not prevent the sort by name.
    d->Open(QStringLiteral("SELECT ctid::text AS \"ROWID\", codigo, nome FROM pesquisa_item"), 2, resultado,
            QStringLiteral(" nome "), pgWordSearch, 1, 1);
    QCOMPARE(colunas, (QStringList{"codigo", "nome"}));
    QVERIFY(escondida);
    QCOMPARE(visto.nomes.first(), QStringLiteral("Arruela Lisa"));
    QCOMPARE(visto.nomes.last(), QStringLiteral("Porca Sextavada"));
}

void TestSearch::pesquisaLeOQueAGradeMostra_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("formato"); // the column's display format
    QTest::addColumn<QString>("operador");
    QTest::addColumn<QString>("palavra");
    QTest::addColumn<QStringList>("nomes");

    // This fragment fits only the shown form 15/02/2024. The ISO form 2024-02-15 does not contain
    // it.
    QTest::newRow("date: day and month") << "pt_BR" << "data" << "" << "Contendo" << "15/02"
                                         << QStringList{"Porca Sextavada"};
    QTest::newRow("date: whole date") << "pt_BR" << "data" << "" << "Iniciado" << "31/01/2024"
                                      << QStringList{"O'Brien Chave"};
    // With the column's own format the first of May 2024 is shown as 1/5/24, without leading
    // zeros, and the search has to follow that format.
    QTest::newRow("date in its own format") << "pt_BR" << "data" << "d/m/yy" << "Finalizado" << "1/5/24"
                                            << QStringList{"Chave de Fenda"};
    QTest::newRow("date and time, time shown") << "pt_BR" << "recebido" << "" << "Contendo" << "15/02/2024 14:30"
                                               << QStringList{"Porca Sextavada"};
    // A time of midnight is not shown, so the text ends with the year and "Finalizado" can match
    // it.
    QTest::newRow("date and time at midnight, no time")
        << "pt_BR" << "recebido" << "" << "Finalizado" << "10/01/2024" << QStringList{"Parafuso Sextavado"};
    // 1234,5 is the whole price of code 2 and also part of 31234,56, the price of code 12.
    QTest::newRow("number, decimal comma") << "pt_BR" << "preco" << "" << "Contendo" << "1234,5"
                                           << QStringList{"Porca Sextavada", "Chave de Fenda"};
    // The zero before the comma is shown and therefore must be in the text that is searched.
    QTest::newRow("number below one") << "pt_BR" << "preco" << "" << "Iniciado" << "0,75"
                                      << QStringList{"Parafuso Sextavado"};
    // With grouping the prices show as 1.234,50 and 31.234,56, and both contain 1.234,5.
    QTest::newRow("number, grouped format") << "pt_BR" << "preco" << "#,##0.00" << "Contendo" << "1.234,5"
                                            << QStringList{"Porca Sextavada", "Chave de Fenda"};
    QTest::newRow("number, grouped thousands") << "pt_BR" << "preco" << ",0.00" << "Iniciado" << "31.234,56"
                                               << QStringList{"Chave de Fenda"};
    // The second decimal is optional, so 1234,5 ends in ",5" while 0,75 and 31234,56 do not.
    QTest::newRow("number, optional decimals") << "pt_BR" << "preco" << "0.0#" << "Finalizado" << ",5"
                                               << QStringList{"Porca Sextavada"};
    QTest::newRow("number, C locale") << "C" << "preco" << "" << "Contendo" << "1234.5"
                                      << QStringList{"Porca Sextavada", "Chave de Fenda"};
    // Compared, a number typed as shown is read as a number: 31.234,56 is not below 5.000.
    QTest::newRow("number compared as a number") << "pt_BR" << "preco" << ",0.00" << "<" << "5.000"
                                                 << QStringList{"Parafuso Sextavado", "Porca Sextavada"};
}

// A search reads a column as the grid shows it: the word the user sees
// finds the row, whatever the column's type.
void TestSearch::pesquisaLeOQueAGradeMostra()
{
    QFETCH(QString, locale);
    QFETCH(QString, coluna);
    QFETCH(QString, formato);
    QFETCH(QString, operador);
    QFETCH(QString, palavra);
    QFETCH(QStringList, nomes);
    // A default QLocale is a copy of the current default, so it has to be taken before
    // setDefault() changes it.
    const QLocale antes;
    QLocale::setDefault(QLocale(locale));
    // Restores the locale in a destructor because a failed check returns from the test early. A
    // plain call at the end would be skipped, and later tests would run under the wrong locale.
    struct Devolve {
        QLocale locale;
        ~Devolve() { QLocale::setDefault(locale); }
    } devolve{antes};

    TF_PesquisaGlobal2 *d = F_PesquisaGlobal2;
    // The hook runs each time the query opens, both at the start and after the search, so the
    // format is set again whenever the fields are new. Columns the query does not have are left
    // alone.
    d->Query().afterOpen = [&](db::Query &q) {
        if (db::Field *f = q.findField(coluna))
            f->displayFormat = formato;
    };
    Visto visto;
    QStringList mostrados;
    ModalDriver m({[&](QWidget *) {
        d->ComboBox1->setCurrentText(coluna);
        d->ComboBox2->setCurrentText(operador);
        d->RadioMaiuscula->setChecked(true);
        d->Word_Search->setText(palavra);
        d->B_Pesquisa->click();
        visto = ve(d);
        const int c = d->DBGrid1->dataModel()->columnOf(coluna);
        // displayText() gives the text the grid paints, not the stored value, and that is what the
        // typed word must be found in.
        for (int r = 0; r < visto.linhas; ++r)
            mostrados << d->DBGrid1->dataModel()->displayText(r, c);
        d->B_Cancela->click();
    }});
    QVariant resultado;
    d->Open(QStringLiteral("SELECT codigo, nome, data, preco, recebido FROM pesquisa_item ORDER BY codigo"), 2,
            resultado);
    // The hook refers to locals of this test, but the query belongs to the shared dialog and lives
    // on. It is removed before the first check that could return early.
    d->Query().afterOpen = nullptr;
    QVERIFY(m.finished());
    QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    QCOMPARE(visto.nomes, nomes);
    // What a pattern found shows the word; a comparison is checked by its rows.
    const bool padrao = QStringList{"Contendo", "Iniciado", "Finalizado"}.contains(operador);
    for (const QString &texto : mostrados)
        QVERIFY2(!padrao || texto.contains(palavra), qPrintable(texto));
}

// The order column as the caller wrote it, in another letter case than the
// server reports the column.
void TestSearch::pesquisa5OrdemEmOutraCaixa()
{
    TF_PesquisaGlobal5 *d = F_PesquisaGlobal5;
    Visto visto;
    ModalDriver m({[&](QWidget *) {
        visto = ve(d);
        d->B_Cancela->click();
    }});
    QVariant resultado;
    d->Open(QStringLiteral("SELECT codigo, nome FROM pesquisa_item"), 2, resultado, QStringLiteral("NOME"),
            pgWordSearch, 1, 1);
    QVERIFY(m.finished());
    QVERIFY2(m_erros.isEmpty(), qPrintable(m_erros.join('\n')));
    QCOMPARE(visto.linhas, 6);
    QCOMPARE(visto.nomes.first(), QStringLiteral("Arruela Lisa"));
    QCOMPARE(visto.nomes.last(), QStringLiteral("Porca Sextavada"));
    // The statement must use the name as the server reports it. PostgreSQL treats quoted names as
    // case-sensitive, so ORDER BY "NOME" would look for a column that does not exist.
    QCOMPARE(visto.sql.split('\n').last(), QStringLiteral("ORDER BY \"nome\""));
}

void TestSearch::pesquisa5Report()
{
    TF_PesquisaGlobal5Report *d = F_PesquisaGlobal5Report;
    QCOMPARE(d->objectName(), QStringLiteral("F_PesquisaGlobal5Report"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Pesquisa "));
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for every
    // child while the dialog is still closed and would prove nothing.
    QVERIFY(d->B_Tabela->isHidden());
    ModalDriver m({[&](QWidget *) {
        fotografa(d, QStringLiteral("F_PesquisaGlobal5Report"));
        // No row is chosen, so OK takes the one that is current on opening: the first in name
        // order, Arruela Lisa.
        d->B_OK->click();
    }});
    QVariant resultado;
    QCOMPARE(d->Open(tabela, 2, resultado, QStringLiteral("nome"), pgSingle).toString(),
             QStringLiteral("Arruela Lisa"));
}

// This main creates the QApplication that the dialogs and simulated input need. The moc include
// must follow because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"
