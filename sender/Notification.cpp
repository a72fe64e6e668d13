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

std::string baseName(const std::string &name)
{
    const auto slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // "." and ".." are places, not names.
    if (base.find_first_not_of(". \t") == std::string::npos)
        base = "anexo";
    return base;
}

} // namespace sender
