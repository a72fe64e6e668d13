// Thin layer over libpq that stands in for the desktop database engine the
// screens were written against: a connection that can adopt a foreign
// PGconn*, queries with named parameters, typed fields with old/new values,
// edit states and cached updates applied through update statements.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace db {

enum class FieldType { Unknown, Boolean, Integer, Float, String, Date, DateTime, Time, Blob };

// A failed statement. SQLSTATE and server text are kept apart so that the
// error form can hand the raw text to the server for translation.
class Error : public std::runtime_error {
public:
    Error(const QString &message, QString sqlState = {}, QString statement = {});
    QString message() const { return m_message; }
    QString sqlState() const { return m_sqlState; }
    QString statement() const { return m_statement; }
    bool isConnectionLost() const { return m_sqlState.startsWith(QLatin1String("08")); }

private:
    QString m_message, m_sqlState, m_statement;
};

// SQL text with ":name" parameters turned into "$n" placeholders.
struct ParsedSql {
    QString text;        // with $1..$n
    QStringList names;   // distinct parameter names in order of first use
};
// ':name' outside literals, quoted identifiers and comments is a parameter;
// '::' is a cast; a name used twice is one parameter.
ParsedSql parseParameters(const QString &sql);

class Param {
public:
    Param() = default;
    Param(QString name, FieldType type = FieldType::Unknown) : m_name(std::move(name)), m_type(type) {}
    const QString &name() const { return m_name; }
    FieldType type() const { return m_type; }
    void setType(FieldType t) { m_type = t; }
    const QVariant &value() const { return m_value; }
    bool isNull() const { return m_value.isNull() || !m_value.isValid(); }
    void setValue(const QVariant &v);   // infers the type when it is still Unknown
    void clear() { m_value = QVariant(); }
    void setAsString(const QString &v) { m_type = FieldType::String; m_value = v; }
    void setAsFloat(double v) { m_type = FieldType::Float; m_value = v; }
    void setAsInteger(qint64 v) { m_type = FieldType::Integer; m_value = v; }
    void setAsDateTime(const QDateTime &v) { m_type = FieldType::DateTime; m_value = v; }
    void setAsDate(const QDate &v) { m_type = FieldType::Date; m_value = v; }
    void setAsBlob(const QByteArray &v) { m_type = FieldType::Blob; m_value = v; }
    QString asString() const { return m_value.toString(); }

private:
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    QVariant m_value;
};

class Params {
public:
    Param &operator[](const QString &name);          // creates when missing
    Param *find(const QString &name);                 // case-insensitive
    const Param *find(const QString &name) const;
    Param &byName(const QString &name);               // throws when missing
    int count() const { return int(m_items.size()); }
    Param &at(int i) { return m_items[size_t(i)]; }
    const Param &at(int i) const { return m_items[size_t(i)]; }
    void clear() { m_items.clear(); }
    // Keeps values of names that survive; drops the rest; adds new names.
    void rebuild(const QStringList &names);

private:
    std::vector<Param> m_items;
};

class Database;
class Query;
class UpdateSql;

// One column of an open query, read through the current row.
class Field {
public:
    const QString &name() const { return m_name; }
    FieldType type() const { return m_type; }
    int index() const { return m_index; }
    bool isNull() const;
    QVariant value() const;          // current value (edited value while editing)
    QVariant oldValue() const;       // value as read from the server
    QVariant newValue() const { return value(); }
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }
    QString asString() const;
    double asFloat() const;
    qint64 asInteger() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    bool isModified() const;         // changed in the pending edit/insert

    // Presentation hints used by grids and record screens.
    QString displayLabel;
    QString displayFormat;
    bool visible = true;
    bool readOnly = false;
    bool required = false;

private:
    friend class Query;
    Query *m_query = nullptr;
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    int m_index = 0;
};

enum class State { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Modify, Insert, Delete };

// Signals for views; they never carry exceptions.
class QueryNotifier : public QObject {
    Q_OBJECT
signals:
    void opened();
    void closed();
    void rowsReset();
    void currentChanged(int row);
    void rowChanged(int row);
    void stateChanged();
};

class Query {
public:
    explicit Query(Database &database);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Database &database() const { return *m_db; }

    // SQL kept as lines, as the screens edit lines and markers.
    QStringList &sql() { return m_lines; }
    const QStringList &sql() const { return m_lines; }
    void setSql(const QString &text);          // closes; replaces all lines
    void setSqlLines(const QStringList &lines);
    QString sqlText() const { return m_lines.join(QLatin1Char('\n')); }
    void add(const QString &line) { close(); m_lines << line; }

    Params &params();                          // re-parsed when SQL changed
    Param &param(const QString &name) { return params().byName(name); }

    void open();
    void close();
    void execSql();                            // statements without rows
    void refresh();                            // reopen keeping the current row index
    bool active() const { return m_state != State::Inactive; }
    int rowsAffected() const { return m_rowsAffected; }

    // Navigation
    int recordCount() const;
    int recNo() const { return m_row; }        // 0-based, -1 when empty
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }

    // Fields
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int i);
    Field &field(const QString &name);         // throws when missing
    Field *findField(const QString &name);
    Field &operator[](const QString &name) { return field(name); }
    QVariant valueAt(int row, int column) const;  // for views

    // Editing
    State state() const { return m_state; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();

    // Cached updates
    bool cachedUpdates = false;
    void setUpdateObject(UpdateSql *u) { m_update = u; }
    UpdateSql *updateObject() const { return m_update; }
    bool updatesPending() const;
    void applyUpdates();    // runs the update statements; throws on the first failure
    void commitUpdates();   // forget the pending log after a successful apply
    void cancelUpdates();   // restore rows as read

    // Event hooks; an exception thrown from one aborts the operation.
    std::function<void(Query &)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(Query &)> beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;
    std::function<void(Query &)> beforePost, afterPost, beforeCancel, afterCancel;
    std::function<void(Query &)> beforeDelete, afterDelete, afterScroll;

    QueryNotifier *notifier() { return &m_notifier; }

private:
    friend class Field;
    struct Row;
    struct Impl;
    Database *m_db;
    QStringList m_lines;
    std::unique_ptr<Impl> d;
    std::vector<Field> m_fields;
    Params m_params;
    UpdateSql *m_update = nullptr;
    State m_state = State::Inactive;
    int m_row = -1;
    bool m_eof = true, m_bof = true;
    int m_rowsAffected = 0;
    QueryNotifier m_notifier;
};

// Modify/insert/delete statements for cached updates; ":name" binds the
// new value of field name, ":OLD_name" its value as read.
class UpdateSql {
public:
    explicit UpdateSql(Database &database) : m_db(&database) {}
    QString modifySql, insertSql, deleteSql;
    void apply(Query &query, UpdateKind kind);
private:
    Database *m_db;
};

// A connection: adopts the host's PGconn* or opens its own.
class Database {
public:
    Database();
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString databaseName = QStringLiteral("Data_Base");

    // Connection parameters as "NAME=VALUE" lines.
    QStringList &params() { return m_params; }
    QString paramValue(const QString &name) const;

    void adopt(PGconn *handle);         // not owned; after-connect does not run
    PGconn *handle() const { return m_conn; }
    void open();                        // connect by itself from params, run afterConnect
    void close();                       // releases an owned connection, forgets an adopted one
    bool connected() const;
    bool ownsConnection() const { return m_owned; }
    std::function<void(Database &)> afterConnect;

    // Runs a statement with named parameters; returns rows affected.
    int exec(const QString &sql, const Params &params = {});
    QVariant scalar(const QString &sql, const Params &params = {});

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Second session of the same user for rows that must commit on their own
    // without touching this session's open transaction.
    Database &autonomous();

    // Queries register themselves so that closing the connection closes them.
    void closeDataSets();

    // Low level: runs a parsed statement and returns the result (owned by caller).
    PGresult *run(const QString &text, const Params &params, const QStringList &names);

private:
    friend class Query;
    void ensureConnected();
    PGconn *m_conn = nullptr;
    bool m_owned = false;
    bool m_inTransaction = false;
    QStringList m_params;
    std::unique_ptr<Database> m_autonomous;
    std::vector<Query *> m_queries;
};

// Starts a transaction unless one is open; rolls back in the destructor
// unless committed.
class Transaction {
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();
    bool owns() const { return m_owns; }

private:
    Database *m_db;
    bool m_owns = false;
    bool m_done = false;
};

QString typeName(FieldType t);

} // namespace db
