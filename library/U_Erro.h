// The error form: shows what escaped a screen, translated by the server
// into a message the user can act on.
#pragma once

#include <QDialog>
#include <exception>
#include <functional>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    // The application's exception handler.
    void Translate(QObject *sender, const std::exception &e);

    QString sMensagemTecnica;
    QLabel *Image1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QToolButton *SpeedButton1;
    QMenu *PopupMenu1;

    // Sets the memo from a raw message (server translation, raw text if that fails).
    void PreparaMensagem(const QString &mensagem);
    // An on-line accounting error ("CTB_ONLINE"): records the run's
    // inconsistencies, shows them, and clears them again in every case.
    void ProcessaInconsistencias();
    // Shows the recorded inconsistencies (modal, only when there are any).
    // The screen belongs to the framework, which sits above this form, so
    // the library installs it at load; without it the message is shown.
    static inline std::function<void()> ExibeInconsistencias;
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslateUi();
    QAction *m_copiar;
    QAction *m_fechar;
};

extern TF_Erro *F_Erro;
