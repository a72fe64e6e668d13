// The record screens on real windows and the real server, reached as a
// user reaches them: from a list screen of delivery places, on both
// generations. New, change, read-only change and its undoing, delete, the
// close question, failed saves rolled back with OnCommit's writes, exit
// handlers run once, the view-only opening and the translated messages.
#include "LocalEntrega.h"
#include "Sessao.h"
#include "library/Abort.h"
#include "library/U_Datamodule_Library.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::ModalDriver;

namespace {

// Chooses which list class a Tela builds. It also serves as a test data column, and its integer
// value (0 for Dois, 1 for Cinco) ends up in the screenshot's file name.
enum class Geracao { Dois, Cinco };

// A list screen of either generation with what the tests use of it.
struct Tela {
    // Owns the list window. The raw pointers below are taken from that list, so they must not be
    // used after the Tela is gone.
    std::unique_ptr<EntryGridBase> lista;
    db::Query *query = nullptr;
    DetailGridBase *detalhe = nullptr;
    const int *saidasDescricao = nullptr;

    // The concrete type is kept in a local because the query and the detail are reached through
    // members of the derived list, while lista holds just the base. The window is shown last, once
    // every pointer is set.
    explicit Tela(Geracao g)
    {
        if (g == Geracao::Dois) {
            auto *l = new demo::Lista2;
            lista.reset(l);
            query = &l->Q_Local;
            detalhe = l->F_Detalhe;
            saidasDescricao = &l->F_Detalhe->saidasDescricao;
        } else {
            auto *l = new demo::Lista5;
            lista.reset(l);
            query = &l->MainTable;
            detalhe = l->F_Detalhe;
            saidasDescricao = &l->F_Detalhe->saidasDescricao;
        }
        lista->show();
    }
    // Shown again, the list reads the permissions anew.
    void mostraDeNovo()
    {
        lista->hide();
        lista->show();
    }
    // Walks the rows from record 0 and stops with the cursor on the match, which is the row that
    // change, delete or view will then act on. When nothing matches, the cursor is left on the
    // last row, so callers check the result before going on.
    bool vaiPara(int sequencial)
    {
        for (int r = 0; r < query->recordCount(); ++r) {
            query->setRecNo(r);
            if (query->field("sequencial_local_entrega").asInteger() == sequencial)
                return true;
        }
        return false;
    }
    // Found by object name on each call, so a renamed edit gives a null pointer here and not a
    // compile error.
    TDBEdit *descricao() const { return detalhe->findChild<TDBEdit *>("DBEdit_Descricao"); }
    TDBEdit *endereco() const { return detalhe->findChild<TDBEdit *>("DBEdit_Endereco"); }
};

// Sends real key events, so the edit reacts as it does to a user, which setText would not achieve.
// Selecting everything first makes the new text replace the old.
void digita(QLineEdit *edit, const QString &texto)
{
    edit->selectAll();
    // Typing an empty string would send no key at all and leave the old text in place, so the
    // selection is removed with Delete instead.
    if (texto.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, texto);
}

// click() does nothing on a disabled button and does not move the keyboard focus. The focus tests
// depend on the second point: after this call the edit being typed in has not been left by the
// click itself. The name must belong to a QToolButton below the given window.
void clica(QWidget *tela, const char *botao)
{
    tela->findChild<QToolButton *>(botao)->click();
}

// Enabled state of the named toolbar buttons and menu items of a window.
QStringList habilitados(QWidget *w, const QStringList &nomes)
{
    // The result keeps the order of nomes, so expected lists must name the controls in that same
    // order.
    QStringList ligados;
    for (const QString &nome : nomes) {
        QObject *o = w->findChild<QObject *>(nome);
        // QWidget and QAction each have their own isEnabled() and share no base that declares it,
        // so the cast decides which one is asked.
        const bool on = qobject_cast<QWidget *>(o) ? static_cast<QWidget *>(o)->isEnabled()
                                                   : static_cast<QAction *>(o)->isEnabled();
        if (on)
            ligados << nome;
    }
    return ligados;
}

// Comparing habilitados(w, kControles) with kControles itself checks that every one of these is
// enabled.
const QStringList kControles{"B_Novo", "B_Grava",   "B_Sair",    "Novo1",  "Grava1",
                             "Sair1",  "Adiciona1", "Modifica1", "Exclui1"};

} // namespace

// Needed for addColumn and QFETCH to carry a Geracao, and it has to stand outside any namespace.
Q_DECLARE_METATYPE(Geracao)

class TestRecordScreens : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds these slots by name: the first two run once around the whole set, init() runs
    // before each data row, and a slot ending in _data fills the table for the test of the same
    // name.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void novoAlteraExclui_data();
    void novoAlteraExclui();
    void alteraSomenteLeitura_data();
    void alteraSomenteLeitura();
    void somenteLeituraDuasVezesDepoisNovo_data();
    void somenteLeituraDuasVezesDepoisNovo();
    void perguntaAoFechar_data();
    void perguntaAoFechar();
    void linhaNovaIntocadaNaoPergunta_data();
    void linhaNovaIntocadaNaoPergunta();
    void excluiSemPergunta_data();
    void excluiSemPergunta();
    void gravacaoQueFalha_data();
    void gravacaoQueFalha();
    void transacaoDoChamadorConfirmada();
    void textoRecusadoNaoGrava_data();
    void textoRecusadoNaoGrava();
    void saidaRodaUmaVez_data();
    void saidaRodaUmaVez();
    void consulta_data();
    void consulta();
    void mensagensTraduzidas_data();
    void mensagensTraduzidas();

private:
    // Shared by all the tests. The screen name and the collected errors survive from one test to
    // the next unless init() resets them.
    Sessao s;
};

void TestRecordScreens::initTestCase()
{
    s.abre(QStringLiteral("record_screens"));
}

void TestRecordScreens::cleanupTestCase()
{
    s.fecha();
}

void TestRecordScreens::init()
{
    // Clears whatever earlier tests left at 900 and above, then puts back three known rows, the
    // number the count checks start from. After setval the sequence next gives 951, which is clear
    // of the three rows and still inside the range deleted next time.
    s.admin("DELETE FROM velta_mat.local_entrega WHERE sequencial_local_entrega >= 900;"
            "INSERT INTO velta_mat.local_entrega (sequencial_local_entrega, descricao_local, endereco, "
            "bairro) VALUES"
            " (901, 'ARMAZÉM NORTE', 'RUA A, 1', 'CENTRO'),"
            " (902, 'DOCA SUL', 'RUA B, 2', 'PORTO'),"
            " (903, 'ALMOXARIFADO CENTRAL', 'RUA C, 3', 'CENTRO');"
            "SELECT setval('velta_mat.sq_local_entrega', 950)");
    // Several tests switch to a screen name with fewer rights, and a failed check leaves a test
    // early, so the full-rights name and an empty error list are set here and not at the end of
    // each test.
    s.tela(QStringLiteral("F_LOCALENTREGA"));
    s.erros.clear();
}

void TestRecordScreens::novoAlteraExclui_data()
{
    QTest::addColumn<Geracao>("geracao");
    QTest::newRow("TF_DetailGrid2") << Geracao::Dois;
    QTest::newRow("TF_DetailGrid5") << Geracao::Cinco;
}

// Takes one list through new, change and delete. After each step the server is asked as well as
// the query, so a change that reached just the local rows would be noticed.
void TestRecordScreens::novoAlteraExclui()
{
    QFETCH(Geracao, geracao);
    Tela t(geracao);
    QCOMPARE(t.query->recordCount(), 3);

    {
        // The steps are registered before the click, because the click opens the detail as a modal
        // window and returns after it has closed.
        ModalDriver script;
        script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
            digita(t.descricao(), "PÁTIO LESTE");
            digita(t.endereco(), "RUA D, 4");
            // Taken before B_Grava, since a successful save closes the window. The result of
            // save() is not checked, so a picture that cannot be written does not fail the test.
            w->grab().save(QStringLiteral("/tmp/screens_record_%1.png").arg(int(geracao)));
            clica(w, "B_Grava");
        });
        clica(t.lista.get(), "B_Novo");
        QVERIFY(script.finished());
        QCOMPARE(script.timedOut, 0);
    }
    QCOMPARE(s.erros, QStringList());
    QCOMPARE(s.conta("descricao_local = 'PÁTIO LESTE' AND endereco = 'RUA D, 4'"), 1);
    // Three rows from init() plus the new one.
    QCOMPARE(t.query->recordCount(), 4);
    QCOMPARE(t.query->state(), db::State::Browse);
    QVERIFY(!t.query->updatesPending());

    QVERIFY(t.vaiPara(902));
    {
        ModalDriver script;
        script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
            // A failed check inside a handler returns from the handler alone, not from the test.
            // The click that closes the window is then skipped, which is why finished() is checked
            // afterwards.
            QCOMPARE(t.descricao()->text(), QString("DOCA SUL"));
            digita(t.endereco(), "AV. DO PORTO, 200");
            clica(w, "B_Grava");
        });
        clica(t.lista.get(), "B_Altera");
        QVERIFY(script.finished());
    }
    QCOMPARE(s.valor("SELECT endereco FROM velta_mat.local_entrega WHERE sequencial_local_entrega = 902")
                 .toString(),
             QString("AV. DO PORTO, 200"));

    // Asked, and only Yes deletes.
    QVERIFY(t.vaiPara(903));
    QString pergunta;
    {
        ModalDriver script;
        // The driver stores the question's text in pergunta as it presses No, so the wording can
        // be compared once the dialog is gone.
        script.on("MessageDlg", ModalDriver::press(QMessageBox::No, &pergunta));
        clica(t.lista.get(), "B_Exclui");
        QVERIFY(script.finished());
    }
    QCOMPARE(pergunta, QString("Deseja excluir registro?"));
    QCOMPARE(s.conta("sequencial_local_entrega = 903"), 1);
    {
        ModalDriver script;
        script.on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
        clica(t.lista.get(), "B_Exclui");
        QVERIFY(script.finished());
    }
    QCOMPARE(s.conta("sequencial_local_entrega = 903"), 0);
    // Four rows after the insert, less 903: 901, 902 and the new one remain.
    QCOMPARE(t.query->recordCount(), 3);
    QVERIFY(!t.query->updatesPending());
    QCOMPARE(s.erros, QStringList());
}

void TestRecordScreens::alteraSomenteLeitura_data()
{
    QTest::addColumn<Geracao>("geracao");
    QTest::addColumn<QStringList>("ligadosSomenteLeitura");
    // The "5" base leaves the child-grid items to the permissions (insert and delete allowed here).
    QTest::newRow("TF_DetailGrid2") << Geracao::Dois << QStringList{"B_Sair", "Sair1"};
    QTest::newRow("TF_DetailGrid5") << Geracao::Cinco
                                    << QStringList{"B_Sair", "Sair1", "Adiciona1", "Exclui1"};
}

// Opens the detail through the change button with reduced rights, then checks that a later new
// record finds every control enabled again.
void TestRecordScreens::alteraSomenteLeitura()
{
    QFETCH(Geracao, geracao);
    QFETCH(QStringList, ligadosSomenteLeitura);
    Tela t(geracao);
    s.tela(QStringLiteral("F_SO_LEITURA"));
    // The list was built and shown under the full-rights name, so it has to be shown again before
    // the change button reflects the new one.
    t.mostraDeNovo();
    if (geracao == Geracao::Dois)
        QCOMPARE(t.lista->B_Altera->text(), QString("&Visualiza"));
    // The button stays enabled without the right to change, because it is still the way to look at
    // a row.
    QVERIFY(t.lista->B_Altera->isEnabled());

    QVERIFY(t.vaiPara(901));
    // Looked up once, as the same detail and grid serve both openings below.
    auto *grade = t.detalhe->findChild<ui::DataGrid *>("DBGrid_Contatos");
    {
        ModalDriver script(3000);
        script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
            QCOMPARE(habilitados(w, kControles), ligadosSomenteLeitura);
            QVERIFY(grade->dataModel()->isReadOnly());
            // The edits still take text, but nothing can be saved and closing asks nothing.
            digita(t.descricao(), "ALTERADO SEM DIREITO");
            clica(w, "B_Sair");
        });
        clica(t.lista.get(), "B_Altera");
        QVERIFY(script.finished());
        // The detail is the one modal window seen, which proves that no close question came up
        // although text had been typed.
        QCOMPARE(script.seen, QStringList{"F_LocalEntregaDetalhe"});
    }
    QCOMPARE(t.query->state(), db::State::Browse);
    // The typed text must be gone from the local row too, not just absent from the server.
    QCOMPARE(t.query->field("descricao_local").asString(), QString("ARMAZÉM NORTE"));
    QCOMPARE(s.conta("descricao_local = 'ARMAZÉM NORTE'"), 1);

    // A later "Novo" gives back everything the read-only opening took.
    s.tela(QStringLiteral("F_LOCALENTREGA"));
    t.mostraDeNovo();
    {
        ModalDriver script;
        script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
            QCOMPARE(habilitados(w, kControles), kControles);
            QVERIFY(!grade->dataModel()->isReadOnly());
            clica(w, "B_Sair");
        });
        clica(t.lista.get(), "B_Novo");
        QVERIFY(script.finished());
    }
    QCOMPARE(s.erros, QStringList());
}

void TestRecordScreens::somenteLeituraDuasVezesDepoisNovo_data()
{
    novoAlteraExclui_data();
}

// Two read-only openings in a row come before the new record. If the second took the already
// disabled controls for their normal state, undoing it would leave them disabled, and the last
// check would fail.
void TestRecordScreens::somenteLeituraDuasVezesDepoisNovo()
{
    QFETCH(Geracao, geracao);
    Tela t(geracao);
    s.tela(QStringLiteral("F_SEM_DIREITOS"));
    for (int vez = 0; vez < 2; ++vez) {
        ModalDriver script;
        script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
            // With this screen name the child-grid items are off in both generations, so one
            // expected list serves both.
            QCOMPARE(habilitados(w, kControles), (QStringList{"B_Sair", "Sair1"}));
            clica(w, "B_Sair");
        });
        // Called on the detail directly, so neither the list's buttons nor its own reading of the
        // permissions takes part.
        t.detalhe->AlteraRegistro(*t.query);
        QVERIFY(script.finished());
    }
    s.tela(QStringLiteral("F_LOCALENTREGA"));
    ModalDriver script;
    script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
        QCOMPARE(habilitados(w, kControles), kControles);
        clica(w, "B_Sair");
    });
    t.detalhe->NovoRegistro(*t.query);
    QVERIFY(script.finished());
}

void TestRecordScreens::perguntaAoFechar_data()
{
    QTest::addColumn<Geracao>("geracao");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QString>("noBanco");
    // Gives four rows, each answer on each generation. noBanco is the description expected
    // afterwards both in the query and on the server.
    for (auto [nome, g] : {std::pair{"2", Geracao::Dois}, std::pair{"5", Geracao::Cinco}}) {
        QTest::addRow("%s: No discards", nome) << g << int(QMessageBox::No) << "ARMAZÉM NORTE";
        QTest::addRow("%s: Yes saves", nome) << g << int(QMessageBox::Yes) << "DEPÓSITO";
    }
}

void TestRecordScreens::perguntaAoFechar()
{
    QFETCH(Geracao, geracao);
    QFETCH(int, resposta);
    QFETCH(QString, noBanco);
    Tela t(geracao);
    QVERIFY(t.vaiPara(901));
    QString pergunta, aindaDigitado;
    ModalDriver script;
    // The steps are matched in order: type and leave, answer Cancel, leave again, then give the
    // answer under test. The second detail step sees the same window, which Cancel kept open.
    script
        .on("F_LocalEntregaDetalhe",
            [&](QWidget *w) {
                digita(t.descricao(), "DEPÓSITO");
                clica(w, "B_Sair");
            })
        .on("MessageDlg", ModalDriver::press(QMessageBox::Cancel, &pergunta))
        // Cancel keeps the screen open with what was typed.
        .on("F_LocalEntregaDetalhe",
            [&](QWidget *w) {
                aindaDigitado = t.descricao()->text();
                clica(w, "B_Sair");
            })
        .on("MessageDlg", ModalDriver::press(QMessageBox::StandardButton(resposta)));
    clica(t.lista.get(), "B_Altera");
    QVERIFY(script.finished());
    QCOMPARE(script.timedOut, 0);
    QCOMPARE(pergunta, QString("Dados alterados. Deseja gravar o registro?"));
    QCOMPARE(aindaDigitado, QString("DEPÓSITO"));
    QCOMPARE(t.query->state(), db::State::Browse);
    QVERIFY(!t.query->updatesPending());
    // The local row and the server must agree: after No both hold 'ARMAZÉM NORTE', after Yes both
    // hold 'DEPÓSITO'.
    QCOMPARE(t.query->field("descricao_local").asString(), noBanco);
    QCOMPARE(
        s.valor("SELECT descricao_local FROM velta_mat.local_entrega WHERE sequencial_local_entrega = 901")
            .toString(),
        noBanco);
}

void TestRecordScreens::linhaNovaIntocadaNaoPergunta_data()
{
    novoAlteraExclui_data();
}

void TestRecordScreens::linhaNovaIntocadaNaoPergunta()
{
    QFETCH(Geracao, geracao);
    Tela t(geracao);
    ModalDriver script(3000);
    // Esc reaches the exit through Sair1.
    script.on("F_LocalEntregaDetalhe", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    clica(t.lista.get(), "B_Novo");
    // No question was seen, because nothing had been typed in the new row.
    QCOMPARE(script.seen, QStringList{"F_LocalEntregaDetalhe"});
    QCOMPARE(script.timedOut, 0);
    // The blank row is gone again.
    QCOMPARE(t.query->recordCount(), 3);
    QCOMPARE(t.query->state(), db::State::Browse);
}

void TestRecordScreens::excluiSemPergunta_data()
{
    QTest::addColumn<int>("retorno");
    QTest::addColumn<int>("restantes");
    QTest::newRow("Retorno 6 deletes") << 6 << 0;
    QTest::newRow("Retorno 7 keeps") << 7 << 1;
}

// With false as the second argument no question is shown, and retorno takes the place of the
// user's answer.
void TestRecordScreens::excluiSemPergunta()
{
    QFETCH(int, retorno);
    QFETCH(int, restantes);
    Tela t(Geracao::Cinco);
    QVERIFY(t.vaiPara(902));
    ModalDriver script(2000);
    // The cast is valid because a Tela built with Cinco takes its detail from Lista5.
    static_cast<TF_DetailGrid5 *>(t.detalhe)->ExcluiRegistro(*t.query, false, retorno);
    QCOMPARE(script.seen, QStringList());
    QCOMPARE(s.conta("sequencial_local_entrega = 902"), restantes);
    // 901 and 903 always stay. Retorno 6 removes 902 and leaves 2 + 0 = 2 rows, while 7 leaves 2 +
    // 1 = 3.
    QCOMPARE(t.query->recordCount(), 2 + restantes);
}

void TestRecordScreens::gravacaoQueFalha_data()
{
    QTest::addColumn<Geracao>("geracao");
    QTest::addColumn<bool>("onCommitFalha");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("erro");
    // The two failures come from different places: an exception thrown by OnCommit, and an empty
    // description the server refuses. erro is a part of the expected message; for the refusal it
    // is the column name.
    for (auto [nome, g] : {std::pair{"2", Geracao::Dois}, std::pair{"5", Geracao::Cinco}}) {
        QTest::addRow("%s: OnCommit raises", nome) << g << true << "DEPÓSITO"
                                                   << "Saldo bloqueado";
        QTest::addRow("%s: server refuses", nome) << g << false << ""
                                                  << "descricao_local";
    }
}

void TestRecordScreens::gravacaoQueFalha()
{
    QFETCH(Geracao, geracao);
    QFETCH(bool, onCommitFalha);
    QFETCH(QString, descricao);
    QFETCH(QString, erro);
    Tela t(geracao);
    // Extra writes share the row's transaction.
    t.detalhe->OnCommit = [&](bool) {
        Database1().exec(
            "UPDATE velta_mat.local_entrega SET bairro = 'OUTRO' WHERE sequencial_local_entrega = 903");
        // Thrown after the UPDATE, so there is already a write to row 903 that the rollback has to
        // undo.
        if (onCommitFalha)
            throw velta::Error("Saldo bloqueado");
    };
    QVERIFY(t.vaiPara(901));
    db::State estadoAposFalha = db::State::Inactive;
    QString digitadoAposFalha;
    ModalDriver script;
    script
        .on("F_LocalEntregaDetalhe",
            [&](QWidget *w) {
                digita(t.descricao(), descricao);
                clica(w, "B_Grava");
                // The screen stays open with the row in edit state and the user's values.
                estadoAposFalha = t.query->state();
                digitadoAposFalha = t.query->field("descricao_local").asString();
                clica(w, "B_Sair");
            })
        .on("MessageDlg", ModalDriver::press(QMessageBox::No));
    clica(t.lista.get(), "B_Altera");
    QVERIFY(script.finished());
    // One failed save reports exactly one error, and leaving the screen afterwards adds none.
    QCOMPARE(s.erros.size(), 1);
    QVERIFY2(s.erros.first().contains(erro), qPrintable(s.erros.first()));
    QCOMPARE(estadoAposFalha, db::State::Edit);
    QCOMPARE(digitadoAposFalha, descricao);
    QVERIFY(!Database1().inTransaction());
    // Neither the row's own change nor the extra write to 903 may survive. Checking both shows
    // that they were rolled back together.
    QCOMPARE(s.conta("sequencial_local_entrega = 901 AND descricao_local = 'ARMAZÉM NORTE'"), 1);
    QCOMPARE(s.conta("sequencial_local_entrega = 903 AND bairro = 'CENTRO'"), 1);
    QCOMPARE(t.query->field("descricao_local").asString(), QString("ARMAZÉM NORTE"));
}

void TestRecordScreens::transacaoDoChamadorConfirmada()
{
    Tela t(Geracao::Dois);
    // Opened by the test before the detail is involved, with a write to a different row, so the
    // two changes can be told apart afterwards.
    Database1().startTransaction();
    Database1().exec(
        "UPDATE velta_mat.local_entrega SET bairro = 'CAIS' WHERE sequencial_local_entrega = 902");
    QVERIFY(t.vaiPara(901));
    ModalDriver script;
    script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
        digita(t.endereco(), "RUA NOVA, 10");
        clica(w, "B_Grava");
    });
    t.detalhe->AlteraRegistro(*t.query);
    QVERIFY(script.finished());
    // The save commits whatever transaction is open, the caller's included.
    QVERIFY(!Database1().inTransaction());
    QCOMPARE(s.conta("sequencial_local_entrega = 902 AND bairro = 'CAIS'"), 1);
    QCOMPARE(s.conta("sequencial_local_entrega = 901 AND endereco = 'RUA NOVA, 10'"), 1);
}

void TestRecordScreens::textoRecusadoNaoGrava_data()
{
    QTest::addColumn<Geracao>("geracao");
    QTest::addColumn<bool>("focoNoCampo"); // the save comes with the focus still in the refused field
    for (auto [nome, g] : {std::pair{"2", Geracao::Dois}, std::pair{"5", Geracao::Cinco}}) {
        QTest::addRow("%s: focus in the field", nome) << g << true;
        QTest::addRow("%s: field left before", nome) << g << false;
    }
}

// Text a number field refuses is never replaced by the field's last value on
// save: the save refuses with the conversion message, the screen stays open
// with what was typed, and once corrected the row is saved.
void TestRecordScreens::textoRecusadoNaoGrava()
{
    QFETCH(Geracao, geracao);
    QFETCH(bool, focoNoCampo);
    Tela t(geracao);
    // A number field of the row, as the screens have them.
    auto *codigo = new TDBEdit(t.detalhe->clientArea());
    codigo->setObjectName(QStringLiteral("DBEdit_Codigo"));
    codigo->setDataField(t.query, QStringLiteral("sequencial_local_entrega"));
    // Added before the screen opens, so that it is laid out and can take the focus like the other
    // edits.
    t.detalhe->clientArea()->layout()->addWidget(codigo);
    QVERIFY(t.vaiPara(901));
    bool abertaAposGravar = false;
    QString mostrado;
    db::State estado = db::State::Inactive;
    // Starts at -1 so that a handler that never ran cannot pass for one that saw no errors.
    int errosAposGravar = -1;
    ModalDriver script;
    script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
        // Focus-in and focus-out events need an active window, and the cases below differ in
        // nothing but where the focus is.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        digita(t.endereco(), "RUA NOVA, 5");
        codigo->setFocus();
        digita(codigo, "9a1");
        if (!focoNoCampo)
            t.descricao()->setFocus(); // leaving it reports the text
        // The click does not move the focus. With focoNoCampo the save itself is therefore the
        // first to meet the refused text.
        clica(w, "B_Grava");
        abertaAposGravar = w->isVisible();
        mostrado = codigo->text();
        estado = t.query->state();
        errosAposGravar = s.erros.size();
        codigo->setFocus();
        // 901 is the row's own number, so the correction leaves the key unchanged and the final
        // count can still find the row by it.
        digita(codigo, "901");
        clica(w, "B_Grava");
    });
    clica(t.lista.get(), "B_Altera");
    QVERIFY(script.finished());
    QCOMPARE(script.timedOut, 0);
    QVERIFY(abertaAposGravar);
    QCOMPARE(mostrado, QString("9a1"));
    QCOMPARE(estado, db::State::Edit);
    // The message on leaving the field, and the save's own.
    QCOMPARE(errosAposGravar, focoNoCampo ? 1 : 2);
    // The same count at the end means that the corrected save raised nothing more.
    QCOMPARE(s.erros.size(), errosAposGravar);
    for (const QString &erro : s.erros)
        QCOMPARE(erro, QString("'9a1' não é um número válido para o campo 'sequencial_local_entrega'"));
    QCOMPARE(s.conta("sequencial_local_entrega = 901 AND endereco = 'RUA NOVA, 5'"), 1);
    QCOMPARE(t.query->state(), db::State::Browse);
}

void TestRecordScreens::saidaRodaUmaVez_data()
{
    novoAlteraExclui_data();
}

// The exit handler must run when B_Novo saves with the focus still in the field, and must not run
// a second time when the focus is set for the next row.
void TestRecordScreens::saidaRodaUmaVez()
{
    QFETCH(Geracao, geracao);
    Tela t(geracao);
    int saidas = -1;
    bool focadoDepois = false;
    ModalDriver script;
    script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The show handler focused the first field.
        QVERIFY(t.descricao()->hasFocus());
        // No selection is needed first, as the description of a new row is blank.
        QTest::keyClicks(t.descricao(), "PÁTIO OESTE");
        // "Novo" saves without the field being left, and starts the next row.
        clica(w, "B_Novo");
        // Read before B_Sair, so that closing the window cannot add to the count.
        saidas = *t.saidasDescricao;
        focadoDepois = t.descricao()->hasFocus();
        // The next row is untouched, so leaving asks nothing and the script needs no step for a
        // question.
        clica(w, "B_Sair");
    });
    t.detalhe->NovoRegistro(*t.query);
    QVERIFY(script.finished());
    QCOMPARE(s.erros, QStringList());
    QCOMPARE(saidas, 1);
    QVERIFY(focadoDepois);
    QCOMPARE(s.conta("descricao_local = 'PÁTIO OESTE'"), 1);
}

void TestRecordScreens::consulta_data()
{
    QTest::addColumn<Geracao>("geracao");
    QTest::addColumn<bool>("novoDepois");
    // "Novo" was disabled before the call: the "5" base gives that back, the plain one enables it.
    QTest::newRow("TF_DetailGrid2") << Geracao::Dois << true;
    QTest::newRow("TF_DetailGrid5") << Geracao::Cinco << false;
}

// Viewing a row turns off saving and new records while the window is open. The checks after
// closing look at what is given back.
void TestRecordScreens::consulta()
{
    QFETCH(Geracao, geracao);
    QFETCH(bool, novoDepois);
    Tela t(geracao);
    // Gives B_Novo a state other than enabled before the call, which is what makes the two
    // generations differ afterwards.
    t.detalhe->B_Novo->setEnabled(false);
    QVERIFY(t.vaiPara(902));
    QStringList durante;
    ModalDriver script;
    script.on("F_LocalEntregaDetalhe", [&](QWidget *w) {
        QCOMPARE(t.descricao()->text(), QString("DOCA SUL"));
        // Collected here and compared after the call, when the controls have already been given
        // back.
        durante = habilitados(w, {"B_Novo", "B_Grava", "Novo1", "Grava1", "B_Sair"});
        clica(w, "B_Sair");
    });
    t.detalhe->ConsultaRegistro(*t.query);
    QVERIFY(script.finished());
    QCOMPARE(durante, QStringList{"B_Sair"});
    QCOMPARE(t.detalhe->B_Novo->isEnabled(), novoDepois);
    QVERIFY(t.detalhe->B_Grava->isEnabled());
    QVERIFY(t.detalhe->Grava1->isEnabled());
}

void TestRecordScreens::mensagensTraduzidas_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("ids0");
    QTest::addColumn<QString>("ids1");
    QTest::newRow("Portuguese") << 1 << "Deseja excluir registro?"
                                << "Dados alterados. Deseja gravar o registro?";
    QTest::newRow("Spanish") << 2 << "Desea borrar el registro?"
                             << "Desea gravar el registro?";
    QTest::newRow("English") << 3 << "Do you delete record?"
                             << "Do you save record?";
}

// Checks both question texts on each generation's detail, and the report title on the list, in
// three languages.
void TestRecordScreens::mensagensTraduzidas()
{
    QFETCH(int, idioma);
    QFETCH(QString, ids0);
    QFETCH(QString, ids1);
    // Set before the three forms are built, so they are created with the language under test
    // already active.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(idioma);
    TF_DetailGrid2 dois;
    TF_DetailGrid5 cinco;
    TF_EntryGrid5 lista;
    const QString listagem[] = {"Listagem ", "Listado", "Report"};
    QCOMPARE(dois.IDS("IDS_0"), ids0);
    QCOMPARE(dois.IDS("IDS_1"), ids1);
    QCOMPARE(cinco.IDS("IDS_0"), ids0);
    QCOMPARE(cinco.IDS("IDS_1"), ids1);
    // Languages count from 1 and the array from 0, so Spanish, 2, reads entry 1. The Portuguese
    // text ends in a space, which is part of the comparison.
    QCOMPARE(lista.IDS("IDS_0"), listagem[idioma - 1]);
    // The dispatcher belongs to the shared data module and outlives this test, and the other tests
    // compare Portuguese questions.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
}

// Supplies main() with the application object. The moc file is included after it because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestRecordScreens)
#include "tst_record_screens.moc"
