#include "record/ui/RecordPainting.h"

#include "platform/InputTransparency.h"
#include "platform/WindowController.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/IconCache.h"
#include "ui/PanelPainters.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QRegion>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kivrel::record {

QColor buttonFill(const QColor& colour, bool hovered)
{
    QColor c = colour;
    const int alpha = colour.alpha();
    c.setAlpha(hovered ? std::min(alpha, 215) + 40 : alpha / 2 + 8);
    return c;
}

void paintGlyphAt(
    QPainter& painter, const QString& name, const QColor& colour, int size, const QPoint& topLeft)
{
    // From the icon cache: an icon made afresh for every paint leaves its
    // pixmaps in the process-wide pixmap cache, under keys no later paint asks for.
    ui::cachedIcon(ui::IconRef { name }, colour, size)
        .paint(&painter, QRect(topLeft, QSize(size, size)), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

void paintGlyphCentred(
    QPainter& painter, const QString& name, const QColor& colour, int size, const QRect& area)
{
    paintGlyphAt(painter, name, colour, size,
        QPoint(area.left() + (area.width() - size) / 2, area.top() + (area.height() - size) / 2));
}

QFont pixelFont(const QFont& base, int pixelSize, int weight)
{
    QFont f = base;
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

QFont clockFont(const QFont& base, int pixelSize, int weight)
{
    QFont f = pixelFont(base, pixelSize, weight);
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    f.setFamilies({ fixed, base.family() });
    return f;
}

FittedLabel fitLabel(const QFont& base, const QString& text, int width)
{
    const std::pair<int, int> tries[] = { { 10, 1 }, { 9, 1 }, { 9, 2 }, { 8, 1 }, { 8, 2 } };
    for (const auto& [px, lines] : tries) {
        const QFont font = pixelFont(base, px);
        if (lines == 1 && QFontMetrics(font).horizontalAdvance(text) <= width)
            return { font, text };
        if (lines > 1) {
            const QString wrapped = ui::wrappedLines(font, text, width, lines);
            if (!wrapped.isEmpty())
                return { font, wrapped };
        }
    }
    const QFont smallest = pixelFont(base, 8);
    return { smallest, QFontMetrics(smallest).elidedText(text, Qt::ElideRight, width), true };
}

bool shapeWithoutCompositor(QWidget* window, const QRegion& shape)
{
    if (ui::dialogs::translucentWindowsAvailable()) {
        if (!window->mask().isEmpty())
            window->clearMask();
        return false;
    }
    if (window->mask() != shape)
        window->setMask(shape);
    return true;
}

void paintUnsplit(const std::function<void()>& paint)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread())) {
        paint();
        return;
    }
    QSemaphore done;
    if (!pool->tryStart([&] {
            paint();
            done.release();
        })) {
        paint();
        return;
    }
    done.acquire();
}

void keepInputTransparent(QWidget* window)
{
    platform::keepInputTransparent(window->windowHandle());
}

void makeFloatingWindow(QWidget* window, bool clickThrough)
{
    Qt::WindowFlags flags
        = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;
    if (clickThrough)
        flags |= Qt::WindowTransparentForInput;
    window->setWindowFlags(flags);
    window->setAttribute(Qt::WA_TranslucentBackground, true);
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (clickThrough) {
        window->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        window->setFocusPolicy(Qt::NoFocus);
    }
}

void showFloating(QWidget* window, platform::IWindowController* controller)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    if (controller)
        controller->configure(window->windowHandle(), platform::IWindowController::Panel);
}

} // namespace kivrel::record
