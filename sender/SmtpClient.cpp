/*
 * Delivers one mail per send() call over a libcurl handle that is kept between calls, and turns
 * the outcome into an accepted, temporary or permanent Attempt. The constructor sets the options
 * that hold for every message; send() adds those of one mail, runs the transfer and then detaches
 * the pointers to its locals. During the transfer libcurl pulls the body through onRead and
 * reports the conversation to onDebug, which fills the Transcript. After a failure send() takes
 * its verdict from that Transcript, so it has to be cleared before each transfer.
 */
#include "sender/SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace sender {

// Follows the conversation through libcurl's debug callback: the server's
// last reply, and the verb of the last command it answered. Only the verb is
// kept: the arguments of AUTH carry the credentials.
struct SmtpClient::Transcript {
    std::string reply;   // last complete reply, its lines joined
    std::string pending; // lines of a reply still arriving
    std::string command; // MAIL, RCPT, DATA, ... or "end of data"
    bool replyComplete = true;
    bool quitting = false; // libcurl closes after a failure: QUIT's reply is not the answer

    // Assigns in place: the address given to CURLOPT_DEBUGDATA stays valid.
    void clear() { *this = Transcript(); }

    // Joins a multi-line reply: "250-SIZE" waits in pending, "250 HELP" ends it, and reply becomes
    // "250-SIZE 250 HELP".
    void serverLine(std::string_view line)
    {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.remove_suffix(1);
        // The three-digit check also guards code(), whose stoi would throw on other text.
        if (quitting || line.size() < 3 ||
            !std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
            return;
        if (replyComplete)
            pending.clear();
        if (!pending.empty())
            pending += ' ';
        pending.append(line.substr(0, std::min<size_t>(line.size(), 500)));
        // A '-' after the code announces further lines; a bare "250" is complete.
        replyComplete = line.size() == 3 || line[3] != '-';
        if (replyComplete)
            reply = pending;
    }

    // A line that starts with no known verb, such as a base64 answer during AUTH, leaves command
    // as it was.
    void clientLine(std::string_view line)
    {
        static constexpr std::array<std::string_view, 10> kVerbs{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL",
                                                                 "RCPT", "DATA", "RSET",     "QUIT", "NOOP"};
        const std::string_view verb = line.substr(0, line.find_first_of(" \r\n"));
        // Set before the loop, so command keeps naming the step that failed.
        if (verb == "QUIT")
            quitting = true;
        for (std::string_view v : kVerbs)
            if (verb == v && !quitting)
                command = std::string(v);
    }

    // 0 means that no reply has been completed.
    int code() const { return reply.size() >= 3 ? std::stoi(reply.substr(0, 3)) : 0; }
};

namespace {

int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *t = static_cast<SmtpClient::Transcript *>(user);
    const std::string_view text(data, size);
    switch (type) {
    case CURLINFO_HEADER_IN:
        // One call may hold several lines.
        for (size_t start = 0; start < text.size();) {
            // Without a final newline find() gives npos, which min() turns into the end of the
            // text.
            const size_t end = std::min(text.find('\n', start), text.size());
            t->serverLine(text.substr(start, end - start));
            start = end + 1;
        }
        break;
    case CURLINFO_HEADER_OUT:
        t->clientLine(text);
        break;
    case CURLINFO_DATA_OUT:
        // Once body bytes go out, the next reply judges the message, no longer the DATA command.
        t->command = "end of data";
        break;
    default:
        break;
    }
    return 0;
}

// A read position over the mail's data, which it does not own; the mail must outlive the transfer.
struct Upload {
    std::string_view data;
    size_t offset = 0;
};

// With 40000 bytes and room for 16384, the calls give 16384, 16384 and 7232; a further one gives
// 0, libcurl's end of upload.
size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    const size_t n = std::min(size * count, u->data.size() - u->offset);
    std::memcpy(buffer, u->data.data() + u->offset, n);
    u->offset += n;
    return n;
}

struct SlistFree {
    void operator()(curl_slist *l) const noexcept { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistFree>;

// Refusals that concern the server or our login rather than this message:
// they will pass once the server or the settings are mended.
bool aboutTheServer(const std::string &command, int code)
{
    const bool messageStep =
        command == "MAIL" || command == "RCPT" || command == "DATA" || command == "end of data";
    // These codes concern authentication even when they answer a message step: 530 to MAIL gives
    // true, 550 to RCPT gives false.
    return !messageStep || code == 530 || code == 535 || code == 538;
}

} // namespace

struct SmtpClient::Handle {
    CURL *curl = curl_easy_init();
    std::array<char, CURL_ERROR_SIZE> error{};
    ~Handle() { curl_easy_cleanup(curl); } // says QUIT on an open connection
};

void initCurl()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

SmtpClient::SmtpClient(const SmtpSettings &s, const std::string &heloName)
    : m_handle(std::make_unique<Handle>()), m_transcript(std::make_unique<Transcript>())
{
    CURL *c = m_handle->curl;
    if (!c)
        throw std::runtime_error("libcurl could not start");
    curl_easy_setopt(c, CURLOPT_URL, s.url(heloName).c_str());
    // CURLUSESSL_ALL fails the transfer when the server offers no TLS, instead of going on in
    // plain text.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(s.security == Security::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    if (!s.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, s.caFile.c_str());
    if (!s.user.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(s.timeoutSeconds));
    // A setting of 10 gives 10 seconds to connect, one of 120 gives 30; the whole transfer may
    // still take the full 120.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(std::min(s.timeoutSeconds, 30)));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_handle->error.data());
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, m_transcript.get());
    // Without verbose mode libcurl does not call the debug function, and the Transcript would stay
    // empty.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
}

SmtpClient::~SmtpClient() = default;

Attempt SmtpClient::send(const Mail &mail)
{
    CURL *c = m_handle->curl;
    const std::string from = '<' + mail.from + '>';
    Slist rcpt;
    for (const std::string &r : mail.recipients) {
        // Null leaves the old list intact and still owned by rcpt, which frees it during the
        // throw.
        curl_slist *grown = curl_slist_append(rcpt.get(), ('<' + r + '>').c_str());
        if (!grown)
            throw std::bad_alloc();
        (void)rcpt.release();
        // From the second recipient on, grown is the same head that rcpt held; without the release
        // above, reset() would free the list just extended.
        rcpt.reset(grown);
    }
    Upload upload{mail.data};
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(mail.data.size()));
    // After a refusal the old connection may still be inside a transaction.
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, long(m_freshConnection));
    m_transcript->clear();
    // libcurl may fail without writing a text, and the one from an earlier mail would then be
    // reported.
    m_handle->error[0] = '\0';

    const CURLcode result = curl_easy_perform(c);
    // The handle outlives this call, but the list and the upload do not.
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
    curl_easy_setopt(c, CURLOPT_READDATA, nullptr);
    m_freshConnection = result != CURLE_OK;
    if (result == CURLE_OK)
        return Attempt::accepted(m_transcript->reply);

    const int code = m_transcript->code();
    const std::string step =
        m_transcript->command.empty() ? std::string() : " (" + m_transcript->command + ")";
    // "550 ..." to RCPT is permanent; 535 to AUTH falls through to the next test and is temporary,
    // as is 452 to MAIL.
    if (code >= 500 && code < 600 && !aboutTheServer(m_transcript->command, code))
        return Attempt::permanent(m_transcript->reply + step);
    if (code >= 400 && code < 600)
        return Attempt::temporary(m_transcript->reply + step);
    // Reached when the last reply was no refusal or there was none, for instance a timeout after a
    // 250.
    const std::string detail = m_handle->error[0] ? m_handle->error.data() : curl_easy_strerror(result);
    return Attempt::temporary(detail);
}

} // namespace sender
