// Rows of the notification queue written by the workspace's own queue
// writer (as a buyer), and their delivery state read back.
#pragma once

#include "db/db.h"
#include "support/cluster/Cluster.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace sendertest {

struct File {
    QString name;
    QByteArray bytes;
};

struct Row {
    QString recipients = QStringLiteral("fornecedor@alfa.com.br");
    QString subject = QStringLiteral("Cotação");
    QString body = QStringLiteral("Segue a cotação.");
    QList<File> files;
    QString sender = QStringLiteral("compras@velta.com.br");
};

class TestQueue {
public:
    explicit TestQueue(const QString &database);
    TestQueue(const TestQueue &) = delete;
    TestQueue &operator=(const TestQueue &) = delete;

    // Queues the row as a buyer; a row with another sender address (which
    // buyers may not use) as the administrator. Returns its ID_NOTIFICACAO.
    QString add(const Row &row);
    // The delivery columns of a row, by name (Null as an empty string).
    QVariantMap state(const QString &id);
    QString situacao(const QString &id) { return state(id).value("situacao_envio").toString(); }
    // First column of the first row of a statement run as the administrator.
    QString value(const QString &sql);

private:
    testsupport::Connection m_admin;
    db::Database m_db;
    db::Database m_trusted;
    QTemporaryDir m_files;
};

// A real PDF (Qt's writer) with text and an image of noise, at least `kilobytes` big.
QByteArray pdf(const QString &text, int kilobytes);

} // namespace sendertest
