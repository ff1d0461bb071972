// The video editor's side pages on the test desktop with a real recording,
// driven through the X server like a user: which rows each page shows, what
// the switches, sliders, chips and position pickers write, which edits are
// undo steps, and that the look carries over to the next window.
#include "EditWindowSupport.h"

#include "edit/panel/BackgroundPanel.h"
#include "edit/panel/PositionPicker.h"
#include "platform/FileDialogs.h"
#include "support/DeliveredInput.h"
#include "support/FileStamp.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/Chip.h"
#include "ui/Dialogs.h"
#include "ui/ModernSlider.h"
#include "ui/SegmentedControl.h"
#include "ui/ToggleSwitch.h"
#include "video/AutoZoom.h"
#include "video/CursorSprites.h"
#include "video/ZoomSegmentEditor.h"
#include "video/editor/VideoCanvas.h"
#include "video/editor/VideoTimeline.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace kivrel;
using namespace kivrel::test;
using kivrel::ui::VideoEditWindow;

namespace {

constexpr double kSliderInset = 9; // the slider's track starts this far in

QScrollArea* scrollOf(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w))
            return scroll;
    return nullptr;
}

// Every label text of a page, hidden (collapsed) rows included.
QStringList texts(QWidget* page)
{
    QStringList out;
    for (QLabel* label : page->findChildren<QLabel*>())
        out << label->text();
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty())
            out << button->text();
    return out;
}

// The n-th row of a page whose label reads `label`: a toggle row's switch.
ui::ToggleSwitch* toggleOf(QWidget* page, const QString& label)
{
    for (QLabel* text : page->findChildren<QLabel*>()) {
        if (text->text() != label || !text->parentWidget())
            continue;
        if (auto* toggle = text->parentWidget()->findChild<ui::ToggleSwitch*>())
            return toggle;
    }
    return nullptr;
}

QWidget* sliderRowOf(QWidget* page, const QString& label, int nth = 0)
{
    for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("sliderRow")))
        if (row->property("label").toString() == label && nth-- == 0)
            return row;
    return nullptr;
}

QString sliderText(QWidget* page, const QString& label, int nth = 0)
{
    QWidget* row = sliderRowOf(page, label, nth);
    return row ? row->findChild<QLabel*>(QStringLiteral("sliderValue"))->text() : QStringLiteral("<none>");
}

// The defaults the next window starts from, as stored.
video::VideoEffects storedDefaults()
{
    return video::VideoEffects::fromJson(
        QJsonDocument::fromJson(appSettings().value(QStringLiteral("videoEffects")).toByteArray()).object());
}

template <typename T> T* named(QWidget* page, const char* name)
{
    return page->findChild<T*>(QString::fromLatin1(name));
}

class SidePagesTest : public EditWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EditWindowTest::SetUp());
        ASSERT_TRUE(input.isValid());
        qApp->installEventFilter(&delivered);
    }

    void TearDown() override
    {
        qApp->removeEventFilter(&delivered);
        ui::dialogs::setFileResponder({});
    }

    // Input through the X server, each step awaited until Qt has delivered
    // it (a fixed pause is too short on a loaded machine).
    void clickAt(QPoint at)
    {
        const int before = delivered.releases;
        input.click(at);
        EXPECT_TRUE(waitUntil([&] { return delivered.releases > before; })) << "click not delivered";
        pumpEvents(40);
    }
    void moveAt(QPoint at)
    {
        const bool alreadyThere = QCursor::pos() == at;
        input.moveTo(at);
        if (!alreadyThere) {
            EXPECT_TRUE(waitUntil([&] { return delivered.lastMove == at; })) << "move not delivered";
        }
        pumpEvents(20);
    }
    void releaseAt()
    {
        const int before = delivered.releases;
        input.releaseButton();
        EXPECT_TRUE(waitUntil([&] { return delivered.releases > before; })) << "release not delivered";
        pumpEvents(60);
    }

    std::unique_ptr<VideoEditWindow> openWindow(const QString& theme = QStringLiteral("light"))
    {
        SettingsConfig config;
        config.theme = theme;
        auto window = std::make_unique<VideoEditWindow>(config);
        window->move(0, 0);
        window->show();
        QString error;
        EXPECT_TRUE(window->openKivrel(fixture.package, &error)) << error.toStdString();
        EXPECT_TRUE(waitUntil([&] { return window->isVisible() && window->windowHandle()->isExposed(); }));
        return window;
    }

    QWidget* show(VideoEditWindow* window, VideoEditWindow::Section s)
    {
        window->setSection(s);
        pumpEvents(60);
        return window->page(s);
    }

    void reveal(QWidget* widget)
    {
        if (QScrollArea* scroll = scrollOf(widget))
            scroll->ensureWidgetVisible(widget, 10, 30);
        pumpEvents(40);
    }

    void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        reveal(widget);
        clickAt(widget->mapToGlobal(widget->rect().center()));
    }

    void openMore(QWidget* page)
    {
        for (auto* header : page->findChildren<ui::ActionButton*>(QStringLiteral("sectionHeader")))
            if (!header->parentWidget()->findChild<QWidget*>(QStringLiteral("sectionBody"))->isVisible())
                click(header);
    }

    // Where on screen a slider of `row` takes `value`.
    static QPoint sliderPoint(QWidget* row, int value)
    {
        auto* slider = row->findChild<ui::ModernSlider*>();
        const double span = slider->width() - 2 * kSliderInset;
        const double f = double(value - slider->minimum()) / (slider->maximum() - slider->minimum());
        return slider->mapToGlobal(QPoint(int(std::lround(kSliderInset + f * span)), slider->height() / 2));
    }

    void segmentClick(ui::SegmentedControl* control, int index)
    {
        ASSERT_NE(control, nullptr);
        reveal(control);
        const double w = control->segmentWidth();
        clickAt(control->mapToGlobal(QPoint(int(w * index + w / 2), control->height() / 2)));
    }

    XTestInput input;
    DeliveredInput delivered;
};

// --- Cursor

TEST_F(SidePagesTest, CursorRowsFollowTheSwitchesAndSlidersShowTheirScale)
{
    auto window = openWindow();
    window->setUndoClock([] { return qint64(0); });
    const int undoBefore = window->undoCount();
    QWidget* page = show(window.get(), VideoEditWindow::Cursor);
    EXPECT_FALSE(texts(page).contains(
        QStringLiteral("这段视频没有鼠标记录（用「录制并编辑」录制才会记录光标、点击和按键）。")))
        << "the recording has mouse events";
    EXPECT_EQ(sliderText(page, QStringLiteral("大小"), 1), QStringLiteral("10")) << "a ripple scale of 1.0";
    const auto styles = page->findChildren<ui::Chip*>(QStringLiteral("cursorStyle"));
    ASSERT_EQ(styles.size(), 6);
    for (ui::Chip* chip : styles) {
        EXPECT_FALSE(chip->swatchImage.isNull());
        EXPECT_EQ(chip->isChecked(), chip->property("preset").toString() == QLatin1String("default"));
    }

    // Show off: the four switches and "更多设置" stay, the style rows go.
    click(toggleOf(page, QStringLiteral("显示光标")));
    page = window->page(VideoEditWindow::Cursor);
    EXPECT_FALSE(window->effects().cursor.show);
    for (const char* kept : { "显示光标", "点击效果", "显示轨迹", "静止时隐藏" })
        EXPECT_NE(toggleOf(page, QString::fromUtf8(kept)), nullptr) << kept;
    EXPECT_TRUE(texts(page).contains(QStringLiteral("更多设置")));
    for (const char* gone : { "样式", "原色" })
        EXPECT_FALSE(texts(page).contains(QString::fromUtf8(gone))) << gone;
    EXPECT_TRUE(page->findChildren<ui::Chip*>(QStringLiteral("cursorStyle")).isEmpty());
    EXPECT_EQ(sliderRowOf(page, QStringLiteral("大小"), 1), nullptr) << "only the ripple's size is left";
    click(toggleOf(page, QStringLiteral("显示光标")));
    page = window->page(VideoEditWindow::Cursor);

    // Rows of "更多设置" that hang on a switch.
    openMore(page);
    ASSERT_NE(sliderRowOf(page, QStringLiteral("弹跳时长")), nullptr);
    click(toggleOf(page, QStringLiteral("点击弹跳")));
    page = window->page(VideoEditWindow::Cursor);
    EXPECT_EQ(sliderRowOf(page, QStringLiteral("弹跳时长")), nullptr);
    EXPECT_TRUE(texts(page).contains(QStringLiteral("点击涟漪")));
    click(toggleOf(page, QStringLiteral("点击效果")));
    page = window->page(VideoEditWindow::Cursor);
    EXPECT_FALSE(texts(page).contains(QStringLiteral("点击颜色")));
    EXPECT_FALSE(texts(page).contains(QStringLiteral("点击涟漪")));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("sectionBody"))->isVisible())
        << "the section stays open across rebuilds";

    // A colour, then "原色": an empty colour and no swatch selected.
    auto swatches = page->findChildren<QAbstractButton*>(QStringLiteral("colorSwatch"));
    ASSERT_GE(swatches.size(), 6);
    click(swatches.at(2));
    EXPECT_EQ(window->effects().cursor.color, QStringLiteral("#F44336"));
    page = window->page(VideoEditWindow::Cursor);
    click(page->findChild<QAbstractButton*>(QStringLiteral("defaultColor")));
    page = window->page(VideoEditWindow::Cursor);
    EXPECT_TRUE(window->effects().cursor.color.isEmpty());
    for (QAbstractButton* swatch : page->findChildren<QAbstractButton*>(QStringLiteral("colorSwatch")))
        EXPECT_FALSE(swatch->property("current").toBool()) << swatch->toolTip().toStdString();

    // A style chip.
    click(page->findChildren<ui::Chip*>(QStringLiteral("cursorStyle")).at(3));
    EXPECT_EQ(window->effects().cursor.preset, video::cursorPresets().at(3).id);

    // The ripple's size: 25 on the slider stores 2.5.
    page = window->page(VideoEditWindow::Cursor);
    click(toggleOf(page, QStringLiteral("点击效果")));
    page = window->page(VideoEditWindow::Cursor);
    QWidget* ripple = sliderRowOf(page, QStringLiteral("大小"), 1);
    ASSERT_NE(ripple, nullptr);
    reveal(ripple);
    clickAt(sliderPoint(ripple, 25));
    EXPECT_DOUBLE_EQ(window->effects().cursor.rippleScale, 2.5);
    EXPECT_EQ(window->undoCount(), undoBefore) << "cursor edits are no undo steps";
}

// --- Key captions

TEST_F(SidePagesTest, KeyPositionsUseStrictBoundsAndAFreeDragFollowsThePointer)
{
    auto window = openWindow();
    window->effects().keys.show = true;
    window->rebuildPanel(VideoEditWindow::Keys);
    const int undoBefore = window->undoCount();
    struct Case {
        double fx, fy;
        int chip;
    };
    for (const Case& c :
        { Case { 0.5, 1.0, 1 }, Case { 0.25, 0.9, 1 }, Case { 0.75, 0.9, 1 }, Case { 0.24, 0.76, 0 },
            Case { 0.76, 0.8, 2 }, Case { 0.5, 0.75, -1 }, Case { -3, 7, 0 }, Case { 0.1, 0.5, -1 } }) {
        window->effects().keys.fx = c.fx;
        window->effects().keys.fy = c.fy;
        window->rebuildPanel(VideoEditWindow::Keys);
        EXPECT_EQ(
            named<ui::SegmentedControl>(window->page(VideoEditWindow::Keys), "keyPlaces")->current, c.chip)
            << c.fx << ", " << c.fy;
    }

    // A caption dragged to (0.1, 0.5) shows no chip; "左下" stores the bottom-left corner.
    QWidget* page = show(window.get(), VideoEditWindow::Keys);
    segmentClick(named<ui::SegmentedControl>(page, "keyPlaces"), 0);
    EXPECT_EQ(window->effects().keys.fx, 0.0);
    EXPECT_EQ(window->effects().keys.fy, 1.0);

    // An unknown style shows "描边".
    window->effects().keys.style = QStringLiteral("neon");
    window->rebuildPanel(VideoEditWindow::Keys);
    page = window->page(VideoEditWindow::Keys);
    EXPECT_EQ(named<ui::SegmentedControl>(page, "keyStyle")->current, 0);

    // A drag of the free point: the preview follows every move and the
    // drag goes on to where the pointer is let go.
    window->effects().keys.fx = 0.2;
    window->effects().keys.fy = 0.2;
    window->rebuildPanel(VideoEditWindow::Keys);
    page = window->page(VideoEditWindow::Keys);
    openMore(page);
    auto* picker = named<ui::PositionPicker>(page, "keyFreePosition");
    ASSERT_NE(picker, nullptr);
    reveal(picker);
    const QPointF corner = picker->markerCorner();
    const QPoint from = picker->mapToGlobal(
        (corner + QPointF(picker->markerWidth() / 2, ui::PositionPicker::kMarkerHeight / 2)).toPoint());
    const QPoint delta(int(picker->freeWidth() * 0.5), 30);
    const double wantX = std::clamp((corner.x() + delta.x()) / picker->freeWidth(), 0.0, 1.0);
    const double wantY = std::clamp(
        (corner.y() + delta.y()) / (ui::PositionPicker::kHeight - ui::PositionPicker::kMarkerHeight), 0.0,
        1.0);
    moveAt(from);
    input.pressButton();
    for (int i = 1; i <= 8; ++i) {
        moveAt(from + delta * i / 8);
    }
    EXPECT_EQ(window->page(VideoEditWindow::Keys), page) << "no rebuild while the drag lasts";
    releaseAt();
    EXPECT_NEAR(window->effects().keys.fx, wantX, 0.03);
    EXPECT_NEAR(window->effects().keys.fy, wantY, 0.03);
    EXPECT_NE(window->page(VideoEditWindow::Keys), page) << "the release rebuilds the page";
    EXPECT_EQ(window->undoCount(), undoBefore) << "key-caption edits are no undo steps";
}

// --- Zoom

TEST_F(SidePagesTest, ZoomStrengthLevelAndSegmentRows)
{
    auto window = openWindow();
    window->setUndoClock([] { return qint64(0); });
    video::VideoEffects& e = window->effects();
    e.zoom.enabled = true;
    struct Level {
        double level;
        int chip;
    };
    for (const Level& c : { Level { 1.0, 0 }, Level { 0.8, 0 }, Level { 0.6, 1 }, Level { 0.67, 1 },
             Level { 0.3, 2 }, Level { 0.5, 2 }, Level { -4, 2 } }) {
        e.zoom.level = c.level;
        window->rebuildPanel(VideoEditWindow::Zoom);
        EXPECT_EQ(
            named<ui::SegmentedControl>(window->page(VideoEditWindow::Zoom), "zoomStrength")->current, c.chip)
            << c.level;
    }

    // Three 1.25x segments, then "强": all 2x about their own centres, one step.
    const double w = window->videoSize().width();
    const double h = window->videoSize().height();
    e.zoom.segments.clear();
    e.zoom.level = 0.67;
    const QList<QPointF> centres = { { 800, 450 }, { 960, 540 }, { 1100, 620 } };
    for (int i = 0; i < 3; ++i) {
        video::ZoomSegment s;
        s.startMs = 1000 + i * 3000;
        s.endMs = s.startMs + 2000;
        video::ZoomSegmentEditor::applyRect(s, 1.25, centres[i].x(), centres[i].y(), w, h);
        e.zoom.segments.append(s);
    }
    window->rebuildPanel(VideoEditWindow::Zoom);
    QWidget* page = show(window.get(), VideoEditWindow::Zoom);
    EXPECT_TRUE(texts(page).contains(QStringLiteral("共 3 段。点时间轴上的紫色块可以单独调整。")));
    int undo = window->undoCount();
    segmentClick(named<ui::SegmentedControl>(page, "zoomStrength"), 2);
    EXPECT_EQ(window->undoCount(), undo + 1);
    EXPECT_DOUBLE_EQ(e.zoom.level, 0.5);
    for (int i = 0; i < 3; ++i) {
        const video::ZoomSegment& s = e.zoom.segments.at(i);
        EXPECT_NEAR(video::ZoomSegmentEditor::levelOf(s, w), 2.0, 0.01) << i;
        EXPECT_NEAR(s.x + s.width / 2, centres[i].x(), 2) << i;
        EXPECT_NEAR(s.y + s.height / 2, centres[i].y(), 2) << i;
    }

    // The selected segment's rows: its times, and a multiple dragged from
    // 150 to 300 that moves the preview as it goes and is one step.
    struct Span {
        double start, end;
        const char* text;
    };
    for (const Span& c : { Span { 1500, 4320, "0:01.5 – 0:04.3（2.8 秒）" },
             Span { 0, 61990, "0:00.0 – 1:01.9（62.0 秒）" } }) {
        e.zoom.segments[0].startMs = c.start;
        e.zoom.segments[0].endMs = c.end;
        window->selectSegment(0);
        pumpEvents(30);
        EXPECT_EQ(named<QLabel>(window->page(VideoEditWindow::Zoom), "zoomSpan")->text(),
            QString::fromUtf8(c.text));
    }
    e.zoom.segments[0].startMs = 1000;
    e.zoom.segments[0].endMs = 3000;
    video::ZoomSegmentEditor::applyRect(e.zoom.segments[0], 1.5, 500, 400, w, h);
    window->selectSegment(0);
    page = show(window.get(), VideoEditWindow::Zoom);
    QWidget* multiple = sliderRowOf(page, QStringLiteral("倍数"));
    ASSERT_NE(multiple, nullptr);
    EXPECT_EQ(sliderText(page, QStringLiteral("倍数")), QStringLiteral("150%"));
    reveal(multiple);
    undo = window->undoCount();
    const QPoint from = sliderPoint(multiple, 150);
    const QPoint to = sliderPoint(multiple, 300);
    moveAt(from);
    input.pressButton();
    for (int i = 1; i <= 6; ++i) {
        moveAt(from + (to - from) * i / 6);
    }
    EXPECT_NEAR(video::ZoomSegmentEditor::levelOf(e.zoom.segments[0], w), 3.0, 0.05) << "live while held";
    EXPECT_EQ(window->page(VideoEditWindow::Zoom), page) << "the page is not rebuilt by a drag";
    releaseAt();
    EXPECT_EQ(window->undoCount(), undo + 1);
    EXPECT_NEAR(video::ZoomSegmentEditor::levelOf(e.zoom.segments[0], w), 3.0, 0.05);

    // Clearing: enabled with segments, one step, then disabled.
    page = window->page(VideoEditWindow::Zoom);
    openMore(page);
    auto* clear = named<ui::ActionButton>(page, "zoomClear");
    ASSERT_TRUE(clear->isEnabled());
    undo = window->undoCount();
    click(clear);
    EXPECT_TRUE(e.zoom.segments.isEmpty());
    EXPECT_EQ(window->undoCount(), undo + 1);
    page = window->page(VideoEditWindow::Zoom);
    EXPECT_FALSE(named<ui::ActionButton>(page, "zoomClear")->isEnabled());
    EXPECT_EQ(named<QLabel>(page, "zoomSpan"), nullptr);
    EXPECT_FALSE(texts(page).join(u'|').contains(QStringLiteral("共 ")));
}

TEST_F(SidePagesTest, SmartZoomAnalysesOnlyWhenThereIsNothingToKeep)
{
    auto window = openWindow();
    video::VideoEffects& e = window->effects();
    e.zoom.enabled = false;
    e.zoom.segments.clear();
    window->rebuildPanel(VideoEditWindow::Zoom);
    QWidget* page = show(window.get(), VideoEditWindow::Zoom);
    EXPECT_EQ(named<QWidget>(page, "zoomStrength"), nullptr) << "off: no strength, no buttons";
    EXPECT_EQ(named<QWidget>(page, "zoomAdd"), nullptr);
    click(toggleOf(page, QStringLiteral("智能缩放")));
    EXPECT_TRUE(e.zoom.enabled);
    ASSERT_FALSE(e.zoom.segments.isEmpty()) << "the recorded clicks were analysed";
    EXPECT_TRUE(named<ui::ActionButton>(window->page(VideoEditWindow::Zoom), "zoomAnalyse")->isEnabled());

    // A block on the lane for each segment, there to pick.
    const auto blocksOnLane = [&] {
        int blocks = 0;
        for (const video::ZoomSegment& s : std::as_const(e.zoom.segments)) {
            const double x = window->timeline()->xOfSrc((s.startMs + s.endMs) / 2);
            blocks += window->timeline()->zoomSegmentAt(x, nullptr) >= 0 ? 1 : 0;
        }
        return blocks;
    };
    EXPECT_EQ(blocksOnLane(), e.zoom.segments.size());

    // Off and on again with segments: they are kept as they are. While off
    // the lane shows none of them and nothing stays selected.
    e.zoom.segments[0].startMs += 10;
    const QList<video::ZoomSegment> kept = e.zoom.segments;
    window->selectSegment(0);
    ASSERT_EQ(window->selectedSegment(), 0);
    click(toggleOf(window->page(VideoEditWindow::Zoom), QStringLiteral("智能缩放")));
    EXPECT_FALSE(e.zoom.enabled);
    EXPECT_EQ(blocksOnLane(), 0);
    EXPECT_EQ(window->selectedSegment(), -1);
    click(toggleOf(window->page(VideoEditWindow::Zoom), QStringLiteral("智能缩放")));
    EXPECT_EQ(e.zoom.segments, kept);
    EXPECT_EQ(blocksOnLane(), kept.size()) << "back on the lane";

    // "添加一段" adds a segment at the playhead and selects it.
    const int before = int(e.zoom.segments.size());
    window->seekTo(6000);
    click(named<ui::ActionButton>(window->page(VideoEditWindow::Zoom), "zoomAdd"));
    EXPECT_EQ(e.zoom.segments.size(), before + 1);
    EXPECT_NE(named<QLabel>(window->page(VideoEditWindow::Zoom), "zoomSpan"), nullptr);
}

// --- Camera

TEST_F(SidePagesTest, CameraPageChoosesAVideoAndEditsTheBlockUnderThePlayhead)
{
    auto window = openWindow();
    window->setUndoClock([] { return qint64(0); });
    ASSERT_TRUE(window->cameraPath().isEmpty());
    QWidget* page = show(window.get(), VideoEditWindow::Camera);
    EXPECT_EQ(page->findChildren<ui::ActionButton*>().size(), 1) << "only the choose button";
    EXPECT_EQ(page->findChildren<ui::ToggleSwitch*>().size(), 0);

    // A file that is no video: the page stays, the hint says so.
    const QString bad = dir.filePath(QStringLiteral("broken.mp4"));
    QFile broken(bad);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    QString asked;
    QString answer = bad;
    ui::dialogs::setFileResponder([&](const platform::FileDialogRequest& request) {
        asked = request.filter;
        return std::optional<QList<QString>>(QList<QString> { answer });
    });
    click(named<ui::ActionButton>(page, "cameraChoose"));
    EXPECT_TRUE(asked.contains(QStringLiteral("*.mp4 *.mov *.m4v"))) << asked.toStdString();
    EXPECT_EQ(window->hintLabel()->text(), QStringLiteral("无法读取这段视频"));
    EXPECT_TRUE(window->cameraPath().isEmpty());

    const QString camera = dir.filePath(QStringLiteral("camera.mp4"));
    FixtureVideo spec;
    spec.frames = 60;
    spec.fps = 5;
    ASSERT_TRUE(writeFixtureVideo(camera, spec));
    answer = camera;
    click(named<ui::ActionButton>(window->page(VideoEditWindow::Camera), "cameraChoose"));
    ASSERT_EQ(window->cameraPath(), camera);
    page = window->page(VideoEditWindow::Camera);
    EXPECT_NE(toggleOf(page, QStringLiteral("显示摄像头")), nullptr);
    EXPECT_NE(named<QWidget>(page, "cameraShape"), nullptr);

    // Two blocks, the playhead in the second.
    video::VideoEffects& e = window->effects();
    video::CameraSegment first;
    first.startMs = 0;
    first.endMs = 5000;
    first.camera = e.camera;
    first.camera.show = true;
    video::CameraSegment second = first;
    second.startMs = 5000;
    second.endMs = window->durationMs();
    second.camera.show = false;
    second.camera.shape = QStringLiteral("rounded");
    e.cameraSegments = { first, second };
    window->seekTo(7000);
    window->rebuildPanel(VideoEditWindow::Camera);
    page = show(window.get(), VideoEditWindow::Camera);
    EXPECT_TRUE(
        named<QLabel>(page, "cameraBlock")->text().startsWith(QStringLiteral("片段 2 / 2 · 0:05.0 – ")));
    EXPECT_NE(toggleOf(page, QStringLiteral("显示摄像头（总开关）")), nullptr);
    EXPECT_EQ(named<ui::SegmentedControl>(page, "cameraShape")->current, 2);
    int undo = window->undoCount();
    QWidget* size = sliderRowOf(page, QStringLiteral("大小"));
    reveal(size);
    clickAt(sliderPoint(size, 70));
    EXPECT_DOUBLE_EQ(e.cameraSegments[1].camera.size, 0.7);
    EXPECT_DOUBLE_EQ(e.cameraSegments[0].camera.size, first.camera.size)
        << "only the block under the playhead";
    EXPECT_EQ(window->undoCount(), undo + 1);

    // The free point: the drag ends where the pointer was let go.
    page = window->page(VideoEditWindow::Camera);
    auto* picker = named<ui::PositionPicker>(page, "cameraPosition");
    reveal(picker);
    const QPointF corner = picker->markerCorner();
    const QPoint from = picker->mapToGlobal(
        (corner + QPointF(picker->markerWidth() / 2, ui::PositionPicker::kMarkerHeight / 2)).toPoint());
    const QPoint delta(-int(picker->freeWidth() * 0.6), 40);
    const double wantX = std::clamp((corner.x() + delta.x()) / picker->freeWidth(), 0.0, 1.0);
    moveAt(from);
    input.pressButton();
    for (int i = 1; i <= 8; ++i) {
        moveAt(from + delta * i / 8);
    }
    releaseAt();
    EXPECT_NEAR(e.cameraSegments[1].camera.fx, wantX, 0.03);
    EXPECT_GT(e.cameraSegments[1].camera.fy, 0.5);

    // "应用到所有片段" copies the look and keeps each block's own show.
    click(named<ui::ActionButton>(window->page(VideoEditWindow::Camera), "cameraApplyAll"));
    EXPECT_TRUE(e.cameraSegments[0].camera.show);
    EXPECT_FALSE(e.cameraSegments[1].camera.show);
    EXPECT_DOUBLE_EQ(e.cameraSegments[0].camera.size, 0.7);
    EXPECT_EQ(e.cameraSegments[0].camera.shape, QStringLiteral("rounded"));
    EXPECT_DOUBLE_EQ(e.cameraSegments[0].camera.fx, e.cameraSegments[1].camera.fx);

    // Master off: no shape, position or size, but "镜像" under "更多设置".
    click(toggleOf(window->page(VideoEditWindow::Camera), QStringLiteral("显示摄像头（总开关）")));
    page = window->page(VideoEditWindow::Camera);
    EXPECT_FALSE(e.camera.show);
    EXPECT_EQ(named<QWidget>(page, "cameraShape"), nullptr);
    EXPECT_EQ(named<QWidget>(page, "cameraPosition"), nullptr);
    EXPECT_NE(toggleOf(page, QStringLiteral("镜像")), nullptr);
}

// --- Audio

TEST_F(SidePagesTest, AudioLanesFollowTheTracksAndABlockSwitchIsOneStep)
{
    // One track tagged "mic": only the microphone.
    const QString mic = dir.filePath(QStringLiteral("mic.mp4"));
    FixtureVideo spec;
    spec.frames = 40;
    spec.toneFrequencies = { 1000 };
    ASSERT_TRUE(writeFixtureVideo(mic, spec));
    record::InputStore tagged = fixture.input;
    tagged.au = QStringLiteral("mic");
    {
        SettingsConfig config;
        VideoEditWindow window(config);
        window.show();
        ASSERT_TRUE(window.open(mic, tagged, {}, {}));
        const QStringList shown = texts(window.page(VideoEditWindow::Audio));
        EXPECT_TRUE(shown.contains(QStringLiteral("麦克风")));
        EXPECT_FALSE(shown.contains(QStringLiteral("系统声音")));
        EXPECT_TRUE(
            shown.contains(QStringLiteral("在时间轴「麦克风」轨道上点「分割」，就能把它按时间段分别开关。")));
    }

    // Two tracks: both, system sound first.
    auto window = openWindow();
    QWidget* page = show(window.get(), VideoEditWindow::Audio);
    QWidget* sys = named<QWidget>(page, "audioSys");
    QWidget* micCard = named<QWidget>(page, "audioMic");
    ASSERT_TRUE(sys && micCard);
    EXPECT_LT(sys->mapTo(page, QPoint()).y(), micCard->mapTo(page, QPoint()).y());

    // "开启" of the system sound keeps the microphone's state.
    click(toggleOf(sys, QStringLiteral("开启")));
    EXPECT_FALSE(window->effects().sysAudio.on);
    EXPECT_TRUE(window->effects().micAudio.on);

    // A split lane: the block under the playhead, flipped twice quickly.
    qint64 now = 100000;
    window->setUndoClock([&now] { return now; });
    window->effects().micAudio.segments = { { 0, 6000, true }, { 6000, window->durationMs(), true } };
    window->seekTo(8000);
    window->rebuildPanel(VideoEditWindow::Audio);
    page = show(window.get(), VideoEditWindow::Audio);
    micCard = named<QWidget>(page, "audioMic");
    EXPECT_TRUE(texts(micCard).join(u'|').contains(QStringLiteral("片段 2 / 2 · 0:06.0")));
    ui::ToggleSwitch* block = toggleOf(micCard, QStringLiteral("此片段有声音"));
    ASSERT_NE(block, nullptr);
    const int undo = window->undoCount();
    click(block);
    now += 400;
    click(block);
    EXPECT_EQ(window->undoCount(), undo + 1);
    EXPECT_TRUE(window->effects().micAudio.segments[1].on);
    now += 2000;
    click(block);
    EXPECT_EQ(window->undoCount(), undo + 2) << "a flip after the pause is a step of its own";
    EXPECT_FALSE(window->effects().micAudio.segments[1].on);
}

// --- Across pages

TEST_F(SidePagesTest, EveryPagesLookBecomesTheNextWindowsDefault)
{
    {
        auto window = openWindow();
        const int undo = window->undoCount();
        // Background: a solid colour picked on the page.
        QWidget* page = show(window.get(), VideoEditWindow::Background);
        const video::VideoEffects before = window->effects();
        for (auto* tabs : page->findChildren<ui::SegmentedControl*>(QStringLiteral("bgSimpleTab")))
            if (tabs->isVisible())
                segmentClick(tabs, 1);
        for (QAbstractButton* swatch : page->findChildren<QAbstractButton*>(QStringLiteral("colorSwatch"))) {
            if (swatch->isVisible() && !swatch->property("current").toBool()) {
                click(swatch);
                break;
            }
        }
        EXPECT_NE(window->effects().bg, before.bg) << "the background page changed the background";

        page = show(window.get(), VideoEditWindow::Cursor);
        click(toggleOf(page, QStringLiteral("显示轨迹")));
        page = show(window.get(), VideoEditWindow::Keys);
        click(toggleOf(page, QStringLiteral("显示按键")));
        EXPECT_EQ(window->undoCount(), undo) << "background, cursor and key edits are no steps";

        page = show(window.get(), VideoEditWindow::Zoom);
        openMore(page);
        QWidget* focus = sliderRowOf(page, QStringLiteral("聚焦时长"));
        reveal(focus);
        clickAt(sliderPoint(focus, 3000));
        EXPECT_DOUBLE_EQ(window->effects().zoom.focusMs, 3000);
    }
    auto next = openWindow();
    EXPECT_TRUE(next->effects().cursor.trail);
    EXPECT_TRUE(next->effects().keys.show);
    EXPECT_DOUBLE_EQ(next->effects().zoom.focusMs, 3000);
    EXPECT_NE(next->effects().bg, video::VideoEffects().bg);
}

TEST_F(SidePagesTest, ASliderDragShowsEveryStepAndStoresTheDefaultsOnceWhenLetGo)
{
    auto window = openWindow();
    const QString settingsFile = appSettings().fileName();
    struct Case {
        const char* name;
        VideoEditWindow::Section section;
        const char* label;
        int from, to;
        bool inMore;
        double (*read)(const video::VideoEffects&);
    };
    const Case cases[] = {
        { "background margin", VideoEditWindow::Background, "边距", 20, 80, false,
            [](const video::VideoEffects& e) { return e.bg.padding; } },
        { "background shadow", VideoEditWindow::Background, "阴影", 70, 10, false,
            [](const video::VideoEffects& e) { return e.bg.shadowSize; } },
        { "cursor size", VideoEditWindow::Cursor, "大小", 12, 40, false,
            [](const video::VideoEffects& e) { return e.cursor.size; } },
        { "key-caption size", VideoEditWindow::Keys, "大小", 16, 36, true,
            [](const video::VideoEffects& e) { return e.keys.size; } },
    };
    const int undoBefore = window->undoCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* page = show(window.get(), c.section);
        if (c.inMore)
            openMore(page);
        QWidget* row = sliderRowOf(page, QString::fromUtf8(c.label));
        ASSERT_NE(row, nullptr);
        reveal(row);
        auto* slider = row->findChild<ui::ModernSlider*>();
        const QPoint from = sliderPoint(row, c.from);
        const QPoint to = sliderPoint(row, c.to);
        moveAt(from);
        input.pressButton();
        ASSERT_TRUE(waitUntil([&] { return slider->isSliderDown(); })) << "press not delivered";
        QByteArray stamp = fileStamp(settingsFile);
        int writes = 0;
        constexpr int kSteps = 8;
        for (int i = 1; i <= kSteps; ++i) {
            moveAt(from + (to - from) * i / kSteps);
            // The preview has the step's value at once.
            EXPECT_NEAR(c.read(window->effects()), c.from + (c.to - c.from) * double(i) / kSteps, 1.5) << i;
            const QByteArray now = fileStamp(settingsFile);
            writes += now != stamp ? 1 : 0;
            stamp = now;
        }
        EXPECT_EQ(writes, 0) << "the defaults are not written while the handle is held";
        releaseAt();
        writes += fileStamp(settingsFile) != stamp ? 1 : 0;
        EXPECT_EQ(writes, 1) << "one write when the handle is let go";
        EXPECT_NEAR(c.read(window->effects()), c.to, 1.5);
        EXPECT_EQ(c.read(storedDefaults()), c.read(window->effects())) << "the value let go is stored";
    }
    EXPECT_EQ(window->undoCount(), undoBefore) << "none of these is an undo step";
}

TEST_F(SidePagesTest, ScreenshotsOfTheSixPages)
{
    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/video-editor");
    QDir().mkpath(shots);
    const QString camera = dir.filePath(QStringLiteral("camera.mp4"));
    FixtureVideo spec;
    spec.frames = 60;
    spec.fps = 5;
    ASSERT_TRUE(writeFixtureVideo(camera, spec));
    for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
        auto window = openWindow(theme);
        window->effects().keys.show = true;
        window->rebuildPanel(VideoEditWindow::Keys);
        ASSERT_TRUE(window->attachCamera(camera));
        ASSERT_TRUE(waitUntil([&] { return !window->canvas()->frame().isNull(); }));
        for (int s = VideoEditWindow::Background; s <= VideoEditWindow::Audio; ++s) {
            QWidget* page = show(window.get(), VideoEditWindow::Section(s));
            ASSERT_TRUE(page->isVisible());
            pumpEvents(150);
            const QImage shot = window->grab().toImage();
            EXPECT_TRUE(shot.save(QDir(shots).filePath(QStringLiteral("side-%1-%2.png").arg(s).arg(theme))));
        }
    }
}

} // namespace

// A theme switch rebuilds the page on show at once and every other page as
// it is next shown: each comes up in the theme of now, both ways, whichever
// page was on show at the switch.
TEST_F(SidePagesTest, PagesNotShownDuringAThemeSwitchComeUpInTheNewTheme)
{
    auto window = openWindow();
    const QList<VideoEditWindow::Section> sections = { VideoEditWindow::Background, VideoEditWindow::Cursor,
        VideoEditWindow::Keys, VideoEditWindow::Zoom, VideoEditWindow::Camera, VideoEditWindow::Audio };
    for (const VideoEditWindow::Section onShow :
        { VideoEditWindow::Background, VideoEditWindow::Cursor, VideoEditWindow::Audio }) {
        for (const bool dark : { true, false }) {
            SCOPED_TRACE(
                std::string(dark ? "to dark" : "back to light") + " on page " + std::to_string(onShow));
            show(window.get(), onShow);
            window->setTheme(dark ? ui::Theme::darkTheme() : ui::Theme::light());
            QWidget* shown = window->page(onShow);
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            EXPECT_FALSE(shown->findChildren<QLabel*>().isEmpty()) << "the page on show has its rows at once";
            int toggles = 0;
            for (const VideoEditWindow::Section section : sections) {
                QWidget* page = show(window.get(), section);
                ASSERT_NE(page, nullptr);
                EXPECT_TRUE(page->isVisible()) << int(section);
                EXPECT_FALSE(page->findChildren<QLabel*>().isEmpty()) << int(section);
                for (const ui::ToggleSwitch* toggle : page->findChildren<ui::ToggleSwitch*>()) {
                    EXPECT_EQ(toggle->theme().dark, dark) << int(section);
                    ++toggles;
                }
            }
            EXPECT_GT(toggles, 0);
            EXPECT_EQ(window->backgroundEditor()->theme.dark, dark);
        }
    }
}
