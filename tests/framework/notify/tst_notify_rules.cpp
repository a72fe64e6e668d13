// The notification rules that need no database: the e-mail test, address
// lists, placeholders, size texts and key texts.
#include "framework/notify/NotifyRules.h"

#include <QtTest>

using namespace notify;

// Qt Test pairs each slot ending in _data with the slot named before that suffix and runs the
// latter once per row. divideEmails and textoChave have no table, so they run once.
class TestNotifyRules : public QObject {
    Q_OBJECT
private slots:
    // Runs before the first test, so text that follows the default locale does not change with the
    // regional settings of the machine. The size rows expect a point, as in "1.5 Kb".
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void emailValido_data();
    void emailValido();
    void divideEmails();
    void substituiVariavel_data();
    void substituiVariavel();
    void tamanhoFormatado_data();
    void tamanhoFormatado();
    void textoChave();
};

void TestNotifyRules::emailValido_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valido");
    QTest::newRow("comum") << "joao@empresa.com.br" << true;
    QTest::newRow("oito caracteres") << "a.b@c.de" << true;
    QTest::newRow("apóstrofo") << "o'brien@x.com" << true;
    QTest::newRow("sete caracteres") << "a@b.com" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("sem arroba") << "joaoempresa.com" << false;
    QTest::newRow("duas arrobas") << "a@b@empresa.com" << false;
    QTest::newRow("sem ponto") << "joao@empresacom" << false;
    QTest::newRow("começa com ponto") << ".joao@empresa.com" << false;
    QTest::newRow("termina com ponto") << "joao@empresa.com." << false;
    QTest::newRow("começa com arroba") << "@joaoempresa.com" << false;
    QTest::newRow("termina com arroba") << "joao.empresa.com@" << false;
    QTest::newRow("ponto antes da arroba") << "joao.@empresa.com" << false;
    QTest::newRow("ponto depois da arroba") << "joao@.empresa.com" << false;
    QTest::newRow("acento") << "joão@empresa.com" << false;
    QTest::newRow("cedilha maiúscula") << "JOÇA@EMPRESA.COM" << false;
    QTest::newRow("ponto e vírgula") << "jo;ao@empresa.com" << false;
    QTest::newRow("parêntese") << "jo(ao@empresa.com" << false;
    QTest::newRow("mais") << "a+b@empresa.com" << false;
    QTest::newRow("dois pontos") << "joao@empresa.com:25" << false;
    // This is the spacing tilde U+02DC, a character of its own and not the ASCII one.
    QTest::newRow("til solto") << QString::fromUtf8("jo˜ao@empresa.com") << false;
    QTest::newRow("sobrescrito") << QString::fromUtf8("joao@empresa.com²") << false;
    QTest::newRow("espaço no meio") << "jo ao@empresa.com" << false;
    // Written into a mail header, the part after the line break would start a line of its own, so
    // the whole text is refused.
    QTest::newRow("quebra de linha") << "joao@empresa.com\nBcc" << false;
    QTest::newRow("tabulação") << "joao\t@empresa.com" << false;
}

void TestNotifyRules::emailValido()
{
    QFETCH(QString, email);
    QFETCH(bool, valido);
    QCOMPARE(EmailValido(email), valido);
}

void TestNotifyRules::divideEmails()
{
    // The semicolon separates, and blanks and line breaks around each address are trimmed. The
    // closing semicolon leaves an empty fourth entry, so callers must expect empty strings in the
    // list.
    QCOMPARE(notify::divideEmails(" a@x.com; b@y.com ;\r\nc@z.com;"),
             (QStringList{"a@x.com", "b@y.com", "c@z.com", ""}));
    // A line break alone does not separate: at the end it is trimmed and adds no empty entry.
    QCOMPARE(notify::divideEmails("a@x.com\r\n"), QStringList{"a@x.com"});
}

void TestNotifyRules::substituiVariavel_data()
{
    QTest::addColumn<QStringList>("tags"); // placeholder, value, placeholder, value, ...
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("todas as ocorrências, sem caixa")
        << QStringList{"<NUMERO_PROCESSO>", "2026/15", "<Nome>", "ACME"}
        << "Processo <numero_processo> e <NUMERO_PROCESSO> para <NOME>."
        << "Processo 2026/15 e 2026/15 para ACME.";
    // Tags are applied one after the other on the result so far: "<A> <B>" becomes "<B> <B>", and
    // the second tag then turns both into "fim".
    QTest::newRow("na ordem das tags") << QStringList{"<A>", "<B>", "<B>", "fim"} << "<A> <B>"
                                       << "fim fim";
    QTest::newRow("placeholder desconhecido fica") << QStringList{"<A>", "1"} << "<A> <C>"
                                                   << "1 <C>";
    // An empty search text would match between all characters, so the rule has to skip that tag
    // and still apply the next one.
    QTest::newRow("placeholder vazio ignorado") << QStringList{"", "x", "<A>", "1"} << "ab<A>"
                                                << "ab1";
}

void TestNotifyRules::substituiVariavel()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    TEntidade entidade(1);
    // Takes the list two by two and keeps its order, which the chained row depends on. A last
    // placeholder without a value would be left out.
    for (int i = 0; i + 1 < tags.size(); i += 2)
        entidade.adicionarTag(tags[i], tags[i + 1]);
    QCOMPARE(SubstituiVariavelMensagem(entidade.ListaTags, texto), esperado);
}

void TestNotifyRules::tamanhoFormatado_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazio") << qint64(0) << "0 bytes";
    QTest::newRow("1 byte") << qint64(1) << "1 bytes";
    QTest::newRow("1024") << qint64(1024) << "1024 bytes";
    // A unit starts only above its limit: 1024 is still bytes, and 1025 / 1024 = 1.00098 shows as
    // "1 Kb" because no more than two decimals are kept. The same edge is tested at 1 MiB and 1
    // GiB.
    QTest::newRow("1025") << qint64(1025) << "1 Kb";
    QTest::newRow("1536") << qint64(1536) << "1.5 Kb";
    QTest::newRow("1 MiB ainda em Kb") << qint64(1048576) << "1024 Kb";
    QTest::newRow("1 MiB + 1") << qint64(1048577) << "1 Mb";
    QTest::newRow("2,25 MiB") << qint64(2359296) << "2.25 Mb";
    QTest::newRow("1 GiB ainda em Mb") << qint64(1073741824) << "1024 Mb";
    QTest::newRow("1 GiB + 1") << qint64(1073741825) << "1 Gb";
    // Does not fit in 32 bits, so it also shows that the size is calculated in 64 bits.
    QTest::newRow("3 GiB") << qint64(3221225472) << "3 Gb";
}

void TestNotifyRules::tamanhoFormatado()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, texto);
    // The namespace is needed here: without it the name would find this slot, which takes no
    // arguments.
    QCOMPARE(notify::tamanhoFormatado(bytes), texto);
}

void TestNotifyRules::textoChave()
{
    // A whole number held as a double must give all its digits, with neither exponent nor decimal
    // part.
    QCOMPARE(notify::textoChave(QVariant(2026000015.0)), QString("2026000015"));
    QCOMPARE(notify::textoChave(QVariant(12.5)), QString("12.5"));
    QCOMPARE(notify::textoChave(QVariant(7)), QString("7"));
    QCOMPARE(notify::textoChave(QVariant(QString("A-1"))), QString("A-1"));
}

QTEST_GUILESS_MAIN(TestNotifyRules)
#include "tst_notify_rules.moc"
