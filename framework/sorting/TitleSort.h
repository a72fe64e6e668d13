// The title-click re-sorts of the list screens, as rewrites of the query's
// lines. The marker lines "/* Clausula WHERE */" and "/* Clausula ORDER BY */"
// tell a rewrite where the previous sort began, so that a second click
// replaces the first instead of adding to it.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace velta {

// A column name as an identifier of the statement: in double quotes, with
// any quote inside doubled, so a name can never end the identifier.
QString CampoCitado(const QString &campo);

// The name of a grid column's field as the query reports it: PostgreSQL
// folds unquoted names to lower case, and a quoted name must match exactly.
QString NomeCampoReal(db::Query &query, const QString &campo);

// Re-sort of the plain list screens. The text before the ORDER BY marker is
// kept; without a marker the whole statement is wrapped as
// "SELECT * FROM (...) X". With `alterna` the direction is descending when
// the same column is sorted ascending already, else ascending (with its own
// marker comment); without it the ORDER BY line carries no direction.
QStringList OrdenaTituloSQL(const QStringList &linhas, const QString &campo, bool alterna);

// Re-sort by marker lines of the "5" list screens: the lines from the last
// ORDER BY marker on are cut (unless it is the first line), the WHERE marker
// is added when the text had none, then the marker and "ORDER BY" with the
// quoted column and the direction ("ASC", "DESC" or none).
QStringList OrdenaMarcadorSQL(const QStringList &linhas, const QString &campo, const QString &direcao = {});

// Gives the query the rewritten lines and opens it under the hourglass;
// parameter values stay, by name. A failing statement leaves it closed.
void Reordena(db::Query &query, const QStringList &linhas);

} // namespace velta
