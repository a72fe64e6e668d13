// What became of one attempt, and what the queue row becomes after it.
#pragma once

#include "sender/Settings.h"

#include <string>

namespace sender {

// The mail server's answer to one message, or why there was none.
struct Attempt {
    enum class Result {
        Accepted,  // the server took the message
        Temporary, // worth trying again: no connection, 4xx, a server-level refusal
        Permanent, // this message will never go: 5xx to it, an address that cannot be used
    };
    Result result;
    std::string text; // the server's reply, or the reason

    static Attempt accepted(std::string reply) { return {Result::Accepted, std::move(reply)}; }
    static Attempt temporary(std::string reason) { return {Result::Temporary, std::move(reason)}; }
    static Attempt permanent(std::string reason) { return {Result::Permanent, std::move(reason)}; }
};

struct Decision {
    enum class Kind { Sent, Retry, Failed };
    Kind kind;
    std::string text;     // reply (sent) or reason
    int pauseSeconds = 0; // before the next try (retry)
};

// Temporary failures are tried again after pauses that double from the
// first up to the longest, until the number of attempts runs out.
class RetryPolicy {
public:
    explicit RetryPolicy(const QueueSettings &s) : m_s(s) {}
    Decision decide(const Attempt &attempt, int attemptNumber) const;
    int pauseAfter(int attemptNumber) const;

private:
    QueueSettings m_s;
};

} // namespace sender
