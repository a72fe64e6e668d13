/*
 * Captures what a query would run and replays it through libpq alone, under a clock. statementOf()
 * lines the values up with the $n placeholders, and runBare() sends the statements one after
 * another. Values and null flags are parallel lists and must keep the same length.
 */
#include "support/BareStatements.h"

#include "db/query.h"
#include "db/sqlparams.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

QByteArray asText(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    // Seventeen significant digits are enough for a double to survive the trip through text
    // unchanged.
    if (v.typeId() == QMetaType::Double)
        return QByteArray::number(v.toDouble(), 'g', 17);
    return v.toString().toUtf8();
}

} // namespace

void BareStatement::bind(const QByteArray &value)
{
    values.push_back(value);
    nulls.push_back(false);
}

BareStatement statementOf(db::Query &query)
{
    const db::ParsedSql sql = db::parseParameters(query.sqlText());
    BareStatement s;
    s.text = sql.text.toUtf8();
    for (const QString &name : sql.names) {
        const db::Param *p = query.params().find(name);
        // A name without a parameter is sent as null. The empty bytes pushed beside it only keep
        // the lists aligned.
        s.nulls.push_back(!p || p->isNull());
        s.values.push_back(p && !p->isNull() ? asText(p->value()) : QByteArray());
    }
    return s;
}

qint64 runBare(PGconn *connection, const std::vector<BareStatement> &statements)
{
    QElapsedTimer clock;
    clock.start();
    for (const BareStatement &s : statements) {
        std::vector<const char *> values;
        // A null pointer means SQL NULL, while an empty value stays an empty string. The pointers
        // borrow from s.values.
        for (size_t i = 0; i < s.values.size(); ++i)
            values.push_back(s.nulls[i] ? nullptr : s.values[i].constData());
        const std::unique_ptr<PGresult, void (*)(PGresult *)> r(
            PQexecParams(connection, s.text.constData(), int(values.size()),
                         s.types.empty() ? nullptr : s.types.data(), values.data(), nullptr, nullptr, 0),
            PQclear);
        const ExecStatusType status = PQresultStatus(r.get());
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
            throw std::runtime_error(PQresultErrorMessage(r.get()));
    }
    return clock.nsecsElapsed() / 1000;
}

} // namespace testsupport
