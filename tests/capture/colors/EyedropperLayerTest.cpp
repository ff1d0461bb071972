#include "capture/colors/EyedropperLayer.h"

#include "ui/DialogTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using kivrel::ui::EyedropperLayer;
using kivrel::ui::Theme;

namespace {

// A sampler over a picture: the 11 x 11 square around the point, as the
// attribute bar's own sampler cuts it.
std::function<QImage(const QPointF&, int)> samplerOver(const QImage& picture)
{
    return [picture](const QPointF& p, int side) {
        const QPoint centre(int(std::floor(p.x())), int(std::floor(p.y())));
        return picture.copy(QRect(centre - QPoint(side / 2, side / 2), QSize(side, side)))
            .convertToFormat(QImage::Format_ARGB32);
    };
}

QImage uniform(const QColor& colour)
{
    QImage image(EyedropperLayer::kSampleSide, EyedropperLayer::kSampleSide, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Where the loupe and its label go: beside the pointer, flipped at the right
// and bottom edges, pinned in small windows.
TEST(EyedropperLayerTest, LoupeAndLabelPositions)
{
    const struct {
        const char* name;
        QSize window;
        QPointF pointer;
        QPointF loupe;
        const char* label; // "below", "above" or "pinned" (x = 4)
    } cases[] = {
        { "beside the pointer", QSize(800, 600), QPointF(100, 100), QPointF(124, 124), "below" },
        { "right edge: left of the pointer", QSize(800, 600), QPointF(750, 100), QPointF(627, 124), "below" },
        { "bottom: above the pointer", QSize(800, 600), QPointF(100, 500), QPointF(124, 337), "below" },
        { "bottom right corner", QSize(800, 600), QPointF(795, 595), QPointF(672, 432), "below" },
        { "tiny window", QSize(60, 60), QPointF(30, 30), QPointF(8, 8), "pinned" },
        { "low window: label above", QSize(300, 140), QPointF(50, 100), QPointF(74, 8), "above" },
        { "narrow window: wide label", QSize(90, 400), QPointF(10, 10), QPointF(8, 34), "pinned" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        host.resize(c.window);
        EyedropperLayer layer(
            &host, [](const QPointF&, int) { return uniform(QColor(0x12, 0x34, 0x56)); }, Theme::light());
        layer.sampleAt(c.pointer);
        ASSERT_TRUE(layer.hasSample());
        EXPECT_EQ(layer.loupeRect(), QRectF(c.loupe, QSizeF(99, 99)));
        const QRectF label = layer.labelRect();
        EXPECT_EQ(label.height(), 28);
        const QString where = QString::fromLatin1(c.label);
        if (where == QLatin1String("below")) {
            EXPECT_EQ(label.top(), layer.loupeRect().bottom() + 8);
        } else if (where == QLatin1String("above")) {
            EXPECT_EQ(label.top(), layer.loupeRect().top() - 36);
        } else {
            EXPECT_EQ(label.left(), 4);
        }
        if (where != QLatin1String("pinned")) {
            EXPECT_DOUBLE_EQ(label.center().x(), layer.loupeRect().center().x()) << "centred under the loupe";
        }
        EXPECT_EQ(layer.labelText(), QStringLiteral("#123456"));
    }
}

// The samples a layer can get: a transparent centre or a wrong size shows
// no loupe; a half-transparent pixel is taken opaque.
TEST(EyedropperLayerTest, SamplesItCannotUse)
{
    QWidget host;
    host.resize(400, 300);
    const struct {
        const char* name;
        QImage sample;
        bool usable;
    } cases[] = {
        { "opaque", uniform(QColor(10, 20, 30)), true },
        { "half transparent", uniform(QColor(10, 20, 30, 128)), true },
        { "transparent", uniform(QColor(10, 20, 30, 0)), false },
        { "too small", uniform(QColor(10, 20, 30)).copy(0, 0, 5, 5), false },
        { "null", QImage(), false },
    };
    for (const auto& c : cases) {
        EyedropperLayer layer(
            &host, [&](const QPointF&, int) { return c.sample; }, Theme::light());
        layer.sampleAt(QPointF(50, 50));
        EXPECT_EQ(layer.hasSample(), c.usable) << c.name;
        if (c.usable) {
            EXPECT_EQ(layer.color(), QColor(10, 20, 30)) << c.name;
        }
    }
    EyedropperLayer none(&host, nullptr, Theme::light());
    none.sampleAt(QPointF(50, 50));
    EXPECT_FALSE(none.hasSample()) << "no sampler, no loupe";
}

using EyedropperLayerInputTest = kivrel::test::DesktopTest;

// Real pointer and keys: a transparent pixel cannot be picked, a right
// click and Escape cancel, other keys do nothing, leaving the window hides
// the loupe, a left click picks the pixel under the pointer.
TEST_F(EyedropperLayerInputTest, PicksCancelsAndHides)
{
    auto window = makeWindow(QPoint(100, 100), QSize(600, 400));
    QImage picture(600, 400, QImage::Format_ARGB32);
    picture.fill(QColor(0x33, 0x66, 0x99));
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixelColor(x, y, Qt::transparent);
    for (int y = 200; y < 260; ++y)
        for (int x = 400; x < 460; ++x)
            picture.setPixelColor(x, y, QColor(0xF9, 0x34, 0x42, 90));
    for (int x = 200; x < 211; ++x)
        picture.setPixelColor(x, 100, QColor(0xFF, 0xFF, 0xFF));

    QStringList answers;
    auto* layer = new EyedropperLayer(window.get(), samplerOver(picture), Theme::darkTheme());
    layer->onPicked = [&](const QColor& c) { answers << c.name(QColor::HexRgb).toUpper(); };
    layer->onCancel = [&] { answers << QStringLiteral("cancel"); };
    ASSERT_TRUE(waitFor([&] { return layer->hasFocus(); }));

    ASSERT_TRUE(hover(layer, QPoint(205, 100)));
    ASSERT_TRUE(waitFor([&] { return layer->hasSample(); }));
    kivrel::test::pumpEvents(100);
    QDir().mkpath(QStringLiteral(KIVREL_SHOTS_DIR "/colour"));
    EXPECT_TRUE(window->grab().save(QStringLiteral(KIVREL_SHOTS_DIR "/colour/loupe.png")));

    ASSERT_TRUE(clickOn(layer, QPoint(50, 50)));
    kivrel::test::pumpEvents(100);
    EXPECT_FALSE(layer->hasSample()) << "no loupe over a transparent pixel";
    EXPECT_TRUE(answers.isEmpty()) << "and no pick";

    tap(QStringLiteral("a"));
    EXPECT_TRUE(answers.isEmpty()) << "other keys do nothing";
    ASSERT_TRUE(clickOn(layer, QPoint(300, 300), 3));
    ASSERT_TRUE(waitFor([&] { return answers == QStringList { QStringLiteral("cancel") }; }));
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2 && answers[1] == QLatin1String("cancel"); }));

    ASSERT_TRUE(hover(layer, QPoint(300, 300)));
    ASSERT_TRUE(waitFor([&] { return layer->hasSample(); }));
    m_input.moveTo(window->mapToGlobal(QPoint(300, 300)) + QPoint(0, 600));
    EXPECT_TRUE(waitFor([&] { return !layer->hasSample(); })) << "leaving hides the loupe";

    ASSERT_TRUE(clickOn(layer, QPoint(430, 230)));
    ASSERT_TRUE(waitFor([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers[2], QStringLiteral("#F93442")) << "a half-transparent pixel is picked opaque";
}
