// Cursors, Latin-only input and the quit shortcut with Qt's own means: the
// desktop's cursor theme already supplies the resize and hand shapes.

#include "platform/SystemCursor.h"
#include "platform/linux/Backends.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMap>

namespace kivrel::platform {
namespace {

Qt::CursorShape shapeFor(SystemCursor kind)
{
    switch (kind) {
    case SystemCursor::OpenHand:
        return Qt::OpenHandCursor;
    case SystemCursor::ClosedHand:
        return Qt::ClosedHandCursor;
    case SystemCursor::ResizeNWSE:
        return Qt::SizeFDiagCursor;
    case SystemCursor::ResizeNESW:
        return Qt::SizeBDiagCursor;
    case SystemCursor::ResizeLeftRight:
        return Qt::SizeHorCursor;
    case SystemCursor::ResizeUpDown:
        return Qt::SizeVerCursor;
    }
    return Qt::ArrowCursor;
}

// Swallows the quit shortcut: the primary modifier (Control) with Q and no
// other modifier, whatever the lock keys say.
class QuitShortcutFilter final : public QObject {
public:
    using QObject::QObject;

    static bool isQuitShortcut(const QKeyEvent* event)
    {
        constexpr Qt::KeyboardModifiers kConsidered
            = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        return event->key() == Qt::Key_Q && (event->modifiers() & kConsidered) == Qt::ControlModifier;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            if (isQuitShortcut(static_cast<QKeyEvent*>(event))) {
                // An accepted override keeps the shortcut map from firing.
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QCursor backends::makeSystemCursor(SystemCursor kind)
{
    static QMap<int, QCursor> cache;
    const int key = static_cast<int>(kind);
    const auto it = cache.constFind(key);
    if (it != cache.cend())
        return *it;
    const QCursor cursor(shapeFor(kind));
    cache.insert(key, cursor);
    return cursor;
}

void setLatinInputOnly(bool on)
{
    QObject* focus = QGuiApplication::focusObject();
    if (!focus)
        return;
    const QVariant hints = focus->property("inputMethodHints");
    if (!hints.isValid())
        return;
    auto flags = Qt::InputMethodHints(hints.toInt());
    flags.setFlag(Qt::ImhLatinOnly, on);
    focus->setProperty("inputMethodHints", int(flags));
    QGuiApplication::inputMethod()->update(Qt::ImHints);
}

void blockQuitShortcut()
{
    static QuitShortcutFilter* filter = nullptr;
    if (filter || qEnvironmentVariableIsSet("KIVREL_ALLOW_QUIT_SHORTCUT") || !QCoreApplication::instance())
        return;
    filter = new QuitShortcutFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace kivrel::platform
