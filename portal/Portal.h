// The portal's HTTP server: the token service the workspace calls when it
// builds a participant's link, and the suppliers' pages at that link.
#pragma once

#include "portal/Offer.h"
#include "portal/Settings.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace portal {

// Failed attempts per client address in the last minute; past the limit
// the address is refused without asking the database.
class Throttle {
public:
    explicit Throttle(int perMinute) : m_limit(perMinute) {}
    bool blocked(const std::string &address);
    void failed(const std::string &address);

private:
    struct Window {
        std::chrono::steady_clock::time_point start;
        int failures = 0;
    };
    std::mutex m_mutex;
    std::map<std::string, Window> m_windows;
    int m_limit;
};

// A new portal token: 256 random bits, base64url without padding.
std::string newToken();

class Portal {
public:
    Portal(Settings settings, Pool &pool);
    ~Portal();

    // Binds the listening socket; returns the port (the asked one, or a free one for 0).
    int bind();
    // Serves until stop().
    void run();
    void stop();

private:
    void tokenService(const httplib::Request &req, httplib::Response &res);
    void page(const httplib::Request &req, httplib::Response &res);
    Lang language(const httplib::Request &req) const;
    std::string csrfFor(const std::string &cookie, const std::string &token) const;
    std::string cookie(const std::string &name, const std::string &value, int maxAge) const;
    void render(httplib::Response &res, const Offer &offer, Lang lang, const std::string &csrf, const Form *typed,
                const std::string &message, bool ok);
    void refuse(httplib::Response &res, int status, Lang lang, const std::string &key);

    Settings m_settings;
    OfferStore m_store;
    std::unique_ptr<httplib::Server> m_server;
    std::string m_secret; // signs the per-form tokens; new at every start
    Throttle m_throttle{30};
};

} // namespace portal
