// The global routines against the real server, on the session of a buyer.
#include "library/Abort.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include <libpq-fe.h>

#include <optional>

// The tests share one database and one session, both made once in initTestCase. Qt runs the slots
// in declaration order and init resets only the audit switch, so a server row changed by one test
// stays changed for later ones unless the test puts it back. For example, alternaBlocoNaQuery
// expects no entity from 101 to 103 with ativa = 0, and entidadeAtivaEIif, declared after it, sets
// that very value on entity 103. Keep such dependencies in mind when adding or moving tests.
class TestRoutines : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void gravaLog_data();
    void gravaLog();
    void gravaLogKeepsCallersTransaction();
    void nomeEmpresa_data();
    void nomeEmpresa();
    void logotipoEmpresa();
    void usuarioEmpresaServidor();
    void buscaValor_data();
    void buscaValor();
    void buscaValores();
    void valorConfig();
    void proximoSequencial();
    void clausulaIn();
    void clausulaInIsPrivateToTheSession();
    void insereClausulaInRefusesOtherTypes_data();
    void insereClausulaInRefusesOtherTypes();
    void insereClausulaInTakesKeysReadFromQueries();
    void registroAlterado();
    void alternaBlocoNaQuery();
    void ordenaPorColunaReopens();
    void ordenaPorColunaFailureRestores();
    void entidadeAtivaEIif();
    void habilitaControles();
    void habilitaControlesLeavesGridsScrollable();
    void leParametrosSessao();
    void localizerFileNextToTheExecutable();
    void localizerTextsReachTheGrid();
    void selfConnectRunsAfterConnect_data();
    void selfConnectRunsAfterConnect();

private:
    // Runs on the session under test, so it sees that session's uncommitted rows and private
    // lists. A Null result becomes 0.
    int count(const QString &sql);
    QString m_db;
    // Optional because the session can only be built once initTestCase has created the database it
    // connects to.
    std::optional<testsupport::BuyerSession> m_sessao;
};

int TestRoutines::count(const QString &sql)
{
    return Database1().scalar(sql).toInt();
}

void TestRoutines::initTestCase()
{
    m_db = testsupport::freshDatabase(QStringLiteral("routines"));
    m_sessao.emplace(m_db);
}

void TestRoutines::cleanupTestCase()
{
    m_sessao.reset();
}

void TestRoutines::init()
{
    // The switch outlives a test function, and gravaLogKeepsCallersTransaction leaves it on. Qt
    // calls init before each data row too, so every row starts with it off.
    SetAuditoriaLigada(false);
}

void TestRoutines::gravaLog_data()
{
    QTest::addColumn<QString>("config");   // ativa_log_auditoria
    QTest::addColumn<bool>("ligada");      // audit switch
    QTest::addColumn<int>("linhas");
    QTest::newRow("0 and switch on writes") << "0" << true << 1;
    QTest::newRow("1 writes nothing") << "1" << true << 0;
    // The text is pasted into the UPDATE, where it becomes the SQL keyword. A Null setting must
    // count as logging off, not as 0.
    QTest::newRow("null writes nothing") << "null" << true << 0;
    QTest::newRow("no list screen yet writes nothing") << "0" << false << 0;
}

void TestRoutines::gravaLog()
{
    QFETCH(QString, config);
    QFETCH(bool, ligada);
    QFETCH(int, linhas);
    testsupport::adminExec(m_db, "UPDATE velta.config_velta SET ativa_log_auditoria = " + config);
    SetAuditoriaLigada(ligada);
    // Compared as a difference, because rows logged earlier stay in the table.
    const int antes = count("select count(*) from velta.log_velta");
    GravaLog("Processo 2026/15 reaberto", "UPDATE", "F_CotacaoCompraDetalhe");
    QCOMPARE(count("select count(*) from velta.log_velta") - antes, linhas);
    // The newest id is the entry just written. The user is not an argument of GravaLog: it has to
    // come from the session.
    if (linhas) {
        db::Query q(Database1());
        q.setSql("select usuario, form, action, observacao from velta.log_velta order by id desc limit 1");
        q.open();
        QCOMPARE(q.field("usuario").asString(), QString("MSILVA"));
        QCOMPARE(q.field("form").asString(), QString("F_CotacaoCompraDetalhe"));
        QCOMPARE(q.field("action").asString(), QString("UPDATE"));
        QCOMPARE(q.field("observacao").asString(), QString("Processo 2026/15 reaberto"));
    }
    // The next test expects its entry to be written, which needs the value 0 here.
    testsupport::adminExec(m_db, "UPDATE velta.config_velta SET ativa_log_auditoria = 0");
}

// A log entry must survive the rollback of the work it describes, and writing it must neither
// commit nor end the caller's transaction. One pending row and one log entry show both: after the
// rollback the row is gone and the log has grown by one.
void TestRoutines::gravaLogKeepsCallersTransaction()
{
    SetAuditoriaLigada(true);
    const int logs = count("select count(*) from velta.log_velta");
    db::Database &db = Database1();
    {
        // No commit follows, so leaving the block rolls the insert back.
        db::Transaction tx(db);
        db.exec("insert into velta_mat.processo_compra (ano_processo, numero_processo, codigo_empresa)"
                " values (2099, 9001, 2)");
        GravaLog("dentro da transação", "UPDATE", "F_Teste");
        QVERIFY(db.inTransaction());
        // The caller's row is still pending and still visible to the caller.
        QCOMPARE(count("select count(*) from velta_mat.processo_compra where numero_processo = 9001"), 1);
    } // rolled back
    QCOMPARE(count("select count(*) from velta_mat.processo_compra where numero_processo = 9001"), 0);
    QCOMPARE(count("select count(*) from velta.log_velta"), logs + 1);
}

void TestRoutines::nomeEmpresa_data()
{
    QTest::addColumn<double>("codigo");
    QTest::addColumn<QString>("nome");
    // Codes of zero and below give the caption for all companies instead of a lookup, while a
    // positive code without a company gives an empty text and no error.
    QTest::newRow("zero") << 0.0 << "<Todas>";
    QTest::newRow("negative") << -1.0 << "<Todas>";
    QTest::newRow("upper-cased") << 1.0 << "INDÚSTRIA DE ALIMENTOS SERRA VERDE LTDA";
    QTest::newRow("unknown") << 999.0 << "";
}

void TestRoutines::nomeEmpresa()
{
    QFETCH(double, codigo);
    QFETCH(QString, nome);
    QCOMPARE(NomeEmpresa(codigo), nome);
}

void TestRoutines::logotipoEmpresa()
{
    const auto logo = LogotipoEmpresa();
    QVERIFY(logo.has_value());
    QVERIFY(logo->width() > 0);
    // A company without a logo gives an empty optional, not an empty image.
    testsupport::adminExec(m_db, "UPDATE velta_fis.empresa SET logotipo = NULL WHERE codigo_empresa = 2");
    // LogotipoEmpresa takes no argument and follows the company set in the session, so the session
    // has to be moved to company 2 to see the Null logo.
    Database1().exec("select pkg_velta.set_empresa(2)");
    QVERIFY(!LogotipoEmpresa().has_value());
    // Back to company 1: usuarioEmpresaServidor, which runs next, expects it as the current
    // company.
    Database1().exec("select pkg_velta.set_empresa(1)");
}

void TestRoutines::usuarioEmpresaServidor()
{
    QCOMPARE(UsuarioAtual(), QString("MSILVA"));
    QCOMPARE(EmpresaAtual(), QVariant(1));
    // Leaves up to four whole seconds, either way, for the query itself and for clocks that differ
    // between server and client.
    QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 5);
    QVERIFY(PermiteAcao("DELETE", "F_Qualquer"));
}

void TestRoutines::buscaValor_data()
{
    QTest::addColumn<QVariant>("chave");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QVariant>("esperado");
    QTest::newRow("match") << QVariant(101) << "razao_social" << "" << QVariant("Marcos Antônio da Silva");
    // An invalid QVariant stands for an expected Null. No row, a Null column and a row shut out by
    // the extra condition all give the same Null, so a caller cannot tell them apart.
    QTest::newRow("no row") << QVariant(55555) << "razao_social" << "" << QVariant();
    QTest::newRow("null column") << QVariant(101) << "nome_fantasia" << "" << QVariant();
    QTest::newRow("extra condition filters") << QVariant(101) << "razao_social" << "ativa = 0" << QVariant();
    // The key may arrive as text although the other rows pass it as a number.
    QTest::newRow("text key") << QVariant("101") << "tipo_pessoa" << "" << QVariant("F");
}

void TestRoutines::buscaValor()
{
    QFETCH(QVariant, chave);
    QFETCH(QString, coluna);
    QFETCH(QString, condicao);
    QFETCH(QVariant, esperado);
    const QVariant v = BuscaValor("velta_ven.entidade", coluna, "id_entidade", chave, condicao);
    // Null is compared on its own first, because a Null turned into text is empty and would pass
    // for an empty string.
    QCOMPARE(v.isNull(), esperado.isNull());
    if (!esperado.isNull())
        QCOMPARE(v.toString(), esperado.toString());
}

void TestRoutines::buscaValores()
{
    // The comma-separated column list comes back as one entry per column, found by name whatever
    // its case: the list says nome and the check asks for NOME.
    auto p = BuscaValores("velta_rh.funcionario", "nome, username, id_entidade, permite_prorrogar_entr_venc",
                          "codigo_funcionario", 2);
    QVERIFY(p);
    QCOMPARE(p->count(), 4);
    QCOMPARE(p->byName("NOME").asString(), QString("Ana Paula Costa"));
    QCOMPARE(p->byName("username").asString(), QString("ACOSTA"));
    QCOMPARE(p->byName("id_entidade").asString(), QString("102"));
    // Without a matching row the result itself is empty, so callers must test it before reading a
    // column.
    QVERIFY(!BuscaValores("velta_rh.funcionario", "nome", "codigo_funcionario", 777));
}

void TestRoutines::valorConfig()
{
    QCOMPARE(ValorConfig("mascara_cnpj").toString(), QString("99.999.999/9999-99"));
    QCOMPARE(ValorConfig("codigo_pais_empresa").toInt(), 1058);
    // Empties the configuration table and keeps its rows in a copy. The second read of
    // mascara_cnpj must then give Null, which also shows that the value found above is not
    // remembered between calls.
    testsupport::adminExec(m_db, "CREATE TABLE velta.config_velta_copia AS SELECT * FROM velta.config_velta;"
                                 "DELETE FROM velta.config_velta");
    QVERIFY(ValorConfig("mascara_cnpj").isNull());
    // Puts the rows back, since the tests that follow run on the same database.
    testsupport::adminExec(m_db, "INSERT INTO velta.config_velta SELECT * FROM velta.config_velta_copia;"
                                 "DROP TABLE velta.config_velta_copia");
}

void TestRoutines::proximoSequencial()
{
    // Surrounding spaces and upper case are accepted. Both spellings reach the same sequence, so
    // the second call returns the next number.
    const double a = ProximoSequencial(" VELTA.SQ_NOTIFICACAO ");
    QCOMPARE(ProximoSequencial("velta.sq_notificacao"), a + 1);
    // The second name carries a statement of its own after the semicolon. It has to be treated as
    // an unknown name, and no part of it may run.
    const QStringList ruins{"VELTA.SQ_NAO_EXISTE", "velta.sq_notificacao; delete from velta.log_velta",
                            "velta.sq_pagamento_fatura"};   // another schema's sequence named wrongly
    for (const QString &nome : ruins) {
        try {
            ProximoSequencial(nome);
            QFAIL(qPrintable("no error for " + nome));
        } catch (const velta::Error &e) {
            // The message repeats the name in the case it was given, without surrounding spaces.
            QCOMPARE(e.message(), "Sequence " + nome.trimmed() + " não existe!");
        }
    }
    QVERIFY(count("select count(*) from velta.log_velta") >= 0);   // the log table is still there
}

void TestRoutines::clausulaIn()
{
    LimpaClausulaIn(7);
    // The type of the value picks the column: numbers go to numero, dates to data and texts to
    // caracter, and the other two columns stay Null.
    InsereClausulaIn(7, 42.5);
    InsereClausulaIn(7, 3);
    InsereClausulaIn(7, QDate(2026, 12, 1));
    InsereClausulaIn(7, QString("ABC"));
    db::Query q(Database1());
    // PostgreSQL sorts Nulls last in ascending order, so the rows arrive as 3, 42.5, the date and
    // then the text, whatever the order of insertion. The checks below walk through them in that
    // order.
    q.setSql("select numero, data, caracter from velta.clausula_in where chave = 7 order by numero, data, caracter");
    q.open();
    QCOMPARE(q.recordCount(), 4);
    QCOMPARE(q.field("numero").asFloat(), 3.0);
    q.next();
    QCOMPARE(q.field("numero").asFloat(), 42.5);
    q.next();
    QVERIFY(q.field("numero").isNull());
    QCOMPARE(q.field("data").asDateTime().date(), QDate(2026, 12, 1));
    QVERIFY(q.field("caracter").isNull());
    q.next();
    QCOMPARE(q.field("caracter").asString(), QString("ABC"));
    LimpaClausulaIn(7);
    QCOMPARE(count("select count(*) from velta.clausula_in where chave = 7"), 0);
}

// Two sessions may use the same list key at once without touching each other's keys. The other
// session adds two rows under key 99 and deletes everything it sees under that key, and the list
// of this session must come through unchanged.
void TestRoutines::clausulaInIsPrivateToTheSession()
{
    LimpaClausulaIn(99);
    InsereClausulaIn(99, 1);
    PGconn *other = testsupport::connectAs("acosta", m_db);
    PGresult *r = PQexec(other, "insert into velta.clausula_in (chave, numero) values (99, 5), (99, 6);"
                                "delete from velta.clausula_in where chave = 99");
    PQclear(r);
    PQfinish(other);
    QCOMPARE(count("select count(*) from velta.clausula_in where chave = 99"), 1);
    // Here the helper returns the stored key itself, not a number of rows: 1 is the key inserted
    // above, while 5 or 6 would have come from the other session.
    QCOMPARE(count("select numero from velta.clausula_in where chave = 99"), 1);
}

void TestRoutines::insereClausulaInRefusesOtherTypes_data()
{
    QTest::addColumn<QVariant>("valor");
    // An invalid QVariant has no type that could pick a column, and a list does not fit any of the
    // three.
    QTest::newRow("null") << QVariant();
    QTest::newRow("list") << QVariant(QStringList{"a"});
}

void TestRoutines::insereClausulaInRefusesOtherTypes()
{
    QFETCH(QVariant, valor);
    LimpaClausulaIn(8);
    try {
        InsereClausulaIn(8, valor);
        QFAIL("accepted");
    } catch (const velta::Error &e) {
        QCOMPARE(e.message(), QString("Tipo de dado inválido!"));
    }
    // The refusal must leave no half-filled row behind in the list.
    QCOMPARE(count("select count(*) from velta.clausula_in where chave = 8"), 0);
}

// Integer columns come out of the database layer as 64-bit values: a key
// read from a query goes into a key list as it is.
void TestRoutines::insereClausulaInTakesKeysReadFromQueries()
{
    db::Query ids(Database1());
    // 5000000000 is above the 32-bit limit of 2147483647, so the union makes the whole column
    // 64-bit, including 101 to 103.
    ids.setSql("select n from generate_series(101, 103) n union all select 5000000000");
    ids.open();
    QCOMPARE(ids.field("n").value().typeId(), int(QMetaType::LongLong));
    LimpaClausulaIn(6);
    for (ids.first(); !ids.eof(); ids.next())
        InsereClausulaIn(6, ids.field("n").value());
    // Unsigned 64-bit values are accepted as well as signed ones.
    InsereClausulaIn(6, QVariant(quint64(7)));
    db::Query lista(Database1());
    // Sorting by the number and not by its text puts 7 before 101. The two Null conditions make
    // sure that the keys went in as numbers.
    lista.setSql("select string_agg(numero::text, ',' order by numero) from velta.clausula_in where chave = 6"
                 " and data is null and caracter is null");
    lista.open();
    QCOMPARE(lista.field(0).asString(), QString("7,101,102,103,5000000000"));
    // This is how a key list is used in a query. Only 101, 102 and 103 are entities, so 7 and
    // 5000000000 add nothing to the count.
    QCOMPARE(count("select count(*) from velta_ven.entidade where id_entidade in "
                   "(select numero from velta.clausula_in where chave = 6)"),
             3);
    LimpaClausulaIn(6);
}

// A record counts as altered only when a field has been changed, not because the dataset has
// entered edit or insert state. A null pointer, a closed query and a record merely being browsed
// all give false.
void TestRoutines::registroAlterado()
{
    QVERIFY(!RegistroAlterado(nullptr));
    db::Query q(Database1());
    db::UpdateSql upd(Database1());
    upd.modifySql = "update velta_ven.entidade set razao_social = :razao_social where id_entidade = :OLD_id_entidade";
    upd.insertSql = "insert into velta_ven.entidade (id_entidade, razao_social) values (:id_entidade, :razao_social)";
    q.setUpdateObject(&upd);
    // Changes are cached and then cancelled, so entity 101 keeps its values on the server for the
    // other tests.
    q.cachedUpdates = true;
    q.setSql("select id_entidade, razao_social, nome_fantasia from velta_ven.entidade where id_entidade = 101");
    QVERIFY(!RegistroAlterado(&q));   // closed
    q.open();
    QVERIFY(!RegistroAlterado(&q));   // browse
    q.edit();
    QVERIFY(!RegistroAlterado(&q));
    q.field("nome_fantasia").setValue("Marcão");
    QVERIFY(RegistroAlterado(&q));
    q.cancel();
    q.insert();
    QVERIFY(!RegistroAlterado(&q));   // inserted record with every field Null
    q.field("razao_social").setValue("Nova");
    QVERIFY(RegistroAlterado(&q));
    q.cancel();
}

void TestRoutines::alternaBlocoNaQuery()
{
    db::Query q(Database1());
    // The (I) and (F) comments mark the start and end of the block named ATIVA, and the switch
    // works on the text between them.
    q.setSql("select id_entidade from velta_ven.entidade where id_entidade between 101 and 103\n"
             "/*ATIVA(I)*/ and ativa = :ativa /*ATIVA(F)*/\norder by 1");
    q.param("ativa").setAsInteger(0);
    q.open();
    QCOMPARE(q.recordCount(), 0);
    // Switching the block off closes the query and drops the condition, so all three entities
    // appear when it is opened again.
    AlternaBlocoSQL(q, {"ATIVA"}, false);
    QVERIFY(!q.active());
    QVERIFY(!q.params().find("ativa"));   // the removed block's parameter is invisible
    q.open();
    QCOMPARE(q.recordCount(), 3);
    // Switching it on brings back both the condition and its parameter, which needs a value before
    // the query opens.
    AlternaBlocoSQL(q, {"ATIVA"}, true);
    q.param("ativa").setAsInteger(1);
    q.open();
    QCOMPARE(q.recordCount(), 3);
}

void TestRoutines::ordenaPorColunaReopens()
{
    db::Query q(Database1());
    q.setSql("select id_entidade, razao_social from velta_ven.entidade where id_entidade between :a and :b");
    q.param("a").setAsFloat(101);
    q.param("b").setAsFloat(103);
    q.open();
    // The first call sorts ascending and a second call on the same column turns the order round,
    // so the first record changes from Ana to Ricardo. Each call leaves the query open.
    OrdenaPorColuna(q, "razao_social");
    QVERIFY(q.active());
    QCOMPARE(q.field("razao_social").asString(), QString("Ana Paula Costa"));
    OrdenaPorColuna(q, "razao_social");
    QCOMPARE(q.field("razao_social").asString(), QString("Ricardo Lima Ferreira"));
    QCOMPARE(q.recordCount(), 3);   // the parameters survived the rewrite
}

void TestRoutines::ordenaPorColunaFailureRestores()
{
    db::Query q(Database1());
    q.setSql("select id_entidade from velta_ven.entidade");
    q.open();
    QString mensagem;
    // The driver has to be in place before the call, because the message box is modal and holds
    // the call until a button is pressed. It presses Ok and keeps the text for the check below.
    testsupport::ModalDriver driver({testsupport::ModalDriver::press(QMessageBox::Ok, &mensagem)});
    // The user has already seen the message, so the failure goes on as Abort. By then the query
    // must be open again with its former SQL.
    QVERIFY_THROWS_EXCEPTION(velta::Abort, OrdenaPorColuna(q, "nao_existe"));
    QCOMPARE(mensagem, QString("Erro no filtro!"));
    QVERIFY(q.active());
    QCOMPARE(q.sqlText(), QString("select id_entidade from velta_ven.entidade"));
}

void TestRoutines::entidadeAtivaEIif()
{
    QCOMPARE(EntidadeAtiva(101), 1);
    testsupport::adminExec(m_db, "UPDATE velta_ven.entidade SET ativa = 0 WHERE id_entidade = 103");
    QCOMPARE(EntidadeAtiva(103), 0);
    QCOMPARE(Iif(true, "a", "b").toString(), QString("a"));
    QCOMPARE(Iif(0, "a", "b").toString(), QString("b"));
    std::unique_ptr<db::Query> q;
    // AbreConsulta receives an empty pointer, creates the query in it and returns it already open,
    // so the caller owns the query and can read a field at once.
    QCOMPARE(AbreConsulta(q, "select 1 as um").field("um").asInteger(), 1);
    QVERIFY(q->active());
}

void TestRoutines::habilitaControles()
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *box = new QGroupBox(&form);
    // Placed inside the group box to show that the routine goes down into nested containers, not
    // only the direct children of the form.
    auto *check = new QCheckBox(box);
    auto *inner = new QLineEdit(box);
    auto *combo = new QComboBox(&form);
    auto *grid = new QTableView(&form);
    auto *button = new QPushButton(&form);
    // Controls are locked in two ways: line edits and grids become read-only but stay enabled,
    // while check boxes, combo boxes and buttons are disabled.
    HabilitaControles(&form, false);
    QVERIFY(edit->isReadOnly() && edit->isEnabled());
    QVERIFY(inner->isReadOnly());
    QVERIFY(!check->isEnabled());
    QVERIFY(!combo->isEnabled() && !button->isEnabled());
    // A read-only record stays selectable and scrollable: the edit in the
    // box and the grid are enabled, only nothing can be changed.
    QVERIFY(box->isEnabled() && inner->isEnabled());
    QVERIFY(grid->isEnabled());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    HabilitaControles(&form, true);
    QVERIFY(!edit->isReadOnly() && !inner->isReadOnly());
    QVERIFY(check->isEnabled() && combo->isEnabled() && grid->isEnabled() && button->isEnabled());
    QVERIFY(grid->editTriggers() != QAbstractItemView::NoEditTriggers);
}

// The read-only record of a screen on the data grid: rows can be chosen and
// scrolled, cells not edited; enabled again, they can.
void TestRoutines::habilitaControlesLeavesGridsScrollable()
{
    db::Query q(Database1());
    // Sixty rows are far more than a grid 120 pixels high can show, so there is something to
    // scroll.
    q.setSql("select n, 'linha ' || n as texto from generate_series(1, 60) n");
    db::UpdateSql upd(Database1());
    upd.modifySql = "/* in memory */";
    q.cachedUpdates = true;
    q.setUpdateObject(&upd);
    q.open();
    QWidget form;
    auto *box = new QGroupBox(&form);
    auto *grid = new ui::DataGrid(box);
    grid->setDataSet(&q);
    grid->resize(300, 120);
    form.resize(320, 140);
    form.show();
    // The scroll range depends on the laid-out size, so the window has to be on screen before the
    // scroll bar is checked.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    HabilitaControles(&form, false);
    QVERIFY(grid->isEnabled());
    QVERIFY(grid->isReadOnly());
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(grid->verticalScrollBar()->isEnabled() && grid->verticalScrollBar()->maximum() > 0);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    // Record numbers start at 0 here, so the last of 60 records is 59.
    QCOMPARE(q.recNo(), 59);
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    // A write straight to the model must be refused too, not only typing in a cell.
    QVERIFY(!grid->model()->setData(grid->model()->index(59, 1), "mudado"));

    HabilitaControles(&form, true);
    QVERIFY(!grid->isReadOnly());
    QVERIFY(grid->model()->setData(grid->model()->index(59, 1), "mudado"));
    QCOMPARE(q.field("texto").asString(), QString("mudado"));
}

void TestRoutines::leParametrosSessao()
{
    db::Database &db = Database1();
    // The names carry a marker that has to be removed wherever it stands, even in the middle as in
    // DEFAULT COMPANY. The entries come out by n_value and not in insertion order: 1 is USER NAME,
    // 2 DEFAULT COMPANY and 3 LANGUAGE.
    db.exec("insert into velta.velta_session (name, c_value, n_value) values "
            "('*BDE*LANGUAGE', '2', 3), ('*BDE*USER NAME', 'msilva', 1), "
            "('*BDE*DEFAULT *BDE*COMPANY', '2', 2), ('OUTRO', 'x', 0)");
    QCOMPARE(LeParametrosSessao(), QString("USER NAME=msilva\r\nDEFAULT COMPANY=2\r\nLANGUAGE=2"));
    QCOMPARE(count("select count(*) from velta.velta_session where name like '*BDE*%'"), 0);
    QCOMPARE(count("select count(*) from velta.velta_session"), 1);   // not ours: left alone
    // Reading the parameters also removes them, so a second call finds none and returns an empty
    // text.
    QCOMPARE(LeParametrosSessao(), QString());
    db.exec("delete from velta.velta_session");
}

void TestRoutines::localizerFileNextToTheExecutable()
{
    const QString path = TDataModule_Library::localizerPath();
    QVERIFY(!QFile::exists(path));
    QVERIFY(!TDataModule_Library().localizerActive());   // missing file: silently skipped
    {
        // The block closes the file, which writes its contents out before the module reads them.
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Portugues]\nscxGridGroupByBoxCaption=Arraste aqui\n"
                  "[Espanol]\nscxGridGroupByBoxCaption=Arrastre aqui\n");
    }
    TDataModule_Library module;
    // The texts are read when the module is constructed, so the file can go at once. Removing it
    // before the checks keeps a failed check from leaving it to later tests.
    QFile::remove(path);
    QVERIFY(module.localizerActive());
    // The Spanish section is used although the Portuguese one comes first in the file. A key that
    // is not there gives the caller's default.
    QCOMPARE(module.gridText("scxGridGroupByBoxCaption", "x"), QString("Arrastre aqui"));
    QCOMPARE(module.gridText("naoExiste", "x"), QString("x"));
}

// The localiser's texts are the grid's own texts while the module lives.
void TestRoutines::localizerTextsReachTheGrid()
{
    db::Query q(Database1());
    q.setSql("select true as sim, false as nao");
    q.open();
    ui::DataGrid grid;
    grid.setDataSet(&q);
    // Asks the model again on each call, so the same grid shows whichever texts apply at that
    // moment.
    const auto texto = [&grid](const char *campo) {
        return grid.dataModel()->displayText(0, grid.dataModel()->columnOf(campo));
    };
    QCOMPARE(texto("sim"), QString("Verdadeiro"));
    const QString path = TDataModule_Library::localizerPath();
    {
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Portugues]\ncxSEditCheckBoxChecked=Sim\ncxSEditCheckBoxUnchecked=N\xc3\xa3o\n"
                  "[Espanol]\ncxSEditCheckBoxChecked=S\xc3\xad\ncxSEditCheckBoxUnchecked=No\n"
                  "[English]\ncxSEditCheckBoxChecked=Yes\n");
    }
    {
        // Texts change for a grid that already exists and is open, and go back to the defaults
        // when this block destroys the module.
        TDataModule_Library module;
        QFile::remove(path);
        QCOMPARE(texto("sim"), QString("Sí"));
        QCOMPARE(texto("nao"), QString("No"));
    }
    QCOMPARE(texto("sim"), QString("Verdadeiro"));
    QCOMPARE(texto("nao"), QString("Falso"));
}

void TestRoutines::selfConnectRunsAfterConnect_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("esperada");
    QTest::newRow("given") << "DEFAULT COMPANY=2" << 2;
    // A company that is not a number is treated like a missing one: the session falls back to
    // company 1 and the connection still succeeds.
    QTest::newRow("not numeric") << "DEFAULT COMPANY=dois" << 1;
    QTest::newRow("absent") << "LANGUAGE=1" << 1;
}

void TestRoutines::selfConnectRunsAfterConnect()
{
    QFETCH(QString, empresa);
    QFETCH(int, esperada);
    TDataModule_Library module;
    // Replaces the whole parameter list, which has to happen before the first statement opens the
    // connection.
    module.Database1.params() = QStringList{"USER NAME=acosta", "DATABASE NAME=" + m_db, empresa};
    db::Query q(module.Database1);
    q.setSql("select pkg_velta.get_empresa() empresa, current_user usuario, current_setting('DateStyle') estilo");
    // Opening the query connects and prepares the session: the company is set, the current user
    // becomes velta_user although the login is acosta, and dates are read day first.
    q.open();   // connects by itself
    QCOMPARE(q.field("empresa").asInteger(), qint64(esperada));
    QCOMPARE(q.field("usuario").asString(), QString("velta_user"));
    QCOMPARE(q.field("estilo").asString(), QString("ISO, DMY"));
}

QTEST_MAIN(TestRoutines)
#include "tst_routines.moc"
