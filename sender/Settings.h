// Installation settings of the sender: the mail server and the queue's
// timing. Read like the token service's: the INI file named by
// VELTA_SETTINGS (else CompraSuprimentos.ini beside the program), then the
// environment, which wins. A password in a file that others may read is
// ignored.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace sender {

enum class Security {
    StartTls, // plain connection upgraded with STARTTLS, which must succeed
    Tls,      // TLS from the first byte (usually port 465)
    None,     // no encryption: only for a relay on the same machine
};

struct SmtpSettings {
    std::string host = "localhost";
    int port = 0; // 0: the usual port of the security mode
    Security security = Security::StartTls;
    std::string user;
    std::string password;
    std::string caFile;      // certificates to trust; empty: the system's
    int timeoutSeconds = 60; // one whole message, connection included

    int effectivePort() const;
    std::string url(const std::string &heloName) const;
};

struct QueueSettings {
    int leaseSeconds = 300;     // a row taken by a sender that died comes back after this
    int maxAttempts = 8;        // temporary failures before a row fails for good
    int firstPauseSeconds = 60; // pause after the first temporary failure, doubled each time
    int maxPauseSeconds = 3600; // longest pause
    int pollSeconds = 60;       // looks at the queue at least this often
    int batchSize = 10;         // rows taken in one statement
};

struct Settings {
    SmtpSettings smtp;
    QueueSettings queue;
    std::vector<std::string> warnings; // to be logged once started
};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings file's path (it need not exist).
std::string settingsFile();

// Throws SettingsError naming the setting that is wrong or missing.
Settings loadSettings();

} // namespace sender
