// The modal-window driver every suite relies on: a wrong expectation must
// end in a counted problem, never in a hang or a silent pass.
#include "support/ModalDriver.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QPushButton>
#include <QtTest>

using testsupport::ModalDriver;

namespace {

QDialog *dialogo(QWidget *parent, const QString &nome)
{
    auto *d = new QDialog(parent);
    d->setObjectName(nome);
    return d;
}

// A question asked from inside a window, as a screen's button does.
int pergunta(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirma"), QStringLiteral("Gravar?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("MessageDlg"));
    return box.exec();
}

} // namespace

class TestModalDriver : public QObject {
    Q_OBJECT
private slots:
    void init() { ModalDriver::problems() = 0; }

    void namedStepsFollowAWindowComingBack();
    void stepsInTurnTakeNewWindowsOnly();
    void unexpectedWindowIsRefusedAtOnce();
    void windowLeftOpenIsRejectedAfterTheTimeOut();
    void everyWindowGoesToTheOneCallback();
    void onlyTheNewestDriverActs();
    void sameDialogShownTwiceIsTakenTwice();
    void screenOpenBeforeTheDriverIsNotNew();
};

void TestModalDriver::namedStepsFollowAWindowComingBack()
{
    QWidget dono;
    QDialog *tela = dialogo(&dono, QStringLiteral("F_Tela"));
    QList<int> respostas;
    ModalDriver driver;
    driver.on("F_Tela", [&](QWidget *) { respostas << pergunta(tela); })
        .on("MessageDlg", ModalDriver::press(QMessageBox::Cancel))
        // Back in the screen after the question: the next step for it.
        .on("F_Tela",
            [&](QWidget *w) {
                respostas << pergunta(tela);
                static_cast<QDialog *>(w)->accept();
            })
        .on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
    QCOMPARE(tela->exec(), int(QDialog::Accepted));
    QVERIFY(driver.finished());
    QCOMPARE(respostas, (QList<int>{QMessageBox::Cancel, QMessageBox::Yes}));
    QCOMPARE(driver.seen, (QStringList{"F_Tela", "MessageDlg", "F_Tela", "MessageDlg"}));
    QCOMPARE(driver.messages, (QStringList{"Gravar?", "Gravar?"}));
    QCOMPARE(ModalDriver::problems(), 0);
}

void TestModalDriver::stepsInTurnTakeNewWindowsOnly()
{
    QWidget dono;
    QDialog *tela = dialogo(&dono, QStringLiteral("F_Tela"));
    QString digitado;
    ModalDriver driver({[&](QWidget *) {
                            bool ok = false;
                            digitado = QInputDialog::getText(tela, QString(), QString(), QLineEdit::Normal,
                                                             QString(), &ok);
                            // Back here the screen is not a new window: it takes no step.
                            tela->reject();
                        },
                        ModalDriver::enter(QStringLiteral("abc"))});
    QCOMPARE(tela->exec(), int(QDialog::Rejected));
    QVERIFY(driver.finished());
    QCOMPARE(digitado, QStringLiteral("abc"));
    QCOMPARE(ModalDriver::problems(), 0);
}

void TestModalDriver::unexpectedWindowIsRefusedAtOnce()
{
    QWidget dono;
    QDialog *tela = dialogo(&dono, QStringLiteral("F_Inesperada"));
    ModalDriver driver;
    QElapsedTimer relogio;
    relogio.start();
    QCOMPARE(tela->exec(), int(QDialog::Rejected));
    QVERIFY(relogio.elapsed() < ModalDriver::kTimeoutMs);
    QCOMPARE(driver.unexpected, 1);
    QCOMPARE(driver.seen, QStringList{"unexpected:F_Inesperada"});
    QCOMPARE(ModalDriver::problems(), 1);
}

void TestModalDriver::windowLeftOpenIsRejectedAfterTheTimeOut()
{
    QWidget dono;
    QDialog *tela = dialogo(&dono, QStringLiteral("F_Tela"));
    // Waits for a window that never comes.
    ModalDriver driver(300);
    driver.on("F_Outra", ModalDriver::accept());
    QCOMPARE(tela->exec(), int(QDialog::Rejected));
    QVERIFY(!driver.finished());
    QCOMPARE(driver.timedOut, 1);
    QCOMPARE(driver.seen, QStringList{"timeout:F_Tela"});
    QCOMPARE(ModalDriver::problems(), 1);
}

void TestModalDriver::everyWindowGoesToTheOneCallback()
{
    QWidget dono;
    QStringList vistas;
    ModalDriver driver([&](QWidget *w) {
        vistas << w->objectName();
        static_cast<QDialog *>(w)->accept();
    });
    for (const char *nome : {"F_Um", "F_Dois", "F_Tres"})
        QCOMPARE(dialogo(&dono, QLatin1String(nome))->exec(), int(QDialog::Accepted));
    QCOMPARE(vistas, (QStringList{"F_Um", "F_Dois", "F_Tres"}));
    QCOMPARE(driver.seen, vistas);
    QCOMPARE(ModalDriver::problems(), 0);
}

void TestModalDriver::onlyTheNewestDriverActs()
{
    QWidget dono;
    ModalDriver antigo({ModalDriver::reject()});
    {
        ModalDriver novo({ModalDriver::accept()});
        QCOMPARE(dialogo(&dono, QStringLiteral("F_Tela"))->exec(), int(QDialog::Accepted));
        QVERIFY(novo.finished());
    }
    QVERIFY(!antigo.finished());
    QCOMPARE(dialogo(&dono, QStringLiteral("F_Tela"))->exec(), int(QDialog::Rejected));
    QVERIFY(antigo.finished());
}

void TestModalDriver::sameDialogShownTwiceIsTakenTwice()
{
    QWidget dono;
    QDialog *tela = dialogo(&dono, QStringLiteral("F_Tela"));
    ModalDriver driver;
    driver.on("F_Tela", ModalDriver::reject()).on("F_Tela", ModalDriver::accept());
    // No event loop runs between the two: the window comes back at once.
    QCOMPARE(tela->exec(), int(QDialog::Rejected));
    QCOMPARE(tela->exec(), int(QDialog::Accepted));
    QVERIFY(driver.finished());
    QCOMPARE(ModalDriver::problems(), 0);
}

// A driver made inside a screen, for a question its button asks: after the
// question the screen's action goes on with the event loop running (a
// query, an error report), and a poll then must not take the screen for a
// new window.
void TestModalDriver::screenOpenBeforeTheDriverIsNotNew()
{
    QWidget dono;
    QDialog *tela = dialogo(&dono, QStringLiteral("F_Tela"));
    ModalDriver externo;
    externo.on("F_Tela", [&](QWidget *w) {
        {
            ModalDriver interno;
            interno.on("MessageDlg", ModalDriver::press(QMessageBox::Yes));
            QCOMPARE(pergunta(tela), int(QMessageBox::Yes));
            QTest::qWait(100);
            QVERIFY(interno.finished());
            QCOMPARE(interno.unexpected, 0);
        }
        static_cast<QDialog *>(w)->accept();
    });
    QCOMPARE(tela->exec(), int(QDialog::Accepted));
    QVERIFY(externo.finished());
    QCOMPARE(ModalDriver::problems(), 0);
}

QTEST_MAIN(TestModalDriver)
#include "tst_modal_driver.moc"
