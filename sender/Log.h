// One line per event on standard error, where the service manager's journal
// picks it up. Never given a secret.
#pragma once

#include <string>

namespace sender {

void logLine(const std::string &text);

} // namespace sender
