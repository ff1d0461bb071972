#include "DialogTestSupport.h"

#include "ui/ActionButton.h"
#include "ui/SegmentedControl.h"
#include "ui/SettingsComboBox.h"
#include "ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QToolTip>

using kivrel::test::DesktopTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::ActionButton;
using kivrel::ui::IconRef;
using kivrel::ui::SegmentedControl;
using kivrel::ui::SettingsComboBox;
using kivrel::ui::Theme;
using kivrel::ui::ToggleSwitch;

namespace {

int labelAdvance(const QWidget& widget, const QString& text)
{
    QFont f = widget.font();
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    return QFontMetrics(f).horizontalAdvance(text);
}

QColor alpha(QColor colour, double a)
{
    colour.setAlphaF(float(a));
    return colour;
}

} // namespace

TEST(ActionButtonTest, SizeFollowsTextIconAndChevron)
{
    struct Case {
        const char* name;
        QString text;
        IconRef icon;
        bool iconOnly;
        bool dropDown;
        int extra; // width beyond the text's advance
    };
    const IconRef link { QStringLiteral("ed_link") };
    const Case cases[] = {
        { "text only", QStringLiteral("保存"), {}, false, false, 24 },
        { "icon and text", QStringLiteral("保存"), link, false, false, 48 },
        { "icon without text", QString(), link, false, false, 42 },
        { "text with chevron", QStringLiteral("导出"), {}, false, true, 44 },
        { "icon, text and chevron", QStringLiteral("Export"), link, false, true, 68 },
    };
    for (const Case& c : cases) {
        ActionButton button(c.text, c.icon, ActionButton::Soft, Theme::light());
        button.dropDown = c.dropDown;
        const int expected = std::max(labelAdvance(button, c.text) + c.extra, 32);
        EXPECT_EQ(button.sizeHint(), QSize(expected, 32)) << c.name;
        EXPECT_EQ(button.minimumSizeHint(), button.sizeHint()) << c.name;
    }
    ActionButton iconOnly(QStringLiteral("一个很长的按钮文字"), link, ActionButton::Ghost, Theme::light());
    iconOnly.iconOnly = true;
    EXPECT_EQ(iconOnly.sizeHint(), QSize(32, 32));
    ActionButton empty(QString(), {}, ActionButton::Ghost, Theme::light());
    EXPECT_EQ(empty.sizeHint(), QSize(32, 32)) << "never narrower than 32";
    EXPECT_EQ(empty.toolTip(), QString());
    EXPECT_EQ(empty.focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(empty.isCheckable());
}

TEST(ActionButtonTest, ColoursPerVariantAndState)
{
    const Theme light = Theme::light();
    const Theme dark = Theme::darkTheme();
    {
        ActionButton primary(QStringLiteral("好"), {}, ActionButton::Primary, light);
        EXPECT_EQ(primary.fillColour(), QColor(0x00, 0x7D, 0xFF));
        EXPECT_EQ(primary.textColour(), QColor(Qt::white));
        primary.setCheckable(true);
        primary.setChecked(true);
        EXPECT_EQ(primary.fillColour(), QColor(0x00, 0x7D, 0xFF)) << "a checked primary keeps its look";
        primary.setDown(true);
        EXPECT_EQ(primary.fillColour(), QColor(0x00, 0x6B, 0xE0));
        primary.setDown(false);
        primary.setEnabled(false);
        EXPECT_EQ(primary.fillColour(), alpha(QColor(0x00, 0x7D, 0xFF), 0.4));
        EXPECT_EQ(primary.textColour(), alpha(Qt::white, 0.7));
    }
    struct Case {
        ActionButton::Variant variant;
        const Theme* theme;
        QColor resting;
        QColor pressed;
    };
    const Case cases[] = {
        { ActionButton::Ghost, &light, QColor(Qt::transparent), light.controlFill },
        { ActionButton::Soft, &light, light.controlFill, light.controlHoverFill },
        { ActionButton::Outline, &dark, dark.surface, dark.controlFill },
    };
    for (const Case& c : cases) {
        ActionButton button(QStringLiteral("按钮"), {}, c.variant, *c.theme);
        EXPECT_EQ(button.fillColour(), c.resting) << int(c.variant);
        EXPECT_EQ(button.textColour(), c.theme->primaryText) << int(c.variant);
        button.setDown(true);
        EXPECT_EQ(button.fillColour(), c.pressed) << int(c.variant);
        button.setCheckable(true);
        button.setChecked(true);
        EXPECT_EQ(button.fillColour(), alpha(c.theme->accent, c.theme->dark ? 0.26 : 0.14))
            << "checked wins over pressed";
        EXPECT_EQ(button.textColour(), c.theme->accent);
        button.setDown(false);
        button.setEnabled(false);
        EXPECT_EQ(button.textColour(), c.theme->disabledText);
    }
}

TEST(SegmentedControlTest, IndexClamping)
{
    const QList<SegmentedControl::Segment> three = { { QStringLiteral("一"), {}, {} },
        { QStringLiteral("二"), {}, {} }, { QStringLiteral("三"), {}, {} } };
    struct Case {
        int segments;
        int index;
        int expected;
    };
    const Case cases[]
        = { { 3, 5, 2 }, { 3, 1, 1 }, { 3, -1, -1 }, { 3, -7, -1 }, { 0, 4, -1 }, { 0, -3, -1 } };
    for (const Case& c : cases) {
        SegmentedControl control(Theme::light());
        control.setSegments(three.mid(0, c.segments), 0);
        control.setCurrentIndex(c.index, true);
        EXPECT_EQ(control.current, c.expected) << c.segments << " segments, index " << c.index;
        SegmentedControl direct(Theme::light());
        direct.setSegments(three.mid(0, c.segments), c.index);
        EXPECT_EQ(direct.current, c.expected) << "setSegments, index " << c.index;
        EXPECT_EQ(direct.highlight, std::max(c.expected, 0));
    }
    SegmentedControl control(Theme::light());
    control.setSegments(three, 2);
    control.setCurrentIndex(-1, false);
    EXPECT_EQ(control.current, -1);
    EXPECT_EQ(control.highlight, 2) << "deselecting leaves the highlight where it was";
    EXPECT_EQ(control.sizeHint(), QSize(200, 34));
    control.setSegments(three + three, 0);
    EXPECT_EQ(control.sizeHint(), QSize(384, 34));
}

class ControlsInputTest : public DesktopTest { };

TEST_F(ControlsInputTest, SegmentedControlClicksAnimateAndNotify)
{
    auto window = makeWindow(QPoint(200, 200), QSize(400, 120));
    auto* control = new SegmentedControl(Theme::light(), window.get());
    control->setGeometry(20, 20, 306, 34); // segments of 100 px
    control->setSegments({ { QStringLiteral("截图"), {}, QStringLiteral("截图提示") },
                             { QStringLiteral("录屏"), {}, QString() },
                             { QStringLiteral("贴图"), {}, QStringLiteral("贴图提示") } },
        0);
    control->show();
    QList<int> changes;
    control->onChanged = [&changes](int index) { changes.append(index); };
    pumpEvents(50);
    const auto at = [&](int segment) { return control->mapToGlobal(QPoint(3 + segment * 100 + 50, 17)); };

    QList<double> slide;
    QObject::connect(&control->animation, &QVariantAnimation::valueChanged,
        [&slide](const QVariant& value) { slide.append(value.toDouble()); });
    m_input.click(at(2));
    ASSERT_TRUE(waitUntil([&] { return control->current == 2; }));
    EXPECT_EQ(control->animation.state(), QAbstractAnimation::Running);
    ASSERT_TRUE(waitUntil([&] { return control->animation.state() == QAbstractAnimation::Stopped; }));
    EXPECT_DOUBLE_EQ(control->highlight, 2.0);
    ASSERT_FALSE(slide.isEmpty());
    EXPECT_LT(slide.first(), 2.0) << "the highlight slides instead of jumping";
    EXPECT_EQ(changes, QList<int> { 2 });

    m_input.click(at(2));
    pumpEvents(50);
    EXPECT_EQ(control->animation.state(), QAbstractAnimation::Stopped) << "same segment: no restart";
    EXPECT_EQ(changes, QList<int> { 2 }) << "same segment: no notification";

    // The left inset counts as segment 0.
    m_input.click(control->mapToGlobal(QPoint(1, 17)));
    EXPECT_TRUE(waitUntil([&] { return control->current == 0; }));
    EXPECT_EQ(changes, (QList<int> { 2, 0 }));

    // Programmatic selection is silent, and without animation it also ends a
    // slide that is still running.
    control->setCurrentIndex(2, true);
    control->setCurrentIndex(1, false);
    EXPECT_EQ(control->highlight, 1.0);
    pumpEvents(250);
    EXPECT_EQ(control->highlight, 1.0);
    EXPECT_EQ(changes.size(), 2);
    control->setCurrentIndex(2, true);
    control->setSegments(control->segments, 0);
    pumpEvents(250);
    EXPECT_EQ(control->highlight, 0.0) << "new segments end the slide too";

    // Hover sets the segment's tooltip, and a segment without one clears it.
    m_input.moveTo(at(0));
    EXPECT_TRUE(waitUntil([&] { return control->hover == 0; }));
    EXPECT_EQ(control->toolTip(), QStringLiteral("截图提示"));
    m_input.moveTo(at(1));
    EXPECT_TRUE(waitUntil([&] { return control->hover == 1; }));
    EXPECT_EQ(control->toolTip(), QString());
    m_input.moveTo(QPoint(100, 100));
    EXPECT_TRUE(waitUntil([&] { return control->hover == -1; }));
}

TEST_F(ControlsInputTest, ToggleSwitchClickAnimatesAndHiddenSwitchJumps)
{
    ToggleSwitch hidden;
    EXPECT_EQ(hidden.size(), QSize(42, 24));
    EXPECT_EQ(hidden.focusPolicy(), Qt::TabFocus);
    hidden.setChecked(true);
    EXPECT_EQ(hidden.position(), 1.0) << "a hidden switch jumps";
    EXPECT_EQ(hidden.knobX(), 21.0);
    hidden.setEnabled(false);
    EXPECT_EQ(hidden.trackColour(), QColor(0, 0, 0, 40)) << "disabled: off-coloured track, knob stays right";
    EXPECT_EQ(hidden.knobX(), 21.0);

    auto window = makeWindow(QPoint(200, 200), QSize(200, 100));
    auto* toggle = new ToggleSwitch(window.get());
    toggle->move(20, 20);
    toggle->show();
    pumpEvents(50);
    EXPECT_EQ(toggle->knobX(), 3.0);
    QList<bool> toggled;
    QObject::connect(toggle, &ToggleSwitch::toggled, [&toggled](bool on) { toggled.append(on); });

    m_input.click(toggle->mapToGlobal(QPoint(21, 12)));
    ASSERT_TRUE(waitUntil([&] { return toggle->isChecked(); }));
    EXPECT_EQ(toggled, QList<bool> { true });
    EXPECT_EQ(toggle->animation().state(), QAbstractAnimation::Running);
    EXPECT_LT(toggle->position(), 1.0);
    ASSERT_TRUE(waitUntil([&] { return toggle->position() == 1.0; }));

    // Toggling twice quickly restarts from the intermediate position.
    toggle->setChecked(false);
    ASSERT_TRUE(waitUntil([&] { return toggle->position() < 1.0; }));
    const double between = toggle->position();
    EXPECT_GT(between, 0.0);
    EXPECT_LT(between, 1.0);
    toggle->setChecked(true);
    EXPECT_DOUBLE_EQ(toggle->animation().startValue().toDouble(), toggle->position());
    ASSERT_TRUE(waitUntil([&] { return toggle->position() == 1.0; }));
}

TEST(ToggleSwitchTest, TrackColourIsTheRoundedChannelMidpoint)
{
    for (const Theme& theme : { Theme::light(), Theme::darkTheme() }) {
        ToggleSwitch toggle;
        toggle.setTheme(theme);
        toggle.setPosition(0.5);
        const QColor off = theme.dark ? QColor(255, 255, 255, 56) : QColor(0, 0, 0, 40);
        const QColor on = theme.accent;
        const auto mid = [](int a, int b) { return int(std::round(a + (b - a) * 0.5)); };
        EXPECT_EQ(toggle.trackColour(),
            QColor(mid(off.red(), on.red()), mid(off.green(), on.green()), mid(off.blue(), on.blue()),
                mid(off.alpha(), on.alpha())));
        EXPECT_DOUBLE_EQ(toggle.knobX(), 12.0);
    }
}

TEST(SettingsComboBoxTest, SizeAndElisionRoom)
{
    SettingsComboBox combo;
    QFont f = combo.font();
    f.setPixelSize(13);
    const QFontMetrics fm(f);
    combo.addItems({ QStringLiteral("简体中文"), QStringLiteral("English (United Kingdom)") });
    EXPECT_EQ(
        combo.sizeHint(), QSize(fm.horizontalAdvance(QStringLiteral("English (United Kingdom)")) + 46, 30));
    combo.setMinimumWidth(600);
    EXPECT_EQ(combo.sizeHint(), QSize(600, 30)) << "short items: the minimum width";
    combo.setMinimumWidth(0);
    combo.resize(160, 30);
    EXPECT_DOUBLE_EQ(combo.textWidth(), 0.5 + 159 - 22 - 11.5) << "the text stops before the chevron area";
    EXPECT_EQ(combo.focusPolicy(), Qt::NoFocus);
}
