// Re-sorting a plain grid's query by a title click, always ascending, with
// the marker lines of the query text.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace velta {

// The lines from the last "/* Clausula ORDER BY */" line on are dropped
// when that line is not the first; otherwise a "/* Clausula WHERE */" line
// is added. Then the marker and "ORDER BY" with the quoted field follow.
QStringList CliqueTituloSQL(const QStringList &linhas, const QString &campo);

// Rewrites the query's text that way and opens it again; parameter values
// stay, by name.
void CliqueTitulo(db::Query &query, const QString &campo);

} // namespace velta
