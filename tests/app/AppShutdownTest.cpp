// The way every quit ends Kivrel: the owner's work once, every open window
// closed whether it hides on a user's close or refuses outright, the event
// loop ended once however often the end is asked for.

#include "app/AppShutdown.h"
#include "support/TestEnv.h"
#include "ui/AppEnding.h"

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Hides on a user's close, as the settings window does, and closes for good
// while the application ends; or (`refuses`) never closes.
class HidingWindow : public QWidget {
public:
    explicit HidingWindow(bool refuses = false)
        : m_refuses(refuses)
    {
        resize(200, 120);
    }

    bool closedForGood = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (!m_refuses && kivrel::ui::applicationEnding()) {
            closedForGood = true;
            event->accept();
            return;
        }
        event->ignore();
        hide();
    }

private:
    bool m_refuses;
};

} // namespace

TEST(AppShutdown, EndsOnceWithEveryWindowClosed)
{
    HidingWindow hiding;
    HidingWindow refusing(true);
    QWidget plain;
    plain.resize(200, 120);
    for (QWidget* window : { static_cast<QWidget*>(&hiding), static_cast<QWidget*>(&refusing), &plain }) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kivrel::test::kHangGuardMs));
    }

    // A user's close only hides.
    hiding.close();
    EXPECT_FALSE(hiding.isVisible());
    EXPECT_FALSE(hiding.closedForGood);
    hiding.show();

    int orderlyRuns = 0;
    QList<int> ends;
    {
        kivrel::AppShutdown shutdown([&] { ++orderlyRuns; }, [&](int code) { ends.append(code); });
        EXPECT_FALSE(kivrel::ui::applicationEnding());
        shutdown.request();
        // A second signal while ending changes nothing.
        shutdown.request(3);
        EXPECT_TRUE(shutdown.isEnding());
        EXPECT_TRUE(kivrel::ui::applicationEnding());
        EXPECT_EQ(orderlyRuns, 1);
        EXPECT_EQ(ends, QList<int> { 0 });
        EXPECT_TRUE(hiding.closedForGood);
        EXPECT_FALSE(hiding.isVisible());
        EXPECT_FALSE(refusing.isVisible()) << "a window that refuses is hidden all the same";
        EXPECT_FALSE(plain.isVisible());
    }
    // The flag goes with the shutdown that set it (tests make many).
    EXPECT_FALSE(kivrel::ui::applicationEnding());
}
