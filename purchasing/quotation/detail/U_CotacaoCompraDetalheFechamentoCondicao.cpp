/*
 * Edits one instalment directly in the closing dialog's Q_CondicaoPagamento, so this screen keeps
 * no copy of the row. The constructor binds the due date, amount and payment form to that query;
 * the description and payment data are plain labels, refreshed by hand on rowChanged, in FormShow
 * and after a payment search. The query must already stand on the instalment when the screen is
 * shown, because FormShow takes the old due date from the current row. The payment search writes
 * its result into the same row and leaves it unposted.
 */
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheFechamentoCondicao.h"

#include "db/db.h"
#include "framework/controls/DBEdit.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheFechamento.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace detail {

namespace {

// Translates in this dialog's context, the same one the QT_TRANSLATE_NOOP entries below are marked
// with; under another context their translations would not be found.
QString texto(const char *fonte)
{
    return QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", fonte);
}

// The supplier's registered ways of being paid; the chosen row's number is
// returned (column 15).
const char *const kPesquisaDados =
    "SELECT forma_pagamento AS \"%1\", codigo_banco AS \"%2\", agencia AS \"%3\", digito_agencia AS \"%4\",\n"
    "       conta AS \"%5\", digito_conta AS \"%6\", descricao_tipo_chave AS \"%7\", chave_pix AS \"%8\",\n"
    "       nome_favorecido AS \"%9\", cpf_cnpj_favorecido AS \"%10\", tipo_pessoa AS \"%11\",\n"
    "       tipo_chave AS \"%12\", forma_lancamento AS \"%13\", dados_pagamentos AS \"%14\", sequencial AS \"%15\"\n"
    "  FROM velta_fin.v_dados_forma_pagamento\n"
    " WHERE codigo_fornecedor = :codigo_fornecedor";

// The chosen row, by bound values; whether it is complete is the server's rule.
const char *const kDadosEscolhidos =
    "SELECT D.forma_pagamento, D.dados_pagamentos,\n"
    "       pkg_ordem_compra.dados_pagamento_completos(D.forma_lancamento, D.tipo_conta, D.tipo_chave,\n"
    "           D.chave_pix, D.codigo_banco, D.agencia, D.conta, D.digito_conta) AS completos\n"
    "  FROM velta_fin.v_dados_forma_pagamento D\n"
    " WHERE D.codigo_fornecedor = :codigo_fornecedor AND D.sequencial = :sequencial";

} // namespace

TF_CotacaoCompraDetalheFechamentoCondicao::TF_CotacaoCompraDetalheFechamentoCondicao(
    TF_CotacaoCompraDetalheFechamento &fechamento, Workbench &tela)
    : TF_DetailGrid5(&fechamento), m_fechamento(fechamento), m_tela(tela)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamentoCondicao"));
    // The query belongs to the closing dialog. The bound edits and the rowChanged handler below
    // keep this pointer, so the dialog's query has to outlive their use of it.
    db::Query *q = &fechamento.Q_CondicaoPagamento;
    auto *layout = new QVBoxLayout(clientArea());
    auto *campos = new QFormLayout;
    m_lblVencimento = new QLabel(clientArea());
    edtVencimento = new TDBEdit(clientArea());
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    // Each 9 demands a digit and the underscore is the blank shown for a missing one, so a date is
    // typed in full, as in 05/03/2024.
    edtVencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    edtVencimento->setDataField(q, QStringLiteral("DATA_VENCIMENTO"));
    m_lblValor = new QLabel(clientArea());
    edtValorParcela = new TDBEdit(clientArea());
    edtValorParcela->setObjectName(QStringLiteral("edtValorParcela"));
    edtValorParcela->setDataField(q, QStringLiteral("VALOR_PARCELA"));
    m_lblDescricao = new QLabel(clientArea());
    txtDescricao = new QLabel(clientArea());
    txtDescricao->setObjectName(QStringLiteral("txtDescricao"));
    campos->addRow(m_lblVencimento, edtVencimento);
    campos->addRow(m_lblValor, edtValorParcela);
    campos->addRow(m_lblDescricao, txtDescricao);
    layout->addLayout(campos);

    gbDadosPagamento = new QGroupBox(clientArea());
    gbDadosPagamento->setObjectName(QStringLiteral("gbDadosPagamento"));
    auto *dados = new QFormLayout(gbDadosPagamento);
    m_lblForma = new QLabel(gbDadosPagamento);
    edtFormaPagamento = new TDBEdit(gbDadosPagamento);
    edtFormaPagamento->setObjectName(QStringLiteral("edtFormaPagamento"));
    // Typing is blocked because the form is one of three row fields that must agree with each
    // other; SpB_FormaPagamentoClick sets them together.
    edtFormaPagamento->setReadOnly(true);
    edtFormaPagamento->setDataField(q, QStringLiteral("FORMA_PAGAMENTO"));
    SpB_FormaPagamento = new QToolButton(gbDadosPagamento);
    SpB_FormaPagamento->setObjectName(QStringLiteral("SpB_FormaPagamento"));
    SpB_FormaPagamento->setText(QStringLiteral("..."));
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtFormaPagamento, 1);
    linha->addWidget(SpB_FormaPagamento);
    dados->addRow(m_lblForma, linha);
    m_lblDados = new QLabel(gbDadosPagamento);
    txtDadosPagamento = new QLabel(gbDadosPagamento);
    txtDadosPagamento->setObjectName(QStringLiteral("txtDadosPagamento"));
    txtDadosPagamento->setWordWrap(true);
    dados->addRow(m_lblDados, txtDadosPagamento);
    layout->addWidget(gbDadosPagamento);
    layout->addStretch(1);
    connect(SpB_FormaPagamento, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { SpB_FormaPagamentoClick(); }));
    // The display fields follow the row.
    QObject::connect(q->notifier(), &db::QueryNotifier::rowChanged, this, [this, q](int) {
        // With the query closed or no current row there is nothing to read, so the labels keep
        // their last text.
        if (!q->active() || q->recNo() < 0)
            return;
        txtDescricao->setText(q->field(QStringLiteral("DESCRICAO_PAGAMENTO")).asString());
        txtDadosPagamento->setText(q->field(QStringLiteral("DADOS_PAGAMENTO")).asString());
    });
    FirstTabField = edtVencimento;
    // Instalments come with the generated order; this screen changes them but offers no way to add
    // one.
    B_Novo->hide();
    resize(480, 260);
    // Comes last because it writes to the labels and the group box, which must all exist by then.
    retranslateUi();
}

void TF_CotacaoCompraDetalheFechamentoCondicao::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Condição de Pagamento"));
    m_lblVencimento->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Vencimento"));
    m_lblValor->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Valor Parcela"));
    m_lblDescricao->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Descrição"));
    gbDadosPagamento->setTitle(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Dados Pagamento"));
    m_lblForma->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Forma Pagamento"));
    m_lblDados->setText(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Dados Pagamento"));
}

// Runs at each showing, after the base class has done its part. The labels are filled here as well
// as on rowChanged, since the dialog may be opened on a row that was already current.
void TF_CotacaoCompraDetalheFechamentoCondicao::FormShow(QObject *sender)
{
    TF_DetailGrid5::FormShow(sender);
    db::Query &q = m_fechamento.Q_CondicaoPagamento;
    // Keeps the due date as it stood before the user edits it; the closing dialog holds the value,
    // so it stays readable there after the field has changed.
    m_fechamento.vDataOld = q.field(QStringLiteral("DATA_VENCIMENTO")).asDateTime();
    txtDescricao->setText(q.field(QStringLiteral("DESCRICAO_PAGAMENTO")).asString());
    txtDadosPagamento->setText(q.field(QStringLiteral("DADOS_PAGAMENTO")).asString());
    // Any parameter value other than 1 hides the whole payment group, search button included,
    // leaving the due date and amount.
    gbDadosPagamento->setVisible(m_tela.parametro("ATIVA_VALIDACAO_PAGAMENTO_OC").toInt() == 1);
}

// Lets the user pick one of the supplier's payment records, reads that record again by its number,
// and then either copies it to the instalment or, if it is incomplete, empties the instalment's
// payment fields. Cancelling the search leaves the row untouched.
void TF_CotacaoCompraDetalheFechamentoCondicao::SpB_FormaPagamentoClick()
{
    db::Query &q = m_fechamento.Q_CondicaoPagamento;
    const QVariant fornecedor = q.field(QStringLiteral("CODIGO_FORNECEDOR")).value();
    // The order must match the %1 to %15 markers in kPesquisaDados, because headings are assigned
    // by position.
    const char *const titulos[] = {
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Forma Pagamento"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Banco"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Agência"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Dígito Agência"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Conta"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Dígito Conta"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Tipo Chave Pix"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Chave Pix"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Favorecido"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "CPF/CNPJ"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Tipo Pessoa"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Tipo"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Forma"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Pagamento"),
        QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalheFechamentoCondicao", "Seq.")};
    QString sql = QString::fromUtf8(kPesquisaDados);
    // Each arg() call fills the lowest marker left: the first pass turns %1 into "Forma
    // Pagamento", the second %2 into "Banco". Qt reads two-digit markers whole, so %10 is not
    // mistaken for %1. A translated heading must not itself contain a percent sign followed by a
    // digit, or a later pass would replace it.
    for (const char *t : titulos)
        sql = sql.arg(texto(t));
    // Holds a search dialog only when the shared F_PesquisaGlobal5 does not exist; that one is
    // destroyed on return, while the shared one is left alive.
    std::unique_ptr<TF_PesquisaGlobal5> proprio;
    TF_PesquisaGlobal5 *dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal5>(this);
        dialogo = proprio.get();
    }
    dialogo->Query().close();
    dialogo->Query().setSql(sql);
    // Set after setSql, because the parameter belongs to the new statement.
    dialogo->Query().param(QStringLiteral("codigo_fornecedor")).setValue(fornecedor);
    QVariant sequencial;
    // Column 15 is the record's sequence number, the last one selected. The variant starts null
    // and is still null if nothing was chosen, which is the test that follows.
    dialogo->Open(sql, 15, sequencial, {}, pgWordSearch, 1, 1);
    if (sequencial.isNull())
        return;

    // The search returns just the number, so the form, the payment data and the completeness
    // verdict are fetched here. Supplier and number together identify the record.
    db::Query dados(Database1());
    dados.setSql(QString::fromUtf8(kDadosEscolhidos));
    dados.param(QStringLiteral("codigo_fornecedor")).setValue(fornecedor);
    dados.param(QStringLiteral("sequencial")).setValue(sequencial);
    dados.open();
    // The record may have gone between the search and this read; the instalment is then left as it
    // was.
    if (dados.isEmpty())
        return;
    // Delayed until there is a result to store, so a cancelled search does not put the row in
    // edit. A row already being edited keeps its pending changes.
    if (q.state() == db::State::Browse)
        q.edit();
    if (!dados.field(QStringLiteral("COMPLETOS")).asBoolean()) {
        velta::messageDlg(QCoreApplication::translate("TF_CotacaoCompraDetalheFechamentoCondicao", "Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a "
                                "Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas "
                                "informações no Cadastro da Entidade / Fornecedor para prosseguir!")
                              .arg(q.field(QStringLiteral("CODIGO_FORNECEDOR")).asString()),
                          velta::MsgType::Warning, QMessageBox::Ok, this);
        // An incomplete choice also discards the payment data the instalment had before: both
        // texts become null and the sequence goes to 0. The label is cleared by hand because it is
        // not bound to the field.
        q.field(QStringLiteral("DADOS_PAGAMENTO")).clear();
        q.field(QStringLiteral("FORMA_PAGAMENTO")).clear();
        q.field(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsInteger(0);
        txtDadosPagamento->clear();
        return;
    }
    // Form, data and sequence change together so that they describe the same record. The source
    // column is DADOS_PAGAMENTOS, the instalment's is DADOS_PAGAMENTO. Nothing is posted here.
    q.field(QStringLiteral("FORMA_PAGAMENTO")).setValue(dados.field(QStringLiteral("FORMA_PAGAMENTO")).value());
    q.field(QStringLiteral("DADOS_PAGAMENTO")).setValue(dados.field(QStringLiteral("DADOS_PAGAMENTOS")).value());
    q.field(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setValue(sequencial);
    txtDadosPagamento->setText(dados.field(QStringLiteral("DADOS_PAGAMENTOS")).asString());
}

} // namespace detail
