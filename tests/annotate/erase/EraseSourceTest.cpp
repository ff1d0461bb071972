#include "annotate/erase/EraseSource.h"

#include "support/EraseFixtures.h"

#include <gtest/gtest.h>

using kivrel::EraseRegion;
using kivrel::EraseSolver;
using kivrel::erase::EraseSource;
using namespace kivrel::test;

namespace {

// Pixels outside every region must be bit-for-bit those of the source.
void expectOutsideUnchanged(const QImage& out, const QImage& source, const QList<EraseRegion>& regions)
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            bool inside = false;
            for (const EraseRegion& r : regions)
                inside = inside || r.rect.contains(x, y);
            if (!inside) {
                ASSERT_EQ(out.pixel(x, y), src.pixel(x, y)) << x << "," << y;
            }
        }
    }
}

QImage flatWithText(QRect* mark)
{
    QImage image = cleanBackground(Background::Flat, 200, 120);
    *mark = QRect(40, 40, 120, 40);
    drawText(image, mark->adjusted(6, 6, -6, -6));
    return image;
}

} // namespace

TEST(EraseSolverNames, StorageNames)
{
    EXPECT_EQ(kivrel::enumToString(EraseSolver::Auto), QStringLiteral("auto"));
    EXPECT_EQ(kivrel::enumToString(static_cast<EraseSolver>(7)), QStringLiteral("auto"));
    EXPECT_EQ(kivrel::enumToString(EraseSolver::WholeBox), QStringLiteral("wholeBox"));
    EXPECT_EQ(
        kivrel::eraseSolverFromString(QStringLiteral("wholeBox"), EraseSolver::Auto), EraseSolver::WholeBox);
    EXPECT_EQ(
        kivrel::eraseSolverFromString(QStringLiteral("Texture"), EraseSolver::Smooth), EraseSolver::Smooth);
    EXPECT_EQ(
        kivrel::eraseSolverFromString(QStringLiteral("texture"), EraseSolver::Smooth), EraseSolver::Texture);
}

// The erased region comes close to the clean background; everything else is
// untouched; a second run gives the same pixels.
TEST(EraseSource, QualityOnKnownBackgrounds)
{
    const struct {
        const char* name;
        Background background;
        QRect region;
        bool text; // text, else a blob
        EraseSolver solver;
        double minPsnr;
    } cases[] = {
        { "flat + text", Background::Flat, QRect(30, 30, 140, 40), true, EraseSolver::Auto, 60.0 },
        { "gradient + text", Background::Gradient, QRect(30, 30, 140, 40), true, EraseSolver::Auto, 55.0 },
        { "texture + blob", Background::Texture, QRect(60, 40, 60, 60), false, EraseSolver::Auto, 30.0 },
        { "photo + text", Background::Photo, QRect(30, 30, 140, 40), true, EraseSolver::Auto, 32.0 },
        { "flat + text, whole box", Background::Flat, QRect(30, 30, 140, 40), true, EraseSolver::WholeBox,
            60.0 },
    };
    for (const auto& c : cases) {
        const QImage clean = cleanBackground(c.background, 200, 140);
        QImage marked = clean;
        if (c.text)
            drawText(marked, c.region.adjusted(4, 4, -4, -4));
        else
            drawBlob(marked, c.region);
        const QList<EraseRegion> regions { { c.region, c.solver } };

        EraseSource source(marked);
        source.setRegions(regions);
        const double quality = psnr(source.image(), clean, c.region);
        EXPECT_GE(quality, c.minPsnr) << c.name;
        EXPECT_GT(quality, psnr(marked, clean, c.region)) << c.name;
        expectOutsideUnchanged(source.image(), marked, regions);

        EraseSource again(marked);
        again.setRegions(regions);
        EXPECT_EQ(again.image(), source.image()) << c.name;
    }
}

TEST(EraseSource, EqualListsDoNotRebuild)
{
    QRect mark;
    const QImage image = flatWithText(&mark);
    EraseSource source(image);
    const qint64 untouched = source.image().cacheKey();
    source.setRegions({});
    EXPECT_EQ(source.image().cacheKey(), untouched);

    source.setRegions({ { mark, EraseSolver::Auto } });
    const qint64 erased = source.image().cacheKey();
    EXPECT_NE(erased, untouched);
    source.setRegions({ { mark, EraseSolver::Auto } });
    EXPECT_EQ(source.image().cacheKey(), erased);

    source.setRegions({ { mark, EraseSolver::WholeBox } });
    EXPECT_NE(source.image().cacheKey(), erased);
    EXPECT_TRUE(source.stats().first().whole);

    source.setRegions({});
    EXPECT_EQ(source.image(), image.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(source.stats().isEmpty());
    EXPECT_TRUE(source.affectedRect(0).isNull());
}

TEST(EraseSource, KeptRegionsGiveTheSameResultAsAFreshSolve)
{
    const QImage image = [] {
        QImage i = cleanBackground(Background::Photo, 300, 160);
        drawText(i, QRect(20, 20, 120, 40));
        drawBlob(i, QRect(170, 60, 80, 80));
        return i;
    }();
    const EraseRegion a { QRect(15, 15, 130, 50), EraseSolver::Auto };
    const EraseRegion b { QRect(165, 55, 90, 90), EraseSolver::Texture };

    EraseSource incremental(image);
    incremental.setRegions({ a });
    incremental.setRegions({ a, b });
    incremental.setRegions({ b, a }); // the order decides who wins in overlaps only
    EraseSource fresh(image);
    fresh.setRegions({ b, a });
    EXPECT_EQ(incremental.image(), fresh.image());
    EXPECT_EQ(incremental.affectedRect(0), fresh.affectedRect(0));
    EXPECT_EQ(incremental.stats().at(1).maskPixels, fresh.stats().at(1).maskPixels);
}

TEST(EraseSource, InvalidAndFarAwayRegions)
{
    QRect mark;
    const QImage image = flatWithText(&mark);
    EraseSource source(image);
    const QRect inverted(QPoint(100, 10), QPoint(50, 60));
    const QRect farAway(5000, 5000, 20, 20);
    source.setRegions({ { inverted, EraseSolver::Auto }, { farAway, EraseSolver::Auto } });
    EXPECT_TRUE(source.affectedRect(0).isNull());
    EXPECT_TRUE(source.affectedRect(1).isNull());
    ASSERT_EQ(source.stats().size(), 2);
    EXPECT_EQ(source.stats().at(0).threshold, 0);
    EXPECT_EQ(source.stats().at(1).maskPixels, 0);
    EXPECT_EQ(source.image(), image.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(source.affectedRect(-1).isNull());
    EXPECT_TRUE(source.affectedRectFor(QRect(1, 2, 3, 4)).isNull());
}

TEST(EraseSource, BranchChoice)
{
    const QImage flat = cleanBackground(Background::Flat, 400, 300);
    const QImage texture = cleanBackground(Background::Texture, 400, 300);
    const QRect r(150, 100, 60, 40);
    const struct {
        const char* name;
        const QImage* image;
        EraseSolver solver;
        bool textureBranch;
    } cases[] = {
        { "auto on flat", &flat, EraseSolver::Auto, false },
        { "auto on texture", &texture, EraseSolver::Auto, true },
        { "smooth on texture", &texture, EraseSolver::Smooth, false },
        { "texture on flat", &flat, EraseSolver::Texture, true },
        { "whole box on flat", &flat, EraseSolver::WholeBox, false },
        { "whole box on texture", &texture, EraseSolver::WholeBox, true },
    };
    for (const auto& c : cases) {
        EraseSource source(*c.image);
        source.setRegions({ { r, c.solver } });
        const auto& stats = source.stats().first();
        EXPECT_EQ(stats.textureBranch, c.textureBranch) << c.name;
        if (c.textureBranch) {
            EXPECT_EQ(source.affectedRect(0), r.adjusted(-30, -30, 30, 30)) << c.name;
        } else {
            EXPECT_EQ(source.affectedRect(0), kivrel::erase::regionWorkRect(r)) << c.name;
        }
    }
    EraseSource wholeTexture(texture);
    wholeTexture.setRegions({ { r, EraseSolver::WholeBox } });
    EXPECT_EQ(wholeTexture.stats().first().subjectFraction, 1.0);
    EXPECT_EQ(wholeTexture.stats().first().maskPixels, r.width() * r.height());
}

TEST(EraseSource, ContextPadding)
{
    const QImage texture = cleanBackground(Background::Texture, 1600, 700);
    const struct {
        QSize size;
        int pad;
    } cases[] = { { QSize(40, 30), 24 }, { QSize(100, 50), 50 }, { QSize(480, 200), 160 } };
    for (const auto& c : cases) {
        const QRect r(QPoint(400, 250), c.size);
        EraseSource source(texture);
        source.setRegions({ { r, EraseSolver::Texture } });
        EXPECT_EQ(source.affectedRect(0), r.adjusted(-c.pad, -c.pad, c.pad, c.pad)) << c.size.width();
    }
}

TEST(EraseSource, HugeBoxesAreFilledSmoothly)
{
    const QImage texture = cleanBackground(Background::Texture, 900, 700);
    const QRect huge(50, 50, 600, 500); // beyond the patch-fill area limit
    EraseSource source(texture);
    source.setRegions({ { huge, EraseSolver::Texture } });
    EXPECT_FALSE(source.stats().first().textureBranch);
    EXPECT_EQ(source.affectedRect(0), kivrel::erase::regionWorkRect(huge).intersected(texture.rect()));
}

TEST(EraseSource, OverlapsWritesAndWholeImage)
{
    QImage image = cleanBackground(Background::Flat, 120, 80);
    image.fill(qRgba(10, 20, 30, 0)); // transparent source
    drawText(image, QRect(20, 20, 60, 30));
    EraseSource source(image);
    const EraseRegion first { QRect(15, 15, 50, 40), EraseSolver::Smooth };
    const EraseRegion second { QRect(40, 15, 50, 40), EraseSolver::WholeBox };
    source.setRegions({ first, second });
    EXPECT_EQ(qAlpha(source.image().pixel(30, 30)), 255); // written pixels are opaque
    EXPECT_EQ(qAlpha(source.image().pixel(5, 5)), 0); // others are not touched

    EraseSource reversed(image);
    reversed.setRegions({ second, first });
    EraseSource onlySecond(image);
    onlySecond.setRegions({ second });
    EXPECT_EQ(source.image().pixel(50, 30), onlySecond.image().pixel(50, 30)); // later one wins

    EXPECT_EQ(source.affectedRectFor(second.rect), source.affectedRect(1));
    source.setRegions({ first, first });
    EXPECT_EQ(source.affectedRectFor(first.rect), source.affectedRect(0));

    // A region over the whole image has no ring: the colours stay, opaque.
    QImage plain(30, 20, QImage::Format_ARGB32);
    plain.fill(qRgba(200, 100, 50, 128));
    EraseSource whole(plain);
    whole.setRegions({ { QRect(0, 0, 30, 20), EraseSolver::Auto } });
    EXPECT_TRUE(whole.stats().first().whole);
    EXPECT_EQ(whole.stats().first().bandDeviation, 0.0);
    EXPECT_EQ(whole.image().pixel(10, 10), qRgba(200, 100, 50, 255));

    EraseSource none { QImage() };
    none.setRegions({ first });
    EXPECT_TRUE(none.image().isNull());
    EXPECT_TRUE(none.stats().isEmpty());
    EXPECT_EQ(none.devicePixelRatio(), 1.0);
}

// Whatever the picture's format, the erased result is that of its ARGB32
// conversion, bit for bit; an opaque picture read without a conversion is
// never written through: erasing leaves the caller's picture as it was.
TEST(EraseSource, EveryFormatErasesAsItsStraightPixelsAndLeavesThePictureAlone)
{
    QRect mark;
    const QImage base = flatWithText(&mark);
    QImage translucent = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    translucent.setPixel(3, 3, qRgba(40, 20, 10, 90));
    const QImage pictures[] = {
        base.convertToFormat(QImage::Format_RGB32),
        base.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        base.convertToFormat(QImage::Format_ARGB32),
        base.convertToFormat(QImage::Format_RGB888),
        translucent,
    };
    const QList<EraseRegion> regions = { { mark, EraseSolver::Auto } };
    for (const QImage& picture : pictures) {
        SCOPED_TRACE(int(picture.format()));
        const QImage before = picture.copy();
        EraseSource expected(picture.convertToFormat(QImage::Format_ARGB32));
        expected.setRegions(regions);
        EraseSource source(picture);
        EXPECT_EQ(source.image(), picture.convertToFormat(QImage::Format_ARGB32));
        source.setRegions(regions);
        EXPECT_EQ(source.image().format(), QImage::Format_ARGB32);
        EXPECT_EQ(source.image(), expected.image());
        EXPECT_NE(source.image(), picture.convertToFormat(QImage::Format_ARGB32)); // something was erased
        EXPECT_EQ(picture, before);
        source.setRegions({});
        EXPECT_EQ(source.image(), picture.convertToFormat(QImage::Format_ARGB32));
    }
}

// Writes the fixtures and their erased images for a look by eye:
// KIVREL_DUMP_ERASE=<folder> annotate_erase_test --gtest_filter='*Dump*'
TEST(EraseSource, DumpFixtures)
{
    const QString folder = qEnvironmentVariable("KIVREL_DUMP_ERASE");
    if (folder.isEmpty())
        GTEST_SKIP() << "set KIVREL_DUMP_ERASE to a folder";
    int i = 0;
    for (const Background b :
        { Background::Flat, Background::Gradient, Background::Texture, Background::Photo }) {
        QImage marked = cleanBackground(b, 200, 140);
        const QRect r(30, 30, 140, 40);
        drawText(marked, r.adjusted(4, 4, -4, -4));
        EraseSource source(marked);
        source.setRegions({ { r, EraseSolver::Auto } });
        marked.save(QStringLiteral("%1/%2-marked.png").arg(folder).arg(i));
        source.image().save(QStringLiteral("%1/%2-erased.png").arg(folder).arg(i));
        ++i;
    }
}
