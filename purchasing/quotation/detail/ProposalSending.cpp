/*
 * Turns the sending choice of a column into a print preview or into a notification form filled
 * with recipients, placeholders and perhaps an attachment. The index of ComboProposta drives it:
 * it decides the look of the send button, whether a file is generated, which link the recipient
 * gets and which letter is stored. Sending one proposal and sending the invitations share
 * montaDestinatario() and preparaNotificacao(), but only the former marks the participant as sent.
 * Both first let the workbench run its material update, before any report or recipient is built.
 */
#include "purchasing/quotation/detail/ProposalSending.h"

#include "db/db.h"
#include "framework/notify/U_Notify.h"
#include "library/Abort.h"
#include "library/Dialogs.h"
#include "library/ErrorGuard.h"
#include "library/U_VELTA.h"
#include "purchasing/quotation/detail/ParticipantColumn.h"
#include "purchasing/quotation/detail/Workbench.h"
#include "purchasing/quotation/proposal/PlanilhaProposta.h"
#include "purchasing/quotation/proposal/RelatorioProposta.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace detail {

namespace {

// The sending texts are the screen's (this class is no QObject of its own
// kind: a plain tr() would look in another context).
QString textoDaTela(const char *texto)
{
    return QCoreApplication::translate("TF_CotacaoCompraDetalhe", texto);
}

QPixmap figura(const char *nome)
{
    return QPixmap(QStringLiteral(":/detalhe/figuras/%1.png").arg(QLatin1String(nome)));
}

// The participant's key as the token service and the server take it.
QString textoId(const db::Field &f)
{
    // Fixed notation without decimals keeps the digits of a long key: 12345678 gives "12345678",
    // where the default format of QString::number would give "1.23457e+07".
    return QString::number(f.asFloat(), 'f', 0);
}

} // namespace

// ---------------------------------------------------------------------------

QString ArquivoProposta::nomeDoFormato(Formato formato)
{
    return formato == Formato::Planilha ? QStringLiteral("COTACAO.xlsx") : QStringLiteral("COTACAO.PDF");
}

// The path can be built only once the folder is known to exist. If the report or the spreadsheet
// throws afterwards, m_pasta is already constructed, so its destructor still removes the folder.
ArquivoProposta::ArquivoProposta(double idCotacaoCompraFornecedor, Formato formato)
    : m_pasta(QDir(QDir::tempPath()).filePath(QStringLiteral("velta-proposta-XXXXXX"))),
      m_nome(nomeDoFormato(formato))
{
    // QTemporaryDir makes the folder with mkdtemp: a new name, mode 0700.
    if (!m_pasta.isValid())
        throw velta::Error(m_pasta.errorString());
    m_caminho = m_pasta.filePath(m_nome);
    TRelatorioProposta proposta;
    proposta.Abre(idCotacaoCompraFornecedor);
    if (formato == Formato::Planilha)
        PlanilhaProposta::grava(proposta, m_caminho);
    else
        proposta.GravaPdf(m_caminho);
    // Permissions can be set only on a file that exists, hence after the writing; until then the
    // folder's own mode keeps other users out.
    QFile::setPermissions(m_caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// ---------------------------------------------------------------------------

ProposalSending::ProposalSending(Workbench &tela, QToolButton *enviarConvites)
    : QObject(tela.janela()), m_tela(tela)
{
    connect(enviarConvites, &QToolButton::clicked, this,
            velta::guard(tela.janela(), [this](auto &&...) { b_EnviarConviteClick(); }));
}

void ProposalSending::liga(ParticipantColumn &c)
{
    // The handlers keep the column's address, so the column must stay in place for as long as its
    // controls can signal. Its position is asked for at the click and not stored, so a column that
    // has been renumbered sends under its current number.
    ParticipantColumn *coluna = &c;
    const auto aplica = [coluna](int) { AplicaEscolha(*coluna); };
    connect(c.ComboProposta, &QComboBox::currentIndexChanged, this, aplica);
    connect(c.cmbFormatoAnexo, &QComboBox::currentIndexChanged, this, aplica);
    connect(c.btnEnviarProposta, &QPushButton::clicked, this,
            velta::guard(m_tela.janela(), [this, coluna](auto &&...) { EnviarProposta(coluna->posicao()); }));
    // No index has changed yet, so the button's first look has to be applied by hand.
    AplicaEscolha(c);
}

// "W" needs both the company's portal and a third entry in the combo: with two entries count() is
// 2, which is not greater than Web, and the choice falls back to e-mail. An unknown letter leaves
// the column untouched.
void ProposalSending::ExibeTipoEnvioFornecedor(const QString &Tipo, ParticipantColumn &c, bool usaWeb)
{
    int escolha;
    if (Tipo == QLatin1String("E"))
        escolha = EMail;
    else if (Tipo == QLatin1String("I"))
        escolha = Impresso;
    else if (Tipo == QLatin1String("W"))
        escolha = usaWeb && c.ComboProposta->count() > Web ? Web : EMail;
    else
        return;
    {
        // Qt emits no signal when the index stays the same, so the look cannot depend on it.
        // Blocking the signal and calling AplicaEscolha() below applies it exactly once in either
        // case.
        const QSignalBlocker quieto(c.ComboProposta);
        c.ComboProposta->setCurrentIndex(escolha);
    }
    AplicaEscolha(c);
}

void ProposalSending::AplicaEscolha(ParticipantColumn &c)
{
    struct Linha {
        const char *legenda, *dica, *figura;
        bool prazos, formato;
    };
    // Indexed by Escolha, so the rows must stay in the order printed, e-mail, web. The texts are
    // marked for translation but stored untranslated; textoDaTela() translates them at each use,
    // which lets retranslateUi() change the language by applying the choice again.
    static const Linha tabela[] = {
        {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Imprimir Proposta"),
         QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Imprimir a Proposta Compra"), "ImageFax", true, false},
        {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Enviar Proposta"),
         QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Enviar por E-mail a Proposta Compra"), "ImageMail", true,
         true},
        {QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Enviar Convite"),
         QT_TRANSLATE_NOOP("TF_CotacaoCompraDetalhe", "Enviar Convite por E-mail da Proposta Compra"),
         "ImageWeb", false, false},
    };
    const int escolha = c.ComboProposta->currentIndex();
    // The index is -1 while nothing is selected, and the table has no row past Web.
    if (escolha < 0 || escolha > Web)
        return;
    const Linha &l = tabela[escolha];
    c.btnEnviarProposta->setText(textoDaTela(l.legenda));
    c.btnEnviarProposta->setToolTip(textoDaTela(l.dica));
    c.btnEnviarProposta->setIcon(figura(l.figura));
    c.btnCadastroPrazoPagamento->setVisible(l.prazos);
    c.cmbFormatoAnexo->setVisible(l.formato);
}

void ProposalSending::AtualizaTipoEnvioFornecedor(const QString &Tipo, double CodigoFornecedor)
{
    // This is the supplier's own preference, kept per supplier and not per quotation; the form
    // used for one proposal is stored by marcaEnviada().
    db::Params p;
    p[QStringLiteral("tipo")].setAsString(Tipo);
    p[QStringLiteral("codigo_fornecedor")].setAsFloat(CodigoFornecedor);
    Database1().exec(QStringLiteral("UPDATE /*PRG#7131*/ velta_mat.fornecedor SET forma_envio_cotacao = :tipo"
                                    " WHERE codigo_fornecedor = :codigo_fornecedor"),
                     p);
}

void ProposalSending::retranslateUi()
{
    // Positions start at 1 and the loop ends at the first one without a column, so columns must be
    // numbered without gaps.
    for (int n = 1; ParticipantColumn *c = m_tela.ColunaFornecedor(n); ++n)
        AplicaEscolha(*c);
}

// ---------------------------------------------------------------------------

bool ProposalSending::usaWeb()
{
    return m_tela.parametro("UTILIZA_PROCESSO_WEB").toDouble() == 1;
}

QString ProposalSending::dadoEmpresa(const char *campo)
{
    db::Query &q = m_tela.dadosEmpresa();
    // A closed or empty query and an absent field all give an empty text, so a missing company
    // detail leaves its placeholder blank instead of stopping the send.
    if (!q.active() || q.isEmpty())
        return {};
    const db::Field *f = q.findField(QLatin1String(campo));
    return f ? f->asString() : QString();
}

void ProposalSending::EnviarProposta(int n)
{
    m_tela.AtualizaDadosMateriais();
    ParticipantColumn *c = m_tela.ColunaFornecedor(n);
    if (!c || !c->temParticipante())
        return;
    db::Query &q = c->Q_Fornecedor;
    const double id = q.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).asFloat();
    const int escolha = c->ComboProposta->currentIndex();
    if (escolha == Impresso) {
        TRelatorioProposta proposta;
        proposta.Abre(id);
        proposta.Visualiza(m_tela.janela());
        // Printed is "F" in the supplier's preference but "I" in the participant's row, so the two
        // sets of letters must not be mixed.
        AtualizaTipoEnvioFornecedor(QStringLiteral("F"), q.field(QStringLiteral("CODIGO_FORNECEDOR")).asFloat());
    } else {
        std::optional<ArquivoProposta> arquivo;
        // The file is built in place because ArquivoProposta cannot be copied. Index 1 selects the
        // spreadsheet and any other index the PDF; the web choice attaches nothing.
        if (escolha == EMail)
            arquivo.emplace(id, c->cmbFormatoAnexo->currentIndex() == 1 ? ArquivoProposta::Formato::Planilha
                                                                        : ArquivoProposta::Formato::Pdf);
        TListaEntidades destinatarios;
        // Without a link the action ends here, before the form opens and before the participant is
        // marked as sent.
        if (!montaDestinatario(*c, destinatarios, arquivo ? arquivo->nome() : QString()))
            return;
        // The folder and its file live until the notification form has stored them.
        preparaNotificacao(destinatarios, arquivo ? &*arquivo : nullptr);
    }
    marcaEnviada(*c);
}

void ProposalSending::b_EnviarConviteClick()
{
    m_tela.AtualizaDadosMateriais();
    m_tela.AtualizaDadosFornecedor(0);
    TListaEntidades destinatarios;
    for (int n = 1; n <= m_tela.TotalFornecedores(); ++n) {
        ParticipantColumn *c = m_tela.ColunaFornecedor(n);
        if (!c || !c->temParticipante())
            continue;
        const int escolha = c->ComboProposta->currentIndex();
        // Printed and closed participants are passed over. With 1 on e-mail, 2 printed, 3 on web
        // but closed and 4 on web, the single form receives 1 and 4.
        if ((escolha != EMail && escolha != Web) ||
            c->Q_Fornecedor.field(QStringLiteral("ENCERRADA")).asFloat() != 0)
            continue;
        // One link that cannot be built gives up the whole batch, including recipients already
        // collected. The empty name means that invitations carry no attachment list.
        if (!montaDestinatario(*c, destinatarios, QString()))
            return;
    }
    preparaNotificacao(destinatarios, nullptr);
    m_tela.OpenQueryFornecedor();
}

bool ProposalSending::montaDestinatario(ParticipantColumn &c, TListaEntidades &destinatarios,
                                        const QString &listaAnexo)
{
    db::Query &q = c.Q_Fornecedor;
    // Resolved before the recipient is added, so a failure leaves the list as it was.
    const std::optional<QString> link = linkCotacao(c);
    if (!link)
        return false;
    const QVariant idEntidade = q.field(QStringLiteral("ID_ENTIDADE")).value();
    TEntidade &e = destinatarios.add(textoId(q.field(QStringLiteral("ID_ENTIDADE"))), TEntidade(idEntidade));
    const QString processo = m_tela.campoProcesso("PROCESSO_COMPRA").toString();
    const QString ordem = m_tela.campoProcesso("ORDEM_COMPRA").toString();
    e.adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), processo);
    e.adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), ordem);
    e.adicionarTag(QStringLiteral("<NOME_COMPRADOR>"), dadoEmpresa("NOME_COMPRADOR"));
    e.adicionarTag(QStringLiteral("<E_MAIL_COMPRADOR>"), dadoEmpresa("E_MAIL_COMPRADOR"));
    e.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_EMPRESA>"), dadoEmpresa("RAZAO_SOCIAL_EMPRESA"));
    e.adicionarTag(QStringLiteral("<ENDERECO_EMPRESA>"), dadoEmpresa("ENDERECO_EMPRESA"));
    e.adicionarTag(QStringLiteral("<FONE_EMPRESA>"), dadoEmpresa("FONE_EMPRESA"));
    e.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"),
                   q.field(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")).asString());
    e.adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), q.field(QStringLiteral("NOME_VENDEDOR")).asString());
    e.adicionarTag(QStringLiteral("<LINK_COTACAO>"), *link);
    if (!listaAnexo.isEmpty())
        e.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), listaAnexo);
    return true;
}

// An empty optional means failure and stops the caller, whereas an empty text is a valid result: a
// company without a fixed link still sends, with a blank link placeholder. The portal link needs
// both the company's parameter and the web choice in this column.
std::optional<QString> ProposalSending::linkCotacao(ParticipantColumn &c)
{
    if (!usaWeb() || c.ComboProposta->currentIndex() != Web)
        return dadoEmpresa("LINK_COTACAO_WEB");
    db::Query &q = c.Q_Fornecedor;
    const LinkWeb link = m_tela.LinkCotacaoWebFornecedor(textoId(q.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR"))));
    if (link.url.isEmpty())
        return std::nullopt;
    // The portal binds a session only to a token the server knows.
    db::Params p;
    p[QStringLiteral("id")].setAsFloat(q.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).asFloat());
    p[QStringLiteral("token")].setAsString(link.token);
    // Registration comes before the link is handed out, so an error here keeps an unregistered
    // token from reaching a recipient.
    Database1().scalar(QStringLiteral("SELECT pkg_cotacao_compra_fornecedor.registra_token_web(:id, :token)"), p);
    return link.url;
}

void ProposalSending::preparaNotificacao(TListaEntidades &destinatarios, const ArquivoProposta *anexo)
{
    if (destinatarios.isEmpty()) {
        velta::showWarning(QCoreApplication::translate("TF_CotacaoCompraDetalhe",
                                                      "ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."),
                          m_tela.janela());
        return;
    }
    TF_Notify notificacao(m_tela.janela());
    notificacao.gerenciarNotificacoes(QStringLiteral("VELTA_MAT.PROCESSO_COMPRA"), &destinatarios, true,
                                      m_tela.campoProcesso("CODIGO_EMPRESA"), 2);
    if (anexo) {
        TAnexo a;
        a.caminhoArquivo = anexo->caminho();
        a.nomeArquivo = anexo->nome();
        a.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(anexo->caminho());
        notificacao.adicionarAnexo(a, 0);
    }
    db::Query &empresa = m_tela.dadosEmpresa();
    if (empresa.active() && !empresa.isEmpty()) {
        // The texts depend on the company's parameter and not on the column's choice: where the
        // portal is in use, an e-mail recipient gets the portal texts too. Without the portal they
        // are replaced only if an automatic text is configured; otherwise the form keeps its own.
        if (!usaWeb()) {
            if (empresa.field(QStringLiteral("ID_AUTO_TEXTO_COTACAO")).asFloat() > 0) {
                notificacao.edtAssunto->setText(dadoEmpresa("ASSUNTO_AT_COTACAO"));
                notificacao.meMensagens->setPlainText(dadoEmpresa("MENSAGEM_AT_COTACAO"));
            }
        } else {
            notificacao.edtAssunto->setText(dadoEmpresa("ASSUNTO_AT_PROCESSO_WEB"));
            notificacao.meMensagens->setPlainText(dadoEmpresa("MENSAGEM_AT_PROCESSO_WEB"));
        }
    }
    notificacao.exec();
}

// Only the flag and the form it went by are written: the participant's
// other terms are the terms' save, which the caller ran before.
void ProposalSending::marcaEnviada(ParticipantColumn &c)
{
    db::Query &q = c.Q_Fornecedor;
    // The first send decides the stored form: a proposal sent by e-mail and printed later keeps
    // "E". The column is not read again in that case either.
    if (q.field(QStringLiteral("ENVIOU_PROPOSTA")).asFloat() != 0)
        return;
    // Must precede the reading at the end, which replaces what the column holds with the stored
    // row.
    m_tela.AtualizaDadosFornecedor(c.posicao());
    const int escolha = c.ComboProposta->currentIndex();
    db::Params p;
    p[QStringLiteral("formato_envio")].setAsString(escolha == Impresso ? QStringLiteral("I")
                                                   : escolha == EMail  ? QStringLiteral("E")
                                                                       : QStringLiteral("W"));
    p[QStringLiteral("id")].setAsFloat(q.field(QStringLiteral("ID_COTACAO_COMPRA_FORNECEDOR")).asFloat());
    Database1().exec(QStringLiteral("UPDATE velta_mat.cotacao_compra_fornecedor"
                                    "   SET enviou_proposta = 1, formato_envio = :formato_envio"
                                    " WHERE id_cotacao_compra_fornecedor = :id"),
                     p);
    // Read again: the column shows "Liberado para digitação de preços".
    c.abre(m_tela.campoProcesso("ANO_PROCESSO"), m_tela.campoProcesso("NUMERO_PROCESSO"));
}

} // namespace detail
