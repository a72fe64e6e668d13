#include "sender/StopSignal.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace sender {

namespace {

volatile std::sig_atomic_t g_requested = 0;
int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    g_requested = 1;
    const char byte = 1;
    // Only async-signal-safe calls here; a full pipe already wakes the reader.
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
}

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

StopSignal::StopSignal()
{
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the stop pipe");
    g_requested = 0;
    setHandler(SIGTERM, onSignal);
    setHandler(SIGINT, onSignal);
    // A server that hangs up mid-write must not end the process.
    setHandler(SIGPIPE, SIG_IGN);
}

StopSignal::~StopSignal()
{
    setHandler(SIGTERM, SIG_DFL);
    setHandler(SIGINT, SIG_DFL);
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool StopSignal::requested() const
{
    return g_requested != 0;
}

int StopSignal::fd() const
{
    return g_pipe[0];
}

} // namespace sender
