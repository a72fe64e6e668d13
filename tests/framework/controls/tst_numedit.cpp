// TNumEdit driven by real key and mouse events, in the Brazilian locale
// (',' decimal, '.' thousands) and in the C locale.
#include "framework/controls/NumEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Counts the beeps instead of sounding them.
class NumEdit : public TNumEdit {
public:
    using TNumEdit::TNumEdit;
    int beeps = 0;

protected:
    void beep() override { ++beeps; }
};

const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);

// "12|3" is a caret after "12"; "1[23]" selects "23" (caret at its end).
void setState(QLineEdit &edit, const QString &marked)
{
    QString text = marked;
    const int open = int(text.indexOf(QLatin1Char('[')));
    if (open >= 0) {
        // The '[' goes first, so the index of ']' is already one in the clean text: "1[23]" gives
        // open 1, then "123]" gives close 3, a selection of 2 characters.
        text.remove(open, 1);
        const int close = int(text.indexOf(QLatin1Char(']')));
        text.remove(close, 1);
        edit.setText(text);
        edit.setSelection(open, close - open);
        return;
    }
    // Without a '[' the text must hold a '|'; there is no default caret.
    const int caret = int(text.indexOf(QLatin1Char('|')));
    text.remove(caret, 1);
    edit.setText(text);
    // setText leaves the caret at the end, so it is placed afterwards.
    edit.setCursorPosition(caret);
}

// The reverse of setState, so expected results can be written in the same notation. A selection is
// shown without telling at which end the caret is.
QString state(const QLineEdit &edit)
{
    QString s = edit.text();
    if (edit.hasSelectedText()) {
        // The closing mark goes in first; the other order would shift its position by one.
        s.insert(edit.selectionStart() + int(edit.selectedText().size()), QLatin1Char(']'));
        s.insert(edit.selectionStart(), QLatin1Char('['));
        return s;
    }
    return s.insert(edit.cursorPosition(), QLatin1Char('|'));
}

// Sends one key click per character, with '\b' standing for Backspace. Only Latin-1 characters can
// be sent this way.
void type(QWidget *w, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClick(w, c.toLatin1());
    }
}

// A window with the edit under test and a plain line edit after it.
struct Form {
    QWidget window;
    // Both edits are children of the window, which deletes them.
    NumEdit *edit = new NumEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    Form()
    {
        edit->setObjectName(QStringLiteral("edtValor"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // A window that is not active gives its children no keyboard focus, so the wait comes
        // before setFocus. Once the constructor is done the edit has the focus, and tests about
        // entering it must first move the focus away.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(edit->hasFocus());
    }
};

} // namespace

class TestNumEdit : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and data row, also after a failed one, so the Brazilian locale does not
    // leak into the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void keys_data();
    void keys();
    void controlCharacters();
    void readValue_data();
    void readValue();
    void writeValue();
    void neverANonFiniteValue_data();
    void neverANonFiniteValue();
    void enteringRewritesAndSelects();
    void clickThatFocusesSelectsAll();
    void rangeCheckOnExit_data();
    void rangeCheckOnExit();
    void rangeCheckOnClickAway();
    void paintsFormattedWhenUnfocused_data();
    void paintsFormattedWhenUnfocused();
};

// "before" and "after" use the notation of setState. The keys of a row are typed one after another
// into the same edit, and "beeps" is the total for that row.
void TestNumEdit::keys_data()
{
    QTest::addColumn<bool>("brazil");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");

    // Separator mapping and plain typing.
    QTest::newRow("digits") << true << 2 << "|" << "123" << "123|" << 0;
    // Either mark is taken as the decimal key and gives the locale's own separator: '.' becomes
    // ',' in Brazil, ',' becomes '.' in the C locale.
    QTest::newRow("full stop types the comma") << true << 2 << "12|" << "." << "12,|" << 0;
    QTest::newRow("comma types the full stop (C)") << false << 2 << "12|" << "," << "12.|" << 0;
    QTest::newRow("full stop stays (C)") << false << 2 << "12|" << "." << "12.|" << 0;
    QTest::newRow("typed number") << true << 2 << "|" << "1234.5" << "1234,5|" << 0;
    QTest::newRow("typing replaces a selection") << true << 2 << "1[23]" << "9" << "19|" << 0;
    // Rejected characters.
    QTest::newRow("letter") << true << 2 << "12|" << "a" << "12|" << 1;
    // Three refused characters, one beep each.
    QTest::newRow("space, plus, slash") << true << 2 << "12|" << " +/" << "12|" << 3;
    QTest::newRow("separator without decimals") << true << 0 << "12|" << "," << "12|" << 1;
    QTest::newRow("separator without decimals (C)") << false << 0 << "12|" << "." << "12|" << 1;
    // A character typed at position 0 would stand before the minus, so it is refused with a beep.
    QTest::newRow("digit in front of the sign") << true << 2 << "|-15" << "5" << "|-15" << 1;
    QTest::newRow("separator in front of the sign") << true << 2 << "|-15" << "," << "|-15" << 1;
    // The refusal depends on the number: in front of "-0" the digit is expected to go in silently.
    QTest::newRow("digit in front of a zero's minus") << true << 2 << "|-0" << "5" << "5|-0" << 0;
    // Sign toggling.
    QTest::newRow("minus on fifteen") << true << 2 << "15|" << "-" << "-15|" << 0;
    QTest::newRow("minus on minus fifteen") << true << 2 << "-15|" << "-" << "15|" << 0;
    // Zero takes no sign, and that is no error: text and caret stay and nothing beeps.
    QTest::newRow("minus on zero") << true << 2 << "0,00|" << "-" << "0,00|" << 0;
    // The new sign shifts the caret from 2 to 3, so it still stands between 2 and 3; the next row
    // takes it back to 2.
    QTest::newRow("minus keeps the caret on its digit") << true << 2 << "12|3" << "-" << "-12|3" << 0;
    QTest::newRow("minus back keeps the caret") << true << 2 << "-12|3" << "-" << "12|3" << 0;
    // The caret is already at 0 and has to stay there when the sign in front of it goes.
    QTest::newRow("minus with the sign before the caret") << true << 2 << "|-15" << "-" << "|15" << 0;
    // With everything selected the minus starts a new number instead of toggling the old one.
    QTest::newRow("minus replaces a whole selection") << true << 2 << "[15]" << "-" << "-|" << 0;
    QTest::newRow("minus typed into an empty edit") << true << 2 << "|" << "-5" << "-5|" << 0;
    // The sign applies to the whole number even with a part selected. The selection is dropped,
    // and the caret lands at its old start, 1, plus 1 for the sign.
    QTest::newRow("minus on a partial selection toggles") << true << 2 << "1[5]" << "-" << "-1|5" << 0;
    // The decimal separator.
    QTest::newRow("second separator jumps behind the first") << true << 2 << "1|2,34" << "," << "12,|34" << 0;
    // The number already has a separator, so the key types nothing and only moves the caret behind
    // it.
    QTest::newRow("full stop jumps too") << true << 2 << "|12,34" << "." << "12,|34" << 0;
    // A separator at 2 would leave the three decimals 345; with two allowed the last is cut,
    // giving "12,34".
    QTest::newRow("separator cuts to the decimals") << true << 2 << "12|345" << "," << "12,|34" << 0;
    QTest::newRow("separator cuts (C)") << false << 3 << "1|23456" << "." << "1.|234" << 0;
    QTest::newRow("separator without a cut") << true << 2 << "123|4" << "," << "123,|4" << 0;
    // The old separator lies inside the selection being replaced, so the key must not jump to it:
    // "," starts the new text and "5" follows.
    QTest::newRow("separator replaces a whole selection") << true << 2 << "[0,00]" << ",5" << ",5|" << 0;
    QTest::newRow("separator replaces a whole selection (C)") << false << 2 << "[0.00]" << ".5" << ".5|" << 0;
    // Decimals full.
    QTest::newRow("digit behind the separator pushes one out") << true << 2 << "1,|23" << "9" << "1,9|2" << 0;
    // At the end there is no later decimal to push out, so the digit is refused. In the row above,
    // 9 typed before 23 gives 923, and the 3 drops off.
    QTest::newRow("digit at the end beeps") << true << 2 << "1,23|" << "9" << "1,23|" << 1;
    // The 4 fills the third place without a beep; the 5 finds no room and causes the one beep.
    QTest::newRow("third decimal with three allowed") << true << 3 << "1,23|" << "45" << "1,234|" << 1;
    QTest::newRow("backspace at the end") << true << 2 << "1,23|" << "\b" << "1,2|" << 0;
    QTest::newRow("backspace inside removes one") << true << 2 << "1,2|3" << "\b" << "1,|3" << 0;
    // The limit counts only digits behind the separator, so the integer part can still grow.
    QTest::newRow("integer digit with decimals full") << true << 2 << "1|,23" << "5" << "15|,23" << 0;
    // The selected 23 is removed before the limit is checked, which makes room for the 4.
    QTest::newRow("digit replacing selected decimals") << true << 2 << "1,[23]" << "4" << "1,4|" << 0;
    QTest::newRow("decimals full (C)") << false << 2 << "7.|50" << "1" << "7.1|5" << 0;
}

// Builds a new form for each row, so the beep count starts at 0.
void TestNumEdit::keys()
{
    QFETCH(bool, brazil);
    QFETCH(int, decimals);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, beeps);

    // Set before the form is built, so the edit starts out in the locale of the row.
    QLocale::setDefault(brazil ? ptBR : QLocale::c());
    Form form;
    // Comes before setState, because a change of the decimals rewrites the text and would undo the
    // prepared state.
    form.edit->setDecimals(decimals);
    setState(*form.edit, before);
    type(form.edit, keys);
    QCOMPARE(state(*form.edit), after);
    QCOMPARE(form.edit->beeps, beeps);
}

void TestNumEdit::controlCharacters()
{
    QLocale::setDefault(ptBR);
    Form form;
    setState(*form.edit, QStringLiteral("12|"));
    // Ctrl+A and Ctrl+Z are refused like letters: one beep each, nothing selected and nothing
    // undone.
    QTest::keyClick(form.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(state(*form.edit), QStringLiteral("12|"));
    QCOMPARE(form.edit->beeps, 2);

    // Paste is let through unfiltered; reading the value cleans it up.
    QGuiApplication::clipboard()->setText(QStringLiteral("R$ 1.234,5"));
    setState(*form.edit, QStringLiteral("|"));
    QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form.edit->text(), QStringLiteral("R$ 1.234,5"));
    // 'R', '$' and the space are skipped and '.' is the thousands mark, which leaves 1234,5.
    QCOMPARE(form.edit->Value(), 1234.5);
    setState(*form.edit, QStringLiteral("[7,25]"));
    QTest::keyClick(form.edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7,25"));
    QCOMPARE(form.edit->text(), QString());

    // Navigation keys are no typed characters: no beep, the caret moves.
    setState(*form.edit, QStringLiteral("1,23|"));
    QTest::keyClick(form.edit, Qt::Key_Home);
    QTest::keyClick(form.edit, Qt::Key_Delete);
    QCOMPARE(state(*form.edit), QStringLiteral("|,23"));
    // Still the two beeps from Ctrl+A and Ctrl+Z: paste, cut, Home and Delete have added none.
    QCOMPARE(form.edit->beeps, 2);

    // A read-only edit changes for no key, sign included.
    form.edit->setReadOnly(true);
    setState(*form.edit, QStringLiteral("15|"));
    // A minus, a digit, a separator and a Backspace, each of which would change a writable edit.
    // Only the text is compared here, not the beeps.
    type(form.edit, QStringLiteral("-9,\b"));
    QCOMPARE(form.edit->text(), QStringLiteral("15"));
}

void TestNumEdit::readValue_data()
{
    QTest::addColumn<bool>("brazil");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("thousands stop skipped") << true << "1.234,56" << 1234.56;
    // The same text read in the C locale: '.' is the decimal separator and ',' is skipped, giving
    // 1.23456.
    QTest::newRow("C: the stop is the separator") << false << "1.234,56" << 1.23456;
    QTest::newRow("lone minus and zero") << true << "-0" << 0.0;
    QTest::newRow("lone minus") << true << "-" << 0.0;
    QTest::newRow("negative") << true << "-15" << -15.0;
    QTest::newRow("negative decimals") << true << "-0,5" << -0.5;
    // Letters are skipped, so 12 and 3 join to 123; the first comma is the separator, the second
    // is skipped: 123.45.
    QTest::newRow("junk skipped") << true << "abc12x3,4,5" << 123.45;
    QTest::newRow("trailing separator") << true << "12," << 12.0;
    QTest::newRow("empty") << true << "" << 0.0;
    // A minus counts only as the first character.
    QTest::newRow("minus not in front") << true << "1,5-" << 1.5;
    // The text equals the object name set in readValue(), so its 2 is not read as a number; the
    // next row has another name and gives 2.
    QTest::newRow("the control's own name") << true << "edtValor2" << 0.0;
    QTest::newRow("another name with a digit") << true << "edtPreco2" << 2.0;
    // Pasted digits beyond what a double holds are no number: never infinity.
    QTest::newRow("too many digits") << true << QString(400, QLatin1Char('9')) << 0.0;
    // A new edit holds "0,00" and setText refuses the long text, so the 0 expected here is the
    // value that stayed.
    QTest::newRow("too many digits, negative") << true << QLatin1Char('-') + QString(400, QLatin1Char('9')) << 0.0;
}

void TestNumEdit::readValue()
{
    QFETCH(bool, brazil);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(brazil ? ptBR : QLocale::c());
    // Needs no window: reading a value depends neither on focus nor on being shown.
    NumEdit edit;
    edit.setObjectName(QStringLiteral("edtValor2"));
    edit.setText(text);
    QCOMPARE(edit.Value(), value);
    // QCOMPARE takes -0.0 and 0.0 as equal, so the sign needs a check of its own.
    if (value == 0)
        QVERIFY(!std::signbit(edit.Value())); // never "-0,00" when written back
}

// The steps build on each other: each starts from the text and settings the previous one left.
void TestNumEdit::writeValue()
{
    QLocale::setDefault(ptBR);
    NumEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("0,00"));
    edit.setValue(1234.567);
    // The text is rounded to the two default decimals and has no grouping; only formattedText()
    // has the thousands marks.
    QCOMPARE(edit.text(), QStringLiteral("1234,57"));
    QCOMPARE(edit.formattedText(), QStringLiteral("1.234,57"));
    edit.setShowSeparator(false);
    QCOMPARE(edit.formattedText(), QStringLiteral("1234,57"));
    edit.setDecimals(0);
    // A change of the decimals reads the value back from the text and writes it again: 1234,57
    // becomes 1235.
    QCOMPARE(edit.text(), QStringLiteral("1235"));
    edit.setDecimals(3);
    // The digits lost at 0 decimals do not come back.
    QCOMPARE(edit.text(), QStringLiteral("1235,000"));
    edit.setValue(-0.0001);
    // -0.0001 rounds to zero at three decimals, and the minus must not remain.
    QCOMPARE(edit.text(), QStringLiteral("0,000"));
    edit.setValue(-98765.4321);
    QCOMPARE(edit.text(), QStringLiteral("-98765,432"));
    // The value comes from the text, so the fourth decimal of -98765.4321 is gone.
    QCOMPARE(edit.Value(), -98765.432);

    // The edit already exists when the locale changes; the next setValue has to write with the new
    // separators.
    QLocale::setDefault(QLocale::c());
    edit.setShowSeparator(true);
    edit.setValue(1234567.891);
    QCOMPARE(edit.text(), QStringLiteral("1234567.891"));
    QCOMPARE(edit.formattedText(), QStringLiteral("1,234,567.891"));
    QCOMPARE(edit.property("Value").toDouble(), 1234567.891);
}

void TestNumEdit::neverANonFiniteValue_data()
{
    // Each row reaches the edit by one route. "input" is left empty when a number is set, and
    // "value" has no meaning for the routes that use text.
    QTest::addColumn<QString>("how"); // "type", "paste", "set text", "set value"
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("value"); // set value only
    const QString longo = QString(400, QLatin1Char('9'));
    QTest::newRow("typed past the largest double") << "type" << longo << 0.0;
    QTest::newRow("pasted past the largest double") << "paste" << longo << 0.0;
    QTest::newRow("pasted with a sign") << "paste" << QLatin1Char('-') + longo << 0.0;
    // The 'e' is skipped like other letters, so this text reads as 1400 and is accepted.
    QTest::newRow("pasted with an exponent") << "paste" << QStringLiteral("1e400") << 0.0;
    QTest::newRow("set as text") << "set text" << longo + QStringLiteral(",5") << 0.0;
    QTest::newRow("NaN") << "set value" << QString() << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << "set value" << QString() << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << "set value" << QString() << -std::numeric_limits<double>::infinity();
}

// Whatever reaches the control, the value it gives is a finite number: a
// text too long for one is refused (beep, the previous text stays), NaN and
// the infinities are not taken.
void TestNumEdit::neverANonFiniteValue()
{
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(double, value);
    QLocale::setDefault(ptBR);
    Form form;
    // A known finite start: whatever is refused has to leave "12,50" behind.
    form.edit->setValue(12.5);
    setState(*form.edit, QStringLiteral("12,50|"));
    const int beeps = form.edit->beeps;
    if (how == "type") {
        // Selected, so the first digit replaces the old number and the others extend it.
        setState(*form.edit, QStringLiteral("[12,50]"));
        type(form.edit, input);
        QVERIFY(form.edit->beeps > beeps);
        // The largest double is about 1.8e308: 308 nines still fit and the 309th does not, so
        // typing has to stop well short of the 400 digits sent.
        QVERIFY(form.edit->text().size() < 320);
    } else if (how == "paste") {
        QGuiApplication::clipboard()->setText(input);
        setState(*form.edit, QStringLiteral("[12,50]"));
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "set text") {
        form.edit->setText(input);
    } else {
        form.edit->setValue(value);
        // Setting NaN or an infinity leaves the previous text as it was.
        QCOMPARE(form.edit->text(), QStringLiteral("12,50"));
    }
    const double lido = form.edit->Value();
    QVERIFY2(std::isfinite(lido), qPrintable(QString::number(lido)));
    QVERIFY(std::isfinite(form.edit->property("Value").toDouble()));
    // The painted text is checked too, not just the value.
    QVERIFY(!form.edit->formattedText().contains(QLatin1String("INF")));
    QVERIFY(!form.edit->formattedText().contains(QLatin1String("NAN")));
    // Typing is left out because the digits up to the limit are accepted, so the old text is gone;
    // setting a value was compared above.
    if (how != "type" && how != "set value") {
        if (input == QStringLiteral("1e400")) {
            QCOMPARE(lido, 1400.0); // letters are skipped as ever
        } else {
            // A refused paste must also give back the selected text it was about to replace.
            QCOMPARE(form.edit->text(), QStringLiteral("12,50"));
            QCOMPARE(lido, 12.5);
            QVERIFY(form.edit->beeps > beeps);
        }
    }
}

void TestNumEdit::enteringRewritesAndSelects()
{
    QLocale::setDefault(ptBR);
    Form form;
    form.edit->setText(QStringLiteral("1.234,5"));
    // The edit has the focus from the start, so it has to lose it before it can be entered.
    form.other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.other->hasFocus());
    form.edit->setFocus(Qt::BacktabFocusReason);
    QTRY_VERIFY(form.edit->hasFocus());
    // Entering reads "1.234,5" as 1234.5 and writes it again with two decimals and no thousands
    // mark.
    QCOMPARE(state(*form.edit), QStringLiteral("[1234,50]"));
    // Typing now replaces the whole number.
    type(form.edit, QStringLiteral("7"));
    QCOMPARE(state(*form.edit), QStringLiteral("7|"));
    // A value written while focused is selected too.
    form.edit->setValue(3);
    QCOMPARE(state(*form.edit), QStringLiteral("[3,00]"));
}

void TestNumEdit::clickThatFocusesSelectsAll()
{
    QLocale::setDefault(ptBR);
    Form form;
    form.edit->setValue(42.5);
    form.other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.other->hasFocus());
    // A click near the left edge would normally put the caret there and drop the selection made on
    // entry; the whole number has to stay selected.
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(5, form.edit->height() / 2));
    QTRY_VERIFY(form.edit->hasFocus());
    QCOMPARE(state(*form.edit), QStringLiteral("[42,50]"));
    // A second click inside the focused control places the caret.
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(form.edit->width() - 3, form.edit->height() / 2));
    QVERIFY(!form.edit->hasSelectedText());
}

void TestNumEdit::rangeCheckOnExit_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<bool>("refused");

    QTest::newRow("above, handler") << 1.0 << 10.0 << 11.0 << true << true;
    // Without a handler the edit beeps instead, but keeps the focus all the same.
    QTest::newRow("above, beep") << 1.0 << 10.0 << 11.0 << false << true;
    QTest::newRow("below") << 1.0 << 10.0 << 0.5 << true << true;
    // Both bounds belong to the range.
    QTest::newRow("upper bound itself") << 1.0 << 10.0 << 10.0 << true << false;
    QTest::newRow("lower bound itself") << 1.0 << 10.0 << 1.0 << true << false;
    // Both bounds at 0 mean that there is no range, so even 1e9 may leave.
    QTest::newRow("no bounds, no check") << 0.0 << 0.0 << 1e9 << true << false;
    // Zero is checked like other values once there are bounds: it lies above -1 and is refused.
    QTest::newRow("negative range") << -5.0 << -1.0 << 0.0 << true << true;
}

void TestNumEdit::rangeCheckOnExit()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(double, value);
    QFETCH(bool, withHandler);
    QFETCH(bool, refused);

    QLocale::setDefault(ptBR);
    Form form;
    form.edit->setMinValue(minValue);
    form.edit->setMaxValue(maxValue);
    form.edit->setValue(value);
    int calls = 0;
    if (withHandler)
        form.edit->OnOutOfRange = [&calls](TNumEdit &) { ++calls; };

    QTest::keyClick(form.edit, Qt::Key_Tab);
    // Lets focus changes still in the queue take place before the focus is compared.
    QApplication::processEvents();
    QCOMPARE(form.edit->hasFocus(), refused);
    QCOMPARE(form.other->hasFocus(), !refused);
    // A refusal either calls the handler once or beeps once, not both.
    QCOMPARE(calls, refused && withHandler ? 1 : 0);
    QCOMPARE(form.edit->beeps, refused && !withHandler ? 1 : 0);
    if (refused)
        QVERIFY(form.edit->hasSelectedText() && form.edit->selectedText() == form.edit->text());
}

void TestNumEdit::rangeCheckOnClickAway()
{
    QLocale::setDefault(ptBR);
    Form form;
    form.edit->setMinValue(1);
    form.edit->setMaxValue(10);
    int calls = 0;
    form.edit->OnOutOfRange = [&calls](TNumEdit &) { ++calls; };
    setState(*form.edit, QStringLiteral("|"));
    // Typed instead of set, so the exit has to check what the user entered.
    type(form.edit, QStringLiteral("11"));

    QTest::mouseClick(form.other, Qt::LeftButton);
    // The click first gives the focus to the other edit, so its return may take a moment.
    QTRY_VERIFY(form.edit->hasFocus());
    QCOMPARE(calls, 1);
    // The returned focus rewrites the typed 11 with two decimals and selects it.
    QCOMPARE(state(*form.edit), QStringLiteral("[11,00]"));

    // Corrected, the exit goes through.
    type(form.edit, QStringLiteral("9"));
    QTest::mouseClick(form.other, Qt::LeftButton);
    QApplication::processEvents();
    QTRY_VERIFY(form.other->hasFocus());
    QCOMPARE(calls, 1);
}

void TestNumEdit::paintsFormattedWhenUnfocused_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("centre") << Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TestNumEdit::paintsFormattedWhenUnfocused()
{
    QFETCH(Qt::Alignment, alignment);
    QLocale::setDefault(ptBR);
    Form form;
    QCOMPARE(form.edit->alignment(), Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    // Set through the property name, which must reach the same setting that alignment() reads.
    form.edit->setProperty("Alignment", QVariant::fromValue(alignment));
    form.edit->setValue(1234567.5);
    form.other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(form.other->hasFocus());
    // Losing the focus does not change the text; the grouping exists only in formattedText() and
    // in what is painted.
    QCOMPARE(form.edit->text(), QStringLiteral("1234567,50"));
    QCOMPARE(form.edit->formattedText(), QStringLiteral("1.234.567,50"));

    // Unfocused it looks exactly like a line edit holding the grouped
    // number, so the text does not jump on entry and exit.
    QLineEdit reference(&form.window);
    // The same size and alignment are needed for a comparison pixel by pixel. The reference lies
    // over the edit, but grab() renders each widget by itself.
    reference.setGeometry(form.edit->geometry());
    reference.setAlignment(form.edit->alignment());
    reference.setText(QStringLiteral("1.234.567,50"));
    reference.show();
    QCOMPARE(form.edit->grab().toImage(), reference.grab().toImage());

    // The disabled colours must match as well, so both edits are switched together.
    form.edit->setEnabled(false);
    reference.setEnabled(false);
    QCOMPARE(form.edit->grab().toImage(), reference.grab().toImage());
    form.edit->setEnabled(true);
    // Otherwise it would cover the edit in the window pictures below.
    reference.hide();

    const QByteArray dir = qgetenv("VELTA_SCREENSHOT_DIR");
    // Pictures are saved only when the variable names a directory, and only for the right-aligned
    // row, so the other rows do not overwrite them.
    if (!dir.isEmpty() && alignment & Qt::AlignRight) {
        form.window.resize(220, 80);
        form.window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/numedit_unfocused.png"));
        form.edit->setFocus();
        QTRY_VERIFY(form.edit->hasFocus());
        form.window.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/numedit_focused.png"));
    }
}

QTEST_MAIN(TestNumEdit)
#include "tst_numedit.moc"
