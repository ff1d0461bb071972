#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

namespace kivrel::platform::xdesk {

// Maps between X root-window pixels and Qt's global logical coordinates. Qt
// keeps each screen's top-left corner and divides the rest by the screen's
// pixel ratio, so with scale factors of 1 both spaces are the same.
class ScreenMap {
public:
    struct Screen {
        QString name;
        QRect logical; // QScreen::geometry()
        double ratio = 1.0;
    };

    ScreenMap() = default;
    explicit ScreenMap(QList<Screen> screens)
        : m_screens(std::move(screens))
    {
    }

    // The current Qt screens. GUI thread only.
    static ScreenMap fromQt();

    QPointF toLogical(const QPointF& pixel) const;
    QRectF toLogical(const QRectF& pixels) const;
    QPointF toPixels(const QPointF& logical) const;
    // The pixel ratio of the screen named `name`, else of the screen that
    // holds `pixelTopLeft`, else 1.
    double ratioFor(const QString& name, const QPoint& pixelTopLeft) const;

private:
    const Screen* screenAtPixel(const QPointF& pixel) const;

    QList<Screen> m_screens;
};

} // namespace kivrel::platform::xdesk
