/*
 * Attaches purchase requests to a quotation process and detaches them, then brings the screen back
 * in step with the database. Adding saves the process row, runs the selection callback and
 * refreshes the list, even after an error. Detaching counts the material's requests: several lead
 * to a search dialog where one is picked, otherwise the server function is called for the material
 * as a whole. Both branches reload the material grid before the participants and finish by putting
 * the process row back into edit. The queries belong to the Workbench and are shared with the
 * screen, so values are copied out before a reload. A free function beside the class checks a grid
 * row against the BRC setting.
 */
#include "purchasing/quotation/detail/Requests.h"

#include "db/db.h"
#include "framework/print/U_Loading.h"
#include "framework/screens/DetailGridBase.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QRegularExpression>

#include <exception>
#include <memory>

namespace detail {

namespace {

// The screen's texts are translated in the screen's context.
QString traduz(const char *texto)
{
    return QCoreApplication::translate("TF_CotacaoCompraDetalhe", texto);
}

// Accepts null, so callers can pass the result of processo() unchecked. Insert counts as editing
// too, because a new row also holds values that are not posted yet.
bool editando(const db::Query *q)
{
    return q && (q->state() == db::State::Edit || q->state() == db::State::Insert);
}

// The material's request lines of the process that came from a batch.
const char *const kSqlSolicitacaoAgrupada =
    "SELECT count(*) FROM velta_mat.solicitacao_compra S\n"
    " WHERE S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo\n"
    "   AND S.codigo_material = :codigo_material AND S.id_solicitacao_lote IS NOT NULL";

// How many requests the material has in the process: each batch counts as
// one, each request outside a batch as one.
const char *const kSqlVerificaSolicitacao =
    "SELECT count(DISTINCT S.id_solicitacao_lote) + count(*) FILTER (WHERE S.id_solicitacao_lote IS NULL)\n"
    "  FROM velta_mat.solicitacao_compra S\n"
    " WHERE S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo\n"
    "   AND S.codigo_material = :codigo_material";

// The last two parameters may be null: unica gives no request number, while umaDeVarias names the
// one that was picked.
const char *const kSqlExclui =
    "SELECT pkg_solicitacao_compra.exclui_solicitacao(:ano_processo, :numero_processo, :codigo_material,\n"
    "                                                 :ano_solicitacao, :numero_solicitacao)";

} // namespace

void ValidaMaterialBRC(Workbench &tela)
{
    if (tela.parametro("UTILIZA_NORMATIVA_BRC").toDouble() != 1)
        return;
    // A missing or null field counts as 0, the untraced case, so a grid without the column is
    // handled like an untraced material.
    const db::Field *tipo = tela.material().findField(QStringLiteral("ID_TIPO_MATERIAL_BRC"));
    const double rastreado = tipo && !tipo->isNull() ? tipo->asFloat() : 0;
    // The counter has three meanings here: above 0 the process has traced items, 0 means the
    // existing ones are untraced, and a negative value passes both tests. With 2 and a type of 0
    // the first refusal appears; with 0 and a type of 3 the second; with -1 either kind of
    // material is accepted.
    const int itens = tela.campos().FItensRastreados;
    if (itens > 0 && rastreado <= 0) {
        velta::showError(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                            "rastreado. Por favor verifique."),
                         tela.janela());
        velta::abortAction();
    }
    if (itens == 0 && rastreado > 0) {
        velta::showError(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item "
                            "rastreado. Por favor verifique."),
                         tela.janela());
        velta::abortAction();
    }
}

Requests::Requests(Workbench &tela, QAbstractButton *incluir, QAbstractButton *excluir, Selecao selecao,
                   AtualizaLista atualizaLista)
    : QObject(tela.janela()), m_tela(tela), m_selecao(std::move(selecao)), m_atualizaLista(std::move(atualizaLista))
{
    // The window is the parent and this object the context of both connections, so Qt drops them
    // when it is destroyed. The variadic lambda swallows the bool that clicked carries.
    connect(incluir, &QAbstractButton::clicked, this,
            velta::guard(tela.janela(), [this](auto &&...) { b_AdicionaSolicitacaoClick(); }));
    connect(excluir, &QAbstractButton::clicked, this,
            velta::guard(tela.janela(), [this](auto &&...) { b_ExcluiSolicitacaoClick(); }));
}

// Does nothing unless the row is in edit or insert. The save goes through the screen's own Grava,
// and the closing edit() returns the row to the state the caller found it in.
void Requests::gravaProcesso()
{
    db::Query *processo = m_tela.processo();
    if (!editando(processo))
        return;
    if (auto *tela = qobject_cast<DetailGridBase *>(m_tela.janela()))
        tela->Grava();
    processo->edit();
}

// ---------------------------------------------------------------------------
// Attaching

void Requests::b_AdicionaSolicitacaoClick()
{
    // The process row is stored before the selection runs, not after it, so the selection does not
    // start with typed values still pending.
    gravaProcesso();
    std::exception_ptr erro;
    try {
        m_selecao();
    } catch (...) {
        // The error is kept and handled below instead of being rethrown, because leaving the
        // method here would skip the list refresh.
        erro = std::current_exception();
    }
    // What the selection added is shown whatever ended it; each error in its turn.
    if (erro)
        velta::handleException(m_tela.janela(), erro);
    // An error raised by this refresh goes on to the guard around the click, so it is reported
    // apart from one of the selection.
    atualizaLista();
}

void Requests::AtualizaTela()
{
    // The reload comes first, since the columns looked up below must be those of the participants
    // as they stand afterwards. Columns are numbered from 1, and a number without a column is
    // skipped.
    m_tela.RecarregaParticipantes();
    // Requests are only added while prices are collected.
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n)
        if (ParticipantColumn *c = m_tela.ColunaFornecedor(n)) {
            c->btnAlteraVencedor->setEnabled(false);
            c->btnVencedor->setEnabled(false);
            c->btnEncerrarCotacao->setEnabled(true);
            c->PanelFornecedorBotoes->setEnabled(true);
        }
}

// ---------------------------------------------------------------------------
// Detaching

QVariant Requests::exclui(const QVariant &material, const QVariant &ano, const QVariant &numero)
{
    db::Params p;
    p[QStringLiteral("ano_processo")].setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    p[QStringLiteral("numero_processo")].setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    p[QStringLiteral("codigo_material")].setValue(material);
    // The type is set explicitly because a default QVariant, which is what unica passes for both
    // values, carries none; the parameter is then a null of a numeric type.
    for (auto [nome, valor] : {std::pair{"ano_solicitacao", ano}, std::pair{"numero_solicitacao", numero}}) {
        db::Param &param = p[QLatin1String(nome)];
        param.setType(db::FieldType::Float);
        param.setValue(valor);
    }
    return Database1().scalar(QLatin1String(kSqlExclui), p);
}

// Takes the current material's request out after a confirmation. Without an open query, a row or a
// current position there is nothing to remove and no question is asked.
void Requests::b_ExcluiSolicitacaoClick()
{
    db::Query &q = m_tela.material();
    if (!q.active() || q.isEmpty() || q.recNo() < 0)
        return;
    // Typed prices are saved before the grid is read again.
    m_tela.AtualizaDadosMateriais();
    // Kept as a copy: the branches below reopen the query this field belongs to, and umaDeVarias
    // needs the code afterwards to find the row again.
    const QVariant material = q.field(QStringLiteral("CODIGO_MATERIAL")).value();
    db::Params p;
    p[QStringLiteral("ano_processo")].setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    p[QStringLiteral("numero_processo")].setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    p[QStringLiteral("codigo_material")].setValue(material);
    // This chooses the wording of the question and nothing else; the branch is decided by the
    // second count, which takes the same three parameters.
    const bool deLote = Database1().scalar(QLatin1String(kSqlSolicitacaoAgrupada), p).toLongLong() > 0;
    const QString pergunta =
        deLote ? QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Itens de Solicitações originados de Lote são agrupados e não poderão ser excluídos "
                    "individualmente. Ao confirmar, todos os itens relacionadas ao Lote serão excluídos! Deseja "
                    "continuar?")
               : QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Deseja excluir a solicitação?");
    if (!velta::confirm(pergunta, m_tela.janela()))
        return;
    // A batch of three lines plus two loose requests gives 1 + 2 = 3 and leads to the choice. The
    // same batch alone gives 1, in spite of its three rows, and goes to unica, as does a count of
    // 0.
    if (Database1().scalar(QLatin1String(kSqlVerificaSolicitacao), p).toLongLong() > 1)
        umaDeVarias(material);
    else
        unica(material);
}

bool Requests::LeNumeroSolicitacao(const QString &texto, qint64 &ano, qint64 &numero)
{
    // The leading blanks matter because to_char in the choice list reserves a place for the sign,
    // as in " 2024/100017", which gives 2024 and 100017. At most 18 digits are accepted, so the
    // number fits a qint64. On a mismatch such as "2024" the output arguments keep their values.
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{1,4})\\s*/\\s*(\\d{1,18})\\s*$"));
    const QRegularExpressionMatch m = formato.match(texto);
    if (!m.hasMatch())
        return false;
    ano = m.captured(1).toLongLong();
    numero = m.captured(2).toLongLong();
    return true;
}

void Requests::umaDeVarias(const QVariant &material)
{
    // The shared dialog is used when it exists. Otherwise a temporary one is owned here until the
    // method returns, which is after the last use of its query.
    std::unique_ptr<TF_PesquisaGlobal2> proprio;
    TF_PesquisaGlobal2 *pesquisa = F_PesquisaGlobal2;
    if (!pesquisa) {
        proprio = std::make_unique<TF_PesquisaGlobal2>(m_tela.janela());
        pesquisa = proprio.get();
    }
    // The texts in the user's language, quoted as the statement needs them.
    const auto literal = [](const char *t) { return traduz(t).replace(QLatin1Char('\''), QStringLiteral("''")); };
    const auto nome = [](const char *t) { return traduz(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")); };
    // Column captions cannot be bound as parameters, so the translated texts are placed in the
    // statement itself, with quotes doubled. QString::arg takes nine strings in one call; the
    // second call fills the remaining %10.
    const QString sql =
        QStringLiteral(
            "SELECT CASE WHEN S.id_solicitacao_lote IS NOT NULL THEN '%1'\n"
            "            WHEN S.origem = 'P' THEN '%2' ELSE '%3' END AS \"%4\",\n"
            "       S.id_solicitacao_lote AS \"%5\",\n"
            "       to_char(S.ano_solicitacao, '0000') || '/' || S.numero_solicitacao AS \"%6\",\n"
            "       S.data AS \"%7\", S.quantidade AS \"%8\", S.codigo_funcionario AS \"%9\", F.nome AS \"%10\"\n"
            "  FROM velta_mat.solicitacao_compra S\n"
            "  LEFT JOIN velta_rh.funcionario F ON F.codigo_funcionario = S.codigo_funcionario\n"
            " WHERE S.codigo_material = :codigo_material\n"
            "   AND S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo")
            .arg(literal(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Lote")), literal(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Padrão")), literal(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Console")), nome(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Origem")), nome(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Chave")),
                 nome(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Número")), nome(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Data")), nome(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Quantidade")), nome(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Código")))
            .arg(nome(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Solicitante")));
    db::Query &q = pesquisa->Query();
    q.close();
    q.setSql(sql);
    q.param(QStringLiteral("codigo_material")).setValue(material);
    q.param(QStringLiteral("ano_processo")).setValue(m_tela.campoProcesso("ANO_PROCESSO"));
    q.param(QStringLiteral("numero_processo")).setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
    QVariant escolhido;
    pesquisa->Open(sql, 3, escolhido, pgWordSearch);
    qint64 ano = 0, numero = 0;
    // A null choice or a text that is no year/number pair removes nothing, but encerra below still
    // runs and reloads the participants and the list.
    if (!escolhido.isNull() && LeNumeroSolicitacao(escolhido.toString(), ano, numero)) {
        exclui(material, ano, numero);
        // The material stays: its open participants offer what is still requested.
        m_tela.MontarAbrirQueryMaterial();
        db::Query &m = m_tela.material();
        const int codigo = m.field(QStringLiteral("CODIGO_MATERIAL")).index();
        // The rows are scanned with valueAt, which leaves the current position alone until the
        // match is found. Codes are compared as numbers, so the two variants may differ in type.
        for (int r = 0; r < m.recordCount(); ++r) {
            if (m.valueAt(r, codigo).toDouble() != material.toDouble())
                continue;
            m.setRecNo(r);
            m.edit();
            const db::Decimal solicitada = m.field(QStringLiteral("QTDE_CONVERTIDA_SOLICITACAO")).asDecimal();
            for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
                const db::Field *encerrada = m.findField(comparacao::Campo(comparacao::Coluna::Encerrada, n));
                db::Field *quantidade = m.findField(comparacao::Campo(comparacao::Coluna::QuantidadeCompra, n));
                // If 100 were requested and a request for 40 is taken out, the reloaded row says
                // 60, and each participant whose flag is 0 gets 60. A flag that is null or not 0
                // leaves that participant's quantity unchanged.
                if (encerrada && quantidade && !encerrada->isNull() && encerrada->asFloat() == 0)
                    quantidade->setAsDecimal(solicitada);
            }
            m.post();
            break;
        }
    }
    encerra();
}

void Requests::unica(const QVariant &material)
{
    exclui(material);
    m_tela.MontarAbrirQueryMaterial();
    // Once the last material is gone the counter goes to -1, so that ValidaMaterialBRC lets the
    // next material decide whether the process is traced; 0 would refuse a traced one.
    if (m_tela.material().isEmpty())
        m_tela.campos().FItensRastreados = -1;
    encerra();
}

void Requests::encerra()
{
    // Offer totals follow the items on the server: the participants are read again.
    m_tela.OpenQueryFornecedor();
    atualizaLista();
}

void Requests::atualizaLista()
{
    if (m_atualizaLista)
        m_atualizaLista();
    // Asked for after the callback, because that refreshes the list and finds the process again. A
    // row that is already being edited is left as it is.
    db::Query *processo = m_tela.processo();
    if (processo && processo->active() && processo->recNo() >= 0 && !editando(processo))
        processo->edit();
}

} // namespace detail
