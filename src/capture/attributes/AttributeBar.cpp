#include "capture/attributes/AttributeBar.h"

#include "annotate/AnnotationManager.h"
#include "capture/attributes/AttributeControls.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/colors/EyedropperLayer.h"
#include "capture/colors/ColorBoard.h"
#include "ui/FlowLayout.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToolIcons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDataStream>
#include <QFontDatabase>
#include <QHash>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kivrel::ui {

namespace {

// The spotlight's dimming levels, lightest first.
constexpr double kDimLevels[] = { 0.4, 0.6, 0.8 };

QPixmap iconPixmap(const QString& name, const QColor& colour, int size)
{
    return attrIcon(name, colour, size).pixmap(size, size);
}

} // namespace

// --- construction and state

AttributeBar::AttributeBar(AnnotationManager* manager, QWidget* parent, int flowWidth)
    : QFrame(parent)
    , m_manager(manager)
    , m_flowWidth(flowWidth)
{
    setObjectName(QStringLiteral("panel"));
    setFocusPolicy(Qt::NoFocus);
    connect(ColorLibrary::instance(), &ColorLibrary::changed, this, &AttributeBar::scheduleLibraryRebuild);
    if (m_flowWidth <= 0) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(8);
        m_layout = row;
    } else {
        m_layout = new FlowLayout(this, 8, 10);
        m_layout->setContentsMargins(0, 0, 0, 0);
        setFixedWidth(m_flowWidth);
    }
    restyle();
    hide();
}

AttributeBar::~AttributeBar()
{
    qApp->removeEventFilter(this);
    delete m_eyedropper.data();
    delete m_colorBoard.data();
}

ColorBoard* AttributeBar::colorBoardWidget() const
{
    return m_colorBoard.data();
}

void AttributeBar::scheduleLibraryRebuild()
{
    QTimer::singleShot(0, this, [this] {
        if (m_tool != ToolType::None)
            rebuild();
    });
}

void AttributeBar::setTool(ToolType tool)
{
    if (tool != m_tool)
        closeColorBoard();
    // Hosts call this after every stroke and click to keep the bar in step;
    // building the controls again takes several milliseconds (a tool switch
    // on a 4K overlay up to twenty), so the controls stay while what they
    // show stays.
    if (tool == m_tool && !m_builtState.isEmpty() && m_builtState == shownState()) {
        showBuilt();
        return;
    }
    m_tool = tool;
    rebuild();
}

QByteArray AttributeBar::shownState() const
{
    // Everything the controls read from the manager when they are built.
    const AnnotationManager& m = *m_manager;
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    out << qint32(m_tool) << m.color << m.baseThickness << m.baseFontSize << m.fontFamily
        << qint32(m.arrowStyle) << qint32(m.markerStyle) << m.markerSnapText << bool(m.textLineProvider)
        << qint32(m.textStyle) << qint32(m.mosaicMode) << m.eraseWholeBox << m.mosaicIntensity
        << m.blurIntensity << m.spotlightRound << m.spotlightDim << m.magnifierRound << m.magnifierZoom
        << m.watermarkText << m.watermarkMode << m.watermarkOpacity << m.watermarkSize
        << qint32(m.sequenceType) << qint32(m.sequenceValueForUi());
    return state;
}

void AttributeBar::showBuilt()
{
    const int tool = int(m_tool);
    if (tool < 1 || tool > 15) {
        hide();
        return;
    }
    show();
    adjustSize();
    repositionColorBoard();
}

void AttributeBar::refresh()
{
    rebuild();
}

void AttributeBar::setTheme(const Theme& theme)
{
    m_theme = theme;
    restyle();
    rebuild();
}

void AttributeBar::restyle()
{
    // Qt re-reads the style sheet of a widget that was never polished (a bar
    // not yet shown) only on its next polish, and builds the controls of the
    // next rebuild from the sheet it read before: polish first, so that a new
    // sheet reaches everything at once.
    ensurePolished();
    // The separators' colour is the bar's rule: a sheet of each one's own
    // would be worked out for every separator of every tool shown.
    setStyleSheet(barStyleSheet(m_theme)
        + QStringLiteral("QFrame#attrSeparator { background: %1; border: none; }")
              .arg(cssRgba(isPanel() ? m_theme.hairline : m_theme.trackFill)));
}

void AttributeBar::setFlowWidth(int width)
{
    if (m_flowWidth < 1 || width < 1 || width == m_flowWidth)
        return;
    m_flowWidth = width;
    setFixedWidth(width);
    if (m_tool != ToolType::None)
        rebuild();
}

void AttributeBar::clearControls()
{
    m_builtState.clear();
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void AttributeBar::addControl(QWidget* control)
{
    m_layout->addWidget(control);
}

QIcon AttributeBar::segmentIcon(const QString& name) const
{
    return attrIcon(name, m_theme.toolIcon, 22);
}

void AttributeBar::commitStep()
{
    m_manager->saveHistory();
    Q_EMIT attributesChanged();
}

// --- the control set of a tool

void AttributeBar::rebuild()
{
    clearControls();
    const int tool = int(m_tool);
    if (tool < 1 || tool > 15) {
        m_builtState = shownState();
        hide();
        return;
    }
    AnnotationManager& m = *m_manager;
    switch (m_tool) {
    case ToolType::Rect:
    case ToolType::Circle:
        addShapeSegment(m_tool == ToolType::Circle,
            [this](bool round) { Q_EMIT toolVariantChanged(round ? ToolType::Circle : ToolType::Rect); });
        addSeparator();
        addThicknessSlider();
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Line:
    case ToolType::Arrow: {
        const QColor ink = m_theme.toolIcon;
        const auto arrow = [&](const QString& label, ArrowStyle style, const char* key) {
            return SegmentItem { label, int(style), arrowStyleIcon(style, ink, 22), QLatin1String(key) };
        };
        addSegmentControl({ arrow(tr("箭头"), ArrowStyle::Standard, "arrowStandard"),
                              arrow(tr("楔形"), ArrowStyle::Wedge, "arrowWedge"),
                              arrow(tr("空心"), ArrowStyle::WedgeOutline, "arrowOutline"),
                              arrow(tr("直线"), ArrowStyle::Line, "arrowLine"),
                              arrow(tr("双向"), ArrowStyle::Double, "arrowDouble") },
            int(m.arrowStyle),
            [this](int i) { m_manager->setArrowStyle(ArrowStyle(std::clamp(i, 0, kArrowStyleCount - 1))); });
        addSeparator();
        addThicknessSlider();
        addSeparator();
        addControl(makeSwatches());
        break;
    }
    case ToolType::Pen:
        addThicknessSlider();
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Marker:
        addSegmentControl(
            { { tr("画笔"), 0, segmentIcon(QStringLiteral("freehand")), QStringLiteral("freehand") },
                { tr("区域"), 1, segmentIcon(QStringLiteral("markerRect")), QStringLiteral("markerRect") } },
            m.markerStyle == MarkerStyle::Rect ? 1 : 0,
            [this](int i) { m_manager->markerStyle = i == 1 ? MarkerStyle::Rect : MarkerStyle::Freehand; });
        if (m.markerStyle == MarkerStyle::Freehand && m.textLineProvider) {
            addSeparator();
            addControl(makeToggleButton(
                QStringLiteral("snapLine"), tr("智能整行：划过文字自动标记整行（需要文字识别）"),
                segmentIcon(QStringLiteral("snapLine")), m.markerSnapText,
                [this](bool on) { m_manager->markerSnapText = on; }, tr("智能整行")));
        }
        addSeparator();
        addThicknessSlider();
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Eraser:
        addControl(makeHintPill(QStringLiteral("eraserHint"), tr("点击或拖动，擦除碰到的标注")));
        break;
    case ToolType::Sequence:
        addSequenceControls();
        addSeparator();
        addFontSizeSlider(8);
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Mosaic:
    case ToolType::MosaicPen: {
        const bool blur = m.mosaicMode == MosaicMode::Blur;
        addSegmentControl(
            { { tr("马赛克"), 0, segmentIcon(QStringLiteral("mosaicBlocks")), QStringLiteral("mosaic") },
                { tr("模糊"), 1, segmentIcon(QStringLiteral("blurDrop")), QStringLiteral("blur") } },
            blur ? 1 : 0,
            [this](int i) { m_manager->setMosaicMode(i == 1 ? MosaicMode::Blur : MosaicMode::Mosaic); });
        addSeparator();
        if (blur) {
            addControl(makeSlider(
                QStringLiteral("strength"), tr("模糊强度"), 1, 20, roundToInt(m.blurIntensity),
                [this](int v) { m_manager->setBlurIntensity(v); }, true, QString()));
        } else {
            addControl(makeSlider(
                QStringLiteral("blockSize"), tr("马赛克块大小"), 5, 40, roundToInt(m.mosaicIntensity),
                [this](int v) { m_manager->setMosaicIntensity(v); }, true, QString()));
        }
        break;
    }
    case ToolType::SmartErase:
        addSegmentControl({ { tr("只删主体，保留框内的背景"), 0, segmentIcon(QStringLiteral("eraseSubject")),
                                QStringLiteral("eraseSubject") },
                              { tr("整个框都补掉"), 1, segmentIcon(QStringLiteral("eraseBox")),
                                  QStringLiteral("eraseBox") } },
            m.eraseWholeBox ? 1 : 0, [this](int i) { m_manager->setEraseWholeBox(i == 1); });
        break;
    case ToolType::Spotlight: {
        addShapeSegment(m.spotlightRound, [this](bool round) { m_manager->setSpotlightRound(round); });
        addSeparator();
        addSegmentControl({ { tr("淡"), 0, segmentIcon(QStringLiteral("dim1")), QStringLiteral("dim1") },
                              { tr("中"), 1, segmentIcon(QStringLiteral("dim2")), QStringLiteral("dim2") },
                              { tr("深"), 2, segmentIcon(QStringLiteral("dim3")), QStringLiteral("dim3") } },
            nearestDimLevel(m.spotlightDim),
            [this](int i) { m_manager->setSpotlightDim(kDimLevels[std::clamp(i, 0, 2)]); });
        break;
    }
    case ToolType::Watermark:
        addControl(makeWatermarkPanel());
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Magnifier:
        addShapeSegment(m.magnifierRound, [this](bool round) { m_manager->setMagnifierRound(round); });
        addSeparator();
        addZoomPill();
        addControl(makeThicknessCapsule());
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Text:
        addFontSizeSlider(12);
        addSeparator();
        addSegmentControl(
            { { tr("标准"), 0, segmentIcon(QStringLiteral("textStd")), QStringLiteral("textStd") },
                { tr("描边"), 1, segmentIcon(QStringLiteral("textBorder")), QStringLiteral("textBorder") },
                { tr("背景"), 2, segmentIcon(QStringLiteral("textBg")), QStringLiteral("textBg") },
                { tr("圆角"), 3, segmentIcon(QStringLiteral("textRound")), QStringLiteral("textRound") } },
            int(m.textStyle),
            [this](int i) { m_manager->setTextStyle(TextStyle(std::clamp(i, 0, kTextStyleCount - 1))); });
        addSeparator();
        addControl(makeFontCombo());
        addSeparator();
        addControl(makeSwatches());
        break;
    default:
        break;
    }

    for (int i = 0; i < m_layout->count(); ++i) {
        if (QWidget* widget = m_layout->itemAt(i)->widget())
            widget->show();
    }
    m_layout->activate();
    // Building the controls may settle an option (a font the system lacks).
    m_builtState = shownState();
    showBuilt();
}

int AttributeBar::nearestDimLevel(double dim)
{
    int index = std::abs(kDimLevels[1] - dim) <= std::abs(kDimLevels[0] - dim) ? 1 : 0;
    if (std::abs(kDimLevels[2] - dim) < std::abs(kDimLevels[index] - dim))
        index = 2;
    return index;
}

void AttributeBar::addSegmentControl(
    const QList<SegmentItem>& items, int current, const std::function<void(int)>& onPick)
{
    addControl(makeSegment(items, current, onPick));
}

// The rectangle/circle choice of the shapes, the spotlight and the magnifier.
void AttributeBar::addShapeSegment(bool round, const std::function<void(bool)>& onPick)
{
    addSegmentControl(
        { { tr("矩形"), 0, segmentIcon(QStringLiteral("rect")), QStringLiteral("rect") },
            { tr("圆形"), 1, segmentIcon(QStringLiteral("circle")), QStringLiteral("circle") } },
        round ? 1 : 0, [onPick](int i) { onPick(i == 1); });
}

void AttributeBar::addThicknessSlider()
{
    addControl(makeSlider(
        QStringLiteral("thickness"), tr("粗细"), 1, 30, roundToInt(m_manager->baseThickness),
        [this](int v) { m_manager->setThicknessLive(v); }, true, m_manager->color));
}

void AttributeBar::addFontSizeSlider(int minimum)
{
    addControl(makeSlider(
        QStringLiteral("fontSize"), tr("字号"), minimum, 96, roundToInt(m_manager->baseFontSize),
        [this](int v) { m_manager->setFontSizeLive(v); }, true, QString()));
}

void AttributeBar::addSequenceControls()
{
    auto* numbering = new SettingsComboBox(this);
    numbering->setTheme(m_theme);
    numbering->setMinimumWidth(76);
    numbering->setFocusPolicy(Qt::NoFocus);
    numbering->setObjectName(QStringLiteral("seqType"));
    const char* const labels[] = { QT_TR_NOOP("1 2 3"), QT_TR_NOOP("A B C"), QT_TR_NOOP("a b c"),
        QT_TR_NOOP("一 二 三"), QT_TR_NOOP("I II III"), QT_TR_NOOP("i ii iii") };
    for (int i = 0; i < kSequenceNumberTypeCount; ++i)
        numbering->addItem(tr(labels[i]), i);
    numbering->setCurrentIndex(std::max(numbering->findData(int(m_manager->sequenceType)), 0));
    connect(numbering, &QComboBox::activated, this, [this, numbering](int i) {
        m_manager->sequenceType = SequenceNumberType(numbering->itemData(i).toInt());
        Q_EMIT attributesChanged();
    });
    addControl(numbering);

    auto* value = new SeqValueEdit(this);
    value->setObjectName(QStringLiteral("seqValue"));
    value->setValidator(new QIntValidator(1, 999, value));
    value->setMaxLength(3);
    value->setAlignment(Qt::AlignCenter);
    value->setFixedSize(64, 36);
    value->setFocusPolicy(Qt::ClickFocus);
    value->setPlaceholderText(QStringLiteral("#"));
    value->setToolTip(tr("序号：改了之后，后面的序号自动顺延（没选中序号时 = 下一个要放的序号）"));
    value->setStyleSheet(
        QStringLiteral("QLineEdit#seqValue { background: %1; border: 1px solid %3; "
                       "border-radius: 10px; color: %2; font-size: 14px; font-weight: 600; "
                       "selection-background-color: %4; selection-color: #FFFFFF; }"
                       "QLineEdit#seqValue:focus { border: 1px solid %4; }")
            .arg(m_theme.dark ? QStringLiteral("rgba(255,255,255,0.06)") : QStringLiteral("rgba(0,0,0,0.04)"),
                cssRgba(m_theme.toolIcon), cssRgba(m_theme.trackFill), cssRgba(m_theme.accent)));
    value->setText(QString::number(m_manager->sequenceValueForUi()));
    value->installEventFilter(this);
    connect(value, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const int n = text.toInt(&ok, 10);
        if (ok && m_manager->setSequenceValue(n))
            Q_EMIT previewChanged();
    });
    const auto finish = [this, value] {
        m_manager->saveHistory();
        value->setText(QString::number(m_manager->sequenceValueForUi()));
    };
    connect(value, &QLineEdit::editingFinished, this, finish);
    value->onRejectedLeave = finish;
    addControl(value);
}

void AttributeBar::addZoomPill()
{
    QWidget* pill = makePill(
        QStringLiteral("attrValuePill"), QStringLiteral("zoom"), tr("在画面上滚轮调整放大倍数"), 10);
    auto* text = new QLabel(QStringLiteral("%1×").arg(m_manager->magnifierZoom, 0, 'f', 1), pill);
    text->setStyleSheet(
        QStringLiteral("font-size: 14px; font-weight: 500; color: %1;").arg(cssRgba(m_theme.toolIcon)));
    pill->layout()->addWidget(text);
    addControl(pill);
}

// --- control builders

void AttributeBar::addSeparator()
{
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::NoFrame);
    rule->setObjectName(QStringLiteral("attrSeparator"));
    if (isPanel())
        rule->setFixedSize(m_flowWidth, 1);
    else
        rule->setFixedSize(1, 22);
    m_layout->addWidget(rule);
}

QWidget* AttributeBar::makeSlider(const QString& iconName, const QString& label, int min, int max, int value,
    const std::function<void(int)>& onValue, bool commitOnRelease, const QString& colour)
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("attrSlider_") + iconName);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    // The mosaic strengths have no drawing of their own: they show the
    // drawing of their mode.
    static const QHash<QString, QString> kDrawnAs
        = { { QStringLiteral("strength"), QStringLiteral("blurDrop") },
              { QStringLiteral("blockSize"), QStringLiteral("mosaicBlocks") } };
    auto* icon = new QLabel(container);
    icon->setPixmap(iconPixmap(kDrawnAs.value(iconName, iconName), m_theme.toolIcon, 18));
    icon->setFixedSize(18, 18);
    icon->setToolTip(label);

    QSlider* slider = nullptr;
    if (!colour.isEmpty()) {
        slider = new ThicknessSlider(m_theme, colour, container);
        slider->setFixedHeight(34);
        slider->setCursor(Qt::PointingHandCursor);
    } else {
        slider = new QSlider(Qt::Horizontal, container);
    }
    slider->setObjectName(iconName);
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setRange(min, max);
    slider->setValue(std::clamp(value, min, max));
    if (isPanel()) {
        container->setFixedWidth(m_flowWidth);
        slider->setMinimumWidth(60);
        slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        slider->setFixedWidth(colour.isEmpty() ? 96 : 124);
    }

    auto* number = new QLabel(QString::number(slider->value()), container);
    number->setMinimumWidth(22);

    connect(slider, &QSlider::valueChanged, this, [this, slider, number, onValue, commitOnRelease](int v) {
        number->setNum(v);
        onValue(v);
        if (commitOnRelease && slider->isSliderDown()) {
            Q_EMIT previewChanged();
            return;
        }
        if (commitOnRelease)
            m_manager->saveHistory();
        Q_EMIT attributesChanged();
    });
    if (commitOnRelease) {
        // setSliderDown(false) emits sliderReleased after every press: a
        // press and release that left the value as it was is no step.
        auto pressedValue = std::make_shared<int>(slider->value());
        connect(slider, &QSlider::sliderPressed, this,
            [slider, pressedValue] { *pressedValue = slider->value(); });
        connect(slider, &QSlider::sliderReleased, this, [this, slider, pressedValue] {
            if (slider->value() == *pressedValue)
                return;
            *pressedValue = slider->value();
            commitStep();
        });
    }

    row->addWidget(icon);
    row->addWidget(slider);
    row->addWidget(number);
    return container;
}

// A rounded pill led by an icon; `name` is its object name, which its style
// sheet selects.
QWidget* AttributeBar::makePill(
    const QString& name, const QString& iconName, const QString& tooltip, int margin)
{
    auto* pill = new QWidget(this);
    pill->setObjectName(name);
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(margin, 0, margin, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(pill);
    icon->setPixmap(iconPixmap(iconName, m_theme.toolIcon, 18));
    icon->setFixedSize(18, 18);
    row->addWidget(icon);
    pill->setFixedHeight(36);
    pill->setToolTip(tooltip);
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; border-radius: 10px; }")
                            .arg(name,
                                m_theme.dark ? QStringLiteral("rgba(255,255,255,0.08)")
                                             : QStringLiteral("rgba(0,0,0,0.05)")));
    return pill;
}

QWidget* AttributeBar::makeHintPill(const QString& iconName, const QString& text)
{
    QWidget* pill = makePill(QStringLiteral("attrHintPill"), iconName, text, 12);
    if (isPanel())
        pill->setFixedWidth(m_flowWidth);
    return pill;
}

QWidget* AttributeBar::makeSegment(
    const QList<SegmentItem>& items, int current, const std::function<void(int)>& onPick)
{
    auto* track = new QWidget(this);
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    if (isPanel()) {
        track->setObjectName(QStringLiteral("attrSegmentTrack"));
        track->setFixedWidth(m_flowWidth);
        track->setAttribute(Qt::WA_StyledBackground);
        track->setStyleSheet(
            QStringLiteral("QWidget#attrSegmentTrack { background: %1; border-radius: 10px; }")
                .arg(m_theme.dark ? QStringLiteral("rgba(255,255,255,0.06)")
                                  : QStringLiteral("rgba(0,0,0,0.045)")));
        row->setContentsMargins(2, 2, 2, 2);
    }
    auto* group = new QButtonGroup(track);
    group->setExclusive(true);
    for (const SegmentItem& item : items) {
        auto* button = new QToolButton(track);
        button->setToolTip(item.label);
        button->setProperty("kivrelSegmentKey", item.key);
        if (!item.icon.isNull()) {
            button->setIcon(item.icon);
            button->setIconSize(QSize(22, 22));
            if (isPanel()) {
                button->setFixedHeight(30);
                button->setMinimumWidth(34);
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            } else {
                button->setFixedSize(34, 30);
            }
        } else {
            button->setText(item.label);
        }
        button->setCheckable(true);
        button->setChecked(item.value == current);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button, item.value);
        row->addWidget(button, isPanel() ? 1 : 0);
    }
    connect(group, &QButtonGroup::idClicked, this, [this, onPick](int id) {
        onPick(id);
        Q_EMIT attributesChanged();
        rebuild();
    });
    return track;
}

QWidget* AttributeBar::makeToggleButton(const QString& key, const QString& tooltip, const QIcon& icon,
    bool checked, const std::function<void(bool)>& onToggle, const QString& text)
{
    auto* container = new QWidget(this);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new QToolButton(container);
    button->setToolTip(tooltip);
    button->setProperty("kivrelSegmentKey", key);
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    if (isPanel() && !text.isEmpty()) {
        container->setFixedWidth(m_flowWidth);
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedHeight(34);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        button->setFixedSize(34, 30);
    }
    button->setCheckable(true);
    button->setChecked(checked);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [this, onToggle](bool on) {
        onToggle(on);
        Q_EMIT attributesChanged();
        rebuild();
    });
    row->addWidget(button);
    return container;
}

SettingsComboBox* AttributeBar::makeFontCombo()
{
    auto* box = new SettingsComboBox(this);
    box->setObjectName(QStringLiteral("fontFamily"));
    box->setTheme(m_theme);
    box->setFocusPolicy(Qt::NoFocus);
    if (isPanel())
        box->setFixedWidth(m_flowWidth);
    else
        box->setMaximumWidth(150);
    box->addItem(tr("系统默认"), QString());
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families)
        box->addItem(family, family);
    box->setCurrentIndex(std::max(
        box->findData(m_manager->fontFamily, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    connect(box, &QComboBox::activated, this, [this, box](int i) {
        m_manager->setFontFamily(box->itemData(i).toString());
        Q_EMIT attributesChanged();
    });
    return box;
}

QWidget* AttributeBar::makeThicknessCapsule()
{
    auto* capsule = new ThicknessCapsule(m_theme, m_manager->color, m_manager->baseThickness, this);
    capsule->setObjectName(QStringLiteral("thicknessCapsule"));
    capsule->setFixedSize(66, 36);
    capsule->setToolTip(QCoreApplication::translate("QWidget", "线宽（悬停滚轮调整）"));
    capsule->onStep = [this](int steps) {
        m_manager->setThickness(std::clamp(roundToInt(m_manager->baseThickness) + steps, 1, 50));
        Q_EMIT attributesChanged();
    };
    return capsule;
}

// --- events

bool AttributeBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && m_colorBoard && m_colorBoard->isVisible()) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const auto inside = [&](const QWidget* widget) {
            return widget && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(global);
        };
        const auto* more = findChild<QWidget*>(QStringLiteral("moreColors"));
        if (!inside(m_colorBoard) && !inside(more) && !inside(this))
            closeColorBoard();
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget != this && !isAncestorOf(widget))
        return false;
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);

    auto* key = static_cast<QKeyEvent*>(event);
    auto* line = qobject_cast<QLineEdit*>(watched);
    const bool leaves = (qobject_cast<QPlainTextEdit*>(watched) && key->key() == Qt::Key_Escape)
        || (line
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape));
    if (leaves) {
        widget->clearFocus();
        if (QWidget* top = window())
            top->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (line && key->key() == Qt::Key_Backspace && !line->hasSelectedText() && line->cursorPosition() > 0) {
        // A time token of the watermark text goes as one unit.
        const QString text = line->text();
        const int cursor = line->cursorPosition();
        const int open = int(text.lastIndexOf(QLatin1String("{{"), cursor));
        const int close = open >= 0 ? int(text.indexOf(QLatin1String("}}"), open)) : -1;
        if (open >= 0 && close >= 0 && cursor >= open && cursor <= close + 2) {
            const QString next = text.left(open) + text.mid(close + 2);
            line->setText(next);
            line->setCursorPosition(open);
            m_manager->setWatermarkText(next, false);
            Q_EMIT previewChanged();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void AttributeBar::paintEvent(QPaintEvent*)
{
    if (isPanel())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPanelBackground(painter, QRectF(0, 0, width(), height()), m_theme);
}

void AttributeBar::moveEvent(QMoveEvent* event)
{
    QFrame::moveEvent(event);
    if (m_colorBoard && m_colorBoard->isVisible())
        repositionColorBoard();
}

void AttributeBar::hideEvent(QHideEvent* event)
{
    closeColorBoard();
    QFrame::hideEvent(event);
}

} // namespace kivrel::ui
