/*
 * Decides what follows one delivery attempt: the row is sent, failed or retried after a pause.
 */
#include "sender/Delivery.h"

#include <algorithm>

namespace sender {

int RetryPolicy::pauseAfter(int attemptNumber) const
{
    long long pause = m_s.firstPauseSeconds;
    // With a first pause of 60 and a maximum of 900, attempts 1 to 5 give 60, 120, 240, 480 and
    // 900. Stopping at the maximum also bounds the doubling, however high the attempt number.
    for (int i = 1; i < attemptNumber && pause < m_s.maxPauseSeconds; ++i)
        pause *= 2;
    return int(std::min<long long>(pause, m_s.maxPauseSeconds));
}

Decision RetryPolicy::decide(const Attempt &attempt, int attemptNumber) const
{
    switch (attempt.result) {
    case Attempt::Result::Accepted:
        return {Decision::Kind::Sent, attempt.text};
    case Attempt::Result::Permanent:
        return {Decision::Kind::Failed, attempt.text};
    case Attempt::Result::Temporary:
        break;
    }
    if (attemptNumber >= m_s.maxAttempts)
        return {Decision::Kind::Failed,
                attempt.text + " (gave up after " + std::to_string(attemptNumber) + " attempts)"};
    return {Decision::Kind::Retry, attempt.text, pauseAfter(attemptNumber)};
}

} // namespace sender
