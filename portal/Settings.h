// Installation settings of the portal, read like the sender's: the INI file
// named by VELTA_SETTINGS (else CompraSuprimentos.ini beside the program),
// then the environment, which wins. A password in a file that others may
// read is ignored.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace portal {

struct Settings {
    std::string address = "127.0.0.1"; // where it listens
    int port = 8088;                    // 0: any free port (printed at start)
    std::string conninfo;               // libpq; the rest from PG* and the service file
    int connections = 4;                // database sessions
    std::string tokenUser;              // basic authentication of the token service
    std::string tokenPassword;
    bool secureCookies = false;         // behind TLS
    size_t maxBody = 256 * 1024;        // bytes of one request body
    int timeoutSeconds = 10;            // reading or writing one request
    std::vector<std::string> warnings;
};

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string settingsFile();

// Throws SettingsError naming the setting that is wrong.
Settings loadSettings();

} // namespace portal
