// What every base window shares, written once for both generations: the
// frame (font, centring, border icons), the white toolbar strip, the exit
// button with its Esc menu item, key preview with the Enter navigation, the
// language switch and the window's named messages.
#pragma once

#include <QDialog>
#include <QPointer>

#include <span>

class QFrame;
class QKeyEvent;
class QMenu;
class QTableView;
class QToolButton;

namespace velta {
class ToolBar;
}

class FormBase : public QDialog {
    Q_OBJECT
public:
    // What the Enter rules see in the active control. An open cell editor
    // counts as its grid.
    enum class ControlKind { PlainGrid, DevExpressGrid, Memo, Other };
    enum class EnterAction {
        NextColumn,   // the grid's selected column one to the right, wrapping
        PassThrough,  // the control gets the key
        NextControl   // swallowed; the focus moves on in tab order
    };

    // The Enter rule of a base: what Enter does for each kind of active
    // control. Every base takes one of the rules of the table below.
    struct EnterRule {
        EnterAction plainGrid, devExpressGrid, memo, other;
        EnterAction action(ControlKind kind) const;
    };
    // Plain dialogs and screens (TF_Single_Form, TF_Print_Form, TF_EntryGrid5).
    static const EnterRule EnterPlain;
    // The "5" dialogs (TF_Single_Form5): a memo or a DevExpress grid keeps the key.
    static const EnterRule EnterForm5;
    // TF_EntryGrid2: no special case, even for a plain grid.
    static const EnterRule EnterList2;
    // Record screens and small OK/Cancel dialogs (TF_DetailGrid2/5, TFilter):
    // a memo keeps the key.
    static const EnterRule EnterRecord;

    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    // The toolbar strip, on the bases that have one.
    QFrame *Panel_ToolBar = nullptr;
    QFrame *Bevel_Panel = nullptr;
    QFrame *Panel_TopToolBar = nullptr;
    velta::ToolBar *ToolBar1 = nullptr;

    // Exit button and the form's menu with its Esc item, on the bases that have them.
    QToolButton *B_Sair = nullptr;
    QMenu *PopupMenu3 = nullptr;
    QAction *Sair1 = nullptr;

    // Closes the form. Esc reaches it through Sair1, so an override governs both.
    virtual void B_SairClick();
    // Clicks B_Sair.
    virtual void Sair1Click();

    // Where a window's own controls go, below the toolbar strip.
    QWidget *clientArea() const { return m_client; }

    // The form sees keys before its controls (FormKeyPress).
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on);

    // A named message ("IDS_0", ...) in the active language; `padrao` when
    // the window has no message of that name.
    QString IDS(const char *name, const QString &padrao = {}) const;

    static ControlKind kindOf(const QWidget *control);
    // A QTableView that is not a ui::DataGrid is plain; a DataGrid says so
    // through its "plainGrid" property.
    static bool isPlainGrid(const QTableView *view);
    // Moves the current cell one visible column to the right, from the last
    // column back to the first, on the same row.
    static void moveToNextColumn(QTableView *view);

    void setVisible(bool visible) override;

protected:
    struct NamedMessage {
        const char *name;
        const char *text;   // Portuguese, marked with QT_TRANSLATE_NOOP(context, ...)
    };
    struct NamedMessages {
        const char *context = nullptr;
        std::span<const NamedMessage> messages;
    };
    virtual NamedMessages namedMessages() const { return {}; }

    // Keys the form sees first while key preview is on; true when the key
    // was consumed. The base implements the Enter navigation.
    virtual bool FormKeyPress(QKeyEvent *event);
    // What Enter does for the active control's kind: the base's rule.
    virtual EnterAction enterAction(ControlKind kind) const;
    void setEnterRule(const EnterRule &rule) { m_enterRule = rule; }

    // Sets every text again in the active language; overrides call the
    // parent's first.
    virtual void retranslateUi() {}

    void buildToolBar(int buttonWidth, bool separatorPanel);
    // B_Sair in ToolBar1 and PopupMenu3 with Sair1 (Esc).
    void buildExit();
    // B_OK and B_Cancela in ToolBar1, their captions in the user's language
    // (kept so on a language switch).
    void buildOkCancel(QToolButton *&ok, QToolButton *&cancel);
    void setBorder(bool sizeable, bool maximise);
    // Lets the application's pending window messages run, so that the
    // previous screen repaints before this one builds. User input waits: a
    // click handled now would reach a screen that is half built.
    void letPendingMessagesRun();

    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void okCancelTexts();

    QWidget *m_client;
    QPointer<QToolButton> m_ok, m_cancel;
    EnterRule m_enterRule = EnterPlain;
    bool m_keyPreview = false;
    bool m_sizeable = false;
};
