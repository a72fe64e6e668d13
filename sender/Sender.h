// The sender's loop: take a few due rows at once, make each an e-mail, hand
// it to the mail server, record what became of it; when nothing is due, wait
// for a wake-up from the database, the next retry or lease end, or the
// polling interval, whichever comes first. While one message goes out the
// database records the outcome of the one before and, at the last row taken,
// takes and reads the next rows.
#pragma once

#include "sender/Delivery.h"
#include "sender/PgSession.h"
#include "sender/Queue.h"
#include "sender/Settings.h"
#include "sender/SmtpClient.h"
#include "sender/StopSignal.h"

#include <chrono>
#include <deque>
#include <vector>
#include <optional>

namespace sender {

class Sender {
public:
    Sender(const Settings &settings, PgSession &db, SmtpClient &smtp, const StopSignal &stop,
           std::string holder);

    // Until a stop is asked for; the message in flight is finished and recorded first.
    void run();

private:
    using Clock = std::chrono::steady_clock;

    // A row taken and not yet tried, and when its lease ends at the latest.
    struct Taken {
        Notification row;
        Clock::time_point leaseEnd;
    };
    // What an attempt came to, kept until the database has it.
    struct Outcome {
        Notification row;
        std::string messageId;
        Decision decision;
        Clock::time_point at; // when the attempt ended
    };

    void deliver(Taken taken);
    // Sends the outcomes not yet written with, when count > 0, the question
    // for up to count rows held lease + extraSeconds; exchange() waits for
    // the answer, finish() takes it after an ask().
    void ask(int count, int extraSeconds);
    void finish();
    void exchange(int count, int extraSeconds)
    {
        ask(count, extraSeconds);
        finish();
    }
    void recordAll();
    void giveBackAll() noexcept; // the rows taken and not tried
    static Queue::Record recordOf(const Outcome &o);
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
    std::deque<Taken> m_taken;        // taken, not yet tried, oldest first
    std::deque<Outcome> m_unrecorded; // attempts whose outcome the database does not have yet
    // The statement asked and not yet answered: how many outcomes it
    // records (the oldest of m_unrecorded), when it was sent and the lease
    // it asks for.
    bool m_asked = false;
    size_t m_recording = 0;
    Clock::time_point m_askedAt;
    int m_askedLease = 0;
};

} // namespace sender
