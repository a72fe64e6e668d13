/*
 * Loads supplier credits by supplier, date range and key, and lends the record set to a read-only
 * detail view. ConsultaCredito builds a temporary screen, has AbreCreditos fill Q_Credito, then
 * passes that query to F_Detalhe. The view works on the query itself, not on a copy, so the screen
 * has to live until the view is closed. The pending value is computed by the SQL on opening and
 * worked out again by the view when it closes.
 */
#include "finance/credit/U_IdentificacaoCreditoPagar.h"
#include "finance/credit/U_IdentificacaoCreditoPagarDetalhe.h"

#include "library/U_VELTA.h"

#include <QScopeGuard>

namespace {

// The pending value is the credit less what identified payments took from it.
const char *const kSqlCredito = R"SQL(SELECT C.ID_CREDITO_PAGAR, C.CODIGO_FORNECEDOR, C.DATA, C.VALOR, C.CODIGO_TIPO_BAIXA,
       C.ID_NOTA_DEVOLUCAO, C.DATA_IDENTIFICACAO, C.USUARIO_IDENTIFICACAO,
       F.RAZAO_SOCIAL AS RAZAO_SOCIAL_FORNECEDOR, TB.DESCRICAO AS DESCRICAO_TIPO_BAIXA,
       D.NUMERO_NOTA_SAIDA AS DOCUMENTO, I.CODIGO_INDICE, I.CIFRA AS CIFRA_INDICE,
       C.VALOR - COALESCE((SELECT sum(PF.VALOR_LIQUIDO)
                             FROM VELTA_FIN.CREDITO_PAGAR_IDENTIFICADO CI
                             JOIN VELTA_FIN.PAGAMENTO_FATURA PF ON PF.ID_PAGAMENTO_FATURA = CI.ID_PAGAMENTO_FATURA
                            WHERE CI.ID_CREDITO_PAGAR = C.ID_CREDITO_PAGAR), 0) AS VALOR_PENDENTE,
       S.CODIGO_EMPRESA,
       CASE WHEN C.DATA_IDENTIFICACAO IS NULL THEN 'Pendente' ELSE 'Identificado' END AS SITUACAO,
       CASE WHEN C.DATA_IDENTIFICACAO IS NOT NULL
            THEN to_char(C.DATA_IDENTIFICACAO, 'DD/MM/YYYY') || ' - ' || COALESCE(C.USUARIO_IDENTIFICACAO, '')
       END AS DATA_USUARIO_IDENTIFICACAO
  FROM VELTA_FIN.CREDITO_PAGAR C
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR
  JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = C.CODIGO_TIPO_BAIXA
  JOIN VELTA_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = C.ID_NOTA_DEVOLUCAO
  JOIN VELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA
  JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = S.CODIGO_INDICE
 WHERE C.DATA >= CAST(:data_inicial AS date) AND C.DATA < CAST(:data_final AS date) + 1
   AND (CAST(:codigo_fornecedor AS numeric) = 0 OR C.CODIGO_FORNECEDOR = CAST(:codigo_fornecedor AS numeric))
   /*PENDENTE(I)*/ AND C.DATA_IDENTIFICACAO IS NULL /*PENDENTE(F)*/
   /*IDENTIFICADO(I)*/ AND C.DATA_IDENTIFICACAO IS NOT NULL /*IDENTIFICADO(F)*/
   AND (CAST(:chave AS numeric) = 0 OR C.ID_CREDITO_PAGAR = CAST(:chave AS numeric))
 ORDER BY F.RAZAO_SOCIAL, I.CODIGO_INDICE, C.DATA, D.NUMERO_NOTA_SAIDA)SQL";

} // namespace

TF_IdentificacaoCreditoPagar::TF_IdentificacaoCreditoPagar(QWidget *parent)
    : TF_EntryGrid2(parent), Q_Credito(Database1()), Upd_Credito(Database1())
{
    setObjectName(QStringLiteral("F_IdentificacaoCreditoPagar"));
    Q_Credito.name = QStringLiteral("Q_Credito");
    // Return invoice, settlement type and currency come through inner joins, so a credit that
    // lacks one of them gives no row.
    Q_Credito.setSql(QString::fromUtf8(kSqlCredito));
    // The detail view edits and posts VALOR_PENDENTE, which is an expression of the query and not
    // a column of CREDITO_PAGAR; the cache holds that change.
    Q_Credito.cachedUpdates = true;
    Q_Credito.setUpdateObject(&Upd_Credito);
    // The view's labels test displayFormat: without it the two amounts would appear as plain text,
    // aligned left.
    Q_Credito.afterOpen = [](db::Query &q) {
        for (const char *campo : {"VALOR", "VALOR_PENDENTE"})
            q.field(QLatin1String(campo)).displayFormat = QStringLiteral(",0.00");
    };
    MainTable = &Q_Credito;
    F_Detalhe = new TF_IdentificacaoCreditoPagarDetalhe(this);
}

TF_IdentificacaoCreditoPagar::~TF_IdentificacaoCreditoPagar() = default;

void TF_IdentificacaoCreditoPagar::AbreCreditos(const QVariant &codigoFornecedor, const QDateTime &dataInicial,
                                               const QDateTime &dataFinal, const QVariant &chave)
{
    Q_Credito.close();
    // Left in together, the two blocks would ask for DATA_IDENTIFICACAO to be both null and not
    // null, and no credit would match.
    AlternaBlocoSQL(Q_Credito, {QStringLiteral("PENDENTE"), QStringLiteral("IDENTIFICADO")}, false);
    // A null has to become 0 here, because the SQL drops the supplier condition only for 0; a null
    // would match no row. The key below follows the same rule.
    Q_Credito.param(QStringLiteral("codigo_fornecedor")).setValue(codigoFornecedor.isNull() ? QVariant(0) : codigoFornecedor);
    Q_Credito.param(QStringLiteral("data_inicial")).setAsDateTime(dataInicial);
    // The last day counts in full: with 10 March as both dates, the SQL takes everything from 10
    // March up to, but not including, 11 March.
    Q_Credito.param(QStringLiteral("data_final")).setAsDateTime(dataFinal);
    Q_Credito.param(QStringLiteral("chave")).setValue(chave.isNull() ? QVariant(0) : chave);
    Q_Credito.open();
}

void TF_IdentificacaoCreditoPagar::ConsultaCredito(QWidget *parent, const QVariant &codigoFornecedor,
                                                  const QDateTime &data, const QVariant &idCreditoPagar)
{
    auto *holder = new TF_IdentificacaoCreditoPagar(parent);
    // The holder goes with its view, also when opening fails.
    const auto libera = qScopeGuard([holder] { delete holder; });
    holder->AbreCreditos(codigoFornecedor, data, data, idCreditoPagar);
    holder->F_Detalhe->AbreSomenteLeitura(holder->Q_Credito);
}
