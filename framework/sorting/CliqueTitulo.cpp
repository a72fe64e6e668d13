#include "framework/sorting/CliqueTitulo.h"

#include "framework/sorting/TitleSort.h"

#include "library/WaitCursor.h"
#include "db/db.h"

namespace velta {

namespace {
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");

// A field name is an identifier, never SQL: quotes inside it are doubled.
QString identificador(const QString &campo)
{
    QString nome = campo;
    nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}
} // namespace

QStringList CliqueTituloSQL(const QStringList &linhas, const QString &campo)
{
    qsizetype ultima = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).contains(kMarcaOrderBy))
            ultima = i;
    QStringList resultado = linhas;
    if (ultima > 0)
        resultado.resize(ultima);
    else
        resultado << kMarcaWhere;
    resultado << kMarcaOrderBy << QStringLiteral("ORDER BY ") + identificador(campo);
    return resultado;
}

void CliqueTitulo(db::Query &query, const QString &campo)
{
    WaitCursor cursor;
    // The grid may name the field in another letter case than the server reports it.
    const QString nome = NomeCampoReal(query, campo);
    query.setSqlLines(CliqueTituloSQL(query.sql(), nome));
    query.open();
}

} // namespace velta
