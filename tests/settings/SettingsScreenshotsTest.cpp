// Pictures of every settings page, a refused hotkey and the welcome window,
// light and dark, at 1x and 2x, for people to look at (build/screenshots/
// settings). The checks are that every picture is drawn at the scale asked.
#include "SettingsWindowFixture.h"

#include "settings/HotkeyEdit.h"
#include "settings/WelcomeWindow.h"
#include "ui/MenuPanel.h"

#include <QDir>
#include <QPushButton>

using kivrel::SettingsConfig;
using kivrel::test::waitUntil;
using kivrel::ui::SettingsWindow;

namespace {

constexpr char kScaleVariable[] = "QT_SCALE_FACTOR";

QString shotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/settings");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

class SettingsScreenshotsTest : public kivrel::test::SettingsWindowTest {
protected:
    int scale() const { return qEnvironmentVariableIntValue(kScaleVariable) == 2 ? 2 : 1; }

    void save(QWidget* widget, const QString& name)
    {
        const QPixmap picture = widget->grab();
        EXPECT_EQ(picture.width(), widget->width() * scale()) << name.toStdString();
        EXPECT_TRUE(picture.save(shotPath(QStringLiteral("%1-%2x.png").arg(name).arg(scale()))));
    }
};

} // namespace

TEST_F(SettingsScreenshotsTest, PagesAndWelcomeLightAndDarkAtOneAndTwoTimes)
{
    for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
        SCOPED_TRACE(theme.toStdString());
        SettingsConfig c = m_store->config();
        c.theme = theme;
        m_store->update(c);
        open();
        const struct {
            int page;
            const char* name;
        } pages[] = { { 0, "general" }, { 1, "capture" }, { 2, "save" }, { 3, "pin" }, { 4, "recording" },
            { 5, "guide" }, { 6, "hotkeys" }, { 7, "account" }, { 8, "about" } };
        for (const auto& page : pages) {
            m_window->showPage(page.page);
            kivrel::test::pumpEvents(50);
            save(m_window.get(), QStringLiteral("%1-%2").arg(QLatin1String(page.name), theme));
        }
        // Ctrl+1 on the long capture row, which the capture row holds: the
        // row says so. The keys go to the focused recorder wherever it is.
        auto* longEdit = m_window->hotkeyEdit(QStringLiteral("long"));
        reveal(longEdit);
        longEdit->setFocus();
        longEdit->setRecording(true);
        ASSERT_TRUE(m_input.tapKey(QStringLiteral("1"), { QStringLiteral("Control_L") }));
        ASSERT_TRUE(waitUntil([&] { return !m_window->hotkeyStatus(QStringLiteral("long")).isEmpty(); }));
        kivrel::test::pumpEvents(50);
        save(m_window.get(), QStringLiteral("hotkeys-refused-%1").arg(theme));

        auto* insert = control<QPushButton>(QStringLiteral("insertFilenameVar"));
        // A picture, not a test of the button (the save page's test clicks
        // it): at 2x the window may reach past the screen's edge.
        reveal(insert);
        insert->click();
        ASSERT_TRUE(waitUntil([&] {
            for (QWidget* child : m_window->findChildren<QWidget*>()) {
                auto* panel = dynamic_cast<kivrel::ui::MenuPanel*>(child);
                if (panel && panel->isVisible())
                    return true;
            }
            return false;
        }));
        kivrel::test::pumpEvents(50);
        save(m_window.get(), QStringLiteral("save-variables-%1").arg(theme));
        m_window.reset();
    }

    // Each width from the start: a window manager may still be settling a
    // resize when the picture is taken.
    for (int width : { 719, 720 }) {
        kivrel::ui::WelcomeWindow welcome(SettingsConfig::defaults());
        welcome.resize(width, 700);
        welcome.show();
        ASSERT_TRUE(waitUntil([&] { return welcome.isVisible() && welcome.width() == width; }));
        kivrel::test::pumpEvents(100);
        ASSERT_EQ(welcome.width(), width);
        EXPECT_EQ(welcome.isWide(), width >= kivrel::ui::WelcomeWindow::kWideFromWidth);
        save(&welcome, QStringLiteral("welcome-%1").arg(width));
    }

    if (scale() == 1) {
        QProcessEnvironment twice;
        twice.insert(QString::fromLatin1(kScaleVariable), QStringLiteral("2"));
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestInChild(twice, &output)) << output.toStdString();
    }
}
