/*
 * Has libpq write its protocol trace to a temporary file and parses that text back into
 * statements. The constructor starts the trace, stop() ends it and loads the file once, and
 * statements() calls stop() and walks the text with one cursor that the two local readers move
 * forward. The connection must stay open until the first stop(), which the destructor makes at the
 * latest.
 */
#include "support/StatementTrace.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace testsupport {

namespace {

int integer(const QByteArray &t, qsizetype &i)
{
    while (i < t.size() && t[i] == ' ')
        ++i;
    qsizetype end = i;
    while (end < t.size() && (t[end] == '-' || (t[end] >= '0' && t[end] <= '9')))
        ++end;
    const int v = t.mid(i, end - i).toInt();
    i = end;
    return v;
}

// Counts bytes up to length, so a quote inside the value does not end it. A \xNN group is one
// byte: 'a\x0ab' with length 3 gives a, byte 10 and b.
QByteArray quoted(const QByteArray &t, qsizetype &i, int length)
{
    while (t[i] != '\'')
        ++i;
    ++i;
    QByteArray v;
    while (v.size() < length) {
        if (t[i] == '\\' && t[i + 1] == 'x') {
            v.append(char(t.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 4;
        } else {
            v.append(t[i++]);
        }
    }
    ++i; // the closing quote
    return v;
}

} // namespace

StatementTrace::StatementTrace(PGconn *connection) : m_connection(connection), m_file(std::tmpfile())
{
    if (!m_file)
        throw std::runtime_error("no temporary file for the trace");
    PQtrace(m_connection, m_file);
    PQsetTraceFlags(m_connection, PQTRACE_SUPPRESS_TIMESTAMPS);
}

StatementTrace::~StatementTrace()
{
    // Libpq has to let go of the file before it is closed.
    stop();
    std::fclose(m_file);
}

const QString &StatementTrace::stop()
{
    // A null connection marks the trace as already read, so later calls return the kept text.
    if (m_connection) {
        PQuntrace(m_connection);
        m_connection = nullptr;
        std::fflush(m_file);
        std::rewind(m_file);
        QByteArray text;
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, m_file)) > 0;)
            text.append(block, qsizetype(n));
        m_text = QString::fromUtf8(text);
    }
    return m_text;
}

std::vector<BareStatement> StatementTrace::statements()
{
    const QByteArray t = stop().toUtf8();
    std::vector<BareStatement> list;
    qsizetype i = 0;
    while ((i = t.indexOf("\tParse\t \"\" \"", i)) >= 0) {
        i += 12;
        const qsizetype end = t.indexOf("\" ", i);
        BareStatement s;
        s.text = t.mid(i, end - i);
        i = end + 2;
        const int types = integer(t, i);
        for (int k = 0; k < types; ++k)
            s.types.push_back(Oid(integer(t, i)));
        i = t.indexOf("\tBind\t \"\" \"\" ", i);
        if (i < 0)
            throw std::runtime_error("a Parse without its Bind in the trace");
        i += 13;
        // After the marker, "0 2 2 '42' -1" reads as no format codes and two parameters: the bytes
        // 42 and a Null.
        const int formats = integer(t, i);
        for (int k = 0; k < formats; ++k)
            integer(t, i);
        const int parameters = integer(t, i);
        for (int k = 0; k < parameters; ++k) {
            const int length = integer(t, i);
            s.nulls.push_back(length < 0);
            s.values.push_back(length < 0 ? QByteArray() : quoted(t, i, length));
        }
        list.push_back(std::move(s));
    }
    return list;
}

} // namespace testsupport
