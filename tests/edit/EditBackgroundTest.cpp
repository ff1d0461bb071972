// The image editor's background section: the panel bound to the document,
// undo steps per change key, the generated pattern drawn for the layout,
// ratios the output cannot take, and the picture dragged in its background.

#include "EditWindowTestSupport.h"

#include "edit/BackgroundGenerator.h"
#include "edit/panel/BackgroundPanel.h"
#include "edit/panel/PositionPicker.h"
#include "ui/Chip.h"
#include "ui/ModernSlider.h"
#include "ui/RailIconButton.h"

#include <QScrollArea>

#include <cmath>

using kivrel::ui::BackgroundPanel;
using kivrel::ui::Chip;
using kivrel::ui::EditCanvas;
using kivrel::ui::EditWindow;

namespace kivrel::test {

namespace {

class EditBackgroundTest : public EditWindowTest {
protected:
    BackgroundPanel* panel() const { return editor->backgroundPanel(); }
    edit::EditDocument& document() const { return editor->canvas()->document; }

    template <typename T = QWidget>
    T* shown(const QString& name, const char* property = nullptr, const QString& value = QString()) const
    {
        for (T* widget : panel()->findChildren<T*>(name)) {
            if (widget->isVisibleTo(panel()) && (!property || widget->property(property).toString() == value))
                return widget;
        }
        return nullptr;
    }

    bool click(QWidget* widget, QPoint local = QPoint(-1, -1)) { return clickInView(widget, local); }

    void enterBackground()
    {
        ui::RailIconButton* button = editor->railButtons().at(2);
        ASSERT_TRUE(clickOn(button, button->rect().center()));
        ASSERT_TRUE(waitFor([&] { return editor->currentSection() == EditWindow::Background; }));
        pumpEvents(100);
    }

    // The generated pattern is the one drawn for the present layout.
    void expectPatternForLayout()
    {
        const QSize output = edit::computeLayout(document()).outputSize();
        const QImage& generated = editor->canvas()->assets.generated;
        ASSERT_FALSE(generated.isNull());
        EXPECT_LE(std::max(generated.width(), generated.height()), 640);
        EXPECT_EQ(generated.size(), edit::backgroundOutputSize(output.width(), output.height(), 640));
        const QImage fresh
            = edit::generateBackground(document().background, output.width(), output.height(), 640);
        EXPECT_EQ(generated.convertToFormat(QImage::Format_ARGB32_Premultiplied), fresh);
    }
};

} // namespace

TEST_F(EditBackgroundTest, ChangesAreUndoStepsAndRedrawThePattern)
{
    makeWindow();
    editor->openImage(testPicture(900, 560));
    enterBackground();
    EXPECT_EQ(editor->canvas()->backgroundDrag, true);
    ASSERT_NE(shown(QStringLiteral("bgSimpleTab")), nullptr) << "the simple tab";
    EXPECT_FALSE(editor->isAutosavePending());

    // A style: one step, the pattern drawn at most 640 px, the canvas laid
    // out with its margins, the autosave on its way.
    ASSERT_TRUE(click(shown<Chip>(QStringLiteral(""), "styleKey", QStringLiteral("grid-array"))));
    ASSERT_EQ(document().background.type, edit::BackgroundType::Generated);
    EXPECT_EQ(editor->canvas()->undoStack.size(), 1u);
    EXPECT_TRUE(editor->canvas()->layout.hasBackground);
    EXPECT_TRUE(editor->isAutosavePending());
    expectPatternForLayout();
    const edit::BackgroundSettings gridArray = document().background;

    ASSERT_TRUE(click(shown<Chip>(QStringLiteral(""), "styleKey", QStringLiteral("blur-gradient"))));
    ASSERT_EQ(document().background.genStyle, QStringLiteral("blur-gradient"));
    EXPECT_EQ(editor->canvas()->undoStack.size(), 2u);
    expectPatternForLayout();

    // A padding drag is one step however many values it passes; the pattern
    // follows the new canvas size.
    ui::ModernSlider* padding = nullptr;
    for (QWidget* row : panel()->findChildren<QWidget*>(QStringLiteral("sliderRow"))) {
        if (row->isVisibleTo(panel()) && row->property("label").toString() == QStringLiteral("边距"))
            padding = row->findChild<ui::ModernSlider*>();
    }
    ASSERT_NE(padding, nullptr);
    QWidget* sliderPage = shown(QStringLiteral("bgPage"));
    for (QWidget* up = padding->parentWidget(); up; up = up->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(up))
            scroll->ensureWidgetVisible(padding, 10, 40);
    }
    pumpEvents(30);
    const auto xOf = [&](int v) { return int(std::lround(9 + (padding->width() - 18) * v / 100.0)); };
    ASSERT_TRUE(hover(padding, QPoint(xOf(40), padding->height() / 2)));
    m_input.pressButton();
    for (int v : { 45, 50, 60 }) {
        m_input.moveTo(padding->mapToGlobal(QPoint(xOf(v), padding->height() / 2)));
        ASSERT_TRUE(waitFor([&] { return padding->value() == v; }));
    }
    m_input.releaseButton();
    ASSERT_TRUE(waitFor([&] { return !padding->isSliderDown(); }));
    pumpEvents(50);
    EXPECT_EQ(document().background.padding, 60);
    EXPECT_EQ(editor->canvas()->undoStack.size(), 3u);
    EXPECT_EQ(shown(QStringLiteral("bgPage")), sliderPage) << "no rebuild while dragging";
    expectPatternForLayout();

    // Undo walks back: the padding, then the first style with its pattern.
    editor->canvas()->undo();
    pumpEvents(50);
    EXPECT_EQ(document().background.padding, 40);
    expectPatternForLayout();
    editor->canvas()->undo();
    pumpEvents(50);
    EXPECT_EQ(document().background, gridArray);
    expectPatternForLayout();
    EXPECT_TRUE(shown<Chip>(QStringLiteral(""), "styleKey", QStringLiteral("grid-array"))->isChecked())
        << "the panel shows the restored value";
}

TEST_F(EditBackgroundTest, PictureDraggedInItsBackgroundMovesThePicker)
{
    makeWindow();
    editor->openImage(testPicture(800, 300));
    editor->mutateBackground(
        QString(),
        [](edit::BackgroundSettings& s) {
            s.type = edit::BackgroundType::Color;
            s.color = QStringLiteral("#2B2D33");
            s.aspectRatio = QStringLiteral("1:1");
        },
        true);
    enterBackground();
    ASSERT_TRUE(click(shown(QStringLiteral("sectionHeader"))));
    auto* picker = shown<ui::PositionPicker>(QStringLiteral("positionPicker"));
    ASSERT_NE(picker, nullptr);
    const size_t steps = editor->canvas()->undoStack.size();

    // Drag the picture upwards on the canvas: it moves within the square.
    EditCanvas* canvas = editor->canvas();
    const QPointF centre
        = canvas->camera.pan + edit::computeLayout(document()).imageRect.center() * canvas->camera.zoom;
    ASSERT_TRUE(hover(canvas, centre.toPoint()));
    m_input.pressButton();
    const QPoint start = m_input.pointerPosition();
    for (int step = 1; step <= 8; ++step) {
        m_input.moveTo(start - QPoint(0, 25 * step));
        pumpEvents(20);
    }
    m_input.releaseButton();
    pumpEvents(100);
    EXPECT_EQ(document().background.position, edit::BackgroundPosition::Custom);
    EXPECT_LT(document().background.customFY, 0.5);
    EXPECT_EQ(canvas->undoStack.size(), steps + 1);
    // The panel's picker follows.
    picker = shown<ui::PositionPicker>(QStringLiteral("positionPicker"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->position, edit::BackgroundPosition::Custom);
    EXPECT_DOUBLE_EQ(picker->fy, document().background.customFY);
}

TEST_F(EditBackgroundTest, RatioPastTheOutputBoundIsRefused)
{
    makeWindow();
    // A tall picture: 16:9 around it would hold more pixels than an output may.
    editor->openImage(testPicture(300, 9000));
    editor->mutateBackground(
        QString(),
        [](edit::BackgroundSettings& s) {
            s.type = edit::BackgroundType::Color;
            s.padding = 0;
        },
        true);
    enterBackground();
    const size_t steps = editor->canvas()->undoStack.size();
    ASSERT_TRUE(click(shown(QStringLiteral(""), "ratio", QStringLiteral("16:9"))));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("ratioRefused")) != nullptr; }));
    EXPECT_EQ(document().background.aspectRatio, QStringLiteral("auto"));
    EXPECT_EQ(editor->canvas()->undoStack.size(), steps);
    EXPECT_FALSE(editor->canvas()->layout.outputTooLarge());

    // One the output can take is applied.
    ASSERT_TRUE(click(shown(QStringLiteral(""), "ratio", QStringLiteral("9:16"))));
    EXPECT_EQ(document().background.aspectRatio, QStringLiteral("9:16"));
    EXPECT_EQ(shown(QStringLiteral("ratioRefused")), nullptr);
}

TEST_F(EditBackgroundTest, ScreenshotsInBothThemes)
{
    for (const char* mode : { "light", "dark" }) {
        SettingsConfig config;
        config.theme = QString::fromLatin1(mode);
        makeWindow(config);
        editor->openImage(testPicture(900, 560));
        enterBackground();
        editor->mutateBackground(
            QString(),
            [](edit::BackgroundSettings& s) {
                s.type = edit::BackgroundType::Generated;
                s.genStyle = QStringLiteral("aesthetic-fluid");
                s.cornerRadius = 30;
                s.shadowSize = 40;
            },
            true);
        editor->rebuildBackgroundPanel();
        pumpEvents(300);
        int previews = 0;
        for (Chip* chip : panel()->findChildren<Chip*>()) {
            if (chip->isVisibleTo(panel()) && chip->property("styleKey").isValid()) {
                EXPECT_EQ(chip->swatchImage.size(), QSize(96, 54));
                ++previews;
            }
        }
        EXPECT_EQ(previews, 4);
        const QImage shot = saveShot(*editor, QStringLiteral("background-%1").arg(QString::fromLatin1(mode)));
        EXPECT_EQ(shot.size(), editor->size() * editor->devicePixelRatio());
        expectPatternForLayout();
    }
}

} // namespace kivrel::test
