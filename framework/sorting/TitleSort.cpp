/*
 * Rewrites a statement's lines so that it sorts by a clicked column, and reopens the query with
 * the result. The two rewrites work on text alone and find the previous sort by its marker;
 * NomeCampoReal supplies the spelling that the exact match of CampoCitado's quotes needs.
 */
#include "framework/sorting/TitleSort.h"

#include "library/WaitCursor.h"
#include "db/db.h"

namespace velta {

namespace {
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");

// Lines of a text as the query keeps them: a final line break ends the last
// line, it does not start another.
QStringList linhasDe(const QString &texto)
{
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}
} // namespace

QString CampoCitado(const QString &campo)
{
    QString nome = campo;
    nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString NomeCampoReal(db::Query &query, const QString &campo)
{
    const db::Field *f = query.findField(campo);
    return f ? f->name() : campo;
}

// Sorting "SELECT * FROM t" by nome with alterna first wraps it and appends the marker and an
// ascending ORDER BY. The next call finds that ascending text, cuts at the marker, so nothing is
// wrapped twice, and appends DESC; a third call returns to ASC.
QStringList OrdenaTituloSQL(const QStringList &linhas, const QString &campo, bool alterna)
{
    const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString citado = CampoCitado(campo);
    QString direcao;
    if (alterna)
        direcao =
            texto.contains(QStringLiteral("ORDER BY ") + citado + QStringLiteral(" ASC /* ORDER ASC */"))
                ? QStringLiteral(" DESC /* ORDER DESC */")
                : QStringLiteral(" ASC /* ORDER ASC */");
    const qsizetype marca = texto.indexOf(kMarcaOrderBy);
    const QString base =
        marca >= 0 ? texto.left(marca) : QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X");
    QStringList resultado = linhasDe(base);
    resultado << kMarcaOrderBy << QStringLiteral("ORDER BY ") + citado + direcao;
    return resultado;
}

QStringList OrdenaMarcadorSQL(const QStringList &linhas, const QString &campo, const QString &direcao)
{
    bool temWhere = false;
    qsizetype ultima = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        temWhere = temWhere || linhas.at(i).contains(kMarcaWhere);
        if (linhas.at(i).contains(kMarcaOrderBy))
            ultima = i;
    }
    QStringList resultado = linhas;
    if (ultima > 0)
        resultado.resize(ultima);
    if (!temWhere)
        resultado << kMarcaWhere;
    QString ordem = QStringLiteral("ORDER BY ") + CampoCitado(campo);
    if (!direcao.isEmpty())
        ordem += QLatin1Char(' ') + direcao;
    resultado << kMarcaOrderBy << ordem;
    return resultado;
}

void Reordena(db::Query &query, const QStringList &linhas)
{
    WaitCursor cursor;
    query.setSqlLines(linhas);
    query.open();
}

} // namespace velta
