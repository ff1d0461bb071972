#include "devtools/SyntheticCapturer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace kivrel {
namespace {

QImage syntheticPicture(const QScreen* screen)
{
    const double ratio = screen->devicePixelRatio();
    const QRect geometry = screen->geometry();
    QImage image(geometry.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);

    QPainter painter(&image);
    QLinearGradient gradient(0, 0, geometry.width(), geometry.height());
    gradient.setColorAt(0, QColor(0x2b, 0x5d, 0x9c));
    gradient.setColorAt(1, QColor(0x1b, 0x2a, 0x41));
    painter.fillRect(QRect(QPoint(), geometry.size()), gradient);
    painter.setPen(QColor(255, 255, 255, 40));
    for (int x = 0; x < geometry.width(); x += 64)
        painter.drawLine(x, 0, x, geometry.height());
    for (int y = 0; y < geometry.height(); y += 64)
        painter.drawLine(0, y, geometry.width(), y);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(qMax(16, geometry.height() / 24));
    painter.setFont(font);
    painter.drawText(QRect(QPoint(), geometry.size()), Qt::AlignCenter,
        QStringLiteral("%1\n%2 x %3 @%4x")
            .arg(screen->name())
            .arg(geometry.width())
            .arg(geometry.height())
            .arg(ratio));
    return image;
}

class SyntheticCapturer final : public platform::IScreenCapturer {
public:
    platform::PermissionState permission() const override { return platform::PermissionState::Granted; }
    bool requestPermission() override { return true; }

    void captureAll(const platform::CaptureOptions&) override
    {
        QElapsedTimer timer;
        timer.start();
        platform::CaptureResult result;
        const QScreen* primary = QGuiApplication::primaryScreen();
        quint32 id = 1;
        for (const QScreen* screen : QGuiApplication::screens()) {
            platform::CapturedDisplay display;
            display.displayId = id++;
            display.name = screen->name();
            display.geometry = screen->geometry();
            display.devicePixelRatio = screen->devicePixelRatio();
            display.primary = screen == primary;
            display.image = syntheticPicture(screen);
            if (display.primary)
                result.displays.prepend(display);
            else
                result.displays.append(display);
        }
        if (result.displays.isEmpty())
            result.error = QStringLiteral("no screens");
        result.elapsedMs = timer.elapsed();
        QPointer<SyntheticCapturer> self(this);
        QTimer::singleShot(0, this, [self, result] {
            if (self)
                Q_EMIT self->captured(result);
        });
    }
};

} // namespace

std::unique_ptr<platform::IScreenCapturer> makeSyntheticCapturer()
{
    return std::make_unique<SyntheticCapturer>();
}

} // namespace kivrel
