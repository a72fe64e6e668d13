/*
 * Replaces the sort order of a SQL statement held as lines. Reordena looks up the field's name,
 * has ReordenaSQL rewrite the lines and opens the query with them. ReordenaSQL quotes the field
 * once and passes it to one of three rewrites, which read the direction from the old text, not the
 * shortened one. The statement itself is the memory of the last sort, so the next click depends on
 * the exact texts written here.
 */
#include "library/Reordenacao.h"

#include "db/db.h"
#include "library/WaitCursor.h"

namespace velta {

namespace {

// Searched for in statements and written back into them, so spelling and spaces must match
// exactly.
const QString kMarcaOrderBy = QStringLiteral("/* Clausula ORDER BY */");
const QString kMarcaWhere = QStringLiteral("/* Clausula WHERE */");
const QString kAscAlterna = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescAlterna = QStringLiteral(" DESC /* ORDER DESC */");

qsizetype ultimaCom(const QStringList &linhas, const QString &marca)
{
    for (qsizetype i = linhas.size() - 1; i >= 0; --i)
        if (linhas.at(i).contains(marca))
            return i;
    return -1;
}

// Lines of a text as a query keeps them: a final line break ends the last
// line, it does not start another.
QStringList linhasDe(const QString &texto, const QString &quebra)
{
    QStringList linhas = texto.split(quebra);
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString direcaoDe(DirecaoReordenacao direcao, const QString &texto, const QString &ordemAscendente)
{
    switch (direcao) {
    case DirecaoReordenacao::Nenhuma:
        return {};
    case DirecaoReordenacao::Alterna:
        return texto.contains(ordemAscendente + kAscAlterna) ? kDescAlterna : kAscAlterna;
    case DirecaoReordenacao::Asc:
        return QStringLiteral(" ASC");
    case DirecaoReordenacao::Desc:
        return QStringLiteral(" DESC");
    }
    return {};
}

// Wrapped statements: everything before the first ORDER BY marker stays.
QStringList envolvida(const QStringList &linhas, const QString &citado, DirecaoReordenacao d)
{
    // The final line break puts ") X" on a line of its own, so a "--" comment ending the statement
    // cannot swallow it.
    const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const QString direcao = direcaoDe(d, texto, QStringLiteral("ORDER BY ") + citado);
    const qsizetype marca = texto.indexOf(kMarcaOrderBy);
    // A second sort finds the marker and keeps the wrapper already there, so wrappers do not nest.
    const QString base =
        marca >= 0 ? texto.left(marca) : QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X");
    QStringList resultado = linhasDe(base, QStringLiteral("\n"));
    resultado << kMarcaOrderBy << QStringLiteral("ORDER BY ") + citado + direcao;
    return resultado;
}

// Marker lines: the previous sort starts at the last ORDER BY marker. A
// marker on the first line counts as absent, except in the search dialogs,
// whose statements always carry theirs.
QStringList marcadores(const QStringList &linhas, FormaReordenacao forma, const QString &citado,
                       DirecaoReordenacao d)
{
    const QString direcao =
        direcaoDe(d, linhas.join(QLatin1Char('\n')), QStringLiteral("ORDER BY ") + citado);
    const qsizetype ultima = ultimaCom(linhas, kMarcaOrderBy);
    // With the last marker at index 0, Pesquisa cuts every line, while the other forms keep them
    // all.
    const bool corta = forma == FormaReordenacao::Pesquisa ? ultima >= 0 : ultima > 0;
    QStringList resultado = linhas;
    if (corta)
        resultado.resize(ultima);
    // In MarcadoresOuWhere a two-line statement without markers first gains both; the next sort
    // finds the ORDER BY marker at index 3, cuts there and keeps the WHERE marker, so it is not
    // added twice.
    if ((forma == FormaReordenacao::Marcadores && ultimaCom(linhas, kMarcaWhere) < 0) ||
        (forma == FormaReordenacao::MarcadoresOuWhere && !corta))
        resultado << kMarcaWhere;
    resultado << kMarcaOrderBy << QStringLiteral("ORDER BY ") + citado + direcao;
    return resultado;
}

// The statement's own clauses, found in its text joined with CR LF as the
// original kept it (so that it ends with CR LF).
QStringList clausulas(const QStringList &linhas, const QString &citado, DirecaoReordenacao d)
{
    const QString quebra = QStringLiteral("\r\n");
    const QString texto = linhas.join(quebra) + quebra;
    const QString minusculo = texto.toLower();
    const qsizetype where = minusculo.indexOf(QLatin1String("where"));
    const qsizetype orderBy = minusculo.indexOf(QLatin1String("order by"));
    const qsizetype fimUtil = qMax<qsizetype>(0, texto.size() - 2); // less the final CR LF

    QString novo = texto;
    if (where >= 0)
        novo = texto.left(where);
    else if (orderBy >= 0)
        novo = texto.left(orderBy);
    if (where >= 0) {
        // In "select * from t where a = 1 order by b", where is 16 and orderBy 28. The 6 skips the
        // word and one separator, so mid(22, 6) gives "a = 1 ", trimmed to "a = 1".
        const qsizetype ini = where + 6, fim = orderBy > where ? orderBy : fimUtil;
        novo += QStringLiteral(" where ") + texto.mid(ini, qMax<qsizetype>(0, fim - ini)).trimmed();
    }
    // The 9 skips "order by" and one separator: in the same statement the text from 37 on is "b".
    const QString parteOrdem =
        orderBy >= 0 ? texto.mid(orderBy + 9, qMax<qsizetype>(0, fimUtil - orderBy - 9)) : QString();
    // An order by that is already exactly the quoted field, without a direction, is not written
    // again, so the result has none.
    if (parteOrdem != citado)
        novo += QStringLiteral(" order by ") + citado +
                direcaoDe(d, texto, QStringLiteral(" order by ") + citado);
    return linhasDe(novo, quebra);
}

} // namespace

QString CampoCitado(const QString &campo)
{
    QString nome = campo;
    // Doubled before the outer quotes are added: a"b gives "a""b".
    nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QStringList ReordenaSQL(const QStringList &linhas, const Reordenacao &pedido)
{
    const QString citado = CampoCitado(pedido.campo);
    switch (pedido.forma) {
    case FormaReordenacao::Envolvida:
        return envolvida(linhas, citado, pedido.direcao);
    case FormaReordenacao::Marcadores:
    case FormaReordenacao::MarcadoresOuWhere:
    case FormaReordenacao::Pesquisa:
        return marcadores(linhas, pedido.forma, citado, pedido.direcao);
    case FormaReordenacao::Clausulas:
        return clausulas(linhas, citado, pedido.direcao);
    }
    return linhas;
}

QString NomeCampoReal(db::Query &query, const QString &campo)
{
    const db::Field *f = query.findField(campo);
    return f ? f->name() : campo;
}

void Reordena(db::Query &query, Reordenacao pedido)
{
    WaitCursor cursor;
    pedido.campo = NomeCampoReal(query, pedido.campo);
    query.setSqlLines(ReordenaSQL(query.sql(), pedido));
    query.open();
}

} // namespace velta
