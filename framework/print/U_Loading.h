// The "please wait" overlay laid over a screen during a long step: a
// borderless, translucent window the size of the screen it covers, with a
// message and a turning wheel. It shows for as long as it lives; keep it on
// the stack or in a unique_ptr so that it goes away however the step ends.
//
//   TF_Loading loading;
//   loading.ExecutaLoading(this, tr("Carregando dados. Por favor aguarde..."), 170, Qt::black);
//   carrega();   // may throw: the overlay goes with the stack
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The animated image under the message: a wheel of dots, one step per tick.
class AnimacaoLoading : public QWidget {
    Q_OBJECT
public:
    explicit AnimacaoLoading(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isRunning() const;
    int frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer;
    int m_frame = 0;
};

class TF_Loading : public QWidget {
    Q_OBJECT
public:
    explicit TF_Loading(QWidget *parent = nullptr);
    ~TF_Loading() override;

    QLabel *pnlMsg;
    AnimacaoLoading *imgLoading;

    // Lays the overlay over the owner with the message on the given colour,
    // `transparencia` from 0 (invisible) to 255 (opaque), and shows it at once.
    void ExecutaLoading(QWidget *owner, const QString &mensagem, int transparencia, const QColor &cor);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void traduz();
    bool m_mensagemPropria = false;
};
