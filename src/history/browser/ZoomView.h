#pragma once

#include "history/browser/WindowPixels.h"
#include "ui/Theme.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

class MenuPanel;

// An image view that shows one picture fitted into the widget or at any zoom
// between 5 % and 800 %: pan by dragging, zoom by wheel, pinch, double-click,
// Ctrl + / - / 0 / 9 and a zoom menu, always around the point under the
// pointer (or the centre). A pill in the bottom-right corner shows the
// percentage and opens the menu.
//
// The shown image may be a thumbnail standing for a larger source image:
// with `sourceSize` set, fit and percentage refer to the source, so the
// picture does not jump when the full image replaces the thumbnail.
// Percent 1.0 means one source pixel per logical pixel.
class ZoomView : public QWidget {
public:
    ZoomView(const Theme& theme, QWidget* parent = nullptr);
    ~ZoomView() override;

    // Called after each change of zoom, of the offset by zooming, of the
    // image or of the widget size (not while panning).
    std::function<void()> onChanged;
    // Called after each paint.
    std::function<void()> onPainted;
    // Pixel size of the source image the shown image stands for; used when
    // both sides are above 0.
    QSize sourceSize { -1, -1 };
    bool allowUpscale = false;
    bool zoomEnabled = true;
    bool showPill = true;

    void setTheme(const Theme& theme);
    const Theme& theme() const { return m_theme; }
    void setEmptyText(const QString& text);
    const QString& emptyText() const { return m_emptyText; }
    void clear();
    // `preview`, when given, is `image` already scaled to the size it is
    // drawn at; it spares the GUI thread that scaling.
    void setImage(const QImage& image, bool keepView, const QImage& preview = QImage());
    // The device-pixel size the fitted picture of a source of `source`
    // pixels takes in this view at its present size.
    QSize fittedPixels(const QSize& source) const;
    const QImage& image() const { return m_image; }
    void setSourceSize(const QSize& size);
    void setAllowUpscale(bool allow);
    void setShowPill(bool show);
    void setZoomEnabled(bool enabled);

    // Fit mode on, zoom 1, offset (0, 0), repaint, notify.
    void fit();
    void actualSize();
    void zoomBy(double factor);
    // The zoom keys held with Control or Meta: "+" or "=" in by 1.25, "-"
    // out by 0.8, "0" actual size, "9" fit. False for any other key.
    bool zoomKey(int key);
    void zoomAt(const QPointF& pos, double factor);
    void setPercent(double percent, const QPointF& anchor);
    void showMenu();
    void showZoomMenu(const QPoint& globalPos, bool above);

    double fitScale() const;
    double scale() const;
    double percent() const;
    QRectF imageRect() const;
    QRectF pillRect() const;
    bool fitMode() const { return m_fitMode; }
    double zoom() const { return m_zoom; }
    QPointF offset() const { return m_offset; }
    // The zoom menu once opened; null before.
    MenuPanel* zoomMenu() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF centre() const;
    // The source image's pixel size: `sourceSize` when set, else the image's.
    QSizeF sourcePx() const;
    // Runs onChanged.
    void notify();
    // A picture larger than the widget may be dragged until 40 px of the
    // widget beside it are empty; a smaller one stays centred.
    void clampOffset();
    Theme m_theme;
    // Settles the window's pixels a moment after each paint (see
    // WindowPixelsSettle).
    WindowPixelsSettle* m_settle = nullptr;
    QPointer<MenuPanel> m_menu;
    QImage m_image;
    // m_image scaled down to the size it was last drawn at.
    QImage m_scaled;
    QString m_emptyText;
    bool m_fitMode = true;
    double m_zoom = 1.0;
    QPointF m_offset;
    bool m_dragging = false;
    QPointF m_dragStart;
    QPointF m_dragStartOffset;
    bool m_pillHovered = false;
};

} // namespace kivrel::ui
