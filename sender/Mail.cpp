/*
 * Builds one complete e-mail from a queue row and keeps it as a single rendered buffer.
 * composeMail checks the sender and splits the recipient list first, so a row with a bad address
 * throws before nextAttachment is asked for a file. It then puts the text part, and one base64
 * part per file, under a GMime message and hands that to render. The helpers clean text before it
 * reaches a header and wrap bytes as GMime content. GMime objects are held by a GPtr owning one
 * reference, while the containers they are added to keep their own.
 */
#include "sender/Mail.h"

#include <gio/gio.h>
#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace sender {

namespace {

struct Unref {
    void operator()(gpointer p) const noexcept { g_object_unref(p); }
};
template <typename T> using GPtr = std::unique_ptr<T, Unref>;

struct GFreeDeleter {
    void operator()(gpointer p) const noexcept { g_free(p); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

bool atext(unsigned char c)
{
    // Beside letters and digits, these are the signs an unquoted local part may hold; the dot is
    // left to dotted(), which also checks its position.
    return std::isalnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~").find(char(c)) != std::string_view::npos;
}

// local@domain with nothing an SMTP command or a header could be split on:
// no blanks, controls, brackets, quotes or list separators.
bool plainAddress(const std::string &a)
{
    const auto at = a.find('@');
    // Exactly one "@" with text on both sides: dotted() calls front() and back(), which need
    // non-empty halves.
    if (at == std::string::npos || at == 0 || at + 1 >= a.size() || a.find('@', at + 1) != std::string::npos)
        return false;
    const std::string local = a.substr(0, at), domain = a.substr(at + 1);
    const auto dotted = [](const std::string &s, auto allowed) {
        if (s.front() == '.' || s.back() == '.' || s.find("..") != std::string::npos)
            return false;
        return std::all_of(s.begin(), s.end(), [&](char c) { return c == '.' || allowed(c); });
    };
    // The domain must contain a dot, so a bare host name such as localhost is refused. Underscores
    // pass in the local part but not in the domain.
    return dotted(local, [](char c) { return atext(static_cast<unsigned char>(c)); }) &&
           domain.find('.') != std::string::npos &&
           dotted(domain, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
}

std::string trimmed(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    // Once a non-blank character is known to exist, the search from the end below must find one
    // too.
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A header value on one line: controls (line breaks above all) become blanks.
std::string oneLine(std::string s)
{
    for (char &c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return s;
}

std::string unixLineEnds(const std::string &s)
{
    std::string out;
    out.reserve(s.size());
    // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR stays.
    // render() asks for CRLF when the message is written.
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
            out += s[i];
    return out;
}

std::string mimeTypeOf(const std::string &name, std::string_view bytes)
{
    gboolean uncertain = FALSE;
    // The guess uses the name and at most the first 4096 bytes, so the first piece of a file is
    // enough. Without a MIME type the file goes as application/octet-stream.
    const size_t sniff = std::min<size_t>(bytes.size(), 4096);
    GText type(g_content_type_guess(name.c_str(), reinterpret_cast<const guchar *>(bytes.data()), sniff,
                                    &uncertain));
    GText mime(type ? g_content_type_get_mime_type(type.get()) : nullptr);
    return mime ? std::string(mime.get()) : std::string("application/octet-stream");
}

GPtr<GMimeDataWrapper> contentOf(std::string_view bytes)
{
    // GMime copies the buffer into the stream, so the caller's bytes may go once this returns;
    // textPart relies on that for its local string.
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size()));
    return GPtr<GMimeDataWrapper>(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
}

// A file's bytes gathered piece by piece into one buffer of its size: only
// one piece is ever held beside it.
GPtr<GMimeDataWrapper> contentOf(Attachment &a)
{
    // The first piece may be longer than the stated size, so the larger of the two is reserved.
    const long long size = std::max<long long>(a.size, (long long)a.bytes.size());
    GByteArray *buffer = g_byte_array_sized_new(guint(size));
    g_byte_array_append(buffer, reinterpret_cast<const guint8 *>(a.bytes.data()), guint(a.bytes.size()));
    // The view points into the result, so both are let go only after the append above has copied
    // the bytes. Other rows sharing the same result keep it alive for themselves.
    a.bytes = {};
    a.result.reset();
    // The bytes gathered so far are the next offset: a size of 10 with pieces of 4 reads at
    // offsets 4 and 8. An empty piece ends the loop. Each append must come before piece leaves
    // scope, since more points into it.
    while ((long long)buffer->len < a.size && a.rest) {
        PgResult piece;
        const std::string_view more = a.rest(buffer->len, piece);
        if (more.empty())
            break;
        g_byte_array_append(buffer, reinterpret_cast<const guint8 *>(more.data()), guint(more.size()));
    }
    GPtr<GMimeStream> stream(g_mime_stream_mem_new_with_byte_array(buffer));
    return GPtr<GMimeDataWrapper>(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
}

GPtr<GMimePart> textPart(const std::string &body)
{
    GPtr<GMimePart> part(GMIME_PART(g_mime_text_part_new_with_subtype("plain")));
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(part.get()), "charset", "utf-8");
    const std::string text = unixLineEnds(body);
    g_mime_part_set_content(part.get(), contentOf(text).get());
    // The encoding is chosen by scanning the content, so the content must be set first. The 7-bit
    // constraint makes a body with non-ASCII characters go out encoded.
    g_mime_part_set_content_encoding(
        part.get(), g_mime_part_get_best_content_encoding(part.get(), GMIME_ENCODING_CONSTRAINT_7BIT));
    return part;
}

// GMime would pick Latin-1 for names that fit it; UTF-8 like the subject.
void encodeAsUtf8(GMimeParamList *params, const char *name)
{
    if (GMimeParam *p = params ? g_mime_param_list_get_parameter(params, name) : nullptr)
        g_mime_param_set_charset(p, "UTF-8");
}

GPtr<GMimePart> attachmentPart(Attachment &a)
{
    // The type is guessed before contentOf(a) below, which empties a.bytes.
    const std::string type = mimeTypeOf(baseName(a.name), a.bytes);
    const auto slash = type.find('/');
    GPtr<GMimePart> part(
        g_mime_part_new_with_type(type.substr(0, slash).c_str(), type.substr(slash + 1).c_str()));
    // Names both the Content-Disposition filename and the Content-Type name,
    // each RFC 2231-encoded when it is not plain ASCII.
    g_mime_part_set_filename(part.get(), oneLine(baseName(a.name)).c_str());
    GMimeObject *object = GMIME_OBJECT(part.get());
    // The parameters exist only once the filename has been set, so this must follow
    // g_mime_part_set_filename.
    encodeAsUtf8(g_mime_content_disposition_get_parameters(g_mime_object_get_content_disposition(object)),
                 "filename");
    encodeAsUtf8(g_mime_content_type_get_parameters(g_mime_object_get_content_type(object)), "name");
    g_mime_part_set_content(part.get(), contentOf(a).get());
    // Base64 also shields the file's own line ends from the CRLF conversion in render(), which
    // then touches only the encoded lines.
    g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_BASE64);
    return part;
}

// The message in the buffer GMime writes it into, kept as it is.
void render(GMimeMessage *message, Mail &mail)
{
    GMimeFormatOptions *options = g_mime_format_options_clone(nullptr);
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    GPtr<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message), options, out.get());
    g_mime_format_options_free(options);
    GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    // The stream gives up the buffer, which would otherwise be freed with it on return. The
    // shared_ptr frees it instead, once the last copy of the Mail is gone; data is a view into it
    // and is valid only that long.
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(out.get()), FALSE);
    mail.bytes = std::shared_ptr<void>(bytes, [](void *b) { g_byte_array_free(static_cast<GByteArray *>(b), TRUE); });
    mail.data = std::string_view(reinterpret_cast<const char *>(bytes->data), bytes->len);
}

} // namespace

void initMime()
{
    // A function-local static is initialised once even when several threads arrive together; the
    // others wait until it is done.
    static const bool done = [] {
        g_mime_init();
        return true;
    }();
    (void)done;
}

std::vector<std::string> recipientsOf(const std::string &list)
{
    std::vector<std::string> out;
    size_t start = 0;
    // For "x; y;" the entries are "x", " y" and an empty one at start 5, which equals the size;
    // blank entries are skipped. The min() turns "no further semicolon" into the end of the list.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        const std::string address = trimmed(list.substr(start, end - start));
        start = end + 1;
        if (address.empty())
            continue;
        if (!plainAddress(address))
            throw UnusableMessage("invalid recipient address \"" + oneLine(address) + "\"");
        // Repeats are compared without regard to case, and the first spelling is the one kept.
        const auto same = [&](const std::string &o) {
            return std::equal(o.begin(), o.end(), address.begin(), address.end(),
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
        };
        if (std::none_of(out.begin(), out.end(), same))
            out.push_back(address);
    }
    if (out.empty())
        throw UnusableMessage("no recipient address");
    return out;
}

Mail composeMail(const Notification &n, const AttachmentSource &nextAttachment)
{
    if (!n.unusable.empty())
        throw UnusableMessage(n.unusable);
    Mail mail;
    mail.from = trimmed(n.sender);
    if (!plainAddress(mail.from))
        throw UnusableMessage("invalid sender address \"" + oneLine(mail.from) + "\"");
    mail.recipients = recipientsOf(n.recipients);
    mail.messageId = messageIdOf(n);

    initMime();
    GPtr<GMimeMessage> message(g_mime_message_new(TRUE));
    g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_FROM, nullptr, mail.from.c_str());
    for (const std::string &to : mail.recipients)
        g_mime_message_add_mailbox(message.get(), GMIME_ADDRESS_TYPE_TO, nullptr, to.c_str());
    // A line break left in the subject could end the header early, hence oneLine().
    g_mime_message_set_subject(message.get(), oneLine(n.subject).c_str(), "utf-8");
    g_mime_message_set_message_id(message.get(), mail.messageId.c_str());
    // The row's creation time: every attempt at a row is the same message.
    GDateTime *date = g_date_time_new_from_unix_local(n.createdAt);
    g_mime_message_set_date(message.get(), date);
    g_date_time_unref(date);

    GPtr<GMimePart> text = textPart(n.body);
    // The count only decides whether to ask at all. How many files are added depends on
    // nextAttachment, which ends the loop by returning empty; if its first answer is empty, the
    // message is plain text without a multipart.
    std::optional<Attachment> first = n.attachments > 0 ? nextAttachment() : std::nullopt;
    if (!first) {
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(text.get()));
    } else {
        GPtr<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
        // The text goes in first, so that readers show it ahead of the files.
        g_mime_multipart_add(mixed.get(), GMIME_OBJECT(text.get()));
        // Each file's bytes go as soon as its part holds them.
        for (std::optional<Attachment> a = std::move(first); a;) {
            g_mime_multipart_add(mixed.get(), GMIME_OBJECT(attachmentPart(*a).get()));
            a.reset();
            a = nextAttachment();
        }
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
    }
    render(message.get(), mail);
    return mail;
}

} // namespace sender
