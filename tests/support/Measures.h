// Small measures the benchmarks print.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <ctime>
#include <vector>

namespace testsupport {

// The middle value (the upper one of an even count).
inline qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds of processor time this process has used: a busy machine
// disturbs it far less than the elapsed time.
inline qint64 processorMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

} // namespace testsupport
