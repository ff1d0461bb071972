#include "config/SettingsConfig.h"

#include "annotate/AnnotationTypes.h"
#include "config/Languages.h"

#include <QJsonArray>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace kivrel {

const QString kDefaultFilenameTemplate = QStringLiteral("Kivrel_{{yyyyMMdd}}_{{HHmmss}}");
const QString kDefaultAnnotationColor = QStringLiteral("#F93442");
const QString kBrandBlue = QStringLiteral("#007DFF");

namespace {

// How a value read from JSON is checked: a function that may adjust the value
// and returns false to refuse it. For hotkeys, whether the combo needs a
// modifier.
template <typename T> struct RuleOf {
    using type = bool (*)(T&);
};
template <> struct RuleOf<HotkeyConfig> {
    using type = bool;
};

template <typename T, typename Owner = SettingsConfig> struct Field {
    const char* key;
    T Owner::*member;
    typename RuleOf<T>::type rule {};
};

template <typename T>
constexpr Field<T> field(const char* key, T SettingsConfig::*member, typename RuleOf<T>::type rule = {})
{
    return { key, member, rule };
}

using Builtin = SettingsConfig::BuiltinHotkeys;

template <typename T> bool oneOf(const T& value, std::initializer_list<T> allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

bool oneOf(const QString& value, std::initializer_list<const char*> allowed)
{
    return std::any_of(
        allowed.begin(), allowed.end(), [&](const char* a) { return value == QLatin1String(a); });
}

constexpr bool kNeedsModifier = true;

// Every persisted member with its JSON key and the rule its stored value
// must pass, in the order toJson() sets them.
const auto kFields = std::make_tuple(field("configSchemaVersion", &SettingsConfig::configSchemaVersion),
    field("autoStart", &SettingsConfig::autoStart),
    field("theme", &SettingsConfig::theme,
        [](QString& v) {
            return oneOf(v, { "system", "light", "dark" });
        }),
    field("language", &SettingsConfig::language,
        [](QString& v) { return v == QLatin1String("system") || supportedLanguageCodes().contains(v); }),
    field("autoDetectWindow", &SettingsConfig::autoDetectWindow),
    field("detectUiElements", &SettingsConfig::detectUiElements),
    field("captureMousePointer", &SettingsConfig::captureMousePointer),
    field("showMagnifier", &SettingsConfig::showMagnifier),
    field("saveHistory", &SettingsConfig::saveHistory),
    field("historyRetentionDays", &SettingsConfig::historyRetentionDays,
        [](int& v) {
            return oneOf(v, { 0, 30, 90, 365 });
        }),
    field("historyMaxMegabytes", &SettingsConfig::historyMaxMegabytes,
        [](int& v) {
            return oneOf(v, { 0, 2048, 5120, 10240, 20480 });
        }),
    field("historyOcrIndex", &SettingsConfig::historyOcrIndex),
    field("recordSourceUrl", &SettingsConfig::recordSourceUrl),
    field("showToolbarText", &SettingsConfig::showToolbarText),
    field("toolbarConfig", &SettingsConfig::toolbarConfig),
    field("toolGuideShown", &SettingsConfig::toolGuideShown),
    field("markerSnapText", &SettingsConfig::markerSnapText),
    field("wheelZoomReversed", &SettingsConfig::wheelZoomReversed),
    field("paletteColors", &SettingsConfig::paletteColors),
    field("welcomeShownVersion", &SettingsConfig::welcomeShownVersion),
    field("cloudShareExpiryDays", &SettingsConfig::cloudShareExpiryDays,
        [](int& v) {
            return oneOf(v, { 0, 1, 7, 30 });
        }),
    field("cloudUploadPopup", &SettingsConfig::cloudUploadPopup),
    field("showColorPicker", &SettingsConfig::showColorPicker),
    field("colorFormat", &SettingsConfig::colorFormat,
        [](QString& v) {
            return oneOf(v, { "hex", "rgb" });
        }),
    field("showOperationTips", &SettingsConfig::showOperationTips),
    field("pinInitialOpacity", &SettingsConfig::pinInitialOpacity,
        [](double& v) {
            if (std::isnan(v)) // no JSON text carries one; only a value in memory
                return false;
            v = std::clamp(v, 0.05, 1.0);
            return true;
        }),
    field("pinClickThrough", &SettingsConfig::pinClickThrough),
    field("recordSystemAudio", &SettingsConfig::recordSystemAudio),
    field("recordClickEffect", &SettingsConfig::recordClickEffect),
    field("recordKeyOsd", &SettingsConfig::recordKeyOsd),
    field("stepOpenEditor", &SettingsConfig::stepOpenEditor),
    field("stepMarkClicks", &SettingsConfig::stepMarkClicks),
    field("stepKeyTrigger", &SettingsConfig::stepKeyTrigger), field("savePath", &SettingsConfig::savePath),
    field(
        "filenameFormat", &SettingsConfig::filenameFormat, [](QString& v) { return !v.trimmed().isEmpty(); }),
    field("saveToSpecifiedPath", &SettingsConfig::saveToSpecifiedPath),
    field("imageFormat", &SettingsConfig::imageFormat,
        [](QString& v) {
            return oneOf(v, { "png", "jpg" });
        }),
    field("scaleRetinaTo1x", &SettingsConfig::scaleRetinaTo1x),
    field("addImageBorder", &SettingsConfig::addImageBorder),
    field("retinaSuffix", &SettingsConfig::retinaSuffix),
    field("clipboardFormat", &SettingsConfig::clipboardFormat,
        [](QString& v) {
            return oneOf(v, { "image", "imageAndFile", "file" });
        }),
    field("filenameUseUtc", &SettingsConfig::filenameUseUtc),
    field("filenameCounter", &SettingsConfig::filenameCounter,
        [](int& v) {
            v = std::max(v, 0);
            return true;
        }),
    field("captureHotkey", &SettingsConfig::captureHotkey, kNeedsModifier),
    field("pinClipboardHotkey", &SettingsConfig::pinClipboardHotkey, kNeedsModifier),
    field("recordStopHotkey", &SettingsConfig::recordStopHotkey, kNeedsModifier),
    field("longCaptureHotkey", &SettingsConfig::longCaptureHotkey, kNeedsModifier),
    field("recordHotkey", &SettingsConfig::recordHotkey, kNeedsModifier),
    field("stepRecordHotkey", &SettingsConfig::stepRecordHotkey, kNeedsModifier),
    field("historyHotkey", &SettingsConfig::historyHotkey, kNeedsModifier),
    field("editHotkey", &SettingsConfig::editHotkey, kNeedsModifier),
    field("ocrHotkey", &SettingsConfig::ocrHotkey, kNeedsModifier),
    field("builtin", &SettingsConfig::builtin));

const auto kBuiltinFields
    = std::make_tuple(Field<HotkeyConfig, Builtin> { "selectFullScreen", &Builtin::selectFullScreen },
        Field<HotkeyConfig, Builtin> { "copySelection", &Builtin::copySelection },
        Field<HotkeyConfig, Builtin> { "saveScreenshot", &Builtin::saveScreenshot },
        Field<HotkeyConfig, Builtin> { "pin", &Builtin::pin },
        Field<HotkeyConfig, Builtin> { "prevHistory", &Builtin::prevHistory },
        Field<HotkeyConfig, Builtin> { "nextHistory", &Builtin::nextHistory });

template <typename Fields, typename Fn> void forEachField(const Fields& fields, Fn&& fn)
{
    std::apply([&](const auto&... f) { (fn(f), ...); }, fields);
}

template <typename T> bool sameValue(const T& a, const T& b)
{
    return a == b;
}

bool sameValue(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && !(a < b) && !(b < a);
}

QJsonValue toJsonValue(bool v)
{
    return v;
}
QJsonValue toJsonValue(int v)
{
    return v;
}
QJsonValue toJsonValue(double v)
{
    return v;
}
QJsonValue toJsonValue(const QString& v)
{
    return v;
}
QJsonValue toJsonValue(const QStringList& v)
{
    return QJsonArray::fromStringList(v);
}
QJsonValue toJsonValue(const HotkeyConfig& v)
{
    return v.toJson();
}
QJsonValue toJsonValue(const Builtin& v)
{
    QJsonObject object;
    forEachField(kBuiltinFields,
        [&](const auto& f) { object.insert(QLatin1String(f.key), (v.*(f.member)).toJson()); });
    return object;
}

// Each reader returns false, leaving `out` alone, when the stored value has
// the wrong JSON type.
bool readValue(const QJsonValue& v, bool& out)
{
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}
bool readValue(const QJsonValue& v, int& out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Whole numbers only: 90.0 is 90, 90.5 is refused.
    if (!(d >= INT_MIN && d <= INT_MAX) || d != std::floor(d))
        return false;
    out = static_cast<int>(d);
    return true;
}
bool readValue(const QJsonValue& v, double& out)
{
    if (!v.isDouble())
        return false;
    out = v.toDouble();
    return true;
}
bool readValue(const QJsonValue& v, QString& out)
{
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

template <typename T, typename Owner>
void readField(const QJsonObject& object, const Field<T, Owner>& f, Owner& owner)
{
    T value = owner.*(f.member);
    if (readValue(object.value(QLatin1String(f.key)), value) && (!f.rule || f.rule(value)))
        owner.*(f.member) = value;
}

template <typename Owner>
void readField(const QJsonObject& object, const Field<HotkeyConfig, Owner>& f, Owner& owner)
{
    const QJsonObject stored = object.value(QLatin1String(f.key)).toObject();
    owner.*(f.member) = HotkeyConfig::fromJson(stored, owner.*(f.member), f.rule);
}

void readField(const QJsonObject& object, const Field<Builtin>& f, SettingsConfig& owner)
{
    const QJsonObject stored = object.value(QLatin1String(f.key)).toObject();
    forEachField(kBuiltinFields, [&](const auto& bf) { readField(stored, bf, owner.*(f.member)); });
}

// The palette has its own rules (readPalette).
void readField(const QJsonObject&, const Field<QStringList>&, SettingsConfig&) { }

// "#RRGGBB" in upper case.
bool isHexColour(const QString& text)
{
    if (text.size() != 7 || text.at(0) != QLatin1Char('#'))
        return false;
    return std::all_of(text.begin() + 1, text.end(), [](QChar ch) {
        return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            || (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'));
    });
}

void appendColours(QStringList& palette, const QJsonArray& stored)
{
    constexpr qsizetype kMaxColours = 30;
    for (const QJsonValue& item : stored) {
        const QString colour = item.toString().toUpper();
        if (isHexColour(colour) && !palette.contains(colour) && palette.size() < kMaxColours)
            palette << colour;
    }
}

// "paletteColors" replaces the palette as a whole; without it, the
// "customColors" of older versions are added to the preset colours.
QStringList readPalette(const QJsonObject& object)
{
    QStringList palette;
    if (object.contains(QLatin1String("paletteColors"))) {
        appendColours(palette, object.value(QLatin1String("paletteColors")).toArray());
    } else {
        palette = SettingsConfig::defaultPaletteColors();
        appendColours(palette, object.value(QLatin1String("customColors")).toArray());
    }
    return palette;
}

KeyCombo combo(int key, bool meta)
{
    KeyCombo c;
    c.key = key;
    c.meta = meta;
    return c;
}

bool onlyCtrl(const KeyCombo& k)
{
    return k.ctrl && !k.shift && !k.alt && !k.meta;
}

// No shift or alt, and exactly one of the two command modifiers.
bool oneCommandModifier(const KeyCombo& k)
{
    return !k.shift && !k.alt && k.ctrl != k.meta;
}

bool onlyCtrlAlt(const KeyCombo& k)
{
    return k.ctrl && k.alt && !k.shift && !k.meta;
}

struct HotkeyRewrite {
    HotkeyConfig SettingsConfig::*member;
    int key;
};

// Rewrites the outdated defaults of older versions; `version` is the stored
// schema version and each step runs for versions up to its bound.
void migrate(SettingsConfig& c, int version, const SettingsConfig& d)
{
    if (version <= 1) {
        // The first releases used Control where the command modifier is meant.
        const std::pair<HotkeyConfig*, const HotkeyConfig*> commandDefaults[] = {
            { &c.captureHotkey, &d.captureHotkey },
            { &c.pinClipboardHotkey, &d.pinClipboardHotkey },
            { &c.builtin.selectFullScreen, &d.builtin.selectFullScreen },
            { &c.builtin.copySelection, &d.builtin.copySelection },
            { &c.builtin.saveScreenshot, &d.builtin.saveScreenshot },
            { &c.builtin.pin, &d.builtin.pin },
        };
        for (const auto& [value, fallback] : commandDefaults) {
            if (value->combo.key == fallback->combo.key && onlyCtrl(value->combo))
                value->combo = fallback->combo;
        }
    }
    if (version <= 2 && c.language == QLatin1String("zh"))
        c.language = QStringLiteral("system");
    if (version <= 3)
        c.historyRetentionDays = 0;
    if (version <= 4)
        c.historyOcrIndex = true;
    if (version <= 5) {
        for (const HotkeyRewrite& r : { HotkeyRewrite { &SettingsConfig::captureHotkey, Qt::Key_1 },
                 HotkeyRewrite { &SettingsConfig::pinClipboardHotkey, Qt::Key_2 },
                 HotkeyRewrite { &SettingsConfig::historyHotkey, Qt::Key_3 },
                 HotkeyRewrite { &SettingsConfig::stepRecordHotkey, Qt::Key_4 } }) {
            const KeyCombo& k = (c.*(r.member)).combo;
            if (k.key == r.key && oneCommandModifier(k))
                c.*(r.member) = d.*(r.member);
        }
        const KeyCombo& stop = c.recordStopHotkey.combo;
        if (stop.isEmpty() || (stop.key == Qt::Key_5 && oneCommandModifier(stop)))
            c.recordStopHotkey = d.recordStopHotkey;
    }
    if (version <= 6) {
        for (const HotkeyRewrite& r : { HotkeyRewrite { &SettingsConfig::captureHotkey, Qt::Key_A },
                 HotkeyRewrite { &SettingsConfig::longCaptureHotkey, Qt::Key_L },
                 HotkeyRewrite { &SettingsConfig::recordHotkey, Qt::Key_R },
                 HotkeyRewrite { &SettingsConfig::stepRecordHotkey, Qt::Key_S },
                 HotkeyRewrite { &SettingsConfig::pinClipboardHotkey, Qt::Key_P },
                 HotkeyRewrite { &SettingsConfig::historyHotkey, Qt::Key_H },
                 HotkeyRewrite { &SettingsConfig::editHotkey, Qt::Key_E } }) {
            const KeyCombo& k = (c.*(r.member)).combo;
            if (k.key == r.key && onlyCtrlAlt(k))
                c.*(r.member) = d.*(r.member);
        }
    }
    if (version <= 7 && c.savePath.trimmed().isEmpty())
        c.saveToSpecifiedPath = false;
    if (version <= 8) {
        const auto isOldDigitDefault = [&](const HotkeyRewrite& r) {
            const HotkeyConfig& h = c.*(r.member);
            return h.enabled && h.combo.key == r.key && oneCommandModifier(h.combo);
        };
        for (const HotkeyRewrite& r : { HotkeyRewrite { &SettingsConfig::longCaptureHotkey, Qt::Key_2 },
                 HotkeyRewrite { &SettingsConfig::recordHotkey, Qt::Key_3 },
                 HotkeyRewrite { &SettingsConfig::stepRecordHotkey, Qt::Key_4 },
                 HotkeyRewrite { &SettingsConfig::historyHotkey, Qt::Key_6 },
                 HotkeyRewrite { &SettingsConfig::editHotkey, Qt::Key_7 } }) {
            if (isOldDigitDefault(r))
                c.*(r.member) = HotkeyConfig { false, {} };
        }
        if (isOldDigitDefault({ &SettingsConfig::pinClipboardHotkey, Qt::Key_5 }))
            c.pinClipboardHotkey = d.pinClipboardHotkey;
    }
}

} // namespace

QStringList SettingsConfig::defaultPaletteColors()
{
    QStringList list;
    for (const QColor& colour : annotationColors())
        list << colour.name(QColor::HexRgb).toUpper();
    return list;
}

SettingsConfig SettingsConfig::defaults()
{
    SettingsConfig c;
    c.paletteColors = defaultPaletteColors();
    c.captureHotkey = { true, combo(Qt::Key_1, true) };
    c.pinClipboardHotkey = { true, combo(Qt::Key_2, true) };
    for (HotkeyConfig* off : { &c.longCaptureHotkey, &c.recordHotkey, &c.stepRecordHotkey, &c.historyHotkey,
             &c.editHotkey, &c.ocrHotkey, &c.recordStopHotkey })
        *off = { false, {} };
    c.builtin.selectFullScreen = { true, combo(Qt::Key_A, true) };
    c.builtin.copySelection = { true, combo(Qt::Key_C, true) };
    c.builtin.saveScreenshot = { true, combo(Qt::Key_S, true) };
    c.builtin.pin = { true, combo(Qt::Key_P, true) };
    c.builtin.prevHistory = { true, combo(Qt::Key_Comma, false) };
    c.builtin.nextHistory = { true, combo(Qt::Key_Period, false) };
    return c;
}

QJsonObject SettingsConfig::toJson() const
{
    QJsonObject object;
    forEachField(
        kFields, [&](const auto& f) { object.insert(QLatin1String(f.key), toJsonValue(this->*(f.member))); });
    return object;
}

SettingsConfig SettingsConfig::fromJson(const QJsonObject& object, bool* changed)
{
    const SettingsConfig d = defaults();
    SettingsConfig c = d;
    forEachField(kFields, [&](const auto& f) { readField(object, f, c); });
    c.paletteColors = readPalette(object);
    const int version = storedSchemaVersion(object);
    const bool stale = version < kSchemaVersion;
    if (stale)
        migrate(c, version, d);
    c.configSchemaVersion = kSchemaVersion;
    if (changed)
        *changed = stale;
    return c;
}

int SettingsConfig::storedSchemaVersion(const QJsonObject& object)
{
    int version = 0;
    readValue(object.value(QLatin1String("configSchemaVersion")), version);
    return version;
}

bool SettingsConfig::operator==(const SettingsConfig& other) const
{
    bool equal = true;
    forEachField(
        kFields, [&](const auto& f) { equal = equal && sameValue(this->*(f.member), other.*(f.member)); });
    return equal;
}

} // namespace kivrel
