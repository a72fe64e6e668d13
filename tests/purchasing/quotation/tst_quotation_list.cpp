// The process list on the real window and the real server: the situation of
// each process as the list computes it, the filter panel, the refresh that
// keeps the row, a new process and its quotation (server date, one
// transaction), deleting, the per-row buttons, the permissions of three
// buyers, the language switch and the token-service link against a token
// service answering on loopback.
#include "library/Abort.h"
#include "framework/screens/C_DetailGrid2.h"
#include "purchasing/quotation/U_CotacaoCompra.h"
#include "library/U_Datamodule_Library.h"
#include "library/U_VELTA.h"
#include "support/BuyerSession.h"
#include "support/EscapedErrors.h"
#include "support/ModalDriver.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <optional>

using testsupport::ModalDriver;

namespace {

// A throw-away database with the fixture functions and a buyer's session
// prepared as the host prepares it.
class Sessao {
public:
    // Handed to m_erros in abre. Tests compare it with an empty list, or expect exactly one entry
    // where an operation has to fail.
    QStringList erros;

    // The order matters: the database has to exist before the fixture is loaded, and the fixture
    // functions are in place before the buyer's session opens.
    void abre()
    {
        const QString banco = testsupport::freshDatabase(QStringLiteral("quotation_list"));
        testsupport::adminScript(banco, QStringLiteral(VELTA_FIXTURE));
        m_sessao.emplace(banco);
        m_erros.emplace(erros);
    }

    void fecha()
    {
        // The reverse of abre: the error collector goes before the session.
        m_erros.reset();
        m_sessao.reset();
    }

    // The host's session for the user, adopted by the data module.
    void conecta(const QString &usuario) { m_sessao->loginAs(usuario); }
    // Lends out the libpq connection, which filtroPorSituacao needs to learn the server process
    // behind the list's queries.
    PGconn *conexao() const { return m_sessao->handle(); }

    void admin(const QString &sql) const { m_sessao->admin(sql); }
    QVariant valor(const QString &sql) const { return m_sessao->value(sql); }
    // sql is everything after FROM, so it may hold an alias, a join and a WHERE clause. conta("t
    // WHERE x = 1") counts the rows of t that match.
    int conta(const QString &sql) const
    {
        return valor(QStringLiteral("SELECT count(*) FROM ") + sql).toInt();
    }

private:
    std::optional<testsupport::BuyerSession> m_sessao;
    std::optional<testsupport::EscapedErrors> m_erros;
};

// One session for the whole program. Its optionals stay empty until initTestCase calls abre, so
// nothing connects during static initialization.
Sessao s;

// Each test gets a window of its own and closes it by letting the pointer go, so filter and
// current row do not pass from one test to the next.
std::unique_ptr<TF_CotacaoCompra> abreLista()
{
    auto lista = std::make_unique<TF_CotacaoCompra>();
    // A fixed size keeps the layout, and with it the saved pictures, the same from run to run.
    lista->resize(1366, 768);
    lista->show();
    // Lets events queued by showing the window run before a test looks at it.
    QCoreApplication::processEvents();
    return lista;
}

// Filters as a user does: company, period, boxes; then the refresh button.
void filtra(TF_CotacaoCompra &l, int empresa, QDate inicio, QDate fim, const QStringList &caixas)
{
    for (QCheckBox *c : l.Panel_Filtro->findChildren<QCheckBox *>()) {
        // A box changed by the program refreshes the list like a click. Without the blocker each
        // box would start a refresh with a filter that is only half set.
        const QSignalBlocker semClique(c);
        // Boxes not named in caixas are unticked, so the list is the full state of the panel and
        // not an addition to it.
        c->setChecked(caixas.contains(c->objectName()));
    }
    l.cxDateEdit1->setDate(inicio);
    l.cxDateEdit2->setDate(fim);
    const int i = l.DBLookupComboBox1->findData(double(empresa));
    l.DBLookupComboBox1->setCurrentIndex(i);
    // setCurrentIndex does not emit activated(), which Qt reserves for a choice made by the user.
    // The signal is sent by hand so that the window handles the new company.
    emit l.DBLookupComboBox1->activated(i);
    // Comes last because dates that were merely typed do not take effect until a refresh.
    l.B_Localiza->click();
}

// Seven boxes for nine situation codes: ckbRecebidas alone stands for 6, 7 and 8.
const QStringList kTodas{"ckbPendente",  "ckbLiberadoAprovacao",     "ckbAprovado",
                         "ckbReprovado", "ckbAguardandoRecebimento", "ckbRecebidas",
                         "ckbBaixadas"};

// Company 3 in the year 2001 holds the processes made by the tests and none of the demo data,
// which is what lets tests compare exact counts.
void filtraTeste(TF_CotacaoCompra &l, const QStringList &caixas = kTodas)
{
    filtra(l, 3, QDate(2001, 1, 1), QDate(2001, 12, 31), caixas);
}

// Reads a row by its number, so a loop over the list need not move the current record.
QVariant campo(db::Query &q, int linha, const char *nome)
{
    return q.valueAt(linha, q.field(QLatin1String(nome)).index());
}

// NUMERO_PROCESSO -> a column's value, for every row of the list.
QMap<int, QString> porProcesso(TF_CotacaoCompra &l, const char *coluna)
{
    // The map sorts by process number, so keys() gives an ascending list whatever order the window
    // shows. Two rows with one number would fall together, which is why tests check recordCount()
    // as well.
    QMap<int, QString> m;
    for (int r = 0; r < l.Q_Maintable.recordCount(); ++r)
        m[campo(l.Q_Maintable, r, "NUMERO_PROCESSO").toInt()] = campo(l.Q_Maintable, r, coluna).toString();
    return m;
}

// Rows count from 0. When the process is not listed the current row stays where it was, so callers
// have to check the result before they use that row.
bool vaiPara(TF_CotacaoCompra &l, int numero)
{
    for (int r = 0; r < l.Q_Maintable.recordCount(); ++r)
        if (campo(l.Q_Maintable, r, "NUMERO_PROCESSO").toInt() == numero) {
            l.Q_Maintable.setRecNo(r);
            return true;
        }
    return false;
}

int numeroCorrente(TF_CotacaoCompra &l)
{
    return l.Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).value().toInt();
}

// The situation cases: process number, its SITUACAO, its orders (each an
// SQL call of teste.ordem without the process number), expected code (0:
// matches no rule and never listed).
struct Caso {
    int numero;
    const char *situacao;
    QStringList ordens;
    // Also the index of the expected name in kNomes.
    int codigo;
};

// SQL text that the server works out when the order is inserted, so the date lies in the future on
// whatever day the tests run. kPassado does the same for the past.
const QString kFuturo = QStringLiteral("current_date + 10");
const QString kPassado = QStringLiteral("current_date - 10");

// aprovado, previsao and baixa go in as SQL text, so they can be NULL; 'S' therefore brings its
// own quotes. The two quantity lists are quoted here.
QString ordem(int n, const QString &aprovado, int enviada, const QString &previsao, const QString &baixa,
              const QString &qtd, const QString &receb, bool entregue)
{
    // The first arg() fills %1 and the second fills the other seven in one step. An unapproved
    // order of 10 units becomes: 1, NULL, 0, NULL, NULL, '{10}', '{0}', false.
    return QStringLiteral("%1, %2, %3, %4, %5, '%6', '%7', %8")
        .arg(n)
        .arg(aprovado, QString::number(enviada), previsao, baixa, qtd, receb, entregue ? "true" : "false");
}

const QList<Caso> &casos()
{
    // The quantity lists are read in pairs, one position per item. In 910010, "{10,5}" ordered
    // against "{4,5}" received leaves the first item 6 short, so the process is partly received
    // (7). An approved order not yet sent gives 3; once sent, its forecast date decides between
    // waiting (5) and late (6).
    static const QList<Caso> lista{
        {910001, "D", {}, 1},
        {910002, "E", {}, 1},
        {910003, "D", {ordem(1, "NULL", 0, "NULL", "NULL", "{10}", "{0}", false)}, 1},
        {910004, "E", {ordem(1, "NULL", 0, "NULL", "NULL", "{10}", "{0}", false)}, 2},
        {910005, "E", {ordem(1, "'S'", 0, "NULL", "NULL", "{10}", "{0}", false)}, 3},
        {910006,
         "E",
         {ordem(1, "'N'", 0, "NULL", "NULL", "{10}", "{0}", false),
          ordem(2, "'N'", 0, "NULL", "NULL", "{10}", "{0}", false)},
         4},
        // One rejected order does not make the process rejected while another awaits approval.
        {910007,
         "E",
         {ordem(1, "'N'", 0, "NULL", "NULL", "{10}", "{0}", false),
          ordem(2, "NULL", 0, "NULL", "NULL", "{10}", "{0}", false)},
         2},
        {910008,
         "E",
         {ordem(1, "'N'", 0, "NULL", "NULL", "{10}", "{0}", false),
          ordem(2, "'S'", 1, kFuturo, "NULL", "{10}", "{0}", false)},
         5},
        {910009,
         "E",
         {ordem(1, "'N'", 0, "NULL", "NULL", "{10}", "{0}", false),
          ordem(2, "'S'", 1, kPassado, "NULL", "{10}", "{0}", false)},
         6},
        {910010, "E", {ordem(1, "'S'", 1, kPassado, "NULL", "{10,5}", "{4,5}", true)}, 7},
        {910011, "E", {ordem(1, "'S'", 1, kPassado, "NULL", "{10,5}", "{10,5}", true)}, 8},
        // Written off after a partial delivery: nothing left to wait for.
        {910012, "E", {ordem(1, "'S'", 1, kPassado, "current_date", "{10,4}", "{10,2}", true)}, 8},
        // Written off with an item never received, whatever the other orders are.
        {910013,
         "E",
         {ordem(1, "'S'", 1, kPassado, "current_date", "{10,4}", "{10,0}", true),
          ordem(2, "'S'", 1, kFuturo, "NULL", "{10}", "{0}", false)},
         9},
        // Sent without a forecast and never delivered: no rule holds.
        {910014, "E", {ordem(1, "'S'", 1, "NULL", "NULL", "{10}", "{0}", false)}, 0},
    };
    return lista;
}

// The empty first entry shifts the names so that code 1 falls on "Pendente". Code 0 has no name
// because such a process is not listed.
const char *const kNomes[] = {"",
                              "Pendente",
                              "Liberado Aprovação",
                              "Aprovado",
                              "Reprovado",
                              "Aguardando Recebimento",
                              "Recebimento em Atraso",
                              "Recebimento Parcial",
                              "Recebimento Integral",
                              "Baixadas"};

// A token service on loopback: checks the path and the credentials, then
// answers as told (or not at all).
class ServicoToken : public QObject {
public:
    // The whole value of the Authorization header, scheme included, compared byte for byte.
    QByteArray autorizacaoEsperada;
    QByteArray resposta = "\"TK-7f3a9\"";
    // Sent when the credentials match; otherwise the answer is 401 whatever is set here.
    int status = 200;
    // The request is read and recorded but gets no answer and the connection stays open, so the
    // caller has to give up by its own time limit.
    bool mudo = false;
    // Filled from the latest request, for a test to look at after the call.
    QByteArray caminhoRecebido, autorizacaoRecebida;

    ServicoToken()
    {
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the loop
            // takes them until none is left.
            while (QTcpSocket *s = m_servidor.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { le(s); });
        });
        // Without a port number the system picks a free one, so parallel runs do not collide.
        // porta() tells which one it is.
        m_servidor.listen(QHostAddress::LocalHost);
    }
    quint16 porta() const { return m_servidor.serverPort(); }

private:
    // Requests are collected in one buffer shared by the sockets, so the service handles one
    // request at a time.
    void le(QTcpSocket *s)
    {
        // TCP may deliver the header in pieces. Each piece is added, and nothing is decided until
        // the blank line that ends the header has arrived.
        m_pedido += s->readAll();
        if (!m_pedido.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> linhas = m_pedido.split('\n');
        // The second word of the request line is the path: "GET /token/4711 HTTP/1.1" gives
        // "/token/4711". value() returns an empty text where a malformed line has no such word.
        caminhoRecebido = linhas.value(0).split(' ').value(1);
        // Header names ignore case, so the name is compared in lower case, while the value keeps
        // its own because Base64 depends on it. The name with its colon is 14 characters long, and
        // trimmed() removes the space and the carriage return.
        for (const QByteArray &l : linhas)
            if (l.toLower().startsWith("authorization:"))
                autorizacaoRecebida = l.mid(14).trimmed();
        // Emptied before the mute case leaves, so the next request starts with a clean buffer
        // either way.
        m_pedido.clear();
        if (mudo)
            return;
        const bool autorizado = autorizacaoRecebida == autorizacaoEsperada;
        const int codigo = autorizado ? status : 401;
        const QByteArray corpo = autorizado ? resposta : QByteArray("denied");
        // The length is taken from the body actually sent, so the client knows where the answer
        // ends even for an empty or refused one.
        s->write("HTTP/1.1 " + QByteArray::number(codigo) +
                 " X\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(corpo.size()) +
                 "\r\nConnection: close\r\n\r\n" + corpo);
        // Qt closes the socket after the waiting bytes have been written, so the answer is not cut
        // off.
        s->disconnectFromHost();
    }

    QTcpServer m_servidor;
    QByteArray m_pedido;
};

} // namespace

// Qt Test runs these slots in the order of their declaration, on one database. Several tests
// therefore undo their changes at the end: the dates, the extra processes, the history rows or the
// logged-in user.
class TestQuotationList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void abreComOFiltroDoDia();
    void situacoes();
    void situacaoConfereComServidor();
    void filtroPorSituacao_data();
    void filtroPorSituacao();
    void filtroPorEmpresaEPeriodo();
    void colunasDaLinha_data();
    void colunasDaLinha();
    void atualizaMantemLinha();
    void botoesPorLinha();
    void novoProcessoComDataDoServidor();
    void novoProcessoFalhaSemDeixarMeioGravado();
    void excluiProcesso();
    void excluiProcessoComOrdensRecusado();
    void permissoes_data();
    void permissoes();
    void idiomaEImagens();
    void linkCotacaoWeb_data();
    void linkCotacaoWeb();
};

void TestQuotationList::initTestCase()
{
    s.abre();
    // The calls are gathered into one script. Within it a process comes before its orders, which
    // refer to it by number.
    QString sql;
    for (const Caso &c : casos()) {
        sql +=
            QStringLiteral("SELECT teste.processo(%1, '%2');").arg(c.numero).arg(QLatin1String(c.situacao));
        // o already holds the remaining arguments, so the result reads like teste.ordem(910003, 1,
        // NULL, 0, ...).
        for (const QString &o : c.ordens)
            sql += QStringLiteral("SELECT teste.ordem(%1, %2);").arg(c.numero).arg(o);
    }
    s.admin(sql);
}

void TestQuotationList::cleanupTestCase()
{
    s.fecha();
}

void TestQuotationList::init()
{
    // Errors collected by an earlier test would otherwise be counted against the next one.
    s.erros.clear();
}

// Checks the window as it opens, before any filter is touched: the last 30 days, the user's
// company and only the pending processes.
void TestQuotationList::abreComOFiltroDoDia()
{
    auto l = abreLista();
    QCOMPARE(l->objectName(), QString("F_CotacaoCompra"));
    QCOMPARE(l->windowTitle(), QString("Compra de Suprimentos"));
    // The expected dates come from the server's day, not from the clock of the machine that runs
    // the test.
    const QDate hoje = QDate::fromString(s.valor("SELECT current_date").toString(), Qt::ISODate);
    QCOMPARE(l->cxDateEdit2->date(), hoje);
    QCOMPARE(l->cxDateEdit1->date(), hoje.addDays(-30));
    QCOMPARE(l->EmpresaSelecionada().toInt(), 1);
    QCOMPARE(l->DBLookupComboBox1->currentText(), QString("( 01) Indústria de Alimentos Serra Verde Ltda"));
    QCOMPARE(l->DBLookupComboBox1->count(), 3);
    QCOMPARE(l->SituacoesMarcadas(), QList<int>{1});
    // The demo company's pending processes of the last 30 days, newest first.
    const int esperado =
        s.conta("velta_mat.processo_compra p WHERE codigo_empresa = 1"
                " AND data_abertura >= current_date - 30"
                " AND pkg_cotacao_compra.situacao_compra(ano_processo, numero_processo) = 1");
    // Keeps the loop below from passing on an empty list.
    QVERIFY(esperado > 0);
    QCOMPARE(l->Q_Maintable.recordCount(), esperado);
    // Larger than any key in the list, so the first row passes. From there each key must be
    // smaller than the one before, which proves the order and rules out repeated rows.
    double anterior = 1e18;
    for (int r = 0; r < l->Q_Maintable.recordCount(); ++r) {
        QCOMPARE(campo(l->Q_Maintable, r, "SITUACAO_COMPRA").toString(), QString("Pendente"));
        const double id = campo(l->Q_Maintable, r, "ID_COTACAO_COMPRA").toDouble();
        QVERIFY(id < anterior);
        anterior = id;
    }
    // Looked up by field name, so the check does not depend on the position of the column.
    const int situacao = l->DTVMaintable->dataModel()->columnOf(QStringLiteral("SITUACAO_COMPRA"));
    QCOMPARE(l->DTVMaintable->dataModel()->footerText(situacao), QStringLiteral("Total: %1").arg(esperado));
    QCOMPARE(s.erros, QStringList());
}

// Lists the fixture processes with all boxes ticked and compares code and name with the table in
// casos().
void TestQuotationList::situacoes()
{
    auto l = abreLista();
    filtraTeste(*l);
    const QMap<int, QString> codigos = porProcesso(*l, "CODIGO_SITUACAO_COMPRA");
    const QMap<int, QString> nomes = porProcesso(*l, "SITUACAO_COMPRA");
    for (const Caso &c : casos()) {
        // No box can bring such a process in, so even with the full filter it has to be absent.
        if (c.codigo == 0) {
            QVERIFY2(!codigos.contains(c.numero), qPrintable(QString::number(c.numero)));
            continue;
        }
        QCOMPARE(codigos.value(c.numero).toInt(), c.codigo);
        QCOMPARE(nomes.value(c.numero), QString::fromUtf8(kNomes[c.codigo]));
    }
    // One less because 910014 matches no rule. The count also reveals a row listed twice, which
    // the maps above would hide.
    QCOMPARE(l->Q_Maintable.recordCount(), casos().size() - 1);
}

// The list and the server's routine give every demo process the same
// situation and the same order texts.
void TestQuotationList::situacaoConfereComServidor()
{
    auto l = abreLista();
    // The period is wide enough for the whole demo, and with all boxes ticked nothing should be
    // filtered out.
    filtra(*l, 1, QDate(2000, 1, 1), QDate(2100, 1, 1), kTodas);
    const int total = s.conta("velta_mat.processo_compra WHERE codigo_empresa = 1");
    QVERIFY(total > 20);
    // Equal counts also mean that no demo process falls outside the nine situations.
    QCOMPARE(l->Q_Maintable.recordCount(), total);
    const QMap<int, QString> codigos = porProcesso(*l, "CODIGO_SITUACAO_COMPRA");
    const QMap<int, QString> ordens = porProcesso(*l, "ORDEM_COMPRA");
    const QMap<int, QString> pendentes = porProcesso(*l, "ORDEM_COMPRA_DESCRICAO");
    QSet<QString> vistas;
    for (auto it = codigos.cbegin(); it != codigos.cend(); ++it) {
        // Builds both arguments of the server functions. For process 12 the text is a subquery
        // that finds the year of 12, followed by ", 12"; arg() fills both places marked %1.
        const QString chave = QStringLiteral("(SELECT ano_processo FROM velta_mat.processo_compra"
                                             " WHERE numero_processo = %1), %1")
                                  .arg(it.key());
        QCOMPARE(it.value(), s.valor("SELECT pkg_cotacao_compra.situacao_compra(" + chave + ")").toString());
        // The server text is cut to 100 characters to match what the list shows.
        QCOMPARE(ordens.value(it.key()),
                 s.valor("SELECT substr(pkg_cotacao_compra.concatena_ordem_compra(" + chave + "), 1, 100)")
                     .toString());
        QCOMPARE(pendentes.value(it.key()),
                 s.valor("SELECT pkg_cotacao_compra.concatena_pendencias_oc(" + chave + ")").toString());
        vistas << it.value();
    }
    // The demo covers every situation.
    QCOMPARE(vistas.size(), 9);
}

void TestQuotationList::filtroPorSituacao_data()
{
    QTest::addColumn<QStringList>("caixas");
    QTest::addColumn<QList<int>>("codigos");
    // With no box ticked the list is empty; the missing choice is not read as "all".
    QTest::newRow("nenhuma") << QStringList() << QList<int>{};
    QTest::newRow("pendente") << QStringList{"ckbPendente"} << QList<int>{1};
    // Two boxes add up: a process is listed when it has either situation.
    QTest::newRow("liberado e aprovado")
        << QStringList{"ckbLiberadoAprovacao", "ckbAprovado"} << QList<int>{2, 3};
    QTest::newRow("reprovado") << QStringList{"ckbReprovado"} << QList<int>{4};
    QTest::newRow("aguardando") << QStringList{"ckbAguardandoRecebimento"} << QList<int>{5};
    // One box, three codes: late, partial and complete receipt.
    QTest::newRow("recebidas") << QStringList{"ckbRecebidas"} << QList<int>{6, 7, 8};
    QTest::newRow("baixadas") << QStringList{"ckbBaixadas"} << QList<int>{9};
}

void TestQuotationList::filtroPorSituacao()
{
    QFETCH(QStringList, caixas);
    QFETCH(QList<int>, codigos);
    auto l = abreLista();
    filtraTeste(*l, caixas);
    QCOMPARE(l->SituacoesMarcadas(), codigos);
    // Sets, because this test is about which processes are listed and not about their order.
    QSet<int> esperados, listados;
    for (const Caso &c : casos())
        if (codigos.contains(c.codigo))
            esperados << c.numero;
    for (const int n : porProcesso(*l, "NUMERO_PROCESSO").keys())
        listados << n;
    QCOMPARE(listados, esperados);
    // The window leaves the ticked codes in a server table, under key 99 and the process ID of its
    // connection, so the check has to ask with that same connection's ID. With no box ticked
    // string_agg gives NULL, which reads as an empty text and equals the empty join.
    QCOMPARE(s.valor("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM velta.clausula_in_data"
                     " WHERE chave = 99 AND pid = " +
                     QString::number(PQbackendPID(s.conexao())))
                 .toString(),
             [&] {
                 QStringList t;
                 for (const int c : codigos)
                     t << QString::number(c);
                 return t.join(',');
             }());
    // A box ticked by the program refreshes like a click (the closing dialog does so).
    if (caixas.isEmpty()) {
        // No signal blocker here, so ticking the box has to refresh by itself. Code 2 belongs to
        // 910004 and 910007.
        l->ckbLiberadoAprovacao->setChecked(true);
        QCOMPARE(porProcesso(*l, "NUMERO_PROCESSO").keys(), (QList<int>{910004, 910007}));
    }
}

void TestQuotationList::filtroPorEmpresaEPeriodo()
{
    auto l = abreLista();
    filtraTeste(*l);
    QCOMPARE(l->Q_Maintable.recordCount(), casos().size() - 1);
    // Another company: none of company 3's processes.
    filtra(*l, 1, QDate(2001, 1, 1), QDate(2001, 12, 31), kTodas);
    QCOMPARE(l->Q_Maintable.recordCount(), 0);
    // The company query follows the choice in the combo box, even when the list comes out empty.
    QCOMPARE(l->Q_Empresa.field(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
    // Both ends of the period are inclusive.
    s.admin(
        "UPDATE velta_mat.processo_compra SET data_abertura = '2001-03-01' WHERE numero_processo = 910001;"
        "UPDATE velta_mat.processo_compra SET data_abertura = '2001-03-31' WHERE numero_processo = 910002;");
    // The two processes lie exactly on the first and the last day asked for.
    filtra(*l, 3, QDate(2001, 3, 1), QDate(2001, 3, 31), kTodas);
    QCOMPARE(porProcesso(*l, "NUMERO_PROCESSO").keys(), (QList<int>{910001, 910002}));
    // One day less at each end leaves both processes out.
    filtra(*l, 3, QDate(2001, 3, 2), QDate(2001, 3, 30), kTodas);
    QCOMPARE(l->Q_Maintable.recordCount(), 0);
    // A date alone waits for the refresh; the company applies at once.
    l->cxDateEdit1->setDate(QDate(2001, 1, 1));
    QCOMPARE(l->Q_Maintable.recordCount(), 0);
    const int i = l->DBLookupComboBox1->findData(3.0);
    emit l->DBLookupComboBox1->activated(i);
    // The period now runs from 1 January to 30 March: the process of 1 March is inside, the one of
    // 31 March is still outside.
    QCOMPARE(l->Q_Maintable.recordCount(), 1);
    // Gives the case processes one date inside 2001 again, so later tests find them with the usual
    // filter. The number range leaves other processes alone.
    s.admin("UPDATE velta_mat.processo_compra SET data_abertura = '2001-06-15' WHERE numero_processo < 920000"
            " AND numero_processo > 910000");
    QCOMPARE(s.erros, QStringList());
}

void TestQuotationList::colunasDaLinha_data()
{
    // Groups are separated by semicolons, and the second number of a group says whether that
    // participant is closed. "1,1,2;2,0,2;3,0,2" has one closed among three, hence "1/3".
    QTest::addColumn<QString>("participantes"); // teste.participante arguments after the number
    QTest::addColumn<QString>("cotacoes");
    QTest::addColumn<QColor>("cor");
    QTest::addColumn<int>("contrato");
    QTest::addColumn<bool>("historico");

    // Red while nobody is closed, amber when some are, green when all are. The cell's colour is
    // compared with exactly these values.
    const QColor vermelho(Qt::red), verde(0, 150, 0), amarelo(215, 170, 0);
    // Nothing closed out of nothing stays red: "0/0" does not count as complete. The contract
    // flag, on the other hand, is 1 when no item exists that could lack a contract.
    QTest::newRow("sem participantes") << ""
                                       << "0/0" << vermelho << 1 << false;
    QTest::newRow("nenhum encerrado") << "1,0,2;2,0,2"
                                      << "0/2" << vermelho << 0 << true;
    QTest::newRow("um de três") << "1,1,2;2,0,2;3,0,2"
                                << "1/3" << amarelo << 0 << false;
    QTest::newRow("todos") << "1,1,2;2,1,2"
                           << "2/2" << verde << 0 << false;
    QTest::newRow("tudo de contrato válido") << "1,1,3,'2099-01-01'"
                                             << "1/1" << verde << 1 << false;
    // A single item outside a contract is enough to turn the flag off.
    QTest::newRow("um item fora de contrato") << "1,1,3,'2099-01-01';2,0,1"
                                              << "1/2" << amarelo << 0 << false;
    // A contract past its date counts as none.
    QTest::newRow("contrato vencido") << "1,0,2,'2000-01-01'"
                                      << "0/1" << vermelho << 0 << false;
}

void TestQuotationList::colunasDaLinha()
{
    QFETCH(QString, participantes);
    QFETCH(QString, cotacoes);
    QFETCH(QColor, cor);
    QFETCH(int, contrato);
    QFETCH(bool, historico);
    // Static, because the function runs again for each data row. Every run takes a new number, so
    // a process left behind by a failed row does not disturb the next.
    static int proximo = 920001;
    const int numero = proximo++;
    QString sql = QStringLiteral("SELECT teste.processo(%1);").arg(numero);
    // Skipping empty parts makes an empty text mean no participants, instead of one call with
    // missing arguments.
    for (const QString &p : participantes.split(';', Qt::SkipEmptyParts))
        sql += QStringLiteral("SELECT teste.participante(%1, %2);").arg(numero).arg(p);
    if (historico)
        sql += QStringLiteral("SELECT teste.historico(%1);").arg(numero);
    s.admin(sql);

    auto l = abreLista();
    filtraTeste(*l, {"ckbPendente"});
    // The pending filter lists the fixture's own pending processes too, so the right row has to be
    // found first.
    QVERIFY(vaiPara(*l, numero));
    db::Query &q = l->Q_Maintable;
    QCOMPARE(q.field(QStringLiteral("QTDE_GRID")).asString(), cotacoes);
    QCOMPARE(q.field(QStringLiteral("CONTRATO")).asInteger(), contrato);
    QCOMPARE(q.field(QStringLiteral("EXISTE_HISTORICO")).asInteger() > 0, historico);
    const ui::DataSetModel *m = l->DTVMaintable->dataModel();
    // The record number serves as the row in the grid's model, so this is the cell the user sees
    // on the current line.
    const QModelIndex celula = m->index(q.recNo(), m->columnOf(QStringLiteral("QTDE_GRID")));
    QCOMPARE(m->data(celula, Qt::ForegroundRole).value<QColor>(), cor);
    QCOMPARE(m->data(celula, Qt::DisplayRole).toString(), cotacoes);
    // Removed so that the exact counts in later tests still hold.
    s.admin(QStringLiteral("DELETE FROM velta_mat.processo_compra WHERE numero_processo = %1").arg(numero));
}

void TestQuotationList::atualizaMantemLinha()
{
    auto l = abreLista();
    filtraTeste(*l);
    QVERIFY(vaiPara(*l, 910008));
    const int linha = l->Q_Maintable.recNo();
    // On row 0, keeping the row could not be told from jumping back to the top.
    QVERIFY(linha > 0);
    l->B_Localiza->click();
    QCOMPARE(numeroCorrente(*l), 910008);
    // The grid's selection and the data set's position have to move together.
    QCOMPARE(l->DTVMaintable->currentIndex().row(), l->Q_Maintable.recNo());
    // A new process above it moves it down; it stays current.
    s.admin("SELECT teste.processo(910100)");
    l->Localiza1->trigger();
    QCOMPARE(numeroCorrente(*l), 910008);
    // The new process has the highest key and enters at the top, which pushes the others down by
    // one.
    QCOMPARE(l->Q_Maintable.recNo(), linha + 1);
    // Filtered out: the first row is current.
    l->ckbAguardandoRecebimento->click();
    // The click unticks the box and takes 910008, with code 5, out of the list. Its row can no
    // longer be kept, so the position falls back to the first one.
    QCOMPARE(l->Q_Maintable.recNo(), 0);
    QCOMPARE(numeroCorrente(*l), 910100);
    s.admin("DELETE FROM velta_mat.processo_compra WHERE numero_processo = 910100");
    QCOMPARE(s.erros, QStringList());
}

// Walks through the listed cases and compares the state of the buttons and menu entries with the
// situation of the current row.
void TestQuotationList::botoesPorLinha()
{
    // Only 910011 gets a history, so the history button has to be enabled on that row and on no
    // other.
    s.admin("SELECT teste.historico(910011)");
    auto l = abreLista();
    filtraTeste(*l);
    for (const Caso &c : casos()) {
        if (c.codigo == 0)
            continue;
        QVERIFY(vaiPara(*l, c.numero));
        const BotoesLinha b = l->BotoesDaLinhaCorrente();
        // Sending needs an approved order, so it is off for pending (1), awaiting approval (2) and
        // rejected (4).
        QCOMPARE(b.enviarOrdemCompra, c.codigo != 1 && c.codigo != 2 && c.codigo != 4);
        QCOMPARE(b.historicoProrrogacao, c.numero == 910011);
        // Both follow the row.
        QCOMPARE(l->b_EnviarOrdemCompra->isEnabled(), b.enviarOrdemCompra);
        QCOMPARE(l->EnviarOC1->isEnabled(), b.enviarOrdemCompra);
        QCOMPARE(l->b_HistoricoProrrogacao->isEnabled(), c.numero == 910011);
        QCOMPARE(l->HistricoProrrogao1->isEnabled(), c.numero == 910011);
    }
    // The history opens on the process's quotation.
    QVERIFY(vaiPara(*l, 910011));
    // Stays -1 if the window does not open, which is told apart from a window with no rows.
    int linhas = -1;
    {
        // Set up before the click, because the click does not return until the modal window is
        // closed.
        testsupport::ModalDriver modal;
        modal.on(QStringLiteral("F_CotacaoCompraHistorico"), [&](QWidget *w) {
            linhas = w->findChild<ui::DataGrid *>(QStringLiteral("DBGrid1"))->model()->rowCount();
            // Without this the click below would keep waiting.
            w->close();
        });
        l->b_HistoricoProrrogacao->click();
        QVERIFY(modal.finished());
    }
    QVERIFY(linhas > 0);
    filtraTeste(*l, {});
    // An empty list has no current row, so there is nothing to send.
    QCOMPARE(l->BotoesDaLinhaCorrente().enviarOrdemCompra, false);
    // Clears the history for the tests that follow.
    s.admin("DELETE FROM velta_mat.hist_alt_cotacao_compra");
}

void TestQuotationList::novoProcessoComDataDoServidor()
{
    // A server clock in another day than the workstation's: the process takes the server's.
    QString zona;
    // The names have their sign reversed: Etc/GMT-14 is 14 hours ahead of UTC and Etc/GMT+12 is 12
    // hours behind. They lie 26 hours apart, so their dates differ at any moment and at least one
    // is not the workstation's date.
    for (const char *z : {"Etc/GMT-14", "Etc/GMT+12"}) {
        Database1().exec(QStringLiteral("SET TIME ZONE '%1'").arg(QLatin1String(z)));
        if (DataHoraServidor().date() != QDate::currentDate())
            zona = QLatin1String(z);
        // Leaving here keeps the chosen time zone active on the connection for the rest of the
        // test.
        if (!zona.isEmpty())
            break;
    }
    QVERIFY(!zona.isEmpty());
    const QDate servidor = DataHoraServidor().date();
    // Leaves one default delivery place, the one with the highest number, so the form cannot match
    // by having picked some other place.
    s.admin("UPDATE velta_mat.local_entrega SET local_default = 0;"
            "UPDATE velta_mat.local_entrega SET local_default = 1 WHERE sequencial_local_entrega ="
            " (SELECT max(sequencial_local_entrega) FROM velta_mat.local_entrega)");
    const QString local = s.valor("SELECT sequencial_local_entrega FROM velta_mat.local_entrega"
                                  " WHERE local_default = 1")
                              .toString();

    auto l = abreLista();
    const int antes = l->Q_Maintable.recordCount();
    int numero = 0;
    {
        ModalDriver script;
        // Runs while the click on B_Novo is still waiting: it checks the values the form proposes,
        // fills in two fields and saves.
        script.on(l->F_CotacaoCompraDetalhe->objectName(), [&](QWidget *w) {
            db::Query &q = l->Q_Maintable;
            // The row exists in the data set only; nothing has been written to the server yet.
            QCOMPARE(q.state(), db::State::Insert);
            // The number is given out before saving, so it can be kept for the checks after the
            // form has closed.
            numero = q.field(QStringLiteral("NUMERO_PROCESSO")).asInteger();
            QCOMPARE(q.field(QStringLiteral("ANO_PROCESSO")).asInteger(), servidor.year());
            QCOMPARE(q.field(QStringLiteral("PROCESSO_COMPRA")).asString(),
                     QStringLiteral("%1/%2").arg(servidor.year()).arg(numero));
            QCOMPARE(q.field(QStringLiteral("DATA_ABERTURA")).asDateTime().date(), servidor);
            QCOMPARE(q.field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).asString(), local);
            QCOMPARE(q.field(QStringLiteral("NOME_USUARIO")).asString(), QString("MSILVA"));
            QCOMPARE(q.field(QStringLiteral("SITUACAO_COMPRA")).asString(), QString("Pendente"));
            QCOMPARE(q.field(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 1);
            q.field(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("COMPRA DE EMBALAGENS"));
            q.field(QStringLiteral("REDESPACHO")).setValue(1);
            w->findChild<QToolButton *>(QStringLiteral("B_Grava"))->click();
        });
        l->B_Novo->click();
        QVERIFY(script.finished());
        QCOMPARE(script.timedOut, 0);
    }
    QCOMPARE(s.erros, QStringList());
    // The connection is shared, so later tests would otherwise go on in the other time zone.
    Database1().exec(QStringLiteral("RESET TIME ZONE"));

    // The number came from the sequence and was the last one drawn, so opening and saving the form
    // did not use up a second one.
    QCOMPARE(QString::number(numero),
             s.valor("SELECT last_value FROM velta_mat.sq_numero_processo_compra").toString());
    // Begins with a space because it is appended to table names and queries.
    const QString chave = QStringLiteral(" WHERE numero_processo = %1").arg(numero);
    // The columns are joined into one text. In SQL a single NULL makes the whole text NULL, so a
    // column left empty fails the comparison. The opening date must carry no time of day.
    QCOMPARE(
        s.valor("SELECT ano_processo || ' ' || to_char(data_abertura, 'YYYY-MM-DD HH24:MI:SS') || ' ' ||"
                " situacao || ' ' || codigo_usuario || ' ' || codigo_empresa || ' ' || redespacho || ' ' ||"
                " descricao || ' ' || sequencial_local_entrega FROM velta_mat.processo_compra" +
                chave)
            .toString(),
        QStringLiteral("%1 %2 00:00:00 D MSILVA 1 1 COMPRA DE EMBALAGENS %3")
            .arg(servidor.year())
            .arg(servidor.toString(Qt::ISODate), local));
    // Its single quotation, whose key the row carries.
    QCOMPARE(s.conta("velta_mat.cotacao_compra" + chave), 1);
    // The key is made when saving, so the row must have received it back without a new refresh.
    QCOMPARE(s.valor("SELECT id_cotacao_compra FROM velta_mat.cotacao_compra" + chave).toDouble(),
             l->Q_Maintable.field(QStringLiteral("ID_COTACAO_COMPRA")).asFloat());
    QVERIFY(!l->Q_Maintable.updatesPending());
    QCOMPARE(l->Q_Maintable.recordCount(), antes + 1);

    // Changing it later writes the row, not a second process.
    {
        ModalDriver script;
        script.on(l->F_CotacaoCompraDetalhe->objectName(), [&](QWidget *w) {
            l->Q_Maintable.field(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("EMBALAGENS 2"));
            w->findChild<QToolButton *>(QStringLiteral("B_Grava"))->click();
        });
        // The handler is registered first, since the click on B_Altera opens the form and waits
        // for it.
        QVERIFY(vaiPara(*l, numero));
        l->B_Altera->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(s.valor("SELECT descricao FROM velta_mat.processo_compra" + chave).toString(),
             QString("EMBALAGENS 2"));
    // The second save must not add another quotation.
    QCOMPARE(s.conta("velta_mat.cotacao_compra" + chave), 1);
    QCOMPARE(s.erros, QStringList());
}

// The quotation cannot be written: the process is not written either, and
// the row stays unsaved in the record screen.
void TestQuotationList::novoProcessoFalhaSemDeixarMeioGravado()
{
    const QString ocupado = s.valor("SELECT max(id_cotacao_compra) FROM velta_mat.cotacao_compra").toString();
    // setval marks the given number as used, so the next key is one higher. With 57 as the highest
    // key the sequence is set to 56, the new quotation gets 57 again, and the insert fails on the
    // duplicate.
    s.admin("SELECT setval('velta_mat.sq_cotacao_compra', " + ocupado + " - 1)");
    auto l = abreLista();
    const int antes = l->Q_Maintable.recordCount();
    int numero = 0;
    QString pergunta;
    {
        ModalDriver script;
        // Two handlers: the form itself, and the question that appears inside the form's handler
        // when B_Sair is clicked.
        script
            .on(l->F_CotacaoCompraDetalhe->objectName(),
                [&](QWidget *w) {
                    numero = l->Q_Maintable.field(QStringLiteral("NUMERO_PROCESSO")).asInteger();
                    l->Q_Maintable.field(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("NÃO GRAVA"));
                    w->findChild<QToolButton *>(QStringLiteral("B_Grava"))->click();
                    // A failed save must not close the form, or the user would lose what was
                    // typed.
                    QVERIFY(w->isVisible());
                    QCOMPARE(l->Q_Maintable.field(QStringLiteral("DESCRICAO")).asString(),
                             QString("NÃO GRAVA"));
                    // Leaving with unsaved data brings up the question, and the answer "No"
                    // discards the new row.
                    w->findChild<QToolButton *>(QStringLiteral("B_Sair"))->click();
                })
            .on("MessageDlg", ModalDriver::press(QMessageBox::No, &pergunta));
        l->B_Novo->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(s.erros.size(), 1);
    QCOMPARE(pergunta, QString("Dados alterados. Deseja gravar o registro?"));
    // The process is inserted in the same transaction as the quotation, so its insert has to be
    // undone too.
    QCOMPARE(s.conta(QStringLiteral("velta_mat.processo_compra WHERE numero_processo = %1").arg(numero)), 0);
    QCOMPARE(l->Q_Maintable.recordCount(), antes);
    QVERIFY(!l->Q_Maintable.updatesPending());
    // Moves the sequence back to the highest key, so that later tests can create quotations again.
    s.admin("SELECT setval('velta_mat.sq_cotacao_compra', (SELECT max(id_cotacao_compra) FROM"
            " velta_mat.cotacao_compra)::bigint)");
}

void TestQuotationList::excluiProcesso()
{
    // Attaches everything that has to go or be released with the process: two participants, a
    // history entry and a purchase request.
    s.admin(
        "SELECT teste.processo(910200); SELECT teste.participante(910200, 1, 1, 2);"
        "SELECT teste.participante(910200, 2, 0, 2); SELECT teste.historico(910200);"
        "INSERT INTO velta_mat.solicitacao_compra (ano_solicitacao, codigo_empresa, codigo_material, "
        "quantidade,"
        " aprovado, ano_processo, numero_processo) SELECT 2001, 3, min(codigo_material), 5, 'S', 2001, 910200"
        " FROM velta_mat.material");
    auto l = abreLista();
    filtraTeste(*l, {"ckbPendente"});
    QVERIFY(vaiPara(*l, 910200));
    const int linhas = l->Q_Maintable.recordCount();
    QString pergunta;
    {
        // First the answer "No", after which the process must still be there.
        ModalDriver script;
        script.on("MessageDlg", ModalDriver::press(QMessageBox::No, &pergunta));
        l->B_Exclui->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(pergunta, QString("Deseja excluir registro?"));
    QCOMPARE(s.conta("velta_mat.processo_compra WHERE numero_processo = 910200"), 1);
    {
        ModalDriver script;
        script.on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
        l->B_Exclui->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(s.erros, QStringList());
    QCOMPARE(s.conta("velta_mat.processo_compra WHERE numero_processo = 910200"), 0);
    QCOMPARE(s.conta("velta_mat.cotacao_compra WHERE numero_processo = 910200"), 0);
    // The key of the deleted quotation is gone, so the check looks for participants whose
    // quotation no longer exists. The history is checked the same way.
    QCOMPARE(s.conta("velta_mat.cotacao_compra_fornecedor cf WHERE NOT EXISTS (SELECT 1 FROM"
                     " velta_mat.cotacao_compra c WHERE c.id_cotacao_compra = cf.id_cotacao_compra)"),
             0);
    QCOMPARE(s.conta("velta_mat.hist_alt_cotacao_compra h WHERE NOT EXISTS (SELECT 1 FROM"
                     " velta_mat.cotacao_compra c WHERE c.id_cotacao_compra = h.id_cotacao_compra)"),
             0);
    // Its requests are free again.
    QCOMPARE(s.conta("velta_mat.solicitacao_compra WHERE ano_solicitacao = 2001 AND codigo_empresa = 3"
                     " AND numero_processo IS NULL"),
             1);
    // The row leaves the list right after the deletion, without a click on refresh.
    QCOMPARE(l->Q_Maintable.recordCount(), linhas - 1);
    QVERIFY(!l->Q_Maintable.updatesPending());
}

// A process with orders stays whole: the server refuses and everything rolls back.
void TestQuotationList::excluiProcessoComOrdensRecusado()
{
    // Gives the process something that is deleted before the orders stand in the way, to see that
    // this is undone as well.
    s.admin("SELECT teste.participante(910005, 1, 1, 1)");
    auto l = abreLista();
    // 910005 is the only case with code 3, so the list holds exactly one row before and after.
    filtraTeste(*l, {"ckbAprovado"});
    QVERIFY(vaiPara(*l, 910005));
    {
        ModalDriver script;
        script.on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
        l->B_Exclui->click();
        QVERIFY(script.finished());
    }
    QCOMPARE(s.erros.size(), 1);
    QCOMPARE(s.conta("velta_mat.processo_compra WHERE numero_processo = 910005"), 1);
    // The participant is back, so the refused deletion left no partial result.
    QCOMPARE(s.conta("velta_mat.cotacao_compra_fornecedor cf JOIN velta_mat.cotacao_compra c USING"
                     " (id_cotacao_compra) WHERE c.numero_processo = 910005"),
             1);
    QCOMPARE(l->Q_Maintable.recordCount(), 1);
    QCOMPARE(numeroCorrente(*l), 910005);
    // A transaction left open would draw the statements of later tests into it.
    QVERIFY(!Database1().inTransaction());
}

void TestQuotationList::permissoes_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("novo");
    // The caption of the button: a user who may not change records gets a "view" button in its
    // place.
    QTest::addColumn<QString>("altera");
    QTest::addColumn<bool>("exclui");
    QTest::newRow("msilva") << "msilva" << true << "&Altera" << true;
    QTest::newRow("acosta") << "acosta" << true << "&Altera" << false;
    QTest::newRow("rlima") << "rlima" << false << "&Visualiza" << false;
}

void TestQuotationList::permissoes()
{
    QFETCH(QString, usuario);
    QFETCH(bool, novo);
    QFETCH(QString, altera);
    QFETCH(bool, exclui);
    // The login comes before the window is made, so that the window opens with this user's
    // permissions.
    s.conecta(usuario);
    auto l = abreLista();
    QCOMPARE(l->B_Novo->isEnabled(), novo);
    QCOMPARE(l->Novo1->isEnabled(), novo);
    QCOMPARE(l->B_Altera->text(), altera);
    QVERIFY(l->B_Altera->isEnabled()); // read-only, but the record still opens
    QCOMPARE(l->B_Exclui->isEnabled(), exclui);
    QCOMPARE(l->Exclui1->isEnabled(), exclui);
    QVERIFY(l->B_Localiza->isEnabled());
    // Both row buttons start disabled for each of these users, since the opening filter shows
    // pending processes only.
    QVERIFY(!l->b_EnviarOrdemCompra->isEnabled());
    QVERIFY(!l->b_HistoricoProrrogacao->isEnabled());
    // Asked relative to the window, so the answer concerns the button's own visibility.
    QVERIFY(!l->B_Print->isVisibleTo(l.get()));
    // The companies the user may work with, and nothing else.
    QCOMPARE(l->DBLookupComboBox1->count(), usuario == "msilva" ? 3 : usuario == "acosta" ? 2 : 1);
    QCOMPARE(s.erros, QStringList());
    // The tests that follow work with the first user's permissions again.
    s.conecta(QStringLiteral("msilva"));
}

void TestQuotationList::idiomaEImagens()
{
    auto l = abreLista();
    filtra(*l, 1, QDate(2000, 1, 1), QDate(2100, 1, 1), kTodas);
    const QString pasta = QStringLiteral(VELTA_SCREENSHOTS);
    // Creates missing parent folders and does nothing when the folder is already there.
    QDir().mkpath(pasta);
    // Gives the window time to paint before the picture is taken.
    QTest::qWait(50);
    QVERIFY(l->grab().save(pasta + "/process_list_pt.png"));

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::English);
    QTest::qWait(50); // the new texts lay the panel out again
    QCOMPARE(l->windowTitle(), QString("Supplies Purchasing"));
    QCOMPARE(l->B_Localiza->text(), QString("&Refresh"));
    QCOMPARE(l->ckbPendente->text(), QString("Pending"));
    QCOMPARE(l->ckbRecebidas->text(), QString("Received"));
    QCOMPARE(l->DTVMaintable->model()->headerData(3, Qt::Horizontal).toString(), QString("Description"));
    // The language changes the texts, not the filter or the rows.
    QCOMPARE(l->SituacoesMarcadas().size(), 9);
    QVERIFY(l->Q_Maintable.recordCount() > 20);
    QVERIFY(l->grab().save(pasta + "/process_list_en.png"));

    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::Spanish);
    QCoreApplication::processEvents();
    QCOMPARE(l->ckbBaixadas->text(), QString("Dadas de Baja"));
    // The language belongs to the shared data module and not to this window, so it is switched
    // back for the windows opened later.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(LanguageDispatcher::Portuguese);
    QCoreApplication::processEvents();
    QCOMPARE(l->ckbPendente->text(), QString("Pendente"));
}

void TestQuotationList::linkCotacaoWeb_data()
{
    QTest::addColumn<QString>("arquivo"); // settings file: usuario/senha/tempo_limite or "-" for none
    // Whether the settings file can be read by its owner alone.
    QTest::addColumn<bool>("arquivoPrivado");
    // When set, this password has to win over the one in the file.
    QTest::addColumn<QString>("senhaAmbiente");
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("mudo");
    QTest::addColumn<bool>("servidorNoAr");
    QTest::addColumn<QString>("link"); // empty: the error

    const QString ok = "portal|s3gr3d0|5";
    // The service sends the token in quotes, which must not end up in the link.
    QTest::newRow("token") << ok << true << "" << QByteArray("\"TK-7f3a9\"") << 200 << false << true
                           << "https://portal.example/cotacao?t=TK-7f3a9";
    // The password in the file is wrong, so success shows that the environment's was used. The
    // answer comes in square brackets this time, and they are removed as well.
    QTest::newRow("senha do ambiente") << "portal|errada|5" << true << "s3gr3d0" << QByteArray("[abc]") << 200
                                       << false << true << "https://portal.example/cotacao?t=abc";
    QTest::newRow("senha recusada") << "portal|errada|5" << true << "" << QByteArray("\"x1\"") << 200 << false
                                    << true << "";
    // The credentials are right, but a settings file that others can read must still lead to the
    // error. The path check at the end of the test expects the request to reach the service even
    // so.
    QTest::newRow("arquivo legível por outros")
        << ok << false << "" << QByteArray("\"x1\"") << 200 << false << true << "";
    QTest::newRow("erro do serviço") << ok << true << "" << QByteArray("\"x1\"") << 500 << false << true
                                     << "";
    // The answer is not empty, but nothing is left once the quotes are removed. A link without a
    // token must not be built.
    QTest::newRow("resposta sem token")
        << ok << true << "" << QByteArray("\"\"") << 200 << false << true << "";
    // The time limit in the file is 1 second, and the service does not answer.
    QTest::newRow("sem resposta") << "portal|s3gr3d0|1" << true << "" << QByteArray() << 200 << true << true
                                  << "";
    QTest::newRow("serviço fora do ar") << ok << true << "" << QByteArray() << 200 << false << false << "";
}

void TestQuotationList::linkCotacaoWeb()
{
    QFETCH(QString, arquivo);
    QFETCH(bool, arquivoPrivado);
    QFETCH(QString, senhaAmbiente);
    QFETCH(QByteArray, resposta);
    QFETCH(int, status);
    QFETCH(bool, mudo);
    QFETCH(bool, servidorNoAr);
    QFETCH(QString, link);

    auto servico = std::make_unique<ServicoToken>();
    servico->autorizacaoEsperada = "Basic " + QByteArray("portal:s3gr3d0").toBase64();
    servico->resposta = resposta;
    servico->status = status;
    servico->mudo = mudo;
    // Read before the service may be destroyed. In that case the address points to a port where
    // nobody listens any more.
    const quint16 porta = servico->porta();
    if (!servidorNoAr)
        servico.reset();
    // The window takes the service address and the beginning of the link from the company's
    // parameters, so these are set before it opens.
    s.admin(QStringLiteral("UPDATE velta_mat.parametro_materiais SET utiliza_processo_web = 1,"
                           " url_criptografia_cotacao = 'http://127.0.0.1:%1/token/',"
                           " url_processo_web = 'https://portal.example/cotacao?t=' WHERE codigo_empresa = 1")
                .arg(porta));

    QTemporaryDir pasta;
    const QString ini = pasta.filePath("CompraSuprimentos.ini");
    {
        const QStringList v = arquivo.split('|');
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[ProcessoWeb]\nusuario=%1\nsenha=%2\ntempo_limite=%3\n")
                    .arg(v[0], v[1], v[2])
                    .toUtf8());
        // Closed so that the whole text is on disk before the window's code reads it.
        f.close();
        f.setPermissions(arquivoPrivado ? QFile::ReadOwner | QFile::WriteOwner
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    }
    qputenv("VELTA_SETTINGS", ini.toLocal8Bit());
    if (!senhaAmbiente.isEmpty())
        qputenv("VELTA_PROCESSO_WEB_SENHA", senhaAmbiente.toUtf8());
    // Clears both variables in its destructor, so they do not reach the next data row even when a
    // failed check leaves the function early.
    struct Limpa {
        ~Limpa()
        {
            qunsetenv("VELTA_SETTINGS");
            qunsetenv("VELTA_PROCESSO_WEB_SENHA");
        }
    } limpa;

    auto l = abreLista();
    // An old link that must not survive: after an error the expected value is empty.
    l->URLcriptografado = QStringLiteral("anterior");
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    try {
        // The service lives in this same thread, so it can answer only if the call lets events run
        // while it waits.
        l->LinkCotacaoWebFornecedor(QStringLiteral("4711"));
    } catch (const std::exception &e) {
        erro = velta::messageOf(e);
    }
    // Above the limit of 1 second in the mute case and below the 5 seconds of the others, so a
    // refused or failed request must not wait for its time limit to run out.
    QVERIFY(relogio.elapsed() < 4000);
    QCOMPARE(l->URLcriptografado, link);
    // The different failures end in one message, so the user is not told which step went wrong.
    QCOMPARE(erro, link.isEmpty() ? QString("Erro ao comunicar com o servidor referente ao Processo WEB!")
                                  : QString());
    // The participant's ID follows the service address directly.
    if (servico)
        QCOMPARE(servico->caminhoRecebido, QByteArray("/token/4711"));
}

// As the test class is defined in this source file, the moc output has to be included after it.
QTEST_MAIN(TestQuotationList)
#include "tst_quotation_list.moc"
