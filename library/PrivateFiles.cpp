/*
 * Writes bytes to files kept for the user alone and hands files to the desktop. folder() makes one
 * temporary folder on first use and keeps it for later calls; write() makes a subfolder in it,
 * cleans the name with safeName() and saves the content there. open() first asks isExecutable()
 * and refuses what that reports. Failures to create or write are thrown as Error with a translated
 * text, while open() reports by its result.
 */
#include "library/PrivateFiles.h"

#include "library/Abort.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <utility>

namespace velta {

namespace {

QString texto(const char *fonte)
{
    return QCoreApplication::translate("PrivateFiles", fonte);
}

// One folder per user and process: created 0700 by QTemporaryDir.
std::unique_ptr<QTemporaryDir> &pasta()
{
    // Destroying this static object deletes the folder with what write() left in it.
    static std::unique_ptr<QTemporaryDir> p;
    return p;
}

constexpr QFileDevice::Permissions kSomenteDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString PrivateFiles::folder()
{
    auto &p = pasta();
    // A failed attempt leaves an invalid object behind, so the next call tries again instead of
    // returning its path.
    if (!p || !p->isValid()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        p = std::make_unique<QTemporaryDir>(base + QStringLiteral("/velta-XXXXXX"));
        if (!p->isValid())
            throw Error(
                texto(QT_TRANSLATE_NOOP("PrivateFiles", "Não foi possível criar a pasta temporária: %1"))
                    .arg(p->errorString()));
        QFile::setPermissions(p->path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return p->path();
}

QString PrivateFiles::safeName(const QString &name)
{
    // Either separator ends a folder, whatever system wrote the name.
    QString s = name;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With no separator lastIndexOf gives -1, so mid(0) keeps the whole name.
    s = s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
    // A drive still present here had no separator after it, as in "C:nota.pdf".
    if (s.size() >= 2 && s.at(1) == QLatin1Char(':'))
        s = s.mid(2);
    static const QString reservados = QStringLiteral("<>:\"/\\|?*");
    // Format characters include the marks that reverse the reading direction and can disguise an
    // extension. Each replaced character becomes one underscore: "a<b>.pdf" gives "a_b_.pdf".
    QString limpo;
    for (const QChar c : std::as_const(s))
        limpo += (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                  reservados.contains(c))
                     ? QLatin1Char('_')
                     : c;
    // Loops, since dots and spaces can alternate; "..", which would name the parent folder, ends
    // up empty.
    while (limpo.startsWith(QLatin1Char('.')) || limpo.startsWith(QLatin1Char(' ')))
        limpo.remove(0, 1);
    while (limpo.endsWith(QLatin1Char('.')) || limpo.endsWith(QLatin1Char(' ')))
        limpo.chop(1);
    constexpr int kMaximo = 120;
    if (limpo.size() > kMaximo) {
        // A name of 200 characters ending in ".pdf" keeps its first 116, then the dot and "pdf",
        // 120 in all. The extension itself is cut to 16.
        const QString sufixo = QFileInfo(limpo).suffix().left(16);
        limpo = sufixo.isEmpty() ? limpo.left(kMaximo)
                                 : limpo.left(kMaximo - sufixo.size() - 1) + QLatin1Char('.') + sufixo;
    }
    return limpo.isEmpty() ? QStringLiteral("arquivo") : limpo;
}

QString PrivateFiles::write(const QString &name, const QByteArray &content)
{
    // Removes itself when this function throws, along with what was written in it; success turns
    // that off.
    QTemporaryDir propria(folder() + QStringLiteral("/XXXXXX"));
    if (!propria.isValid())
        throw Error(texto(QT_TRANSLATE_NOOP("PrivateFiles", "Não foi possível criar a pasta temporária: %1"))
                        .arg(propria.errorString()));
    const QString caminho = QDir(propria.path()).filePath(safeName(name));
    QSaveFile arquivo(caminho);
    // The chain stops at the first failing step. QSaveFile puts the file under its final name at
    // commit(), so the permissions are set after it.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(content) != content.size() ||
        !arquivo.commit() || !QFile::setPermissions(caminho, kSomenteDono))
        throw Error(texto(QT_TRANSLATE_NOOP("PrivateFiles", "Não foi possível gravar o arquivo %1: %2"))
                        .arg(caminho, arquivo.errorString()));
    // The private folder removes it with the rest.
    propria.setAutoRemove(false);
    return caminho;
}

bool PrivateFiles::isExecutable(const QString &path)
{
    static const QStringList porNome{
        QStringLiteral("exe"), QStringLiteral("com"),  QStringLiteral("bat"),      QStringLiteral("cmd"),
        QStringLiteral("scr"), QStringLiteral("pif"),  QStringLiteral("msi"),      QStringLiteral("msp"),
        QStringLiteral("cpl"), QStringLiteral("dll"),  QStringLiteral("lnk"),      QStringLiteral("url"),
        QStringLiteral("hta"), QStringLiteral("reg"),  QStringLiteral("vbs"),      QStringLiteral("vbe"),
        QStringLiteral("js"),  QStringLiteral("jse"),  QStringLiteral("wsf"),      QStringLiteral("wsh"),
        QStringLiteral("ps1"), QStringLiteral("psm1"), QStringLiteral("jar"),      QStringLiteral("sh"),
        QStringLiteral("run"), QStringLiteral("bin"),  QStringLiteral("appimage"), QStringLiteral("desktop"),
        QStringLiteral("so"),  QStringLiteral("py"),   QStringLiteral("pl"),       QStringLiteral("rb"),
        QStringLiteral("deb"), QStringLiteral("rpm"),  QStringLiteral("command"),  QStringLiteral("app")};
    const QFileInfo info(path);
    // suffix() is the part after the last dot, so "nota.pdf.exe" counts as exe.
    if (porNome.contains(info.suffix(), Qt::CaseInsensitive) || info.isExecutable())
        return true;
    static const QStringList porConteudo{
        QStringLiteral("application/x-executable"),        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-pie-executable"),    QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),           QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-ms-dos-executable"), QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-java-archive"),      QStringLiteral("application/x-executable-script")};
    // The name plays no part here, so a program renamed to "nota.pdf" can still be recognised;
    // inherits() also matches types derived from the listed ones.
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchContent);
    for (const QString &t : porConteudo)
        if (tipo.inherits(t))
            return true;
    return false;
}

bool PrivateFiles::open(const QString &path)
{
    if (isExecutable(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace velta
