#pragma once

#include "annotate/erase/RegionMask.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <vector>

namespace kivrel {

// How a smart-erase box is filled.
enum class EraseSolver : qint32 {
    Auto = 0, // smooth on a plain ring, from patches on a textured one
    Smooth = 1, // always the smooth fill
    Texture = 2, // always from patches, with subject segmentation
    WholeBox = 3, // every pixel of the box is replaced
};

QString enumToString(EraseSolver solver);
EraseSolver eraseSolverFromString(const QString& text, EraseSolver fallback);

// One smart-erase request, in physical pixels of the erase source's image.
struct EraseRegion {
    QRect rect;
    EraseSolver solver = EraseSolver::Auto;

    friend bool operator==(const EraseRegion& a, const EraseRegion& b)
    {
        return a.rect == b.rect && a.solver == b.solver;
    }
};

namespace erase {

// Turns one image plus a list of marked regions into the erased image. Each
// region is solved from the source alone, so results are kept per region and
// a region whose rectangle and solver did not change is not solved again.
class EraseSource {
public:
    explicit EraseSource(QImage image = QImage());

    // Recomputes the erased image unless `regions` equals the current list.
    void setRegions(const QList<EraseRegion>& regions);

    const QImage& image() const { return m_image; }
    double devicePixelRatio() const { return m_devicePixelRatio; }
    const QList<EraseRegion>& regions() const { return m_regions; }
    const QList<RegionMaskStats>& stats() const { return m_stats; }

    // The repaint rectangle of region `index`; null when there is none.
    QRect affectedRect(int index) const;
    // The repaint rectangle of the first region with exactly this rectangle.
    QRect affectedRectFor(const QRect& rect) const;

    // Regions whose area exceeds this many pixels are never filled from
    // patches (the smooth fill stands in), so one huge box cannot stall the
    // interface.
    static constexpr qint64 kTextureAreaLimit = 250000;

    // How many regions every source of the process has solved so far (what
    // a benchmark counts to show that work is reused).
    static qint64 solvedRegionCount();

private:
    // What one region wrote: its pixels (inside the region, clipped to the
    // image) and which of them were written.
    struct Solved {
        EraseRegion region;
        QRect affected;
        RegionMaskStats stats;
        QRect writeRect;
        std::vector<QRgb> pixels;
        std::vector<uint8_t> written;
    };

    void rebuild();
    Solved solve(const EraseRegion& region) const;
    void apply(const Solved& solved);

    QImage m_source;
    QImage m_image;
    double m_devicePixelRatio = 1.0;
    QList<EraseRegion> m_regions;
    QList<QRect> m_affected;
    QList<RegionMaskStats> m_stats;
    std::vector<Solved> m_solved; // one per region, in order
};

} // namespace erase
} // namespace kivrel
