/*
 * Prepares the query over open purchase request lines and ties it to the base screen and to one
 * detail view. The constructor sets the statement, binds the current company and switches the five
 * states off, but does not open the query. An opener therefore sets at least one state parameter
 * to 'S' first. The destructor takes down the view before the query that the view reads.
 */
#include "purchasing/requests/U_Solicitacao_Compra2_Novo.h"

#include "purchasing/requests/U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "library/U_VELTA.h"
#include "db/db.h"

namespace {

// One row per request line in the chosen states; the states are switched on
// by their parameters ('S'), the company by CODIGO_EMPRESA (0: every one).
const char *const kSqlSolicitacao = R"SQL(SELECT S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO, S.ID_SOLICITACAO_COMPRA,
       S.ID_SOLICITACAO_LOTE, S.CODIGO_EMPRESA, S.DATA::date AS DATA, S.TIPO, S.FORMA,
       S.CODIGO_MATERIAL, S.MATERIAL, S.CODIGO_FAMILIA, S.FAMILIA, S.CODIGO_GRUPO, S.GRUPO,
       S.QUANTIDADE, S.CODIGO_UNIDADE_MEDIDA, S.UNIDADE_MEDIDA, S.UNIDADE_MEDIDA_MATERIAL,
       S.MARCA, S.PREVISAO_ENTREGA, S.PRIORIDADE, S.OBSERVACAO, S.USO_INTERNO,
       S.CODIGO_FUNCIONARIO, S.CODIGO_USUARIO, S.BK_USUARIO, S.CODIGO_ALMOXARIFADO,
       S.CODIGO_OBJETO_CUSTO, S.CODIGO_OBJETO_CUSTO_ORCAMENTO,
       S.CODIGO_EMPENHO, S.EMPENHO, S.CODIGO_GRUPO_EMPENHO, S.GRUPO_EMPENHO,
       S.SEQUENCIAL_ORDEM_SERVICO, S.DESCRICAO_ORDEM_SERVICO,
       S.APROVADO, S.AUTORIZANTE, S.DATA_APROVACAO, S.ANO_PROCESSO, S.NUMERO_PROCESSO,
       S.ORDEM_COMPRA, S.ID_ITEM_COMPRA, S.DATA_BAIXA, S.USUARIO_BAIXA,
       S.USUARIO_REDIRECIONAMENTO, S.DATA_REDIRECIONAMENTO, S.CODIGO_ANTIGO
  FROM VELTA_MAT.V_SOLICITACAO_COMPRA_ABERTO S
 WHERE (CAST(:CODIGO_EMPRESA AS numeric) = 0 OR S.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND ((:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_APROVACAO IS NULL)
     OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND coalesce(S.NUMERO_PROCESSO, 0) = 0
         AND S.DATA_APROVACAO IS NOT NULL)
     OR (:NAO_APROVADA = 'S' AND S.APROVADO = 'N' AND S.DATA_BAIXA IS NULL)
     OR (:EM_COMPRA = 'S' AND coalesce(S.NUMERO_PROCESSO, 0) <> 0 AND S.ORDEM_COMPRA = 0)
     OR (:COMPRADA = 'S' AND S.ORDEM_COMPRA > 0))
/*FILTRO*/

)SQL";

} // namespace

// Gives a new string on each call, so conditions added for one search do not carry over when the
// next one starts from here again. Added lines begin with AND, because the marker follows a
// complete WHERE clause.
QString TF_Solicitacao_Compra2_Novo::sqlInicial()
{
    return QString::fromUtf8(kSqlSolicitacao);
}

TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(QWidget *parent)
    : TF_EntryGrid2(parent)
    , Q_Solicitacao_Compra(std::make_unique<db::Query>(Database1()))
{
    setObjectName(QStringLiteral("F_Solicitacao_Compra2_Novo"));
    Q_Solicitacao_Compra->name = QStringLiteral("Q_Solicitacao_Compra");
    Q_Solicitacao_Compra->setSql(sqlInicial());
    // The company is read once, here. A later change of company reaches the query only if the
    // parameter is set again.
    Q_Solicitacao_Compra->param(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaAtual());
    // With 'N' in all five, the bracket of OR terms is false for every row, so opening the query
    // as it stands gives an empty result.
    for (const char *estado : {"AGUARDANDO", "APROVADA", "NAO_APROVADA", "EM_COMPRA", "COMPRADA"})
        Q_Solicitacao_Compra->param(QLatin1String(estado)).setAsString(QStringLiteral("N"));
    // MainTable is a plain pointer to the query; the unique_ptr keeps the ownership.
    MainTable = Q_Solicitacao_Compra.get();
    F_Detalhe_Solicitacao_Compra2_Novo = new TF_Detalhe_Solicitacao_Compra2_Novo(this);
}

// Members are destroyed before the base class deletes remaining child widgets, so a view left to
// that clean-up would outlive its query.
TF_Solicitacao_Compra2_Novo::~TF_Solicitacao_Compra2_Novo()
{
    // The view goes first: it reads the query while it lets go of it.
    delete F_Detalhe_Solicitacao_Compra2_Novo;
    F_Detalhe_Solicitacao_Compra2_Novo = nullptr;
    Q_Solicitacao_Compra->close();
}
