#pragma once

// What the X server really shows, read back from the root window: the
// pixels a person sees, whatever the windows believe they painted.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace kivrel::test {

inline QColor screenPixel(const QPoint& global)
{
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return {};
    const QPoint local = global - screen->geometry().topLeft();
    return screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage().pixelColor(0, 0);
}

inline bool nearColour(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) < tolerance && std::abs(a.green() - b.green()) < tolerance
        && std::abs(a.blue() - b.blue()) < tolerance;
}

// Shows `window` as a plain frameless area of one colour at `geometry`: a
// known background for checking what a window above it lets through.
inline void showBackdrop(QWidget& window, const QRect& geometry, const QColor& colour)
{
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setGeometry(geometry);
    window.show();
}

// What the screen shows in `global`; null off every screen.
inline QImage screenImage(const QRect& global)
{
    QScreen* screen = QGuiApplication::screenAt(global.center());
    if (!screen)
        return {};
    const QRect local = global.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
}

// Keeps what the screen shows in `global` as build/test-output/first-use/
// <name>.png, for a person to look at.
inline bool keepScreenShot(const QRect& global, const QString& name)
{
    const QString folder = QStringLiteral(KIVREL_BINARY_DIR "/test-output/first-use");
    QDir().mkpath(folder);
    const QImage shot = screenImage(global);
    return !shot.isNull() && shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace kivrel::test
