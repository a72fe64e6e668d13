// Re-sorting a query by a clicked column title, written once for every
// screen that does it: the list, consultation and record screens, the search
// dialogs and OrdenaPorColuna. ReordenaSQL is the pure rewrite of the
// statement's lines; Reordena gives a query the rewritten lines and opens it.
//
// The rewrites differ in where they take the previous sort from, because the
// screens mark their statements differently: the marker lines
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */", a wrapping
// "SELECT * FROM (...) X", or the statement's own "where" and "order by".
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace velta {

enum class FormaReordenacao {
    // List screens on plain grids: the text before the first ORDER BY marker
    // is kept; without a marker the whole statement is wrapped as
    // "SELECT * FROM (...) X".
    Envolvida,
    // The "5" list screens: the lines from the last ORDER BY marker on are
    // cut (unless it is the first line), and the WHERE marker is added when
    // the text had none anywhere.
    Marcadores,
    // Consultation and record screens: the lines from the last ORDER BY
    // marker on are cut (unless it is the first line); when nothing was cut
    // the WHERE marker is added.
    MarcadoresOuWhere,
    // Search dialogs: the lines from the last ORDER BY marker on are cut,
    // wherever it stands; the search condition above it stays.
    Pesquisa,
    // OrdenaPorColuna: the statement is split at its first "where" and
    // "order by" (in any letter case) and put together again.
    Clausulas,
};

enum class DirecaoReordenacao {
    Nenhuma, // "ORDER BY" and the field, nothing after it
    // " ASC /* ORDER ASC */", or " DESC /* ORDER DESC */" when the statement
    // is sorted by the same field ascending already: clicks alternate.
    Alterna,
    Asc, // " ASC"
    Desc // " DESC"
};

struct Reordenacao {
    FormaReordenacao forma;
    QString campo; // the field's name as the query reports it
    DirecaoReordenacao direcao = DirecaoReordenacao::Nenhuma;
};

// The statement's lines sorted by the field. The field is always an
// identifier in double quotes, never SQL of its own.
QStringList ReordenaSQL(const QStringList &linhas, const Reordenacao &pedido);

// A column name as an identifier of the statement: in double quotes, with
// any quote inside doubled, so that a name can never end the identifier.
QString CampoCitado(const QString &campo);

// The name of a field as the query reports it: PostgreSQL folds unquoted
// names to lower case and a quoted name must match exactly, while grids and
// callers may write it in another letter case. Unknown names stay as given.
QString NomeCampoReal(db::Query &query, const QString &campo);

// Rewrites the query's statement under the hourglass, the field named as the
// query reports it, and opens it again; parameter values stay, by name.
// A failing statement leaves the query closed and the error goes on.
void Reordena(db::Query &query, Reordenacao pedido);

} // namespace velta
