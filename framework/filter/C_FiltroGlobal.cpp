/*
 * Turns the condition text and sort list the user composes into a new statement: the list's
 * initial SQL becomes the derived table X, followed by a where and an order by. Filtro is the way
 * in; it collects the query's own parameters, reads its columns, fills the field lists and then
 * shows the dialog or runs the OK step at once. executaOK translates the memo and the sort list,
 * sets ResultCommand and ParametersValues, and tries the statement on Query1 with a condition that
 * matches no row. SQL_MAINTABLE must be set before Filtro is called. The operator buttons merely
 * append text to the memo, which is parsed at OK.
 */
#include "framework/filter/C_FiltroGlobal.h"

#include "library/Abort.h"
#include "framework/filter/C_Filter.h"
#include "framework/filter/CondicaoFiltro.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/Reordenacao.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "db/db.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The leading blank belongs to the suffix: "nome desc" is a descending item, while a column called
// "codesc" does not end in it and stays whole.
const QString desc = QStringLiteral(" desc");

bool ehData(db::FieldType t)
{
    return t == db::FieldType::Date || t == db::FieldType::DateTime;
}

// The part of an item that names the column ("nome" of "nome desc").
QString nomeDoItem(const QString &item)
{
    // Case is ignored, so "nome DESC" loaded through SetOrdemSelecionada also gives "nome".
    return item.endsWith(desc, Qt::CaseInsensitive) ? item.left(item.size() - desc.size()) : item;
}

// The texts come out in row order, which for ListFieldOrderSelect is the sort priority.
QStringList itensDe(const QListWidget *lista)
{
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i)
        itens << lista->item(i)->text();
    return itens;
}

// Parameters left in the list query by an earlier filter of this dialog.
bool ehValorDeFiltro(const QString &nome)
{
    // Compiled once, on the first call. The anchors demand the prefix plus digits and nothing
    // else: "pValorFiltro12" matches, "pValorFiltro" and "pValorFiltro1x" do not, so such
    // parameters stay with the query.
    static const QRegularExpression re(
        QStringLiteral("^%1\\d+$").arg(QLatin1String(TF_FiltroGlobal::PrefixoValor)),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(nome).hasMatch();
}

// Two filters that differ only in their literals must not read as the same
// statement: list screens skip the reopen when the text is unchanged.
QString marcaDosValores(const QList<velta::filtro::Valor> &valores)
{
    // Type and text of each value enter the hash, closed by a zero byte. Without that byte the
    // boundary between one value and the next could blur and two different lists could feed the
    // same bytes.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const velta::filtro::Valor &v : valores) {
        hash.addData(QByteArray::number(int(v.tipo)));
        hash.addData(v.valor.toString().toUtf8());
        hash.addData(QByteArray(1, '\0'));
    }
    // Sixteen hex digits are enough to tell texts apart, and they cannot contain the characters
    // that would close the SQL comment they are put in.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

// The widgets must exist before they are connected, so the toolbar buttons and montaTela come
// before the first liga.
TF_FiltroGlobal::TF_FiltroGlobal(QWidget *parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowTitle(QStringLiteral("Filtro"));
    buildToolBar(70, false);
    buildOkCancel(B_OK, B_Cancela);
    montaTela();
    Query1 = std::make_unique<db::Query>(Database1());
    Query1->name = QStringLiteral("Query1");

    // Connects a signal of any signature to a method without arguments: the generic lambda
    // swallows what the signal sends. This lets itemDoubleClicked, which carries an item, share
    // B_adicionaClick with the button's clicked.
    const auto liga = [this](auto *emissor, auto sinal, void (TF_FiltroGlobal::*acao)()) {
        connect(emissor, sinal, this, velta::guard(this, [this, acao](auto &&...) { (this->*acao)(); }));
    };
    liga(B_OK, &QToolButton::clicked, &TF_FiltroGlobal::B_OKClick);
    liga(B_Cancela, &QToolButton::clicked, &TF_FiltroGlobal::B_CancelaClick);
    TFilter::EscPressiona(this, B_Cancela);
    liga(SpeedButton1, &QPushButton::clicked, &TF_FiltroGlobal::SpeedButton1Click);
    liga(SpeedButton2, &QPushButton::clicked, &TF_FiltroGlobal::SpeedButton2Click);
    liga(B_adiciona, &QPushButton::clicked, &TF_FiltroGlobal::B_adicionaClick);
    liga(B_Remove, &QPushButton::clicked, &TF_FiltroGlobal::B_RemoveClick);
    // The double-clicked row is also the current one, which is what B_adicionaClick and
    // B_RemoveClick read.
    liga(ListFieldOrder, &QListWidget::itemDoubleClicked, &TF_FiltroGlobal::B_adicionaClick);
    liga(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, &TF_FiltroGlobal::B_RemoveClick);

    struct Comparacao {
        QPushButton *botao;
        const char *operador, *titulo;
    };
    // One row for each comparison button. The lambdas take their own copies of operator and title,
    // because the array is gone when the constructor ends.
    const Comparacao comparacoes[] = {
        {B_Igual, "=", "Valor igual a"},
        {B_Diferente, "<>", "Diferente de"},
        {B_Menor, "<", "Menor que"},
        {B_Maior, ">", "Maior que"},
        {B_MenorIgual, "<=", "Menor ou igual a"},
        {B_MaiorIgual, ">=", "Maior ou igual a"},
    };
    for (const Comparacao &c : comparacoes)
        connect(c.botao, &QPushButton::clicked, this,
                velta::guard(this,
                             [this, op = QString::fromLatin1(c.operador),
                              titulo = QString::fromUtf8(c.titulo)](auto &&...) { comparacao(op, titulo); }));
    struct Semelhante {
        QPushButton *botao;
        const char *antes, *depois, *titulo;
    };
    // The two middle texts are the wildcards put before and after the typed value: "Ana" becomes
    // 'Ana%' for B_Iniciado, '%Ana%' for B_Contendo and '%Ana' for B_Finalizado.
    const Semelhante semelhantes[] = {
        {B_Iniciado, "", "%", "Iniciado por"},
        {B_Contendo, "%", "%", "Contendo"},
        {B_Finalizado, "%", "", "Finalizado por"},
    };
    for (const Semelhante &s : semelhantes)
        connect(s.botao, &QPushButton::clicked, this,
                velta::guard(this, [this, antes = QString::fromLatin1(s.antes),
                                    depois = QString::fromLatin1(s.depois),
                                    titulo = QString::fromUtf8(s.titulo)](auto &&...) {
                    semelhante(antes, depois, titulo);
                }));
    connect(B_Periodo, &QPushButton::clicked, this, velta::guard(this, [this](auto &&...) { periodo(); }));
    // The blanks around each text keep it apart from whatever already ends the memo and from what
    // is appended next.
    const std::pair<QPushButton *, const char *> juncoes[] = {
        {B_E, " AND "}, {B_OU, " OR "}, {B_AbreParenteses, " ( "}, {B_FechaParenteses, " ) "}};
    for (const auto &[botao, texto] : juncoes)
        connect(botao, &QPushButton::clicked, this,
                [this, t = QString::fromLatin1(texto)] { acrescenta(t); });
}

// Defined here because the header merely declares db::Query, and the unique_ptr needs the complete
// type to delete it.
TF_FiltroGlobal::~TF_FiltroGlobal() = default;

// The button is a child of GroupBox1, so the group box has to be created first. Auto-default is
// off so that Enter in the dialog does not press an operator.
QPushButton *TF_FiltroGlobal::botaoOperador(const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QPushButton(texto, GroupBox1);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus); // the memo keeps the focus and its cursor
    return b;
}

// Builds both tabs, without connecting anything. Parents own the widgets, so the member pointers
// are plain references that need no delete.
void TF_FiltroGlobal::montaTela()
{
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // Selection criterion
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Critério de Seleção"));
    ListFieldWhere = new QListWidget(TabSheet1);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new QPlainTextEdit(TabSheet1);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    SpeedButton1 = new QPushButton(QStringLiteral("&Limpar"), TabSheet1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("&Restaurar"), TabSheet1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    // Keeps Enter from clearing or restoring the memo.
    for (QPushButton *b : {SpeedButton1, SpeedButton2})
        b->setAutoDefault(false);

    GroupBox1 = new QGroupBox(QStringLiteral("Operadores"), TabSheet1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    B_Igual = botaoOperador("B_Igual", QStringLiteral("="), QStringLiteral("Igual"));
    B_Diferente = botaoOperador("B_Diferente", QStringLiteral("<>"), QStringLiteral("Diferente"));
    B_Menor = botaoOperador("B_Menor", QStringLiteral("<"), QStringLiteral("Menor"));
    B_Maior = botaoOperador("B_Maior", QStringLiteral(">"), QStringLiteral("Maior"));
    B_MenorIgual = botaoOperador("B_MenorIgual", QStringLiteral("<="), QStringLiteral("Menor ou Igual"));
    B_MaiorIgual = botaoOperador("B_MaiorIgual", QStringLiteral(">="), QStringLiteral("Maior ou Igual"));
    B_Iniciado = botaoOperador("B_Iniciado", QStringLiteral("Iniciado por"), QString());
    B_Contendo = botaoOperador("B_Contendo", QStringLiteral("Contendo"), QString());
    B_Finalizado = botaoOperador("B_Finalizado", QStringLiteral("Finalizado por"), QString());
    B_Periodo = botaoOperador("B_Periodo", QStringLiteral("Período"), QString());
    B_E = botaoOperador("B_E", QStringLiteral("E"), QString());
    B_OU = botaoOperador("B_OU", QStringLiteral("OU"), QString());
    B_AbreParenteses =
        botaoOperador("B_AbreParenteses", QStringLiteral("("), QStringLiteral("Abre Parênteses"));
    B_FechaParenteses =
        botaoOperador("B_FechaParenteses", QStringLiteral(")"), QStringLiteral("Fecha Parênteses"));
    auto *operadores = new QGridLayout(GroupBox1);
    // Mirrors the button layout on screen, row by row; a null entry leaves its cell empty. The
    // array holds pointers to const, while addWidget needs a writable widget, hence the cast
    // below.
    const QPushButton *const grade[4][4] = {
        {B_Igual, B_Diferente, B_E, B_OU},
        {B_Menor, B_Maior, B_AbreParenteses, B_FechaParenteses},
        {B_MenorIgual, B_MaiorIgual, B_Periodo, nullptr},
        {B_Iniciado, B_Contendo, B_Finalizado, nullptr},
    };
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 4; ++c)
            if (grade[l][c])
                operadores->addWidget(const_cast<QPushButton *>(grade[l][c]), l, c);

    auto *criterio = new QGridLayout(TabSheet1);
    criterio->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), TabSheet1), 0, 0);
    criterio->addWidget(new QLabel(QStringLiteral("Critério"), TabSheet1), 0, 1);
    // Spans grid rows 1 to 3, so the field list runs beside the memo, its two buttons and the
    // operator box.
    criterio->addWidget(ListFieldWhere, 1, 0, 3, 1);
    criterio->addWidget(MemoWhere, 1, 1);
    auto *botoesMemo = new QHBoxLayout;
    botoesMemo->addStretch(1);
    botoesMemo->addWidget(SpeedButton1);
    botoesMemo->addWidget(SpeedButton2);
    criterio->addLayout(botoesMemo, 2, 1);
    criterio->addWidget(GroupBox1, 3, 1);
    criterio->setColumnStretch(1, 1);

    // Sort order
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Classificação"));
    ListFieldOrder = new QListWidget(TabSheet2);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    // Sorting puts a field returned by B_RemoveClick back in its alphabetical place. The list of
    // chosen fields is left unsorted, since its order has a meaning.
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new QListWidget(TabSheet2);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    B_adiciona = new QPushButton(QStringLiteral("&Adiciona >>"), TabSheet2);
    B_adiciona->setObjectName(QStringLiteral("B_adiciona"));
    B_Remove = new QPushButton(QStringLiteral("<< &Remove"), TabSheet2);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    for (QPushButton *b : {B_adiciona, B_Remove})
        b->setAutoDefault(false);
    ckDesc = new QCheckBox(QStringLiteral("Decrescente"), TabSheet2);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    auto *ordem = new QGridLayout(TabSheet2);
    ordem->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), TabSheet2), 0, 0);
    ordem->addWidget(new QLabel(QStringLiteral("Classificar por"), TabSheet2), 0, 2);
    ordem->addWidget(ListFieldOrder, 1, 0);
    auto *meio = new QVBoxLayout;
    meio->addStretch(1);
    meio->addWidget(B_adiciona);
    meio->addWidget(B_Remove);
    meio->addWidget(ckDesc);
    meio->addStretch(1);
    ordem->addLayout(meio, 1, 1);
    ordem->addWidget(ListFieldOrderSelect, 1, 2);

    resize(640, 420);
}

// Fills m_nomes and m_tipos in step: the same index means the same column, and executaOK and
// formataValor rely on that. MTable and m_parametrosQuery must be set before the call.
void TF_FiltroGlobal::leColunas()
{
    m_nomes.clear();
    m_tipos.clear();
    db::Query *fonte = MTable;
    if (!MTable->active()) {
        // Closed after a failed reopen: the wrapped statement tells the columns.
        Query1->setSql(QStringLiteral("SELECT * FROM ( %1\n) X where 1 = 0").arg(SQL_MAINTABLE));
        // The wrapped statement still holds the query's own placeholders, so they need their
        // values before the open.
        AplicaParametros(*Query1, m_parametrosQuery);
        Query1->open();
        fonte = Query1.get();
    }
    for (int i = 0; i < fonte->fieldCount(); ++i) {
        m_nomes << fonte->field(i).name();
        m_tipos << fonte->field(i).type();
    }
    // Comes after the loop because fonte may point to Query1, whose fields are read there.
    Query1->close();
}

// Each call starts afresh from the query's present parameters and columns, but the memo and the
// chosen sort fields survive from the call before.
QString TF_FiltroGlobal::Filtro(db::Query &query, bool hidden)
{
    MTable = &query;
    // Only the query's own parameters are kept. Values named by an earlier filter are left out,
    // since executaOK adds the new ones and the old would otherwise pile up.
    m_parametrosQuery.clear();
    db::Params &params = query.params();
    for (int i = 0; i < params.count(); ++i)
        if (!ehValorDeFiltro(params.at(i).name()))
            m_parametrosQuery.append({params.at(i).value(), params.at(i).name(), params.at(i).type()});
    // Until executaOK appends the literals, the public list holds the query's own parameters
    // alone.
    ParametersValues = m_parametrosQuery;
    ParametersCount = int(ParametersValues.size());

    leColunas();
    ListFieldWhere->clear();
    ListFieldWhere->addItems(m_nomes);
    // Chosen fields are compared by bare name and without case, so "NOME desc" in the sort list
    // keeps "nome" out of the available ones.
    QStringList escolhidas;
    for (const QString &item : itensDe(ListFieldOrderSelect))
        escolhidas << nomeDoItem(item).trimmed();
    ListFieldOrder->clear();
    for (const QString &nome : std::as_const(m_nomes))
        if (!escolhidas.contains(nome, Qt::CaseInsensitive))
            ListFieldOrder->addItem(nome);
    // The memo as it stood when the dialog was opened; SpeedButton2Click puts it back.
    StrWhere = MemoWhere->toPlainText();

    // A refused criterion leaves executaOK through abortAction, so this return is reached after a
    // successful trial.
    if (hidden) {
        executaOK();
        return ResultCommand;
    }
    return exec() == QDialog::Accepted ? ResultCommand : query.sqlText();
}

// Translates, composes, then tries. ResultCommand and ParametersValues are filled before the
// trial, so they count as accepted once this method has returned normally; every failure leaves
// through erroNoFiltro.
void TF_FiltroGlobal::executaOK()
{
    using namespace velta::filtro;
    QList<Coluna> colunas;
    for (int i = 0; i < m_nomes.size(); ++i)
        colunas.append({m_nomes[i], m_tipos[i]});

    // The prefix passed here is the one ehValorDeFiltro recognises, which is how the next call
    // tells these parameters from the query's own.
    const Traducao criterio =
        traduzCriterio(MemoWhere->toPlainText(), colunas, QString::fromLatin1(PrefixoValor));
    if (!criterio.ok())
        erroNoFiltro(criterio.erro);
    const Traducao ordem = traduzOrdem(itensDe(ListFieldOrderSelect), colunas);
    if (!ordem.ok())
        erroNoFiltro(ordem.erro);

    // With literals turned into parameters, nome = 'A' and nome = 'B' give the same SQL text; the
    // marker makes the two statements differ.
    QString memo = criterio.sql;
    if (!criterio.valores.isEmpty())
        memo += QStringLiteral(" /* %1 */").arg(marcaDosValores(criterio.valores));
    const QString extra = CONDICAO_EXTRA.trimmed();
    // Each part gets its own parentheses so that an OR stays inside it: "a OR b" with the extra
    // condition "c" gives "(a OR b) AND (c)", not "a OR (b AND c)". If both parts are empty, no
    // where is written.
    QString condicao;
    if (!memo.isEmpty() && !extra.isEmpty())
        condicao = QStringLiteral("(%1) AND (%2)").arg(memo, extra);
    else if (!memo.isEmpty())
        condicao = QStringLiteral("(%1)").arg(memo);
    else if (!extra.isEmpty())
        condicao = QStringLiteral("(%1)").arg(extra);
    const QString ordemSql =
        ordem.sql.isEmpty() ? QString() : QStringLiteral("/* Clausula ORDER BY */ order by ") + ordem.sql;

    // A line comment at the end of the initial statement must not swallow the wrapper.
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE +
                         (SQL_MAINTABLE.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n")) +
                         QStringLiteral(") X");
    // The same statement as ResultCommand plus a condition that is false for every row: the server
    // checks syntax, columns and values but returns nothing. The criterion is already in
    // parentheses, so the added "and" applies to the whole of it.
    const QString teste =
        base +
        (condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                            : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0")) +
        ordemSql;
    ResultCommand = base + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordemSql;

    // Rebuilt from the query's own parameters each time, so pressing OK again after an error does
    // not add the literals twice.
    ParametersValues = m_parametrosQuery;
    for (const Valor &v : criterio.valores)
        ParametersValues.append({v.valor, v.nome, v.tipo});
    ParametersCount = int(ParametersValues.size());

    try {
        Query1->setSql(teste);
        AplicaParametros(*Query1, ParametersValues);
        Query1->open();
        Query1->close();
    } catch (const db::Error &e) {
        // The close comes first because erroNoFiltro does not return.
        Query1->close();
        erroNoFiltro(e.message());
    }
}

// Reports and then ends the action. Callers count on it not returning: executaOK goes on to use
// criterio.sql without an else.
void TF_FiltroGlobal::erroNoFiltro(const QString &texto)
{
    velta::showError(
        QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r") + texto,
        this);
    velta::abortAction();
}

// Matching by name lets one list serve statements with different placeholders: an entry the
// statement lacks is skipped, and a parameter without an entry keeps what it had.
void TF_FiltroGlobal::AplicaParametros(db::Query &query, const QList<ParametroFiltro> &valores)
{
    for (const ParametroFiltro &v : valores)
        if (db::Param *p = query.params().find(v.nome)) {
            p->setType(v.tipo);
            p->setValue(v.valor);
        }
}

void TF_FiltroGlobal::B_OKClick()
{
    // If the criterion is refused the action ends here, accept is not reached and the dialog stays
    // open for a correction.
    executaOK();
    accept();
}

void TF_FiltroGlobal::B_CancelaClick()
{
    // Filtro then hands back the query's present text, not ResultCommand.
    reject();
}

void TF_FiltroGlobal::SpeedButton1Click()
{
    MemoWhere->clear();
}

void TF_FiltroGlobal::SpeedButton2Click()
{
    MemoWhere->setPlainText(StrWhere);
}

void TF_FiltroGlobal::B_adicionaClick()
{
    QListWidgetItem *item = ListFieldOrder->currentItem();
    if (!item)
        return;
    // The name is copied before the item goes. takeItem passes ownership to the caller, so the
    // item has to be deleted here.
    const QString nome = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    // With ckDesc ticked "nome" is listed as "nome desc", the form nomeDoItem and traduzOrdem are
    // given.
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? nome + desc : nome);
}

void TF_FiltroGlobal::B_RemoveClick()
{
    QListWidgetItem *item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    // The suffix is dropped, so a field returns to the available list under its bare name.
    const QString nome = nomeDoItem(item->text());
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(nome);
}

QString TF_FiltroGlobal::OrdemSelecionada() const
{
    return velta::filtro::commaText(itensDe(ListFieldOrderSelect));
}

// Replaces the chosen fields but leaves ListFieldOrder as it is; Filtro takes them out of the
// available fields, so the order should be set before it is called.
void TF_FiltroGlobal::SetOrdemSelecionada(const QString &commaText)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(velta::filtro::fromCommaText(commaText));
}

QString TF_FiltroGlobal::campoSelecionado() const
{
    const QListWidgetItem *item = ListFieldWhere->currentItem();
    // A list can have a current item that is not selected; both are required, otherwise the answer
    // is empty and callers treat it as no field.
    return item && item->isSelected() ? item->text() : QString();
}

// Cancelling and confirming an empty box both give an empty text, so callers cannot tell them
// apart.
QString TF_FiltroGlobal::pedeValor(const QString &titulo)
{
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("InputBox"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(titulo);
    caixa.setOkButtonText(QStringLiteral("OK"));
    caixa.setCancelButtonText(QStringLiteral("Cancela"));
    return caixa.exec() == QDialog::Accepted ? caixa.textValue() : QString();
}

// Writes the value as a literal for the memo, in the form the column's type asks for. It returns
// false just for an invalid date, which it has reported by then; saida is left untouched.
bool TF_FiltroGlobal::formataValor(const QString &campo, const QString &valor, QString &saida)
{
    const int i = m_nomes.indexOf(campo);
    // A name that is not among the columns is treated as text and gets quotes.
    const db::FieldType tipo = i >= 0 ? m_tipos[i] : db::FieldType::String;
    if (tipo == db::FieldType::String) {
        QString v = valor;
        // A quote inside the text is doubled so that it does not end the literal: d'agua becomes
        // 'd''agua'.
        v.replace(QLatin1Char('\''), QLatin1String("''"));
        saida = QLatin1Char('\'') + v + QLatin1Char('\'');
    } else if (ehData(tipo)) {
        // Day and month must form a real date: 31/02/2024 is refused.
        const QDate d = QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            velta::showError(QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"), this);
            return false;
        }
        saida = QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(d.toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        // Other types go in as typed, without quotes; whether the text is a proper value is
        // decided at OK.
        saida = valor;
    }
    return true;
}

// The text goes to the end of the memo wherever the cursor stood, and the cursor follows it.
// Inserting through a cursor, unlike setPlainText, keeps the memo's undo history.
void TF_FiltroGlobal::acrescenta(const QString &texto)
{
    QTextCursor cursor = MemoWhere->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(texto);
    MemoWhere->setTextCursor(cursor);
}

// Asks for the value first and looks at the field afterwards; an empty value ends quietly. For a
// text field, "=" and "Ana" append the quoted field name followed by = 'Ana'.
void TF_FiltroGlobal::comparacao(const QString &operador, const QString &titulo)
{
    const QString valor = pedeValor(titulo);
    if (valor.isEmpty())
        return;
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        velta::showError(QStringLiteral("Selecione um campo disponível!"), this);
        return;
    }
    QString texto;
    if (formataValor(campo, valor, texto))
        acrescenta(QStringLiteral(" %1 %2 %3").arg(velta::CampoCitado(campo), operador, texto));
}

// Unlike comparacao, the field is checked before the value is asked for, and a missing one is
// raised as an exception. The value is written as text whatever the column's type.
void TF_FiltroGlobal::semelhante(const QString &antes, const QString &depois, const QString &titulo)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty())
        throw velta::Error(QStringLiteral("Nenhum campo foi selecionado !"));
    QString valor = pedeValor(titulo).trimmed();
    if (valor.isEmpty())
        return;
    valor.replace(QLatin1Char('\''), QLatin1String("''"));
    // The four texts go in with a single arg call, which replaces the marks in one pass. With
    // chained calls, "Contendo" and the value 10 would produce %10%, and its start would be read
    // as another mark.
    acrescenta(QStringLiteral(" %1 like '%2%3%4'").arg(velta::CampoCitado(campo), antes, valor, depois));
}

void TF_FiltroGlobal::periodo()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        velta::showError(QStringLiteral("Selecione um campo disponível!"), this);
        return;
    }
    QString inicio, fim;
    if (!formataValor(campo, pedeValor(QStringLiteral("Valor Inicial")), inicio))
        return;
    if (!formataValor(campo, pedeValor(QStringLiteral("Valor Final")), fim))
        return;
    // BETWEEN includes both ends, and the bounds keep the order in which they were typed: 10 and
    // 20 on a numeric field append BETWEEN 10 AND 20.
    acrescenta(QStringLiteral(" %1 BETWEEN %2 AND %3").arg(velta::CampoCitado(campo), inicio, fim));
}
