#include "app/IdleTrim.h"

#include "edit/ColorBg.h"
#include "platform/KeptPictures.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>

#include <malloc.h>

namespace kivrel {

IdleTrim::IdleTrim(QObject* parent, int quietMs, int followUpMs)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMs);
    connect(&m_quiet, &QTimer::timeout, this, [this] { startTrim(false); });
    m_followUp.setSingleShot(true);
    m_followUp.setInterval(followUpMs);
    connect(&m_followUp, &QTimer::timeout, this, [this] { startTrim(true); });
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            if (!focused)
                nudge();
        });
    }
}

IdleTrim::~IdleTrim()
{
    // A trim on its way reports to this object.
    while (m_running.load())
        QThread::msleep(5);
}

void IdleTrim::nudge()
{
    m_followUp.stop();
    m_quiet.start();
}

void IdleTrim::watch(QObject* object)
{
    if (!object)
        return;
    m_watched.append(object);
    connect(object, &QObject::destroyed, this, &IdleTrim::nudge);
}

bool IdleTrim::trimNow()
{
    return ::malloc_trim(0) != 0;
}

void IdleTrim::startTrim(bool followUp)
{
    if (m_running.exchange(true))
        return;
    if (!followUp)
        m_followUp.start();
    // Drawing targets are the GL context's, on this thread; the context
    // itself goes once no editor is left to draw with it.
    m_watched.removeIf([](const QPointer<QObject>& object) { return object.isNull(); });
    if (m_watched.isEmpty())
        ColorBg::ReleaseContext();
    else
        ColorBg::ReleaseKeptTargets();
    // The screens' grabs keep their memory: the next capture needs it at once.
    QList<QSize> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
    const QPointer<IdleTrim> self(this);
    QThreadPool::globalInstance()->start([this, self, screens] {
        platform::releaseKeptBlocksExcept(screens);
        const bool released = trimNow();
        QMetaObject::invokeMethod(
            this,
            [self, released] {
                if (self)
                    Q_EMIT self->trimmed(released);
            },
            Qt::QueuedConnection);
        m_running.store(false);
    });
}

} // namespace kivrel
