#include "capture/overlay/ToolbarWidget.h"

#include "capture/overlay/PanelButton.h"

#include "ui/Cursors.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"
#include "ui/ToolIcons.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <cmath>

namespace kivrel::ui {

namespace {

constexpr int kButtonSpacing = 2;

} // namespace

// The arrow at the end of the tool section: a chevron while the hidden
// tools are folded away, a gear (configure) once they are shown. The same
// class draws the chevron that folds them away again (pointing the other
// way).
class ExpandButton : public QToolButton {
public:
    explicit ExpandButton(QWidget* parent)
        : QToolButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFixedWidth(20);
    }

    Theme theme = Theme::light();
    bool expanded = false;
    bool folds = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(halfAlpha(theme.tone16));
            p.drawRoundedRect(QRectF(0, 0, width(), height()), 8, 8);
        }
        const QPointF c(width() / 2.0, height() / 2.0);
        if (!expanded || folds) {
            QPen pen(theme.toolIcon, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const double d = folds ? -2 : 2;
            QPainterPath path(QPointF(c.x() + d, c.y() - 4));
            path.lineTo(c.x() - d, c.y());
            path.lineTo(c.x() + d, c.y() + 4);
            p.drawPath(path);
        } else {
            paintGearIcon(p, QRectF(c.x() - 9, c.y() - 9, 18, 18), theme.toolIcon);
        }
    }
};

ToolbarWidget::ToolbarWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("panel"));
    setFocusPolicy(Qt::NoFocus);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setSpacing(0);
    setCursor(platformCursor(Qt::SizeAllCursor));
    build();
    restyle();
}

QString ToolbarWidget::labelFor(ToolType tool)
{
    const char* text = nullptr;
    switch (tool) {
    case ToolType::Rect:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "形状");
        break;
    case ToolType::Arrow:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "线条");
        break;
    case ToolType::Pen:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "画笔");
        break;
    case ToolType::Marker:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "马克笔");
        break;
    case ToolType::Eraser:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "橡皮");
        break;
    case ToolType::Sequence:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "序号");
        break;
    case ToolType::Mosaic:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "马赛克");
        break;
    case ToolType::SmartErase:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "智能擦除");
        break;
    case ToolType::Spotlight:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "聚光灯");
        break;
    case ToolType::Watermark:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "水印");
        break;
    case ToolType::Magnifier:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "放大镜");
        break;
    case ToolType::Text:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "文字");
        break;
    case ToolType::Ocr:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "OCR");
        break;
    case ToolType::Record:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "录制");
        break;
    case ToolType::Undo:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "撤销");
        break;
    case ToolType::Redo:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "重做");
        break;
    case ToolType::Cancel:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "取消");
        break;
    case ToolType::Save:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "保存");
        break;
    case ToolType::Copy:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "复制");
        break;
    case ToolType::Pin:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "贴图");
        break;
    case ToolType::LongScreenshot:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "长截图");
        break;
    case ToolType::Cloud:
        text = QT_TRANSLATE_NOOP("kivrel::ui::ToolbarWidget", "上传");
        break;
    default:
        return {};
    }
    return QCoreApplication::translate("kivrel::ui::ToolbarWidget", text);
}

ToolType ToolbarWidget::representativeOf(ToolType tool)
{
    switch (tool) {
    case ToolType::Circle:
        return ToolType::Rect;
    case ToolType::Line:
        return ToolType::Arrow;
    case ToolType::MosaicPen:
        return ToolType::Mosaic;
    default:
        return tool;
    }
}

void ToolbarWidget::build()
{
    m_entries = toolbar_layout::defaultEntries();
    static constexpr ToolType kTools[] = {
        ToolType::Rect,
        ToolType::Arrow,
        ToolType::Pen,
        ToolType::Marker,
        ToolType::Eraser,
        ToolType::SmartErase,
        ToolType::Spotlight,
        ToolType::Magnifier,
        ToolType::Watermark,
        ToolType::Mosaic,
        ToolType::Text,
        ToolType::Sequence,
        ToolType::Ocr,
        ToolType::Record,
        ToolType::LongScreenshot,
    };
    for (ToolType tool : kTools) {
        const bool isAction
            = tool == ToolType::Ocr || tool == ToolType::Record || tool == ToolType::LongScreenshot;
        addButton(tool, labelFor(tool), isAction, Tools);
    }
    for (ToolType tool : { ToolType::Undo, ToolType::Redo })
        addButton(tool, labelFor(tool), true, History);
    for (ToolType tool : { ToolType::Cancel, ToolType::Pin, ToolType::Cloud, ToolType::Save, ToolType::Copy })
        addButton(tool, labelFor(tool), true, Output);
    updateCollapsedFlags();
    m_separator1 = new QFrame(this);
    m_separator1->setFixedSize(1, 18);
    m_separator2 = new QFrame(this);
    m_separator2->setFixedSize(1, 18);
    m_expandButton = new ExpandButton(this);
    m_expandButton->installEventFilter(this);
    connect(m_expandButton, &QToolButton::clicked, this, &ToolbarWidget::onExpandClicked);
    // Once expanded, the arrow turns into the gear; this one folds the tools
    // away again.
    m_collapseButton = new ExpandButton(this);
    m_collapseButton->folds = true;
    m_collapseButton->setObjectName(QStringLiteral("toolbarCollapse"));
    m_collapseButton->installEventFilter(this);
    connect(m_collapseButton, &QToolButton::clicked, this, [this] { setExpanded(false); });
}

QToolButton* ToolbarWidget::addButton(ToolType tool, const QString& label, bool isAction, Group group)
{
    auto* button = new PanelButton(m_theme, this);
    button->setText(label);
    button->setToolTip(label);
    button->setCheckable(!isAction);
    button->setProperty("kivrelTextWidth", PanelButton::textWidthFor(label, button->font()));
    button->setProperty("kivrelTool", int(tool));
    m_buttons.append({ tool, button, isAction, group, false, {}, {} });
    button->installEventFilter(this);
    connect(button, &QToolButton::clicked, this, [this, tool, isAction] {
        if (!isAvailable(tool))
            return;
        if (isAction)
            Q_EMIT actionTriggered(tool);
        else
            Q_EMIT toolSelected(representativeOf(m_currentTool) == tool ? ToolType::None : tool);
    });
    return button;
}

ToolbarWidget::ButtonEntry* ToolbarWidget::entryForButton(ToolType tool)
{
    for (ButtonEntry& b : m_buttons)
        if (b.tool == tool)
            return &b;
    return nullptr;
}

void ToolbarWidget::updateToolTip(const ButtonEntry& entry)
{
    QString tip = entry.button->text();
    if (!entry.shortcut.isEmpty())
        tip = tr("%1（%2）").arg(tip, entry.shortcut);
    if (!entry.unavailableReason.isEmpty())
        tip += QLatin1Char('\n') + entry.unavailableReason;
    entry.button->setToolTip(tip);
}

void ToolbarWidget::setShortcutText(ToolType tool, const QString& keys)
{
    if (ButtonEntry* entry = entryForButton(tool)) {
        entry->shortcut = keys;
        updateToolTip(*entry);
    }
}

void ToolbarWidget::setUnavailable(ToolType tool, const QString& reason)
{
    if (ButtonEntry* entry = entryForButton(tool)) {
        entry->unavailableReason = reason;
        entry->button->setEnabled(false);
        updateToolTip(*entry);
    }
}

bool ToolbarWidget::isAvailable(ToolType tool) const
{
    for (const ButtonEntry& b : m_buttons)
        if (b.tool == tool)
            return b.unavailableReason.isEmpty();
    return true;
}

const ToolbarToolEntry* ToolbarWidget::entryFor(ToolType tool) const
{
    for (const ToolbarToolEntry& entry : m_entries)
        if (entry.id == tool)
            return &entry;
    return nullptr;
}

void ToolbarWidget::updateCollapsedFlags()
{
    for (ButtonEntry& b : m_buttons)
        b.collapsed = b.group == Tools && isCollapsedTool(b.tool);
}

bool ToolbarWidget::isCollapsedTool(ToolType tool) const
{
    const ToolbarToolEntry* entry = entryFor(tool);
    return entry && !entry->visible;
}

bool ToolbarWidget::hasCollapsedTools() const
{
    for (const ToolbarToolEntry& entry : m_entries)
        if (!entry.visible)
            return true;
    return false;
}

QToolButton* ToolbarWidget::buttonFor(ToolType tool) const
{
    for (const ButtonEntry& b : m_buttons)
        if (b.tool == tool)
            return b.button;
    return nullptr;
}

QToolButton* ToolbarWidget::expandButton() const
{
    return m_expandButton;
}

QToolButton* ToolbarWidget::collapseButton() const
{
    return m_collapseButton;
}

bool ToolbarWidget::canCollapse() const
{
    // The current tool stays on the bar: folding it away would leave it in
    // use without a button to show it.
    return m_expanded && hasCollapsedTools()
        && !(m_currentTool != ToolType::None && isCollapsedTool(representativeOf(m_currentTool)));
}

int ToolbarWidget::collapsedWidth() const
{
    int width = sizeHint().width();
    if (!m_expanded)
        return width;
    for (const ButtonEntry& b : m_buttons) {
        if (b.collapsed && !b.button->isHidden())
            width -= b.button->width() + kButtonSpacing;
    }
    if (!m_collapseButton->isHidden())
        width -= m_collapseButton->width() + kButtonSpacing;
    return width;
}

void ToolbarWidget::setLayoutEntries(const QList<ToolbarToolEntry>& entries)
{
    if (entries == m_entries)
        return;
    m_entries = entries;
    updateCollapsedFlags();
    if (!m_expanded && m_currentTool != ToolType::None && isCollapsedTool(representativeOf(m_currentTool)))
        m_expanded = true;
    restyle();
    Q_EMIT layoutChanged();
}

void ToolbarWidget::setCurrentTool(ToolType tool)
{
    m_currentTool = tool;
    if (!m_expanded && isCollapsedTool(representativeOf(tool))) {
        m_expanded = true;
        restyle();
        Q_EMIT layoutChanged();
        return;
    }
    restyle();
}

void ToolbarWidget::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    restyle();
    Q_EMIT layoutChanged();
}

void ToolbarWidget::setUndoRedoEnabled(bool undo, bool redo)
{
    if (QToolButton* b = buttonFor(ToolType::Undo))
        b->setEnabled(undo);
    if (QToolButton* b = buttonFor(ToolType::Redo))
        b->setEnabled(redo);
    restyle();
}

void ToolbarWidget::setTheme(const Theme& theme)
{
    m_theme = theme;
    restyle();
}

void ToolbarWidget::setShowText(bool show)
{
    m_showText = show;
    restyle();
}

void ToolbarWidget::onExpandClicked()
{
    if (m_expanded) {
        Q_EMIT configRequested();
        return;
    }
    m_expanded = true;
    restyle();
    Q_EMIT layoutChanged();
}

void ToolbarWidget::restyle()
{
    // Setting a style sheet polishes every button again, even an unchanged one.
    const QString sheet = barStyleSheet(m_theme);
    if (sheet != styleSheet())
        setStyleSheet(sheet);
    const ToolType r = representativeOf(m_currentTool);
    // Icons are drawn in code; redraw them only when their colours change.
    const bool iconsStale = m_iconColours != qMakePair(m_theme.toolIcon, m_theme.toolIconAlt);
    m_iconColours = qMakePair(m_theme.toolIcon, m_theme.toolIconAlt);
    for (const ButtonEntry& entry : m_buttons) {
        auto* button = static_cast<PanelButton*>(entry.button);
        const bool checked = !entry.isAction && entry.tool == r && m_currentTool != ToolType::None;
        {
            const QSignalBlocker blocker(button);
            button->setChecked(checked);
        }
        button->theme = m_theme;
        button->showText = m_showText;
        const int s = (entry.tool == ToolType::Rect || entry.tool == ToolType::Eraser
                          || entry.tool == ToolType::Mosaic)
            ? 16
            : 18;
        if (iconsStale || button->normalIcon.isNull()) {
            button->iconPixels = s;
            button->normalIcon = sharedToolIcon(entry.tool, m_theme.toolIcon, s);
            button->checkedIcon = sharedToolIcon(entry.tool, m_theme.toolIconAlt, s);
        }
        if (m_showText)
            button->setFixedSize(button->property("kivrelTextWidth").toInt(), 44);
        else
            button->setFixedSize(30, 30);
        button->update();
    }
    m_expandButton->setFixedHeight(m_showText ? 44 : 30);
    m_expandButton->theme = m_theme;
    m_expandButton->expanded = m_expanded;
    m_expandButton->setToolTip(m_expanded ? tr("配置工具栏") : tr("展开收起的工具"));
    m_collapseButton->setFixedHeight(m_expandButton->height());
    m_collapseButton->theme = m_theme;
    m_collapseButton->setToolTip(tr("收起工具"));
    const QString separatorStyle = QStringLiteral("background: %1;").arg(cssRgba(m_theme.trackFill));
    if (separatorStyle != m_separator1->styleSheet()) {
        m_separator1->setStyleSheet(separatorStyle);
        m_separator2->setStyleSheet(separatorStyle);
    }
    relayout();
    m_layout->activate();
    adjustSize();
    update();
}

void ToolbarWidget::relayout()
{
    while (QLayoutItem* item = m_layout->takeAt(0))
        delete item;
    bool first = true;
    QList<QToolButton*> placed;
    auto placeTools = [&](bool visible) {
        for (const ToolbarToolEntry& entry : m_entries) {
            if (entry.visible != visible)
                continue;
            QToolButton* button = nullptr;
            for (const ButtonEntry& b : m_buttons)
                if (b.group == Tools && b.tool == entry.id)
                    button = b.button;
            if (!button)
                continue;
            if (!first)
                m_layout->addSpacing(2);
            m_layout->addWidget(button);
            button->show();
            placed.append(button);
            first = false;
        }
    };
    placeTools(true);
    if (m_expanded)
        placeTools(false);
    for (const ButtonEntry& b : m_buttons)
        if (b.group == Tools && !placed.contains(b.button))
            b.button->hide();
    if (canCollapse()) {
        if (!first)
            m_layout->addSpacing(kButtonSpacing);
        m_layout->addWidget(m_collapseButton);
        m_collapseButton->show();
        first = false;
    } else {
        m_collapseButton->hide();
    }
    if (hasCollapsedTools()) {
        if (!first)
            m_layout->addSpacing(kButtonSpacing);
        m_layout->addWidget(m_expandButton);
        m_expandButton->show();
    } else {
        m_expandButton->hide();
    }
    auto placeGroup = [&](Group group) {
        bool firstInGroup = true;
        for (const ButtonEntry& b : m_buttons) {
            if (b.group != group)
                continue;
            if (!firstInGroup)
                m_layout->addSpacing(2);
            m_layout->addWidget(b.button);
            b.button->show();
            firstInGroup = false;
        }
    };
    m_layout->addSpacing(9);
    m_layout->addWidget(m_separator1);
    m_layout->addSpacing(9);
    placeGroup(History);
    m_layout->addSpacing(7);
    m_layout->addWidget(m_separator2);
    m_layout->addSpacing(7);
    placeGroup(Output);
}

bool ToolbarWidget::handleDrag(QEvent* event, const QPointF& globalPos)
{
    const BarDrag::Step step = m_drag.follow(event->type(), globalPos, pos());
    if (step.moveTo)
        Q_EMIT dragRequested(*step.moveTo);
    return step.consumed;
}

bool ToolbarWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && filterBarButtonDrag(button, event, false, m_drag, [this](QEvent* e, const QPointF& p) {
            return handleDrag(e, p);
        }))
        return true;
    return QFrame::eventFilter(watched, event);
}

void ToolbarWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        handleDrag(event, event->globalPosition());
    event->accept();
}

void ToolbarWidget::mouseMoveEvent(QMouseEvent* event)
{
    handleDrag(event, event->globalPosition());
    event->accept();
}

void ToolbarWidget::mouseReleaseEvent(QMouseEvent* event)
{
    handleDrag(event, event->globalPosition());
    event->accept();
}

void ToolbarWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintPanelBackground(p, QRectF(0, 0, width(), height()), m_theme);
}

} // namespace kivrel::ui
