#include "sender/Log.h"

#include <cstdio>
#include <ctime>

namespace sender {

void logLine(const std::string &text)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // One write per line, so that lines of two threads or processes never mix.
    const std::string line = std::string(stamp) + ' ' + text + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace sender
