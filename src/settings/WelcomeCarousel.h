#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <future>
#include <thread>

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
    ~WelcomeCarousel() override;

    void setCards(const QList<Card>& cards);
    const QList<Card>& cards() const { return m_cards; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    bool alternateFrame() const { return m_alternate; }
    bool frameTimerActive() const { return m_frameTimer.isActive(); }
    // The image of a resource path, read once (also when it cannot be read).
    // The cards' pictures are read on a thread of the carousel's own from
    // setCards() on, in card order; asked for one that thread has not
    // finished yet, this waits for it.
    QImage loadImage(const QString& path);
    // That thread has finished reading `path`, one of the cards' pictures.
    bool pictureRead(const QString& path) const;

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
    // Stops the reading thread and waits for it (at most one picture).
    void stopReading();

    QList<Card> m_cards;
    int m_current = 0;
    bool m_alternate = false;
    QTimer m_advanceTimer;
    QTimer m_frameTimer;
    QHash<QString, QImage> m_images;
    // The pictures the reading thread reads or has read, by path.
    QHash<QString, std::shared_future<QImage>> m_reading;
    QHash<QString, QPixmap> m_scaled;
    QSize m_scaledFor;
    // Declared last: stopped before the members it fills go.
    std::jthread m_reader;
};

} // namespace kivrel::ui
