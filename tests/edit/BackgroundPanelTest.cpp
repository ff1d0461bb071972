// The background panel on the test desktop: its change protocol, row
// builders, position picker, simple and full tabs, driven with real X input.

#include "config/Languages.h"
#include "edit/GenCatalogue.h"
#include "edit/panel/BackgroundPanel.h"
#include "edit/panel/PanelRows.h"
#include "edit/panel/PositionPicker.h"
#include "ui/Chip.h"
#include "ui/Dialogs.h"
#include "ui/DialogTestSupport.h"
#include "ui/ModernSlider.h"
#include "ui/SegmentedControl.h"

#include "support/CatalogueScope.h"
#include "support/RootBackground.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace kivrel;
using namespace kivrel::test;
using edit::BackgroundPosition;
using edit::BackgroundSettings;
using edit::BackgroundType;
using ui::BackgroundPanel;
using ui::Chip;

namespace {

// A picture with a few strong colours, so that its main colours exist.
QImage colourfulPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, QColor(220, 40, 60));
    p.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(30, 160, 90));
    p.fillRect(0, height / 2, width / 2, height - height / 2, QColor(40, 90, 220));
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(240, 190, 40));
    return image;
}

// The local x of a slider value on a ModernSlider (track 9 px in from both ends).
int sliderX(const ui::ModernSlider* slider, int value)
{
    const double span = slider->width() - 18;
    return int(
        std::lround(9 + span * (value - slider->minimum()) / double(slider->maximum() - slider->minimum())));
}

class BackgroundPanelTest : public DesktopTest {
protected:
    void TearDown() override
    {
        ui::dialogs::setFileResponder({});
        host.reset();
    }

    // A window with the panel bound to this fixture's value and pictures.
    void makePanel(bool simple, bool withPicture = true)
    {
        host = std::make_unique<QWidget>();
        host->setWindowTitle(QStringLiteral("background panel"));
        host->resize(340, 760);
        host->move(20, 20);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        BackgroundPanel::Binding binding;
        binding.settings = [this]() -> BackgroundSettings& { return settings; };
        binding.photo = [this]() -> QImage& { return photo; };
        binding.blurSource = [this]() -> QImage& { return blurSource; };
        if (withPicture)
            binding.baseImage = [this] { return base; };
        panel = new BackgroundPanel(binding, ui::Theme::light(), host.get());
        panel->simpleMode = simple;
        panel->showRatio = simple;
        layout->addWidget(panel);
        QObject::connect(panel, &BackgroundPanel::aboutToChange, panel, [this](const QString& key) {
            keys.append(key);
            before.append(settings);
        });
        QObject::connect(
            panel, &BackgroundPanel::changed, panel, [this](bool refit) { refits.append(refit); });
        panel->rebuild();
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), kHangGuardMs));
        activate(host.get());
    }

    void rebuild()
    {
        panel->rebuild();
        pumpEvents(50);
    }

    template <typename T = QWidget> T* shown(const QString& name) const
    {
        for (T* widget : panel->findChildren<T*>(name)) {
            if (widget->isVisibleTo(panel))
                return widget;
        }
        return nullptr;
    }

    // A widget of the page a click has just built, once Qt shows it: a page
    // made inside a handler is shown from the event loop afterwards.
    template <typename T = QWidget> T* shownSoon(const QString& name) const
    {
        T* found = nullptr;
        waitFor([&] { return (found = shown<T>(name)) != nullptr; });
        return found;
    }

    // The page on show (replaced ones wait hidden for their deletion).
    QWidget* page() const { return shown(QStringLiteral("bgPage")); }

    QList<Chip*> chipsIn(const QString& container) const
    {
        QWidget* box = shown(container);
        return box ? box->findChildren<Chip*>(Qt::FindDirectChildrenOnly) : QList<Chip*>();
    }

    Chip* chipWith(const QString& container, const char* property, const QString& value) const
    {
        for (Chip* chip : chipsIn(container)) {
            if (chip->property(property).toString() == value)
                return chip;
        }
        return nullptr;
    }

    ui::ModernSlider* slider(const QString& label) const
    {
        for (QWidget* row : panel->findChildren<QWidget*>(QStringLiteral("sliderRow"))) {
            if (row->isVisibleTo(panel) && row->property("label").toString() == label)
                return row->findChild<ui::ModernSlider*>();
        }
        return nullptr;
    }

    bool click(QWidget* widget, QPoint local = QPoint(-1, -1)) { return clickInView(widget, local); }

    void typeInto(QLineEdit* field, const QStringList& keysyms)
    {
        ASSERT_TRUE(click(field));
        ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
        field->selectAll();
        for (const QString& key : keysyms)
            tap(key);
    }

    void clearSignals()
    {
        keys.clear();
        refits.clear();
        before.clear();
    }

    BackgroundSettings settings;
    QImage photo;
    QImage blurSource;
    QImage base = colourfulPicture(640, 400);
    std::unique_ptr<QWidget> host;
    BackgroundPanel* panel = nullptr;
    QStringList keys;
    QList<bool> refits;
    QList<BackgroundSettings> before;
};

} // namespace

TEST_F(BackgroundPanelTest, SliderDragIsOneChangePerValueWithoutRebuild)
{
    settings.padding = 10;
    makePanel(true);
    QWidget* pageBefore = page();
    ui::ModernSlider* padding = slider(QStringLiteral("边距"));
    ASSERT_NE(padding, nullptr);
    ASSERT_EQ(padding->value(), 10);

    QList<std::pair<int, bool>> calls;
    QObject::connect(panel, &BackgroundPanel::aboutToChange, panel, [&](const QString&) {
        calls.append({ -1, padding->isSliderDown() });
    });
    ASSERT_TRUE(hover(padding, QPoint(sliderX(padding, 10), padding->height() / 2)));
    m_input.pressButton();
    pumpEvents(60);
    for (int v : { 11, 12 }) {
        const QPoint target = padding->mapToGlobal(QPoint(sliderX(padding, v), padding->height() / 2));
        m_input.moveTo(target);
        ASSERT_TRUE(waitFor([&] { return padding->value() == v; }));
    }
    m_input.releaseButton();
    ASSERT_TRUE(waitFor([&] { return !padding->isSliderDown(); }));
    pumpEvents(50);

    // (11, held), (12, held) and (12, let go): three changes of one key.
    EXPECT_EQ(keys, QStringList(3, QStringLiteral("bg-padding")));
    EXPECT_EQ(refits, QList<bool>({ true, true, true }));
    EXPECT_EQ(before.at(0).padding, 10);
    EXPECT_EQ(before.at(1).padding, 11);
    EXPECT_EQ(settings.padding, 12);
    EXPECT_EQ(calls.last().second, false);
    // No rebuild: the same page and slider are still there.
    EXPECT_EQ(page(), pageBefore);
    EXPECT_EQ(slider(QStringLiteral("边距")), padding);
    EXPECT_EQ(padding->parentWidget()->findChild<QLabel*>(QStringLiteral("sliderValue"))->text(),
        QStringLiteral("12"));

    // The picker, shown under "更多设置", reports the place with refit false.
    clearSignals();
    ASSERT_TRUE(click(shown(QStringLiteral("sectionHeader"))));
    EXPECT_TRUE(panel->moreSettingsOpen);
    auto* picker = shown<ui::PositionPicker>(QStringLiteral("positionPicker"));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(click(picker, QPoint(picker->width() - 5, 5)));
    ASSERT_TRUE(click(picker, QPoint(5, picker->height() - 5)));
    EXPECT_EQ(keys, QStringList(2, QStringLiteral("bg-position")));
    EXPECT_EQ(refits, QList<bool>({ false, false }));
    EXPECT_EQ(settings.position, BackgroundPosition::BottomLeft);
    EXPECT_EQ(page(), pageBefore);

    // The section stays open across rebuilds.
    rebuild();
    EXPECT_NE(shown(QStringLiteral("positionPicker")), nullptr);
}

TEST_F(BackgroundPanelTest, PositionPickerGeometryClicksAndDrags)
{
    auto window = makeWindow(QPoint(60, 60), QSize(300, 104));
    auto* picker = new ui::PositionPicker(ui::Theme::light(), window.get());
    picker->setGeometry(0, 0, 300, 104);
    picker->show();
    QList<std::tuple<BackgroundPosition, double, double, bool>> reports;
    picker->onChanged = [&](BackgroundPosition p, double fx, double fy, bool final) {
        reports.append({ p, fx, fy, final });
    };
    EXPECT_EQ(picker->markerWidth(), 120);
    EXPECT_EQ(picker->freeWidth(), 180);
    picker->position = BackgroundPosition::BottomRight;
    EXPECT_EQ(picker->markerCorner(), QPointF(180, 60));

    // A click beside the marker picks the cell under it.
    ASSERT_TRUE(clickOn(picker, QPoint(10, 10)));
    ASSERT_TRUE(waitFor([&] { return reports.size() == 1; }));
    EXPECT_EQ(reports.at(0), std::make_tuple(BackgroundPosition::TopLeft, 0.5, 0.5, true));

    // A press on the marker and a release without moving report nothing.
    ASSERT_TRUE(clickOn(picker, QPoint(60, 22)));
    pumpEvents(100);
    EXPECT_EQ(reports.size(), 1);

    // Dragging the marker far to the right stops at the free width.
    ASSERT_TRUE(hover(picker, QPoint(60, 22)));
    m_input.pressButton();
    pumpEvents(50);
    const QPoint start = m_input.pointerPosition();
    for (int step = 1; step <= 10; ++step) {
        m_input.moveTo(start + QPoint(50 * step, 0));
        pumpEvents(15);
    }
    m_input.releaseButton();
    ASSERT_TRUE(waitFor([&] { return !picker->dragging; }));
    ASSERT_GE(reports.size(), 3);
    EXPECT_FALSE(std::get<3>(reports.at(1)));
    EXPECT_EQ(reports.last(), std::make_tuple(BackgroundPosition::Custom, 1.0, 0.0, true));
    EXPECT_EQ(picker->position, BackgroundPosition::Custom);

    // It will not be narrower than 180; squeezed below the marker's width
    // anyway, a drag gives a centred place rather than a division by zero.
    picker->resize(100, 104);
    EXPECT_EQ(picker->width(), 180);
    picker->setMinimumWidth(0);
    picker->resize(30, 104);
    ASSERT_EQ(picker->width(), 30);
    EXPECT_LE(picker->freeWidth(), 0);
    reports.clear();
    ASSERT_TRUE(hover(picker, QPoint(10, 50)));
    m_input.pressButton();
    m_input.moveTo(m_input.pointerPosition() + QPoint(5, 3));
    pumpEvents(50);
    m_input.releaseButton();
    ASSERT_TRUE(waitFor([&] { return !picker->dragging; }));
    ASSERT_FALSE(reports.isEmpty());
    for (const auto& r : reports) {
        EXPECT_TRUE(std::isfinite(std::get<1>(r)));
        EXPECT_EQ(std::get<1>(r), 0.5);
    }
    EXPECT_TRUE(std::isfinite(picker->markerCorner().x()));
}

TEST_F(BackgroundPanelTest, SimpleTabFollowsTheTypeAndChoosesStyles)
{
    makePanel(true);
    // Transparent: "无背景" checked, gradient segment without a checked style
    // and without palettes.
    auto* tabs = shown<ui::SegmentedControl>(QStringLiteral("bgSimpleTab"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->current, 0);
    EXPECT_TRUE(shown<Chip>(QStringLiteral("bgNone"))->isChecked());
    const QList<Chip*> styles = chipsIn(QStringLiteral("styleGrid"));
    ASSERT_EQ(styles.size(), edit::genStyles().size());
    for (Chip* chip : styles) {
        EXPECT_FALSE(chip->isChecked());
        EXPECT_EQ(chip->swatchImage.size(), QSize(96, 54)) << "a live preview";
    }
    EXPECT_EQ(shown(QStringLiteral("paletteGrid")), nullptr);
    EXPECT_EQ(slider(QStringLiteral("模糊")), nullptr) << "no blur for no background";

    // A style tile: type generated, the picture's colours, the seed kept and
    // the parameters emptied; then "图片主色" comes first and checked.
    settings.genSeed = 4242;
    settings.genParams.insert(QStringLiteral("speed"), 0.3);
    Chip* grid = chipWith(QStringLiteral("styleGrid"), "styleKey", QStringLiteral("grid-array"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(click(grid));
    ASSERT_TRUE(waitFor([&] { return settings.type == BackgroundType::Generated; }));
    EXPECT_EQ(keys, QStringList { QString() });
    EXPECT_EQ(settings.genStyle, QStringLiteral("grid-array"));
    EXPECT_EQ(settings.genSeed, 4242);
    EXPECT_TRUE(settings.genParams.isEmpty());
    const QStringList mine
        = ui::imageMainColors(base, edit::genStyle(QStringLiteral("grid-array"))->colorCount);
    ASSERT_FALSE(mine.isEmpty());
    EXPECT_EQ(settings.genColors, mine);
    pumpEvents(50);
    const QList<Chip*> palettes = chipsIn(QStringLiteral("paletteGrid"));
    ASSERT_EQ(palettes.size(), 7);
    EXPECT_EQ(palettes.first()->property("presetKey").toString(), QStringLiteral("theme"));
    EXPECT_EQ(palettes.first()->text(), QStringLiteral("图片主色"));
    EXPECT_TRUE(palettes.first()->isChecked());
    EXPECT_NE(slider(QStringLiteral("模糊")), nullptr);

    // Random palettes have as many colours as the style: 6 here, 4 for blur-dot.
    ASSERT_TRUE(click(shown(QStringLiteral("sectionHeader"))));
    ASSERT_TRUE(click(shown(QStringLiteral("bgRandomPalette"))));
    EXPECT_EQ(settings.genColors.size(), 6);
    settings.genStyle = QStringLiteral("blur-dot");
    rebuild();
    ASSERT_TRUE(click(shown(QStringLiteral("bgRandomPalette"))));
    EXPECT_EQ(settings.genColors.size(), 4);

    // Without picture colours every tile uses its style's own palette, and no
    // "图片主色" chip is offered.
    panel->useImageColors = false;
    rebuild();
    ASSERT_TRUE(click(chipWith(QStringLiteral("styleGrid"), "styleKey", QStringLiteral("aesthetic-fluid"))));
    EXPECT_EQ(settings.genColors, edit::genStyle(QStringLiteral("aesthetic-fluid"))->defaultColors);
    for (Chip* chip : chipsIn(QStringLiteral("paletteGrid")))
        EXPECT_NE(chip->property("presetKey").toString(), QStringLiteral("theme"));

    // Picking "纯色" changes nothing and shows no current colour; a swatch
    // then sets the colour and lets the segment follow the type again.
    clearSignals();
    tabs = shown<ui::SegmentedControl>(QStringLiteral("bgSimpleTab"));
    ASSERT_TRUE(click(tabs, QPoint(int(tabs->segmentWidth() * 1.5), tabs->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return panel->simpleTabOverride == 1; }));
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(settings.type, BackgroundType::Generated);
    QWidget* swatches = shownSoon(QStringLiteral("colorSwatches"));
    ASSERT_NE(swatches, nullptr);
    QList<QWidget*> dots = swatches->findChildren<QWidget*>(QStringLiteral("colorSwatch"));
    ASSERT_EQ(dots.size(), 6);
    for (QWidget* dot : dots)
        EXPECT_FALSE(dot->property("current").toBool());
    const QPointer<QWidget> before = swatches;
    ASSERT_TRUE(click(dots.at(2)));
    ASSERT_TRUE(waitFor([&] { return settings.type == BackgroundType::Color; }));
    EXPECT_EQ(settings.color, QStringLiteral("#2B2D33"));
    EXPECT_EQ(panel->simpleTabOverride, -1);
    ASSERT_TRUE(waitFor([&] {
        swatches = shown(QStringLiteral("colorSwatches"));
        return swatches && swatches != before;
    })) << "the page was not built again";
    dots = swatches->findChildren<QWidget*>(QStringLiteral("colorSwatch"));
    ASSERT_EQ(dots.size(), 6);
    EXPECT_TRUE(dots.at(2)->property("current").toBool());
    EXPECT_EQ(slider(QStringLiteral("模糊")), nullptr) << "no blur for a solid colour";

    // Blurred shows the image segment with "自己" checked.
    settings.type = BackgroundType::Blurred;
    rebuild();
    EXPECT_EQ(shown<ui::SegmentedControl>(QStringLiteral("bgSimpleTab"))->current, 2);
    EXPECT_TRUE(shown<Chip>(QStringLiteral("bgSelfTile"))->isChecked());

    // Reset: everything back to defaults, the pictures kept.
    photo = colourfulPicture(300, 200);
    blurSource = colourfulPicture(100, 100);
    settings.padding = 77;
    ASSERT_TRUE(click(shown(QStringLiteral("bgReset"))));
    EXPECT_EQ(settings, BackgroundSettings());
    EXPECT_FALSE(photo.isNull());
    EXPECT_FALSE(blurSource.isNull());
    EXPECT_TRUE(shown<Chip>(QStringLiteral("bgNone"))->isChecked());
}

TEST_F(BackgroundPanelTest, PhotoAndWallpaperTiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(colourfulPicture(400, 300).save(good));
    QFile::copy(good, dir.filePath(QStringLiteral("cut.png")));
    {
        QFile cut(dir.filePath(QStringLiteral("cut.png")));
        ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
        cut.resize(cut.size() / 2);
    }
    QFile(dir.filePath(QStringLiteral("empty.png"))).open(QIODevice::WriteOnly);
    {
        QFile text(dir.filePath(QStringLiteral("notes.png")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture here\n");
    }
    // A PNG header claiming 70000 x 70000 pixels.
    {
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        small.save(dir.filePath(QStringLiteral("huge.png")));
        QFile huge(dir.filePath(QStringLiteral("huge.png")));
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
        QByteArray bytes = huge.readAll();
        const uchar size[8] = { 0, 1, 0x11, 0x70, 0, 1, 0x11, 0x70 };
        bytes.replace(16, 8, reinterpret_cast<const char*>(size), 8);
        huge.seek(0);
        huge.write(bytes);
    }

    QString answer;
    ui::dialogs::setFileResponder([&](const platform::FileDialogRequest&) {
        return std::optional<QList<QString>>(answer.isEmpty() ? QList<QString>() : QList<QString> { answer });
    });

    settings.type = BackgroundType::Blurred;
    makePanel(true);
    ASSERT_TRUE(waitFor([&] { return !panel->isWallpaperPending(); }));
    EXPECT_EQ(shown(QStringLiteral("bgWallpaperTile")), nullptr) << "no wallpaper, no tile";
    Chip* upload = shown<Chip>(QStringLiteral("bgPhotoTile"));
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->text(), QStringLiteral("上传照片"));
    EXPECT_FALSE(upload->isChecked());

    // Files that are no picture, cut short, empty or too large change nothing.
    for (const char* name : { "notes.png", "cut.png", "empty.png", "huge.png", "missing.png" }) {
        answer = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(click(shown(QStringLiteral("bgPhotoTile"))));
        pumpEvents(100);
        EXPECT_TRUE(keys.isEmpty()) << name;
        EXPECT_TRUE(photo.isNull()) << name;
    }
    answer.clear();
    ASSERT_TRUE(click(shown(QStringLiteral("bgPhotoTile"))));
    EXPECT_TRUE(keys.isEmpty()) << "cancelled";

    answer = good;
    ASSERT_TRUE(click(shown(QStringLiteral("bgPhotoTile"))));
    ASSERT_TRUE(waitFor([&] { return settings.type == BackgroundType::Image; }));
    EXPECT_EQ(keys, QStringList { QString() });
    EXPECT_EQ(photo.size(), QSize(400, 300));
    EXPECT_EQ(panel->simpleImageSource, 2);
    pumpEvents(50);
    EXPECT_EQ(shown<Chip>(QStringLiteral("bgPhotoTile"))->text(), QStringLiteral("我的照片"));
    EXPECT_TRUE(shown<Chip>(QStringLiteral("bgPhotoTile"))->isChecked());

    // With a root background the wallpaper tile appears once it is read; a
    // click puts the wallpaper of the panel's screen behind the picture.
    RootBackground root;
    ASSERT_TRUE(root.isValid());
    rebuild();
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("bgWallpaperTile")) != nullptr; }));
    auto* wallpaper = shown<Chip>(QStringLiteral("bgWallpaperTile"));
    EXPECT_EQ(wallpaper->swatchImage.size(), QSize(160, 90));
    EXPECT_FALSE(wallpaper->isChecked());
    photo = QImage();
    clearSignals();
    ASSERT_TRUE(click(wallpaper));
    ASSERT_TRUE(waitFor([&] { return !photo.isNull(); }));
    EXPECT_EQ(settings.type, BackgroundType::Image);
    EXPECT_EQ(panel->simpleImageSource, 1);
    EXPECT_EQ(keys, QStringList { QString() });
    EXPECT_LE(std::max(photo.width(), photo.height()), 3840);
    EXPECT_EQ(photo.pixel(photo.width() / 2, photo.height() / 2), qRgb(255, 0, 0)) << "the left monitor's";
    pumpEvents(50);
    EXPECT_TRUE(shown<Chip>(QStringLiteral("bgWallpaperTile"))->isChecked());
    EXPECT_EQ(shown<Chip>(QStringLiteral("bgPhotoTile"))->text(), QStringLiteral("上传照片"));
}

TEST_F(BackgroundPanelTest, RatioChipsAndTypedRatios)
{
    settings.aspectRatio = QStringLiteral("7:5");
    makePanel(true);
    const auto field = [&](const char* name) { return shown<QLineEdit>(QString::fromLatin1(name)); };
    EXPECT_EQ(field("customRatioW")->text(), QStringLiteral("7"));
    EXPECT_EQ(field("customRatioH")->text(), QStringLiteral("5"));
    for (Chip* chip : chipsIn(QStringLiteral("ratioChips")))
        EXPECT_FALSE(chip->isChecked());

    // 16 and 9 typed: "16:9", whose chip is then checked; the fields keep
    // their text and the focus stays where the user put it.
    typeInto(field("customRatioW"), { QStringLiteral("1"), QStringLiteral("6") });
    typeInto(field("customRatioH"), { QStringLiteral("9"), QStringLiteral("Return") });
    ASSERT_TRUE(waitFor([&] { return settings.aspectRatio == QLatin1String("16:9"); }));
    EXPECT_FALSE(keys.isEmpty());
    EXPECT_TRUE(keys.filter(QStringLiteral("bg")).isEmpty()) << "clicks use the empty key";
    pumpEvents(50);
    EXPECT_TRUE(chipWith(QStringLiteral("ratioChips"), "ratio", QStringLiteral("16:9"))->isChecked());
    EXPECT_EQ(field("customRatioW")->text(), QStringLiteral("16"));
    EXPECT_TRUE(field("customRatioH")->hasFocus());

    // A comma as decimal separator.
    typeInto(field("customRatioW"), { QStringLiteral("1"), QStringLiteral("comma"), QStringLiteral("5") });
    typeInto(field("customRatioH"), { QStringLiteral("1"), QStringLiteral("Return") });
    ASSERT_TRUE(waitFor([&] { return settings.aspectRatio == QLatin1String("1.5:1"); }));
    for (Chip* chip : chipsIn(QStringLiteral("ratioChips")))
        EXPECT_FALSE(chip->isChecked());

    // The same ratio again emits nothing; letters cannot be typed.
    clearSignals();
    typeInto(field("customRatioW"), { QStringLiteral("1"), QStringLiteral("period"), QStringLiteral("5") });
    typeInto(field("customRatioH"), { QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("Return") });
    pumpEvents(150);
    EXPECT_EQ(field("customRatioH")->text(), QStringLiteral("1"));
    EXPECT_TRUE(keys.isEmpty());

    // Out of range or not numbers: nothing (the fields keep their text).
    struct Case {
        const char* w;
        const char* h;
        const char* ratio;
    } cases[] = {
        { "16", "9", "16:9" },
        { "1,5", "1", "1.5:1" },
        { " 2.50 ", "1", "2.5:1" },
        { "12.3456789", "1", "12.3457:1" },
        { "0.1", "100", "0.1:100" },
        { "0.05", "1", "" },
        { "200", "1", "" },
        { "1", "100.01", "" },
        { "a", "1", "" },
        { "1", "", "" },
        { "1e1", "1", "10:1" },
        { "nan", "1", "" },
        { "inf", "1", "" },
        { "1,2,3", "1", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::ratioFromFields(QString::fromLatin1(c.w), QString::fromLatin1(c.h)),
            QString::fromLatin1(c.ratio))
            << c.w << " : " << c.h;
    clearSignals();
    typeInto(field("customRatioW"), { QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0") });
    typeInto(field("customRatioH"), { QStringLiteral("1"), QStringLiteral("Return") });
    pumpEvents(150);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(field("customRatioW")->text(), QStringLiteral("200"));

    // A ratio the owner's canvas cannot take is not applied; a hint says why.
    panel->canvasAllowed = [](const BackgroundSettings& s) { return s.aspectRatio != QLatin1String("9:16"); };
    ASSERT_TRUE(click(chipWith(QStringLiteral("ratioChips"), "ratio", QStringLiteral("9:16"))));
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("ratioRefused")) != nullptr; }));
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(settings.aspectRatio, QStringLiteral("1.5:1"));
    EXPECT_FALSE(chipWith(QStringLiteral("ratioChips"), "ratio", QStringLiteral("9:16"))->isChecked());
    ASSERT_TRUE(click(chipWith(QStringLiteral("ratioChips"), "ratio", QStringLiteral("auto"))));
    EXPECT_EQ(settings.aspectRatio, QStringLiteral("auto"));
    EXPECT_EQ(shown(QStringLiteral("ratioRefused")), nullptr);
    EXPECT_TRUE(field("customRatioW")->text().isEmpty());
}

TEST_F(BackgroundPanelTest, RowBuilders)
{
    auto window = makeWindow(QPoint(60, 60), QSize(300, 200));
    // Swatches: the current colour matches whatever its case; the default
    // button passes an empty text.
    QStringList picked;
    QWidget* row = ui::makeColorSwatches(
        { QStringLiteral("#FFFFFF"), QStringLiteral("#000000") }, QStringLiteral("#ffffff"),
        ui::Theme::light(), window.get(), [&](const QString& c) { picked.append(c); }, true, QString());
    const QList<QWidget*> dots = row->findChildren<QWidget*>(QStringLiteral("colorSwatch"));
    ASSERT_EQ(dots.size(), 2);
    EXPECT_TRUE(dots.at(0)->property("current").toBool());
    EXPECT_FALSE(dots.at(1)->property("current").toBool());
    auto* plain = row->findChild<QToolButton*>(QStringLiteral("defaultColor"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text(), QStringLiteral("原色"));
    plain->click();
    static_cast<QToolButton*>(dots.at(1))->click();
    EXPECT_EQ(picked, QStringList({ QString(), QStringLiteral("#000000") }));

    // A slider row shows a value past its range but holds the slider inside.
    QList<std::pair<int, bool>> calls;
    QWidget* sliderRowWidget = ui::sliderRow(QStringLiteral("x"), 0, 100, 150, QStringLiteral("%"),
        ui::Theme::light(), window.get(), [&](int v, bool held) {
            calls.append({ v, held });
        });
    EXPECT_EQ(
        sliderRowWidget->findChild<QLabel*>(QStringLiteral("sliderValue"))->text(), QStringLiteral("150%"));
    EXPECT_EQ(sliderRowWidget->findChild<ui::ModernSlider*>()->value(), 100);
    EXPECT_TRUE(calls.isEmpty()) << "building calls nothing back";

    // A collapsed section opens on a click and says so.
    QList<bool> toggles;
    auto [section, body] = ui::collapsibleSection(QStringLiteral("more"), false, ui::Theme::light(),
        window.get(), [&](bool open) { toggles.append(open); });
    QWidget* bodyWidget = body->parentWidget();
    EXPECT_TRUE(bodyWidget->isHidden());
    section->findChild<QToolButton*>(QStringLiteral("sectionHeader"))->click();
    EXPECT_FALSE(bodyWidget->isHidden());
    EXPECT_EQ(toggles, QList<bool> { true });

    // A one-colour palette is that colour throughout.
    const QImage red = ui::palettePreview({ QStringLiteral("#F44336") }, QSize(96, 28));
    EXPECT_EQ(red.pixel(0, 0), QColor(QStringLiteral("#F44336")).rgb());
    EXPECT_EQ(red.pixel(95, 27), QColor(QStringLiteral("#F44336")).rgb());

    // Main colours: one analysis per picture and count; none for count 0.
    const QImage picture = colourfulPicture(4000, 2000);
    const int analyses = ui::imageMainColorsAnalyses();
    const QStringList first = ui::imageMainColors(picture, 5);
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(ui::imageMainColors(picture, 5), first);
    EXPECT_EQ(ui::imageMainColorsAnalyses(), analyses + 1);
    EXPECT_TRUE(ui::imageMainColors(picture, 0).isEmpty());
    EXPECT_TRUE(ui::imageMainColors(QImage(), 4).isEmpty());
    EXPECT_EQ(ui::imageMainColorsAnalyses(), analyses + 1);
}

TEST_F(BackgroundPanelTest, ColourlessPictureKeepsStylePalettes)
{
    // Black text on white (with grey anti-aliasing) has no colour of its own:
    // a style tile then brings the style's own palette, not shades of grey,
    // and no "图片主色" chip is offered.
    base = QImage(478, 158, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::white);
    {
        QPainter p(&base);
        p.setPen(Qt::black);
        QFont font = p.font();
        font.setPixelSize(28);
        p.setFont(font);
        p.drawText(QRect(12, 10, 460, 140), Qt::AlignLeft | Qt::TextWordWrap,
            QStringLiteral("Quarterly figures and notes, black on white text"));
    }
    for (int count : { 1, 4, 6 })
        EXPECT_TRUE(ui::imageMainColors(base, count).isEmpty()) << count;
    makePanel(true);
    for (const QString& style : { QStringLiteral("grid-array"), QStringLiteral("aesthetic-fluid") }) {
        ASSERT_TRUE(click(chipWith(QStringLiteral("styleGrid"), "styleKey", style))) << qPrintable(style);
        ASSERT_TRUE(waitFor([&] { return settings.genStyle == style; }));
        EXPECT_EQ(settings.genColors, edit::genStyle(style)->defaultColors) << qPrintable(style);
        pumpEvents(50);
        for (Chip* chip : chipsIn(QStringLiteral("paletteGrid")))
            EXPECT_NE(chip->property("presetKey").toString(), QStringLiteral("theme"));
    }

    // The same text on a coloured band still offers the picture's palette.
    QImage tinted = base.copy();
    QPainter(&tinted).fillRect(0, 79, 478, 79, QColor(40, 90, 220));
    const QStringList own = ui::imageMainColors(tinted, 4);
    ASSERT_FALSE(own.isEmpty());
    EXPECT_TRUE(std::any_of(own.cbegin(), own.cend(),
        [](const QString& c) { return QColor::fromString(c).hslSaturationF() > 0.5; }));
}

TEST_F(BackgroundPanelTest, ChoosingKeepsWidthAndScrollPosition)
{
    // A narrow panel, scrolled down, in every interface language: choosing a
    // style rebuilds the page, but nothing grows wider than the view and the
    // view stays where it was.
    const auto view = [this] { return shown<QScrollArea>(QString()); };
    for (const LanguageInfo& language : supportedLanguages()) {
        const CatalogueScope catalogue(language, QStringLiteral(KIVREL_QM_DIR));
        ASSERT_TRUE(catalogue.loaded()) << language.code;
        settings = BackgroundSettings();
        makePanel(true);
        host->resize(264, 520);
        pumpEvents(100);
        for (const QString& style : { QStringLiteral("grid-array"), QStringLiteral("aesthetic-fluid") }) {
            const QString caseName = QStringLiteral("%1 %2").arg(QLatin1String(language.code), style);
            QScrollArea* scroll = view();
            ASSERT_NE(scroll, nullptr);
            ASSERT_TRUE(waitFor([&] { return scroll->verticalScrollBar()->maximum() > 60; }));
            scroll->verticalScrollBar()->setValue(60);
            Chip* tile = chipWith(QStringLiteral("styleGrid"), "styleKey", style);
            ASSERT_NE(tile, nullptr);
            scroll->ensureWidgetVisible(tile, 0, 0);
            const int at = scroll->verticalScrollBar()->value();
            ASSERT_TRUE(click(tile)) << qPrintable(caseName);
            ASSERT_TRUE(waitFor([&] { return settings.genStyle == style && view() && view() != scroll; }));
            pumpEvents(100);
            scroll = view();
            EXPECT_EQ(scroll->verticalScrollBar()->value(), at) << qPrintable(caseName);
            const int room = scroll->viewport()->width();
            EXPECT_LE(scroll->widget()->width(), room) << qPrintable(caseName);
            for (QWidget* child : scroll->widget()->findChildren<QWidget*>()) {
                if (!child->isVisibleTo(scroll->widget()))
                    continue;
                const QRect r(child->mapTo(scroll->viewport(), QPoint(0, 0)), child->size());
                EXPECT_LE(r.right(), room) << qPrintable(caseName) << " " << child->metaObject()->className()
                                           << " " << qPrintable(child->objectName()) << " " << r.width();
            }
        }
        host.reset();
    }
}

TEST_F(BackgroundPanelTest, FullTab)
{
    // An unknown type shows mode 0.
    settings.type = BackgroundType(7);
    makePanel(false);
    auto* modes = shown<ui::SegmentedControl>(QStringLiteral("bgMode"));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->current, 0);

    // The photo mode without a photo changes nothing and shows the chooser.
    const auto pickMode = [&](int index) {
        auto* control = shown<ui::SegmentedControl>(QStringLiteral("bgMode"));
        ASSERT_TRUE(
            click(control, QPoint(int(control->segmentWidth() * (index + 0.5)), control->height() / 2)));
    };
    pickMode(3);
    ASSERT_TRUE(waitFor([&] { return panel->modeOverride == 3; }));
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(settings.type, BackgroundType(7));
    Chip* tile = shown<Chip>(QStringLiteral("bgPhotoTile"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->text(), QStringLiteral("上传照片"));
    EXPECT_EQ(tile->height(), 84);

    // Cancelled: still the chooser. A photo: one change that sets the type.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("photo.webp"));
    ASSERT_TRUE(colourfulPicture(320, 200).save(file, "WEBP"));
    QString answer;
    ui::dialogs::setFileResponder([&](const platform::FileDialogRequest&) {
        return std::optional<QList<QString>>(answer.isEmpty() ? QList<QString>() : QList<QString> { answer });
    });
    ASSERT_TRUE(click(tile));
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(shown<Chip>(QStringLiteral("bgPhotoTile")), tile);
    answer = file;
    ASSERT_TRUE(click(tile));
    ASSERT_TRUE(waitFor([&] { return settings.type == BackgroundType::Image; }));
    EXPECT_EQ(keys, QStringList { QString() });
    EXPECT_EQ(photo.size(), QSize(320, 200));
    EXPECT_EQ(panel->modeOverride, -1);
    pumpEvents(50);
    EXPECT_EQ(shown<Chip>(QStringLiteral("bgPhotoTile"))->height(), 128);

    // Generated, grid-array: its chip checked, six presets and the picture's,
    // nine parameter sliders stepping through their ranges, and the seed.
    settings.type = BackgroundType::Generated;
    settings.genStyle = QStringLiteral("grid-array");
    panel->modeOverride = -1;
    rebuild();
    EXPECT_EQ(shown<ui::SegmentedControl>(QStringLiteral("bgMode"))->current, 2);
    EXPECT_TRUE(chipWith(QStringLiteral("styleGrid"), "styleKey", QStringLiteral("grid-array"))->isChecked());
    EXPECT_EQ(chipsIn(QStringLiteral("paletteGrid")).size(), 7);
    const QList<edit::GenParam> params = edit::genParams(QStringLiteral("grid-array"));
    QWidget* card = shown(QStringLiteral("genParams"));
    ASSERT_NE(card, nullptr);
    QList<QWidget*> rows;
    for (QWidget* row : card->findChildren<QWidget*>(QStringLiteral("sliderRow")))
        rows.append(row);
    ASSERT_EQ(rows.size(), params.size());
    ASSERT_EQ(rows.size(), 9);
    for (qsizetype i = 0; i < params.size(); ++i) {
        const edit::GenParam& p = params.at(i);
        auto* s = rows.at(i)->findChild<ui::ModernSlider*>();
        const int steps = std::max(1, int(std::lround((p.maxValue - p.minValue) / p.step)));
        EXPECT_EQ(s->maximum(), steps) << p.key.toStdString();
        EXPECT_EQ(s->value(), int(std::lround((p.defaultValue - p.minValue) / p.step)))
            << p.key.toStdString();
    }
    clearSignals();
    const edit::GenParam& first = params.first();
    auto* firstSlider = rows.first()->findChild<ui::ModernSlider*>();
    ASSERT_TRUE(click(firstSlider, QPoint(sliderX(firstSlider, firstSlider->maximum() / 2), 11)));
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first(), QStringLiteral("gen-") + first.key);
    EXPECT_DOUBLE_EQ(settings.genParams.value(first.key), firstSlider->value() * first.step + first.minValue);

    for (int i = 0; i < 5; ++i) {
        auto* seed = shown<QToolButton>(QStringLiteral("bgRandomSeed"));
        ASSERT_NE(seed, nullptr);
        seed->click();
        pumpEvents(20);
        EXPECT_GE(settings.genSeed, 1);
        EXPECT_LE(settings.genSeed, 999998);
    }

    // The blur levels follow intensity and blur source.
    settings.type = BackgroundType::Blurred;
    settings.blurIntensity = 20;
    rebuild();
    EXPECT_EQ(shown<ui::SegmentedControl>(QStringLiteral("bgBlurLevel"))->current, 0);
    settings.blurIntensity = 30;
    rebuild();
    EXPECT_EQ(shown<ui::SegmentedControl>(QStringLiteral("bgBlurLevel"))->current, 1);
    blurSource = colourfulPicture(50, 50);
    rebuild();
    EXPECT_EQ(shown<ui::SegmentedControl>(QStringLiteral("bgBlurLevel"))->current, 2);

    // Reset all gives the default value, keeping the pictures.
    ASSERT_TRUE(click(shown(QStringLiteral("bgReset"))));
    EXPECT_EQ(settings, BackgroundSettings());
    EXPECT_FALSE(blurSource.isNull());
    EXPECT_EQ(shown<ui::SegmentedControl>(QStringLiteral("bgMode"))->current, 0);
}
