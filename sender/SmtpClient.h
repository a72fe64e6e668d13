// Hands mails to the SMTP server through libcurl (STARTTLS or TLS, AUTH as
// the server offers it), keeping the connection open between messages.
#pragma once

#include "sender/Delivery.h"
#include "sender/Mail.h"
#include "sender/Settings.h"

#include <memory>
#include <string>

namespace sender {

class SmtpClient {
public:
    SmtpClient(const SmtpSettings &settings, const std::string &heloName);
    ~SmtpClient();
    SmtpClient(const SmtpClient &) = delete;
    SmtpClient &operator=(const SmtpClient &) = delete;

    Attempt send(const Mail &mail);

    // The server's replies as libcurl sees them. Public for the C callback.
    struct Transcript;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    std::unique_ptr<Transcript> m_transcript;
    bool m_freshConnection = false;
};

// curl_global_init for the process; call before any thread starts.
void initCurl();

} // namespace sender
