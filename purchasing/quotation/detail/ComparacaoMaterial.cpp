/*
 * Writes the SQL of the quotation comparison, one row per material with a block of columns for
 * each participant position, and answers questions about those columns. The table kColunas drives
 * both, so names, formats, editability and SQL values stay in step. SqlMaterial chooses between a
 * form without participants and one where participants() pivots the proposal items by position and
 * comParticipantes() joins them to the materials and adds winner and percentages. No query runs
 * here: the caller binds :ano_processo and :numero_processo, plus :converter and :data_base when
 * there are participants.
 */
#include "purchasing/quotation/detail/ComparacaoMaterial.h"

#include <QStringList>

namespace comparacao {

namespace {

// Describes one column of a position's block. An empty formato means the column sets no format of
// its own. The valor expression is placed inside the V subquery of participantes(), so it can use
// only the aliases CM and P.
struct Definicao {
    Coluna coluna;
    const char *radical;
    const char *formato;
    bool editavel;
    // The position's value in one proposal item CM of participant P; null
    // for a value computed later.
    const char *valor;
    // Without an item the numbers show 0; unit, brand, tax type, currency
    // and closed flag stay empty.
    bool zeroSemItem;
};

// The rows must follow the order of the Coluna enum, because definicao() uses the enum value as
// the index; a row out of place would lend its name, format and SQL to another column. In
// TIPO_IMPOSTO, 'P' shows as '%' and any other value, null included, as '$'.
constexpr Definicao kColunas[QuantidadeColunas] = {
    {Coluna::UnidadeCompra, "UNIDADE_COMPRA", "", true, "CM.codigo_unidade_medida", false},
    {Coluna::Quantidade, "QUANTIDADE", "", false, "CM.quantidade", true},
    {Coluna::QuantidadeCompra, "QUANTIDADE_COMPRA", "", true, "CM.quantidade_compra", true},
    {Coluna::ValorUnitario, "VALOR_UNITARIO", ",0.00000", true, "CM.valor_unitario", true},
    {Coluna::TipoImposto, "TIPO_IMPOSTO", "", true, "CASE WHEN CM.tipo_imposto = 'P' THEN '%' ELSE '$' END",
     false},
    {Coluna::ValorImposto, "VALOR_IMPOSTO", ",0.00", true, "CM.valor_imposto", true},
    {Coluna::PercentualIcms, "PERCENTUAL_ICMS", ",0.00", true, "CM.percentual_icms", true},
    {Coluna::ValorAcrescimo, "VALOR_ACRESCIMO", ",0.00", true, "CM.valor_acrescimo", true},
    {Coluna::ValorDesconto, "VALOR_DESCONTO", ",0.00", true, "CM.valor_desconto", true},
    {Coluna::ValorIcmsSt, "VALOR_ICMS_ST", ",0.00", true, "CM.valor_icms_st", true},
    {Coluna::ValorTotal, "VALOR_TOTAL", ",0.00", false, "CM.valor_total", true},
    {Coluna::ValorTotalConvertido, "VALOR_TOTAL_CONVERTIDO", "", false,
     "CASE WHEN :converter = 'N' THEN CM.valor_total ELSE round(CM.valor_total * P.indice, 2) END", true},
    {Coluna::PercentualMenorValor, "PERCENTUAL_MENOR_VALOR", "", false, nullptr, false},
    {Coluna::Encerrada, "ENCERRADA", "", false, "P.encerrada", false},
    {Coluna::PrazoEntrega, "PRAZO_ENTREGA", "", true, "CM.prazo_entrega", true},
    {Coluna::Marca, "MARCA", "", true, "CM.marca", false},
    {Coluna::CodigoMoeda, "CODIGO_MOEDA", "", true, "P.codigo_moeda", false},
    {Coluna::Vencedor, "VENCEDOR", "", false, "CM.vencedor", true},
};

// Indexes directly, so the argument must be a real column and not a count or an end marker.
const Definicao &definicao(Coluna c)
{
    return kColunas[int(c)];
}

// Joins the name and the position: VALOR_TOTAL at position 3 gives VALOR_TOTAL_3.
QString campo(const char *radical, int posicao)
{
    return QLatin1String(radical) + QLatin1Char('_') + QString::number(posicao);
}

// The same name in lower case for use as an SQL alias. PostgreSQL folds unquoted names to lower
// case, so valor_total_3 is what the result set reports.
QString minusculo(Coluna c, int posicao)
{
    return campo(definicao(c).radical, posicao).toLower();
}

// The process's quotation, its request lines, the quoted unit of each
// material (from the highest unit of its request lines), the materials with
// their requested quantities, and the last purchase of each material when it
// was made from a participant.
const char *const kMateriais = R"(WITH C AS (
  SELECT C.id_cotacao_compra
    FROM velta_mat.cotacao_compra C
   WHERE C.ano_processo = :ano_processo AND C.numero_processo = :numero_processo
),
S AS (
  SELECT S.codigo_material, S.quantidade, S.codigo_unidade_medida, S.marca
    FROM velta_mat.solicitacao_compra S
   WHERE S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo
),
M AS (
  SELECT X.codigo_material, X.unidade_cotacao,
         velta_mat.f_fator_conversao_compra(X.codigo_material, X.unidade_cotacao) AS fator_cotacao
    FROM (SELECT S.codigo_material,
                 pkg_cotacao_compra_material.retorna_unidade_cotacao(
                   C.id_cotacao_compra, S.codigo_material, MAX(S.codigo_unidade_medida)) AS unidade_cotacao
            FROM S CROSS JOIN C
           GROUP BY S.codigo_material, C.id_cotacao_compra) X
),
Q AS (
  -- Each request line's quantity is converted on its own line.
  SELECT M.codigo_material, substr(MT.nome, 1, 250) AS nome_material,
         SUM(S.quantidade) AS quantidade_solicitacao,
         SUM(CASE WHEN M.fator_cotacao = 1 THEN S.quantidade
                  ELSE S.quantidade
                       / velta_mat.f_fator_conversao_compra(S.codigo_material, S.codigo_unidade_medida)
             END) AS qtde_convertida_solicitacao,
         MAX(S.marca) AS marca_solicitacao,
         M.unidade_cotacao AS codigo_unidade_medida,
         MT.id_tipo_material_brc, B.descricao AS desc_tipo_material_brc
    FROM M
    JOIN S ON S.codigo_material = M.codigo_material
    JOIN velta_mat.material MT ON MT.codigo_material = M.codigo_material
    LEFT JOIN velta_mat.brc_tipo_material B ON B.id_tipo_material_brc = MT.id_tipo_material_brc
   GROUP BY M.codigo_material, MT.nome, M.unidade_cotacao, MT.id_tipo_material_brc, B.descricao
),
UC AS (
  -- The row order keeps the planner from walking all receipts by date.
  SELECT Q.codigo_material, F.razao_social AS fornecedor_ultima_compra,
         (SELECT MAX(IE.valor_total / CASE WHEN IE.quantidade = 0 THEN 1 ELSE IE.quantidade END)
            FROM velta_mat.item_entrada IE
           WHERE IE.sequencial_nota_entrada = N.sequencial_nota_entrada
             AND IE.codigo_material = Q.codigo_material) AS valor_ultima_compra,
         N.data_entrada AS data_ultima_compra
    FROM Q
   CROSS JOIN LATERAL (SELECT NE.sequencial_nota_entrada, NE.data_entrada, NE.codigo_fornecedor
                         FROM velta_mat.item_entrada IE
                         JOIN velta_mat.nota_entrada NE
                           ON NE.sequencial_nota_entrada = IE.sequencial_nota_entrada
                        WHERE IE.codigo_material = Q.codigo_material
                        ORDER BY (NE.data_entrada, NE.sequencial_nota_entrada) DESC
                        LIMIT 1) N
    JOIN velta_mat.fornecedor F ON F.codigo_fornecedor = N.codigo_fornecedor
   WHERE N.codigo_fornecedor IN (SELECT CF.codigo_fornecedor FROM velta_mat.cotacao_compra_fornecedor CF
                                  WHERE CF.id_cotacao_compra = (SELECT C.id_cotacao_compra FROM C))
     AND Q.codigo_material IN (SELECT CM.codigo_material
                                 FROM velta_mat.cotacao_compra_fornecedor CF
                                 JOIN velta_mat.cotacao_compra_material CM
                                   ON CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor
                                WHERE CF.id_cotacao_compra = (SELECT C.id_cotacao_compra FROM C))
))";

// The R prefix ties this list to the subquery named R, which both forms build from Q and UC, so
// the material columns are the same with and without participants.
const char *const kColunasMaterial =
    R"(R.codigo_material, R.nome_material, R.quantidade_solicitacao, R.qtde_convertida_solicitacao,
       R.marca_solicitacao, R.codigo_unidade_medida, R.id_tipo_material_brc, R.desc_tipo_material_brc,
       R.fornecedor_ultima_compra, R.valor_ultima_compra, R.data_ultima_compra)";

// Leaves out UC's material code, which Q.* already brings; taking it twice would make
// R.codigo_material ambiguous. UC is left-joined, so a material without such a purchase has nulls
// here.
const char *const kUltimaCompra =
    "UC.fornecedor_ultima_compra, UC.valor_ultima_compra, UC.data_ultima_compra";

// With no positions there is nothing to pivot, so winner and ideal value are constant zeros that
// keep the same columns as the other form. The window sum repeats one total on every row: with
// three materials, two of them having a type id, each row shows 2.
QString semParticipantes()
{
    return QLatin1String(kMateriais) +
           QStringLiteral(R"(
SELECT %1,
       0 AS vencedor, 0::numeric AS menor_valor, 0::numeric AS total_menor_valor,
       SUM(CASE WHEN R.id_tipo_material_brc IS NULL THEN 0 ELSE 1 END) OVER () AS itens_brc_rastreado
  FROM (SELECT Q.*, %2
          FROM Q LEFT JOIN UC ON UC.codigo_material = Q.codigo_material) R
 ORDER BY R.nome_material, R.codigo_material)")
               .arg(QLatin1String(kColunasMaterial), QLatin1String(kUltimaCompra));
}

// The participants with their closed flag, currency and, when the totals
// are converted, the currency's value on the opening date; and the proposal
// items pivoted by position, one row per material, with the lowest non-zero
// converted total ("Valor Ideal").
QString participantes(int p)
{
    // Needs p of at least 1, or LEAST would have no arguments. The non-zero list feeds LEAST,
    // which skips nulls in PostgreSQL: totals 0, 120 and 95 become null, 120 and 95 and give 95.
    // If all are zero or missing the result is null, which comParticipantes() turns into 0.
    QStringList colunas, naoZero;
    for (int n = 1; n <= p; ++n) {
        // The filter limits an aggregate to one position, so MAX just lifts that participant's
        // value into the material's single row. For n = 2 the quantity becomes MAX(CM.quantidade)
        // FILTER (WHERE P.ordem = 2) AS quantidade_2. Several items of one material from one
        // participant would show the highest value of each column separately.
        const QString filtro = QStringLiteral(" FILTER (WHERE P.ordem = %1)").arg(n);
        for (const Definicao &d : kColunas)
            if (d.valor)
                colunas << QStringLiteral("MAX(") + QLatin1String(d.valor) + QLatin1Char(')') + filtro +
                               QStringLiteral(" AS ") + minusculo(d.coluna, n);
        // Identical aggregates are computed once.
        naoZero << QStringLiteral("NULLIF(MAX(") +
                       QLatin1String(definicao(Coluna::ValorTotalConvertido).valor) + QLatin1Char(')') +
                       filtro + QStringLiteral(", 0)");
    }
    // One pass of arg(): the columns hold "%" signs of their own.
    return QStringLiteral(R"(,
P AS MATERIALIZED (
  SELECT CF.id_cotacao_compra_fornecedor, CF.ordem, CF.encerrada, CF.codigo_moeda,
         CASE WHEN :converter = 'N' THEN NULL
              ELSE velta_fin.valor_indice(CF.codigo_moeda, :data_base) END AS indice
    FROM velta_mat.cotacao_compra_fornecedor CF
    JOIN C ON C.id_cotacao_compra = CF.id_cotacao_compra
   WHERE CF.ordem BETWEEN 1 AND %1
),
V AS (
  SELECT CM.codigo_material,
         %2,
         LEAST(%3) AS menor_valor
    FROM P
    JOIN velta_mat.cotacao_compra_material CM
      ON CM.id_cotacao_compra_fornecedor = P.id_cotacao_compra_fornecedor
   GROUP BY CM.codigo_material
))")
        .arg(QString::number(p), colunas.join(QStringLiteral(",\n         ")),
             naoZero.join(QStringLiteral(",\n               ")));
}

// Turns the pivot into the final select. V has rows only for materials with a proposal item, so it
// is left-joined and its nulls are settled here, column by column.
QString comParticipantes(int p)
{
    QStringList vencedor, finais;
    const QString ideal = QStringLiteral("COALESCE(V.menor_valor, 0)");
    for (int n = 1; n <= p; ++n) {
        // Gives the position of the winner, not its flag: a flag of 1 at position 3 yields 3, and
        // none yields 0. If several are flagged the lowest position is returned, as CASE stops at
        // the first match.
        vencedor << QStringLiteral("WHEN V.%1 = 1 THEN %2").arg(minusculo(Coluna::Vencedor, n)).arg(n);
        for (const Definicao &d : kColunas) {
            const QString nome = minusculo(d.coluna, n);
            if (d.valor) {
                // Both forms keep the same output name: V.marca_1 is already called marca_1, while
                // the COALESCE needs the alias. The one arg() call fills %1 in both places.
                finais << (d.zeroSemItem ? QStringLiteral("COALESCE(V.%1, 0) AS %1") : QStringLiteral("V.%1"))
                              .arg(nome);
                continue;
            }
            // Distance of the position's converted total T to the ideal value I.
            const QString t =
                QStringLiteral("COALESCE(V.%1, 0)").arg(minusculo(Coluna::ValorTotalConvertido, n));
            // A total of 0 counts as no offer and gives null. With an ideal value of 80, a total
            // of 100 gives (100 - 80) * 100 / 80 = 25, and a total of 80 gives 0. The division
            // cannot meet a zero: the ideal value is drawn from the non-zero totals of the same
            // row, so it is non-zero whenever the total is.
            finais << QStringLiteral("CASE WHEN %1 = 0 THEN NULL WHEN %1 = %2 THEN 0"
                                     " WHEN %1 > %2 THEN (%1 - %2) * 100 / %2"
                                     " WHEN %1 < %2 THEN -(100 - %1 * 100 / %2)"
                                     " ELSE 0 END AS %3")
                          .arg(t, ideal, nome);
        }
    }
    // The arg() call applies only to the last literal, so the '%' signs inside participantes(p)
    // are never read as placeholders. That text starts with a comma because it continues the WITH
    // list opened by kMateriais. The ideal values are also summed over all rows: 95 and 40 put 135
    // on both, and a material without offers adds 0.
    return QLatin1String(kMateriais) + participantes(p) +
           QStringLiteral(R"(
SELECT %1,
       CASE %2 ELSE 0 END AS vencedor,
       %3 AS menor_valor,
       SUM(%3) OVER () AS total_menor_valor,
       SUM(CASE WHEN R.id_tipo_material_brc IS NULL THEN 0 ELSE 1 END) OVER () AS itens_brc_rastreado,
       %4
  FROM (SELECT Q.*, %5 FROM Q LEFT JOIN UC ON UC.codigo_material = Q.codigo_material) R
  LEFT JOIN V ON V.codigo_material = R.codigo_material
 ORDER BY R.nome_material, R.codigo_material)")
               .arg(QLatin1String(kColunasMaterial), vencedor.join(QLatin1Char(' ')), ideal,
                    finais.join(QStringLiteral(",\n       ")), QLatin1String(kUltimaCompra));
}

} // namespace

// The name without a position, shared by that column in all the blocks.
QString Radical(Coluna coluna)
{
    return QLatin1String(definicao(coluna).radical);
}

// Returns the name in upper case, while the SQL aliases are in lower case, so fields must be
// looked up without regard to case.
QString Campo(Coluna coluna, int posicao)
{
    return campo(definicao(coluna).radical, posicao);
}

// Empty when the table sets no format, as for the converted total; the caller then has to choose
// one.
QString Formato(Coluna coluna)
{
    return QLatin1String(definicao(coluna).formato);
}

// Tells only whether the column type allows editing; the state of the process or participant, such
// as the closed flag, is not considered.
bool Editavel(Coluna coluna)
{
    return definicao(coluna).editavel;
}

// Built once, on the first call, in table order. The size 12 must equal the number of rows marked
// editable in kColunas: one more makes at() throw, and one fewer leaves the last entry holding the
// enum's zero value.
const std::array<Coluna, 12> &ColunasEditaveis()
{
    static const std::array<Coluna, 12> editaveis = [] {
        std::array<Coluna, 12> a{};
        size_t i = 0;
        for (const Definicao &d : kColunas)
            if (d.editavel)
                a.at(i++) = d.coluna;
        return a;
    }();
    return editaveis;
}

// Covers the fields that belong to the material and carry no position. Whole names are compared,
// in any letter case, so PERCENTUAL_MENOR_VALOR_1 does not match MENOR_VALOR; other names give an
// empty format.
QString FormatoCampoMaterial(const QString &campo)
{
    static const QStringList comDuasCasas{QStringLiteral("MENOR_VALOR"), QStringLiteral("TOTAL_MENOR_VALOR"),
                                          QStringLiteral("VALOR_ULTIMA_COMPRA")};
    return comDuasCasas.contains(campo, Qt::CaseInsensitive) ? QStringLiteral(",0.00") : QString();
}

// Zero or less takes the form without participants, which keeps participantes() from being called
// with nothing to compare. The column set depends on the number given, and participants whose
// ordem is above it are left out, so pass the highest position in use and build the SQL again when
// it changes.
QString SqlMaterial(int participantes)
{
    return participantes > 0 ? comParticipantes(participantes) : semParticipantes();
}

} // namespace comparacao
