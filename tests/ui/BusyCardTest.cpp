#include "DialogTestSupport.h"

#include "support/ScreenPixels.h"
#include "ui/BusyCard.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"

#include <QSignalSpy>

using kivrel::test::DesktopTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::BusyCard;
using Look = kivrel::ui::BusyCard::Look;

namespace {

QFontMetrics detailMetrics(const QWidget& widget)
{
    QFont f = widget.font();
    f.setPixelSize(12);
    return QFontMetrics(f);
}

} // namespace

TEST(BusyCardTest, SizesOfEveryLook)
{
    BusyCard card;
    EXPECT_EQ(card.size(), QSize(248, 92));
    EXPECT_EQ(card.look(), Look::Progress);
    EXPECT_EQ(card.cursor().shape(), Qt::ArrowCursor);
    card.setCancellable(true);
    EXPECT_EQ(card.size(), QSize(248, 118));
    EXPECT_EQ(card.cursor().shape(), Qt::PointingHandCursor);
    card.setCancellable(false);

    card.showDone(QStringLiteral("上传完成"), QStringLiteral("https://example.com/s/abc"));
    EXPECT_EQ(card.look(), Look::Done);
    EXPECT_EQ(card.size(), QSize(248, 120));
    EXPECT_EQ(card.cursor().shape(), Qt::PointingHandCursor);

    card.showFailed(QStringLiteral("上传失败"), QStringLiteral("网络"));
    EXPECT_EQ(card.look(), Look::Failed);
    EXPECT_EQ(card.cardHeight(), 26 + 58) << "a short reason";
    card.showFailed(
        QStringLiteral("上传失败"), QString(60, QChar(u'长')) + QStringLiteral(" word ").repeated(40));
    EXPECT_EQ(card.reasonHeight(), 5 * detailMetrics(card).lineSpacing()) << "stops growing at 5 lines";
    EXPECT_EQ(card.cardHeight(), card.reasonHeight() + 58);

    card.clearDone();
    card.showNotice(QStringLiteral("提示"), QString(400, QChar(u'x')));
    EXPECT_EQ(card.look(), Look::Notice);
    EXPECT_EQ(card.cardWidth(), 380);
    EXPECT_EQ(card.noticeDetailHeight(), 8 * detailMetrics(card).lineSpacing())
        << "wrapped anywhere, 8 lines at most";
    EXPECT_EQ(card.size(), QSize(388, card.noticeDetailHeight() + 58 + 8));

    card.clearDone();
    EXPECT_EQ(card.look(), Look::Progress);
    EXPECT_EQ(card.size(), QSize(248, 92));
    EXPECT_EQ(card.detail(), QString());
}

TEST(BusyCardTest, ProgressBarIsClampedOrHidden)
{
    BusyCard card;
    card.setText(QStringLiteral("正在导出"));
    const QColor blue(0x00, 0x7D, 0xFF);
    const QPoint trackEnd(4 + 24 + 190, 4 + 55); // near the right end of the 192-px track
    card.setProgress(1.7);
    EXPECT_EQ(card.grab().toImage().pixelColor(trackEnd), blue) << "more than 1 fills the whole track";
    card.setProgress(0.25);
    const QImage quarter = card.grab().toImage();
    EXPECT_NE(quarter.pixelColor(trackEnd), blue);
    EXPECT_EQ(quarter.pixelColor(4 + 24 + 20, 4 + 55), blue);
    const QPoint background(4 + 24 + 190, 4 + 70);
    EXPECT_NE(quarter.pixelColor(trackEnd), quarter.pixelColor(background)) << "the track shows";
    card.setProgress(-1);
    const QImage none = card.grab().toImage();
    EXPECT_EQ(none.pixelColor(trackEnd), none.pixelColor(background)) << "a negative value hides the bar";
    EXPECT_EQ(none.pixelColor(4 + 24 + 20, 4 + 55), none.pixelColor(background));
}

TEST(BusyCardTest, ButtonGeometry)
{
    BusyCard card;
    card.showDone(QStringLiteral("完成"), QString());
    EXPECT_EQ(card.copyButtonRect(), QRectF(24, 112 - 46, 200, 30));
    card.setSettingsVisible(true);
    const QRectF copy = card.copyButtonRect();
    const QRectF settings = card.settingsButtonRect();
    EXPECT_DOUBLE_EQ(copy.left(), 24);
    EXPECT_DOUBLE_EQ(copy.right(), 132);
    EXPECT_DOUBLE_EQ(settings.left(), 140);
    EXPECT_DOUBLE_EQ(settings.right(), 224);
    EXPECT_EQ(card.closeButtonRect(), QRect(214, 12, 22, 22));

    card.move(0, 0);
    card.centerOn(QRect(0, 0, 1000, 800));
    EXPECT_EQ(card.pos(), QPoint(999 / 2 - 124, 799 / 2 - 60));
    card.moveToTopRight(QRect(100, 50, 1000, 800), 16);
    EXPECT_EQ(card.geometry().right(), 1099 - 16);
    EXPECT_EQ(card.y(), 66);
}

TEST(BusyCardTest, SuccessIsNeverShownAsFailure)
{
    BusyCard card;
    card.showFailed(QStringLiteral("失败"), QStringLiteral("原因"));
    card.showDone(QStringLiteral("完成"), QStringLiteral("链接"));
    EXPECT_EQ(card.look(), Look::Done);
    card.showFailed(QStringLiteral("失败"), QStringLiteral("原因"));
    card.showNotice(QStringLiteral("提示"), QStringLiteral("说明"));
    EXPECT_EQ(card.look(), Look::Notice);
    // A done after a notice without clearDone keeps the notice look.
    card.showDone(QStringLiteral("完成"), QStringLiteral("链接"));
    EXPECT_EQ(card.look(), Look::Notice);
}

TEST(BusyCardTest, HideDelaysPerLook)
{
    BusyCard card;
    struct Case {
        const char* name;
        std::function<void()> show;
        int delayMs;
    };
    const Case cases[] = {
        { "done", [&] { card.showDone(QStringLiteral("完成"), QString()); }, 9000 },
        { "failed", [&] { card.showFailed(QStringLiteral("失败"), QString()); }, 12000 },
        { "notice", [&] { card.showNotice(QStringLiteral("提示"), QString()); }, 4000 },
    };
    for (const Case& c : cases) {
        card.clearDone();
        EXPECT_EQ(card.hideInMs(), -1) << c.name;
        c.show();
        // Coarse timers may fire up to 5 % early or late.
        EXPECT_NEAR(card.hideInMs(), c.delayMs, c.delayMs * 0.07) << c.name;
    }
    card.clearDone();
    EXPECT_EQ(card.hideInMs(), -1) << "back to progress: no hiding";
}

class BusyCardInputTest : public DesktopTest { };

TEST_F(BusyCardInputTest, SpinsWhileShownAndHidesByItself)
{
    BusyCard card;
    card.setDelayScale(0.02); // 9 s -> 180 ms
    card.setText(QStringLiteral("正在上传"));
    card.setProgress(1.7);
    card.move(1200, 100);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, kivrel::test::kHangGuardMs));
    EXPECT_TRUE(card.isSpinning());
    const int angle = card.spinAngle();
    EXPECT_TRUE(waitUntil([&] { return card.spinAngle() != angle; }));
    EXPECT_FALSE(QApplication::activeWindow() == &card) << "the card never takes the focus";

    card.showDone(QStringLiteral("上传完成"), QStringLiteral("https://example.com/s/abc"));
    EXPECT_FALSE(card.isSpinning());
    EXPECT_TRUE(waitUntil([&] { return !card.isVisible(); }));

    card.clearDone();
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, kivrel::test::kHangGuardMs));
    EXPECT_TRUE(card.isSpinning()) << "the next operation spins again";
    card.hide();
    EXPECT_FALSE(card.isSpinning());
}

TEST_F(BusyCardInputTest, PointerPausesTheHideAndCopyHidesSoon)
{
    BusyCard card;
    // Done 9 s -> 2.25 s, long enough for the pointer to arrive on a busy
    // machine; leave 3 s -> 750 ms.
    card.setDelayScale(0.25);
    card.move(1200, 100);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, kivrel::test::kHangGuardMs));
    card.showDone(QStringLiteral("上传完成"), QStringLiteral("https://example.com/s/abc"));
    QSignalSpy copy(&card, &BusyCard::copyRequested);

    ASSERT_TRUE(hover(&card, QPoint(60, 30)));
    EXPECT_EQ(card.hideInMs(), -1) << "resting on the card stops the hide";
    pumpEvents(500);
    EXPECT_TRUE(card.isVisible());

    m_input.moveTo(card.geometry().bottomRight() + QPoint(200, 200));
    ASSERT_TRUE(waitUntil([&] { return !card.underMouse(); }));
    EXPECT_GT(card.hideInMs(), 0) << "leaving restarts it";
    EXPECT_LE(card.hideInMs(), 750 * 1.07) << "coarse timers may run 5 % long";
    EXPECT_TRUE(waitUntil([&] { return !card.isVisible(); }));

    // Shown again, the card is placed by the window manager: hover() follows it.
    card.setDelayScale(1.0);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, kivrel::test::kHangGuardMs));
    card.showDone(QStringLiteral("上传完成"), QStringLiteral("https://example.com/s/abc"));
    ASSERT_TRUE(clickOn(&card, card.copyButtonRect().center().toPoint()));
    ASSERT_TRUE(waitUntil([&] { return copy.count() == 1; }));
    EXPECT_TRUE(card.isCopied());
    // The copy starts the short hide at once (it may have run out already
    // when the machine is slow), and the pointer resting on the card does not
    // stop it.
    EXPECT_TRUE(!card.isVisible() || (card.hideInMs() >= 0 && card.hideInMs() <= 700 * 1.07))
        << card.hideInMs();
    EXPECT_TRUE(waitUntil([&] { return !card.isVisible(); })) << "hovering does not keep the copied card";
}

TEST_F(BusyCardInputTest, ButtonsAndPresses)
{
    BusyCard card;
    card.move(1200, 100);
    card.setCancellable(true);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, kivrel::test::kHangGuardMs));
    QSignalSpy cancel(&card, &BusyCard::cancelRequested);
    QSignalSpy settings(&card, &BusyCard::settingsRequested);
    ASSERT_TRUE(clickOn(&card, card.cancelRect().center()));
    EXPECT_TRUE(waitUntil([&] { return cancel.count() == 1; }));
    EXPECT_TRUE(card.isVisible()) << "cancelling leaves the card to its owner";

    card.setCancellable(false);
    card.setSettingsVisible(true);
    card.showDone(QStringLiteral("完成"), QStringLiteral("链接"));
    pumpEvents(60);
    ASSERT_TRUE(clickOn(&card, QPoint(120, 30))); // on the detail: nothing
    pumpEvents(60);
    EXPECT_TRUE(card.isVisible());
    ASSERT_TRUE(clickOn(&card, card.settingsButtonRect().center().toPoint()));
    EXPECT_TRUE(waitUntil([&] { return settings.count() == 1; }));
    EXPECT_FALSE(card.isVisible());

    card.showFailed(QStringLiteral("失败"), QStringLiteral("原因"));
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card, kivrel::test::kHangGuardMs));
    // The card was hidden under a pressed pointer: enter it afresh.
    m_input.moveTo(card.geometry().bottomRight() + QPoint(200, 200));
    ASSERT_TRUE(waitUntil([&] { return !card.underMouse(); }));
    ASSERT_TRUE(clickOn(&card, QPoint(120, 30)));
    EXPECT_TRUE(waitUntil([&] { return !card.isVisible(); })) << "a press anywhere dismisses a failure";
}

// The "saved" card on a desktop without a compositor: its rounded corners
// show the window below, not black squares.
TEST_F(BusyCardInputTest, SavedNoticeShowsNoBlackCorners)
{
    if (kivrel::ui::dialogs::translucentWindowsAvailable())
        GTEST_SKIP() << "a compositor runs: the corners are translucent there";
    const QColor backdropColour(0x22, 0xCC, 0x66);
    QWidget backdrop;
    kivrel::test::showBackdrop(backdrop, QRect(1100, 60, 500, 300), backdropColour);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));

    BusyCard card;
    card.showNotice(
        QStringLiteral("已保存"), QStringLiteral("/home/user/Pictures/Kivrel 2026-12-14 21.03.07.png"));
    card.move(1200, 100);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    pumpEvents(100);
    const QRect window = card.geometry();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !kivrel::test::nearColour(kivrel::test::screenPixel(window.center()), backdropColour); },
        5000));
    for (const QPoint& corner :
        { window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight() }) {
        EXPECT_TRUE(kivrel::test::nearColour(kivrel::test::screenPixel(corner), backdropColour))
            << corner.x() << "," << corner.y() << ": "
            << kivrel::test::screenPixel(corner).name().toStdString();
    }
    EXPECT_TRUE(
        kivrel::test::keepScreenShot(window.adjusted(-20, -20, 20, 20), QStringLiteral("saved-card")));
}
