#include "sender/Notification.h"

#include <cctype>

namespace sender {

std::string messageIdOf(const Notification &n)
{
    // The sender's domain names who made it; id and creation time tell the
    // rows apart across databases that reuse numbers.
    const auto at = n.sender.rfind('@');
    std::string domain = at == std::string::npos ? std::string() : n.sender.substr(at + 1);
    while (!domain.empty() && std::isspace(static_cast<unsigned char>(domain.back())))
        domain.pop_back();
    bool plain = !domain.empty();
    for (const char c : domain)
        plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-');
    if (!plain)
        domain = "notificacao.invalid";
    return "notificacao." + n.id + '.' + std::to_string(n.createdAt) + '@' + domain;
}

} // namespace sender
