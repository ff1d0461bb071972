#include "capture/overlay/AttributeBar.h"

#include "annotate/AnnotationManager.h"
#include "config/ZoomInput.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/colors/EyedropperLayer.h"
#include "capture/overlay/ToolbarWidget.h"
#include "ui/ColorBoard.h"
#include "ui/FlowLayout.h"
#include "ui/MenuPanel.h"
#include "ui/PanelPainters.h"
#include "ui/PanelStyle.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToolIcons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QConicalGradient>
#include <QFontDatabase>
#include <QHash>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kivrel::ui {

namespace {

const QColor kRingBlue(0x00, 0x7D, 0xFF);
// The spotlight's dimming levels, lightest first.
constexpr double kDimLevels[] = {0.4, 0.6, 0.8};

int roundToInt(double value)
{
    return int(std::lround(value));
}

QPixmap iconPixmap(const QString& name, const QColor& colour, int size)
{
    return attrIcon(name, colour, size).pixmap(size, size);
}

// The slider of stroke widths: a thin track and a dot of the current colour
// as wide as the stroke it stands for. Pressing anywhere on it jumps there.
class ThicknessSlider : public QSlider {
public:
    ThicknessSlider(const Theme& theme, const QString& colour, QWidget* parent)
        : QSlider(Qt::Horizontal, parent)
        , theme(theme)
        , colour(colour)
    {
    }

    QSize sizeHint() const override { return QSize(120, 34); }

    Theme theme;
    QString colour;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        event->accept();
        setSliderDown(true);
        setValue(valueAt(event->position().x()));
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        if (isSliderDown())
            setValue(valueAt(event->position().x()));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (!isSliderDown())
            return;
        setValue(valueAt(event->position().x()));
        setSliderDown(false);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double cy = height() / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(theme.dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 36));
        p.drawRoundedRect(QRectF(16, cy - 2, w - 32, 4), 2, 2);
        const double hx = 16 + (w - 32) * (value() - minimum()) / std::max(maximum() - minimum(), 1);
        QColor filled = theme.toolIcon;
        filled.setAlpha(110);
        p.setBrush(filled);
        p.drawRoundedRect(QRectF(16, cy - 2, std::max(hx - 16, 0.0), 4), 2, 2);
        const double d = std::clamp(value(), minimum(), maximum());
        if (d < 9) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(128, 128, 128, 140), 1));
            p.drawEllipse(QRectF(hx - 9, cy - 9, 18, 18));
        }
        p.setBrush(QColor::fromString(colour));
        p.setPen(QPen(QColor::fromString(swatchStrokeColor(colour)), 1));
        p.drawEllipse(QRectF(hx - d / 2, cy - d / 2, d, d));
    }

private:
    int valueAt(double x) const
    {
        const double f = std::clamp((x - 16) / std::max(width() - 32.0, 1.0), 0.0, 1.0);
        return minimum() + roundToInt((maximum() - minimum()) * f);
    }
};

// The magnifier's stroke width as a dot and a number; the wheel over it
// steps the width (40 units of wheel delta a step).
class ThicknessCapsule : public QWidget {
public:
    ThicknessCapsule(const Theme& theme, const QString& colour, double thickness, QWidget* parent)
        : QWidget(parent)
        , theme(theme)
        , colour(colour)
        , thickness(thickness)
    {
    }

    Theme theme;
    QString colour;
    double thickness = 0;
    std::function<void(int)> onStep;
    int wheelAccumulator = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        event->accept();
        wheelAccumulator += int(input::zoomDeltaOf(*event));
        if (std::abs(wheelAccumulator) < 40)
            return;
        const int steps = wheelAccumulator / 40;
        wheelAccumulator -= 40 * steps;
        if (onStep)
            onStep(steps);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(theme.dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 13));
        p.drawRoundedRect(rect(), 10, 10);
        const double d = std::clamp(thickness, 3.0, 24.0);
        p.setBrush(QColor::fromString(colour));
        p.setPen(QPen(QColor::fromString(swatchStrokeColor(colour)), 1));
        p.drawEllipse(QPointF(20, height() / 2.0), d / 2, d / 2);
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(QFont::Medium);
        p.setFont(f);
        p.setPen(theme.toolIcon);
        p.drawText(QRectF(36, 0, width() - 44, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(roundToInt(thickness)));
    }
};

// The numbered marker's value box: a click into it selects the whole number.
// Leaving it with an entry the validator does not accept (an emptied box)
// ends the edit as well, where QLineEdit would stay silent.
class SeqValueEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    std::function<void()> onRejectedLeave;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (selectOnRelease) {
            selectOnRelease = false;
            selectAll();
        }
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        selectOnRelease = true;
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                selectAll();
        });
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        selectOnRelease = false;
        QLineEdit::focusOutEvent(event);
        if (!hasAcceptableInput() && onRejectedLeave)
            onRejectedLeave();
    }

private:
    bool selectOnRelease = false;
};

} // namespace

// A round swatch of one colour, drawn selected.
class SwatchButton : public QAbstractButton {
public:
    SwatchButton(const QString& colour, QWidget* parent)
        : QAbstractButton(parent)
        , colour(colour)
    {
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
        setToolTip(colour);
        setObjectName(QStringLiteral("swatchButton"));
        setFocusPolicy(Qt::NoFocus);
    }

    QString colour;
    bool selected = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromString(colour));
        p.setPen(QPen(QColor::fromString(swatchStrokeColor(colour)), 1));
        p.drawEllipse(QRectF(4, 4, width() - 8, height() - 8));
        if (selected) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kRingBlue, 1.6));
            p.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
        }
    }
};

// The colour wheel button that opens the colour board.
class MoreColorsButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(4, 4, width() - 8, height() - 8);
        QConicalGradient wheel(r.center(), 90);
        for (int i = 0; i <= 6; ++i)
            wheel.setColorAt(i / 6.0, QColor::fromHsvF(i == 6 ? 0.9999f : float(i) / 6.0f, 0.85f, 1.0f, 1.0f));
        p.setPen(Qt::NoPen);
        p.setBrush(wheel);
        p.drawEllipse(r);
        p.setBrush(QColor(255, 255, 255, testAttribute(Qt::WA_UnderMouse) ? 235 : 200));
        p.drawEllipse(r.center(), 2.6, 2.6);
    }
};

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
    m_tool = tool;
    rebuild();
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
    setStyleSheet(barStyleSheet(m_theme));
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
        hide();
        return;
    }
    AnnotationManager& m = *m_manager;
    const QString rectLabel = tr("矩形");
    const QString circleLabel = tr("圆形");
    switch (m_tool) {
    case ToolType::Rect:
    case ToolType::Circle:
        addSegmentControl({{rectLabel, 0, segmentIcon(QStringLiteral("rect")), QStringLiteral("rect")},
                           {circleLabel, 1, segmentIcon(QStringLiteral("circle")), QStringLiteral("circle")}},
                          m_tool == ToolType::Circle ? 1 : 0, [this](int i) {
                              Q_EMIT toolVariantChanged(i == 1 ? ToolType::Circle : ToolType::Rect);
                          });
        addSeparator();
        addThicknessSlider();
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Line:
    case ToolType::Arrow: {
        const QColor ink = m_theme.toolIcon;
        const auto arrow = [&](const QString& label, ArrowStyle style, const char* key) {
            return SegmentItem{label, int(style), arrowStyleIcon(style, ink, 22), QLatin1String(key)};
        };
        addSegmentControl({arrow(tr("箭头"), ArrowStyle::Standard, "arrowStandard"),
                           arrow(tr("楔形"), ArrowStyle::Wedge, "arrowWedge"),
                           arrow(tr("空心"), ArrowStyle::WedgeOutline, "arrowOutline"),
                           arrow(tr("直线"), ArrowStyle::Line, "arrowLine"),
                           arrow(tr("双向"), ArrowStyle::Double, "arrowDouble")},
                          int(m.arrowStyle), [this](int i) {
                              m_manager->setArrowStyle(ArrowStyle(std::clamp(i, 0, kArrowStyleCount - 1)));
                          });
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
        addSegmentControl({{tr("画笔"), 0, segmentIcon(QStringLiteral("freehand")), QStringLiteral("freehand")},
                           {tr("区域"), 1, segmentIcon(QStringLiteral("markerRect")),
                            QStringLiteral("markerRect")}},
                          m.markerStyle == MarkerStyle::Rect ? 1 : 0, [this](int i) {
                              m_manager->markerStyle = i == 1 ? MarkerStyle::Rect : MarkerStyle::Freehand;
                          });
        if (m.markerStyle == MarkerStyle::Freehand && m.textLineProvider) {
            addSeparator();
            addControl(makeToggleButton(QStringLiteral("snapLine"),
                                        tr("智能整行：划过文字自动标记整行（需要文字识别）"),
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
        addSegmentControl({{tr("马赛克"), 0, segmentIcon(QStringLiteral("mosaicBlocks")), QStringLiteral("mosaic")},
                           {tr("模糊"), 1, segmentIcon(QStringLiteral("blurDrop")), QStringLiteral("blur")}},
                          blur ? 1 : 0, [this](int i) {
                              m_manager->setMosaicMode(i == 1 ? MosaicMode::Blur : MosaicMode::Mosaic);
                          });
        addSeparator();
        if (blur) {
            addControl(makeSlider(QStringLiteral("strength"), tr("模糊强度"), 1, 20, roundToInt(m.blurIntensity),
                                  [this](int v) { m_manager->setBlurIntensity(v); }, true, QString()));
        } else {
            addControl(makeSlider(QStringLiteral("blockSize"), tr("马赛克块大小"), 5, 40,
                                  roundToInt(m.mosaicIntensity),
                                  [this](int v) { m_manager->setMosaicIntensity(v); }, true, QString()));
        }
        break;
    }
    case ToolType::SmartErase:
        addSegmentControl({{tr("只删主体，保留框内的背景"), 0, segmentIcon(QStringLiteral("eraseSubject")),
                            QStringLiteral("eraseSubject")},
                           {tr("整个框都补掉"), 1, segmentIcon(QStringLiteral("eraseBox")),
                            QStringLiteral("eraseBox")}},
                          m.eraseWholeBox ? 1 : 0, [this](int i) { m_manager->setEraseWholeBox(i == 1); });
        break;
    case ToolType::Spotlight: {
        addSegmentControl({{rectLabel, 0, segmentIcon(QStringLiteral("rect")), QStringLiteral("rect")},
                           {circleLabel, 1, segmentIcon(QStringLiteral("circle")), QStringLiteral("circle")}},
                          m.spotlightRound ? 1 : 0, [this](int i) { m_manager->setSpotlightRound(i == 1); });
        addSeparator();
        addSegmentControl({{tr("淡"), 0, segmentIcon(QStringLiteral("dim1")), QStringLiteral("dim1")},
                           {tr("中"), 1, segmentIcon(QStringLiteral("dim2")), QStringLiteral("dim2")},
                           {tr("深"), 2, segmentIcon(QStringLiteral("dim3")), QStringLiteral("dim3")}},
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
        addSegmentControl({{rectLabel, 0, segmentIcon(QStringLiteral("rect")), QStringLiteral("rect")},
                           {circleLabel, 1, segmentIcon(QStringLiteral("circle")), QStringLiteral("circle")}},
                          m.magnifierRound ? 1 : 0, [this](int i) { m_manager->setMagnifierRound(i == 1); });
        addSeparator();
        addZoomPill();
        addControl(makeThicknessCapsule());
        addSeparator();
        addControl(makeSwatches());
        break;
    case ToolType::Text:
        addFontSizeSlider(12);
        addSeparator();
        addSegmentControl({{tr("标准"), 0, segmentIcon(QStringLiteral("textStd")), QStringLiteral("textStd")},
                           {tr("描边"), 1, segmentIcon(QStringLiteral("textBorder")), QStringLiteral("textBorder")},
                           {tr("背景"), 2, segmentIcon(QStringLiteral("textBg")), QStringLiteral("textBg")},
                           {tr("圆角"), 3, segmentIcon(QStringLiteral("textRound")), QStringLiteral("textRound")}},
                          int(m.textStyle), [this](int i) {
                              m_manager->setTextStyle(TextStyle(std::clamp(i, 0, kTextStyleCount - 1)));
                          });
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
    show();
    adjustSize();
    repositionColorBoard();
}

int AttributeBar::nearestDimLevel(double dim)
{
    int index = std::abs(kDimLevels[1] - dim) <= std::abs(kDimLevels[0] - dim) ? 1 : 0;
    if (std::abs(kDimLevels[2] - dim) < std::abs(kDimLevels[index] - dim))
        index = 2;
    return index;
}

void AttributeBar::addSegmentControl(const QList<SegmentItem>& items, int current,
                                     const std::function<void(int)>& onPick)
{
    addControl(makeSegment(items, current, onPick));
}

void AttributeBar::addThicknessSlider()
{
    addControl(makeSlider(QStringLiteral("thickness"), tr("粗细"), 1, 30, roundToInt(m_manager->baseThickness),
                          [this](int v) { m_manager->setThicknessLive(v); }, true, m_manager->color));
}

void AttributeBar::addFontSizeSlider(int minimum)
{
    addControl(makeSlider(QStringLiteral("fontSize"), tr("字号"), minimum, 96, roundToInt(m_manager->baseFontSize),
                          [this](int v) { m_manager->setFontSizeLive(v); }, true, QString()));
}

void AttributeBar::addSequenceControls()
{
    auto* numbering = new SettingsComboBox(this);
    numbering->setTheme(m_theme);
    numbering->setMinimumWidth(76);
    numbering->setFocusPolicy(Qt::NoFocus);
    numbering->setObjectName(QStringLiteral("seqType"));
    const char* const labels[] = {QT_TR_NOOP("1 2 3"),   QT_TR_NOOP("A B C"),    QT_TR_NOOP("a b c"),
                                  QT_TR_NOOP("一 二 三"), QT_TR_NOOP("I II III"), QT_TR_NOOP("i ii iii")};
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
    value->setStyleSheet(QStringLiteral("QLineEdit#seqValue { background: %1; border: 1px solid %3; "
                                        "border-radius: 10px; color: %2; font-size: 14px; font-weight: 600; "
                                        "selection-background-color: %4; selection-color: #FFFFFF; }"
                                        "QLineEdit#seqValue:focus { border: 1px solid %4; }")
                             .arg(m_theme.dark ? QStringLiteral("rgba(255,255,255,0.06)")
                                               : QStringLiteral("rgba(0,0,0,0.04)"),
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
    auto* pill = new QWidget(this);
    pill->setObjectName(QStringLiteral("attrValuePill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(pill);
    icon->setPixmap(iconPixmap(QStringLiteral("zoom"), m_theme.toolIcon, 18));
    icon->setFixedSize(18, 18);
    row->addWidget(icon);
    auto* text = new QLabel(QStringLiteral("%1×").arg(m_manager->magnifierZoom, 0, 'f', 1), pill);
    text->setStyleSheet(
        QStringLiteral("font-size: 14px; font-weight: 500; color: %1;").arg(cssRgba(m_theme.toolIcon)));
    row->addWidget(text);
    pill->setFixedHeight(36);
    pill->setToolTip(tr("在画面上滚轮调整放大倍数"));
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("QWidget#attrValuePill { background: %1; border-radius: 10px; }")
                            .arg(m_theme.dark ? QStringLiteral("rgba(255,255,255,0.08)")
                                              : QStringLiteral("rgba(0,0,0,0.05)")));
    addControl(pill);
}

// --- control builders

void AttributeBar::addSeparator()
{
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::NoFrame);
    rule->setObjectName(QStringLiteral("attrSeparator"));
    if (isPanel()) {
        rule->setFixedSize(m_flowWidth, 1);
        rule->setStyleSheet(QStringLiteral("background: %1;").arg(cssRgba(m_theme.hairline)));
    } else {
        rule->setFixedSize(1, 22);
        rule->setStyleSheet(QStringLiteral("background: %1;").arg(cssRgba(m_theme.trackFill)));
    }
    m_layout->addWidget(rule);
}

QWidget* AttributeBar::makeSlider(const QString& iconName, const QString& label, int min, int max, int value,
                                  const std::function<void(int)>& onValue, bool commitOnRelease,
                                  const QString& colour)
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("attrSlider_") + iconName);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    // The mosaic strengths have no drawing of their own: they show the
    // drawing of their mode.
    static const QHash<QString, QString> kDrawnAs = {{QStringLiteral("strength"), QStringLiteral("blurDrop")},
                                                     {QStringLiteral("blockSize"), QStringLiteral("mosaicBlocks")}};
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
    if (commitOnRelease)
        connect(slider, &QSlider::sliderReleased, this, &AttributeBar::commitStep);

    row->addWidget(icon);
    row->addWidget(slider);
    row->addWidget(number);
    return container;
}

QWidget* AttributeBar::makeHintPill(const QString& iconName, const QString& text)
{
    auto* pill = new QWidget(this);
    pill->setObjectName(QStringLiteral("attrHintPill"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(12, 0, 12, 0);
    auto* icon = new QLabel(pill);
    icon->setPixmap(iconPixmap(iconName, m_theme.toolIcon, 18));
    icon->setFixedSize(18, 18);
    row->addWidget(icon);
    pill->setFixedHeight(36);
    if (isPanel())
        pill->setFixedWidth(m_flowWidth);
    pill->setToolTip(text);
    pill->setAttribute(Qt::WA_StyledBackground);
    pill->setStyleSheet(QStringLiteral("QWidget#attrHintPill { background: %1; border-radius: 10px; }")
                            .arg(m_theme.dark ? QStringLiteral("rgba(255,255,255,0.08)")
                                              : QStringLiteral("rgba(0,0,0,0.05)")));
    return pill;
}

QWidget* AttributeBar::makeSegment(const QList<SegmentItem>& items, int current,
                                   const std::function<void(int)>& onPick)
{
    auto* track = new QWidget(this);
    auto* row = new QHBoxLayout(track);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    if (isPanel()) {
        track->setObjectName(QStringLiteral("attrSegmentTrack"));
        track->setFixedWidth(m_flowWidth);
        track->setAttribute(Qt::WA_StyledBackground);
        track->setStyleSheet(QStringLiteral("QWidget#attrSegmentTrack { background: %1; border-radius: 10px; }")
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

QWidget* AttributeBar::makeToggleButton(const QString& key, const QString& tooltip, const QIcon& icon, bool checked,
                                        const std::function<void(bool)>& onToggle, const QString& text)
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
    box->setCurrentIndex(std::max(box->findData(m_manager->fontFamily, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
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

// The watermark's text field. The full panel (layouts, opacity, size, time
// tokens) replaces it; until then the text is what the user edits here.
QWidget* AttributeBar::makeWatermarkPanel()
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("watermarkText"));
    field->setFocusPolicy(Qt::ClickFocus);
    field->setText(m_manager->watermarkText);
    if (isPanel())
        field->setFixedWidth(m_flowWidth);
    else
        field->setFixedWidth(180);
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_manager->setWatermarkText(text, false);
        Q_EMIT previewChanged();
    });
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        m_manager->setWatermarkText(field->text(), true);
        Q_EMIT attributesChanged();
    });
    return field;
}

// --- colours

QWidget* AttributeBar::makeSwatches()
{
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("attrSwatches"));
    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* line = new QWidget(container);
    auto* lineLayout = new QHBoxLayout(line);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(2);

    QString current = m_manager->color.toUpper();
    if (current.size() == 9)
        current = QLatin1Char('#') + current.right(6);

    ColorChipRow* chips = isPanel() ? new ColorChipRow(22, std::max(1, (m_flowWidth + 2) / 24), 0, container)
                                    : new ColorChipRow(22, 0, 18, line);
    if (isPanel())
        chips->setAddButton(true, [this] { toggleColorBoard(); });
    chips->setTheme(m_theme);
    chips->onPick = [this](const QString& colour) { applySwatchColor(colour); };
    chips->removable = false;
    chips->reload(current);
    if (QAbstractButton* add = chips->addChip())
        add->setToolTip(tr("更多颜色"));

    const bool found = std::any_of(chips->chips().begin(), chips->chips().end(),
                                   [&](const ColorChip* chip) { return chip->color().toUpper() == current; });
    const bool showCurrent = !found && current.size() >= 7;
    const auto currentSwatch = [this, current](QWidget* parent) {
        auto* swatch = new SwatchButton(current, parent);
        connect(swatch, &QAbstractButton::clicked, this, [this, current] { applySwatchColor(current); });
        return swatch;
    };

    if (isPanel()) {
        if (showCurrent) {
            auto* currentRow = new QWidget(container);
            auto* currentLayout = new QHBoxLayout(currentRow);
            currentLayout->setContentsMargins(0, 0, 0, 0);
            currentLayout->setSpacing(6);
            QAbstractButton* swatch = currentSwatch(currentRow);
            swatch->setToolTip(tr("当前颜色"));
            currentLayout->addWidget(swatch);
            currentLayout->addStretch(1);
            column->addWidget(currentRow);
        }
        column->addWidget(chips);
        delete line;
    } else {
        if (!chips->chips().isEmpty())
            lineLayout->addWidget(chips);
        if (showCurrent)
            lineLayout->addWidget(currentSwatch(line));
        auto* more = new MoreColorsButton(line);
        more->setFixedSize(22, 22);
        more->setCursor(Qt::PointingHandCursor);
        more->setToolTip(tr("更多颜色 / 我的颜色"));
        more->setObjectName(QStringLiteral("moreColors"));
        more->setFocusPolicy(Qt::NoFocus);
        more->setAttribute(Qt::WA_Hover);
        connect(more, &QAbstractButton::clicked, this, [this] { toggleColorBoard(); });
        lineLayout->addWidget(more);
        column->addWidget(line);
    }
    if (chips->chips().isEmpty()) {
        chips->hide();
        chips->deleteLater();
    }
    return container;
}

void AttributeBar::applySwatchColor(const QString& colour)
{
    const QString& old = m_manager->color;
    QString next = colour;
    if (old.size() == 9 && old.startsWith(QLatin1Char('#')) && colour.size() == 7)
        next = QLatin1Char('#') + old.mid(1, 2) + colour.mid(1);
    m_manager->setColor(next);
    Q_EMIT attributesChanged();
    rebuild();
}

// The colour board is the compact board of the dialog layer; over a
// capture it gets the floating panel's fill behind it.
void AttributeBar::toggleColorBoard()
{
    if (m_colorBoard && m_colorBoard->isVisible()) {
        closeColorBoard();
        return;
    }
    QWidget* top = window();
    if (!top || top == this)
        return;
    if (!m_colorBoard || m_colorBoard->parentWidget() != top) {
        delete m_colorBoard.data();
        m_colorBoard = new ColorBoard(top);
        m_colorBoard->setAutoFillBackground(true);
        connect(m_colorBoard, &ColorBoard::colorChanged, this, [this](const QString& colour) {
            m_manager->setColorLive(colour);
            Q_EMIT previewChanged();
        });
        connect(m_colorBoard, &ColorBoard::colorCommitted, this, &AttributeBar::commitBoardColor);
        connect(m_colorBoard, &ColorBoard::closeRequested, this, &AttributeBar::closeColorBoard);
        connect(m_colorBoard, &ColorBoard::eyedropperRequested, this, &AttributeBar::startEyedropper);
    }
    m_colorBoard->setTheme(m_theme);
    QPalette fill = m_colorBoard->palette();
    fill.setColor(QPalette::Window, m_theme.panelFill);
    m_colorBoard->setPalette(fill);
    m_colorBoard->setColor(m_manager->color, true);
    m_colorBoard->adjustSize();
    m_colorBoard->show();
    repositionColorBoard();
    m_colorBoard->raise();
    m_colorBoard->setFocus(Qt::OtherFocusReason);
    qApp->installEventFilter(this);
}

void AttributeBar::commitBoardColor(const QString& colour)
{
    m_manager->setColorLive(colour);
    m_manager->saveHistory();
    Q_EMIT attributesChanged();
}

void AttributeBar::repositionColorBoard()
{
    QWidget* top = window();
    if (!top || top == this || !m_colorBoard || !m_colorBoard->isVisible())
        return;
    QRect anchor(mapTo(top, QPoint(0, 0)), size());
    const auto* more = findChild<QWidget*>(QStringLiteral("moreColors"));
    if (more && more->isVisible()) {
        const QPoint moreTopLeft = more->mapTo(top, QPoint(0, 0));
        anchor.setLeft(moreTopLeft.x());
        anchor.setWidth(more->width());
    }
    for (const ToolbarWidget* bar : top->findChildren<ToolbarWidget*>()) {
        if (!bar->isVisible())
            continue;
        const int t = bar->mapTo(top, QPoint(0, 0)).y();
        const int b = t + bar->height() - 1;
        if (std::abs(anchor.top() - b) <= 16 || std::abs(t - anchor.bottom()) <= 16) {
            anchor.setTop(std::min(anchor.top(), t));
            anchor.setBottom(std::max(anchor.bottom(), b));
        }
    }
    // Below the anchor when the board fits there, else above; kept inside
    // the window.
    const QSize board = m_colorBoard->size();
    int y = anchor.bottom() + 1 + 8;
    if (y + board.height() > top->height())
        y = anchor.top() - 8 - board.height();
    const int x = std::clamp(anchor.left(), 0, std::max(top->width() - board.width(), 0));
    m_colorBoard->move(x, std::clamp(y, 0, std::max(top->height() - board.height(), 0)));
}

void AttributeBar::closeColorBoard()
{
    if (m_eyedropper) {
        m_eyedropper->hide();
        m_eyedropper->deleteLater();
        m_eyedropper = nullptr;
    }
    if (m_colorBoard && m_colorBoard->isVisible()) {
        m_colorBoard->hide();
        qApp->removeEventFilter(this);
        if (QWidget* top = window())
            top->setFocus(Qt::OtherFocusReason);
    }
}

void AttributeBar::startEyedropper()
{
    QWidget* top = window();
    if (!top || top == this || !m_colorBoard || m_eyedropper)
        return;
    std::function<QImage(const QPointF&, int)> sampler = eyedropperSampler;
    if (!sampler) {
        m_colorBoard->hide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        auto picture = std::make_shared<QImage>(top->grab().toImage());
        sampler = [picture](const QPointF& p, int side) {
            const double ratio = picture->devicePixelRatio() > 0 ? picture->devicePixelRatio() : 1.0;
            const QPoint centre(int(std::floor(p.x() * ratio)), int(std::floor(p.y() * ratio)));
            return picture->copy(QRect(centre - QPoint(side / 2, side / 2), QSize(side, side)))
                .convertToFormat(QImage::Format_ARGB32);
        };
    }
    m_colorBoard->hide();
    m_eyedropper = new EyedropperLayer(top, sampler, m_theme);
    m_eyedropper->onPicked = [this](const QColor& colour) { finishEyedropper(colour, true); };
    m_eyedropper->onCancel = [this] { finishEyedropper(QColor(), false); };
}

void AttributeBar::finishEyedropper(const QColor& colour, bool picked)
{
    if (m_eyedropper) {
        m_eyedropper->hide();
        m_eyedropper->deleteLater();
        m_eyedropper = nullptr;
    }
    if (m_colorBoard) {
        m_colorBoard->show();
        m_colorBoard->raise();
        m_colorBoard->setFocus(Qt::OtherFocusReason);
        if (picked) {
            m_colorBoard->setColor(colour.name(QColor::HexRgb), false);
            commitBoardColor(m_colorBoard->colorHex());
        }
        return;
    }
    if (!picked) {
        if (QWidget* top = window())
            top->setFocus(Qt::OtherFocusReason);
    }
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
    const bool leaves = (qobject_cast<QPlainTextEdit*>(watched) && key->key() == Qt::Key_Escape) ||
                        (line && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                  key->key() == Qt::Key_Escape));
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
