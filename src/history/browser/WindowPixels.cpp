#include "history/browser/WindowPixels.h"

#include "platform/ServerRoundTrip.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

namespace kivrel::ui {

namespace {

// How often the reply is looked for once the question is out.
constexpr int kReplyLookMs = 2;
// A server that has not answered by then is left alone: the next paint
// waits for it as it would have anyway.
constexpr int kReplyGiveUpMs = 250;

} // namespace

void settleWindowPixels(QWidget* widget)
{
    QWidget* top = widget ? widget->window() : nullptr;
    QBackingStore* store = top ? top->backingStore() : nullptr;
    if (!store || QGuiApplication::platformName() != QLatin1String("xcb") || !top->windowHandle()
        || !top->windowHandle()->isExposed() || top->testAttribute(Qt::WA_TranslucentBackground)
        || top->windowHandle()->format().hasAlpha() || store->paintDevice() == nullptr
        || store->paintDevice()->paintingActive())
        return;
    store->beginPaint(QRegion(QRect(widget->mapTo(top, QPoint()), widget->size())));
    store->endPaint();
}

WindowPixelsSettle::WindowPixelsSettle(QWidget* widget, const QString& timerName)
    : QObject(widget)
    , m_widget(widget)
    , m_timer(new QTimer(widget))
    , m_roundTrip(std::make_unique<platform::ServerRoundTrip>())
{
    m_timer->setObjectName(timerName);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { check(); });
}

WindowPixelsSettle::~WindowPixelsSettle() = default;

void WindowPixelsSettle::painted()
{
    // A question sent before this paint says nothing of its copy.
    m_roundTrip->forget();
    if (m_widget && m_widget->isVisible())
        m_timer->start(0);
}

void WindowPixelsSettle::check()
{
    if (!m_widget) {
        m_roundTrip->forget();
        return;
    }
    if (!m_roundTrip->pending()) {
        if (!m_roundTrip->ask()) {
            settleWindowPixels(m_widget);
            return;
        }
        m_asked.start();
        m_timer->start(kReplyLookMs);
        return;
    }
    if (m_roundTrip->answered())
        settleWindowPixels(m_widget);
    else if (m_asked.elapsed() >= kReplyGiveUpMs)
        m_roundTrip->forget();
    else
        m_timer->start(kReplyLookMs);
}

} // namespace kivrel::ui
