// Message dialogs in the system's style: one Portuguese text, an icon and
// a fixed set of buttons whose captions follow the active language.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace velta {

enum class MsgType { Error, Warning, Information, Confirmation };

// Shows the dialog modally and returns the button pressed.
QMessageBox::StandardButton messageDlg(const QString &text, MsgType type,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QWidget *parent = nullptr);

inline void showError(const QString &text, QWidget *parent = nullptr)
{
    messageDlg(text, MsgType::Error, QMessageBox::Ok, parent);
}
inline void showWarning(const QString &text, QWidget *parent = nullptr)
{
    messageDlg(text, MsgType::Warning, QMessageBox::Ok, parent);
}
inline bool confirm(const QString &text, QWidget *parent = nullptr)
{
    return messageDlg(text, MsgType::Confirmation, QMessageBox::Yes | QMessageBox::No, parent)
           == QMessageBox::Yes;
}

} // namespace velta
