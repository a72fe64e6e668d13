/*
 * Sends the approved purchase orders of one process to their suppliers, on paper or by e-mail,
 * from a grid where the user picks rows and formats. AbreFornecedores fills the grid;
 * b_EnviarClick then splits the ticked rows into two key lists that the shared report reads back,
 * one for e-mail and one for print. E-mail rows go one at a time through enviaPorEmail, which
 * renders the PDF, and EnviaEmailOrdemCompra, which queues the message with its attachments.
 * Printed rows go together to a preview. The helpers called along the way read the current row of
 * Q_Fornecedor, so its cursor must stay put during a sending.
 */
#include "purchasing/quotation/U_CotacaoCompraEnviarOrdemCompra.h"

#include "framework/forms/ToolBar.h"
#include "framework/notify/NotifyRules.h"
#include "framework/notify/U_Notify.h"
#include "framework/print/U_Preview.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/PrivateFiles.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <set>

namespace {

// Must stay equal to the text the CASE in kSqlFornecedor yields and to the first combo item of the
// grid. Sending compares against this one value: a row with any other format, 'Web' included,
// takes the e-mail path.
const QString kImpresso = QStringLiteral("Impresso");

// The approved orders of the process, one per supplier. An order sent
// before starts unticked; the format is the one the participant's proposal
// went by, else the supplier's way of receiving proposals.
const char *const kSqlFornecedor = R"SQL(SELECT /*PRG#7131*/ F.CODIGO_FORNECEDOR,
       coalesce(nullif(F.NOME_FANTASIA, ''), F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,
       F.E_MAIL E_MAIL_FORNECEDOR, F.NOME_VENDEDOR, F.ID_ENTIDADE,
       CASE coalesce(nullif(CF.FORMATO_ENVIO, ''), CASE WHEN F.FORMA_ENVIO_COTACAO = 'F' THEN 'I' ELSE 'E' END)
         WHEN 'I' THEN 'Impresso' WHEN 'E' THEN 'E-Mail' ELSE 'Web' END FORMA_ENVIO,
       CASE WHEN O.ENVIADA = 1 THEN 0 ELSE 1 END ENVIAR_ORDEM,
       O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA,
       O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA ORDEM_COMPRA_FORNECEDOR
  FROM VELTA_MAT.ORDEM_COMPRA O
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
  LEFT JOIN VELTA_MAT.COTACAO_COMPRA C ON C.ANO_PROCESSO = O.ANO_PROCESSO AND C.NUMERO_PROCESSO = O.NUMERO_PROCESSO
  LEFT JOIN VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF
    ON CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
 WHERE O.ANO_PROCESSO = :ano_processo AND O.NUMERO_PROCESSO = :numero_processo AND O.APROVADO = 'S'
 ORDER BY O.NUMERO_ORDEM_COMPRA)SQL";

// The order process's default sender first, then the user's own addresses.
const char *const kSqlRemetente = R"SQL(SELECT X.REMETENTE_DEFAULT FROM (
  SELECT 1 ORDEM, 0 ID, P.REMETENTE_DEFAULT
    FROM VELTA.PROCESSO_NOTIFICACAO P
   WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO
  UNION ALL
  SELECT 2 ORDEM, M.ID_ENTIDADE_EMAIL, M.EMAIL
    FROM VELTA_VEN.ENTIDADE_EMAIL M
    JOIN VELTA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = M.ID_ENTIDADE
   WHERE trim(F.USERNAME) = :USUARIO) X
 ORDER BY X.ORDEM, X.ID)SQL";

// The mail data of the row's order: its key as the notification's, the
// company's purchase-order template (of notification process 2) and limit.
const char *const kSqlDadosEmail = R"SQL(SELECT /*PRG#7131*/
       O.ANO_ORDEM_COMPRA::text || O.NUMERO_ORDEM_COMPRA::text ID_ORDEM_COMPRA,
       PM.ID_AUTO_TEXTO_ORDEM_COMPRA, AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT, F.ID_ENTIDADE,
       F.RAZAO_SOCIAL, F.CGC CLIENTE_CNPJ, PN.ID_PROCESSO_NOTIFICACAO, E.CODIGO_EMPRESA,
       coalesce(E.CGC, E.CNPJ) EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, E.ENDERECO EMPRESA_ENDERECO,
       E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE, PM.TAMANHO_MAXIMO_ANEXO
  FROM VELTA_MAT.ORDEM_COMPRA O
  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR
  JOIN VELTA_MAT.PARAMETRO_MATERIAIS PM ON PM.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)
  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PM.CODIGO_EMPRESA
  JOIN VELTA.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = PM.ID_AUTO_TEXTO_ORDEM_COMPRA
  JOIN VELTA.PROCESSO_NOTIFICACAO PN
    ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO AND PN.ID_PROCESSO_NOTIFICACAO = 2
 WHERE O.ANO_PROCESSO = CAST(:ANO_PROCESSO AS numeric) AND O.NUMERO_PROCESSO = CAST(:NUMERO_PROCESSO AS numeric)
   AND O.ANO_ORDEM_COMPRA = CAST(:ANO_ORDEM_COMPRA AS numeric)
   AND O.NUMERO_ORDEM_COMPRA = CAST(:NUMERO_ORDEM_COMPRA AS numeric)
   AND F.ID_ENTIDADE = CAST(:ID_ENTIDADE AS numeric) AND O.APROVADO = 'S')SQL";

// Purchase addresses of the entity (an address without type counts as one).
const char *const kSqlEntidade = R"SQL(SELECT coalesce(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) CODIGO_ENTIDADE,
       coalesce(E.NOME, E.RAZAO_SOCIAL) NOME, M.EMAIL, coalesce(M.TIPO_MAIL, 'CP') TIPO_MAIL
  FROM VELTA_VEN.ENTIDADE E
  LEFT JOIN VELTA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE E.ID_ENTIDADE = CAST(:id_entidade AS numeric) AND coalesce(M.TIPO_MAIL, 'CP') = 'CP'
 ORDER BY M.ID_ENTIDADE_EMAIL)SQL";

// The documents meant for suppliers of this process's requests (year and
// number of the process) whose material is on the order being sent.
const char *const kSqlAnexos = R"SQL(SELECT /*PRG#7131*/ A.ID_SOLICITACAO_COMPRA_ANEXOS, A.ANO_SOLICITACAO,
       A.NUMERO_SOLICITACAO, A.NOME_ARQUIVO, A.OBSERVACAO, A.ANEXO, A.ENVIAR_FORNECEDOR, A.USUARIO, A.DATA,
       S.NUMERO_PROCESSO
  FROM VELTA_MAT.SOLICITACAO_COMPRA_ANEXOS A
  JOIN VELTA_MAT.SOLICITACAO_COMPRA S
    ON S.ANO_SOLICITACAO = A.ANO_SOLICITACAO AND S.NUMERO_SOLICITACAO = A.NUMERO_SOLICITACAO
 WHERE A.ENVIAR_FORNECEDOR = 1
   AND S.ANO_PROCESSO = CAST(:ano_processo AS numeric) AND S.NUMERO_PROCESSO = CAST(:numero_processo AS numeric)
   AND S.CODIGO_MATERIAL IN (SELECT I.CODIGO_MATERIAL FROM VELTA_MAT.ITEM_COMPRA I
                              WHERE I.ANO_ORDEM_COMPRA = CAST(:ano_ordem_compra AS numeric)
                                AND I.NUMERO_ORDEM_COMPRA = CAST(:numero_ordem_compra AS numeric))
 ORDER BY A.ANO_SOLICITACAO, A.NUMERO_SOLICITACAO, A.ID_SOLICITACAO_COMPRA_ANEXOS)SQL";

// The statement is a SELECT run for the effect of the function. The notification id is null when
// the order went out on paper.
const char *const kMarcaEnviada = "SELECT PKG_ORDEM_COMPRA.MARCAR_ENVIADA(:ano, :numero, :id_notificacao)";

// The files of one e-mail, removed once the message holds their bytes.
class ArquivosTemporarios {
public:
    // Has to be declared: the deleted copy constructor below suppresses the implicit default one.
    ArquivosTemporarios() = default;
    // A copy would hold the same paths, and the first of the two to die would delete files the
    // other still needs.
    ArquivosTemporarios(const ArquivosTemporarios &) = delete;
    ArquivosTemporarios &operator=(const ArquivosTemporarios &) = delete;
    // Runs on whichever return ends the owner's scope, so refusals after the files were written
    // clean up as well.
    ~ArquivosTemporarios()
    {
        // The file goes first because rmdir only removes an empty directory. Results are ignored:
        // a file that cannot be removed leaves its directory behind without raising an error.
        for (const QString &caminho : m_caminhos) {
            QFile::remove(caminho);
            QDir().rmdir(QFileInfo(caminho).absolutePath());
        }
    }
    // Writes the bytes to disk and returns the path actually used, which is also remembered for
    // the destructor. The path is valid only as long as this object lives.
    QString grava(const QString &nome, const QByteArray &conteudo)
    {
        m_caminhos << velta::PrivateFiles::write(nome, conteudo);
        return m_caminhos.last();
    }

private:
    QStringList m_caminhos;
};

// Works on the connection it is given, so the mark belongs to whatever transaction the caller has
// open there: the queueing one for e-mail, the one in PreviaOrdens::Imprime for paper.
void marcaEnviada(db::Database &banco, double ano, double numero, const QVariant &idNotificacao)
{
    db::Params p;
    p[QStringLiteral("ano")].setAsFloat(ano);
    p[QStringLiteral("numero")].setAsFloat(numero);
    if (idNotificacao.isNull())
        p[QStringLiteral("id_notificacao")].clear();
    else
        p[QStringLiteral("id_notificacao")].setAsFloat(idNotificacao.toDouble());
    banco.exec(QLatin1String(kMarcaEnviada), p);
}

// The preview of the printed orders: printing (or printing to a file)
// marks the orders whose pages went out as sent.
class PreviaOrdens : public TF_Preview {
public:
    // Keeps only a reference to the report, which must outlive the preview.
    PreviaOrdens(TRelatorioOrdemCompra &relatorio, QWidget *parent) : TF_Preview(parent), m_relatorio(relatorio)
    {
    }

    // Wraps the base printing with a callback that collects the orders printed, and marks them
    // only after the base call has returned. Opening and closing the preview without printing
    // therefore marks nothing.
    void Imprime(QPrinter &impressora) override
    {
        std::vector<std::pair<double, double>> impressas;
        // The callback holds a reference to a local vector, so it has to be detached from the
        // report before this method ends, on the normal path and on the exception path.
        m_relatorio.ordemImpressa = [&impressas](double ano, double numero) {
            impressas.emplace_back(ano, numero);
        };
        m_relatorio.coletando = true;
        try {
            TF_Preview::Imprime(impressora);
        } catch (...) {
            // The report belongs to the form and is used again, so its state is restored before
            // the exception goes on. Since the marking below is then skipped, a print run that
            // throws marks no order.
            m_relatorio.coletando = false;
            m_relatorio.ordemImpressa = nullptr;
            throw;
        }
        m_relatorio.coletando = false;
        m_relatorio.ordemImpressa = nullptr;
        // The report may name an order more than once. If (2024, 15) is reported twice, the second
        // insert returns false and the order is marked a single time.
        std::set<std::pair<double, double>> marcadas;
        // One commit covers the marks of the whole print run, so they are stored together.
        db::Transaction tx{Database1()};
        for (const auto &ordem : impressas)
            if (marcadas.insert(ordem).second)
                marcaEnviada(Database1(), ordem.first, ordem.second, QVariant());
        tx.commit();
    }

private:
    TRelatorioOrdemCompra &m_relatorio;
};

} // namespace

// Keeps a reference to the caller's company query, which must outlive the dialog; enviaPorEmail
// closes and reopens it with its own parameter. The supplier list is not opened here:
// AbreFornecedores does that.
TF_CotacaoCompraEnviarOrdemCompra::TF_CotacaoCompraEnviarOrdemCompra(const Processo &processo,
                                                                     db::Query &dadosEmpresa, QWidget *parent)
    : TF_Single_Form5(parent), Q_Fornecedor(Database1()), qryRemetente(Database1()), qryDadosEmail(Database1()),
      qryEntidade(Database1()), qryAnexos(Database1()), m_processo(processo), m_dadosEmpresa(dadosEmpresa)
{
    setObjectName(QStringLiteral("F_CotacaoCompraEnviarOrdemCompra"));
    Q_Fornecedor.name = QStringLiteral("Q_Fornecedor");
    Q_Fornecedor.setSql(QString::fromUtf8(kSqlFornecedor));
    // Ticks and formats are the user's choice for this sending only.
    Q_Fornecedor.cachedUpdates = true;
    qryRemetente.name = QStringLiteral("qryRemetente");
    qryRemetente.setSql(QString::fromUtf8(kSqlRemetente));
    qryDadosEmail.name = QStringLiteral("qryDadosEmail");
    qryDadosEmail.setSql(QString::fromUtf8(kSqlDadosEmail));
    qryEntidade.name = QStringLiteral("qryEntidade");
    qryEntidade.setSql(QString::fromUtf8(kSqlEntidade));
    qryAnexos.name = QStringLiteral("qryAnexos");
    qryAnexos.setSql(QString::fromUtf8(kSqlAnexos));
    // The order matters: montaTela creates the widgets and actions, and traduz writes through
    // their pointers and ties the grid to Q_Fornecedor.
    montaTela();
    traduz();
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the grid
// would outlive Q_Fornecedor, the data set it shows, so it is deleted first by hand.
TF_CotacaoCompraEnviarOrdemCompra::~TF_CotacaoCompraEnviarOrdemCompra()
{
    delete DBTVFornecedor;
    DBTVFornecedor = nullptr;
}

// Creates the controls without any visible text; the captions and grid columns come from traduz,
// so that a language change can redo them without rebuilding the screen.
void TF_CotacaoCompraEnviarOrdemCompra::montaTela()
{
    resize(720, 420);
    ToolBar1->addDivider();
    b_Enviar = ToolBar1->addButton(QStringLiteral("b_Enviar"));
    b_SelecionarTodos = ToolBar1->addButton(QStringLiteral("b_SelecionarTodos"));
    connect(b_Enviar, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { b_EnviarClick(); }));
    connect(b_SelecionarTodos, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { b_SelecionarTodosClick(); }));

    // Builds a menu entry that stands for a toolbar button. It is inserted before the exit entry
    // and also added to the window itself, so the shortcut works while the popup menu is closed.
    auto item = [this](const char *nome, QToolButton *botao, const QKeySequence &atalho) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WindowShortcut);
        PopupMenu3->insertAction(Sair1, a);
        addAction(a);
        // Goes through the button's click and not straight to the handler, so menu, shortcut and
        // button share one guarded path and a disabled button blocks all three.
        connect(a, &QAction::triggered, botao, [botao] {
            if (botao->isEnabled())
                botao->click();
        });
        return a;
    };
    Enviar1 = item("Enviar1", b_Enviar, QKeySequence(Qt::CTRL | Qt::Key_E));
    SelecionarTodos1 = item("SelecionarTodos1", b_SelecionarTodos, QKeySequence(Qt::CTRL | Qt::Key_L));

    auto *grade = new QGridLayout(clientArea());
    grade->setContentsMargins(8, 8, 8, 8);
    lblRemetente = new QLabel(clientArea());
    lblRemetente->setObjectName(QStringLiteral("lblRemetente"));
    cmbRemetente = new QComboBox(clientArea());
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    cmbRemetente->setMinimumWidth(320);
    lblRemetente->setBuddy(cmbRemetente);
    grade->addWidget(lblRemetente, 0, 0);
    grade->addWidget(cmbRemetente, 0, 1);
    // The empty third column takes the spare width, which keeps the sender combo next to its
    // label, while the grid below spans all three columns.
    grade->setColumnStretch(2, 1);
    DBTVFornecedor = new ui::DataGrid(clientArea());
    DBTVFornecedor->setObjectName(QStringLiteral("DBTVFornecedor"));
    grade->addWidget(DBTVFornecedor, 1, 0, 1, 3);
    grade->setRowStretch(1, 1);
}

void TF_CotacaoCompraEnviarOrdemCompra::retranslateUi()
{
    // The base goes first, so the texts traduz gives to the inherited exit button and menu entry
    // are the ones that remain.
    TF_Single_Form5::retranslateUi();
    traduz();
}

// Runs from the constructor and again from retranslateUi, so everything in it must bear
// repetition; the columns are built anew and handed to the grid on each run.
void TF_CotacaoCompraEnviarOrdemCompra::traduz()
{
    setWindowTitle(tr("Enviar Orden(s) de Compra"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
    b_Enviar->setText(tr("&Enviar"));
    b_Enviar->setToolTip(tr("Enviar a(s) orden(s) de compra"));
    b_SelecionarTodos->setText(tr("Se&lecionar Todos"));
    b_SelecionarTodos->setToolTip(tr("Selecionar todos os fornecedores"));
    Enviar1->setText(tr("&Enviar"));
    SelecionarTodos1->setText(tr("Se&lecionar Todos"));
    lblRemetente->setText(tr("Remetente"));
    // The width is the larger of the toolbar's common button width and the caption plus 16 pixels.
    // The ampersand is taken out first because it only marks the shortcut letter and is not drawn.
    // With a caption of 90 pixels and a common width of 75, the button gets 106.
    b_SelecionarTodos->setFixedWidth(std::max(ToolBar1->buttonWidth(),
                                              b_SelecionarTodos->fontMetrics().horizontalAdvance(
                                                  b_SelecionarTodos->text().remove(QLatin1Char('&'))) + 16));

    std::vector<ui::Column> colunas(4);
    colunas[0].field = QStringLiteral("CODIGO_FORNECEDOR");
    colunas[0].caption = tr("Código");
    // Code and name identify the supplier and are locked; only the format and the tick are left
    // open to the user.
    colunas[0].readOnly = true;
    colunas[0].width = 70;
    colunas[0].displayFormat = QStringLiteral("0");
    colunas[1].field = QStringLiteral("RAZAO_SOCIAL_FORNECEDOR");
    colunas[1].caption = tr("Fornecedor");
    colunas[1].readOnly = true;
    colunas[1].width = 330;
    colunas[2].field = QStringLiteral("FORMA_ENVIO");
    colunas[2].caption = tr("Formato Envio");
    colunas[2].editor = ui::Editor::ComboBox;
    // These texts are deliberately outside tr(): they are data, compared with the values of the
    // query and with kImpresso, and a translated item would no longer match.
    colunas[2].items = {kImpresso, QStringLiteral("E-Mail"), QStringLiteral("Web")};
    colunas[2].width = 120;
    colunas[3].field = QStringLiteral("ENVIAR_ORDEM");
    colunas[3].caption = tr("Enviar");
    colunas[3].checkBox = true;
    colunas[3].width = 60;
    DBTVFornecedor->setDataSet(&Q_Fornecedor, std::move(colunas));
}

// Must run before there are rows to send. Reopening takes the ticks from the database again, where
// an order already marked as sent comes back unticked.
void TF_CotacaoCompraEnviarOrdemCompra::AbreFornecedores()
{
    Q_Fornecedor.close();
    Q_Fornecedor.param(QStringLiteral("ano_processo")).setValue(m_processo.ano);
    Q_Fornecedor.param(QStringLiteral("numero_processo")).setValue(m_processo.numero);
    Q_Fornecedor.open();
}

// Reloads the senders on each show, so a sender picked earlier is replaced by the first of the
// list, which the query orders to be the default of the notification process.
void TF_CotacaoCompraEnviarOrdemCompra::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    qryRemetente.close();
    // The same process number is fixed in the join of kSqlDadosEmail; the two have to change
    // together, or the sender offered would belong to another process than the template.
    qryRemetente.param(QStringLiteral("ID_PROCESSO")).setAsInteger(2);
    // Trimmed here because the query trims the stored user name as well; blanks on one side only
    // would make the user's own addresses disappear from the list.
    qryRemetente.param(QStringLiteral("USUARIO")).setAsString(UsuarioAtual().trimmed());
    qryRemetente.open();
    cmbRemetente->clear();
    for (qryRemetente.first(); !qryRemetente.eof(); qryRemetente.next())
        cmbRemetente->addItem(qryRemetente.field(0).asString());
    // Index -1 means no selection. The current text is then empty, and EnviaEmailOrdemCompra
    // refuses to send.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);
}

// The attachment query stays open after the last e-mail and its rows carry whole documents, so it
// is closed along with the window.
void TF_CotacaoCompraEnviarOrdemCompra::closeEvent(QCloseEvent *event)
{
    qryAnexos.close();
    TF_Single_Form5::closeEvent(event);
}

// Brings a change still in progress into the data set before it is walked. First the open cell
// editor hands over its value, then it is closed, then the row is posted. Without this, a tick or
// format just changed could be missed by the loops that follow.
void TF_CotacaoCompraEnviarOrdemCompra::postaGrade()
{
    if (DBTVFornecedor->isEditing()) {
        if (QWidget *editor = DBTVFornecedor->indexWidget(DBTVFornecedor->currentIndex())) {
            emit DBTVFornecedor->itemDelegate()->commitData(editor);
            emit DBTVFornecedor->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    if (Q_Fornecedor.state() == db::State::Edit || Q_Fornecedor.state() == db::State::Insert)
        Q_Fornecedor.post();
}

// Ticks all rows, including orders sent before, which the query had left unticked; these will be
// sent again unless the user unticks them.
void TF_CotacaoCompraEnviarOrdemCompra::b_SelecionarTodosClick()
{
    postaGrade();
    // The walk leaves the cursor at the end, so the user's row is remembered and restored
    // afterwards. A negative position means there was no current row to go back to.
    const int atual = Q_Fornecedor.recNo();
    for (Q_Fornecedor.first(); !Q_Fornecedor.eof(); Q_Fornecedor.next()) {
        Q_Fornecedor.edit();
        Q_Fornecedor.field(QStringLiteral("ENVIAR_ORDEM")).setValue(1);
        Q_Fornecedor.post();
    }
    if (atual >= 0)
        Q_Fornecedor.setRecNo(atual);
}

// Gives an empty string when the company query is closed, has no row or lacks the field, so a
// missing company datum leaves its mail tag blank and does not stop the sending.
QString TF_CotacaoCompraEnviarOrdemCompra::dado(const char *campo) const
{
    if (!m_dadosEmpresa.active() || m_dadosEmpresa.isEmpty())
        return {};
    const db::Field *f = m_dadosEmpresa.findField(QLatin1String(campo));
    return f ? f->asString() : QString();
}

// Walks the rows twice. The first pass only sorts the ticked orders into the two key lists, so
// nothing goes out before it is known that something is ticked and the user has confirmed the
// e-mails; the second pass sends them.
void TF_CotacaoCompraEnviarOrdemCompra::b_EnviarClick()
{
    postaGrade();
    // Both lists are emptied first, otherwise orders of an earlier click would be printed or
    // mailed again with the present ones.
    LimpaClausulaIn(TRelatorioOrdemCompra::ChaveImpressas);
    LimpaClausulaIn(TRelatorioOrdemCompra::ChaveEmail);
    bool marcado = false, email = false;
    for (Q_Fornecedor.first(); !Q_Fornecedor.eof(); Q_Fornecedor.next()) {
        if (Q_Fornecedor.field(QStringLiteral("ENVIAR_ORDEM")).asInteger() != 1)
            continue;
        marcado = true;
        const QVariant numero = Q_Fornecedor.field(QStringLiteral("NUMERO_ORDEM_COMPRA")).value();
        if (Q_Fornecedor.field(QStringLiteral("FORMA_ENVIO")).asString() == kImpresso) {
            InsereClausulaIn(TRelatorioOrdemCompra::ChaveImpressas, numero);
        } else {
            InsereClausulaIn(TRelatorioOrdemCompra::ChaveEmail, numero);
            email = true;
        }
    }
    if (!marcado) {
        velta::showError(tr("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"), this);
        return;
    }
    // Answering no skips only the e-mails; the printed orders are still previewed. A refused
    // e-mail, by contrast, leaves the method at once, so the preview is not reached.
    if (email && velta::confirm(tr("Deseja enviar o E-Mail para todos os fornecedores selecionados ?"), this)) {
        for (Q_Fornecedor.first(); !Q_Fornecedor.eof(); Q_Fornecedor.next()) {
            if (Q_Fornecedor.field(QStringLiteral("ENVIAR_ORDEM")).asInteger() != 1 ||
                Q_Fornecedor.field(QStringLiteral("FORMA_ENVIO")).asString() == kImpresso)
                continue;
            // A refusal stops the sending here: the orders queued before stay sent.
            if (!enviaPorEmail())
                return;
        }
    }
    // After a full walk the cursor is past the last row. With three rows it steps back to the
    // third, so that the field read next comes from a real row.
    if (Q_Fornecedor.recNo() < 0 || Q_Fornecedor.eof())
        Q_Fornecedor.last();
    visualizaImpressas(Q_Fornecedor.field(QStringLiteral("ANO_ORDEM_COMPRA")).asFloat());
}

// Sends the order of the current grid row. Returns false when it was refused, after the message
// has been shown, which ends the caller's loop.
bool TF_CotacaoCompraEnviarOrdemCompra::enviaPorEmail()
{
    // Reopened for each e-mail with the company of the process, because dado reads the tag values
    // below from this query.
    m_dadosEmpresa.close();
    m_dadosEmpresa.param(QStringLiteral("CODIGO_EMPRESA")).setValue(m_processo.codigoEmpresa);
    m_dadosEmpresa.open();

    const double ano = Q_Fornecedor.field(QStringLiteral("ANO_ORDEM_COMPRA")).asFloat();
    const double numero = Q_Fornecedor.field(QStringLiteral("NUMERO_ORDEM_COMPRA")).asFloat();
    // The row's own number is passed, so the PDF holds this one order although the e-mail key list
    // may name several.
    Relatorio.Abre(TRelatorioOrdemCompra::ChaveEmail, numero, ano);
    // The e-mailed copy takes the instalment column the company prints.
    Relatorio.ColunaParcelas(Relatorio.ImprimePrazoPgtoOc());
    QByteArray pdf;
    {
        // The buffer writes straight into pdf. The inner block ends its life before the bytes are
        // used, so nothing is still open on the array.
        QBuffer destino(&pdf);
        destino.open(QIODevice::WriteOnly);
        Relatorio.GravaPdf(destino);
    }

    // The entity carries the values that replace the tags of the mail text. It is a local whose
    // address goes into the notification, which is fine because the message is queued before this
    // method returns.
    TEntidade entidade(Q_Fornecedor.field(QStringLiteral("ID_ENTIDADE")).value());
    entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QStringLiteral("ORDEM_COMPRA.PDF"));
    entidade.adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), m_processo.processoCompra);
    entidade.adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"),
                          Q_Fornecedor.field(QStringLiteral("ORDEM_COMPRA_FORNECEDOR")).asString());
    entidade.adicionarTag(QStringLiteral("<LINK_COTACAO>"), dado("LINK_COTACAO_WEB"));
    entidade.adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), dado("NOME_COMPRADOR"));
    entidade.adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), dado("E_MAIL_COMPRADOR"));
    entidade.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), dado("RAZAO_SOCIAL_EMPRESA"));
    entidade.adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), dado("ENDERECO_EMPRESA"));
    entidade.adicionarTag(QStringLiteral("<FONE_EMPRESA>"), dado("FONE_EMPRESA"));
    entidade.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"),
                          Q_Fornecedor.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString());
    entidade.adicionarTag(QStringLiteral("<NOME_VENDEDOR>"),
                          Q_Fornecedor.field(QStringLiteral("NOME_VENDEDOR")).asString());
    return EnviaEmailOrdemCompra(entidade, pdf);
}

// Takes the order from the current grid row and the process from the dialog. It is reopened for
// each e-mail since the materials, and so the documents, differ from order to order.
void TF_CotacaoCompraEnviarOrdemCompra::AbreAnexos()
{
    qryAnexos.close();
    qryAnexos.param(QStringLiteral("ano_processo")).setValue(m_processo.ano);
    qryAnexos.param(QStringLiteral("numero_processo")).setValue(m_processo.numero);
    qryAnexos.param(QStringLiteral("ano_ordem_compra")).setValue(Q_Fornecedor.field(QStringLiteral("ANO_ORDEM_COMPRA")).value());
    qryAnexos.param(QStringLiteral("numero_ordem_compra"))
        .setValue(Q_Fornecedor.field(QStringLiteral("NUMERO_ORDEM_COMPRA")).value());
    qryAnexos.open();
}

// Checks everything that can refuse the sending before any file is written, then gathers the
// attachments and queues the message. True means the message was queued, not that it was
// delivered.
bool TF_CotacaoCompraEnviarOrdemCompra::EnviaEmailOrdemCompra(TEntidade &entidade, const QByteArray &pdf)
{
    const double ano = Q_Fornecedor.field(QStringLiteral("ANO_ORDEM_COMPRA")).asFloat();
    const double numero = Q_Fornecedor.field(QStringLiteral("NUMERO_ORDEM_COMPRA")).asFloat();
    qryDadosEmail.close();
    qryDadosEmail.param(QStringLiteral("CODIGO_EMPRESA")).setValue(m_processo.codigoEmpresa);
    qryDadosEmail.param(QStringLiteral("ID_ENTIDADE")).setValue(entidade.idEntidade);
    qryDadosEmail.param(QStringLiteral("ANO_PROCESSO")).setValue(m_processo.ano);
    qryDadosEmail.param(QStringLiteral("NUMERO_PROCESSO")).setValue(m_processo.numero);
    qryDadosEmail.param(QStringLiteral("ANO_ORDEM_COMPRA")).setAsFloat(ano);
    qryDadosEmail.param(QStringLiteral("NUMERO_ORDEM_COMPRA")).setAsFloat(numero);
    qryDadosEmail.open();

    // The mail query uses inner joins, so a missing template or notification process yields no row
    // at all. The two small queries below find out which link is broken, in order to show a
    // precise message; other causes get the general warning.
    if (qryDadosEmail.isEmpty()) {
        db::Params p;
        p[QStringLiteral("empresa")].setValue(m_processo.codigoEmpresa);
        db::Query parametro(Database1());
        parametro.setSql(QStringLiteral("SELECT ID_AUTO_TEXTO_ORDEM_COMPRA FROM VELTA_MAT.PARAMETRO_MATERIAIS"
                                        " WHERE CODIGO_EMPRESA = CAST(:empresa AS numeric)"));
        parametro.param(QStringLiteral("empresa")).setValue(m_processo.codigoEmpresa);
        parametro.open();
        // A parameter row exists for the company, but its template column is null.
        if (!parametro.isEmpty() && parametro.field(0).isNull()) {
            velta::showError(tr("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos "
                                "Parâmetros Materiais. Por favor verifique."),
                             this);
            return false;
        }
        if (!parametro.isEmpty()) {
            db::Query processo(Database1());
            processo.setSql(QStringLiteral(
                "SELECT PN.ID_PROCESSO_NOTIFICACAO FROM VELTA.AUTO_TEXTO AT"
                "  LEFT JOIN VELTA.PROCESSO_NOTIFICACAO PN"
                "    ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO AND PN.ID_PROCESSO_NOTIFICACAO = 2"
                " WHERE AT.ID_AUTO_TEXTO = CAST(:id AS numeric)"));
            processo.param(QStringLiteral("id")).setValue(parametro.field(0).value());
            processo.open();
            // The left join keeps the template's row even when the process does not match. A
            // template tied to process 5, for example, comes back with a null process id, which
            // tells this case from a template that does not exist.
            if (!processo.isEmpty() && processo.field(0).isNull()) {
                velta::showError(
                    tr("ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique."), this);
                return false;
            }
        }
        velta::showWarning(tr("ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros "
                              "no Cadastro de Empresa."),
                           this);
        return false;
    }

    // The sender is what the user sees in the combo, not the REMETENTE_DEFAULT column that the
    // mail query also returns.
    const QString remetente = cmbRemetente->currentText().trimmed();
    if (remetente.isEmpty()) {
        velta::showError(tr("ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor "
                            "verifique."),
                         this);
        return false;
    }
    // A null id cannot reach this point, since the inner join on the template drops it; what is
    // caught here is zero or a negative id.
    if (qryDadosEmail.field(QStringLiteral("ID_AUTO_TEXTO_ORDEM_COMPRA")).asFloat() <= 0) {
        velta::showError(tr("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra nos Parâmetros Materiais. "
                            "Por favor verifique."),
                         this);
        return false;
    }
    const db::Field &tamanho = qryDadosEmail.field(QStringLiteral("TAMANHO_MAXIMO_ANEXO"));
    // The company states the limit in megabytes and it may have decimals: 2.5 becomes 2621440
    // bytes. Null, zero and negative values become -1, which stands for no limit.
    const double megas = tamanho.asFloat();
    // Without a limit of the company only the queue's own limits apply.
    const qint64 limite = tamanho.isNull() || megas <= 0 ? -1 : qint64(megas * 1048576.0);
    // A file of exactly the limit passes. With 2 megabytes, 2097152 bytes are accepted and 2097153
    // are refused.
    const auto grande = [limite](qint64 bytes) { return limite >= 0 && bytes > limite; };

    TNotificacoes n;
    // Year and number joined as text by the query: order 15 of 2024 gives 202415.
    n.chave = qryDadosEmail.field(QStringLiteral("ID_ORDEM_COMPRA")).asString();
    n.tabela = QStringLiteral("VELTA_MAT.ORDEM_COMPRA");
    n.remetente = remetente;
    QStringList enderecos;
    qryEntidade.close();
    qryEntidade.param(QStringLiteral("id_entidade")).setValue(entidade.idEntidade);
    qryEntidade.open();
    // The query's left join returns a row with a null address for an entity that has none, so
    // blank addresses are skipped here and the list can end up empty.
    for (qryEntidade.first(); !qryEntidade.eof(); qryEntidade.next())
        if (!qryEntidade.field(QStringLiteral("EMAIL")).asString().trimmed().isEmpty())
            enderecos << qryEntidade.field(QStringLiteral("EMAIL")).asString().trimmed();
    n.destinatario = enderecos.join(QLatin1Char(';'));
    n.assunto = qryDadosEmail.field(QStringLiteral("ASSUNTO")).asString();
    n.mensagem = qryDadosEmail.field(QStringLiteral("MENSAGEM")).asString();
    n.nome = qryDadosEmail.field(QStringLiteral("RAZAO_SOCIAL")).asString();
    n.codigoEmpresa = qryDadosEmail.field(QStringLiteral("CODIGO_EMPRESA")).value();
    n.idProcesso = qryDadosEmail.field(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).value();
    // Only the address is stored, so tags added further down still reach the message, and the
    // entity must live until notificar has returned.
    n.Entidade = &entidade;
    // A message nobody would receive is not queued, nor the order marked sent.
    if (enderecos.isEmpty()) {
        // Translated in the context of TF_Notify, so the text follows that class's translation and
        // not this dialog's.
        velta::showWarning(QCoreApplication::translate("TF_Notify", "É Necessário informar o Email para a Entidade: ") +
                               notify::textoChave(entidade.idEntidade) + QStringLiteral(" - ") + n.nome +
                               QLatin1Char('!'),
                           this);
        return false;
    }

    // Declared at function level because the attachments are handed over by path: the files must
    // still exist when notificar runs, and they go away on each return from here on.
    ArquivosTemporarios arquivos;
    // Files over the limit are collected and named in a single warning after the loop; they do not
    // stop the message.
    QStringList recusados;
    TAnexo ordem;
    ordem.nomeArquivo = QStringLiteral("ORDEM_COMPRA.PDF");
    ordem.caminhoArquivo = arquivos.grava(ordem.nomeArquivo, pdf);
    ordem.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(ordem.caminhoArquivo);
    if (grande(pdf.size()))
        recusados << tr("Arquivo: ") + ordem.nomeArquivo + tr(" Processo: ") + m_processo.processoCompra.toString();
    else
        n.ListaAnexos.add(ordem.nomeArquivo, ordem);

    AbreAnexos();
    for (qryAnexos.first(); !qryAnexos.eof(); qryAnexos.next()) {
        if (qryAnexos.field(QStringLiteral("ENVIAR_FORNECEDOR")).asInteger() != 1)
            continue;
        // The cleaned name is used alike for the file on disk, the attachment list and the tag in
        // the mail text, so the three agree.
        const QString nome = velta::PrivateFiles::safeName(qryAnexos.field(QStringLiteral("NOME_ARQUIVO")).asString());
        const QByteArray bytes = qryAnexos.field(QStringLiteral("ANEXO")).asBlob();
        if (grande(bytes.size())) {
            recusados << tr("Arquivo: ") + nome + tr(" Solicitação: ") +
                             qryAnexos.field(QStringLiteral("ANO_SOLICITACAO")).asString() + QLatin1Char('/') +
                             qryAnexos.field(QStringLiteral("NUMERO_SOLICITACAO")).asString();
            continue;
        }
        TAnexo anexo;
        anexo.nomeArquivo = nome;
        anexo.caminhoArquivo = arquivos.grava(nome, bytes);
        anexo.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(anexo.caminhoArquivo);
        n.ListaAnexos.add(nome, anexo);
        entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), nome);
    }
    // Something can be refused only when a limit is set, so megas is positive here. Whole limits
    // are shown without decimals and others with two: 2 appears as 2, and 2.5 as 2.50.
    if (!recusados.isEmpty())
        velta::showWarning(tr("ATENÇÃO: Cada arquivo anexado deverá ter no máximo ") +
                               QString::number(megas, 'f', megas == qRound(megas) ? 0 : 2) + tr(" Mb.") +
                               QLatin1Char('\r') + tr("Os Arquivos abaixo não serão anexados.") + QLatin1Char('\r') +
                               recusados.join(QStringLiteral(", ")),
                           this);

    // The order is sent when its message is queued, in the same transaction.
    n.naTransacao = [ano, numero](db::Database &banco, const QVariant &id) { marcaEnviada(banco, ano, numero, id); };
    TListaNotificacoes lista;
    // The key is copied before the next line moves the notification away; afterwards n must not be
    // read. The callback set above captures year and number by value, so it does not depend on n
    // or on the grid row.
    const QString chave = n.chave.toString();
    lista.add(chave, std::move(n));
    // One writer for every order of the sending: it is a whole window to build.
    if (!m_notificacao)
        m_notificacao = std::make_unique<TF_Notify>(this);
    // On failure the user gets a message and false stops the remaining e-mails. The order is
    // marked only through the callback given to the notification.
    if (!m_notificacao->notificar(lista)) {
        velta::showError(tr("ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."), this);
        return false;
    }
    return true;
}

// Opens the report on the list of printed orders gathered by b_EnviarClick, with 0 in place of a
// single order number. The user decides in the preview whether to print.
void TF_CotacaoCompraEnviarOrdemCompra::visualizaImpressas(double ano)
{
    Relatorio.Abre(TRelatorioOrdemCompra::ChaveImpressas, 0, ano);
    // Set again because the same report object may just have served the e-mails, and it has been
    // reopened since.
    Relatorio.ColunaParcelas(Relatorio.ImprimePrazoPgtoOc());
    // With no printed orders, as when all the ticked rows went by e-mail, no empty preview is
    // shown.
    if (!Relatorio.temLinhas())
        return;
    // The preview works on the form's own report and lives only for this call. Its Imprime is what
    // marks the orders as sent.
    PreviaOrdens previa(Relatorio, this);
    previa.Execute(Relatorio.ppReport1);
}
