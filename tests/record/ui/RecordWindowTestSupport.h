#pragma once

// A desktop for the recording windows: a pattern window below them, root
// grabs of what the X server shows, and a counter of repaints.

#include "support/ScreenPixels.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace kivrel::test {

// Every pixel differs from its neighbours, so any pixel a window above
// covers or darkens shows in a grab.
inline QImage patternImage(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x * 37 + y * 11) & 0xFF, (x * 13 + y * 41) & 0xFF, 0x40 + ((x + y) * 7 & 0x7F));
    }
    return image;
}

// The screen as the X server has it, in global coordinates.
inline QImage grabScreen(const QRect& global)
{
    QScreen* screen = QGuiApplication::screenAt(global.center());
    if (!screen)
        return {};
    const QRect local = global.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A frameless window showing the pattern and keeping the mouse presses it
// gets, in global coordinates.
class PatternWindow : public QLabel {
public:
    explicit PatternWindow(const QRect& geometry)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setGeometry(geometry);
        setPixmap(QPixmap::fromImage(patternImage(geometry.size())));
        show();
    }
    QImage pattern() const { return pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
    QList<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.append(event->globalPosition().toPoint()); }
};

// Counts the events of one type a widget gets.
class EventCounter : public QObject {
public:
    EventCounter(QWidget* widget, QEvent::Type type)
        : m_type(type)
    {
        widget->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type = QEvent::None;
};

// Counts the paint events a widget gets.
class PaintCounter : public EventCounter {
public:
    explicit PaintCounter(QWidget* widget)
        : EventCounter(widget, QEvent::Paint)
    { }
};

inline bool shownOnScreen(QWidget& window)
{
    if (!QTest::qWaitForWindowExposed(&window, kHangGuardMs))
        return false;
    pumpEvents(100);
    return true;
}

} // namespace kivrel::test
