// Screenshots of the editing canvas for people to look at (build/screenshots/
// edit-canvas), in both themes: a 4K picture fitted, the crop and stitch
// overlays and the text editor at three zooms. Each is also checked for what
// a user must see in it.

#include "EditCanvasTestSupport.h"

#include "annotate/TextShape.h"
#include "support/TestImages.h"
#include "ui/OutlinedTextEdit.h"

#include <QDir>
#include <QImageReader>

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
