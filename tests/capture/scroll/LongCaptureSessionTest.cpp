// Scrolling captures of synthetic pages with known offsets: the composed
// image is compared with the page rows it must show.

#include "capture/scroll/LongCaptureSession.h"
#include "capture/scroll/ScrollFixture.h"
#include "capture/scroll/ScrollStitcher.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <random>
#include <vector>

using kivrel::LongCaptureSession;
using namespace kivrel::test;

namespace {

struct Sequence {
    const char* name;
    PageKind kind;
    std::vector<int> offsets; // page row at the selection's top, per frame
};

// Scroll steps as a wheel and a trackpad give them: small, large, uneven.
const std::vector<int> kDownSteps
    = { 0, 40, 100, 190, 191, 271, 391, 541, 651, 711, 714, 774, 864, 994, 1154, 1294 };

class GroundTruthTest : public testing::TestWithParam<Sequence> { };

} // namespace

TEST_P(GroundTruthTest, ComposedImageEqualsThePage)
{
    const Sequence& seq = GetParam();
    FrameLayout layout;
    const QImage page = makePage(seq.kind, layout.selection.width(), 2000, 7);
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(makeFrame(page, seq.offsets.front(), layout), layout.selection));
    int exact = 0;
    for (std::size_t i = 1; i < seq.offsets.size(); ++i) {
        session.addFrame(makeFrame(page, seq.offsets[i], layout));
        const auto& record = session.frames().back();
        EXPECT_TRUE(record.accepted) << "frame " << i;
        exact += record.accepted ? 1 : 0;
    }
    const QImage composed = session.compose();
    const QImage truth = pageRows(page, seq.offsets.front(), seq.offsets.back() + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    const ImageDiff diff = compareImages(composed, truth);
    EXPECT_EQ(diff.differingPixels, 0) << "mean " << diff.mean << " largest " << diff.largest;
    EXPECT_EQ(session.filledRows(), 0);
    RecordProperty("accepted", exact);
}

INSTANTIATE_TEST_SUITE_P(Pages, GroundTruthTest,
    testing::Values(Sequence { "Text", PageKind::Text, kDownSteps },
        Sequence { "List", PageKind::List, kDownSteps }, Sequence { "Photo", PageKind::Photo, kDownSteps }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Runs a capture over the offsets and returns the composed image.
QImage capture(LongCaptureSession& session, const QImage& page, const std::vector<double>& offsets,
    const FrameLayout& layout, std::vector<bool>* accepted = nullptr)
{
    if (!session.begin(makeFrame(page, offsets.front(), layout), layout.selection))
        return {};
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        session.addFrame(makeFrame(page, offsets[i], layout));
        if (accepted)
            accepted->push_back(session.frames().back().accepted);
    }
    return session.compose();
}

std::vector<double> asOffsets(std::initializer_list<double> list)
{
    return std::vector<double>(list);
}

} // namespace

TEST(LongCaptureGroundTruth, FixedHeaderIsStitchedOnce)
{
    // A light tool bar and a dark title bar full of text, over a text page.
    for (const bool dark : { false, true }) {
        FrameLayout layout;
        layout.header = makeFixedBar(600, dark ? 60 : 32, 21, dark);
        const QImage page = makePage(PageKind::Text, 600, 2000, 23);
        const std::vector<double> offsets = asOffsets({ 0, 60, 130, 210, 300, 380, 450, 520 });
        LongCaptureSession session;
        std::vector<bool> accepted;
        const QImage composed = capture(session, page, offsets, layout, &accepted);
        EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 7) << dark;

        // The header once at the top, then the page.
        QImage truth = pageRows(page, 0, 520 + layout.selection.height());
        const QImage header = layout.header.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < header.height(); ++y)
            std::copy_n(header.constScanLine(y), header.bytesPerLine(), truth.scanLine(y));
        ASSERT_EQ(composed.size(), truth.size());
        // Strips that overlap the canvas by a few rows, mostly blank, match a
        // row away as well as at the frame's offset; they must keep the
        // frame's offset, or their new rows come out a row off.
        EXPECT_EQ(compareImages(composed, truth).differingPixels, 0) << dark;
    }
}

TEST(LongCaptureGroundTruth, FixedFooterNeverMisplacesRows)
{
    // A fixed footer has no counterpart in the page: the stitcher may fail to
    // place frames under it, but every row it adds lies at its true offset.
    for (const PageKind kind : { PageKind::Text }) {
        FrameLayout layout;
        layout.footer = makeFixedBar(600, 24, 22, true);
        const QImage page = makePage(kind, 600, 2000, 23);
        scroll::Stitcher stitcher;
        const auto selected = [&](double offset) {
            return makeFrame(page, offset, layout)
                .copy(layout.selection)
                .convertToFormat(QImage::Format_RGBA8888);
        };
        const QImage first = selected(0);
        ASSERT_GT(stitcher.Init(first.constBits(), 600, 500, 0, 0, 600, 500), 0);
        int placed = 0;
        for (const double offset : { 60, 130, 210, 300, 380, 450, 520 }) {
            const QImage frame = selected(offset);
            const scroll::FrameResult r = stitcher.AddFrame(frame.constBits());
            if (r.status == 1) {
                EXPECT_EQ(r.delta, offset);
                ++placed;
            }
        }
        EXPECT_GE(placed, 3);
    }
}

TEST(LongCaptureGroundTruth, MovingCursorChangesOnlyItsOwnPixels)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::List, 600, 2000, 31);
    LongCaptureSession session;
    std::vector<double> offsets;
    for (int i = 0; i < 12; ++i)
        offsets.push_back(i * 75.0);
    ASSERT_TRUE(session.begin(makeFrame(page, 0, layout), layout.selection));
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        // The pointer wanders over the selection, mostly over new rows.
        layout.cursor = layout.selection.topLeft() + QPoint(40 + 37 * int(i), 60 + 33 * int(i));
        session.addFrame(makeFrame(page, offsets[i], layout));
        EXPECT_TRUE(session.frames().back().accepted) << i;
    }
    const QImage composed = session.compose();
    const QImage truth = pageRows(page, 0, int(offsets.back()) + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    // At most the pointer's own pixels (13 x 21) of each frame differ.
    const ImageDiff diff = compareImages(composed, truth);
    EXPECT_LE(diff.differingPixels, 13 * 21 * 11);
}

TEST(LongCaptureGroundTruth, ScrollingBackUpCutsTheBottomAtTheView)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Text, 600, 2000, 41);
    LongCaptureSession session;
    std::vector<bool> accepted;
    const QImage composed
        = capture(session, page, asOffsets({ 0, 100, 200, 300, 400, 500, 450, 400 }), layout, &accepted);
    EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 7);
    EXPECT_EQ(session.frames().back().trimmedRows, 100);
    const QImage truth = pageRows(page, 0, 400 + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    EXPECT_EQ(compareImages(composed, truth).differingPixels, 0);
}

TEST(LongCaptureGroundTruth, ScrollingUpGrowsAboveTheFirstFrame)
{
    // Scrolling up from where the capture began keeps every row passed: the
    // view is followed back up only over rows added below the first frame.
    struct Case {
        const char* name;
        std::initializer_list<double> offsets;
        int top; // canvas top
        int first; // page rows of the result
        int end;
    };
    for (const Case c : { Case { "up", { 1200, 1120, 1040 }, -160, 1040, 1700 },
             Case { "down, then up past the start", { 400, 500, 600, 500, 400, 300 }, -100, 300, 900 } }) {
        FrameLayout layout;
        const QImage page = makePage(PageKind::List, 600, 2000, 42);
        LongCaptureSession session;
        std::vector<bool> accepted;
        const QImage composed = capture(session, page, asOffsets(c.offsets), layout, &accepted);
        EXPECT_EQ(std::count(accepted.begin(), accepted.end(), false), 0) << c.name;
        EXPECT_EQ(session.canvasTop(), c.top) << c.name;
        const QImage truth = pageRows(page, c.first, c.end);
        ASSERT_EQ(composed.size(), truth.size()) << c.name;
        EXPECT_EQ(compareImages(composed, truth).differingPixels, 0) << c.name;
    }
}

TEST(LongCaptureGroundTruth, FrameWithoutOverlapIsRejected)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Photo, 600, 3000, 51);
    LongCaptureSession session;
    std::vector<bool> accepted;
    const QImage composed = capture(session, page, asOffsets({ 0, 100, 100 + 500 + 300 }), layout, &accepted);
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_TRUE(accepted[0]);
    EXPECT_FALSE(accepted[1]);
    EXPECT_EQ(session.frames().back().mae, -1.0);
    EXPECT_EQ(session.frameCount(), 2);
    const QImage truth = pageRows(page, 0, 600);
    ASSERT_EQ(composed.size(), truth.size());
    EXPECT_EQ(compareImages(composed, truth).differingPixels, 0);
}

TEST(LongCaptureGroundTruth, SubRowShiftsStayCloseToThePage)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Photo, 600, 2000, 61);
    LongCaptureSession session;
    std::vector<bool> accepted;
    const std::vector<double> offsets = asOffsets({ 0, 70.5, 140, 210.5, 281, 350.5, 421, 490.5, 560 });
    const QImage composed = capture(session, page, offsets, layout, &accepted);
    EXPECT_EQ(std::count(accepted.begin(), accepted.end(), true), 8);
    // Half-row frames may end the canvas a row short or long.
    const int truthRows = 560 + layout.selection.height();
    ASSERT_NEAR(composed.height(), truthRows, 1);
    const int rows = std::min(composed.height(), truthRows);
    const QImage truth = pageRows(page, 0, rows);
    // Rows from half-row frames are resampled back onto whole rows: they
    // stay within a few levels of the page (its grain is 9 levels).
    const ImageDiff diff = compareImages(composed.copy(0, 0, composed.width(), rows), truth);
    EXPECT_LE(diff.mean, 3.0);
    std::printf("sub-row sequence: mean difference %.2f, largest %d\n", diff.mean, diff.largest);
}

TEST(LongCaptureGroundTruth, RepeatingRowsKeepTheirPattern)
{
    // Unique text above and below 1000 rows of one repeated 40-row pattern.
    // How often the pattern repeats cannot be seen from the frames; the
    // result may hold fewer repetitions, but every row is right.
    FrameLayout layout;
    QImage page = makePage(PageKind::Text, 600, 2400, 71);
    for (int y = 440; y < 1440; ++y)
        std::copy_n(page.constScanLine(400 + (y - 400) % 40), page.bytesPerLine(), page.scanLine(y));
    std::vector<double> offsets;
    for (int offset = 0; offset <= 1800; offset += 70)
        offsets.push_back(offset);
    LongCaptureSession session;
    const QImage composed = capture(session, page, offsets, layout);
    const int truthRows = int(offsets.back()) + layout.selection.height();
    const int removed = truthRows - composed.height();
    ASSERT_GE(removed, 0);
    ASSERT_EQ(removed % 40, 0) << removed;
    ASSERT_LT(removed, 1000);
    QImage truth = pageRows(page, 0, composed.height());
    for (int y = 440; y < composed.height(); ++y)
        std::copy_n(page.constScanLine(y + removed), page.bytesPerLine(), truth.scanLine(y));
    // Strips inside the pattern may take a neighbouring offset that matches
    // as well; rows at segment joins then repeat or skip a row (at most 4%).
    int wrongRows = 0;
    for (int y = 0; y < truth.height(); ++y) {
        if (compareImages(composed.copy(0, y, 600, 1), truth.copy(0, y, 600, 1)).differingPixels)
            ++wrongRows;
    }
    EXPECT_LE(wrongRows, truth.height() / 25) << "removed " << removed;
    std::printf("repeating rows: %d of %d rows wrong, %d removed\n", wrongRows, int(truth.height()), removed);
}

TEST(LongCaptureSession, SelectionOf8By16PhysicalPixelsIsTheSmallest)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::gray);
    struct Case {
        QRectF selection;
        bool begins;
    };
    for (const Case c : { Case { QRectF(0, 0, 8, 16), true }, Case { QRectF(0, 0, 7, 16), false },
             Case { QRectF(0, 0, 8, 15), false }, Case { QRectF(95, 0, 20, 20), false },
             Case { QRectF(0, 0, 0, 20), false } }) {
        LongCaptureSession session;
        EXPECT_EQ(session.begin(image, c.selection), c.begins)
            << c.selection.width() << "x" << c.selection.height();
        EXPECT_EQ(session.isActive(), c.begins);
        if (!c.begins) {
            EXPECT_EQ(session.selectionSize(), QSize(-1, -1));
            EXPECT_TRUE(session.compose().isNull());
        }
    }
    LongCaptureSession session;
    EXPECT_FALSE(session.begin(QImage(), QRectF(0, 0, 50, 50)));
}

TEST(LongCaptureSession, LogicalSelectionIsScaledAndClipped)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(2.0);
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(image, QRectF(10.25, 20, 100, 50)));
    EXPECT_EQ(session.selectionSize(), QSize(200, 100));
    EXPECT_EQ(session.devicePixelRatio(), 2.0);
    ASSERT_TRUE(session.begin(image, QRectF(150, 100, 100, 100))); // reaches beyond the image
    EXPECT_EQ(session.selectionSize(), QSize(100, 100));
}

TEST(LongCaptureSession, ComposeRightAfterBeginIsTheSelection)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::List, 600, 1000, 81);
    QImage first = makeFrame(page, 0, layout);
    first.setDevicePixelRatio(1.5);
    const QRectF logical(layout.selection.x() / 1.5, layout.selection.y() / 1.5,
        layout.selection.width() / 1.5, layout.selection.height() / 1.5);
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(first, logical));
    ASSERT_EQ(session.selectionSize(), layout.selection.size());
    const QImage composed = session.compose();
    EXPECT_EQ(composed.devicePixelRatio(), 1.5);
    EXPECT_EQ(composed.format(), QImage::Format_ARGB32);
    EXPECT_EQ(compareImages(composed, pageRows(page, 0, 500)).differingPixels, 0);
    EXPECT_EQ(session.filledRows(), 0);
    EXPECT_EQ(session.frameCount(), 0);
    EXPECT_EQ(session.canvasRows(), 500);
}

TEST(LongCaptureSession, FramesOfAnyPixelFormatGiveTheSameResult)
{
    // Opaque 32-bit captures are read where they lie, other formats through a
    // converted copy of the selection: every frame must land alike and the
    // composed pixels must be the same.
    FrameLayout layout;
    const QImage page = makePage(PageKind::Text, 600, 1400, 82);
    const std::vector<int> offsets = { 0, 90, 180, 280, 200 };
    const auto run = [&](const std::function<QImage(const QImage&)>& asFormat,
                         QList<LongCaptureSession::FrameRecord>* records) {
        LongCaptureSession session;
        if (!session.begin(asFormat(makeFrame(page, offsets[0], layout)), layout.selection))
            return QImage();
        for (std::size_t i = 1; i < offsets.size(); ++i)
            session.addFrame(asFormat(makeFrame(page, offsets[i], layout)));
        *records = session.frames();
        return session.compose();
    };
    QList<LongCaptureSession::FrameRecord> reference;
    const QImage expected
        = run([](const QImage& frame) { return frame.convertToFormat(QImage::Format_RGB888); }, &reference);
    ASSERT_EQ(expected.height(), 780);
    ASSERT_EQ(reference.size(), 4);
    for (const QImage::Format format :
        { QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
            QImage::Format_RGBA8888, QImage::Format_RGBX8888, QImage::Format_BGR888 }) {
        QList<LongCaptureSession::FrameRecord> records;
        const QImage composed
            = run([format](const QImage& frame) { return frame.convertToFormat(format); }, &records);
        EXPECT_EQ(compareImages(composed, expected).differingPixels, 0) << format;
        ASSERT_EQ(records.size(), reference.size()) << format;
        for (qsizetype i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].accepted, reference[i].accepted) << format << " frame " << i;
            EXPECT_EQ(records[i].rowsAdded, reference[i].rowsAdded) << format << " frame " << i;
            EXPECT_EQ(records[i].trimmedRows, reference[i].trimmedRows) << format << " frame " << i;
            EXPECT_EQ(records[i].mae, reference[i].mae) << format << " frame " << i;
        }
    }

    // Translucent pixels keep the colours the conversion gives them: a
    // premultiplied capture is stored unpremultiplied, as ARGB32 holds it.
    const auto translucent = [](const QImage& frame) {
        QImage image = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 100; x < 160; ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 99);
        }
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QList<LongCaptureSession::FrameRecord> premultipliedRecords;
    const QImage premultiplied = run(translucent, &premultipliedRecords);
    QList<LongCaptureSession::FrameRecord> straightRecords;
    const QImage straight
        = run([&](const QImage& frame) { return translucent(frame).convertToFormat(QImage::Format_ARGB32); },
            &straightRecords);
    ASSERT_FALSE(straight.isNull());
    EXPECT_EQ(premultiplied, straight);
    EXPECT_EQ(qAlpha(straight.pixel(100 - layout.selection.x(), 0)), 99);
    EXPECT_EQ(premultipliedRecords.size(), straightRecords.size());
}

TEST(LongCaptureSession, CallerReusingItsFrameImageChangesNothingStitched)
{
    // Long steps hand in frames whose rows are mostly new, the kind the
    // session may keep rather than copy. The caller draws every capture into
    // one image it reuses, then scribbles over it: what was stitched stays
    // the page, whole frames and selections alike.
    const QImage page = makePage(PageKind::Text, 600, 3000, 83);
    const std::vector<int> offsets = { 0, 350, 700, 1050, 1400, 1750 };
    for (const bool regionFrames : { false, true }) {
        FrameLayout layout;
        LongCaptureSession session;
        ASSERT_TRUE(session.begin(makeFrame(page, offsets.front(), layout), layout.selection));
        QImage reused(regionFrames ? layout.selection.size() : layout.frameSize, QImage::Format_RGB32);
        const auto drawInto = [&](const QImage& frame) {
            QPainter painter(&reused);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), regionFrames ? frame.copy(layout.selection) : frame);
        };
        for (std::size_t i = 1; i < offsets.size(); ++i) {
            drawInto(makeFrame(page, offsets[i], layout));
            if (regionFrames)
                session.addRegionFrame(reused);
            else
                session.addFrame(reused);
            EXPECT_TRUE(session.frames().back().accepted) << regionFrames << " frame " << i;
        }
        reused.fill(Qt::red);
        const QImage composed = session.compose();
        const QImage truth = pageRows(page, 0, offsets.back() + layout.selection.height());
        ASSERT_EQ(composed.size(), truth.size()) << regionFrames;
        EXPECT_EQ(compareImages(composed, truth).differingPixels, 0) << regionFrames;
    }
}

TEST(LongCaptureSession, RowsLargerThanTheNextStoreBlockLandWhole)
{
    // A wide selection scrolled by just under half its height: every frame's
    // new rows are copied, and each copy (2.3 MB) outgrows the store block
    // made ready for it.
    FrameLayout layout;
    layout.frameSize = QSize(2480, 560);
    layout.selection = QRect(40, 30, 2400, 500);
    const QImage page = makePage(PageKind::Text, 2400, 2500, 84);
    const std::vector<int> offsets = { 0, 240, 480, 720, 960, 1200, 1440 };
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(makeFrame(page, offsets.front(), layout), layout.selection));
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        session.addFrame(makeFrame(page, offsets[i], layout));
        ASSERT_TRUE(session.frames().back().accepted) << "frame " << i;
        EXPECT_EQ(session.frames().back().rowsAdded, 240) << "frame " << i;
    }
    const QImage composed = session.compose();
    const QImage truth = pageRows(page, 0, offsets.back() + layout.selection.height());
    ASSERT_EQ(composed.size(), truth.size());
    EXPECT_EQ(compareImages(composed, truth).differingPixels, 0);
}

TEST(LongCaptureSession, UnsuitableFramesLeaveNoRecord)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Text, 600, 1400, 83);
    LongCaptureSession session;
    session.addFrame(makeFrame(page, 0, layout)); // not begun
    EXPECT_EQ(session.frameCount(), 0);
    ASSERT_TRUE(session.begin(makeFrame(page, 0, layout), layout.selection));
    session.addFrame(QImage());
    session.addFrame(makeFrame(page, 50, layout).copy(0, 0, 999, 700));
    EXPECT_EQ(session.frameCount(), 0);

    session.addFrame(makeFrame(page, 0, layout)); // identical
    ASSERT_EQ(session.frameCount(), 1);
    EXPECT_TRUE(session.frames()[0].accepted);
    EXPECT_EQ(session.frames()[0].rowsAdded, 0);
    EXPECT_EQ(session.frames()[0].mae, 0.0);
    EXPECT_EQ(session.frames()[0].canvasRows, 500);
}

TEST(LongCaptureSession, SelectionLowerThan192RowsNeverPlacesAFrame)
{
    const QImage page = makePage(PageKind::Text, 600, 1400, 84);
    for (const int height : { 191, 192 }) {
        FrameLayout layout;
        layout.selection.setHeight(height);
        LongCaptureSession session;
        ASSERT_TRUE(session.begin(makeFrame(page, 0, layout), layout.selection));
        for (const int offset : { 40, 80, 120 })
            session.addFrame(makeFrame(page, offset, layout));
        ASSERT_EQ(session.frameCount(), 3);
        for (const auto& record : session.frames())
            EXPECT_EQ(record.accepted, height == 192) << height;
        EXPECT_EQ(session.compose().height(), height == 192 ? 120 + height : height);
    }
}

TEST(LongCaptureSession, ResetReturnsToAFreshState)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Text, 600, 1400, 85);
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(makeFrame(page, 0, layout), layout.selection));
    session.addFrame(makeFrame(page, 100, layout));
    session.compose();
    session.reset();
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(session.canvasRows(), 0);
    EXPECT_EQ(session.canvasTop(), 0);
    EXPECT_EQ(session.selectionSize(), QSize(-1, -1));
    EXPECT_EQ(session.frameCount(), 0);
    EXPECT_EQ(session.filledRows(), 0);
    EXPECT_TRUE(session.compose().isNull());
}

TEST(LongCaptureSessionLimit, StopsAtTheBoundAndComposesUpToIt)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Text, 600, 2000, 91);
    LongCaptureSession session;
    session.setComposedByteBudget(std::int64_t(600) * 4 * 900);
    ASSERT_TRUE(session.begin(makeFrame(page, 0, layout), layout.selection));
    EXPECT_EQ(session.maxComposedRows(), 900);
    for (int offset = 100; offset <= 600; offset += 100)
        session.addFrame(makeFrame(page, offset, layout));
    EXPECT_TRUE(session.limitReached());
    EXPECT_EQ(session.frameCount(), 5); // the frame past the bound ends it
    EXPECT_TRUE(session.errorString().isEmpty());
    const QImage composed = session.compose();
    ASSERT_EQ(composed.height(), 900);
    EXPECT_EQ(compareImages(composed, pageRows(page, 0, 900)).differingPixels, 0);
}

TEST(LongCaptureSessionLimit, UpwardCaptureKeepsTheRowsNearestTheStart)
{
    FrameLayout layout;
    const QImage page = makePage(PageKind::Text, 600, 2000, 92);
    LongCaptureSession session;
    session.setComposedByteBudget(std::int64_t(600) * 4 * 550);
    ASSERT_TRUE(session.begin(makeFrame(page, 1000, layout), layout.selection));
    session.addFrame(makeFrame(page, 900, layout));
    EXPECT_TRUE(session.limitReached());
    const QImage composed = session.compose();
    ASSERT_EQ(composed.height(), 550);
    EXPECT_EQ(compareImages(composed, pageRows(page, 950, 1500)).differingPixels, 0);
}

TEST(LongCaptureSessionLimit, HeightBoundIsTheTallestJpeg)
{
    QImage image(3000, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    LongCaptureSession session;
    ASSERT_TRUE(session.begin(image, QRectF(0, 0, 10, 200)));
    EXPECT_EQ(session.maxComposedRows(), 65535);
    ASSERT_TRUE(session.begin(image, QRectF(0, 0, 3000, 200)));
    EXPECT_EQ(session.maxComposedRows(), 512 * 1024 * 1024 / (3000 * 4));
}

TEST(LongCaptureGroundTruth, SmoothScrollSequencesLandOnExactOffsets)
{
    // Wheel-like steps of 40 to 120 rows that change by up to 25 rows per
    // frame, over a long text page and a long list.
    for (const PageKind kind : { PageKind::Text, PageKind::List }) {
        FrameLayout layout;
        const QImage page = makePage(kind, 600, 4000, 11 + static_cast<std::uint32_t>(kind));
        for (const std::uint32_t seed : { 100u, 101u, 102u, 103u }) {
            std::mt19937 rng(seed);
            std::uniform_int_distribution<int> change(-25, 25);
            const auto selected = [&](int offset) {
                return makeFrame(page, offset, layout)
                    .copy(layout.selection)
                    .convertToFormat(QImage::Format_RGBA8888);
            };
            const QImage first = selected(0);
            scroll::Stitcher stitcher;
            ASSERT_GT(stitcher.Init(first.constBits(), 600, 500, 0, 0, 600, 500), 0);
            int offset = 0;
            int step = 80;
            for (int i = 1; i < 36; ++i) {
                step = std::clamp(step + change(rng), 40, 120);
                offset += step;
                const QImage frame = selected(offset);
                const scroll::FrameResult r = stitcher.AddFrame(frame.constBits());
                ASSERT_EQ(r.status, 1) << int(kind) << " seed " << seed << " frame " << i;
                ASSERT_EQ(r.delta, offset) << int(kind) << " seed " << seed << " frame " << i;
            }
        }
    }
}

namespace {

long long virtualMemoryBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

} // namespace

TEST(LongCaptureSessionLimit, RunningOutOfMemoryEndsTheCaptureWithAnError)
{
    // In a child process whose address space is capped just above what it
    // uses, the next frames cannot be stored: the capture ends with an error
    // instead of an exception, and what was stitched can still be composed.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process when memory runs out, and its own books need "
                    "address space beyond the cap";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FrameLayout layout;
            layout.frameSize = QSize(1600, 1200);
            layout.selection = QRect(0, 0, 1600, 1200);
            const QImage page = makePage(PageKind::List, 1600, 4000, 93);
            std::vector<QImage> frames;
            for (int offset = 0; offset <= 1500; offset += 100)
                frames.push_back(makeFrame(page, offset, layout));
            LongCaptureSession session;
            if (!session.begin(frames.front(), layout.selection))
                std::exit(2);
            rlimit limit {};
            getrlimit(RLIMIT_AS, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            // Room for small allocations, not for another converted frame.
            limit.rlim_cur = static_cast<rlim_t>(virtualMemoryBytes() + 4 * 1024 * 1024);
            setrlimit(RLIMIT_AS, &limit);
            for (std::size_t i = 1; i < frames.size(); ++i)
                session.addFrame(frames[i]);
            if (session.errorString().isEmpty())
                std::exit(3);
            const int frameCount = session.frameCount();
            session.addFrame(frames.back()); // no longer taken
            if (session.frameCount() != frameCount)
                std::exit(4);
            limit.rlim_cur = unlimited;
            setrlimit(RLIMIT_AS, &limit);
            std::exit(session.compose().height() >= 1200 ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}

// The live preview, drawn a frame at a time in bands, shows what compose()
// returns at its own scale: through a capture that goes down past several
// bands, back up above its start and down again, and for region frames
// (the selected pixels alone) as well as full ones.
TEST(LongCapturePreview, IncrementalPreviewMatchesTheComposedImage)
{
    const QImage page = makePage(PageKind::List, 600, 4000, 9);
    const std::vector<int> offsets
        = { 1500, 1560, 1700, 1900, 2200, 2500, 2480, 2000, 1500, 1000, 900, 1300, 1800, 2400, 2900, 3300 };
    for (const bool regionFrames : { false, true }) {
        FrameLayout layout;
        layout.frameSize = QSize(700, 560);
        layout.selection = QRect(40, 30, 600, 500);
        LongCaptureSession session;
        ASSERT_TRUE(session.begin(makeFrame(page, offsets.front(), layout), layout.selection));
        LongCaptureSession::Preview preview;
        session.updatePreview(preview, 132);
        for (std::size_t i = 1; i < offsets.size(); ++i) {
            const QImage frame = makeFrame(page, offsets[i], layout);
            if (regionFrames)
                session.addRegionFrame(frame.copy(layout.selection));
            else
                session.addFrame(frame);
            session.updatePreview(preview, 132);
        }
        session.addRegionFrame(QImage(599, 500, QImage::Format_RGB32)); // another size: ignored
        const QImage composed = session.compose();
        ASSERT_GT(composed.height(), 4 * LongCaptureSession::Preview::kBandRows) << regionFrames;
        EXPECT_LT(session.canvasTop(), 0) << "the capture grew above its start";
        const QImage shown = preview.toImage();
        ASSERT_EQ(shown.width(), 132);
        EXPECT_NEAR(shown.height(), composed.height() * 132.0 / 600, 1.0);
        EXPECT_NEAR(preview.logicalSize().height(), composed.height(), 600 / 132.0);
        // The composed image scaled the way the preview scales its rows.
        QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(0);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), expected.size()), composed);
        }
        const ImageDiff diff = compareImages(
            shown.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
        EXPECT_LT(diff.mean, 6.0) << "regionFrames " << regionFrames << " largest " << diff.largest;
    }
}
