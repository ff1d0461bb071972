// The controller's text recognition: a pin's text extraction and the
// history's text indexing, with the real engine and the project's models
// over real history folders.

#include "OcrFixtures.h"
#include "OcrServiceDrain.h"

#include "ControllerFixture.h"
#include "app/HistoryOcrBands.h"
#include "devtools/SyntheticCapturer.h"
#include "history/CaptureHistory.h"
#include "history/HistoryQuery.h"
#include "ocr/OcrService.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using kivrel::AppServices;
using kivrel::CaptureHistory;
using kivrel::HistoryQuery;
using kivrel::HistoryRecord;
using kivrel::OcrBand;
using kivrel::ocr::OcrResult;
using kivrel::ocr::OcrService;
using kivrel::ocr::testing::drainOcrService;
using kivrel::test::waitUntil;

namespace {

const QString kModels = QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr");

QImage blankImage()
{
    QImage image(640, 360, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 244));
    return image;
}

// A scrolling capture: 120 numbered lines down a 900 x 5400 page.
QImage tallPage()
{
    QImage image(900, 5400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(kivrel::ocr::fixtures::renderFont("DejaVu Sans", 20));
    p.setPen(Qt::black);
    for (int i = 1; i <= 120; ++i)
        p.drawText(QPoint(40, 30 + (i - 1) * 44), QStringLiteral("Entry %1 of the scrolled page").arg(i));
    return image;
}

class ControllerOcrTest : public kivrel::test::ControllerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ControllerFixture::SetUp());
        OcrService::instance()->setModelRoot(kModels);
        AppServices services = trayless();
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        startController(std::move(services));
    }
    void TearDown() override
    {
        drainOcrService();
        ControllerFixture::TearDown();
    }

    // Adds a screenshot record of the whole image; later records are newer.
    HistoryRecord addImage(const QImage& image)
    {
        QThread::msleep(3);
        HistoryRecord record;
        record.rect = QRectF(0, 0, image.width(), image.height());
        QMutexLocker lock(&kivrel::historyMutex());
        const HistoryRecord added = history().add(record, image, QImage());
        EXPECT_NE(added.id, 0);
        return added;
    }
    HistoryRecord addVideo()
    {
        QThread::msleep(3);
        HistoryRecord record;
        record.kind = QStringLiteral("video");
        record.mediaPath = m_dir.filePath(QStringLiteral("clip.mp4"));
        record.sourceW = 1280;
        record.sourceH = 720;
        QMutexLocker lock(&kivrel::historyMutex());
        const HistoryRecord added = history().addMedia(record, blankImage());
        EXPECT_NE(added.id, 0);
        return added;
    }
    HistoryRecord stored(const QString& uuid) const
    {
        for (const HistoryRecord& r : history().loadAll()) {
            if (r.uuid == uuid)
                return r;
        }
        return {};
    }
    // One indexing step to its end (the write-back included).
    void indexOnce(int timeoutMs = kivrel::test::kHangGuardMs)
    {
        ASSERT_FALSE(m_controller->historyIndexBusy());
        m_controller->indexHistoryNow();
        ASSERT_TRUE(waitUntil([&] { return !m_controller->historyIndexBusy(); }, timeoutMs));
    }
    QStringList states(const QList<HistoryRecord>& records) const
    {
        QStringList out;
        for (const HistoryRecord& r : records)
            out.append(stored(r.uuid).ocrState);
        return out;
    }
};

TEST_F(ControllerOcrTest, IndexesNewestFirstOneRecordAtATime)
{
    const HistoryRecord text = addImage(kivrel::ocr::fixtures::englishParagraph().image);
    const HistoryRecord blank = addImage(blankImage());
    const HistoryRecord video = addVideo();
    const QList<HistoryRecord> all { text, blank, video };

    // Newest first: the video, without any picture to read.
    indexOnce();
    EXPECT_EQ(states(all), (QStringList { {}, {}, QStringLiteral("failed") }));
    // A tick while a record is under way starts no second one.
    m_controller->indexHistoryNow();
    ASSERT_TRUE(m_controller->historyIndexBusy());
    m_controller->indexHistoryNow();
    ASSERT_TRUE(waitUntil([&] { return !m_controller->historyIndexBusy(); }));
    EXPECT_EQ(states(all), (QStringList { {}, QStringLiteral("done"), QStringLiteral("failed") }));
    EXPECT_EQ(stored(blank.uuid).ocrText, QString());
    indexOnce();
    EXPECT_EQ(states(all),
        (QStringList { QStringLiteral("done"), QStringLiteral("done"), QStringLiteral("failed") }));
    const HistoryRecord found = stored(text.uuid);
    EXPECT_TRUE(found.ocrText.contains(QStringLiteral("searchable history"))) << found.ocrText.toStdString();
    EXPECT_TRUE(HistoryQuery::parse(QStringLiteral("searchable")).matches(found));
    EXPECT_FALSE(HistoryQuery::parse(QStringLiteral("searchable")).matches(stored(blank.uuid)));
    // Nothing is left: a tick looks through the history (on a worker) and
    // changes nothing.
    indexOnce();
    EXPECT_EQ(states(all),
        (QStringList { QStringLiteral("done"), QStringLiteral("done"), QStringLiteral("failed") }));
}

// The text is read from the captured pixels: a word under a thick arrow is
// found, and so is what was typed into a text shape (which no reader of the
// captured pixels could see).
TEST_F(ControllerOcrTest, IndexesCapturedPixelsAndTypedTexts)
{
    QImage image(900, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(kivrel::ocr::fixtures::renderFont("DejaVu Sans", 28));
        p.setPen(Qt::black);
        p.drawText(QPoint(40, 80), QStringLiteral("Delivery window QUARTZ opens"));
    }
    HistoryRecord record;
    record.rect = QRectF(0, 0, image.width(), image.height());
    // A 30-px arrow right across the line's words, and a typed note.
    record.annotations = QStringLiteral(
        R"([{"type":"arrow","id":"a1","startX":20,"startY":70,"endX":880,"endY":70,"color":"#FF3B30","thickness":30},)"
        R"({"type":"text","id":"t1","x":60,"y":130,"w":300,"h":40,"text":"  pelican memo ","fontSize":24,"color":"#007AFF"}])");
    HistoryRecord added;
    {
        QMutexLocker lock(&kivrel::historyMutex());
        added = history().add(record, image, QImage());
    }
    ASSERT_NE(added.id, 0);
    indexOnce();
    const HistoryRecord found = stored(added.uuid);
    EXPECT_EQ(found.ocrState, QStringLiteral("done"));
    for (const char* word : { "QUARTZ", "pelican memo" }) {
        EXPECT_TRUE(HistoryQuery::parse(QString::fromLatin1(word)).matches(found))
            << word << " not in: " << found.ocrText.toStdString();
    }
}

TEST_F(ControllerOcrTest, BrokenRecordsFailAndVanishingOnesAreLeftAlone)
{
    const HistoryRecord missing = addImage(blankImage());
    ASSERT_TRUE(QFile::remove(QDir(historyDir()).filePath(missing.imageFile)));
    const HistoryRecord truncated = addImage(kivrel::ocr::fixtures::englishParagraph().image);
    {
        QFile file(QDir(historyDir()).filePath(truncated.imageFile));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 3));
    }
    indexOnce();
    indexOnce();
    EXPECT_EQ(stored(truncated.uuid).ocrState, QStringLiteral("failed"));
    EXPECT_EQ(stored(missing.uuid).ocrState, QStringLiteral("failed"));

    // Removed while its text is being read: nothing comes back.
    const HistoryRecord removed = addImage(kivrel::ocr::fixtures::englishParagraph().image);
    m_controller->indexHistoryNow();
    ASSERT_TRUE(m_controller->historyIndexBusy());
    {
        QMutexLocker lock(&kivrel::historyMutex());
        ASSERT_TRUE(history().remove(removed.id));
    }
    ASSERT_TRUE(waitUntil([&] { return !m_controller->historyIndexBusy(); }));
    EXPECT_TRUE(stored(removed.uuid).uuid.isEmpty());
    EXPECT_EQ(history().loadAll().size(), 2);

    // Edited while its text is being read: the old text is not kept; the
    // record is read again.
    const HistoryRecord edited = addImage(kivrel::ocr::fixtures::englishParagraph().image);
    m_controller->indexHistoryNow();
    ASSERT_TRUE(m_controller->historyIndexBusy());
    {
        QMutexLocker lock(&kivrel::historyMutex());
        ASSERT_TRUE(history().saveEditedByUuid(edited.uuid, blankImage()));
    }
    ASSERT_TRUE(waitUntil([&] { return !m_controller->historyIndexBusy(); }));
    EXPECT_EQ(stored(edited.uuid).ocrState, QString());
    indexOnce();
    EXPECT_EQ(stored(edited.uuid).ocrState, QStringLiteral("done"));
    EXPECT_EQ(stored(edited.uuid).ocrText, QString()); // the blank edit
}

TEST_F(ControllerOcrTest, MissingModelsPauseIndexingWithoutMarkingRecords)
{
    // Models once loaded stay in use for the rest of the process, whatever
    // folder is named later, and an earlier case may have loaded them: this
    // one runs in a process of its own, where nothing has.
    if (!kivrel::test::isRerunChild()) {
        m_controller.reset();
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild({}, &output)) << output.toStdString();
        return;
    }
    const HistoryRecord record = addImage(kivrel::ocr::fixtures::englishParagraph().image);
    QTemporaryDir empty;
    OcrService::instance()->setModelRoot(empty.path());
    indexOnce();
    EXPECT_EQ(stored(record.uuid).ocrState, QString());
    // Paused: the next ticks touch nothing.
    m_controller->indexHistoryNow();
    EXPECT_FALSE(m_controller->historyIndexBusy());
    EXPECT_EQ(stored(record.uuid).ocrState, QString());
    // A model folder resumes it.
    OcrService::instance()->setModelRoot(kModels);
    indexOnce();
    EXPECT_EQ(stored(record.uuid).ocrState, QStringLiteral("done"));
    EXPECT_TRUE(stored(record.uuid).ocrText.contains(QStringLiteral("Kivrel")));
}

TEST_F(ControllerOcrTest, NoIndexingWhileACaptureIsOpenOrTheSettingIsOff)
{
    const HistoryRecord record = addImage(blankImage());
    m_controller->startCapture();
    ASSERT_TRUE(waitUntil([&] { return !m_controller->overlays().isEmpty(); }));
    m_controller->indexHistoryNow();
    EXPECT_FALSE(m_controller->historyIndexBusy());
    m_controller->closeSession();
    ASSERT_TRUE(waitUntil([&] { return m_controller->overlays().isEmpty(); }));

    kivrel::SettingsConfig config = m_store->config();
    config.historyOcrIndex = false;
    m_store->update(config);
    m_controller->indexHistoryNow();
    EXPECT_FALSE(m_controller->historyIndexBusy());
    EXPECT_EQ(stored(record.uuid).ocrState, QString());

    config.historyOcrIndex = true;
    m_store->update(config);
    indexOnce();
    EXPECT_EQ(stored(record.uuid).ocrState, QStringLiteral("done"));
}

// A scrolling capture is read in overlapping bands: every line once, none
// lost to shrinking the whole page into one pass.
TEST_F(ControllerOcrTest, TallRecordsAreReadInBands)
{
    const HistoryRecord record = addImage(tallPage());
    // The page is recognised band after band: on a busy two-core machine
    // that alone can pass a minute.
    indexOnce(4 * kivrel::test::kHangGuardMs);
    const HistoryRecord found = stored(record.uuid);
    ASSERT_EQ(found.ocrState, QStringLiteral("done"));
    const QStringList lines = found.ocrText.split(u'\n');
    int seen = 0;
    for (int i = 1; i <= 120; ++i) {
        const QString entry = QStringLiteral("Entry %1 of").arg(i);
        const int count = int(std::count_if(
            lines.cbegin(), lines.cend(), [&](const QString& line) { return line.startsWith(entry); }));
        EXPECT_LE(count, 1) << entry.toStdString();
        seen += count;
    }
    EXPECT_GE(seen, 114) << found.ocrText.toStdString(); // a few misreadings allowed, no lost bands
}

TEST(HistoryOcrBands, TallImagesAreCutIntoOverlappingBands)
{
    struct Case {
        QSize size;
        int bands;
    };
    const Case cases[] = {
        { QSize(1920, 1080), 1 },
        { QSize(1000, 1500), 1 },
        { QSize(3840, 5000), 1 }, // within one and a half widths
        { QSize(900, 5400), 0 },
        { QSize(20000, 40000), 0 },
        { QSize(0, 100), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        const QList<OcrBand> bands = kivrel::historyOcrBands(c.size);
        if (c.bands < 0) {
            EXPECT_TRUE(bands.isEmpty());
            continue;
        }
        if (c.bands > 0)
            EXPECT_EQ(bands.size(), c.bands);
        else
            EXPECT_GT(bands.size(), 1);
        // Every row is kept by exactly one band, and each band covers what it keeps.
        ASSERT_FALSE(bands.isEmpty());
        EXPECT_EQ(bands.first().keepTop, 0);
        EXPECT_EQ(bands.last().keepBottom, c.size.height());
        for (qsizetype i = 0; i < bands.size(); ++i) {
            const OcrBand& b = bands[i];
            EXPECT_EQ(b.rect.width(), c.size.width());
            EXPECT_LE(b.rect.top(), b.keepTop);
            EXPECT_GE(b.rect.bottom() + 1, b.keepBottom);
            EXPECT_LT(b.keepTop, b.keepBottom);
            if (i > 0) {
                EXPECT_EQ(bands[i - 1].keepBottom, b.keepTop);
                EXPECT_GE(bands[i - 1].rect.bottom() + 1 - b.rect.top(), 100); // overlap
            }
        }
    }
}

TEST_F(ControllerOcrTest, PinTextExtractionScansIntoTextMode)
{
    const QImage image = kivrel::ocr::fixtures::englishParagraph().image;
    kivrel::ui::PinWindow* pin
        = m_controller->pins()->pin(image, QRect(200, 200, image.width(), image.height()));
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pin, kivrel::test::kHangGuardMs));
    // The menu's request travels through the pin manager.
    Q_EMIT pin->extractTextRequested(image);
    EXPECT_TRUE(pin->isTextScanning());
    m_controller->extractTextToClipboard(pin, image); // already scanning: ignored
    ASSERT_TRUE(waitUntil([&] { return !pin->isTextScanning(); }));
    EXPECT_TRUE(pin->isTextMode());
    EXPECT_GE(pin->textLineRect(4).height(), 10);
    QDir().mkpath(QStringLiteral(KIVREL_TEST_ARTIFACTS));
    pin->selectAllText();
    QTest::qWait(1200); // the flash over the lines ends
    EXPECT_TRUE(pin->grab().save(
        QDir(QStringLiteral(KIVREL_TEST_ARTIFACTS)).filePath(QStringLiteral("pin-text-mode.png"))));

    // A pin closed while its text is read hears nothing and breaks nothing.
    kivrel::ui::PinWindow* other
        = m_controller->pins()->pin(image, QRect(300, 300, image.width(), image.height()));
    ASSERT_NE(other, nullptr);
    QPointer<kivrel::ui::PinWindow> guard(other);
    m_controller->extractTextToClipboard(other, image);
    ASSERT_TRUE(other->isTextScanning());
    delete other;
    drainOcrService();
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(pin->isTextMode());
}

} // namespace
