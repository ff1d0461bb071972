#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <future>

namespace kivrel::ui {

// The welcome window's feature cards: one picture at a time with its title
// and text over a shade, page dots, an automatic advance and clicks on the
// left or right third to step. GUI thread only.
class WelcomeCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAdvanceIntervalMs = 3500;
    static constexpr int kFrameIntervalMs = 1600;

    struct Card {
        QString imagePath;
        // A second picture shown in turn with the first; empty for one.
        QString altImagePath;
        QString title;
        QString text;
    };

    explicit WelcomeCarousel(QWidget* parent = nullptr);
    // Waits for the backdrops being made ahead (a few milliseconds each).
    ~WelcomeCarousel() override;

    void setCards(const QList<Card>& cards);
    const QList<Card>& cards() const { return m_cards; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    bool alternateFrame() const { return m_alternate; }
    bool frameTimerActive() const { return m_frameTimer.isActive(); }
    // Stops the automatic advance and the frame changes where they are, or
    // starts them again (each with its full interval): for while the window
    // is covered by a screenshot's overlay and nobody sees it paint.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }
    bool animating() const { return m_advanceTimer.isActive() || m_frameTimer.isActive(); }
    // The card's background, seen where its picture cannot be read (and
    // without cards), in the window's light or dark variant; repaints at
    // once.
    void setDark(bool dark);
    QColor placeholderColour() const;
    // The image of a resource path, read once (also when it cannot be read).
    QImage loadImage(const QString& path);
    // The backdrop of `path` at the carousel's present size is made. Once a
    // card has painted, the ones that show next (its second frame, the next
    // card) are read and made on threads of their own: reading and scaling
    // a picture on the GUI thread as its card came up held that thread for
    // 20-60 ms every few seconds in a first start's first seconds, when a
    // first screenshot is likely.
    bool backdropMade(const QString& path) const;

Q_SIGNALS:
    void indexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The card's rounded background with the image of `path` scaled to
    // cover it and the shade, made once per widget size: scaling the full
    // picture on every frame is what makes a large card slow to paint.
    const QImage& backdrop(const QString& path);
    void makeBackdropsAhead();
    // Moves a backdrop made ahead, with its picture and scaled picture, into
    // the caches (the backdrop only if made in the present theme), waiting
    // for it if it is still being made; false when none is.
    bool takeMadeAhead(const QString& path);
    // Starts or stops the timers as the cards and the pause call for.
    void runTimers();

    struct Fitted {
        QImage image;
        QRectF at;
    };
    struct Backdrop {
        QImage picture;
        Fitted fitted;
        QImage image;
        // The theme it was made in.
        bool dark = false;
    };
    static Fitted fitPicture(const QImage& picture, const QSize& logical, qreal ratio);
    static QImage composeBackdrop(
        const Fitted& fitted, const QSize& logical, qreal ratio, const QColor& fill);

    QList<Card> m_cards;
    int m_current = 0;
    bool m_alternate = false;
    bool m_paused = false;
    bool m_dark = false;
    QTimer m_advanceTimer;
    QTimer m_frameTimer;
    QHash<QString, QImage> m_images;
    QHash<QString, QImage> m_scaled;
    // The card on show's pictures scaled for it at m_scaledFor, by path: its
    // backdrops are made from them again when the theme changes.
    QHash<QString, Fitted> m_fitted;
    QSize m_scaledFor;
    // Backdrops being made ahead at m_scaledFor, by path. Last: they are
    // waited for before the rest goes.
    QHash<QString, std::shared_future<Backdrop>> m_making;
};

} // namespace kivrel::ui
