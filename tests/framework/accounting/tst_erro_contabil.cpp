// The error form on the real server: the translated message, two errors in
// a row, the technical text on the clipboard, Enter closing, and the
// accounting path with its inconsistency screen and printed report.
#include "library/U_Datamodule_Library.h"
#include "library/U_Erro.h"
#include "framework/accounting/U_ProcessarContabilizacaoInconsistencia.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <optional>

using testsupport::ModalDriver;

namespace {

// Gives every error the same SQLSTATE, PostgreSQL's code for a raised exception, so the different
// outcomes in these tests come from the message text alone.
db::Error servidor(const QString &mensagem)
{
    return db::Error(mensagem, QStringLiteral("P0001"));
}

// Reads the PDF back through the external pdftotext; the last "-" sends the text to standard
// output. A missing program, 20 seconds without an end or a non-zero exit code gives an empty
// string, which the caller must test for.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF layout may break lines and widen gaps, so long texts are compared without white space:
// "conta 1.1" becomes "conta1.1". Both sides of a comparison have to go through it.
QString semEspacos(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

} // namespace

// The tests share one database, one session and the one global F_Erro, so the form still holds the
// last message when the next test starts. Each ModalDriver is set up before the call that opens a
// dialog, because a modal call returns only after the dialog has been closed.
class TestErroContabil : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void twoErrorsInARow();
    void copiaInformacoesTecnicas();
    void enterInTheMemoCloses();
    void errorKeepsTheCallersTransaction();
    void ctbWithoutInconsistenciesShowsNothing();
    void ctbShowsTheInconsistencies();
    void ctbFailureStillClears();
    void relatorioPdf();
    void imprimeAsksForThePrinter();

private:
    // As a failed accounting run leaves them: registered, then an error.
    void registra(double empresa, const QString &data, const QString &chave, const QString &especie,
                  const QString &documento, const QString &descricao);
    int count(const QString &table);
    QString m_db;
    // Optional because the session can start only once initTestCase has made the database, and
    // must end after the form is gone.
    std::optional<testsupport::BuyerSession> m_sessao;
};

void TestErroContabil::initTestCase()
{
    m_db = testsupport::freshDatabase(QStringLiteral("erro_contabil"));
    m_sessao.emplace(m_db);
    F_Erro = new TF_Erro;
    // Hooks the accounting screen into the error form; the CTB tests depend on it.
    TF_Erro::ExibeInconsistencias = &TF_ProcessarContabilizacaoInconsistencia::Exibe;
}

void TestErroContabil::cleanupTestCase()
{
    // The form goes before the session it was created under, and the global is cleared so that it
    // does not dangle.
    delete F_Erro;
    F_Erro = nullptr;
    m_sessao.reset();
}

// Rows left by an earlier test, even one that stopped half-way, would change the counts and lists
// of the next. The delete runs through adminExec, not through the session under test.
void TestErroContabil::init()
{
    testsupport::adminExec(m_db, "DELETE FROM velta_fis.inconsistencia_pendente; "
                                 "DELETE FROM velta_fis.inconsistencia_contabilizacao_dados");
}

// Registers one inconsistency through the user's own session. The date is ISO text, "2026-03-02";
// the named parameters match the placeholders of the call, so the order in which they are filled
// does not matter.
void TestErroContabil::registra(double empresa, const QString &data, const QString &chave, const QString &especie,
                                const QString &documento, const QString &descricao)
{
    db::Params p;
    p[QStringLiteral("empresa")].setAsFloat(empresa);
    p[QStringLiteral("data")].setAsDate(QDate::fromString(data, Qt::ISODate));
    p[QStringLiteral("chave")].setAsString(chave);
    p[QStringLiteral("especie")].setAsString(especie);
    p[QStringLiteral("documento")].setAsString(documento);
    p[QStringLiteral("descricao")].setAsString(descricao);
    Database1().exec(QStringLiteral("SELECT pkg_inconsistencia_contabil.registra_inconsistencia("
                                    ":empresa, :data, :chave, :especie, :documento, :descricao)"),
                     p);
}

// The table name is pasted into the SQL, so it must be a fixed name with its schema.
int TestErroContabil::count(const QString &table)
{
    return m_sessao->value("SELECT count(*) FROM " + table).toInt();
}

// Uses the same form object twice, so the second message must replace the first. The first is
// translated, with codigo_material turned into CODIGO_MATERIAL; the second matches no known server
// text and is shown as it came. The braces end one driver before the next is created.
void TestErroContabil::twoErrorsInARow()
{
    {
        ModalDriver driver([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
        F_Erro->Translate(nullptr, servidor("null value in column \"codigo_material\" of relation \"item\" "
                                            "violates not-null constraint"));
        QCOMPARE(driver.seen, QStringList{"F_Erro"});
    }
    QCOMPARE(F_Erro->Memo1->toPlainText(), QString("O campo CODIGO_MATERIAL é de preenchimento obrigatório."));
    {
        ModalDriver driver([](QWidget *w) {
            // Saved while the form shows the second message.
            w->grab().save(QStringLiteral("/tmp/tf_erro.png"));
            static_cast<QDialog *>(w)->accept();
        });
        F_Erro->Translate(nullptr, servidor("Processo 2026/15 já foi encerrado por outro usuário."));
        QCOMPARE(driver.seen, QStringList{"F_Erro"});
    }
    QCOMPARE(F_Erro->Memo1->toPlainText(), QString("Processo 2026/15 já foi encerrado por outro usuário."));
    QCOMPARE(F_Erro->sMensagemTecnica, QString("Processo 2026/15 já foi encerrado por outro usuário."));
}

void TestErroContabil::copiaInformacoesTecnicas()
{
    const QString raw = "duplicate key value violates unique constraint \"pk_processo_compra\"";
    ModalDriver driver([](QWidget *w) {
        w->findChild<QAction *>("Copiarinformaestcnicas1")->trigger();
        static_cast<QDialog *>(w)->accept();
    });
    F_Erro->Translate(nullptr, servidor(raw));
    // The expected text has five parts: heading, shown message, blank line, heading, raw message.
    // A CRLF at the end would add a sixth, empty part and fail the comparison.
    const QStringList lines = QApplication::clipboard()->text().split("\r\n");
    QCOMPARE(lines, (QStringList{"****** Mensagem Exibida ******",
                                 "Registro duplicado: já existe um registro com estes dados (pk_processo_compra).",
                                 "", "****** Mensagem Técnica ******", raw}));
}

// Return normally adds a line to a QPlainTextEdit; here it has to close the form as accepted and
// leave the text unchanged. The driver does not close the form itself, so timedOut tells a form
// closed by the key from one that stayed open.
void TestErroContabil::enterInTheMemoCloses()
{
    int result = -1;
    ModalDriver driver([](QWidget *w) {
        auto *memo = w->findChild<QPlainTextEdit *>("Memo1");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
    }, 3000);
    F_Erro->Translate(nullptr, servidor("division by zero"));
    result = F_Erro->result();
    QCOMPARE(driver.timedOut, 0);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(F_Erro->Memo1->toPlainText(), QString("division by zero"));
}

// A caller holds a transaction across a dialog whose action fails: the error
// is shown, and the caller's writes are still there to commit.
void TestErroContabil::errorKeepsTheCallersTransaction()
{
    db::Database &db = Database1();
    // Leftovers under key 41 would show up in the list compared at the end.
    LimpaClausulaIn(41);
    {
        db::Transaction chamador(db);
        InsereClausulaIn(41, 1);
        // The dialog's action: its statement fails (and undoes only itself).
        try {
            db.exec(QStringLiteral("SELECT 1 / 0"));
            QFAIL("no error");
        } catch (const db::Error &e) {
            ModalDriver driver([](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
            F_Erro->Translate(nullptr, e);
            QCOMPARE(driver.seen, QStringList{"F_Erro"});
        }
        QCOMPARE(F_Erro->Memo1->toPlainText(), QString("division by zero"));
        QVERIFY(db.inTransaction());
        // PostgreSQL refuses further statements in an aborted transaction, so this insert works
        // only if the failed SELECT was undone by itself.
        InsereClausulaIn(41, 2);
        chamador.commit();
    }
    // "1,2" shows that the write before the error and the one after it were both committed.
    QCOMPARE(db.scalar(QStringLiteral("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM velta.clausula_in"
                                      " WHERE chave = 41"))
                 .toString(),
             QString("1,2"));
    LimpaClausulaIn(41);
}

void TestErroContabil::ctbWithoutInconsistenciesShowsNothing()
{
    // A marker: if the error form had taken the new message, this text would be gone.
    F_Erro->Memo1->setPlainText(QStringLiteral("anterior"));
    // Nothing should open; the driver is there so that an unexpected dialog is closed and listed
    // in seen instead of blocking the run.
    ModalDriver driver([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    F_Erro->Translate(nullptr, servidor("CTB_ONLINE: documento sem lançamento"));
    QCOMPARE(driver.seen, QStringList());
    QCOMPARE(F_Erro->Memo1->toPlainText(), QString("anterior"));
}

void TestErroContabil::ctbShowsTheInconsistencies()
{
    // Registered in the reverse of the expected order, so insertion order cannot pass for sorting:
    // both rows of 1 March come first, NFE 1518 before NFS 1519, then 1520 of 2 March.
    registra(1, "2026-03-02", "NF 1520/1", "NFE", "1520", "Conta contábil não informada para o CFOP 1102");
    registra(1, "2026-03-01", "NF 1519/1", "NFS", "1519", "Centro de custo inativo");
    registra(1, "2026-03-01", "NF 1518/1", "NFE", "1518", QString(300, QLatin1Char('x')));
    QStringList chaves;
    QString rodape;
    QStringList titulos;
    int descricao = 0;
    // The values are gathered while the screen is open and compared after Translate returns; a
    // failing QCOMPARE in here would leave only the lambda.
    ModalDriver driver([&](QWidget *w) {
        auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
        // A wrong dialog is dismissed, and the empty lists then fail the comparisons below.
        if (!form) {
            static_cast<QDialog *>(w)->reject();
            return;
        }
        auto *grid = form->findChild<ui::DataGrid *>("DTV_Inconsistencia");
        ui::DataSetModel *model = grid->dataModel();
        for (int r = 0; r < model->rowCount(); ++r)
            chaves << model->displayText(r, model->columnOf("CHAVE"));
        for (int c = 0; c < model->columnCount(); ++c)
            titulos << model->headerData(c, Qt::Horizontal).toString();
        rodape = model->footerText(0);
        // Row 0 is NF 1518/1, registered with 300 characters; the grid shows 250.
        descricao = model->displayText(0, model->columnOf("DESCRICAO")).size();
        w->resize(900, 300);
        w->grab().save(QStringLiteral("/tmp/tf_processarcontabilizacaoinconsistencia.png"));
        form->B_Sair->click();
    });
    F_Erro->Translate(nullptr, servidor("CTB_ONLINE: inconsistências na contabilização"));

    QCOMPARE(driver.seen, QStringList{"F_ProcessarContabilizacaoInconsistencia"});
    QCOMPARE(chaves, (QStringList{"NF 1518/1", "NF 1519/1", "NF 1520/1"}));   // by date, then kind
    QCOMPARE(titulos, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    QCOMPARE(rodape, QString("Total:3"));
    QCOMPARE(descricao, 250);
    // Closing the screen has to leave both tables empty, so the next accounting error does not
    // show these rows again.
    QCOMPARE(count("velta_fis.inconsistencia_contabilizacao_dados"), 0);
    QCOMPARE(count("velta_fis.inconsistencia_pendente"), 0);
}

void TestErroContabil::ctbFailureStillClears()
{
    registra(1, "2026-03-02", "NF 1520/1", "NFE", "1520", "Conta contábil não informada");
    // The screen cannot read the recorded rows: the failure goes on, the rows go anyway.
    testsupport::adminExec(m_db, "REVOKE SELECT ON velta_fis.inconsistencia_contabilizacao FROM velta_user");
    bool escaped = false;
    {
        ModalDriver driver([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        try {
            F_Erro->Translate(nullptr, servidor("CTB_ONLINE: inconsistências"));
        } catch (const db::Error &e) {
            // No error at all, or one with another text, leaves escaped false and fails the test
            // below.
            escaped = e.message().contains("permission denied");
        }
        QCOMPARE(driver.seen, QStringList());
    }
    testsupport::adminExec(m_db, "GRANT SELECT ON velta_fis.inconsistencia_contabilizacao TO velta_user");
    QVERIFY(escaped);
    // The exception must not leave a transaction open on the shared session.
    QVERIFY(!Database1().inTransaction());
    QCOMPARE(count("velta_fis.inconsistencia_contabilizacao_dados"), 0);
    QCOMPARE(count("velta_fis.inconsistencia_pendente"), 0);
}

void TestErroContabil::relatorioPdf()
{
    // 373 characters: 30 of introduction, 20 times 17, and "FIM", which would be missing if the
    // print were cut.
    const QString longa = "Lançamento sem contrapartida: " + QString("conta 1.1.02.003 ").repeated(20) + "FIM";
    registra(1, "2026-03-01", "NF 1519/1", "NFE", "1519", longa);
    registra(1, "2026-03-02", "NF 1520/1", "NFS", "1520", "Centro de custo inativo");
    // No error passes through the form in this test, so the rows are stored by a direct call
    // before the screen reads them.
    Database1().exec(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"));

    TF_ProcessarContabilizacaoInconsistencia form;
    QVERIFY(form.AbreInconsistencias());
    // The period is the server's current day at both ends, not the March dates of the rows, and
    // the client's clock could differ from the server's.
    const QString hoje = DataHoraServidor().date().toString("dd/MM/yyyy");
    QCOMPARE(form.sPeriodoContabil, hoje + " a " + hoje);
    QCOMPARE(form.sEmpresaContabil, QString("INDÚSTRIA DE ALIMENTOS SERRA VERDE LTDA"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("inconsistencias.pdf");
    QCOMPARE(form.Relatorio.writePdf(pdf), 1);
    QFile::copy(pdf, "/tmp/tf_processarcontabilizacaoinconsistencia.pdf");
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
    for (const char *expected : {"Relação Inconsistências Contabilização", "Empresa", "Data", "Chave", "Espécie",
                                 "Documento", "Descrição", "NF 1519/1", "NF 1520/1", "01/03/2026", "NFS",
                                 "Velta - Sistemas Corporativos - RB", "Emissão:", "Pag.: 1"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The company line may be broken or widened by the page layout, so a match without white space
    // counts too.
    QVERIFY(text.contains("Empresa: INDÚSTRIA DE ALIMENTOS SERRA VERDE LTDA")
            || semEspacos(text).contains("Empresa:INDÚSTRIADEALIMENTOSSERRAVERDELTDA"));
    QVERIFY(semEspacos(text).contains(semEspacos("Período: " + hoje + " a " + hoje)));
    // The report prints the whole description, past the grid's 250 characters.
    QVERIFY(semEspacos(text).contains(semEspacos(longa)));
    // The two positions show the printed order: the row of 1 March before that of 2 March.
    QVERIFY(text.indexOf("NF 1519/1") < text.indexOf("NF 1520/1"));
}

// init() has emptied the tables, so the printer dialog is expected even with nothing to list.
// Rejecting it keeps the test from printing.
void TestErroContabil::imprimeAsksForThePrinter()
{
    TF_ProcessarContabilizacaoInconsistencia form;
    form.AbreInconsistencias();
    ModalDriver driver([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    form.B_Imprime->click();
    QCOMPARE(driver.seen, QStringList{"PrintDialog"});
}

QTEST_MAIN(TestErroContabil)
#include "tst_erro_contabil.moc"
