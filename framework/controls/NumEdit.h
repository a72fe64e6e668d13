// Single-line edit for one decimal number, not bound to a dataset. While
// focused the user types a plain number; unfocused it paints the number
// with a fixed count of decimals and, optionally, thousands separators.
// Separators are those of the process's locale (QLocale()).
#pragma once

#include <QLineEdit>

#include <functional>

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    // Reading parses the text; see parseValue().
    double Value() const;
    void setValue(double value);

    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);

    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    double MaxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double MinValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }

    // Called instead of a beep when the value is out of range on exit.
    std::function<void(TNumEdit &)> OnOutOfRange;

    // The number as painted when the control has no focus.
    QString formattedText() const;

    // "0" followed by every digit and the first decimal separator of the
    // text; negative when the text starts with '-'. The control's own name
    // reads as 0. Always a finite number: the control refuses any text too
    // long for one, and setValue refuses NaN and the infinities.
    double parseValue(const QString &text) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    virtual void beep();

private:
    // The text's number; NaN when it is too long for a double.
    double readValue(const QString &text) const;
    bool readsAsNumber(const QString &text) const;
    void writeText(double value);
    bool rangeAccepted();          // runs OnOutOfRange (or beeps) when not
    bool filterCharacter(QChar c); // true when the key was handled here
    void typeCharacter(QChar c);
    int selStart() const;
    bool wholeTextSelected() const;

    int m_decimals = 2;
    bool m_showSeparator = true;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_selectOnRelease = false;
    QString m_lastNumber; // the last text that read as a number
};
