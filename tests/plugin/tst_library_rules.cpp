// Text rewrites and decisions that need no database (the re-sort of
// OrdenaPorColuna is tested with the others in tests/library).
#include "plugin/LibraryRules.h"
#include "library/U_VELTA.h"

#include <QtTest>

// Each test is a pair: the _data slot fills a table and Qt runs the slot of the same name once per
// row, so a new case needs only a new row.
class TestLibraryRules : public QObject {
    Q_OBJECT
private slots:
    void substituiTexto_data();
    void substituiTexto();
    void alternaBloco_data();
    void alternaBloco();
    void relogio_data();
    void relogio();
    void idioma_data();
    void idioma();
};

void TestLibraryRules::substituiTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("procura");
    QTest::addColumn<QString>("troca");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("every occurrence") << "a:b:c" << ":" << "::" << "a::b::c";
    // Both letters match once and are doubled, 2 to 4. Searching the inserted text again would
    // find "a" without end.
    QTest::newRow("replacement never searched again") << "aa" << "a" << "aa" << "aaaa";
    QTest::newRow("case-sensitive") << "Abc abc" << "abc" << "x" << "Abc x";
    QTest::newRow("absent") << "abc" << "z" << "y" << "abc";
    QTest::newRow("removal") << "*BDE*LANGUAGE*BDE*" << "*BDE*" << "" << "LANGUAGE";
}

void TestLibraryRules::substituiTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, procura);
    QFETCH(QString, troca);
    QFETCH(QString, esperado);
    QCOMPARE(SubstituiTexto(texto, procura, troca), esperado);
}

void TestLibraryRules::alternaBloco_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<bool>("habilita");
    QTest::addColumn<QString>("esperado");
    // In the active form the two markers are complete comments and the SQL between them runs. In
    // the removed form one comment spans the block and its colons are doubled, :x becoming ::x.
    const QString ativo = "select * from t where 1=1\n/*PENDENTE(I)*/ and x = :x /*PENDENTE(F)*/\norder by 1";
    const QString removido = "select * from t where 1=1\n/*PENDENTE(R) and x = ::x PENDENTE(R)*/\norder by 1";
    QTest::newRow("disable") << ativo << QStringList{"PENDENTE"} << false << removido;
    QTest::newRow("enable") << removido << QStringList{"PENDENTE"} << true << ativo;
    QTest::newRow("enable active changes nothing") << ativo << QStringList{"PENDENTE"} << true << ativo;
    QTest::newRow("absent name") << ativo << QStringList{"OUTRO"} << false << ativo;
    QTest::newRow("two blocks of one name")
        << "/*A(I)*/:a/*A(F)*/ x /*A(I)*/:b/*A(F)*/" << QStringList{"A"} << false
        << "/*A(R)::aA(R)*/ x /*A(R)::bA(R)*/";
    // AB begins with A, so a name must match up to its parenthesis.
    QTest::newRow("only the named block")
        << "/*A(I)*/:a/*A(F)*/ /*AB(I)*/:b/*AB(F)*/" << QStringList{"A"} << false
        << "/*A(R)::aA(R)*/ /*AB(I)*/:b/*AB(F)*/";
    QTest::newRow("several names in order")
        << "/*A(I)*/:a/*A(F)*/ /*B(I)*/:b/*B(F)*/" << QStringList{"A", "B"} << false
        << "/*A(R)::aA(R)*/ /*B(R)::bB(R)*/";
    // Enabling halves the colons: four become the two of the cast, two become the one of the
    // parameter.
    QTest::newRow("round trip keeps a cast")
        << "/*A(R) x::::numeric = ::p A(R)*/" << QStringList{"A"} << true << "/*A(I)*/ x::numeric = :p /*A(F)*/";
}

void TestLibraryRules::alternaBloco()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, nomes);
    QFETCH(bool, habilita);
    QFETCH(QString, esperado);
    QCOMPARE(AlternaBlocoSQLTexto(texto, nomes, habilita), esperado);
}

void TestLibraryRules::relogio_data()
{
    QTest::addColumn<qint64>("segundos");   // local minus server
    QTest::addColumn<bool>("divergente");
    QTest::newRow("same") << qint64(0) << false;
    // The limit itself is accepted in both directions: 10800 seconds pass, 10801 do not.
    QTest::newRow("exactly three hours ahead") << qint64(3 * 3600) << false;
    QTest::newRow("exactly three hours behind") << qint64(-3 * 3600) << false;
    QTest::newRow("one second beyond") << qint64(3 * 3600 + 1) << true;
    QTest::newRow("four hours behind") << qint64(-4 * 3600) << true;
    QTest::newRow("a day apart") << qint64(86400) << true;
}

void TestLibraryRules::relogio()
{
    QFETCH(qint64, segundos);
    QFETCH(bool, divergente);
    // A fixed time keeps the result independent of the machine's clock; only the difference
    // counts.
    const QDateTime servidor(QDate(2026, 12, 15), QTime(10, 0));
    // The server's time goes first and the local time second, so positive seconds put this machine
    // ahead.
    QCOMPARE(velta::relogioDivergente(servidor, servidor.addSecs(segundos)), divergente);
}

void TestLibraryRules::idioma_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("idioma");
    // Null, empty and non-numeric values all give 1; spaces around a number are ignored.
    QTest::newRow("missing") << QString() << 1;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("not a number") << "ES" << 1;
    QTest::newRow("spanish") << "2" << 2;
    QTest::newRow("english with spaces") << " 3 " << 3;
}

void TestLibraryRules::idioma()
{
    QFETCH(QString, valor);
    QFETCH(int, idioma);
    QCOMPARE(velta::idiomaDosParametros(valor), idioma);
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestLibraryRules)
#include "tst_library_rules.moc"
