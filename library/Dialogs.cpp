/*
 * Builds a message box from a type and a text: the type picks the icon and the title, the caller
 * picks the buttons, and their captions are replaced before the box runs modally. Titles and
 * captions are translated at each call, so a change of language shows in the next dialog.
 */
#include "library/Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>

namespace velta {

namespace {
QString titleFor(MsgType type)
{
    switch (type) {
    case MsgType::Error: return QCoreApplication::translate("Dialogs", "Erro");
    case MsgType::Warning: return QCoreApplication::translate("Dialogs", "Aviso");
    case MsgType::Information: return QCoreApplication::translate("Dialogs", "Informação");
    case MsgType::Confirmation: return QCoreApplication::translate("Dialogs", "Confirmação");
    }
    return {};
}

QMessageBox::Icon iconFor(MsgType type)
{
    switch (type) {
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

void translateButtons(QMessageBox &box)
{
    const struct { QMessageBox::StandardButton id; const char *text; } captions[] = {
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("Dialogs", "OK")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("Dialogs", "&Sim")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("Dialogs", "&Não")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("Dialogs", "Cancelar")},
    };
    // button() gives null for a button the box lacks, so a box with Yes and No has just those two
    // captions changed.
    for (const auto &c : captions)
        if (QAbstractButton *b = box.button(c.id))
            b->setText(QCoreApplication::translate("Dialogs", c.text));
}
} // namespace

QMessageBox::StandardButton messageDlg(const QString &text, MsgType type,
                                       QMessageBox::StandardButtons buttons, QWidget *parent)
{
    // Without a parent the active window becomes the owner, so the dialog stays above it.
    QMessageBox box(iconFor(type), titleFor(type), text, buttons,
                    parent ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageDlg"));
    // Messages quote what users and files typed: never read as markup.
    box.setTextFormat(Qt::PlainText);
    translateButtons(box);
    // Escape on a Yes and No box counts as No, so confirm() returns false.
    return QMessageBox::StandardButton(box.exec());
}

} // namespace velta
