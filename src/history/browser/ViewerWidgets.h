#pragma once

#include "ui/Theme.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kivrel::ui {

// The viewer's image view. It shows the whole image fitted into its
// rectangle (never enlarged past 100 %) or at a zoom the user picks.
class MenuPanel;

class ZoomView : public QWidget {
public:
    ZoomView(const Theme& theme, QWidget* parent = nullptr);
    ~ZoomView() override;

    void setTheme(const Theme& theme);
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    // 1.0 = 100 %: one image pixel per device pixel.
    double percent() const;
    // 0 = fit; otherwise a fixed zoom.
    void setZoom(double zoom);
    void showZoomMenu(const QPoint& globalPos, bool above);

    std::function<void()> onZoomChanged;
    bool showOwnPill = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF imageRect() const;

    Theme m_theme;
    QImage m_image;
    double m_zoom = 0.0;
    QPointer<MenuPanel> m_menu;
};

// The preview of a video, GIF or guide: its poster image, fitted.
class MediaPreview : public QWidget {
public:
    MediaPreview(const Theme& theme, QWidget* parent = nullptr);
    ~MediaPreview() override;

    void setTheme(const Theme& theme);
    void setPoster(const QImage& poster, const QString& caption);
    void clear();
    const QImage& poster() const { return m_poster; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Theme m_theme;
    QImage m_poster;
    QString m_caption;
};

} // namespace kivrel::ui
