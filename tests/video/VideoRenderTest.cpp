#include "InputEvents.h"
#include "video/CursorSprites.h"
#include "video/RenderLayers.h"
#include "video/VideoEffects.h"
#include "video/VideoRenderer.h"
#include "video/VideoScene.h"

#include "record/InputStore.h"

#include <QColor>
#include <QDir>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>

using namespace kivrel;
using namespace kivrel::video;
using kivrel::test::keyEvent;
using kivrel::test::mouseEvent;

namespace {

record::InputStore storeOf(
    const QSize& size, QList<record::InputEvent> mouse, QList<record::InputEvent> keys = {})
{
    record::InputStore store;
    store.valid = true;
    store.rw = size.width();
    store.rh = size.height();
    store.mouse = std::move(mouse);
    store.keys = std::move(keys);
    return store;
}

// Paints one frame of `frame` onto a canvas of the layout's size filled
// with `under`.
QImage paintFrame(const QImage& frame, double timeMs, const VideoEffects& effects, const VideoScene& scene,
    const QImage& camera = {}, QColor under = Qt::green)
{
    const QSize size
        = VideoRenderer::canvasSize(scene.videoSize.width() >= 0 ? scene.videoSize : frame.size(), effects);
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(under);
    QPainter painter(&canvas);
    VideoRenderer::paint(painter, frame, timeMs, effects, scene, camera);
    painter.end();
    return canvas;
}

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Only the cursor layer is visible: the video is black and the ripples,
// bounce and fade are what the case switches on.
VideoEffects cursorOnly()
{
    VideoEffects effects;
    effects.cursor.preset = QStringLiteral("circle");
    effects.cursor.edgeBlur = 0;
    effects.cursor.bounce = false;
    effects.cursor.click = false;
    effects.cursor.idleHide = false;
    effects.cursor.trail = false;
    effects.cursor.smooth = false;
    return effects;
}

bool allBlack(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0)
                return false;
    return true;
}

int brightRunThrough(const QImage& image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}

} // namespace

TEST(VideoRenderer, LetterboxZoomAndVideoSize)
{
    const QImage red = solid({ 160, 90 }, Qt::red);
    struct Case {
        const char* name;
        QString ratio;
        QSize sceneSize;
        QSize canvas;
        QPoint corner; // expected colour at this canvas point
        QColor cornerColour;
    } cases[] = {
        { "auto: edge to edge", QStringLiteral("auto"), { -1, -1 }, { 160, 90 }, { 0, 0 }, Qt::red },
        { "square on 16:9: black bars", QStringLiteral("1:1"), { -1, -1 }, { 160, 160 }, { 2, 2 },
            Qt::black },
        { "scene size rules the layout", QStringLiteral("auto"), { 320, 320 }, { 320, 320 }, { 300, 300 },
            Qt::red },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoEffects effects;
        effects.bg.aspectRatio = c.ratio;
        VideoScene scene;
        scene.videoSize = c.sceneSize;
        const QImage out = paintFrame(red, 0, effects, scene);
        EXPECT_EQ(out.size(), c.canvas);
        EXPECT_EQ(QColor(out.pixel(c.corner)), c.cornerColour);
        EXPECT_EQ(QColor(out.pixel(out.width() / 2, out.height() / 2)), QColor(Qt::red));
        const FrameContext context = frameContext(red.size(), 0, effects, scene);
        EXPECT_EQ(context.videoWidth, c.sceneSize.width() >= 0 ? c.sceneSize.width() : red.width());
    }

    // A zoom of 2 at the centre: the video rectangle doubled around its
    // centre, the focus mapped onto the centre, the corners twice as round.
    VideoEffects effects;
    VideoScene scene;
    scene.zoomTrack.times = { 0, 1000 };
    scene.zoomTrack.xs = { 40, 40 };
    scene.zoomTrack.ys = { 22.5, 22.5 };
    scene.zoomTrack.widths = { 80, 80 };
    scene.zoomTrack.heights = { 45, 45 };
    const FrameContext zoomed = frameContext(red.size(), 500, effects, scene);
    EXPECT_DOUBLE_EQ(zoomed.zoom, 2.0);
    EXPECT_EQ(zoomed.zoomedRect, QRectF(-80, -45, 320, 180));
    EXPECT_EQ(zoomed.map(zoomed.layout.videoRect.topLeft() + zoomed.focus), zoomed.layout.videoRect.center());
    // A crop as wide as the video is no zoom.
    scene.zoomTrack.widths = { 159.6, 159.6 };
    scene.zoomTrack.xs = { 0, 0 };
    EXPECT_DOUBLE_EQ(frameContext(red.size(), 500, effects, scene).zoom, 1.0);

    // The zoomed picture: the centre quarter of a four-colour frame fills
    // the canvas, so its corners show the four colours.
    QImage quadrants(160, 90, QImage::Format_RGB32);
    QPainter painter(&quadrants);
    painter.fillRect(0, 0, 80, 45, Qt::red);
    painter.fillRect(80, 0, 80, 45, Qt::blue);
    painter.fillRect(0, 45, 80, 45, Qt::yellow);
    painter.fillRect(80, 45, 80, 45, Qt::cyan);
    painter.end();
    scene.zoomTrack.widths = { 80, 80 };
    scene.zoomTrack.xs = { 40, 40 };
    const QImage out = paintFrame(quadrants, 500, effects, scene);
    EXPECT_EQ(QColor(out.pixel(1, 1)), QColor(Qt::red));
    EXPECT_EQ(QColor(out.pixel(158, 88)), QColor(Qt::cyan));
}

TEST(VideoRenderer, CameraShapesCropAndMirror)
{
    // 1280 x 720: green outside the centred square 280..1000, whose left
    // half is red and right half blue.
    QImage camera(1280, 720, QImage::Format_RGB32);
    camera.fill(Qt::green);
    QPainter painter(&camera);
    painter.fillRect(280, 0, 360, 720, Qt::red);
    painter.fillRect(640, 0, 360, 720, Qt::blue);
    painter.end();
    const QImage video = solid({ 1000, 1000 }, Qt::black);

    struct Case {
        const char* name;
        QString shape;
        bool mirror;
        double shadow;
        QSizeF frame;
        QColor left; // just inside the frame's left edge, mid height
        QColor right;
        bool shadowBelow;
    } cases[] = {
        { "rounded crops the centre square", QStringLiteral("rounded"), false, 0, { 400, 400 }, Qt::red,
            Qt::blue, false },
        { "mirror swaps the sides in place", QStringLiteral("rounded"), true, 0, { 400, 400 }, Qt::blue,
            Qt::red, false },
        { "rect shows the whole picture", QStringLiteral("rect"), false, 0.3, { 400, 225 }, Qt::green,
            Qt::green, false },
        { "rounded casts a shadow", QStringLiteral("rounded"), false, 0.3, { 400, 400 }, Qt::red, Qt::blue,
            true },
        { "circle has no shadow", QStringLiteral("circle"), false, 0.3, { 400, 400 }, Qt::red, Qt::blue,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoEffects effects;
        effects.cursor.show = false;
        effects.camera.show = true;
        effects.camera.shape = c.shape;
        effects.camera.mirror = c.mirror;
        effects.camera.shadow = c.shadow;
        effects.camera.size = 0.4;
        effects.camera.fx = 0.5;
        effects.camera.fy = 0.5;
        effects.bg.type = edit::BackgroundType::Color;
        effects.bg.color = QStringLiteral("#FFFFFF");
        effects.bg.padding = 0;
        effects.bg.shadowSize = 0;
        effects.bg.cornerRadius = 0;
        VideoScene scene;
        // The video is black and fills the canvas; the camera lies on it.
        const QImage out = paintFrame(video, 0, effects, scene, camera);
        const QRectF r = cameraPipRect(QSizeF(1000, 1000), effects.camera, 1280.0 / 720.0);
        EXPECT_EQ(r.size(), c.frame);
        const int midY = int(r.center().y());
        EXPECT_EQ(QColor(out.pixel(int(r.left()) + 3, midY)), c.left);
        EXPECT_EQ(QColor(out.pixel(int(r.right()) - 3, midY)), c.right);
        // Shadows show on a white video: just below the frame it is darker
        // than the same paint without shadow only for a rounded camera.
        VideoEffects plain = effects;
        plain.camera.shadow = 0;
        const QImage without = paintFrame(solid({ 1000, 1000 }, Qt::white), 0, plain, scene, camera);
        const QImage with = paintFrame(solid({ 1000, 1000 }, Qt::white), 0, effects, scene, camera);
        const QPoint below(int(r.center().x()), int(r.bottom()) + 6);
        EXPECT_EQ(qGray(with.pixel(below)) < qGray(without.pixel(below)), c.shadowBelow);
    }
}

TEST(VideoRenderer, CursorRippleBounceFadeAndSmoothing)
{
    // A 1280-wide video drawn 1:1, so video pixels are canvas units.
    const QSize size(1280, 720);
    const QImage black = solid(size, Qt::black);
    VideoScene scene;

    // Ripple 300 ms after a click: radius 13, alpha 0.35 of #007DFF over black.
    {
        VideoEffects effects = cursorOnly();
        effects.cursor.click = true;
        const record::InputStore input = storeOf(size, { mouseEvent(0, "cd", 600, 300) });
        scene.input = &input;
        const QImage out = paintFrame(black, 300, effects, scene, {}, Qt::black);
        int ringBlue = 0;
        for (int x = 600 - 16; x <= 600 - 10; ++x)
            ringBlue = std::max(ringBlue, qBlue(out.pixel(x, 300)));
        EXPECT_GE(ringBlue, 0.35 * 255 * 0.7);
        EXPECT_LE(ringBlue, 0.35 * 255 + 3);
        EXPECT_EQ(QColor(out.pixel(600 - 20, 300)), QColor(Qt::black));
        // Outside the recorded region nothing is drawn, not even the ripple.
        const record::InputStore outside = storeOf(size, { mouseEvent(0, "cd", 1300, 300) });
        scene.input = &outside;
        EXPECT_TRUE(allBlack(paintFrame(black, 300, effects, scene, {}, Qt::black)));
    }

    // Idle fade and bounce, measured on the white disc of the "circle"
    // preset at 4x size (a 128-unit sprite).
    struct Case {
        const char* name;
        double time;
        double bounceSpeedMs;
        bool idleHide;
        double centreGray; // disc centre brightness
        double width; // bright run across the centre, relative to no bounce
    } cases[] = {
        { "resting 1.3 s: opacity 0.6", 1301, 350, true, 0.6 * 255, 1.0 },
        { "resting 1.45 s: gone", 1451, 350, true, 0, 0 },
        { "a click counts as activity", 2100, 40, true, 255, 1.0 },
        { "period 40 is 100: swollen at 50 ms", 2050, 40, false, 255, 1.35 },
        { "one period after the click: no swelling", 2100, 40, false, 255, 1.0 },
    };
    const record::InputStore input = storeOf(size,
        { mouseEvent(0, "m", 600, 360), mouseEvent(1, "m", 640, 360), mouseEvent(1000, "m", 641, 361),
            mouseEvent(2000, "cd", 640, 360) });
    scene.input = &input;
    VideoEffects reference = cursorOnly();
    reference.cursor.size = 64;
    const int baseWidth = brightRunThrough(paintFrame(black, 500, reference, scene, {}, Qt::black), 360);
    ASSERT_GT(baseWidth, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoEffects effects = reference;
        effects.cursor.idleHide = c.idleHide;
        effects.cursor.bounce = true;
        effects.cursor.bounceSpeedMs = c.bounceSpeedMs;
        const QImage out = paintFrame(black, c.time, effects, scene, {}, Qt::black);
        // The hot spot is the disc's centre: it stays put while it swells.
        EXPECT_NEAR(qGray(out.pixel(640, 360)), c.centreGray, 6);
        if (c.width > 0) {
            EXPECT_NEAR(brightRunThrough(out, 360) / double(baseWidth), c.width, 0.06);
        }
    }

    // Smoothing: halfway between two samples 100 ms apart.
    const record::InputStore moving
        = storeOf(size, { mouseEvent(0, "m", 400, 360), mouseEvent(100, "m", 600, 360) });
    scene.input = &moving;
    for (const bool smooth : { false, true }) {
        VideoEffects effects = reference;
        effects.cursor.smooth = smooth;
        const QImage out = paintFrame(black, 50, effects, scene, {}, Qt::black);
        EXPECT_EQ(qGray(out.pixel(500, 360)) > 200, smooth);
        EXPECT_EQ(qGray(out.pixel(400, 360)) > 200, !smooth);
    }
}

TEST(VideoRenderer, KeyCaptionReplays)
{
    const auto down = [](double t, int code, const char* name) {
        return keyEvent(t, "kd", code, QString::fromUtf8(name));
    };
    const auto up = [](double t, int code, const char* name) {
        return keyEvent(t, "ku", code, QString::fromUtf8(name));
    };
    struct Case {
        const char* name;
        QList<record::InputEvent> keys;
        double time;
        QStringList shown;
    } cases[] = {
        { "Super then C", { down(0, 133, "Super"), down(10, 54, "C") }, 15, { "Super", "C" } },
        { "C released while Super held stays", { down(0, 133, "Super"), down(10, 54, "C"), up(20, 54, "C") },
            25, { "Super", "C" } },
        { "all released: gone",
            { down(0, 133, "Super"), down(10, 54, "C"), up(20, 54, "C"), up(30, 133, "Super") }, 35, {} },
        { "Super C then Super V",
            { down(0, 133, "Super"), down(10, 54, "C"), up(20, 54, "C"), down(30, 55, "V") }, 35,
            { "Super", "V" } },
        { "Shift Super K keeps the released Shift first",
            { down(0, 50, "Shift"), down(10, 133, "Super"), up(20, 50, "Shift"), down(30, 45, "K") }, 35,
            { "Shift", "Super", "K" } },
        { "an older recording's symbols read as key names", { down(0, 37, "↖"), down(10, 133, "⌃") }, 15,
            { "Ctrl", "Home" } },
        { "repeat and stray release add nothing", { down(0, 38, "A"), down(5, 38, "A"), up(6, 99, "Q") }, 10,
            { "A" } },
        { "events after the frame are not replayed", { down(0, 38, "A"), down(50, 39, "S") }, 20, { "A" } },
        { "no name and no fallback", { down(0, 9999, "") }, 1, { "Key9999" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const record::InputStore input = storeOf({ 1280, 720 }, {}, c.keys);
        const InputIndex index = buildInputIndex(input);
        EXPECT_EQ(keyCaptionsAt(input, c.time, nullptr), c.shown);
        EXPECT_EQ(keyCaptionsAt(input, c.time, &index), c.shown);
    }

    // The index gives what a replay from the first event gives, at every
    // moment of a long random typing session.
    std::mt19937 random(7);
    QList<record::InputEvent> keys;
    QSet<int> held;
    const QStringList names { "⌘", "⇧", "⌃", "A", "B", "C", "Return" };
    for (int k = 0; k < 3000; ++k) {
        const int which = int(random() % names.size());
        const bool press = !held.contains(which) && random() % 2 == 0;
        keys.append(keyEvent(k * 10.0, press ? "kd" : "ku", 100 + which, names[which]));
        press ? (void)held.insert(which) : (void)held.remove(which);
    }
    const record::InputStore input = storeOf({ 1280, 720 }, {}, keys);
    const InputIndex index = buildInputIndex(input);
    for (double t = -5; t < 30010; t += 7)
        ASSERT_EQ(keyCaptionsAt(input, t, &index), keyCaptionsAt(input, t, nullptr)) << t;
}

TEST(VideoRenderer, KeyCaptionRowFitsOrVanishes)
{
    // Twenty keys too wide for the row at their size.
    QList<record::InputEvent> keys;
    for (int k = 0; k < 20; ++k)
        keys.append(keyEvent(k, "kd", 200 + k, QStringLiteral("Tab%1").arg(k)));
    const record::InputStore input = storeOf({ 1280, 720 }, {}, keys);
    VideoEffects effects;
    effects.cursor.show = false;
    effects.keys.show = true;
    VideoScene scene;
    scene.input = &input;
    const auto litColumns = [](const QImage& image) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (qGray(image.pixel(x, y)) > 100) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return std::pair(first, last);
    };
    // Shrunk into 94 % of the width, centred.
    const auto [first, last] = litColumns(paintFrame(solid({ 1280, 720 }, Qt::black), 100, effects, scene));
    EXPECT_GT(first, 0);
    EXPECT_LT(last, 1279);
    EXPECT_GT(last - first, int(0.85 * 1280));
    // On a narrow picture the 6-pixel font still does not fit: nothing drawn.
    const QImage narrow = solid({ 160, 720 }, Qt::black);
    EXPECT_TRUE(allBlack(paintFrame(narrow, 100, effects, scene, {}, Qt::black)));
}

TEST(CursorSprite, PresetsRecolourAndBlur)
{
    ASSERT_EQ(cursorPresets().size(), 6);
    const QColor blue(QStringLiteral("#007DFF"));
    const auto isLight = [](QRgb p) { return 299 * qRed(p) + 587 * qGreen(p) + 114 * qBlue(p) >= 128000; };
    for (const CursorPreset& preset : cursorPresets()) {
        SCOPED_TRACE(preset.id.toStdString());
        const QImage art = cursorArtwork(preset);
        ASSERT_EQ(art.size(), QSize(kCursorImageSide, kCursorImageSide));
        // The hot spot lies on the shape.
        EXPECT_GT(qAlpha(art.pixel(int(preset.hotX * 128), int(preset.hotY * 128 + 3))), 0);
        bool light = false;
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                light = light || (qAlpha(art.pixel(x, y)) >= 9 && isLight(art.pixel(x, y)));
        const bool lightParts = preset.id == QLatin1String("default") || preset.id == QLatin1String("circle")
            || preset.id == QLatin1String("custom_hand");
        EXPECT_EQ(light, lightParts);

        const QImage tinted = cursorSprite(preset.id, blue, 0).image.convertToFormat(QImage::Format_ARGB32);
        int recoloured = 0;
        int kept = 0;
        for (int y = 0; y < art.height(); ++y) {
            for (int x = 0; x < art.width(); ++x) {
                const QRgb before = art.pixel(x, y);
                if (qAlpha(before) < 200)
                    continue;
                const QRgb after = tinted.pixel(x, y);
                const bool blueNow = std::abs(qRed(after) - 0) <= 2 && std::abs(qBlue(after) - 255) <= 2
                    && std::abs(qGreen(after) - 0x7D) <= 2;
                const bool shouldChange = !lightParts || isLight(before);
                EXPECT_EQ(blueNow, shouldChange) << x << "," << y;
                (blueNow ? recoloured : kept) += 1;
                if (::testing::Test::HasFailure())
                    return;
            }
        }
        EXPECT_GT(recoloured, 0);
        EXPECT_EQ(kept > 0, lightParts);
    }

    // Unknown presets share the default's entry; blur amounts that round to
    // the same hundredth share one entry; the alpha of a tint is ignored.
    cursorSprite(QStringLiteral("default"), QColor(), 0);
    const int withDefault = cursorSpriteCacheSize();
    EXPECT_EQ(cursorSpriteKey(QStringLiteral("nope"), QColor(), 0), QStringLiteral("default||0"));
    cursorSprite(QStringLiteral("nope"), QColor(), 0);
    cursorSprite(QStringLiteral("light"), QColor(0, 0x7D, 0xFF, 40), 0.401);
    cursorSprite(QStringLiteral("light"), QColor(0, 0x7D, 0xFF), 0.404);
    EXPECT_EQ(cursorSpriteCacheSize(), withDefault + 1);
    EXPECT_EQ(cursorSpriteKey(QStringLiteral("light"), QColor(0, 0x7D, 0xFF, 40), 0.401),
        QStringLiteral("light|#007dff|40"));

    // Blur radius = edgeBlur x 3 rounded, at least 1; 0.01 and below none.
    const auto sprite
        = [](double blur) { return cursorSprite(QStringLiteral("circle"), QColor(), blur).image; };
    const QImage unblurred = cursorArtwork(cursorPreset(QStringLiteral("circle")))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(sprite(0.01) == unblurred);
    EXPECT_TRUE(sprite(0.1) == sprite(0.4)); // both radius 1
    EXPECT_FALSE(sprite(0.4) == sprite(0.5)); // 1.5 rounds to 2
    EXPECT_TRUE(sprite(0.5) == sprite(0.6)); // 1.8 rounds to 2
    EXPECT_FALSE(sprite(1.0) == sprite(0.5));
    EXPECT_FALSE(sprite(0.1) == unblurred);
    // Blurring softens only the alpha: the disc's centre stays opaque white
    // and the colour of the ring does not change.
    const QImage soft = sprite(1.0).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(soft.pixel(64, 64), qRgba(255, 255, 255, 255));
    EXPECT_LT(qAlpha(soft.pixel(64, 64 - 30 - 4)), 255);
}

// Run under ThreadSanitizer by scripts/test-tsan: the preview and an export
// paint at once, each asking the sprite cache for sprites nobody made yet.
TEST(CursorSprite, ConcurrentPaintSharesTheCache)
{
    const QSize size(320, 180);
    const record::InputStore input
        = storeOf(size, { mouseEvent(0, "m", 100, 100), mouseEvent(5, "cd", 110, 100) });
    VideoScene scene;
    scene.input = &input;
    scene.inputIndex = buildInputIndex(input);
    const QImage frame = solid(size, Qt::darkGray);
    const auto painter = [&](int seed) {
        for (int k = 0; k < 40; ++k) {
            VideoEffects effects;
            effects.cursor.idleHide = false;
            effects.cursor.preset = cursorPresets()[(k + seed) % 6].id;
            effects.cursor.color = QColor::fromHsv((k * 37) % 360, 200, 255).name();
            effects.cursor.edgeBlur = 0.2 + 0.01 * (k % 7);
            const QImage out = paintFrame(frame, 10, effects, scene);
            ASSERT_FALSE(out.isNull());
        }
    };
    std::thread other(painter, 3);
    painter(0);
    other.join();
    const CursorSprite a = cursorSprite(cursorPresets()[1].id, QColor::fromHsv(37, 200, 255), 0.21);
    EXPECT_FALSE(a.image.isNull());
}

// Not a check: one frame with every effect on, saved for a person to look at.
TEST(VideoRenderer, EveryEffectFrameForReview)
{
    const QSize size(1280, 720);
    QImage frame(size, QImage::Format_RGB32);
    QPainter painter(&frame);
    QLinearGradient gradient(0, 0, 1280, 720);
    gradient.setColorAt(0, QColor(0xF4, 0xF6, 0xFA));
    gradient.setColorAt(1, QColor(0xC9, 0xD6, 0xEA));
    painter.fillRect(frame.rect(), gradient);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
    painter.drawText(frame.rect(), Qt::AlignCenter, QStringLiteral("Kivrel frame renderer"));
    painter.end();
    QImage camera(640, 360, QImage::Format_RGB32);
    camera.fill(QColor(0x3A, 0x6E, 0xA5));

    QList<record::InputEvent> mouse;
    for (int k = 0; k <= 30; ++k)
        mouse.append(mouseEvent(700 + k * 10, "m", 300 + k * 12, 300 + k * 4));
    mouse.append(mouseEvent(900, "cd", 540, 380));
    record::InputStore input = storeOf(size, mouse,
        { keyEvent(800, "kd", 133, QStringLiteral("⌘")), keyEvent(850, "kd", 50, QStringLiteral("⇧")),
            keyEvent(880, "kd", 45, QStringLiteral("K")) });
    sortEventsByTime(input);
    VideoEffects effects;
    effects.bg.type = edit::BackgroundType::Color;
    effects.bg.color = QStringLiteral("#6C5CE7");
    effects.bg.aspectRatio = QStringLiteral("16:9");
    effects.cursor.trail = true;
    effects.keys.show = true;
    effects.camera.show = true;
    effects.camera.shape = QStringLiteral("rounded");
    VideoScene scene;
    scene.input = &input;
    scene.inputIndex = buildInputIndex(input);
    scene.zoomTrack.times = { 0, 2000 };
    scene.zoomTrack.xs = { 200, 200 };
    scene.zoomTrack.ys = { 120, 120 };
    scene.zoomTrack.widths = { 853, 853 };
    scene.zoomTrack.heights = { 480, 480 };
    const QImage out = paintFrame(frame, 1000, effects, scene, camera);
    const QString folder = QStringLiteral(KIVREL_BINARY_DIR "/test-output");
    QDir().mkpath(folder);
    EXPECT_TRUE(out.save(folder + QStringLiteral("/video-frame-every-effect.png")));
}
