#pragma once

#include "annotate/BaseShape.h"

namespace kivrel {

// The watermark (tool watermark): one line of text with date and time tokens
// filled in, repeated diagonally over the canvas or placed once at a corner,
// an edge centre or the centre. A canvas has at most one; the manager
// creates and updates it from its watermark options. It is never hit, moved
// or given handles.
class WatermarkShape : public BaseShape {
public:
    // A layout mode: its stored id and the label shown for it (a source
    // text; show it through label()).
    struct Mode {
        const char* id;
        const char* labelSource;
        QString label() const;
    };
    // A token button: the label shown for it and the token it inserts.
    struct TokenChip {
        const char* labelSource;
        const char* token;
        QString label() const;
    };

    // Tiled texts drawn at most, so a tiny font on a huge canvas stays cheap.
    static constexpr int kMaxTiles = 3000;

    WatermarkShape();

    // "tile", then the corners, the edge centres and "center".
    static const QList<Mode>& modes();
    // The ten date and time tokens.
    static const QList<TokenChip>& tokenChips();
    // The text with every "{{...}}" token filled in from the local date and
    // time of `msecs` (yyyy, yy, MM, dd, HH, hh, mm, ss, a); other text is
    // kept as it is, and an unclosed "{{" is copied unchanged.
    static QString expand(const QString& text, qint64 msecs);
    // The pixel size the text is drawn at: the rounded size, 4 below 5.
    static int pixelSizeFor(double fontSize);

    void draw(QPainter& painter, const RenderContext& ctx) const override;
    bool isHit(double x, double y) const override;
    void update(double x1, double y1, double x2, double y2) override;
    void move(double dx, double dy) override;
    QJsonObject toJson() const override;

    QString text;
    QString mode = QStringLiteral("tile");
    double fontSize = 20;
    // Empty: the painter's font.
    QString fontFamily;
    // The moment whose date and time fill the tokens, in milliseconds since
    // the epoch: when the text was set.
    qint64 stamp = 0;
};

} // namespace kivrel
