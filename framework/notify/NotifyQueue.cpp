/*
 * Queues one notification with its files, or stores one e-mail address, on the session given to
 * the constructor. enqueue opens a transaction, gets the new key from the first statement, hands
 * that key to the attachment statements and to the optional callback, and commits last. Its errors
 * come back in the returned Outcome instead of being thrown, while those of registerAddress reach
 * the caller.
 */
#include "framework/notify/NotifyQueue.h"

#include "library/Abort.h"
#include "db/db.h"

#include <QCoreApplication>
#include <QFile>

namespace notify {

namespace {
// The server stamps the writer, the time and the delivery state, and checks
// the right, the company, the sender address and every file.
const char *const kInsereNotificacao =
    "SELECT VELTA.ENFILEIRA_NOTIFICACAO(:ID_PROCESSO, CAST(:REMETENTE AS varchar),\n"
    "       CAST(:DESTINATARIO AS varchar), CAST(:ASSUNTO AS varchar), CAST(:MENSAGEM AS text),\n"
    "       CAST(:TABELA AS varchar), CAST(:CHAVE AS varchar), :CODIGO_EMPRESA)";

// Only in the transaction that queued the notification.
const char *const kInsereAnexo =
    "SELECT VELTA.ANEXA_NOTIFICACAO(:ID_NOTIFICACAO, CAST(:NOME_ARQUIVO AS varchar), :ANEXO)";

// The test and the insert are one statement, so an address already in the book gives zero rows
// instead of an error. A stored type of Null counts as 'PE' in the test.
const char *const kInsereEmail =
    "INSERT INTO VELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)\n"
    "SELECT nextval('velta_ven.sq_entidade_email'), :ID_ENTIDADE, CAST(:TIPO_MAIL AS varchar),\n"
    "       lower(CAST(:EMAIL AS varchar))\n"
    " WHERE NOT EXISTS (SELECT 1 FROM VELTA_VEN.ENTIDADE_EMAIL E\n"
    "                    WHERE E.ID_ENTIDADE = :ID_ENTIDADE\n"
    "                      AND coalesce(E.TIPO_MAIL, 'PE') = CAST(:TIPO_MAIL AS varchar)\n"
    "                      AND lower(E.EMAIL) = lower(CAST(:EMAIL AS varchar)))";
} // namespace

void bindNumber(db::Param &p, const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        p.clear();
    else
        p.setAsFloat(v.toDouble());
}

// Reads the whole file into memory, byte for byte, as no Text flag translates line ends; an empty
// file gives an empty array.
QByteArray NotificationQueue::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw velta::Error(
            QCoreApplication::translate("TF_Notify", "Não foi possível ler o arquivo \"%1\".").arg(path));
    return file.readAll();
}

NotificationQueue::Outcome NotificationQueue::enqueue(const Mensagem &m)
{
    Outcome outcome;
    try {
        db::Transaction tx{m_db};
        db::Params p;
        bindNumber(p[QStringLiteral("ID_PROCESSO")], m.idProcesso);
        p[QStringLiteral("REMETENTE")].setAsString(m.remetente);
        p[QStringLiteral("DESTINATARIO")].setAsString(m.destinatario);
        p[QStringLiteral("ASSUNTO")].setAsString(m.assunto);
        p[QStringLiteral("MENSAGEM")].setAsString(m.mensagem);
        p[QStringLiteral("TABELA")].setAsString(m.tabela);
        p[QStringLiteral("CHAVE")].setAsString(m.chave);
        bindNumber(p[QStringLiteral("CODIGO_EMPRESA")], m.codigoEmpresa);
        // The key is known from here on, before the commit, so the attachments and naTransacao can
        // refer to the row.
        const QVariant id = m_db.scalar(QLatin1String(kInsereNotificacao), p);

        // Inside the transaction each statement has its own savepoint: a
        // failed attachment is undone alone.
        for (const TAnexo &anexo : m.anexos) {
            try {
                db::Params a;
                bindNumber(a[QStringLiteral("ID_NOTIFICACAO")], id);
                // Read first: an unreadable file throws here, before its statement is sent, and
                // lands in the velta::Error handler below.
                a[QStringLiteral("ANEXO")].setAsBlob(readFile(anexo.caminhoArquivo));
                a[QStringLiteral("NOME_ARQUIVO")].setAsString(anexo.nomeArquivo);
                m_db.exec(QLatin1String(kInsereAnexo), a);
            } catch (const db::Error &e) {
                // Without a connection the rest cannot be saved either, so the error goes to the
                // outer handler and the whole notification counts as not written.
                if (e.isConnectionLost())
                    throw;
                outcome.attachmentErrors << e.message();
            } catch (const velta::Error &e) {
                outcome.attachmentErrors << e.message();
            }
        }
        // Still uncommitted: an exception from the callback skips the commit and ends up in
        // outcome.error.
        if (m.naTransacao)
            m.naTransacao(m_db, id);
        tx.commit();
        outcome.written = true;
        outcome.idNotificacao = id;
    } catch (const std::exception &e) {
        outcome.written = false;
        outcome.error = velta::messageOf(e);
        // Nothing of this notification stays, so no attachment was stored either.
        outcome.attachmentErrors.clear();
    }
    return outcome;
}

bool NotificationQueue::registerAddress(const QVariant &idEntidade, const QString &email,
                                        const QString &tipoMail)
{
    db::Params p;
    bindNumber(p[QStringLiteral("ID_ENTIDADE")], idEntidade);
    p[QStringLiteral("TIPO_MAIL")].setAsString(tipoMail);
    p[QStringLiteral("EMAIL")].setAsString(email);
    return m_db.exec(QLatin1String(kInsereEmail), p) > 0;
}

} // namespace notify
