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
      m_stop(stop), m_queue(db, std::move(holder)), m_policy(settings.queue)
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
            // Outcomes still unwritten go with the question.
            if (m_taken.empty())
                exchange(m_settings.batchSize, 0);
            if (m_taken.empty()) {
                waitForWork();
            } else {
                Taken next = std::move(m_taken.front());
                m_taken.pop_front();
                deliver(std::move(next));
            }
            failures = 0;
        } catch (const PgError &e) {
            // Rows taken and not finished come back after their lease.
            logLine(std::string("database: ") + e.what());
            if (!e.connectionLost())
                m_db.close();
            m_asked = false;
            m_recording = 0;
            m_taken.clear();
            sleep(std::min(30, 1 << std::min(failures++, 5)), false);
        } catch (const std::exception &e) {
            // Whatever it was, the sender stays up: a fresh session, a pause.
            logLine(std::string("error: ") + e.what());
            m_db.close();
            m_asked = false;
            m_recording = 0;
            m_taken.clear();
            sleep(std::min(30, 1 << std::min(failures++, 5)), false);
        }
    }
    try {
        recordAll();
    } catch (const PgError &e) {
        logLine(std::string("could not record the last outcomes (their rows come back after the lease): ") +
                e.what());
    }
    giveBackAll();
    logLine("stopped");
}

void Sender::giveBackAll() noexcept
{
    for (; !m_taken.empty(); m_taken.pop_front()) {
        const Notification &n = m_taken.front().row;
        try {
            m_queue.release(n);
        } catch (const std::exception &e) {
            logLine("could not give back " + n.id + " (it comes back after its lease): " + e.what());
        }
    }
}

void Sender::connect()
{
    m_db.connect();
    m_queue.listen();
    logLine("connected to the database");
}

void Sender::ask(int count, int extraSeconds)
{
    std::vector<Queue::Record> records;
    for (const Outcome &o : m_unrecorded)
        records.push_back(recordOf(o));
    m_askedAt = Clock::now();
    m_askedLease = m_settings.leaseSeconds + extraSeconds;
    m_queue.ask(records, count, m_askedLease);
    m_recording = records.size();
    m_asked = true;
}

void Sender::finish()
{
    m_asked = false;
    Queue::Answer answer = m_queue.answer();
    // An outcome leaves the list only once the database has it.
    for (; m_recording > 0; --m_recording, m_unrecorded.pop_front()) {
        const std::string &id = m_unrecorded.front().row.id;
        if (std::find(answer.recorded.begin(), answer.recorded.end(), id) == answer.recorded.end())
            logLine("not recorded " + id + ": the row is no longer this sender's (its lease was taken over)");
    }
    // The server started each lease after the question left.
    const Clock::time_point leaseEnd = m_askedAt + std::chrono::seconds(m_askedLease);
    for (Notification &n : answer.rows)
        m_taken.push_back(Taken{std::move(n), leaseEnd});
}

void Sender::recordAll()
{
    if (!m_unrecorded.empty())
        exchange(0, 0);
}

void Sender::deliver(Taken taken)
{
    Notification &row = taken.row;
    // A row that cannot become an e-mail is that row's failure; the queue goes on.
    Attempt attempt = Attempt::temporary("not tried");
    std::optional<Mail> mail;
    const std::string messageId = messageIdOf(row);
    try {
        // The first file may have come with the row; the others one by one, as many as it has.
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
    // The message must be out before the row's lease ends, and the mail
    // server has at most the time-out. A row whose lease is too short by now
    // (this sender was held up) goes back untried with the rows behind it,
    // which were taken with it: another sender may hold them already.
    if (Clock::now() + std::chrono::seconds(m_smtpTimeoutSeconds + 1) > taken.leaseEnd) {
        logLine("gave back " + row.id + " and the " + std::to_string(m_taken.size()) +
                " rows after it untried: their lease ends before a message could be out");
        m_taken.push_front(std::move(taken));
        giveBackAll();
        return;
    }
    // While the message goes out the database records the outcomes before
    // it and, at the last row taken, takes the next rows; these wait for
    // this message too, so their lease is longer by its time-out. Outcomes
    // go with the question for the next rows, one statement for the batch,
    // unless they have waited a second already (the mail server is slow).
    if (m_stop.requested())
        recordAll();
    else if (m_taken.empty())
        ask(m_settings.batchSize, m_smtpTimeoutSeconds);
    else if (!m_unrecorded.empty() && Clock::now() - m_unrecorded.front().at >= std::chrono::seconds(1))
        ask(0, 0);
    if (mail)
        attempt = m_smtp.send(*mail);
    const Decision decision = m_policy.decide(attempt, row.attempt);
    logLine(describe(decision, row, mail ? &*mail : nullptr, m_settings.maxAttempts));
    mail.reset();
    m_unrecorded.push_back(Outcome{std::move(row), messageId, decision, Clock::now()});
    if (m_asked)
        finish();
    // Nothing more to send at once: the outcome cannot wait for the next question.
    if (m_taken.empty())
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
