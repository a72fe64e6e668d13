// Stands in for the ERP: opens the buyer's session, hands it to the
// purchasing library and runs the event loop while the workspace is open.
#include "host/HostSession.h"
#include "host/LibraryLoader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {
// Saves the first window the library shows, once painted, then closes it.
void armScreenshot(const QString &file)
{
    auto *timer = new QTimer(qApp);
    // Polling needs no knowledge of when the library creates its window, and the ticks also arrive
    // inside the event loop of a modal dialog.
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Hidden windows, tooltips and popups are passed over; if nothing else is there, the
            // next tick tries again.
            if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
                continue;
            // Stopped before processEvents, which could otherwise deliver another timeout and
            // enter this lambda a second time.
            timer->stop();
            QApplication::processEvents();
            const bool saved = w->grab().save(file, "PNG");
            std::fprintf(stderr, saved ? "screenshot saved: %s\n" : "could not save %s\n", qPrintable(file));
            // With the workspace modeless, closing the last window also ends app.exec, as Qt quits
            // then by default.
            w->close();
            timer->deleteLater();
            return;
        }
    });
    timer->start();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velta_host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the purchasing workspace as the ERP would."));
    parser.addHelpOption();
    const QCommandLineOption libraryOpt(QStringLiteral("library"), QStringLiteral("Path of the library."),
                                        QStringLiteral("path"),
                                        QDir(QApplication::applicationDirPath())
                                            .filePath(QStringLiteral("../plugin/libCompraSuprimentos.so")));
    const QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("Database login of the buyer."),
                                     QStringLiteral("name"), QStringLiteral("msilva"));
    const QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("Company to log in to."),
                                        QStringLiteral("number"), QStringLiteral("1"));
    const QCommandLineOption languageOpt(QStringLiteral("language"),
                                         QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption modelessOpt(QStringLiteral("modeless"), QStringLiteral("Open the workspace modeless."));
    const QCommandLineOption screenshotOpt(QStringLiteral("screenshot"),
                                           QStringLiteral("Save the first window as PNG and exit."),
                                           QStringLiteral("file"));
    parser.addOptions({libraryOpt, userOpt, companyOpt, languageOpt, modelessOpt, screenshotOpt});
    parser.process(app);

    HostOptions options;
    options.user = parser.value(userOpt);
    bool ok = false;
    // toInt leaves ok false for text such as "abc" or an empty value, which ends the run with
    // status 2, apart from the 1 of a failed session or library.
    options.company = parser.value(companyOpt).toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "velta_host: --company takes a number\n");
        return 2;
    }
    options.language = parser.value(languageOpt);

    try {
        // Declared before the library, so the session is destroyed after the library has been
        // unloaded.
        HostSession session(options);
        session.prepare();
        session.writeHandOver();
        // Armed before the library opens anything, because a modal call returns only after its
        // window has closed.
        if (parser.isSet(screenshotOpt))
            armScreenshot(parser.value(screenshotOpt));

        // A library that cannot be loaded throws past the inner try to the outer handler, so
        // LibExit is called only once loading has succeeded.
        LibraryLoader library(parser.value(libraryOpt));
        int status = 0;
        try {
            library.DBSync(session.handle());
            const bool modal = !parser.isSet(modelessOpt);
            library.Ex_F_CotacaoCompra(modal);
            // A modal workspace has already closed when the call returns; a modeless one needs
            // this event loop to live.
            if (!modal)
                status = app.exec();
        } catch (const std::exception &e) {
            // The ERP keeps running when the library fails; it reports and releases it.
            std::fprintf(stderr, "velta_host: %s\n", e.what());
            status = 1;
        }
        // Reached after success and after a reported failure alike, and before the destructor of
        // library unloads the code.
        library.LibExit();
        return status;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "velta_host: %s\n", e.what());
        return 1;
    }
}
