/*
 * Wraps a libpq connection that is either opened here from parameters or adopted from a host
 * program. Statements from exec, scalar and run meet in execute, which makes the connection
 * usable, binds the values and, inside a transaction, puts a savepoint around the statement. The
 * m_inTransaction flag records a transaction begun by startTransaction, and inTransaction also
 * asks libpq about transactions opened in other ways. Transaction ties a transaction to a scope,
 * and autonomous supplies a second session whose work commits apart from the first.
 */
#include "db/database.h"

#include "db/pgvalue.h"
#include "db/query.h"

#include <QLoggingCategory>
#include <QSet>

#include <libpq-fe.h>

namespace db {

// The threshold is warning level, so the SQL texts and server notices logged as debug appear only
// when the category is enabled.
Q_LOGGING_CATEGORY(lcDb, "velta.db", QtWarningMsg)

void ResultDeleter::operator()(PGresult *r) const noexcept
{
    PQclear(r);
}

namespace {

const char *const kSavepoint = "SAVEPOINT velta_statement";
const char *const kRelease = "RELEASE SAVEPOINT velta_statement";
// ROLLBACK TO leaves the savepoint in place, so it is released as well; otherwise each failed
// statement would leave one behind.
const char *const kUndo = "ROLLBACK TO SAVEPOINT velta_statement; RELEASE SAVEPOINT velta_statement";

void logNotice(void *, const char *message)
{
    qCDebug(lcDb, "%s", message);
}

// The first line of a libpq message without its severity prefix.
QString firstLine(const QString &full)
{
    // Takes the first line that still has text once the prefix is gone: "ERROR:  division by zero"
    // gives "division by zero".
    for (QString line : full.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        for (const char *prefix : {"ERROR:", "FATAL:", "PANIC:"})
            if (line.startsWith(QLatin1String(prefix)))
                line = line.mid(int(strlen(prefix))).trimmed();
        if (!line.isEmpty())
            return line;
    }
    return translated(QT_TRANSLATE_NOOP("db", "Erro de banco de dados"));
}

const QSet<QString> &libpqKeywords()
{
    // Asks the installed libpq which keywords it knows, once per process. The option array ends at
    // an entry with a null keyword.
    static const QSet<QString> keywords = [] {
        QSet<QString> set;
        PQconninfoOption *options = PQconndefaults();
        for (PQconninfoOption *o = options; o && o->keyword; ++o)
            set.insert(QString::fromLatin1(o->keyword));
        PQconninfoFree(options);
        return set;
    }();
    return keywords;
}

// The libpq keyword for a BDE-style connection parameter, empty when none.
QString libpqKeyword(const QString &name)
{
    const QString upper = name.trimmed().toUpper();
    if (upper == QLatin1String("USER NAME"))
        return QStringLiteral("user");
    if (upper == QLatin1String("PASSWORD"))
        return QStringLiteral("password");
    // A service names an entry in libpq's service file, which can supply host, port and database
    // together; it is not a host name.
    if (upper == QLatin1String("SERVER NAME"))
        return QStringLiteral("service");
    if (upper == QLatin1String("DATABASE NAME"))
        return QStringLiteral("dbname");
    if (upper == QLatin1String("HOST NAME"))
        return QStringLiteral("host");
    if (upper == QLatin1String("PORT"))
        return QStringLiteral("port");
    // Other names pass only if libpq knows them: "SSLMODE" becomes "sslmode", while "DEFAULT
    // COMPANY" gives an empty string. connectOwned then leaves it out, and paramValue can still
    // read it.
    const QString lower = name.trimmed().toLower();
    return libpqKeywords().contains(lower) ? lower : QString();
}

// First word of a statement at or after pos, past blanks and comments, upper-cased.
QString leadingWord(const QString &sql, qsizetype &pos)
{
    pos = skipBlanksAndComments(sql, pos);
    const qsizetype start = pos;
    // pos is left behind the word, so a second call reads the next one; isTransactionControl uses
    // this to tell SET TRANSACTION from SET ROLE.
    while (pos < sql.size() && sql[pos].isLetter())
        ++pos;
    return sql.mid(start, pos - start).toUpper();
}

// Statements that open, end or mark transactions run without the statement
// savepoint.
bool isTransactionControl(const QString &sql)
{
    // A savepoint around these would break them or itself: after COMMIT, for example, the
    // savepoint is gone and its RELEASE would fail.
    static const QSet<QString> words{
        QStringLiteral("BEGIN"),     QStringLiteral("START"),    QStringLiteral("COMMIT"),
        QStringLiteral("END"),       QStringLiteral("ROLLBACK"), QStringLiteral("ABORT"),
        QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),  QStringLiteral("PREPARE")};
    qsizetype pos = 0;
    const QString first = leadingWord(sql, pos);
    if (words.contains(first))
        return true;
    // PostgreSQL refuses to set the isolation level inside a savepoint, so these forms of SET run
    // bare. SET ROLE and the others keep the guard.
    if (first == QLatin1String("SET")) {
        const QString second = leadingWord(sql, pos);
        return second == QLatin1String("TRANSACTION") || second == QLatin1String("SESSION");
    }
    return false;
}

// A COPY started by a statement is refused and drained so the connection
// stays usable.
void abandonCopy(PGconn *conn, ExecStatusType status)
{
    // Ending the copy with an error text makes the server fail the COPY, so no rows are stored.
    if (status == PGRES_COPY_IN)
        PQputCopyEnd(conn, "COPY is not supported here");
    else if (status == PGRES_COPY_OUT) {
        char *buffer = nullptr;
        while (PQgetCopyData(conn, &buffer, 0) > 0)
            PQfreemem(buffer);
    }
    // libpq accepts no new command until PQgetResult has returned null.
    while (PGresult *r = PQgetResult(conn))
        PQclear(r);
}

} // namespace

Database::Database() = default;

Database::~Database()
{
    // Destruction detaches the registered queries, where close() closes them and can throw.
    for (Query *q : m_queries)
        q->detach();
    m_queries.clear();
    releaseConnection();
}

// The first line with this name wins, compared without regard to case or outer blanks. The value
// is everything after the first "=", so "options=-c a=b" gives "-c a=b"; a missing name gives a
// null string.
QString Database::paramValue(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && line.left(eq).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

// Takes over a connection that belongs to someone else. An existing one is closed first, and if
// that throws, the new handle is not taken. afterConnect doesn't run here, and m_owned = false
// keeps the handle from being finished or reset by this object.
void Database::adopt(PGconn *handle)
{
    close();
    m_conn = handle;
    m_owned = false;
    m_resetTried = false;
}

void Database::open()
{
    if (m_conn)
        return;
    // m_conn is set before the hook runs, so statements inside afterConnect use the new connection
    // instead of opening another.
    connectOwned();
    if (afterConnect)
        afterConnect(*this); // a failure propagates; the connection stays open
}

void Database::connectOwned()
{
    QList<QByteArray> keys, values;
    // A later line replaces an earlier one with the same keyword, so "USER NAME" followed by
    // "user" leaves only the second value.
    auto set = [&](const QString &key, const QString &value) {
        const QByteArray k = key.toUtf8();
        const qsizetype at = keys.indexOf(k);
        if (at >= 0) {
            values[at] = value.toUtf8();
        } else {
            keys << k;
            values << value.toUtf8();
        }
    };
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString name = line.left(eq);
        QString value = line.mid(eq + 1);
        const QString key = libpqKeyword(name);
        // An empty value is left out, and libpq then looks for it in its own sources, such as the
        // environment or the service file.
        if (key.isEmpty() || value.isEmpty())
            continue;
        // Oracle account names are case-insensitive; server login roles are lower case.
        if (name.trimmed().compare(QLatin1String("USER NAME"), Qt::CaseInsensitive) == 0)
            value = value.toLower();
        set(key, value);
    }
    // Texts are converted to and from UTF-8 throughout this code, so the session needs that
    // encoding unless a parameter asks for another.
    if (!keys.contains("client_encoding"))
        set(QStringLiteral("client_encoding"), QStringLiteral("UTF8"));
    // Values are read in the ISO style; typed dates are read day first.
    const qsizetype opt = keys.indexOf("options");
    set(QStringLiteral("options"),
        (opt >= 0 ? QString::fromUtf8(values[opt]) + QLatin1Char(' ') : QString()) +
            QStringLiteral("-c DateStyle=ISO,DMY"));
    set(QStringLiteral("fallback_application_name"), QStringLiteral("CompraSuprimentos"));

    // These arrays only point into keys and values, so neither list may change between here and
    // the connect call.
    std::vector<const char *> k, v;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    // A null keyword marks the end of the arrays for libpq.
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn *conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn)
        throw Error(
            translated(QT_TRANSLATE_NOOP("db", "Memória insuficiente para conectar ao banco de dados")),
            QStringLiteral("08001"));
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection object and must be copied before PQfinish frees
        // it. A failed attempt still returns an object that has to be finished.
        const QString full = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw Error(firstLine(full), QStringLiteral("08001"), {}, full);
    }
    // The members change only after success, so a failed attempt leaves the database unconnected
    // and open() can be called again.
    m_conn = conn;
    m_owned = true;
    m_resetTried = false;
    m_inTransaction = false;
    prepareSession();
}

void Database::prepareSession()
{
    // Without this, libpq prints server notices to stderr.
    PQsetNoticeProcessor(m_conn, logNotice, nullptr);
}

void Database::releaseConnection() noexcept
{
    // The second session is dropped together with the first, as it was made from that connection's
    // settings.
    m_autonomous.reset();
    if (m_conn) {
        if (m_owned) {
            // On an adopted handle only a transaction begun by startTransaction is rolled back,
            // since only that sets the flag. One the host opened itself stays open.
            PQfinish(m_conn);
        } else if (m_inTransaction && PQstatus(m_conn) == CONNECTION_OK) {
            // Leave the host's session as it was handed over.
            PQclear(PQexec(m_conn, "ROLLBACK"));
        }
    }
    m_conn = nullptr;
    m_owned = false;
    m_inTransaction = false;
    m_resetTried = false;
}

// The connection is released even when closing a query fails; that failure is thrown afterwards.
void Database::close()
{
    std::exception_ptr failure;
    try {
        closeDataSets();
    } catch (...) {
        failure = std::current_exception();
    }
    releaseConnection();
    if (failure)
        std::rethrow_exception(failure);
}

void Database::closeDataSets()
{
    std::exception_ptr failure;
    // Works on a copy, because closing a query can change m_queries and would invalidate the loop.
    const std::vector<Query *> queries = m_queries;
    for (Query *q : queries) {
        if (std::find(m_queries.begin(), m_queries.end(), q) == m_queries.end())
            continue; // freed by a hook of an earlier query
        try {
            q->close();
        } catch (...) {
            // The first failure is kept and the remaining queries are still closed.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Database::unregisterQuery(Query *q)
{
    m_queries.erase(std::remove(m_queries.begin(), m_queries.end(), q), m_queries.end());
}

bool Database::inTransaction() const
{
    // The flag stays true after the connection breaks, which lets ensureUsable refuse to go on as
    // if the transaction still existed.
    if (m_inTransaction)
        return true;
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK)
        return false;
    const PGTransactionStatusType t = PQtransactionStatus(m_conn);
    // A transaction that has failed still counts as open, because it has to be rolled back before
    // anything else can run.
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR;
}

// Called before a statement is sent: it opens a missing connection, accepts a working one and
// tries to restore a broken one.
void Database::ensureUsable()
{
    if (!m_conn) {
        open();
        return;
    }
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    // A silent reconnect would run the rest of the work outside the lost transaction. rollback()
    // clears the flag, and the next call may then reconnect.
    if (m_inTransaction)
        throw Error(translated(QT_TRANSLATE_NOOP(
                        "db", "A conexão com o servidor de banco de dados foi perdida, e com ela a "
                              "transação aberta; desfaça a transação antes de continuar")),
                    QStringLiteral("08003"));
    // Only an owned connection is reset, and once per loss. If that fails, m_resetTried stays set
    // and later calls fail at once instead of waiting for another attempt; close() clears it.
    if (m_owned && !m_resetTried) {
        m_resetTried = true;
        PQreset(m_conn);
        if (PQstatus(m_conn) == CONNECTION_OK) {
            m_resetTried = false;
            prepareSession();
            // A reset starts a new server session, so settings made by the hook, such as role and
            // company, have to be made again.
            if (afterConnect)
                afterConnect(*this);
            return;
        }
    }
    throw Error(translated(QT_TRANSLATE_NOOP("db", "A conexão com o servidor de banco de dados foi perdida")),
                QStringLiteral("08003"), {}, QString::fromUtf8(PQerrorMessage(m_conn)).trimmed());
}

Error Database::errorOf(const PGresult *result, const QString &statement) const
{
    QString full = result ? QString::fromUtf8(PQresultErrorMessage(result)).trimmed() : QString();
    // A result may be missing or carry no text, as when the connection broke; the connection's own
    // message then fills in.
    if (full.isEmpty())
        full = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    QString primary =
        result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (primary.isEmpty())
        primary = firstLine(full);
    QString state = result ? QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    // Overrides the state of the result, so that a lost connection is reported as 08006 whatever
    // the statement's own error was.
    if (PQstatus(m_conn) != CONNECTION_OK)
        state = QStringLiteral("08006");
    return Error(primary, state, statement, full);
}

void Database::noteConnectionState()
{
    // Catches a COMMIT or ROLLBACK sent as ordinary SQL: the server reports idle and the flag
    // follows. On a broken connection the flag stays for ensureUsable to see.
    if (PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE)
        m_inTransaction = false;
}

void Database::control(const char *sql)
{
    Result r{PQexec(m_conn, sql)};
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
        Error e = errorOf(r.get(), QString::fromLatin1(sql));
        noteConnectionState();
        throw e;
    }
}

// The common path of exec, scalar and run. The names are in the order of the placeholders:
// names[0] supplies $1, names[1] supplies $2.
Result Database::execute(const QString &text, const Params &params, const QStringList &names)
{
    ensureUsable();
    const QByteArray sql = text.toUtf8();
    std::vector<pg::Bound> bound;
    bound.reserve(size_t(names.size()));
    for (const QString &name : names) {
        const Param *p = params.find(name);
        bound.push_back(p ? pg::encode(p->type(), p->value()) : pg::Bound{});
    }
    std::vector<Oid> types;
    std::vector<const char *> values;
    std::vector<int> lengths, formats;
    for (const pg::Bound &b : bound) {
        types.push_back(b.oid);
        // The pointers refer to the data held in bound, which must stay unchanged until
        // PQexecParams returns.
        values.push_back(b.null ? nullptr : b.data.constData());
        lengths.push_back(int(b.data.size()));
        formats.push_back(b.format);
    }

    qCDebug(lcDb, "%s", sql.constData()); // never the values: they may hold secrets
    // In PostgreSQL one failed statement spoils the whole transaction. The savepoint limits the
    // loss to that statement, so the caller can handle the error and carry on. Outside a
    // transaction it isn't allowed, and in a failed one it would be refused.
    const bool guard = PQtransactionStatus(m_conn) == PQTRANS_INTRANS && !isTransactionControl(text);
    if (guard)
        control(kSavepoint);
    Result r{PQexecParams(m_conn, sql.constData(), int(bound.size()), types.data(), values.data(),
                          lengths.data(), formats.data(), 0)};
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
        if (guard)
            control(kRelease);
        noteConnectionState();
        return r;
    }
    if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
        abandonCopy(m_conn, status);
        // Dropping the result makes the next step choose the error for an unsupported COPY.
        r.reset();
    }
    // Built before the undo, because that sends another command and replaces the connection's
    // error message.
    Error e =
        r ? errorOf(r.get(), text)
          : Error(translated(QT_TRANSLATE_NOOP("db", "COPY não é suportado")), QStringLiteral("0A000"), text);
    if (guard && PQstatus(m_conn) == CONNECTION_OK)
        Result{PQexec(m_conn, kUndo)};
    noteConnectionState();
    throw e;
}

// For text whose placeholders are already resolved; exec and scalar parse theirs first.
Result Database::run(const QString &text, const Params &params, const QStringList &names)
{
    return execute(text, params, names);
}

int Database::exec(const QString &sql, const Params &params)
{
    const ParsedSql parsed = parseParameters(sql);
    Result r = execute(parsed.text, params, parsed.names);
    // PQcmdTuples gives "5" for a DELETE of five rows and an empty text for commands such as SET,
    // which converts to 0.
    return QByteArray(PQcmdTuples(r.get())).toInt();
}

QVariant Database::scalar(const QString &sql, const Params &params)
{
    const ParsedSql parsed = parseParameters(sql);
    Result r = execute(parsed.text, params, parsed.names);
    // No row, no column and a null value all give an invalid QVariant, so a caller can't tell them
    // apart.
    if (PQntuples(r.get()) == 0 || PQnfields(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
        return {};
    const Oid oid = PQftype(r.get(), 0);
    return pg::decode(PQgetvalue(r.get(), 0, 0), PQgetlength(r.get(), 0, 0), pg::fieldTypeOf(oid), oid);
}

void Database::startTransaction()
{
    ensureUsable();
    // Also refuses when the transaction was opened by the host or by plain SQL; callers that may
    // run inside one use Transaction.
    if (inTransaction())
        throw Error(translated(QT_TRANSLATE_NOOP("db", "Já existe uma transação aberta")),
                    QStringLiteral("25001"));
    control("BEGIN");
    // Set only after BEGIN has succeeded, since control throws on failure.
    m_inTransaction = true;
}

void Database::commit()
{
    if (!inTransaction())
        throw Error(translated(QT_TRANSLATE_NOOP("db", "Não há transação aberta")), QStringLiteral("25P01"));
    if (PQstatus(m_conn) != CONNECTION_OK) {
        // The transaction died with the connection, so the flag is cleared and the next call may
        // reconnect.
        m_inTransaction = false;
        throw Error(translated(QT_TRANSLATE_NOOP(
                        "db", "A conexão com o servidor de banco de dados foi perdida; a transação "
                              "não foi confirmada")),
                    QStringLiteral("08006"), QStringLiteral("COMMIT"));
    }
    Result r{PQexec(m_conn, "COMMIT")};
    m_inTransaction = false;
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw errorOf(r.get(), QStringLiteral("COMMIT"));
    // COMMIT of a failed transaction answers ROLLBACK without an error.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw Error(translated(QT_TRANSLATE_NOOP("db", "A transação foi desfeita pelo servidor")),
                    QStringLiteral("40000"), QStringLiteral("COMMIT"));
}

void Database::rollback()
{
    if (!inTransaction())
        return;
    // Cleared before anything is sent, so a failing ROLLBACK doesn't leave the object believing in
    // an open transaction.
    m_inTransaction = false;
    if (PQstatus(m_conn) != CONNECTION_OK)
        return; // the server has already dropped it
    Result r{PQexec(m_conn, "ROLLBACK")};
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw errorOf(r.get(), QStringLiteral("ROLLBACK"));
}

Database &Database::autonomous()
{
    if (m_autonomous && m_autonomous->connected())
        return *m_autonomous;
    // The first connection must be up, because the second copies its settings.
    ensureUsable();
    auto second = std::make_unique<Database>();
    second->databaseName = databaseName + QStringLiteral("_autonomous");
    // PQconninfo lists the options really in use, including those libpq took from its files or the
    // environment, so the second session reaches the same server and account.
    PQconninfoOption *options = PQconninfo(m_conn);
    for (PQconninfoOption *o = options; o && o->keyword; ++o) {
        if (o->val && *o->val)
            second->m_params << QString::fromLatin1(o->keyword) + QLatin1Char('=') +
                                    QString::fromUtf8(o->val);
    }
    PQconninfoFree(options);
    // The second session has its own hook; the setup done in afterConnect isn't repeated on it.
    second->afterConnect = afterAutonomousConnect;
    second->open();
    // Stored only after a successful open, so a failed attempt is discarded and the next call
    // tries again.
    m_autonomous = std::move(second);
    return *m_autonomous;
}

Transaction::Transaction(Database &database)
    : m_db(&database)
{
    // Inside an existing transaction m_owns isn't set, and commit() and the destructor then do
    // nothing: the outermost owner decides the outcome.
    if (!database.inTransaction()) {
        database.startTransaction();
        m_owns = true;
    }
}

Transaction::~Transaction()
{
    // Leaving the scope without commit(), for instance through an exception, rolls the work back.
    if (m_owns && !m_done) {
        try {
            m_db->rollback();
        } catch (...) {
            // Nothing more can be done in a destructor; the server ends the transaction with the session.
        }
    }
}

void Transaction::commit()
{
    if (m_owns && !m_done) {
        m_db->commit();
        // Set only when the commit has succeeded. If it throws, the destructor still calls
        // rollback(), which returns at once when no transaction is left.
        m_done = true;
    }
}

} // namespace db
