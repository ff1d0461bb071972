#include "devtools/SyntheticCapturer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace kivrel {

SyntheticCapturer* currentSyntheticCapturer = nullptr;

QImage paintSyntheticScreen(const QSize& size, int pages, double ratio)
{
    const int width = size.width();
    const int height = size.height() * pages;
    QImage image(int(width * ratio), int(height * ratio), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(0xCF, 0xE3, 0xFF));
    gradient.setColorAt(1, QColor(0xFF, 0xE0, 0xC8));
    painter.fillRect(QRect(0, 0, width, height), gradient);

    painter.setPen(QColor(0, 0, 0, 60));
    for (int x = 0; x < width; x += 100)
        painter.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 100)
        painter.drawLine(0, y, width, y);

    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    for (int y = 0; y < height; y += 200) {
        for (int x = 0; x < width; x += 200)
            painter.drawText(QPoint(x + 4, y + 16), QStringLiteral("%1,%2").arg(x).arg(y));
    }

    // Rows of word-like blocks, the same on every run.
    if (height >= 17 && width >= 41) {
        quint32 value = 0x9e3779b9u;
        for (int y = 0; y < height - 16; y += 24) {
            value = value * 1664525u + 1013904223u;
            const quint32 r16 = value >> 16;
            for (int x = 0; x < width - 40; x += 22) {
                const int grey = 32 + int((r16 + 13u * quint32(x)) % 96u);
                painter.fillRect(QRect(16 + x, y + 5, 9 + int((r16 + 7u * quint32(x)) % 13u), 14),
                    QColor(grey, grey, grey));
            }
        }
    }
    return image;
}

SyntheticCapturer::~SyntheticCapturer()
{
    if (currentSyntheticCapturer == this)
        currentSyntheticCapturer = nullptr;
}

const QImage& SyntheticCapturer::picture(Painted& cache, const QSize& size, double ratio, int pages)
{
    if (cache.image.isNull() || cache.size != size || !qFuzzyCompare(cache.ratio, ratio)) {
        cache.size = size;
        cache.ratio = ratio;
        cache.image = paintSyntheticScreen(size, pages, ratio);
    }
    return cache.image;
}

platform::CaptureResult SyntheticCapturer::captureScreens(const QList<Screen>& screens)
{
    platform::CaptureResult result;
    // The main screen first, the others in their order.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (screens.at(i).primary && order.isEmpty())
            order.prepend(i);
    }
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (!order.contains(i))
            order.append(i);
    }
    bool primaryDone = false;
    for (const qsizetype i : order) {
        const Screen& screen = screens.at(i);
        const QSize size = screen.geometry.size();
        const double ratio = screen.ratio;
        platform::CapturedDisplay display;
        display.displayId = quint32(i + 1);
        display.name = screen.name;
        display.geometry = screen.geometry;
        display.devicePixelRatio = ratio;
        display.primary = screen.primary;
        int top = 0;
        const QImage* source = nullptr;
        if (!primaryDone) {
            primaryDone = true;
            const bool repaint = m_primary.image.isNull() || m_primary.size != size
                || !qFuzzyCompare(m_primary.ratio, ratio);
            source = &picture(m_primary, size, ratio, kPages);
            if (repaint)
                scrollOffset = 0;
            if (scrolling) {
                const int limit = std::max(0, int(source->height() / ratio) - size.height());
                scrollOffset = std::min(limit, scrollOffset + kScrollStep);
            }
            top = scrollOffset;
        } else {
            source = &picture(m_secondaries[screen.name], size, ratio, 1);
        }
        display.image
            = source->copy(0, int(top * ratio), int(size.width() * ratio), int(size.height() * ratio));
        display.image.setDevicePixelRatio(ratio);
        result.displays.append(display);
    }
    return result;
}

void SyntheticCapturer::captureAll(const platform::CaptureOptions& options)
{
    QElapsedTimer timer;
    timer.start();
    lastOptions = options;
    QList<Screen> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append({ screen->name(), screen->geometry(), screen->devicePixelRatio(), screen == primary });
    platform::CaptureResult result = captureScreens(screens);
    result.elapsedMs = timer.elapsed();
    QPointer<SyntheticCapturer> self(this);
    QTimer::singleShot(0, this, [self, result] {
        if (self)
            Q_EMIT self->captured(result);
    });
}

std::unique_ptr<platform::IScreenCapturer> makeSyntheticCapturer()
{
    auto capturer = std::make_unique<SyntheticCapturer>();
    currentSyntheticCapturer = capturer.get();
    return capturer;
}

} // namespace kivrel
