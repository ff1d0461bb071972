// The settings window in every interface language: every page's texts fit
// the room their controls give them (the clipped-text scan), the save
// page's fields show the start of what they hold, and the file-name preview
// follows the clock; the first-run window too.
#include "SettingsWindowFixture.h"

#include "settings/WelcomeWindow.h"
#include "support/ClippedTexts.h"
#include "support/InLanguage.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using kivrel::test::InLanguage;
using kivrel::test::SettingsWindowTest;
using kivrel::test::textsFit;
using kivrel::test::waitUntil;

// Each page as the window opens (its own size, on the 1080p monitor), in
// each language, with a long folder and name format stored.
TEST_F(SettingsWindowTest, EveryPageFitsItsTextsInEveryLanguage)
{
    SettingsConfig c = m_store->config();
    c.savePath = QDir::homePath() + QStringLiteral("/Pictures/Screenshots/Kivrel/Projects/2026");
    c.filenameFormat = QStringLiteral("Kivrel_{{yyyyMMdd}}_{{HHmmss}}_{{window}}_{{index}}");
    m_store->update(c);
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        open();
        m_window->move(0, 0);
        for (int page = 0; page < SettingsWindow::kPageCount; ++page) {
            SCOPED_TRACE(page);
            m_window->showPage(page);
            kivrel::test::pumpEvents(40);
            EXPECT_TRUE(textsFit(m_window.get()));
            if (page == 2) {
                EXPECT_TRUE(m_window->grab().save(
                    kivrel::test::languageShotPath(code + QStringLiteral("-settings-save"))));
            }
        }
        m_window.reset();
    }
}

// The folder and name format at rest show their start, the placeholder of
// an empty folder is whole, and the preview's time moves on by itself.
TEST_F(SettingsWindowTest, SaveFieldsShowTheirStartAndThePreviewFollowsTheClock)
{
    SettingsConfig c = m_store->config();
    c.savePath.clear();
    c.filenameFormat = QStringLiteral("Kivrel_{{yyyyMMdd}}_{{HHmmss}}_{{window}}_{{app}}_{{ss}}");
    m_store->update(c);
    open();
    auto* name = control<QLineEdit>(QStringLiteral("filename"));
    auto* folder = control<QLineEdit>(QStringLiteral("savePath"));
    reveal(name);
    EXPECT_EQ(name->cursorPosition(), 0);
    EXPECT_TRUE(textsFit(name));
    EXPECT_TRUE(folder->text().isEmpty());
    EXPECT_TRUE(textsFit(folder)) << "placeholder";

    // Typed at the end of a format longer than the field and left: the
    // field shows the start again.
    click(name);
    ASSERT_TRUE(waitUntil([&] { return name->hasFocus(); }));
    m_input.tapKey(QStringLiteral("End"));
    m_input.tapKey(QStringLiteral("x"));
    m_input.tapKey(QStringLiteral("y"));
    ASSERT_TRUE(waitUntil([&] { return name->text().endsWith(QLatin1String("xy")); }));
    m_input.tapKey(QStringLiteral("Tab"));
    ASSERT_TRUE(waitUntil([&] { return !name->hasFocus(); }));
    EXPECT_EQ(name->cursorPosition(), 0);
    EXPECT_EQ(m_store->config().filenameFormat, name->text());

    // Nothing touched: the preview shows the seconds as they pass.
    QLabel* preview = nullptr;
    for (QLabel* label : m_window->findChildren<QLabel*>()) {
        if (label->text().startsWith(QLatin1String("Kivrel_")))
            preview = label;
    }
    ASSERT_NE(preview, nullptr);
    const QString first = preview->text();
    EXPECT_TRUE(waitUntil([&] { return preview->text() != first; })) << first.toStdString();
}

// The first-run window as it opens, in each language.
TEST(WelcomeTexts, WindowFitsItsTextsInEveryLanguage)
{
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        kivrel::ui::WelcomeWindow window(SettingsConfig::defaults());
        window.move(0, 0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kivrel::test::kHangGuardMs));
        kivrel::test::pumpEvents(60);
        EXPECT_TRUE(textsFit(&window));
        EXPECT_TRUE(window.grab().save(kivrel::test::languageShotPath(code + QStringLiteral("-welcome"))));
    }
}
