// The image editor in each of its sections, its start page and its export,
// for a person to look over.

#include "app/LanguageManager.h"
#include "config/SettingsConfig.h"
#include "devtools/ArtTools.h"
#include "devtools/EditorPreviews.h"
#include "devtools/PreviewShots.h"
#include "devtools/dev/Report.h"
#include "devtools/render/Clip.h"
#include "devtools/render/RenderFrame.h"
#include "edit/BackgroundGenerator.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditHomeWindow.h"
#include "edit/window/EditWindow.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace kivrel {
namespace {

constexpr int kShotSettleMs = 150;

QImage editDemoImage()
{
    QImage image(900, 560, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(245, 246, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 900, 44), QColor(60, 64, 80));
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(
        QRect(16, 0, 400, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kivrel — 图片编辑"));
    const int hues[3] = { 210, 250, 290 };
    for (int i = 1; i <= 3; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromHsv(hues[i - 1], 120, 235, 255));
        painter.drawRoundedRect(QRect(40 + 280 * (i - 1), 90, 250, 170), 14, 14);
        painter.setPen(QColor(40, 44, 60));
        painter.drawText(QRect(60 + 280 * (i - 1), 110, 210, 130), Qt::AlignTop | Qt::TextWordWrap,
            QStringLiteral("卡片 %1\n用于检查编辑页的渲染：背景、圆角、阴影和标注。").arg(i));
    }
    const int widths[6] = { 500, 580, 660, 500, 580, 660 };
    for (int k = 0; k < 6; ++k)
        painter.fillRect(QRect(40, 300 + 36 * k, widths[k], 14), QColor(200, 205, 220));
    return image;
}

QImage stitchDemoImage()
{
    QImage image(520, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 236, 200));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(120, 60, 0));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("导入的图片（拼接图层）"));
    return image;
}

// A left-button drag across the canvas between two points of the picture,
// placed through the canvas's current zoom and pan.
void dragOnCanvas(ui::EditCanvas* canvas, const QPointF& from, const QPointF& to)
{
    const auto toWidget = [canvas](const QPointF& p) {
        const QPointF q = p * canvas->camera.zoom + canvas->camera.pan;
        return QPointF(std::round(q.x()), std::round(q.y()));
    };
    const QPointF start = toWidget(from);
    const QPointF end = toWidget(to);
    const QPointF middle((start + end) / 2);
    render::sendDemoMouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    render::sendDemoMouse(canvas, QEvent::MouseMove, Qt::LeftButton, Qt::LeftButton,
        QPointF(std::round(middle.x()), std::round(middle.y())));
    render::sendDemoMouse(canvas, QEvent::MouseMove, Qt::LeftButton, Qt::LeftButton, end);
    render::sendDemoMouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, end);
}

} // namespace

int renderEditPreview(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--render-edit-preview"));
    if (folder.isEmpty())
        return devtools::usage("--render-edit-preview");
    QDir().mkpath(folder);
    // The start page lists the history of this empty folder. Without it the
    // page would list whatever history the working folder holds, and the
    // private settings below would have no folder of their own either: stop
    // before any window is built.
    const QTemporaryDir homeHistory;
    if (!devtools::temporaryFolderMade(homeHistory))
        return 1;
    // The editor stores its panel width and the like as the user's
    // preferences: this run keeps them to itself.
    const render::PrivateSettings privateSettings;
    LanguageManager languages;
    if (const QString language = devtools::languageOf(arguments); !language.isEmpty())
        languages.apply(language);

    SettingsConfig config = SettingsConfig::defaults();
    if (devtools::wantsDark(arguments))
        config.theme = QStringLiteral("dark");
    ui::EditWindow window(config);
    window.resize(1180, 760);
    window.openImage(editDemoImage());
    dev::pump(100);

    ui::EditCanvas* canvas = window.canvas();
    canvas->setTool(ToolType::Rect);
    canvas->annotations.setColor(QStringLiteral("#F93442"));
    dragOnCanvas(canvas, QPointF(30, 80), QPointF(300, 270));
    canvas->setTool(ToolType::Arrow);
    dragOnCanvas(canvas, QPointF(560, 100), QPointF(700, 230));
    canvas->setTool(ToolType::Mosaic);
    dragOnCanvas(canvas, QPointF(600, 330), QPointF(840, 430));
    canvas->setTool(ToolType::Rect);
    devtools::saveShot(&window, folder, QStringLiteral("edit-1-annotate.png"), kShotSettleMs);

    window.setSection(ui::EditWindow::Crop);
    canvas->setCropRatioPreset(QStringLiteral("16:9"));
    devtools::saveShot(&window, folder, QStringLiteral("edit-2-crop.png"), kShotSettleMs);
    canvas->cancelCrop();

    window.setSection(ui::EditWindow::Background);
    canvas->beginDocEdit(QString());
    edit::BackgroundSettings& background = canvas->document.background;
    background.type = edit::BackgroundType::Generated;
    background.genStyle = QStringLiteral("aesthetic-fluid");
    canvas->assets.generated = edit::generateBackground(background, 1200, 900, 640);
    canvas->documentChanged(true);
    // Coming back into the section builds its panel from the new settings.
    window.setSection(ui::EditWindow::Annotate);
    window.setSection(ui::EditWindow::Background);
    devtools::saveShot(&window, folder, QStringLiteral("edit-3-background.png"), kShotSettleMs);

    window.setSection(ui::EditWindow::Stitch);
    window.addStitchImage(stitchDemoImage());
    devtools::saveShot(&window, folder, QStringLiteral("edit-4-stitch.png"), kShotSettleMs);

    if (devtools::clickToolButton(&window, QStringLiteral("editSideCollapse"))) {
        devtools::saveShot(&window, folder, QStringLiteral("edit-6-collapsed.png"), kShotSettleMs);
        if (devtools::clickToolButton(&window, QStringLiteral("editPanelToggle")))
            dev::pump(100);
    }

    {
        ui::EditHomeWindow home(homeHistory.path(), ui::Theme::fromMode(config.theme));
        home.resize(820, 640);
        home.show();
        devtools::saveShot(&home, folder, QStringLiteral("edit-0-home.png"), kShotSettleMs);
    }

    const QImage exported = canvas->exportImage();
    QTextStream& out = stdoutStream();
    out << "export=" << exported.width() << 'x' << exported.height();
    const bool saved
        = devtools::writeToolImage(QDir(folder).filePath(QStringLiteral("edit-5-export.png")), exported);
    out << (saved ? " saved" : " FAILED") << '\n';
    out.flush();
    return 0;
}

} // namespace kivrel
