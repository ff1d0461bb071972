#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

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

    void setCards(const QList<Card>& cards);
    const QList<Card>& cards() const { return m_cards; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    bool alternateFrame() const { return m_alternate; }
    bool frameTimerActive() const { return m_frameTimer.isActive(); }
    // The image of a resource path, read once (also when it cannot be read).
    QImage loadImage(const QString& path);

Q_SIGNALS:
    void indexChanged(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The card's rounded background with the image of `path` scaled to
    // cover it and the shade, made once per widget size: scaling the full
    // picture on every frame is what makes a large card slow to paint.
    const QPixmap& backdrop(const QString& path);

    QList<Card> m_cards;
    int m_current = 0;
    bool m_alternate = false;
    QTimer m_advanceTimer;
    QTimer m_frameTimer;
    QHash<QString, QImage> m_images;
    QHash<QString, QPixmap> m_scaled;
    QSize m_scaledFor;
};

} // namespace kivrel::ui
