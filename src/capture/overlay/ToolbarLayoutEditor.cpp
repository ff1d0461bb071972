#include "capture/overlay/ToolbarLayoutEditor.h"

#include "capture/overlay/ToolbarWidget.h"
#include "ui/IconCache.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace kivrel::ui {

namespace {

constexpr int kCellStep = 45; // a cell and the 3 px gap after it
constexpr int kAreaPadding = 6;
constexpr int kEmptyAreaHeight = 54;

QFont editorFont(int pixelSize, int weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

QString hintText()
{
    return ToolbarLayoutEditor::tr(
        "按住工具拖动：在工具栏内松手 = 调整位置；拖进下方「待选工具」= 收起；拖回工具栏 = "
        "显示。单击也可切换。收起的工具会放在截图工具栏末尾的展开箭头里。");
}

} // namespace

ToolbarLayoutEditor::ToolbarLayoutEditor(QWidget* parent)
    : QWidget(parent)
    , m_entries(toolbar_layout::defaultEntries())
{
    setObjectName(QStringLiteral("toolbarLayoutEditor"));
    setAttribute(Qt::WA_MouseTracking);
    setMinimumWidth(kMinimumWidth);
    relayout();
}

void ToolbarLayoutEditor::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void ToolbarLayoutEditor::setConfig(const QString& json)
{
    const QList<ToolbarToolEntry> parsed = toolbar_layout::parse(json);
    if (parsed == m_entries || m_dragging)
        return;
    m_entries = parsed;
    relayout();
    update();
}

void ToolbarLayoutEditor::resetToDefault()
{
    commit(toolbar_layout::defaultEntries());
}

void ToolbarLayoutEditor::toggle(ToolType tool)
{
    const auto it = std::find_if(
        m_entries.cbegin(), m_entries.cend(), [tool](const ToolbarToolEntry& e) { return e.id == tool; });
    if (it == m_entries.cend())
        return;
    if (it->visible)
        hideTool(tool);
    else
        showTool(tool, ToolType::None);
}

void ToolbarLayoutEditor::showTool(ToolType tool, ToolType before)
{
    QList<ToolbarToolEntry> rest;
    for (const ToolbarToolEntry& e : std::as_const(m_entries)) {
        if (e.id != tool)
            rest.append(e);
    }
    qsizetype index = -1;
    if (before != ToolType::None && before != tool) {
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest.at(i).id == before)
                index = i;
        }
    }
    if (index < 0) {
        index = 0;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest.at(i).visible)
                index = i + 1;
        }
    }
    rest.insert(index, ToolbarToolEntry { tool, true });
    commit(rest);
}

void ToolbarLayoutEditor::hideTool(ToolType tool)
{
    QList<ToolbarToolEntry> copy = m_entries;
    for (ToolbarToolEntry& e : copy) {
        if (e.id == tool)
            e.visible = false;
    }
    commit(copy);
}

void ToolbarLayoutEditor::commit(const QList<ToolbarToolEntry>& list)
{
    if (list == m_entries)
        return;
    m_entries = list;
    relayout();
    update();
    Q_EMIT configChanged(
        toolbar_layout::isDefault(m_entries) ? QString() : toolbar_layout::serialize(m_entries));
}

QRect ToolbarLayoutEditor::cellRect(ToolType tool) const
{
    for (const Cell& cell : m_cells) {
        if (cell.tool == tool)
            return cell.rect;
    }
    return {};
}

ToolType ToolbarLayoutEditor::cellAt(const QPoint& p) const
{
    for (const Cell& cell : m_cells) {
        if (cell.rect.contains(p))
            return cell.tool;
    }
    return ToolType::None;
}

QFont ToolbarLayoutEditor::titleFont()
{
    return editorFont(13, 700);
}

QFont ToolbarLayoutEditor::textFont()
{
    return editorFont(11, 400);
}

QFont ToolbarLayoutEditor::cellFont()
{
    return editorFont(9, 400);
}

QString ToolbarLayoutEditor::titleText()
{
    return tr("工具栏配置");
}

QString ToolbarLayoutEditor::resetText()
{
    return tr("恢复默认");
}

QString ToolbarLayoutEditor::toolbarLabelText()
{
    return tr("工具栏");
}

QString ToolbarLayoutEditor::poolLabelText()
{
    return tr("待选工具（拖到这里 = 收起）");
}

void ToolbarLayoutEditor::relayout()
{
    m_cells.clear();
    const int w = std::max(kMinimumWidth, width());
    const QFontMetrics text(textFont());
    // Every text gets the room its language needs: the reset pill is as wide
    // as its label, and goes below the title when both do not fit one row;
    // the hint and the area labels wrap.
    const int resetWidth = std::max(64, text.horizontalAdvance(resetText()) + 16);
    const QFontMetrics titleMetrics(titleFont());
    const bool resetBelow = titleMetrics.horizontalAdvance(titleText()) + 8 + resetWidth > w;
    const int titleWidth = resetBelow ? w : w - resetWidth - 8;
    const int titleHeight = std::max(
        24, titleMetrics.boundingRect(QRect(0, 0, titleWidth, 1000), Qt::TextWordWrap, titleText()).height());
    m_titleRect = QRect(0, 0, titleWidth, titleHeight);
    m_resetRect = QRect(w - resetWidth, resetBelow ? titleHeight + 1 : 1, resetWidth, 22);
    const int top = resetBelow ? titleHeight + 24 : titleHeight;
    auto wrappedHeight = [&text, w](const QString& s) {
        return text.boundingRect(QRect(0, 0, w, 1000), Qt::TextWordWrap, s).height();
    };
    const int h = wrappedHeight(hintText());
    m_hintHeight = h;
    m_hintRect = QRect(0, top + 4, w, h);
    const int toolbarLabelHeight = std::max(18, wrappedHeight(toolbarLabelText()));
    m_toolbarLabelRect = QRect(0, m_hintRect.bottom() + 9, w, toolbarLabelHeight);

    int widest = 0;
    const QFontMetrics cellMetrics(cellFont());
    for (const ToolbarToolEntry& e : std::as_const(m_entries))
        widest = std::max(widest, cellMetrics.horizontalAdvance(ToolbarWidget::labelFor(e.id)));
    m_cellWidth = std::max(kCellSize, widest + 6);
    const int step = m_cellWidth + 3;

    // Lays the cells of one area out in rows from `top`; the number of
    // wrapped rows.
    auto place = [this, w, step](bool visible, int top) {
        int x = 0;
        int row = 0;
        for (const ToolbarToolEntry& e : std::as_const(m_entries)) {
            if (e.visible != visible)
                continue;
            if (x + m_cellWidth > w - 2 * kAreaPadding && x > 0) {
                x = 0;
                ++row;
            }
            m_cells.append(
                { e.id, QRect(x + kAreaPadding, top + kCellStep * row, m_cellWidth, kCellSize), visible });
            x += step;
        }
        return row;
    };
    const int toolbarTop = m_toolbarLabelRect.bottom() + 2;
    const int toolbarRows = place(true, toolbarTop + kAreaPadding);
    m_toolbarArea = QRect(0, toolbarTop, w, kEmptyAreaHeight + kCellStep * toolbarRows);
    const int poolLabelHeight = std::max(18, wrappedHeight(poolLabelText()));
    m_poolLabelRect = QRect(0, m_toolbarArea.bottom() + 9, w, poolLabelHeight);
    const int poolTop = m_poolLabelRect.bottom() + 2;
    const int poolRows = place(false, poolTop + kAreaPadding);
    m_poolArea = QRect(0, poolTop, w, kEmptyAreaHeight + kCellStep * poolRows);
    const int total = m_poolArea.bottom() + 1;
    if (height() != total)
        setFixedHeight(total);
}

void ToolbarLayoutEditor::resizeEvent(QResizeEvent*)
{
    relayout();
}

void ToolbarLayoutEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (m_resetRect.contains(p)) {
        commit(toolbar_layout::defaultEntries());
        return;
    }
    m_pressPos = p;
    m_dragging = false;
    m_pressTool = cellAt(p);
    // An empty part belongs to the host (the configuration card moves by it).
    if (m_pressTool == ToolType::None)
        event->ignore();
}

void ToolbarLayoutEditor::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const bool hovered = m_resetRect.contains(p);
    if (hovered != m_resetHovered) {
        m_resetHovered = hovered;
        update();
    }
    if (m_pressTool != ToolType::None && (event->buttons() & Qt::LeftButton)) {
        if (!m_dragging) {
            const QPoint d = p - m_pressPos;
            if (std::abs(d.x()) + std::abs(d.y()) < kDragDistance)
                return;
            m_dragging = true;
            setCursor(Qt::ClosedHandCursor);
        }
        m_dragPos = p;
        if (m_poolArea.contains(p)) {
            m_dropTarget = PoolTarget;
        } else if (m_toolbarArea.contains(p)) {
            m_dropTarget = ToolbarTarget;
            updateInsertion(p);
        } else {
            m_dropTarget = NoTarget;
        }
        update();
        return;
    }
    if (!m_dragging)
        update();
    // A press on an empty part went to the host: so do the moves it drags.
    if (event->buttons() & Qt::LeftButton)
        event->ignore();
}

void ToolbarLayoutEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const ToolType tool = m_pressTool;
    const bool dragged = m_dragging;
    const int target = m_dropTarget;
    const ToolType before = m_insertBefore;
    m_pressTool = ToolType::None;
    m_dragging = false;
    m_dropTarget = NoTarget;
    m_insertBefore = ToolType::None;
    unsetCursor();
    if (tool == ToolType::None)
        event->ignore(); // the end of the host's drag
    if (tool != ToolType::None) {
        if (!dragged)
            toggle(tool);
        else if (target == ToolbarTarget)
            showTool(tool, before);
        else if (target == PoolTarget)
            hideTool(tool);
    }
    update();
}

void ToolbarLayoutEditor::leaveEvent(QEvent*)
{
    m_resetHovered = false;
    update();
}

void ToolbarLayoutEditor::updateInsertion(const QPoint& p)
{
    const Cell* last = nullptr;
    for (const Cell& cell : std::as_const(m_cells)) {
        if (!cell.inToolbar || cell.tool == m_pressTool)
            continue;
        const QRect& r = cell.rect;
        if (p.y() < r.top() || (p.y() <= r.bottom() && p.x() < (r.left() + r.right()) / 2)) {
            m_insertionMarker = QRect(r.left() - 3, r.top(), 3, r.height());
            m_insertBefore = cell.tool;
            return;
        }
        last = &cell;
    }
    if (last)
        m_insertionMarker = QRect(last->rect.right() + 2, last->rect.top(), 3, last->rect.height());
    else
        m_insertionMarker
            = QRect(m_toolbarArea.x() + kAreaPadding, m_toolbarArea.y() + kAreaPadding, 3, kCellSize);
    m_insertBefore = ToolType::None;
}

void ToolbarLayoutEditor::paintCellContent(
    QPainter& painter, ToolType tool, const QRect& rect, bool inToolbar) const
{
    const QColor colour = inToolbar ? m_theme.text : m_theme.textMuted;
    const int cx = (rect.left() + rect.right()) / 2;
    cachedIcon(IconRef { QString(), tool }, colour, 18)
        .paint(&painter, QRect(cx - 9, rect.y() + 6, 18, 18), Qt::AlignCenter, QIcon::Normal, QIcon::On);
    painter.setFont(cellFont());
    painter.setPen(colour);
    painter.drawText(
        QRect(rect.x(), rect.y() + 26, rect.width(), 12), Qt::AlignCenter, ToolbarWidget::labelFor(tool));
}

void ToolbarLayoutEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    painter.setFont(titleFont());
    painter.setPen(m_theme.text);
    painter.drawText(m_titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, titleText());

    QColor pill = m_theme.accent;
    pill.setAlphaF(m_resetHovered ? 0.2f : 0.1f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pill);
    painter.drawRoundedRect(m_resetRect, 6, 6);
    painter.setFont(textFont());
    painter.setPen(m_theme.accent);
    painter.drawText(m_resetRect, Qt::AlignCenter, resetText());

    painter.setPen(m_theme.textMuted);
    painter.drawText(m_hintRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, hintText());
    const int labelFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    painter.drawText(m_toolbarLabelRect, labelFlags, toolbarLabelText());
    painter.drawText(m_poolLabelRect, labelFlags, poolLabelText());

    auto paintArea = [&](const QRect& area, int target) {
        const QRectF r(area.x() + 0.5, area.y() + 0.5, area.width() - 1, area.height() - 1);
        if (m_dragging && m_dropTarget == target) {
            QColor fill = m_theme.accent;
            fill.setAlpha(22);
            painter.setBrush(fill);
            painter.setPen(QPen(m_theme.accent, 1.5));
        } else {
            if (target == ToolbarTarget)
                painter.setBrush(m_theme.dark ? QColor(255, 255, 255, 14) : QColor(0, 0, 0, 10));
            else
                painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(m_theme.controlBorder, 1.0));
        }
        painter.drawRoundedRect(r, 10, 10);
    };
    paintArea(m_toolbarArea, ToolbarTarget);
    paintArea(m_poolArea, PoolTarget);

    const QPoint pointer = mapFromGlobal(QCursor::pos());
    for (const Cell& cell : std::as_const(m_cells)) {
        if (m_dragging && cell.tool == m_pressTool) {
            painter.setOpacity(0.3);
        } else {
            if (!m_dragging && cell.rect.contains(pointer)) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(m_theme.hoverFill);
                painter.drawRoundedRect(cell.rect, 8, 8);
            }
            painter.setOpacity(1.0);
        }
        paintCellContent(painter, cell.tool, cell.rect, cell.inToolbar);
    }
    painter.setOpacity(1.0);

    if (!m_dragging)
        return;
    if (m_dropTarget == ToolbarTarget && !m_insertionMarker.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_theme.accent);
        painter.drawRoundedRect(m_insertionMarker, 1.5, 1.5);
    }
    const QRect ghost(m_dragPos.x() - m_cellWidth / 2, m_dragPos.y() - kCellSize / 2, m_cellWidth, kCellSize);
    painter.setOpacity(0.95);
    painter.setBrush(m_theme.dark ? QColor(0x3C, 0x3C, 0x40) : QColor(Qt::white));
    painter.setPen(QPen(m_theme.accent, 1.0));
    painter.drawRoundedRect(ghost, 8, 8);
    painter.setOpacity(1.0);
    paintCellContent(painter, m_pressTool, ghost, true);
}

} // namespace kivrel::ui
