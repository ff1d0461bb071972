#pragma once

#include "config/SettingsConfig.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QImage;

namespace kivrel::platform {
class IWindowController;
}

namespace kivrel::ui {

class PinWindow;

// Creates and tracks every pin of the application, forwards their requests
// and acts on all of them at once (hide and restore around a screenshot,
// close all, click-through off). Pins delete themselves when closed; the
// manager only holds guarded pointers. GUI thread only.
class PinManager : public QObject {
    Q_OBJECT

public:
    explicit PinManager(platform::IWindowController* windowController, QObject* parent = nullptr);

    // The theme reaches the live pins at once; the initial opacity and
    // click-through apply to pins made afterwards.
    void setConfig(const SettingsConfig& config);
    void setOcrAvailable(bool available) { m_ocrAvailable = available; }
    bool ocrAvailable() const { return m_ocrAvailable; }
    const SettingsConfig& config() const { return m_config; }

    // Pins an image so that it is drawn at globalRect's top-left; null for a
    // null image.
    PinWindow* pin(const QImage& image, const QRect& globalRect);
    // Pins the clipboard rendered as an image, centred on the screen under
    // the cursor; null when the clipboard renders to nothing.
    PinWindow* pinFromClipboard();
    void hideAll();
    void restoreAll();
    void closeAll();
    void disableAllClickThrough();
    int count() const;
    void prune();

    QList<PinWindow*> livePins() const;

    // The largest share of the available area a clipboard pin covers, and the
    // widest card the clipboard is rendered to.
    static constexpr double kClipboardAreaShare = 0.8;
    static constexpr int kClipboardMaxWidth = 760;

Q_SIGNALS:
    // `pin` names the pinned image's own history record (its historyUuid).
    void saveRequested(kivrel::ui::PinWindow* pin, const QImage& image);
    void copyRequested(const QImage& image);
    void editRequested(const QImage& image);
    void cloudRequested(kivrel::ui::PinWindow* pin, const QImage& image);
    void extractTextRequested(kivrel::ui::PinWindow* pin, const QImage& image);
    // A pin came or went, or one's click-through changed.
    void pinsChanged();

private:
    platform::IWindowController* m_windowController = nullptr;
    SettingsConfig m_config = SettingsConfig::defaults();
    bool m_ocrAvailable = false;
    QList<QPointer<PinWindow>> m_pins;
    QList<QPointer<PinWindow>> m_hiddenPins;
};

// Where a clipboard image of `logicalSize` goes in `area`: at most the given
// share of its width and height, centred. `scale` is what the image's logical
// size is multiplied by (1 or less).
struct ClipboardPlacement {
    QRect rect;
    double scale = 1.0;
};
ClipboardPlacement placeClipboardImage(const QSizeF& logicalSize, const QRect& area);

} // namespace kivrel::ui
