#include "config/SettingsConfig.h"

#include "app/LanguageManager.h"

#include <QJsonArray>
#include <QJsonDocument>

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
        { "schema version", [](SettingsConfig& c) { c.configSchemaVersion = 3; } },
        { "bool", [](SettingsConfig& c) { c.autoStart = true; } },
        { "string case", [](SettingsConfig& c) { c.theme = QStringLiteral("System"); } },
        { "palette order", [](SettingsConfig& c) { c.paletteColors.swapItemsAt(0, 1); } },
        { "palette length", [](SettingsConfig& c) { c.paletteColors.removeLast(); } },
        { "opacity", [](SettingsConfig& c) { c.pinInitialOpacity = 0.5; } },
        { "hotkey flag", [](SettingsConfig& c) { c.captureHotkey.combo.shift = true; } },
        { "hotkey enabled", [](SettingsConfig& c) { c.ocrHotkey.enabled = true; } },
        { "builtin", [](SettingsConfig& c) { c.builtin.nextHistory.combo.key = Qt::Key_N; } },
        { "step trigger", [](SettingsConfig& c) { c.stepKeyTrigger.enabled = true; } },
        { "last member", [](SettingsConfig& c) { c.filenameCounter = 7; } },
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
    EXPECT_EQ(d.captureHotkey.combo.toDisplayString(), QStringLiteral("Ctrl+1"));
    EXPECT_EQ(d.builtin.nextHistory.combo.toDisplayString(), QStringLiteral("."));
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
    c.paletteColors = { QStringLiteral("#123456") };
    c.pinInitialOpacity = 0.35;
    c.recordHotkey = { true, kivrel::KeyCombo::fromStorageString(QStringLiteral("ctrl+shift+82")) };
    c.builtin.pin.enabled = false;
    bool changed = true;
    const SettingsConfig back = SettingsConfig::fromJson(c.toJson(), &changed);
    EXPECT_TRUE(back == c);
    EXPECT_FALSE(changed);
}

namespace {

using kivrel::HotkeyConfig;
using kivrel::KeyCombo;

QJsonObject parseObject(const char* json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json), &error);
    EXPECT_TRUE(document.isObject()) << json << ": " << error.errorString().toStdString();
    return document.object();
}

// The stored form of D with one key replaced.
QJsonObject defaultsWith(const QString& key, const QJsonValue& value)
{
    QJsonObject object = SettingsConfig::defaults().toJson();
    object.insert(key, value);
    return object;
}

std::string show(const QJsonValue& value)
{
    if (value.isUndefined())
        return "undefined";
    return QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact).toStdString();
}

const char* const kBoolKeys[] = { "autoStart", "autoDetectWindow", "detectUiElements", "captureMousePointer",
    "showMagnifier", "saveHistory", "historyOcrIndex", "recordSourceUrl", "showToolbarText", "toolGuideShown",
    "markerSnapText", "wheelZoomReversed", "cloudUploadPopup", "showColorPicker", "showOperationTips",
    "pinClickThrough", "recordSystemAudio", "recordClickEffect", "recordKeyOsd", "stepOpenEditor",
    "stepMarkClicks", "saveToSpecifiedPath", "scaleRetinaTo1x", "addImageBorder", "retinaSuffix",
    "filenameUseUtc" };

const char* const kGlobalHotkeyKeys[] = { "captureHotkey", "pinClipboardHotkey", "recordStopHotkey",
    "historyHotkey", "stepRecordHotkey", "longCaptureHotkey", "recordHotkey", "editHotkey", "ocrHotkey" };

const char* const kBuiltinKeys[]
    = { "selectFullScreen", "copySelection", "saveScreenshot", "pin", "prevHistory", "nextHistory" };

} // namespace

TEST(SettingsJson, WritesEveryKey)
{
    const QJsonObject object = SettingsConfig::defaults().toJson();
    EXPECT_EQ(object.size(), 53);
    QStringList expected = { "configSchemaVersion", "theme", "language", "historyRetentionDays",
        "historyMaxMegabytes", "toolbarConfig", "paletteColors", "welcomeShownVersion",
        "cloudShareExpiryDays", "colorFormat", "pinInitialOpacity", "stepKeyTrigger", "savePath",
        "filenameFormat", "imageFormat", "clipboardFormat", "filenameCounter", "builtin" };
    for (const char* key : kBoolKeys)
        expected << QString::fromLatin1(key);
    for (const char* key : kGlobalHotkeyKeys)
        expected << QString::fromLatin1(key);
    expected.sort();
    EXPECT_EQ(object.keys(), expected);
    EXPECT_EQ(object.value(QStringLiteral("configSchemaVersion")), QJsonValue(9));
    EXPECT_EQ(object.value(QStringLiteral("captureHotkey")),
        QJsonValue(parseObject(R"({"enabled":true,"combo":"meta+49"})")));
    const QJsonObject builtin = object.value(QStringLiteral("builtin")).toObject();
    EXPECT_EQ(builtin.keys().size(), 6);
    EXPECT_EQ(builtin.value(QStringLiteral("prevHistory")),
        QJsonValue(parseObject(R"({"enabled":true,"combo":"44"})")));
    EXPECT_FALSE(object.contains(QStringLiteral("customColors")));
}

TEST(SettingsJson, EveryAllowedValueRoundTrips)
{
    struct Case {
        QString key;
        QJsonValue value;
    };
    QList<Case> cases;
    const auto add = [&](const char* key, std::initializer_list<QJsonValue> values) {
        for (const QJsonValue& v : values)
            cases.append({ QString::fromLatin1(key), v });
    };
    for (const char* key : kBoolKeys)
        add(key, { true, false });
    add("theme", { "system", "light", "dark" });
    add("language", { "system" });
    for (const QString& code : kivrel::supportedLanguageCodes())
        cases.append({ QStringLiteral("language"), code });
    add("historyRetentionDays", { 0, 30, 90, 365 });
    add("historyMaxMegabytes", { 0, 2048, 5120, 10240, 20480 });
    add("cloudShareExpiryDays", { 0, 1, 7, 30 });
    add("colorFormat", { "hex", "rgb" });
    add("imageFormat", { "png", "jpg" });
    add("clipboardFormat", { "image", "imageAndFile", "file" });
    for (const char* key : { "toolbarConfig", "welcomeShownVersion", "savePath" })
        add(key, { "", "  untrimmed ", QStringLiteral("图片/截图"), R"([{"id":"text","visible":false}])" });
    add("filenameFormat", { " a ", "Shot_{{index}}", kivrel::kDefaultFilenameTemplate });
    add("pinInitialOpacity", { 0.05, 0.5, 1.0 });
    add("filenameCounter", { 0, 41, 2147483647 });
    add("paletteColors", { QJsonArray(), QJsonArray { "#000000" }, QJsonArray { "#ABCDEF", "#F93442" } });
    const QJsonValue hotkeys[] = { parseObject(R"({"enabled":true,"combo":"ctrl+shift+alt+meta+16777268"})"),
        parseObject(R"({"enabled":false,"combo":"alt+82"})") };
    for (const char* key : kGlobalHotkeyKeys)
        add(key, { hotkeys[0], hotkeys[1] });
    add("stepKeyTrigger", { hotkeys[0], parseObject(R"({"enabled":true,"combo":"16777264"})") });
    for (const char* key : kBuiltinKeys) {
        QJsonObject builtin = SettingsConfig::defaults().toJson().value(QStringLiteral("builtin")).toObject();
        builtin.insert(QString::fromLatin1(key), parseObject(R"({"enabled":false,"combo":"78"})"));
        add("builtin", { builtin });
    }

    for (const Case& c : cases) {
        bool changed = true;
        const SettingsConfig read = SettingsConfig::fromJson(defaultsWith(c.key, c.value), &changed);
        EXPECT_EQ(show(read.toJson().value(c.key)), show(c.value)) << c.key.toStdString();
        EXPECT_FALSE(changed) << c.key.toStdString();
        EXPECT_TRUE(SettingsConfig::fromJson(read.toJson()) == read) << c.key.toStdString();
    }
}

TEST(SettingsJson, WrongTypesAndDisallowedValuesTakeTheDefault)
{
    const QJsonObject d = SettingsConfig::defaults().toJson();
    struct Case {
        QString key;
        QJsonValue value;
    };
    QList<Case> cases;
    const auto add = [&](const char* key, std::initializer_list<QJsonValue> values) {
        for (const QJsonValue& v : values)
            cases.append({ QString::fromLatin1(key), v });
    };
    // Wrong JSON types, key by key.
    for (const char* key : kBoolKeys)
        add(key, { 1, 0, "true", QJsonValue::Null, QJsonObject() });
    for (const char* key : { "historyRetentionDays", "historyMaxMegabytes", "cloudShareExpiryDays",
             "pinInitialOpacity", "filenameCounter" })
        add(key, { "30", true, QJsonValue::Null, QJsonArray { 30 } });
    for (const char* key : { "theme", "language", "toolbarConfig", "welcomeShownVersion", "colorFormat",
             "savePath", "filenameFormat", "imageFormat", "clipboardFormat" })
        add(key, { 5, true, QJsonValue::Null, QJsonArray { "dark" } });
    for (const char* key : kGlobalHotkeyKeys)
        add(key, { "meta+51", 5, QJsonArray { true, "meta+51" }, QJsonObject() });
    add("stepKeyTrigger", { "65", true });
    add("builtin", { "meta+65", QJsonArray() });
    // Allowed-value checks compare the whole value.
    add("theme", { "Dark", "dark ", "purple", "" });
    add("language", { "ZH", "zh-hant", "en-US", " en", "" });
    add("historyRetentionDays", { 45, 90.5, -1, 1e12, 36500 });
    add("historyMaxMegabytes", { 1024, 2048.5, -2048 });
    add("cloudShareExpiryDays", { -1, 14, 7.5 });
    add("colorFormat", { "HEX", "hsl" });
    add("imageFormat", { "jpeg", "PNG", "webp" });
    add("clipboardFormat", { "imageandfile", "files", "Image" });
    add("filenameFormat", { "", "   ", "\t\n" });
    add("filenameCounter", { 1.5, 3e9, -3e9 });

    for (const Case& c : cases) {
        const SettingsConfig read = SettingsConfig::fromJson(defaultsWith(c.key, c.value));
        EXPECT_EQ(show(read.toJson().value(c.key)), show(d.value(c.key)))
            << c.key.toStdString() << " = " << show(c.value);
    }
}

TEST(SettingsJson, ValuesAdjustedOnReading)
{
    const struct {
        const char* key;
        QJsonValue stored;
        QJsonValue read;
    } cases[] = {
        { "historyRetentionDays", 365.0, 365 }, // a zero fraction is a whole number
        { "filenameCounter", -5, 0 }, { "filenameCounter", -0.0, 0 }, { "pinInitialOpacity", 3, 1.0 },
        { "pinInitialOpacity", 0, 0.05 }, { "pinInitialOpacity", -2.5, 0.05 },
        { "pinInitialOpacity", 0.05, 0.05 }, { "pinInitialOpacity", 0.051, 0.051 },
        { "paletteColors", QJsonArray { "#ff0000", "#FF0000", "red", "#00FF00" },
            QJsonArray { "#FF0000", "#00FF00" } },
        { "paletteColors",
            QJsonArray { "#12345", "#1234567", " #123456", "#12345G", 5, "#abcdef\n", "#aBcDeF" },
            QJsonArray { "#ABCDEF" } },
        { "paletteColors", "#FF0000", QJsonArray() }, // present but not an array: empty palette
    };
    for (const auto& c : cases) {
        const SettingsConfig read
            = SettingsConfig::fromJson(defaultsWith(QString::fromLatin1(c.key), c.stored));
        EXPECT_EQ(show(read.toJson().value(QString::fromLatin1(c.key))), show(c.read))
            << c.key << " = " << show(c.stored);
    }
}

TEST(SettingsJson, PaletteLimitsAndOlderCustomColours)
{
    QJsonArray forty;
    for (int i = 0; i < 40; ++i)
        forty.append(QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0')));
    const QStringList kept
        = SettingsConfig::fromJson(defaultsWith(QStringLiteral("paletteColors"), forty)).paletteColors;
    ASSERT_EQ(kept.size(), 30);
    EXPECT_EQ(kept.last(), QStringLiteral("#000029"));

    QJsonObject older = SettingsConfig::defaults().toJson();
    older.remove(QStringLiteral("paletteColors"));
    older.insert(QStringLiteral("customColors"), QJsonArray { "#123abc", "#F93442" });
    QStringList expected = SettingsConfig::defaultPaletteColors();
    expected << QStringLiteral("#123ABC");
    EXPECT_EQ(SettingsConfig::fromJson(older).paletteColors, expected);

    // "paletteColors" wins over "customColors", even when empty.
    older.insert(QStringLiteral("paletteColors"), QJsonArray());
    EXPECT_TRUE(SettingsConfig::fromJson(older).paletteColors.isEmpty());
}

TEST(SettingsJson, GlobalHotkeysNeedAModifier)
{
    const QJsonObject bareA = parseObject(R"({"enabled":true,"combo":"65"})");
    const SettingsConfig d = SettingsConfig::defaults();
    for (const char* key : kGlobalHotkeyKeys) {
        const QJsonValue read = SettingsConfig::fromJson(defaultsWith(QString::fromLatin1(key), bareA))
                                    .toJson()
                                    .value(QString::fromLatin1(key));
        EXPECT_EQ(read.toObject().value(QStringLiteral("combo")),
            d.toJson().value(QString::fromLatin1(key)).toObject().value(QStringLiteral("combo")))
            << key;
        EXPECT_EQ(read.toObject().value(QStringLiteral("enabled")), QJsonValue(true)) << key;
    }
    EXPECT_EQ(SettingsConfig::fromJson(defaultsWith(QStringLiteral("stepKeyTrigger"), bareA))
                  .stepKeyTrigger.combo.toStorageString(),
        QStringLiteral("65"));
    const QJsonObject builtin { { QStringLiteral("pin"), bareA } };
    const SettingsConfig read = SettingsConfig::fromJson(defaultsWith(QStringLiteral("builtin"), builtin));
    EXPECT_EQ(read.builtin.pin.combo.toStorageString(), QStringLiteral("65"));
    EXPECT_EQ(read.builtin.copySelection, d.builtin.copySelection); // absent: D's value
}

TEST(SettingsJson, SchemaVersionAndChangedFlag)
{
    const SettingsConfig d = SettingsConfig::defaults();
    const struct {
        const char* json;
        bool changed;
        bool equalsDefaults;
    } cases[] = {
        { "{}", true, false }, // version 0: retention becomes 0
        { R"({"configSchemaVersion":9})", false, true },
        { R"({"configSchemaVersion":12})", false, true }, // newer texts count as current
        { R"({"configSchemaVersion":9.0})", false, true },
        { R"({"configSchemaVersion":9.5})", true, false }, // not a whole number: version 0
        { R"({"configSchemaVersion":"9"})", true, false },
        { R"({"configSchemaVersion":8})", true, true },
    };
    for (const auto& c : cases) {
        bool changed = !c.changed;
        const SettingsConfig read = SettingsConfig::fromJson(parseObject(c.json), &changed);
        EXPECT_EQ(changed, c.changed) << c.json;
        EXPECT_EQ(read.configSchemaVersion, 9) << c.json;
        EXPECT_EQ(read == d, c.equalsDefaults) << c.json;
    }
    SettingsConfig expected = d;
    expected.historyRetentionDays = 0;
    EXPECT_TRUE(SettingsConfig::fromJson(QJsonObject()) == expected);
}

namespace {

std::string hotkey(const HotkeyConfig& h)
{
    return (h.enabled ? "on " : "off ") + h.combo.toStorageString().toStdString();
}

} // namespace

// Each fixture is a text of the given version; `probe` shows the members the
// step rewrites. `migrated` is what it reads as at that version, `kept` what
// the same text reads as one version later, when the step no longer runs.
TEST(SettingsJson, MigrationsOfOlderSchemas)
{
    using Probe = std::string (*)(const SettingsConfig&);
    const struct {
        const char* step;
        int version;
        const char* fixture;
        Probe probe;
        const char* migrated;
        const char* kept;
    } cases[] = {
        { "A: Control digit", 1, R"({"builtin":{"copySelection":{"enabled":false,"combo":"ctrl+67"}}})",
            [](const SettingsConfig& c) { return hotkey(c.builtin.copySelection); }, "off meta+67",
            "off ctrl+67" },
        { "A: other key", 1, R"({"builtin":{"pin":{"enabled":true,"combo":"ctrl+67"}}})",
            [](const SettingsConfig& c) { return hotkey(c.builtin.pin); }, "on ctrl+67", "on ctrl+67" },
        { "A: not only ctrl", 1, R"({"builtin":{"saveScreenshot":{"enabled":true,"combo":"ctrl+shift+83"}}})",
            [](const SettingsConfig& c) { return hotkey(c.builtin.saveScreenshot); }, "on ctrl+shift+83",
            "on ctrl+shift+83" },
        { "B", 2, R"({"language":"zh"})", [](const SettingsConfig& c) { return c.language.toStdString(); },
            "system", "zh" },
        { "B: other language", 2, R"({"language":"ja"})",
            [](const SettingsConfig& c) { return c.language.toStdString(); }, "ja", "ja" },
        { "C", 3, R"({"historyRetentionDays":365})",
            [](const SettingsConfig& c) { return std::to_string(c.historyRetentionDays); }, "0", "365" },
        { "D", 4, R"({"historyOcrIndex":false})",
            [](const SettingsConfig& c) { return std::string(c.historyOcrIndex ? "true" : "false"); }, "true",
            "false" },
        { "E: history digit", 5, R"({"historyHotkey":{"enabled":true,"combo":"ctrl+51"}})",
            [](const SettingsConfig& c) { return hotkey(c.historyHotkey); }, "off ", "on ctrl+51" },
        { "E: digit with shift", 5, R"({"stepRecordHotkey":{"enabled":true,"combo":"shift+meta+52"}})",
            [](const SettingsConfig& c) { return hotkey(c.stepRecordHotkey); }, "on shift+meta+52",
            "on shift+meta+52" },
        { "E: both command modifiers", 5, R"({"captureHotkey":{"enabled":false,"combo":"ctrl+meta+49"}})",
            [](const SettingsConfig& c) { return hotkey(c.captureHotkey); }, "off ctrl+meta+49",
            "off ctrl+meta+49" },
        { "E: stop digit", 5, R"({"recordStopHotkey":{"enabled":true,"combo":"meta+53"}})",
            [](const SettingsConfig& c) { return hotkey(c.recordStopHotkey); }, "off ", "on meta+53" },
        { "E: stop empty", 5, R"({"recordStopHotkey":{"enabled":true,"combo":""}})",
            [](const SettingsConfig& c) { return hotkey(c.recordStopHotkey); }, "off ", "on " },
        { "F", 6, R"({"recordHotkey":{"enabled":true,"combo":"ctrl+alt+82"}})",
            [](const SettingsConfig& c) { return hotkey(c.recordHotkey); }, "off ", "on ctrl+alt+82" },
        { "F: capture", 6, R"({"captureHotkey":{"enabled":false,"combo":"ctrl+alt+65"}})",
            [](const SettingsConfig& c) { return hotkey(c.captureHotkey); }, "on meta+49",
            "off ctrl+alt+65" },
        { "F: meta and alt", 6, R"({"editHotkey":{"enabled":true,"combo":"alt+meta+69"}})",
            [](const SettingsConfig& c) { return hotkey(c.editHotkey); }, "on alt+meta+69",
            "on alt+meta+69" },
        { "G", 7, R"({"savePath":" ","saveToSpecifiedPath":true})",
            [](const SettingsConfig& c) { return std::string(c.saveToSpecifiedPath ? "true" : "false"); },
            "false", "true" },
        { "G: folder set", 7, R"({"savePath":"/srv/shots","saveToSpecifiedPath":true})",
            [](const SettingsConfig& c) { return std::string(c.saveToSpecifiedPath ? "true" : "false"); },
            "true", "true" },
        { "H: long capture", 8, R"({"longCaptureHotkey":{"enabled":true,"combo":"meta+50"}})",
            [](const SettingsConfig& c) { return hotkey(c.longCaptureHotkey); }, "off ", "on meta+50" },
        { "H: edit", 8, R"({"editHotkey":{"enabled":true,"combo":"ctrl+55"}})",
            [](const SettingsConfig& c) { return hotkey(c.editHotkey); }, "off ", "on ctrl+55" },
        { "H: disabled stays", 8, R"({"recordHotkey":{"enabled":false,"combo":"meta+51"}})",
            [](const SettingsConfig& c) { return hotkey(c.recordHotkey); }, "off meta+51", "off meta+51" },
        { "H: pin clipboard", 8, R"({"pinClipboardHotkey":{"enabled":true,"combo":"ctrl+53"}})",
            [](const SettingsConfig& c) { return hotkey(c.pinClipboardHotkey); }, "on meta+50",
            "on ctrl+53" },
        // Two steps on one text: A turns the combo, E then restores the whole default.
        { "A and E", 1, R"({"captureHotkey":{"enabled":false,"combo":"ctrl+49"}})",
            [](const SettingsConfig& c) { return hotkey(c.captureHotkey); }, "on meta+49", "on meta+49" },
        { "B, C and G from version 0", 0,
            R"({"language":"zh","historyRetentionDays":30,"savePath":"","saveToSpecifiedPath":true})",
            [](const SettingsConfig& c) {
                return c.language.toStdString() + ' ' + std::to_string(c.historyRetentionDays)
                    + (c.saveToSpecifiedPath ? " true" : " false");
            },
            "system 0 false", "system 0 false" },
    };
    for (const auto& c : cases) {
        for (const int version : { c.version, c.version + 1 }) {
            QJsonObject text = parseObject(c.fixture);
            if (version > 0)
                text.insert(QStringLiteral("configSchemaVersion"), version);
            bool changed = false;
            const SettingsConfig read = SettingsConfig::fromJson(text, &changed);
            EXPECT_EQ(c.probe(read), version == c.version ? c.migrated : c.kept)
                << c.step << ", version " << version;
            EXPECT_EQ(changed, version < 9) << c.step;
        }
    }
}

TEST(SettingsJson, CurrentSchemaTextIsNotMigrated)
{
    const QJsonObject text = parseObject(
        R"({"configSchemaVersion":9,"language":"zh","historyRetentionDays":365,"historyOcrIndex":false,
            "longCaptureHotkey":{"enabled":true,"combo":"meta+50"},
            "recordStopHotkey":{"enabled":true,"combo":""},"savePath":"","saveToSpecifiedPath":true})");
    bool changed = true;
    const SettingsConfig read = SettingsConfig::fromJson(text, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(read.language, QStringLiteral("zh"));
    EXPECT_EQ(read.historyRetentionDays, 365);
    EXPECT_FALSE(read.historyOcrIndex);
    EXPECT_EQ(hotkey(read.longCaptureHotkey), "on meta+50");
    EXPECT_EQ(hotkey(read.recordStopHotkey), "on ");
    EXPECT_TRUE(read.saveToSpecifiedPath);
}
