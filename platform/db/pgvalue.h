// Conversions between the server's text forms and Qt values. Internal to the
// database layer.
#pragma once

#include "db/sqlparams.h"

#include <QByteArray>
#include <QVariant>

#include <libpq-fe.h>

namespace db::pg {

// Field type of a column with the given type OID.
FieldType fieldTypeOf(Oid oid);

// Columns whose values the layer keeps exactly (numeric): as their text
// while a row is held apart, as a double where a QVariant is shown.
bool isExact(Oid oid);

// The value of one cell in the server's text form.
QVariant decode(const char *text, int length, FieldType type, Oid oid);

// One bound parameter as PQexecParams takes it.
struct Bound {
    QByteArray data;
    Oid oid = 0;
    int format = 0; // 0 text, 1 binary
    bool null = true;
};

// Float binds as numeric (keeps index use on numeric columns), Integer as
// int8, Date/DateTime/Time as date/timestamp/time, Boolean as bool, Blob as
// binary bytea; String and Unknown leave the type to the server.
Bound encode(FieldType type, const QVariant &value);

// Shortest text that reads back as the same double ("0.1", not "0.1000000000000000055").
QByteArray doubleText(double v);

} // namespace db::pg
