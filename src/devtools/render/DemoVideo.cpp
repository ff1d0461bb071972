#include "devtools/render/DemoVideo.h"

#include "platform/VideoWriter.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>

namespace kivrel::render {

namespace {

DemoVideoResult refused(const QString& why)
{
    return DemoVideoResult { DemoVideoResult::Stage::NotOpened, why };
}

} // namespace

DemoVideoResult writeDemoVideo(
    const QString& path, const QSize& size, int frames, double fps, const DemoFramePainter& paint)
{
    if (size.width() < 2 || size.height() < 2)
        return refused(QStringLiteral("frame size %1x%2 is too small").arg(size.width()).arg(size.height()));
    if (frames < 1)
        return refused(QStringLiteral("no frames to write"));
    if (!(fps > 0))
        return refused(QStringLiteral("frame rate %1 is not above 0").arg(fps));
    // A folder that could not be made leaves a path like "/v.mp4": refuse it
    // here rather than let the writer try the parent it names.
    const QFileInfo target(path);
    if (path.isEmpty() || !target.absoluteDir().exists())
        return refused(QStringLiteral("folder of %1 does not exist").arg(path));

    std::unique_ptr<platform::IVideoWriter> writer = platform::createVideoWriter();
    if (!writer)
        return refused(QStringLiteral("no video writer on this system"));
    platform::VideoWriterOptions options;
    options.path = path;
    options.size = size;
    options.fps = fps;
    QString error;
    if (!writer->open(options, &error))
        return refused(error);

    QImage frame(size, QImage::Format_RGB32);
    for (int index = 0; index < frames; ++index) {
        frame.fill(Qt::black);
        paint(frame, index);
        if (!writer->appendFrame(frame, index / fps)) {
            QString why = writer->failure();
            writer->cancel();
            if (why.isEmpty())
                why = QStringLiteral("frame %1 was not written").arg(index);
            return DemoVideoResult { DemoVideoResult::Stage::NotWritten, why };
        }
    }
    if (!writer->finish(&error))
        return DemoVideoResult { DemoVideoResult::Stage::NotWritten, error };
    return DemoVideoResult { DemoVideoResult::Stage::Written, {} };
}

void paintEditorDemoFrame(QImage& frame, int index)
{
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(frame.rect(), QColor(246, 247, 250));
    painter.fillRect(QRect(0, 0, 960, 40), QColor(58, 62, 78));
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(
        QRect(16, 0, 400, 40), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Kivrel — 演示录屏"));
    painter.setPen(Qt::NoPen);
    const int cardHues[3] = { 210, 255, 300 };
    for (int card = 0; card < 3; ++card) {
        painter.setBrush(QColor::fromHsv((cardHues[card] + index) % 360, 110, 238, 255));
        painter.drawRoundedRect(QRect(36 + 300 * card, 80, 270, 190), 16, 16);
    }
    painter.setBrush(QColor(210, 215, 228));
    for (int bar = 0; bar < 5; ++bar) {
        const int widthPx = 520 + 90 * ((index / 12 + bar) % 3);
        painter.drawRoundedRect(QRect(36, 310 + 46 * bar, widthPx, 18), 9, 9);
    }
}

void paintSuiteDemoFrame(QImage& frame, int index)
{
    frame.fill(QColor::fromHsv((2 * index) % 360, 60, 245, 255));
    QPainter painter(&frame);
    QFont font = painter.font();
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(20, 20, 600, 60), Qt::AlignLeft,
        QStringLiteral("frame %1  t=%2s").arg(index).arg(index / 30.0, 0, 'f', 2));
}

void paintDemoVideoFrame(QImage& frame, int index, int count)
{
    frame.fill(QColor::fromHsv(210, 140, 215));
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(639, 43)), QColor(41, 47, 66));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(40, 90, 560, 250), 16, 16);
    painter.setBrush(QColor(0, 125, 255));
    const double left = 40.0 + 500.0 * index / qMax(1, count);
    painter.drawEllipse(QRectF(left, 185, 60, 60));
}

} // namespace kivrel::render
