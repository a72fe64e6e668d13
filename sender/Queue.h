// The notification queue as the senders share it: a row is taken under a
// row lock that other senders skip, and held by a lease rather than by an
// open transaction, so that no transaction stays open while mail is sent.
// A sender that dies leaves its row to whoever comes after the lease.
#pragma once

#include "sender/Notification.h"
#include "sender/PgSession.h"

#include <optional>
#include <string>

namespace sender {

class Queue {
public:
    // holder names this sender in TOMADO_POR.
    Queue(PgSession &session, std::string holder, int leaseSeconds)
        : m_db(session), m_holder(std::move(holder)), m_leaseSeconds(leaseSeconds)
    {
    }

    // Subscribes this session to the queue's wake-ups.
    void listen();

    // Takes the oldest row that is due and held by nobody, counting the
    // attempt; its files are read afterwards with nextAttachment.
    std::optional<Notification> takeNext();

    // The same in two halves: the database finds and reads the next row
    // while the sender mails the current one. A row taken this early is held
    // extraSeconds longer, for the message still ahead of it. answer() must
    // come before any other call.
    void askNext(int extraSeconds);
    std::optional<Notification> answer();

    // The row's file after the one afterId names ("0" for the first), which
    // it then names; empty after the last.
    std::optional<Attachment> nextAttachment(const Notification &n, std::string &afterId);

    // Gives back a row taken and never tried, as if it had not been taken.
    bool release(const Notification &n);

    // Each returns false when the row is no longer this sender's (its lease
    // ran out and another sender took it), and then changes nothing.
    bool markSent(const Notification &n, const std::string &messageId, const std::string &reply);
    bool markRetry(const Notification &n, const std::string &messageId, const std::string &reason,
                   int pauseSeconds);
    bool markFailed(const Notification &n, const std::string &messageId, const std::string &reason);

    // Seconds until a waiting row becomes due (<= 0: now); empty when none waits.
    std::optional<double> secondsUntilDue();

    const std::string &holder() const { return m_holder; }

private:
    PgSession &m_db;
    std::string m_holder;
    int m_leaseSeconds;
};

} // namespace sender
