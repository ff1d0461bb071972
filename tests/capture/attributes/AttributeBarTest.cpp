#include "annotate/AnnotationManager.h"
#include "annotate/WatermarkShape.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/colors/ColorLibrary.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/colors/ColorBoard.h"

#include "ui/DialogTestSupport.h"
#include "ui/MenuPanel.h"
#include "ui/SettingsComboBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using kivrel::AnnotationManager;
using kivrel::BaseShape;
using kivrel::ToolType;
using kivrel::test::waitUntil;
using kivrel::ui::AttributeBar;
using kivrel::ui::ColorChip;
using kivrel::ui::ColorLibrary;

namespace {

QString segmentText(const QWidget* track)
{
    QStringList keys;
    int checked = -1;
    const QList<QToolButton*> buttons = track->findChildren<QToolButton*>();
    for (int i = 0; i < buttons.size(); ++i) {
        keys << buttons[i]->property("kivrelSegmentKey").toString();
        if (buttons[i]->isChecked())
            checked = i;
    }
    return QStringLiteral("seg:%1[%2]").arg(keys.join(QLatin1Char(','))).arg(checked);
}

// The bar's controls in layout order as short words: "|" a separator,
// "seg:keys[checked]" a segmented choice, "toggle:key[on]", "slider:name(min-max=value)",
// and the names of the other controls.
QString describe(const AttributeBar& bar)
{
    QStringList words;
    for (const QWidget* w : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(&bar) || w->isWindow())
            continue;
        const QString name = w->objectName();
        if (name == QLatin1String("attrSeparator")) {
            words << QStringLiteral("|");
        } else if (w->findChild<QButtonGroup*>()) {
            words << segmentText(w);
        } else if (const auto* toggle = w->findChild<QToolButton*>(); toggle && name.isEmpty()) {
            words << QStringLiteral("toggle:%1[%2]")
                         .arg(toggle->property("kivrelSegmentKey").toString())
                         .arg(toggle->isChecked() ? 1 : 0);
        } else if (name.startsWith(QLatin1String("attrSlider_"))) {
            const auto* slider = w->findChild<QSlider*>();
            words << QStringLiteral("slider:%1(%2-%3=%4)")
                         .arg(slider->objectName())
                         .arg(slider->minimum())
                         .arg(slider->maximum())
                         .arg(slider->value());
        } else {
            words << name;
        }
    }
    return words.join(QLatin1Char(' '));
}

class AttributeBarTest : public testing::Test {
protected:
    void SetUp() override { ColorLibrary::instance()->setColors(ColorLibrary::defaults()); }
    void TearDown() override { ColorLibrary::instance()->setColors(ColorLibrary::defaults()); }

    AnnotationManager manager;
};

// Where the style draws a horizontal slider's handle, in its coordinates.
QRect styleHandle(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = Qt::Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->value();
    option.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

} // namespace

TEST_F(AttributeBarTest, EachToolShowsItsControls)
{
    const QString thickness = QStringLiteral("slider:thickness(1-30=3)");
    const struct {
        ToolType tool;
        QString controls;
    } cases[] = {
        { ToolType::Rect, "seg:rect,circle[0] | " + thickness + " | attrSwatches" },
        { ToolType::Circle, "seg:rect,circle[1] | " + thickness + " | attrSwatches" },
        { ToolType::Line,
            "seg:arrowStandard,arrowWedge,arrowOutline,arrowLine,arrowDouble[0] | " + thickness
                + " | attrSwatches" },
        { ToolType::Arrow,
            "seg:arrowStandard,arrowWedge,arrowOutline,arrowLine,arrowDouble[0] | " + thickness
                + " | attrSwatches" },
        { ToolType::Pen, thickness + " | attrSwatches" },
        { ToolType::Marker, "seg:freehand,markerRect[0] | " + thickness + " | attrSwatches" },
        { ToolType::Eraser, "attrHintPill" },
        { ToolType::Sequence, "seqType seqValue | slider:fontSize(8-96=28) | attrSwatches" },
        { ToolType::Mosaic, "seg:mosaic,blur[0] | slider:blockSize(5-40=15)" },
        { ToolType::MosaicPen, "seg:mosaic,blur[0] | slider:blockSize(5-40=15)" },
        { ToolType::SmartErase, "seg:eraseSubject,eraseBox[0]" },
        { ToolType::Spotlight, "seg:rect,circle[0] | seg:dim1,dim2,dim3[1]" },
        { ToolType::Watermark, "watermarkPanel | attrSwatches" },
        { ToolType::Magnifier, "seg:rect,circle[1] | attrValuePill thicknessCapsule | attrSwatches" },
        { ToolType::Text,
            "slider:fontSize(12-96=28) | seg:textStd,textBorder,textBg,textRound[0] | fontFamily | "
            "attrSwatches" },
    };
    for (int flowWidth : { 0, 254 }) {
        AttributeBar bar(&manager, nullptr, flowWidth);
        EXPECT_TRUE(bar.isHidden()) << "the bar starts hidden";
        for (const auto& c : cases) {
            bar.setTool(c.tool);
            EXPECT_FALSE(bar.isHidden()) << int(c.tool);
            EXPECT_EQ(describe(bar), c.controls) << int(c.tool) << " flow width " << flowWidth;
            if (flowWidth > 0) {
                EXPECT_EQ(bar.width(), flowWidth);
                for (const QWidget* track : bar.findChildren<QWidget*>(QStringLiteral("attrSegmentTrack")))
                    EXPECT_EQ(track->width(), flowWidth) << int(c.tool);
            }
        }
        for (ToolType hidden : { ToolType::None, ToolType::Ocr, ToolType::Record, ToolType::Copy }) {
            bar.setTool(hidden);
            EXPECT_TRUE(bar.isHidden()) << int(hidden);
            EXPECT_EQ(describe(bar), QString()) << int(hidden);
        }
    }
}

TEST_F(AttributeBarTest, ControlsFollowTheManagersOptions)
{
    AttributeBar bar(&manager);
    manager.baseThickness = 40;
    manager.arrowStyle = kivrel::ArrowStyle::Double;
    bar.setTool(ToolType::Arrow);
    EXPECT_EQ(describe(bar),
        "seg:arrowStandard,arrowWedge,arrowOutline,arrowLine,arrowDouble[4] | slider:thickness(1-30=30) | "
        "attrSwatches")
        << "a width beyond the slider shows as its maximum";

    // Marker: the smart-lines toggle needs a text-line source and the freehand style.
    bar.setTool(ToolType::Marker);
    EXPECT_FALSE(describe(bar).contains(QLatin1String("toggle")));
    manager.textLineProvider = [] { return QList<QRectF> {}; };
    manager.markerSnapText = true;
    bar.refresh();
    EXPECT_TRUE(
        describe(bar).startsWith(QLatin1String("seg:freehand,markerRect[0] | toggle:snapLine[1] | ")));
    QToolButton* area = nullptr;
    for (QToolButton* b : bar.findChildren<QToolButton*>())
        if (b->property("kivrelSegmentKey") == QLatin1String("markerRect"))
            area = b;
    ASSERT_NE(area, nullptr);
    QSignalSpy committed(&bar, &AttributeBar::attributesChanged);
    area->click();
    EXPECT_EQ(manager.markerStyle, kivrel::MarkerStyle::Rect);
    EXPECT_EQ(committed.count(), 1);
    EXPECT_TRUE(describe(bar).startsWith(QLatin1String("seg:freehand,markerRect[1] | slider:thickness")))
        << "picking the area style drops the toggle with the rebuild that follows the pick";

    // Mosaic: the blur choice swaps the block-size slider for the strength slider.
    manager.blurIntensity = 7.5;
    bar.setTool(ToolType::Mosaic);
    for (QToolButton* b : bar.findChildren<QToolButton*>())
        if (b->property("kivrelSegmentKey") == QLatin1String("blur"))
            b->click();
    EXPECT_EQ(manager.mosaicMode, kivrel::MosaicMode::Blur);
    EXPECT_EQ(describe(bar), "seg:mosaic,blur[1] | slider:strength(1-20=8)") << "halves round away from zero";

    // Spotlight dimming: the nearest level, a tie going to the medium one.
    const struct {
        double dim;
        int level;
    } dims[] = { { 0.6, 1 }, { 0.75, 2 }, { 0.5, 1 }, { 0.4, 0 }, { 0.1, 0 }, { 0.7, 1 }, { 0.95, 2 } };
    for (const auto& d : dims) {
        EXPECT_EQ(AttributeBar::nearestDimLevel(d.dim), d.level) << d.dim;
        manager.spotlightDim = d.dim;
        bar.setTool(ToolType::Spotlight);
        EXPECT_TRUE(describe(bar).endsWith(QStringLiteral("[%1]").arg(d.level))) << d.dim;
    }
}

// Hosts set the same tool again after every stroke and click; the bar
// keeps its controls then, unless an option they show has changed.
TEST_F(AttributeBarTest, SettingTheSameToolAgainShowsChangedOptions)
{
    const struct {
        ToolType tool;
        std::function<void(AnnotationManager&)> change;
        QString shown;
    } cases[] = {
        { ToolType::Arrow, [](AnnotationManager& m) { m.arrowStyle = kivrel::ArrowStyle::Wedge; },
            "seg:arrowStandard,arrowWedge,arrowOutline,arrowLine,arrowDouble[1] | slider:thickness(1-30=3) | "
            "attrSwatches" },
        { ToolType::Pen, [](AnnotationManager& m) { m.baseThickness = 12; },
            "slider:thickness(1-30=12) | attrSwatches" },
        { ToolType::Marker, [](AnnotationManager& m) { m.markerStyle = kivrel::MarkerStyle::Rect; },
            "seg:freehand,markerRect[1] | slider:thickness(1-30=3) | attrSwatches" },
        { ToolType::Marker,
            [](AnnotationManager& m) {
                m.textLineProvider = [] { return QList<QRectF> {}; };
                m.markerSnapText = true;
            },
            "seg:freehand,markerRect[0] | toggle:snapLine[1] | slider:thickness(1-30=3) | attrSwatches" },
        { ToolType::Sequence, [](AnnotationManager& m) { m.baseFontSize = 40; },
            "seqType seqValue | slider:fontSize(8-96=40) | attrSwatches" },
        { ToolType::Mosaic, [](AnnotationManager& m) { m.mosaicIntensity = 30; },
            "seg:mosaic,blur[0] | slider:blockSize(5-40=30)" },
        { ToolType::Mosaic, [](AnnotationManager& m) { m.mosaicMode = kivrel::MosaicMode::Blur; },
            "seg:mosaic,blur[1] | slider:strength(1-20=3)" },
        { ToolType::SmartErase, [](AnnotationManager& m) { m.eraseWholeBox = true; },
            "seg:eraseSubject,eraseBox[1]" },
        { ToolType::Spotlight, [](AnnotationManager& m) { m.spotlightDim = 0.8; },
            "seg:rect,circle[0] | seg:dim1,dim2,dim3[2]" },
        { ToolType::Spotlight, [](AnnotationManager& m) { m.spotlightRound = true; },
            "seg:rect,circle[1] | seg:dim1,dim2,dim3[1]" },
        { ToolType::Magnifier, [](AnnotationManager& m) { m.magnifierRound = false; },
            "seg:rect,circle[0] | attrValuePill thicknessCapsule | attrSwatches" },
        { ToolType::Text, [](AnnotationManager& m) { m.textStyle = kivrel::TextStyle::Background; },
            "slider:fontSize(12-96=28) | seg:textStd,textBorder,textBg,textRound[2] | fontFamily | "
            "attrSwatches" },
    };
    for (const auto& c : cases) {
        AnnotationManager options;
        AttributeBar bar(&options);
        bar.setTool(c.tool);
        const QWidget* first = bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0);
        bar.setTool(c.tool);
        EXPECT_EQ(bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0), first)
            << int(c.tool) << ": nothing changed, the controls stay";
        c.change(options);
        bar.setTool(c.tool);
        EXPECT_EQ(describe(bar), c.shown) << int(c.tool);
        EXPECT_FALSE(bar.isHidden()) << int(c.tool);
    }
}

TEST_F(AttributeBarTest, RectangleOrEllipseIsLeftToTheHost)
{
    AttributeBar bar(&manager);
    manager.setTool(ToolType::Rect);
    bar.setTool(ToolType::Rect);
    QSignalSpy variant(&bar, &AttributeBar::toolVariantChanged);
    for (QToolButton* b : bar.findChildren<QToolButton*>())
        if (b->property("kivrelSegmentKey") == QLatin1String("circle"))
            b->click();
    ASSERT_EQ(variant.count(), 1);
    EXPECT_EQ(variant[0][0].value<ToolType>(), ToolType::Circle);
    EXPECT_EQ(manager.tool, ToolType::Rect) << "the bar leaves the manager's tool alone";
    EXPECT_EQ(bar.tool(), ToolType::Rect);
    EXPECT_TRUE(describe(bar).startsWith(QLatin1String("seg:rect,circle[0]"))) << "until the host switches";
}

TEST_F(AttributeBarTest, FlowWidthOnlyResizesPanels)
{
    AttributeBar row(&manager, nullptr, 0);
    row.setTool(ToolType::Pen);
    const int rowWidth = row.width();
    row.setFlowWidth(300);
    EXPECT_EQ(row.flowWidth(), 0);
    EXPECT_EQ(row.width(), rowWidth);

    AttributeBar panel(&manager, nullptr, 254);
    panel.setFlowWidth(300);
    EXPECT_EQ(panel.width(), 300);
    EXPECT_TRUE(panel.isHidden()) << "with no tool only the width changes";
    panel.setTool(ToolType::Text);
    panel.setFlowWidth(0);
    EXPECT_EQ(panel.flowWidth(), 300);
    panel.setFlowWidth(260);
    EXPECT_EQ(panel.width(), 260);
    const auto* slider = panel.findChild<QWidget*>(QStringLiteral("attrSlider_fontSize"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->width(), 260) << "the rebuild stretches the controls to the new width";
}

TEST_F(AttributeBarTest, SavedColourChangesRebuildOnTheNextTurn)
{
    AttributeBar bar(&manager);
    bar.setTool(ToolType::Pen);
    const auto chips = [&bar] {
        int n = 0;
        for (const ColorChip* chip : bar.findChildren<ColorChip*>())
            n += chip->parentWidget() && chip->isVisibleTo(&bar) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(chips(), 10);
    ColorLibrary::instance()->add(QStringLiteral("#123456"));
    ColorLibrary::instance()->add(QStringLiteral("#654321"));
    EXPECT_EQ(chips(), 10) << "nothing is rebuilt inside the library's signal";
    EXPECT_TRUE(waitUntil([&] { return chips() == 12; }));

    // The current colour beyond the saved ones shows as a swatch of its own.
    manager.color = QStringLiteral("#80FF00AA");
    bar.refresh();
    const auto* current = bar.findChildren<QAbstractButton*>(QStringLiteral("swatchButton")).last();
    EXPECT_FALSE(qobject_cast<const ColorChip*>(current));
    EXPECT_EQ(current->toolTip(), QStringLiteral("#FF00AA"));

    bar.setTool(ToolType::None);
    ColorLibrary::instance()->add(QStringLiteral("#0F0F0F"));
    kivrel::test::pumpEvents(50);
    EXPECT_TRUE(bar.isHidden()) << "a hidden bar with no tool is not rebuilt";
}

TEST_F(AttributeBarTest, ThemeReachesTheControlsOfTheNextTool)
{
    AttributeBar bar(&manager);
    const auto numberColour = [&bar] {
        for (QLabel* label : bar.findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("3")) {
                label->ensurePolished();
                return label->palette().color(QPalette::WindowText);
            }
        }
        return QColor();
    };
    // A bar that was never shown takes a new theme too.
    bar.setTheme(kivrel::ui::Theme::darkTheme());
    bar.setTool(ToolType::Pen);
    EXPECT_EQ(numberColour(), kivrel::ui::Theme::darkTheme().toolIcon);
    bar.setTheme(kivrel::ui::Theme::light());
    EXPECT_EQ(numberColour(), kivrel::ui::Theme::light().toolIcon);
}

// The separators take their colour from the bar's theme, in a row and in a
// panel: a bar switched to a theme draws them as one made in it.
TEST_F(AttributeBarTest, SeparatorsFollowTheTheme)
{
    const auto separatorPixel = [](const AttributeBar& bar) {
        QWidget* rule = bar.findChild<QWidget*>(QStringLiteral("attrSeparator"));
        if (!rule)
            return QRgb(0);
        return rule->grab().toImage().pixel(0, 0);
    };
    for (int flowWidth : { 0, 254 }) {
        AttributeBar switched(&manager, nullptr, flowWidth);
        switched.setTool(ToolType::Pen);
        const QRgb light = separatorPixel(switched);
        switched.setTheme(kivrel::ui::Theme::darkTheme());
        AttributeBar dark(&manager, nullptr, flowWidth);
        dark.setTheme(kivrel::ui::Theme::darkTheme());
        dark.setTool(ToolType::Pen);
        EXPECT_NE(light, 0u) << flowWidth;
        EXPECT_EQ(separatorPixel(switched), separatorPixel(dark)) << flowWidth;
        EXPECT_NE(separatorPixel(switched), light) << flowWidth;
    }
}

// A bar in a real window on the test desktop, answered by its host as the
// capture overlay answers it: a committed change re-selects the manager's
// tool, which rebuilds the bar.
class HostedBarTest : public kivrel::test::DesktopTest {
protected:
    void SetUp() override
    {
        ColorLibrary::instance()->setColors(ColorLibrary::defaults());
        DesktopTest::SetUp();
    }
    void TearDown() override { ColorLibrary::instance()->setColors(ColorLibrary::defaults()); }

    AttributeBar& hostBar(ToolType tool, int flowWidth = 0)
    {
        window = makeWindow(QPoint(120, 160), QSize(900, 500));
        bar = std::make_unique<AttributeBar>(&manager, window.get(), flowWidth);
        bar->move(20, 20);
        QObject::connect(
            bar.get(), &AttributeBar::attributesChanged, bar.get(), [this] { bar->setTool(manager.tool); });
        manager.setTool(tool);
        bar->setTool(tool);
        EXPECT_TRUE(waitFor([this] { return bar->isVisible(); }));
        return *bar;
    }

    BaseShape* draw(double x, double y)
    {
        manager.handleTouchStart(x, y, 15);
        manager.handleTouchMove(x, y, x + 80, y + 50, false);
        return manager.handleTouchEnd();
    }

    AnnotationManager manager;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<AttributeBar> bar;
};

// Real input: a saved colour and a width picked on the bar reach the
// selected shape and the next one drawn, in both shapes of the bar.
class AttributeBarInputTest : public HostedBarTest, public testing::WithParamInterface<int> { };

TEST_P(AttributeBarInputTest, ColourAndWidthReachTheShapes)
{
    AttributeBar& bar = hostBar(ToolType::Rect, GetParam());

    BaseShape* first = draw(300, 200);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(manager.activeShape, first);
    const qsizetype steps = manager.history.size();

    ColorChip* green = nullptr;
    for (ColorChip* chip : bar.findChildren<ColorChip*>())
        if (chip->color() == QLatin1String("#40D651"))
            green = chip;
    ASSERT_NE(green, nullptr);
    ASSERT_TRUE(clickOn(green, green->rect().center()));
    ASSERT_TRUE(waitFor([&] { return manager.color == QLatin1String("#40D651"); }));
    EXPECT_EQ(first->color, QStringLiteral("#40D651"));
    EXPECT_EQ(manager.history.size(), steps + 1);

    // Drag the width from 3 to 12: live on every value, one undo step on release.
    QSignalSpy preview(&bar, &AttributeBar::previewChanged);
    QSignalSpy committed(&bar, &AttributeBar::attributesChanged);
    ASSERT_TRUE(waitFor([&] { return bar.findChild<QSlider*>(QStringLiteral("thickness")) != nullptr; }));
    QSlider* slider = bar.findChild<QSlider*>(QStringLiteral("thickness"));
    const auto xFor
        = [slider](int value) { return 16 + int(std::lround((slider->width() - 32) * (value - 1) / 29.0)); };
    const int y = slider->height() / 2;
    ASSERT_TRUE(hover(slider, QPoint(xFor(3), y)));
    const QPoint start = m_input.pointerPosition();
    m_input.pressButton(1);
    ASSERT_TRUE(waitFor([&] { return slider->isSliderDown(); }));
    for (int value = 4; value <= 12; ++value) {
        m_input.moveTo(start + QPoint(xFor(value) - xFor(3), 0));
        ASSERT_TRUE(waitFor([&] { return slider->value() == value; })) << value;
        EXPECT_DOUBLE_EQ(first->thickness, value) << "the selected shape follows live";
    }
    EXPECT_EQ(committed.count(), 0);
    EXPECT_GE(preview.count(), 9);
    EXPECT_EQ(manager.history.size(), steps + 1) << "no undo step while dragging";
    m_input.releaseButton(1);
    ASSERT_TRUE(waitFor([&] { return committed.count() == 1; }));
    EXPECT_EQ(manager.history.size(), steps + 2);
    EXPECT_DOUBLE_EQ(manager.baseThickness, 12);

    manager.clearSelection();
    BaseShape* second = draw(100, 250);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->color, QStringLiteral("#40D651"));
    EXPECT_DOUBLE_EQ(second->thickness, 12);
    EXPECT_EQ(describe(bar).contains(QLatin1String("slider:thickness(1-30=12)")), true);
}

// A slider pressed and let go where it stood records no undo step (Qt
// reports a release after every press, moved or not); a drag records one.
TEST_P(AttributeBarInputTest, SliderReleaseRecordsAStepOnlyWhenTheValueChanged)
{
    const struct {
        ToolType tool;
        const char* slider;
    } cases[] = { { ToolType::Rect, "thickness" }, { ToolType::Mosaic, "blockSize" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slider);
        AttributeBar& bar = hostBar(c.tool, GetParam());
        BaseShape* shape = draw(300, 200);
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(manager.activeShape, shape);
        const QString name = QString::fromLatin1(c.slider);
        ASSERT_TRUE(waitFor([&] { return bar.findChild<QSlider*>(name) != nullptr; }));
        QPointer<QSlider> slider = bar.findChild<QSlider*>(name);
        // Where the handle stands: the thickness slider draws its own, the
        // others are the style's.
        const QPoint onHandle = c.tool == ToolType::Rect
            ? QPoint(16
                    + int(std::lround((slider->width() - 32) * double(slider->value() - slider->minimum())
                        / (slider->maximum() - slider->minimum()))),
                slider->height() / 2)
            : styleHandle(slider).center();
        const int value = slider->value();
        const qsizetype steps = manager.history.size();
        QSignalSpy committed(&bar, &AttributeBar::attributesChanged);

        ASSERT_TRUE(hover(slider, onHandle));
        m_input.pressButton(1);
        ASSERT_TRUE(waitFor([&] { return slider->isSliderDown(); }));
        m_input.releaseButton(1);
        ASSERT_TRUE(waitFor([&] { return !slider->isSliderDown(); }));
        kivrel::test::pumpEvents(100);
        ASSERT_EQ(slider->value(), value) << "the press hit the handle";
        EXPECT_EQ(manager.history.size(), steps) << "no step without a change";
        EXPECT_EQ(committed.count(), 0);

        m_input.pressButton(1);
        ASSERT_TRUE(waitFor([&] { return slider->isSliderDown(); }));
        m_input.moveTo(m_input.pointerPosition() + QPoint(40, 0));
        ASSERT_TRUE(waitFor([&] { return slider->value() != value; }));
        m_input.releaseButton(1);
        ASSERT_TRUE(waitFor([&] { return committed.count() == 1; }));
        EXPECT_EQ(manager.history.size(), steps + 1) << "one step for the drag";
        manager.clearSelection();
        // The window owns the bar: the bar goes first.
        this->bar.reset();
        window.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(RowAndPanel, AttributeBarInputTest, testing::Values(0, 254));

// Fields inside the bar: Return and Escape leave them, a time token of the
// watermark goes with one Backspace, and the numbered marker's box passes on
// what the user types.
using AttributeBarKeysTest = HostedBarTest;

TEST_F(AttributeBarKeysTest, FieldsHandleTheirKeys)
{
    AttributeBar& bar = hostBar(ToolType::Watermark);
    QSignalSpy preview(&bar, &AttributeBar::previewChanged);

    auto* field = bar.findChild<QLineEdit*>(QStringLiteral("watermarkEdit"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(clickOn(field, QPoint(8, field->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    const struct {
        QString text;
        int cursor;
        bool selectAll;
        QString after;
        int cursorAfter;
    } cases[] = {
        { "a{{HH}}", 7, false, "a", 1 }, // right after a token: the token goes
        { "a{{HH}}b", 4, false, "ab", 1 }, // inside a token too
        { "x{{HH", 5, false, "x{{H", 4 }, // no closing braces: one character
        { "{{HH}}", 6, true, "", 0 }, // a selection: only the selection
        { "ab {{mm}} cd", 10, false, "ab {{mm}}cd", 9 }, // past the token: one character
    };
    for (const auto& c : cases) {
        field->setText(c.text);
        field->setCursorPosition(c.cursor);
        if (c.selectAll)
            field->selectAll();
        tap(QStringLiteral("BackSpace"));
        EXPECT_EQ(field->text(), c.after) << c.text.toStdString();
        EXPECT_EQ(field->cursorPosition(), c.cursorAfter) << c.text.toStdString();
    }
    field->setText(QStringLiteral("a{{HH}}"));
    field->setCursorPosition(7);
    preview.clear();
    tap(QStringLiteral("BackSpace"));
    EXPECT_EQ(manager.watermarkText, QStringLiteral("a")) << "the token's removal reaches the manager";
    EXPECT_EQ(preview.count(), 1);

    // Switching tools while the field has focus commits the text once and
    // builds the new tool's controls once.
    field->setText(QStringLiteral("draft"));
    tap(QStringLiteral("t"));
    ASSERT_EQ(manager.watermarkText, QStringLiteral("draftt"));
    const qsizetype steps = manager.history.size();
    manager.setTool(ToolType::Pen);
    bar.setTool(ToolType::Pen);
    EXPECT_EQ(describe(bar), "slider:thickness(1-30=3) | attrSwatches");
    EXPECT_EQ(manager.history.size(), steps + 1);
    manager.setTool(ToolType::Watermark);
    bar.setTool(ToolType::Watermark);
    field = bar.findChild<QLineEdit*>(QStringLiteral("watermarkEdit"));
    ASSERT_TRUE(hover(window.get(), QPoint(850, 250))); // the new field came up under a resting pointer
    ASSERT_TRUE(clickOn(field, QPoint(8, field->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));

    // Leaving the field commits it, and the host's answer rebuilds the bar.
    const QPointer<QLineEdit> guarded(field);
    tap(QStringLiteral("Return"));
    EXPECT_TRUE(waitFor([&] { return (!guarded || !guarded->hasFocus()) && window->hasFocus(); }))
        << "Return leaves the field for the window";

    // The numbered marker's value box.
    manager.setTool(ToolType::Sequence);
    bar.setTool(ToolType::Sequence);
    auto* value = bar.findChild<QLineEdit*>(QStringLiteral("seqValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("1"));
    ASSERT_TRUE(clickOn(value, value->rect().center()));
    ASSERT_TRUE(waitFor([&] { return value->hasFocus() && value->selectedText() == QLatin1String("1"); }))
        << "a click into the box selects the number";
    preview.clear();
    type(QStringLiteral("12"));
    EXPECT_EQ(manager.sequenceValueForUi(), 12);
    EXPECT_GE(preview.count(), 1);
    tap(QStringLiteral("BackSpace"));
    tap(QStringLiteral("BackSpace"));
    EXPECT_EQ(value->text(), QString());
    EXPECT_EQ(manager.sequenceValueForUi(), 1) << "the value follows each typed number";
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return !value->hasFocus(); }));
    EXPECT_EQ(value->text(), QStringLiteral("1")) << "an emptied box shows the real number again";
}

// The colour board opens from the bar's colour wheel, hands a picked colour
// to the manager, and closes on a press outside and on a tool change.
TEST_F(AttributeBarKeysTest, ColourBoardOpensAndCloses)
{
    AttributeBar& bar = hostBar(ToolType::Pen);
    QSignalSpy committed(&bar, &AttributeBar::attributesChanged);

    const auto more = [&bar] { return bar.findChild<QAbstractButton*>(QStringLiteral("moreColors")); };
    ASSERT_NE(more(), nullptr);
    ASSERT_TRUE(clickOn(more(), more()->rect().center()));
    ASSERT_TRUE(waitFor([&] { return bar.colorBoardWidget() && bar.colorBoardWidget()->isVisible(); }));
    QWidget* board = bar.colorBoardWidget();
    EXPECT_GT(board->y(), bar.geometry().bottom()) << "the board opens below the bar";

    ColorChip* blue = nullptr;
    for (ColorChip* chip : board->findChildren<ColorChip*>())
        if (chip->color() == QLatin1String("#007AFF"))
            blue = chip;
    ASSERT_NE(blue, nullptr);
    ASSERT_TRUE(clickOn(blue, blue->rect().center()));
    ASSERT_TRUE(waitFor([&] { return manager.color == QLatin1String("#007AFF"); }));
    EXPECT_EQ(committed.count(), 1);
    EXPECT_TRUE(board->isVisible()) << "a press on the board keeps it open";

    ASSERT_TRUE(clickOn(window.get(), QPoint(850, 450)));
    ASSERT_TRUE(waitFor([&] { return !board->isVisible(); })) << "a press outside closes it";

    ASSERT_TRUE(clickOn(more(), more()->rect().center()));
    ASSERT_TRUE(waitFor([&] { return board->isVisible(); }));
    EXPECT_EQ(bar.colorBoardWidget(), board) << "the same board comes back";
    bar.setTool(ToolType::Rect);
    EXPECT_FALSE(board->isVisible()) << "another tool closes it";
}

// A neighbouring bar right under or right over the bar (the overlay's tool
// bar) is stepped over: the colour board covers neither bar.
TEST_F(AttributeBarKeysTest, ColourBoardOpensClearOfTheNeighbouringBar)
{
    AttributeBar& bar = hostBar(ToolType::Pen);
    QFrame neighbour(window.get());
    bar.setColorBoardNeighbour(&neighbour);
    const int low = window->height() - bar.height() - 10;
    const struct {
        const char* name;
        int barY;
        int neighbourOffset; // from the bar's top
    } cases[] = {
        { "under the bar, room below both", 20, bar.height() + 6 },
        { "over the bar, no room below it", low, -6 - 40 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar.move(bar.x(), c.barY);
        neighbour.setGeometry(bar.x(), c.barY + c.neighbourOffset, 400, 40);
        neighbour.show();
        auto* more = bar.findChild<QAbstractButton*>(QStringLiteral("moreColors"));
        ASSERT_NE(more, nullptr);
        ASSERT_TRUE(clickOn(more, more->rect().center()));
        ASSERT_TRUE(waitFor([&] { return bar.colorBoardWidget() && bar.colorBoardWidget()->isVisible(); }));
        const QRect board = bar.colorBoardWidget()->geometry();
        EXPECT_FALSE(board.intersects(neighbour.geometry())) << board.y() << "+" << board.height();
        EXPECT_FALSE(board.intersects(bar.geometry())) << board.y() << "+" << board.height();
        // Off the button and back: the board opening over the pointer's
        // column may leave the button without its hover.
        ASSERT_TRUE(hover(&neighbour, QPoint(5, 5)));
        ASSERT_TRUE(clickOn(more, more->rect().center()));
        ASSERT_TRUE(waitFor([&] { return !bar.colorBoardWidget()->isVisible(); }));
    }
}

// The width slider jumps to a left press and ignores other buttons; the
// magnifier's width capsule steps by the wheel, 40 units of delta a step,
// within 1 to 50.
TEST_F(AttributeBarKeysTest, WidthSliderAndCapsuleInput)
{
    AttributeBar& bar = hostBar(ToolType::Pen);
    auto* slider = bar.findChild<QSlider*>(QStringLiteral("thickness"));
    ASSERT_NE(slider, nullptr);
    const int y = slider->height() / 2;
    ASSERT_TRUE(clickOn(slider, QPoint(slider->width() - 20, y), 3));
    kivrel::test::pumpEvents(100);
    EXPECT_DOUBLE_EQ(manager.baseThickness, 3) << "the right button changes nothing";
    const struct {
        int x;
        double thickness;
    } presses[] = { { 16, 1 }, { slider->width() - 16, 30 }, { slider->width() - 3, 30 }, { 2, 1 } };
    for (const auto& p : presses) {
        ASSERT_TRUE(hover(window.get(), QPoint(850, 450)));
        // The press sets the width; the release commits it and the bar is
        // built anew, which deletes this slider: the next round looks for
        // the new one once that is done.
        const QPointer<QSlider> pressed(bar.findChild<QSlider*>(QStringLiteral("thickness")));
        ASSERT_TRUE(clickOn(pressed, QPoint(p.x, y)));
        EXPECT_TRUE(waitFor([&] { return manager.baseThickness == p.thickness; })) << p.x;
        ASSERT_TRUE(waitFor([&] { return !pressed || !pressed->isSliderDown(); })) << p.x;
        kivrel::test::pumpEvents(50);
    }

    manager.setThickness(3);
    manager.setTool(ToolType::Magnifier);
    bar.setTool(ToolType::Magnifier);
    auto* capsule = bar.findChild<QWidget*>(QStringLiteral("thicknessCapsule"));
    ASSERT_NE(capsule, nullptr);
    ASSERT_TRUE(hover(capsule, capsule->rect().center()));
    m_input.pressButton(4); // one notch up: 120 units, three steps
    m_input.releaseButton(4);
    ASSERT_TRUE(waitFor([&] { return manager.baseThickness == 6; }));

    const auto wheel = [&](int delta) {
        QWidget* target = bar.findChild<QWidget*>(QStringLiteral("thicknessCapsule"));
        const QPointF at(10, 10);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &event);
    };
    wheel(30);
    EXPECT_DOUBLE_EQ(manager.baseThickness, 6) << "30 units are not a step yet";
    wheel(30);
    EXPECT_DOUBLE_EQ(manager.baseThickness, 7);
    wheel(-120);
    EXPECT_DOUBLE_EQ(manager.baseThickness, 4)
        << "each step rebuilds the bar, and the new capsule starts from nothing: three steps down";
    manager.setThickness(49);
    bar.refresh();
    wheel(120);
    EXPECT_DOUBLE_EQ(manager.baseThickness, 50);
    manager.setThickness(2);
    bar.refresh();
    wheel(-120);
    EXPECT_DOUBLE_EQ(manager.baseThickness, 1);
}

// The board's eyedropper: the window's own picture (taken with the board out
// of it) or the host's sampler gives the colour under a click; Escape brings
// the board back unchanged.
TEST_F(AttributeBarKeysTest, EyedropperPicksFromTheWindowOrTheHostsPicture)
{
    AttributeBar& bar = hostBar(ToolType::Pen);
    QPalette backdrop = window->palette();
    backdrop.setColor(QPalette::Window, QColor(QStringLiteral("#336699")));
    window->setPalette(backdrop);
    window->setAutoFillBackground(true);
    window->update();

    const auto more = [&bar] { return bar.findChild<QAbstractButton*>(QStringLiteral("moreColors")); };
    const auto openDropper = [&] {
        if (!bar.colorBoardWidget() || !bar.colorBoardWidget()->isVisible()) {
            ASSERT_TRUE(clickOn(more(), more()->rect().center()));
            ASSERT_TRUE(
                waitFor([&] { return bar.colorBoardWidget() && bar.colorBoardWidget()->isVisible(); }));
        }
        auto* button
            = bar.colorBoardWidget()->findChild<QAbstractButton*>(QStringLiteral("eyedropperButton"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(clickOn(button, button->rect().center()));
        ASSERT_TRUE(waitFor([&] {
            const auto* layer = window->findChild<QWidget*>(QStringLiteral("eyedropperLayer"));
            return layer && layer->isVisible() && !bar.colorBoardWidget()->isVisible();
        }));
    };
    const auto layer = [&] { return window->findChild<QWidget*>(QStringLiteral("eyedropperLayer")); };

    openDropper();
    ASSERT_TRUE(clickOn(layer(), QPoint(850, 450)));
    ASSERT_TRUE(waitFor([&] { return manager.color == QLatin1String("#336699"); }));
    EXPECT_TRUE(waitFor([&] { return bar.colorBoardWidget()->isVisible(); })) << "the board comes back";

    bar.eyedropperSampler = [](const QPointF&, int side) {
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(QColor(QStringLiteral("#C0FFEE")));
        return image;
    };
    openDropper();
    ASSERT_TRUE(clickOn(layer(), QPoint(600, 300)));
    ASSERT_TRUE(waitFor([&] { return manager.color == QLatin1String("#C0FFEE"); }));

    openDropper();
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(
        waitFor([&] { return bar.colorBoardWidget()->isVisible() && bar.colorBoardWidget()->hasFocus(); }));
    EXPECT_EQ(manager.color, QStringLiteral("#C0FFEE")) << "a cancel changes nothing";
}

// The watermark panel's sizes in both shapes of the bar.
TEST(AttributeBarWatermarkTest, PanelWidths)
{
    AnnotationManager manager;
    manager.setTool(ToolType::Watermark);
    const struct {
        int flowWidth;
        int fieldMin;
        int fieldMax;
        int layoutBox;
        int sliderBox; // 0: free
    } cases[] = {
        { 0, 230, QWIDGETSIZE_MAX, 104, 0 },
        { 254, 254, 254, 202, 254 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flowWidth);
        AttributeBar bar(&manager, nullptr, c.flowWidth);
        bar.setTool(ToolType::Watermark);
        const auto* field = bar.findChild<QLineEdit*>(QStringLiteral("watermarkEdit"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->minimumWidth(), c.fieldMin);
        EXPECT_EQ(field->maximumWidth(), c.fieldMax);
        EXPECT_EQ(field->maxLength(), 200);
        auto* box = bar.findChild<kivrel::ui::SettingsComboBox*>(QStringLiteral("watermarkLayout"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->maximumWidth(), box->minimumWidth());
        if (c.flowWidth > 0) {
            EXPECT_EQ(box->minimumWidth(), c.layoutBox);
        } else {
            // At least its usual width, and every placement's name fits
            // beside its icon (顶部居中 does not in 104 px).
            EXPECT_GE(box->minimumWidth(), c.layoutBox);
            box->resize(box->minimumWidth(), box->height());
            const QFontMetricsF metrics(box->textFont());
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                EXPECT_LE(metrics.horizontalAdvance(box->itemText(i)), box->textWidth())
                    << box->itemText(i).toStdString();
            }
        }
        for (const char* name : { "watermarkSlider_opacity", "watermarkSlider_fontSize" }) {
            const auto* slider = bar.findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(slider, nullptr) << name;
            if (c.sliderBox > 0) {
                EXPECT_EQ(slider->maximumWidth(), c.sliderBox) << name;
            }
        }
    }
}

// Real input on the watermark panel: typing records no step until Return;
// a time token from the clock's menu is one step and goes with one
// Backspace; a size drag previews and records one step on release; the
// layout box shows and sets the layout.
TEST_F(AttributeBarKeysTest, WatermarkPanelEdits)
{
    manager.watermarkMode = QStringLiteral("center");
    manager.watermarkOpacity = 0.3;
    AttributeBar& bar = hostBar(ToolType::Watermark);
    auto* field = bar.findChild<QLineEdit*>(QStringLiteral("watermarkEdit"));
    ASSERT_NE(field, nullptr);
    auto* layoutBox = bar.findChild<QComboBox*>(QStringLiteral("watermarkLayout"));
    ASSERT_NE(layoutBox, nullptr);
    EXPECT_EQ(layoutBox->currentData().toString(), QStringLiteral("center"));
    EXPECT_EQ(layoutBox->currentText(), kivrel::WatermarkShape::modes().last().label());
    EXPECT_EQ(
        bar.findChild<QWidget*>(QStringLiteral("watermarkSlider_opacity"))->findChild<QSlider*>()->value(),
        30);
    QDir().mkpath(QStringLiteral(KIVREL_SHOTS_DIR "/colour"));
    EXPECT_TRUE(bar.grab().save(QStringLiteral(KIVREL_SHOTS_DIR "/colour/watermark-panel.png")));

    ASSERT_TRUE(clickOn(field, QPoint(8, field->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    qsizetype steps = manager.history.size();
    type(QStringLiteral("abc"));
    EXPECT_EQ(manager.watermarkText, QStringLiteral("abc"));
    EXPECT_EQ(manager.history.size(), steps) << "no step while typing";
    tap(QStringLiteral("Return"));
    EXPECT_EQ(manager.history.size(), steps + 1) << "one step on Return";

    // The clock's menu: 时分秒 appended at the cursor, one step; a second
    // click on the clock closes an open menu.
    auto* clock = bar.findChild<QToolButton*>(QStringLiteral("watermarkTime"));
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(clickOn(clock, clock->rect().center()));
    ASSERT_TRUE(waitFor([&] { return bar.timeMenuWidget() && bar.timeMenuWidget()->isVisible(); }));
    kivrel::ui::MenuPanel* menu = bar.timeMenuWidget();
    ASSERT_EQ(menu->items().size(), 10);
    ASSERT_TRUE(clickOn(clock, clock->rect().center()));
    ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); })) << "the clock toggles its menu";
    ASSERT_TRUE(clickOn(clock, clock->rect().center()));
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    steps = manager.history.size();
    ASSERT_TRUE(clickOn(menu, menu->rowRect(1).center()));
    ASSERT_TRUE(waitFor([&] { return manager.watermarkText == QLatin1String("abc{{HH:mm:ss}}"); }));
    EXPECT_EQ(manager.history.size(), steps + 1);
    ASSERT_TRUE(clickOn(field, QPoint(field->width() - 4, field->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    tap(QStringLiteral("End"));
    tap(QStringLiteral("BackSpace"));
    EXPECT_EQ(manager.watermarkText, QStringLiteral("abc")) << "the token goes whole";
    tap(QStringLiteral("Return"));

    // The size slider from 20: a drag previews without steps, the release
    // records one.
    auto* size = bar.findChild<QWidget*>(QStringLiteral("watermarkSlider_fontSize"))->findChild<QSlider*>();
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->value(), 20);
    QSignalSpy preview(&bar, &AttributeBar::previewChanged);
    steps = manager.history.size();
    const QRect handle = styleHandle(size);
    const int span = size->width() - handle.width();
    const int dx = int(std::lround(20.0 * span / (size->maximum() - size->minimum())));
    ASSERT_TRUE(hover(size, handle.center()));
    m_input.pressButton();
    for (int i = 1; i <= 5; ++i) {
        m_input.moveTo(m_input.pointerPosition() + QPoint((dx + 4) / 5, 0));
        kivrel::test::pumpEvents(40);
    }
    ASSERT_TRUE(waitFor([&] { return size->isSliderDown() && size->value() > 30; }));
    EXPECT_EQ(manager.history.size(), steps) << "no step while dragging";
    EXPECT_DOUBLE_EQ(manager.watermarkSize, size->value()) << "the watermark follows the drag";
    m_input.releaseButton();
    ASSERT_TRUE(waitFor([&] { return !size->isSliderDown(); }));
    EXPECT_EQ(manager.history.size(), steps + 1) << "one step on release";
    EXPECT_GT(preview.count(), 1);

    layoutBox->setCurrentIndex(1);
    Q_EMIT layoutBox->activated(1);
    EXPECT_EQ(manager.watermarkMode, QStringLiteral("br"));
    EXPECT_EQ(manager.history.size(), steps + 2);
}
