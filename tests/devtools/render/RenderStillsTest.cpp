// The still writer of the promotional tools and the whole scrolling capture
// over the painted desktop, on the real overlay of the test desktop.

#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace kivrel::render;

namespace {

// What savePromoPng printed, with the failures it counted.
std::pair<std::string, int> savedLine(const QString& outDir, const QImage& image, const char* name)
{
    int failures = 0;
    testing::internal::CaptureStdout();
    savePromoPng(outDir, image, name, failures);
    demoOut().flush();
    std::fflush(stdout);
    return { testing::internal::GetCapturedStdout(), failures };
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PromoStills, WrittenReportedAndNeverThroughALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage shot(320, 200, QImage::Format_ARGB32_Premultiplied);
    shot.fill(QColor(20, 120, 220));

    const auto [wrote, noFailure] = savedLine(dir.path(), shot, "promo_capture");
    const QString path = dir.filePath(QStringLiteral("promo_capture.png"));
    EXPECT_EQ(QString::fromStdString(wrote), QStringLiteral("wrote ") + path + QStringLiteral(" 320x200\n"));
    EXPECT_EQ(noFailure, 0);
    EXPECT_EQ(QImageReader(path).read().pixel(10, 10), shot.pixel(10, 10));

    // A null image touches nothing; a missing folder fails.
    const auto [nullLine, nullFailures] = savedLine(dir.path(), QImage(), "promo_null");
    EXPECT_EQ(QString::fromStdString(nullLine),
        QStringLiteral("FAILED ") + dir.filePath(QStringLiteral("promo_null.png")) + u'\n');
    EXPECT_EQ(nullFailures, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("promo_null.png"))));
    EXPECT_EQ(savedLine(dir.filePath(QStringLiteral("missing")), shot, "promo_long").second, 1);

    // A link planted at the name is replaced; its target stays.
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me\n");
    }
    const QString linked = dir.filePath(QStringLiteral("promo_ocr.png"));
    ASSERT_TRUE(QFile::link(victim, linked));
    EXPECT_EQ(savedLine(dir.path(), shot, "promo_ocr").second, 0);
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(fileBytes(victim), QByteArray("keep me\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporaries left
}

// The page scrolls through the window; the result's preview stands right of
// the framed selection, bottom-aligned with it.
TEST(PromoStills, ScrollingCaptureComposite)
{
    testing::internal::CaptureStdout();
    const QImage raw = shootLongCapture(kivrel::SettingsConfig::defaults(), true);
    demoOut().flush();
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_FALSE(raw.isNull());
    const double ratio = raw.devicePixelRatio();
    EXPECT_EQ(raw.size(), QSize(qRound(1280 * ratio), qRound(800 * ratio)));
    const auto at
        = [&raw, ratio](double x, double y) { return raw.pixel(QPointF(x * ratio, y * ratio).toPoint()); };
    // The selection (210, 102, 600, 640) in its blue frame; the dimmed
    // desktop left of it.
    EXPECT_EQ(at(206, 400), qRgb(0x00, 0x7D, 0xFF));
    EXPECT_LT(qGray(at(100, 300)), 160);
    // The stitched page is 600 x 1990: its preview is 700 high, 211 wide,
    // from (824, 42); the page's light cards and background show there.
    EXPECT_GT(qGray(at(929, 400)), 180);
    EXPECT_GT(qGray(at(929, 60)), 180);
    EXPECT_LT(qGray(at(1060, 400)), 160);

    const QImage poster = shootLongCapture(kivrel::SettingsConfig::defaults(), false);
    EXPECT_EQ(poster.size(), QSize(1400, 1500));
}
