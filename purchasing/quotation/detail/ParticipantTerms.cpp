/*
 * Keeps the commercial terms of each participant, from typing to storage: currency, freight,
 * discount, surcharge, deadlines, closing and attachment. adota ties a column's controls and query
 * to this object; from then on exits and clicks change the query's row, and posting that row runs
 * antesDeGravar, which derives codes and may refuse, then aposGravar, which writes to the database
 * in one transaction. Attachments bypass the row: direct statements store or delete them, with
 * pending changes saved before and the row read again after. State shared with the rest of the
 * screen sits in m_tela.campos(), such as the payment condition noted on focus-in and the
 * mixed-currency flag.
 */
#include "purchasing/quotation/detail/ParticipantTerms.h"

#include "db/db.h"
#include "finance/payment/U_CondicaoPagamentoCompra.h"
#include "framework/controls/DBEdit.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/PrivateFiles.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Winners.h"
#include "purchasing/quotation/detail/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace detail {

namespace {

// The screen has one set of texts.
QString texto(const char *fonte)
{
    // The context must be the same name the QT_TRANSLATE_NOOP marks below carry, or the texts are
    // not found in the translation and appear as written here.
    return QCoreApplication::translate("TF_CotacaoCompraDetalhe", fonte);
}

// True for a changed row as well as a new one. The exit handlers test it so that merely passing
// through a field of an unedited row does nothing.
bool editando(const db::Query &q)
{
    return q.state() == db::State::Edit || q.state() == db::State::Insert;
}

// "Nenhum" is what the row holds when there is no attachment.
const QString kNenhum = QStringLiteral("Nenhum");

// The largest file a participant's document may be: it travels whole in one statement.
constexpr qint64 kMaiorAnexo = 20 * 1024 * 1024;

// Used twice by AdicionaAnexo, for the size measured beforehand and for the size really read. The
// limit is shown in whole megabytes: 20971520 / 1048576 gives 20.
QString anexoGrande(const QString &caminho)
{
    return texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                   "O arquivo \"%1\" passa do limite de %2 MB para um anexo."))
        .arg(QFileInfo(caminho).fileName())
        .arg(kMaiorAnexo / (1024 * 1024));
}

QVariant idParticipante(db::Query &q)
{
    return q.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).value();
}

// Binds the key under the name `id`, so a statement run with these parameters must call it :id.
// AdicionaAnexo adds its own values to the same set.
db::Params porParticipante(db::Query &q)
{
    db::Params p;
    p[QStringLiteral("id")].setValue(idParticipante(q));
    return p;
}

// Decides whether a field goes into the UPDATE and whether the deadlines count as changed. Null is
// compared first because null and an empty text both read as "" further down; going from one to
// the other is a change.
bool mudou(const db::Field &f)
{
    const QVariant antes = f.oldValue(), agora = f.value();
    if (antes.isNull() != agora.isNull())
        return true;
    // A number by its exact value: its double may hide a change.
    if (f.type() == db::FieldType::Float && !agora.isNull()) {
        // Both sides are read as exact decimals. If either cannot be, the error is swallowed and
        // control falls through to the text comparison below.
        try {
            return f.oldDecimal() != f.asDecimal();
        } catch (const db::Error &) { // NaN: compared as shown
        }
    }
    return antes.toString() != agora.toString();
}

// The message a buyer gets when the offer was changed under the screen.
const char *const kAlteradaPorOutro =
    QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                      "A proposta deste participante foi alterada por outro usuário! Por favor, saia "
                      "e entre novamente neste Processo de Compra para Atualizar sua tela! ");

} // namespace

// The focus signal belongs to the whole application, so saiuDosTermos also hears of moves in other
// windows and has to sort them out itself. The guard is needed because saving from there can fail
// or abort, and an exception must not escape into Qt's event handling.
ParticipantTerms::ParticipantTerms(Workbench &tela) : QObject(tela.janela()), m_tela(tela)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *agora) {
        velta::runGuarded(m_tela.janela(), [&] { saiuDosTermos(antes, agora); });
    });
}

// The fields a save may write, and therefore the ones it checks against other users' changes.
// Descriptions and VALOR_TOTAL are absent: they are set on the row for display, and a change in
// them alone yields no UPDATE. A new stored term has to be added here or its edits are never
// written.
const QStringList &ParticipantTerms::camposGravados()
{
    static const QStringList campos{QStringLiteral("CODIGO_MOEDA"),
                                    QStringLiteral("TIPO_FRETE"),
                                    QStringLiteral("VALOR_FRETE"),
                                    QStringLiteral("DESCONTO"),
                                    QStringLiteral("ACRESCIMO"),
                                    QStringLiteral("TIPO_ACRESCIMO"),
                                    QStringLiteral("PRAZO_ENTREGA"),
                                    QStringLiteral("ENCERRADA"),
                                    QStringLiteral("TIPO_DESCONTO"),
                                    QStringLiteral("DATA_VALIDADE"),
                                    QStringLiteral("OBSERVACAO"),
                                    QStringLiteral("ENVIOU_PROPOSTA"),
                                    QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"),
                                    QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"),
                                    QStringLiteral("NOME_ANEXO"),
                                    QStringLiteral("FORMATO_ENVIO"),
                                    QStringLiteral("OBSERVACAO_FORNECEDOR")};
    return campos;
}

// Names just the changed fields, each in the SET list and again in the WHERE with its old value.
// With DESCONTO going from 5 to 7 the statement sets desconto = :desconto where the key matches
// and desconto is still 5. Two users changing different fields therefore do not clash, while a
// change to the same field makes the UPDATE match no row. Returns an empty string when nothing
// stored has changed.
QString ParticipantTerms::sqlAlteracao(db::Query &q)
{
    QStringList atribuicoes, condicoes;
    for (const QString &nome : camposGravados()) {
        const db::Field *f = q.findField(nome);
        if (!f || !mudou(*f))
            continue;
        const QString coluna = nome.toLower();
        atribuicoes << QStringLiteral("%1 = :%1").arg(coluna);
        // IS NOT DISTINCT FROM treats two nulls as equal; with a plain = a field that was null
        // before could never match, and the save would look like a clash.
        condicoes << QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%1").arg(coluna);
    }
    if (atribuicoes.isEmpty())
        return {};
    return QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET ") +
           atribuicoes.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE id_cotacao_compra_fornecedor = :OLD_id_cotacao_compra_fornecedor AND ") +
           condicoes.join(QStringLiteral(" AND "));
}

// Call it once per column: the connections are plain ones, so a second call would run each click
// twice. The handlers hold the column by reference and act on whatever participant it shows at
// that moment, so they need no renewal when another process is opened.
void ParticipantTerms::adota(ParticipantColumn &c)
{
    QWidget *janela = m_tela.janela();
    db::Query &q = c.Q_Fornecedor;
    // Set on the query itself, so a post goes through the same checks and the same write whoever
    // asks for it.
    q.beforePost = [this, &c](db::Query &) { antesDeGravar(c); };
    q.afterPost = [this, &c](db::Query &) { aposGravar(c); };

    // The inner handler copies the member pointer and refers to the column, not to this helper's
    // locals, since it outlives adota.
    auto clique = [&](QAbstractButton *b, void (ParticipantTerms::*acao)(ParticipantColumn &)) {
        connect(b, &QAbstractButton::clicked, this,
                velta::guard(janela, [this, &c, acao](auto &&...) { (this->*acao)(c); }));
    };
    clique(c.btnEncerrarCotacao, &ParticipantTerms::EncerrarCotacao);
    clique(c.btnAdicDocumento, &ParticipantTerms::AdicionaAnexo);
    clique(c.btnExcDocumento, &ParticipantTerms::ExcluiAnexo);
    connect(c.btnMoeda, &QToolButton::clicked, this,
            velta::guard(janela, [this, &c](auto &&...) { pesquisa(c, true); }));
    connect(c.btnLocalEntrega, &QToolButton::clicked, this,
            velta::guard(janela, [this, &c](auto &&...) { pesquisa(c, false); }));
    connect(c.btnCadastroPrazoPagamento, &QToolButton::clicked, this,
            velta::guard(janela, [this](auto &&...) { CadastroPrazoPagamento(); }));

    // These run when the user leaves the edit. The code edits look up the description of the typed
    // code; the amount edits below recompute the offer's total.
    c.edtMoeda->OnExit = [this, &c](QObject *) { saidaMoeda(c); };
    c.edtLocalEntrega->OnExit = [this, &c](QObject *) { saidaLocal(c); };
    for (TDBEdit *e : {c.edtValorFrete, c.edtDesconto, c.edtAcrescimo})
        e->OnExit = [this, &c](QObject *) { ValorTotalFornecedor(c); };
    // activated is sent for a user's choice and not when a program sets the index. Loading a row
    // therefore does not start the total, which would put the row into editing.
    for (QComboBox *tipo : {c.edtTipoDesconto, c.edtTipoAcrescimo})
        connect(tipo, &QComboBox::activated, this,
                velta::guard(janela, [this, &c](int) { ValorTotalFornecedor(c); }));
    // After the column's own handlers: the freight value is 0 by then.
    connect(c.grupoFrete, &QButtonGroup::idClicked, this, velta::guard(janela, [this, &c](int) {
                // ValorTotalFornecedor opens the row for editing by itself; the test keeps a click
                // that changed nothing in the row from doing so.
                if (editando(c.Q_Fornecedor))
                    ValorTotalFornecedor(c);
            }));
    for (auto [edit, botao] :
         {std::pair{c.edtMoeda, c.btnMoeda}, std::pair{c.edtLocalEntrega, c.btnLocalEntrega}}) {
        // F3 in the edit stands for its search button. The widget context limits the key to the
        // edit with the focus, so the same key in several edits and columns is not ambiguous.
        auto *f3 = new QAction(edit);
        f3->setShortcut(QKeySequence(Qt::Key_F3));
        f3->setShortcutContext(Qt::WidgetShortcut);
        edit->addAction(f3);
        // A plain pointer, because a lambda could not capture a structured binding before C++20.
        QToolButton *b = botao;
        connect(f3, &QAction::triggered, this, [b] {
            if (b->isEnabled())
                b->click();
        });
    }
    // Both controls need events that their signals do not give here: focus in and out for the
    // payment condition, a mouse click for the attachment's name. See eventFilter.
    c.cmbPrazoPagamento->installEventFilter(this);
    c.txtAnexo->installEventFilter(this);
}

// The payment conditions' list; the participants' choices are read again
// afterwards unless a participant row is being changed.
void ParticipantTerms::CadastroPrazoPagamento()
{
    {
        // The inner block ends the dialog's life before the lists are read again.
        TF_CondicaoPagamentoCompra condicoes(m_tela.janela());
        condicoes.exec();
    }
    // Positions count from 1, and one without a column is passed over. A single row in editing is
    // enough to skip the reading for all of them.
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n)
        if (ParticipantColumn *c = m_tela.ColunaFornecedor(n); c && editando(c->Q_Fornecedor))
            return;
    m_tela.OpenQueryFornecedor();
}

// Climbs the parent chain, starting with the object itself, up to the first column. Returns null
// for null and for objects outside the columns, which is how callers recognise controls that are
// not theirs.
ParticipantColumn *ParticipantTerms::colunaDe(QObject *o) const
{
    for (; o; o = o->parent())
        if (auto *c = qobject_cast<ParticipantColumn *>(o))
            return c;
    return nullptr;
}

// Notes the payment condition when its list gets the focus and hands over to saidaPrazoPagamento
// when it loses it. The noted value is a single one for the screen, which suffices because one
// control at a time has the focus. Those focus events return false so that the control still
// handles them itself.
bool ParticipantTerms::eventFilter(QObject *watched, QEvent *event)
{
    ParticipantColumn *c = colunaDe(watched);
    if (!c)
        return false;
    if (watched == c->cmbPrazoPagamento) {
        if (event->type() == QEvent::FocusIn && c->temParticipante())
            m_tela.campos().oldCondicaoPagamento =
                c->Q_Fornecedor.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value();
        else if (event->type() == QEvent::FocusOut)
            velta::runGuarded(m_tela.janela(), [this, c] { saidaPrazoPagamento(*c); });
    } else if (watched == c->txtAnexo && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The left click is used up here whether or not the attachment could be opened.
        velta::runGuarded(m_tela.janela(), [this, c] { AbreAnexo(*c); });
        return true;
    }
    return false;
}

// Leaving a column's terms for another control of the screen saves them; a
// dialog opened from the terms does not.
void ParticipantTerms::saiuDosTermos(QWidget *antes, QWidget *agora)
{
    // Either side is null when the focus enters or leaves the application, and the window differs
    // when a dialog opens or closes. Neither counts as leaving the terms.
    if (!antes || !agora || agora->window() != m_tela.janela() || antes->window() != m_tela.janela())
        return;
    ParticipantColumn *c = colunaDe(antes);
    // A move between two controls of the same panel is not a departure, so the row is not saved
    // field by field. Going to another column's panel is one.
    if (!c || !c->PanelFornecedorCotacao->isAncestorOf(antes) ||
        c->PanelFornecedorCotacao->isAncestorOf(agora))
        return;
    // An edit holding text its field refuses has told the user already; the row stays unsaved.
    for (const TDBEdit *e : c->PanelFornecedorCotacao->findChildren<TDBEdit *>())
        if (e->hasRefusedText())
            return;
    m_tela.AtualizaDadosFornecedor(c->posicao());
}

// ---------------------------------------------------------------------------
// Look-ups and rules while editing

void ParticipantTerms::pesquisa(ParticipantColumn &c, bool moeda)
{
    m_tela.AtualizaDadosMateriais();
    TDBEdit *edit = moeda ? c.edtMoeda : c.edtLocalEntrega;
    edit->setFocus();
    // The application's search dialog is used when there is one. Otherwise a private one is made,
    // and the owner declared here keeps it alive until the method ends.
    std::unique_ptr<TF_PesquisaGlobal> proprio;
    TF_PesquisaGlobal *dialogo = F_PesquisaGlobal;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal>(m_tela.janela());
        dialogo = proprio.get();
    }
    const QString sql =
        moeda ? QStringLiteral("SELECT /*PRG#7131*/ codigo_indice AS \"%1\", descricao AS \"%2\"\n"
                               "  FROM velta_fin.indice\n"
                               " WHERE upper(descricao) LIKE :WordSearch\n"
                               " ORDER BY descricao")
              : QStringLiteral("SELECT sequencial_local_entrega AS \"%1\", descricao_local AS \"%2\"\n"
                               "  FROM velta_mat.local_entrega\n"
                               " WHERE upper(descricao_local) LIKE :WordSearch\n"
                               " ORDER BY descricao_local");
    // %1 and %2 are the column titles, filled in translated. :WordSearch is a query parameter and
    // stays in the text.
    dialogo->Query().setSql(sql.arg(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Código")),
                                    texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Descrição"))));
    dialogo->WordSearch = true;
    dialogo->ResultField = 1;
    const QVariant codigo = dialogo->Open();
    db::Query &q = c.Q_Fornecedor;
    // Without a chosen code the row is left as it was and is not put into editing.
    if (codigo.isNull() || !c.temParticipante())
        return;
    // Editing must start before the field is set and before the exit routine below, which does
    // nothing on a row that is not being edited.
    q.edit();
    q.field(moeda ? QStringLiteral("CODIGO_MOEDA") : QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))
        .setValue(codigo);
    moeda ? saidaMoeda(c) : saidaLocal(c);
}

// Fills the currency's description and symbol from its code. A code that is not found blanks both,
// so the previous currency's name does not remain beside the new code; the code itself stays as
// typed.
void ParticipantTerms::saidaMoeda(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante() || !editando(q))
        return;
    const std::unique_ptr<db::Params> moeda =
        BuscaValores(QStringLiteral("VELTA_FIN.INDICE"), QStringLiteral("DESCRICAO, CIFRA"),
                     QStringLiteral("CODIGO_INDICE"), q.field(QStringLiteral("CODIGO_MOEDA")).value());
    q.field(QStringLiteral("DESCRICAO_MOEDA"))
        .setValue(moeda ? moeda->byName(QStringLiteral("DESCRICAO")).value() : QVariant());
    q.field(QStringLiteral("CIFRA_MOEDA"))
        .setValue(moeda ? moeda->byName(QStringLiteral("CIFRA")).value() : QVariant());
}

// The same for the delivery place. An empty code clears the description without asking the
// database.
void ParticipantTerms::saidaLocal(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante() || !editando(q))
        return;
    const QVariant local = q.field(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).value();
    q.field(QStringLiteral("DESCRICAO_LOCAL"))
        .setValue(local.isNull() ? QVariant()
                                 : BuscaValor(QStringLiteral("VELTA_MAT.LOCAL_ENTREGA"),
                                              QStringLiteral("DESCRICAO_LOCAL"),
                                              QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), local));
}

// Runs when the payment condition loses the focus. It checks that the condition may be used for
// this supplier, takes over its description and perhaps its discount, and ends with the total,
// because the discount may have changed.
void ParticipantTerms::saidaPrazoPagamento(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante() || !editando(q))
        return;
    const QVariant condicao = q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value();
    // No condition, or a code of zero or less, is accepted here; EncerrarCotacao is where a
    // missing one stops the user.
    if (condicao.isNull() || condicao.toDouble() <= 0) {
        q.field(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO")).clear();
    } else {
        // A condition without a supplier is open to everyone; one with a supplier is found for
        // that supplier alone.
        db::Query leitura(Database1());
        leitura.setSql(
            QStringLiteral("SELECT id_condicao_pagamento_compra, descricao, desconto\n"
                           "  FROM velta_mat.condicao_pagamento_compra\n"
                           " WHERE id_condicao_pagamento_compra = :id\n"
                           "   AND (codigo_fornecedor IS NULL OR codigo_fornecedor = :fornecedor)"));
        leitura.param(QStringLiteral("id")).setValue(condicao);
        leitura.param(QStringLiteral("fornecedor"))
            .setValue(q.field(QStringLiteral("CODIGO_FORNECEDOR")).value());
        leitura.open();
        if (leitura.isEmpty()) {
            velta::showError(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                                     "Prazo Pagamento não localizado para o Fornecedor!")),
                             m_tela.janela());
            // The focus goes back to the list so the user can choose again. The abort must leave
            // the method here, as the steps below read the found row.
            c.cmbPrazoPagamento->setFocus();
            velta::abortAction();
        }
        q.field(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO")).setValue(leitura.field(1).value());
        const QVariant anterior = m_tela.campos().oldCondicaoPagamento;
        const db::Decimal desconto = leitura.field(2).asDecimal();
        // The condition's discount replaces the typed one just when the condition really changed
        // and brings a discount. Entering with condition 3 and leaving with 3 keeps a discount
        // typed by hand; going from 3 to 5, where 5 grants 2.5, sets 2.5 and "%". A condition with
        // discount 0 leaves the present discount alone.
        if ((anterior.isNull() || anterior.toDouble() != condicao.toDouble()) && desconto > 0) {
            q.field(QStringLiteral("DESCONTO")).setAsDecimal(desconto);
            q.field(QStringLiteral("DESCRICAO_TIPO_DESCONTO")).setValue(QStringLiteral("%"));
        }
    }
    ValorTotalFornecedor(c);
}

// Recomputes the total shown for the offer from the stored items and the terms in the row, typed
// ones included. With items of 1000, freight type F of 50, a surcharge of 10 % and a discount of 5
// in money, it gives 50 + 1000 + 100 - 5 = 1145. VALOR_TOTAL is not among camposGravados, so this
// figure is never written by the UPDATE.
void ParticipantTerms::ValorTotalFornecedor(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    // A row at rest is put into editing so the total can be set. Callers that must not cause this
    // test editando first.
    if (!editando(q))
        q.edit();
    // The items as stored: their totals are the server's.
    db::Query itens(Database1());
    itens.setSql(
        QStringLiteral("SELECT COALESCE(sum(valor_total), 0), COALESCE(bool_or(valor_total > 0), false)\n"
                       "  FROM velta_mat.cotacao_compra_material\n"
                       " WHERE id_cotacao_compra_fornecedor = :id"));
    itens.param(QStringLiteral("id")).setValue(idParticipante(q));
    itens.open();
    db::Field &total = q.field(QStringLiteral("VALOR_TOTAL"));
    // While no item has a value above 0 the total stays blank, rather than showing freight or
    // surcharge as if they were an offer.
    if (!itens.field(1).asBoolean()) {
        total.clear();
        return;
    }
    // The same rule as the server's, exactly, for the screen only.
    const db::Decimal soma = itens.field(0).asDecimal();
    // A percentage is taken of the items' sum alone, without freight, and rounded to cents before
    // it is added: 7.5 % of 333.33 is 24.99975, so 25.00. The kind is read from the description,
    // since the stored code is not derived until antesDeGravar.
    auto parcela = [&](const char *valor, const char *tipo) {
        const db::Decimal v = q.field(QLatin1String(valor)).asDecimal();
        return q.field(QLatin1String(tipo)).asString().startsWith(QLatin1Char('%'))
                   ? (soma * v).movePoint(-2).rounded(2)
                   : v;
    };
    // Freight counts for type F alone; for another type a value still in the row is ignored.
    const db::Decimal frete = q.field(QStringLiteral("TIPO_FRETE")).asString() == QLatin1String("F")
                                  ? q.field(QStringLiteral("VALOR_FRETE")).asDecimal()
                                  : db::Decimal();
    total.setAsDecimal((frete + soma + parcela("ACRESCIMO", "DESCRICAO_TIPO_ACRESCIMO") -
                        parcela("DESCONTO", "DESCRICAO_TIPO_DESCONTO"))
                           .rounded(2));
}

// ---------------------------------------------------------------------------
// Saving the participant row

void ParticipantTerms::antesDeGravar(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    // The mixed-currency flag the comparison grid opens with after the save.
    db::Params moedas;
    moedas[QStringLiteral("cotacao")].setValue(q.field(QStringLiteral("ID_COTACAO_COMPRA")).value());
    moedas[QStringLiteral("id")].setValue(idParticipante(q));
    moedas[QStringLiteral("moeda")].setValue(q.field(QStringLiteral("CODIGO_MOEDA")).value());
    // The type is stated because an empty currency does not tell it through its value.
    moedas[QStringLiteral("moeda")].setType(db::FieldType::Float);
    // Compares the other participants' stored currencies with the one now in this row; the row's
    // own stored currency is left out because it may be the old one. Others with 1 and 1 and this
    // row with 2 give 'S'; all with 1 give 'N'. Null currencies are not counted.
    const QString converter =
        Database1()
            .scalar(
                QStringLiteral("SELECT CASE WHEN count(DISTINCT m.codigo_moeda) > 1 THEN 'S' ELSE 'N' END\n"
                               "  FROM (SELECT codigo_moeda FROM velta_mat.cotacao_compra_fornecedor\n"
                               "         WHERE id_cotacao_compra = :cotacao\n"
                               "           AND id_cotacao_compra_fornecedor <> :id\n"
                               "        UNION ALL SELECT :moeda) m"),
                moedas)
            .toString();
    m_tela.campos().FConverter = converter;
    // The parameter is set when the current material query has it; otherwise the flag waits in
    // campos().
    if (db::Param *p = m_tela.material().params().find(QStringLiteral("converter")))
        p->setAsString(converter);

    const int envio = c.ComboProposta->currentIndex();
    q.field(QStringLiteral("FORMATO_ENVIO"))
        .setValue(envio == 0   ? QStringLiteral("I")
                  : envio == 1 ? QStringLiteral("E")
                               : QStringLiteral("W"));
    // The drop-downs work on the descriptions, while the table keeps P for a percentage and V for
    // an amount. The test is the same leading "%" that ValorTotalFornecedor uses, and the two must
    // stay alike or the shown and the stored meaning part.
    for (auto [tipo, descricao] : {std::pair{"TIPO_DESCONTO", "DESCRICAO_TIPO_DESCONTO"},
                                   std::pair{"TIPO_ACRESCIMO", "DESCRICAO_TIPO_ACRESCIMO"}})
        q.field(QLatin1String(tipo))
            .setValue(q.field(QLatin1String(descricao)).asString().startsWith(QLatin1Char('%'))
                          ? QStringLiteral("P")
                          : QStringLiteral("V"));

    const db::Field &validade = q.field(QStringLiteral("DATA_VALIDADE"));
    db::Field &encerrada = q.field(QStringLiteral("ENCERRADA"));
    if (RegistroAlterado(&q) && encerrada.asFloat() == 1 && !validade.isNull() &&
        DataHoraServidor().date() > validade.asDateTime().date()) {
        const QString mensagem =
            texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                    "A Data de Validade deve ser maior ou igual a data atual! "));
        // The old value tells closing now from having been closed before. The first case undoes
        // the closing and leaves the other typed values in the row; the second throws away the
        // whole change.
        if (encerrada.oldValue().toDouble() != 1) {
            // Closing it now: the participant stays open.
            velta::showError(mensagem, m_tela.janela());
            encerrada.setValue(0);
            velta::abortAction();
        }
        // Already closed (a delivery time or payment condition extended): it
        // stays closed and the change is not kept; reopening it is the buyer's step.
        velta::showError(
            mensagem + QLatin1Char('\n') +
                texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                        "A validade da proposta deste participante terminou em %1: a cotação "
                                        "continua encerrada e a alteração não foi gravada. Para alterar os "
                                        "prazos, desfaça o encerramento e informe uma nova Data de Validade."))
                    .arg(validade.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))),
            m_tela.janela());
        q.cancel();
        velta::abortAction();
    }
    // With a result, only an allowed user's extension of a closed offer's terms is saved.
    if (m_tela.existeVencedor() && !(m_tela.campos().v_permiteAlterar != 0 && prorrogacao::SoPrazos(q))) {
        velta::messageDlg(
            texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                    "Não é possível alterar os dados, a cotação está encerrada!")),
            velta::MsgType::Information, QMessageBox::Ok, m_tela.janela());
        velta::abortAction();
    }
}

// Does the database write of a posted row, then brings row and material grid up to date. There are
// two ways: the server's extension routine when just the deadlines of a closed offer change after
// a result, or the UPDATE from sqlAlteracao, followed by the orders if a deadline changed.
void ParticipantTerms::aposGravar(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    // Taken first, while the row still has its old values to compare with; commitUpdates below
    // accepts the new ones.
    const bool prazosMudaram = mudou(q.field(QStringLiteral("PRAZO_ENTREGA"))) ||
                               mudou(q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")));
    try {
        // The orders follow the terms in the same transaction: both or neither.
        db::Transaction tx(Database1());
        // After the result a closed offer's terms are extended by the server's
        // routine: the terms, the history and the orders together.
        const bool prorroga = prazosMudaram && prorrogacao::SoPrazos(q) && m_tela.existeVencedor();
        if (prorroga) {
            prorrogacao::Grava(q);
        } else {
            // Built anew for each save, as its columns depend on what was changed this time.
            c.Upd_Fornecedor.modifySql = sqlAlteracao(q);
            q.applyUpdates();
        }
        // The extension routine has already dealt with the orders, so they are not altered a
        // second time.
        if (prazosMudaram && !prorroga) {
            db::Params processo;
            processo[QStringLiteral("ano")].setValue(m_tela.campoProcesso("ANO_PROCESSO"));
            processo[QStringLiteral("numero")].setValue(m_tela.campoProcesso("NUMERO_PROCESSO"));
            const bool temOrdem =
                Database1()
                    .scalar(QStringLiteral("SELECT count(*) FROM velta_mat.ordem_compra\n"
                                           " WHERE ano_processo = :ano AND numero_processo = :numero"),
                            processo)
                    .toInt() > 0;
            // The server function is called just for a process that has orders.
            if (temOrdem)
                Database1().exec(
                    QStringLiteral("SELECT pkg_cotacao_compra.alterar_ordem_compra(:ano, :numero)"),
                    processo);
        }
        tx.commit();
    } catch (const db::Error &e) {
        // Rolled back: the user's values stay on the screen, still to be saved.
        q.edit();
        // 02000 is the standard state for "no data": the UPDATE matched no row because one of the
        // old values in its WHERE no longer holds, or the row is gone. It gets its own message;
        // other errors travel on to the caller's guard.
        if (e.sqlState() == QLatin1String("02000")) {
            velta::showError(texto(kAlteradaPorOutro), m_tela.janela());
            velta::abortAction();
        }
        throw;
    }
    q.commitUpdates();
    // The offer total and whatever others changed meanwhile, as stored.
    q.refresh();
    // After the refresh, so that the material grid opens with the saved terms and the currency
    // flag set in antesDeGravar.
    m_tela.MontarAbrirQueryMaterial();
}

// Saves what is still being edited before a step that reads the row again, which would otherwise
// lose it. A refused or failed save leaves by exception, so the caller's step is not carried out.
void ParticipantTerms::gravaPendente(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (editando(q))
        q.post();
}

// ---------------------------------------------------------------------------
// Closing and reopening

void ParticipantTerms::EncerrarCotacao(ParticipantColumn &c)
{
    m_tela.AtualizaDadosMateriais();
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    // Typed text the row cannot take ends it here, before anything changes.
    q.updateRecord();
    // Tested before the row enters editing, and for reopening as well as for closing.
    if (q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).isNull() ||
        q.field(QStringLiteral("PRAZO_ENTREGA")).isNull()) {
        velta::showError(
            texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "É necessário informar os Prazos! ")),
            m_tela.janela());
        velta::abortAction();
    }
    q.edit();
    const db::Params participante = porParticipante(q);
    // Reads the stored flag at the moment of the call, while the row shows what was last loaded.
    // The row says 1 and the table 0 when someone else has reopened the offer meanwhile.
    auto encerradaNoBanco = [&] {
        return Database1()
            .scalar(QStringLiteral("SELECT encerrada FROM velta_mat.cotacao_compra_fornecedor"
                                   " WHERE id_cotacao_compra_fornecedor = :id"),
                    participante)
            .toInt();
    };
    if (q.field(QStringLiteral("ENCERRADA")).asFloat() != 0) {
        if (encerradaNoBanco() == 0) {
            velta::showError(
                texto(QT_TRANSLATE_NOOP(
                    "TF_CotacaoCompraDetalhe",
                    "Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste "
                    "Processo de Compra para Atualizar a sua tela! ")),
                m_tela.janela());
            q.cancel();
            velta::abortAction();
        }
        q.field(QStringLiteral("ENCERRADA")).setValue(0);
    } else {
        // Counts stored items, so a value typed in the grid matters once it has been saved. One
        // item above 0 is enough.
        const int comValor =
            Database1()
                .scalar(QStringLiteral("SELECT count(*) FROM velta_mat.cotacao_compra_material"
                                       " WHERE id_cotacao_compra_fornecedor = :id AND valor_total > 0"),
                        participante)
                .toInt();
        if (comValor == 0) {
            velta::showError(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                                     "É necessário digitar os valores dos materiais !")),
                             m_tela.janela());
            velta::abortAction();
        }
        if (encerradaNoBanco() == 1) {
            velta::showError(
                texto(QT_TRANSLATE_NOOP(
                    "TF_CotacaoCompraDetalhe",
                    "Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste "
                    "Processo de Compra para Atualizar a sua tela! ")),
                m_tela.janela());
            // The row's picture is out of date, so its pending changes are dropped instead of
            // being kept for a later save.
            q.cancel();
            velta::abortAction();
        }
        // Before the flag is set, so the row closes with a total that matches its present terms.
        ValorTotalFornecedor(c);
        q.field(QStringLiteral("ENCERRADA")).setValue(1);
    }
    q.post();
    // Reached just after a successful post; the column then takes on its closed or open state from
    // the stored data.
    c.abre(m_tela.campoProcesso("ANO_PROCESSO"), m_tela.campoProcesso("NUMERO_PROCESSO"));
    m_tela.HabilitaDesabilitaBotaoVencedor();
}

// ---------------------------------------------------------------------------
// The attachment

void ParticipantTerms::AdicionaAnexo(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    QFileDialog dialogo(m_tela.janela());
    dialogo.setObjectName(QStringLiteral("OpenDialog1"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // "*" and not "*.*": a file without an extension is a file too.
    dialogo.setNameFilter(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Todos os arquivos")) +
                          QStringLiteral(" (*)"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    const QString escolhido = dialogo.selectedFiles().constFirst();
    if (!QFileInfo::exists(escolhido)) {
        velta::showError(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "O arquivo não foi encontrado!")),
                         m_tela.janela());
        velta::abortAction();
    }
    // Measured before anything is read: the whole file goes into memory and into one statement.
    if (QFileInfo(escolhido).size() > kMaiorAnexo) {
        velta::showError(anexoGrande(escolhido), m_tela.janela());
        velta::abortAction();
    }
    // The refresh below would discard typed terms, so they are saved first. If that save is
    // refused, the file is not stored either.
    gravaPendente(c);
    QString nome = kNenhum;
    if (!escolhido.trimmed().isEmpty()) {
        try {
            QFile arquivo(escolhido);
            if (!arquivo.open(QIODevice::ReadOnly))
                throw velta::Error(arquivo.errorString());
            // A file that grew after it was measured is read no further than the limit.
            const QByteArray conteudo = arquivo.read(kMaiorAnexo + 1);
            // One byte beyond the limit was asked for, which tells a file of exactly 20971520
            // bytes, accepted, from a longer one, which yields 20971521 and is refused.
            if (conteudo.size() > kMaiorAnexo)
                throw velta::Error(anexoGrande(escolhido));
            db::Params p = porParticipante(q);
            p[QStringLiteral("anexo")].setAsBlob(conteudo);
            // The bare file name is kept, without the folder it came from.
            p[QStringLiteral("nome")].setAsString(QFileInfo(escolhido).fileName());
            Database1().exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor"
                                            "   SET anexo = :anexo, nome_anexo = :nome"
                                            " WHERE id_cotacao_compra_fornecedor = :id"),
                             p);
            nome = QFileInfo(escolhido).fileName();
        } catch (const std::exception &e) {
            velta::showError(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                                     "Erro ao Anexar o Arquivo. Por favor verifique.")) +
                                 velta::messageOf(e),
                             m_tela.janela());
        }
    }
    // The row as stored now, left in editing with the name.
    q.refresh();
    q.edit();
    q.field(QStringLiteral("NOME_ANEXO")).setValue(nome);
}

// Removes content and name from the table by a direct statement after the user agrees. An empty
// name and "Nenhum" both mean there is nothing to delete.
void ParticipantTerms::ExcluiAnexo(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    const QString atual = q.field(QStringLiteral("NOME_ANEXO")).asString();
    if (atual.isEmpty() || atual == kNenhum)
        return;
    // The document is deleted in the database at once: asked first.
    if (!velta::confirm(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Deseja excluir o anexo %1 ?"))
                            .arg(atual),
                        m_tela.janela()))
        return;
    // As in AdicionaAnexo, ahead of the refresh. It comes after the question, so answering no
    // saves nothing.
    gravaPendente(c);
    Database1().exec(
        QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor SET anexo = NULL, nome_anexo = NULL"
                       " WHERE id_cotacao_compra_fornecedor = :id"),
        porParticipante(q));
    q.refresh();
    q.edit();
    // The stored name is null after the refresh, so "Nenhum" counts as a change and is written
    // with the next save of the row.
    q.field(QStringLiteral("NOME_ANEXO")).setValue(kNenhum);
}

// Fetches the stored content, writes it to a private file and has the system open that copy;
// changes made to the copy do not return to the database. Pending terms are saved first, and the
// row goes back to editing afterwards on whichever path the method ends.
void ParticipantTerms::AbreAnexo(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    if (!c.temParticipante())
        return;
    gravaPendente(c);
    // A destructor does this because the method has several exits, one of them the exception of
    // abortAction. It is set up after gravaPendente, so a failed save does not pass through it.
    struct VoltaAEditar {
        db::Query &q;
        ~VoltaAEditar()
        {
            // An exception leaving a destructor would end the program, so a failure to reopen the
            // row is swallowed; the row then just stays out of editing.
            try {
                if (q.active() && !q.isEmpty())
                    q.edit();
            } catch (...) {
            }
        }
    } voltaAEditar{q};
    db::Query leitura(Database1());
    leitura.setSql(QStringLiteral("SELECT anexo, nome_anexo FROM velta_mat.cotacao_compra_fornecedor"
                                  " WHERE id_cotacao_compra_fornecedor = :id"));
    leitura.param(QStringLiteral("id")).setValue(idParticipante(q));
    leitura.open();
    // Nothing stored, nothing to show.
    if (leitura.isEmpty() || leitura.field(0).isNull())
        return;
    const QString nome = leitura.field(1).asString();
    const QString caminho = velta::PrivateFiles::write(nome, leitura.field(0).asBlob());
    // Judged by the written file's path, so the copy exists before the test. A program is reported
    // and not started.
    if (velta::PrivateFiles::isExecutable(caminho)) {
        velta::showError(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                                 "O anexo \"%1\" é um programa e não será aberto."))
                             .arg(QFileInfo(caminho).fileName()),
                         m_tela.janela());
        velta::abortAction();
    }
    // When no application takes the file, the copy stays where it is and the message gives its
    // path, so the user can still get at the content.
    if (!velta::PrivateFiles::open(caminho))
        velta::showWarning(texto(QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe",
                                                   "Nenhum programa deste computador abriu o anexo \"%1\". "
                                                   "Uma cópia dele está em %2"))
                               .arg(QFileInfo(caminho).fileName(), QDir::toNativeSeparators(caminho)),
                           m_tela.janela());
}

} // namespace detail
