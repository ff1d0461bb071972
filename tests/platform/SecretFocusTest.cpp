// The password-field watch on the test desktop: a real window of another
// process, real clicks through XTest, focus changes heard over AT-SPI.
#include "TestWindowProcess.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include "platform/HostClock.h"
#include "platform/SecretFocus.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kivrel;

TEST(SecretFocus, TellsTheStretchesInWhichAPasswordFieldHadTheFocus)
{
    if (!test::haveX11Display())
        GTEST_SKIP() << "needs the test desktop";
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    test::TestWindowProcess window({ QStringLiteral("Secret Focus"), QStringLiteral("200"),
        QStringLiteral("150"), QStringLiteral("guide") });
    ASSERT_TRUE(window.isReady());
    const QPoint origin = input.windowOrigin(window.windowId());
    const QPoint saveButton = origin + QPoint(100, 60);
    const QPoint passwordField = origin + QPoint(200, 135);

    const std::unique_ptr<platform::ISecretFocus> watch = platform::createSecretFocus();
    ASSERT_TRUE(watch->start());
    input.click(saveButton);
    // Out of any password field once the watcher has heard the click's
    // focus change, however long the accessibility bus takes.
    ASSERT_TRUE(test::waitUntil([&] { return !watch->secretAt(platform::hostNowMs()); }));
    const double beforeField = platform::hostNowMs();
    EXPECT_FALSE(watch->secretAt(beforeField));
    // An application hears of a new listener through the accessibility
    // registry and sends no focus events before it has: on a busy machine
    // the first entry into the field may go unheard, so the field is left
    // and entered again until the watcher hears it.
    QElapsedTimer clock;
    clock.start();
    bool heard = false;
    for (int attempt = 0; !heard && clock.elapsed() < test::kHangGuardMs; ++attempt) {
        if (attempt > 0)
            input.click(saveButton);
        input.click(passwordField);
        heard = test::waitUntil([&] { return watch->secretAt(platform::hostNowMs()); }, 5000);
    }
    ASSERT_TRUE(heard);
    const double inField = platform::hostNowMs();
    input.click(saveButton);
    ASSERT_TRUE(test::waitUntil([&] { return !watch->secretAt(platform::hostNowMs()); }));
    EXPECT_TRUE(watch->secretAt(inField)); // remembered after the focus left
    EXPECT_FALSE(watch->secretAt(beforeField - 1000));
    watch->stop();
    watch->stop(); // a second stop changes nothing
}
