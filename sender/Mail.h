// A queue row made into one e-mail (GMime): sender, recipients, subject and
// body, every attachment with its name and type. Non-ASCII subjects and
// file names are encoded the standard way (RFC 2047, RFC 2231), so the
// whole message is 7-bit, with CRLF line ends, as SMTP carries it.
#pragma once

#include "sender/Notification.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sender {

// The row cannot become an e-mail (an unusable address, say): no attempt
// will ever do better.
class UnusableMessage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Mail {
    std::string from;                    // envelope sender
    std::vector<std::string> recipients; // envelope recipients
    std::string messageId;
    std::string_view data;       // the whole message
    std::shared_ptr<void> bytes; // the buffer data lies in, as GMime wrote it
};

// The row's files one after the other, each read when it is asked for;
// empty after the last.
using AttachmentSource = std::function<std::optional<Attachment>()>;

// Each file is encoded into the message as it comes and dropped, so a large
// file is held about twice (its bytes, then its encoded form), never more.
// Throws UnusableMessage.
Mail composeMail(const Notification &n, const AttachmentSource &nextAttachment);

// The addresses of a ";" list, without blanks and repeats; throws
// UnusableMessage naming the first that is not a plain address.
std::vector<std::string> recipientsOf(const std::string &list);

// Calls g_mime_init once for the process.
void initMime();

} // namespace sender
