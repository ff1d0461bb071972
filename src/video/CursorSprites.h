#pragma once

// The six cursor images drawn over an edited recording, and the prepared
// (recoloured, edge-softened) image of one of them. Prepared images are kept
// in one process-wide cache that the preview and export threads share.

#include <QImage>
#include <QList>
#include <QString>

class QColor;

namespace kivrel::video {

struct CursorPreset {
    QString id; // stored in the effects
    QString label; // untranslated name; show it through translatedCursorLabel
    QString resource; // vector artwork, rendered at kCursorImageSide
    double hotX = 0; // hot spot, fraction of the width from the left
    double hotY = 0; // and of the height from the top
};

struct CursorSprite {
    QImage image; // premultiplied ARGB32, kCursorImageSide square; null when the artwork is missing
    double hotX = 0;
    double hotY = 0;
};

inline constexpr int kCursorImageSide = 128;

// The table in display order; the first row is the fallback.
const QList<CursorPreset>& cursorPresets();
const CursorPreset& cursorPreset(const QString& id);
QString translatedCursorLabel(const CursorPreset& preset);
// The preset's artwork as it is, non-premultiplied ARGB32; null when missing.
QImage cursorArtwork(const CursorPreset& preset);
// An invalid colour keeps the preset's own colours; `edgeBlur` softens the
// outline (box blur of the alpha with radius edgeBlur x 3, none up to 0.01).
CursorSprite cursorSprite(const QString& presetId, const QColor& color, double edgeBlur);
// The cache key of a request (for tests and diagnostics).
QString cursorSpriteKey(const QString& presetId, const QColor& color, double edgeBlur);
int cursorSpriteCacheSize();

} // namespace kivrel::video
