// Adding and removing the participants of a process and correcting a
// participant's supplier data, on the real detail screen and server: the
// supplier lists and their search, the checks before a supplier is
// included, the columns of the new count, the positions closing up, and
// the refusals the server gives a buyer who may only look.
#include "BancoDetalhe.h"
#include "ListaTeste.h"
#include "framework/controls/DBEdit.h"
#include "library/U_Datamodule_Library.h"
#include "purchasing/quotation/U_CotacaoCompraDetalhe.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheFornecedor.h"
#include "purchasing/quotation/U_CotacaoCompraDetalheParticipante.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ModalDriver;

namespace {

// Looks up the column panels by their numbered names, so the names come back in column order
// whatever the creation order. isVisible() is false for a panel that is hidden or whose window is
// hidden, so the screen must be on display when this is called. Numbers without a panel are
// skipped.
QStringList colunasVisiveis(QWidget *tela)
{
    QStringList nomes;
    for (int n = 1; n <= 20; ++n)
        if (auto *c = tela->findChild<QWidget *>(QStringLiteral("pnlFornecedor_%1").arg(n)); c && c->isVisible())
            nomes << tela->findChild<QLabel *>(QStringLiteral("txtRazaoFornecedor_%1").arg(n))->text();
    return nomes;
}

// The suppliers a list shows, by code.
QStringList codigos(ui::DataGrid *grade)
{
    // Column 0 holds the supplier code in both lists. The rows are read as the model has them now,
    // so comparing the result with a fixed list checks the sorting as well as the content.
    QStringList lista;
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        lista << grade->model()->index(r, 0).data().toString();
    return lista;
}

// Selects the rows of these suppliers in the grid and gives it the focus.
void seleciona(ui::DataGrid *grade, const QStringList &fornecedores)
{
    // The focus matters as much as the selection, because OK goes by the focused control to tell
    // which list is meant. Codes the grid does not hold are passed over without a failure, and the
    // rows are selected in grid order, not in the order of the argument.
    grade->setFocus();
    grade->clearSelection();
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (fornecedores.contains(grade->model()->index(r, 0).data().toString()))
            grade->selectionModel()->select(grade->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

ui::DataGrid *grade(QWidget *w, const char *nome)
{
    return w->findChild<ui::DataGrid *>(QLatin1String(nome));
}

// click() returns after the slots have run, so a dialog opened by exec() has been answered and
// closed by then. A disabled button ignores the click. The check ends just this helper when it
// fails: the test is marked as failed but its caller goes on.
void clica(QWidget *w, const char *nome)
{
    auto *b = w->findChild<QAbstractButton *>(QLatin1String(nome));
    QVERIFY2(b, nome);
    b->click();
}

// The window as a buyer sees it, in Portuguese and in English, under build/screenshots.
void retrato(QWidget *janela, const char *nome)
{
    QDir().mkpath(QStringLiteral(VELTA_SCREENSHOTS_DIR));
    auto *idiomas = DataModule_Library->siLangDispatcher_Main;
    // Language 3 gives the "_en" picture and 1 the "_pt" one. Portuguese must come last, since the
    // language stays active after the loop and the other tests compare texts in Portuguese. Events
    // are processed before the grab so that pending updates reach the picture.
    for (int idioma : {3, 1}) {
        idiomas->setActiveLanguage(idioma);
        QCoreApplication::processEvents();
        janela->grab().save(QStringLiteral(VELTA_SCREENSHOTS_DIR "/%1_%2.png")
                                .arg(QLatin1String(nome), idioma == 1 ? QStringLiteral("pt") : QStringLiteral("en")));
    }
}

// A QLabel has no click(), so a real mouse press and release is sent, close to the top left
// corner.
void clicaRotulo(QLabel *rotulo)
{
    QTest::mouseClick(rotulo, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

} // namespace

// The slots run in the order declared here and share one database, list and screen. Most tests
// have a process number of their own, so what one adds or removes does not disturb the next; where
// a number is used twice, the earlier test leaves its participants as they were. Keep both points
// in mind when moving a test or adding one.
class TestParticipantes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void textoDaPesquisa_data();
    void textoDaPesquisa();
    void incluiSelecionados();
    void pesquisaEOrdem();
    void recusasAntesDeIncluir_data();
    void recusasAntesDeIncluir();
    void excluiEFechaPosicoes();
    void pesquisaPorCodigoEOrdemPorDocumento();
    void erroAoRecarregarEReportado();
    void documentosDeEncerradoSeguemFechados();
    void somenteConsulta();
    void dadosDoFornecedor();
    void retratos();

private:
    // A fresh database with the processes of the suite, the buyer's session and the screen.
    void sessao(const QString &suite, const QString &usuario);
    QVariant valor(const QString &sql) const { return m_banco.valor(sql); }
    // One entry per participant as position:supplier:items, in order of position. "1:96001:2
    // 2:96002:2" means two participants with two items each. The items are counted in a subquery
    // and not by a join, so a participant without items still shows, with a count of 0.
    QString participantes(int processo) const
    {
        return valor(QStringLiteral("SELECT string_agg(cf.ordem || ':' || cf.codigo_fornecedor || ':' ||"
                                    " (SELECT count(*) FROM velta_mat.cotacao_compra_material cm"
                                    "   WHERE cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor),"
                                    " ' ' ORDER BY cf.ordem)"
                                    "  FROM velta_mat.cotacao_compra_fornecedor cf"
                                    "  JOIN velta_mat.cotacao_compra c USING (id_cotacao_compra)"
                                    " WHERE c.numero_processo = %1")
                         .arg(processo))
            .toString();
    }

    // Members are destroyed in reverse order, so the screen goes before the list it was built on,
    // and both go before the database.
    BancoDetalhe m_banco;
    std::unique_ptr<ListaTeste> m_lista;
    std::unique_ptr<TF_CotacaoCompraDetalhe> m_tela;
};

void TestParticipantes::initTestCase()
{
    sessao(QStringLiteral("participantes"), QStringLiteral("msilva"));
}

void TestParticipantes::sessao(const QString &suite, const QString &usuario)
{
    // This also runs in the middle of the suite, when the user changes, so whatever is left of the
    // former session is taken down first: the screen, then its list, then the database.
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
    m_banco.abre(suite, usuario);
    // The last argument is SQL text, quotes included, which is why a named parameter can follow
    // the array as in 96307. Each inner pair of the array makes one participant with two items:
    // '{{100,200}}' gives "1:96001:2", and three pairs give suppliers 96001 to 96003. In
    // p_encerradas the 1 closes the first participant and the zeros leave the others open.
    m_banco.processo(96301, 2, QStringLiteral("'{{100,200},{90,210}}'"));
    m_banco.processo(96302, 2, QStringLiteral("'{{100,200},{90,210}}'"));
    m_banco.processo(96303, 2, QStringLiteral("'{{100,200},{90,210},{80,220}}'"));
    m_banco.processo(96304, 1, QStringLiteral("'{{100,200},{90,210}}'"));
    m_banco.processo(96305, 2, QStringLiteral("'{{100,200}}'"));
    m_banco.processo(96306, 2, QStringLiteral("'{{100,200},{90,210},{80,220}}'"));
    m_banco.processo(96307, 2, QStringLiteral("'{{100,200},{90,210},{80,220}}', p_encerradas => '{1,0,0}'"));
    // 96007 sells the drill bits; 96008 the family of fasteners.
    m_banco.admin(QStringLiteral(
        "INSERT INTO velta_mat.material_fornecedor (codigo_material, codigo_fornecedor) VALUES (96002, 96007);"
        "INSERT INTO velta_mat.grupo_fornecedor (codigo_familia, codigo_grupo, codigo_fornecedor) VALUES (96, 1, 96008);"
        // 96011's entity was inactivated; 96012 is blocked.
        "UPDATE velta_ven.entidade SET ativa = 0 WHERE id_entidade = 96011;"
        "UPDATE velta_mat.fornecedor SET situacao = 'B' WHERE codigo_fornecedor = 96012;"
        // Codes 9 and 10: as text "10" sorts before "9".
        "INSERT INTO velta_ven.entidade (id_entidade, razao_social, tipo_pessoa)"
        " VALUES (96013, 'NOVE PECAS LTDA', 'J'), (96014, 'DEZ PECAS LTDA', 'J');"
        "INSERT INTO velta_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, tipo_pessoa)"
        " VALUES (9, 96013, 'NOVE PECAS LTDA', '11444777000161', 'J'),"
        "        (10, 96014, 'DEZ PECAS LTDA', '11222333000181', 'J');"));
    // The list must exist before the screen, whose constructor takes it by reference.
    m_lista = std::make_unique<ListaTeste>();
    m_tela = std::make_unique<TF_CotacaoCompraDetalhe>(*m_lista);
}

void TestParticipantes::cleanupTestCase()
{
    m_tela.reset();
    m_lista.reset();
    m_banco.fecha();
}

void TestParticipantes::init()
{
    // QtTest calls this before each test and each data row, so a test that counts the errors sees
    // its own and not those of the setup or of an earlier test.
    m_banco.erros.clear();
}

void TestParticipantes::textoDaPesquisa_data()
{
    // "linhas" is the query as a list of lines. "pesquisado" is what a search must make of it and
    // "ordenado" what a sort must make of it, each starting from the same untouched lines.
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QString>("ordem");
    QTest::addColumn<QStringList>("pesquisado");
    QTest::addColumn<QStringList>("ordenado");
    const QString w = QStringLiteral("/* Clausula WHERE */"), o = QStringLiteral("/* Clausula ORDER BY */");
    // Markers after the inner select: the condition applies to the outer columns.
    QTest::newRow("sugeridos") << QStringList{"SELECT * FROM (", "SELECT 1", ") X", w, o}
                               << "WHERE UPPER(X) = :p" << "Razão Social"
                               << QStringList{"SELECT * FROM (", "SELECT 1", ") X", w, "WHERE UPPER(X) = :p", o}
                               << QStringList{"SELECT * FROM (", "SELECT 1", ") X", w, o,
                                              "ORDER BY \"Razão Social\""};
    // The WHERE marker inside the inner select: the condition closes it.
    QTest::newRow("todos") << QStringList{"SELECT * FROM (", "SELECT 1 WHERE 1 = 1", w, ") X", o}
                           << "AND F.CGC = :p)" << "CNPJ"
                           << QStringList{"SELECT * FROM (", "SELECT 1 WHERE 1 = 1", w, "AND F.CGC = :p)", o}
                           << QStringList{"SELECT * FROM (", "SELECT 1 WHERE 1 = 1", w, ") X", o, "ORDER BY \"CNPJ\""};
    // A search after a sort keeps the order; a sort after a search keeps the condition.
    QTest::newRow("já ordenado e pesquisado")
        << QStringList{"SELECT 1", w, "WHERE A", o, "ORDER BY \"B\""} << "WHERE C" << "D"
        << QStringList{"SELECT 1", w, "WHERE C", o, "ORDER BY \"B\""}
        << QStringList{"SELECT 1", w, "WHERE A", o, "ORDER BY \"D\""};
}

void TestParticipantes::textoDaPesquisa()
{
    QFETCH(QStringList, linhas);
    QFETCH(QString, condicao);
    QFETCH(QString, ordem);
    QFETCH(QStringList, pesquisado);
    QFETCH(QStringList, ordenado);
    QCOMPARE(TF_CotacaoCompraDetalheParticipante::Pesquisa(linhas, condicao), pesquisado);
    QCOMPARE(TF_CotacaoCompraDetalheParticipante::Ordena(linhas, ordem), ordenado);
    // The operator's number decides where the wildcards go: 0 puts % on both sides and finds the
    // text anywhere, 2 puts it in front and finds values ending with the text, 8 compares without
    // wildcards.
    QCOMPARE(TF_CotacaoCompraDetalheParticipante::Predicado(0), QStringLiteral("LIKE ('%'|| :pParametro ||'%')"));
    QCOMPARE(TF_CotacaoCompraDetalheParticipante::Predicado(2), QStringLiteral("LIKE ('%'|| :pParametro )"));
    QCOMPARE(TF_CotacaoCompraDetalheParticipante::Predicado(8), QStringLiteral("<> :pParametro"));
}

void TestParticipantes::incluiSelecionados()
{
    // Filled while the dialog is open and compared after the process is closed. A failing check
    // inside a lambda leaves just that lambda, so the checks that follow outside still run.
    QStringList sugeridos, todos;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96301, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(colunasVisiveis(&t), QStringList({"ALFA FERRAGENS LTDA", "Beta"}));
        // Every window: the screen comes back while its columns are rebuilt.
        ModalDriver modal([&](QWidget *d) {
            if (d->objectName() != QLatin1String("F_CotacaoCompraDetalheParticipante"))
                return;
            sugeridos = codigos(grade(d, "DBGrid1"));
            todos = codigos(grade(d, "DBGrid2"));
            // Sorting by code fixes the order in which the chosen rows are included. The codes are
            // then asked for in reverse, 96005 before 96003, yet 96003 must get position 3 and
            // 96005 position 4, because the grid's order counts.
            emit grade(d, "DBGrid2")->titleClicked(0, QStringLiteral("Fornecedor"));
            seleciona(grade(d, "DBGrid2"), {"96005", "96003"});
            clica(d, "B_OK");
        });
        clica(&t, "btnAdicionaFornecedor");
        // Without this a dialog that never opened would go unnoticed here, since the callback that
        // reads the lists would simply not have run.
        QVERIFY(modal.seen.contains(QStringLiteral("F_CotacaoCompraDetalheParticipante")));
        QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
        // The new columns, in the order of their positions: the list's order.
        QCOMPARE(colunasVisiveis(&t), QStringList({"ALFA FERRAGENS LTDA", "Beta", "GAMA INDUSTRIAL LTDA",
                                                   "EPSILON COMERCIAL LTDA"}));
        QCOMPARE(t.TotalFornecedores(), 4);
        // The buttons of the new column must be in the right state at once: a participant just
        // added can have its quotation closed but cannot yet be made the winner.
        auto *encerrar = t.findChild<QPushButton *>(QStringLiteral("btnEncerrarCotacao_4"));
        QVERIFY(encerrar && encerrar->isEnabled());
        QVERIFY(!t.findChild<QPushButton *>(QStringLiteral("btnVencedor_4"))->isEnabled());
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    // Suggested: by the material and by its family; participants and blocked suppliers are left out.
    QCOMPARE(sugeridos, QStringList({"96007", "96008"}));
    // Three reasons to be left out: 96001 already takes part, 96007 is in the suggested list and
    // is not repeated here, and 96012 is blocked.
    QVERIFY(!todos.contains("96001") && !todos.contains("96007") && !todos.contains("96012"));
    QVERIFY(todos.contains("96003") && todos.contains("96005"));
    // Each new participant has its items: one per material of the process.
    QCOMPARE(participantes(96301), QStringLiteral("1:96001:2 2:96002:2 3:96003:2 4:96005:2"));
}

void TestParticipantes::pesquisaEOrdem()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96302, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on("F_CotacaoCompraDetalheParticipante", [&](QWidget *d) {
            auto *todos = grade(d, "DBGrid2");
            // Sorted by the name, then searched: the order stays.
            emit todos->titleClicked(1, QStringLiteral("Razão Social"));
            // The combo boxes go in pairs, a field and an operator: ComboBox3 and ComboBox4 serve
            // the list of all suppliers, ComboBox1 and ComboBox2 the suggested one.
            d->findChild<QComboBox *>(QStringLiteral("ComboBox4"))->setCurrentIndex(1); // "Iniciado"
            auto *texto = d->findChild<QLineEdit *>(QStringLiteral("Word_Search2"));
            // Real key events, because the point is that typed letters turn into capitals. Return
            // must then start the search just as the button does.
            QTest::keyClicks(texto, QStringLiteral("io"));
            QCOMPARE(texto->text(), QStringLiteral("IO"));
            QTest::keyClick(texto, Qt::Key_Return);
            QCOMPARE(codigos(todos), QStringList({"96009"})); // IOTA; none other starts so
            // Codes containing the text, still in the order of the names.
            d->findChild<QComboBox *>(QStringLiteral("ComboBox4"))->setCurrentIndex(0);
            d->findChild<QComboBox *>(QStringLiteral("ComboBox3"))->setCurrentIndex(0); // "Fornecedor"
            // Codes 96001 to 96009 all contain this text. The first two already take part and
            // 96007 and 96008 are suggested, which leaves five. They come in the order of the
            // names, so 96003 stands after 96005.
            texto->setText(QStringLiteral("9600"));
            clica(d, "B_PesquisaTodos");
            QCOMPARE(codigos(todos), QStringList({"96004", "96005", "96003", "96009", "96006"}));
            // OK with the focus in a search box takes the all-suppliers list, and nothing is selected.
            ModalDriver aviso;
            QString mensagem;
            aviso.on("MessageDlg", ModalDriver::press(QMessageBox::Ok, &mensagem));
            texto->setFocus();
            todos->clearSelection();
            clica(d, "B_OK");
            QVERIFY(aviso.finished());
            QCOMPARE(mensagem, QStringLiteral("Selecione pelo menos um Fornecedor"));
            // The warning left the dialog open, so it still has to be closed. Nothing was chosen,
            // and the count below stays at two.
            clica(d, "B_Cancela");
        });
        clica(&t, "btnAdicionaFornecedor");
        QVERIFY(modal.finished());
        QCOMPARE(t.TotalFornecedores(), 2);
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
}

void TestParticipantes::recusasAntesDeIncluir_data()
{
    // "depois" is written in the format of participantes(). The rows would share process 96305, so
    // a second row would start from the participants the first one left behind.
    QTest::addColumn<QStringList>("escolhidos");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("depois");
    // The walk stops at the inactive entity; the one above it is already in.
    QTest::newRow("entidade inativa")
        << QStringList{"96010", "96011"}
        << "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "
        << "1:96001:2 2:96010:2";
}

void TestParticipantes::recusasAntesDeIncluir()
{
    QFETCH(QStringList, escolhidos);
    QFETCH(QString, mensagem);
    QFETCH(QString, depois);
    QString visto;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96305, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on("F_CotacaoCompraDetalheParticipante", [&](QWidget *d) {
            ModalDriver aviso;
            aviso.on("MessageDlg", ModalDriver::press(QMessageBox::Ok, &visto));
            // Sorted by code, 96010 is reached before 96011. It is included before the walk meets
            // the inactive entity, and it stays included although the dialog is then cancelled.
            emit grade(d, "DBGrid2")->titleClicked(0, QStringLiteral("Fornecedor"));
            seleciona(grade(d, "DBGrid2"), escolhidos);
            clica(d, "B_OK");
            QVERIFY(aviso.finished());
            // The dialog stays open for another choice.
            QVERIFY(d->isVisible());
            clica(d, "B_Cancela");
        });
        clica(&t, "btnAdicionaFornecedor");
        QVERIFY(modal.finished());
        // The entries are separated by single spaces, so one space in "1:96001:2 2:96010:2" means
        // two participants on the screen.
        QCOMPARE(t.TotalFornecedores(), int(depois.count(' ') + 1));
        t.close();
    }));
    QCOMPARE(visto, mensagem);
    QCOMPARE(participantes(96305), depois);
}

void TestParticipantes::excluiEFechaPosicoes()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96303, [&](TF_CotacaoCompraDetalhe &t) {
        QString pergunta;
        {
            // Each answer has its driver in a block of its own, so the one that presses No is gone
            // before the one that presses Yes is set up.
            ModalDriver modal;
            modal.on("MessageDlg", ModalDriver::press(QMessageBox::No, &pergunta));
            clica(&t, "btnExcluiFornecedor_2");
            QVERIFY(modal.finished());
        }
        QCOMPARE(pergunta, QStringLiteral("Deseja excluir o participante Beta ?"));
        QCOMPARE(t.TotalFornecedores(true), 3);
        {
            ModalDriver modal;
            modal.on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
            clica(&t, "btnExcluiFornecedor_2");
            QVERIFY(modal.finished());
        }
        // The third moved to the second column; no third column is left.
        QCOMPARE(colunasVisiveis(&t), QStringList({"ALFA FERRAGENS LTDA", "GAMA INDUSTRIAL LTDA"}));
        QCOMPARE(t.TotalFornecedores(), 2);
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    // The database must agree with the screen: 96003 moved from position 3 to 2 and kept its two
    // items, and no gap is left in the numbering.
    QCOMPARE(participantes(96303), QStringLiteral("1:96001:2 2:96003:2"));
}

// The supplier code compares as a number in both lists; a word that is no
// number is refused; the "CPF/CNPJ" title sorts by the formatted document.
void TestParticipantes::pesquisaPorCodigoEOrdemPorDocumento()
{
    // "dentro" are codes the search must find and "fora" codes it must not. Other suppliers may
    // appear as well, so the lists are not compared whole.
    struct Caso {
        const char *operador;
        QString texto;
        QStringList dentro, fora;
    };
    // Codes 9 and 10 tell a numeric comparison from one of texts. As text "10" is less than "9",
    // so "> 9" would lose supplier 10 and "< 10" would lose supplier 9. The third case also shows
    // that spaces around the number are ignored.
    const QList<Caso> casos{{">", "9", {"10", "96003"}, {"9"}},
                            {"<", "10", {"9"}, {"10", "96003"}},
                            {">=", " 10 ", {"10", "96003"}, {"9"}},
                            {"=", "96003", {"96003"}, {"9", "10"}}};
    QStringList sugeridosAcima, documentos, mensagens, titulos;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96302, [&](TF_CotacaoCompraDetalhe &t) {
        ModalDriver modal;
        modal.on("F_CotacaoCompraDetalheParticipante", [&](QWidget *d) {
            auto *todos = grade(d, "DBGrid2");
            auto *texto = d->findChild<QLineEdit *>(QStringLiteral("Word_Search2"));
            d->findChild<QComboBox *>(QStringLiteral("ComboBox3"))->setCurrentIndex(0); // "Fornecedor"
            for (const Caso &c : casos) {
                d->findChild<QComboBox *>(QStringLiteral("ComboBox4"))->setCurrentText(QLatin1String(c.operador));
                texto->setText(c.texto);
                clica(d, "B_PesquisaTodos");
                const QStringList achados = codigos(todos);
                for (const QString &codigo : c.dentro)
                    QVERIFY2(achados.contains(codigo), qPrintable(c.operador + c.texto + ": " + codigo));
                for (const QString &codigo : c.fora)
                    QVERIFY2(!achados.contains(codigo), qPrintable(c.operador + c.texto + ": " + codigo));
            }
            // The suggested list (96007, 96008) compares its outer column the same way.
            d->findChild<QComboBox *>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
            // Strictly greater than 96007 leaves 96008 alone of the two suggested suppliers.
            d->findChild<QComboBox *>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral(">"));
            d->findChild<QLineEdit *>(QStringLiteral("Word_Search1"))->setText(QStringLiteral("96007"));
            clica(d, "B_PesquisaSugerido");
            sugeridosAcima = codigos(grade(d, "DBGrid1"));
            {
                ModalDriver aviso;
                aviso.on("MessageDlg", ModalDriver::press(QMessageBox::Ok));
                texto->setText(QStringLiteral("9X"));
                clica(d, "B_PesquisaTodos");
                QVERIFY(aviso.finished());
                // Copied because the driver ends with this block, while the text is compared after
                // the process is closed.
                mensagens = aviso.messages;
            }
            // Sorted by the formatted document, in both lists, the search kept.
            d->findChild<QComboBox *>(QStringLiteral("ComboBox4"))->setCurrentText(QStringLiteral("<="));
            // "<= 10" leaves suppliers 9 and 10, whose documents run opposite to their codes: 10
            // has 11.222... and 9 has 11.444.... Finding 10 first therefore proves the sort by
            // document and, with two rows in the list, that the search was kept.
            texto->setText(QStringLiteral("10"));
            clica(d, "B_PesquisaTodos");
            // Both lists are sorted, but the rows are read from the second one alone. For the
            // first, a failing query would show in the error list checked at the end.
            for (const char *nome : {"DBGrid1", "DBGrid2"})
                emit grade(d, nome)->titleClicked(3, QStringLiteral("CNPJ_FORMATADO"));
            for (int r = 0; r < todos->model()->rowCount(); ++r)
                documentos << todos->model()->index(r, 3).data().toString();
            auto *idiomas = DataModule_Library->siLangDispatcher_Main;
            // The title must follow the language while the dialog is open. Language 1 comes last
            // so that the tests that follow find Portuguese again.
            for (int idioma : {3, 2, 1}) {
                idiomas->setActiveLanguage(idioma);
                QCoreApplication::processEvents();
                titulos << todos->model()->headerData(3, Qt::Horizontal).toString();
            }
            clica(d, "B_Cancela");
        });
        clica(&t, "btnAdicionaFornecedor");
        QVERIFY(modal.finished());
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    QCOMPARE(sugeridosAcima, QStringList({"96008"}));
    QCOMPARE(mensagens, QStringList({"\"9X\" não é um número."}));
    QCOMPARE(documentos, QStringList({"11.222.333/0001-81", "11.444.777/0001-61"}));
    QCOMPARE(titulos, QStringList({"Tax ID", "CI/RUC", "CPF/CNPJ"}));
}

// A database error while the screen reloads its participants after the
// selection is reported like any other, and the screen goes on.
void TestParticipantes::erroAoRecarregarEReportado()
{
    const auto restaura = [this] {
        m_banco.admin(QStringLiteral("ALTER TABLE velta_mat.cotacao_compra_fornecedor"
                                     " RENAME COLUMN obs_renomeada TO observacao_fornecedor"));
    };
    // The column has to get its name back even if a check leaves the test early, or every later
    // query that reads it would fail.
    auto desfaz = qScopeGuard(restaura);
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96306, [&](TF_CotacaoCompraDetalhe &t) {
        // The count is shared by all drivers, so it is the difference across this test that
        // matters, not its value.
        const int problemas = ModalDriver::problems();
        ModalDriver modal;
        modal.returnsTo(&t);
        modal.on("F_CotacaoCompraDetalheParticipante", [&](QWidget *d) {
            // The rename waits until the dialog is open, so that what fails is the reload after it
            // closes and not its opening. Cancel is enough, since the screen reloads its
            // participants in either case.
            m_banco.admin(QStringLiteral("ALTER TABLE velta_mat.cotacao_compra_fornecedor"
                                         " RENAME COLUMN observacao_fornecedor TO obs_renomeada"));
            clica(d, "B_Cancela");
        });
        clica(&t, "btnAdicionaFornecedor");
        QVERIFY(modal.finished());
        QCOMPARE(m_banco.erros.size(), 1);
        QVERIFY2(m_banco.erros.constFirst().contains(QStringLiteral("observacao_fornecedor")),
                 qPrintable(m_banco.erros.constFirst()));
        QCOMPARE(ModalDriver::problems(), problemas);
        // The guard is released before the column is restored by hand. Otherwise the rename would
        // run a second time at the end of the test and fail, as obs_renomeada would no longer
        // exist.
        desfaz.dismiss();
        restaura();
        m_banco.erros.clear();
        // Locating the process again must bring back all three columns, which shows that the
        // failed reload did not leave the screen unusable.
        clica(&t, "B_Localiza");
        QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
        QCOMPARE(colunasVisiveis(&t), QStringList({"ALFA FERRAGENS LTDA", "Beta", "GAMA INDUSTRIAL LTDA"}));
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
}

// Adding or removing a participant leaves a closed participant's document
// buttons disabled, as the column shows it.
void TestParticipantes::documentosDeEncerradoSeguemFechados()
{
    // Three snapshots of the same four buttons: on opening, after the selection dialog was
    // cancelled, and after a participant was removed.
    QList<QList<bool>> vistos;
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96307, [&](TF_CotacaoCompraDetalhe &t) {
        auto habilitados = [&t] {
            QList<bool> b;
            for (int n = 1; n <= 2; ++n)
                for (const char *nome : {"btnAdicDocumento_%1", "btnExcDocumento_%1"})
                    b << t.findChild<QToolButton *>(QString::fromLatin1(nome).arg(n))->isEnabled();
            return b;
        };
        vistos << habilitados();
        {
            ModalDriver modal;
            modal.returnsTo(&t);
            modal.on("F_CotacaoCompraDetalheParticipante", [&](QWidget *d) { clica(d, "B_Cancela"); });
            clica(&t, "btnAdicionaFornecedor");
            QVERIFY(modal.finished());
        }
        vistos << habilitados();
        {
            ModalDriver modal;
            modal.on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
            // The third participant is the one removed, so the first two keep their columns and
            // the snapshots stay comparable.
            clica(&t, "btnExcluiFornecedor_3");
            QVERIFY(modal.finished());
        }
        vistos << habilitados();
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    // In the order of the loops: add and remove document for column 1, then for column 2. The
    // first participant of 96307 is closed and the second is open.
    const QList<bool> esperado{false, false, true, true};
    QCOMPARE(vistos, QList<QList<bool>>({esperado, esperado, esperado}));
}

void TestParticipantes::somenteConsulta()
{
    sessao(QStringLiteral("participantes_rlima"), QStringLiteral("rlima"));
    // The tests that follow need the first user again. The guard rebuilds the session on every way
    // out, including a failed check, and with it a new database.
    const auto deVolta = qScopeGuard([this] { sessao(QStringLiteral("participantes_msilva"), QStringLiteral("msilva")); });
    // Adding is not offered (the server refuses it too: tests/database/participantes.sql).
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96304, [&](TF_CotacaoCompraDetalhe &t) {
        QCOMPARE(colunasVisiveis(&t), QStringList({"ALFA FERRAGENS LTDA", "Beta"}));
        QVERIFY(!t.findChild<QAbstractButton *>(QStringLiteral("btnAdicionaFornecedor"))->isEnabled());
        // Removing is offered; the server refuses it and the column stays.
        {
            ModalDriver pergunta;
            pergunta.on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
            clica(&t, "btnExcluiFornecedor_2");
            QVERIFY(pergunta.finished());
        }
        QCOMPARE(colunasVisiveis(&t), QStringList({"ALFA FERRAGENS LTDA", "Beta"}));
        t.close();
    }));
    // Here one error is expected, the server's refusal to remove. The check on the participants
    // below then proves that nothing was deleted or renumbered.
    QCOMPARE(m_banco.erros.size(), 1);
    QVERIFY2(m_banco.erros.at(0).contains(QStringLiteral("excluir")), qPrintable(m_banco.erros.at(0)));
    QCOMPARE(participantes(96304), QStringLiteral("1:96001:2 2:96002:2"));
}

void TestParticipantes::retratos()
{
    // The dialog is built directly, without the detail screen, so its callback has nothing to do.
    // The process id is looked up by number, because it belongs to the database just created.
    TF_CotacaoCompraDetalheParticipante selecao({2024, 96301, valor("SELECT id_cotacao_compra FROM"
                                                                    " velta_mat.cotacao_compra WHERE numero_processo = 96301"),
                                                 false, -1},
                                                [](const QVariant &) {});
    selecao.show();
    // Waits for the list to have rows, so that the picture is not taken of an empty grid.
    QTRY_VERIFY(grade(&selecao, "DBGrid2")->model()->rowCount() > 0);
    retrato(&selecao, "participante");
    selecao.close();
    TF_CotacaoCompraDetalheFornecedor dados;
    // The supplier is loaded before the window is shown, so the picture has its data.
    dados.abre(96003);
    dados.show();
    retrato(&dados, "fornecedor");
    dados.close();
}

void TestParticipantes::dadosDoFornecedor()
{
    QVERIFY(abreProcesso(*m_tela, *m_lista, 96306, [&](TF_CotacaoCompraDetalhe &t) {
        // The callback receives each window the driver meets, the returning screen included, hence
        // the test on the object name.
        ModalDriver modal([&](QWidget *d) {
            if (d->objectName() != QLatin1String("F_CotacaoCompraDetalheFornecedor"))
                return;
            QCOMPARE(d->windowTitle(), QStringLiteral("Detalhes Participante"));
            auto *vendedor = d->findChild<TDBEdit *>(QStringLiteral("DBE_Vendedor"));
            // The dialog must open with the cursor in the seller's field, ready for typing, while
            // the supplier's name can be read but not changed.
            QCOMPARE(d->focusWidget(), vendedor);
            QVERIFY(!d->findChild<TDBEdit *>(QStringLiteral("DBE_RazaoSocial"))->isEnabled());
            QTest::keyClicks(vendedor, QStringLiteral("joana"));
            QCOMPARE(vendedor->text(), QStringLiteral("JOANA"));
            clica(d, "B_Grava");
        });
        // A click on the supplier's name in a column opens that supplier's data. When the call
        // returns, the dialog has been saved and closed, so the column can be checked for the new
        // seller.
        clicaRotulo(t.findChild<QLabel *>(QStringLiteral("txtRazaoFornecedor_3")));
        QVERIFY(modal.seen.contains(QStringLiteral("F_CotacaoCompraDetalheFornecedor")));
        QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
        QVERIFY2(t.findChild<QLabel *>(QStringLiteral("txtVendedorFornecedor_3"))->text().startsWith("JOANA"),
                 qPrintable(t.findChild<QLabel *>(QStringLiteral("txtVendedorFornecedor_3"))->text()));
        t.close();
    }));
    QVERIFY2(m_banco.erros.isEmpty(), qPrintable(m_banco.erros.join(QLatin1Char('\n'))));
    // Read from the tables and not from the screen: the seller was saved in capitals, and the
    // supplier's name, in its own record and in the entity's, is as it was.
    QCOMPARE(valor("SELECT nome_vendedor || '/' || razao_social FROM velta_mat.fornecedor"
                   " WHERE codigo_fornecedor = 96003")
                 .toString(),
             QStringLiteral("JOANA/GAMA INDUSTRIAL LTDA"));
    QCOMPARE(valor("SELECT nome FROM velta_ven.entidade WHERE id_entidade = 96003").toString(),
             QStringLiteral("GAMA INDUSTRIAL LTDA"));
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestParticipantes)
#include "tst_participantes.moc"
