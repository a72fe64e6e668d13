// Writes rows of the notification queue and of the entities' address book.
// It works on a session of its own (the connection's autonomous one): the
// rows commit by themselves and the caller's open transaction is neither
// committed nor lost.
#pragma once

#include "framework/notify/NotifyObjects.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Database;
class Param;
} // namespace db

namespace notify {

// Binds a key or code as a number; Null stays Null.
void bindNumber(db::Param &p, const QVariant &v);

// One queue row as it is written: texts with their placeholders already
// replaced and the attachments meant for this recipient.
struct Mensagem {
    QVariant idProcesso;
    QString remetente;
    QString destinatario;
    QString assunto;
    QString mensagem;
    QString tabela;
    QString chave;
    QVariant codigoEmpresa;
    QList<TAnexo> anexos;
    // Runs before the row commits (see TNotificacoes::naTransacao); when it
    // throws nothing of the notification stays.
    std::function<void(db::Database &, const QVariant &idNotificacao)> naTransacao;
};

class NotificationQueue {
public:
    explicit NotificationQueue(db::Database &session) : m_db(session) {}

    struct Outcome {
        bool written = false;         // the notification row is queued
        QVariant idNotificacao;       // its key, given by the server
        QString error;                // why it is not
        QStringList attachmentErrors; // attachments left out, one text each
    };

    // The notification and its attachments commit together, so the sender
    // never picks up a row whose files are still being written. A file that
    // cannot be read or that the server refuses is left out and reported;
    // the others go.
    Outcome enqueue(const Mensagem &mensagem);

    // Adds the address (lower-cased) to the entity's book under the type,
    // unless it is there already in any letter case. True when added.
    bool registerAddress(const QVariant &idEntidade, const QString &email, const QString &tipoMail);

    // The bytes of a file; throws velta::Error when it cannot be read.
    static QByteArray readFile(const QString &path);

private:
    db::Database &m_db;
};

} // namespace notify
