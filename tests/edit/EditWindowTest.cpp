// The image editor window on the test desktop: rail and side panel, tool
// tiles, the flatten question, keys, drops, reopening captures and what the
// outputs hand on.

#include "EditWindowTestSupport.h"

#include "capture/attributes/AttributeBar.h"
#include "config/AppInfo.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/PanelResizeHandle.h"
#include "ui/RailIconButton.h"
#include "ui/ToolTile.h"

#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

using kivrel::ToolType;
using kivrel::ui::EditCanvas;
using kivrel::ui::EditWindow;
using kivrel::ui::RailIconButton;
using kivrel::ui::ToolTile;

namespace kivrel::test {

namespace {

// The first rect of an annotation document, as (x, y, w, h).
QRectF firstRect(const QString& json)
{
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).array().first().toObject();
    return QRectF(o.value(QStringLiteral("x")).toDouble(), o.value(QStringLiteral("y")).toDouble(),
        o.value(QStringLiteral("w")).toDouble(), o.value(QStringLiteral("h")).toDouble());
}

} // namespace

TEST_F(EditWindowTest, RailTogglesThePanelAndCropAlwaysShowsIt)
{
    makeWindow();
    editor->openImage(testPicture(640, 400));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), kHangGuardMs));
    const QList<RailIconButton*> rail = editor->railButtons();
    ASSERT_EQ(rail.size(), 4);
    EXPECT_EQ(rail.at(2)->toolTip(), QStringLiteral("背景"));
    const auto checkedSections = [&] {
        QList<int> sections;
        for (RailIconButton* button : rail) {
            if (button->isChecked())
                sections.append(button->property("section").toInt());
        }
        return sections;
    };
    EXPECT_EQ(checkedSections(), QList<int> { EditWindow::Annotate });
    EXPECT_EQ(rail.at(0)->toolTip(), QStringLiteral("编辑"));

    // A second click on the current section hides the panel; the top bar then
    // spans the window and shows the title and the toggle.
    ASSERT_TRUE(clickOn(rail.at(0), rail.at(0)->rect().center()));
    ASSERT_TRUE(waitFor([&] { return !editor->isPanelVisible(); }));
    pumpEvents(100);
    EXPECT_TRUE(checkedSections().isEmpty());
    EXPECT_EQ(editor->topBar()->x(), 0);
    EXPECT_EQ(editor->topBar()->width(), editor->width());
    EXPECT_TRUE(editor->findChild<QWidget*>(QStringLiteral("editPanelToggle"))->isVisible());
    EXPECT_FALSE(editor->sideHeader()->isVisible());
    assertActionsClearOfChrome();
    ASSERT_TRUE(clickOn(rail.at(0), rail.at(0)->rect().center()));
    ASSERT_TRUE(waitFor([&] { return editor->isPanelVisible(); }));
    EXPECT_EQ(checkedSections(), QList<int> { EditWindow::Annotate });
    assertActionsClearOfChrome();

    // Crop: entered, then its button with the panel hidden shows the panel
    // and stays in crop.
    ASSERT_TRUE(clickOn(rail.at(1), rail.at(1)->rect().center()));
    ASSERT_TRUE(waitFor([&] { return editor->currentSection() == EditWindow::Crop; }));
    EXPECT_EQ(editor->canvas()->mode, EditCanvas::Crop);
    EXPECT_TRUE(editor->findChild<QWidget*>(QStringLiteral("editCropConfirm"))->isVisible());
    editor->setPanelVisible(false);
    ASSERT_TRUE(clickOn(rail.at(1), rail.at(1)->rect().center()));
    ASSERT_TRUE(waitFor([&] { return editor->isPanelVisible(); }));
    EXPECT_EQ(editor->currentSection(), EditWindow::Crop);
    EXPECT_EQ(checkedSections(), QList<int> { EditWindow::Crop });

    // Stitch leaves crop without cropping.
    ASSERT_TRUE(clickOn(rail.at(3), rail.at(3)->rect().center()));
    ASSERT_TRUE(waitFor([&] { return editor->currentSection() == EditWindow::Stitch; }));
    EXPECT_EQ(editor->canvas()->mode, EditCanvas::Stitch);
    EXPECT_EQ(editor->canvas()->document.base.size(), QSize(640, 400));
}

TEST_F(EditWindowTest, PanelWidthIsClampedStoredOnReleaseAndSetsToolColumns)
{
    struct Case {
        QVariant stored;
        int width;
        int columns;
    };
    const Case cases[] = {
        { QVariant(), 304, 4 },
        { 100, 264, 3 },
        { 9999, 520, 6 },
        { QStringLiteral("wide"), 264, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        if (c.stored.isValid())
            appSettings().setValue(QStringLiteral("edit/panelWidth"), c.stored);
        else
            appSettings().remove(QStringLiteral("edit/panelWidth"));
        EditWindow window(SettingsConfig {});
        EXPECT_EQ(window.panelWidth(), c.width);
        EXPECT_EQ(window.toolColumns(), c.columns);
        EXPECT_EQ(window.attributeBar()->flowWidth(), c.width - 50);
    }
    const std::pair<int, int> columns[]
        = { { 225, 3 }, { 293, 3 }, { 294, 4 }, { 361, 4 }, { 362, 5 }, { 429, 5 }, { 430, 6 }, { 520, 6 } };
    EditWindow probe(SettingsConfig {});
    for (const auto& [width, expected] : columns)
        EXPECT_EQ(probe.toolColumnsFor(width), expected) << width;

    // Dragging the handle for real: the width follows the pointer within
    // its bounds, the tiles reflow, and the release stores it.
    appSettings().remove(QStringLiteral("edit/panelWidth"));
    makeWindow();
    auto* handle = editor->findChild<kivrel::ui::PanelResizeHandle*>(QStringLiteral("panelResizeHandle"));
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(waitFor([&] { return handle->isVisible(); }));
    QWidget* side = editor->panel(EditWindow::Annotate)->parentWidget()->parentWidget();
    const int sideLeft = side->mapTo(editor.get(), QPoint(0, 0)).x();
    for (const auto& [offset, expected] :
        { std::pair { 200, 264 }, std::pair { 700, 520 }, std::pair { 400, 400 } }) {
        ASSERT_TRUE(hover(handle, handle->rect().center()));
        const QPoint origin = m_input.windowOrigin(static_cast<unsigned>(editor->winId()));
        const int y = handle->mapTo(editor.get(), handle->rect().center()).y();
        const int startX = handle->mapTo(editor.get(), handle->rect().center()).x();
        m_input.pressButton(1);
        pumpEvents(40);
        for (int step = 1; step <= 6; ++step) {
            m_input.moveTo(origin + QPoint(startX + (sideLeft + offset - startX) * step / 6, y));
            pumpEvents(30);
        }
        pumpEvents(60);
        m_input.releaseButton(1);
        ASSERT_TRUE(waitFor([&] {
            return appSettings().value(QStringLiteral("edit/panelWidth")).toInt() == expected;
        })) << offset;
        EXPECT_EQ(editor->panelWidth(), expected);
        EXPECT_EQ(editor->toolColumns(), editor->toolColumnsFor(expected));
        pumpEvents(60);
    }
    // Tiles run left to right in the columns of the width.
    const QList<ToolTile*> tiles = editor->toolTiles();
    ASSERT_GE(tiles.size(), 6);
    EXPECT_EQ(tiles.at(0)->y(), tiles.at(4)->y());
    EXPECT_LT(tiles.at(0)->y(), tiles.at(5)->y());
}

TEST_F(EditWindowTest, ToolTilesFollowTheLayoutAndTheCanvas)
{
    SettingsConfig config;
    makeWindow(config);
    const auto labels = [&] {
        QStringList texts;
        for (ToolTile* tile : editor->toolTiles())
            texts.append(tile->text());
        return texts;
    };
    EXPECT_EQ(labels(),
        (QStringList { QStringLiteral("形状"), QStringLiteral("线条"), QStringLiteral("画笔"),
            QStringLiteral("马克笔"), QStringLiteral("橡皮"), QStringLiteral("马赛克"),
            QStringLiteral("文字"), QStringLiteral("序号"), QStringLiteral("智能擦除"),
            QStringLiteral("聚光灯"), QStringLiteral("放大镜"), QStringLiteral("水印") }));

    // The style section shows only with a tool.
    auto* hint = editor->findChild<QLabel*>(QStringLiteral("styleHint"));
    auto* group = editor->findChild<QWidget*>(QStringLiteral("styleGroup"));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_FALSE(group->isVisible());
    ToolTile* shapes = editor->toolTiles().first();
    ASSERT_TRUE(clickOn(shapes, shapes->rect().center()));
    ASSERT_TRUE(waitFor([&] { return editor->canvas()->annotations.tool == ToolType::Rect; }));
    EXPECT_FALSE(hint->isVisible());
    EXPECT_TRUE(group->isVisible());
    // A variant reported by the canvas checks its group's tile.
    editor->canvas()->setTool(ToolType::Circle);
    EXPECT_TRUE(shapes->isChecked());
    ASSERT_TRUE(clickOn(shapes, shapes->rect().center()));
    ASSERT_TRUE(waitFor([&] { return editor->canvas()->annotations.tool == ToolType::None; }));
    EXPECT_FALSE(shapes->isChecked());

    // A layout that hides "rect" lists it after the visible tools; the tools
    // without a place in the editor never get a tile.
    config.toolbarConfig = QStringLiteral(
        R"([{"id":"rect","visible":false},{"id":"ocr","visible":true},{"id":"record"},{"id":"long_screenshot"}])");
    editor->applyConfig(config);
    QStringList texts = labels();
    EXPECT_EQ(texts.first(), QStringLiteral("线条"));
    EXPECT_EQ(texts.indexOf(QStringLiteral("形状")), texts.indexOf(QStringLiteral("智能擦除")) - 1);
    for (ToolTile* tile : editor->toolTiles()) {
        const auto tool = ToolType(tile->property("kivrelTool").toInt());
        EXPECT_NE(tool, ToolType::Ocr);
        EXPECT_NE(tool, ToolType::Record);
        EXPECT_NE(tool, ToolType::LongScreenshot);
    }
}

TEST_F(EditWindowTest, CropWithStitchLayersAsksOnceToFlatten)
{
    makeWindow();
    editor->openImage(testPicture(400, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), kHangGuardMs));
    auto* count = editor->findChild<QLabel*>(QStringLiteral("editStitchCount"));
    auto* flatten = editor->findChild<QWidget*>(QStringLiteral("editStitchFlatten"));
    EXPECT_EQ(count->text(), QStringLiteral("已插入 0 张"));
    EXPECT_FALSE(flatten->isEnabled());
    editor->addStitchImage(testPicture(200, 100));
    EXPECT_EQ(editor->currentSection(), EditWindow::Stitch);
    EXPECT_EQ(count->text(), QStringLiteral("已插入 1 张"));
    EXPECT_TRUE(flatten->isEnabled());

    RailIconButton* crop = editor->railButtons().at(1);
    ASSERT_TRUE(clickOn(crop, crop->rect().center()));
    ASSERT_TRUE(waitFor([&] { return ui::dialogs::activeCard(editor.get()) != nullptr; }));
    // A second request while the question is open asks nothing more.
    editor->setSection(EditWindow::Crop);
    editor->canvas()->flattenRequired();
    EXPECT_EQ(ui::dialogs::openDialogCount(), 1);
    EXPECT_EQ(ui::dialogs::activeCard(editor.get())->titleText(), QStringLiteral("先合并成一张图片"));

    // "留在拼接": nothing changes and the rail shows stitch again.
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return !editor->isFlattenQuestionOpen(); }));
    EXPECT_EQ(editor->currentSection(), EditWindow::Stitch);
    EXPECT_TRUE(editor->railButtons().at(3)->isChecked());
    EXPECT_FALSE(crop->isChecked());
    EXPECT_EQ(editor->canvas()->document.layers.size(), 1);

    // "合并": one picture, and crop is entered.
    ASSERT_TRUE(clickOn(crop, crop->rect().center()));
    ASSERT_TRUE(waitFor([&] { return ui::dialogs::activeCard(editor.get()) != nullptr; }));
    tap(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return editor->currentSection() == EditWindow::Crop; }));
    EXPECT_TRUE(editor->canvas()->document.layers.isEmpty());
    EXPECT_EQ(editor->canvas()->mode, EditCanvas::Crop);
    EXPECT_EQ(count->text(), QStringLiteral("已插入 0 张"));
    EXPECT_FALSE(flatten->isEnabled());
}

TEST_F(EditWindowTest, CommandKeysOutputUnlessATextIsBeingEdited)
{
    makeWindow();
    editor->openImage(testPicture(500, 300));
    ASSERT_TRUE(activate(editor.get()));
    QSignalSpy copies(editor.get(), &EditWindow::copyRequested);
    QSignalSpy saves(editor.get(), &EditWindow::saveRequested);
    tap(QStringLiteral("c"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitFor([&] { return copies.size() == 1; }));
    EXPECT_EQ(copies.first().first().value<QImage>().size(), QSize(500, 300));
    tap(QStringLiteral("s"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitFor([&] { return saves.size() == 1; }));

    // Typing a text on the canvas: Ctrl+C belongs to the text.
    editor->canvas()->setTool(ToolType::Text);
    const QPoint at = editor->canvas()->toView(QPointF(100, 100)).toPoint();
    ASSERT_TRUE(clickOn(editor->canvas(), at));
    ASSERT_TRUE(waitFor([&] { return editor->canvas()->editingText != nullptr; }));
    type(QStringLiteral("abc"));
    tap(QStringLiteral("a"), { QStringLiteral("Control_L") });
    tap(QStringLiteral("c"), { QStringLiteral("Control_L") });
    pumpEvents(200);
    EXPECT_EQ(copies.size(), 1);

    // Ctrl+W closes (hides) the window.
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return editor->canvas()->editingText == nullptr; }));
    ASSERT_TRUE(activate(editor.get()));
    QSignalSpy closed(editor.get(), &EditWindow::closed);
    tap(QStringLiteral("w"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitFor([&] { return closed.size() == 1; }));
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditWindowTest, DroppedFilesBecomeLayersOnTheDropsSide)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("a.png"));
    const QString second = dir.filePath(QStringLiteral("b.jpg"));
    const QString text = dir.filePath(QStringLiteral("notes.png")); // not an image whatever its name
    ASSERT_TRUE(testPicture(120, 80).save(first));
    ASSERT_TRUE(testPicture(90, 60).convertToFormat(QImage::Format_RGB32).save(second));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just words, no pixels");
    }
    makeWindow();
    editor->openImage(testPicture(400, 300));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), kHangGuardMs));
    pumpEvents(100);
    EditCanvas* canvas = editor->canvas();
    const auto windowPointAt
        = [&](const QPointF& doc) { return canvas->mapTo(editor.get(), canvas->toView(doc).toPoint()); };

    struct Case {
        QPointF doc; // where the drop lands, in document coordinates
        EditCanvas::StitchSide side;
    };
    // Right of the centre and more horizontal than vertical; straight
    // above; exactly on the centre.
    const Case cases[] = {
        { QPointF(390, 170), EditCanvas::Right },
        { QPointF(200, 5), EditCanvas::Top },
        { QPointF(200, 150), EditCanvas::Bottom },
    };
    for (const Case& c : cases) {
        editor->openImage(testPicture(400, 300));
        pumpEvents(50);
        QMimeData data;
        data.setUrls({ QUrl::fromLocalFile(first), QUrl::fromLocalFile(text), QUrl::fromLocalFile(second) });
        EXPECT_TRUE(dropOn(editor.get(), &data, windowPointAt(c.doc)));
        const QList<edit::EditLayer>& layers = canvas->document.layers;
        ASSERT_EQ(layers.size(), 2) << int(c.side);
        EXPECT_EQ(layers.at(0).image.size(), QSize(120, 80));
        EXPECT_EQ(layers.at(1).image.size(), QSize(90, 60));
        const QPointF p = layers.at(0).pos;
        switch (c.side) {
        case EditCanvas::Right:
            EXPECT_GE(p.x(), 400);
            break;
        case EditCanvas::Top:
            EXPECT_LE(p.y(), -80);
            break;
        default:
            EXPECT_GE(p.y(), 300);
            break;
        }
        EXPECT_EQ(editor->currentSection(), EditWindow::Stitch);
        EXPECT_EQ(editor->statusText(), QStringLiteral("有 1 个文件不是可以编辑的图片，已跳过"));
    }

    // Nothing loadable: the drop is not taken; an empty file, a folder and
    // a picture beyond the output bounds are skipped with a word.
    const QString empty = dir.filePath(QStringLiteral("empty.png"));
    QFile(empty).open(QIODevice::WriteOnly);
    QMimeData none;
    none.setUrls({ QUrl::fromLocalFile(text), QUrl::fromLocalFile(empty), QUrl::fromLocalFile(dir.path()) });
    EXPECT_FALSE(dropOn(editor.get(), &none, windowPointAt(QPointF(200, 150))));
    EXPECT_EQ(editor->statusText(), QStringLiteral("有 3 个文件不是可以编辑的图片，已跳过"));
    EXPECT_EQ(canvas->document.layers.size(), 2);
}

TEST_F(EditWindowTest, OpenRecordCutsTheSelectionAndStartsUndoThere)
{
    makeWindow();
    QImage capture(2880, 1800, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < capture.height(); ++y)
        for (int x = 0; x < capture.width(); ++x)
            capture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256 + y / 256) * 16));
    const QString json
        = QStringLiteral(R"([{"type":"rect","x":150,"y":80,"w":40,"h":20,"color":"#FF0000"}])");
    QSignalSpy autosaves(editor.get(), &EditWindow::autosaveRequested);
    editor->openRecord(capture, QRectF(100, 50, 400, 300), 2.0, json, QStringLiteral("{}"));
    EditCanvas* canvas = editor->canvas();
    ASSERT_EQ(canvas->document.base.size(), QSize(800, 600));
    EXPECT_EQ(canvas->document.base.pixel(0, 0), capture.pixel(200, 100));
    EXPECT_EQ(canvas->document.base.pixel(799, 599), capture.pixel(999, 699));
    EXPECT_EQ(firstRect(canvas->annotations.serializeAnnotations()), QRectF(100, 60, 80, 40));
    EXPECT_FALSE(canvas->canUndo());
    EXPECT_FALSE(editor->isAutosavePending());
    EXPECT_EQ(autosaves.size(), 0);

    struct Case {
        QRectF selection;
        double scale;
        QSize size;
    };
    const Case cases[] = {
        { QRectF(0.25, 0.25, 10.5, 10.5), 0, QSize(11, 11) },
        { QRectF(0.25, 0.25, 10.5, 10.5), -3, QSize(11, 11) },
        { QRectF(5000, 5000, 10, 10), 1, QSize(2880, 1800) }, // outside: the whole image
    };
    for (const Case& c : cases) {
        editor->openRecord(capture, c.selection, c.scale, QStringLiteral("[]"), QStringLiteral("{}"));
        EXPECT_EQ(canvas->document.base.size(), c.size) << c.selection.x() << " " << c.scale;
    }

    // Damaged annotations: the picture opens alone and says so.
    editor->openRecord(
        capture, QRectF(0, 0, 100, 100), 1, QStringLiteral("[{\"type\": broken"), QStringLiteral("{}"));
    EXPECT_EQ(canvas->document.base.size(), QSize(100, 100));
    EXPECT_TRUE(canvas->annotations.shapes.empty());
    EXPECT_EQ(editor->statusText(), QStringLiteral("标注数据已损坏，只打开了图片"));

    // A null image changes nothing.
    editor->openRecord(QImage(), QRectF(0, 0, 10, 10), 1, json, QStringLiteral("{}"));
    EXPECT_EQ(canvas->document.base.size(), QSize(100, 100));
}

TEST_F(EditWindowTest, AutosaveWaitsForTheEditsAndIsNeverLost)
{
    makeWindow();
    QSignalSpy autosaves(editor.get(), &EditWindow::autosaveRequested);
    QList<QString> order;
    QObject::connect(
        editor.get(), &EditWindow::autosaveRequested, [&] { order.append(QStringLiteral("autosave")); });
    QObject::connect(editor.get(), &EditWindow::closed, [&] { order.append(QStringLiteral("closed")); });

    editor->openImage(testPicture(300, 200));
    EXPECT_FALSE(editor->isAutosavePending()); // opening alone saves nothing
    editor->canvas()->rotateCcw();
    EXPECT_TRUE(editor->isAutosavePending());
    ASSERT_TRUE(waitFor([&] { return autosaves.size() == 1; }));
    EXPECT_FALSE(editor->isAutosavePending());

    // An edit still waiting is saved before another picture replaces it.
    editor->canvas()->flipHorizontal();
    ASSERT_TRUE(editor->isAutosavePending());
    editor->openImage(testPicture(100, 100));
    EXPECT_EQ(autosaves.size(), 2);
    EXPECT_FALSE(editor->isAutosavePending());
    editor->canvas()->flipHorizontal();
    editor->openRecord(
        testPicture(100, 100), QRectF(0, 0, 50, 50), 1, QStringLiteral("[]"), QStringLiteral("{}"));
    EXPECT_EQ(autosaves.size(), 3);

    // Closing right after an edit: the autosave comes first.
    order.clear();
    editor->canvas()->flipHorizontal();
    editor->close();
    EXPECT_EQ(order, (QList<QString> { QStringLiteral("autosave"), QStringLiteral("closed") }));
    // Closing with nothing pending only reports the close.
    editor->show();
    order.clear();
    editor->close();
    EXPECT_EQ(order, QList<QString> { QStringLiteral("closed") });
}

TEST_F(EditWindowTest, OutputsEmitOnlyAPictureAndPinsAtLogicalSize)
{
    makeWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), kHangGuardMs));
    QSignalSpy copies(editor.get(), &EditWindow::copyRequested);
    QSignalSpy pins(editor.get(), &EditWindow::pinRequested);
    QSignalSpy saves(editor.get(), &EditWindow::saveRequested);
    QSignalSpy clouds(editor.get(), &EditWindow::cloudRequested);
    // No picture yet: nothing leaves, and the window says why.
    editor->outputCopy();
    editor->outputPin();
    editor->outputSave();
    editor->outputCloud();
    EXPECT_EQ(copies.size() + pins.size() + saves.size() + clouds.size(), 0);
    EXPECT_EQ(editor->statusText(), QStringLiteral("没有可以输出的图片"));

    editor->openImage(testPicture(1001, 601));
    pumpEvents(100);
    editor->outputPin();
    ASSERT_EQ(pins.size(), 1);
    const QRect rect = pins.first().at(1).toRect();
    const double ratio = editor->canvas()->screen()->devicePixelRatio();
    EXPECT_EQ(rect.topLeft(), editor->canvas()->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(rect.size(), QSize(qRound(1001 / ratio), qRound(601 / ratio)));
    EXPECT_EQ(pins.first().at(0).value<QImage>().size(), QSize(1001, 601));
    editor->outputCloud();
    EXPECT_EQ(clouds.size(), 1);
}

// The same pin at a device pixel ratio of 2: half the pixels, rounded up.
TEST_F(EditWindowTest, PinRectOnAScaledScreen)
{
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("2")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        QByteArray output;
        EXPECT_TRUE(rerunCurrentTestInChild(environment, &output)) << output.toStdString();
        return;
    }
    EditWindow window { SettingsConfig {} };
    window.openImage(testPicture(1001, 601));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangGuardMs));
    ASSERT_EQ(window.canvas()->screen()->devicePixelRatio(), 2.0);
    EXPECT_EQ(window.pinRectFor(window.canvas()->exportImage()).size(), QSize(501, 301));
}

TEST_F(EditWindowTest, ZoomBarAndStatusReadOuts)
{
    makeWindow();
    editor->openImage(testPicture(640, 480));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), kHangGuardMs));
    EXPECT_EQ(editor->statusText(), QStringLiteral("640 × 480 px"));
    auto* label = editor->findChild<QLabel*>(QStringLiteral("editZoomLabel"));
    editor->canvas()->applyCamera(edit::Camera { 1.0, QPointF(10, 10) }, true);
    EXPECT_EQ(label->text(), QStringLiteral("100%"));
    QWidget* zoomIn = editor->findChild<QWidget*>(QStringLiteral("editZoomIn"));
    ASSERT_TRUE(clickOn(zoomIn, zoomIn->rect().center()));
    ASSERT_TRUE(waitFor([&] { return label->text() == QStringLiteral("125%"); }));
    editor->canvas()->applyCamera(edit::Camera { 1.0, QPointF(10, 10) }, true);
    QWidget* zoomOut = editor->findChild<QWidget*>(QStringLiteral("editZoomOut"));
    ASSERT_TRUE(clickOn(zoomOut, zoomOut->rect().center()));
    ASSERT_TRUE(waitFor([&] { return label->text() == QStringLiteral("80%"); }));

    // The bar sits centred at the canvas's foot, the status beside it.
    QWidget* bar = editor->findChild<QWidget*>(QStringLiteral("editZoomBar"));
    EXPECT_EQ(bar->geometry().bottom(), editor->canvas()->height() - 16 - 1);
    EXPECT_EQ(bar->x(), (editor->canvas()->width() - bar->width()) / 2);

    // A toast replaces the size until the next picture; empty hides it.
    editor->canvas()->toast(QStringLiteral("已复制"));
    EXPECT_EQ(editor->statusText(), QStringLiteral("已复制"));
    auto* status = editor->findChild<QLabel*>(QStringLiteral("editStatus"));
    EXPECT_TRUE(status->isVisible());
    editor->setStatusText(QString());
    EXPECT_FALSE(status->isVisible());
    editor->openImage(testPicture(320, 200));
    EXPECT_EQ(editor->statusText(), QStringLiteral("320 × 200 px"));
}

TEST_F(EditWindowTest, ScreenshotsInBothThemes)
{
    for (const char* mode : { "light", "dark" }) {
        SettingsConfig config;
        config.theme = QString::fromLatin1(mode);
        makeWindow(config);
        editor->openImage(testPicture(900, 560));
        editor->canvas()->setTool(ToolType::Arrow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get(), kHangGuardMs));
        pumpEvents(300);
        const QImage shown
            = saveShot(*editor, QStringLiteral("editor-%1-panel").arg(QString::fromLatin1(mode)));
        EXPECT_EQ(shown.size(), editor->size() * editor->devicePixelRatio());
        // The window's own background follows the theme.
        const bool dark = QColor(shown.pixel(shown.width() / 2, 6)).lightnessF() < 0.5;
        EXPECT_EQ(dark, config.theme == QLatin1String("dark"));
        assertActionsClearOfChrome();

        editor->setPanelVisible(false);
        pumpEvents(300);
        saveShot(*editor, QStringLiteral("editor-%1-collapsed").arg(QString::fromLatin1(mode)));
        assertActionsClearOfChrome();
    }
}

} // namespace kivrel::test
