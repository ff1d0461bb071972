// The video editor in every interface language on a real recording with
// system sound and microphone: every side page, the transport and the
// timeline (lane captions, block labels), the export menu and the quality
// card show their texts whole, checked by the clipped-text scan. A zoom block too narrow for its label shows
// a shorter one or none, never a cut one.
#include "EditWindowSupport.h"

#include "support/ClippedTexts.h"
#include "support/InLanguage.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "video/VideoEffects.h"
#include "video/editor/VideoTimeline.h"

#include <QDir>
#include <QFontMetricsF>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace kivrel;
using namespace kivrel::test;
using kivrel::ui::VideoEditWindow;
using kivrel::ui::VideoTimeline;

namespace {

class VideoEditorTextsTest : public EditWindowTest {
protected:
    XTestInput input;
};

} // namespace

TEST_F(VideoEditorTextsTest, EveryPageAndTheTimelineFitTheirTextsInEveryLanguage)
{
    const VideoEditWindow::Section sections[] = { VideoEditWindow::Background, VideoEditWindow::Cursor,
        VideoEditWindow::Keys, VideoEditWindow::Zoom, VideoEditWindow::Camera, VideoEditWindow::Audio };
    for (const QString& code : interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        auto window = std::make_unique<VideoEditWindow>(SettingsConfig {});
        window->move(0, 0);
        window->show();
        QString error;
        ASSERT_TRUE(window->openKivrel(fixture.package, &error)) << error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return window->isVisible() && window->windowHandle()->isExposed(); }));
        window->addZoomSegmentAt(3000);
        for (const VideoEditWindow::Section section : sections) {
            SCOPED_TRACE(int(section));
            window->setSection(section);
            pumpEvents(60);
            EXPECT_TRUE(textsFit(window.get()));
        }
        ASSERT_GE(window->timeline()->trackLanes().size(), 2) << "system sound and microphone lanes";
        EXPECT_TRUE(
            window->grab().save(kivrel::test::languageShotPath(code + QStringLiteral("-video-editor"))));

        // The export menu and the quality card its first entry opens.
        ASSERT_TRUE(input.isValid());
        const QPoint exportAt = window->exportButton()->mapToGlobal(window->exportButton()->rect().center());
        input.click(exportAt);
        ui::MenuPanel* menu = window->exportMenu();
        ASSERT_TRUE(waitUntil([&] { return menu && menu->isVisible(); }));
        EXPECT_TRUE(textsFit(menu)) << "export menu";
        input.click(menu->mapToGlobal(menu->rowRect(0).center()));
        ui::dialogs::DialogCard* card = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (card = ui::dialogs::activeCard(window.get())) != nullptr; }));
        pumpEvents(60);
        EXPECT_TRUE(textsFit(card)) << "quality card";
        EXPECT_TRUE(
            card->grab().save(kivrel::test::languageShotPath(code + QStringLiteral("-video-quality"))));
        input.tapKey(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([&] { return ui::dialogs::activeCard(window.get()) == nullptr; }));
    }
}

// Zoom blocks from wide to a few pixels: the label is "1.5×" where it fits,
// "1.5" where only that fits, else nothing; what is drawn always fits.
TEST(VideoTimelineLabels, NarrowZoomBlocksShortenTheirLabelWhole)
{
    VideoTimeline timeline;
    timeline.resize(900, VideoTimeline::kBaseHeight);
    timeline.setDuration(12000);
    timeline.setVideoWidth(1920);
    QList<video::ZoomSegment> segments;
    // Spans from 2 s down to 60 ms, 1.5× each (1280 of 1920 px shown).
    double start = 0;
    for (const double lengthMs : { 2000.0, 400.0, 250.0, 160.0, 60.0 }) {
        segments.append({ start, start + lengthMs, 0, 0, 1280, 720 });
        start += lengthMs + 500;
    }
    timeline.setZoomSegments(&segments);
    timeline.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&timeline, kHangGuardMs));
    EXPECT_TRUE(textsFit(&timeline));
    QStringList zoomLabels;
    for (const ui::ShownText& text : timeline.shownTexts()) {
        if (text.part == QLatin1String("zoom block"))
            zoomLabels << text.text;
    }
    // The widest shows the whole label; some narrower one its number only;
    // the narrowest none (it is not listed).
    ASSERT_FALSE(zoomLabels.isEmpty());
    EXPECT_EQ(zoomLabels.first(), QStringLiteral("1.5×"));
    EXPECT_TRUE(zoomLabels.contains(QStringLiteral("1.5"))) << zoomLabels.join(u',').toStdString();
    EXPECT_LT(zoomLabels.size(), segments.size());
}
