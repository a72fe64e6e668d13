/*
 * Runs poppler's tools as child processes and turns their output into values the tests can
 * compare. Each call that takes a path goes through run(), which waits for the tool and throws
 * when it fails, and nothing is kept between calls. The text of pages() can be fed page by page to
 * lines().
 */
#include "support/pdf/pdftools.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace pdftools {

namespace {
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // Also true when the program could not be started or takes longer than a minute.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            (program + QLatin1String(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError()))
                .toStdString());
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

Info info(const QString &path)
{
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    Info i;
    // Without a match the count stays 0 and the size below stays invalid, with no exception.
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(out);
    if (pages.hasMatch())
        i.pages = pages.captured(1).toInt();
    // "Page size: 595.28 x 841.89 pts (A4)" gives 595.28 by 841.89.
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(out);
    if (size.hasMatch())
        i.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return i;
}

QStringList pages(const QString &path)
{
    QStringList list =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")})
            .split(QLatin1Char('\f'));
    // A form feed ends each page, so "A\fB\f" splits into A, B and an empty rest. One entry at
    // most is dropped, which keeps a blank last page in the list.
    if (!list.isEmpty() && list.last().trimmed().isEmpty())
        list.removeLast();
    return list;
}

QStringList lines(const QString &pageText)
{
    QStringList out;
    for (const QString &line : pageText.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            out << simple;
    }
    return out;
}

QString png(const QString &path, int page, int dpi)
{
    // With -singlefile pdftoppm adds just the extension: page 2 of a.pdf becomes a.pdf-p2.png
    // beside it. Another resolution of the same page overwrites it.
    const QString prefix = path + QLatin1String("-p") + QString::number(page);
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    return prefix + QLatin1String(".png");
}

} // namespace pdftools
