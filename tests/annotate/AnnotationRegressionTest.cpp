// Replays every input the fuzzer ever found troublesome (and a few written
// by hand) through the reader and the drawing.

#include "annotate/AnnotationManager.h"
#include "annotate/RenderContext.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(AnnotationRegressions, StoredInputsLoadAndDraw)
{
    const QDir folder(QStringLiteral(KIVREL_ANNOTATE_REGRESSIONS));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        kivrel::AnnotationManager manager;
        manager.loadFromJson(text, text, { text }, 0);
        QImage canvas(256, 256, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        kivrel::RenderContext ctx;
        ctx.canvasRect = QRectF(0, 0, 256, 256);
        manager.drawAll(painter, ctx);
        manager.cropAll(QRectF(10, 10, 100, 100));
        manager.undo();
    }
}
