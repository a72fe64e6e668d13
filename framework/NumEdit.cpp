#include "NumEdit.h"

#include "ui/Guard.h"
#include "ui/NumberFormat.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QChar decimalSeparator()
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QLatin1Char('.') : s.at(0);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Set while a control takes the focus back after a refused exit, so that
// the control it is taken from does not run its own check in turn.
bool refocusing = false;

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    writeText(0);
}

double TNumEdit::parseValue(const QString &text) const
{
    if (!text.isEmpty() && text == objectName())
        return 0;
    const QChar separator = decimalSeparator();
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            number += c;
        } else if (c == separator && !separatorSeen) {
            number += QLatin1Char('.');
            separatorSeen = true;
        }
    }
    const QString digits = number.endsWith(QLatin1Char('.')) ? number + QLatin1Char('0') : number;
    double value = QLocale::c().toDouble(digits);
    // More digits than a double holds (pasted) would read as infinity,
    // which no amount is: the text reads as no number at all.
    if (!std::isfinite(value))
        return 0.0;
    if (number != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        value = -value;
    return value == 0 ? 0.0 : value; // "-0" reads as plain 0
}

double TNumEdit::Value() const
{
    return parseValue(text());
}

void TNumEdit::writeText(double value)
{
    setText(ui::formatFixed(value, m_decimals, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setValue(double value)
{
    writeText(value);
}

void TNumEdit::setDecimals(int decimals)
{
    const double value = Value();
    m_decimals = std::clamp(decimals, 0, 255);
    writeText(value);
}

void TNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

QString TNumEdit::formattedText() const
{
    return ui::formatFixed(Value(), m_decimals, m_showSeparator);
}

void TNumEdit::beep()
{
    QApplication::beep();
}

int TNumEdit::selStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

bool TNumEdit::wholeTextSelected() const
{
    return selectedText().size() == text().size();
}

void TNumEdit::typeCharacter(QChar c)
{
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QLineEdit::keyPressEvent(&typed);
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // Navigation and editing keys (arrows, Home, End, Delete, Enter, Tab)
    // are not typed characters and pass unfiltered, as do copy, cut, paste.
    if (isReadOnly() || event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->key() == Qt::Key_Backspace) {
        if (filterCharacter(QLatin1Char('\b')))
            return;
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto mods = event->modifiers();
    const int key = event->key();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)
        && ((key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_At
            || (key >= Qt::Key_BracketLeft && key <= Qt::Key_Underscore))) {
        beep(); // a control character other than copy, cut and paste
        return;
    }
    const QString t = event->text();
    if (t.size() == 1 && t.at(0) >= QLatin1Char(' ') && t.at(0) != QChar(0x7f)
        && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        filterCharacter(t.at(0));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The key filter, step by step. Returns true when the key was dealt with;
// false lets a Backspace through to the line edit.
bool TNumEdit::filterCharacter(QChar c)
{
    const QChar separator = decimalSeparator();
    const bool backspace = c == QLatin1Char('\b');
    const QChar minus = QLatin1Char('-');

    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
        c = separator;
    bool rejected = !(isAsciiDigit(c) || c == separator || c == minus || backspace);
    // Nothing may be typed in front of the sign.
    if (!rejected && c != minus && cursorPosition() == 0 && !hasSelectedText() && Value() < 0)
        rejected = true;
    if (!rejected && c == separator && m_decimals == 0)
        rejected = true;
    if (rejected) {
        beep();
        return true;
    }

    const QString t = text();
    if (c == minus) {
        if (wholeTextSelected()) {
            typeCharacter(minus);
            return true;
        }
        const double value = Value();
        const int pos = selStart();
        if (value < 0) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, pos - 1));
        } else if (value > 0) {
            setText(minus + t);
            setCursorPosition(pos + 1);
        }
        return true;
    }

    if (c == separator) {
        const int existing = int(t.indexOf(separator));
        if (wholeTextSelected()) {
            // Replaces the selection like any character; cutting the text
            // first would leave the separator in front of stray digits.
            typeCharacter(separator);
            return true;
        }
        if (existing >= 0) {
            setCursorPosition(existing + 1);
            return true;
        }
        const int pos = selStart();
        if (pos + m_decimals < t.size()) {
            setText(t.left(pos + m_decimals));
            setCursorPosition(pos);
        }
        typeCharacter(separator);
        return true;
    }

    // Decimals full: a digit behind the separator pushes the last one out;
    // at the end there is no room. Backspace only ever removes one character.
    const int sep = int(t.indexOf(separator));
    if (!backspace && sep >= 0 && !hasSelectedText() && cursorPosition() > sep
        && t.size() - sep - 1 >= m_decimals) {
        const int pos = cursorPosition();
        if (pos >= t.size()) {
            beep();
            return true;
        }
        setText(t.chopped(1));
        setCursorPosition(pos);
    }
    if (backspace)
        return false;
    typeCharacter(c);
    return true;
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a pop-up menu is no entry.
    const auto reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    writeText(Value());
    selectAll();
    m_selectOnRelease = reason == Qt::MouseFocusReason;
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_selectOnRelease) {
        m_selectOnRelease = false;
        selectAll();
    }
}

bool TNumEdit::rangeAccepted()
{
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double value = Value();
    if (!(value > m_maxValue || value < m_minValue))
        return true;
    if (OnOutOfRange)
        ui::guarded([this] { OnOutOfRange(*this); });
    else
        beep();
    selectAll();
    return false;
}

bool TNumEdit::focusNextPrevChild(bool next)
{
    if (hasFocus() && !rangeAccepted())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_selectOnRelease = false;
    update();
    const auto reason = event->reason();
    if (refocusing || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !isVisible()
        || rangeAccepted())
        return;
    // Qt has already moved the focus: take it back once this change is done.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || !isEnabled())
            return;
        refocusing = true;
        setFocus(Qt::OtherFocusReason);
        refocusing = false;
    });
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    // Text placed as the line edit places its own (2-pixel margins, room
    // for the caret), so nothing jumps on entry and exit.
    QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    p.setClipRect(r);
    const QString text = formattedText();
    const QFontMetrics fm = fontMetrics();
    const int height = std::max(fm.boundingRect(text).height(), fm.height());
    const QRect line(r.x() + 2, r.y() + (r.height() - height + 1) / 2, r.width() - 4, height);
    const int used = fm.horizontalAdvance(text) + 1;
    int x = line.x();
    const auto horizontal =
        QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignRight)
        x = line.x() + line.width() - used - 1;
    else if (horizontal & Qt::AlignHCenter)
        x = line.x() - (used - line.width()) / 2;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(QPoint(x, line.y() + fm.ascent()), text);
}
