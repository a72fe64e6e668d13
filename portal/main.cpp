// velta_portal: the supplier portal and its token service.
#include "portal/Pg.h"
#include "portal/Portal.h"
#include "portal/Settings.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// The defaults in brackets are written by hand and have to follow the initial values in
// Settings.h; 262144 is the 256 * 1024 there.
const char *kHelp =
    "velta_portal: the supplier portal (the suppliers' pages at /p/TOKEN) and its\n"
    "token service (/token/PARTICIPANT, basic authentication).\n"
    "\n"
    "Settings: the INI file VELTA_SETTINGS names (else CompraSuprimentos.ini beside\n"
    "the program), then the environment, which wins:\n"
    "  [Portal] endereco        VELTA_PORTAL_ENDERECO       listen address (127.0.0.1)\n"
    "  [Portal] porta           VELTA_PORTAL_PORTA          port (8088; 0: any free one)\n"
    "  [Portal] banco           VELTA_PORTAL_BANCO          libpq connection string (PG* variables)\n"
    "  [Portal] conexoes        VELTA_PORTAL_CONEXOES       database sessions (4)\n"
    "  [Portal] cookie_seguro   VELTA_PORTAL_COOKIE_SEGURO  1 behind TLS: Secure cookies (0)\n"
    "  [Portal] corpo_maximo    VELTA_PORTAL_CORPO_MAXIMO   largest request body, bytes (262144)\n"
    "  [Portal] tempo_limite    VELTA_PORTAL_TEMPO_LIMITE   seconds to read or write a request (10)\n"
    "  [ProcessoWeb] usuario    VELTA_PROCESSO_WEB_USUARIO  token service user\n"
    "  [ProcessoWeb] senha      VELTA_PROCESSO_WEB_SENHA    token service password\n";

} // namespace

// Exits with 2 when a setting is wrong, 1 when the address can't be bound, and 0 after a stop or
// the help text.
int main(int argc, char **argv)
{
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    // Comes before loadSettings(), which may ask Qt for the program's directory.
    QCoreApplication app(argc, argv);
    portal::Settings settings;
    try {
        settings = portal::loadSettings();
    } catch (const portal::SettingsError &e) {
        std::fprintf(stderr, "velta_portal: %s\n", e.what());
        return 2;
    }
    for (const auto &w : settings.warnings)
        std::fprintf(stderr, "velta_portal: %s\n", w.c_str());

    // Signals are taken by one thread that stops the server.
    sigset_t stopSignals;
    // Blocked before any thread is started here, because new threads inherit the mask. A thread
    // with these signals unblocked could receive one and end the process by the default action
    // instead of leaving it to sigwait.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that closes its connection early then causes a write error, not the end of the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Declared before the server, which takes it by reference, and so destroyed after it.
    portal::Pool pool(settings.conninfo, settings.connections);
    portal::Portal server(settings, pool);
    const int port = server.bind();
    if (port <= 0) {
        std::fprintf(stderr, "velta_portal: cannot listen on %s:%d\n", settings.address.c_str(), settings.port);
        return 1;
    }
    std::printf("velta_portal: listening on %s:%d\n", settings.address.c_str(), port);
    // Output to a pipe or file is buffered; without the flush, a program waiting to read the
    // chosen port might not see it while the server runs.
    std::fflush(stdout);

    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        server.stop();
    });
    server.run();
    // If run() returned without a signal, the waiter is still in sigwait and join() would hang.
    // This wakes it.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
