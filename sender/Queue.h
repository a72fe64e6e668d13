// The notification queue as the senders share it: a row is taken under a
// row lock that other senders skip, and held by a lease rather than by an
// open transaction, so that no transaction stays open while mail is sent.
// A sender that dies leaves its row to whoever comes after the lease.
#pragma once

#include "sender/Notification.h"
#include "sender/PgSession.h"

#include <optional>
#include <string>
#include <vector>

namespace sender {

class Queue {
public:
    // holder names this sender in TOMADO_POR.
    Queue(PgSession &session, std::string holder) : m_db(session), m_holder(std::move(holder)) {}

    // Subscribes this session to the queue's wake-ups.
    void listen();

    // What became of an attempt: the row's new state (E sent, A to be tried
    // again after pauseSeconds, F failed) and why.
    struct Record {
        const Notification *row;
        char situacao;
        std::string text; // the server's reply, or the reason
        std::string messageId;
        int pauseSeconds = 0;
    };

    // One statement in two halves, so that the database works while the
    // sender mails: the outcomes given are recorded first, then up to count
    // of the oldest rows that are due and held by nobody are taken (none
    // when count is 0), each attempt counted and each row held for
    // leaseSeconds. Their first files come with them as far as one piece
    // goes for all; the others are read afterwards with nextAttachment.
    // answer() must come before any other call.
    void ask(const std::vector<Record> &outcomes, int count, int leaseSeconds);
    struct Answer {
        std::vector<Notification> rows;      // oldest first
        std::vector<std::string> recorded;   // keys of the outcomes that were still this sender's to record
    };
    Answer answer();

    // The row's file after the one afterId names ("0" for the first), which
    // it then names; empty after the last.
    std::optional<Attachment> nextAttachment(const Notification &n, std::string &afterId);

    // Gives back a row taken and never tried, as if it had not been taken.
    bool release(const Notification &n);

    // Seconds until a waiting row becomes due (<= 0: now); empty when none waits.
    std::optional<double> secondsUntilDue();

    const std::string &holder() const { return m_holder; }

private:
    Attachment withPieces(Attachment a); // reads the file's other pieces on this session

    PgSession &m_db;
    std::string m_holder;
    bool m_recording = false; // the statement asked records outcomes (its first column)
    bool m_taking = false;    // the statement asked takes rows
};

} // namespace sender
