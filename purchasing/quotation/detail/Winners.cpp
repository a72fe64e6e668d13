/*
 * Moves a purchase process between collecting prices, winners determined and purchase closed, and
 * sets the buttons and captions to match. A click on the winner button compares the database with
 * the state on screen, then runs the server routine inside a transaction; the new state is applied
 * after the commit. The handlers of the participant columns refresh the current material, check it
 * and open a dialog. Checks refuse through recusa, which does not return, so the code after them
 * can rely on their having passed. The prorrogacao functions work on one participant row and its
 * old values: SoPrazos judges the changes, Grava sends them.
 */
#include "purchasing/quotation/detail/Winners.h"

#include "db/db.h"
#include "framework/print/U_Loading.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ComparacaoMaterial.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheJustificativa.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheMotivoVencedor.h"
#include "purchasing/quotation/detail/U_CotacaoCompraDetalheVencedores.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

namespace detail {

namespace {

// Translates when called, in the screen's context, so a text held as a constant appears in the
// language active at that moment.
QString texto(const char *fonte)
{
    return QCoreApplication::translate("TF_CotacaoCompraDetalhe", fonte);
}

// The macro marks the literal for extraction and leaves it untranslated; texto() translates it
// when the refusal is shown. A translate call here would run at static initialisation, before a
// translator is installed.
const char *const kSaia = QT_TRANSLATE_NOOP(
    "TF_CotacaoCompraDetalhe",
    "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ");

// Being noreturn, it serves as a guard: callers put no return after it, and a check that comes
// back has passed.
[[noreturn]] void recusa(Workbench &tela, const QString &mensagem)
{
    velta::showError(mensagem, tela.janela());
    velta::abortAction();
}

// Position of a column by name, ignoring case, or -1 when the query has none. It lets a loop look
// the name up once and then read many rows by index.
int indice(db::Query &q, const QString &nome)
{
    for (int i = 0; i < q.fieldCount(); ++i)
        if (q.field(i).name().compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Each call returns a fresh set holding the process id, to which a caller may add its own
// parameters, as apuraVencedor does.
db::Params porCotacao(Workbench &tela)
{
    db::Params p;
    p[QStringLiteral("id_cotacao_compra")].setValue(tela.campoProcesso("ID_COTACAO_COMPRA"));
    return p;
}

} // namespace

// The window becomes the QObject parent and so deletes this object with itself. The reason button
// is made here, while the other widgets are handed in and merely switched.
Winners::Winners(Workbench &tela, const Widgets &w) : QObject(tela.janela()), m_tela(tela), m_w(w)
{
    connect(m_w.b_vencedor, &QToolButton::clicked, this,
            velta::guard(tela.janela(), [this](auto &&...) { b_vencedorClick(); }));
    m_motivo = new QToolButton(m_w.barraMateriais);
    m_motivo->setObjectName(QStringLiteral("btnMotivoVencedor"));
    m_motivo->setAutoRaise(true);
    // The first state is ColetandoPrecos, where there is no winner to explain; aplicaEstado
    // enables the button later.
    m_motivo->setEnabled(false);
    if (QLayout *l = m_w.barraMateriais->layout())
        l->addWidget(m_motivo);
    connect(m_motivo, &QToolButton::clicked, this,
            velta::guard(tela.janela(), [this](auto &&...) { MostraMotivoVencedor(); }));
    // Comes last because it sets the caption of m_motivo, which must exist by then.
    retranslateUi();
}

// The handlers keep the column's address, so the column must stay in place for as long as its
// buttons can be clicked. Call this once per column: a second call would connect again and one
// click would run the handler twice.
void Winners::adota(ParticipantColumn &coluna)
{
    connect(coluna.btnVencedor, &QPushButton::clicked, this,
            velta::guard(m_tela.janela(), [this, c = &coluna](auto &&...) { AlterarVencedor(*c); }));
    connect(coluna.btnAlteraVencedor, &QPushButton::clicked, this,
            velta::guard(m_tela.janela(), [this, c = &coluna](auto &&...) { AdicionarRemoverVencedor(*c); }));
    // A column built after the state was applied has missed the loop in aplicaEstado, so its two
    // winner buttons take their setting from m_estado here.
    const bool vencedores = m_estado == Estado::VencedoresApurados;
    coluna.btnVencedor->setEnabled(vencedores);
    coluna.btnAlteraVencedor->setEnabled(vencedores);
}

// ---------------------------------------------------------------------------
// States

bool Winners::existeOrdem()
{
    return m_tela.existeOrdem();
}

// Derives the state from the database instead of the last one shown. Orders are tested first, so a
// process that has both orders and winners counts as closed.
void Winners::aplicaEstadoProcesso()
{
    if (existeOrdem()) {
        aplicaEstado(Estado::CompraFechada);
        return;
    }
    // aplicaEstado disables these panels for a closed purchase but does not enable them again.
    // Without this loop, a reopened purchase would keep them disabled; the orders box is hidden
    // below for the same reason.
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n)
        if (ParticipantColumn *c = m_tela.ColunaFornecedor(n))
            c->PanelFornecedorBotoes->setEnabled(true);
    m_w.DBCkB_Redespacho->setEnabled(true);
    m_w.gbOrdensCompras->hide();
    m_tela.HabilitaDesabilitaBotaoVencedor();
    aplicaEstado(m_tela.existeVencedor() ? Estado::VencedoresApurados : Estado::ColetandoPrecos);
}

// Stores the state first, because retranslateUi at the end reads it. With VencedoresApurados, for
// example, inviting and adding participants go off, closing and the columns' winner buttons go on,
// and ending an offer goes off.
void Winners::aplicaEstado(Estado estado)
{
    m_estado = estado;
    const bool fechada = estado == Estado::CompraFechada;
    const bool vencedores = estado == Estado::VencedoresApurados;
    if (fechada) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_w.b_EnviarConvite, m_w.btnAdicionaFornecedor,
                                                           m_w.b_vencedor, m_w.b_AdicionaSolicitacao,
                                                           m_w.b_ExcluiSolicitacao, m_w.DBCkB_Redespacho})
            w->setEnabled(false);
        m_w.gbOrdensCompras->show();
    } else {
        m_w.b_EnviarConvite->setEnabled(!vencedores);
        m_w.btnAdicionaFornecedor->setEnabled(!vencedores);
        // While prices are collected the button is left as it is; HabilitaDesabilitaBotaoVencedor
        // is called beside this method for that case.
        if (vencedores)
            m_w.b_vencedor->setEnabled(true);
        m_w.DBCkB_Redespacho->setEnabled(true);
    }
    // One button both closes and reopens the purchase, so it is enabled in both of these states
    // and its caption tells which applies.
    m_w.b_FecharCotacao->setEnabled(fechada || vencedores);
    m_motivo->setEnabled(fechada || vencedores);
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        ParticipantColumn *c = m_tela.ColunaFornecedor(n);
        // A position can be counted although its column was never built.
        if (!c)
            continue;
        if (fechada)
            c->PanelFornecedorBotoes->setEnabled(false);
        c->btnVencedor->setEnabled(vencedores);
        c->btnAlteraVencedor->setEnabled(vencedores);
        c->btnEncerrarCotacao->setEnabled(!fechada && !vencedores);
    }
    retranslateUi();
}

// Two buttons carry two meanings each, and their captions follow m_estado, so this must run after
// a change of state as well as after a change of language.
void Winners::retranslateUi()
{
    m_w.b_vencedor->setText(m_estado == Estado::ColetandoPrecos ? QCoreApplication::translate("TF_CotacaoCompraDetalhe", "&Obter Vencedor")
                                                                : QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Limpar Venced&or"));
    m_w.b_FecharCotacao->setText(m_estado == Estado::CompraFechada ? QCoreApplication::translate("TF_CotacaoCompraDetalhe", "&Reabrir Compra")
                                                                   : QCoreApplication::translate("TF_CotacaoCompraDetalhe", "&Fechar Compra"));
    m_motivo->setText(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Por que este vencedor?"));
    m_motivo->setToolTip(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Mostra como o servidor comparou as propostas do material selecionado"));
}

// ---------------------------------------------------------------------------
// Determining and clearing the winners

void Winners::b_vencedorClick()
{
    // existe is what the database holds now, obter is what the caption offered. If both are true
    // or both false, another user has acted since the screen was loaded, and the click is refused.
    const bool existe = m_tela.existeVencedor();
    const bool obter = m_estado == Estado::ColetandoPrecos;
    if (!existe && !obter)
        recusa(m_tela, QCoreApplication::translate("TF_CotacaoCompraDetalhe", "O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! ") +
                           texto(kSaia));
    if (existe && obter)
        recusa(m_tela, QCoreApplication::translate("TF_CotacaoCompraDetalhe", "O Vencedor já foi apurado por outro usuário! ") + texto(kSaia));
    // Past the two refusals existe is the opposite of obter, so testing one of them is enough.
    if (existe)
        limpaVencedor();
    else
        apuraVencedor();
    // Also reached when the user answers no to the confirmation, since both methods then return
    // normally; a refusal skips it.
    m_tela.AtualizaGrades();
}

// Judges the rows loaded in the columns, not the database, so a caller that needs the present
// state must refresh them first. All open participants are gathered before refusing, so one
// message names them all.
void Winners::exigeParticipantesEncerrados(Workbench &tela)
{
    QStringList abertos;
    for (int n = 1; n <= tela.TotalFornecedores(); ++n) {
        ParticipantColumn *c = tela.ColunaFornecedor(n);
        if (c && c->temParticipante() && c->Q_Fornecedor.field(QStringLiteral("ENCERRADA")).asFloat() == 0)
            abertos << c->Q_Fornecedor.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString();
    }
    if (!abertos.isEmpty())
        recusa(tela, QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Os participantes (") + abertos.join(QStringLiteral("; ")).toUpper() +
                           QCoreApplication::translate("TF_CotacaoCompraDetalhe", ") ainda não encerraram a cotação !"));
}

// Looks for a material whose offers add up to zero over all participants. sum() skips nulls and
// COALESCE turns an all-null group into 0: offers of null and 0 are refused, 0 and 12.50 pass. One
// material is named at a time, the first by name.
void Winners::exigeMaterialComValor()
{
    const QVariant nome = Database1().scalar(
        QStringLiteral("SELECT M.nome\n"
                       "  FROM velta_mat.cotacao_compra_material CM\n"
                       "  JOIN velta_mat.cotacao_compra_fornecedor CF\n"
                       "    ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
                       "  JOIN velta_mat.material M ON M.codigo_material = CM.codigo_material\n"
                       " WHERE CF.id_cotacao_compra = :id_cotacao_compra\n"
                       " GROUP BY CM.codigo_material, M.nome\n"
                       "HAVING COALESCE(sum(CM.valor_total), 0) = 0\n"
                       " ORDER BY M.nome LIMIT 1"),
        porCotacao(m_tela));
    if (!nome.isNull())
        recusa(m_tela, QCoreApplication::translate("TF_CotacaoCompraDetalhe", "ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material ") +
                           nome.toString() + QLatin1Char('.'));
}

// A null answer lets the process go on; any other value is the number of participants required and
// goes into the message.
void Winners::exigeMinimoParticipantes()
{
    const QVariant minimo = Database1().scalar(
        QStringLiteral("SELECT pkg_cotacao_compra.minimo_participantes(:id_cotacao_compra)"), porCotacao(m_tela));
    if (!minimo.isNull())
        recusa(m_tela, QCoreApplication::translate("TF_CotacaoCompraDetalhe", "ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %1 "
                             "fornecedores participantes. Por favor, adicione mais participantes ao processo "
                             "para prosseguir")
                           .arg(minimo.toString()));
}

// Under the BRC rules every traced material must have found a homologated winner.
void Winners::exigeVencedorBrc()
{
    // A missing parameter converts to 0 and ends the check, as does a count of -1 or 0 traced
    // materials.
    if (m_tela.parametro("UTILIZA_NORMATIVA_BRC").toDouble() != 1 || m_tela.campos().FItensRastreados <= 0)
        return;
    db::Query &q = m_tela.material();
    const int vencedor = indice(q, QStringLiteral("VENCEDOR"));
    const int codigo = indice(q, QStringLiteral("CODIGO_MATERIAL"));
    const int nome = indice(q, QStringLiteral("NOME_MATERIAL"));
    // Reads the reopened material query, so it must follow the determination. A VENCEDOR that is
    // null, zero or negative counts as no winner.
    for (int linha = 0; linha < q.recordCount(); ++linha)
        if (q.valueAt(linha, vencedor).toDouble() <= 0) {
            q.setRecNo(linha);
            recusa(m_tela, QCoreApplication::translate("TF_CotacaoCompraDetalhe", "ATENÇÃO. Não foi possível obter o Vendedor para o Material (") +
                               q.valueAt(linha, codigo).toString() + QLatin1Char('-') +
                               q.valueAt(linha, nome).toString() +
                               QCoreApplication::translate("TF_CotacaoCompraDetalhe", ", não há fornecedor(es) informado(s) com homologação BRC Vigente."));
        }
}

// The participants are checked before the question, to spare a pointless answer, and again after
// AtualizaDadosFornecedor, because an offer may have been reopened while the question was on
// screen.
void Winners::apuraVencedor()
{
    exigeParticipantesEncerrados(m_tela);
    if (!velta::confirm(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Deseja apurar o vencedor deste processo de compra ?"), m_tela.janela()))
        return;
    m_tela.AtualizaDadosFornecedor(0);
    exigeParticipantesEncerrados(m_tela);
    exigeMaterialComValor();
    exigeMinimoParticipantes();

    TF_Loading loading;
    loading.ExecutaLoading(m_tela.janela(), QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Apurando o vencedor. Por favor aguarde..."), 170, Qt::black);
    try {
        // Declared inside the try so that unwinding destroys it before the catch block runs; the
        // reload there then reads the stored data and not the abandoned result.
        db::Transaction tx(Database1());
        db::Params p = porCotacao(m_tela);
        p[QStringLiteral("data_base")].setAsDateTime(m_tela.campoProcesso("DATA_ABERTURA").toDateTime());
        p[QStringLiteral("converter")].setAsString(m_tela.campos().FConverter);
        Database1().exec(QStringLiteral("SELECT pkg_cotacao_compra.apurar_vencedor(:id_cotacao_compra, "
                                        "CAST(:data_base AS timestamp), :converter)"),
                         p);
        // Reopened before the commit because exigeVencedorBrc needs the new winners, and its
        // refusal must still be able to undo them.
        m_tela.MontarAbrirQueryMaterial();
        exigeVencedorBrc();
        tx.commit();
    } catch (...) {
        // Rolled back: the grid shows again what is stored.
        velta::runGuarded(m_tela.janela(), [this] { m_tela.MontarAbrirQueryMaterial(); });
        // Passes on the original error. The reload above has its own guard so that a second
        // failure does not take its place.
        throw;
    }
    // Reached after a successful commit; on failure the screen stays in ColetandoPrecos and the
    // button still offers the determination.
    aplicaEstado(Estado::VencedoresApurados);
}

void Winners::limpaVencedor()
{
    if (!velta::confirm(QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Deseja cancelar o processo de apuração do vencedor deste processo de compra ?"),
                        m_tela.janela()))
        return;
    {
        // The inner block ends the transaction before the state and the buttons are updated. An
        // error in the routine or in the reload leaves it uncommitted and m_estado unchanged.
        db::Transaction tx(Database1());
        Database1().exec(QStringLiteral("SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(:id_cotacao_compra)"),
                         porCotacao(m_tela));
        m_tela.MontarAbrirQueryMaterial();
        tx.commit();
    }
    aplicaEstado(Estado::ColetandoPrecos);
    // Needed after aplicaEstado, which does not set b_vencedor when it returns to ColetandoPrecos.
    m_tela.HabilitaDesabilitaBotaoVencedor();
}

// ---------------------------------------------------------------------------
// Changing the winners of one material

void Winners::AlterarVencedor(ParticipantColumn &coluna)
{
    // Refreshed first, because the tests below and the dialog use the current material row.
    m_tela.AtualizaDadosMateriais();
    db::Query &q = m_tela.material();
    if (!coluna.temParticipante() || !q.active() || q.isEmpty())
        return;
    // The field name is built from the column's position and may be absent from the query, hence
    // findField and the null test. A null, zero or negative total is refused; 0.01 would pass.
    const db::Field *total = q.findField(comparacao::Campo(comparacao::Coluna::ValorTotal, coluna.posicao()));
    if (!total || total->isNull() || total->asDecimal() <= db::Decimal())
        recusa(m_tela, QCoreApplication::translate("TF_CotacaoCompraDetalhe", "Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para "
                             "o mesmo !"));
    TF_CotacaoCompraDetalheJustificativa dialogo(
        m_tela, TF_CotacaoCompraDetalheJustificativa::Modo::Vencedor,
        {coluna.Q_Fornecedor.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value(),
         q.field(QStringLiteral("CODIGO_MATERIAL")).value(), q.field(QStringLiteral("NOME_MATERIAL")).asString(),
         coluna.Q_Fornecedor.field(QStringLiteral("CODIGO_FORNECEDOR")).value()});
    // The result is not used: whatever follows from the user's answer is up to the dialog.
    dialogo.exec();
}

// The column is ignored because the dialog covers the material's winners as a whole, whichever
// column was clicked. Without the company's permission the click does nothing.
void Winners::AdicionarRemoverVencedor(ParticipantColumn &)
{
    m_tela.AtualizaDadosMateriais();
    db::Query &q = m_tela.material();
    if (m_tela.parametro("PERMITE_VARIOS_VENCEDORES").toDouble() != 1 || !q.active() || q.isEmpty())
        return;
    TF_CotacaoCompraDetalheVencedores dialogo(m_tela);
    dialogo.exec();
}

void Winners::MostraMotivoVencedor()
{
    m_tela.AtualizaDadosMateriais();
    db::Query &q = m_tela.material();
    if (!q.active() || q.isEmpty())
        return;
    TF_CotacaoCompraDetalheMotivoVencedor dialogo(m_tela);
    dialogo.exec();
}

// ---------------------------------------------------------------------------
// Extending a closed offer after the result

namespace prorrogacao {

namespace {

// Compares the row's old value with the present one. Null on one side is a change, null on both is
// not.
bool mudou(const db::Field &f)
{
    const QVariant antes = f.oldValue(), agora = f.value();
    if (antes.isNull() || agora.isNull())
        return antes.isNull() != agora.isNull();
    // A number by its exact value, whatever its text.
    const auto a = db::Decimal::fromString(antes.toString()), b = db::Decimal::fromString(agora.toString());
    // As decimals "10.50" and "10.5" are equal, where their texts differ. If either side does not
    // parse, the text comparison below decides.
    if (f.type() == db::FieldType::Float && a && b)
        return *a != *b;
    return antes.toString() != agora.toString();
}

} // namespace

// ENCERRADA must be 1 both before and now, so closing or reopening an offer does not pass as an
// extension.
bool SoPrazos(db::Query &q)
{
    if (q.field(QStringLiteral("ENCERRADA")).oldValue().toDouble() != 1 ||
        q.field(QStringLiteral("ENCERRADA")).asFloat() != 1)
        return false;
    // Stays false until one of the two terms has changed: PRAZO_ENTREGA going from 10 to 15
    // together with VALOR_TOTAL gives true, VALOR_TOTAL alone gives false.
    bool prazos = false;
    // Works from a list of permitted names, so a column added to the query later blocks the
    // extension once it changes, until it is named here.
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field &f = q.field(i);
        if (!mudou(f))
            continue;
        const QString nome = f.name().toUpper();
        if (nome == QLatin1String("PRAZO_ENTREGA") || nome == QLatin1String("ID_CONDICAO_PAGAMENTO_COMPRA"))
            prazos = true;
        // What the screen derives from them or shows beside them.
        else if (nome != QLatin1String("DESCRICAO_CONDICAO_PAGAMENTO") && nome != QLatin1String("VALOR_TOTAL") &&
                 nome != QLatin1String("FORMATO_ENVIO") && nome != QLatin1String("TIPO_DESCONTO") &&
                 nome != QLatin1String("TIPO_ACRESCIMO"))
            return false;
    }
    return prazos;
}

// Sends the old terms beside the new ones, so it must run while the row still carries its old
// values. It opens no transaction of its own.
void Grava(db::Query &q)
{
    db::Params p;
    p[QStringLiteral("id")].setValue(q.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value());
    const db::Field &prazo = q.field(QStringLiteral("PRAZO_ENTREGA"));
    const db::Field &condicao = q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"));
    p[QStringLiteral("prazo")].setValue(prazo.value());
    p[QStringLiteral("condicao")].setValue(condicao.value());
    p[QStringLiteral("prazo_anterior")].setValue(prazo.oldValue());
    p[QStringLiteral("condicao_anterior")].setValue(condicao.oldValue());
    // A null term has no type of its own, so all four are declared numeric, in line with the casts
    // in the SQL.
    for (const char *n : {"prazo", "condicao", "prazo_anterior", "condicao_anterior"})
        p[QLatin1String(n)].setType(db::FieldType::Float);
    Database1().exec(QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.prorrogar_prazos(:id, "
                                    "CAST(:prazo AS numeric), CAST(:condicao AS numeric), "
                                    "CAST(:prazo_anterior AS numeric), CAST(:condicao_anterior AS numeric))"),
                     p);
}

} // namespace prorrogacao

} // namespace detail
