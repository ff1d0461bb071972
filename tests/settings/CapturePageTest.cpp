// The settings window's capture page on the test desktop: real clicks,
// popups and drags through XTest, a real configuration file, the desktop's
// real accessibility switch on a private session bus.
#include "SettingsWindowFixture.h"

#include "capture/overlay/ToolbarLayoutEditor.h"
#include "config/ToolbarLayout.h"
#include "platform/ElementDetector.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "support/PrivateBus.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToggleSwitch.h"

#include <QAbstractItemView>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QPushButton>
#include <QSignalSpy>

using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::ToolType;
using kivrel::test::changedKeys;
using kivrel::test::kHangGuardMs;
using kivrel::test::waitUntil;
using kivrel::ui::SettingsComboBox;
using kivrel::ui::ToggleSwitch;
namespace layout = kivrel::toolbar_layout;

namespace {

class CapturePageTest : public kivrel::test::SettingsWindowTest {
protected:
    void store(const std::function<void(SettingsConfig&)>& change)
    {
        SettingsConfig c = m_store->config();
        change(c);
        m_store->update(c);
        kivrel::test::pumpEvents(30);
    }
};

} // namespace

TEST_F(CapturePageTest, CombosShowStoredValuesAndStoreTheChosenItem)
{
    // Values no item carries: the store reads them as their defaults, and
    // the window shows what the store keeps.
    QJsonObject stored = m_store->config().toJson();
    stored.insert(QStringLiteral("historyRetentionDays"), 7);
    stored.insert(QStringLiteral("historyMaxMegabytes"), 3000);
    stored.insert(QStringLiteral("colorFormat"), QStringLiteral("HEX"));
    {
        QSettings raw(iniPath(), QSettings::IniFormat);
        raw.setValue(SettingsStore::settingsKey(),
            QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    }
    m_store = std::make_unique<SettingsStore>(iniPath());
    open();
    auto* retention = control<SettingsComboBox>(QStringLiteral("historyRetention"));
    auto* sizeLimit = control<SettingsComboBox>(QStringLiteral("historyMax"));
    auto* colorFormat = control<SettingsComboBox>(QStringLiteral("colorFormat"));
    const SettingsConfig defaults = SettingsConfig::defaults();
    EXPECT_EQ(m_store->config().historyRetentionDays, defaults.historyRetentionDays);
    EXPECT_EQ(retention->currentData().toInt(), defaults.historyRetentionDays);
    EXPECT_EQ(sizeLimit->currentText(), QStringLiteral("不限制"));
    EXPECT_EQ(colorFormat->currentText(), QStringLiteral("HEX  #RRGGBB"));

    struct Case {
        SettingsComboBox* combo;
        int index;
        QString text;
        QString key;
        QJsonValue stored;
    };
    const Case cases[] = {
        { retention, 2, QStringLiteral("1 年"), QStringLiteral("historyRetentionDays"), 365 },
        { retention, 3, QStringLiteral("永久"), QStringLiteral("historyRetentionDays"), 0 },
        { sizeLimit, 4, QStringLiteral("20 GB"), QStringLiteral("historyMaxMegabytes"), 20480 },
        { sizeLimit, 0, QStringLiteral("不限制"), QStringLiteral("historyMaxMegabytes"), 0 },
        { colorFormat, 1, QStringLiteral("RGB  R, G, B"), QStringLiteral("colorFormat"),
            QStringLiteral("rgb") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QJsonObject before = m_store->config().toJson();
        choose(c.combo, c.index);
        EXPECT_EQ(c.combo->currentText(), c.text);
        const QJsonObject after = reread().toJson();
        EXPECT_EQ(changedKeys(before, after), QStringList { c.key });
        EXPECT_EQ(after.value(c.key), c.stored);
    }
}

TEST_F(CapturePageTest, SwitchesStoreTheirFieldAndWindowDetectionGreysElements)
{
    open();
    const struct {
        const char* control;
        const char* key;
    } switches[] = {
        { "magnifier", "showMagnifier" },
        { "colorPicker", "showColorPicker" },
        { "cursor", "captureMousePointer" },
        { "operationTips", "showOperationTips" },
        { "toolbarText", "showToolbarText" },
        { "saveHistory", "saveHistory" },
        { "sourceUrl", "recordSourceUrl" },
        { "historyOcr", "historyOcrIndex" },
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.control);
        auto* toggle = control<ToggleSwitch>(QString::fromLatin1(s.control));
        ASSERT_NE(toggle, nullptr);
        const QJsonObject before = m_store->config().toJson();
        const bool was = toggle->isChecked();
        click(toggle);
        ASSERT_TRUE(waitUntil([&] { return toggle->isChecked() != was; }));
        kivrel::test::pumpEvents(30);
        EXPECT_EQ(changedKeys(before, reread().toJson()), QStringList { QString::fromLatin1(s.key) });
    }

    // The models are installed beside the build: the index row is offered.
    EXPECT_TRUE(control<ToggleSwitch>(QStringLiteral("historyOcr"))->isVisibleTo(m_window.get()));

    // Window detection off greys element detection and leaves its value.
    auto* windows = control<ToggleSwitch>(QStringLiteral("autoDetectWindow"));
    auto* elements = control<ToggleSwitch>(QStringLiteral("detectUiElements"));
    ASSERT_TRUE(windows->isChecked());
    ASSERT_TRUE(elements->isChecked());
    const QJsonObject before = m_store->config().toJson();
    click(windows);
    ASSERT_TRUE(waitUntil([&] { return !m_store->config().autoDetectWindow; }));
    EXPECT_FALSE(elements->isEnabled());
    EXPECT_TRUE(elements->isChecked());
    EXPECT_EQ(changedKeys(before, reread().toJson()), QStringList { QStringLiteral("autoDetectWindow") });
    click(elements);
    kivrel::test::pumpEvents(100);
    EXPECT_TRUE(reread().detectUiElements) << "a greyed switch takes no click";
    click(windows);
    ASSERT_TRUE(waitUntil([&] { return m_store->config().autoDetectWindow; }));
    EXPECT_TRUE(elements->isEnabled());

    // A stored change from elsewhere greys it too.
    store([](SettingsConfig& c) { c.autoDetectWindow = false; });
    EXPECT_FALSE(windows->isChecked());
    EXPECT_FALSE(elements->isEnabled());
}

TEST_F(CapturePageTest, ToolbarLayoutEditedInPlaceStoresTheDefaultAsEmpty)
{
    // The arrow put away in the pool; garbage after it is dropped by the
    // layout's reader, as the editor shows.
    QList<kivrel::ToolbarToolEntry> arrowHidden = layout::defaultEntries();
    ASSERT_EQ(arrowHidden.at(1).id, ToolType::Arrow);
    arrowHidden[1].visible = false;
    const QString stored = layout::serialize(arrowHidden);
    store([&](SettingsConfig& c) { c.toolbarConfig = stored; });
    open();
    auto* editor = m_window->findChild<kivrel::ui::ToolbarLayoutEditor*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->entries(), arrowHidden);

    reveal(editor);
    const ToolType next = arrowHidden.at(2).id;
    const QPoint from = editor->mapToGlobal(editor->cellRect(ToolType::Arrow).center());
    const QPoint to = editor->mapToGlobal(editor->cellRect(next).center() - QPoint(8, 0));
    QSignalSpy changed(m_store.get(), &SettingsStore::changed);
    m_input.drag(from, to, 12);
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(editor->entries(), layout::defaultEntries());
    EXPECT_EQ(m_store->config().toolbarConfig, QString());
    EXPECT_EQ(reread().toolbarConfig, QString());

    // A garbage layout shows as what the reader makes of it; nothing stored.
    const QString garbage = QStringLiteral("[{\"id\":\"pen\",\"visible\":false},{\"id\":7},\"x\"");
    store([&](SettingsConfig& c) { c.toolbarConfig = garbage; });
    EXPECT_EQ(editor->entries(), layout::parse(garbage));
    EXPECT_EQ(reread().toolbarConfig, garbage);
}

namespace {

// The desktop's detector, counting how often it is asked for access.
class CountingDetector final : public kivrel::platform::IElementDetector {
public:
    std::unique_ptr<IElementDetector> real = kivrel::platform::createElementDetector();
    int accessRequests = 0;

    QList<kivrel::platform::WindowInfo> visibleWindows() const override { return real->visibleWindows(); }
    QList<kivrel::platform::WindowInfo> allWindows() const override { return real->allWindows(); }
    bool elementsAvailable() const override { return real->elementsAvailable(); }
    bool elementsAvailableNow() const override { return real->elementsAvailableNow(); }
    void requestElementAccess() override
    {
        ++accessRequests;
        real->requestElementAccess();
    }
    QList<QRectF> elementChainAt(const QPointF& p, qint64 pid) const override
    {
        return real->elementChainAt(p, pid);
    }
    QString pageUrlAt(const QPointF& p, qint64 pid) const override { return real->pageUrlAt(p, pid); }
    kivrel::platform::ElementInfo elementInfoAt(const QPointF& p, qint64 pid) const override
    {
        return real->elementInfoAt(p, pid);
    }
    QImage appIconForPid(qint64 pid, int size) const override { return real->appIconForPid(pid, size); }
};

} // namespace

TEST_F(CapturePageTest, ElementDetectionSwitchesTheDesktopsAccessibilityOnOnce)
{
    if (!kivrel::test::onPrivateSessionBus()) {
        // The switch is the session's: it is turned off only on a private
        // bus, in a child process, so the other tests' queries never see it.
        if (kivrel::test::atSpiBusLauncher().isEmpty())
            GTEST_SKIP() << "needs at-spi2-core's bus launcher";
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestOnPrivateSessionBus(&output)) << output.toStdString();
        return;
    }

    QProcess launcher;
    launcher.start(kivrel::test::atSpiBusLauncher(), {});
    ASSERT_TRUE(launcher.waitForStarted(kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return kivrel::platform::xdesk::accessibilityEnabled().has_value(); }));
    ASSERT_TRUE(kivrel::test::setSessionAccessibility(false));

    store([](SettingsConfig& c) { c.detectUiElements = false; });
    open();
    m_window->showPage(1);
    auto* status = control<QLabel>(QStringLiteral("elementStatus"));
    auto* authorise = control<QPushButton>(QStringLiteral("elementAuth"));
    EXPECT_FALSE(status->isVisibleTo(m_window.get())) << "no detector attached yet";
    CountingDetector detector;
    m_window->setElementDetector(&detector);
    EXPECT_EQ(status->text(), QStringLiteral("未授权"));
    EXPECT_TRUE(authorise->isVisibleTo(m_window.get()));

    auto* elements = control<ToggleSwitch>(QStringLiteral("detectUiElements"));
    click(elements);
    ASSERT_TRUE(waitUntil([&] { return m_store->config().detectUiElements; }));
    EXPECT_EQ(detector.accessRequests, 1);
    EXPECT_EQ(kivrel::platform::xdesk::accessibilityEnabled(), std::optional<bool>(true));
    EXPECT_EQ(status->text(), QStringLiteral("已授权"));
    EXPECT_FALSE(authorise->isVisibleTo(m_window.get()));

    // Off never asks; on again with access granted does not either.
    click(elements);
    ASSERT_TRUE(waitUntil([&] { return !m_store->config().detectUiElements; }));
    click(elements);
    ASSERT_TRUE(waitUntil([&] { return m_store->config().detectUiElements; }));
    EXPECT_EQ(detector.accessRequests, 1);

    // A stored change shows the switch without asking.
    ASSERT_TRUE(kivrel::test::setSessionAccessibility(false));
    store([](SettingsConfig& c) { c.detectUiElements = false; });
    store([](SettingsConfig& c) { c.detectUiElements = true; });
    EXPECT_EQ(detector.accessRequests, 1);
    EXPECT_EQ(status->text(), QStringLiteral("未授权"));

    // 去授权 switches it on.
    click(authorise);
    ASSERT_TRUE(waitUntil([&] { return status->text() == QStringLiteral("已授权"); }));
    EXPECT_EQ(detector.accessRequests, 2);
    EXPECT_FALSE(authorise->isVisibleTo(m_window.get()));
    m_window.reset();
    kivrel::test::stopProcess(launcher);
}
