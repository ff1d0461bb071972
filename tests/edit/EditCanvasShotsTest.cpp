// Screenshots of the editing canvas for people to look at (build/screenshots/
// edit-canvas), in both themes: a 4K picture fitted, the crop and stitch
// overlays and the text editor at three zooms. Each is also checked for what
// a user must see in it.

#include "EditCanvasTestSupport.h"

#include "annotate/TextShape.h"
#include "edit/EditRenderer.h"
#include "support/TestImages.h"
#include "ui/OutlinedTextEdit.h"

#include <QDir>
#include <QFontMetrics>
#include <QImageReader>
#include <QPainter>

namespace {

using kivrel::ToolType;
using kivrel::test::CanvasTest;
using kivrel::test::pumpEvents;
using kivrel::ui::EditCanvas;
using kivrel::ui::Theme;

QString shotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/edit-canvas");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// Saves what the window shows and reads the file back.
QImage saveShot(QWidget& widget, const QString& name)
{
    const QString path = shotPath(name + QStringLiteral(".png"));
    EXPECT_TRUE(widget.grab().save(path));
    return QImageReader(path).read().convertToFormat(QImage::Format_RGB32);
}

double lightness(const QImage& image, const QRect& area)
{
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3) {
            sum += QColor(image.pixel(x, y)).lightnessF();
            ++count;
        }
    return count ? sum / count : 0;
}

TEST_F(CanvasTest, ScreenshotsInBothThemes)
{
    for (const Theme& theme : { Theme::light(), Theme::darkTheme() }) {
        const QString suffix = theme.dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        canvas->setTheme(theme);
        canvas->setBaseImage(kivrel::test::noiseImage(3840, 2160));
        canvas->fitToView();

        // Fitted: 80 % of the width, centred, on the theme's backdrop.
        QImage shot = saveShot(*canvas, QStringLiteral("fitted-4k") + suffix);
        ASSERT_FALSE(shot.isNull());
        const QRectF picture = canvas->toView(QRectF(0, 0, 3840, 2160));
        EXPECT_NEAR(picture.width(), 0.8 * canvas->width(), 1);
        EXPECT_NEAR(picture.center().x(), canvas->width() / 2.0, 1);
        EXPECT_EQ(QColor(shot.pixel(3, 3)).rgb(), theme.colorAt(25)->rgb());

        // Crop: the picture outside the rectangle is dimmed.
        canvas->startCrop();
        canvas->cropRect = QRectF(960, 540, 1920, 1080);
        canvas->update();
        shot = saveShot(*canvas, QStringLiteral("crop") + suffix);
        const QRectF crop = canvas->toView(canvas->cropRect);
        const QRect inside = crop.toAlignedRect().adjusted(30, 30, -30, -30);
        const QRect outside(int(picture.left()) + 5, int(picture.top()) + 5,
            int(crop.left() - picture.left()) - 30, int(crop.top() - picture.top()) - 10);
        EXPECT_GT(lightness(shot, inside), lightness(shot, outside) + 0.15);
        canvas->cancelCrop();

        // Stitch: a layer on the right with its frame and remove button.
        canvas->addStitchLayer(kivrel::test::filledImage(1200, 800, Qt::darkGreen), EditCanvas::Right);
        canvas->fitToView();
        shot = saveShot(*canvas, QStringLiteral("stitch") + suffix);
        const QRectF v = canvas->layerViewRect(0);
        const QColor remove(shot.pixel(QPoint(int(v.right() + 18 + 7), int(v.top() - 18))));
        EXPECT_GT(remove.red(), 200) << "the red remove button";
        EXPECT_LT(remove.green(), 120);
        canvas->flattenLayers();
        canvas->setMode(EditCanvas::Annotate);

        // The text editor at three zooms.
        canvas->setBaseImage(kivrel::test::filledImage(800, 500, Qt::white));
        for (double zoom : { 0.5, 1.0, 2.0 }) {
            canvas->applyCamera(kivrel::edit::Camera { zoom, QPointF(40, 40) }, true);
            canvas->setTool(ToolType::Text);
            canvas->annotations.handleTouchStart(60, 60, 1);
            auto* text = dynamic_cast<kivrel::TextShape*>(canvas->annotations.handleTouchEnd());
            ASSERT_TRUE(text);
            canvas->startEditing(text);
            canvas->textEditor->setPlainText(QStringLiteral("Edited in place\nsecond line"));
            pumpEvents(60);
            shot = saveShot(*canvas, QStringLiteral("text-%1").arg(int(zoom * 100)) + suffix);
            const QRect editor = canvas->textEditor->geometry();
            EXPECT_LT(lightness(shot, editor), 0.99) << "the typed text shows at zoom " << zoom;
            canvas->finishEditing(false);
            canvas->setBaseImage(kivrel::test::filledImage(800, 500, Qt::white));
        }
    }
}

} // namespace

namespace {

// A crop of a text window: black lines in a real font on white, starting a
// few pixels in from the left and top edges as a tight selection does.
QImage textCrop(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    QFont font = p.font();
    font.setPixelSize(30);
    p.setFont(font);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    const QStringList lines { QStringLiteral("Brown foxes jump over"), QStringLiteral("Lazy dogs at noon"),
        QStringLiteral("Every line starts here"), QStringLiteral("Window edge text") };
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(
            QRect(6, 4 + i * lineHeight, width - 12, lineHeight), Qt::AlignLeft | Qt::AlignTop, lines[i]);
    return image;
}

} // namespace

TEST_F(CanvasTest, FitNeverEnlargesAndCornersSpareText)
{
    // The fitted zoom: 80 % of the view for large pictures, never above
    // 100 % for small ones (the view is 800 x 600).
    struct Case {
        QSize picture;
        double zoom;
    };
    const Case cases[] = {
        { QSize(100, 50), 1.0 },
        { QSize(478, 158), 1.0 },
        { QSize(600, 470), 1.0 },
        { QSize(640, 480), 1.0 },
        { QSize(1280, 400), 0.5 },
        { QSize(300, 960), 0.5 },
        { QSize(3840, 2160), 640.0 / 3840 },
    };
    for (const Case& c : cases) {
        canvas->setBaseImage(kivrel::test::filledImage(c.picture.width(), c.picture.height(), Qt::gray));
        canvas->fitToView();
        const QRectF shown = canvas->toView(QRectF(QPointF(0, 0), QSizeF(c.picture)));
        EXPECT_NEAR(shown.width() / c.picture.width(), c.zoom, 1e-9)
            << c.picture.width() << "x" << c.picture.height();
        EXPECT_NEAR(shown.center().x(), canvas->width() / 2.0, 1);
        EXPECT_NEAR(shown.center().y(), canvas->height() / 2.0, 1);
    }

    // A 478 x 158 text crop with the default corner setting on a coloured
    // background: the corners are still rounded, but every text pixel of the
    // first letters comes out as it went in.
    const QImage crop = textCrop(478, 158);
    canvas->setBaseImage(crop);
    canvas->document.background.type = kivrel::edit::BackgroundType::Color;
    canvas->document.background.color = QStringLiteral("#3366FF");
    ASSERT_EQ(canvas->document.background.cornerRadius, 27);
    canvas->documentChanged(true);
    canvas->fitToView();
    saveShot(*canvas, QStringLiteral("text-crop-rounded"));
    EXPECT_LE(canvas->toView(QRectF(0, 0, 478, 158)).width(), 478 + 1e-9);

    const QImage out = kivrel::edit::EditRenderer::render(canvas->document, {}, nullptr)
                           .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(out.isNull());
    const QPoint at = (canvas->layout.imageRect.topLeft() - canvas->layout.canvasRect.topLeft()).toPoint();
    out.save(shotPath(QStringLiteral("text-crop-rounded-output.png")));
    const QColor corner(out.pixel(at));
    EXPECT_GT(corner.blue(), corner.red() + 60) << "the corner is rounded: background shows there";
    int textPixels = 0;
    for (int y = 0; y < crop.height(); ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb in = crop.pixel(x, y);
            if (qGray(in) > 200)
                continue;
            ++textPixels;
            ASSERT_EQ(QColor(out.pixel(at + QPoint(x, y))).rgb(), QColor(in).rgb()) << x << "," << y;
        }
    EXPECT_GT(textPixels, 200) << "the first letters were drawn";
}
