#pragma once

#include "edit/BackgroundSettings.h"
#include "ui/Theme.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QGridLayout;
class QVBoxLayout;

namespace kivrel::ui {

// The side-panel page that edits one background value in place. The owner
// binds it to the value and its pictures; every edit is announced with a
// change key (aboutToChange), applied through the binding, and reported
// (changed), so that the owner can take an undo step before and relayout,
// regenerate and save after. A slider or picker still held by the pointer
// reports its changes as held, and once more as not held when let go, so
// that an owner can keep slow work (writing files) for the end of a drag. Two tabs: the simple one both
// editors use and the full one for owners that keep simpleMode false. Knows nothing of the editors'
// documents.
class BackgroundPanel : public QWidget {
    Q_OBJECT

public:
    struct Binding {
        std::function<edit::BackgroundSettings&()> settings;
        std::function<QImage&()> photo; // the picture of the image type
        std::function<QImage&()> blurSource; // blurred by the blurred type; null: the picture itself
        std::function<QImage()> baseImage; // optional: the picture, for palettes of its colours
        // Optional: told the file a new photo was read from (empty for the
        // wallpaper), just before the photo is written into `photo`.
        std::function<void(const QString&)> photoChosen;
    };

    // The ratios both tabs offer, "auto" first.
    static const QStringList& aspectRatios();

    BackgroundPanel(const Binding& binding, const Theme& theme, QWidget* parent = nullptr);
    ~BackgroundPanel() override;

    // Builds the present tab afresh from the bound value.
    void rebuild();
    void rebuildSimple();
    // 0 gradient, 1 solid colour, 2 image.
    int simpleTab() const;
    // After a change made behind the panel's back: moves the position picker
    // when only the picture's place changed (a drag on the canvas), else
    // rebuilds.
    void refresh();
    // Announces, applies and reports one change (no rebuild); `held` while
    // the handle that makes it is still held.
    void mutate(const QString& key, const std::function<void(edit::BackgroundSettings&)>& fn, bool refit,
        bool held = false);

    Binding binding;
    Theme theme;
    bool simpleMode = false;
    bool showRatio = false;
    bool useImageColors = true;
    bool moreSettingsOpen = false;
    QString title;
    qint32 simpleTabOverride = -1;
    qint32 simpleImageSource = -1; // -1 none, 0 the picture blurred, 1 the wallpaper, 2 a photo
    qint32 modeOverride = -1;
    // Optional: whether the canvas would stay within what can be output with
    // these settings. A ratio it refuses is not applied and a hint says why.
    std::function<bool(const edit::BackgroundSettings&)> canvasAllowed;

    // Whether the wallpaper thumbnail of the image segment is being read.
    bool isWallpaperPending() const { return m_wallpaperPending; }

    // The full tab's mode for the bound value (0 none .. 4 blurred).
    int fullMode();

Q_SIGNALS:
    void aboutToChange(const QString& key);
    void changed(bool refit, bool held);

private:
    QVBoxLayout* startPage();
    void buildFull(QVBoxLayout* column, QWidget* page, const edit::BackgroundSettings& s);
    void buildFullModeRows(QVBoxLayout* column, QWidget* page, const edit::BackgroundSettings& s, int mode);
    void buildAppearance(QVBoxLayout* column, QWidget* page, const edit::BackgroundSettings& s);
    void buildRatioChips(
        QVBoxLayout* column, QWidget* page, const edit::BackgroundSettings& s, bool rebuildOnPick);
    void buildSimpleGradient(QVBoxLayout* body, QWidget* page, const edit::BackgroundSettings& s);
    void buildSimpleImage(QVBoxLayout* body, QWidget* page, const edit::BackgroundSettings& s);
    void fillImageTiles();
    void buildCustomRatioRow(QVBoxLayout* column, QWidget* page, const edit::BackgroundSettings& s);
    // Applies a ratio the owner's canvas allows (else rebuilds with a hint);
    // rebuilds after it, or only checks its chip.
    void applyRatio(const QString& ratio, bool rebuildAfter);
    void checkRatioChip(const QString& ratio);
    void resetAll();
    void randomPalette();
    void choosePhoto();
    void chooseBlurFile();
    void chooseWallpaper(const QString& screen);
    QString screenName() const;
    QStringList pictureColours(int count) const;

    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_page; // the page on show; older ones wait for deletion
    // The image segment's tile grid, refilled when a wallpaper arrives.
    QPointer<QWidget> m_imageTiles;
    QString m_wallpaperRequest; // screen whose thumbnail is on its way
    bool m_wallpaperPending = false;
    QString m_ratioRefused; // shown once by the next rebuild
    edit::BackgroundSettings m_shown; // what the page shows
    QPointer<QWidget> m_picker;
    QPointer<QWidget> m_ratioChips;
};

} // namespace kivrel::ui
