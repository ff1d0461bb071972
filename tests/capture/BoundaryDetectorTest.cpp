#include "capture/BoundaryDetector.h"
#include "RectPrinting.h"

#include <QPainter>

#include <gtest/gtest.h>

using kivrel::detect::BoundaryDetector;

namespace {

// Small UI scenes drawn with QPainter, in the format screen captures come in.
QImage canvas(int width, int height, const QColor& background)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

struct Fill {
    QRect rect;
    QColor colour;
};

QImage scene(int width, int height, const QColor& background, std::initializer_list<Fill> fills)
{
    QImage image = canvas(width, height, background);
    QPainter painter(&image);
    for (const Fill& f : fills)
        painter.fillRect(f.rect, f.colour);
    return image;
}

// A window with a full-width toolbar holding a row of buttons, on a desktop.
const QRect kWindow(150, 100, 700, 400);
const QRect kToolbar(150, 100, 700, 56);
const QRect kToolButton(400, 116, 24, 24);

QImage windowWithToolbar()
{
    QImage image = scene(1000, 600, QColor(60, 90, 140),
        { { kWindow, QColor(250, 250, 250) }, { kToolbar, QColor(228, 228, 228) } });
    QPainter painter(&image);
    for (int i = 0; i < 6; ++i)
        painter.fillRect(kToolButton.translated(40 * i, 0), QColor(190, 190, 190));
    return image;
}

// A modal dialog over a dimmed page under a dark header.
const QRect kHeader(0, 0, 1000, 64);
const QRect kPage(0, 64, 1000, 536);
const QRect kDialog(300, 160, 400, 280);
const QRect kDialogTitle(300, 160, 400, 40);
const QRect kDialogButton(580, 390, 100, 32);

QImage dialogInPage()
{
    return scene(1000, 600, Qt::white,
        { { kHeader, QColor(40, 44, 52) }, { kPage, QColor(120, 120, 120) },
            { kDialog, QColor(245, 245, 245) }, { kDialogTitle, QColor(215, 215, 215) },
            { kDialogButton, QColor(30, 110, 220) } });
}

// Three cards, one inside the other.
const QRect kOuterCard(100, 60, 800, 480);
const QRect kMiddleCard(250, 160, 500, 280);
const QRect kInnerCard(400, 250, 200, 100);

QImage nestedCards()
{
    return scene(1000, 600, QColor(235, 235, 240),
        { { kOuterCard, Qt::white }, { kMiddleCard, QColor(200, 215, 235) },
            { kInnerCard, QColor(120, 150, 200) } });
}

QList<QRectF> detect(const QImage& image, const QPointF& point)
{
    BoundaryDetector detector;
    detector.prepare(image);
    return detector.detectLevels(point);
}

std::string describe(const QList<QRectF>& levels)
{
    return testing::PrintToString(levels);
}

// The innermost level's edges are refined at full resolution and must be
// exact; the outer levels are found on the working image and may lie one
// working pixel (`tolerance`) inside the drawn edges.
void expectLevels(const QList<QRectF>& got, const QList<QRectF>& want, double tolerance)
{
    ASSERT_EQ(got.size(), want.size()) << describe(got);
    for (qsizetype i = 0; i < got.size(); ++i) {
        const double slack = i == 0 ? 0.0 : tolerance;
        const QRectF& g = got[i];
        const QRectF& w = want[i];
        EXPECT_TRUE(std::abs(g.left() - w.left()) <= slack && std::abs(g.top() - w.top()) <= slack
            && std::abs(g.right() - w.right()) <= slack && std::abs(g.bottom() - w.bottom()) <= slack)
            << "level " << i << ": " << describe(got);
    }
}

} // namespace

TEST(BoundaryDetection, ToolbarButtonInAWindow)
{
    // The toolbar shares the window's top, left and right edges, so the
    // growth past the toolbar starts outside the window: the next level is
    // the band of the desktop down to the window's bottom edge. The window
    // itself comes from the window list when the levels are merged.
    expectLevels(detect(windowWithToolbar(), kToolButton.center()),
        { kToolButton, kToolbar, QRectF(0, 0, 1000, 500), QRectF(0, 0, 1000, 600) }, 2);
}

TEST(BoundaryDetection, ButtonOfADialogInsideAPage)
{
    const QRectF dialogBody(300, 200, 400, 240);
    expectLevels(detect(dialogInPage(), QPointF(620, 400)),
        { kDialogButton, dialogBody, kPage, QRectF(0, 0, 1000, 600) }, 2);
}

TEST(BoundaryDetection, NestedCards)
{
    const QList<QRectF> whole { kInnerCard, kMiddleCard, kOuterCard, QRectF(0, 0, 1000, 600) };
    expectLevels(detect(nestedCards(), QPointF(450, 300)), whole, 2);
    // From the middle card the inner one is not a level.
    const QList<QRectF> fromMiddle = detect(nestedCards(), QPointF(300, 200));
    ASSERT_GE(fromMiddle.size(), 3) << describe(fromMiddle);
    EXPECT_EQ(fromMiddle.first(), QRectF(kMiddleCard));
    EXPECT_TRUE(fromMiddle.contains(QRectF(kOuterCard))) << describe(fromMiddle);
    EXPECT_EQ(fromMiddle.last(), whole.last());
}

TEST(BoundaryDetection, CloseNestedCardsKeepOnlyTheInnerOne)
{
    // The outer card is less than 15 % larger and reaches no more sides.
    const QRect inner(300, 200, 200, 150);
    const QImage image = scene(1000, 600, QColor(235, 235, 240),
        { { QRect(294, 196, 212, 158), Qt::white }, { inner, QColor(150, 170, 200) } });
    expectLevels(detect(image, QPointF(400, 270)), { inner, QRectF(0, 0, 1000, 600) }, 0);
}

TEST(BoundaryDetection, AtMostSixLevels)
{
    // Nine nested frames, each about 1.4 times the area of the next.
    QImage image = canvas(1000, 600, Qt::black);
    QPainter painter(&image);
    for (int i = 1; i <= 9; ++i) {
        const int mx = 30 * i;
        const int my = 18 * i;
        painter.fillRect(
            mx, my, 1000 - 2 * mx, 600 - 2 * my, i % 2 ? QColor(200, 200, 200) : QColor(100, 100, 100));
    }
    painter.end();

    const QList<QRectF> levels = detect(image, QPointF(500, 300));
    ASSERT_EQ(levels.size(), 6) << describe(levels);
    EXPECT_EQ(levels.first(), QRectF(270, 162, 460, 276));
    for (qsizetype i = 1; i < levels.size(); ++i)
        EXPECT_GT(levels[i].width() * levels[i].height(), levels[i - 1].width() * levels[i - 1].height());
    EXPECT_EQ(levels.last(), QRectF(0, 0, 1000, 600));
}

TEST(BoundaryDetection, NoLevelsWithoutRegions)
{
    for (const QSize size : { QSize(1000, 600), QSize(1, 1), QSize(3840, 2160) }) {
        const QImage uniform = canvas(size.width(), size.height(), QColor(37, 120, 200));
        EXPECT_TRUE(detect(uniform, QPointF(size.width() / 2.0, size.height() / 2.0)).isEmpty())
            << size.width();
    }
    // A region below the minimum size of 16 pixels.
    const QImage tiny = scene(1000, 600, QColor(10, 20, 30), { { QRect(500, 300, 7, 7), Qt::white } });
    EXPECT_TRUE(detect(tiny, QPointF(503, 303)).isEmpty());
    const QImage small = scene(1000, 600, QColor(10, 20, 30), { { QRect(500, 300, 20, 20), Qt::white } });
    expectLevels(detect(small, QPointF(510, 310)), { QRectF(500, 300, 20, 20), QRectF(0, 0, 1000, 600) }, 0);

    BoundaryDetector unprepared;
    EXPECT_TRUE(unprepared.detectLevels(QPointF(10, 10)).isEmpty());
    unprepared.prepare(QImage());
    EXPECT_TRUE(unprepared.detectLevels(QPointF(10, 10)).isEmpty());
}

TEST(BoundaryDetection, WorkingScaleFollowsTheLongSide)
{
    const struct {
        QSize size;
        int scale;
        QSize working;
    } cases[] = {
        { { 1000, 600 }, 2, { 500, 300 } },
        { { 1800, 100 }, 2, { 900, 50 } },
        { { 1801, 100 }, 3, { 600, 33 } },
        { { 100, 1800 }, 2, { 50, 900 } },
        { { 100, 1801 }, 3, { 33, 600 } },
        { { 1920, 1080 }, 3, { 640, 360 } },
        { { 3840, 2160 }, 5, { 768, 432 } },
        { { 5120, 2880 }, 6, { 853, 480 } },
        { { 3, 2 }, 2, { 1, 1 } },
    };
    for (const auto& c : cases) {
        BoundaryDetector detector;
        detector.prepare(canvas(c.size.width(), c.size.height(), Qt::gray));
        EXPECT_EQ(detector.scale(), c.scale) << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(QSize(detector.workingWidth(), detector.workingHeight()), c.working) << c.size.width();
    }
}

TEST(BoundaryDetection, ScaleSwitchBetween1800And1801Pixels)
{
    // The same card on captures 1800 and 1801 pixels wide: one working
    // pixel is 2 and then 3 capture pixels, and the innermost level lies
    // within one working pixel of the card either way.
    const QRect card(700, 300, 300, 200);
    for (const int width : { 1800, 1801 }) {
        const QImage image = scene(width, 900, QColor(240, 240, 240), { { card, QColor(90, 90, 90) } });
        BoundaryDetector detector;
        detector.prepare(image);
        const int scale = width == 1800 ? 2 : 3;
        EXPECT_EQ(detector.scale(), scale);
        const QList<QRectF> levels = detector.detectLevels(QPointF(800, 400));
        ASSERT_EQ(levels.size(), 2) << describe(levels);
        const QRectF inner = levels.first();
        EXPECT_TRUE(std::abs(inner.left() - card.x()) <= scale && std::abs(inner.right() - 1000) <= scale
            && inner.top() == 300 && inner.bottom() == 500)
            << describe(levels);
        EXPECT_EQ(levels.last(), QRectF(0, 0, width, 900));
    }
}

TEST(BoundaryDetection, HighDensityCaptureGivesLogicalLevels)
{
    // A 4K display at device pixel ratio 2: a sidebar under a header, on the
    // left and bottom borders of the capture. Its edges on the borders stay
    // there; there is no transition beyond them to refine onto.
    QImage image = scene(3840, 2160, QColor(250, 250, 250),
        { { QRect(0, 160, 600, 2000), QColor(40, 40, 48) },
            { QRect(0, 0, 3840, 160), QColor(200, 200, 200) } });
    image.setDevicePixelRatio(2.0);
    const QList<QRectF> levels = detect(image, QPointF(100, 600));
    ASSERT_FALSE(levels.isEmpty());
    EXPECT_EQ(levels.first(), QRectF(0, 80, 300, 1000));
    EXPECT_EQ(levels.last(), QRectF(0, 0, 1920, 1080));
}

TEST(BoundaryDetection, RegionOnTheBorderReachesTheLastPixel)
{
    // 1001 pixels wide: the working image covers 1000 of them. A panel on
    // the right border still ends on the border, and the whole capture is
    // one level, not two a pixel apart.
    const QImage image
        = scene(1001, 600, QColor(230, 230, 230), { { QRect(0, 0, 400, 600), QColor(50, 50, 60) } });
    expectLevels(detect(image, QPointF(700, 300)), { QRectF(400, 0, 601, 600), QRectF(0, 0, 1001, 600) }, 0);
}

TEST(BoundaryDetection, PointerOutsideIsClampedToTheCapture)
{
    const QImage image = dialogInPage();
    const QList<QRectF> header = detect(image, QPointF(0, 0));
    ASSERT_FALSE(header.isEmpty());
    EXPECT_EQ(header.first(), QRectF(kHeader));
    EXPECT_EQ(detect(image, QPointF(-50, -3000)), header);

    EXPECT_EQ(detect(image, QPointF(5000, 5000)), detect(image, QPointF(999, 599)));
    EXPECT_EQ(detect(image, QPointF(qQNaN(), qInf())), detect(image, QPointF(0, 599)));
}

TEST(BoundaryDetection, PrepareKeepsTheCaptureUntilANewOneArrives)
{
    BoundaryDetector detector;
    QImage cards = nestedCards();
    detector.prepare(cards);
    const QList<QRectF> levels = detector.detectLevels(QPointF(450, 300));
    ASSERT_EQ(levels.size(), 4);

    // A null capture changes nothing; a shared copy is the same capture.
    detector.prepare(QImage());
    EXPECT_EQ(detector.detectLevels(QPointF(450, 300)), levels);
    const QImage copy = cards;
    detector.prepare(copy);
    EXPECT_EQ(detector.detectLevels(QPointF(450, 300)), levels);

    // Painting on the capture makes it a new one.
    cards.fill(Qt::white);
    detector.prepare(cards);
    EXPECT_TRUE(detector.detectLevels(QPointF(450, 300)).isEmpty());

    detector.prepare(dialogInPage());
    EXPECT_EQ(detector.detectLevels(QPointF(620, 400)).first(), QRectF(kDialogButton));
}

TEST(BoundaryDetection, PickNextLevelAnswersWithAnOptional)
{
    const QList<QRectF> levels { QRectF(10, 10, 20, 20), QRectF(0, 0, 100, 100) };
    EXPECT_EQ(BoundaryDetector::pickNextLevel(levels[0], levels, true), levels[1]);
    EXPECT_EQ(BoundaryDetector::pickNextLevel(levels[1], levels, false), levels[0]);
    EXPECT_FALSE(BoundaryDetector::pickNextLevel(levels[1], levels, true).has_value());
    EXPECT_FALSE(BoundaryDetector::pickNextLevel(levels[0], {}, true).has_value());
    EXPECT_FALSE(BoundaryDetector::pickNextLevel(QRectF(10, 10, 0, 20), levels, true).has_value());
}

// Rows of text stop the growth as lines do, but no level may cut through a
// line of text: over a panel holding a paragraph, from a point in the
// paragraph, between its lines and beside them, every level's edges pass
// between the lines' ink, at both pixel ratios, dark text on light and light
// on dark.
TEST(BoundaryDetection, LevelsPassBetweenLinesOfText)
{
    const QStringList prose { QStringLiteral(
                                  "Every capture is kept in the history with the text read from it,"),
        QStringLiteral("so the search box finds a screenshot by any word it shows. Old ones"),
        QStringLiteral("are removed after the days set in the preferences, favourites never."),
        QStringLiteral("Pins stay on the desktop until they are closed or hidden again.") };
    const QRect panel(120, 100, 640, 200);
    for (const double ratio : { 1.0, 2.0 }) {
        for (const bool dark : { false, true }) {
            const QColor back = dark ? QColor(40, 40, 44) : QColor(250, 250, 250);
            const QColor ink = dark ? QColor(230, 230, 230) : QColor(20, 20, 20);
            QImage image(QSize(1000, 600) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(QColor(200, 200, 204));
            QList<QRect> inks;
            {
                QPainter p(&image);
                p.fillRect(panel, back);
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(15);
                p.setFont(font);
                p.setPen(ink);
                const QFontMetrics metrics(font);
                for (int i = 0; i < prose.size(); ++i) {
                    const QPoint at(panel.left() + 24, panel.top() + 30 + 22 * i);
                    p.drawText(at, prose.at(i));
                    inks.append(QRect(at.x(), at.y() - metrics.ascent(),
                        metrics.horizontalAdvance(prose.at(i)), metrics.height()));
                }
            }
            // The lines' ink, in logical pixels: rows and columns holding
            // pixels far from the panel's colour.
            for (QRect& line : inks) {
                QRect found;
                for (int y = line.top(); y <= line.bottom(); ++y) {
                    for (int x = line.left(); x <= line.right(); ++x) {
                        const QColor c = image.pixelColor(QPoint(x, y) * ratio);
                        if (std::abs(qGray(c.rgb()) - qGray(back.rgb())) > 80)
                            found |= QRect(x, y, 1, 1);
                    }
                }
                line = found;
            }
            std::vector<QPointF> points { inks.at(1).center(), inks.at(2).topLeft() + QPointF(40, 3),
                QPointF(inks.at(0).center().x(), (inks.at(0).bottom() + inks.at(1).top()) / 2.0 + 0.5),
                QPointF(panel.right() - 20, panel.bottom() - 20),
                QPointF(panel.left() + 8, inks.at(3).center().y()) };
            for (const QPointF& point : points) {
                const QList<QRectF> levels = detect(image, point);
                for (const QRectF& level : levels) {
                    for (const QRect& line : std::as_const(inks)) {
                        const auto through
                            = [](double edge, int first, int last) { return edge > first && edge <= last; };
                        const bool spansX = level.left() <= line.right() && level.right() > line.left();
                        const bool spansY = level.top() <= line.bottom() && level.bottom() > line.top();
                        const bool cuts = (spansX
                                              && (through(level.top(), line.top(), line.bottom())
                                                  || through(level.bottom(), line.top(), line.bottom())))
                            || (spansY
                                && (through(level.left(), line.left(), line.right())
                                    || through(level.right(), line.left(), line.right())));
                        EXPECT_FALSE(cuts)
                            << "ratio " << ratio << (dark ? ", dark" : ", light") << ", from (" << point.x()
                            << ", " << point.y() << "): " << testing::PrintToString(level)
                            << " cuts the line at " << testing::PrintToString(QRectF(line));
                    }
                }
                // The panel itself is one of the levels.
                EXPECT_TRUE(std::any_of(levels.cbegin(), levels.cend(),
                    [&](const QRectF& l) {
                        return std::abs(l.left() - panel.left()) <= 2 && std::abs(l.top() - panel.top()) <= 2
                            && std::abs(l.right() - panel.right() - 1) <= 2
                            && std::abs(l.bottom() - panel.bottom() - 1) <= 2;
                    }))
                    << "ratio " << ratio << (dark ? ", dark" : ", light") << ", from (" << point.x() << ", "
                    << point.y() << "): " << describe(levels);
            }
        }
    }
}
