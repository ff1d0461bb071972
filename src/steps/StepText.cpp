#include "steps/StepText.h"

#include "ocr/OcrResult.h"
#include "ocr/OcrService.h"

#include <algorithm>
#include <cmath>

namespace kivrel::steps {

namespace {

// Logical size of the strip read around a click.
constexpr double kCropWidth = 360;
constexpr double kCropHeight = 72;
// How far a line may lie beside the click and still name it.
constexpr int kLineSlack = 10;
// Lines read with less certainty name nothing.
constexpr float kMinConfidence = 0.6f;

} // namespace

QRect textCropAround(const QSize& imageSize, const QPointF& click, double scale)
{
    const double s = scale > 0 ? scale : 1.0;
    const QRectF strip(
        click.x() - kCropWidth * s / 2, click.y() - kCropHeight * s / 2, kCropWidth * s, kCropHeight * s);
    return strip.toAlignedRect().intersected(QRect(QPoint(0, 0), imageSize));
}

QString textLineAt(const ocr::OcrResult& result, const QPointF& point)
{
    if (!result.ok || result.wholeImageFallback)
        return {};
    const QPoint at(int(std::floor(point.x())), int(std::floor(point.y())));
    const ocr::OcrLine* best = nullptr;
    qint64 bestArea = 0;
    for (const ocr::OcrLine& line : result.lines) {
        if (line.confidence < kMinConfidence || line.text.trimmed().isEmpty())
            continue;
        if (!line.box.adjusted(-kLineSlack, -kLineSlack, kLineSlack, kLineSlack).contains(at))
            continue;
        const qint64 area = qint64(line.box.width()) * line.box.height();
        if (!best || area < bestArea) {
            best = &line;
            bestArea = area;
        }
    }
    return best ? best->text.trimmed() : QString();
}

std::function<QString(const QImage&, const QPointF&)> textReaderAt(ocr::OcrService* service)
{
    return [service](const QImage& image, const QPointF& point) {
        return image.isNull() ? QString() : textLineAt(service->run(image), point);
    };
}

} // namespace kivrel::steps
