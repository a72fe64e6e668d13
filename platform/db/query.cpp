/*
 * Runs a select, keeps its libpq result and lays the user's changes over it. Each row has a key;
 * cells are decoded from the result on demand, unless the overlay holds a copy of the row or the
 * edit buffer covers the current one. edit and insert fill the buffer, setCurrentValue changes it,
 * and post sends it to the server through runUpdate or, with cached updates, puts it in the
 * overlay and a log. applyUpdates sends that log; commitUpdates then accepts the changes locally,
 * while cancelUpdates undoes them. Moves and refresh first settle a pending edit through
 * checkBrowseMode.
 */
#include "db/query.h"

#include "db/database.h"
#include "db/pgvalue.h"

#include <QHash>

#include <libpq-fe.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace db {

// Values of one row held apart from the result: an edited, inserted or
// (while cached) deleted row.
struct Query::Row {
    // Under cached updates this stays as the server sent it through several edits, so OLD_
    // parameters still match the server's row.
    std::vector<QVariant> old; // as read from the server; Null for a new row
    std::vector<QVariant> cur;
};

// The result itself is not altered. The overlay and the log go by a row's key, not its position,
// so they stay right when inserts and deletes shift the rows.
struct Query::Impl {
    Result result;
    int resultRows = 0;
    // The fields' OIDs and types by column, copied here by buildFields for decoding cells.
    std::vector<Oid> oids;
    std::vector<FieldType> types;
    QHash<QString, int> fieldIndex; // lower-case name -> first column of that name

    // Row keys: 0..resultRows-1 are rows of the result, higher keys are
    // inserted rows. Until the first insert or delete the rows are the
    // result's in order and `map` stays empty.
    std::vector<int> map;
    // True while position and key are the same number; materialize turns it off until the next
    // release.
    bool identity = true;
    // Only counts up while a result is open, so a deleted row's key is not given out again; the
    // log and the journal rely on that.
    int nextKey = 0;
    // Changed rows by key. An entry wins over the result's cells, and for an inserted row it is
    // the only source.
    std::unordered_map<int, Row> overlay;

    // Cached updates: the rows to apply in the order they were first changed,
    // and the inserts and deletes to undo in reverse.
    std::vector<int> logOrder;
    // Holds the same keys as logOrder; logChange and clearCache keep the two in step.
    std::unordered_map<int, UpdateKind> logKind;
    // One row added or removed. `pos` is where a deleted row stood; undoing an insert finds its
    // row by key instead.
    struct Undo {
        bool inserted;
        int key;
        int pos;
    };
    std::vector<Undo> journal;

    // The pending edit or insert.
    Row buffer;
    // One flag per field, set by setCurrentValue; checkBrowseMode chooses between post and cancel
    // by them.
    std::vector<char> modified;
    // Key of the row the buffer stands for, -1 when nothing is being edited.
    int editKey = -1;

    int count() const { return identity ? resultRows : int(map.size()); }
    int keyAt(int row) const { return identity ? row : map[size_t(row)]; }
    // Writes the implied order out as 0, 1, 2 and so on, before an insert or delete changes it.
    // Later calls do nothing.
    void materialize()
    {
        if (identity) {
            map.resize(size_t(resultRows));
            std::iota(map.begin(), map.end(), 0);
            identity = false;
        }
    }
    // Position of a key, -1 when its row is not in the list. Without a map only the result's own
    // keys can exist.
    int rowOfKey(int key) const
    {
        if (identity)
            return key < resultRows ? key : -1;
        const auto it = std::find(map.begin(), map.end(), key);
        return it == map.end() ? -1 : int(it - map.begin());
    }
    QVariant fromResult(int key, int column) const
    {
        // Keys of inserted rows lie past the result, so they must not reach PQgetisnull; they read
        // as Null.
        if (key >= resultRows || PQgetisnull(result.get(), key, column))
            return {};
        return pg::decode(PQgetvalue(result.get(), key, column), PQgetlength(result.get(), key, column),
                          types[size_t(column)], oids[size_t(column)]);
    }
    bool exact(int column) const { return pg::isExact(oids[size_t(column)]); }
    // A cell as a row held apart keeps it: a numeric one as its text, so
    // that what was read is what an update statement compares.
    QVariant heldFromResult(int key, int column) const
    {
        if (key >= resultRows || PQgetisnull(result.get(), key, column))
            return {};
        if (exact(column))
            return QString::fromLatin1(PQgetvalue(result.get(), key, column),
                                       PQgetlength(result.get(), key, column));
        return fromResult(key, column);
    }
    // What a held value shows as through QVariant: numeric text as a double.
    QVariant shown(int column, const QVariant &held) const
    {
        // Only text in a numeric column is converted; text elsewhere is the value itself, and a
        // Null or a double passes through.
        if (held.typeId() != QMetaType::QString || !exact(column))
            return held;
        const QByteArray text = held.toString().toLatin1();
        return pg::decode(text.constData(), int(text.size()), FieldType::Float, oids[size_t(column)]);
    }
    // A row not yet changed starts with both sides equal, as read. One in the overlay is copied
    // with its own old side, so a second cached edit keeps the first original values.
    Row rowValues(int key) const
    {
        const auto it = overlay.find(key);
        if (it != overlay.end())
            return it->second;
        Row row;
        for (int c = 0; c < int(types.size()); ++c)
            row.cur.push_back(heldFromResult(key, c));
        row.old = row.cur;
        return row;
    }
    void clearEdit()
    {
        buffer = Row{};
        modified.clear();
        editKey = -1;
    }
    void clearCache()
    {
        logOrder.clear();
        logKind.clear();
        journal.clear();
    }
};

Query::Query(Database &database)
    : m_db(&database)
    , d(std::make_unique<Impl>())
{
    // Paired with unregisterQuery in the destructor, which is skipped once detach has cleared
    // m_db.
    database.registerQuery(this);
}

Query::~Query()
{
    if (m_db)
        m_db->unregisterQuery(this);
    release();
}

Database &Query::db() const
{
    if (!m_db)
        throw Error(translated(QT_TRANSLATE_NOOP("db", "%1: o banco de dados da consulta não existe mais"))
                        .arg(name));
    return *m_db;
}

Database &Query::database() const
{
    return db();
}

// Cuts the query loose from its database: afterwards db() throws and the destructor does not
// unregister. No hook runs and no signal is sent.
void Query::detach() noexcept
{
    release();
    m_db = nullptr;
}

// Back to the closed state without hooks or signals. The SQL, the parameters and the Field objects
// survive, so the next buildFields can take over their settings.
void Query::release() noexcept
{
    d->result.reset();
    d->resultRows = 0;
    d->map.clear();
    d->identity = true;
    d->overlay.clear();
    d->clearCache();
    d->clearEdit();
    m_state = State::Inactive;
    m_row = -1;
    m_eof = m_bof = true;
}

void Query::setSql(const QString &text)
{
    // The open rows belong to the old text, so the query closes before the lines change.
    close();
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (plain.endsWith(QLatin1Char('\n')))
        plain.chop(1); // a final line break ends the last line, it does not start another
    m_lines = plain.isEmpty() ? QStringList() : plain.split(QLatin1Char('\n'));
}

void Query::setSqlLines(const QStringList &lines)
{
    close();
    m_lines = lines;
}

Params &Query::params()
{
    const QString text = sqlText();
    // The isNull test makes an empty SQL parse too, though it equals an m_parsedText not yet set.
    // While the text is unchanged nothing is parsed and m_params is left as it is.
    if (text != m_parsedText || m_parsed.text.isNull()) {
        m_parsed = parseParameters(text);
        m_parsedText = text;
        m_params.rebuild(m_parsed.names);
    }
    return m_params;
}

void Query::checkActive() const
{
    if (m_state == State::Inactive)
        throw Error(
            translated(QT_TRANSLATE_NOOP("db", "%1: operação impossível com a consulta fechada")).arg(name));
}

// Cached updates need no update commands until applyUpdates, which makes its own test.
void Query::checkWritable() const
{
    if (!cachedUpdates && !m_update)
        throw Error(translated(QT_TRANSLATE_NOOP(
                                   "db", "%1: a consulta é somente leitura (sem comandos de atualização)"))
                        .arg(name));
}

void Query::runSelect()
{
    params();
    // The statement runs before release, so if it fails during a refresh the rows already open
    // stay as they were.
    Result r = db().execute(m_parsed.text, m_params, m_parsed.names);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK)
        throw Error(
            translated(QT_TRANSLATE_NOOP("db", "%1: o comando não devolve linhas para abrir")).arg(name), {},
            m_parsed.text);
    release();
    d->result = std::move(r);
    d->resultRows = PQntuples(d->result.get());
    // Inserted rows take their keys from here on, above those of the result.
    d->nextKey = d->resultRows;
    m_rowsAffected = d->resultRows;
    // open compares the SQL with this to see whether it was edited while open.
    m_openedText = m_parsedText;
    buildFields();
    m_state = State::Browse;
}

void Query::buildFields()
{
    PGresult *r = d->result.get();
    const int n = PQnfields(r);
    // With the same names in the same order the Field objects stay in place, so references to them
    // and their settings survive a refresh.
    bool same = n == int(m_fields.size());
    for (int i = 0; same && i < n; ++i)
        same = m_fields[size_t(i)].m_name == QString::fromUtf8(PQfname(r, i));
    if (!same) {
        // Otherwise new fields are built, each taking the display settings of the first old field
        // with its name in any letter case. References to the old fields end here.
        std::vector<Field> fresh(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            Field &f = fresh[size_t(i)];
            f.m_name = QString::fromUtf8(PQfname(r, i));
            const auto old = std::find_if(m_fields.begin(), m_fields.end(), [&](const Field &o) {
                return o.m_name.compare(f.m_name, Qt::CaseInsensitive) == 0;
            });
            if (old != m_fields.end()) {
                f.displayLabel = old->displayLabel;
                f.displayFormat = old->displayFormat;
                f.visible = old->visible;
                f.readOnly = old->readOnly;
                f.required = old->required;
            }
        }
        m_fields = std::move(fresh);
    }
    d->oids.assign(size_t(n), 0);
    d->types.assign(size_t(n), FieldType::Unknown);
    d->fieldIndex.clear();
    for (int i = 0; i < n; ++i) {
        // Set anew even when the fields were kept, since a column can keep its name and change its
        // type.
        Field &f = m_fields[size_t(i)];
        f.m_query = this;
        f.m_index = i;
        f.m_oid = PQftype(r, i);
        f.m_type = pg::fieldTypeOf(f.m_oid);
        d->oids[size_t(i)] = f.m_oid;
        d->types[size_t(i)] = f.m_type;
    }
    for (int i = n - 1; i >= 0; --i) // a repeated name finds its first column
        d->fieldIndex.insert(m_fields[size_t(i)].m_name.toLower(), i);
}

void Query::open()
{
    if (active()) {
        // Opening again with unchanged SQL does nothing, even if parameters have changed; refresh
        // runs it again.
        if (sqlText() == m_openedText)
            return;
        close(); // the lines were edited while open: changing the SQL closes the query
    }
    if (beforeOpen)
        beforeOpen(*this);
    // Runs after beforeOpen, so SQL and parameters set by that hook are used.
    runSelect();
    resetPosition(0);
    emit m_notifier.opened();
    emit m_notifier.rowsReset();
    emit m_notifier.stateChanged();
    emit m_notifier.currentChanged(m_row);
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Drops a pending edit and unapplied cached changes without asking, so they must be posted or
// applied beforehand, at the latest in beforeClose.
void Query::close()
{
    if (!active())
        return;
    if (beforeClose)
        beforeClose(*this);
    release();
    emit m_notifier.closed();
    emit m_notifier.stateChanged();
    if (afterClose)
        afterClose(*this);
}

void Query::execSql()
{
    params();
    Result r = db().execute(m_parsed.text, m_params, m_parsed.names);
    // A command that reports no count gives an empty text, which reads as 0.
    m_rowsAffected = QByteArray(PQcmdTuples(r.get())).toInt();
}

void Query::refresh()
{
    checkActive();
    // Posting the pending edit can itself add to the log, so this comes before the test for cached
    // changes.
    checkBrowseMode();
    if (updatesPending())
        throw Error(translated(QT_TRANSLATE_NOOP(
                                   "db", "%1: grave ou cancele as alterações pendentes antes de atualizar"))
                        .arg(name));
    // The position is kept by number, not by record: row 7 becomes row 4 if only five rows come
    // back.
    const int row = m_row;
    runSelect();
    resetPosition(row);
    emit m_notifier.rowsReset();
    emit m_notifier.currentChanged(m_row);
    if (afterScroll)
        afterScroll(*this);
}

// Row `row` (clamped) becomes current without hooks; bof and eof as after
// opening.
void Query::resetPosition(int row)
{
    const int n = recordCount();
    // An empty query has no current row: -1, with bof and eof both set.
    if (n == 0) {
        m_row = -1;
        m_bof = m_eof = true;
    } else {
        m_row = std::clamp(row, 0, n - 1);
        m_bof = m_row == 0;
        m_eof = false;
    }
}

int Query::recordCount() const
{
    return active() ? d->count() : 0;
}

void Query::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Editors hand over their contents first, since that can set the flags tested next. With no
    // flag set the edit is cancelled, so an insert holding only its defaults vanishes. If post
    // throws, the caller stops before it moves.
    updateRecord();
    if (std::any_of(d->modified.begin(), d->modified.end(), [](char m) { return m != 0; }))
        post();
    else
        cancel();
}

// bof and eof must be set before the call, as the hook and the signal's receivers may read them.
void Query::moveTo(int row, bool scroll)
{
    m_row = row;
    emit m_notifier.currentChanged(m_row);
    if (scroll && afterScroll)
        afterScroll(*this);
}

void Query::first()
{
    checkActive();
    checkBrowseMode();
    const bool empty = recordCount() == 0;
    m_bof = true;
    m_eof = empty;
    moveTo(empty ? -1 : 0, true);
}

void Query::last()
{
    checkActive();
    checkBrowseMode();
    const int n = recordCount();
    m_eof = true;
    m_bof = n == 0;
    // An empty query gives n - 1 = -1, the value for no current row.
    moveTo(n - 1, true);
}

void Query::next()
{
    checkActive();
    checkBrowseMode();
    // On the last row only eof is set and the row stays, so a loop until eof handles that row
    // before it ends. With no rows, -1 + 1 is not below 0 and eof is set as well.
    if (m_row + 1 < recordCount()) {
        m_bof = m_eof = false;
        moveTo(m_row + 1, true);
    } else {
        m_eof = true;
    }
}

void Query::prior()
{
    checkActive();
    checkBrowseMode();
    // The mirror of next: on the first row only bof changes, without a signal.
    if (m_row > 0) {
        m_bof = m_eof = false;
        moveTo(m_row - 1, true);
    } else {
        m_bof = true;
    }
}

void Query::setRecNo(int row)
{
    checkActive();
    checkBrowseMode();
    const int n = recordCount();
    if (n == 0)
        return;
    // A position out of range goes to the nearest row. Asking for the current row clears bof and
    // eof but sends no signal.
    row = std::clamp(row, 0, n - 1);
    m_bof = m_eof = false;
    if (row != m_row)
        moveTo(row, true);
}

Field &Query::field(int i)
{
    if (!active() || i < 0 || i >= int(m_fields.size()))
        throw Error(
            translated(QT_TRANSLATE_NOOP("db", "%1: índice de campo %2 fora do intervalo")).arg(name).arg(i));
    return m_fields[size_t(i)];
}

Field *Query::findField(const QString &fieldName)
{
    // A closed query offers no fields, although m_fields still holds the last ones for reuse.
    if (!active())
        return nullptr;
    const int i = d->fieldIndex.value(fieldName.toLower(), -1);
    return i < 0 ? nullptr : &m_fields[size_t(i)];
}

Field &Query::field(const QString &fieldName)
{
    if (Field *f = findField(fieldName))
        return *f;
    throw Error(translated(QT_TRANSLATE_NOOP("db", "%1: campo '%2' não encontrado")).arg(name, fieldName));
}

// The value as shown, a numeric one as a double. Testing for an empty overlay spares a lookup per
// cell while no row is held apart.
QVariant Query::read(int key, int column, bool old) const
{
    if (!d->overlay.empty()) {
        const auto it = d->overlay.find(key);
        if (it != d->overlay.end())
            return d->shown(column, (old ? it->second.old : it->second.cur)[size_t(column)]);
    }
    return d->fromResult(key, column);
}

// The value as kept, a numeric one as its text; runUpdate and the Decimal reads need this form so
// that no digit is lost.
QVariant Query::held(int key, int column, bool old) const
{
    if (!d->overlay.empty()) {
        const auto it = d->overlay.find(key);
        if (it != d->overlay.end())
            return (old ? it->second.old : it->second.cur)[size_t(column)];
    }
    return d->heldFromResult(key, column);
}

QVariant Query::heldAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= int(d->types.size()))
        return {};
    if (d->editKey >= 0 && row == m_row)
        return d->buffer.cur[size_t(column)];
    return held(d->keyAt(row), column, false);
}

QVariant Query::currentHeld(int column, bool old) const
{
    if (m_row < 0 || m_row >= recordCount() || column < 0 || column >= int(d->types.size()))
        return {};
    if (d->editKey >= 0)
        return (old ? d->buffer.old : d->buffer.cur)[size_t(column)];
    return held(d->keyAt(m_row), column, old);
}

QVariant Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= int(d->types.size()))
        return {};
    // The row being edited shows its buffer at once, before post; the others come from the overlay
    // or the result.
    if (d->editKey >= 0 && row == m_row)
        return d->shown(column, d->buffer.cur[size_t(column)]);
    return read(d->keyAt(row), column, false);
}

QVariant Query::currentValue(int column) const
{
    return valueAt(m_row, column);
}

QVariant Query::currentOldValue(int column) const
{
    if (m_row < 0 || m_row >= recordCount() || column < 0 || column >= int(d->types.size()))
        return {};
    // During an edit this is the old side copied with the row; for an insert it is Null.
    if (d->editKey >= 0)
        return d->shown(column, d->buffer.old[size_t(column)]);
    return read(d->keyAt(m_row), column, true);
}

bool Query::currentModified(int column) const
{
    return d->editKey >= 0 && column >= 0 && column < int(d->modified.size()) && d->modified[size_t(column)];
}

void Query::setCurrentValue(int column, const QVariant &v)
{
    if (d->editKey < 0)
        throw Error(
            translated(QT_TRANSLATE_NOOP("db", "%1: a consulta não está em edição ou inclusão")).arg(name));
    // The value is stored as given, Field::setValue having converted it. The flag is set even for
    // an equal value, so assigning the same value again still leads to a post.
    d->buffer.cur[size_t(column)] = v;
    d->modified[size_t(column)] = 1;
    emit m_notifier.rowChanged(m_row);
}

void Query::edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (recordCount() == 0) {
        // An empty query has no row to edit, so a new one is begun.
        insert();
        return;
    }
    checkWritable();
    if (beforeEdit)
        beforeEdit(*this);
    const int key = d->keyAt(m_row);
    // The buffer is a copy, so cancelling an edit only has to drop it.
    d->buffer = d->rowValues(key);
    d->modified.assign(m_fields.size(), 0);
    d->editKey = key;
    m_state = State::Edit;
    emit m_notifier.stateChanged();
    if (afterEdit)
        afterEdit(*this);
}

void Query::insert()
{
    // Before the current row, or at the front when there is none.
    startInsert(std::max(m_row, 0));
}

void Query::append()
{
    startInsert(-1);
}

void Query::startInsert(int at)
{
    checkActive();
    checkBrowseMode();
    checkWritable();
    if (beforeInsert)
        beforeInsert(*this);
    // The end is worked out only now, because checkBrowseMode may have removed an unposted row.
    if (at < 0)
        at = recordCount();
    const int key = d->nextKey++;
    // From here positions and keys differ, so the order is written out before the new key goes in.
    d->materialize();
    d->map.insert(d->map.begin() + at, key);
    Row blank{std::vector<QVariant>(m_fields.size()), std::vector<QVariant>(m_fields.size())};
    // An entry exists from the start, so that post finds an old side already filled with Nulls and
    // does not take the row for one read from the server.
    d->overlay[key] = blank;
    d->buffer = std::move(blank);
    d->modified.assign(m_fields.size(), 0);
    d->editKey = key;
    m_row = at;
    m_bof = m_eof = false;
    m_state = State::Insert;
    // Views learn of the row before onNewRecord runs, because values set in that hook already send
    // rowChanged for it.
    emit m_notifier.rowInserted(at);
    emit m_notifier.stateChanged();
    emit m_notifier.currentChanged(m_row);
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (...) {
            // A failing hook takes the new row away again, so the caller gets the error with the
            // query back in browse.
            discardInsert();
            throw;
        }
    }
    // Defaults set for a new record do not make it a change of the user's.
    std::fill(d->modified.begin(), d->modified.end(), 0);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void Query::discardInsert()
{
    // Saved because resetPosition may change m_row, while rowRemoved must name the old position.
    // Hooks are left to the caller, so cancel can run its own around this.
    const int row = m_row;
    d->overlay.erase(d->editKey);
    d->map.erase(d->map.begin() + row);
    d->clearEdit();
    m_state = State::Browse;
    resetPosition(row);
    emit m_notifier.rowRemoved(row);
    emit m_notifier.stateChanged();
    emit m_notifier.currentChanged(m_row);
}

void Query::updateRecord()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // An editor may end up removing itself (its control closes).
    const std::vector<RecordEditor *> editors = m_editors;
    for (RecordEditor *e : editors)
        if (std::find(m_editors.begin(), m_editors.end(), e) != m_editors.end())
            e->updateRecord();
}

void Query::addRecordEditor(RecordEditor *editor)
{
    if (std::find(m_editors.begin(), m_editors.end(), editor) == m_editors.end())
        m_editors.push_back(editor);
}

void Query::removeRecordEditor(RecordEditor *editor)
{
    m_editors.erase(std::remove(m_editors.begin(), m_editors.end(), editor), m_editors.end());
}

void Query::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Editors and beforePost can still change the buffer, so its values are taken only after both.
    updateRecord();
    if (beforePost)
        beforePost(*this);
    const int key = d->editKey;
    const bool inserting = m_state == State::Insert;
    const UpdateKind kind = inserting ? UpdateKind::Insert : UpdateKind::Modify;
    if (!cachedUpdates) {
        // Makes sure that m_update is not null below. If the statement fails, runUpdate throws
        // before the overlay or the state changes, and the edit stays open for correction.
        checkWritable();
        runUpdate(*m_update, kind, key);
        d->overlay[key] = Row{d->buffer.cur, d->buffer.cur}; // the new values are now the values as read
    } else {
        // A row changed for the first time gets an empty entry here, whose old side then comes
        // from the buffer. A later edit keeps the old side already there, which is what the server
        // still holds.
        Row &row = d->overlay[key];
        if (row.old.empty())
            row.old = d->buffer.old;
        row.cur = d->buffer.cur;
        logChange(key, kind);
        // The journal needs only rows added or removed; a modified row is undone from its old
        // side.
        if (inserting)
            d->journal.push_back({true, key, m_row});
    }
    d->clearEdit();
    m_state = State::Browse;
    emit m_notifier.rowChanged(m_row);
    emit m_notifier.stateChanged();
    if (afterPost)
        afterPost(*this);
}

void Query::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    if (m_state == State::Insert) {
        discardInsert();
    } else {
        d->clearEdit();
        m_state = State::Browse;
        emit m_notifier.rowChanged(m_row);
        emit m_notifier.stateChanged();
    }
    if (afterCancel)
        afterCancel(*this);
}

void Query::deleteRecord()
{
    checkActive();
    // An unposted row is known to neither the log nor the server, so dropping it is enough.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (recordCount() == 0)
        throw Error(
            translated(QT_TRANSLATE_NOOP("db", "%1: operação impossível com a consulta vazia")).arg(name));
    checkWritable();
    if (beforeDelete)
        beforeDelete(*this);
    const int row = m_row;
    const int key = d->keyAt(row);
    // Put back if the statement fails, so that a pending edit is not lost with it.
    const int pendingEdit = d->editKey;
    d->editKey = -1; // the row is deleted as read, not as being edited
    if (!cachedUpdates) {
        try {
            runUpdate(*m_update, UpdateKind::Delete, key);
        } catch (...) {
            d->editKey = pendingEdit;
            throw;
        }
        d->overlay.erase(key);
    } else {
        // An entry already there must stay, as its old side holds the values the server still has.
        if (d->overlay.find(key) == d->overlay.end())
            d->overlay[key] = d->rowValues(key); // kept for the delete statement and for an undo
        logChange(key, UpdateKind::Delete);
        d->journal.push_back({false, key, row});
    }
    d->materialize();
    // The result cannot drop a row; taking its key out of `map` is what hides it.
    d->map.erase(d->map.begin() + row);
    d->clearEdit();
    m_state = State::Browse;
    // The row that followed takes the position, or the new last row if none followed.
    resetPosition(row);
    emit m_notifier.rowRemoved(row);
    emit m_notifier.stateChanged();
    emit m_notifier.currentChanged(m_row);
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Keeps one net change per row: a modify followed by a delete becomes a delete in the modify's
// place in the order, and an insert followed by a delete leaves no entry.
void Query::logChange(int key, UpdateKind kind)
{
    const auto it = d->logKind.find(key);
    if (it == d->logKind.end()) {
        d->logKind.emplace(key, kind);
        d->logOrder.push_back(key);
    } else if (kind == UpdateKind::Delete) {
        if (it->second == UpdateKind::Insert) { // never reached the server: nothing to apply
            d->logKind.erase(it);
            d->logOrder.erase(std::find(d->logOrder.begin(), d->logOrder.end(), key));
        } else {
            it->second = UpdateKind::Delete;
        }
    }
    // A modify after an insert stays an insert with the newer values.
}

bool Query::updatesPending() const
{
    return !d->logOrder.empty();
}

void Query::applyUpdates()
{
    checkActive();
    checkBrowseMode();
    if (d->logOrder.empty())
        return;
    if (!m_update)
        throw Error(
            translated(QT_TRANSLATE_NOOP(
                           "db", "%1: não há comandos de atualização para gravar as alterações pendentes"))
                .arg(name));
    // The statements share one transaction, in the order the rows were first changed. The log
    // stays full even after the commit, so commitUpdates must follow once the caller knows that
    // everything was stored; until then another call would send the rows again.
    Transaction tx(m_update->database());
    for (const int key : d->logOrder)
        runUpdate(*m_update, d->logKind.at(key), key);
    tx.commit();
}

void Query::commitUpdates()
{
    // Sends nothing: the current values become the old ones, so that the next update compares with
    // what was stored.
    for (const int key : d->logOrder) {
        if (d->logKind.at(key) != UpdateKind::Delete) {
            Row &row = d->overlay[key];
            row.old = row.cur;
        }
    }
    // Deleted rows were kept for their statement and for an undo, and both are over now.
    for (const Impl::Undo &u : d->journal)
        if (!u.inserted)
            d->overlay.erase(u.key);
    d->clearCache();
}

void Query::cancelUpdates()
{
    if (!active())
        return;
    // A row in an unposted insert is not in the journal, so it must go first.
    cancel();
    // Backwards, so that each position is valid again when it is used. From A B C, deleting B and
    // then C records position 1 twice; the undo puts C back at 1, giving A C, then B at 1, giving
    // A B C.
    for (auto u = d->journal.rbegin(); u != d->journal.rend(); ++u) {
        if (u->inserted) {
            const int row = d->rowOfKey(u->key);
            if (row >= 0)
                d->map.erase(d->map.begin() + row);
            d->overlay.erase(u->key);
        } else {
            d->map.insert(d->map.begin() + std::min<size_t>(size_t(u->pos), d->map.size()), u->key);
        }
    }
    // Modified and deleted rows get their values as read. Inserted ones were erased above, hence
    // the test.
    for (const int key : d->logOrder) {
        const auto it = d->overlay.find(key);
        if (it != d->overlay.end())
            it->second.cur = it->second.old;
    }
    d->clearCache();
    resetPosition(m_row);
    emit m_notifier.rowsReset();
    emit m_notifier.currentChanged(m_row);
}

void Query::runUpdate(const UpdateSql &update, UpdateKind kind, int key)
{
    const QString &text = update.sql(kind);
    // With a blank command nothing is sent for this kind of change, and post or deleteRecord goes
    // on as after a success.
    if (isBlankSql(text))
        return;
    const ParsedSql parsed = parseParameters(text);
    // Unposted values are only in the buffer. Other rows, and one being deleted, are read by key
    // through held.
    const bool editing = key == d->editKey;
    Params bound;
    for (const QString &paramName : parsed.names) {
        // OLD_id takes the id as read and id the edited one, so a where clause can find the row
        // even if its id was changed.
        const bool old = paramName.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const Field *f = findField(old ? paramName.mid(4) : paramName);
        if (!f) {
            bound[paramName]; // no such field: Null
            continue;
        }
        const int c = f->index();
        QVariant v;
        if (editing)
            v = (old ? d->buffer.old : d->buffer.cur)[size_t(c)];
        else
            v = held(key, c, old);
        // Held numeric values are text and a Null has no type of its own, so the field's type must
        // go along.
        Param &p = bound[paramName];
        p.setType(f->type());
        p.setValue(v);
    }
    Result r = update.database().run(parsed.text, bound, parsed.names);
    // A row that another session changed or removed must not pass unnoticed.
    const QByteArray tag = PQcmdStatus(r.get());
    // The tag reads like "UPDATE 1". Commands with another tag, such as a select that calls a
    // function, are not counted.
    if (tag.startsWith("UPDATE") || tag.startsWith("DELETE") || tag.startsWith("INSERT")) {
        const int rows = QByteArray(PQcmdTuples(r.get())).toInt();
        // 0 rows means that the where clause no longer matches, more than 1 that it does not
        // single out a row; the SQLSTATE tells the two apart.
        if (rows != 1)
            throw Error(
                translated(QT_TRANSLATE_NOOP("db", "%1: a gravação alterou %2 linhas em vez de 1; o registro "
                                                   "pode ter sido alterado ou excluído por outro usuário"))
                    .arg(name)
                    .arg(rows),
                rows == 0 ? QStringLiteral("02000") : QStringLiteral("21000"), parsed.text);
    }
}

// Returns a reference, so the same call reads a command or sets it.
QString &UpdateSql::sql(UpdateKind kind)
{
    switch (kind) {
    case UpdateKind::Modify: return modifySql;
    case UpdateKind::Insert: return insertSql;
    case UpdateKind::Delete: break;
    }
    return deleteSql;
}

void UpdateSql::apply(Query &query, UpdateKind kind)
{
    query.checkActive();
    if (query.recordCount() == 0)
        throw Error(
            translated(QT_TRANSLATE_NOOP("db", "%1: não há linha corrente para gravar")).arg(query.name));
    // Sends the current row with the commands given here, not those of m_update, and with the
    // buffer's values during an edit. The overlay, the log and the state stay as they are.
    query.runUpdate(*this, kind, query.d->editKey >= 0 ? query.d->editKey : query.d->keyAt(query.recNo()));
}

} // namespace db
