// One row of the notification queue as the sender took it.
#pragma once

#include "sender/PgSession.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sender {

// One attached file. Its bytes come in pieces, each read when it is needed:
// the first with the file, the others through rest.
struct Attachment {
    std::string id;         // ID_NOTIFICACAO_ANEXO
    std::string name;       // as stored: may hold a path, see baseName()
    long long size = 0;     // bytes in all
    std::string_view bytes; // the first piece, in result
    std::shared_ptr<PGresult> result; // shared by the rows of one answer
    // Reads the piece starting at offset into its result and returns it (empty past the end).
    std::function<std::string_view(long long offset, PgResult &result)> rest;
};

struct Notification {
    std::string id;         // ID_NOTIFICACAO as text
    long long createdAt{};  // DATA_CRIACAO, seconds since the epoch
    std::string sender;     // REMETENTE
    std::string recipients; // DESTINATARIO: addresses separated by ";"
    std::string subject;
    std::string body;
    int attempt = 0;     // this attempt's number, from 1
    int attachments = 0; // how many files the row has
    std::optional<Attachment> first; // the first of them, taken with the row
    std::string unusable; // why the row cannot become an e-mail (empty: it can)
};

// The Message-ID of every attempt at this row (without angle brackets):
// the same row always gives the same one, so a receiver can tell a repeat.
std::string messageIdOf(const Notification &n);

// The last part of a file name, after any "/" or "\": a name from the queue
// never names a place on the receiver's disk.
std::string baseName(const std::string &name);

} // namespace sender
