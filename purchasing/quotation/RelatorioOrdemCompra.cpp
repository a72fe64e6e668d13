/*
 * Lays out and prints purchase orders with their items, requests, instalments, totals, conditions
 * and approval. The constructor gives the queries their SQL and has monta build the layout once;
 * Abre then reads the settings, opens the main query and the conditions, and can be called again
 * on the same object. During a run, beforeOpen handlers pass the current main row to the
 * instalment and request queries, and beforePrint handlers set what depends on the country, a
 * setting or the row. They read the labels, mask and flags that Abre stored, so Abre must come
 * before printing. ColunaParcelas must be called before the run whose instalment column it is to
 * change.
 */
#include "purchasing/quotation/RelatorioOrdemCompra.h"

#include "library/U_VELTA.h"

#include <QIODevice>

namespace {

// One row per approved item of the chosen orders. The order's total is the
// server's (total_ordem), the one its instalments add up to; the ICMS
// total is the sum of the items' rounded amounts that total is made of.
const char *const kSqlRelatorio = R"SQL(SELECT /*PRG#7131*/
       substr(coalesce(VELTA_MAT.F_CONDICAO_PAGAMENTO(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA),
                       CP.DESCRICAO), 1, 400) CONDICAO_PAGAMENTO,
       O.ANO_PROCESSO || '/' || O.NUMERO_PROCESSO PROCESSO,
       O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA ORDEM_COMPRA,
       O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.ANO_PROCESSO, O.NUMERO_PROCESSO, O.CODIGO_FORNECEDOR,
       O.CODIGO_EMPRESA, O.ENVIADA, O.DATA_EMISSAO, O.DATA_APROVADO, O.OBSERVACAO,
       T.TOTAL_ITEM TOTAL_GERAL, T.TOTAL_ITEM, O.VALOR_TOTAL VALOR_ORDEM,
       O.FRETE, O.ACRESCIMOS, O.DESCONTO, O.VALOR_ACRESCIMOS VALOR_ACRESCIMO, O.VALOR_DESCONTOS VALOR_DESCONTO,
       O.IPI, O.IPI TOTAL_IPI,
       I.CODIGO_MATERIAL, I.APROVADO, I.VALOR_UNITARIO, I.PERCENTUAL_ICMS, I.PERCENTUAL_IPI, I.VALOR_ICMS_ST,
       I.MARCA, I.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA, I.QUANTIDADE,
       I.VALOR_TOTAL + round(I.QUANTIDADE * I.VALOR_UNITARIO * I.PERCENTUAL_ICMS / 100, 2)
         + round(I.QUANTIDADE * I.VALOR_UNITARIO * I.PERCENTUAL_IPI / 100, 2)
         + coalesce(I.VALOR_ICMS_ST, 0) VALOR,
       round(I.QUANTIDADE * I.VALOR_UNITARIO * I.PERCENTUAL_IPI / 100, 2) VALOR_IPI,
       T.TOTAL_ICMS, T.TOTAL_ST, T.TOTAL_ITEM_IMPOSTO, T.TOTAL_ITEM_IMPOSTO_ST,
       coalesce(VELTA_MAT.NOME_MATERIAL(I.CODIGO_MATERIAL, O.CODIGO_FORNECEDOR), M.NOME) MATERIAL,
       M.CODIGO_GRUPO, M.CODIGO_FAMILIA,
       round(O.PREVISAO_ENTREGA::date - CASE
               WHEN PM.METODO_CALC_PRAZO_ENTREGA_OC = 'A' AND O.APROVADO = 'S'
                 THEN coalesce(O.DATA_APROVADO, O.DATA_EMISSAO)::date
               WHEN PM.METODO_CALC_PRAZO_ENTREGA_OC = 'V' THEN current_date
               ELSE O.DATA_EMISSAO::date END)
         || ' Dia(s) (' || coalesce(to_char(O.PREVISAO_ENTREGA, 'DD/MM/YYYY'), '') || ')' PREVISAO,
       F.CODIGO_FORNECEDOR || ' - ' || F.RAZAO_SOCIAL FORNECEDOR,
       coalesce(nullif(F.NOME_FANTASIA, ''), F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,
       btrim(coalesce(F.ENDERECO, '') || ' ' || coalesce(F.NUMERO, '')) FOR_ENDERECO,
       F.FONE FOR_FONE, F.FAX FOR_FAX, F.E_MAIL E_MAIL_FORNECEDOR,
       coalesce(F.CIDADE, CI_F.NOME) FOR_CIDADE, F.NOME_VENDEDOR, F.CEP FOR_CEP,
       translate(F.CGC, './-', '') FOR_CGC, translate(F.INSCRICAO_ESTADUAL, './-', '') FOR_INSCRICAO_ESTADUAL,
       E.RAZAO_SOCIAL EMPRESA, E.NOME_FANTASIA EMP_FANTASIA,
       btrim(coalesce(E.ENDERECO, '') || ' ' || coalesce(E.NUMERO, '')) EMP_ENDERECO,
       coalesce(E.CEP, '') || '   ' || coalesce(E.CIDADE, CI_E.NOME, '') || ' - ' || coalesce(E.UF, CI_E.UF, '')
         EMP_MUNICIPIO,
       coalesce(E.FONE, E.TELEFONE, '') || '  /  ' || coalesce(E.FAX, '') EMP_FONE_FAX,
       translate(coalesce(E.CGC, E.CNPJ), './-', '') EMP_CNPJ, translate(E.INSCRICAO_ESTADUAL, './-', '') EMP_IE,
       coalesce(E.CIDADE, CI_E.NOME, '') || '/' || coalesce(E.UF, CI_E.UF, '') LOCAL_PAGAMENTO,
       L.DESCRICAO_LOCAL, L.ENDERECO ENDERECO_ENTREGA, L.BAIRRO BAIRRO_ENTREGA, L.CEP CEP_ENTREGA,
       CI_L.NOME CIDADE_ENTREGA, CI_L.UF UF_ENTREGA,
       CASE O.TIPO_FRETE WHEN 'C' THEN 'CIF' WHEN 'F' THEN 'FOB' ELSE 'A Retirar' END TIPO_FRETE,
       MO.CIFRA CIFRA_MOEDA, MO.DESCRICAO DESCRICAO_MOEDA,
       coalesce(EF.NOME, EF.RAZAO_SOCIAL) FANTASIA,
       coalesce(A.APROVADORES, (SELECT FA.NOME FROM VELTA_MAT.APROVACAO_ORDEM_COMPRA AO
                                  JOIN VELTA_RH.FUNCIONARIO FA ON FA.CODIGO_FUNCIONARIO = AO.CODIGO_FUNCIONARIO
                                 WHERE AO.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA
                                   AND AO.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA
                                 ORDER BY AO.DATA_APROVACAO DESC, AO.ID_APROVACAO_ORDEM_COMPRA DESC
                                 LIMIT 1)) USUARIO_APROVACAO,
       PM.IMPRIME_PRAZO_PGTO_OC,
       PKG_COTACAO_COMPRA.TOTAL_ORDEM(O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA) VALOR_TOTAL_ORDEM
  FROM VELTA_MAT.ORDEM_COMPRA O
  JOIN VELTA_MAT.ITEM_COMPRA I
    ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND I.APROVADO = 1
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA
  JOIN VELTA_MAT.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = O.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN VELTA_FIN.CIDADE CI_L ON CI_L.CODIGO_CIDADE = L.CODIGO_CIDADE
  LEFT JOIN VELTA_FIN.CIDADE CI_E ON CI_E.CODIGO_CIDADE = E.CODIGO_CIDADE
  LEFT JOIN VELTA_FIN.CIDADE CI_F ON CI_F.CODIGO_CIDADE = F.CODIGO_CIDADE
  JOIN VELTA_FIN.INDICE MO ON MO.CODIGO_INDICE = O.CODIGO_INDICE
  JOIN VELTA_MAT.COTACAO_COMPRA C ON C.ANO_PROCESSO = O.ANO_PROCESSO AND C.NUMERO_PROCESSO = O.NUMERO_PROCESSO
  LEFT JOIN VELTA_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = O.CODIGO_EMPRESA
  LEFT JOIN VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
    ON CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
  LEFT JOIN VELTA_MAT.CONDICAO_PAGAMENTO_COMPRA CP
    ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA
  LEFT JOIN VELTA_RH.FUNCIONARIO FU ON upper(FU.USERNAME) = upper(O.USUARIO_CRIACAO)
  LEFT JOIN VELTA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = FU.ID_ENTIDADE
  CROSS JOIN LATERAL (
    SELECT sum(trunc(X.VALOR_TOTAL, 2)) TOTAL_ITEM,
           sum(round(X.QUANTIDADE * X.VALOR_UNITARIO * X.PERCENTUAL_ICMS / 100, 2)) TOTAL_ICMS,
           round(sum(coalesce(X.VALOR_ICMS_ST, 0)), 2) TOTAL_ST,
           sum(X.VALOR_TOTAL + round(X.QUANTIDADE * X.VALOR_UNITARIO * X.PERCENTUAL_IPI / 100, 2))
             TOTAL_ITEM_IMPOSTO,
           sum(X.VALOR_TOTAL + round(X.QUANTIDADE * X.VALOR_UNITARIO * X.PERCENTUAL_ICMS / 100, 2))
             TOTAL_ITEM_IMPOSTO_ST
      FROM VELTA_MAT.ITEM_COMPRA X
     WHERE X.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND X.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA) T
  CROSS JOIN LATERAL (
    SELECT string_agg(FH.NOME || ' (' || FH.USERNAME || ') - ' || to_char(O.DATA_APROVADO, 'DD/MM/YYYY HH24:MI'),
                      ', ' ORDER BY H.DATA, H.ID_HISTORICO_WORKFLOW) APROVADORES
      FROM VELTA_GER.HISTORICO_WORKFLOW H
      JOIN VELTA_RH.FUNCIONARIO FH ON FH.CODIGO_FUNCIONARIO = H.CODIGO_FUNCIONARIO
     WHERE H.ID_TABELA_BASE = 2 AND H.RESPOSTA = 'A' AND H.CHAVE = O.SEQUENCIAL_ORDEM_COMPRA) A
 WHERE O.NUMERO_ORDEM_COMPRA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = CAST(:chave AS numeric))
   AND (CAST(:numero AS numeric) = 0 OR O.NUMERO_ORDEM_COMPRA = CAST(:numero AS numeric))
   AND O.ANO_ORDEM_COMPRA = CAST(:ano AS numeric)
 ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, I.CODIGO_MATERIAL)SQL";

// The requests behind an order item. For a stock material of the order
// under a unified chart of accounts the commitment line shows the
// accounting account: the group's, or the family and group's stock account
// of the request's company, of a company it is a branch of, or of none.
const char *const kSqlSolicitacao = R"SQL(SELECT /*PRG#7131*/
       S.ANO_SOLICITACAO || ' / ' || S.NUMERO_SOLICITACAO SOLICITACAO, S.QUANTIDADE,
       OC.CODIGO_OBJETO_CUSTO || ' - ' || OC.DESCRICAO OBJETO,
       CASE WHEN coalesce(CFG.PLANO_CONTAS_UNIFICADO, 0) = 1 AND EXISTS (
                   SELECT 1 FROM VELTA_MAT.SOLICITACAO_COMPRA S2
                     JOIN VELTA_MAT.ITEM_COMPRA I2 ON I2.ID_ITEM_COMPRA = S2.ID_ITEM_COMPRA
                    WHERE I2.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND I2.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA
                      AND S2.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND S2.TIPO = 1)
            THEN CC.CONTA || ' - ' || CC.DESCRICAO
            ELSE EM.CODIGO_EMPENHO || ' - ' || EM.DESCRICAO END EMPENHO,
       S.OBSERVACAO, FU.NOME NOME_SOLICITANTE, S.AUTORIZANTE, S.CODIGO_USUARIO,
       CASE WHEN S.AUTORIZANTE IS DISTINCT FROM S.CODIGO_USUARIO THEN S.AUTORIZANTE END APROV_ELETRONICAMENTE_POR
  FROM VELTA_MAT.SOLICITACAO_COMPRA S
  JOIN VELTA_MAT.ITEM_COMPRA I ON I.ID_ITEM_COMPRA = S.ID_ITEM_COMPRA
  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL
  LEFT JOIN VELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = S.CODIGO_OBJETO_CUSTO
  LEFT JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = S.CODIGO_EMPENHO
  LEFT JOIN VELTA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO
  LEFT JOIN LATERAL (SELECT C.PLANO_CONTAS_UNIFICADO, C.UTILIZA_GRUPO_CONTAS FROM VELTA.CONFIG_VELTA C LIMIT 1) CFG
    ON true
  LEFT JOIN LATERAL (
    SELECT K.CONTA, K.DESCRICAO
      FROM VELTA_FIS.CONTA_CONTABIL K
     WHERE K.CODIGO_CONTA_CONTABIL = CASE
             WHEN coalesce(CFG.UTILIZA_GRUPO_CONTAS, 0) = 1 THEN (
               SELECT G.CONTA_ESTOQUE FROM VELTA_MAT.GRUPO_CONTA_CONTABIL G
                WHERE G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO
                  AND (G.CODIGO_EMPRESA = S.CODIGO_EMPRESA OR G.CODIGO_EMPRESA IS NULL
                       OR G.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_MATRIZ FROM VELTA_FIS.FILIAL FI
                                                WHERE FI.CODIGO_EMPRESA = S.CODIGO_EMPRESA))
                ORDER BY (G.CODIGO_EMPRESA = S.CODIGO_EMPRESA) DESC, G.CODIGO_EMPRESA NULLS LAST
                LIMIT 1)
             ELSE (SELECT GR.CONTA_CONTABIL FROM VELTA_MAT.GRUPO GR
                    WHERE GR.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GR.CODIGO_GRUPO = M.CODIGO_GRUPO) END) CC
    ON true
 WHERE I.ANO_ORDEM_COMPRA = CAST(:ano_ordem_compra AS numeric)
   AND I.NUMERO_ORDEM_COMPRA = CAST(:numero_ordem_compra AS numeric)
   AND I.CODIGO_MATERIAL = CAST(:material AS numeric)
 ORDER BY S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO)SQL";

// Instalments are looked up by process and supplier; the order number plays no part. The inner
// join leaves out an instalment whose payment form does not exist. A payment form without days
// counts as 0, in the output and in the sort, so such instalments come first, and those with equal
// days follow by due date.
const char *const kSqlPagamento = R"SQL(SELECT coalesce(F.DIAS, 0) DIAS, P.DATA_VENCIMENTO, P.VALOR_PARCELA
  FROM VELTA_MAT.PAGAMENTO_COMPRA P
  JOIN VELTA_MAT.FORMA_PAGAMENTO F ON F.CODIGO_FORMA_PAGAMENTO = P.CODIGO_FORMA_PAGAMENTO
 WHERE P.ANO_PROCESSO = CAST(:ano_processo AS numeric) AND P.NUMERO_PROCESSO = CAST(:numero_processo AS numeric)
   AND P.CODIGO_FORNECEDOR = CAST(:codigo_fornecedor AS numeric)
 ORDER BY coalesce(F.DIAS, 0), P.DATA_VENCIMENTO)SQL";

// The EXISTS does not refer to the CC row, so it works as a switch: one order item whose family
// and group have a row in ALCADA_ESPECIAL with IMPRIME_CONDICOES = 1 for the company brings back
// the company's whole list, and without such an item the result is empty. An empty result is what
// makes the report turn to kSqlCondicaoF. The sort is on the text, so a code 10 would stand before
// a code 2.
const char *const kSqlCondicaoFE = R"SQL(SELECT DISTINCT
       substr(CC.CODIGO_CONDICAO_COMPRA || ' - ' || CC.DESCRICAO, 1, 255) CONDICAO
  FROM VELTA_MAT.CONDICOES_COMPRA CC
 WHERE CC.CODIGO_EMPRESA = CAST(:empresa AS numeric)
   AND EXISTS (SELECT 1 FROM VELTA_MAT.ITEM_COMPRA I
                 JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
                 JOIN VELTA_MAT.ALCADA_ESPECIAL AE
                   ON AE.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND AE.CODIGO_GRUPO = M.CODIGO_GRUPO
                WHERE I.ANO_ORDEM_COMPRA = CAST(:ano AS numeric) AND I.NUMERO_ORDEM_COMPRA = CAST(:numero AS numeric)
                  AND AE.CODIGO_EMPRESA = CAST(:empresa AS numeric) AND AE.IMPRIME_CONDICOES = 1)
 ORDER BY 1)SQL";

// The same list of the company's conditions under a wider switch: it depends on the company alone,
// through a row of ALCADA with IMPRIME = 1, and not on the order's items. When that row is lacking
// too, there are no conditions to print.
const char *const kSqlCondicaoF = R"SQL(SELECT DISTINCT
       substr(CC.CODIGO_CONDICAO_COMPRA || ' - ' || CC.DESCRICAO, 1, 255) CONDICAO
  FROM VELTA_MAT.CONDICOES_COMPRA CC
 WHERE CC.CODIGO_EMPRESA = CAST(:empresa AS numeric)
   AND EXISTS (SELECT 1 FROM VELTA_MAT.ALCADA A WHERE A.CODIGO_EMPRESA = CAST(:empresa AS numeric) AND A.IMPRIME = 1)
 ORDER BY 1)SQL";

// Used for the four page margins in monta and for the printable width below, so the two cannot
// drift apart.
constexpr double kMargem = 6.35; // mm, every side
// The width of an A4 page less both side margins: 210 - 2 * 6.35 = 197.3 mm. Several positions in
// monta are written out so that they end exactly there, such as 150 + 47.3, 166 + 31.3 and 142 +
// 55.3; a new margin means changing those literals and the widths in kColunas as well.
constexpr double kLargura = 210.0 - 2 * kMargem;

// One column of the item table. monta adds up the widths to find each column's left edge and then
// addresses the columns by their position in kColunas, so a column added, removed or moved there
// also shifts the index of every detail cell after it. The widths add up to 197.3 mm, the whole of
// kLargura, so widening one column means narrowing another.
struct Coluna {
    // Marked for translation in the context TRelatorioOrdemCompra and translated with tr when
    // monta builds the title. The context has to be the class's name, otherwise tr does not find
    // the translation.
    const char *titulo;
    // Millimetres, for the title and for the cell under it.
    double largura;
    // Applies to the title alone; the detail cells set their own alignment in monta, so a change
    // here needs the same change there.
    Qt::Alignment alinhamento;
};

// The item table, left to right.
const Coluna kColunas[] = {
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "SEQ."), 9, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "QTDE"), 16, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "UND"), 10, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "COD. INTERNO"), 22, Qt::AlignHCenter},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "PRODUTO"), 50, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "MARCA"), 18, Qt::AlignLeft},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "VALOR UNITÁRIO"), 22, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "IPI"), 10, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "ICMS"), 10, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "ST"), 12, Qt::AlignRight},
    {QT_TRANSLATE_NOOP("TRelatorioOrdemCompra", "TOTAL"), 18.3, Qt::AlignRight},
};

} // namespace

// Puts all five queries on the same database connection and ties one data source to each. No query
// is opened here. The handlers made in monta keep this pointer and the report keeps the addresses
// of the member data sources, so the object has to stay where it was constructed for as long as
// the report is used.
TRelatorioOrdemCompra::TRelatorioOrdemCompra()
    : Q_Relatorio(Database1()), Q_Solicitacao(Database1()), Q_PagamentoCompra(Database1()),
      Q_CondicaoFE(Database1()), Q_CondicaoF(Database1()), m_fonte(Q_Relatorio), m_fonteSolicitacao(Q_Solicitacao),
      m_fontePagamento(Q_PagamentoCompra), m_fonteCondicaoFE(Q_CondicaoFE), m_fonteCondicaoF(Q_CondicaoF)
{
    Q_Relatorio.name = QStringLiteral("Q_Relatorio");
    Q_Relatorio.setSql(QString::fromUtf8(kSqlRelatorio));
    Q_Solicitacao.name = QStringLiteral("Q_Solicitacao");
    Q_Solicitacao.setSql(QString::fromUtf8(kSqlSolicitacao));
    Q_PagamentoCompra.name = QStringLiteral("Q_PagamentoCompra");
    Q_PagamentoCompra.setSql(QString::fromUtf8(kSqlPagamento));
    Q_CondicaoFE.name = QStringLiteral("Q_CondicaoFE");
    Q_CondicaoFE.setSql(QString::fromUtf8(kSqlCondicaoFE));
    Q_CondicaoF.name = QStringLiteral("Q_CondicaoF");
    Q_CondicaoF.setSql(QString::fromUtf8(kSqlCondicaoF));
    // Country 0 is not 5860, so this gives the default labels, and the print handlers have texts
    // to show before Abre has read the real country.
    m_rotulos = rotulosDoPais(0);
    // Comes last because the layout refers to the data sources and the handlers it creates refer
    // to the queries prepared above.
    monta();
}

// Returns the three labels that differ by country. The Spanish ones are fixed texts and do not go
// through tr; the header's beforePrint recognises the country by the text "RUC:", so that literal
// must stay the same in both places.
TRelatorioOrdemCompra::Rotulos TRelatorioOrdemCompra::rotulosDoPais(int codigoPais)
{
    if (codigoPais == 5860)
        return {QStringLiteral("Dirección de Entrega:"), QStringLiteral("Barrio:"), QStringLiteral("RUC:")};
    return {tr("Endereço Entrega:"), tr("Bairro Entrega:"), tr("CNPJ:")};
}

// Puts the digits into the places marked 9 in the mask and copies every other mask character. The
// digits "1234" with the mask "99-99" give "12-34". With "123" the counts differ, 3 digits for 4
// places, and "123" comes back unmasked; an empty mask likewise leaves a number as it is.
QString TRelatorioOrdemCompra::aplicaMascara(const QString &digitos, const QString &mascara)
{
    const QString d = digitos.trimmed();
    // This test also keeps the loop below within bounds: each 9 takes one character of d, so the
    // number of nines has to equal its length.
    if (mascara.count(QLatin1Char('9')) != d.size())
        return d;
    QString saida;
    int i = 0;
    for (const QChar c : mascara)
        saida += c == QLatin1Char('9') ? d.at(i++) : c;
    return saida;
}

// Loads the orders to print. The number list stored in CLAUSULA_IN under chave sets the choice,
// and numero narrows it: with 101, 102 and 103 in the list, numero 0 prints all three and numero
// 102 only that one, while a number outside the list gives no rows. All orders must be of the year
// ano. An empty result is not reported here; temLinhas tells the caller.
void TRelatorioOrdemCompra::Abre(int chave, double numero, double ano)
{
    // toInt gives 0 for a setting that is empty or not a number, which leads to the default labels
    // and keeps the requests visible.
    const int pais = ValorConfig(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt();
    // Only stored here. The bands already exist, and their beforePrint handlers copy the labels
    // into the items when the report runs.
    m_rotulos = rotulosDoPais(pais);
    // The requests under the items are not printed in Paraguay.
    m_solicitacoes->setVisible(pais != 5860);
    m_contaContabil = ValorConfig(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt() == 1;
    m_mascaraCnpj = ValorConfig(QStringLiteral("MASCARA_CNPJ")).toString();
    // The query may still be open from an earlier call; it is closed before it gets new
    // parameters, and opening it again runs it with them.
    Q_Relatorio.close();
    Q_Relatorio.param(QStringLiteral("chave")).setAsInteger(chave);
    Q_Relatorio.param(QStringLiteral("numero")).setAsFloat(numero);
    Q_Relatorio.param(QStringLiteral("ano")).setAsFloat(ano);
    Q_Relatorio.open();
    // Called directly and only after the open, since it reads the company, number and year from
    // the first row.
    Q_RelatorioAfterOpen();
}

// Tests for an open query first, so the record count is not asked of a closed one. Before Abre the
// answer is therefore simply false.
bool TRelatorioOrdemCompra::temLinhas() const
{
    return Q_Relatorio.active() && Q_Relatorio.recordCount() > 0;
}

// Opens the two condition queries for the orders just loaded. Both are closed first, so that a
// report without rows cannot keep the conditions of the previous one. Their parameters come from
// the first row and they are read once per Abre, unlike the instalments and requests, which are
// queried again each time their section opens.
void TRelatorioOrdemCompra::Q_RelatorioAfterOpen()
{
    Q_CondicaoFE.close();
    Q_CondicaoF.close();
    if (!temLinhas())
        return;
    Q_Relatorio.first();
    // One company value serves both queries; in kSqlCondicaoFE the parameter appears twice in the
    // SQL and is set once.
    const QVariant empresa = Q_Relatorio.field(QStringLiteral("CODIGO_EMPRESA")).value();
    Q_CondicaoFE.param(QStringLiteral("empresa")).setValue(empresa);
    Q_CondicaoFE.param(QStringLiteral("numero")).setValue(Q_Relatorio.field(QStringLiteral("NUMERO_ORDEM_COMPRA")).value());
    Q_CondicaoFE.param(QStringLiteral("ano")).setValue(Q_Relatorio.field(QStringLiteral("ANO_ORDEM_COMPRA")).value());
    Q_CondicaoFE.open();
    Q_CondicaoF.param(QStringLiteral("empresa")).setValue(empresa);
    Q_CondicaoF.open();
}

// Reads the setting from the first row without disturbing the caller's place in the query: the
// current record number is noted, the cursor goes to the first row and then back. Gives an empty
// text when there are no rows, which ColunaParcelas treats as the choice for days.
QString TRelatorioOrdemCompra::ImprimePrazoPgtoOc() const
{
    if (!temLinhas())
        return {};
    // The method is const for its callers, but reading the first row has to move the query's
    // cursor, hence the cast; the position is put back below.
    auto &q = const_cast<db::Query &>(Q_Relatorio);
    const int linha = q.recNo();
    q.first();
    const QString valor = q.field(QStringLiteral("IMPRIME_PRAZO_PGTO_OC")).asString();
    // A negative number means there was no current row to return to, and the cursor then stays on
    // the first one.
    if (linha >= 0)
        q.setRecNo(linha);
    return valor;
}

// Switches the instalment column between due date and number of days. Only "D", with spaces around
// it ignored, selects the date; every other value, the empty text included, selects the days.
// Title, field and display format change together, because a date format would not suit the days.
// Only the first column's title is set here, the other three copy it when their band prints.
void TRelatorioOrdemCompra::ColunaParcelas(const QString &imprimePrazoPgtoOc)
{
    if (imprimePrazoPgtoOc.trimmed() == QLatin1String("D")) {
        m_tituloParcela->setText(tr("Data Vencimento"));
        m_campoParcela->setField(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("dd/mm/yyyy"));
    } else {
        m_tituloParcela->setText(tr("Dias Vencimento"));
        m_campoParcela->setField(QStringLiteral("DIAS"), QStringLiteral("0"));
    }
}

// Writes the orders loaded by the last Abre, in the layout as ColunaParcelas left it, and hands on
// the result of writePdf unchanged.
int TRelatorioOrdemCompra::GravaPdf(QIODevice &destino)
{
    return ppReport1.writePdf(destino);
}

// Reads a column of the current row as trimmed text, for use inside print handlers. A closed
// query, no current row or a column that is not found all give an empty text, so handlers can test
// with isEmpty and need no checks of their own.
QString TRelatorioOrdemCompra::campoDe(const db::Query &consulta, const char *nome) const
{
    auto &q = const_cast<db::Query &>(consulta);
    const db::Field *f = q.active() && q.recNo() >= 0 ? q.findField(QLatin1String(nome)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

QString TRelatorioOrdemCompra::campo(const char *nome) const
{
    return campoDe(Q_Relatorio, nome);
}

// Builds the whole layout, once, from the constructor. Nothing here reads a row: fields name their
// column, and whatever needs data sits in a handler that runs while printing. Many handlers
// capture references to items; those items belong to the report's bands, so they outlive this
// method, but an item must not be removed while a handler still uses it. Positions are in
// millimetres.
void TRelatorioOrdemCompra::monta()
{
    report::Report &r = ppReport1;
    r.page().margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    r.data().setSource(&m_fonte);
    QFont fonte = r.defaultFont();
    fonte.setPointSizeF(8);
    r.setDefaultFont(fonte);

    // A fixed bold label. It returns the item, so that callers can chain further settings or keep
    // a reference for a handler.
    auto rotulo = [](report::Band &b, const QRectF &mm, const QString &texto) -> report::TextItem & {
        return b.addText(mm, texto).setBold(true);
    };
    // A text computed by a function when it is printed, for values that need more than one column
    // or some formatting.
    auto funcao = [](report::Band &b, const QRectF &mm, std::function<QString()> f) -> report::TextItem & {
        return b.addText(mm, {}).setFunction(std::move(f));
    };

    // The logo is fetched when a run starts and not when the layout is built, and a result already
    // held is used again on later runs.
    r.beforePrint = [this](report::Report &) {
        if (!m_logotipo)
            m_logotipo = LogotipoEmpresa();
    };

    // One page group per order: its header with the instalments ...
    report::Group &ordem = r.data().addGroup(QStringLiteral("ORDEM_COMPRA"));
    // Three groups break on the same column, ORDEM_COMPRA (year and number), and so change
    // together; they are separate because each has its own header rules. Only this outermost one
    // starts a page. The grouping relies on the main query's sort by year and number, which keeps
    // the rows of an order side by side.
    ordem.startNewPage = true;
    // Page numbers start again with each order, so that each one reads as a document of its own
    // when several are printed in one run.
    ordem.resetPageNumber = true;
    report::Band &cab = ordem.header();
    cab.setHeight(62);
    report::ImageItem &logo = cab.addImage({0, 0, 35, 16});
    logo.setName(QStringLiteral("ppImageLogo"));
    logo.setScaling(report::ImageItem::Scaling::KeepAspect);
    rotulo(cab, {38, 0, 30, 4}, tr("Faturar para:"));
    cab.addField({38, 4, 110, 5}, QStringLiteral("EMPRESA")).setBold(true).setFontSize(10);
    rotulo(cab, {38, 9.5, 17, 4}, tr("Endereço:"));
    cab.addField({56, 9.5, 92, 4}, QStringLiteral("EMP_ENDERECO"));
    rotulo(cab, {38, 13.5, 17, 4}, tr("Município:"));
    cab.addField({56, 13.5, 92, 4}, QStringLiteral("EMP_MUNICIPIO"));
    rotulo(cab, {38, 17.5, 17, 4}, tr("Fone/Fax:"));
    cab.addField({56, 17.5, 92, 4}, QStringLiteral("EMP_FONE_FAX"));
    report::TextItem &rotuloCnpjEmpresa = rotulo(cab, {38, 21.5, 17, 4}, tr("CNPJ / I.E."));
    // The query has already removed dots, slashes and hyphens from the number, which lets
    // aplicaMascara compare bare digits with the places in the mask. The state registration after
    // the slash is printed without a mask.
    funcao(cab, {56, 21.5, 92, 4}, [this] {
        return aplicaMascara(campo("EMP_CNPJ"), m_mascaraCnpj) + QStringLiteral(" / ") + campo("EMP_IE");
    });
    rotulo(cab, {150, 0, 47.3, 4}, tr("Ordem de Compra Nº")).setAlignment(Qt::AlignRight);
    cab.addField({150, 4.5, 47.3, 6}, QStringLiteral("ORDEM_COMPRA")).setBold(true).setFontSize(12).setAlignment(Qt::AlignRight);
    rotulo(cab, {150, 11.5, 27, 4}, tr("Emissão:")).setAlignment(Qt::AlignRight);
    cab.addField({178, 11.5, 19.3, 4}, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")).setAlignment(Qt::AlignRight);

    // Frames the supplier's block from 27 to 49 mm; its rows run from 28 to 48, so another row
    // would need a taller frame and everything below it moved down.
    cab.addShape({0, 27, kLargura, 22}, report::ShapeItem::Shape::Rectangle);
    rotulo(cab, {1, 28, 20, 4}, tr("Fornecedor:"));
    cab.addField({21, 28, 110, 4}, QStringLiteral("FORNECEDOR"));
    rotulo(cab, {1, 32, 20, 4}, tr("Endereço:"));
    cab.addField({21, 32, 110, 4}, QStringLiteral("FOR_ENDERECO"));
    report::TextItem &rotuloCnpj = rotulo(cab, {1, 36, 20, 4}, tr("CNPJ:"));
    funcao(cab, {21, 36, 45, 4}, [this] { return aplicaMascara(campo("FOR_CGC"), m_mascaraCnpj); });
    rotulo(cab, {67, 36, 10, 4}, tr("I.E.:"));
    cab.addField({77, 36, 54, 4}, QStringLiteral("FOR_INSCRICAO_ESTADUAL"));
    rotulo(cab, {1, 40, 20, 4}, tr("Cidade:"));
    cab.addField({21, 40, 70, 4}, QStringLiteral("FOR_CIDADE"));
    rotulo(cab, {92, 40, 10, 4}, tr("Cep:"));
    cab.addField({102, 40, 29, 4}, QStringLiteral("FOR_CEP"));
    rotulo(cab, {1, 44, 20, 4}, tr("E-Mail:"));
    cab.addField({21, 44, 110, 4}, QStringLiteral("E_MAIL_FORNECEDOR"));
    rotulo(cab, {132, 28, 20, 4}, tr("Vendedor(a):"));
    cab.addField({152, 28, 45, 4}, QStringLiteral("NOME_VENDEDOR"));
    rotulo(cab, {132, 32, 20, 4}, tr("Fone:"));
    cab.addField({152, 32, 45, 4}, QStringLiteral("FOR_FONE"));
    rotulo(cab, {132, 36, 20, 4}, tr("Fax:"));
    cab.addField({152, 36, 45, 4}, QStringLiteral("FOR_FAX"));

    rotulo(cab, {0, 50.5, 14, 4}, tr("Moeda:"));
    cab.addField({14, 50.5, 50, 4}, QStringLiteral("DESCRICAO_MOEDA"));
    rotulo(cab, {66, 50.5, 12, 4}, tr("Frete:"));
    cab.addField({78, 50.5, 25, 4}, QStringLiteral("TIPO_FRETE"));
    rotulo(cab, {105, 50.5, 30, 4}, tr("Prazo de Entrega:"));
    cab.addField({135, 50.5, 62, 4}, QStringLiteral("PREVISAO"));
    rotulo(cab, {0, 55, 40, 4}, tr("Condições de Pagamento:"));
    cab.addMemo({40, 55, 157, 4}, QStringLiteral("CONDICAO_PAGAMENTO"));
    // Logo and labels are set here because the layout is built before Abre knows the country.
    cab.beforePrint = [this, &logo, &rotuloCnpj, &rotuloCnpjEmpresa](report::Band &) {
        // Two levels are tested: whether a logo result is held at all, and whether that result
        // contains an image. If either is lacking, the item gets an empty image, which also clears
        // an earlier one.
        logo.setImage(m_logotipo && *m_logotipo ? **m_logotipo : QImage());
        rotuloCnpj.setText(m_rotulos.cnpj);
        rotuloCnpjEmpresa.setText(m_rotulos.cnpj == QLatin1String("RUC:") ? QStringLiteral("RUC / I.E.")
                                                                          : tr("CNPJ / I.E."));
    };
    // The sending counts when the order is printed or exported, never when
    // the preview only draws it (the dialog turns collecting on).
    cab.afterPrint = [this](report::Band &) {
        // Both are needed, the switch and a callback that has been assigned, since calling an
        // empty std::function throws. The order's year and number come from the main query's
        // current row.
        if (coletando && ordemImpressa)
            ordemImpressa(Q_Relatorio.field(QStringLiteral("ANO_ORDEM_COMPRA")).asFloat(),
                          Q_Relatorio.field(QStringLiteral("NUMERO_ORDEM_COMPRA")).asFloat());
    };

    // The instalments, four to a line.
    report::Section &parcelas = cab.addSection();
    parcelas.setSource(&m_fontePagamento);
    parcelas.setColumns(4);
    // Runs each time the section opens, that is for each order header, and queries the instalments
    // again with the keys of the current main row. Without it the section would go on showing the
    // previous order's instalments.
    parcelas.beforeOpen = [this] {
        Q_PagamentoCompra.close();
        Q_PagamentoCompra.param(QStringLiteral("ano_processo")).setValue(Q_Relatorio.field(QStringLiteral("ANO_PROCESSO")).value());
        Q_PagamentoCompra.param(QStringLiteral("numero_processo")).setValue(Q_Relatorio.field(QStringLiteral("NUMERO_PROCESSO")).value());
        Q_PagamentoCompra.param(QStringLiteral("codigo_fornecedor"))
            .setValue(Q_Relatorio.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
        Q_PagamentoCompra.open();
    };
    report::Band &cabParcelas = parcelas.header();
    cabParcelas.setHeight(4.5);
    // A quarter of 197.3 is 49.325 mm. The titles of column i start at i * 49.325 + 1 and + 25, so
    // for i = 1 at 50.325 and 74.325. The detail band below uses the same offsets 1 and 25 within
    // its column; if one changes, the other has to follow.
    const double larguraParcela = kLargura / 4;
    for (int i = 0; i < 4; ++i) {
        report::TextItem &t = rotulo(cabParcelas, {i * larguraParcela + 1, 0, 24, 4}, tr("Data Vencimento"));
        report::TextItem &v = rotulo(cabParcelas, {i * larguraParcela + 25, 0, 22, 4}, tr("Valor Parcela"));
        v.setAlignment(Qt::AlignRight);
        // ColunaParcelas writes to this first title; the names set below let the band's handler
        // find the remaining ones.
        if (i == 0)
            m_tituloParcela = &t;
        t.setName(QStringLiteral("tituloParcela%1").arg(i));
    }
    // Every column's title follows the first.
    cabParcelas.beforePrint = [this, &cabParcelas](report::Band &) {
        for (int i = 1; i < 4; ++i)
            if (auto *t = cabParcelas.find<report::TextItem>(QStringLiteral("tituloParcela%1").arg(i)))
                t->setText(m_tituloParcela->text());
    };
    report::Band &parcela = parcelas.detail();
    parcela.setHeight(4);
    // Kept so that ColunaParcelas can point the same item at DIAS or DATA_VENCIMENTO. The column
    // and format given here are just the starting state.
    m_campoParcela = &parcela.addField({1, 0, 24, 4}, QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("dd/mm/yyyy"));
    parcela.addField({25, 0, 22, 4}, QStringLiteral("VALOR_PARCELA"), QStringLiteral("#,0.00;-#,0.00"))
        .setAlignment(Qt::AlignRight);

    // ... then the process, the delivery and the remark ...
    report::Group &entrega = r.data().addGroup(QStringLiteral("ORDEM_COMPRA"));
    report::Band &cabEntrega = entrega.header();
    cabEntrega.setHeight(22);
    cabEntrega.addLine({0, 0, kLargura, 1});
    rotulo(cabEntrega, {0, 1.5, 32, 4}, tr("Processo de Compra:"));
    cabEntrega.addField({32, 1.5, 30, 4}, QStringLiteral("PROCESSO"));
    rotulo(cabEntrega, {66, 1.5, 24, 4}, tr("Local Entrega:"));
    cabEntrega.addField({90, 1.5, 107, 4}, QStringLiteral("DESCRICAO_LOCAL"));
    report::TextItem &rotuloEndereco = rotulo(cabEntrega, {0, 5.5, 32, 4}, tr("Endereço Entrega:"));
    cabEntrega.addField({32, 5.5, 98, 4}, QStringLiteral("ENDERECO_ENTREGA"));
    report::TextItem &rotuloBairro = rotulo(cabEntrega, {132, 5.5, 25, 4}, tr("Bairro Entrega:"));
    cabEntrega.addField({157, 5.5, 40, 4}, QStringLiteral("BAIRRO_ENTREGA"));
    rotulo(cabEntrega, {0, 9.5, 32, 4}, tr("Município Entrega:"));
    cabEntrega.addField({32, 9.5, 60, 4}, QStringLiteral("CIDADE_ENTREGA"));
    rotulo(cabEntrega, {94, 9.5, 25, 4}, tr("Estado Entrega:"));
    cabEntrega.addField({119, 9.5, 10, 4}, QStringLiteral("UF_ENTREGA"));
    rotulo(cabEntrega, {132, 9.5, 25, 4}, tr("Cep Entrega:"));
    cabEntrega.addField({157, 9.5, 40, 4}, QStringLiteral("CEP_ENTREGA"));
    rotulo(cabEntrega, {0, 13.5, 32, 4}, tr("Observação:"));
    cabEntrega.addMemo({32, 13.5, 165, 4}, QStringLiteral("OBSERVACAO"));
    // As in the order's header, the country's labels are put in at print time, because they can
    // change with each Abre.
    cabEntrega.beforePrint = [this, &rotuloEndereco, &rotuloBairro](report::Band &) {
        rotuloEndereco.setText(m_rotulos.enderecoEntrega);
        rotuloBairro.setText(m_rotulos.bairroEntrega);
    };

    // ... and the item table's titles, on every page of the order.
    report::Group &tabela = r.data().addGroup(QStringLiteral("ORDEM_COMPRA"));
    tabela.reprintHeader = true;
    report::Band &titulos = tabela.header();
    titulos.setHeight(6);
    // Left edge of each column, the sum of the widths before it: 0, 9, 25, 35, 57, 107, 125, 147,
    // 157, 167 and 179. Titles and detail cells both use it and so stay in line.
    std::vector<double> x;
    double posicao = 0;
    for (const Coluna &c : kColunas) {
        x.push_back(posicao);
        rotulo(titulos, {posicao, 0.5, c.largura, 4}, tr(c.titulo)).setAlignment(c.alinhamento);
        posicao += c.largura;
    }
    titulos.addLine({0, 4.5, kLargura, 1});

    report::Band &det = r.data().detail();
    det.setHeight(5);
    const auto largura = [](int i) { return kColunas[i].largura; };
    det.addSystem({x[0], 0.5, largura(0), 4}, report::SystemVariable::RecordNumber).setAlignment(Qt::AlignHCenter);
    // Right-aligned cells are 1 mm narrower than their column, which keeps a number from touching
    // the text of the next one. The last column needs no such gap and uses its full width.
    det.addField({x[1], 0.5, largura(1) - 1, 4}, QStringLiteral("QUANTIDADE"), QStringLiteral("#,0.00;-#,0.00"))
        .setAlignment(Qt::AlignRight);
    det.addField({x[2], 0.5, largura(2), 4}, QStringLiteral("UNIDADE_MEDIDA")).setAlignment(Qt::AlignHCenter);
    det.addField({x[3], 0.5, largura(3), 4}, QStringLiteral("CODIGO_MATERIAL")).setAlignment(Qt::AlignHCenter);
    det.addMemo({x[4] + 0.5, 0.5, largura(4) - 1, 4}, QStringLiteral("MATERIAL"));
    det.addMemo({x[5] + 0.5, 0.5, largura(5) - 1, 4}, QStringLiteral("MARCA"));
    // Unit prices are shown with five decimals, whereas the amounts have two; a small price times
    // a large quantity would otherwise seem not to match the total.
    det.addField({x[6], 0.5, largura(6) - 1, 4}, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("#,0.00000;-#,0.00000"))
        .setAlignment(Qt::AlignRight);
    det.addField({x[7], 0.5, largura(7) - 1, 4}, QStringLiteral("PERCENTUAL_IPI"), QStringLiteral("#,0.00;-#,0.00"))
        .setAlignment(Qt::AlignRight);
    det.addField({x[8], 0.5, largura(8) - 1, 4}, QStringLiteral("PERCENTUAL_ICMS"), QStringLiteral("#,0.00;-#,0.00"))
        .setAlignment(Qt::AlignRight);
    det.addField({x[9], 0.5, largura(9) - 1, 4}, QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("#,0.00;-#,0.00"))
        .setAlignment(Qt::AlignRight);
    // The item's amount with its taxes, as the main query computes it. With VALOR_TOTAL 50.00,
    // quantity 10, unit price 5.00, ICMS 18%, IPI 5% and ST 1.20 it is 50.00 + 9.00 + 2.50 + 1.20
    // = 62.70. Each percentage amount is rounded to two decimals before it is added.
    det.addField({x[10], 0.5, largura(10), 4}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"))
        .setAlignment(Qt::AlignRight);

    // The requests behind the item.
    report::Section &solicitacoes = det.addSection();
    // Abre needs this pointer to show or hide the requests by country, so the layout has to be
    // built before Abre can run.
    m_solicitacoes = &solicitacoes;
    solicitacoes.setSource(&m_fonteSolicitacao);
    // Indents the requests to the left edge of the COD. INTERNO column, at 35 mm, and leaves them
    // the 162.3 mm up to the right margin.
    solicitacoes.setRegion(x[3], kLargura - x[3]);
    // Runs for each printed item. The requests are those of the current order and material, so the
    // main query must still stand on the item's row at this point.
    solicitacoes.beforeOpen = [this] {
        Q_Solicitacao.close();
        Q_Solicitacao.param(QStringLiteral("ano_ordem_compra"))
            .setValue(Q_Relatorio.field(QStringLiteral("ANO_ORDEM_COMPRA")).value());
        Q_Solicitacao.param(QStringLiteral("numero_ordem_compra"))
            .setValue(Q_Relatorio.field(QStringLiteral("NUMERO_ORDEM_COMPRA")).value());
        Q_Solicitacao.param(QStringLiteral("material")).setValue(Q_Relatorio.field(QStringLiteral("CODIGO_MATERIAL")).value());
        Q_Solicitacao.open();
    };
    report::Band &sol = solicitacoes.detail();
    sol.setHeight(13);
    sol.setBackground(QColor(245, 245, 245));
    rotulo(sol, {0, 0.5, 20, 3.5}, tr("Solicitação:")).setFontSize(7);
    sol.addField({20, 0.5, 25, 3.5}, QStringLiteral("SOLICITACAO")).setFontSize(7);
    rotulo(sol, {46, 0.5, 20, 3.5}, tr("Quantidade:")).setFontSize(7);
    sol.addField({66, 0.5, 20, 3.5}, QStringLiteral("QUANTIDADE"), QStringLiteral("#,0.00;-#,0.00")).setFontSize(7);
    rotulo(sol, {88, 0.5, 18, 3.5}, tr("Solicitante:")).setFontSize(7);
    sol.addField({106, 0.5, 50, 3.5}, QStringLiteral("NOME_SOLICITANTE")).setFontSize(7);
    rotulo(sol, {0, 4, 20, 3.5}, tr("Obj. Custo:")).setFontSize(7);
    sol.addField({20, 4, 135, 3.5}, QStringLiteral("OBJETO")).setFontSize(7);
    report::TextItem &rotuloEmpenho = rotulo(sol, {0, 7.5, 20, 3.5}, tr("Empenho:")).setFontSize(7);
    sol.addField({20, 7.5, 80, 3.5}, QStringLiteral("EMPENHO")).setFontSize(7);
    report::TextItem &rotuloAprovado = rotulo(sol, {101, 7.5, 40, 3.5}, tr("Aprovado Eletronicamente por:")).setFontSize(7);
    report::TextItem &aprovado = sol.addField({141, 7.5, 25, 3.5}, QStringLiteral("APROV_ELETRONICAMENTE_POR")).setFontSize(7);
    report::TextItem &rotuloObs = rotulo(sol, {0, 11, 20, 3.5}, tr("Observação:")).setFontSize(7);
    report::TextItem &obs = sol.addMemo({20, 11, 135, 3.5}, QStringLiteral("OBSERVACAO")).setFontSize(7);
    // The same band prints every request, so label, visibility and height are set in both
    // directions each time; otherwise one request's state would carry over to the next.
    sol.beforePrint = [this, &rotuloEmpenho, &rotuloAprovado, &aprovado, &rotuloObs, &obs](report::Band &b) {
        rotuloEmpenho.setText(m_contaContabil ? tr("Conta Contábil:") : tr("Empenho:"));
        // The query leaves this column null when the authoriser and the request's user are the
        // same, so the line appears only when somebody else authorised the request.
        const bool eletronico = !campoDe(Q_Solicitacao, "APROV_ELETRONICAMENTE_POR").isEmpty();
        rotuloAprovado.setVisible(eletronico);
        aprovado.setVisible(eletronico);
        const bool temObs = Q_Solicitacao.field(QStringLiteral("OBSERVACAO")).isNull() == false;
        rotuloObs.setVisible(temObs);
        obs.setVisible(temObs);
        // The remark's row starts at 11 mm and is 3.5 mm high, so 15 mm holds it. Without a remark
        // the last row ends at 7.5 + 3.5 = 11 mm, and 11.5 mm avoids a blank strip.
        b.setHeight(temObs ? 15 : 11.5);
    };

    // The order's totals and the purchase conditions ...
    report::Band &totais = tabela.footer();
    totais.setHeight(30);
    totais.addLine({0, 0, kLargura, 1});
    struct Total {
        const char *rotulo;
        const char *campo;
    };
    // Printed in this order, each with the column its amount comes from. QT_TR_NOOP only marks the
    // text for the translation tools; the loop below translates it with tr.
    const Total linhas[] = {
        {QT_TR_NOOP("Sub Total:"), "TOTAL_ITEM"},   {QT_TR_NOOP("Frete:"), "FRETE"},
        {QT_TR_NOOP("IPI:"), "TOTAL_IPI"},          {QT_TR_NOOP("ICMS:"), "TOTAL_ICMS"},
        {QT_TR_NOOP("ST:"), "TOTAL_ST"},            {QT_TR_NOOP("Descontos:"), "VALOR_DESCONTO"},
        {QT_TR_NOOP("Acréscimos:"), "VALOR_ACRESCIMO"}};
    // The seven lines start at 1.5 mm and are 3.5 mm apart, the last one at 22.5. After the loop y
    // is 26, and the total is placed from there at 26.5, so it moves down by itself when a line is
    // added; the band's height does not.
    double y = 1.5;
    for (const Total &t : linhas) {
        rotulo(totais, {140, y, 25, 3.5}, tr(t.rotulo)).setAlignment(Qt::AlignRight);
        totais.addField({166, y, 31.3, 3.5}, QLatin1String(t.campo), QStringLiteral("#,0.00;-#,0.00"))
            .setAlignment(Qt::AlignRight);
        y += 3.5;
    }
    report::TextItem &rotuloTotal = rotulo(totais, {140, y + 0.5, 25, 4.5}, tr("Total:")).setFontSize(9).setAlignment(Qt::AlignRight);
    // Taken as it is from the server's function and not added up from the lines above, so the
    // lines and the total come from separate calculations.
    totais.addField({166, y + 0.5, 31.3, 4.5}, QStringLiteral("VALOR_TOTAL_ORDEM"), QStringLiteral("#,0.00;-#,0.00"))
        .setBold(true).setFontSize(9).setAlignment(Qt::AlignRight);
    rotulo(totais, {0, 1.5, 30, 3.5}, tr("Local Pagamento:"));
    totais.addField({30, 1.5, 100, 3.5}, QStringLiteral("LOCAL_PAGAMENTO"));
    // The label follows the currency's description, compared in upper case and without surrounding
    // spaces. Only the exact texts DOLAR and GUARANI have their own label; every other description
    // prints the general one.
    totais.beforePrint = [this, &rotuloTotal](report::Band &) {
        const QString moeda = campo("DESCRICAO_MOEDA").toUpper();
        rotuloTotal.setText(moeda == QLatin1String("DOLAR")     ? QStringLiteral("Total USD:")
                            : moeda == QLatin1String("GUARANI") ? QStringLiteral("Total GS:")
                                                                : tr("Total:"));
    };
    report::Section &condicoes = totais.addSection();
    m_condicoes = &condicoes;
    condicoes.setSource(&m_fonteCondicaoF);
    // The family and group conditions when there are any, else the general ones.
    condicoes.beforeOpen = [this] {
        // The choice is made when the section opens, after Abre has filled both queries. A closed
        // or empty Q_CondicaoFE falls back to the general source. The source is set in either
        // case, so that the choice of an earlier run does not remain.
        m_condicoes->setSource(Q_CondicaoFE.active() && Q_CondicaoFE.recordCount() > 0 ? &m_fonteCondicaoFE
                                                                                       : &m_fonteCondicaoF);
    };
    // With neither kind of condition the whole section is left out, so the heading that asks the
    // reader to read them does not stand alone.
    condicoes.setPrintWhenEmpty(false);
    report::Band &cabCondicoes = condicoes.header();
    cabCondicoes.setHeight(6);
    rotulo(cabCondicoes, {0, 1, kLargura, 4}, tr("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"))
        .setAlignment(Qt::AlignHCenter);
    report::Band &condicao = condicoes.detail();
    condicao.setHeight(4);
    condicao.addMemo({0, 0, kLargura, 4}, QStringLiteral("CONDICAO")).setFontSize(7);

    // ... and who approved it.
    report::Band &aprovacao = ordem.footer();
    aprovacao.setHeight(22);
    report::TextItem &aprovadaPor =
        rotulo(aprovacao, {0, 2, 80, 4}, tr("Ordem de Compra Aprovada Eletronicamente por: "));
    report::TextItem &aprovadores = aprovacao.addMemo({80, 2, 117, 4}, QStringLiteral("USUARIO_APROVACAO"));
    report::TextItem &rotuloComprador = rotulo(aprovacao, {0, 7, 25, 4}, tr("Comprador(a):"));
    report::TextItem &comprador = aprovacao.addField({25, 7, 100, 4}, QStringLiteral("FANTASIA"));
    // Collects the items for signing by hand, lines, date blanks and captions, so that the handler
    // below can switch them together. Any further item of that block has to be added here, or it
    // will print over an electronic approval.
    std::vector<report::Item *> assinatura;
    assinatura.push_back(&aprovacao.addLine({0, 12, 50, 1}));
    assinatura.push_back(&aprovacao.addText({0, 14, 50, 4}, QStringLiteral("       /       /           ")));
    assinatura.push_back(&rotulo(aprovacao, {0, 17.5, 50, 4}, tr("Data")).setAlignment(Qt::AlignHCenter));
    assinatura.push_back(&aprovacao.addLine({70, 12, 55, 1}));
    assinatura.push_back(&rotulo(aprovacao, {70, 14, 55, 4}, tr("Gerente")).setAlignment(Qt::AlignHCenter));
    assinatura.push_back(&aprovacao.addLine({142, 12, 55.3, 1}));
    assinatura.push_back(&rotulo(aprovacao, {142, 14, 55.3, 4}, tr("Aprovação")).setAlignment(Qt::AlignHCenter));
    // Prints one of two alternatives: the approvers and the buyer, or the blanks for signing. The
    // list is captured by value because the local vector is gone once monta returns; the single
    // items are captured by reference, as they live on in the report.
    aprovacao.beforePrint = [this, &aprovadaPor, &aprovadores, &rotuloComprador, &comprador,
                             assinatura](report::Band &) {
        // The query fills this column from the approvals in the workflow history, or else with the
        // name from the latest approval record. It is empty when neither exists, and then the
        // order gets the signature lines.
        const bool eletronica = !campo("USUARIO_APROVACAO").isEmpty();
        for (report::Item *i : std::initializer_list<report::Item *>{&aprovadaPor, &aprovadores, &rotuloComprador, &comprador})
            i->setVisible(eletronica);
        for (report::Item *i : assinatura)
            i->setVisible(!eletronica);
    };

    report::Band &pe = r.pageFooter();
    pe.setHeight(8);
    pe.addLine({0, 0.5, kLargura, 1});
    pe.addText({0, 2, 70, 4}, QStringLiteral("VELTA - Sistemas Corporativos"));
    pe.addSystem({80, 2, 60, 4}, report::SystemVariable::DateTime, tr("Emissão:") + QLatin1Char(' '))
        .setFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    // Counts within the order, because the outermost group resets the page number.
    pe.addSystem({150, 2, kLargura - 150, 4}, report::SystemVariable::PageNofM).setAlignment(Qt::AlignRight);

    // Starts with due dates until a caller chooses otherwise. It must stay after the instalment
    // section is built, since it writes through m_tituloParcela and m_campoParcela, which are set
    // there.
    ColunaParcelas(QStringLiteral("D"));
}
