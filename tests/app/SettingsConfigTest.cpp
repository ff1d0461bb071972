#include "app/SettingsConfig.h"

#include <gtest/gtest.h>

#include <limits>

using kivrel::SettingsConfig;

TEST(SettingsConfig, DefaultConstructedDiffersFromDefaults)
{
    EXPECT_FALSE(SettingsConfig() == SettingsConfig::defaults());
    EXPECT_TRUE(SettingsConfig::defaults() == SettingsConfig::defaults());
}

TEST(SettingsConfig, EqualityLooksAtEveryKindOfMember)
{
    const SettingsConfig base = SettingsConfig::defaults();
    const struct {
        const char* what;
        void (*change)(SettingsConfig&);
    } cases[] = {
        {"schema version", [](SettingsConfig& c) { c.configSchemaVersion = 3; }},
        {"bool", [](SettingsConfig& c) { c.autoStart = true; }},
        {"string case", [](SettingsConfig& c) { c.theme = QStringLiteral("System"); }},
        {"palette order", [](SettingsConfig& c) { c.paletteColors.swapItemsAt(0, 1); }},
        {"palette length", [](SettingsConfig& c) { c.paletteColors.removeLast(); }},
        {"opacity", [](SettingsConfig& c) { c.pinInitialOpacity = 0.5; }},
        {"hotkey flag", [](SettingsConfig& c) { c.captureHotkey.combo.shift = true; }},
        {"hotkey enabled", [](SettingsConfig& c) { c.ocrHotkey.enabled = true; }},
        {"builtin", [](SettingsConfig& c) { c.builtin.nextHistory.combo.key = Qt::Key_N; }},
        {"step trigger", [](SettingsConfig& c) { c.stepKeyTrigger.enabled = true; }},
        {"last member", [](SettingsConfig& c) { c.filenameCounter = 7; }},
    };
    for (const auto& c : cases) {
        SettingsConfig changed = base;
        c.change(changed);
        EXPECT_FALSE(changed == base) << c.what;
        EXPECT_TRUE(changed != base) << c.what;
    }
}

TEST(SettingsConfig, NanOpacityIsUnequalToItself)
{
    SettingsConfig c = SettingsConfig::defaults();
    c.pinInitialOpacity = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(c == c);
}

TEST(SettingsConfig, DefaultHotkeysAndPalette)
{
    const SettingsConfig d = SettingsConfig::defaults();
    EXPECT_TRUE(d.captureHotkey.enabled);
    EXPECT_EQ(d.captureHotkey.combo.toStorageString(), QStringLiteral("meta+49"));
    EXPECT_EQ(d.pinClipboardHotkey.combo.toStorageString(), QStringLiteral("meta+50"));
    EXPECT_FALSE(d.recordStopHotkey.enabled);
    EXPECT_TRUE(d.recordStopHotkey.combo.isEmpty());
    EXPECT_FALSE(d.stepKeyTrigger.enabled);
    EXPECT_EQ(d.builtin.prevHistory.combo.toStorageString(), QStringLiteral("44"));
    EXPECT_EQ(d.builtin.nextHistory.combo.toStorageString(), QStringLiteral("46"));
    ASSERT_EQ(SettingsConfig::defaultPaletteColors().size(), 10);
    EXPECT_EQ(SettingsConfig::defaultPaletteColors().first(), kivrel::kDefaultAnnotationColor);
    EXPECT_EQ(d.filenameFormat, QStringLiteral("Kivrel_{{yyyyMMdd}}_{{HHmmss}}"));
}

TEST(SettingsConfig, JsonRoundTripKeepsTheValue)
{
    SettingsConfig c = SettingsConfig::defaults();
    c.theme = QStringLiteral("dark");
    c.paletteColors = {QStringLiteral("#123456")};
    c.pinInitialOpacity = 0.35;
    c.recordHotkey = {true, kivrel::KeyCombo::fromStorageString(QStringLiteral("ctrl+shift+82"))};
    c.builtin.pin.enabled = false;
    bool changed = true;
    const SettingsConfig back = SettingsConfig::fromJson(c.toJson(), &changed);
    EXPECT_TRUE(back == c);
    EXPECT_FALSE(changed);
}
