/*
 * Lets the user pick recipients, write a message and attach files, then queues one notification
 * for each ticked recipient. A screen calls gerenciarNotificacoes first, which loads the senders
 * and turns the caller's entities into rows of the in-memory set qryDestinatario; attachments
 * gather in listaAnexos, keyed by file name. Sending copies the ticked rows and the edit fields
 * into a notification list, validates the whole list, registers the addresses and lastly queues
 * the notifications through notificar. ListaEntidades points at the caller's list, so that list
 * must stay alive until sending is done.
 */
#include "framework/notify/U_Notify.h"

#include "library/Abort.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "framework/notify/NotifyQueue.h"
#include "framework/notify/NotifyRules.h"
#include "framework/forms/ToolBar.h"
#include "library/U_VELTA.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Message height with and without the attachment panel below it.
constexpr int kAlturaMensagemComAnexo = 248;
constexpr int kAlturaMensagemSemAnexo = 378;

// The impossible condition brings the columns and no rows; preencheDestinatarios appends the rows
// by hand.
const char *const kSqlDestinatario = "SELECT 0 SELECIONADO, E.ID_ENTIDADE, E.CODIGO_ENTIDADE CODIGO_CLIENTE, "
                                     "E.NOME RAZAO_SOCIAL, E.E_MAIL EMAIL\n"
                                     "  FROM VELTA_VEN.ENTIDADE E\n"
                                     " WHERE 1 = 2";

// The process's default sender first, then the user's own addresses.
const char *const kSqlRemetente = "SELECT X.REMETENTE_DEFAULT FROM (\n"
                                  "  SELECT 1 ORDEM, 0 ID, P.REMETENTE_DEFAULT\n"
                                  "    FROM VELTA.PROCESSO_NOTIFICACAO P\n"
                                  "   WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO\n"
                                  "     AND trim(P.REMETENTE_DEFAULT) <> ''\n"
                                  "  UNION ALL\n"
                                  "  SELECT 2 ORDEM, M.ID_ENTIDADE_EMAIL, M.EMAIL\n"
                                  "    FROM VELTA_VEN.ENTIDADE_EMAIL M\n"
                                  "    JOIN VELTA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = M.ID_ENTIDADE\n"
                                  "   WHERE trim(F.USERNAME) = :USUARIO) X\n"
                                  " ORDER BY X.ORDEM, X.ID";

// An entity without addresses still gives one row.
const char *const kSqlEntidade =
    "SELECT E.ID_ENTIDADE, coalesce(E.CODIGO_ENTIDADE, E.ID_ENTIDADE) CODIGO_ENTIDADE,\n"
    "       coalesce(E.NOME, E.RAZAO_SOCIAL) NOME, M.EMAIL, coalesce(M.TIPO_MAIL, 'PE') TIPO_MAIL\n"
    "  FROM VELTA_VEN.ENTIDADE E\n"
    "  LEFT JOIN VELTA_VEN.ENTIDADE_EMAIL M ON M.ID_ENTIDADE = E.ID_ENTIDADE\n"
    " WHERE E.ID_ENTIDADE = :ID_ENTIDADE\n"
    " ORDER BY M.ID_ENTIDADE_EMAIL";

// The attachment goes to this recipient: meant for everyone (0) or for its entity.
bool anexoDoDestinatario(const TAnexo &anexo, const QVariant &idEntidade)
{
    // Both ids are compared as text from textoChave, so an int 15 and a double 15.0 match. A Null
    // owner gives empty text and counts as everyone, like 0.
    const QString dono = notify::textoChave(anexo.idEntidade);
    if (dono.isEmpty() || anexo.idEntidade.toDouble() == 0)
        return true;
    return dono == notify::textoChave(idEntidade);
}

} // namespace

// The SQL is set before the widgets exist because traduz, the last step, binds the grid to
// qryDestinatario. montaTela has to come before traduz, which writes to the widgets it creates.
TF_Notify::TF_Notify(QWidget *parent)
    : TF_Single_Form5(parent), qryDestinatario(Database1()), qryRemetente(Database1()),
      qryEntidade(Database1())
{
    setObjectName(QStringLiteral("F_Notify"));
    qryDestinatario.name = QStringLiteral("qryDestinatario");
    qryDestinatario.setSql(QLatin1String(kSqlDestinatario));
    // Rows live only here: never written back.
    qryDestinatario.cachedUpdates = true;
    qryRemetente.name = QStringLiteral("qryRemetente");
    qryRemetente.setSql(QLatin1String(kSqlRemetente));
    qryEntidade.name = QStringLiteral("qryEntidade");
    qryEntidade.setSql(QLatin1String(kSqlEntidade));

    montaTela();
    traduz();
}

TF_Notify::~TF_Notify() = default;

void TF_Notify::montaTela()
{
    resize(980, 560);
    ToolBar1->addDivider();
    btnEnviar = ToolBar1->addButton(QStringLiteral("btnEnviar"));
    connect(btnEnviar, &QToolButton::clicked, this,
            velta::guard(this, [this](auto &&...) { btnEnviarClick(); }));

    auto botao = [this](QWidget *pai, const char *nome, void (TF_Notify::*handler)()) {
        auto *b = new QPushButton(pai);
        b->setObjectName(QLatin1String(nome));
        // A dialog's push buttons are auto-default unless told otherwise, and Enter in the subject
        // field would then press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this,
                velta::guard(this, [this, handler](auto &&...) { (this->*handler)(); }));
        return b;
    };

    // Left: sender, subject, message and attachments.
    auto *esquerda = new QWidget(clientArea());
    auto *grade = new QGridLayout(esquerda);
    grade->setContentsMargins(8, 8, 4, 8);
    lblRemetente = new QLabel(esquerda);
    lblRemetente->setObjectName(QStringLiteral("lblRemetente"));
    cmbRemetente = new QComboBox(esquerda);
    cmbRemetente->setObjectName(QStringLiteral("cmbRemetente"));
    lblRemetente->setBuddy(cmbRemetente);
    grade->addWidget(lblRemetente, 0, 0);
    grade->addWidget(cmbRemetente, 0, 1, 1, 2);

    lblAssunto = new QLabel(esquerda);
    lblAssunto->setObjectName(QStringLiteral("lblAssunto"));
    edtAssunto = new QLineEdit(esquerda);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    lblAssunto->setBuddy(edtAssunto);
    btnLocalizarAssunto = botao(esquerda, "btnLocalizarAssunto", &TF_Notify::btnLocalizarAssuntoClick);
    btnLocalizarAssunto->setFixedWidth(28);
    grade->addWidget(lblAssunto, 1, 0);
    grade->addWidget(edtAssunto, 1, 1);
    grade->addWidget(btnLocalizarAssunto, 1, 2);

    lblMensagem = new QLabel(esquerda);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    meMensagens = new QPlainTextEdit(esquerda);
    meMensagens->setObjectName(QStringLiteral("meMensagens"));
    meMensagens->setFixedHeight(kAlturaMensagemComAnexo);
    lblMensagem->setBuddy(meMensagens);
    grade->addWidget(lblMensagem, 2, 0, 1, 3);
    grade->addWidget(meMensagens, 3, 0, 1, 3);

    pnlAnexo = new QGroupBox(esquerda);
    pnlAnexo->setObjectName(QStringLiteral("pnlAnexo"));
    auto *anexos = new QGridLayout(pnlAnexo);
    btnAnexarArquivo = botao(pnlAnexo, "btnAnexarArquivo", &TF_Notify::btnAnexarArquivoClick);
    btnRemoverAnexo = botao(pnlAnexo, "btnRemoverAnexo", &TF_Notify::btnRemoverAnexoClick);
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName(QStringLiteral("lvAnexos"));
    lvAnexos->setColumnCount(2);
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAnexos->header()->setStretchLastSection(false);
    lvAnexos->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvAnexos->header()->resizeSection(1, 90);
    lvAnexos->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    connect(lvAnexos, &QTreeWidget::itemDoubleClicked, this,
            velta::guard(this, [this](QTreeWidgetItem *item, int) { lvAnexosDblClick(item); }));
    anexos->addWidget(btnAnexarArquivo, 0, 0);
    anexos->addWidget(btnRemoverAnexo, 1, 0);
    anexos->setRowStretch(2, 1);
    anexos->addWidget(lvAnexos, 0, 1, 3, 1);
    grade->addWidget(pnlAnexo, 4, 0, 1, 3);
    grade->setRowStretch(5, 1);
    grade->setColumnStretch(1, 1);

    // Right: the recipients and the buttons that act on them.
    grpDestinatarios = new QGroupBox(clientArea());
    grpDestinatarios->setObjectName(QStringLiteral("grpDestinatarios"));
    auto *destinatarios = new QHBoxLayout(grpDestinatarios);
    grdDestinatario = new ui::DataGrid(grpDestinatarios);
    grdDestinatario->setObjectName(QStringLiteral("grdDestinatario"));
    destinatarios->addWidget(grdDestinatario, 1);
    auto *lateral = new QVBoxLayout;
    btnEmailDestinatario =
        botao(grpDestinatarios, "btnEmailDestinatario", &TF_Notify::btnEmailDestinatarioClick);
    b_SelecionarTodos = botao(grpDestinatarios, "b_SelecionarTodos", &TF_Notify::b_SelecionarTodosClick);
    b_DesmarcarTodos = botao(grpDestinatarios, "b_DesmarcarTodos", &TF_Notify::b_DesmarcarTodosClick);
    b_InverterSelecao = botao(grpDestinatarios, "b_InverterSelecao", &TF_Notify::b_InverterSelecaoClick);
    for (QPushButton *b : {btnEmailDestinatario, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        lateral->addWidget(b);
    lateral->addStretch(1);
    destinatarios->addLayout(lateral);

    auto *tela = new QHBoxLayout(clientArea());
    tela->setContentsMargins(0, 0, 0, 0);
    tela->addWidget(esquerda, 4);
    tela->addWidget(grpDestinatarios, 6);

    // A ticked box is posted at once, as the grid's check column does.
    connect(grdDestinatario->dataModel(), &QAbstractItemModel::dataChanged, this,
            velta::guard(this, [this](const QModelIndex &from, const QModelIndex &to, auto &&...) {
                // dataChanged reports a block of columns, so the tick counts as touched only when
                // its column lies inside that block. Its position is looked up on each signal
                // because traduz sets the columns anew.
                const int coluna = grdDestinatario->dataModel()->columnOf(QStringLiteral("SELECIONADO"));
                if (coluna < from.column() || coluna > to.column())
                    return;
                // Only a row in edit with a changed tick is posted. A row in Insert state is left
                // alone, so that filling its fields one by one does not post it half done.
                if (qryDestinatario.state() == db::State::Edit &&
                    qryDestinatario.field(QStringLiteral("SELECIONADO")).isModified())
                    qryDestinatario.post();
            }));
}

void TF_Notify::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    traduz();
}

void TF_Notify::traduz()
{
    setWindowTitle(tr("Notificação"));
    btnEnviar->setText(tr("&Enviar"));
    btnEnviar->setToolTip(tr("Enviar Notificação"));
    lblRemetente->setText(tr("Remetente"));
    lblAssunto->setText(tr("Assunto"));
    btnLocalizarAssunto->setText(QStringLiteral("..."));
    btnLocalizarAssunto->setToolTip(tr("Selecionar o Assunto"));
    lblMensagem->setText(tr("Mensagem"));
    grpDestinatarios->setTitle(tr("Destinatários"));
    btnEmailDestinatario->setText(tr("Outro e-mail"));
    btnEmailDestinatario->setToolTip(tr("Incluir outro e-mail da entidade"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    pnlAnexo->setTitle(tr("Anexo"));
    btnAnexarArquivo->setText(tr("Anexar Arquivo"));
    btnRemoverAnexo->setText(tr("Remover Anexo"));
    lvAnexos->setHeaderLabels({tr("Arquivo"), tr("Tamanho")});
    lvAnexos->headerItem()->setTextAlignment(1, Qt::AlignCenter);

    // The grid takes its captions together with the column definitions, so the four columns are
    // built anew and bound to qryDestinatario again on each run.
    std::vector<ui::Column> colunas(4);
    colunas[0].field = QStringLiteral("SELECIONADO");
    colunas[0].caption = QStringLiteral(" ");
    colunas[0].checkBox = true;
    colunas[0].width = 24;
    colunas[1].field = QStringLiteral("CODIGO_CLIENTE");
    colunas[1].caption = tr("Código");
    colunas[1].readOnly = true;
    colunas[1].width = 56;
    colunas[1].displayFormat = QStringLiteral("0");
    colunas[2].field = QStringLiteral("RAZAO_SOCIAL");
    colunas[2].caption = tr("Razão Social");
    colunas[2].readOnly = true;
    colunas[2].width = 170;
    // Besides the tick, the address is the only column open to typing; what is typed here is later
    // tested by validaNotificacao and stored by registraEmails.
    colunas[3].field = QStringLiteral("EMAIL");
    colunas[3].caption = tr("e-mail");
    colunas[3].editor = ui::Editor::Text;
    colunas[3].width = 230;
    grdDestinatario->setDataSet(&qryDestinatario, std::move(colunas));
}

// Prepares the form for one batch and has to run before the user works with it. entidades may be
// null, which gives no recipients; otherwise its items are used by address up to the sending.
// listaAnexos is left as it is, so files added through adicionarAnexo beforehand stay.
void TF_Notify::gerenciarNotificacoes(const QString &tabela, TListaEntidades *entidades, bool exibeAnexos,
                                      const QVariant &codigo_Empresa, int processo)
{
    idProcesso = processo;
    vTabela = tabela;
    codigoEmpresa = codigo_Empresa;
    pnlAnexo->setVisible(exibeAnexos);
    meMensagens->setFixedHeight(exibeAnexos ? kAlturaMensagemComAnexo : kAlturaMensagemSemAnexo);

    // The query yields no rows, so reopening it drops the recipients of an earlier call.
    qryDestinatario.close();
    qryDestinatario.open();

    qryRemetente.close();
    qryRemetente.param(QStringLiteral("ID_PROCESSO")).setAsInteger(idProcesso);
    qryRemetente.param(QStringLiteral("USUARIO")).setAsString(UsuarioAtual().trimmed());
    qryRemetente.open();
    cmbRemetente->clear();
    for (qryRemetente.first(); !qryRemetente.eof(); qryRemetente.next())
        cmbRemetente->addItem(qryRemetente.field(QStringLiteral("REMETENTE_DEFAULT")).asString());
    // The first row is the process default when there is one. Without a sender the index is -1,
    // the text is empty and validaNotificacao refuses the sending.
    cmbRemetente->setCurrentIndex(cmbRemetente->count() > 0 ? 0 : -1);

    ListaEntidades = entidades;
    preencheDestinatarios();
}

// Adds one ticked row for each entity found in the database, in the caller's order. For process 1
// the type is "FI": of an entity with the addresses a (FI), b (PE) and c (FI), the row gets "a;c".
void TF_Notify::preencheDestinatarios()
{
    if (!ListaEntidades)
        return;
    const QString tipo = notify::tipoMailLista(idProcesso);
    for (const auto &item : *ListaEntidades) {
        qryEntidade.close();
        notify::bindNumber(qryEntidade.param(QStringLiteral("ID_ENTIDADE")), item.value.idEntidade);
        qryEntidade.open();
        if (qryEntidade.isEmpty())
            continue;
        // One recipient per entity, with every address of the process's type.
        QStringList enderecos;
        for (qryEntidade.first(); !qryEntidade.eof(); qryEntidade.next()) {
            const db::Field &email = qryEntidade.field(QStringLiteral("EMAIL"));
            // The Null test drops the row that the outer join gives for an entity without
            // addresses.
            if (!email.isNull() && qryEntidade.field(QStringLiteral("TIPO_MAIL")).asString() == tipo)
                enderecos << email.asString();
        }
        // The loop ended past the last row. Name, code and id are the same in each row of the
        // entity, so the first one serves.
        qryEntidade.first();
        qryDestinatario.append();
        qryDestinatario.field(QStringLiteral("SELECIONADO")).setValue(1);
        qryDestinatario.field(QStringLiteral("CODIGO_CLIENTE"))
            .setValue(qryEntidade.field(QStringLiteral("CODIGO_ENTIDADE")).value());
        qryDestinatario.field(QStringLiteral("RAZAO_SOCIAL"))
            .setValue(qryEntidade.field(QStringLiteral("NOME")).value());
        qryDestinatario.field(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryEntidade.field(QStringLiteral("ID_ENTIDADE")).value());
        if (!enderecos.isEmpty())
            qryDestinatario.field(QStringLiteral("EMAIL")).setValue(enderecos.join(QLatin1Char(';')));
        qryDestinatario.post();
    }
    qryEntidade.close();
    qryDestinatario.first();
}

// adicionarAnexo only fills listaAnexos, so files added before the form is seen get their rows
// here. Clearing first keeps a second showing from doubling them.
void TF_Notify::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    lvAnexos->clear();
    for (const auto &item : listaAnexos)
        adicionaLinhaAnexo(item.value);
}

// The item's constructor inserts the row into the tree, which then owns it. Column 0 must hold the
// exact file name, since removal and double-click look the attachment up by it.
void TF_Notify::adicionaLinhaAnexo(const TAnexo &anexo)
{
    auto *linha = new QTreeWidgetItem(lvAnexos, {anexo.nomeArquivo, anexo.tamanhoArquivo});
    linha->setTextAlignment(1, Qt::AlignCenter);
}

// Refuses a name already in the list, with a warning and false. The key is the bare name, compared
// without letter case: after "Nota.pdf", a "nota.PDF" from another folder or for another entity is
// refused too. Adding the row on screen is left to the caller.
bool TF_Notify::adicionarAnexo(TAnexo anexo, const QVariant &idEntidade)
{
    if (listaAnexos.contains(anexo.nomeArquivo)) {
        velta::showWarning(tr("ATENÇÃO: O Arquivo") + QStringLiteral(" \" ") + anexo.nomeArquivo +
                               QLatin1Char('"') + tr(" já foi anexado. Por favor verifique."),
                           this);
        return false;
    }
    anexo.idEntidade = idEntidade;
    listaAnexos.add(anexo.nomeArquivo, anexo);
    return true;
}

void TF_Notify::removerAnexo(const QString &nomeArquivo)
{
    listaAnexos.remove(nomeArquivo);
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString &caminho)
{
    return notify::tamanhoFormatado(TamanhoArquivoBytes(caminho));
}

// A missing file or a folder gives -1, which tells it apart from an empty file with 0.
qint64 TF_Notify::TamanhoArquivoBytes(const QString &caminho)
{
    const QFileInfo info(caminho);
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString TF_Notify::SubstituiVariavelMensagem(const KeyedList<TTag> &tags, const QString &texto)
{
    return notify::SubstituiVariavelMensagem(tags, texto);
}

void TF_Notify::btnAnexarArquivoClick()
{
    QFileDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("OpenDialog1"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilter(QStringLiteral("*.*"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return;
    const QFileInfo arquivo(dialogo.selectedFiles().constFirst());
    if (!arquivo.exists())
        return;
    TAnexo anexo;
    anexo.nomeArquivo = arquivo.fileName();
    anexo.caminhoArquivo = arquivo.absoluteFilePath();
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(anexo.caminhoArquivo);
    // Owner 0 sends the file to each recipient. The row is added only after the name was accepted,
    // so tree and list stay in step.
    if (adicionarAnexo(anexo, 0))
        adicionaLinhaAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick()
{
    QTreeWidgetItem *linha = lvAnexos->currentItem();
    // A tree can have a current row that is not selected; only a selected one is removed.
    if (!linha || !linha->isSelected())
        return;
    removerAnexo(linha->text(0));
    delete linha;
}

void TF_Notify::lvAnexosDblClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const TAnexo *anexo = listaAnexos.find(item->text(0));
    if (!anexo)
        return;
    // The program opens a copy in a folder of its own, so the user's file
    // stays as it is and no other user can slip a file under that name.
    QTemporaryDir pasta(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                            .filePath(QStringLiteral("velta-anexo-XXXXXX")));
    if (!pasta.isValid())
        throw velta::Error(tr("Não foi possível criar a pasta temporária para abrir o anexo."));
    // pasta goes out of scope when this method returns, while the other program may still be
    // reading the copy. The folder therefore stays on disk, also when a step below fails.
    pasta.setAutoRemove(false);
    // fileName() cuts off a path in the stored name, so the copy lands directly in the new folder.
    const QString copia = pasta.filePath(QFileInfo(anexo->nomeArquivo).fileName());
    if (!QFile::copy(anexo->caminhoArquivo, copia))
        throw velta::Error(tr("Não foi possível ler o arquivo \"%1\".").arg(anexo->caminhoArquivo));
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(copia)))
        throw velta::Error(tr("Não foi possível abrir o arquivo \"%1\".").arg(anexo->nomeArquivo));
}

// Brings what the user is still typing or ticking into the current row. Methods that walk the rows
// or change one call this first, because otherwise they would work with the value from before the
// edit.
void TF_Notify::postaDestinatario()
{
    if (grdDestinatario->isEditing()) {
        if (QWidget *editor = grdDestinatario->indexWidget(grdDestinatario->currentIndex())) {
            // commitData writes the editor's content to the model and closeEditor discards the
            // editor, so the reverse order would lose the text.
            emit grdDestinatario->itemDelegate()->commitData(editor);
            emit grdDestinatario->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    // The commit above can put the set in edit state, so the state is tested only now; with
    // nothing pending there is no post.
    if (qryDestinatario.state() == db::State::Edit || qryDestinatario.state() == db::State::Insert)
        qryDestinatario.post();
}

// Runs novoValor over the tick of each row, old value in and new value out, posts row by row and
// then returns to the row the user was on.
void TF_Notify::marcaDestinatarios(const std::function<int(int)> &novoValor)
{
    postaDestinatario();
    const int atual = qryDestinatario.recNo();
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        db::Field &selecionado = qryDestinatario.field(QStringLiteral("SELECIONADO"));
        qryDestinatario.edit();
        selecionado.setValue(novoValor(int(selecionado.asInteger())));
        qryDestinatario.post();
    }
    if (atual >= 0)
        qryDestinatario.setRecNo(atual);
}

void TF_Notify::b_SelecionarTodosClick()
{
    marcaDestinatarios([](int) { return 1; });
}

void TF_Notify::b_DesmarcarTodosClick()
{
    marcaDestinatarios([](int) { return 0; });
}

void TF_Notify::b_InverterSelecaoClick()
{
    // A value other than 1 counts as unticked, as it does in montaNotificacoes.
    marcaDestinatarios([](int v) { return v == 1 ? 0 : 1; });
}

// Finds the caller's entity for a recipient, or null. The key is tried first; the second pass
// compares the ids themselves, for lists keyed by another text: id 15 under the key "0015" is
// found there. The result points into the caller's list and is not a copy.
TEntidade *TF_Notify::entidadeDaLista(const QVariant &idEntidade) const
{
    if (!ListaEntidades)
        return nullptr;
    const QString chave = notify::textoChave(idEntidade);
    if (TEntidade *e = ListaEntidades->find(chave))
        return e;
    for (auto &item : *ListaEntidades)
        if (notify::textoChave(item.value.idEntidade) == chave)
            return &item.value;
    return nullptr;
}

// Builds one notification for each ticked row, all with the same subject, message, sender and full
// attachment list. Placeholders stay in the texts until notificar replaces them, and notificar
// also picks out the files meant for the recipient.
void TF_Notify::montaNotificacoes(TListaNotificacoes &lista)
{
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        if (qryDestinatario.field(QStringLiteral("SELECIONADO")).asInteger() != 1)
            continue;
        const QVariant idEntidade = qryDestinatario.field(QStringLiteral("ID_ENTIDADE")).value();
        TNotificacoes n;
        n.assunto = edtAssunto->text();
        n.mensagem = meMensagens->toPlainText();
        n.remetente = cmbRemetente->currentText();
        n.destinatario = qryDestinatario.field(QStringLiteral("EMAIL")).asString();
        n.tabela = vTabela;
        n.chave = idEntidade;
        n.nome = qryDestinatario.field(QStringLiteral("RAZAO_SOCIAL")).asString();
        n.idProcesso = idProcesso;
        n.codigoEmpresa = codigoEmpresa;
        n.ListaAnexos = listaAnexos;
        n.Entidade = entidadeDaLista(idEntidade);
        lista.add(notify::textoChave(idEntidade), std::move(n));
    }
}

// Returns the first complaint, or empty text when n may be sent; the tests run in the order
// message, sender, subject, address. On success it also rewrites n.destinatario, hence the
// non-const parameter.
QString TF_Notify::validaNotificacao(TNotificacoes &n) const
{
    const QString entidade = notify::textoChave(n.chave) + QStringLiteral(" - ") + n.nome + QLatin1Char('!');
    if (n.mensagem.trimmed().isEmpty())
        return tr("É Necessário Informar uma Mensagem para a Entidade: ") + entidade;
    if (n.remetente.trimmed().isEmpty())
        return tr("É Necessário Informar o Remetente para a Entidade: ") + entidade;
    if (n.assunto.trimmed().isEmpty())
        return tr("É Necessário Informar o Assunto para a Entidade: ") + entidade;
    if (n.destinatario.trimmed().isEmpty())
        return tr("É Necessário informar o Email para a Entidade: ") + entidade;
    const QStringList enderecos = notify::divideEmails(n.destinatario);
    // One bad address refuses the whole notification. A list ending in ";" has an empty last part,
    // which EmailValido refuses as too short.
    for (const QString &e : enderecos)
        if (!notify::EmailValido(e))
            return tr("Email Inválido para a Entidade: ") + entidade;
    // Stored as tested: without the blanks and line breaks around each address.
    n.destinatario = enderecos.join(QLatin1Char(';'));
    return {};
}

// Adds the addresses in use to each entity's book. This happens on the autonomous session before
// the notifications are queued, so an address stays in the book even when its notification fails
// later. Addresses already there change nothing.
void TF_Notify::registraEmails(const TListaNotificacoes &lista)
{
    const QString tipo = notify::tipoMailRegistro(idProcesso);
    for (const auto &item : lista) {
        for (const QString &email : notify::divideEmails(item.value.destinatario)) {
            if (email.isEmpty())
                continue;
            // An address that cannot be registered still receives the e-mail.
            try {
                notify::NotificationQueue(Database1().autonomous())
                    .registerAddress(item.value.chave, email, tipo);
            } catch (const std::exception &) {
            }
        }
    }
}

// Runs the sending from the question to closing the form. Nothing is written before the whole list
// has passed validation, and the returns up to that point, like the one after an exception, keep
// the form open.
void TF_Notify::btnEnviarClick()
{
    if (!velta::confirm(tr("Deseja Enviar as Notificações?"), this))
        return;
    postaDestinatario();
    bool algum = false;
    // Stops at the first ticked row. The cursor may end anywhere, as montaNotificacoes starts
    // again from the first row.
    for (qryDestinatario.first(); !qryDestinatario.eof() && !algum; qryDestinatario.next())
        algum = qryDestinatario.field(QStringLiteral("SELECIONADO")).asInteger() == 1;
    if (!algum) {
        velta::showWarning(tr("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."),
                           this);
        return;
    }

    try {
        TListaNotificacoes lista;
        montaNotificacoes(lista);
        // A refusal leaves the form open, so that the user can mend what it names.
        for (auto &item : lista) {
            const QString aviso = validaNotificacao(item.value);
            if (!aviso.isEmpty()) {
                velta::showWarning(aviso, this);
                return;
            }
        }
        registraEmails(lista);
        // notificar shows its own errors, so false only suppresses the success message.
        if (notificar(lista))
            velta::messageDlg(tr("Notificações Geradas com Sucesso!"), velta::MsgType::Information,
                              QMessageBox::Ok, this);
    } catch (const velta::Abort &) {
        // Passed on before the general handler can show it as an error.
        throw;
    } catch (const std::exception &e) {
        velta::showError(tr("Erro: ") + velta::messageOf(e), this);
        return;
    }
    // Reached also when some notifications failed: the ones already queued are committed, and
    // sending again from this form would queue them a second time.
    accept();
}

// Queues the list one by one, each in a transaction of its own: a failure is shown and the next
// one still goes. True needs a list with at least one item, each written with all its files.
bool TF_Notify::notificar(TListaNotificacoes &lista)
{
    bool todas = !lista.isEmpty();
    for (auto &item : lista) {
        TNotificacoes &n = item.value;
        notify::NotificationQueue::Outcome resultado;
        try {
            notify::Mensagem m;
            const QVariant idEntidade = n.Entidade ? n.Entidade->idEntidade : n.chave;
            QStringList nomes;
            for (const auto &anexo : n.ListaAnexos) {
                if (anexoDoDestinatario(anexo.value, idEntidade)) {
                    m.anexos << anexo.value;
                    nomes << anexo.value.nomeArquivo;
                }
            }
            m.assunto = n.assunto;
            m.mensagem = n.mensagem;
            if (n.Entidade) {
                // Filled before the replacements below, which read it: with the files a.pdf and
                // b.xml the placeholder becomes "a.pdf; b.xml". The value is written into the
                // caller's own tag, and only when the caller supplied that tag.
                if (TTag *lista_anexo = n.Entidade->ListaTags.find(QStringLiteral("<LISTA_ANEXO>")))
                    lista_anexo->valor = nomes.join(QStringLiteral("; "));
                m.assunto = notify::SubstituiVariavelMensagem(n.Entidade->ListaTags, m.assunto);
                m.mensagem = notify::SubstituiVariavelMensagem(n.Entidade->ListaTags, m.mensagem);
            }
            m.idProcesso = n.idProcesso;
            m.remetente = n.remetente;
            m.destinatario = n.destinatario;
            m.tabela = n.tabela;
            m.chave = notify::textoChave(n.chave);
            m.codigoEmpresa = n.codigoEmpresa;
            m.naTransacao = n.naTransacao;
            resultado = notify::NotificationQueue(Database1().autonomous()).enqueue(m);
        } catch (const std::exception &e) {
            // enqueue reports its own failures in the result; this handler covers errors while
            // building m or getting the session.
            resultado.written = false;
            resultado.error = velta::messageOf(e);
        }
        // These can come with a written notification too, since a refused file does not stop the
        // rest. While the form is hidden the message gets no parent, so notificar also works
        // without the form being shown.
        for (const QString &erro : resultado.attachmentErrors)
            velta::showError(tr("Erro ao gerar Anexo Notificação. Erro: ") + erro,
                             isVisible() ? this : nullptr);
        if (!resultado.written)
            velta::showError(tr("Erro ao gerar Notificação. Erro: ") + resultado.error,
                             isVisible() ? this : nullptr);
        // A notification queued without one of its files still turns the total to false.
        todas = todas && resultado.written && resultado.attachmentErrors.isEmpty();
    }
    return todas;
}

TF_PesquisaGlobal2 &TF_Notify::pesquisa()
{
    if (F_PesquisaGlobal2)
        return *F_PesquisaGlobal2;
    // Before the library made its shared dialog: one of our own.
    if (!m_pesquisa)
        m_pesquisa = std::make_unique<TF_PesquisaGlobal2>();
    return *m_pesquisa;
}

// Offers the entity's addresses of the other types, as those of the process's own type were put in
// the row by preencheDestinatarios: process 1 leaves out 'FI'. The chosen one is appended to the
// row's address list.
void TF_Notify::btnEmailDestinatarioClick()
{
    // An address still being typed is posted first, so that the chosen one is added behind it.
    postaDestinatario();
    if (qryDestinatario.isEmpty() || qryDestinatario.recNo() < 0)
        return;
    const db::Field &entidade = qryDestinatario.field(QStringLiteral("ID_ENTIDADE"));
    if (entidade.isNull())
        return;
    // The statement is text for the search dialog: only a number read from
    // the server and the process's fixed type go into it.
    const QString sql =
        QStringLiteral(
            "SELECT M.EMAIL \"Email\",\n"
            "       CASE coalesce(M.TIPO_MAIL, 'PE')\n"
            "            WHEN 'FI' THEN 'Financeiro' WHEN 'FA' THEN 'Faturamento'\n"
            "            WHEN 'CO' THEN 'Comercial' WHEN 'EX' THEN 'Exportação' WHEN 'PE' THEN 'Pessoal'\n"
            "            WHEN 'CP' THEN 'Compras' ELSE 'Transferencia de Arquivos' END \"Tipo de Email\"\n"
            "  FROM VELTA_VEN.ENTIDADE_EMAIL M\n"
            " WHERE M.ID_ENTIDADE = %1\n"
            "   AND coalesce(M.TIPO_MAIL, 'PE') <> '%2'\n"
            " ORDER BY M.ID_ENTIDADE_EMAIL")
            .arg(notify::textoChave(entidade.asFloat()), notify::tipoMailLista(idProcesso));
    QVariant escolhido;
    pesquisa().Open(sql, 1, escolhido, pgWordSearch, 3, 2);
    if (escolhido.isNull() || escolhido.toString().isEmpty())
        return;
    // An empty list takes the address alone, so no leading ";" arises, whose empty part
    // validaNotificacao would refuse.
    const QString atual = qryDestinatario.field(QStringLiteral("EMAIL")).asString();
    qryDestinatario.edit();
    qryDestinatario.field(QStringLiteral("EMAIL"))
        .setValue(atual.isEmpty() ? escolhido.toString() : atual + QLatin1Char(';') + escolhido.toString());
    qryDestinatario.post();
}

// Fills subject and message from a stored text of this process. The search gives back only the key
// in codigo; the two texts are then read by BuscaValor, one column per call.
void TF_Notify::btnLocalizarAssuntoClick()
{
    const QString processo = QString::number(idProcesso);
    const QString sql =
        QStringLiteral("SELECT A.ID_AUTO_TEXTO \"Código\", A.ASSUNTO \"Assunto\", A.MENSAGEM \"Mensagem\"\n"
                       "  FROM VELTA.AUTO_TEXTO A\n"
                       " WHERE A.ID_PROCESSO_NOTIFICACAO = %1\n"
                       " ORDER BY A.ID_AUTO_TEXTO")
            .arg(processo);
    QVariant codigo;
    pesquisa().Open(sql, 1, codigo, pgWordSearch, 1, 2);
    if (codigo.isNull())
        return;
    const QString restricao = QStringLiteral("ID_PROCESSO_NOTIFICACAO = ") + processo;
    const QString tabela = QStringLiteral("VELTA.AUTO_TEXTO");
    const QString chave = QStringLiteral("ID_AUTO_TEXTO");
    // The subject is replaced, while the message is added as a new paragraph below what is already
    // written.
    edtAssunto->setText(BuscaValor(tabela, QStringLiteral("ASSUNTO"), chave, codigo, restricao).toString());
    meMensagens->appendPlainText(
        BuscaValor(tabela, QStringLiteral("MENSAGEM"), chave, codigo, restricao).toString());
}
