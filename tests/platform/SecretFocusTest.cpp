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
    // Well before the field is entered (a stretch begins a little before
    // its focus was heard).
    const double settled = platform::hostNowMs();
    test::pumpEvents(1000);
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
    EXPECT_FALSE(watch->secretAt(settled));
    watch->stop();
    watch->stop(); // a second stop changes nothing
}

// The watch starts while the focus already sits in a password field, or is
// moved there at once: the application tells nothing of a focus it had
// before it heard of the listener, yet what is typed there is secret from
// the start. Typing is stamped by the host clock around each key.
TEST(SecretFocus, APasswordFieldFocusedBeforeOrRightAtTheStartIsSecret)
{
    if (!test::haveX11Display())
        GTEST_SKIP() << "needs the test desktop";
    struct Case {
        const char* name;
        bool focusedBefore;
    };
    for (const Case& c :
        { Case { "focused before the start", true }, Case { "focused right after it", false } }) {
        SCOPED_TRACE(c.name);
        test::XTestInput input;
        ASSERT_TRUE(input.isValid());
        test::TestWindowProcess window({ QStringLiteral("Early Secret"), QStringLiteral("240"),
            QStringLiteral("160"), QStringLiteral("guide") });
        ASSERT_TRUE(window.isReady());
        const QPoint origin = input.windowOrigin(window.windowId());
        const QPoint saveButton = origin + QPoint(100, 60);
        const QPoint passwordField = origin + QPoint(200, 135);
        ASSERT_TRUE(window.clickUntilSaid(input, passwordField, "focus password"));
        if (!c.focusedBefore) {
            ASSERT_TRUE(window.clickUntilSaid(input, saveButton, "focus other"));
        }

        const std::unique_ptr<platform::ISecretFocus> watch = platform::createSecretFocus();
        ASSERT_TRUE(watch->start());
        if (!c.focusedBefore) { // before the application can have heard of the listener
            ASSERT_TRUE(window.clickUntilSaid(input, passwordField, "focus password"));
        }
        QList<double> typed;
        for (const char* key : { "s", "e", "c", "r", "e", "t" }) {
            typed.append(platform::hostNowMs());
            input.tapKey(QString::fromLatin1(key));
            typed.append(platform::hostNowMs());
            test::pumpEvents(50);
        }
        ASSERT_TRUE(window.clickUntilSaid(input, saveButton, "focus other"));
        ASSERT_TRUE(test::waitUntil([&] { return !watch->secretAt(platform::hostNowMs()); }))
            << "the focus was never heard leaving the password field";
        for (double at : typed)
            EXPECT_TRUE(watch->secretAt(at)) << "typed at " << at << " counted as not secret";
        watch->stop();
    }
}

// Started with the focus on a button, the watch finds that out by itself:
// typing counts as not secret without any focus change.
TEST(SecretFocus, AFocusOutsideAnyPasswordFieldIsFoundAtTheStart)
{
    if (!test::haveX11Display())
        GTEST_SKIP() << "needs the test desktop";
    test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    test::TestWindowProcess window({ QStringLiteral("Plain Focus"), QStringLiteral("260"),
        QStringLiteral("170"), QStringLiteral("guide") });
    ASSERT_TRUE(window.isReady());
    const QPoint origin = input.windowOrigin(window.windowId());
    ASSERT_TRUE(window.clickUntilSaid(input, origin + QPoint(200, 135), "focus password"));
    ASSERT_TRUE(window.clickUntilSaid(input, origin + QPoint(100, 60), "focus other"));

    const std::unique_ptr<platform::ISecretFocus> watch = platform::createSecretFocus();
    ASSERT_TRUE(watch->start());
    ASSERT_TRUE(test::waitUntil([&] { return !watch->secretAt(platform::hostNowMs()); }))
        << "the watch never found where the focus is";
    const double settled = platform::hostNowMs();
    test::pumpEvents(300);
    EXPECT_FALSE(watch->secretAt(settled));
    EXPECT_FALSE(watch->secretAt(platform::hostNowMs()));
    watch->stop();
}
