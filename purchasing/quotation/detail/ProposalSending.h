// Sending the request for proposal to the participants: the sending choice
// of each column (printed, e-mail with the form attached as PDF or
// spreadsheet, web portal), sending one participant's proposal from its
// column, and "Enviar Convites" for every open participant at once. E-mails
// are not sent here: the notification form queues them.
#pragma once

#include "framework/notify/NotifyObjects.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <optional>

class ParticipantColumn;
class QToolButton;

namespace detail {

class Workbench;

// The proposal file attached to one e-mail: written into a folder of its
// own that only the user may read (removed with this object), so that two
// sends, or two buyers on one machine, never write over each other and the
// current folder need not be writable. The attachment keeps the name the
// supplier expects.
class ArquivoProposta {
public:
    enum class Formato { Pdf, Planilha };

    // Writes the e-mail form of the participant. Throws when the folder or
    // the file cannot be written.
    ArquivoProposta(double idCotacaoCompraFornecedor, Formato formato);
    ArquivoProposta(const ArquivoProposta &) = delete;
    ArquivoProposta &operator=(const ArquivoProposta &) = delete;

    QString caminho() const { return m_caminho; }
    // "COTACAO.PDF" or "COTACAO.xlsx".
    QString nome() const { return m_nome; }

    static QString nomeDoFormato(Formato formato);

private:
    QTemporaryDir m_pasta;
    QString m_nome;
    QString m_caminho;
};

class ProposalSending : public QObject {
public:
    // `enviarConvites` is the toolbar's "Enviar Convites".
    ProposalSending(Workbench &tela, QToolButton *enviarConvites);

    // Wires a new column's sending choice, attachment format and send button.
    void liga(ParticipantColumn &coluna);

    // Click of btnEnviarProposta_N.
    void EnviarProposta(int n);
    // Click of "Enviar Convites".
    void b_EnviarConviteClick();

    // Selects the sending choice stored for the participant (I, E, or W,
    // which shows "E-Mail" when the company does not use the portal) and
    // applies it as a click would; any other letter changes nothing.
    static void ExibeTipoEnvioFornecedor(const QString &Tipo, ParticipantColumn &coluna, bool usaWeb);
    // Caption, hint and glyph of the send button and the buttons shown for the chosen form.
    static void AplicaEscolha(ParticipantColumn &coluna);
    // The supplier's preferred form of receiving requests (F printed, E e-mail, W web).
    static void AtualizaTipoEnvioFornecedor(const QString &Tipo, double CodigoFornecedor);

    // The sending choices: 0 printed, 1 e-mail, 2 web.
    enum Escolha { Impresso = 0, EMail = 1, Web = 2 };

    void retranslateUi();

private:
    // The placeholders of one recipient; false when a web link could not be
    // built (the whole action then stops without a message).
    bool montaDestinatario(ParticipantColumn &coluna, TListaEntidades &destinatarios,
                           const QString &listaAnexo);
    // Link tag: the participant's portal link with its token registered on
    // the server, or the company's fixed link; nothing when the portal link
    // could not be built.
    std::optional<QString> linkCotacao(ParticipantColumn &coluna);
    void preparaNotificacao(TListaEntidades &destinatarios, const ArquivoProposta *anexo);
    void marcaEnviada(ParticipantColumn &coluna);
    QString dadoEmpresa(const char *campo);
    bool usaWeb();

    Workbench &m_tela;
};

} // namespace detail
