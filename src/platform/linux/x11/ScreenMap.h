#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

namespace kivrel::platform::x11 {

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
    explicit ScreenMap(QList<Screen> screens, QString primaryName = {})
        : m_screens(std::move(screens))
        , m_primaryName(std::move(primaryName))
    { }

    // The current Qt screens. GUI thread only.
    static ScreenMap fromQt();

    // The Qt screen of that name (a RandR monitor's name); null for an empty
    // or unknown name.
    const Screen* screenNamed(const QString& name) const;
    // The name of Qt's primary screen; empty when there is none.
    const QString& primaryName() const { return m_primaryName; }

    QPointF toLogical(const QPointF& pixel) const;
    QRectF toLogical(const QRectF& pixels) const;
    QPointF toPixels(const QPointF& logical) const;
    // The pixel ratio of the screen named `name`, else of the screen that
    // holds `pixelTopLeft`, else 1.
    double ratioFor(const QString& name, const QPoint& pixelTopLeft) const;

private:
    const Screen* screenAtPixel(const QPointF& pixel) const;

    QList<Screen> m_screens;
    QString m_primaryName;
};

} // namespace kivrel::platform::x11
