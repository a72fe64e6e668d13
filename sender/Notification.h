// One row of the notification queue as the sender took it.
#pragma once

#include "sender/PgSession.h"

#include <string>
#include <string_view>
#include <vector>

namespace sender {

struct Attachment {
    std::string name;
    std::string_view bytes; // points into Notification::rows
};

struct Notification {
    std::string id;         // ID_NOTIFICACAO as text
    long long createdAt{};  // DATA_CRIACAO, seconds since the epoch
    std::string sender;     // REMETENTE
    std::string recipients; // DESTINATARIO: addresses separated by ";"
    std::string subject;
    std::string body;
    int attempt = 0; // this attempt's number, from 1
    std::vector<Attachment> attachments;
    PgResult rows; // the result the row came in: owns the attachments' bytes
};

// The Message-ID of every attempt at this row (without angle brackets):
// the same row always gives the same one, so a receiver can tell a repeat.
std::string messageIdOf(const Notification &n);

} // namespace sender
