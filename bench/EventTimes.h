#pragma once

// Times the events the GUI thread delivers while switched on: the
// application's notify() notes each delivery of 1 ms or more (its receiver,
// the event's type, how deeply it nests in others) and every delivery to an
// object named "stallTick" (a benchmark's watch timer, to see its turns);
// dump() writes them to standard error in the order they began, with the
// marks a benchmark set among them.

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kivrel::bench {

class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    static void switchOn(bool on)
    {
        if (auto* app = instance())
            app->m_on = on;
    }

    // A line of its own among the events, at the time it is called.
    static void mark(const QByteArray& text)
    {
        auto* app = instance();
        if (!app || !app->m_on)
            return;
        app->m_log.push_back({ app->m_depth, -1, app->nowMs(), 0, text });
    }

    static void dump(const char* title)
    {
        auto* app = instance();
        if (!app)
            return;
        std::vector<Delivery>& log = app->m_log;
        std::stable_sort(log.begin(), log.end(),
            [](const Delivery& a, const Delivery& b) { return a.startMs < b.startMs; });
        int base = 1 << 20;
        for (const Delivery& d : log)
            base = std::min(base, d.depth);
        std::fprintf(stderr, "Events of %s (start ms, length ms, event type, receiver):\n", title);
        const double origin = log.empty() ? 0 : log.front().startMs;
        for (const Delivery& d : log) {
            const int indent = 2 * (d.depth - base);
            if (d.type < 0)
                std::fprintf(
                    stderr, "%8.1f %*s-- %s\n", d.startMs - origin, indent, "", d.receiver.constData());
            else
                std::fprintf(stderr, "%8.1f %*s%5.1f  %4d  %s\n", d.startMs - origin, indent, "", d.ms,
                    d.type, d.receiver.constData());
        }
        log.clear();
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!m_on || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        Delivery d { m_depth++, int(event->type()), nowMs(), 0, describe(receiver) };
        const bool tick = receiver->objectName() == QLatin1String("stallTick");
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        d.ms = nowMs() - d.startMs;
        if (d.ms >= 1.0 || tick)
            m_log.push_back(std::move(d));
        return result;
    }

private:
    struct Delivery {
        int depth = 0;
        int type = 0;
        double startMs = 0;
        double ms = 0;
        QByteArray receiver;
    };

    static TimedApplication* instance()
    {
        return dynamic_cast<TimedApplication*>(QCoreApplication::instance());
    }

    double nowMs()
    {
        if (!m_clock.isValid())
            m_clock.start();
        return double(m_clock.nsecsElapsed()) / 1e6;
    }

    // The receiver's class and name, and the window it is in (a widget's)
    // or its parent's class (a timer's).
    static QByteArray describe(QObject* object)
    {
        QByteArray text = object->metaObject()->className();
        if (!object->objectName().isEmpty())
            text += '#' + object->objectName().toUtf8();
        if (object->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(object)->window();
            if (window != object)
                text += QByteArray(" in ") + window->metaObject()->className();
        } else if (QObject* parent = object->parent()) {
            text += QByteArray(" of ") + parent->metaObject()->className();
        }
        return text;
    }

    bool m_on = false;
    int m_depth = 0;
    QElapsedTimer m_clock;
    std::vector<Delivery> m_log;
};

} // namespace kivrel::bench
