#include "sender/Sender.h"

#include "sender/Log.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace sender {

namespace {

std::string describe(const Decision &d, const Notification &n, const Mail *mail, int maxAttempts)
{
    const std::string attempt = "attempt " + std::to_string(n.attempt);
    switch (d.kind) {
    case Decision::Kind::Sent: {
        std::string to;
        for (const std::string &r : mail->recipients)
            to += (to.empty() ? "" : ";") + r;
        return "sent " + n.id + " <" + mail->messageId + "> to " + to + ", " + attempt + ": " + d.text;
    }
    case Decision::Kind::Retry:
        return "retry " + n.id + " in " + std::to_string(d.pauseSeconds) + " s, " + attempt + " of " +
               std::to_string(maxAttempts) + ": " + d.text;
    case Decision::Kind::Failed:
        break;
    }
    return "failed " + n.id + ", " + attempt + ": " + d.text;
}

} // namespace

Sender::Sender(const Settings &settings, PgSession &db, SmtpClient &smtp, const StopSignal &stop,
               std::string holder)
    : m_settings(settings.queue), m_smtpTimeoutSeconds(settings.smtp.timeoutSeconds), m_db(db), m_smtp(smtp),
      m_stop(stop), m_queue(db, std::move(holder), settings.queue.leaseSeconds), m_policy(settings.queue)
{
}

void Sender::run()
{
    logLine("started as " + m_queue.holder());
    int failures = 0;
    while (!m_stop.requested()) {
        try {
            if (!m_db.connected())
                connect();
            // With a row taken ahead, the outcome goes with the next question.
            if (!m_next)
                recordAll();
            std::optional<Notification> row = m_next ? std::move(m_next) : m_queue.takeNext();
            m_next.reset();
            if (row)
                deliver(std::move(*row));
            else
                waitForWork();
            failures = 0;
        } catch (const PgError &e) {
            // Rows taken and not finished come back after their lease.
            logLine(std::string("database: ") + e.what());
            if (!e.connectionLost())
                m_db.close();
            m_next.reset(); // its lease brings it back
            sleep(std::min(30, 1 << std::min(failures++, 5)), false);
        } catch (const std::exception &e) {
            // Whatever it was, the sender stays up: a fresh session, a pause.
            logLine(std::string("error: ") + e.what());
            m_db.close();
            m_next.reset();
            sleep(std::min(30, 1 << std::min(failures++, 5)), false);
        }
    }
    try {
        recordAll();
    } catch (const PgError &e) {
        logLine(std::string("could not record the last outcome (the row comes back after its lease): ") +
                e.what());
    }
    releaseNext();
    logLine("stopped");
}

void Sender::releaseNext() noexcept
{
    if (!m_next)
        return;
    try {
        m_queue.release(*m_next);
    } catch (const PgError &e) {
        logLine("could not give back " + m_next->id + " (it comes back after its lease): " + e.what());
    }
    m_next.reset();
}

void Sender::connect()
{
    m_db.connect();
    m_queue.listen();
    logLine("connected to the database");
}

void Sender::deliver(Notification row)
{
    // A row that cannot become an e-mail is that row's failure; the queue goes on.
    Attempt attempt = Attempt::temporary("not tried");
    std::optional<Mail> mail;
    const std::string messageId = messageIdOf(row);
    try {
        // The first file came with the row; the others one by one, as many as it has.
        std::string after = row.first ? row.first->id : "0";
        int read = 0;
        mail = composeMail(row, [&]() -> std::optional<Attachment> {
            if (read++ == 0 && row.first)
                return std::move(row.first);
            if (read > row.attachments)
                return std::nullopt;
            return m_queue.nextAttachment(row, after);
        });
    } catch (const UnusableMessage &e) {
        attempt = Attempt::permanent(e.what());
    } catch (const PgError &e) {
        if (e.connectionLost())
            throw;
        attempt = Attempt::permanent(std::string("attachment not readable: ") + e.what());
    } catch (const std::exception &e) {
        attempt = Attempt::permanent(std::string("message not composed: ") + e.what());
    }
    row.first.reset();
    // The row after this one, held until this message is out too; the
    // outcome of the message before goes with that question, before this
    // message goes out.
    const bool ahead = !m_stop.requested();
    const bool carries = ahead && m_unrecorded.size() == 1;
    if (ahead) {
        const Queue::Record before = carries ? recordOf(m_unrecorded.front()) : Queue::Record{};
        m_queue.askNext(m_smtpTimeoutSeconds, carries ? &before : nullptr);
    } else {
        recordAll();
    }
    if (mail)
        attempt = m_smtp.send(*mail);
    const Decision decision = m_policy.decide(attempt, row.attempt);
    logLine(describe(decision, row, mail ? &*mail : nullptr, m_settings.maxAttempts));
    mail.reset();
    m_unrecorded.push_back(Outcome{std::move(row), messageId, decision});
    if (ahead) {
        bool ours = true;
        m_next = m_queue.answer(carries ? &ours : nullptr);
        if (carries) {
            if (!ours)
                logNotRecorded(m_unrecorded.front());
            m_unrecorded.pop_front();
        }
    }
    // Nothing to send at once: the outcome cannot wait for the next question.
    if (!m_next)
        recordAll();
}

Queue::Record Sender::recordOf(const Outcome &o)
{
    char situacao = 'F';
    switch (o.decision.kind) {
    case Decision::Kind::Sent:
        situacao = 'E';
        break;
    case Decision::Kind::Retry:
        situacao = 'A';
        break;
    case Decision::Kind::Failed:
        break;
    }
    return {&o.row, situacao, o.decision.text, o.messageId, o.decision.pauseSeconds};
}

void Sender::recordAll()
{
    // One by one: an outcome leaves the list only once the database has it.
    while (!m_unrecorded.empty()) {
        if (!m_queue.record(recordOf(m_unrecorded.front())))
            logNotRecorded(m_unrecorded.front());
        m_unrecorded.pop_front();
    }
}

void Sender::logNotRecorded(const Outcome &o)
{
    logLine("not recorded " + o.row.id + ": the row is no longer this sender's (its lease was taken over)");
}

void Sender::waitForWork()
{
    // Wake-ups that came in with earlier replies are kept by the session.
    if (m_db.takeNotifications())
        return;
    double wait = m_settings.pollSeconds;
    if (const std::optional<double> due = m_queue.secondsUntilDue())
        // A due row that could not be taken is being taken by another sender.
        wait = std::clamp(*due, 0.2, wait);
    // One that came while the server answered is not on the socket any more.
    if (m_db.takeNotifications())
        return;
    if (sleep(wait, true))
        m_db.takeNotifications();
}

bool Sender::sleep(double seconds, bool wakeOnDatabase)
{
    pollfd fds[2] = {{m_stop.fd(), POLLIN, 0}, {wakeOnDatabase ? m_db.socket() : -1, POLLIN, 0}};
    const int ms = int(seconds * 1000);
    int r;
    do
        r = poll(fds, 2, ms);
    while (r < 0 && errno == EINTR && !m_stop.requested());
    return !m_stop.requested();
}

} // namespace sender
