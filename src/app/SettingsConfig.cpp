#include "app/SettingsConfig.h"

#include "annotate/AnnotationTypes.h"

#include <QJsonArray>

#include <cmath>
#include <tuple>

namespace kivrel {

const QString kDefaultFilenameTemplate = QStringLiteral("Kivrel_{{yyyyMMdd}}_{{HHmmss}}");
const QString kDefaultAnnotationColor = QStringLiteral("#F93442");
const QString kBrandBlue = QStringLiteral("#007DFF");

namespace {

template <typename T, typename Owner = SettingsConfig>
struct Field {
    const char* key;
    T Owner::*member;
};

template <typename T>
constexpr Field<T> field(const char* key, T SettingsConfig::*member)
{
    return {key, member};
}

using Builtin = SettingsConfig::BuiltinHotkeys;

// Every persisted member with its JSON key, in the order toJson() sets them.
const auto kFields = std::make_tuple(
    field("configSchemaVersion", &SettingsConfig::configSchemaVersion),
    field("autoStart", &SettingsConfig::autoStart),
    field("theme", &SettingsConfig::theme),
    field("language", &SettingsConfig::language),
    field("autoDetectWindow", &SettingsConfig::autoDetectWindow),
    field("detectUiElements", &SettingsConfig::detectUiElements),
    field("captureMousePointer", &SettingsConfig::captureMousePointer),
    field("showMagnifier", &SettingsConfig::showMagnifier),
    field("saveHistory", &SettingsConfig::saveHistory),
    field("historyRetentionDays", &SettingsConfig::historyRetentionDays),
    field("historyMaxMegabytes", &SettingsConfig::historyMaxMegabytes),
    field("historyOcrIndex", &SettingsConfig::historyOcrIndex),
    field("recordSourceUrl", &SettingsConfig::recordSourceUrl),
    field("showToolbarText", &SettingsConfig::showToolbarText),
    field("toolbarConfig", &SettingsConfig::toolbarConfig),
    field("toolGuideShown", &SettingsConfig::toolGuideShown),
    field("markerSnapText", &SettingsConfig::markerSnapText),
    field("wheelZoomReversed", &SettingsConfig::wheelZoomReversed),
    field("paletteColors", &SettingsConfig::paletteColors),
    field("welcomeShownVersion", &SettingsConfig::welcomeShownVersion),
    field("cloudShareExpiryDays", &SettingsConfig::cloudShareExpiryDays),
    field("cloudUploadPopup", &SettingsConfig::cloudUploadPopup),
    field("showColorPicker", &SettingsConfig::showColorPicker),
    field("colorFormat", &SettingsConfig::colorFormat),
    field("showOperationTips", &SettingsConfig::showOperationTips),
    field("pinInitialOpacity", &SettingsConfig::pinInitialOpacity),
    field("pinClickThrough", &SettingsConfig::pinClickThrough),
    field("recordSystemAudio", &SettingsConfig::recordSystemAudio),
    field("recordClickEffect", &SettingsConfig::recordClickEffect),
    field("recordKeyOsd", &SettingsConfig::recordKeyOsd),
    field("stepOpenEditor", &SettingsConfig::stepOpenEditor),
    field("stepMarkClicks", &SettingsConfig::stepMarkClicks),
    field("stepKeyTrigger", &SettingsConfig::stepKeyTrigger),
    field("savePath", &SettingsConfig::savePath),
    field("filenameFormat", &SettingsConfig::filenameFormat),
    field("saveToSpecifiedPath", &SettingsConfig::saveToSpecifiedPath),
    field("imageFormat", &SettingsConfig::imageFormat),
    field("scaleRetinaTo1x", &SettingsConfig::scaleRetinaTo1x),
    field("addImageBorder", &SettingsConfig::addImageBorder),
    field("retinaSuffix", &SettingsConfig::retinaSuffix),
    field("clipboardFormat", &SettingsConfig::clipboardFormat),
    field("filenameUseUtc", &SettingsConfig::filenameUseUtc),
    field("filenameCounter", &SettingsConfig::filenameCounter),
    field("captureHotkey", &SettingsConfig::captureHotkey),
    field("pinClipboardHotkey", &SettingsConfig::pinClipboardHotkey),
    field("recordStopHotkey", &SettingsConfig::recordStopHotkey),
    field("longCaptureHotkey", &SettingsConfig::longCaptureHotkey),
    field("recordHotkey", &SettingsConfig::recordHotkey),
    field("stepRecordHotkey", &SettingsConfig::stepRecordHotkey),
    field("historyHotkey", &SettingsConfig::historyHotkey),
    field("editHotkey", &SettingsConfig::editHotkey),
    field("ocrHotkey", &SettingsConfig::ocrHotkey),
    field("builtin", &SettingsConfig::builtin));

const auto kBuiltinFields = std::make_tuple(
    Field<HotkeyConfig, Builtin>{"selectFullScreen", &Builtin::selectFullScreen},
    Field<HotkeyConfig, Builtin>{"copySelection", &Builtin::copySelection},
    Field<HotkeyConfig, Builtin>{"saveScreenshot", &Builtin::saveScreenshot},
    Field<HotkeyConfig, Builtin>{"pin", &Builtin::pin},
    Field<HotkeyConfig, Builtin>{"prevHistory", &Builtin::prevHistory},
    Field<HotkeyConfig, Builtin>{"nextHistory", &Builtin::nextHistory});

template <typename Fields, typename Fn>
void forEachField(const Fields& fields, Fn&& fn)
{
    std::apply([&](const auto&... f) { (fn(f), ...); }, fields);
}

template <typename T>
bool sameValue(const T& a, const T& b)
{
    return a == b;
}

bool sameValue(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b) && !(a < b) && !(b < a);
}

QJsonValue toJsonValue(bool v) { return v; }
QJsonValue toJsonValue(int v) { return v; }
QJsonValue toJsonValue(double v) { return v; }
QJsonValue toJsonValue(const QString& v) { return v; }
QJsonValue toJsonValue(const QStringList& v) { return QJsonArray::fromStringList(v); }
QJsonValue toJsonValue(const HotkeyConfig& v) { return v.toJson(); }
QJsonValue toJsonValue(const Builtin& v)
{
    QJsonObject object;
    forEachField(kBuiltinFields, [&](const auto& f) {
        object.insert(QLatin1String(f.key), (v.*(f.member)).toJson());
    });
    return object;
}

// Each reader leaves `out` alone when the stored value has the wrong type.
void readValue(const QJsonValue& v, bool& out)
{
    if (v.isBool())
        out = v.toBool();
}
void readValue(const QJsonValue& v, int& out)
{
    if (!v.isDouble())
        return;
    const double d = v.toDouble();
    if (std::isfinite(d) && d == std::floor(d) && d >= INT_MIN && d <= INT_MAX)
        out = static_cast<int>(d);
}
void readValue(const QJsonValue& v, double& out)
{
    if (v.isDouble() && std::isfinite(v.toDouble()))
        out = v.toDouble();
}
void readValue(const QJsonValue& v, QString& out)
{
    if (v.isString())
        out = v.toString();
}
void readValue(const QJsonValue& v, QStringList& out)
{
    if (!v.isArray())
        return;
    QStringList list;
    for (const QJsonValue& item : v.toArray()) {
        if (!item.isString())
            return;
        list << item.toString();
    }
    out = list;
}
void readValue(const QJsonValue& v, HotkeyConfig& out)
{
    if (v.isObject())
        out = HotkeyConfig::fromJson(v.toObject(), out);
}
void readValue(const QJsonValue& v, Builtin& out)
{
    if (!v.isObject())
        return;
    const QJsonObject object = v.toObject();
    forEachField(kBuiltinFields, [&](const auto& f) {
        readValue(object.value(QLatin1String(f.key)), out.*(f.member));
    });
}

KeyCombo combo(int key, bool meta)
{
    KeyCombo c;
    c.key = key;
    c.meta = meta;
    return c;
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
    c.captureHotkey = {true, combo(Qt::Key_1, true)};
    c.pinClipboardHotkey = {true, combo(Qt::Key_2, true)};
    for (HotkeyConfig* off : {&c.longCaptureHotkey, &c.recordHotkey, &c.stepRecordHotkey,
                              &c.historyHotkey, &c.editHotkey, &c.ocrHotkey, &c.recordStopHotkey})
        *off = {false, {}};
    c.builtin.selectFullScreen = {true, combo(Qt::Key_A, true)};
    c.builtin.copySelection = {true, combo(Qt::Key_C, true)};
    c.builtin.saveScreenshot = {true, combo(Qt::Key_S, true)};
    c.builtin.pin = {true, combo(Qt::Key_P, true)};
    c.builtin.prevHistory = {true, combo(Qt::Key_Comma, false)};
    c.builtin.nextHistory = {true, combo(Qt::Key_Period, false)};
    return c;
}

QJsonObject SettingsConfig::toJson() const
{
    QJsonObject object;
    forEachField(kFields, [&](const auto& f) {
        object.insert(QLatin1String(f.key), toJsonValue(this->*(f.member)));
    });
    return object;
}

SettingsConfig SettingsConfig::fromJson(const QJsonObject& object, bool* changed)
{
    SettingsConfig c = defaults();
    forEachField(kFields, [&](const auto& f) {
        readValue(object.value(QLatin1String(f.key)), c.*(f.member));
    });
    const int storedVersion = c.configSchemaVersion;
    const bool stale = !object.contains(QStringLiteral("configSchemaVersion")) ||
                       storedVersion < kSchemaVersion;
    c.configSchemaVersion = kSchemaVersion;
    if (changed)
        *changed = stale;
    return c;
}

bool SettingsConfig::operator==(const SettingsConfig& other) const
{
    bool equal = true;
    forEachField(kFields, [&](const auto& f) {
        equal = equal && sameValue(this->*(f.member), other.*(f.member));
    });
    return equal;
}

} // namespace kivrel
