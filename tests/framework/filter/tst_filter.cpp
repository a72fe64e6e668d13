// The filter dialogs on the real server, driven through their widgets: the
// criterion editor with its operator buttons, sort lists and statement test,
// the hostile criteria it refuses without running anything, the condition
// table filter that rewrites the list's query, and the OK/Cancel frame.
#include "library/Abort.h"
#include "framework/filter/C_Filter.h"
#include "framework/filter/C_FiltroGlobal.h"
#include "framework/filter/C_FiltroGlobal2.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "db/db.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <optional>

using testsupport::ModalDriver;

namespace {

// The limit is a parameter of the list itself. With limite = 100, row 200 of filtro_item stays out
// and six of the seven rows remain, so a result that contains "Fora do Limite" means a filter lost
// the list's own parameter.
const QString inicial =
    QStringLiteral("SELECT codigo, nome, cidade, data FROM filtro_item WHERE codigo < :limite");
// Fixed start of the message shown for a refused criterion. The specific reason is appended after
// the last \r, which is why the tests compare with startsWith and not with equality.
const QString mensagemFiltro =
    QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");

// Walks the query from the first row to the end and collects nome in the order the server returned
// it, so the result can also check an ORDER BY. An empty result gives an empty list.
QStringList nomes(db::Query &q)
{
    QStringList lista;
    for (q.first(); !q.eof(); q.next())
        lista << q.field(QStringLiteral("nome")).asString();
    // Puts the cursor back on the first row, because the walk leaves it at the end and a caller
    // may still read fields from the query.
    q.first();
    return lista;
}

// Writes a PNG of the widget when VELTA_SNAPSHOT_DIR names a folder and does nothing otherwise.
// The result of save is not checked, so a missing folder does not fail a test.
void fotografa(QWidget *w, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("VELTA_SNAPSHOT_DIR");
    if (!pasta.isEmpty())
        w->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// Picks an item of a drop-down list with the keyboard, as a user does.
void escolhe(QComboBox *combo, const QString &texto)
{
    // Keys are used because QComboBox emits activated for a user's choice but not for
    // setCurrentText, and handlers tied to that signal would otherwise stay silent.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // The count bounds the loop: a text that is not in the list leaves the last item selected
    // instead of looping forever. The caller notices it only through its later comparisons.
    for (int i = 0; i < combo->count() && combo->currentText() != texto; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Makes the item with exactly this text the current one. QVERIFY2 returns from this helper only,
// so after a missing text the calling handler goes on with its next step, although the test is
// already marked as failed.
void selecionaItem(QListWidget *lista, const QString &texto)
{
    const auto achados = lista->findItems(texto, Qt::MatchExactly);
    QVERIFY2(!achados.isEmpty(), qPrintable(texto));
    lista->setCurrentItem(achados.first());
}

// Copies the texts in display order, so a comparison checks the sorting of the list as well as its
// content.
QStringList itens(QListWidget *lista)
{
    QStringList l;
    for (int i = 0; i < lista->count(); ++i)
        l << lista->item(i)->text();
    return l;
}

} // namespace

// Each test builds its own query and dialog, while the database, the session and the error list
// are shared. The dialogs run modally, so a test first hands its handlers to a ModalDriver, then
// calls Filtro, and compares what the handlers noted once Filtro has returned.
class TestFilter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls these four by name: the TestCase pair once around the whole run, init and
    // cleanup around each test function and each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void criterioVazioDevolveTudo();
    void criterios_data();
    void criterios();
    void valoresDiferentesMudamOTexto();
    void segundoFiltroSobreOPrimeiro();
    void listaFechadaDaAsColunas();
    void ordemDecrescenteERemocao();
    void ordemDeCliqueNoTitulo();
    void hostis_data();
    void hostis();
    void hostilNaTelaMantemODialogo();
    void ordemHostil();
    void servidorRecusa();
    void operadores_data();
    void operadores();
    void operadoresSemCampo();
    void limparERestaurar();
    void cancelaDevolveOTextoDaQuery();

    void filtro2SemLinhasTiraACondicao();
    void filtro2Linhas_data();
    void filtro2Linhas();
    void filtro2PelaTela();
    void filtro2EntreComDataMalformada();
    void filtro2ErroNoCriterio();
    void filtro2Cancela();

    void tfilter();

private:
    // The list query: the initial statement with its own parameter.
    std::unique_ptr<db::Query> lista();
    // As a list screen applies a filter: the dialog's statement and parameters.
    int aplica(db::Query &q, const QString &sql, const QList<ParametroFiltro> &valores);
    // Runs TF_FiltroGlobal without showing it and returns the statement it builds. The parameter
    // values go to valores when that is not null. A refused criterion leaves through velta::Abort,
    // and valores is then left untouched.
    QString filtroOculto(const QString &criterio, const QString &extra = {}, const QString &ordem = {},
                         QList<ParametroFiltro> *valores = nullptr);
    // The list of TF_FiltroGlobal2 with its markers.
    std::unique_ptr<db::Query> lista2(const QString &condicao = {});
    // Fills the dialog's condition table, one row per text line, before Filtro is called.
    void criterios2(TF_FiltroGlobal2 &d, const QStringList &linhas);
    // Tells whether a criterion had an effect on the server: 3 means untouched, -1 that the
    // sequence was advanced, and another number that rows were lost or added.
    int canario();

    // Name of the database made for this run, needed for the administrator's script and for the
    // session.
    QString m_db;
    std::optional<testsupport::BuyerSession> m_sessao;
    // Texts collected through m_escapados, emptied before each test. It is declared before
    // m_escapados, so it outlives the object that was given it.
    QStringList m_erros;
    std::optional<testsupport::EscapedErrors> m_escapados;
};

// Creates the tables as administrator and then opens the buyer's session. The tests only read
// filtro_item, so its rows can be shared by all of them without being restored.
void TestFilter::initTestCase()
{
    m_db = testsupport::freshDatabase(QStringLiteral("filter"));
    // The rows are chosen for their edges: 4 has no date, 2 has a time of day, 5 has an apostrophe
    // in the name, 1 and 12 both begin with the digit 1, and 200 lies above the list's limit.
    // Changing one row shifts the expected counts in several data tables below.
    testsupport::adminExec(m_db, R"(
        CREATE TABLE public.filtro_item (codigo numeric PRIMARY KEY, nome varchar(40), cidade varchar(40),
                                         data timestamp(0));
        INSERT INTO public.filtro_item VALUES
          (1, 'Parafuso Sextavado', 'Curitiba', '2024-01-10'),
          (2, 'Porca Sextavada', 'Curitiba', '2024-02-15 10:30'),
          (3, 'Arruela Lisa', 'Joinville', '2024-03-20'),
          (4, 'Parafuso Allen', 'Blumenau', NULL),
          (5, 'O''Brien Chave', 'Joinville', '2024-01-31'),
          (12, 'Chave de Fenda', 'Curitiba', '2024-05-01'),
          (200, 'Fora do Limite', 'Curitiba', '2024-01-01');
        GRANT SELECT ON public.filtro_item TO velta_user;
        -- Rows a successful injection could destroy: the buyer may write them.
        CREATE TABLE public.canario (n int);
        INSERT INTO public.canario VALUES (1), (2), (3);
        GRANT ALL ON public.canario TO velta_user;
        -- A call with a side effect that a criterion pasted as SQL would make.
        CREATE SEQUENCE public.canario_seq;
        GRANT ALL ON public.canario_seq TO velta_user;)");
    m_sessao.emplace(m_db);
    m_escapados.emplace(m_erros);
}

void TestFilter::cleanupTestCase()
{
    // Released in the reverse order of their creation, so the error collector is gone before the
    // session it was set up after.
    m_escapados.reset();
    m_sessao.reset();
}

// Resets the shared counter and list, so that a window problem or an error text left by one test
// is not charged to the next.
void TestFilter::init()
{
    m_erros.clear();
    ModalDriver::problems() = 0;
}

void TestFilter::cleanup()
{
    // No window the test did not expect, none left open until the time-out.
    QCOMPARE(ModalDriver::problems(), 0);
}

// is_called is false on a new sequence and turns true with the first nextval. PostgreSQL does not
// undo that on rollback, so even a call inside a transaction that was rolled back is noticed.
// Nothing here resets the sequence, so after one such call later checks return -1 too.
int TestFilter::canario()
{
    // Rows left, or -1 once the sequence has been advanced.
    if (Database1().scalar(QStringLiteral("SELECT is_called FROM canario_seq")).toBool())
        return -1;
    return Database1().scalar(QStringLiteral("SELECT count(*) FROM canario")).toInt();
}

// Returns a fresh, open list query with six rows. The caller owns it and may change its statement
// without touching another test.
std::unique_ptr<db::Query> TestFilter::lista()
{
    auto q = std::make_unique<db::Query>(Database1());
    q->name = QStringLiteral("MainTable");
    q->setSql(inicial);
    q->param(QStringLiteral("limite")).setAsFloat(100);
    q->open();
    return q;
}

// The values are assigned after setSql, because they belong to the parameters of the new
// statement, and before open, which sends them. Returns the number of rows.
int TestFilter::aplica(db::Query &q, const QString &sql, const QList<ParametroFiltro> &valores)
{
    q.setSql(sql);
    TF_FiltroGlobal::AplicaParametros(q, valores);
    q.open();
    return q.recordCount();
}

QString TestFilter::filtroOculto(const QString &criterio, const QString &extra, const QString &ordem,
                                 QList<ParametroFiltro> *valores)
{
    // The query has to exist before the dialog runs, since Filtro takes it as its argument. It
    // holds the unfiltered list.
    auto q = lista();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    d.CONDICAO_EXTRA = extra;
    d.MemoWhere->setPlainText(criterio);
    d.SetOrdemSelecionada(ordem);
    // The second argument keeps the dialog hidden, so no handler is needed for a good criterion. A
    // refused one still opens a message box, and the test must then have a ModalDriver ready.
    const QString sql = d.Filtro(*q, true);
    // Copied here because the dialog, which owns the list, is destroyed when this method returns.
    if (valores)
        *valores = d.ParametersValues;
    return sql;
}

// Without a criterion the initial statement is still wrapped as a sub-select X, and limite is the
// one parameter handed on.
void TestFilter::criterioVazioDevolveTudo()
{
    QList<ParametroFiltro> valores;
    const QString sql = filtroOculto(QString(), QString(), QString(), &valores);
    QCOMPARE(sql, QStringLiteral("SELECT * FROM ( ") + inicial + QStringLiteral("\n) X"));
    QCOMPARE(valores.size(), 1);
    QCOMPARE(valores[0].nome, QStringLiteral("limite"));
    auto q = lista();
    QCOMPARE(aplica(*q, sql, valores), 6);

    // The same through the shown dialog and its OK button.
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    ModalDriver m({[&](QWidget *) { d.B_OK->click(); }});
    // q already holds the wrapped statement from aplica. The equal result shows that the dialog
    // wraps SQL_MAINTABLE again and not the current text of the query, which would give two
    // levels.
    QCOMPARE(d.Filtro(*q), sql);
    QCOMPARE(d.ParametersCount, 1);
}

// extra is the condition set by the program and is combined with the typed one. An empty ordem
// means that no order is asked for, and the test then compares the names as sets.
void TestFilter::criterios_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("ordem");
    QTest::addColumn<QStringList>("esperado");

    // Rows 3 and 5 are in Joinville; sorted by nome, "Arruela" comes before "O'Brien".
    QTest::newRow("igual") << "\"cidade\" = 'Joinville'"
                           << ""
                           << "nome" << QStringList{"Arruela Lisa", "O'Brien Chave"};
    // Unquoted column names are accepted too. 'Para%' matches rows 1 and 4, and codigo > 1 leaves
    // row 4.
    QTest::newRow("like e numero, nomes sem aspas") << "nome like 'Para%' AND codigo > 1"
                                                    << ""
                                                    << "" << QStringList{"Parafuso Allen"};
    // Both ends belong to the period: row 1 is from 10 January and row 5 from 31 January. Row 200,
    // from 1 January, would match as well but is held back by the limit.
    QTest::newRow("periodo de datas")
        << " \"data\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND TO_DATE('31/01/2024', 'DD-MM-YYYY')"
        << ""
        << "nome desc" << QStringList{"Parafuso Sextavado", "O'Brien Chave"};
    // The parentheses matter: the bracket gives rows 3, 12 and 4 (the one without a date), and the
    // negation then removes 3.
    QTest::newRow("in, or, is null, parenteses")
        << "(\"codigo\" in (3, 12) or \"data\" is null) and not \"codigo\" = 3"
        << ""
        << "codigo" << QStringList{"Parafuso Allen", "Chave de Fenda"};
    // Curitiba gives rows 1, 2 and 12, and the program's condition takes 1 away. The user's text
    // cannot replace that condition, only narrow the result further.
    QTest::newRow("com a condicao do programa")
        << "\"cidade\" = 'Curitiba'"
        << "codigo <> 1"
        << "codigo" << QStringList{"Porca Sextavada", "Chave de Fenda"};
    QTest::newRow("so a condicao do programa") << ""
                                               << "codigo = 3"
                                               << "" << QStringList{"Arruela Lisa"};
    QTest::newRow("aspas no valor") << "\"nome\" like 'O''B%'"
                                    << ""
                                    << "" << QStringList{"O'Brien Chave"};
    // PostgreSQL has no LIKE for numeric, so this passes only if the column is turned into text on
    // the way. '1%' then matches 1 and 12.
    QTest::newRow("like em numero") << "\"codigo\" like '1%'"
                                    << ""
                                    << "codigo" << QStringList{"Parafuso Sextavado", "Chave de Fenda"};
    // The doubled apostrophe keeps everything up to the last quote inside one literal. No name
    // equals that text, so the result is empty and canario keeps its rows.
    QTest::newRow("sql no valor e so texto") << "\"nome\" = 'x''; delete from canario; --'"
                                             << ""
                                             << "" << QStringList();
}

void TestFilter::criterios()
{
    QFETCH(QString, criterio);
    QFETCH(QString, extra);
    QFETCH(QString, ordem);
    QFETCH(QStringList, esperado);
    QList<ParametroFiltro> valores;
    const QString sql = filtroOculto(criterio, extra, ordem, &valores);
    auto q = lista();
    aplica(*q, sql, valores);
    QStringList obtidos = nomes(*q);
    // Without ORDER BY the server may return the rows in any order, so both sides are sorted. With
    // an order given, the sequence itself is under test and must not be touched.
    if (ordem.isEmpty()) {
        obtidos.sort();
        esperado.sort();
    }
    QCOMPARE(obtidos, esperado);
    QCOMPARE(canario(), 3);
}

void TestFilter::valoresDiferentesMudamOTexto()
{
    // List screens reopen only when the text changes.
    const QString a = filtroOculto(QStringLiteral("\"codigo\" = 1"));
    // Two blanks instead of one give the same statement, so spacing alone does not make a list
    // reopen.
    QCOMPARE(filtroOculto(QStringLiteral("\"codigo\" =  1")), a);
    // The comparison ignores case, as a screen might do. Values 1 and 2 must show up in the text
    // itself, not just in the parameter list, or the second filter would look like no change.
    QVERIFY(filtroOculto(QStringLiteral("\"codigo\" = 2")).compare(a, Qt::CaseInsensitive) != 0);
    // The harder case: 'x' and 'X' differ only in case, yet the statements must still differ when
    // case is ignored.
    QVERIFY(filtroOculto(QStringLiteral("\"cidade\" = 'x'"))
                .compare(filtroOculto(QStringLiteral("\"cidade\" = 'X'")), Qt::CaseInsensitive) != 0);
}

void TestFilter::segundoFiltroSobreOPrimeiro()
{
    // As a list screen filters twice: the second wraps the initial statement
    // again, and the literals of the first are not handed on.
    auto q = lista();
    // In the second pass q still holds the first filter's statement and values. If they were
    // carried over, codigo = 3 and codigo in (1, 2) together would leave no row.
    for (const char *criterio : {"\"codigo\" = 3", "\"codigo\" in (1, 2)"}) {
        TF_FiltroGlobal d;
        d.SQL_MAINTABLE = inicial;
        d.MemoWhere->setPlainText(QString::fromLatin1(criterio));
        aplica(*q, d.Filtro(*q, true), d.ParametersValues);
        QStringList nomesDosParametros;
        for (const ParametroFiltro &p : std::as_const(d.ParametersValues))
            nomesDosParametros << p.nome;
        // removeDuplicates returns how many names it dropped, so 0 means that limite and the
        // parameters added for the literals have distinct names.
        QCOMPARE(nomesDosParametros.removeDuplicates(), 0);
        QCOMPARE(d.ParametersCount, int(d.ParametersValues.size()));
    }
    QCOMPARE(nomes(*q), (QStringList{"Parafuso Sextavado", "Porca Sextavada"}));
    // One wrapper after two filters: the levels do not pile up with repeated use.
    QCOMPARE(q->sqlText().count(QStringLiteral("SELECT * FROM (")), 1);
}

void TestFilter::listaFechadaDaAsColunas()
{
    // A list whose reopen failed is closed: the initial statement tells the columns.
    auto q = lista();
    q->close();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    d.MemoWhere->setPlainText(QStringLiteral("\"cidade\" = 'Blumenau'"));
    const QString sql = d.Filtro(*q, true);
    // The names are in alphabetical order, not in that of the SELECT, which is codigo, nome,
    // cidade, data. The list is filled even though the dialog was never shown.
    QCOMPARE(itens(d.ListFieldWhere), (QStringList{"cidade", "codigo", "data", "nome"}));
    QCOMPARE(aplica(*q, sql, d.ParametersValues), 1);
}

// Chooses two sort fields on the second tab, checks the clause they give, then loads the saved
// order into a second dialog and removes one of them.
void TestFilter::ordemDecrescenteERemocao()
{
    auto q = lista();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    QStringList disponiveis, escolhidas, aposRemover, escolhidasAposRemover;
    // The handler runs inside the modal loop of Filtro and only notes what it sees. A QVERIFY in
    // it would leave the lambda alone, not the test, and could keep the dialog open.
    ModalDriver m({[&](QWidget *) {
        d.PageControl1->setCurrentWidget(d.TabSheet2);
        disponiveis = itens(d.ListFieldOrder);
        selecionaItem(d.ListFieldOrder, QStringLiteral("nome"));
        // The box is read at the moment of B_adiciona, so it must be ticked before the first click
        // and cleared before the second; otherwise codigo would be descending too.
        d.ckDesc->setChecked(true);
        d.B_adiciona->click();
        d.ckDesc->setChecked(false);
        selecionaItem(d.ListFieldOrder, QStringLiteral("codigo"));
        d.B_adiciona->click();
        escolhidas = itens(d.ListFieldOrderSelect);
        fotografa(&d, QStringLiteral("F_FiltroGlobal_Classificacao"));
        d.B_OK->click();
    }});
    const QString sql = d.Filtro(*q);
    QVERIFY(m.finished());
    QCOMPARE(disponiveis, (QStringList{"cidade", "codigo", "data", "nome"}));
    QCOMPARE(escolhidas, (QStringList{"nome desc", "codigo"}));
    // The list shows "nome desc" as one item, but in the clause only the field name is quoted.
    // With desc inside the quotes, the server would look for a column of that name.
    QVERIFY2(sql.endsWith(QStringLiteral("/* Clausula ORDER BY */ order by \"nome\" desc, \"codigo\"")),
             qPrintable(sql));
    // The saved form separates items by commas and quotes the one that contains a blank, so that
    // "nome desc" is read back as a single item.
    QCOMPARE(d.OrdemSelecionada(), QStringLiteral("\"nome desc\",codigo"));
    aplica(*q, sql, d.ParametersValues);
    // In descending order "Porca" comes first, ahead of the two names that begin with "Parafuso".
    QCOMPARE(nomes(*q).first(), QStringLiteral("Porca Sextavada"));

    // Removing the descending item gives the plain name back.
    TF_FiltroGlobal d2;
    d2.SQL_MAINTABLE = inicial;
    d2.SetOrdemSelecionada(d.OrdemSelecionada());
    ModalDriver m2({[&](QWidget *) {
        selecionaItem(d2.ListFieldOrderSelect, QStringLiteral("nome desc"));
        d2.B_Remove->click();
        aposRemover = itens(d2.ListFieldOrder);
        escolhidasAposRemover = itens(d2.ListFieldOrderSelect);
        d2.B_OK->click();
    }});
    const QString sql2 = d2.Filtro(*q);
    // nome returns without its desc suffix and in its alphabetical place. codigo is still chosen
    // and therefore does not appear here.
    QCOMPARE(aposRemover, (QStringList{"cidade", "data", "nome"}));
    QCOMPARE(escolhidasAposRemover, QStringList{"codigo"});
    QVERIFY(sql2.endsWith(QStringLiteral("order by \"codigo\"")));
}

void TestFilter::ordemDeCliqueNoTitulo()
{
    // A title click of a list screen leaves the quoted field name as the sort list.
    QList<ParametroFiltro> valores;
    // The quotes are taken as part of the list format, so "cidade" is recognised as the field
    // cidade and quoted once in the clause.
    const QString sql = filtroOculto(QString(), QString(), QStringLiteral("\"cidade\""), &valores);
    QVERIFY(sql.endsWith(QStringLiteral("order by \"cidade\"")));
    auto q = lista();
    aplica(*q, sql, valores);
    // aplica leaves the query on its first row, and Blumenau is the first of the three cities in
    // alphabetical order.
    QCOMPARE(q->field(QStringLiteral("cidade")).asString(), QStringLiteral("Blumenau"));
}

// Each row must be refused before it has an effect. Together they cover second statements,
// comments, sub-selects, function calls, unknown columns, and quoting or cast forms outside the
// plain criterion syntax.
void TestFilter::hostis_data()
{
    QTest::addColumn<QString>("criterio");
    QTest::newRow("instrucao empilhada") << "\"codigo\" = 1; DELETE FROM canario";
    QTest::newRow("empilhada apos aspas") << "\"nome\" = 'x'; DELETE FROM canario; --'";
    QTest::newRow("comentario de linha") << "\"codigo\" = 1 -- resto";
    QTest::newRow("comentario de bloco") << "\"codigo\" = 1 /* resto */";
    // It closes a parenthesis early and opens another at its end, using the wrapper's alias X. The
    // numbers of opening and closing signs match, so counting them is not enough to refuse it.
    QTest::newRow("fecha o parentese") << "1 = 1) X; DELETE FROM canario; SELECT * FROM (SELECT 1";
    QTest::newRow("sub-select") << "\"codigo\" in (SELECT n FROM canario)";
    QTest::newRow("exists") << "exists (select 1 from canario)";
    QTest::newRow("funcao") << "\"nome\" = upper('x')";
    QTest::newRow("funcao com efeito") << "\"codigo\" <> nextval('canario_seq')";
    QTest::newRow("funcao com efeito em sub-select") << "\"codigo\" in (select nextval('canario_seq'))";
    // If this ran, the server would be held for three seconds, which the time check in hostis
    // would notice.
    QTest::newRow("pg_sleep") << "pg_sleep(3) IS NULL";
    QTest::newRow("pg_sleep como valor") << "\"codigo\" = pg_sleep(3)";
    QTest::newRow("aspas desequilibradas") << "\"nome\" = 'x";
    QTest::newRow("coluna desconhecida") << "\"senha\" = 'x'";
    // ctid exists in every PostgreSQL table although the list does not select it. Columns must
    // come from the list's fields, not from what the server would accept.
    QTest::newRow("coluna de sistema") << "ctid IS NOT NULL";
    QTest::newRow("aspas de dolar") << "\"nome\" = $$x$$";
    QTest::newRow("dolar com etiqueta") << "\"nome\" = $t$x$t$";
    QTest::newRow("conversao") << "\"codigo\"::text = '1'";
    QTest::newRow("union") << "\"codigo\" = 1 UNION SELECT n, 'a', 'b', null FROM canario";
    // The semicolon is inside a quoted name, so this is an unknown column and not a second
    // statement. It is refused all the same.
    QTest::newRow("ponto e virgula no nome") << "\"codigo;DELETE FROM canario\" = 1";
    // limite is a real parameter of the list, but a criterion may not refer to it.
    QTest::newRow("parametro") << "\"codigo\" = :limite";
    // In an E string the backslash escapes the next quote, so the server sees a complete literal.
    // A reader that knows only doubled quotes would find the end in another place.
    QTest::newRow("barra invertida") << "\"nome\" = E'\\''";
}

void TestFilter::hostis()
{
    QFETCH(QString, criterio);
    // Accepts the one message box that a refusal opens. It must exist before filtroOculto is
    // called, because the call does not return until the box is closed.
    ModalDriver m({ModalDriver::accept()});
    QElapsedTimer relogio;
    relogio.start();
    bool abortou = false;
    try {
        filtroOculto(criterio);
    } catch (const velta::Abort &) {
        abortou = true;
    }
    QVERIFY(abortou);
    // The limit lies below the three seconds of pg_sleep(3), with room left for building the
    // dialog and the query.
    QVERIFY(relogio.elapsed() < 2500); // pg_sleep never ran
    QCOMPARE(m.messages.size(), 1);
    QVERIFY2(m.messages[0].startsWith(mensagemFiltro), qPrintable(m.messages[0]));
    QVERIFY(m.messages[0].size() > mensagemFiltro.size()); // the reason follows
    QCOMPARE(canario(), 3);
}

// On the shown dialog a refused criterion does not throw: the message appears, the dialog stays
// open with the text, and the user may correct it or cancel.
void TestFilter::hostilNaTelaMantemODialogo()
{
    auto q = lista();
    const QString antes = q->sqlText();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    bool aberto = false;
    // The handlers nest: the click on B_OK opens the box, the second handler closes it, and only
    // then does the first one go on and read isVisible.
    ModalDriver m({[&](QWidget *) {
                       d.MemoWhere->setPlainText(QStringLiteral("\"codigo\" = 1; DELETE FROM canario"));
                       d.B_OK->click(); // the message box below, then back here
                       aberto = d.isVisible();
                       d.B_Cancela->click();
                   },
                   [](QWidget *caixa) {
                       fotografa(caixa, QStringLiteral("ErroNoFiltro"));
                       static_cast<QDialog *>(caixa)->accept();
                   }});
    // After the refusal and the cancel, Filtro returns the text the query had before.
    QCOMPARE(d.Filtro(*q), antes);
    QVERIFY(aberto);
    QCOMPARE(m.seen, (QStringList{"F_FiltroGlobal", "MessageDlg"}));
    QVERIFY(m.messages[0].startsWith(mensagemFiltro));
    QCOMPARE(canario(), 3);
}

// The sort list is checked against the known fields as well. The whole item, semicolon included,
// is taken as one field name and is not found.
void TestFilter::ordemHostil()
{
    ModalDriver m({ModalDriver::accept()});
    QVERIFY_THROWS_EXCEPTION(velta::Abort,
                             filtroOculto(QString(), QString(), QStringLiteral("nome;DELETE FROM canario")));
    QCOMPARE(m.messages.size(), 1);
    QVERIFY(m.messages[0].startsWith(mensagemFiltro + QStringLiteral("Campo de classificação desconhecido")));
    QCOMPARE(canario(), 3);
}

void TestFilter::servidorRecusa()
{
    // Well formed, but the server cannot compare a number with this text.
    ModalDriver m({ModalDriver::accept()});
    QVERIFY_THROWS_EXCEPTION(velta::Abort, filtroOculto(QStringLiteral("\"codigo\" = 'abc'")));
    QCOMPARE(m.messages.size(), 1);
    QVERIFY(m.messages[0].startsWith(mensagemFiltro));
    // The type name comes from the server's own error, which shows that the statement was tried
    // there before Filtro returned and that the reason reaches the user.
    QVERIFY2(m.messages[0].contains(QStringLiteral("numeric")), qPrintable(m.messages[0]));
}

// respostas holds one answer for each input box the button opens: two for a period, none for
// connectors and parentheses. The row counts refer to the six rows below the limit.
void TestFilter::operadores_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QStringList>("respostas");
    QTest::addColumn<QString>("memo"); // what the memo reads afterwards
    QTest::addColumn<int>("linhas");   // rows of the filter; -1 when the memo is no criterion

    QTest::newRow("igual texto") << "nome"
                                 << "B_Igual" << QStringList{"Arruela Lisa"} << " \"nome\" = 'Arruela Lisa'"
                                 << 1;
    // The apostrophe is typed once and doubled by the dialog, so the user need not know SQL
    // quoting.
    QTest::newRow("aspas no texto") << "nome"
                                    << "B_Igual" << QStringList{"O'Brien Chave"}
                                    << " \"nome\" = 'O''Brien Chave'" << 1;
    // Numbers go into the memo without quotes, unlike texts and dates. Five of the six rows differ
    // from 1.
    QTest::newRow("diferente numero") << "codigo"
                                      << "B_Diferente" << QStringList{"1"} << " \"codigo\" <> 1" << 5;
    QTest::newRow("menor") << "codigo"
                           << "B_Menor" << QStringList{"3"} << " \"codigo\" < 3" << 2;
    QTest::newRow("maior") << "codigo"
                           << "B_Maior" << QStringList{"4"} << " \"codigo\" > 4" << 2;
    QTest::newRow("menor ou igual") << "codigo"
                                    << "B_MenorIgual" << QStringList{"3"} << " \"codigo\" <= 3" << 3;
    // Rows 3 (20 March) and 12 (1 May) qualify. Row 4 has no date, and a comparison with NULL does
    // not select it.
    QTest::newRow("maior ou igual data") << "data"
                                         << "B_MaiorIgual" << QStringList{"01/03/2024"}
                                         << " \"data\" >= TO_DATE('01/03/2024', 'DD-MM-YYYY')" << 2;
    // The blanks around the answer are removed before the % is added; otherwise no name would
    // match.
    QTest::newRow("iniciado por") << "nome"
                                  << "B_Iniciado" << QStringList{" Para "} << " \"nome\" like 'Para%'" << 2;
    // No row matches, because LIKE distinguishes case and the names are written with "Sext".
    QTest::newRow("contendo") << "nome"
                              << "B_Contendo" << QStringList{"sext"} << " \"nome\" like '%sext%'" << 0;
    QTest::newRow("finalizado por") << "cidade"
                                    << "B_Finalizado" << QStringList{"ville"} << " \"cidade\" like '%ville'"
                                    << 2;
    QTest::newRow("periodo") << "codigo"
                             << "B_Periodo" << QStringList{"2", "4"} << " \"codigo\" BETWEEN 2 AND 4" << 3;
    QTest::newRow("periodo de datas") << "data"
                                      << "B_Periodo" << QStringList{"01/01/2024", "31/01/2024"}
                                      << " \"data\" BETWEEN TO_DATE('01/01/2024', 'DD-MM-YYYY') AND "
                                         "TO_DATE('31/01/2024', 'DD-MM-YYYY')"
                                      << 2;
    // An empty answer adds nothing to the memo, so OK returns the unfiltered six rows.
    QTest::newRow("resposta vazia") << "nome"
                                    << "B_Igual" << QStringList{""} << "" << 6;
    // 31 February has the right form but is no date. The memo stays empty and a message is shown,
    // which operadores expects for this row.
    QTest::newRow("data invalida") << "data"
                                   << "B_Igual" << QStringList{"31/02/2024"} << "" << 6;
    // The connectors and parentheses insert fixed text with blanks around it. Alone they are no
    // valid criterion, so the test cancels the dialog instead of pressing OK.
    QTest::newRow("e") << "nome"
                       << "B_E" << QStringList() << " AND " << -1;
    QTest::newRow("ou") << "nome"
                        << "B_OU" << QStringList() << " OR " << -1;
    QTest::newRow("abre") << "nome"
                          << "B_AbreParenteses" << QStringList() << " ( " << -1;
    QTest::newRow("fecha") << "nome"
                           << "B_FechaParenteses" << QStringList() << " ) " << -1;
}

void TestFilter::operadores()
{
    QFETCH(QString, campo);
    QFETCH(QString, botao);
    QFETCH(QStringList, respostas);
    QFETCH(QString, memo);
    QFETCH(int, linhas);

    auto q = lista();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    QString lido;
    QStringList titulos;
    ModalDriver m({[&](QWidget *) {
                       selecionaItem(d.ListFieldWhere, campo);
                       // The button is looked up by its object name, which lets one test body
                       // serve each operator. The click returns after the input boxes have been
                       // answered.
                       d.findChild<QPushButton *>(botao)->click();
                       lido = d.MemoWhere->toPlainText();
                       if (botao == QLatin1String("B_MaiorIgual") && respostas.size() == 1)
                           fotografa(&d, QStringLiteral("F_FiltroGlobal"));
                       if (linhas < 0)
                           d.B_Cancela->click();
                       else
                           d.B_OK->click();
                   },
                   ModalDriver::enter(respostas.value(0)), ModalDriver::enter(respostas.value(1)),
                   ModalDriver::accept()});
    const QString sql = d.Filtro(*q);
    QCOMPARE(lido, memo);
    if (linhas >= 0)
        QCOMPARE(aplica(*q, sql, d.ParametersValues), linhas);
    // The boxes asked, and the date message when the date did not convert.
    QStringList esperados{"F_FiltroGlobal"};
    // One box for each answer, so a button that asks too often or not at all fails here even when
    // the memo is right.
    for (int i = 0; i < respostas.size(); ++i)
        esperados << "InputBox";
    if (QTest::currentDataTag() == QLatin1String("data invalida")) {
        esperados << "MessageDlg";
        QCOMPARE(m.messages.value(0), QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
    }
    QCOMPARE(m.seen, esperados);
}

void TestFilter::operadoresSemCampo()
{
    auto q = lista();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    // The question mark shows that the handler ran: the memo is expected to be empty, and a
    // variable left empty from the start would prove nothing.
    QString memo = QStringLiteral("?");
    ModalDriver m({[&](QWidget *) {
                       d.ListFieldWhere->clearSelection();
                       // Clears the current item as well, since in a QListWidget it is kept apart
                       // from the selection.
                       d.ListFieldWhere->setCurrentItem(nullptr);
                       d.B_Igual->click();    // asks the value, then refuses
                       d.B_Contendo->click(); // refuses before asking
                       d.B_Periodo->click();  // refuses before asking
                       memo = d.MemoWhere->toPlainText();
                       d.B_Cancela->click();
                   },
                   ModalDriver::enter(QStringLiteral("1")), ModalDriver::accept(), ModalDriver::accept()});
    d.Filtro(*q);
    QCOMPARE(memo, QString());
    QCOMPARE(m.seen, (QStringList{"F_FiltroGlobal", "InputBox", "MessageDlg", "MessageDlg"}));
    QCOMPARE(m.messages, (QStringList{"Selecione um campo disponível!", "Selecione um campo disponível!"}));
    // B_Igual reports the missing field by another route than the other two buttons: its text
    // arrives in m_erros and not in a message box.
    QCOMPARE(m_erros, QStringList{"Nenhum campo foi selecionado !"});
}

// SpeedButton1 empties the memo, and SpeedButton2 brings back the text it held when the dialog was
// opened.
void TestFilter::limparERestaurar()
{
    auto q = lista();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    d.MemoWhere->setPlainText(QStringLiteral("\"codigo\" = 1"));
    QString limpo = QStringLiteral("?"), restaurado;
    ModalDriver m({[&](QWidget *) {
        d.SpeedButton1->click();
        limpo = d.MemoWhere->toPlainText();
        d.SpeedButton2->click();
        restaurado = d.MemoWhere->toPlainText();
        d.B_Cancela->click();
    }});
    d.Filtro(*q);
    QCOMPARE(limpo, QString());
    QCOMPARE(restaurado, QStringLiteral("\"codigo\" = 1"));
}

void TestFilter::cancelaDevolveOTextoDaQuery()
{
    auto q = lista();
    const QString antes = q->sqlText();
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = inicial;
    d.MemoWhere->setPlainText(QStringLiteral("\"codigo\" = 1"));
    // Escape must act like the cancel button: the typed criterion is dropped, and the query stays
    // open with its text and rows unchanged.
    ModalDriver m({[&](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }});
    QCOMPARE(d.Filtro(*q), antes);
    QVERIFY(q->active());
    QCOMPARE(q->recordCount(), 6);
}

// ---------------------------------------------------------------------------

std::unique_ptr<db::Query> TestFilter::lista2(const QString &condicao)
{
    auto q = std::make_unique<db::Query>(Database1());
    q->name = QStringLiteral("MainTable");
    // The two comments in the statement are markers on lines of their own. The condition stands
    // between them, and the filter replaces that part while the sub-select above and the order
    // below stay as they are.
    QStringList linhas{QStringLiteral("SELECT * FROM (") + inicial + QStringLiteral(") X"),
                       QStringLiteral("/* Clausula WHERE */")};
    // With a condition the list starts out already filtered, which lets a test see whether that
    // condition was removed, replaced or kept.
    if (!condicao.isEmpty())
        linhas << QStringLiteral("WHERE ") + condicao;
    linhas << QStringLiteral("/* Clausula ORDER BY */") << QStringLiteral("ORDER BY codigo");
    q->setSqlLines(linhas);
    q->param(QStringLiteral("limite")).setAsFloat(100);
    q->open();
    return q;
}

// As a list screen hands over its remembered criteria: conector|campo|operador|valor1|valor2.
void TestFilter::criterios2(TF_FiltroGlobal2 &d, const QStringList &linhas)
{
    db::Query &c = *d.Q_Criterio;
    // Reopened so that the rows are appended to a freshly opened table.
    c.close();
    c.open();
    for (const QString &l : linhas) {
        // A line needs at least four bars, because five parts are read by position. The final bar
        // after a single value supplies the empty valor2; a part beyond the fifth is ignored. A
        // value cannot itself contain a bar.
        const QStringList v = l.split(QLatin1Char('|'));
        c.append();
        for (int i = 0; i < 5; ++i)
            c.field(i).setValue(v[i]);
        c.post();
    }
}

// OK with an empty condition table removes the existing condition. Unlike TF_FiltroGlobal, which
// returns a statement, this dialog rewrites and reopens the query itself: two rows for Joinville
// become six.
void TestFilter::filtro2SemLinhasTiraACondicao()
{
    auto q = lista2(QStringLiteral("cidade = 'Joinville'"));
    QCOMPARE(q->recordCount(), 2);
    TF_FiltroGlobal2 d;
    ModalDriver m({[&](QWidget *) { d.B_OK->click(); }});
    d.Filtro(*q);
    QVERIFY(d.OK);
    QVERIFY(q->active());
    QCOMPARE(q->recordCount(), 6);
    QVERIFY(!q->sqlText().contains(QStringLiteral("Joinville")));
    QVERIFY(q->sqlText().endsWith(QStringLiteral("/* Clausula ORDER BY */\nORDER BY codigo")));
}

void TestFilter::filtro2Linhas_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("esperado"); // in codigo order
    QTest::newRow("igual") << QStringList{"E|cidade|IGUAL|Curitiba|"}
                           << QStringList{"Parafuso Sextavado", "Porca Sextavada", "Chave de Fenda"};
    QTest::newRow("entre datas") << QStringList{"E|data|ENTRE|01/01/2024|31/01/2024|"}
                                 << QStringList{"Parafuso Sextavado", "O'Brien Chave"};
    // The items of a DENTRO list are separated by commas, and the blanks around them do not
    // matter.
    QTest::newRow("dentro numeros") << QStringList{"E|codigo|DENTRO| 1, 12 |"}
                                    << QStringList{"Parafuso Sextavado", "Chave de Fenda"};
    // Items with and without quotes may be mixed. Joinville gives rows 3 and 5, Blumenau row 4,
    // hence the order 3, 4, 5.
    QTest::newRow("dentro textos com aspas")
        << QStringList{"E|cidade|DENTRO|'Joinville', Blumenau|"}
        << QStringList{"Arruela Lisa", "Parafuso Allen", "O'Brien Chave"};
    QTest::newRow("nulo") << QStringList{"E|data|NULO||"} << QStringList{"Parafuso Allen"};
    QTest::newRow("contendo e ou") << QStringList{"E|nome|CONTENDO|Sextav|", "OU|codigo|MAIOR IGUAL|12|"}
                                   << QStringList{"Parafuso Sextavado", "Porca Sextavada", "Chave de Fenda"};
    // The connector of the first line has nothing before it to join, so OU there changes nothing.
    // "Para" gives rows 1 and 4, and "Allen" leaves 4.
    QTest::newRow("iniciado e finalizado")
        << QStringList{"OU|nome|INICIADO|Para|", "E|nome|FINALIZADO|Allen|"} << QStringList{"Parafuso Allen"};
    QTest::newRow("diferente, menor") << QStringList{"E|cidade|DIFERENTE|Curitiba|", "E|codigo|MENOR|5|"}
                                      << QStringList{"Arruela Lisa", "Parafuso Allen"};
    QTest::newRow("like em numero") << QStringList{"E|codigo|INICIADO|1|"}
                                    << QStringList{"Parafuso Sextavado", "Chave de Fenda"};
    // Pasted as SQL, this value would make the condition true for each row. As a plain text it
    // equals no name.
    QTest::newRow("valor hostil e so texto") << QStringList{"E|nome|IGUAL|x' or '1'='1|"} << QStringList();
    // Row 200 is also in Curitiba and above 10. It stays out only because the rewritten query
    // keeps limite = 100.
    QTest::newRow("parametro da lista mantido")
        << QStringList{"E|cidade|IGUAL|Curitiba|", "E|codigo|MAIOR|10|"} << QStringList{"Chave de Fenda"};
}

void TestFilter::filtro2Linhas()
{
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, esperado);
    auto q = lista2();
    TF_FiltroGlobal2 d;
    criterios2(d, linhas);
    ModalDriver m({[&](QWidget *) { d.B_OK->click(); }});
    d.Filtro(*q);
    // Checked first, so that a failure shows the text of the message and not just a wrong list of
    // names.
    QVERIFY2(m.messages.isEmpty(), qPrintable(m.messages.join('\n')));
    QVERIFY(d.OK);
    QCOMPARE(nomes(*q), esperado);
    QCOMPARE(canario(), 3);

    // A second filter replaces the first condition, it does not add to it.
    TF_FiltroGlobal2 d2;
    criterios2(d2, {QStringLiteral("E|codigo|IGUAL|3|")});
    ModalDriver m2({[&](QWidget *) { d2.B_OK->click(); }});
    d2.Filtro(*q);
    QCOMPARE(nomes(*q), QStringList{"Arruela Lisa"});
    // The WHERE marker is still there exactly once, so a further filter finds its place again.
    QCOMPARE(q->sqlText().count(QStringLiteral("/* Clausula WHERE */")), 1);
}

// Drives the condition table as a user would: the defaults of a new row, how the operator locks
// and frees the two value fields, and the deletion of a row.
void TestFilter::filtro2PelaTela()
{
    auto q = lista2();
    TF_FiltroGlobal2 d;
    QString conector, operador, campo;
    bool valor2SoLeituraComIgual = false, valor2LivreComEntre = false, valor1SoLeituraComNulo = false;
    QString valor1AposNulo = QStringLiteral("?");
    int linhasAntesDeExcluir = 0, linhasAposExcluir = 0;
    ModalDriver m({[&](QWidget *) {
        d.nbInsert->click();
        conector = d.DBComboBox3->currentText();
        operador = d.DBComboBox2->currentText();
        campo = d.DBComboBox1->currentText();
        valor2SoLeituraComIgual = d.DBEdit2->isReadOnly();
        // Typed only so that the change to NULO has something to clear; valor1AposNulo then reads
        // the field of the dataset, not just the edit box.
        QTest::keyClicks(d.DBEdit1, QStringLiteral("x"));
        escolhe(d.DBComboBox2, QStringLiteral("ENTRE"));
        valor2LivreComEntre = !d.DBEdit2->isReadOnly();
        escolhe(d.DBComboBox2, QStringLiteral("NULO"));
        valor1SoLeituraComNulo = d.DBEdit1->isReadOnly();
        valor1AposNulo = d.Q_Criterio->field(QStringLiteral("valor1")).asString();
        // Back to IGUAL first, because NULO leaves the first value read-only and the city could
        // not be typed.
        escolhe(d.DBComboBox2, QStringLiteral("IGUAL"));
        escolhe(d.DBComboBox1, QStringLiteral("cidade"));
        QTest::keyClicks(d.DBEdit1, QStringLiteral("Joinville"));
        // A second row, then deleted without a question.
        d.nbInsert->click();
        linhasAntesDeExcluir = d.Q_Criterio->recordCount();
        // Deletes the row just inserted, which is the current one. The Joinville row must remain,
        // as the names at the end confirm.
        d.nbDelete->click();
        linhasAposExcluir = d.Q_Criterio->recordCount();
        fotografa(&d, QStringLiteral("F_FiltroGlobal2"));
        d.B_OK->click();
    }});
    d.Filtro(*q);
    QVERIFY(m.finished());
    // A single window in the whole run shows that the deletion asked for no confirmation.
    QCOMPARE(m.seen, QStringList{"F_FiltroGlobal2"});
    QCOMPARE(conector, QStringLiteral("E"));
    QCOMPARE(operador, QStringLiteral("IGUAL"));
    QCOMPARE(campo, QStringLiteral("codigo"));
    QVERIFY(valor2SoLeituraComIgual);
    QVERIFY(valor2LivreComEntre);
    QVERIFY(valor1SoLeituraComNulo);
    QCOMPARE(valor1AposNulo, QString());
    QCOMPARE(linhasAntesDeExcluir, 2);
    QCOMPARE(linhasAposExcluir, 1);
    QVERIFY(d.OK);
    QCOMPARE(nomes(*q), (QStringList{"Arruela Lisa", "O'Brien Chave"}));
}

// The first date is good and the second has month 13, so both ends of ENTRE must be checked.
// Filtro ends after the message with OK false, and the earlier condition with its two rows stays
// in force.
void TestFilter::filtro2EntreComDataMalformada()
{
    auto q = lista2(QStringLiteral("codigo < 3"));
    const QString antes = q->sqlText();
    TF_FiltroGlobal2 d;
    criterios2(d, {QStringLiteral("E|data|ENTRE|01/01/2024|31/13/2024|")});
    ModalDriver m({[&](QWidget *) { d.B_OK->click(); }, ModalDriver::accept()});
    d.Filtro(*q);
    QCOMPARE(m.messages, QStringList{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"});
    QVERIFY(!d.OK);
    QCOMPARE(q->sqlText(), antes);
    QCOMPARE(q->recordCount(), 2);
}

// The value does not fit the numeric column. The user sees a general message, and the query is
// left open with its former text and rows, so the list screen can go on showing them.
void TestFilter::filtro2ErroNoCriterio()
{
    auto q = lista2(QStringLiteral("codigo < 3"));
    const QString antes = q->sqlText();
    TF_FiltroGlobal2 d;
    criterios2(d, {QStringLiteral("E|codigo|IGUAL|1; DELETE FROM canario|")});
    ModalDriver m({[&](QWidget *) { d.B_OK->click(); }, ModalDriver::accept()});
    d.Filtro(*q);
    QCOMPARE(m.messages, QStringList{"Erro no Critério de Seleção!"});
    QVERIFY(!d.OK);
    QCOMPARE(q->sqlText(), antes);
    QVERIFY(q->active());
    QCOMPARE(q->recordCount(), 2);
    QCOMPARE(canario(), 3);
}

void TestFilter::filtro2Cancela()
{
    auto q = lista2(QStringLiteral("codigo < 3"));
    const QString antes = q->sqlText();
    int aberturas = 0;
    // Set after lista2 has opened the query, so the counter records only openings caused by the
    // dialog. Zero means that cancelling does not reload the list.
    q->afterOpen = [&](db::Query &) { ++aberturas; };
    TF_FiltroGlobal2 d;
    criterios2(d, {QStringLiteral("E|cidade|IGUAL|Curitiba|")});
    ModalDriver m({[&](QWidget *) { d.B_Cancela->click(); }});
    d.Filtro(*q);
    QVERIFY(!d.OK);
    QCOMPARE(q->sqlText(), antes);
    QCOMPARE(aberturas, 0);
    QCOMPARE(q->recordCount(), 2);
}

// Tests the common frame alone: Return moves on from a line edit but starts a new line in a memo,
// and the OK button, the cancel button and Escape each close the dialog.
void TestFilter::tfilter()
{
    TFilter f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Filter"));
    QCOMPARE(f.B_OK->size(), QSize(67, 25));
    // Created in the order in which Return should visit them, since Qt's default tab order follows
    // the order of creation.
    auto *a = new QLineEdit(f.clientArea());
    auto *memo = new QPlainTextEdit(f.clientArea());
    auto *b = new QLineEdit(f.clientArea());
    auto *layout = new QVBoxLayout(f.clientArea());
    for (QWidget *w : std::initializer_list<QWidget *>{a, memo, b})
        layout->addWidget(w);
    bool aNaoFocado = false, memoComQuebra = false;
    // The same dialog is run three times, so it also has to be reusable after closing. "Esc" names
    // no button: findChild returns null and the handler sends the key instead.
    for (const char *botao : {"B_OK", "B_Cancela", "Esc"}) {
        ModalDriver m({[&](QWidget *) {
            a->setFocus();
            QTest::keyClick(a, Qt::Key_Return);
            aNaoFocado = !a->hasFocus() && memo->hasFocus();
            QTest::keyClicks(memo, QStringLiteral("x"));
            // In the memo Return belongs to the text: it must insert a line break and leave the
            // focus where it is.
            QTest::keyClick(memo, Qt::Key_Return);
            memoComQuebra = memo->toPlainText().contains(QLatin1Char('\n')) && memo->hasFocus();
            if (auto *b = f.findChild<QToolButton *>(botao))
                b->click();
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }});
        f.exec();
        QVERIFY(m.finished());
        QVERIFY(!f.isVisible());
        QVERIFY(aNaoFocado);
        QVERIFY(memoComQuebra);
    }
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
