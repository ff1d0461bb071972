#pragma once

#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QJsonObject;

namespace kivrel::edit {

// What fills the canvas around the picture. Stored by name in Background JSON.
enum class BackgroundType : qint32 {
    Transparent = 0, // nothing: no margin, rounding or shadow either
    Color = 1,
    Image = 2, // the document's photo
    Blurred = 3, // a blurred copy of the picture
    Generated = 4, // the generated pattern
};

// Where the picture sits when the canvas is larger than picture plus margins.
enum class BackgroundPosition : qint32 {
    Center = 0,
    TopLeft = 1,
    Top = 2,
    TopRight = 3,
    Left = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
    Custom = 9, // at customFX, customFY of the free space
};

// The decorative background put around a picture in the image editor and
// around every frame of an edited recording. A plain value; its only stored
// form is the Background JSON object of toJson/fromJson.
struct BackgroundSettings {
    // The ranges the background panel offers; fromJson keeps stored numbers
    // inside them.
    static constexpr double kMaxPadding = 100;
    static constexpr double kMaxShadowSize = 100;
    static constexpr double kMaxCornerRadius = 100;
    static constexpr double kMaxBlur = 50;

    BackgroundType type = BackgroundType::Transparent;
    QString color = QStringLiteral("#FFFFFF");
    double cornerRadius = 27; // the layout rounds by 3 x this, in pixels
    double shadowSize = 15; // the layout's shadow is 4 x this, in pixels
    double padding = 40; // the layout's margin on the shorter side is 5 x this
    BackgroundPosition position = BackgroundPosition::Center;
    double customFX = 0.5; // 0 left .. 1 right of the free space
    double customFY = 0.5; // 0 top .. 1 bottom of the free space
    QString aspectRatio = QStringLiteral("auto"); // "auto" or "w:h"
    double blurIntensity = 20; // what the blurred type starts with
    double bgBlur = 0; // blur radius of the background picture, in its pixels
    QString genStyle = QStringLiteral("wavy-waves");
    qint32 genSeed = 1000;
    QStringList genColors;
    QHash<QString, double> genParams;

    // Width / height of `aspectRatio`; 0 for "auto" and for anything unreadable.
    double ratioValue() const;

    QJsonObject toJson() const;
    // Never fails: missing, misspelt or mistyped keys read as the defaults,
    // numbers that are not finite too, and numbers outside the panel's
    // ranges are brought to their nearest end.
    static BackgroundSettings fromJson(const QJsonObject& json);

    bool operator==(const BackgroundSettings& other) const = default;
};

// Where a position puts the picture in the free room around it, as fractions
// (0 left or top .. 1 right or bottom): a custom place is held to 0..1 (not a
// number: the middle), an unknown position is the centre.
QPointF positionAnchor(BackgroundPosition position, double customFX, double customFY);

} // namespace kivrel::edit
