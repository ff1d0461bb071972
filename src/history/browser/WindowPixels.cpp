#include "history/browser/WindowPixels.h"

#include "platform/linux/x11/X11Connection.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

#include <xcb/xcbext.h>

#include <cstdlib>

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
{
    m_timer->setObjectName(timerName);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { check(); });
}

WindowPixelsSettle::~WindowPixelsSettle()
{
    forgetQuestion();
}

void WindowPixelsSettle::painted()
{
    // A question sent before this paint says nothing of its copy.
    forgetQuestion();
    if (m_widget && m_widget->isVisible())
        m_timer->start(0);
}

void WindowPixelsSettle::forgetQuestion()
{
    if (m_question == 0)
        return;
    if (xcb_connection_t* conn = platform::x11::qtConnection())
        xcb_discard_reply(conn, m_question);
    m_question = 0;
}

void WindowPixelsSettle::check()
{
    if (!m_widget) {
        forgetQuestion();
        return;
    }
    xcb_connection_t* conn = platform::x11::qtConnection();
    if (!conn) {
        settleWindowPixels(m_widget);
        return;
    }
    if (m_question == 0) {
        m_question = xcb_get_input_focus(conn).sequence;
        xcb_flush(conn);
        m_asked.start();
        m_timer->start(kReplyLookMs);
        return;
    }
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Declared for the extension libraries; a plain part of libxcb's API.
    const int answered = xcb_poll_for_reply(conn, m_question, &reply, &error);
    std::free(reply);
    std::free(error);
    if (answered) {
        m_question = 0;
        settleWindowPixels(m_widget);
    } else if (m_asked.elapsed() >= kReplyGiveUpMs) {
        forgetQuestion();
    } else {
        m_timer->start(kReplyLookMs);
    }
}

} // namespace kivrel::ui
