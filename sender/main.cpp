// velta_sender: delivers the notification queue as e-mail. Runs in the
// foreground for a service manager; SIGTERM stops it after the message in
// flight. The database comes from libpq's environment (PGSERVICE, PGUSER,
// ...), the mail server from the installation settings.
#include "sender/Log.h"
#include "sender/Mail.h"
#include "sender/PgSession.h"
#include "sender/Sender.h"
#include "sender/Settings.h"
#include "sender/SmtpClient.h"
#include "sender/StopSignal.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <random>
#include <unistd.h>

namespace {

const char *const kUsage = "usage: velta_sender\n"
                           "Delivers the notification queue (velta.notificacao) over SMTP until SIGTERM.\n"
                           "Database: libpq's environment (PGSERVICE, PGUSER, PGPASSFILE, ...).\n"
                           "Mail server and queue timing: the installation settings file (VELTA_SETTINGS,\n"
                           "else CompraSuprimentos.ini beside this program), sections [Smtp] and [Envio],\n"
                           "or the VELTA_SMTP_* and VELTA_ENVIO_* variables, which win.\n";

// The name this machine gives in EHLO; only characters a host name may have.
std::string hostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || !*name)
        return "localhost";
    for (const char *c = name; *c; ++c)
        if (!std::isalnum(static_cast<unsigned char>(*c)) && *c != '-' && *c != '.')
            return "localhost";
    return name;
}

// Names this process in the rows it holds: host, process and a random tag
// (process numbers come back after a restart).
std::string holderName(const std::string &host)
{
    std::random_device random;
    char tag[9];
    std::snprintf(tag, sizeof tag, "%08x", unsigned(random()));
    return host + ':' + std::to_string(getpid()) + ':' + tag;
}

const char *securityName(sender::Security s)
{
    switch (s) {
    case sender::Security::StartTls:
        return "starttls";
    case sender::Security::Tls:
        return "tls";
    case sender::Security::None:
        break;
    }
    return "nenhuma";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1) {
        const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    sender::Settings settings;
    try {
        settings = sender::loadSettings();
    } catch (const sender::SettingsError &e) {
        std::fprintf(stderr, "velta_sender: %s\n", e.what());
        return 2;
    }
    // Every message allocates and frees buffers of a few hundred KB. Above
    // glibc's default threshold each would be a fresh mapping whose pages all
    // fault in again; kept in the heap they are reused.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    try {
        sender::initCurl();
        sender::initMime();
        sender::StopSignal stop;
        for (const std::string &w : settings.warnings)
            sender::logLine("warning: " + w);
        const std::string host = hostName();
        const sender::SmtpSettings &smtp = settings.smtp;
        sender::logLine("mail server " + smtp.host + ':' + std::to_string(smtp.effectivePort()) + " (" +
                        securityName(smtp.security) + (smtp.user.empty() ? "" : ", login " + smtp.user) +
                        "), lease " + std::to_string(settings.queue.leaseSeconds) + " s, up to " +
                        std::to_string(settings.queue.maxAttempts) + " attempts, " +
                        std::to_string(settings.queue.batchSize) + " rows at a time");
        sender::PgSession db("fallback_application_name=velta_sender");
        sender::SmtpClient client(smtp, host);
        sender::Sender(settings, db, client, stop, holderName(host)).run();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velta_sender: %s\n", e.what());
        return 1;
    }
    return 0;
}
