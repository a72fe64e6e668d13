// Queries against the real server: fields, navigation, edit states, update
// statements applied at once or through cached updates, hooks and signals.
#include "db/db.h"
#include "scratch.h"

#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

using db::FieldType;
using db::State;

// Drives db::Query, its fields, parameters, hooks and links against a scratch PostgreSQL database,
// and compares what the query shows with what the table holds. Before each test, init() puts the
// same three rows back into item, so no test depends on what another left there. Most tests open
// those rows with itemQuery(), edit and post, then check the query through ids() or valueAt() and
// the table through table(). The argument of itemQuery() decides whether a post writes at once or
// waits in the cache for applyUpdates(), after which commitUpdates() forgets the cached changes.
class TestQuery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void fieldTypesAndNull_data();
    void fieldTypesAndNull();
    void navigation();
    void emptyResult();
    void fieldsByNameKeepHints();
    void paramsReparsedKeepingValues();
    void readOnlyWithoutUpdateObject();
    void immediateUpdates();
    void immediateUpdateOfVanishedRowFails();
    void numericKeptExactly();
    void cachedUpdatesApplyInOrder();
    void cachedApplyFailureKeepsCache();
    void cancelUpdatesRestoresRows();
    void applyFromAfterPost();
    void commentOnlyStatementsWriteNothing();
    void hooksAbortOperations();
    void editTracking();
    void movingPostsOrCancelsPendingEdit();
    void refreshKeepsRow();
    void closingDatabaseClosesQueries();
    void notifierFollowsRows();
    void refusedTextEndsThePost_data();
    void refusedTextEndsThePost();
    void fieldLinkShowsAndWrites();
    void linksLetGoOfDestroyedQueries();
    void messagesInTheUsersLanguage_data();
    void messagesInTheUsersLanguage();

private:
    std::unique_ptr<ScratchDatabase> m_scratch;
    std::unique_ptr<db::Database> m_db;
    // Built on *m_db and shared by the queries of itemQuery(), so it is declared after the
    // database and released before it.
    std::unique_ptr<db::UpdateSql> m_update;
    std::unique_ptr<db::Query> itemQuery(bool cached);
    // Reads the stored rows past the query, in id order and in the id:nome form of ids(), for
    // example "1:um,2:dois,3:tres". While updates are cached the two may differ.
    QString table()
    {
        return m_scratch->value("select string_agg(id || ':' || nome, ',' order by id) from item");
    }
    static QStringList ids(db::Query &q);
};

void TestQuery::initTestCase()
{
    m_scratch = std::make_unique<ScratchDatabase>(QStringLiteral("query"));
    m_scratch->exec("create table item (id numeric(10) primary key, nome varchar(40) not null, "
                    "valor numeric(12,2), dia timestamp(0), ativo boolean)");
    m_db = std::make_unique<db::Database>();
    // Takes the connection settings of the scratch database, so that both reach the same tables.
    m_db->params() = m_scratch->params();
    m_db->open();
    m_update = std::make_unique<db::UpdateSql>(*m_db);
    // :OLD_id is bound to the key as it was read and :id to the key as edited, so the statement
    // still finds its row when the key itself changes.
    m_update->modifySql =
        "update item set id = :id, nome = :nome, valor = :valor, dia = :dia, ativo = :ativo "
        "where id = :OLD_id";
    m_update->insertSql =
        "insert into item (id, nome, valor, dia, ativo) values (:id, :nome, :valor, :dia, :ativo)";
    m_update->deleteSql = "delete from item where id = :OLD_id";
}

void TestQuery::cleanupTestCase()
{
    // Released in reverse order of creation: the update object refers to the database, which is
    // connected to the scratch one.
    m_update.reset();
    m_db.reset();
    m_scratch.reset();
}

// Qt Test calls this before each test function and again before each data row. Row 1 has a value
// in all columns, row 2 has no valor and no dia, and row 3 has no ativo; several tests count on
// these nulls.
void TestQuery::init()
{
    m_scratch->exec("truncate item");
    m_scratch->exec(
        "insert into item values (1, 'um', 1.50, '2024-01-01 08:00', true), (2, 'dois', null, null, "
        "false), (3, 'tres', 3.25, '2024-01-03', null)");
}

// Returns the query open on its first row. It holds a plain pointer to m_update, so it must be
// gone before cleanupTestCase().
std::unique_ptr<db::Query> TestQuery::itemQuery(bool cached)
{
    auto q = std::make_unique<db::Query>(*m_db);
    // The name appears in error messages; messagesInTheUsersLanguage() expects it there.
    q->name = "Q_Item";
    // The column order matters: ids() and the valueAt() calls take id as column 0 and nome as
    // column 1. The three lines also make sql() a list of three.
    q->setSql("select id, nome, valor, dia, ativo\nfrom item\norder by id");
    q->cachedUpdates = cached;
    q->setUpdateObject(m_update.get());
    q->open();
    return q;
}

// Reads the query's own rows in the order it shows them. valueAt() is given the row, so the
// current row does not move.
QStringList TestQuery::ids(db::Query &q)
{
    QStringList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, 0).toString() + ":" + q.valueAt(row, 1).toString();
    return out;
}

void TestQuery::fieldTypesAndNull_data()
{
    QTest::addColumn<QString>("expression");
    // Travels as an int and is cast back in the test, so FieldType needs no metatype.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    const auto row = [](const char *expression, FieldType type, const QVariant &value) {
        QTest::newRow(expression) << expression << int(type) << value;
    };
    row("1::int2", FieldType::Integer, qlonglong(1));
    row("2147483647::int4", FieldType::Integer, qlonglong(2147483647));
    // In parentheses because the :: cast binds tighter than the minus sign.
    row("(-9223372036854775807)::int8", FieldType::Integer, qlonglong(-9223372036854775807LL));
    row("1234.5678::numeric", FieldType::Float, 1234.5678);
    row("0.25::float4", FieldType::Float, 0.25);
    row("'-Infinity'::float8", FieldType::Float, -qInf());
    row("true", FieldType::Boolean, true);
    row("'texto'::text", FieldType::String, QStringLiteral("texto"));
    row("'ção'::varchar(10)", FieldType::String, QStringLiteral("ção"));
    // char(4) pads with blanks, and they are kept.
    row("'ab'::char(4)", FieldType::String, QStringLiteral("ab  "));
    row("'pg'::name", FieldType::String, QStringLiteral("pg"));
    row("'2024-02-29'::date", FieldType::Date, QDate(2024, 2, 29));
    // Microseconds are cut, not rounded: .345678 becomes 345 ms, where rounding would give 346.
    row("'2024-02-29 10:11:12.345678'::timestamp", FieldType::DateTime,
        QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12, 345)));
    // The expected value is turned into local time too, so the row holds in whatever time zone the
    // test runs.
    row("'2024-02-29 10:11:12+00'::timestamptz", FieldType::DateTime,
        QDateTime(QDate(2024, 2, 29), QTime(10, 11, 12), Qt::UTC).toLocalTime());
    row("'10:11:12'::time", FieldType::Time, QTime(10, 11, 12));
    // The length is given because the first byte is zero and would end a C string.
    row("'\\x00ff41'::bytea", FieldType::Blob, QByteArray("\x00\xff\x41", 3));
    // A type without a field type of its own arrives as the server's text.
    row("'{1,2}'::int[]", FieldType::String, QStringLiteral("{1,2}"));
    // A null still has the type of its column; the invalid QVariant marks the expected null.
    row("null::numeric", FieldType::Float, QVariant());
    row("null::text", FieldType::String, QVariant());
    row("null::timestamp", FieldType::DateTime, QVariant());
}

void TestQuery::fieldTypesAndNull()
{
    QFETCH(QString, expression);
    QFETCH(int, type);
    QFETCH(QVariant, value);
    db::Query q(*m_db);
    q.setSql("select " + expression + " as v");
    q.open();
    // The column is named v; field names are found in either case.
    db::Field &f = q.field("V");
    QCOMPARE(f.type(), FieldType(type));
    QCOMPARE(f.isNull(), !value.isValid());
    if (value.isValid())
        QCOMPARE(f.value(), value);
}

void TestQuery::navigation()
{
    auto q = itemQuery(false);
    int scrolls = 0;
    // Set after the query was opened, so only the moves below are counted.
    q->afterScroll = [&](db::Query &) { ++scrolls; };
    QCOMPARE(q->recordCount(), 3);
    QCOMPARE(q->recNo(), 0);
    QVERIFY(q->bof() && !q->eof());

    q->next();
    q->next();
    QCOMPARE(q->recNo(), 2);
    // Landing on the last row is not yet eof; that takes one more next(), which leaves recNo at 2
    // and does not call afterScroll.
    QVERIFY(!q->bof() && !q->eof());
    QCOMPARE(scrolls, 2);
    q->next(); // past the last row
    QVERIFY(q->eof());
    QCOMPARE(q->recNo(), 2);
    QCOMPARE(scrolls, 2);
    // Steps back from the last row, not from a place after it: recNo goes from 2 to 1 and eof is
    // cleared.
    q->prior();
    QCOMPARE(q->recNo(), 1);
    QVERIFY(!q->eof());
    // Unlike a next() that lands on the last row, last() sets eof at once, as first() sets bof.
    q->last();
    QVERIFY(q->eof() && !q->bof());
    q->first();
    QVERIFY(q->bof() && !q->eof());
    q->prior();
    QVERIFY(q->bof());
    QCOMPARE(q->recNo(), 0);
    q->setRecNo(1);
    QCOMPARE(q->field("nome").asString(), "dois");

    QStringList walked;
    // The loop reaches "tres" because eof is set by the next() that finds no further row, not by
    // arriving at the last one.
    for (q->first(); !q->eof(); q->next())
        walked << q->field("nome").asString();
    QCOMPARE(walked, QStringList({"um", "dois", "tres"}));
}

void TestQuery::emptyResult()
{
    db::Query q(*m_db);
    q.setSql("select id from item where id < 0");
    q.open();
    QVERIFY(q.isEmpty());
    // Without rows there is no current row: recNo is -1, both ends are true, and moving changes
    // nothing. The field still exists and reads as null.
    QCOMPARE(q.recNo(), -1);
    QVERIFY(q.bof() && q.eof());
    q.next();
    q.last();
    QCOMPARE(q.recNo(), -1);
    QVERIFY(q.field("id").isNull());
    QVERIFY_THROWS_EXCEPTION(db::Error, q.deleteRecord());
}

void TestQuery::fieldsByNameKeepHints()
{
    auto q = itemQuery(false);
    db::Field &valor = q->field("VALOR");
    // Compares addresses: any spelling of the name leads to the same Field object.
    QCOMPARE(&q->field("valor"), &valor);
    QCOMPARE((*q)["Valor"].asFloat(), 1.5);
    QVERIFY_THROWS_EXCEPTION(db::Error, q->field("missing"));
    QVERIFY(!q->findField("missing"));
    QCOMPARE(q->field("dia").asString(), "01/01/2024 08:00:00");
    // The reference taken before the move now shows row 2, since a Field reads the current row. A
    // null number reads as 0.0 and a null date as empty text.
    q->next();
    QVERIFY(valor.isNull());
    QCOMPARE(valor.asFloat(), 0.0);
    QCOMPARE(q->field("dia").asString(), "");
    QCOMPARE(q->valueAt(2, 1).toString(), "tres");
    // A row outside the result gives an invalid QVariant instead of an error.
    QCOMPARE(q->valueAt(9, 1), QVariant());

    valor.displayLabel = "Valor";
    q->refresh();
    QCOMPARE(&q->field("valor"), &valor);
    // A refresh keeps the Field object itself. Closing leaves no fields, but the hints are
    // remembered by name: the label comes back although valor is now column 1 instead of 2.
    q->close();
    QCOMPARE(q->fieldCount(), 0);
    q->setSql("select nome, valor from item");
    q->open();
    QCOMPARE(q->field("valor").displayLabel, "Valor");
}

void TestQuery::paramsReparsedKeepingValues()
{
    db::Query q(*m_db);
    q.setSql("select nome from item\nwhere id = :id");
    q.params()["ID"].setAsFloat(2);
    q.open();
    QCOMPARE(q.field("nome").asString(), "dois");
    q.close();
    // sql() hands out the lines for editing, and the next use of the parameters reads them again.
    // id keeps its 2, and nome appears as null.
    q.sql()[1] = "where id = :id or nome = :nome";
    QCOMPARE(q.params().count(), 2);
    QCOMPARE(q.param("id").value().toDouble(), 2.0);
    QVERIFY(q.param("nome").isNull());
    q.param("nome").setAsString("tres");
    q.open();
    // One row matches by id 2, the other by nome 'tres'.
    QCOMPARE(q.recordCount(), 2);
    // Editing the lines of an open query and opening it again runs the new SQL.
    q.sql()[1] = "where nome = :nome";
    // A parameter the text no longer names is dropped together with its value.
    QCOMPARE(q.params().count(), 1);
    QVERIFY(!q.params().find("id"));
    q.open();
    QCOMPARE(q.recordCount(), 1);

    // Both CR LF and the line end after the last line are taken away, so no empty third line
    // remains.
    q.setSql("select 1 as a\r\nfrom item\r\n");
    QCOMPARE(q.sql(), QStringList({"select 1 as a", "from item"}));
}

void TestQuery::readOnlyWithoutUpdateObject()
{
    // Neither an update object nor cachedUpdates is set, so there is nowhere for a change to go
    // and each way of starting one is refused. With cachedUpdates alone, editing is allowed, as
    // the empty query in movingPostsOrCancelsPendingEdit() shows.
    db::Query q(*m_db);
    q.setSql("select id, nome from item order by id");
    q.open();
    QVERIFY_THROWS_EXCEPTION(db::Error, q.edit());
    QVERIFY_THROWS_EXCEPTION(db::Error, q.append());
    QVERIFY_THROWS_EXCEPTION(db::Error, q.deleteRecord());
    QCOMPARE(q.state(), State::Browse);
    QVERIFY_THROWS_EXCEPTION(db::Error, q.field("nome").setValue("x"));
}

void TestQuery::immediateUpdates()
{
    auto q = itemQuery(false);
    q->edit();
    q->field("id").setValue(10); // the key itself changes: OLD_id finds the row
    q->field("nome").setValue("dez");
    q->field("valor").setValue("12,5"); // typed text converts
    q->post();
    QCOMPARE(q->state(), State::Browse);
    QCOMPARE(table(), "2:dois,3:tres,10:dez");
    QCOMPARE(m_scratch->value("select valor from item where id = 10"), "12.50");
    // After a post that wrote at once, the new values become the old ones. Without that, the next
    // update would look for id 1, which is gone.
    QCOMPARE(q->field("id").oldValue().toDouble(), 10.0);

    q->append();
    q->field("id").setValue(4);
    q->field("nome").setValue("quatro");
    // A date alone set into a timestamp column means midnight.
    q->field("dia").setValue(QDate(2024, 5, 6));
    q->post();
    QCOMPARE(m_scratch->value("select dia from item where id = 4"), "2024-05-06 00:00:00");

    // The rows in the query are now 10, 2, 3, 4: the changed row kept its place and the new one
    // went to the end, whatever the order by says.
    q->setRecNo(1); // id 2
    q->deleteRecord();
    QCOMPARE(table(), "3:tres,4:quatro,10:dez");
    QCOMPARE(ids(*q), QStringList({"10:dez", "3:tres", "4:quatro"}));
    // The position stays and the following row, id 3, moves up into it.
    QCOMPARE(q->recNo(), 1);
}

// A numeric value travels exactly: what was read is what the update
// compares, and a decimal set is what the server stores; value() is a
// double for showing it.
void TestQuery::numericKeptExactly()
{
    // numeric without a precision keeps all 24 digits, more than the 17 or so of a double.
    m_scratch->exec("create table medida (id int primary key, nome text, valor numeric);"
                    "insert into medida values (1, 'longo', 1.23456789012345678901234)");
    db::UpdateSql update(*m_db);
    // The old valor is part of the condition. Had it passed through a double, it would be
    // 1.2345678901234568, match no row, and make the post throw.
    update.modifySql =
        "update medida set nome = :nome, valor = :valor where id = :OLD_id and valor = :OLD_valor";
    db::Query q(*m_db);
    q.setSql("select id, nome, valor from medida");
    q.setUpdateObject(&update);
    q.open();
    QCOMPARE(q.field("valor").asDecimal().toString(), "1.23456789012345678901234");
    QCOMPARE(q.field("valor").value().toDouble(), 1.2345678901234568);

    q.edit();
    q.field("nome").setValue("outro nome");
    q.post(); // throws when the old value no longer matches
    QCOMPARE(m_scratch->value("select nome || ' ' || valor from medida"),
             "outro nome 1.23456789012345678901234");

    q.edit();
    q.field("valor").setValue("1,005"); // typed text, as a person writes it
    QCOMPARE(q.field("valor").asDecimal().toString(), "1.005");
    // The old value stays as read until the post, whatever is set meanwhile.
    QCOMPARE(q.field("valor").oldDecimal().toString(), "1.23456789012345678901234");
    // Replaces the 1.005 before it is posted. The last digit would be lost in a double, which has
    // no value between 0.1 and this one.
    q.field("valor").setAsDecimal(db::Decimal::fromString("0.1000000000000000000001").value());
    q.post();
    QCOMPARE(m_scratch->value("select valor from medida"), "0.1000000000000000000001");
    QCOMPARE(q.field("valor").oldDecimal().toString(), "0.1000000000000000000001");
    // init() refills only item, so a table made by a test is dropped by that test.
    m_scratch->exec("drop table medida");
}

void TestQuery::immediateUpdateOfVanishedRowFails()
{
    auto q = itemQuery(false);
    // The query has its rows already, so it still shows row 1 and can edit it.
    m_scratch->exec("delete from item where id = 1"); // another session got there first
    q->edit();
    q->field("nome").setValue("perdido");
    // An update that changes 0 rows instead of 1 is an error, not a silent success. The query
    // stays in edit state with the typed text, so the user can keep or cancel it.
    QVERIFY_THROWS_EXCEPTION(db::Error, q->post());
    QCOMPARE(q->state(), State::Edit);
    QCOMPARE(q->field("nome").asString(), "perdido");
    q->cancel();
    QCOMPARE(q->field("nome").asString(), "um");
    // A delete that finds no row fails as well, and the row stays in the query.
    QVERIFY_THROWS_EXCEPTION(db::Error, q->deleteRecord());
    QCOMPARE(q->recordCount(), 3);
}

void TestQuery::cachedUpdatesApplyInOrder()
{
    auto q = itemQuery(true);
    q->edit();
    q->field("nome").setValue("UM");
    q->post();
    q->next();
    q->deleteRecord(); // id 2 ...
    q->append();
    q->field("id").setValue(2); // ... and a new row with the same key: the delete must go first
    q->field("nome").setValue("novo");
    q->post();
    // Three posted changes so far, and the table has not seen one of them.
    QCOMPARE(table(), "1:um,2:dois,3:tres");
    QVERIFY(q->updatesPending());

    q->applyUpdates();
    QCOMPARE(table(), "1:UM,2:novo,3:tres");
    // Applying writes the changes but does not forget them; that is left to commitUpdates(), which
    // also makes the new values the old ones.
    QVERIFY(q->updatesPending());
    q->commitUpdates();
    QVERIFY(!q->updatesPending());
    q->first();
    QCOMPARE(q->field("nome").oldValue().toString(), "UM");
    q->applyUpdates(); // nothing left to write
    QCOMPARE(table(), "1:UM,2:novo,3:tres");
}

void TestQuery::cachedApplyFailureKeepsCache()
{
    auto q = itemQuery(true);
    q->edit();
    q->field("nome").setValue("alterado");
    q->post();
    q->append();
    q->field("id").setValue(3); // duplicate key
    q->field("nome").setValue("repetido");
    q->post();

    // No transaction is open here, so applyUpdates() runs in one of its own and ends it on
    // failure. The cache stays as it was, ready for another attempt.
    QVERIFY_THROWS_EXCEPTION(db::Error, q->applyUpdates());
    QCOMPARE(table(), "1:um,2:dois,3:tres"); // the modify went back with the failed insert
    QVERIFY(!m_db->inTransaction());
    QVERIFY(q->updatesPending());
    QCOMPARE(q->valueAt(0, 1).toString(), "alterado");

    // The row added above is still a pending insert. Correcting its id from 3 to 30 changes what
    // is inserted, so the second apply adds row 30 and leaves row 3 alone.
    q->last();
    q->edit();
    q->field("id").setValue(30);
    q->post();
    q->applyUpdates();
    q->commitUpdates();
    QCOMPARE(table(), "1:alterado,2:dois,3:tres,30:repetido");

    // Inside the caller's transaction the failure is left to the caller.
    q->first();
    q->edit();
    // Row 2 already has this key, so the update made from row 1 will fail.
    q->field("id").setValue(2);
    q->post();
    {
        db::Transaction tx(*m_db);
        m_db->exec("update item set nome = 'antes' where id = 3");
        QVERIFY_THROWS_EXCEPTION(db::Error, q->applyUpdates());
        QVERIFY(m_db->inTransaction());
        // After a failed statement PostgreSQL refuses further work in the transaction unless it
        // goes back to a savepoint. That the commit keeps 'antes' shows the failed apply undid its
        // own part and no more.
        tx.commit();
    }
    QCOMPARE(table(), "1:alterado,2:dois,3:antes,30:repetido");
    QVERIFY(q->updatesPending());
}

void TestQuery::cancelUpdatesRestoresRows()
{
    auto q = itemQuery(true);
    q->edit();
    q->field("nome").setValue("mudado");
    q->post();
    q->setRecNo(1);
    q->deleteRecord();
    q->first();
    // insert() puts the new row at the current position, here before row 1, while append() puts it
    // at the end.
    q->insert();
    q->field("id").setValue(9);
    q->field("nome").setValue("novo");
    q->post();
    q->last();
    q->deleteRecord();
    // One of each kind is now pending: id 1 modified, 2 and 3 deleted, 9 new.
    QCOMPARE(ids(*q), QStringList({"9:novo", "1:mudado"}));

    // Brings back deleted rows at their old places, drops the new one and restores the changed
    // values, without touching the table.
    q->cancelUpdates();
    QVERIFY(!q->updatesPending());
    QCOMPARE(ids(*q), QStringList({"1:um", "2:dois", "3:tres"}));
    q->first();
    QCOMPARE(q->field("nome").oldValue().toString(), "um");
    QCOMPARE(table(), "1:um,2:dois,3:tres");
}

void TestQuery::applyFromAfterPost()
{
    // A remark written at once through the update object, then forgotten by the cache.
    auto q = itemQuery(true);
    // The hook runs once the posted change is in the cache. apply() writes the current row with
    // the modify statement, and commitUpdates() then clears the cache so that a later
    // applyUpdates() does not write it again.
    q->afterPost = [&](db::Query &query) {
        m_update->apply(query, db::UpdateKind::Modify);
        query.commitUpdates();
    };
    q->setRecNo(2);
    q->edit();
    q->field("nome").setValue("escrito");
    q->post();
    QVERIFY(!q->updatesPending());
    QCOMPARE(table(), "1:um,2:dois,3:escrito");
}

void TestQuery::commentOnlyStatementsWriteNothing()
{
    // An update object whose statements do nothing, for rows that live only in memory. An insert
    // made of a comment is skipped, not counted as a save that changed 0 rows instead of 1.
    db::UpdateSql memoryOnly(*m_db);
    memoryOnly.modifySql = "/* inserido para permitir alterar */";
    memoryOnly.insertSql = "/* inserido para permitir inserir */";
    memoryOnly.deleteSql = "";
    db::Query q(*m_db);
    // The condition is never true: the statement only gives the query its columns and types.
    q.setSql("select cast(' ' as char(2)) conector, cast(' ' as char(30)) campo where 1 = 0");
    q.cachedUpdates = true;
    q.setUpdateObject(&memoryOnly);
    q.open();
    q.append();
    q.field("campo").setValue("NOME");
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field("campo").asString(), "NOME");
}

void TestQuery::hooksAbortOperations()
{
    auto q = itemQuery(false);
    // Not a db::Error, so the checks also show that a hook's exception reaches the caller with its
    // own type.
    const auto refuse = [](db::Query &) { throw std::runtime_error("refused"); };

    q->beforeEdit = refuse;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, q->edit());
    QCOMPARE(q->state(), State::Browse);
    q->beforeEdit = nullptr;

    q->beforePost = refuse;
    q->edit();
    q->field("nome").setValue("x");
    // A refused post loses nothing: the edit goes on with the typed value until cancel().
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, q->post());
    QCOMPARE(q->state(), State::Edit);
    QCOMPARE(q->field("nome").asString(), "x");
    q->cancel();
    q->beforePost = nullptr;

    // Runs while the new row is being set up, so a throw must also take that row away: the count
    // is back at 3 and the state at Browse.
    q->onNewRecord = refuse;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, q->append());
    QCOMPARE(q->state(), State::Browse);
    QCOMPARE(q->recordCount(), 3);
    q->onNewRecord = nullptr;

    q->beforeDelete = refuse;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, q->deleteRecord());
    QCOMPARE(q->recordCount(), 3);
    QCOMPARE(table(), "1:um,2:dois,3:tres");

    q->beforeOpen = refuse;
    q->close();
    // The refusal comes before the query becomes active, so nothing has to be closed again.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, q->open());
    QVERIFY(!q->active());
}

void TestQuery::editTracking()
{
    auto q = itemQuery(true);
    db::Field &nome = q->field("nome");
    // Setting a field does not start an edit by itself; FieldLink does that for its control.
    QVERIFY_THROWS_EXCEPTION(db::Error, nome.setValue("fora de edição"));
    q->edit();
    QVERIFY(!nome.isModified());
    nome.setValue("novo");
    QVERIFY(nome.isModified());
    QCOMPARE(nome.oldValue().toString(), "um");
    QCOMPARE(nome.newValue().toString(), "novo");
    q->field("valor").setValue(""); // an emptied edit box is Null
    QVERIFY(q->field("valor").isNull());
    QVERIFY_THROWS_EXCEPTION(db::Error, q->field("valor").setValue("abc"));
    q->cancel();
    QCOMPARE(nome.asString(), "um");
    QVERIFY(!nome.isModified());

    // Called by insert() for the new row, the place to fill in defaults. The remaining fields stay
    // null, and so do the old values, as the row was never read from the server.
    q->onNewRecord = [](db::Query &query) { query.field("ativo").setValue(true); };
    q->insert();
    QCOMPARE(q->state(), State::Insert);
    QVERIFY(q->field("id").isNull());
    QVERIFY(q->field("id").oldValue().isNull());
    QCOMPARE(q->field("ativo").value(), QVariant(true));
    QVERIFY(!q->field("ativo").isModified()); // defaults are not the user's change
}

void TestQuery::movingPostsOrCancelsPendingEdit()
{
    auto q = itemQuery(true);
    q->edit();
    q->next(); // nothing changed: cancelled
    QCOMPARE(q->state(), State::Browse);
    QVERIFY(!q->updatesPending());

    q->edit();
    q->field("nome").setValue("DOIS");
    // Posts row 1, then moves to row 2, so the posted text is read back with valueAt().
    q->next(); // changed: posted
    QVERIFY(q->updatesPending());
    QCOMPARE(q->valueAt(1, 1).toString(), "DOIS");

    q->append();
    q->first(); // a blank new row goes away
    QCOMPARE(q->recordCount(), 3);

    db::Query empty(*m_db);
    empty.setSql("select id, nome from item where id < 0");
    // Enough to allow edits without an update object; they stay in memory.
    empty.cachedUpdates = true;
    empty.open();
    empty.edit(); // nothing to edit: a new row
    QCOMPARE(empty.state(), State::Insert);
    QCOMPARE(empty.recordCount(), 1);
}

void TestQuery::refreshKeepsRow()
{
    auto q = itemQuery(true);
    q->setRecNo(2);
    m_scratch->exec("update item set nome = 'TRES' where id = 3");
    // Runs the SQL again and returns to the same position.
    q->refresh();
    QCOMPARE(q->recNo(), 2);
    QCOMPARE(q->field("nome").asString(), "TRES");
    q->edit();
    q->field("nome").setValue("x");
    q->post();
    // Reading the rows again would lose the posted change still in the cache, so refresh() refuses
    // while one is pending.
    QVERIFY_THROWS_EXCEPTION(db::Error, q->refresh());
    QCOMPARE(q->field("nome").asString(), "x");
}

void TestQuery::closingDatabaseClosesQueries()
{
    // A database of its own, since closing m_db would affect the other tests. Declared before the
    // query, it also outlives it.
    db::Database database;
    database.params() = m_scratch->params();
    db::Query q(database);
    q.setSql("select 1 as a");
    bool closedHook = false;
    q.afterClose = [&](db::Query &) { closedHook = true; };
    QSignalSpy closed(q.notifier(), &db::QueryNotifier::closed);
    q.open(); // connects the database by itself
    QVERIFY(database.connected());
    database.close();
    QVERIFY(!q.active());
    QVERIFY(closedHook);
    // Closing through the database runs the same hook and sends the same signal as closing the
    // query, and sends it once.
    QCOMPARE(closed.count(), 1);
}

void TestQuery::notifierFollowsRows()
{
    auto q = itemQuery(true);
    // The spies start after the query was opened, so signals sent by opening are not counted.
    QSignalSpy inserted(q->notifier(), &db::QueryNotifier::rowInserted);
    QSignalSpy removed(q->notifier(), &db::QueryNotifier::rowRemoved);
    QSignalSpy changed(q->notifier(), &db::QueryNotifier::rowChanged);
    QSignalSpy reset(q->notifier(), &db::QueryNotifier::rowsReset);
    q->setRecNo(1);
    q->insert();
    QCOMPARE(inserted.count(), 1);
    // The signal carries the row's position, 1, not its id.
    QCOMPARE(inserted.at(0).at(0).toInt(), 1);
    q->field("id").setValue(5);
    // At least one, because the number of signals for a single change is not fixed.
    QVERIFY(changed.count() >= 1);
    // Cancelling an insert removes its row, so views are told of a removal.
    q->cancel();
    QCOMPARE(removed.count(), 1);
    q->deleteRecord();
    QCOMPARE(removed.count(), 2);
    // Several rows may change at once here, so one rowsReset is sent.
    q->cancelUpdates();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(q->recordCount(), 3);
}

void TestQuery::refusedTextEndsThePost_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("stored"); // valor and dia of row 1 after the corrected save
    QTest::newRow("number, cached") << true << "valor" << "12a" << "12,5" << "12.50|2024-01-01 08:00:00";
    QTest::newRow("number, at once") << false << "valor" << "1,2,3" << "7" << "7.00|2024-01-01 08:00:00";
    // A year of two digits is refused, not completed to a century.
    QTest::newRow("date, cached") << true << "dia" << "15/01/20" << "15/01/2020" << "1.50|2020-01-15 00:00:00";
}

// Text a field refuses never lets the query post the field's last valid
// value: the post ends with the conversion error, the row stays in edit
// state with the text pending, and the corrected text is what gets saved.
void TestQuery::refusedTextEndsThePost()
{
    QFETCH(bool, cached);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, corrected);
    QFETCH(QString, stored);
    auto q = itemQuery(cached);
    db::FieldLink link;
    QStringList shown;
    QObject::connect(&link, &db::FieldLink::fieldChanged,
                     [&](const db::Field *f) { shown << (f ? f->asString() : QStringLiteral("<none>")); });
    // Linking shows the field at once, which is the first entry in shown.
    link.setField(q.get(), field);
    QCOMPARE(shown.size(), 1);

    // The text is refused, yet the query enters edit state and the link holds the text as pending,
    // so the later post knows of it.
    QVERIFY(!link.writeText(typed));
    QCOMPARE(q->state(), State::Edit);
    QVERIFY(link.hasPendingText());
    // Another field written meanwhile does not wipe what this one shows.
    q->field("nome").setValue("outro");
    QCOMPARE(shown.size(), 1);

    QVERIFY_THROWS_EXCEPTION(db::Error, q->post());
    QCOMPARE(q->state(), State::Edit);
    QVERIFY(link.hasPendingText());
    // Leaving the row, or applying cached updates, asks too.
    QVERIFY_THROWS_EXCEPTION(db::Error, q->next());
    QCOMPARE(q->recNo(), 0);
    if (cached)
        QVERIFY_THROWS_EXCEPTION(db::Error, q->applyUpdates());
    // Checked for both modes: neither the refused text nor the change to nome has reached the
    // table.
    QCOMPARE(m_scratch->value("select valor || '|' || dia from item where id = 1"),
             QString("1.50|2024-01-01 08:00:00"));

    // Accepted text replaces the pending one, and the post goes through with the change to nome
    // made in between.
    QVERIFY(link.writeText(corrected));
    QVERIFY(!link.hasPendingText());
    q->post();
    if (cached)
        q->applyUpdates();
    QCOMPARE(m_scratch->value("select valor || '|' || dia from item where id = 1"), stored);
    QCOMPARE(m_scratch->value("select nome from item where id = 1"), QString("outro"));
}

void TestQuery::fieldLinkShowsAndWrites()
{
    auto q = itemQuery(true);
    db::FieldLink link;
    QStringList shown;
    QObject::connect(&link, &db::FieldLink::fieldChanged,
                     [&](const db::Field *f) { shown << (f ? f->asString() : QStringLiteral("<none>")); });
    link.setField(q.get(), "nome");
    q->next();
    // One entry from linking and one from moving to row 2.
    QCOMPARE(shown, (QStringList{"um", "dois"}));
    // What the control writes it already shows.
    shown.clear();
    // Starts the edit itself, so a control need not call edit() first.
    link.write("DOIS");
    QCOMPARE(q->state(), State::Edit);
    QCOMPARE(q->field("nome").asString(), QString("DOIS"));
    QCOMPARE(shown, QStringList());
    // A refused text is dropped by a cancel, and the field shown again.
    link.setField(q.get(), "valor");
    shown.clear();
    QVERIFY(!link.writeText("x"));
    q->cancel();
    QVERIFY(!link.hasPendingText());
    // The current row is id 2, whose valor is null, so what is shown again is empty text.
    QCOMPARE(shown.last(), QString());
    // "DOIS" was written in the same edit and never posted, so the cancel takes it back too.
    QCOMPARE(q->field("nome").asString(), QString("dois"));
    // Without an open query there is nothing to show or write.
    q->close();
    QCOMPARE(shown.last(), QString("<none>"));
    // Returning true means nothing was refused, so no text is left pending, and the query is not
    // opened for it.
    QVERIFY(link.writeText("5"));
    QVERIFY(!q->active());
}

void TestQuery::linksLetGoOfDestroyedQueries()
{
    // Declared outside the block so that both links outlive the query they follow.
    db::FieldLink field;
    db::DataLink rows;
    int gone = 0;
    QObject::connect(&rows, &db::DataLink::queryDestroyed, [&] { ++gone; });
    {
        auto q = itemQuery(true);
        field.setField(q.get(), "nome");
        rows.setQuery(q.get());
        QSignalSpy changed(&rows, &db::DataLink::rowsChanged);
        q->deleteRecord();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rows.query(), q.get());
    }
    QCOMPARE(gone, 1);
    // The links clear their pointers when the query goes. Otherwise they would point to a
    // destroyed object.
    QVERIFY(!rows.query());
    QVERIFY(!field.query());
    QVERIFY(!field.field());
    // Following another query after the first one is gone.
    auto other = itemQuery(false);
    field.setField(other.get(), "nome");
    QVERIFY(field.writeText("novo"));
    QCOMPARE(other->field("nome").asString(), QString("novo"));
}

void TestQuery::messagesInTheUsersLanguage_data()
{
    QTest::addColumn<QString>("language"); // empty: Portuguese, the source texts
    QTest::addColumn<QString>("conversion");
    // Starts with the query name set in itemQuery() and gives the number of rows the statement
    // changed.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("Portuguese") << ""
                                << "'12a' não é um número válido para o campo 'valor'"
                                << "Q_Item: a gravação alterou 0 linhas em vez de 1; o registro pode ter sido "
                                   "alterado ou excluído por outro usuário";
    QTest::newRow("Spanish") << "es"
                             << "'12a' no es un número válido para el campo 'valor'"
                             << "Q_Item: la grabación modificó 0 filas en lugar de 1; el registro puede haber "
                                "sido modificado o eliminado por otro usuario";
    QTest::newRow("English") << "en"
                             << "'12a' is not a valid number for the field 'valor'"
                             << "Q_Item: the save changed 0 rows instead of 1; the record may have been "
                                "changed or deleted by another user";
}

// What the layer tells a user reaches the user in the user's language.
void TestQuery::messagesInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, conversion);
    QFETCH(QString, refusal);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/velta_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // QFAIL and a failed QCOMPARE leave the function by return, so a guard takes the translator
    // out on each way out and the next row starts without it. It is declared after the translator
    // and so runs while that still exists. For Portuguese nothing was installed, and the removal
    // changes nothing.
    struct Remove {
        QTranslator &t;
        ~Remove() { QCoreApplication::removeTranslator(&t); }
    } remove{translator};

    auto q = itemQuery(true);
    q->edit();
    try {
        q->field("valor").setAsString("12a");
        // Reached only if the text was accepted. It leaves by return, so the catch below does not
        // swallow it.
        QFAIL("accepted");
    } catch (const db::Error &e) {
        QCOMPARE(e.message(), conversion);
    }
    // The edit survived the refused text. That text was set on the field itself, not through a
    // link, so nothing is pending and the post succeeds.
    q->field("nome").setAsString("outro");
    q->post();
    // Done after the cached post, so the update finds 0 rows when it is applied.
    m_scratch->exec("delete from item where id = 1");
    try {
        q->applyUpdates();
        QFAIL("applied");
    } catch (const db::Error &e) {
        QCOMPARE(e.message(), refusal);
    }
}

// Runs without a display, yet has the QCoreApplication that installing translators needs.
QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
