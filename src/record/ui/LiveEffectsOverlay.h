#pragma once

#include <QCache>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRegion>
#include <QSet>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace kivrel::ui {

// A click-through window laid over the recorded region while a recording
// runs: an expanding ripple at every mouse press inside the region and a
// row of key caps for the combination being typed, both recorded with the
// picture. Its timer runs only while an effect is on screen.
//
// Without a compositor the window is cut to this tick's ripples and caps,
// and hidden while there are none, so nothing else of it reaches the
// picture.
class LiveEffectsOverlay : public QWidget {
public:
    static constexpr int kRippleMs = 520;
    static constexpr int kCaptionMs = 700;
    static constexpr int kCaptionFadeMs = 250;

    LiveEffectsOverlay(const QRect& region, bool clicks, bool keys, QWidget* parent = nullptr);

    void addClick(const QPointF& globalPos, int button);
    void keyDown(int key, const QString& label);
    void keyUp(int key);
    QString keyText() const;
    void ensureTimer();
    void tick();

    QRect region() const { return m_region; }
    bool timerActive() const { return m_timer.isActive(); }
    int rippleCount() const { return int(m_clicks.size()); }
    // The ripple radius `ageMs` after the press: 10 px growing to 36 px.
    static double rippleRadius(double ageMs);
    // The caption's opacity now: 1 while a key is held, then full for 450 ms
    // after the last change and fading out over 250 ms.
    double captionOpacity() const;
    // What is drawn at the current frame time, in widget coordinates: the
    // window shape without a compositor.
    QRegion effectsShape() const;
    // The shape the window has on the screen now (empty: not cut).
    QRegion windowShape() const { return m_windowShape; }

    // For tests and benchmarks: stops the overlay's clock where it is, and
    // moves it on by `ms`, so every timed rule can be checked at exact ages.
    void freezeClockForTest() { m_frozenMs = m_clock.elapsed(); }
    void advanceClockForTest(qint64 ms) { m_clockOffsetMs += ms; }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Click {
        QPointF pos;
        qint64 timeMs = 0;
        int button = 1;
    };
    struct Key {
        int key = 0;
        QString label;
    };
    struct Cap {
        QRectF rect;
        QString text;
    };

    qint64 now() const { return (m_frozenMs >= 0 ? m_frozenMs : m_clock.elapsed()) + m_clockOffsetMs; }
    QString keyTextAt(qint64 t) const;
    double captionOpacityAt(qint64 t) const;
    QList<Cap> capsAt(qint64 t) const;
    // The ripple `ageMs` after its press with its centre at `offset` within
    // the pixel at (0, 0), in an image whose top-left lies at
    // rippleImageOrigin(ageMs) from that pixel. Safe on any thread.
    static QImage drawRipple(qint64 ageMs, int button, const QPointF& offset);
    static QPoint rippleImageOrigin(qint64 ageMs);
    static void paintRipple(QPainter& p, const QPointF& centre, qint64 ageMs, int button);
    // The caption row shifted by `shift` at `opacity`, over what `image`
    // holds. Safe on any thread.
    static void paintCaps(
        QImage& image, const QFont& font, const QList<Cap>& row, const QPointF& shift, double opacity);
    // Takes the frame time, reshapes the window and repaints what changed.
    void refresh();
    void setWindowShape(const QRegion& shape);

    QRect m_region;
    bool m_clicksEnabled = true;
    bool m_keysEnabled = true;
    QList<Click> m_clicks;
    QSet<int> m_held;
    QList<Key> m_keys;
    qint64 m_lastKeyChange = -1000000;
    QElapsedTimer m_clock;
    qint64 m_clockOffsetMs = 0;
    qint64 m_frozenMs = -1;
    QTimer m_timer;
    qint64 m_frameMs = 0;
    QRegion m_drawn; // what the last frame covered
    QRegion m_windowShape;
    QCache<QString, QImage> m_sprites { 16 * 1024 }; // cost in KiB
    QString m_capsKey;
    QPoint m_capsOrigin;
    QImage m_capsImage;
    bool m_wanted = false; // shown by the owner
    bool m_shaped = false; // cut to its effects (no compositor)
};

} // namespace kivrel::ui
