#pragma once

#include "db/decimal.h"
#include "db/error.h"
#include "db/sqlparams.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;
class Query;
class UpdateSql;

// One column of an open query, read through the current row. A reopen with
// the same columns keeps the same Field objects; otherwise the presentation
// hints carry over by name.
class Field {
public:
    const QString &name() const { return m_name; }
    FieldType type() const { return m_type; }
    int index() const { return m_index; }
    bool isNull() const;
    QVariant value() const;    // current value (edited value while editing)
    QVariant oldValue() const; // value as read from the server
    QVariant newValue() const { return value(); }
    // Only in Edit or Insert state. Converts to the field's type; an empty
    // text clears the field, as an edit box left empty does.
    void setValue(const QVariant &v);
    void clear() { setValue(QVariant()); }
    void setAsString(const QString &v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsInteger(qint64 v) { setValue(qlonglong(v)); }
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    // Null reads as "", 0, false or an invalid date. Dates read as
    // "dd/MM/yyyy" (with " HH:mm:ss" when the time is not midnight).
    QString asString() const;
    double asFloat() const;
    // Exactly as read or set; Null reads as 0. For money and quantities:
    // asFloat() is for showing them.
    Decimal asDecimal() const;
    Decimal oldDecimal() const; // as read from the server
    void setAsDecimal(const Decimal &v);
    qint64 asInteger() const; // a fraction rounds half to even
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    bool isModified() const; // set in the pending edit/insert

    // Presentation hints used by grids and record screens.
    QString displayLabel;
    QString displayFormat;
    bool visible = true;
    bool readOnly = false;
    bool required = false;

private:
    friend class Query;
    QVariant converted(const QVariant &v) const;
    Decimal exact(const QVariant &held) const;
    Query *m_query = nullptr;
    QString m_name;
    FieldType m_type = FieldType::Unknown;
    unsigned m_oid = 0;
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
    void rowsReset(); // all rows may have changed (open, refresh, cancelUpdates)
    void currentChanged(int row);
    void rowChanged(int row);  // values of one row changed
    void rowInserted(int row); // a row now stands at this index
    void rowRemoved(int row);  // the row at this index is gone
    void stateChanged();
};

// A value of the current row that a control holds and the query has not
// taken yet (text its field refused). Before the query posts or leaves an
// edited row it asks every editor for it; an editor that cannot hand it over
// throws, and the query stays as it is, in edit state.
class RecordEditor {
public:
    virtual void updateRecord() = 0;

protected:
    ~RecordEditor() = default;
};

// A statement with ":name" parameters and, when it returns rows, an open
// result with a current row. Rows stay in the libpq result and are decoded
// when read; only edited and inserted rows are held apart.
class Query {
public:
    explicit Query(Database &database);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Database &database() const;
    QString name; // for messages (the component's name)

    // SQL kept as lines, as the screens edit lines and markers.
    QStringList &sql() { return m_lines; }
    const QStringList &sql() const { return m_lines; }
    void setSql(const QString &text); // closes; replaces all lines
    void setSqlLines(const QStringList &lines);
    QString sqlText() const { return m_lines.join(QLatin1Char('\n')); }
    void add(const QString &line)
    {
        close();
        m_lines << line;
    }

    Params &params(); // re-parsed when the SQL changed
    Param &param(const QString &name) { return params().byName(name); }

    void open();    // nothing to do when open on the same SQL
    void close();   // drops pending edits and cached updates
    void execSql(); // statements without rows
    void refresh(); // re-read keeping the current row index
    bool active() const { return m_state != State::Inactive; }
    int rowsAffected() const { return m_rowsAffected; }

    // Navigation (recNo is 0-based, -1 when empty). Moving posts a pending
    // edit when a field was changed and cancels it otherwise.
    int recordCount() const;
    int recNo() const { return m_row; }
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }

    // Fields (names compare case-insensitively)
    int fieldCount() const { return active() ? int(m_fields.size()) : 0; }
    Field &field(int i);
    Field &field(const QString &name); // throws when missing
    Field *findField(const QString &name);
    Field &operator[](const QString &name) { return field(name); }
    QVariant valueAt(int row, int column) const; // for views; Null outside the rows
    // The same, a numeric value as its exact text (for editors).
    QVariant heldAt(int row, int column) const;

    // Editing. Without cached updates, post and delete run the update
    // object's statements at once; a query without one is read-only.
    State state() const { return m_state; }
    void edit();   // on an empty query: insert
    void insert(); // before the current row
    void append(); // after the last row
    void post();
    void cancel();
    // Asks the record editors for what they hold (see RecordEditor); post()
    // and leaving an edited row do it first.
    void updateRecord();
    void addRecordEditor(RecordEditor *editor);
    void removeRecordEditor(RecordEditor *editor);
    void deleteRecord();

    // Cached updates
    bool cachedUpdates = false;
    void setUpdateObject(UpdateSql *u) { m_update = u; }
    UpdateSql *updateObject() const { return m_update; }
    bool updatesPending() const;
    // Posts a pending edit, then runs the update statements in the order the
    // rows were first changed, inside a transaction (the caller's when one is
    // open); throws on the first failure and keeps the log for a retry.
    void applyUpdates();
    void commitUpdates(); // forget the pending log after a successful apply
    void cancelUpdates(); // restore rows as read

    // Event hooks; an exception thrown from a before-hook aborts the operation.
    std::function<void(Query &)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(Query &)> beforeEdit, afterEdit, beforeInsert, afterInsert, onNewRecord;
    std::function<void(Query &)> beforePost, afterPost, beforeCancel, afterCancel;
    std::function<void(Query &)> beforeDelete, afterDelete, afterScroll;

    QueryNotifier *notifier() { return &m_notifier; }

private:
    friend class Field;
    friend class Database;
    friend class UpdateSql;
    struct Row;
    struct Impl;

    Database &db() const;
    void detach() noexcept;
    void release() noexcept;
    void checkActive() const;
    void checkWritable() const;
    void checkBrowseMode();
    void buildFields();
    void startInsert(int at);
    void moveTo(int row, bool scroll);
    void resetPosition(int row);
    void runUpdate(const UpdateSql &update, UpdateKind kind, int key);
    void logChange(int key, UpdateKind kind);
    void setCurrentValue(int column, const QVariant &v);
    QVariant currentValue(int column) const;
    QVariant currentOldValue(int column) const;
    bool currentModified(int column) const;
    void discardInsert();
    void runSelect();
    QVariant read(int key, int column, bool old) const;
    // Values as the layer holds them: numeric ones exactly, as their text.
    QVariant held(int key, int column, bool old) const;
    QVariant currentHeld(int column, bool old) const;

    Database *m_db;
    QStringList m_lines;
    QString m_parsedText;
    QString m_openedText;
    ParsedSql m_parsed;
    std::unique_ptr<Impl> d;
    std::vector<Field> m_fields;
    Params m_params;
    UpdateSql *m_update = nullptr;
    State m_state = State::Inactive;
    int m_row = -1;
    bool m_eof = true, m_bof = true;
    int m_rowsAffected = 0;
    std::vector<RecordEditor *> m_editors;
    QueryNotifier m_notifier;
};

// Modify/insert/delete statements; ":name" binds the new value of field
// name, ":OLD_name" its value as read. Names that match no field bind Null.
// An empty or comment-only statement does nothing.
class UpdateSql {
public:
    explicit UpdateSql(Database &database)
        : m_db(&database)
    {}
    QString modifySql, insertSql, deleteSql;
    QString &sql(UpdateKind kind);
    const QString &sql(UpdateKind kind) const { return const_cast<UpdateSql *>(this)->sql(kind); }
    // Runs the statement of that kind for the query's current row.
    void apply(Query &query, UpdateKind kind);
    Database &database() const { return *m_db; }

private:
    Database *m_db;
};

} // namespace db
