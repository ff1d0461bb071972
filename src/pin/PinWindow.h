#pragma once

#include "pin/OcrTextSelection.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QTimer;
class QWindow;

namespace kivrel::ocr {
struct OcrResult;
}

namespace kivrel::ui {

class MenuPanel;

// A pinned image: a frameless window that floats above other applications
// and shows one image until it is closed. It is dragged, zoomed (wheel,
// pinch, keys), faded, locked, made transparent to the mouse, decorated
// (shadow, border, rounded corners), and hands its image on through signals.
// The image is drawn kMargin px inside the window; the margin holds the
// shadow. GUI thread only.
class PinWindow : public QWidget, public ThemeTarget {
    Q_OBJECT

public:
    PinWindow(const QImage& image, const QRect& globalRect, double opacity, bool clickThrough,
        QWidget* parent = nullptr);
    ~PinWindow() override;

    static constexpr int kMargin = 14;
    static constexpr double kMinOpacity = 0.1;
    static constexpr double kMaxScale = 16.0;
    static constexpr double kMinShortSide = 40.0;
    static constexpr double kWheelZoomStep = 1.03;
    static constexpr double kWheelOpacityStep = 0.05;
    static constexpr int kToastResultMs = 2200;
    static constexpr int kToastHintMs = 4500;
    static constexpr int kAnimationIntervalMs = 16;
    static constexpr int kScanPeriodMs = 1500;
    // While the wheel or a pinch zooms a picture of more than
    // kQuickZoomPixels device pixels, each step is drawn without smoothing,
    // a few times cheaper; kZoomRestMs after the last step the pin is
    // painted smooth again, as it looks at rest.
    static constexpr int kZoomRestMs = 150;
    static constexpr double kQuickZoomPixels = 1920.0 * 1080.0;

    QSizeF imageLogicalSize() const;
    QRectF imageRect() const;
    QRect imageGlobalRect() const;
    QRectF closeButtonRect() const;
    QPointF toImagePoint(const QPointF& windowPoint) const;

    // Zoom about a window point, within the limits of the image's size.
    void setScale(double factor, const QPointF& anchor);
    // Re-lays the window for the current scale, keeping `imagePoint` (in
    // logical image pixels) under `anchorGlobal`.
    void resizeToScale(const QPointF& anchorGlobal, const QPointF& imagePoint);
    void setPinOpacity(double opacity);
    void setClickThrough(bool on);
    void setLocked(bool locked);
    void setShadowEnabled(bool on);
    void setRoundedCorners(bool on);
    void setBorderEnabled(bool on);
    void setOcrAvailable(bool available) { m_ocrAvailable = available; }
    // Shows a toast over the image; ms <= 0 keeps it until cleared.
    void showToast(const QString& text, int ms);
    void clearToast();

    const QImage& image() const { return m_image; }
    double scale() const { return m_scale; }
    double pinOpacity() const { return m_opacity; }
    bool isClickThrough() const { return m_clickThrough; }
    bool isLocked() const { return m_locked; }
    bool shadowEnabled() const { return m_shadowEnabled; }
    bool roundedCorners() const { return m_roundedCorners; }
    bool borderEnabled() const { return m_borderEnabled; }
    bool ocrAvailable() const { return m_ocrAvailable; }
    bool isTextMode() const { return m_textMode; }
    bool isTextScanning() const { return m_scanning; }
    // The picture is drawn unsmoothed until the zoom rests.
    bool isZoomingQuickly() const;
    const QString& toastText() const { return m_toastText; }
    bool isCloseHovered() const { return m_closeHovered; }
    MenuPanel* menuPanel() const;

    // Text mode: the text recognised in the image, selectable with the mouse.
    // A scan shows a sweeping band until its result arrives; a result with
    // text turns the lines selectable, anything else shows a short toast.
    void beginTextScan();
    void finishTextScan(const ocr::OcrResult& result);
    void cancelTextScan();
    void exitTextMode();
    void selectAllText();
    // Copies the selected text, or all of it without a selection.
    void copyText();
    // Line `index` in window coordinates; empty for a bad index.
    QRectF textLineRect(int index) const;
    void tickAnimation();
    const OcrTextSelection& textSelection() const { return m_textSelection; }

    // Handles the pin's key shortcuts; true when the key was taken.
    bool handleShortcut(QKeyEvent* event);

    Theme theme;
    void setTheme(const Theme& next) override
    {
        theme = next;
        update();
    }
    // The history record of the pinned capture; empty when none.
    QString historyUuid;
    // Platform click-through, set by the manager; without it the Qt window
    // flag is used.
    std::function<void(QWindow*, bool)> clickThroughHook;

Q_SIGNALS:
    void closeRequested();
    void copyRequested(const QImage& image);
    void saveRequested(const QImage& image);
    void clickThroughChanged(bool on);
    void editRequested(const QImage& image);
    void cloudRequested(const QImage& image);
    void extractTextRequested(const QImage& image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    double devicePixelRatio() const;
    double cornerRadius() const { return m_roundedCorners ? 8.0 : 0.0; }
    QPointF imageCentre() const;
    void toggleLock();
    void applyClickThrough(bool on);
    void moveByDrag(const QPointF& globalPos);
    void updateCloseHover(const QPointF& pos);
    // A zoom step of the wheel or a pinch.
    void zoomStep(double factor, const QPointF& anchor);
    void zoomRested();

    void paintShadow(QPainter& painter, const QRectF& rect) const;
    QRegion coveredByImage() const;
    void paintBorder(QPainter& painter, const QRectF& rect) const;
    void updateShape();
    void paintToast(QPainter& painter, const QRectF& rect) const;
    void paintCloseButton(QPainter& painter) const;

    // Where the pointer and paint handling of the window hand over to the
    // text mode.
    bool textModePress(QMouseEvent* event);
    void textModeHover(const QPointF& pos);
    bool textModeSwallowsDoubleClick(const QPointF& pos) const;
    void paintTextLayer(QPainter& painter) const;

    QPointer<MenuPanel> m_menu;
    QImage m_image;
    // Every pixel of the image is opaque: what lies below it never shows.
    bool m_imageOpaque = false;
    // The window keeps an alpha channel (a compositor shows it).
    bool m_translucent = true;
    QPointF m_dragStartGlobal;
    bool m_pressPending = false;
    bool m_dragging = false;
    QPoint m_windowStartPos;
    double m_scale = 1.0;
    double m_opacity = 1.0;
    bool m_shadowEnabled = true;
    bool m_clickThrough = false;
    bool m_locked = false;
    bool m_roundedCorners = false;
    bool m_borderEnabled = true;
    bool m_ocrAvailable = false;
    QString m_toastText;
    QTimer* m_toastTimer = nullptr;
    OcrTextSelection m_textSelection;
    bool m_textMode = false;
    bool m_selecting = false;
    bool m_scanning = false;
    bool m_flashing = false;
    QElapsedTimer m_animClock;
    QTimer* m_animTimer = nullptr;
    QTimer* m_zoomRestTimer = nullptr;
    bool m_hovered = false;
    bool m_closeHovered = false;
};

} // namespace kivrel::ui
