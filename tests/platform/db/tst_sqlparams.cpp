// Parameter parsing and parameter lists; no database needed.
#include "db/db.h"

#include <QtTest>

// Checks how SQL with :name parameters becomes text with $n placeholders, how a parameter list
// keeps its values when it is rebuilt, and how SQL without a statement is recognised. The parser
// and blank-SQL tests are table driven: Qt Test calls the function ending in _data first, then
// runs the test once per row, and QFETCH reads the columns by name. The two tests on Params build
// their own lists and share no state.
class TestSqlParams : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void rebuildKeepsSurvivingValues();
    void namesAreCaseInsensitive();
    void blankSql_data();
    void blankSql();
};

// Each row holds the SQL, the expected text and the expected names in order of first appearance. A
// name's place in the list gives its number: with the names a and B, :a becomes $1 and :B becomes
// $2.
void TestSqlParams::parse_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("plain") << "select * from t where a = :a and b=:B"
                           << "select * from t where a = $1 and b=$2" << QStringList{"a", "B"};
    QTest::newRow("cast is no parameter") << "select a::numeric, :p::text from t"
                                          << "select a::numeric, $1::text from t" << QStringList{"p"};
    // A repeated name takes the number it already has, and the list keeps the first spelling once.
    QTest::newRow("repeated name, any case") << "where x = :Chave or y = :CHAVE or z = :chave"
                                             << "where x = $1 or y = $1 or z = $1" << QStringList{"Chave"};
    QTest::newRow("digit names") << "values (:1, :2, :1)"
                                 << "values ($1, $2, $1)" << QStringList{"1", "2"};
    QTest::newRow("string literal") << "where a = ':x' and b = :y"
                                    << "where a = ':x' and b = $1" << QStringList{"y"};
    QTest::newRow("doubled quote stays inside") << "where a = 'it''s :x' and b = :y"
                                                << "where a = 'it''s :x' and b = $1" << QStringList{"y"};
    // The doubled backslash is a single one in the SQL. In an E string it escapes the quote, so
    // the literal runs on past :x; in the plain literal of the next row the quote after it closes
    // the string.
    QTest::newRow("E string with backslash quote") << "select E'a\\' :x' || :y"
                                                   << "select E'a\\' :x' || $1" << QStringList{"y"};
    QTest::newRow("backslash in a plain literal") << "select 'a\\' || :y"
                                                  << "select 'a\\' || $1" << QStringList{"y"};
    QTest::newRow("quoted identifier")
        << "select \"col:x\", \"a\"\":x\" from t where c = :c"
        << "select \"col:x\", \"a\"\":x\" from t where c = $1" << QStringList{"c"};
    QTest::newRow("line comment") << "select 1 -- :x\nwhere a = :a"
                                  << "select 1 -- :x\nwhere a = $1" << QStringList{"a"};
    QTest::newRow("nested block comment") << "/* :x /* :y */ :z */ select :a"
                                          << "/* :x /* :y */ :z */ select $1" << QStringList{"a"};
    QTest::newRow("removed block with doubled colons")
        << "/*PENDENTE(R) and a = ::a PENDENTE(R)*/ and b = :b"
        << "/*PENDENTE(R) and a = ::a PENDENTE(R)*/ and b = $1" << QStringList{"b"};
    QTest::newRow("dollar quotes") << "do $$ begin x := :a; end $$; select $f$ :b $f$, :c"
                                   << "do $$ begin x := :a; end $$; select $f$ :b $f$, $1"
                                   << QStringList{"c"};
    // A $ before a digit opens no quoted block, so :a is still found. The $1 already in the SQL is
    // copied and takes no number from the count.
    QTest::newRow("positional $1 is no dollar quote") << "select $1, :a"
                                                      << "select $1, $1" << QStringList{"a"};
    // The slice parts :2 and :j would be names elsewhere, since digits are allowed as names; here
    // they must stay as they are.
    QTest::newRow("assignment and slice") << "select a[1:2], b[i:j], x := 1, :p"
                                          << "select a[1:2], b[i:j], x := 1, $1" << QStringList{"p"};
    QTest::newRow("OLD_ names keep their spelling")
        << "where id = :OLD_id and n = :n"
        << "where id = $1 and n = $2" << QStringList{"OLD_id", "n"};
    QTest::newRow("lone colon at the end") << "select 1 :"
                                           << "select 1 :" << QStringList{};
    // An open literal runs to the end of the text, and the parser raises no error for it.
    QTest::newRow("unterminated literal") << "select ':a"
                                          << "select ':a" << QStringList{};
    QTest::newRow("marker comments and tag")
        << "SELECT /*PRG# 7131*/ * FROM t\n/* Clausula WHERE */\nWHERE a=:a"
        << "SELECT /*PRG# 7131*/ * FROM t\n/* Clausula WHERE */\nWHERE a=$1" << QStringList{"a"};
}

void TestSqlParams::parse()
{
    QFETCH(QString, sql);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const db::ParsedSql parsed = db::parseParameters(sql);
    QCOMPARE(parsed.text, text);
    QCOMPARE(parsed.names, names);
}

// rebuild() takes the new list of names in order. A name found in the old list, in either case,
// brings its value and type along; a new one starts null and one no longer listed is dropped. Here
// A keeps the 1 of a, although it moves to second place.
void TestSqlParams::rebuildKeepsSurvivingValues()
{
    db::Params params;
    params["a"].setAsInteger(1);
    params["b"].setAsString(QStringLiteral("x"));
    params.rebuild({QStringLiteral("c"), QStringLiteral("A")});
    QCOMPARE(params.count(), 2);
    QCOMPARE(params.at(0).name(), QStringLiteral("c"));
    QVERIFY(params.at(0).isNull());
    QCOMPARE(params.at(1).value().toLongLong(), 1);
    QCOMPARE(params.at(1).type(), db::FieldType::Integer);
    QVERIFY(!params.find(QStringLiteral("b")));
}

void TestSqlParams::namesAreCaseInsensitive()
{
    db::Params params;
    params["Empresa"].setValue(2.5);
    QCOMPARE(params.byName(QStringLiteral("EMPRESA")).type(), db::FieldType::Float);
    // Comparing addresses proves that another spelling reaches the same parameter instead of
    // adding a second one.
    QCOMPARE(&params[QStringLiteral("empresa")], &params.at(0));
    QVERIFY_THROWS_EXCEPTION(db::Error, params.byName(QStringLiteral("missing")));
}

void TestSqlParams::blankSql_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("blank");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("comment only") << "/* inserido para permitir alterar */" << true;
    QTest::newRow("comments and blanks") << "  -- x\n /* a /* b */ */ \n" << true;
    QTest::newRow("statement") << "/* c */ update t set a = 1" << false;
}

void TestSqlParams::blankSql()
{
    QFETCH(QString, sql);
    QFETCH(bool, blank);
    QCOMPARE(db::isBlankSql(sql), blank);
}

QTEST_GUILESS_MAIN(TestSqlParams)
#include "tst_sqlparams.moc"
