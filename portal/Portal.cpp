/*
 * Serves two routes: one hands an authenticated caller a fresh random token, the other shows and
 * saves the offer that a token names. A page request passes the throttle, the session cookie and
 * the store before render() draws the result, and after a save the offer is loaded again. Handlers
 * run on several threads and share the throttle, which has its own lock, and the session pool
 * behind the store. m_secret is created with the Portal, so forms drawn before a restart no longer
 * verify. bind() has to succeed before run().
 */
#include "portal/Portal.h"

#include <httplib.h>
#include <kainjow/mustache.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>

namespace portal {

namespace mus = kainjow::mustache;

namespace {

// Base64 with the URL alphabet and no padding. 32 bytes are 256 bits: 42 full groups of six, and a
// 43rd character for the remaining four bits. The cookie check in page() relies on that length.
std::string base64url(const unsigned char *data, size_t size)
{
    static const char *abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (size_t i = 0; i < size; ++i) {
        // At most five bits are waiting when the next eight arrive, so 13 bits matter at a time.
        // Older ones are shifted out at the top, which is well defined for an unsigned value.
        value = (value << 8) | data[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += abc[(value >> bits) & 63];
        }
    }
    // The leftover bits are moved to the top of a last group and filled up with zeros.
    if (bits > 0)
        out += abc[(value << (6 - bits)) & 63];
    return out;
}

std::string randomText(size_t bytes)
{
    std::vector<unsigned char> b(bytes);
    // Throws instead of going on with predictable bytes. During a request this ends in the 503
    // page; in the constructor it keeps the Portal from being created.
    if (RAND_bytes(b.data(), int(b.size())) != 1)
        throw std::runtime_error("no random bytes");
    return base64url(b.data(), b.size());
}

bool sameSecret(const std::string &a, const std::string &b)
{
    // Compared as digests, so neither length nor content shows in the time taken.
    unsigned char da[32], db[32];
    unsigned int n = 0;
    EVP_Digest(a.data(), a.size(), da, &n, EVP_sha256(), nullptr);
    EVP_Digest(b.data(), b.size(), db, &n, EVP_sha256(), nullptr);
    return CRYPTO_memcmp(da, db, 32) == 0;
}

// Returns the first cookie of that name, or an empty string when there is none, so a missing
// cookie and an empty one look alike.
std::string cookieValue(const httplib::Request &req, const std::string &name)
{
    const std::string header = req.get_header_value("Cookie");
    size_t pos = 0;
    while (pos < header.size()) {
        size_t end = header.find(';', pos);
        if (end == std::string::npos)
            end = header.size();
        std::string part = header.substr(pos, end - pos);
        while (!part.empty() && part.front() == ' ')
            part.erase(0, 1);
        // The equals sign is part of the comparison, so a longer name that merely starts with this
        // one does not match.
        if (part.compare(0, name.size() + 1, name + "=") == 0)
            return part.substr(name.size() + 1);
        pos = end + 1;
    }
    return {};
}

// Mustache escapes double-braced values for HTML, which keeps supplier and database text from
// being read as markup; triple braces would not. Each editable field has a hidden o_ twin with the
// text shown, and OfferStore::save compares the two. The form posts to a relative address, so the
// token in the path is kept. Browsers leave a disabled select out of the post but do send readonly
// inputs.
const char *kPage = R"HTML(<!DOCTYPE html>
<html lang="{{lang}}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="referrer" content="no-referrer">
<title>{{t_title}} {{process}}</title>
<style>
body{font-family:"DejaVu Sans",Arial,sans-serif;margin:0;background:#f3f5f7;color:#1d2733}
header{background:#1f4e79;color:#fff;padding:12px 16px}
header h1{font-size:1.25em;margin:0 0 4px}
header p{margin:2px 0}
nav{float:right;font-size:.9em}
nav a{color:#fff;margin-left:8px}
nav a.sel{font-weight:bold;text-decoration:none}
main{max-width:1100px;margin:0 auto;padding:12px}
.msg{padding:10px 12px;border-radius:4px;margin:8px 0}
.ok{background:#e2f3e5;border:1px solid #7fb98a}
.err{background:#fbe4e4;border:1px solid #d88}
fieldset{background:#fff;border:1px solid #c8d0d8;border-radius:6px;margin:10px 0;padding:10px 12px}
legend{font-weight:bold;padding:0 4px}
.req{color:#4a5866;font-size:.9em;margin-bottom:6px}
.grid{display:grid;grid-template-columns:repeat(auto-fill,minmax(150px,1fr));gap:8px 12px}
label{display:flex;flex-direction:column;font-size:.85em;color:#4a5866}
input,select,textarea{font:inherit;font-size:1rem;padding:6px;border:1px solid #9aa7b4;border-radius:4px;margin-top:2px;color:#1d2733;background:#fff}
input[readonly],textarea[readonly],select[disabled]{background:#eef1f4}
textarea{min-height:4em}
.total{font-weight:bold;font-size:1rem;color:#1d2733;padding:6px 0}
.sum{font-size:1.15em;font-weight:bold;text-align:right;margin:10px 0}
.buttons{display:flex;gap:10px;flex-wrap:wrap;justify-content:flex-end}
button{font:inherit;font-size:1rem;padding:10px 18px;border-radius:4px;border:1px solid #1f4e79;background:#1f4e79;color:#fff;cursor:pointer}
button.finish{background:#fff;color:#1f4e79}
.note{font-size:.85em;color:#4a5866;text-align:right}
</style>
</head>
<body>
<header>
<nav aria-label="{{t_language}}">{{#langs}}<a href="?lang={{code}}" hreflang="{{code}}"{{#sel}} class="sel" aria-current="true"{{/sel}}>{{name}}</a>{{/langs}}</nav>
<h1>{{company}}</h1>
<p>{{t_process}} {{process}}{{#description}} — {{description}}{{/description}}</p>
<p>{{t_supplier}}: {{supplier}}</p>
</header>
<main>
{{#message}}<div class="msg {{#ok}}ok{{/ok}}{{^ok}}err{{/ok}}" role="status">{{message}}</div>{{/message}}
<form method="post" action="?lang={{lang}}">
<input type="hidden" name="csrf" value="{{csrf}}">
<h2>{{t_items}}</h2>
{{#items}}
<fieldset>
<legend>{{material}}</legend>
<div class="req">{{t_requested}}: {{requested}} {{unit}}{{#unit_name}} ({{unit_name}}){{/unit_name}}</div>
<div class="grid">
{{#fields}}
<label>{{label}}
{{#select}}<select name="{{name}}"{{#readonly}} disabled{{/readonly}}>{{#options}}<option value="{{value}}"{{#sel}} selected{{/sel}}>{{text}}</option>{{/options}}</select>{{/select}}
{{^select}}<input name="{{name}}" value="{{value}}" inputmode="{{mode}}"{{#readonly}} readonly{{/readonly}}>{{/select}}
<input type="hidden" name="o_{{name}}" value="{{original}}">
</label>
{{/fields}}
<label>{{t_item_total}}<span class="total">{{total}}</span></label>
</div>
</fieldset>
{{/items}}
<h2>{{t_terms}}</h2>
<fieldset>
<div class="grid">
<label>{{t_payment}}<input value="{{payment}}" readonly></label>
<label>{{t_currency}}<input value="{{currency}}" readonly></label>
<label>{{t_freight}}<input value="{{freight}}" readonly></label>
<label>{{t_validity}}<input type="date" name="t_validity" value="{{validity}}"{{#readonly}} readonly{{/readonly}}>
<input type="hidden" name="o_t_validity" value="{{o_validity}}"></label>
<label>{{t_delivery_days}}<input name="t_delivery_days" value="{{delivery_days}}" inputmode="numeric"{{#readonly}} readonly{{/readonly}}>
<input type="hidden" name="o_t_delivery_days" value="{{o_delivery_days}}"></label>
</div>
<label>{{t_observation}}<textarea name="t_observation"{{#readonly}} readonly{{/readonly}}>{{observation}}</textarea>
<input type="hidden" name="o_t_observation" value="{{o_observation}}"></label>
</fieldset>
<div class="sum">{{t_total}}: {{currency_symbol}} {{total}}</div>
{{^readonly}}
<div class="buttons">
<button type="submit" name="acao" value="salvar">{{t_save}}</button>
<button type="submit" name="acao" value="finalizar" class="finish">{{t_finish}}</button>
</div>
<p class="note">{{t_finish_confirm}}</p>
{{/readonly}}
</form>
</main>
</body>
</html>
)HTML";

const char *kRefusal = R"HTML(<!DOCTYPE html>
<html lang="{{lang}}"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="referrer" content="no-referrer"><title>{{message}}</title></head>
<body style="font-family:sans-serif;margin:2em"><p>{{message}}</p></body></html>
)HTML";

void secure(httplib::Response &res)
{
    // Scripts, images and other loads are refused; inline styles are allowed because the pages
    // carry their own. Posting is limited to this site and framing is forbidden.
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'");
    res.set_header("X-Content-Type-Options", "nosniff");
    // The page's address contains the token, so it must not travel to other sites as a referrer.
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Cache-Control", "no-store");
}

// Sorts out malformed tokens before they cost a database session. The portal's own tokens have 43
// characters and pass.
bool tokenShape(const std::string &t)
{
    if (t.size() < 32 || t.size() > 512)
        return false;
    for (char c : t)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != '~')
            return false;
    return true;
}

// The client's address: the peer's, or the one a proxy on this machine
// (nginx terminating TLS) passes in X-Real-IP.
std::string clientAddress(const httplib::Request &req)
{
    if (req.remote_addr == "127.0.0.1" || req.remote_addr == "::1") {
        // Read only when the connection comes from this machine; otherwise a client could choose
        // the address its failures are counted under. The length limit bounds the keys of the
        // throttle's table.
        const std::string real = req.get_header_value("X-Real-IP");
        if (!real.empty() && real.size() <= 64)
            return real;
    }
    return req.remote_addr;
}

} // namespace

bool Throttle::blocked(const std::string &address)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_windows.find(address);
    if (it == m_windows.end())
        return false;
    // The minute runs from the first failure of the window, not from the latest one. The steady
    // clock is unaffected by changes to the system time.
    if (std::chrono::steady_clock::now() - it->second.start > std::chrono::minutes(1)) {
        m_windows.erase(it);
        return false;
    }
    // With a limit of three, the third failure blocks the requests that follow until the minute is
    // over. The handlers turn those away without calling failed(), so they do not lengthen the
    // wait.
    return it->second.failures >= m_limit;
}

void Throttle::failed(const std::string &address)
{
    std::lock_guard lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    if (m_windows.size() > 100000) // a flood of addresses: start over rather than grow
        m_windows.clear();
    // Creates the entry for an address not seen before; the test below then starts its window.
    Window &w = m_windows[address];
    if (w.failures == 0 || now - w.start > std::chrono::minutes(1)) {
        w.start = now;
        w.failures = 0;
    }
    ++w.failures;
}

// 32 random bytes give 43 characters, within the bounds of tokenShape().
std::string newToken() { return randomText(32); }

Portal::Portal(Settings settings, Pool &pool)
    : m_settings(std::move(settings)), m_store(pool), m_server(std::make_unique<httplib::Server>()),
      m_secret(randomText(32))
{
    httplib::Server &s = *m_server;
    // A browser's keep-alive connection holds its thread while idle, so
    // there are more threads than database sessions; the pool makes the
    // rest wait for a session.
    const size_t threads = size_t(std::max(16, 4 * m_settings.connections));
    // Three connections would give 12 threads and are raised to 16; ten give 40. The server takes
    // ownership of the thread pool.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Larger request bodies are turned away by the server before a handler sees the form.
    s.set_payload_max_length(m_settings.maxBody);
    s.set_read_timeout(m_settings.timeoutSeconds);
    s.set_write_timeout(m_settings.timeoutSeconds);
    s.set_keep_alive_timeout(3);
    s.set_keep_alive_max_count(100);
    // The pattern also matches an empty last segment: tokenService() answers it with 400 after
    // authentication, and page() treats it as an invalid link.
    s.Get(R"(/token/([^/]*))", [this](const httplib::Request &q, httplib::Response &r) { tokenService(q, r); });
    s.Get(R"(/p/([^/]*))", [this](const httplib::Request &q, httplib::Response &r) { page(q, r); });
    s.Post(R"(/p/([^/]*))", [this](const httplib::Request &q, httplib::Response &r) { page(q, r); });
    // The database gone or a statement failing: logged, and the supplier
    // asked to come back later.
    s.set_exception_handler([this](const httplib::Request &req, httplib::Response &res, std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception &e) {
            // A page's path contains its token, so a shortened path goes to the log.
            std::fprintf(stderr, "velta_portal: %s %s: %s\n", req.method.c_str(),
                         req.path.rfind("/p/", 0) == 0 ? "/p/..." : req.path.c_str(), e.what());
        } catch (...) {
        }
        refuse(res, 503, language(req), "unavailable");
    });
}

// Defined here, where httplib::Server is a complete type, as the unique_ptr needs to delete it.
Portal::~Portal() = default;

// Returns the port in use, or -1 on failure. Port 0 lets the system pick a free one, and the
// result is then the way to learn which.
int Portal::bind()
{
    if (m_settings.port == 0)
        return m_server->bind_to_any_port(m_settings.address);
    return m_server->bind_to_port(m_settings.address, m_settings.port) ? m_settings.port : -1;
}

// Blocks while serving on the socket that bind() opened, until stop() is called from another
// thread.
void Portal::run() { m_server->listen_after_bind(); }

void Portal::stop() { m_server->stop(); }

// An explicit choice in the address wins over the remembered cookie, and that over the browser's
// preference. A code that is not recognized falls through to the next source.
Lang Portal::language(const httplib::Request &req) const
{
    if (auto l = langFromCode(req.get_param_value("lang")))
        return *l;
    if (auto l = langFromCode(cookieValue(req, "vp_lang")))
        return *l;
    return langFromAcceptLanguage(req.get_header_value("Accept-Language"));
}

std::string Portal::cookie(const std::string &name, const std::string &value, int maxAge) const
{
    // The path keeps these cookies off the token service. HttpOnly hides them from scripts, and
    // SameSite=Strict keeps them out of requests started by other sites.
    return name + "=" + value + "; Path=/p/; Max-Age=" + std::to_string(maxAge) + "; HttpOnly; SameSite=Strict"
           + (m_settings.secureCookies ? "; Secure" : "");
}

// Derives the form's proof from the cookie and the token, so nothing has to be stored per session
// and a value from one link does not fit another.
std::string Portal::csrfFor(const std::string &cookie, const std::string &token) const
{
    // The line break cannot occur in a checked cookie or token, so two different pairs cannot
    // produce the same text.
    const std::string data = cookie + "\n" + token;
    unsigned char mac[32];
    unsigned int n = 0;
    HMAC(EVP_sha256(), m_secret.data(), int(m_secret.size()), reinterpret_cast<const unsigned char *>(data.data()),
         data.size(), mac, &n);
    return base64url(mac, n);
}

// Answers with a short page in place of the offer. The key is a text name, translated here.
void Portal::refuse(httplib::Response &res, int status, Lang lang, const std::string &key)
{
    secure(res);
    mus::mustache t{std::string(kRefusal)};
    mus::data d;
    d.set("lang", langCode(lang));
    d.set("message", text(lang, key));
    res.status = status;
    res.set_content(t.render(d), "text/html; charset=utf-8");
}

void Portal::tokenService(const httplib::Request &req, httplib::Response &res)
{
    secure(res);
    const std::string address = clientAddress(req);
    // Comes before the password check, so a blocked address learns nothing about its credentials.
    if (m_throttle.blocked(address)) {
        res.status = 429;
        return;
    }
    bool authorized = false;
    const std::string header = req.get_header_value("Authorization");
    // With no user or no password configured nobody is authorized, and each request that gets this
    // far is answered with 401.
    if (!m_settings.tokenUser.empty() && !m_settings.tokenPassword.empty() && header.rfind("Basic ", 0) == 0) {
        const std::string pair = m_settings.tokenUser + ":" + m_settings.tokenPassword;
        // EVP_EncodeBlock writes four characters for each started group of three bytes, plus a
        // terminating zero. Five bytes need 4 * 2 + 1 = 9, and the resize then drops the zero.
        std::string expected(4 * ((pair.size() + 2) / 3) + 1, '\0');
        expected.resize(size_t(EVP_EncodeBlock(reinterpret_cast<unsigned char *>(expected.data()),
                                               reinterpret_cast<const unsigned char *>(pair.data()), int(pair.size()))));
        // Compares the encoded forms, so the caller's header never has to be decoded; 6 is the
        // length of "Basic ".
        authorized = sameSecret(header.substr(6), expected);
    }
    if (!authorized) {
        m_throttle.failed(address);
        res.status = 401;
        res.set_header("WWW-Authenticate", "Basic realm=\"velta_portal\", charset=\"UTF-8\"");
        return;
    }
    const std::string id = req.matches[1];
    // Accepts one to 30 digits. The ID is checked for its form and does not enter the token. A
    // malformed one is not counted as a failure, since the caller has already authenticated.
    if (id.empty() || id.size() > 30 || id.find_first_not_of("0123456789") != std::string::npos) {
        res.status = 400;
        return;
    }
    // The workspace registers this token for the participant through
    // registra_token_web, with the buyer's rights; until then it binds nothing.
    res.set_content("\"" + newToken() + "\"", "text/plain; charset=utf-8");
}

void Portal::page(const httplib::Request &req, httplib::Response &res)
{
    const Lang lang = language(req);
    const std::string token = req.matches[1];
    const std::string address = clientAddress(req);
    if (m_throttle.blocked(address))
        return refuse(res, 429, lang, "too_many");

    std::string session = cookieValue(req, "vp_csrf");
    const bool post = req.method == "POST";
    // The shape of randomText(32). The value is copied into a response header below, so a cookie
    // with other characters is replaced, not echoed.
    const bool sessionOk = session.size() == 43 && session.find_first_not_of(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") == std::string::npos;
    if (!sessionOk)
        session = randomText(32);
    // Sent again with each page, so the eight hours count from the latest visit.
    res.set_header("Set-Cookie", cookie("vp_csrf", session, 8 * 3600));
    // Added as a second Set-Cookie header beside the first. A language taken from the browser's
    // preference is not stored, only one chosen in the address.
    if (req.has_param("lang"))
        res.headers.emplace("Set-Cookie", cookie("vp_lang", langCode(lang), 365 * 24 * 3600));

    std::optional<Offer> offer;
    std::string message;
    bool ok = false;
    Form typed;
    if (tokenShape(token)) {
        if (post) {
            // The form's csrf and acao entries come along but match no field name, so the store
            // ignores them.
            for (const auto &[k, v] : req.params)
                if (k != "lang")
                    typed[k] = v;
            // A cookie that was replaced above cannot belong to the posted form, so such a post
            // fails even before the comparison.
            const bool formOk = sessionOk && sameSecret(req.get_param_value("csrf"), csrfFor(session, token));
            if (!formOk) {
                // The offer is still shown, together with the typed text, so the supplier can send
                // it again with the fresh form value.
                offer = m_store.load(token);
                message = text(lang, "bad_form");
            } else {
                // Any other value, or none, is an ordinary save that leaves the offer open.
                const bool finish = req.get_param_value("acao") == "finalizar";
                if (auto r = m_store.save(token, typed, finish, lang)) {
                    // Loaded in a new transaction, so totals and flags are those the server holds
                    // after the save. When save() finds nobody bound, offer stays empty and the
                    // refusal below answers.
                    offer = m_store.load(token);
                    if (r->saved) {
                        message = text(lang, finish ? "finished" : "saved");
                        ok = true;
                        // After a successful save the page shows the stored values; otherwise the
                        // typed ones are kept for correction.
                        typed.clear();
                    } else {
                        message = r->message;
                    }
                }
            }
        } else {
            offer = m_store.load(token);
        }
    }
    // Malformed and unbound tokens get the same answer, and both count towards the throttle.
    if (!offer) {
        m_throttle.failed(address);
        return refuse(res, 404, lang, "invalid_link");
    }
    // A message from the save takes precedence. When the offer is both finished and closed, the
    // finished notice is the one shown.
    if (offer->finished && !ok && message.empty())
        message = text(lang, "finished");
    else if (offer->closed && message.empty())
        message = text(lang, "closed");
    // The finished notice is drawn in the success style on a plain visit too, when nothing has
    // just been saved.
    render(res, *offer, lang, csrfFor(session, token), typed.empty() ? nullptr : &typed, message,
           ok || (message == text(lang, "finished")));
}

void Portal::render(httplib::Response &res, const Offer &o, Lang lang, const std::string &csrf, const Form *typed,
                    const std::string &message, bool ok)
{
    secure(res);
    // Locks the fields and removes the buttons. This is display only; OfferStore::save makes the
    // same test before it writes.
    const bool readonly = o.finished || o.closed;
    mus::data d;
    // Labels get the prefix t_, which keeps them apart from the values: t_validity is the label in
    // the template data and validity the date.
    for (const char *k : {"title", "process", "supplier", "items", "requested", "item_total", "terms", "payment",
                          "currency", "freight", "validity", "delivery_days", "observation", "total", "save", "finish",
                          "finish_confirm", "language"})
        d.set(std::string("t_") + k, text(lang, k));
    d.set("lang", langCode(lang));
    mus::data langs{mus::data::type::list};
    for (auto [l, name] : {std::pair{Lang::Pt, "Português"}, {Lang::Es, "Español"}, {Lang::En, "English"}}) {
        mus::data x;
        x.set("code", langCode(l));
        x.set("name", name);
        x.set("sel", mus::data(l == lang));
        langs.push_back(x);
    }
    d.set("langs", langs);
    d.set("company", o.company);
    d.set("process", o.processNumber + "/" + o.processYear);
    // Left unset when empty, so the template skips the dash along with the description.
    if (!o.processDescription.empty())
        d.set("description", o.processDescription);
    d.set("supplier", o.supplier);
    if (!message.empty())
        d.set("message", message);
    d.set("ok", mus::data(ok));
    d.set("csrf", csrf);
    d.set("readonly", mus::data(readonly));

    // Gives the text to show and the text for the hidden twin. After a refused save both come from
    // the post: if 20 was typed over 10 and another field was refused, the page again holds 20
    // with original 10, so the next post still counts it as changed. With the typed text as
    // original it would be skipped.
    auto shown = [&](const std::string &name, const std::string &serverValue, bool numeric) {
        const std::string fromServer = numeric ? formatInput(lang, serverValue) : serverValue;
        if (typed) {
            auto it = typed->find(name);
            auto orig = typed->find("o_" + name);
            if (it != typed->end())
                return std::pair{it->second, orig != typed->end() ? orig->second : fromServer};
        }
        return std::pair{fromServer, fromServer};
    };

    mus::data items{mus::data::type::list};
    for (const OfferItem &it : o.items) {
        mus::data item;
        item.set("material", it.material);
        item.set("requested", formatNumber(lang, it.requested, 0));
        item.set("unit", it.unit);
        if (!it.unitName.empty())
            item.set("unit_name", it.unitName);
        item.set("total", formatNumber(lang, it.total, 2));
        mus::data fields{mus::data::type::list};
        for (const std::string &f : itemFields()) {
            const std::string name = "i" + it.id + "_" + f;
            // at() throws for a missing name; read() fills the values from the same table that
            // itemFields() lists, so each one is there.
            auto [value, original] = shown(name, it.values.at(f), numericField(f));
            mus::data x;
            x.set("name", name);
            x.set("label", text(lang, f == "tax" ? "tax" : f));
            x.set("value", value);
            x.set("original", original);
            x.set("mode", numericField(f) ? "decimal" : "text");
            x.set("readonly", mus::data(readonly));
            if (f == "tax_type") {
                mus::data opts{mus::data::type::list};
                // The two codes that serverValue() accepts; another one here would be refused at
                // saving.
                for (auto [v, key] : {std::pair{"P", "tax_percent"}, {"V", "tax_value"}}) {
                    mus::data op;
                    op.set("value", v);
                    op.set("text", text(lang, key));
                    op.set("sel", mus::data(value == v));
                    opts.push_back(op);
                }
                mus::data sel;
                sel.set("options", opts);
                // Its presence makes the template draw a list; the other fields leave it unset and
                // get an input.
                x.set("select", sel);
            }
            fields.push_back(x);
        }
        item.set("fields", fields);
        items.push_back(item);
    }
    d.set("items", items);
    d.set("payment", o.payment);
    d.set("currency", o.currency);
    d.set("currency_symbol", o.currencySymbol);
    // A type of X would look up freight_X; without a type the field stays blank instead of looking
    // up a bare prefix.
    d.set("freight", o.freightType.empty() ? std::string() : text(lang, "freight_" + o.freightType));
    // The template spells these fields out one by one, so a new entry in the term table also needs
    // its input and hidden twin in kPage.
    for (const std::string &f : termFields()) {
        auto [value, original] = shown("t_" + f, o.values.at(f), numericField(f));
        d.set(f, value);
        d.set("o_" + f, original);
    }
    d.set("total", formatNumber(lang, o.total, 2));

    mus::mustache page{std::string(kPage)};
    // A refused save is also answered with 200, since the page itself carries the message and the
    // typed text.
    res.status = 200;
    res.set_content(page.render(d), "text/html; charset=utf-8");
}

} // namespace portal
