// The report windows on real widgets: the preview (page buttons, page box
// and its keys, zoom choices, printing, reports that fail), the parameter
// screen's guard against a second click, and the waiting overlay, which
// goes away also when the step under it fails.
#include "library/Abort.h"
#include "framework/print/C_Print_Form.h"
#include "framework/controls/NumEdit.h"
#include "framework/print/U_Loading.h"
#include "framework/print/U_Preview.h"
#include "framework/print/U_Relatorio_Default5.h"
#include "support/pdf/pdftools.h"
#include "report/datasource.h"
#include "report/preview.h"
#include "report/report.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"
#include "support/ScreenReady.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <optional>

using testsupport::ModalDriver;

namespace {

// Four pages of 27 lines at A4 with 10 mm lines.
constexpr int kLinhas = 100;
constexpr int kPaginas = 4;

// Posts the click instead of sending it, so it has no effect until events are next processed. The
// queue owns the posted events and deletes them.
void clicaDepois(QWidget *botao)
{
    // As the window system would deliver a click that waits in the queue.
    const QPointF meio = QRectF(botao->rect()).center();
    QCoreApplication::postEvent(botao,
                                new QMouseEvent(QEvent::MouseButtonPress, meio, botao->mapToGlobal(meio),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // In a release event the list of buttons still held no longer includes the left one, hence
    // NoButton.
    QCoreApplication::postEvent(botao,
                                new QMouseEvent(QEvent::MouseButtonRelease, meio, botao->mapToGlobal(meio),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

// All tests share one data source, filled once, while the report is built anew for each of them.
// Errors thrown inside event handlers end up in m_erros, where the tests read them.
class TestJanelasRelatorio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void visualizacaoAoAbrir();
    void botoesECaixaDePagina();
    void teclasDaCaixaDePagina();
    void zoom_data();
    void zoom();
    void imprimePeloDialogo();
    void imprimeIntervalo();
    void relatorioQueFalhaNaoAbre();
    void paginaQueFalhaEhInformada();
    void molduraSemLogotipo();

    void printFormComponentes();
    void duploCliqueVisualizaUmaVez();
    void falhaLiberaOBotao();
    void botaoTerminaAEdicao();

    void loadingSobreODono();
    void loadingSomeNaFalha();

private:
    // Runs the preview of m_relatorio; `passo` drives it while it is open
    // and must close it. Dialogs it opens are left to drivers of its own.
    void visualiza(const std::function<void(TF_Preview &)> &passo);

    // Declared before the report that is given its address, so it is destroyed after it.
    report::TableDataSource m_dados{QStringList{QStringLiteral("NOME")}};
    std::unique_ptr<report::Report> m_relatorio;
    QStringList m_erros;
    // Optional so that it can start in initTestCase and end in cleanupTestCase. It is given
    // m_erros, which must outlive it.
    std::optional<testsupport::EscapedErrors> m_escapados;
    QTemporaryDir m_dir;
};

void TestJanelasRelatorio::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Numbered from 1, so the number in a line's text is also its position in the report.
    for (int i = 1; i <= kLinhas; ++i)
        m_dados.addRow({QStringLiteral("Linha %1").arg(i)});
    m_escapados.emplace(m_erros);
}

void TestJanelasRelatorio::cleanupTestCase()
{
    m_escapados.reset();
}

void TestJanelasRelatorio::init()
{
    // Without this the errors of one test would show up in the exact comparisons of the next.
    m_erros.clear();
    // A new report also drops the beforePrint handlers that the failure tests install.
    m_relatorio = std::make_unique<report::Report>();
    m_relatorio->data().setSource(&m_dados);
    m_relatorio->data().detail().setHeight(10);
    m_relatorio->data().detail().addField({0, 0, 80, 8}, QStringLiteral("NOME"));
}

// Execute returns only when the preview has closed, so the step has to run from the driver's
// callback. A check that fails inside the step leaves only the lambda, which also skips the key
// press or call that would have closed the window.
void TestJanelasRelatorio::visualiza(const std::function<void(TF_Preview &)> &passo)
{
    TF_Preview preview;
    bool feito = false;
    // Once: the preview is the active modal window again after a dialog of its own.
    ModalDriver driver([&](QWidget *w) {
        // Null for any other window, such as the print dialog, which is then left alone here.
        auto *p = qobject_cast<TF_Preview *>(w);
        if (p && !feito) {
            // Set before the step runs, because a dialog opened by the step has its own event
            // loop, in which this callback can be entered again.
            feito = true;
            passo(*p);
        }
    });
    preview.Execute(*m_relatorio);
    QCOMPARE(driver.timedOut, 0);
    QVERIFY(!preview.isVisible());
}

void TestJanelasRelatorio::visualizacaoAoAbrir()
{
    visualiza([&](TF_Preview &p) {
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualização"));
        QVERIFY(p.windowState() & Qt::WindowMaximized);
        QVERIFY(p.Executed);
        QCOMPARE(p.ppViewer1->pageCount(), kPaginas);
        QCOMPARE(p.ppViewer1->deadSpace(), 30);
        QCOMPARE(p.TavrinComboBox1->currentText(), QStringLiteral("Largura da Página"));
        QCOMPARE(p.ppViewer1->zoomMode(), report::PreviewWidget::ZoomMode::PageWidth);
        // One entry for each row of zoom_data, whose first column is the index in this list.
        QCOMPARE(p.TavrinComboBox1->count(), 9);
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1);
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("1"));
        QCOMPARE(p.NumEdit1->Decimals(), 0);
        QCOMPARE(p.NumEdit1->toolTip(), QStringLiteral("Ir para a página ..."));
        QCOMPARE(p.L_Status->text(), QStringLiteral("Página 1 de 4"));
        QCOMPARE(p.B_Sair->text(), QStringLiteral("&Sair"));
        QCOMPARE(p.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
        QCOMPARE(p.B_Imprime->text(), QStringLiteral("&Imprime"));
        QCOMPARE(p.B_Imprime->toolTip(), QStringLiteral("Imprimir o relatório"));
        QCOMPARE(p.B_Imprime->size(), QSize(87, 50));
        QCOMPARE(p.GB_Paginacao->title(), QStringLiteral("Paginação"));
        QCOMPARE(p.GB_Zoom->title(), QStringLiteral("Zoom"));
        QCOMPARE(p.B_ProximaPagina->toolTip(), QStringLiteral("Próxima página"));
        QStringList menu;
        // Joins text and shortcut, so one comparison covers the order, the wording and the keys of
        // the menu.
        for (QAction *a : p.PopupMenu1->actions())
            menu << a->text() + QLatin1Char('|') + a->shortcut().toString();
        QCOMPARE(menu,
                 (QStringList{"Imprime|Ctrl+P", "Ir para página ...|Ctrl+G", "Zoom|Ctrl+Z", "Sair|Esc"}));
        // Leaves a picture in the temporary directory for a person to look at; the result of
        // saving is not tested.
        p.grab().save(QDir::temp().filePath(QStringLiteral("velta-preview-form.png")));
        QTest::keyClick(p.NumEdit1, Qt::Key_Escape);
    });
}

void TestJanelasRelatorio::botoesECaixaDePagina()
{
    QStringList visto;
    visualiza([&](TF_Preview &p) {
        // Notes the page shown and the text of the box side by side, so a box that falls behind
        // the viewer appears as unequal halves, such as "2/1".
        auto nota = [&] {
            visto << QStringLiteral("%1/%2").arg(p.ppViewer1->pageNumber()).arg(p.NumEdit1->text());
        };
        p.B_ProximaPagina->click();
        nota();
        p.B_UltimaPagina->click();
        nota();
        p.B_PaginaAnterior->click();
        nota();
        p.B_PrimeiraPagina->click();
        nota();
        // Typing a number and Enter; past the last page shows the last one.
        for (const char *numero : {"3", "99", "0"}) {
            // The typed digits must replace the old number; otherwise "3" typed after "1" could be
            // read as 13.
            p.NumEdit1->selectAll();
            QTest::keyClicks(p.NumEdit1, QLatin1String(numero));
            QTest::keyClick(p.NumEdit1, Qt::Key_Return);
            nota();
        }
        // Leaving the box goes to its page too.
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, QStringLiteral("2"));
        QTest::keyClick(p.NumEdit1, Qt::Key_Z, Qt::ControlModifier); // "Zoom": to the combo
        QCOMPARE(QApplication::focusWidget(), p.TavrinComboBox1);
        nota();
        QCOMPARE(p.L_Status->text(), QStringLiteral("Página 2 de 4"));
        QTest::keyClick(p.TavrinComboBox1, Qt::Key_G, Qt::ControlModifier); // "Ir para página ..."
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1);
        QTest::keyClick(p.NumEdit1, Qt::Key_Escape);
    });
    // The four buttons give 2, 4, 3 and 1. Typing 3 shows page 3, 99 is held at 4 and 0 at 1, and
    // the last entry is the page 2 taken on leaving the box.
    QCOMPARE(visto, (QStringList{"2/2", "4/4", "3/3", "1/1", "3/3", "4/4", "1/1", "2/2"}));
}

void TestJanelasRelatorio::teclasDaCaixaDePagina()
{
    visualiza([&](TF_Preview &p) {
        p.TavrinComboBox1->setCurrentIndex(7);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is emitted by hand.
        emit p.TavrinComboBox1->activated(7); // "100%": a page taller than the view
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1);
        QScrollBar *barra = p.ppViewer1->verticalScrollBar();
        // The next keys go down by 1 and then 10 steps. With less room the bar would stop at its
        // maximum and the exact comparisons would fail.
        QVERIFY(barra->maximum() > 11 * barra->singleStep());
        QTest::keyClick(p.NumEdit1, Qt::Key_Down);
        QCOMPARE(barra->value(), barra->singleStep());
        QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
        // Page Down moves ten single steps, not a view height: 1 + 10 = 11, and the Up below
        // brings it back to 10.
        QCOMPARE(barra->value(), 11 * barra->singleStep());
        QTest::keyClick(p.NumEdit1, Qt::Key_Up);
        QCOMPARE(barra->value(), 10 * barra->singleStep());
        QTest::keyClick(p.NumEdit1, Qt::Key_End);
        QVERIFY(p.ppViewer1->atBottom());
        // End moves within the page only; it takes Ctrl to go to the last page, as tested below.
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("1"));
        // At the bottom Page Down shows the top of the next page...
        QTest::keyClick(p.NumEdit1, Qt::Key_PageDown);
        QCOMPARE(p.ppViewer1->pageNumber(), 2);
        QVERIFY(p.ppViewer1->atTop());
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("2"));
        // ...and at the top Page Up the bottom of the previous one.
        QTest::keyClick(p.NumEdit1, Qt::Key_PageUp);
        QCOMPARE(p.ppViewer1->pageNumber(), 1);
        QVERIFY(p.ppViewer1->atBottom());
        QTest::keyClick(p.NumEdit1, Qt::Key_Home);
        QVERIFY(p.ppViewer1->atTop());
        QTest::keyClick(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("4"));
        QTest::keyClick(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("1"));
        QScrollBar *lado = p.ppViewer1->horizontalScrollBar();
        // Whether the page is wider than the view depends on the screen, so the sideways key is
        // tested only when there is something to scroll.
        if (lado->maximum() > 0) {
            QTest::keyClick(p.NumEdit1, Qt::Key_Right);
            QCOMPARE(lado->value(), lado->singleStep());
        }
        QTest::keyClick(p.NumEdit1, Qt::Key_Escape);
    });
}

void TestJanelasRelatorio::zoom_data()
{
    QTest::addColumn<int>("escolha");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("modo");
    QTest::addColumn<double>("percentual");
    // The modes travel as int, so the enum needs no registration as a meta type for the table.
    const int largura = int(report::PreviewWidget::ZoomMode::PageWidth);
    const int inteira = int(report::PreviewWidget::ZoomMode::WholePage);
    const int fixo = int(report::PreviewWidget::ZoomMode::Percent);
    // A percentage of 0 means that it is not compared: the two fitting modes get their scale from
    // the window size.
    QTest::newRow("largura") << 0 << "Largura da Página" << largura << 0.0;
    QTest::newRow("inteira") << 1 << "Página Inteira" << inteira << 0.0;
    QTest::newRow("normal") << 2 << "Tamanho Normal" << fixo << 100.0;
    QTest::newRow("10") << 3 << "10%" << fixo << 10.0;
    QTest::newRow("25") << 4 << "25%" << fixo << 25.0;
    QTest::newRow("50") << 5 << "50%" << fixo << 50.0;
    QTest::newRow("75") << 6 << "75%" << fixo << 75.0;
    QTest::newRow("100") << 7 << "100%" << fixo << 100.0;
    QTest::newRow("150") << 8 << "150%" << fixo << 150.0;
}

void TestJanelasRelatorio::zoom()
{
    QFETCH(int, escolha);
    QFETCH(QString, texto);
    QFETCH(int, modo);
    QFETCH(double, percentual);
    visualiza([&](TF_Preview &p) {
        // Chosen by the keyboard from another choice, as a user would.
        p.TavrinComboBox1->setFocus();
        // Starts on a neighbour so that one arrow key makes the choice. For 4 the list is put on 3
        // and Down selects "25%"; 0 has nothing above it, so it is reached from 1 with Up.
        p.TavrinComboBox1->setCurrentIndex(escolha == 0 ? 1 : escolha - 1);
        QTest::keyClick(p.TavrinComboBox1, escolha == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(p.TavrinComboBox1->currentText(), texto);
        QCOMPARE(int(p.ppViewer1->zoomMode()), modo);
        if (percentual > 0)
            QCOMPARE(qRound(p.ppViewer1->zoomPercent()), qRound(percentual));
        // The page box takes the focus again.
        QCOMPARE(QApplication::focusWidget(), p.NumEdit1);
        QTest::keyClick(p.NumEdit1, Qt::Key_Escape);
    });
}

void TestJanelasRelatorio::imprimePeloDialogo()
{
    QStringList dialogos;
    int minimo = 0, maximo = 0;
    bool intervalo = false;
    visualiza([&](TF_Preview &p) {
        // Has to exist before the key is pressed, because the key click does not return until the
        // dialog has closed.
        ModalDriver impressao([&](QWidget *w) {
            dialogos << w->objectName();
            // The values are copied while the dialog is open and compared after the preview has
            // closed.
            if (auto *d = qobject_cast<QPrintDialog *>(w)) {
                minimo = d->minPage();
                maximo = d->maxPage();
                intervalo = d->testOption(QAbstractPrintDialog::PrintPageRange);
            }
            // Cancels, so nothing goes to a printer. The cast relies on the modal window being a
            // dialog.
            static_cast<QDialog *>(w)->reject();
        });
        QTest::keyClick(p.NumEdit1, Qt::Key_P, Qt::ControlModifier); // "Imprime"
        p.close();
    });
    QCOMPARE(dialogos, QStringList{QStringLiteral("PrintDialog1")});
    QVERIFY(intervalo);
    QCOMPARE(minimo, 1);
    QCOMPARE(maximo, kPaginas);
}

void TestJanelasRelatorio::imprimeIntervalo()
{
    const QString arquivo = m_dir.filePath(QStringLiteral("impresso.pdf"));
    visualiza([&](TF_Preview &p) {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        impressora.setPrintRange(QPrinter::PageRange);
        impressora.setFromTo(2, 3);
        // Gives the preview a printer that is already set up, so no dialog appears and the output
        // goes to a file that can be read back.
        p.Imprime(impressora);
        p.close();
    });
    const QStringList paginas = pdftools::pages(arquivo);
    QCOMPARE(paginas.size(), 2);
    QVERIFY(paginas[0].contains(QStringLiteral("Linha 28")));
    QVERIFY(paginas[1].contains(QStringLiteral("Linha 81")));
}

void TestJanelasRelatorio::relatorioQueFalhaNaoAbre()
{
    // Throws at the first detail band, so the report fails while its pages are being prepared and
    // there is nothing to show.
    m_relatorio->data().detail().beforePrint = [](report::Band &) {
        throw velta::Error(QStringLiteral("sem dados"));
    };
    TF_Preview preview;
    // Should a window open after all, it is closed at once and the test fails on driver.seen
    // instead of waiting for a user.
    ModalDriver driver([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    // The error must reach the caller of Execute, unlike that of a single page, which is reported
    // while the preview stays open.
    QVERIFY_THROWS_EXCEPTION(velta::Error, preview.Execute(*m_relatorio));
    QVERIFY(driver.seen.isEmpty());
    QVERIFY(!preview.Executed);
}

void TestJanelasRelatorio::paginaQueFalhaEhInformada()
{
    // A plain pointer is enough: the handler belongs to the same report and goes away with it.
    report::Report *r = m_relatorio.get();
    m_relatorio->data().detail().beforePrint = [r](report::Band &) {
        // Lets the pass that counts the pages succeed, so the preview opens with all four. The
        // error comes only when page 3 is really drawn.
        if (!r->isPaginating() && r->pageNumber() == 3)
            throw velta::Error(QStringLiteral("página 3 ilegível"));
    };
    visualiza([&](TF_Preview &p) {
        p.B_UltimaPagina->click();
        p.B_PaginaAnterior->click();
        // Last page and then previous leads to page 3; repaint draws it at once instead of waiting
        // for a paint event.
        p.ppViewer1->viewport()->repaint();
        // Waits, since the error may arrive only through the event loop. The list must hold it
        // exactly once, however often the page is drawn.
        QTRY_COMPARE(m_erros, QStringList{QStringLiteral("página 3 ilegível")});
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("3"));
        QTest::keyClick(p.NumEdit1, Qt::Key_Escape);
    });
}

// Without a database the logo cannot be read: the report prints without it.
void TestJanelasRelatorio::molduraSemLogotipo()
{
    TF_Relatorio_Default5 relatorio;
    relatorio.Relatorio.data().setSource(&m_dados);
    relatorio.Relatorio.data().detail().setHeight(10);
    relatorio.Relatorio.data().detail().addField({0, 0, 80, 8}, QStringLiteral("NOME"));
    relatorio.QRLabel1->setText(QStringLiteral("Relação de Linhas"));
    const QString arquivo = m_dir.filePath(QStringLiteral("moldura.pdf"));
    // ExportaPdf returns the number of pages written. The frame's title and footer must not push
    // lines onto a fifth page.
    QCOMPARE(relatorio.ExportaPdf(arquivo), kPaginas);
    QCOMPARE(relatorio.QRImage1Tag, 1);
    QVERIFY(relatorio.QRImage1->image().isNull());
    const QStringList paginas = pdftools::pages(arquivo);
    QCOMPARE(paginas.size(), kPaginas);
    QVERIFY(paginas[0].contains(QStringLiteral("Relação de Linhas")));
    // The title belongs to the first page only, while the footer is read from the second to show
    // that it is repeated.
    QVERIFY(!paginas[1].contains(QStringLiteral("Relação de Linhas")));
    const QString rodape = pdftools::lines(paginas[1]).last();
    // Date and time change with each run, so only their form is tested; the page number is fixed
    // because the line comes from page 2.
    QVERIFY2(QRegularExpression(QStringLiteral("^VELTA - Sistemas Corporativos Emissão: \\d\\d/\\d\\d/\\d{4} "
                                               "\\d\\d:\\d\\d:\\d\\d Página: 2$"))
                 .match(rodape)
                 .hasMatch(),
             qPrintable(rodape));

    // Printing asks for the printer first; cancelling prints nothing.
    QStringList dialogos;
    ModalDriver driver([&](QWidget *w) {
        dialogos << w->objectName();
        static_cast<QDialog *>(w)->reject();
    });
    QVERIFY(!relatorio.Print());
    QCOMPARE(dialogos, QStringList{QStringLiteral("PrintDialog1")});
}

void TestJanelasRelatorio::printFormComponentes()
{
    TF_Print_Form form;
    QCOMPARE(form.objectName(), QStringLiteral("F_Print_Form"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Relatorio"));
    QStringList botoes;
    for (QToolButton *b : {form.B_Visualiza, form.B_Imprime, form.B_Sair})
        botoes << b->text() + QLatin1Char('|') + b->toolTip() + QLatin1Char('|') +
                      QString::number(b->width());
    QCOMPARE(botoes, (QStringList{"&Visualiza|Exibe o relatório no vídeo|87",
                                  "&Imprime|Imprime o relatório|87", "&Sair|Fecha a tela|87"}));
    QStringList menu;
    for (QAction *a : form.PopupMenu3->actions())
        menu << a->text() + QLatin1Char('|') + a->shortcut().toString();
    QCOMPARE(menu, (QStringList{"&Visualiza|Ctrl+L", "&Imprime|Ctrl+P", "&Sair|Esc"}));
    QVERIFY(form.PrintDialog1->testOption(QAbstractPrintDialog::PrintPageRange));
    // Disabled on purpose before showing, so the check below proves that opening the form enables
    // it again.
    form.B_Visualiza->setEnabled(false);
    form.show();
    // Shortcuts work only in the active window, so the keys further down depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.B_Visualiza->isEnabled());
    QVERIFY(form.B_Imprime->isEnabled());
    QVERIFY(!form.BotaoClicado);

    int visualizacoes = 0, impressoes = 0;
    // The form leaves the work to these two functions; the counters show that each shortcut
    // reaches its own one and only once.
    form.EventoVisualizaFilho = [&] { ++visualizacoes; };
    form.EventoImprimeFilho = [&] { ++impressoes; };
    QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(visualizacoes, 1);
    QCOMPARE(impressoes, 1);
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
}

void TestJanelasRelatorio::duploCliqueVisualizaUmaVez()
{
    TF_Print_Form form;
    form.show();
    int execucoes = 0;
    bool clicadoDurante = false;
    form.EventoVisualizaFilho = [&] {
        ++execucoes;
        clicadoDurante = form.BotaoClicado;
        // Only the first run queues clicks. If the guard did not hold, this condition would keep
        // the handler from calling itself without end.
        if (execucoes == 1) {
            // The second click of a double click arrives while the report
            // is being produced and the engine lets messages run.
            clicaDepois(form.B_Visualiza);
            // The other button is clicked as well, because one flag guards both: while a preview
            // is being made, printing must not start either.
            clicaDepois(form.B_Imprime);
            // Delivers both clicks while BotaoClicado is still set, which is the moment when they
            // have to be dropped.
            QCoreApplication::processEvents();
        }
    };
    int impressoes = 0;
    form.EventoImprimeFilho = [&] { ++impressoes; };
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    // Runs whatever is still queued, so a click that was merely put off until the handler ended
    // would be counted too.
    QCoreApplication::processEvents();
    QCOMPARE(execucoes, 1);
    QCOMPARE(impressoes, 0);
    QVERIFY(clicadoDurante);
    QVERIFY(!form.BotaoClicado);
    // Once it has ended the button works again.
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    QCOMPARE(execucoes, 2);
}

void TestJanelasRelatorio::falhaLiberaOBotao()
{
    TF_Print_Form form;
    form.show();
    int execucoes = 0;
    form.EventoImprimeFilho = [&] {
        // Fails on the first run only, so the second click can show that the button works again
        // and that no further error is added.
        if (++execucoes == 1)
            throw velta::Error(QStringLiteral("Impressora indisponível"));
    };
    form.B_Imprime->click();
    // Compared without waiting: the error has been caught and noted by the time click returns.
    QCOMPARE(m_erros, QStringList{QStringLiteral("Impressora indisponível")});
    QVERIFY(!form.BotaoClicado);
    form.B_Imprime->click();
    QCOMPARE(execucoes, 2);
    QCOMPARE(m_erros.size(), 1);
}

void TestJanelasRelatorio::botaoTerminaAEdicao()
{
    TF_Print_Form form;
    auto *layout = new QVBoxLayout(form.clientArea());
    auto *edicao = new QLineEdit(form.clientArea());
    layout->addWidget(edicao);
    // With a second field on the form, a null focus in the handler shows that the focus was taken
    // away and not just passed on.
    layout->addWidget(new QLineEdit(form.clientArea()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edicao->setFocus();
    QTest::keyClicks(edicao, QStringLiteral("2024"));
    bool terminada = false;
    connect(edicao, &QLineEdit::editingFinished, this, [&] { terminada = true; });
    // Starts as the field itself, so the test also fails if the handler never runs.
    QWidget *focoNoClique = edicao;
    bool terminadaNoClique = false;
    form.EventoVisualizaFilho = [&] {
        focoNoClique = QApplication::focusWidget();
        terminadaNoClique = terminada;
    };
    // click does not move the focus as a real mouse click might, so the form itself has to end the
    // editing before it calls the handler.
    form.B_Visualiza->click();
    QCOMPARE(focoNoClique, nullptr);
    QVERIFY(terminadaNoClique);
}

void TestJanelasRelatorio::loadingSobreODono()
{
    TF_Print_Form dono;
    dono.setGeometry(120, 80, 520, 360);
    dono.show();
    {
        // Lives in its own block so that this overlay is gone before the next one is created and
        // looked up.
        TF_Loading padrao;
        QCOMPARE(padrao.pnlMsg->text(), QStringLiteral("Por favor aguarde. Processanando as informações..."));
    }
    TF_Loading loading;
    QVERIFY(!loading.isVisible());
    loading.ExecutaLoading(&dono, QStringLiteral("Carregando dados. Por favor aguarde..."), 170,
                           QColor(Qt::darkBlue));
    QVERIFY(loading.isVisible());
    QCOMPARE(testsupport::visibleLoadingOverlay(), &loading);
    // Covers the owner with its title bar and borders, hence frameGeometry and not geometry.
    QCOMPARE(loading.geometry(), dono.frameGeometry());
    // The opacity is passed on a scale of 0 to 255 while Qt keeps a fraction: 170 / 255 is about
    // 0.667, and rounding undoes the loss on the way back.
    QCOMPARE(qRound(loading.windowOpacity() * 255), 170);
    QCOMPARE(loading.pnlMsg->text(), QStringLiteral("Carregando dados. Por favor aguarde..."));
    QCOMPARE(loading.pnlMsg->geometry(), loading.rect());
    QCOMPARE(loading.pnlMsg->palette().color(QPalette::Window), QColor(Qt::darkBlue));
    // The animation takes the full width and starts below the middle by the point size of the
    // message font: with a height of 360 and 9 points, at 180 + 9 = 189.
    QCOMPARE(loading.imgLoading->geometry(),
             QRect(0, loading.height() / 2 + loading.pnlMsg->font().pointSize(), loading.width(), 48));
    QVERIFY(loading.imgLoading->isRunning());
    const int quadro = loading.imgLoading->frame();
    // The frame number must change by itself while events run, which shows that the animation
    // advances and is not merely marked as running.
    QTRY_VERIFY(loading.imgLoading->frame() != quadro);
    QVERIFY(loading.grab().save(QDir::temp().filePath(QStringLiteral("velta-loading.png"))));
}

void TestJanelasRelatorio::loadingSomeNaFalha()
{
    TF_Print_Form form;
    form.show();
    QWidget *durante = nullptr;
    form.EventoVisualizaFilho = [&] {
        // Local to the handler, so the exception destroys it on the way out; nothing else here
        // closes the overlay.
        TF_Loading loading;
        loading.ExecutaLoading(&form, QStringLiteral("Gerando relatório..."), 170, Qt::black);
        // Taken while the overlay is up, to prove that it was visible at all. Afterwards the
        // pointer refers to a destroyed window and may only be tested for null.
        durante = testsupport::visibleLoadingOverlay();
        throw velta::Error(QStringLiteral("Falha ao gerar o relatório"));
    };
    form.B_Visualiza->click();
    QVERIFY(durante);
    QCOMPARE(testsupport::visibleLoadingOverlay(), nullptr);
    QCOMPARE(m_erros, QStringList{QStringLiteral("Falha ao gerar o relatório")});
    QVERIFY(!form.BotaoClicado);
}

// These tests show real widgets, so they need the full QApplication that this macro creates.
QTEST_MAIN(TestJanelasRelatorio)
#include "tst_janelas_relatorio.moc"
