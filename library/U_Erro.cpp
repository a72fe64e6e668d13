/*
 * Shows an exception to the user in a frameless modal window and keeps its raw text at hand for
 * copying. Translate is the entry point: it extracts the message and either hands an accounting
 * error to ProcessaInconsistencias or lets PreparaMensagem fill the memo before the window opens.
 * Both paths use the connection of DataModule_Library, so the data module has to exist first. The
 * raw message stays in sMensagemTecnica, where the copy action finds it after the memo has
 * received the server's wording.
 */
#include "library/U_Erro.h"

#include "library/Abort.h"
#include "library/U_Datamodule_Library.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TF_Erro *F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Erro"));
    setModal(true);
    setFixedSize(460, 220);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image1 = new QLabel(this);   // background, painted in paintEvent
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // The custom policy makes the memo emit customContextMenuRequested, connected below, so
    // PopupMenu1 opens in place of the editor's standard menu.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1->setFont(ui::makeFont({"Verdana"}, 10));

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setMinimumSize(80, 28);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Both actions start without text; retranslateUi names them at the end of the constructor.
    m_copiar = PopupMenu1->addAction(QString());
    m_copiar->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    m_fechar = PopupMenu1->addAction(QString());
    m_fechar->setObjectName(QStringLiteral("Fechar1"));
    // Enter closes from the memo too: the shortcut lives on the form.
    m_fechar->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    m_fechar->setShortcutContext(Qt::WindowShortcut);
    // Adding the action to the form keeps its shortcuts working while the popup menu is closed.
    addAction(m_fechar);

    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    connect(m_fechar, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(m_copiar, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });

    auto *top = new QHBoxLayout;
    top->addWidget(Image2, 0);
    top->addWidget(Memo1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    // The top margin of 24 keeps the contents clear of the 10-pixel strip that paintEvent draws.
    layout->setContentsMargins(18, 24, 18, 14);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    retranslateUi();
}

// Runs at the end of the constructor and again on a language change, so the button and both
// actions must exist before the call. The message in the memo keeps its wording.
void TF_Erro::retranslateUi()
{
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    m_copiar->setText(tr("Copiar informações técnicas"));
    m_fechar->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_Erro::paintEvent(QPaintEvent *event)
{
    // Background picture: a header strip and a thin frame, as the bordered
    // form has no title bar of its own.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QLinearGradient strip(0, 0, width(), 0);
    strip.setColorAt(0, QColor(10, 36, 106));
    strip.setColorAt(1, QColor(58, 110, 165));
    p.fillRect(QRect(0, 0, width(), 10), strip);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel pen covers one pixel more than the given width and height. At 460 by 220 the
    // rectangle shrinks to 459 by 219, which puts the right edge on x = 459, the last visible
    // column.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QDialog::paintEvent(event);
}

void TF_Erro::PreparaMensagem(const QString &mensagem)
{
    // Stored before the query, so the copy action has the raw text even when the translation
    // fails.
    sMensagemTecnica = mensagem;
    QString texto = mensagem;
    try {
        // On the failed action's own session, inside whatever transaction
        // its caller still holds: the action rolled back its own work as the
        // error left it, and the caller's is not the error form's to undo.
        db::Database &db = DataModule_Library->Database1;
        db::Params p;
        p[QStringLiteral("1")].setAsString(mensagem);
        const QVariant traduzida =
            db.scalar(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem"), p);
        // A null answer means the server has no wording of its own, and the raw message stays.
        if (!traduzida.isNull())
            texto = traduzida.toString();
    } catch (const std::exception &) {
        // The translation failed too (server gone, say): the raw text is better than nothing.
    }
    Memo1->setPlainText(texto);
}

void TF_Erro::ProcessaInconsistencias()
{
    db::Database &db = DataModule_Library->Database1;
    db.exec(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"));
    // One DO block makes the function call and the DELETE a single statement: both take effect or
    // neither does.
    auto zera = [&db] {
        db.exec(QStringLiteral("DO $$ BEGIN\n"
                               "  PERFORM pkg_inconsistencia_contabil.zera_inconsistencia();\n"
                               "  DELETE FROM VELTA_FIS.INCONSISTENCIA_CONTABILIZACAO;\n"
                               "END $$"));
    };
    try {
        ExibeInconsistencias();
    } catch (...) {
        // The rows must not outlive the failure; the failure itself goes on.
        try {
            zera();
        } catch (...) {
        }
        // The inner handler has swallowed any failure of the clean-up, so this rethrows the error
        // from the screen, not the later one.
        throw;
    }
    zera();
}

void TF_Erro::Translate(QObject *, const std::exception &e)
{
    const QString mensagem = velta::messageOf(e);
    // The hook is tested too, because calling an empty std::function would throw
    // std::bad_function_call; without it the message takes the normal path below.
    if (mensagem.contains(QLatin1String("CTB_ONLINE")) && ExibeInconsistencias) {
        ProcessaInconsistencias();
        return;
    }
    PreparaMensagem(mensagem);
    // Half the form is subtracted from the screen's centre: on a 1920 by 1080 screen at the
    // origin, (959, 539) minus (229, 109) puts the top left corner at (730, 430).
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    exec();
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QApplication::clipboard()->setText(QStringLiteral("****** Mensagem Exibida ******\r\n") + Memo1->toPlainText()
                                       + QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n")
                                       + sMensagemTecnica);
}
