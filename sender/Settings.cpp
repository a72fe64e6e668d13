/*
 * Turns an INI file and the process environment into one checked Settings value. loadSettings
 * finds the file, wraps it in a Source that answers lookups by Key, and builds the mail server
 * part before the queue part, because the lease is checked against the SMTP time-out. A value that
 * breaks a rule ends the load with a SettingsError naming its key, while an ignored password by
 * itself leaves only a warning. The port and URL are worked out later, from the finished settings.
 */
#include "sender/Settings.h"

#include <QFileInfo>
#include <QSettings>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace sender {

namespace {

// One setting's two places: group and name in the INI file, env in the environment. Error messages
// quote both through describe, as in "[Smtp] porta / VELTA_SMTP_PORTA".
struct Key {
    const char *group;
    const char *name;
    const char *env;
};

const Key kHost{"Smtp", "servidor", "VELTA_SMTP_SERVIDOR"};
const Key kPort{"Smtp", "porta", "VELTA_SMTP_PORTA"};
const Key kSecurity{"Smtp", "seguranca", "VELTA_SMTP_SEGURANCA"};
const Key kUser{"Smtp", "usuario", "VELTA_SMTP_USUARIO"};
const Key kPassword{"Smtp", "senha", "VELTA_SMTP_SENHA"};
const Key kCaFile{"Smtp", "certificados", "VELTA_SMTP_CERTIFICADOS"};
const Key kTimeout{"Smtp", "tempo_limite", "VELTA_SMTP_TEMPO_LIMITE"};
const Key kLease{"Envio", "concessao", "VELTA_ENVIO_CONCESSAO"};
const Key kAttempts{"Envio", "tentativas", "VELTA_ENVIO_TENTATIVAS"};
const Key kFirstPause{"Envio", "pausa_inicial", "VELTA_ENVIO_PAUSA_INICIAL"};
const Key kMaxPause{"Envio", "pausa_maxima", "VELTA_ENVIO_PAUSA_MAXIMA"};
const Key kPoll{"Envio", "consulta", "VELTA_ENVIO_CONSULTA"};
const Key kBatch{"Envio", "lote", "VELTA_ENVIO_LOTE"};

std::string describe(const Key &k)
{
    return std::string("[") + k.group + "] " + k.name + " / " + k.env;
}

bool readableByOthers(const QString &path)
{
    // Group access counts as well as world access: mode 0640 makes the file's password unusable,
    // 0600 keeps it.
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return p & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// Each value from the environment when set there, else from the file.
class Source {
public:
    explicit Source(const std::string &path)
    {
        const QString file = QString::fromStdString(path);
        if (QFileInfo::exists(file)) {
            m_file = std::make_unique<QSettings>(file, QSettings::IniFormat);
            m_fileIsPrivate = !readableByOthers(file);
        }
    }

    bool fileIsPrivate() const { return m_fileIsPrivate; }
    bool inFile(const Key &k) const { return m_file && m_file->contains(fileKey(k)); }

    std::optional<std::string> text(const Key &k, bool fromFile = true) const
    {
        // A variable set to nothing still wins over the file: number() then gives its fallback,
        // not the file's value.
        if (const char *v = std::getenv(k.env))
            return std::string(v);
        if (fromFile && inFile(k)) {
            // Unquoted, a value with commas reads as a list and loses its blanks.
            const QVariant v = m_file->value(fileKey(k));
            if (v.typeId() == QMetaType::QStringList)
                throw SettingsError(describe(k) +
                                    ": a value with commas or semicolons goes in double quotes");
            return v.toString().toStdString();
        }
        return std::nullopt;
    }

    // The fallback is not held to the range, so kPort can pass 0 for "not set" although 0 typed by
    // the user is refused. Only a wholly empty text falls back; one of blanks alone throws.
    int number(const Key &k, int fallback, int minimum, int maximum) const
    {
        const std::optional<std::string> t = text(k);
        if (!t || t->empty())
            return fallback;
        bool ok = false;
        const int v = QString::fromStdString(*t).trimmed().toInt(&ok);
        if (!ok || v < minimum || v > maximum)
            throw SettingsError(describe(k) + ": expected a whole number from " + std::to_string(minimum) +
                                " to " + std::to_string(maximum) + ", got \"" + *t + "\"");
        return v;
    }

private:
    static QString fileKey(const Key &k) { return QString::fromLatin1(k.group) + '/' + k.name; }

    std::unique_ptr<QSettings> m_file;
    // Stays false when there is no file, so a password can then come only from the environment.
    bool m_fileIsPrivate = false;
};

// Case and outer blanks don't matter: " TLS " gives Tls. Empty or unset means StartTls, so
// encryption is given up only by writing nenhuma.
Security securityFrom(const std::string &text)
{
    const QString t = QString::fromStdString(text).trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("starttls"))
        return Security::StartTls;
    if (t == QLatin1String("tls"))
        return Security::Tls;
    if (t == QLatin1String("nenhuma"))
        return Security::None;
    throw SettingsError(describe(kSecurity) + ": expected starttls, tls or nenhuma, got \"" + text + "\"");
}

bool isLoopback(const std::string &host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

SmtpSettings smtpFrom(const Source &s, std::vector<std::string> &warnings)
{
    SmtpSettings smtp;
    smtp.host = QString::fromStdString(s.text(kHost).value_or(smtp.host)).trimmed().toStdString();
    // Unset gives the default host; set but empty ends here.
    if (smtp.host.empty())
        throw SettingsError(describe(kHost) + ": empty");
    smtp.port = s.number(kPort, 0, 1, 65535);
    smtp.security = securityFrom(s.text(kSecurity).value_or(""));
    smtp.user = s.text(kUser).value_or("");
    smtp.caFile = s.text(kCaFile).value_or("");
    smtp.timeoutSeconds = s.number(kTimeout, smtp.timeoutSeconds, 1, 3600);

    // Warns only when the file's password would have been used. It comes before the check on the
    // user below, whose error quotes it: the Settings holding the warnings is lost when that
    // throws.
    if (s.inFile(kPassword) && !std::getenv(kPassword.env) && !s.fileIsPrivate())
        warnings.push_back(settingsFile() +
                           ": password ignored, the file may be read by other users (chmod 600)");
    smtp.password = s.text(kPassword, s.fileIsPrivate()).value_or("");
    if (!smtp.user.empty() && smtp.password.empty())
        throw SettingsError(describe(kUser) + " is set but there is no usable password (" +
                            describe(kPassword) + ")" +
                            (warnings.empty() ? std::string() : ": " + warnings.back()));
    if (!smtp.password.empty() && smtp.security == Security::None && !isLoopback(smtp.host))
        throw SettingsError(describe(kSecurity) +
                            ": nenhuma would send the password in clear over the network");
    return smtp;
}

QueueSettings queueFrom(const Source &s, const SmtpSettings &smtp)
{
    QueueSettings q;
    q.leaseSeconds = s.number(kLease, q.leaseSeconds, 2, 86400);
    q.maxAttempts = s.number(kAttempts, q.maxAttempts, 1, 1000);
    q.firstPauseSeconds = s.number(kFirstPause, q.firstPauseSeconds, 1, 86400);
    // The fallback grows with the first pause: pausa_inicial 7200 alone gives a longest pause of
    // 7200, while an explicit pausa_maxima of 3600 beside it is refused below.
    q.maxPauseSeconds = s.number(kMaxPause, std::max(q.maxPauseSeconds, q.firstPauseSeconds), 1, 86400 * 7);
    q.pollSeconds = s.number(kPoll, q.pollSeconds, 1, 86400);
    q.batchSize = s.number(kBatch, q.batchSize, 1, 100);
    if (q.maxPauseSeconds < q.firstPauseSeconds)
        throw SettingsError(describe(kMaxPause) + ": shorter than " + describe(kFirstPause));
    // A message still in flight must never be taken by another sender.
    if (q.leaseSeconds < smtp.timeoutSeconds + 2)
        throw SettingsError(describe(kLease) + ": must be at least 2 s longer than " + describe(kTimeout));
    return q;
}

} // namespace

// A configured port wins; 0 leaves the choice to the security mode.
int SmtpSettings::effectivePort() const
{
    if (port > 0)
        return port;
    switch (security) {
    case Security::Tls:
        return 465;
    case Security::StartTls:
        return 587;
    case Security::None:
        break;
    }
    return 25;
}

std::string SmtpSettings::url(const std::string &heloName) const
{
    const bool literal6 = host.find(':') != std::string::npos;
    const std::string h = literal6 ? "[" + host + "]" : host;
    return std::string(security == Security::Tls ? "smtps://" : "smtp://") + h + ':' +
           std::to_string(effectivePort()) + '/' + heloName;
}

std::string settingsFile()
{
    // An empty VELTA_SETTINGS counts as unset.
    if (const char *named = std::getenv("VELTA_SETTINGS"); named && *named)
        return named;
    // With the error code a failed link read does not throw; the file is then looked for in the
    // working directory.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path(".") : self.parent_path()) / "CompraSuprimentos.ini";
}

Settings loadSettings()
{
    const Source source(settingsFile());
    Settings s;
    s.smtp = smtpFrom(source, s.warnings);
    s.queue = queueFrom(source, s.smtp);
    return s;
}

} // namespace sender
