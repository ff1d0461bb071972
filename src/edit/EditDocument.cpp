#include "edit/EditDocument.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kivrel::edit {

namespace {

constexpr double kSeamTolerance = 2.0;

bool near(double a, double b)
{
    return std::abs(a - b) <= kSeamTolerance;
}

bool within(double value, double low, double high)
{
    return low - kSeamTolerance <= value && value <= high + kSeamTolerance;
}

// Rounds halves away from zero into an int, at least 1, without overflow.
int roundedSide(double value)
{
    if (!(value >= 1))
        return 1;
    return int(std::min(std::round(value), double(INT_MAX)));
}

} // namespace

QRectF EditLayer::rect() const
{
    return QRectF(pos, QSizeF(image.width() * scale, image.height() * scale));
}

int EditDocument::nextLayerId() const
{
    int highest = 0;
    for (const EditLayer& layer : layers)
        highest = std::max(highest, int(layer.id));
    return highest == INT_MAX ? INT_MAX : highest + 1;
}

bool outputSizeAllowed(double width, double height)
{
    return pictureSizeAllowed(width, height);
}

QSize EditLayout::outputSize() const
{
    return QSize(roundedSide(canvasRect.width()), roundedSide(canvasRect.height()));
}

OutputLimit EditLayout::outputLimit() const
{
    const double width = canvasRect.width();
    const double height = canvasRect.height();
    // Not finite (a damaged layer position) counts as too long.
    if (!(std::round(width) <= kMaxOutputSide && std::round(height) <= kMaxOutputSide))
        return OutputLimit::SideTooLong;
    const QSize size = outputSize();
    if (qint64(size.width()) * size.height() * 4 > kMaxOutputBytes)
        return OutputLimit::TooManyBytes;
    return OutputLimit::None;
}

EditLayout computeLayout(const EditDocument& document)
{
    EditLayout layout;
    const int w = document.base.width();
    const int h = document.base.height();
    layout.imageRect = QRectF(0, 0, w, h);
    layout.pieces = document.pieces.isEmpty() ? QList<QRectF> { layout.imageRect } : document.pieces;
    layout.contentRect = layout.imageRect;
    for (const QRectF& piece : std::as_const(layout.pieces))
        layout.contentRect = layout.contentRect.united(piece);
    for (const EditLayer& layer : document.layers) {
        const QRectF rect = layer.rect();
        layout.pieces.append(rect);
        layout.contentRect = layout.contentRect.united(rect);
    }
    layout.hasBackground = document.background.type != BackgroundType::Transparent && w > 0 && h > 0;
    if (!layout.hasBackground) {
        layout.canvasRect = layout.contentRect;
        return layout;
    }
    // The rounding never exceeds a small share of the picture's shorter side:
    // a wide text crop would otherwise become a pill whose round ends cut the
    // first letters of each line.
    layout.cornerRadius
        = std::min(3 * document.background.cornerRadius, kMaxCornerShareOfSide * std::min(w, h));
    layout.shadowSize = 4 * document.background.shadowSize;
    const BaseCanvasInfo info = baseCanvasInfo(QSize(w, h), document.background);
    const QRectF& content = layout.contentRect;
    const double left = content.left() - info.imageX;
    const double top = content.top() - info.imageY;
    const double right = content.right() + std::max(0.0, info.canvasWidth - w - info.imageX);
    const double bottom = content.bottom() + std::max(0.0, info.canvasHeight - h - info.imageY);
    layout.canvasRect = QRectF(QPointF(left, top), QPointF(right, bottom));
    return layout;
}

BaseCanvasInfo baseCanvasInfo(QSize size, const BackgroundSettings& background)
{
    const double w = size.width();
    const double h = size.height();
    if (w < 1 || h < 1)
        return BaseCanvasInfo { -1, -1, 0, 0 };
    const double m = 5 * background.padding;
    // The shorter side gets m on each side; the longer one the same fraction.
    const double mx = w > h ? (w / h) * m : m;
    const double my = w > h ? m : (h / w) * m;
    BaseCanvasInfo info;
    info.canvasWidth = w + 2 * mx;
    info.canvasHeight = h + 2 * my;
    const double ratio = background.ratioValue();
    if (ratio > 0) {
        if (info.canvasWidth / info.canvasHeight > ratio)
            info.canvasHeight = info.canvasWidth / ratio;
        else
            info.canvasWidth = info.canvasHeight * ratio;
    }
    const double fx = info.canvasWidth - w;
    const double fy = info.canvasHeight - h;
    switch (background.position) {
    case BackgroundPosition::TopLeft:
        break;
    case BackgroundPosition::Top:
        info.imageX = fx / 2;
        break;
    case BackgroundPosition::TopRight:
        info.imageX = fx;
        break;
    case BackgroundPosition::Left:
        info.imageY = fy / 2;
        break;
    case BackgroundPosition::Right:
        info.imageX = fx;
        info.imageY = fy / 2;
        break;
    case BackgroundPosition::BottomLeft:
        info.imageY = fy;
        break;
    case BackgroundPosition::Bottom:
        info.imageX = fx / 2;
        info.imageY = fy;
        break;
    case BackgroundPosition::BottomRight:
        info.imageX = fx;
        info.imageY = fy;
        break;
    case BackgroundPosition::Custom:
        info.imageX = std::max(fx, 0.0) * std::clamp(background.customFX, 0.0, 1.0);
        info.imageY = std::max(fy, 0.0) * std::clamp(background.customFY, 0.0, 1.0);
        break;
    case BackgroundPosition::Center:
    default:
        info.imageX = fx / 2;
        info.imageY = fy / 2;
        break;
    }
    return info;
}

CornerFlags seamCorners(const QList<QRectF>& rects, int index)
{
    CornerFlags flags;
    if (index < 0 || index >= rects.size())
        return flags;
    const QRectF& p = rects.at(index);
    const double l = p.left();
    const double t = p.top();
    const double r = l + p.width();
    const double b = t + p.height();
    for (int i = 0; i < rects.size(); ++i) {
        if (i == index)
            continue;
        const QRectF& q = rects.at(i);
        const double ql = q.left();
        const double qt = q.top();
        const double qr = ql + q.width();
        const double qb = qt + q.height();
        if (near(qb, t)) { // above
            flags.topLeft |= within(l, ql, qr);
            flags.topRight |= within(r, ql, qr);
        }
        if (near(qt, b)) { // below
            flags.bottomLeft |= within(l, ql, qr);
            flags.bottomRight |= within(r, ql, qr);
        }
        if (near(qr, l)) { // left
            flags.topLeft |= within(t, qt, qb);
            flags.bottomLeft |= within(b, qt, qb);
        }
        if (near(ql, r)) { // right
            flags.topRight |= within(t, qt, qb);
            flags.bottomRight |= within(b, qt, qb);
        }
    }
    return flags;
}

bool isSeamlessStack(const QList<QRectF>& rects)
{
    if (rects.size() < 2)
        return false;
    QList<QRectF> column = rects;
    std::stable_sort(
        column.begin(), column.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    bool isColumn = true;
    for (int i = 0; i < column.size() && isColumn; ++i) {
        isColumn = near(column.at(i).width(), column.first().width());
        if (isColumn && i > 0) {
            const QRectF& previous = column.at(i - 1);
            isColumn = near(column.at(i).top(), previous.top() + previous.height())
                && near(column.at(i).left(), previous.left());
        }
    }
    if (isColumn)
        return true;
    QList<QRectF> row = rects;
    std::stable_sort(
        row.begin(), row.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    for (int i = 0; i < row.size(); ++i) {
        if (!near(row.at(i).height(), row.first().height()))
            return false;
        if (i > 0) {
            const QRectF& previous = row.at(i - 1);
            if (!near(row.at(i).left(), previous.left() + previous.width())
                || !near(row.at(i).top(), previous.top()))
                return false;
        }
    }
    return true;
}

} // namespace kivrel::edit
