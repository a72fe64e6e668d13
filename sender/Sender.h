// The sender's loop: take a due row, make it an e-mail, hand it to the mail
// server, record what became of it; when nothing is due, wait for a
// wake-up from the database, the next retry or lease end, or the polling
// interval, whichever comes first. While one message goes out the database
// already takes and reads the next.
#pragma once

#include "sender/Delivery.h"
#include "sender/PgSession.h"
#include "sender/Queue.h"
#include "sender/Settings.h"
#include "sender/SmtpClient.h"
#include "sender/StopSignal.h"

#include <deque>
#include <optional>

namespace sender {

class Sender {
public:
    Sender(const Settings &settings, PgSession &db, SmtpClient &smtp, const StopSignal &stop,
           std::string holder);

    // Until a stop is asked for; the message in flight is finished and recorded first.
    void run();

private:
    // What an attempt came to, kept until the database has it.
    struct Outcome {
        Notification row;
        std::string messageId;
        Decision decision;
    };

    void deliver(Notification row);
    void releaseNext() noexcept;
    static Queue::Record recordOf(const Outcome &o);
    void recordAll(); // the outcomes not yet written, oldest first
    void logNotRecorded(const Outcome &o);
    void waitForWork();
    void connect();
    // Waits up to seconds; false when a stop was asked for.
    bool sleep(double seconds, bool wakeOnDatabase);

    QueueSettings m_settings;
    int m_smtpTimeoutSeconds;
    PgSession &m_db;
    SmtpClient &m_smtp;
    const StopSignal &m_stop;
    Queue m_queue;
    RetryPolicy m_policy;
    std::deque<Outcome> m_unrecorded; // attempts whose outcome the database does not have yet
    std::optional<Notification> m_next; // taken while the previous message went out
};

} // namespace sender
