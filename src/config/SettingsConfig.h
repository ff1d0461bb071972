#pragma once

#include "config/KeyCombo.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace kivrel {

extern const QString kDefaultFilenameTemplate; // "Kivrel_{{yyyyMMdd}}_{{HHmmss}}"
extern const QString kDefaultAnnotationColor; // "#F93442"
extern const QString kBrandBlue; // "#007DFF"

// The whole user configuration as one copyable value. Change it by copying
// the store's current value, editing the copy and passing it to
// SettingsStore::update().
struct SettingsConfig {
    static constexpr int kSchemaVersion = 9;

    // The capture overlay's in-app shortcuts.
    struct BuiltinHotkeys {
        HotkeyConfig selectFullScreen { true, {} };
        HotkeyConfig copySelection { true, {} };
        HotkeyConfig saveScreenshot { true, {} };
        HotkeyConfig pin { true, {} };
        HotkeyConfig prevHistory { true, {} };
        HotkeyConfig nextHistory { true, {} };

        friend bool operator==(const BuiltinHotkeys&, const BuiltinHotkeys&) = default;
    };

    int configSchemaVersion = kSchemaVersion;
    // general
    bool autoStart = false;
    QString theme = QStringLiteral("system");
    QString language = QStringLiteral("system");
    // capture
    bool autoDetectWindow = true;
    bool detectUiElements = true;
    bool captureMousePointer = false;
    bool showMagnifier = true;
    bool showToolbarText = true;
    bool showColorPicker = true;
    QString colorFormat = QStringLiteral("hex");
    bool showOperationTips = true;
    // history
    bool saveHistory = true;
    int historyRetentionDays = 90;
    int historyMaxMegabytes = 0;
    bool historyOcrIndex = true;
    bool recordSourceUrl = true;
    // tool bar
    QString toolbarConfig;
    bool toolGuideShown = false;
    bool markerSnapText = false;
    // palette
    QStringList paletteColors;
    bool wheelZoomReversed = false;
    QString welcomeShownVersion;
    // cloud
    int cloudShareExpiryDays = 7;
    bool cloudUploadPopup = true;
    // pin
    double pinInitialOpacity = 1.0;
    bool pinClickThrough = false;
    // recording
    bool recordSystemAudio = true;
    bool recordClickEffect = true;
    bool recordKeyOsd = true;
    // step guide
    bool stepOpenEditor = true;
    bool stepMarkClicks = true;
    HotkeyConfig stepKeyTrigger { false, {} };
    // output
    QString savePath;
    QString filenameFormat = kDefaultFilenameTemplate;
    bool saveToSpecifiedPath = false;
    QString imageFormat = QStringLiteral("png");
    bool scaleRetinaTo1x = false;
    bool addImageBorder = false;
    bool retinaSuffix = false;
    QString clipboardFormat = QStringLiteral("image");
    bool filenameUseUtc = false;
    int filenameCounter = 0;
    // global hotkeys
    HotkeyConfig captureHotkey { true, {} };
    HotkeyConfig longCaptureHotkey { true, {} };
    HotkeyConfig recordHotkey { true, {} };
    HotkeyConfig stepRecordHotkey { true, {} };
    HotkeyConfig pinClipboardHotkey { true, {} };
    HotkeyConfig historyHotkey { true, {} };
    HotkeyConfig editHotkey { true, {} };
    HotkeyConfig ocrHotkey { true, {} };
    HotkeyConfig recordStopHotkey { true, {} };
    BuiltinHotkeys builtin;

    static SettingsConfig defaults();
    static QStringList defaultPaletteColors();

    // Every member under its key, unchecked.
    QJsonObject toJson() const;
    // Reads a stored object on top of defaults(): a key counts only when it
    // has the right JSON type and an allowed value. Texts of an older schema
    // are migrated, and *changed tells the caller to write the result back.
    // Never fails; the result always holds kSchemaVersion.
    static SettingsConfig fromJson(const QJsonObject& object, bool* changed = nullptr);
    // The schema version a stored object was written with; 0 when it has
    // none or it is not a whole number.
    static int storedSchemaVersion(const QJsonObject& object);

    // Member-wise; a NaN opacity is unequal to everything, itself included.
    bool operator==(const SettingsConfig& other) const;
    bool operator!=(const SettingsConfig& other) const { return !(*this == other); }
};

} // namespace kivrel

Q_DECLARE_METATYPE(kivrel::SettingsConfig)
