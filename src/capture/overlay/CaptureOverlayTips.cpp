// The operation tips of the capture overlay: a dark card in the bottom-left
// corner of the usable screen listing the current tool's gestures and the
// overlay's keys (or those of record and OCR mode). It is recomputed on
// every paint and steps aside whenever it would touch the selection, a bar
// or the auto-detect highlight.

#include "capture/overlay/CaptureOverlay.h"

#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/ToolbarWidget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace kivrel::ui {

namespace {

constexpr double kPadding = 16;
constexpr double kRowGap = 8;
constexpr double kCapGap = 8;
constexpr double kClearance = 8;

void addHotkey(CaptureOverlay::TipList& tips, const HotkeyConfig& hotkey, const QString& description)
{
    if (hotkey.enabled && hotkey.combo.key != Qt::Key_unknown)
        tips.append({ hotkey.combo.toDisplayString(), description });
}

// The card's fonts and the sizes of one row.
struct TipMetrics {
    QFont keyFont;
    QFont textFont;
    QFontMetricsF key;
    QFontMetricsF text;

    static QFont sized(QFont font, int pixels)
    {
        font.setPixelSize(pixels);
        return font;
    }
    explicit TipMetrics(const QFont& base)
        : keyFont(sized(base, 12))
        , textFont(sized(base, 13))
        , key(keyFont)
        , text(textFont)
    { }
    double capHeight() const { return key.height() + 4; }
    double capWidth(const QString& cap) const
    {
        return std::max(capHeight() + 6, key.horizontalAdvance(cap) + 16);
    }
    double rowHeight() const { return std::max(text.height(), capHeight()); }
};

} // namespace

CaptureOverlay::TipList CaptureOverlay::currentToolTips() const
{
    const QString shiftDrag = tr("Shift + 拖拽");
    const QString wheel = tr("滚轮");
    const QString drag = tr("拖拽");
    const QString shiftWheel = tr("Shift + 滚轮");
    const QString thickness = tr("调整粗细");
    switch (annotations.tool) {
    case ToolType::Rect:
        return { { shiftDrag, tr("保持正方形") }, { wheel, thickness } };
    case ToolType::Circle:
        return { { shiftDrag, tr("保持正圆") }, { wheel, thickness } };
    case ToolType::Line:
    case ToolType::Arrow:
        return { { wheel, thickness } };
    case ToolType::Pen:
        return { { shiftDrag, tr("起点到光标画直线") }, { wheel, thickness } };
    case ToolType::Marker:
        if (annotations.markerStyle == MarkerStyle::Rect)
            return { { drag, tr("框选范围，整块高亮") } };
        return { { shiftDrag, tr("起点到光标画直线") }, { wheel, thickness } };
    case ToolType::Eraser:
        return { { tr("点击 / 拖动"), tr("擦除碰到的标注") } };
    case ToolType::Sequence:
        return { { tr("点击"), tr("添加序号") }, { QStringLiteral("A"), tr("给选中的序号输入文字") },
            { wheel, tr("调整字号") } };
    case ToolType::Mosaic:
    case ToolType::MosaicPen:
        return { { drag, tr("框选要打码的区域") }, { wheel, tr("调整马赛克 / 模糊强度") } };
    case ToolType::SmartErase:
        return { { tr("框选"), tr("用周围背景覆盖遮住内容") } };
    case ToolType::Spotlight:
        return { { drag, tr("框选高亮区域，周围压暗") }, { shiftDrag, tr("正方形 / 正圆") } };
    case ToolType::Watermark:
        return { { tr("输入文字"), tr("在属性栏输入后立即出现水印") },
            { tr("点击时间块"), tr("插入当前时间（退格整块删除）") }, { wheel, tr("调整透明度") },
            { shiftWheel, tr("调整大小") } };
    case ToolType::Magnifier:
        return { { drag, tr("框选要放大的区域") }, { shiftDrag, tr("正方形 / 正圆") },
            { wheel, tr("调整放大倍数") }, { shiftWheel, thickness } };
    case ToolType::Text:
        return { { tr("点击"), tr("添加文字") }, { wheel, tr("调整字号") } };
    default:
        return {};
    }
}

CaptureOverlay::TipList CaptureOverlay::generalTips() const
{
    TipList tips { { QStringLiteral("Esc"), tr("取消截图") }, { QStringLiteral("Enter"), tr("快速复制") } };
    const SettingsConfig::BuiltinHotkeys& keys = config.builtin;
    addHotkey(tips, keys.selectFullScreen, tr("框选全屏"));
    addHotkey(tips, keys.copySelection, tr("复制选区"));
    addHotkey(tips, keys.saveScreenshot, tr("保存截图"));
    addHotkey(tips, keys.pin, tr("贴图"));
    addHotkey(tips, keys.prevHistory, tr("上一个历史截图"));
    addHotkey(tips, keys.nextHistory, tr("下一个历史截图"));
    return tips;
}

CaptureOverlay::TipList CaptureOverlay::recordTips() const
{
    TipList tips { { tr("快速录制"), tr("光标 / 点击 / 按键录进画面，录完弹出保存框") },
        { tr("录制 GIF"), tr("同上，录完自动转成动图") },
        { tr("录制并编辑"), tr("光标 / 按键不烧录进画面，录完进编辑页加特效") } };
    addHotkey(tips, config.builtin.selectFullScreen, tr("全屏"));
    tips.append({ tr("拖拽"), tr("调整录制范围") });
    addHotkey(tips, config.recordStopHotkey, tr("停止录制"));
    tips.append({ QStringLiteral("Esc"), tr("取消录屏") });
    return tips;
}

CaptureOverlay::TipList CaptureOverlay::ocrTips() const
{
    TipList tips { { tr("拖拽文字"), tr("像文本一样选中（可跨行）") },
        { tr("点击文字"), tr("选中整行（Ctrl / Shift 多选）") } };
    addHotkey(tips, config.builtin.copySelection, tr("复制所选文字（没选 = 全部）"));
    tips.append({ QStringLiteral("Esc"), tr("关闭文字识别") });
    return tips;
}

// The card's two groups: only the mode's keys in record and OCR mode, else
// the tool's gestures and then the general keys.
std::pair<CaptureOverlay::TipList, CaptureOverlay::TipList> CaptureOverlay::tipGroups() const
{
    if (recordMode)
        return { {}, recordTips() };
    if (ocrActive)
        return { {}, ocrTips() };
    return { currentToolTips(), generalTips() };
}

QRectF CaptureOverlay::operationTipsRect() const
{
    if (!config.showOperationTips || longActive || width() < 1)
        return {};
    const auto [firstGroup, secondGroup] = tipGroups();
    if (firstGroup.isEmpty() && secondGroup.isEmpty())
        return {};

    // Measuring the texts takes longer than a repaint of the card's
    // surroundings: the card's size is kept while its texts and font stay.
    QString key = font().key();
    for (const TipList* group : { &firstGroup, &secondGroup }) {
        key += QChar(0x1d);
        for (const auto& [cap, text] : *group)
            key += cap + QChar(0x1f) + text + QChar(0x1e);
    }
    if (key != tipsCardKey) {
        const TipMetrics m(font());
        double contentWidth = 0;
        double contentHeight = firstGroup.isEmpty() ? 0 : kRowGap;
        for (const TipList* group : { &firstGroup, &secondGroup }) {
            for (const auto& [cap, text] : *group) {
                contentWidth
                    = std::max(contentWidth, m.capWidth(cap) + kCapGap + m.text.horizontalAdvance(text));
                contentHeight += m.rowHeight() + kRowGap;
            }
        }
        tipsCardKey = key;
        tipsCardSize = QSizeF(contentWidth + 2 * kPadding, contentHeight - kRowGap + 2 * kPadding);
    }
    const QSizeF card = tipsCardSize;

    // Panels and docks reserve the bottom of the screen (their struts make
    // the work area); the card sits above them.
    double dockGap = 0;
    if (const QScreen* s = screen()) {
        const QRect all = s->geometry();
        const QRect usable = s->availableGeometry();
        dockGap = std::max(0, (all.y() + all.height()) - (usable.y() + usable.height()));
    }
    const double y = height() - dockGap - kPadding - card.height();
    if (y < 0)
        return {};
    const QRectF r(kPadding, y, card.width(), card.height());
    const QRectF clear = r.adjusted(-kClearance, -kClearance, kClearance, kClearance);
    auto touches = [&clear](const QRectF& other) { return clear.intersects(other); };
    if (selection.width() > 0 && selection.height() > 0 && touches(selection))
        return {};
    if (toolbar->isVisibleTo(this) && touches(toolbar->geometry()))
        return {};
    if (attributeBar->isVisibleTo(this) && touches(attributeBar->geometry()))
        return {};
    if (!hoverTarget.isEmpty() && touches(hoverTarget))
        return {};
    return r;
}

void CaptureOverlay::drawOperationTips(QPainter& painter) const
{
    const QRectF r = operationTipsRect();
    if (r.isEmpty())
        return;
    const auto [firstGroup, secondGroup] = tipGroups();
    const TipMetrics m(font());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 166));
    painter.drawRoundedRect(r, 16, 16);

    double y = r.top() + kPadding;
    const double capH = m.capHeight();
    const double rowH = m.rowHeight();
    auto drawRow = [&](const QString& cap, const QString& text) {
        const QRectF capRect(r.left() + kPadding, y + (rowH - capH) / 2, m.capWidth(cap), capH);
        painter.setBrush(QColor(255, 255, 255, 38));
        painter.setPen(QPen(QColor(255, 255, 255, 102), 1));
        painter.drawRoundedRect(capRect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setFont(m.keyFont);
        painter.setPen(Qt::white);
        painter.drawText(capRect, Qt::AlignCenter, cap);
        painter.setFont(m.textFont);
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        const double textLeft = capRect.right() + kCapGap;
        painter.drawText(QRectF(textLeft, y, r.right() - kPadding - textLeft, rowH),
            Qt::AlignLeft | Qt::AlignVCenter, text);
        y += rowH + kRowGap;
    };
    for (const auto& [cap, text] : firstGroup)
        drawRow(cap, text);
    if (!firstGroup.isEmpty())
        y += kRowGap;
    for (const auto& [cap, text] : secondGroup)
        drawRow(cap, text);
    painter.restore();
}

} // namespace kivrel::ui
