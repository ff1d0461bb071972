#include "DesktopScene.h"

#include "annotate/AnnotationManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>

namespace kivrel::bench {

QImage desktop4k()
{
    QImage image(3840, 2160, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(236, 239, 244));
    QPainter p(&image);
    QRandomGenerator random(3);
    for (int i = 0; i < 60; ++i) {
        const QRect panel(int(random.bounded(3400)), int(random.bounded(1900)),
            200 + int(random.bounded(600)), 100 + int(random.bounded(400)));
        p.fillRect(panel, QColor::fromHsv(int(random.bounded(360)), 40, 250));
        for (int y = panel.top() + 10; y < panel.bottom() - 10; y += 22)
            p.fillRect(
                panel.left() + 12, y, int(random.bounded(panel.width() - 24)) + 1, 10, QColor(60, 60, 70));
    }
    p.end();
    image.setDevicePixelRatio(2.0);
    return image;
}

QJsonArray plainShapes(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        const QRectF box(100 + i * 80, 100 + (i % 5) * 150, 240, 120);
        QJsonObject shape { { QStringLiteral("color"), QStringLiteral("#FF3B30") },
            { QStringLiteral("thickness"), 3 } };
        if (i % 3 == 0) {
            shape.insert(QStringLiteral("type"), QStringLiteral("rect"));
            shape.insert(QStringLiteral("x"), box.x());
            shape.insert(QStringLiteral("y"), box.y());
            shape.insert(QStringLiteral("w"), box.width());
            shape.insert(QStringLiteral("h"), box.height());
        } else {
            const bool ellipse = i % 3 == 1;
            shape.insert(QStringLiteral("type"), ellipse ? QStringLiteral("circle") : QStringLiteral("line"));
            shape.insert(ellipse ? QStringLiteral("startX") : QStringLiteral("x1"), box.left());
            shape.insert(ellipse ? QStringLiteral("startY") : QStringLiteral("y1"), box.top());
            shape.insert(ellipse ? QStringLiteral("endX") : QStringLiteral("x2"), box.right());
            shape.insert(ellipse ? QStringLiteral("endY") : QStringLiteral("y2"), box.bottom());
        }
        list.append(shape);
    }
    return list;
}

std::unique_ptr<AnnotationManager> annotationsFrom(const QJsonArray& list)
{
    auto manager = std::make_unique<AnnotationManager>();
    manager->rebuildFrom(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    return manager;
}

std::unique_ptr<AnnotationManager> sceneAnnotations(int eraseCount)
{
    QJsonArray list = plainShapes(20 - eraseCount);
    for (int i = 0; i < eraseCount; ++i) {
        list.append(QJsonObject { { QStringLiteral("type"), QStringLiteral("smart_erase") },
            { QStringLiteral("x"), 300 + i * 250 }, { QStringLiteral("y"), 450 }, { QStringLiteral("w"), 80 },
            { QStringLiteral("h"), 45 } });
    }
    return annotationsFrom(list);
}

} // namespace kivrel::bench
