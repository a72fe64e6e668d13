/*
 * Builds the portal's Settings in layers: the defaults in the struct, then the INI file, then the
 * environment, the later one winning. Numbers and the cookie flag travel as text through one
 * lookup and are converted and range-checked only at the end, so a bad value gets the same error
 * whichever source it came from. A wrong number or flag throws, while a secret refused for its
 * file's permissions only adds a warning and loading goes on.
 */
#include "portal/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cstdlib>

namespace portal {

namespace {

// Null when the variable is not set, an empty string when it is set to nothing. loadSettings()
// tells the two apart, settingsFile() does not.
const char *env(const char *name)
{
    const char *v = std::getenv(name);
    return v;
}

int number(const std::string &name, const std::string &text, int min, int max)
{
    try {
        size_t used = 0;
        const long v = std::stol(text, &used);
        // stol stops at the first character it can't use, so "80x" would pass as 80; comparing
        // used with the length refuses it. Text without a number, or one too large for a long,
        // throws and ends in the same SettingsError.
        if (used == text.size() && v >= min && v <= max)
            return int(v);
    } catch (const std::exception &) {
    }
    throw SettingsError(name + ": a whole number from " + std::to_string(min) + " to " + std::to_string(max)
                        + " is expected");
}

} // namespace

std::string settingsFile()
{
    if (const char *v = env("VELTA_SETTINGS"); v && *v)
        return v;
    // Needs an existing QCoreApplication, which supplies the program's directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("CompraSuprimentos.ini")).toStdString();
}

Settings loadSettings()
{
    Settings s;
    struct Item {
        const char *group, *key, *variable;
    };
    auto value = [&](const Item &i, std::string &out, bool secret) {
        const QString file = QString::fromStdString(settingsFile());
        if (QFileInfo::exists(file)) {
            QSettings ini(file, QSettings::IniFormat);
            const QString k = QString::fromLatin1(i.group) + QLatin1Char('/') + QString::fromLatin1(i.key);
            if (ini.contains(k)) {
                const QFileDevice::Permissions p = QFileInfo(file).permissions();
                // With mode 640 or 644 a secret keeps its earlier value; the variable below may
                // still supply it.
                if (secret && (p & (QFileDevice::ReadGroup | QFileDevice::ReadOther)))
                    s.warnings.push_back(file.toStdString() + ": " + i.group + " " + i.key
                                         + " ignored, the file may be read by other users (chmod 600)");
                else
                    out = ini.value(k).toString().toStdString();
            }
        }
        // A variable set to nothing still replaces the file's value; for a number, that empty text
        // then fails the check.
        if (const char *v = env(i.variable))
            out = v;
    };
    std::string port = std::to_string(s.port), conns = std::to_string(s.connections),
                secure = s.secureCookies ? "1" : "0", body = std::to_string(s.maxBody),
                timeout = std::to_string(s.timeoutSeconds);
    value({"Portal", "endereco", "VELTA_PORTAL_ENDERECO"}, s.address, false);
    value({"Portal", "porta", "VELTA_PORTAL_PORTA"}, port, false);
    value({"Portal", "banco", "VELTA_PORTAL_BANCO"}, s.conninfo, true);
    value({"Portal", "conexoes", "VELTA_PORTAL_CONEXOES"}, conns, false);
    value({"Portal", "cookie_seguro", "VELTA_PORTAL_COOKIE_SEGURO"}, secure, false);
    value({"Portal", "corpo_maximo", "VELTA_PORTAL_CORPO_MAXIMO"}, body, false);
    value({"Portal", "tempo_limite", "VELTA_PORTAL_TEMPO_LIMITE"}, timeout, false);
    value({"ProcessoWeb", "usuario", "VELTA_PROCESSO_WEB_USUARIO"}, s.tokenUser, false);
    value({"ProcessoWeb", "senha", "VELTA_PROCESSO_WEB_SENHA"}, s.tokenPassword, true);
    s.port = number("[Portal] porta", port, 0, 65535);
    s.connections = number("[Portal] conexoes", conns, 1, 256);
    s.maxBody = size_t(number("[Portal] corpo_maximo", body, 1024, 16 * 1024 * 1024));
    s.timeoutSeconds = number("[Portal] tempo_limite", timeout, 1, 600);
    if (secure != "0" && secure != "1")
        throw SettingsError("[Portal] cookie_seguro: 0 or 1 is expected");
    s.secureCookies = secure == "1";
    if (s.tokenUser.empty() || s.tokenPassword.empty())
        s.warnings.push_back("[ProcessoWeb] usuario/senha not set: the token service refuses every request");
    return s;
}

} // namespace portal
