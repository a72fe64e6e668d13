/*
 * Edits one condition in the record set passed by the list, and its instalments in Q_Itens, which
 * has its own update statements. FormShow binds the header fields and loads the instalments by the
 * condition's key. Posting an instalment runs validaForma and then aplicaItens, which writes it at
 * once, so the condition itself must already be stored; btnIncluiItemClick sees to that.
 * closeEvent posts a pending instalment before percentuaisCompletos asks the database for the sum.
 * Typed and picked supplier codes both end in SaidaFornecedor.
 */
#include "finance/payment/U_CondicaoPagamentoCompraDetalhe.h"

#include "framework/controls/DBEdit.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// descricao_forma_pagamento and tipo come from the payment form for display and checks; the update
// statements leave them out. A null advance flag is read as 0.
const char *const kItens =
    "SELECT I.id_condicao_pagamento_compra_i, I.id_condicao_pagamento_compra, I.codigo_forma_pagamento,\n"
    "       F.descricao AS descricao_forma_pagamento, F.tipo, I.percentual_pagamento, I.data,\n"
    "       COALESCE(I.gerar_adiantamento, 0) AS gerar_adiantamento\n"
    "  FROM velta_mat.condicao_pagamento_compra_item I\n"
    "  JOIN velta_mat.forma_pagamento F ON F.codigo_forma_pagamento = I.codigo_forma_pagamento\n"
    " WHERE I.id_condicao_pagamento_compra = :id_condicao_pagamento_compra\n"
    " ORDER BY I.id_condicao_pagamento_compra_i";

// What is stored decides: the sum of the condition's percentages, exact.
const char *const kSomaPercentual =
    "SELECT count(*) AS parcelas, COALESCE(sum(percentual_pagamento), 0) AS soma\n"
    "  FROM velta_mat.condicao_pagamento_compra_item\n"
    " WHERE id_condicao_pagamento_compra = :id";

// Accepts null, which counts as not editing.
bool editando(const db::Query *q)
{
    return q && (q->state() == db::State::Edit || q->state() == db::State::Insert);
}

// Uses the shared search dialog when there is one and returns an empty pointer; otherwise it makes
// one and returns its ownership. The caller must keep the result as long as it uses dialogo, even
// though it never reads it.
std::unique_ptr<TF_PesquisaGlobal5> pesquisa(QWidget *dono, TF_PesquisaGlobal5 *&dialogo)
{
    std::unique_ptr<TF_PesquisaGlobal5> proprio;
    dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        proprio = std::make_unique<TF_PesquisaGlobal5>(dono);
        dialogo = proprio.get();
    }
    return proprio;
}

} // namespace

TF_CondicaoPagamentoCompraDetalhe::TF_CondicaoPagamentoCompraDetalhe(QWidget *parent)
    : TF_DetailGrid5(parent), Q_Itens(Database1()), Upd_Itens(Database1())
{
    setObjectName(QStringLiteral("F_CondicaoPagamentoCompraDetalhe"));
    Q_Itens.name = QStringLiteral("Q_Itens");
    Q_Itens.setSql(QString::fromUtf8(kItens));
    // Posted and deleted rows wait in memory until applyUpdates sends them, which is why
    // aplicaItens and btnExcluiItemClick call it themselves.
    Q_Itens.cachedUpdates = true;
    Upd_Itens.insertSql = QStringLiteral(
        "INSERT INTO velta_mat.condicao_pagamento_compra_item\n"
        "  (id_condicao_pagamento_compra_i, id_condicao_pagamento_compra, codigo_forma_pagamento,\n"
        "   percentual_pagamento, data, gerar_adiantamento)\n"
        "VALUES (:id_condicao_pagamento_compra_i, :id_condicao_pagamento_compra, :codigo_forma_pagamento,\n"
        "        :percentual_pagamento, :data, :gerar_adiantamento)");
    Upd_Itens.modifySql = QStringLiteral(
        "UPDATE velta_mat.condicao_pagamento_compra_item\n"
        "   SET id_condicao_pagamento_compra = :id_condicao_pagamento_compra,\n"
        "       codigo_forma_pagamento = :codigo_forma_pagamento, data = :data,\n"
        "       percentual_pagamento = :percentual_pagamento, gerar_adiantamento = :gerar_adiantamento\n"
        " WHERE id_condicao_pagamento_compra_i = :OLD_id_condicao_pagamento_compra_i");
    Upd_Itens.deleteSql = QStringLiteral(
        "DELETE FROM velta_mat.condicao_pagamento_compra_item\n"
        " WHERE id_condicao_pagamento_compra_i = :OLD_id_condicao_pagamento_compra_i");
    Q_Itens.setUpdateObject(&Upd_Itens);
    // The link to the condition is copied from the header row, whose key is already set even when
    // the condition is new. The form code stays empty until the user chooses one.
    Q_Itens.onNewRecord = [this](db::Query &q) {
        q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA_I"))
            .setValue(ProximoSequencial(QStringLiteral("velta_mat.sq_condicao_pagamento_compra_i")));
        q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))
            .setValue(MainTable->field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value());
        q.field(QStringLiteral("PERCENTUAL_PAGAMENTO")).setAsInteger(0);
        q.field(QStringLiteral("GERAR_ADIANTAMENTO")).setAsInteger(0);
    };
    // The check runs before the post and the write after it, so an instalment that validaForma
    // refuses does not get as far as aplicaItens.
    Q_Itens.beforePost = [this](db::Query &q) { validaForma(q); };
    // Each instalment is written as soon as it is posted.
    Q_Itens.afterPost = [this](db::Query &) { aplicaItens(); };

    auto *layout = new QVBoxLayout(clientArea());
    auto *campos = new QFormLayout;
    m_lblCodigo = new QLabel(clientArea());
    DBEdit_Codigo = new TDBEdit(clientArea());
    DBEdit_Codigo->setObjectName(QStringLiteral("DBEdit_Codigo"));
    // The key is set when the record is created and is not for the user to change.
    DBEdit_Codigo->setReadOnly(true);
    m_lblDescricao = new QLabel(clientArea());
    DBEdit_Descricao = new TDBEdit(clientArea());
    DBEdit_Descricao->setObjectName(QStringLiteral("DBEdit_Descricao"));
    m_lblDesconto = new QLabel(clientArea());
    DBEdit_Desconto = new TDBEdit(clientArea());
    DBEdit_Desconto->setObjectName(QStringLiteral("DBEdit_Desconto"));
    auto *desconto = new QHBoxLayout;
    desconto->addWidget(DBEdit_Desconto);
    desconto->addWidget(new QLabel(QStringLiteral("%"), clientArea()));
    desconto->addStretch(1);
    m_lblFornecedor = new QLabel(clientArea());
    DBEdit_Fornecedor = new TDBEdit(clientArea());
    DBEdit_Fornecedor->setObjectName(QStringLiteral("DBEdit_Fornecedor"));
    DBEdit_Fornecedor->setMaximumWidth(90);
    SpB_Fornecedor = new QToolButton(clientArea());
    SpB_Fornecedor->setObjectName(QStringLiteral("SpB_Fornecedor"));
    SpB_Fornecedor->setText(QStringLiteral("..."));
    txtRazaoSocial = new QLabel(clientArea());
    txtRazaoSocial->setObjectName(QStringLiteral("txtRazaoSocial"));
    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(DBEdit_Fornecedor);
    fornecedor->addWidget(SpB_Fornecedor);
    fornecedor->addWidget(txtRazaoSocial, 1);
    campos->addRow(m_lblCodigo, DBEdit_Codigo);
    campos->addRow(m_lblDescricao, DBEdit_Descricao);
    campos->addRow(m_lblDesconto, desconto);
    campos->addRow(m_lblFornecedor, fornecedor);
    layout->addLayout(campos);

    m_lblParcelas = new QLabel(clientArea());
    layout->addWidget(m_lblParcelas);
    auto *parcelas = new QHBoxLayout;
    DBGrid_Parcelas = new ui::DataGrid(clientArea());
    DBGrid_Parcelas->setObjectName(QStringLiteral("DBGrid_Parcelas"));
    parcelas->addWidget(DBGrid_Parcelas, 1);
    auto *botoes = new QVBoxLayout;
    btnIncluiItem = new QPushButton(clientArea());
    btnIncluiItem->setObjectName(QStringLiteral("btnIncluiItem"));
    btnExcluiItem = new QPushButton(clientArea());
    btnExcluiItem->setObjectName(QStringLiteral("btnExcluiItem"));
    SpB_FormaPagamento = new QToolButton(clientArea());
    SpB_FormaPagamento->setObjectName(QStringLiteral("SpB_FormaPagamento"));
    SpB_FormaPagamento->setText(QStringLiteral("..."));
    botoes->addWidget(btnIncluiItem);
    botoes->addWidget(btnExcluiItem);
    botoes->addWidget(SpB_FormaPagamento);
    botoes->addStretch(1);
    parcelas->addLayout(botoes);
    layout->addLayout(parcelas, 1);

    connect(SpB_Fornecedor, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { SpB_FornecedorClick(); }));
    connect(btnIncluiItem, &QPushButton::clicked, this,
            velta::guard(this, [this](auto &&...) { btnIncluiItemClick(); }));
    connect(btnExcluiItem, &QPushButton::clicked, this,
            velta::guard(this, [this](auto &&...) { btnExcluiItemClick(); }));
    connect(SpB_FormaPagamento, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { SpB_FormaPagamentoClick(); }));
    // A typed code is checked when the focus leaves the field.
    DBEdit_Fornecedor->OnExit = [this](QObject *) { SaidaFornecedor(); };
    // "Gerar Adiantamento" is posted as soon as it is clicked.
    connect(DBGrid_Parcelas->dataModel(), &QAbstractItemModel::dataChanged, this,
            velta::guard(this, [this](const QModelIndex &de, const QModelIndex &ate, auto &&...) {
                // The signal reports a range of columns. With the flag in column 4, a change of
                // columns 2 to 3 is ignored, while one of columns 0 to 4 goes on to the next
                // tests.
                const int coluna = DBGrid_Parcelas->dataModel()->columnOf(QStringLiteral("GERAR_ADIANTAMENTO"));
                // A new instalment waits for its payment form.
                if (m_postando || coluna < de.column() || coluna > ate.column() ||
                    Q_Itens.state() != db::State::Edit)
                    return;
                // A wider refresh can cover this column without the tick having changed, so the
                // value is compared with the one before the edit.
                const db::Field &f = Q_Itens.field(QStringLiteral("GERAR_ADIANTAMENTO"));
                if (f.value().toInt() == f.oldValue().toInt())
                    return;
                // Posting can change cells and raise this signal again; the flag stops a second
                // post from inside the first. The rollback object resets it even when the post
                // throws.
                const QScopedValueRollback<bool> postando(m_postando, true);
                Q_Itens.post();
            }));
    auto *f3 = new QAction(DBEdit_Fornecedor);
    f3->setShortcut(QKeySequence(Qt::Key_F3));
    // F3 works only while the supplier field itself has the focus, so it does not take the key
    // from the rest of the window.
    f3->setShortcutContext(Qt::WidgetShortcut);
    DBEdit_Fornecedor->addAction(f3);
    // Going through the button keeps its disabled state in force and runs the search under the
    // button's guard.
    connect(f3, &QAction::triggered, this, [this] {
        if (SpB_Fornecedor->isEnabled())
            SpB_Fornecedor->click();
    });
    FirstTabField = DBEdit_Descricao;
    resize(680, 440);
    // Comes last because traduz writes to the labels, the buttons and the grid made above.
    traduz();
}

TF_CondicaoPagamentoCompraDetalhe::~TF_CondicaoPagamentoCompraDetalhe() = default;

void TF_CondicaoPagamentoCompraDetalhe::ligaCabecalho(db::Query &q)
{
    // The list passes the same record set at each opening, so fields and handler are bound the
    // first time only; another record set would be bound anew.
    if (m_ligado == &q)
        return;
    m_ligado = &q;
    DBEdit_Codigo->setDataField(&q, QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"));
    DBEdit_Descricao->setDataField(&q, QStringLiteral("DESCRICAO"));
    DBEdit_Desconto->setDataField(&q, QStringLiteral("DESCONTO"));
    DBEdit_Fornecedor->setDataField(&q, QStringLiteral("CODIGO_FORNECEDOR"));
    // A supplier's condition needs the supplier's entity active.
    q.beforePost = [this](db::Query &h) {
        const db::Field &f = h.field(QStringLiteral("CODIGO_FORNECEDOR"));
        // Null and 0 both mean a global condition, which has no supplier to check.
        if (f.isNull() || f.asFloat() == 0)
            return;
        const QVariant entidade = BuscaValor(QStringLiteral("velta_mat.fornecedor"), QStringLiteral("id_entidade"),
                                             QStringLiteral("codigo_fornecedor"), f.value());
        // A supplier without an entity is refused just like one whose entity is inactive. This
        // check runs at post time, so it also covers a supplier that was stored earlier and not
        // touched now.
        if (entidade.isNull() || EntidadeAtiva(entidade.toDouble()) == 0) {
            velta::showWarning(tr("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
                                  "de Entidades! "),
                               this);
            velta::abortAction();
        }
    };
}

void TF_CondicaoPagamentoCompraDetalhe::FormShow(QObject *sender)
{
    ligaCabecalho(*MainTable);
    TF_DetailGrid5::FormShow(sender);
    // The name is a plain label, not a bound field, so it has to be filled at each opening.
    txtRazaoSocial->setText(MainTable->field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString());
    abreItens();
}

// For a new condition the key matches no stored instalment, so Q_Itens opens empty and is ready
// for an append.
void TF_CondicaoPagamentoCompraDetalhe::abreItens()
{
    Q_Itens.close();
    Q_Itens.param(QStringLiteral("id_condicao_pagamento_compra"))
        .setValue(MainTable->field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value());
    Q_Itens.open();
}

// Looks up the name of an active supplier by the code in the record. A match stores and shows the
// name, then checks the entity; a code without a match is cleared together with the name; an empty
// field passes silently as a global condition.
void TF_CondicaoPagamentoCompraDetalhe::SaidaFornecedor()
{
    db::Query &q = *MainTable;
    db::Field &codigo = q.field(QStringLiteral("CODIGO_FORNECEDOR"));
    // The code is bound; the condition is part of the statement's own text.
    const QVariant nome = codigo.isNull() ? QVariant()
                                          : BuscaValor(QStringLiteral("velta_mat.fornecedor"),
                                                       QStringLiteral("razao_social"),
                                                       QStringLiteral("codigo_fornecedor"), codigo.value(),
                                                       QStringLiteral("SITUACAO = 'A' "));
    if (!nome.isNull()) {
        // The record must be in edit state before a field is written, and the focus can leave the
        // field before anything else has started an edit.
        if (!editando(&q))
            q.edit();
        q.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).setValue(nome);
        txtRazaoSocial->setText(nome.toString());
        if (!nome.toString().isEmpty()) {
            // The supplier's own status and that of its entity are separate: the lookup above
            // tested the first, this one finds the entity to test the second.
            const QVariant entidade =
                BuscaValor(QStringLiteral("velta_mat.fornecedor"), QStringLiteral("id_entidade"),
                           QStringLiteral("codigo_fornecedor"), codigo.value(), QStringLiteral("SITUACAO = 'A' "));
            if (EntidadeAtiva(entidade.toDouble()) == 0) {
                velta::showWarning(tr("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                                      "Cadastro de Entidades! "),
                                   this);
                velta::abortAction();
            }
        }
        return;
    }
    // Both the text and the field are tested. If code 99 belongs to no active supplier, code and
    // name are emptied and the user is warned; if text and field are both empty, nothing happens.
    if (!DBEdit_Fornecedor->text().trimmed().isEmpty() || !codigo.isNull()) {
        if (!editando(&q))
            q.edit();
        q.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).clear();
        codigo.clear();
        txtRazaoSocial->clear();
        velta::showWarning(tr("Fornecedor inexistente ou inativo!"), this);
    }
}

void TF_CondicaoPagamentoCompraDetalhe::SpB_FornecedorClick()
{
    TF_PesquisaGlobal5 *dialogo = nullptr;
    const auto proprio = pesquisa(this, dialogo);
    QVariant codigo;
    // The two markers take the translated column captions, not values. The search offers active
    // suppliers whose entity appears in v_entidade.
    dialogo->Open(QStringLiteral("SELECT F.codigo_fornecedor AS \"%1\", F.razao_social AS \"%2\"\n"
                                 "  FROM velta_mat.fornecedor F\n"
                                 " WHERE F.situacao = 'A'\n"
                                 "   AND F.id_entidade IN (SELECT E.id_entidade FROM velta_ven.v_entidade E)")
                      .arg(tr("Código"), tr("Razão Social")),
                  1, codigo, {}, pgWordSearch, 1, 1);
    // With nothing picked the record is left as it was and is not put into edit.
    if (codigo.isNull())
        return;
    if (!editando(MainTable))
        MainTable->edit();
    MainTable->field(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigo);
    // Setting the field from code does not count as leaving it, so the check is called here to
    // fetch the name and test the entity.
    SaidaFornecedor();
}

// Runs before each post of an instalment, whether the form code was typed in the grid or picked in
// the search. It refreshes the columns taken from the form, drops a date the form does not ask
// for, and refuses an unknown form or an advance payment on a form that is not "VI".
void TF_CondicaoPagamentoCompraDetalhe::validaForma(db::Query &q)
{
    const std::unique_ptr<db::Params> forma =
        BuscaValores(QStringLiteral("velta_mat.forma_pagamento"), QStringLiteral("descricao, data, tipo"),
                     QStringLiteral("codigo_forma_pagamento"), q.field(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).value());
    // An empty form code ends here too, as it matches no payment form.
    if (!forma) {
        q.field(QStringLiteral("DESCRICAO_FORMA_PAGAMENTO")).clear();
        q.field(QStringLiteral("DATA")).clear();
        velta::showWarning(tr("Atenção! Forma de Pagamento não cadatrada!"), this);
        velta::abortAction();
    }
    // These two columns are filled by hand because the query is not run again after a post; the
    // grid would otherwise show the old form's description.
    q.field(QStringLiteral("DESCRICAO_FORMA_PAGAMENTO")).setValue(forma->byName(QStringLiteral("DESCRICAO")).value());
    q.field(QStringLiteral("TIPO")).setValue(forma->byName(QStringLiteral("TIPO")).value());
    // A fixed date only where the form asks for one.
    if (forma->byName(QStringLiteral("DATA")).value().toInt() != 1)
        q.field(QStringLiteral("DATA")).clear();
    if (q.field(QStringLiteral("GERAR_ADIANTAMENTO")).asInteger() == 1 &&
        forma->byName(QStringLiteral("TIPO")).value().toString().trimmed() != QStringLiteral("VI")) {
        // The tick is taken back before the post is refused, so posting again without other
        // changes passes this test.
        q.field(QStringLiteral("GERAR_ADIANTAMENTO")).setAsInteger(0);
        velta::showWarning(tr("Atenção! Não é permitido selecionar Gerar Adiantamento em Condição de Pagamento "
                              "diferente de à vista"),
                           this);
        velta::abortAction();
    }
}

// Writes the posted instalment to the database. If a transaction is already open it joins it and
// leaves commit and rollback to whoever started it; otherwise it runs its own.
void TF_CondicaoPagamentoCompraDetalhe::aplicaItens()
{
    db::Database &banco = Q_Itens.database();
    const bool proprio = !banco.inTransaction();
    if (proprio)
        banco.startTransaction();
    try {
        Q_Itens.applyUpdates();
        if (proprio)
            banco.commit();
    } catch (...) {
        if (proprio)
            banco.rollback();
        throw;
    }
    // Comes after the commit, so that a failed write, which leaves by the throw above, does not
    // mark the cached changes as done.
    Q_Itens.commitUpdates();
}

void TF_CondicaoPagamentoCompraDetalhe::btnIncluiItemClick()
{
    // A new condition is stored first: its instalments point at it.
    if (MainTable->state() == db::State::Insert) {
        Grava();
        Altera();
    }
    DBGrid_Parcelas->setFocus();
    // An instalment still being edited is posted first, so it is checked and written before the
    // next one begins. If it is refused, no new row is added.
    if (editando(&Q_Itens))
        Q_Itens.post();
    Q_Itens.append();
}

void TF_CondicaoPagamentoCompraDetalhe::btnExcluiItemClick()
{
    if (!Q_Itens.active() || Q_Itens.isEmpty())
        return;
    if (!velta::confirm(tr("Deseja excluir registro?"), this))
        return;
    // A row that was never posted exists only in memory, so cancelling it is enough and the
    // database is not touched.
    if (Q_Itens.state() == db::State::Insert) {
        Q_Itens.cancel();
        return;
    }
    db::Database &banco = Q_Itens.database();
    const bool proprio = !banco.inTransaction();
    try {
        if (proprio)
            banco.startTransaction();
        // The delete first goes into the cache and applyUpdates then runs it. As in aplicaItens,
        // the transaction is committed here only if it was started here.
        Q_Itens.deleteRecord();
        Q_Itens.applyUpdates();
        if (proprio)
            banco.commit();
        Q_Itens.commitUpdates();
    } catch (...) {
        if (proprio)
            banco.rollback();
        // Dropping the cached delete brings the row back into the grid, since it is still in the
        // database.
        Q_Itens.cancelUpdates();
        throw;
    }
}

void TF_CondicaoPagamentoCompraDetalhe::SpB_FormaPagamentoClick()
{
    if (!Q_Itens.active())
        return;
    // There must be a row in edit state to receive the form. With no instalments one is added,
    // which for a new condition also stores the condition first.
    if (Q_Itens.isEmpty())
        btnIncluiItemClick();
    else if (!editando(&Q_Itens))
        Q_Itens.edit();
    TF_PesquisaGlobal5 *dialogo = nullptr;
    const auto proprio = pesquisa(this, dialogo);
    QVariant codigo;
    dialogo->Open(QStringLiteral("SELECT codigo_forma_pagamento AS \"%1\", descricao AS \"%2\"\n"
                                 "  FROM velta_mat.forma_pagamento")
                      .arg(tr("Código"), tr("Descrição")),
                  1, codigo, {}, pgWordSearch, 1, 2);
    // With nothing picked, the row added or put into edit above stays that way.
    if (codigo.isNull())
        return;
    Q_Itens.field(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).setValue(codigo);
    // Fills the description and type at once so the user sees them before posting; validaForma
    // reads the form again at the post. An unneeded date is cleared here as well.
    const std::unique_ptr<db::Params> forma =
        BuscaValores(QStringLiteral("velta_mat.forma_pagamento"), QStringLiteral("descricao, data, tipo"),
                     QStringLiteral("codigo_forma_pagamento"), codigo);
    if (forma) {
        Q_Itens.field(QStringLiteral("DESCRICAO_FORMA_PAGAMENTO"))
            .setValue(forma->byName(QStringLiteral("DESCRICAO")).value());
        Q_Itens.field(QStringLiteral("TIPO")).setValue(forma->byName(QStringLiteral("TIPO")).value());
        if (forma->byName(QStringLiteral("DATA")).value().toInt() != 1)
            Q_Itens.field(QStringLiteral("DATA")).clear();
    }
}

// Reads stored rows, so an instalment still being edited must be posted before this is called.
bool TF_CondicaoPagamentoCompraDetalhe::percentuaisCompletos()
{
    db::Query soma(Database1());
    soma.setSql(QString::fromUtf8(kSomaPercentual));
    soma.param(QStringLiteral("id")).setValue(MainTable->field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA")).value());
    soma.open();
    // An aggregate without GROUP BY gives exactly one row, even with no instalments, so no test
    // for an empty result is needed. The decimal comparison has no tolerance: 33.33 + 33.33 +
    // 33.34 passes, three times 33.33 gives 99.99 and does not.
    return soma.field(QStringLiteral("PARCELAS")).asInteger() == 0 ||
           soma.field(QStringLiteral("SOMA")).asDecimal() == db::Decimal(100);
}

// The instalments are checked before the record screen's own close (its
// question and the hiding of the window): a window whose stored instalments
// do not add up to 100 % stays open.
void TF_CondicaoPagamentoCompraDetalhe::closeEvent(QCloseEvent *event)
{
    // No record set has been handed over yet, so there are no instalments to check.
    if (!MainTable) {
        TF_DetailGrid5::closeEvent(event);
        return;
    }
    bool completos = true;
    // ok turns false when the post or the query fails or is refused; completos then keeps its
    // starting value and says nothing about the sum.
    const bool ok = velta::runGuarded(this, [&] {
        // A last change still in the grid would be missing from the stored sum, so it is posted
        // first. A row without a payment form is left out, as validaForma would refuse it.
        if (Q_Itens.active() && editando(&Q_Itens) &&
            !Q_Itens.field(QStringLiteral("CODIGO_FORMA_PAGAMENTO")).isNull())
            Q_Itens.post();
        completos = percentuaisCompletos();
    });
    // Both cases keep the window open, but the message about the sum appears only when the check
    // itself ran to its end.
    if (!ok || !completos) {
        event->ignore();
        if (ok)
            velta::showError(tr("Soma do percentual das parcelas não atingiu 100%"), this);
        // Puts the condition back into edit so the user can go on correcting it, provided there is
        // a current row and it is not already being edited.
        if (MainTable->active() && MainTable->recNo() >= 0 && !editando(MainTable))
            MainTable->edit();
        return;
    }
    TF_DetailGrid5::closeEvent(event);
}

void TF_CondicaoPagamentoCompraDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    traduz();
}

// Called at the end of the constructor and again on a change of language. The grid's columns are
// set anew because their captions are part of the column definitions.
void TF_CondicaoPagamentoCompraDetalhe::traduz()
{
    setWindowTitle(tr("Detalhes Condição Pagamento"));
    m_lblCodigo->setText(tr("Código"));
    m_lblDescricao->setText(tr("Descrição"));
    m_lblDesconto->setText(tr("Desconto"));
    m_lblFornecedor->setText(tr("Fornecedor"));
    m_lblParcelas->setText(tr("Parcelas"));
    btnIncluiItem->setText(tr("Inclui Itens Pedido"));
    btnExcluiItem->setText(tr("Exclui Itens Pedido"));
    SpB_FormaPagamento->setToolTip(tr("Forma Pagamento"));
    ui::Column data{.field = QStringLiteral("DATA"), .caption = tr("Data"), .width = 90,
                    .displayFormat = QStringLiteral("dd/MM/yyyy")};
    // The tick handler in the constructor finds this column by its field name, so moving it in the
    // list below does not break it.
    ui::Column adiantamento{.field = QStringLiteral("GERAR_ADIANTAMENTO"), .caption = tr("Gerar Adiantamento"),
                            .width = 120, .checkBox = true};
    // The description is read-only because it belongs to the payment form; it changes when another
    // form code is chosen.
    DBGrid_Parcelas->setDataSet(
        &Q_Itens, {{.field = QStringLiteral("CODIGO_FORMA_PAGAMENTO"), .caption = tr("Forma Pagamento"), .width = 100},
                   {.field = QStringLiteral("DESCRICAO_FORMA_PAGAMENTO"), .caption = tr("Descrição"), .width = 150,
                    .readOnly = true},
                   {.field = QStringLiteral("PERCENTUAL_PAGAMENTO"), .caption = tr("Percentual"), .width = 70,
                    .displayFormat = QStringLiteral(",0.00")},
                   data, adiantamento});
}
