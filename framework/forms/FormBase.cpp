/*
 * Provides the common window frame and the path that keys take through it. The constructor lays
 * out the client area; derived constructors then call buildToolBar, which must precede buildExit
 * and buildOkCancel because both add to ToolBar1. With key preview on, an application filter hands
 * a key press to FormKeyPress before the focused control gets it; the control's kind and
 * m_enterRule then decide what Enter does. Esc goes through Sair1, which clicks B_Sair, which
 * closes the window. A language change sets the texts again through the virtual retranslateUi.
 */
#include "framework/forms/FormBase.h"

#include "library/ErrorGuard.h"
#include "framework/forms/ToolBar.h"
#include "ui/DataGrid.h"
#include "ui/Fonts.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void paintWhite(QWidget *w)
{
    // Without auto-fill a child widget shows its parent's background and the white palette colour
    // would not appear.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

// Enter as a character 13: Ctrl and Alt make other characters of it.
bool isEnter(const QKeyEvent *event)
{
    // Shift is not excluded, so Shift+Enter counts as Enter too.
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

QTableView *gridOf(QWidget *control)
{
    // Climbs from the control towards its window, so an open cell editor, a descendant of the
    // view, is found as its grid. The window itself is still tested before the climb stops; a null
    // control gives null.
    for (QWidget *w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto *view = qobject_cast<QTableView *>(w))
            return view;
    return nullptr;
}

} // namespace

FormBase::FormBase(QWidget *parent) : QDialog(parent)
{
    QFont f = font();
    // The designed font first; the others stand in where it is not installed.
    f.setFamilies(ui::fontFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"}));
    f.setPointSize(8);
    setFont(f);
    setBorder(false, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    layout->addWidget(m_client, 1);
    resize(480, 320);
}

FormBase::~FormBase()
{
    // qApp is null once the application object is gone, and there is then nothing to remove the
    // filter from.
    if (m_keyPreview && qApp)
        qApp->removeEventFilter(this);
}

void FormBase::setBorder(bool sizeable, bool maximise)
{
    // CustomizeWindowHint turns off the default title bar hints, so just the listed buttons
    // appear. Changing the flags hides a visible window, so call this before showing it. The
    // sizeable flag takes effect later, in setVisible.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    if (maximise)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    m_sizeable = sizeable;
}

void FormBase::buildToolBar(int buttonWidth, bool separatorPanel)
{
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    paintWhite(Panel_ToolBar);
    auto *strip = new QVBoxLayout(Panel_ToolBar);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    Panel_TopToolBar = new QFrame(Panel_ToolBar);
    Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(2);
    paintWhite(Panel_TopToolBar);
    strip->addWidget(Panel_TopToolBar);

    ToolBar1 = new velta::ToolBar(buttonWidth, Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    strip->addWidget(ToolBar1);
    if (separatorPanel)
        ToolBar1->addBottomPanel(QStringLiteral("Panel_Separator_1"));

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(2);
    strip->addWidget(Bevel_Panel);

    // Index 0 puts the strip above m_client. The cast relies on the constructor having installed a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, Panel_ToolBar);
}

void FormBase::buildExit()
{
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"));
    connect(B_Sair, &QToolButton::clicked, this, velta::guard(this, [this](auto &&...) { B_SairClick(); }));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // Created without text; the traduz of the derived window supplies the caption.
    Sair1 = PopupMenu3->addAction(QString());
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    // The form's menu answers its shortcuts while closed too.
    addAction(Sair1);
    connect(Sair1, &QAction::triggered, this, velta::guard(this, [this](auto &&...) { Sair1Click(); }));
}

void FormBase::buildOkCancel(QToolButton *&ok, QToolButton *&cancel)
{
    ok = m_ok = ToolBar1->addButton(QStringLiteral("B_OK"));
    cancel = m_cancel = ToolBar1->addButton(QStringLiteral("B_Cancela"));
    okCancelTexts();
}

void FormBase::okCancelTexts()
{
    // Windows without these buttons also get here on a language change, and a QPointer turns null
    // if its button is deleted.
    if (m_ok)
        m_ok->setText(tr("&OK"));
    if (m_cancel)
        m_cancel->setText(tr("&Cancela"));
}

void FormBase::B_SairClick()
{
    close();
}

void FormBase::Sair1Click()
{
    // A click on a disabled button does nothing, so disabling B_Sair also stops Esc from closing
    // the window.
    if (B_Sair)
        B_Sair->click();
}

void FormBase::letPendingMessagesRun()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FormBase::setKeyPreview(bool on)
{
    if (on == m_keyPreview)
        return;
    m_keyPreview = on;
    // Keys go to the focused control first; only an application filter sees them before it.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool FormBase::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the event travel on. An application filter also sees events of objects
    // that are not widgets, which must be rejected before the cast below.
    if (event->type() != QEvent::KeyPress || !m_keyPreview || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // Once per key: for the focused control (or the form when nothing has
    // the focus), not again as the key travels up to the parents.
    QWidget *focus = QApplication::focusWidget();
    if (target->window() != this || !(target == focus || (target == this && !focus)))
        return false;
    // An exception must not escape into Qt's event dispatch. It is reported here and the key
    // counts as consumed.
    try {
        return FormKeyPress(static_cast<QKeyEvent *>(event));
    } catch (...) {
        velta::handleException(this, std::current_exception());
        return true;
    }
}

bool FormBase::FormKeyPress(QKeyEvent *event)
{
    // For example, Enter in a line edit has kind Other, for which EnterForm5 gives NextControl:
    // the focus moves on and true keeps the key from the control and from QDialog's default
    // button. In a memo the same rule gives PassThrough, and false lets the memo insert its line
    // break.
    if (!isEnter(event))
        return false;
    QWidget *active = QApplication::focusWidget();
    switch (enterAction(kindOf(active))) {
    case EnterAction::NextColumn:
        moveToNextColumn(gridOf(active));
        return true;
    case EnterAction::PassThrough:
        return false;
    case EnterAction::NextControl:
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

using E = FormBase::EnterAction;

// clang-format off
//                                          plain grid     DevExpress grid memo            other
const FormBase::EnterRule FormBase::EnterPlain {E::NextColumn,  E::NextControl, E::NextControl, E::NextControl};
const FormBase::EnterRule FormBase::EnterForm5 {E::NextColumn,  E::PassThrough, E::PassThrough, E::NextControl};
const FormBase::EnterRule FormBase::EnterList2 {E::NextControl, E::NextControl, E::NextControl, E::NextControl};
const FormBase::EnterRule FormBase::EnterRecord{E::NextColumn,  E::NextControl, E::PassThrough, E::NextControl};
// clang-format on

FormBase::EnterAction FormBase::EnterRule::action(ControlKind kind) const
{
    switch (kind) {
    case ControlKind::PlainGrid:
        return plainGrid;
    case ControlKind::DevExpressGrid:
        return devExpressGrid;
    case ControlKind::Memo:
        return memo;
    case ControlKind::Other:
        break;
    }
    return other;
}

FormBase::EnterAction FormBase::enterAction(ControlKind kind) const
{
    return m_enterRule.action(kind);
}

FormBase::ControlKind FormBase::kindOf(const QWidget *control)
{
    // The grid test comes first, so a text editor open inside a cell counts as its grid and not as
    // a memo. A null control ends as Other.
    if (const QTableView *view = gridOf(const_cast<QWidget *>(control)))
        return isPlainGrid(view) ? ControlKind::PlainGrid : ControlKind::DevExpressGrid;
    if (qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control))
        return ControlKind::Memo;
    return ControlKind::Other;
}

bool FormBase::isPlainGrid(const QTableView *view)
{
    if (!qobject_cast<const ui::DataGrid *>(view))
        return true;
    // An unset property reads as false, so a DataGrid counts as a DevExpress grid until it is
    // marked plain.
    return view->property("plainGrid").toBool();
}

void FormBase::moveToNextColumn(QTableView *view)
{
    if (!view)
        return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return;
    const QHeaderView *header = view->horizontalHeader();
    const int count = header->count();
    // Steps in visual order, since the user may have dragged columns, and converts back to a
    // logical index for the model. With 4 columns and the current one at visual position 3, step 1
    // gives (3 + 1) % 4 = 0, the first column; hidden columns are skipped.
    const int from = header->visualIndex(current.column());
    for (int step = 1; step <= count; ++step) {
        const int logical = header->logicalIndex((from + step) % count);
        if (!header->isSectionHidden(logical)) {
            // Moving the current cell also commits an open cell editor.
            view->setCurrentIndex(current.sibling(current.row(), logical));
            return;
        }
    }
}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    // Esc closes a window only through its exit item; QDialog would close any.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The event is accepted even without an exit item, so on such a window Esc does nothing.
        if (Sair1)
            Sair1->trigger();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormBase::contextMenuEvent(QContextMenuEvent *event)
{
    if (PopupMenu3)
        PopupMenu3->popup(event->globalPos());
    else
        QDialog::contextMenuEvent(event);
}

void FormBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Runs before retranslateUi, so an override can still replace the OK and Cancel captions.
        okCancelTexts();
        retranslateUi();
    }
    QDialog::changeEvent(event);
}

QString FormBase::IDS(const char *name, const QString &padrao) const
{
    // The first entry with the name wins. Translation happens at each call, so the result follows
    // the active language.
    const NamedMessages table = namedMessages();
    for (const NamedMessage &m : table.messages)
        if (qstrcmp(m.name, name) == 0)
            return QCoreApplication::translate(table.context, m.text);
    return padrao;
}

void FormBase::setVisible(bool visible)
{
    // Centred on the screen, not over the window that opened it.
    if (visible && !isVisible() && !testAttribute(Qt::WA_Moved)) {
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        // On a 1920 by 1040 area at the origin, a 480 by 320 window goes to (959 - 239, 519 - 159)
        // = (720, 360). The move also marks the window as moved, so QDialog does not place it over
        // its parent and a later show does not centre it again.
        QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen)
            move(screen->availableGeometry().center() - rect().center());
        // A single border keeps the size the window was built with.
        if (!m_sizeable)
            setFixedSize(size());
    }
    QDialog::setVisible(visible);
}
