#include "annotate/erase/EraseSource.h"

#include "annotate/erase/PatchFill.h"
#include "annotate/erase/SubjectSegmentation.h"

#include <algorithm>
#include <atomic>

namespace kivrel {

QString enumToString(EraseSolver solver)
{
    switch (solver) {
    case EraseSolver::Smooth:
        return QStringLiteral("smooth");
    case EraseSolver::Texture:
        return QStringLiteral("texture");
    case EraseSolver::WholeBox:
        return QStringLiteral("wholeBox");
    default:
        return QStringLiteral("auto");
    }
}

EraseSolver eraseSolverFromString(const QString& text, EraseSolver fallback)
{
    for (const EraseSolver solver :
        { EraseSolver::Auto, EraseSolver::Smooth, EraseSolver::Texture, EraseSolver::WholeBox }) {
        if (text == enumToString(solver))
            return solver;
    }
    return fallback;
}

namespace erase {
namespace {

constexpr double kPlainRing = 8.0; // band deviation below this: a plain background

struct Fill {
    PixelBuffer buffer;
    Mask mask;
    QPoint origin;
};

bool opaque(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb all = 0xff000000u;
        for (int x = 0; x < width; ++x)
            all &= line[x];
        if (qAlpha(all) != 255)
            return false;
    }
    return true;
}

// The picture's straight ARGB32 pixels, to be read. An opaque 32-bit
// picture holds them already: a read-only view of its pixels is taken
// instead of converting (a 4K screenshot costs tens of milliseconds and
// 33 MB to convert, on the GUI thread at every picture change); writing to
// the view copies it.
QImage straightPixels(const QImage& image)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_ARGB32)
        return image;
    const bool sameBytes
        = format == QImage::Format_RGB32 || (format == QImage::Format_ARGB32_Premultiplied && opaque(image));
    if (!sameBytes)
        return image.convertToFormat(QImage::Format_ARGB32);
    auto* kept = new QImage(image);
    return QImage(
        kept->constBits(), kept->width(), kept->height(), kept->bytesPerLine(), QImage::Format_ARGB32,
        [](void* info) { delete static_cast<QImage*>(info); }, kept);
}

} // namespace

EraseSource::EraseSource(QImage image)
{
    if (!image.isNull()) {
        m_devicePixelRatio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
        m_source = straightPixels(image);
        m_source.setDevicePixelRatio(m_devicePixelRatio);
    }
    m_image = m_source;
}

void EraseSource::setRegions(const QList<EraseRegion>& regions)
{
    if (regions == m_regions)
        return;
    m_regions = regions;
    rebuild();
}

QRect EraseSource::affectedRect(int index) const
{
    if (index < 0 || index >= m_affected.size())
        return {};
    return m_affected.at(index);
}

QRect EraseSource::affectedRectFor(const QRect& rect) const
{
    for (int i = 0; i < m_regions.size(); ++i) {
        if (m_regions.at(i).rect == rect)
            return affectedRect(i);
    }
    return {};
}

void EraseSource::rebuild()
{
    m_image = m_source;
    m_affected.clear();
    m_stats.clear();
    if (m_source.isNull()) {
        m_solved.clear();
        return;
    }

    // Keep what earlier rebuilds solved for regions that are still asked for.
    std::vector<Solved> previous = std::move(m_solved);
    m_solved.clear();
    for (const EraseRegion& region : std::as_const(m_regions)) {
        auto hit = std::find_if(
            previous.begin(), previous.end(), [&](const Solved& s) { return s.region == region; });
        if (hit != previous.end()) {
            m_solved.push_back(std::move(*hit));
            previous.erase(hit);
        } else {
            m_solved.push_back(solve(region));
        }
        const Solved& solved = m_solved.back();
        m_affected.append(solved.affected);
        m_stats.append(solved.stats);
        apply(solved);
    }
}

void EraseSource::apply(const Solved& solved)
{
    if (solved.writeRect.isEmpty())
        return;
    const QRect& w = solved.writeRect;
    for (int y = 0; y < w.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(w.top() + y)) + w.left();
        const size_t row = static_cast<size_t>(y) * w.width();
        for (int x = 0; x < w.width(); ++x) {
            if (solved.written[row + x])
                line[x] = solved.pixels[row + x];
        }
    }
}

namespace {
std::atomic<qint64> g_solvedRegions { 0 };
}

qint64 EraseSource::solvedRegionCount()
{
    return g_solvedRegions.load(std::memory_order_relaxed);
}

EraseSource::Solved EraseSource::solve(const EraseRegion& region) const
{
    g_solvedRegions.fetch_add(1, std::memory_order_relaxed);
    Solved solved;
    solved.region = region;
    const QRect bounds(0, 0, m_source.width(), m_source.height());
    const QRect& r = region.rect;
    const bool valid = r.left() <= r.right() && r.top() <= r.bottom();
    const QRect work = valid ? regionWorkRect(r).intersected(bounds) : QRect();
    solved.affected = work;
    if (work.isEmpty() || !valid)
        return solved;

    solved.writeRect = r.intersected(bounds);
    const size_t writeArea = static_cast<size_t>(std::max(solved.writeRect.width(), 0))
        * static_cast<size_t>(std::max(solved.writeRect.height(), 0));
    solved.pixels.assign(writeArea, 0);
    solved.written.assign(writeArea, 0);

    // Write-back: only pixels inside the region and the image, opaque.
    const auto writeBack = [&](const Fill& fill) {
        if (solved.writeRect.isEmpty())
            return;
        for (int y = 0; y < fill.buffer.height; ++y) {
            for (int x = 0; x < fill.buffer.width; ++x) {
                if (!fill.mask.isSet(x, y))
                    continue;
                const QPoint p = fill.origin + QPoint(x, y);
                if (!solved.writeRect.contains(p))
                    continue;
                const uint8_t* c = fill.buffer.pixel(x, y);
                const size_t i
                    = static_cast<size_t>(p.y() - solved.writeRect.top()) * solved.writeRect.width()
                    + static_cast<size_t>(p.x() - solved.writeRect.left());
                solved.pixels[i] = qRgba(c[0], c[1], c[2], 255);
                solved.written[i] = 1;
            }
        }
    };

    const QRect local = r.translated(-work.topLeft());
    const PixelBuffer cut = PixelBuffer::fromImage(m_source, work);
    RegionMaskStats stats;
    PixelBuffer cleaned;
    Mask mask = buildRegionMask(cut, local, &stats, &cleaned, nullptr);
    const double deviation = stats.bandDeviation;
    const bool plain = deviation < kPlainRing;

    enum class Branch { Smooth, Texture, TextureWhole };
    Branch branch = Branch::Smooth;
    switch (region.solver) {
    case EraseSolver::Auto:
        branch = plain ? Branch::Smooth : Branch::Texture;
        break;
    case EraseSolver::Smooth:
        branch = Branch::Smooth;
        break;
    case EraseSolver::Texture:
        branch = Branch::Texture;
        break;
    case EraseSolver::WholeBox:
        if (plain) {
            mask = wholeRegionMask(QSize(cut.width, cut.height), local);
            stats.whole = true;
        } else {
            branch = Branch::TextureWhole;
        }
        break;
    }
    if (branch != Branch::Smooth && qint64(r.width()) * r.height() > kTextureAreaLimit) {
        // Too large to fill from patches at interactive speed.
        if (branch == Branch::TextureWhole) {
            mask = wholeRegionMask(QSize(cut.width, cut.height), local);
            stats.whole = true;
        }
        branch = Branch::Smooth;
    }

    if (branch == Branch::Smooth) {
        if (!stats.whole && plain) {
            PixelBuffer prediction = cleaned;
            harmonicFill(prediction, wholeRegionMask(QSize(cut.width, cut.height), local), 8);
            addResidualToMask(cut, prediction, mask, local, 10);
        }
        harmonicFill(cleaned, mask, 8);
        writeBack({ cleaned, mask, work.topLeft() });
        solved.stats = stats;
        return solved;
    }

    const int side = std::max(r.width(), r.height());
    const int pad = side < 48 ? 24 : std::min(side / 2, 160);
    const QRect context = r.adjusted(-pad, -pad, pad, pad).intersected(bounds);
    solved.affected = context;
    const QRect local2 = r.translated(-context.topLeft());
    PixelBuffer buffer = PixelBuffer::fromImage(m_source, context);
    SubjectStats subject;
    Mask subjectMask(buffer.width, buffer.height);
    if (branch == Branch::TextureWhole)
        subjectMask.fillRect(local2);
    else
        subjectMask = segmentSubject(buffer, local2, &subject);
    if (subject.ok)
        dilate(subjectMask, std::max(2 * subject.downsample, 4));
    for (int y = 0; y < subjectMask.height; ++y) {
        for (int x = 0; x < subjectMask.width; ++x) {
            if (!local2.contains(x, y))
                subjectMask.at(x, y) = 0;
        }
    }
    patchFill(buffer, subjectMask);
    writeBack({ buffer, subjectMask, context.topLeft() });

    stats.subjectFraction = branch == Branch::TextureWhole ? 1.0 : (subject.ok ? subject.fraction : 1.0);
    stats.textureBranch = true;
    stats.maskPixels = subjectMask.count();
    solved.stats = stats;
    return solved;
}

} // namespace erase
} // namespace kivrel
