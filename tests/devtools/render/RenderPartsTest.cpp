// The pieces of the demo renderers on their own: translation files, the
// durations lines, the eased drags, the painted desktop and the poster.

#include "config/AppInfo.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/PromoClipScenes.h"
#include "devtools/render/RenderFrame.h"
#include "net/ui/ShareSettingsDialog.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kivrel::render;

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Remembers where every pointer event reached it.
class PointerLog : public QWidget {
public:
    QList<QPointF> moves;
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            moves.append(event->position());
    }
};

} // namespace

TEST(DemoTranslations, FileRecords)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* source;
        const char* expected; // null: not in the table
    } cases[] = {
        { "plain record", "Revenue\tUmsatz\n", "Revenue", "Umsatz" },
        { "last record without a line feed", "A\tB\nRevenue\tUmsatz", "Revenue", "Umsatz" },
        { "carriage return stays in the translation", "Revenue\tUmsatz\r\n", "Revenue", "Umsatz\r" },
        { "empty translation", "Revenue\t\n", "Revenue", "" },
        { "leading tab is no record", "\tRevenue\n", "", nullptr },
        { "no tab is no record", "Revenue Umsatz\n", "Revenue Umsatz", nullptr },
        { "further tabs belong to the translation", "Revenue\tUm\tsatz\n", "Revenue", "Um\tsatz" },
        { "spaces around the tab are kept", "Revenue \t Umsatz\n", "Revenue ", " Umsatz" },
        { "escaped line feeds on both sides", "Two\\nlines\tZwei\\nZeilen\n", "Two\nlines", "Zwei\nZeilen" },
        { "other escapes stay", "Path\\t\tPfad\\x\n", "Path\\t", "Pfad\\x" },
        { "later record wins", "Revenue\tEins\nRevenue\tZwei\n", "Revenue", "Zwei" },
        { "Chinese", "Overview\t概览\n", "Overview", "概览" },
        { "invalid UTF-8 is replaced, not dropped",
            "Paid\tbez\xff"
            "ahlt\n",
            "Paid",
            "bez\xef\xbf\xbd"
            "ahlt" },
        { "empty file", "", "Revenue", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QHash<QString, QString> table = parseDemoTranslations(c.file);
        const QString source = u8(c.source);
        if (!c.expected) {
            EXPECT_FALSE(table.contains(source));
            continue;
        }
        ASSERT_TRUE(table.contains(source));
        EXPECT_EQ(table.value(source), u8(c.expected));
    }
    // A dump line with a tab and a translation is a record of the file.
    const QByteArray record = demoDumpLine(u8("Two\nlines")).chopped(1) + "\tZwei\n";
    EXPECT_EQ(record, QByteArray("Two\\nlines\tZwei\n"));
    EXPECT_EQ(parseDemoTranslations(record).value(u8("Two\nlines")), u8("Zwei"));
}

// Both variables are read once, on the first look-up of the process: run in a
// child of its own so that no earlier look-up came first.
TEST(DemoTranslations, ReadOnceAndDumpedInEnglish)
{
    if (!kivrel::test::isRerunChild()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("demo.tsv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Revenue\tUmsatz\r\nPaid\t\n");
        file.close();
        QProcessEnvironment env;
        env.insert(QStringLiteral("KIVREL_DEMO_I18N"), file.fileName());
        env.insert(QStringLiteral("KIVREL_DEMO_I18N_DUMP"), dir.filePath(QStringLiteral("dump.txt")));
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(env, &output)) << output.constData();
        EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("dump.txt"))),
            QByteArray("Revenue\nPaid\nTwo\\nlines\nRevenue\n"));
        return;
    }
    const QString dump = qEnvironmentVariable("KIVREL_DEMO_I18N_DUMP");
    EXPECT_EQ(kivrel::demoTr(QStringLiteral("Revenue")), QStringLiteral("Umsatz\r"));
    EXPECT_EQ(kivrel::demoTr(QStringLiteral("Paid")), QString());
    EXPECT_EQ(kivrel::demoTr(QStringLiteral("Two\nlines")), QStringLiteral("Two\nlines"));
    // Later changes of either variable have no effect.
    qputenv("KIVREL_DEMO_I18N", "");
    qputenv("KIVREL_DEMO_I18N_DUMP", QFile::encodeName(dump + QStringLiteral(".other")));
    EXPECT_EQ(kivrel::demoTr(QStringLiteral("Revenue")), QStringLiteral("Umsatz\r"));
    EXPECT_FALSE(QFileInfo::exists(dump + QStringLiteral(".other")));
}

// A translation file past the size limit is not read, and a dump that cannot
// be opened is skipped: the English texts show, nothing fails.
TEST(DemoTranslations, OversizedFileAndUnopenableDump)
{
    if (!kivrel::test::isRerunChild()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("huge.tsv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Revenue\tUmsatz\n");
        ASSERT_TRUE(file.resize(kMaxDemoTranslationBytes + 1));
        file.close();
        QProcessEnvironment env;
        env.insert(QStringLiteral("KIVREL_DEMO_I18N"), file.fileName());
        env.insert(QStringLiteral("KIVREL_DEMO_I18N_DUMP"), dir.filePath(QStringLiteral("no/such/dump.txt")));
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(env, &output)) << output.constData();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
        return;
    }
    EXPECT_EQ(kivrel::demoTr(QStringLiteral("Revenue")), QStringLiteral("Revenue"));
}

TEST(DemoArguments, SceneListAndOutputFolder)
{
    const QString flag = QStringLiteral("--render-demo-frames");
    const struct {
        QStringList arguments;
        const char* outDir;
        QStringList scenes;
    } cases[] = {
        { { "kivrel", "--render-demo-frames", "out" }, "out", {} },
        { { "kivrel", "--render-demo-frames" }, "", {} },
        { { "kivrel", "--render-demo-frames", "" }, "", {} },
        { { "kivrel", "--render-demo-frames", "out", "--only", "capture,pin" }, "out", { "capture", "pin" } },
        { { "kivrel", "--render-demo-frames", "out", "--only" }, "out", {} },
        { { "kivrel", "--render-demo-frames", "out", "--only", "" }, "out", { "" } },
        { { "kivrel", "--render-demo-frames", "out", "--only", "a,,b" }, "out", { "a", "", "b" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        EXPECT_EQ(outputDirAfter(c.arguments, flag), u8(c.outDir));
        EXPECT_EQ(sceneListOf(c.arguments), c.scenes);
    }
    EXPECT_TRUE(sceneChosen({}, QStringLiteral("capture")));
    EXPECT_TRUE(sceneChosen({ "select", "capture" }, QStringLiteral("capture")));
    EXPECT_FALSE(sceneChosen({ "Capture" }, QStringLiteral("capture")));
    EXPECT_FALSE(sceneChosen({ "" }, QStringLiteral("capture")));
}

TEST(DemoClip, DurationLinesAndFrameNames)
{
    EXPECT_EQ(Clip::durationLine(QStringLiteral("frame_0001.png"), 40), QByteArray("frame_0001.png 40\n"));
    EXPECT_EQ(Clip::durationLine(QStringLiteral("frame_0002.png"), 300, u8("Drag to select 区域")),
        QByteArray("frame_0002.png 300 Drag to select \xe5\x8c\xba\xe5\x9f\x9f\n"));
    EXPECT_EQ(Clip::frameName(1), QStringLiteral("frame_0001.png"));
    EXPECT_EQ(Clip::frameName(9999), QStringLiteral("frame_9999.png"));
    EXPECT_EQ(Clip::frameName(10000), QStringLiteral("frame_10000.png"));
}

TEST(DemoClip, RecordedDragsAreEasedAndListed)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    PointerLog widget;
    widget.resize(200, 100);

    {
        Clip still(out.path(), QStringLiteral("still"));
        recordDrag(&widget, still, 0, QPointF(10, 10), QPointF(110, 60));
        EXPECT_EQ(still.frames, 1);
        EXPECT_EQ(widget.presses, 1);
        EXPECT_EQ(widget.releases, 1);
    }
    EXPECT_EQ(
        fileBytes(out.filePath(QStringLiteral("still/durations.txt"))), QByteArray("frame_0001.png 300\n"));

    widget.moves.clear();
    {
        Clip clip(out.path(), QStringLiteral("drag"));
        clip.caption = QStringLiteral("a b");
        recordDrag(&widget, clip, 10, QPointF(0, 0), QPointF(100, 0));
        EXPECT_EQ(clip.frames, 11);
        EXPECT_EQ(clip.failedWrites(), 0);
    }
    ASSERT_EQ(widget.moves.size(), 10);
    EXPECT_NEAR(widget.moves.at(0).x(), 2.8, 1e-9);
    EXPECT_NEAR(widget.moves.at(4).x(), 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(widget.moves.last().x(), 100.0);
    const QList<QByteArray> lines = fileBytes(out.filePath(QStringLiteral("drag/durations.txt"))).split('\n');
    ASSERT_EQ(lines.size(), 12); // eleven lines and the empty rest after the last line feed
    int totalMs = 0;
    for (int i = 0; i < 11; ++i) {
        const QList<QByteArray> fields = lines.at(i).split(' ');
        ASSERT_EQ(fields.size(), 4) << lines.at(i).constData();
        EXPECT_EQ(fields.at(0), Clip::frameName(i + 1).toLatin1());
        EXPECT_EQ(fields.at(2) + ' ' + fields.at(3), QByteArray("a b"));
        totalMs += fields.at(1).toInt();
        const QImage frame
            = QImageReader(out.filePath(QStringLiteral("drag/") + Clip::frameName(i + 1))).read();
        EXPECT_EQ(frame.size(), widget.grab().size());
    }
    EXPECT_EQ(totalMs, 700);
    // No temporaries are left beside the frames.
    EXPECT_EQ(QDir(out.filePath(QStringLiteral("drag"))).entryList(QDir::Files | QDir::Hidden).size(), 12);
}

TEST(DemoDesktop, LayoutAndSizes)
{
    DesktopLayout layout;
    EXPECT_EQ(layout.toDesktop(100, 100), QPointF(100, 138));
    const QImage desktop = paintDemoDesktop(1, &layout);
    EXPECT_EQ(desktop.size(), QSize(1280, 800));
    EXPECT_EQ(layout.window, QRectF(170, 64, 940, 678));
    EXPECT_DOUBLE_EQ(layout.scale, 940.0 / 1100.0);
    const QPointF mapped = layout.toDesktop(176, 56);
    EXPECT_NEAR(mapped.x(), 320.4, 0.05);
    EXPECT_NEAR(mapped.y(), 149.9, 0.05);
    EXPECT_EQ(layout.toDesktop(1100, 0), QPointF(1110, 102));

    // No layout: the same picture.
    EXPECT_EQ(paintDemoDesktop(1, nullptr), desktop);
    const QImage twice = paintDemoDesktop(2, nullptr);
    EXPECT_EQ(twice.size(), QSize(2560, 1600));
    EXPECT_DOUBLE_EQ(twice.devicePixelRatio(), 2.0);
    // The window's red button, the dock's first icon and the note are where
    // they are painted, at both ratios.
    for (const auto& [image, ratio] : { std::pair { desktop, 1 }, std::pair { twice, 2 } }) {
        EXPECT_EQ(image.pixel(192 * ratio, 83 * ratio), qRgb(0xFF, 0x5F, 0x57));
        EXPECT_EQ(image.pixel(100 * ratio, 690 * ratio), qRgb(0xFF, 0xF4, 0xCD));
        EXPECT_EQ(
            image.pixel(458 * ratio, 760 * ratio), image.pixel(458 * ratio, 770 * ratio)); // one flat icon
    }
}

TEST(DemoDesktop, ApplicationAndFeaturePage)
{
    const QImage app = paintDemoApp(QSize(1100, 680), 0, 1, QStringLiteral("Overview"));
    const QColor accent = QColor::fromHsv(215, 190, 235);
    // The middle card's border is the three-pixel accent; the first's the
    // one-pixel grey.
    EXPECT_EQ(app.pixel(514 + 136, 92), accent.rgb());
    EXPECT_NE(app.pixel(224 + 136, 92), accent.rgb());
    EXPECT_EQ(paintDemoApp(QSize(1100, 680), 1, -1, {}).pixel(39, 37), QColor::fromHsv(253, 190, 235).rgb());

    const QImage page = paintFeaturePage(940, 1);
    EXPECT_EQ(page.size(), QSize(940, 3000));
    const QColor background(0xF6, 0xF7, 0xFB);
    // The last card ends at 2958: its bottom border, then background.
    EXPECT_EQ(page.pixelColor(470, 2959), background);
    EXPECT_NE(page.pixelColor(470, 2957), background);
    EXPECT_EQ(page.pixelColor(470, 2990), background);
    EXPECT_EQ(paintFeaturePage(940, 2).size(), QSize(1880, 6000));
}

TEST(DemoDesktop, PromoPosterCard)
{
    const struct {
        QSizeF crop;
        QRectF card;
    } cases[] = {
        { { 1280, 800 }, { 85, 275.625, 1230, 768.75 } },
        { { 600, 1200 }, { 435, 130, 530, 1060 } },
        { { 980, 740 }, { 700 - 1230 / 2.0, 660 - 1230 * 740 / 980.0 / 2, 1230, 1230 * 740 / 980.0 } },
    };
    for (const auto& c : cases) {
        const QRectF card = promoCardRect(c.crop);
        EXPECT_NEAR(card.x(), c.card.x(), 1e-9);
        EXPECT_NEAR(card.y(), c.card.y(), 1e-9);
        EXPECT_NEAR(card.width(), c.card.width(), 1e-9);
        EXPECT_NEAR(card.height(), c.card.height(), 1e-9);
    }
    QImage shot(1280, 800, QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(10, 200, 30));
    const QImage poster = framePromoShot(shot, {});
    EXPECT_EQ(poster.size(), QSize(1400, 1500));
    // The shot fills the card; the poster's pastel lies around it.
    EXPECT_EQ(poster.pixelColor(700, 660), QColor(10, 200, 30));
    EXPECT_NE(poster.pixelColor(700, 100), QColor(10, 200, 30));
}

namespace {

// Remembers every wheel and native gesture event that reached it.
class GestureLog : public QWidget {
public:
    struct Wheel {
        QPointF position;
        QPoint pixelDelta;
        QPoint angleDelta;
        Qt::ScrollPhase phase;
        bool inverted;
        Qt::MouseEventSource source;
        Qt::MouseButtons buttons;
    };
    struct Gesture {
        Qt::NativeGestureType type;
        double value;
        int fingers;
        QPointF position;
    };
    QList<Wheel> wheels;
    QList<Gesture> gestures;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        wheels.append({ event->position(), event->pixelDelta(), event->angleDelta(), event->phase(),
            event->inverted(), event->source(), event->buttons() });
    }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::NativeGesture) {
            const auto* gesture = static_cast<QNativeGestureEvent*>(event);
            gestures.append(
                { gesture->gestureType(), gesture->value(), gesture->fingerCount(), gesture->position() });
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

// A wheel step is a pixel scroll with four times its angle; a pinch is
// always its begin, zoom and end, also for no zoom at all.
TEST(DemoInput, WheelAndPinchEvents)
{
    GestureLog widget;
    widget.resize(200, 100);
    sendDemoWheel(&widget, QPointF(20, 30), 30);
    sendDemoWheel(&widget, QPointF(20, 30), -30);
    ASSERT_EQ(widget.wheels.size(), 2);
    EXPECT_EQ(widget.wheels[0].pixelDelta, QPoint(0, 30));
    EXPECT_EQ(widget.wheels[0].angleDelta, QPoint(0, 120));
    EXPECT_EQ(widget.wheels[1].pixelDelta, QPoint(0, -30));
    EXPECT_EQ(widget.wheels[1].angleDelta, QPoint(0, -120));
    for (const GestureLog::Wheel& wheel : widget.wheels) {
        EXPECT_EQ(wheel.position, QPointF(20, 30));
        EXPECT_EQ(wheel.phase, Qt::ScrollUpdate);
        EXPECT_FALSE(wheel.inverted);
        EXPECT_EQ(wheel.source, Qt::MouseEventNotSynthesized);
        EXPECT_EQ(wheel.buttons, Qt::NoButton);
    }

    for (const double value : { 0.13, 0.0 }) {
        SCOPED_TRACE(value);
        widget.gestures.clear();
        sendDemoPinch(&widget, QPointF(50, 40), value);
        ASSERT_EQ(widget.gestures.size(), 3);
        EXPECT_EQ(widget.gestures[0].type, Qt::BeginNativeGesture);
        EXPECT_EQ(widget.gestures[1].type, Qt::ZoomNativeGesture);
        EXPECT_EQ(widget.gestures[2].type, Qt::EndNativeGesture);
        EXPECT_DOUBLE_EQ(widget.gestures[0].value, 0);
        EXPECT_DOUBLE_EQ(widget.gestures[1].value, value);
        EXPECT_DOUBLE_EQ(widget.gestures[2].value, 0);
        for (const GestureLog::Gesture& gesture : widget.gestures) {
            EXPECT_EQ(gesture.fingers, 2);
            EXPECT_EQ(gesture.position, QPointF(50, 40));
        }
    }
}

namespace {

QImage filled(QSize pixels, double ratio, QColor colour)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

// A frame of the scrolling capture: dimmed outside the selection, the
// stitched preview in a card right of it (a tall one scaled down to 40 more
// than the selection's height, a short one 264 wide), bottom-aligned, and
// the tool bar below the selection; without either, the veil shows there.
TEST(DemoLongFrame, PreviewCardAndToolbar)
{
    const QImage white = filled(QSize(1280, 800), 1, Qt::white);
    LongFrameInputs inputs;
    inputs.selection = QRectF(210, 102, 600, 500);
    inputs.ratio = 1;
    const QColor green(0, 200, 0);
    const auto isGreen
        = [](QRgb pixel) { return qGreen(pixel) > 180 && qRed(pixel) < 30 && qBlue(pixel) < 30; };
    const auto isVeiled = [](QRgb pixel) { return qAbs(qGray(pixel) - 127) <= 2; };

    // 100 x 1000: 264 wide it would be 2640 high; 540 high it is 54 wide.
    const QImage tall = composeLongFrame(inputs, white, filled(QSize(100, 1000), 1, green));
    EXPECT_EQ(tall.devicePixelRatio(), 1);
    EXPECT_TRUE(isGreen(tall.pixel(824 + 27, 602 - 270)));
    EXPECT_TRUE(isGreen(tall.pixel(826, 64)));
    EXPECT_TRUE(isVeiled(tall.pixel(824 + 70, 300)));
    EXPECT_TRUE(isVeiled(tall.pixel(826, 56)));
    // Inside the selection the desktop is as it was.
    EXPECT_EQ(tall.pixel(500, 300), qRgb(255, 255, 255));

    // 528 x 200 pixels at ratio 2: 264 x 100 logical, kept at that size.
    const QImage shortCard = composeLongFrame(inputs, white, filled(QSize(528, 200), 2, green));
    EXPECT_TRUE(isGreen(shortCard.pixel(824 + 260, 600)));
    EXPECT_TRUE(isGreen(shortCard.pixel(826, 504)));
    EXPECT_TRUE(isVeiled(shortCard.pixel(826, 480)));
    EXPECT_TRUE(isVeiled(shortCard.pixel(824 + 275, 560)));

    inputs.toolbar = QPixmap::fromImage(filled(QSize(60, 20), 1, Qt::red));
    const QImage bare = composeLongFrame(inputs, white, QImage());
    EXPECT_TRUE(isVeiled(bare.pixel(900, 500)));
    EXPECT_EQ(bare.pixel(215, 602 + 12 + 10), qRgb(255, 0, 0));
    inputs.toolbar = QPixmap();
    EXPECT_TRUE(isVeiled(composeLongFrame(inputs, white, QImage()).pixel(215, 602 + 12 + 10)));
}

// The demo share link is the product's site with a six-character code; the
// upload card shows it without its scheme.
TEST(DemoShareLink, SiteHostAndCode)
{
    const QString full = demoShareLink(true);
    const QString bare = demoShareLink(false);
    EXPECT_TRUE(full.startsWith(kivrel::siteUrl() + u'/')) << qPrintable(full);
    EXPECT_EQ(full, QStringLiteral("https://") + bare);
    const QString code = full.mid(kivrel::siteUrl().size() + 1);
    EXPECT_EQ(code.size(), 6);
    for (const QChar c : code)
        EXPECT_TRUE(c.isLetterOrNumber() && c.unicode() < 128) << qPrintable(code);
}

// The share clip types into the last line edit that takes a password, found
// by its placeholder or its hidden echo; the real dialog's is its password
// field.
TEST(DemoShareLink, PasswordFieldOfTheDialog)
{
    QWidget form;
    auto* name = new QLineEdit(&form);
    EXPECT_EQ(sharePasswordField(form), nullptr);
    auto* byPlaceholder = new QLineEdit(&form);
    byPlaceholder->setPlaceholderText(QStringLiteral("Set a PassWord"));
    EXPECT_EQ(sharePasswordField(form), byPlaceholder);
    auto* inner = new QWidget(&form);
    auto* hidden = new QLineEdit(inner);
    hidden->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(sharePasswordField(form), hidden);
    Q_UNUSED(name);

    kivrel::ui::ShareSettingsDialog::State state;
    state.shareUrl = demoShareLink(true);
    kivrel::ui::ShareSettingsDialog dialog(state, kivrel::ui::Theme::fromMode(QStringLiteral("light")));
    QLineEdit* field = sharePasswordField(dialog);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->objectName(), QStringLiteral("sharePassword"));
}
