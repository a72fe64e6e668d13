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

    // What became of an attempt: the row's new state (E sent, A to be tried
    // again after pauseSeconds, F failed) and why.
    struct Record {
        const Notification *row;
        char situacao;
        std::string text; // the server's reply, or the reason
        std::string messageId;
        int pauseSeconds = 0;
    };

    // The same in two halves: the database finds and reads the next row
    // while the sender mails the current one. A row taken this early is held
    // extraSeconds longer, for the message still ahead of it. The outcome of
    // the message before, when given, is recorded first in the same
    // statement. answer() must come before any other call; recorded tells
    // whether that outcome was still this sender's to record.
    void askNext(int extraSeconds, const Record *recordFirst = nullptr);
    std::optional<Notification> answer(bool *recorded = nullptr);

    // The row's file after the one afterId names ("0" for the first), which
    // it then names; empty after the last.
    std::optional<Attachment> nextAttachment(const Notification &n, std::string &afterId);

    // Gives back a row taken and never tried, as if it had not been taken.
    bool release(const Notification &n);

    // False when the row is no longer this sender's (its lease ran out and
    // another sender took it); nothing is changed then.
    bool record(const Record &outcome);

    // Seconds until a waiting row becomes due (<= 0: now); empty when none waits.
    std::optional<double> secondsUntilDue();

    const std::string &holder() const { return m_holder; }

private:
    Attachment withPieces(Attachment a); // reads the file's other pieces on this session

    PgSession &m_db;
    std::string m_holder;
    int m_leaseSeconds;
    int m_firstColumn = 0; // of the row in the answer: 1 when an outcome came first
};

} // namespace sender
