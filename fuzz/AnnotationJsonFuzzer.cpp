// Feeds arbitrary bytes to the annotation reader (document and counters) and
// draws whatever it makes into a small image.

#include "annotate/AnnotationManager.h"
#include "annotate/RenderContext.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv); // fonts for text shapes
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kivrel::AnnotationManager manager;
    manager.loadFromJson(text, text, { text }, 0);
    QImage canvas(256, 256, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    kivrel::RenderContext ctx;
    ctx.canvasRect = QRectF(0, 0, 256, 256);
    manager.drawAll(painter, ctx);
    manager.scaleAllGeometry(0.5);
    manager.cropAll(QRectF(10, 10, 100, 100));
    manager.undo();
    return 0;
}
