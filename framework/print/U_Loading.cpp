/*
 * Covers a screen with a message and a turning wheel while the caller works. ExecutaLoading sets
 * the look and the position, starts the wheel and forces a paint. The wheel's timer needs the
 * event loop, so the dots turn only while events are processed.
 */
#include "framework/print/U_Loading.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kPontos = 12;
constexpr int kAlturaImagem = 48;
constexpr int kIntervaloMs = 80;
} // namespace

AnimacaoLoading::AnimacaoLoading(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(kIntervaloMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % kPontos;
        update();
    });
}

void AnimacaoLoading::start()
{
    m_timer->start();
}

void AnimacaoLoading::stop()
{
    m_timer->stop();
}

bool AnimacaoLoading::isRunning() const
{
    return m_timer->isActive();
}

void AnimacaoLoading::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The margin of 6 keeps the dots inside the widget: at a height of 48 the radius is 18, and a
    // dot reaches 21.5 of the 24 available.
    const double raio = std::min(width(), height()) / 2.0 - 6;
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < kPontos; ++i) {
        // The dot of the current frame is the brightest; the ones behind it fade.
        const int atras = (m_frame - i + kPontos) % kPontos;
        // Alpha falls from 255 at the current dot (atras 0) to 72 at the one furthest behind (11 *
        // 200 / 12 = 183 in integers).
        p.setBrush(QColor(255, 255, 255, 255 - atras * 200 / kPontos));
        p.save();
        p.rotate(360.0 * i / kPontos);
        p.drawEllipse(QPointF(0, -raio), 3.5, 3.5);
        p.restore();
    }
}

TF_Loading::TF_Loading(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Loading"));
    // The caller keeps the focus where it was: leaving a control can run its handlers.
    setAttribute(Qt::WA_ShowWithoutActivating);

    pnlMsg = new QLabel(this);
    pnlMsg->setObjectName(QStringLiteral("pnlMsg"));
    pnlMsg->setAlignment(Qt::AlignCenter);
    pnlMsg->setWordWrap(true);
    pnlMsg->setTextFormat(Qt::PlainText);
    pnlMsg->setAutoFillBackground(true);
    QFont fonte = pnlMsg->font();
    fonte.setPointSize(14);
    fonte.setBold(true);
    pnlMsg->setFont(fonte);
    QPalette cores = pnlMsg->palette();
    cores.setColor(QPalette::Window, Qt::black);
    cores.setColor(QPalette::WindowText, Qt::white);
    pnlMsg->setPalette(cores);

    imgLoading = new AnimacaoLoading(this);
    imgLoading->setObjectName(QStringLiteral("imgLoading"));
    traduz();
}

TF_Loading::~TF_Loading() = default;

void TF_Loading::traduz()
{
    // Once ExecutaLoading has set the caller's message, a language change must not put the default
    // text back.
    if (!m_mensagemPropria)
        pnlMsg->setText(tr("Por favor aguarde. Processanando as informações..."));
}

void TF_Loading::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        traduz();
    QWidget::changeEvent(event);
}

void TF_Loading::ExecutaLoading(QWidget *owner, const QString &mensagem, int transparencia, const QColor &cor)
{
    // The opacity applies to the whole window, message and wheel included: 170 gives about 0.67.
    setWindowOpacity(std::clamp(transparencia, 0, 255) / 255.0);
    m_mensagemPropria = true;
    pnlMsg->setText(mensagem);
    QPalette cores = pnlMsg->palette();
    cores.setColor(QPalette::Window, cor);
    pnlMsg->setPalette(cores);

    if (owner)
        setGeometry(owner->isWindow() ? owner->frameGeometry()
                                      : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()));
    // Needs the geometry set above. With a height of 600 and the 14-point font the wheel starts at
    // y = 314, just under the middle, where the message is centred.
    imgLoading->setGeometry(0, height() / 2 + pnlMsg->font().pointSize(), width(), kAlturaImagem);

    imgLoading->start();
    show();
    raise();
    // The caller is about to keep the event loop busy: paint now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void TF_Loading::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pnlMsg->setGeometry(rect());
}
