// Copying mosaic rectangles from one step's annotations onto another's.

#include "annotate/AnnotationManager.h"
#include "steps/MosaicCopy.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace kivrel::steps;

namespace {

QJsonArray arrayOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

QString mosaic(double x, double y, double w, double h, const char* mode = "mosaic", const char* id = "m")
{
    return QStringLiteral(R"({"type":"mosaic","id":"%1","x":%2,"y":%3,"w":%4,"h":%5,"mosaicMode":"%6",)"
                          R"("mosaicIntensity":12,"color":"#ff0000"})")
        .arg(QLatin1StringView(id))
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(QLatin1StringView(mode));
}

} // namespace

TEST(MosaicCopy, PicksRectangularMosaicsOnly)
{
    const QString source
        = QStringLiteral("[%1,%2,{\"type\":\"mosaic_pen\",\"id\":\"p\"},{\"type\":\"arrow\"},7,%3]")
              .arg(mosaic(10, 20, 100, 50), mosaic(1, 2, 3, 4, "blur", "b"),
                  QStringLiteral(R"({"type":"MOSAIC"})"));
    const QJsonArray shapes = mosaicShapesOf(source);
    ASSERT_EQ(shapes.size(), 2);
    EXPECT_EQ(shapes[0].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("m"));
    EXPECT_EQ(shapes[1].toObject().value(QStringLiteral("mosaicMode")).toString(), QStringLiteral("blur"));
    for (const char* bad : { "", "{}", "not json", "[", "\"mosaic\"" })
        EXPECT_TRUE(mosaicShapesOf(QString::fromLatin1(bad)).isEmpty()) << bad;
}

TEST(MosaicCopy, AddsScaledShapesOnceWithNewIds)
{
    const QJsonArray shapes = mosaicShapesOf(QStringLiteral("[%1]").arg(mosaic(10, 20, 100, 50)));
    const QString target = QStringLiteral(R"([{"type":"arrow","id":"a"},{"type":"text","id":"t"}])");
    int added = -1;
    const QString once = addMosaicShapes(target, shapes, QSize(1000, 500), QSize(2000, 1000), &added);
    EXPECT_EQ(added, 1);
    const QJsonArray result = arrayOf(once);
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("a"));
    EXPECT_EQ(result[1].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("t"));
    const QJsonObject copy = result[2].toObject();
    EXPECT_EQ(copy.value(QStringLiteral("x")).toDouble(), 20);
    EXPECT_EQ(copy.value(QStringLiteral("y")).toDouble(), 40);
    EXPECT_EQ(copy.value(QStringLiteral("w")).toDouble(), 200);
    EXPECT_EQ(copy.value(QStringLiteral("h")).toDouble(), 100);
    EXPECT_EQ(copy.value(QStringLiteral("mosaicIntensity")).toDouble(), 12) << "strength is not scaled";
    EXPECT_EQ(copy.value(QStringLiteral("color")).toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(copy.value(QStringLiteral("id")).toString().size(), 36);
    EXPECT_FALSE(once.contains(QLatin1Char('\n')));

    // A second time adds nothing and hands the text back byte for byte.
    const QString twice = addMosaicShapes(once, shapes, QSize(1000, 500), QSize(2000, 1000), &added);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(twice, once);

    // What blocks a shape: the same mode within a pixel on every edge.
    struct Row {
        QString existing;
        int expectedAdded;
    };
    const Row rows[] = {
        { mosaic(20.8, 39.5, 199.2, 100.9), 0 },
        { mosaic(21.5, 40, 200, 100), 1 },
        { mosaic(20, 41.5, 200, 100), 1 },
        { mosaic(20, 40, 198.5, 100), 1 },
        { mosaic(20, 40, 200, 101.5), 1 },
        { mosaic(20, 40, 200, 100, "blur"), 1 },
        { QStringLiteral(R"({"type":"rect","x":20,"y":40,"w":200,"h":100,"mosaicMode":"mosaic"})"), 1 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.existing.toStdString());
        addMosaicShapes(
            QStringLiteral("[%1]").arg(row.existing), shapes, QSize(1000, 500), QSize(2000, 1000), &added);
        EXPECT_EQ(added, row.expectedAdded);
    }
    // Two modes missing count as equal.
    QJsonArray modeless;
    QJsonObject bare { { QStringLiteral("type"), QStringLiteral("mosaic") }, { QStringLiteral("x"), 5 } };
    modeless.append(bare);
    addMosaicShapes(
        QStringLiteral(R"([{"type":"mosaic","x":5.5}])"), modeless, QSize(1, 1), QSize(1, 1), &added);
    EXPECT_EQ(added, 0);
}

TEST(MosaicCopy, EdgeCases)
{
    int added = -1;
    const QJsonArray two
        = mosaicShapesOf(QStringLiteral("[%1,%2]").arg(mosaic(0, 0, 10, 10), mosaic(50, 50, 10, 10)));
    const QJsonArray doubled = mosaicShapesOf(QStringLiteral("[%1,%1]").arg(mosaic(0, 0, 10, 10)));
    EXPECT_EQ(arrayOf(addMosaicShapes(QString(), two, QSize(100, 100), QSize(100, 100), &added)).size(), 2);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(
        arrayOf(addMosaicShapes(QStringLiteral("[]"), doubled, QSize(100, 100), QSize(100, 100), &added))
            .size(),
        1);
    EXPECT_EQ(added, 1);
    const QString target = QStringLiteral(R"( [ {"type":"arrow"} ] )");
    for (const auto& [from, to] :
        { std::pair { QSize(0, 100), QSize(100, 100) }, std::pair { QSize(100, 100), QSize(100, -1) } }) {
        EXPECT_EQ(addMosaicShapes(target, two, from, to, &added), target);
        EXPECT_EQ(added, 0);
    }
    EXPECT_EQ(addMosaicShapes(target, QJsonArray(), QSize(1, 1), QSize(1, 1), &added), target);
    EXPECT_EQ(addMosaicShapes(QStringLiteral("broken"), two, QSize(1, 1), QSize(1, 1), nullptr)
                  .count(u"\"type\":\"mosaic\""),
        2);
}

TEST(MosaicCopy, CopiesWhatTheAnnotationModelDraws)
{
    // A mosaic drawn with the annotation manager, copied onto a step of
    // half the size and read back by it.
    kivrel::AnnotationManager source;
    source.setTool(kivrel::ToolType::Mosaic);
    source.handleTouchStart(100, 60, 4);
    source.handleTouchMove(100, 60, 300, 160, false);
    source.handleTouchEnd();
    const QJsonArray shapes = mosaicShapesOf(source.serializeAnnotations());
    ASSERT_EQ(shapes.size(), 1);

    kivrel::AnnotationManager target;
    target.setTool(kivrel::ToolType::Circle);
    target.handleTouchStart(10, 10, 4);
    target.handleTouchMove(10, 10, 40, 40, false);
    target.handleTouchEnd();
    int added = 0;
    const QString merged
        = addMosaicShapes(target.serializeAnnotations(), shapes, QSize(800, 600), QSize(400, 300), &added);
    ASSERT_EQ(added, 1);
    kivrel::AnnotationManager reread;
    reread.loadFromJson(merged, QStringLiteral("{}"), { merged }, 0);
    const QJsonArray back = arrayOf(reread.serializeAnnotations());
    ASSERT_EQ(back.size(), 2);
    const QJsonObject copy = back[1].toObject();
    EXPECT_EQ(copy.value(QStringLiteral("type")).toString(), QStringLiteral("mosaic"));
    EXPECT_DOUBLE_EQ(copy.value(QStringLiteral("x")).toDouble(), 50);
    EXPECT_DOUBLE_EQ(copy.value(QStringLiteral("y")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(copy.value(QStringLiteral("w")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(copy.value(QStringLiteral("h")).toDouble(), 50);
}
