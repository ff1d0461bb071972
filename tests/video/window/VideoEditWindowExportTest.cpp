// Exporting from the video editor window on the test desktop: the export
// menu, the quality dialog and the save panel driven by real input, the
// files read back by ffprobe and Qt's GIF reader, cancelling by Esc, by
// closing and by destroying the window, and targets that must not be
// written: the recording's own files, a missing folder, a full disk.
#include "EditWindowSupport.h"

#include "platform/FileDialogs.h"
#include "platform/VideoReader.h"
#include "support/DeliveredInput.h"
#include "support/EraseFixtures.h"
#include "support/ScreenPixels.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/BusyCard.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "ui/ToggleSwitch.h"
#include "video/VideoExport.h"
#include "video/VideoRenderer.h"
#include "video/window/ExportQualityPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace kivrel;
using namespace kivrel::test;
using kivrel::ui::VideoEditWindow;

namespace {

constexpr double kFrameSec = 1.0 / kFixtureFps;

QByteArray digestOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

struct Probed {
    QString videoCodec;
    QString audioCodec;
    QSize size;
    double videoSeconds = -1;
};

Probed probe(const QString& path)
{
    const ProcessResult run = runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
            QStringLiteral("-of"), QStringLiteral("json"), path });
    Probed probed;
    const QJsonArray streams
        = QJsonDocument::fromJson(run.out).object().value(QStringLiteral("streams")).toArray();
    for (const QJsonValue& value : streams) {
        const QJsonObject stream = value.toObject();
        if (stream.value(QStringLiteral("codec_type")).toString() == QStringLiteral("video")) {
            probed.videoCodec = stream.value(QStringLiteral("codec_name")).toString();
            probed.size = QSize(stream.value(QStringLiteral("width")).toInt(),
                stream.value(QStringLiteral("height")).toInt());
            probed.videoSeconds = stream.value(QStringLiteral("duration")).toString().toDouble();
        } else if (stream.value(QStringLiteral("codec_type")).toString() == QStringLiteral("audio")) {
            probed.audioCodec = stream.value(QStringLiteral("codec_name")).toString();
        }
    }
    return probed;
}

// Files an export leaves beside its target.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.tmp"), QStringLiteral("*.tmp.*") }, QDir::Files);
}

// Brings the widget's window to the front (other tests' windows may share
// the desktop) and gives the centre of the widget.
QPoint centreOf(QWidget* widget)
{
    QWidget* top = widget->window();
    top->raise();
    top->activateWindow();
    waitUntil([top] { return top->isActiveWindow(); }, 5000);
    return widget->mapToGlobal(widget->rect().center());
}

class VideoEditWindowExportTest : public EditWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EditWindowTest::SetUp());
        ASSERT_TRUE(input.isValid());
        ui::dialogs::setFileResponder([this](const platform::FileDialogRequest& request) {
            requests.append(request);
            return std::optional<QList<QString>>(
                answer.isEmpty() ? QList<QString>() : QList<QString> { answer });
        });
    }

    void TearDown() override
    {
        ui::dialogs::setFileResponder({});
        window.reset();
        QThreadPool::globalInstance()->waitForDone(kHangGuardMs);
    }

    // The fixture recording with its input, in a copy of its own (the
    // export must not touch it).
    void openWindow(const QString& filenameFormat = QStringLiteral("Kivrel_{{yyyyMMdd}}_{{HHmmss}}"))
    {
        SettingsConfig config;
        config.theme = QStringLiteral("light");
        config.filenameFormat = filenameFormat;
        window = std::make_unique<VideoEditWindow>(config);
        window->show();
        window->activateWindow();
        source = dir.filePath(QStringLiteral("recording.mp4"));
        if (!QFileInfo::exists(source)) {
            ASSERT_TRUE(QFile::copy(fixture.video, source));
        }
        QString error;
        ASSERT_TRUE(window->open(source, fixture.input, {}, {}, &error)) << error.toStdString();
        ASSERT_TRUE(waitUntil([&] { return window->isActiveWindow(); }));
    }

    // A recording without effects in a new window of `config`, its
    // quality card open.
    void openPlainQualityCard(
        const SettingsConfig& config, ui::dialogs::DialogCard*& card, ui::ExportQualityPanel*& panel)
    {
        window = std::make_unique<VideoEditWindow>(config);
        window->show();
        source = dir.filePath(QStringLiteral("plain.mp4"));
        ASSERT_TRUE(QFile::copy(fixture.video, source));
        ASSERT_TRUE(window->open(source, {}, {}, {}));
        window->showExportConfig(false);
        card = ui::dialogs::activeCard(window.get());
        ASSERT_NE(card, nullptr);
        panel = qobject_cast<ui::ExportQualityPanel*>(card->content());
        ASSERT_NE(panel, nullptr);
    }

    void keep(const video::TimeRanges& ranges)
    {
        video::VideoSegments segments;
        segments.set(ranges);
        window->setSegments(segments);
    }

    // Opens the export menu with the pointer and picks entry `row`.
    void pickExportEntry(int row)
    {
        input.click(centreOf(window->exportButton()));
        ui::MenuPanel* menu = window->exportMenu();
        ASSERT_TRUE(waitUntil([&] { return menu->isVisible(); }));
        input.click(menu->mapToGlobal(menu->rowRect(row).center()));
    }

    // The message card shown over the window, its title and text.
    QString shownMessage() const
    {
        ui::dialogs::DialogCard* card = ui::dialogs::activeCard(window.get());
        return card ? card->titleText() + QLatin1Char('|') + card->messageText() : QString();
    }

    void waitForExportProgress()
    {
        ASSERT_TRUE(window->isExporting());
        ASSERT_TRUE(waitUntil([&] { return window->exportCard() && window->exportCard()->progress() > 0; }));
    }

    XTestInput input;
    std::unique_ptr<VideoEditWindow> window;
    QString source;
    QString answer; // what the save panel answers; empty: cancelled
    QList<platform::FileDialogRequest> requests;
};

// --- The MP4 road: menu, quality dialog, save panel, job, file.

TEST_F(VideoEditWindowExportTest, Mp4ThroughMenuDialogAndSavePanelKeepsTheEditAndTheCanvas)
{
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QDir(movies).removeRecursively();
    ASSERT_NO_FATAL_FAILURE(openWindow(QStringLiteral("Screen {{yyyy}}")));
    const QString base = QStringLiteral("Screen %1").arg(QDate::currentDate().year());
    // The name is taken in the movies folder: the next free one is proposed.
    ASSERT_TRUE(QDir().mkpath(movies));
    ASSERT_TRUE(QFile(QDir(movies).filePath(base + QStringLiteral(".mp4"))).open(QIODevice::WriteOnly));

    keep({ { 0, 2000 }, { 5000, 8000 } });
    window->chooseAspect(int(window->aspectKeys().indexOf(QStringLiteral("1:1"))));
    ASSERT_TRUE(window->effects().sysAudio.on && window->effects().micAudio.on);
    QSignalSpy exported(window.get(), &VideoEditWindow::exported);

    ASSERT_NO_FATAL_FAILURE(pickExportEntry(0));
    ui::dialogs::DialogCard* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = ui::dialogs::activeCard(window.get())) != nullptr; }));
    EXPECT_EQ(card->titleText(), QStringLiteral("视频质量"));
    auto* panel = qobject_cast<ui::ExportQualityPanel*>(card->content());
    ASSERT_NE(panel, nullptr);
    // Zoom, cursor and cuts must be burnt in: every level re-encodes.
    EXPECT_TRUE(panel->hintText().startsWith(QStringLiteral("当前有叠加")));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(panel->levelButton(i), nullptr);
        EXPECT_TRUE(panel->levelButton(i)->text().contains(QStringLiteral("Mbps"))) << i;
    }
    EXPECT_TRUE(panel->levelButton(1)->isChecked()) << "medium, the recommended level, is the first choice";
    EXPECT_EQ(panel->sizeButton(0), nullptr) << "the square canvas already shows the recording at 100 %";
    EXPECT_TRUE(panel->systemRow()->isEnabled());
    EXPECT_TRUE(panel->microphoneRow()->isEnabled());

    ASSERT_TRUE(waitUntil([&] { return panel->levelButton(1)->isVisible(); }));
    pumpEvents(300);
    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/video-editor");
    QDir().mkpath(shots);
    window->grab().save(QDir(shots).filePath(QStringLiteral("export-quality.png")));
    // The level chosen is the one already checked: the next click waits
    // until this one has reached the window, not only until it is checked.
    DeliveredInput delivered;
    window->windowHandle()->installEventFilter(&delivered);
    input.click(centreOf(panel->levelButton(1)));
    ASSERT_TRUE(waitUntil([&] { return delivered.releases > 0; }));
    window->windowHandle()->removeEventFilter(&delivered);
    ASSERT_TRUE(panel->levelButton(1)->isChecked());
    auto* micSwitch = panel->microphoneRow()->findChild<ui::ToggleSwitch*>();
    ASSERT_NE(micSwitch, nullptr);
    input.click(centreOf(micSwitch));
    ASSERT_TRUE(waitUntil([&] { return !panel->includeMicrophone(); }));

    const QString target = dir.filePath(QStringLiteral("out/edited.mp4"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(target).absolutePath()));
    answer = target;
    QWidget* start = nullptr;
    for (ui::dialogs::DialogCard::CardButton* button : card->buttonWidgets()) {
        if (button->button().id == 1)
            start = button;
    }
    ASSERT_NE(start, nullptr);
    const int undoSteps = window->undoCount();
    input.click(centreOf(start));
    ASSERT_TRUE(waitUntil([&] { return !requests.isEmpty(); }));
    const platform::FileDialogRequest& request = requests.last();
    EXPECT_EQ(request.mode, platform::FileDialogRequest::SaveFile);
    EXPECT_EQ(QFileInfo(request.directory).fileName(), base + QStringLiteral("_1.mp4"));
    EXPECT_EQ(QFileInfo(QFileInfo(request.directory).absolutePath()).canonicalFilePath(),
        QFileInfo(movies).canonicalFilePath());
    EXPECT_EQ(request.title, QStringLiteral("导出视频"));

    // The dialog's microphone switch is now the lane's, the system's stays.
    EXPECT_FALSE(window->effects().micAudio.on);
    EXPECT_TRUE(window->effects().sysAudio.on);
    EXPECT_EQ(window->undoCount(), undoSteps + 1) << "the switch is one undo step";

    ASSERT_TRUE(window->isExporting());
    ASSERT_NE(window->exportCard(), nullptr);
    EXPECT_TRUE(window->exportCard()->isVisible());
    EXPECT_EQ(window->exportCard()->text(), QStringLiteral("正在导出…（Esc 取消）"));
    ASSERT_TRUE(waitUntil([&] { return !exported.isEmpty(); }));
    EXPECT_EQ(exported.first().first().toString(), target);
    EXPECT_FALSE(window->isExporting());
    EXPECT_FALSE(window->exportCard()->isVisible());
    EXPECT_TRUE(shownMessage().isEmpty());

    const Probed probed = probe(target);
    EXPECT_EQ(probed.videoCodec, QStringLiteral("h264"));
    EXPECT_EQ(probed.audioCodec, QStringLiteral("aac")) << "the system sound stays";
    EXPECT_NEAR(probed.videoSeconds, 5.0, kFrameSec + 1e-3);
    EXPECT_EQ(probed.size,
        exportCanvasSize(video::VideoRenderer::canvasSize(window->videoSize(), window->effects())));
    EXPECT_EQ(probed.size.width(), probed.size.height()) << "the 1:1 canvas";
    EXPECT_TRUE(leftovers(QFileInfo(target).absolutePath()).isEmpty());
    EXPECT_EQ(digestOf(source), digestOf(fixture.video)) << "the recording is only read";

    window->undo();
    EXPECT_TRUE(window->effects().micAudio.on);
    EXPECT_TRUE(window->effects().sysAudio.on);
    EXPECT_EQ(window->effects().bg.aspectRatio, QStringLiteral("1:1"));
}

// A padded background shrinks the recording inside the canvas: the dialog
// offers the larger size that keeps it at 100 % and chooses it first, the
// estimates follow the chosen size, and the written file has that size with
// the recording's pixels unscaled in it; the canvas size stays one click
// away.
TEST_F(VideoEditWindowExportTest, PaddedCanvasOffersTheSizeThatKeepsTheRecordingAt100Percent)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    keep({ { 0, 1000 } });
    window->effects().bg.type = edit::BackgroundType::Color;
    window->effects().bg.color = QStringLiteral("#336699");
    window->effects().bg.padding = 60;
    window->lookChanged();
    const QSize canvas = video::VideoRenderer::canvasSize(window->videoSize(), window->effects());
    const FullScaleExport full = fullScaleExport(window->videoSize(), window->effects());
    ASSERT_TRUE(full.valid);
    // 1920 x 1080 with 90 pixels of padding: the video is 1600 x 900 in the
    // canvas, 83 %; at 100 % the canvas grows by 1.2 (less a pixel or two).
    EXPECT_EQ(canvas, QSize(1920, 1080));
    EXPECT_EQ(full.size, QSize(2302, 1294));
    QSignalSpy exported(window.get(), &VideoEditWindow::exported);

    ASSERT_NO_FATAL_FAILURE(pickExportEntry(0));
    ui::dialogs::DialogCard* card = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (card = ui::dialogs::activeCard(window.get())) != nullptr; }));
    auto* panel = qobject_cast<ui::ExportQualityPanel*>(card->content());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sizeButton(0), nullptr);
    ASSERT_NE(panel->sizeButton(1), nullptr);
    EXPECT_EQ(panel->sizeButton(0)->text(), QStringLiteral("2302 × 1294 · 录像 100%"));
    EXPECT_EQ(panel->sizeButton(1)->text(), QStringLiteral("1920 × 1080 · 录像 83%"));
    EXPECT_TRUE(panel->sizeButton(0)->isChecked());
    EXPECT_TRUE(panel->keepVideoScale());
    EXPECT_TRUE(panel->levelButton(1)->isChecked());
    const QString fullMedium = panel->levelButton(1)->text();
    ASSERT_TRUE(waitUntil([&] { return panel->sizeButton(1)->isVisible(); }));
    input.click(centreOf(panel->sizeButton(1)));
    ASSERT_TRUE(waitUntil([&] { return panel->sizeButton(1)->isChecked(); }));
    EXPECT_FALSE(panel->keepVideoScale());
    EXPECT_NE(panel->levelButton(1)->text(), fullMedium) << "the estimates follow the size";
    input.click(centreOf(panel->sizeButton(0)));
    ASSERT_TRUE(waitUntil([&] { return panel->sizeButton(0)->isChecked(); }));
    EXPECT_EQ(panel->levelButton(1)->text(), fullMedium);

    const QString target = dir.filePath(QStringLiteral("full.mp4"));
    answer = target;
    for (ui::dialogs::DialogCard::CardButton* button : card->buttonWidgets()) {
        if (button->button().id == 1)
            input.click(centreOf(button));
    }
    ASSERT_TRUE(waitUntil([&] { return !exported.isEmpty(); }, kHangGuardMs));
    EXPECT_TRUE(window->keepsVideoScale());
    EXPECT_EQ(probe(target).size, full.size);

    // The recording's own pixels at their place: its frame put unscaled at
    // the video's corner matches the written frame there, one pixel off
    // does not.
    auto written = platform::createVideoReader(target, nullptr);
    auto recorded = platform::createVideoReader(source, nullptr);
    ASSERT_TRUE(written && recorded);
    const QImage out = written->frameAt(0.5, QSize(-1, -1)).convertToFormat(QImage::Format_RGB32);
    const QImage in = recorded->frameAt(0.5, QSize(-1, -1)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(out.size(), full.size);
    ASSERT_EQ(in.size(), window->videoSize());
    const QPoint corner
        = full.place
              .map(video::VideoRenderer::layout(window->videoSize(), window->effects()).videoRect.topLeft())
              .toPoint();
    EXPECT_EQ(corner, QPoint(192, 108));
    // The rounded corners and the shadow lie at the rectangle's edges.
    const QRect inner(QPoint(40, 40), in.size() - QSize(80, 80));
    const QRect all(QPoint(0, 0), inner.size());
    const double placed = psnr(out.copy(inner.translated(corner)), in.copy(inner), all);
    const double shifted = psnr(out.copy(inner.translated(corner + QPoint(1, 0))), in.copy(inner), all);
    EXPECT_GE(placed, 35.0);
    EXPECT_GE(placed, shifted + 6.0) << placed << " vs " << shifted;

    // The canvas size, chosen in the dialog, is kept for the next export.
    ASSERT_NO_FATAL_FAILURE(pickExportEntry(0));
    ASSERT_TRUE(waitUntil([&] { return (card = ui::dialogs::activeCard(window.get())) != nullptr; }));
    panel = qobject_cast<ui::ExportQualityPanel*>(card->content());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->sizeButton(0)->isChecked()) << "the last choice is kept";
    ASSERT_TRUE(waitUntil([&] { return panel->sizeButton(1)->isVisible(); }));
    input.click(centreOf(panel->sizeButton(1)));
    ASSERT_TRUE(waitUntil([&] { return panel->sizeButton(1)->isChecked(); }));
    answer = dir.filePath(QStringLiteral("canvas.mp4"));
    for (ui::dialogs::DialogCard::CardButton* button : card->buttonWidgets()) {
        if (button->button().id == 1)
            input.click(centreOf(button));
    }
    ASSERT_TRUE(waitUntil([&] { return exported.size() == 2; }, kHangGuardMs));
    EXPECT_FALSE(window->keepsVideoScale());
    EXPECT_EQ(probe(answer).size, canvas);
}

TEST_F(VideoEditWindowExportTest, WithNothingToBurnInTheHighLevelIsTheUntouchedCopy)
{
    ui::dialogs::DialogCard* card = nullptr;
    ui::ExportQualityPanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPlainQualityCard(SettingsConfig(), card, panel));
    EXPECT_TRUE(panel->hintText().startsWith(QStringLiteral("无烧录效果")));
    EXPECT_TRUE(panel->levelButton(2)->text().contains(QStringLiteral("原画直存")));
    EXPECT_FALSE(panel->levelButton(1)->text().contains(QStringLiteral("原画直存")));
    card->click(2);
    EXPECT_FALSE(window->isExporting()) << "a cancelled dialog starts nothing";
    EXPECT_TRUE(requests.isEmpty());
}

// The quality card open over the editor takes a theme handed to the cards
// over its window, as a live switch hands it: the screen shows the card,
// an unchosen level and the sound switches in the new theme, both ways.
TEST_F(VideoEditWindowExportTest, OpenQualityCardFollowsAThemeSwitch)
{
    SettingsConfig config;
    config.theme = QStringLiteral("light");
    ui::dialogs::DialogCard* card = nullptr;
    ui::ExportQualityPanel* panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(openPlainQualityCard(config, card, panel));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kHangGuardMs));
    QAbstractButton* level = nullptr;
    for (int i = 0; i < 3 && !level; ++i) {
        if (!panel->levelButton(i)->isChecked())
            level = panel->levelButton(i);
    }
    ASSERT_NE(level, nullptr);
    const QList<ui::ToggleSwitch*> toggles = panel->findChildren<ui::ToggleSwitch*>();
    ASSERT_FALSE(toggles.isEmpty());
    // The pointer away from the card: no hover fill.
    input.moveTo(window->mapToGlobal(QPoint(4, window->height() - 4)));

    for (const bool dark : { true, false }) {
        SCOPED_TRACE(dark ? "to dark" : "back to light");
        const ui::Theme theme = dark ? ui::Theme::darkTheme() : ui::Theme::light();
        window->setTheme(theme);
        ui::dialogs::setSheetTheme(window.get(), theme);
        for (const ui::ToggleSwitch* toggle : toggles)
            EXPECT_EQ(toggle->theme().dark, dark);
        // The card's top margin and the level's corner inside its rounding.
        const struct {
            QWidget* widget;
            QPoint at;
            QColor want;
        } points[] = { { card, QPoint(card->width() / 2, 8), theme.surface },
            { level, QPoint(14, level->height() / 2), theme.controlFill } };
        for (const auto& point : points) {
            QColor shown;
            EXPECT_TRUE(waitUntil([&] {
                window->raise();
                shown = kivrel::test::screenPixel(point.widget->mapToGlobal(point.at));
                return kivrel::test::nearColour(shown, point.want, 12);
            })) << point.widget->objectName().toStdString()
                << " shows " << shown.name().toStdString() << ", want " << point.want.name().toStdString();
        }
    }
    card->click(2);
}

// --- GIF and share entries.

TEST_F(VideoEditWindowExportTest, GifAndShareEntriesGoTheSameRoad)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    keep({ { 1000, 2500 } });
    QSignalSpy exported(window.get(), &VideoEditWindow::exported);
    QSignalSpy shared(window.get(), &VideoEditWindow::shareFileRequested);

    // GIF: no quality dialog, straight to the save panel.
    const QString gif = dir.filePath(QStringLiteral("clip.gif"));
    answer = gif;
    ASSERT_NO_FATAL_FAILURE(pickExportEntry(1));
    ASSERT_TRUE(waitUntil([&] { return !requests.isEmpty(); }));
    EXPECT_EQ(requests.last().title, QStringLiteral("导出 GIF"));
    EXPECT_TRUE(requests.last().directory.endsWith(QStringLiteral(".gif")));
    ASSERT_TRUE(waitUntil([&] { return !exported.isEmpty(); }));
    EXPECT_EQ(exported.takeFirst().first().toString(), gif);
    QImageReader reader(gif);
    ASSERT_TRUE(reader.canRead()) << reader.errorString().toStdString();
    const int declared = reader.imageCount();
    int frames = 0;
    int playedMs = 0;
    QSize size;
    while (reader.canRead()) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        size = frame.size();
        ++frames;
        playedMs += reader.nextImageDelay();
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(frames, declared);
    EXPECT_LE(size.width(), 800);
    EXPECT_NEAR(playedMs, 1500, 1500.0 / frames + 10) << frames << " frames";

    // Share: a cancelled save panel forgets the share, so the next export
    // is a plain one again.
    answer.clear();
    const int asked = int(requests.size());
    ASSERT_NO_FATAL_FAILURE(pickExportEntry(2));
    ASSERT_TRUE(waitUntil([&] { return requests.size() > asked; }));
    EXPECT_EQ(requests.last().title, QStringLiteral("导出视频"));
    EXPECT_FALSE(window->isSaveDialogOpen());
    EXPECT_FALSE(window->sharesAfterExport());

    const QString share = dir.filePath(QStringLiteral("share.mp4"));
    answer = share;
    ASSERT_NO_FATAL_FAILURE(pickExportEntry(2));
    ASSERT_TRUE(waitUntil([&] { return !shared.isEmpty(); }));
    EXPECT_EQ(shared.first().first().toString(), share);
    EXPECT_TRUE(exported.isEmpty());
    EXPECT_EQ(probe(share).videoCodec, QStringLiteral("h264"));

    const QString plain = dir.filePath(QStringLiteral("plain.gif"));
    answer = plain;
    window->startExport(true);
    ASSERT_TRUE(waitUntil([&] { return !exported.isEmpty(); }));
    EXPECT_EQ(exported.first().first().toString(), plain);
    EXPECT_EQ(shared.size(), 1);
}

// --- Stopping a running export.

TEST_F(VideoEditWindowExportTest, EscCloseAndDestroyStopTheJobWithoutFileOrMessage)
{
    enum class Stop { Esc, Close, Destroy };
    const struct {
        const char* name;
        Stop stop;
    } cases[] = { { "Esc", Stop::Esc }, { "close", Stop::Close }, { "destroy", Stop::Destroy } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openWindow());
        QSignalSpy exported(window.get(), &VideoEditWindow::exported);
        const QString target
            = dir.filePath(QStringLiteral("stopped-%1.mp4").arg(QString::fromLatin1(c.name)));
        window->exportWithOptions(false, ExportQuality::High, true, true, target);
        ASSERT_NO_FATAL_FAILURE(waitForExportProgress());

        // Meanwhile every export entry does nothing.
        const int asked = int(requests.size());
        answer = dir.filePath(QStringLiteral("second.gif"));
        window->startExport(false);
        window->startExport(true);
        window->startShareExport();
        window->exportWithOptions(true, ExportQuality::High, true, true, answer);
        EXPECT_EQ(ui::dialogs::openDialogCount(), 0);
        EXPECT_EQ(requests.size(), asked);
        EXPECT_FALSE(window->sharesAfterExport());

        switch (c.stop) {
        case Stop::Esc:
            // A real key press on the window while its progress card shows.
            ASSERT_TRUE(window->exportCard()->isVisible());
            window->raise();
            window->activateWindow();
            ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
            ASSERT_TRUE(input.tapKey(QStringLiteral("Escape")));
            ASSERT_TRUE(waitUntil([&] { return !window->isExporting(); }));
            EXPECT_FALSE(window->exportCard()->isVisible());
            break;
        case Stop::Close:
            window->close();
            ASSERT_TRUE(waitUntil([&] { return !window->isExporting(); }));
            break;
        case Stop::Destroy:
            window.reset();
            break;
        }
        // The job gave up at its next progress step: the pool runs dry
        // although the export had most of its frames ahead of it.
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(kHangGuardMs));
        pumpEvents(50);
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(QFileInfo::exists(answer));
        EXPECT_TRUE(leftovers(dir.path()).isEmpty());
        EXPECT_EQ(ui::dialogs::openDialogCount(), 0) << "a cancelled export says nothing";
        if (window) {
            EXPECT_TRUE(exported.isEmpty());
            EXPECT_TRUE(shownMessage().isEmpty());
        }
        window.reset();
    }
}

// --- Targets: the recording's own files, an existing file, a missing
// folder, a full disk.

TEST_F(VideoEditWindowExportTest, OwnFilesAreRefusedOthersReplacedAndFailuresToldKeepingTheOldFile)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    keep({ { 0, 1000 } });
    const QByteArray sourceDigest = digestOf(source);

    // A small file system that the export cannot fit in.
    const QString full = dir.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(full));
    const ProcessResult mounted = runProgram(QStringLiteral("mount"),
        { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=128k"),
            QStringLiteral("tmpfs"), full });
    if (mounted.exitCode != 0)
        GTEST_SKIP() << "cannot mount a small file system: " << mounted.err.toStdString();
    struct Unmount {
        QString path;
        ~Unmount() { runProgram(QStringLiteral("umount"), { path }); }
    } unmount { full };
    const QByteArray oldBytes(112 * 1024, 'k');
    const auto writeOld = [&](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(oldBytes) == oldBytes.size();
    };

    const QString link = dir.filePath(QStringLiteral("link.mp4"));
    ASSERT_TRUE(QFile::link(source, link));
    const QString other = dir.filePath(QStringLiteral("other.mp4"));
    ASSERT_TRUE(writeOld(other));
    const QString onFull = QDir(full).filePath(QStringLiteral("kept.mp4"));
    ASSERT_TRUE(writeOld(onFull));

    const struct {
        const char* name;
        QString target;
        bool ok;
        const char* message; // the start of the text shown
        bool oldKept; // the bytes there before are still there
    } cases[] = {
        { "the recording", source, false, "不能导出到正在编辑的录像文件上", false },
        { "a link to it", link, false, "不能导出到正在编辑的录像文件上", false },
        { "another file, replaced", other, true, "", false },
        { "a full disk", onFull, false, "", true },
        // exportVideo's own words.
        { "a missing folder", dir.filePath(QStringLiteral("none/out.mp4")), false, "", false },
    };
    QSignalSpy exported(window.get(), &VideoEditWindow::exported);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exported.clear();
        window->exportWithOptions(false, ExportQuality::Low, true, true, c.target);
        ASSERT_TRUE(waitUntil([&] { return !window->isExporting(); }));
        if (c.ok) {
            ASSERT_TRUE(waitUntil([&] { return !exported.isEmpty(); }));
            EXPECT_EQ(probe(c.target).videoCodec, QStringLiteral("h264"));
            EXPECT_TRUE(shownMessage().isEmpty());
        } else {
            ASSERT_TRUE(waitUntil([&] { return !shownMessage().isEmpty(); }))
                << exported.size() << " exported; " << ui::dialogs::openDialogCount() << " cards; "
                << QFileInfo(c.target).size() << " bytes there";
            EXPECT_TRUE(exported.isEmpty());
            const QString text = ui::dialogs::activeCard(window.get())->messageText();
            EXPECT_EQ(ui::dialogs::activeCard(window.get())->titleText(), QStringLiteral("导出失败"));
            EXPECT_FALSE(text.isEmpty());
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.message))) << text.toStdString();
            ui::dialogs::DialogCard* card = ui::dialogs::activeCard(window.get());
            card->done(card->cancelResult());
            ASSERT_TRUE(waitUntil([&] { return ui::dialogs::activeCard(window.get()) == nullptr; }));
        }
        if (c.oldKept) {
            EXPECT_EQ(digestOf(c.target), QCryptographicHash::hash(oldBytes, QCryptographicHash::Sha256));
        }
        EXPECT_TRUE(leftovers(QFileInfo(c.target).absolutePath()).isEmpty());
        EXPECT_EQ(digestOf(source), sourceDigest);
    }

    // The synchronous export refuses the recording too.
    QString error;
    EXPECT_FALSE(window->exportTo(link, false, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("不能导出到正在编辑的录像文件上")));
    EXPECT_EQ(digestOf(source), sourceDigest);
}

} // namespace
