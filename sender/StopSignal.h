// SIGTERM and SIGINT ask the sender to stop; it finishes the message in
// flight first. The signal also wakes any wait through a pipe.
#pragma once

namespace sender {

class StopSignal {
public:
    StopSignal();  // installs the handlers; one per process
    ~StopSignal(); // restores the defaults
    StopSignal(const StopSignal &) = delete;
    StopSignal &operator=(const StopSignal &) = delete;

    bool requested() const;
    int fd() const; // readable once a stop was asked for
};

} // namespace sender
