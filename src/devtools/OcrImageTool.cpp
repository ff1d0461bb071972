// --ocr-image: the text-recognition engine on one picture file, without the
// OCR service: where the models are, how long loading takes, the lines of a
// cold run and the timing of a warm one.

#include "devtools/ArtTools.h"
#include "devtools/dev/Report.h"
#include "ocr/OcrEngine.h"
#include "ocr/PpOcrEngine.h"

#include <QElapsedTimer>
#include <QImageReader>

namespace kivrel {

int ocrImageProbe(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--ocr-image"));
    QImageReader reader(path);
    const QImage image = path.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        stdoutStream() << "无法读取图片: " << path << '\n';
        stdoutStream().flush();
        return 2;
    }
    stdoutStream() << "OCR 可用=" << (ocr::PpOcrEngine::isAvailable() ? 1 : 0)
                   << " 模型目录=" << ocr::PpOcrEngine::findModelRoot() << '\n';
    QString error;
    const std::unique_ptr<ocr::OcrEngine> engine = ocr::createOcrEngine(&error);
    QElapsedTimer loadTimer;
    loadTimer.start();
    if (!engine || !engine->load(ocr::PpOcrEngine::findModelRoot(), &error)) {
        stdoutStream() << "加载失败: " << error << '\n';
        stdoutStream().flush();
        return 1;
    }
    stdoutStream() << "加载 " << loadTimer.elapsed() << " ms\n";
    for (int run = 1; run <= 2; ++run) {
        QElapsedTimer runTimer;
        runTimer.start();
        const ocr::OcrResult result = engine->recognize(image);
        stdoutStream() << "第 " << run << " 次：ok=" << (result.ok ? 1 : 0) << " 行数=" << result.lines.size()
                       << " det=" << result.detMs << "ms rec=" << result.recMs
                       << "ms 总=" << runTimer.elapsed()
                       << "ms 回退整图=" << (result.wholeImageFallback ? 1 : 0) << '\n';
        if (!result.ok) {
            stdoutStream() << "错误: " << result.error << '\n';
            stdoutStream().flush();
            return 1;
        }
        if (run == 1) {
            for (const ocr::OcrLine& line : result.lines) {
                stdoutStream() << "  [" << line.box.x() << ',' << line.box.y() << ' ' << line.box.width()
                               << 'x' << line.box.height() << "] conf=" << line.confidence << "  "
                               << line.text << '\n';
            }
        }
    }
    stdoutStream().flush();
    return 0;
}

} // namespace kivrel
