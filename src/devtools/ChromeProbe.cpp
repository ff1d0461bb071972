// What the frameless image editor's window looks like to Qt and to the
// window manager, and the sheet of every generated background on both of
// the generator's paths.

#include "devtools/ArtTools.h"
#include "devtools/EditorPreviews.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/WindowQueries.h"
#include "devtools/render/RenderFrame.h"
#include "edit/BackgroundGenerator.h"
#include "edit/BackgroundSettings.h"
#include "edit/ColorBg.h"
#include "edit/GenCatalogue.h"
#include "edit/window/EditWindow.h"
#include "platform/WindowController.h"

#include <QLayout>
#include <QPainter>
#include <QWindow>

namespace kivrel {
namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString marginsText(const QMargins& m)
{
    return QStringLiteral("(l%1 t%2 r%3 b%4)").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

// Qt 6.4 has no expanded-client-area hint (bit 22 of the window flags is
// another flag), so no window asks for one.
constexpr int kExpandedClientArea = 0;

} // namespace

int windowChromeProbe(const QStringList&)
{
    const render::PrivateSettings privateSettings;
    const std::unique_ptr<platform::IWindowController> controller = platform::createWindowController();
    ui::EditWindow window(SettingsConfig::defaults());
    window.winId();
    if (controller)
        controller->configure(window.windowHandle(), platform::IWindowController::Document);
    QImage blank(400, 300, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    window.openImage(blank);
    dev::pump(500);

    QTextStream& out = stdoutStream();
    out << "window geometry=" << rectText(window.geometry()) << " frame=" << rectText(window.frameGeometry())
        << '\n';
    out << "contentsRect=" << rectText(window.contentsRect())
        << " contentsMargins=" << marginsText(window.contentsMargins()) << '\n';
    out << "respectsSafeArea=" << (window.testAttribute(Qt::WA_ContentsMarginsRespectsSafeArea) ? 1 : 0)
        << " flags expanded=" << kExpandedClientArea << '\n';
    // Qt 6.4's windows have no safe-area margins either: what stands for
    // them here is the frame the window manager draws around the window.
    if (QWindow* handle = window.windowHandle()) {
        out << "safeAreaMargins=" << marginsText(dev::frameExtentsOf(handle->winId()))
            << " flags expanded=" << kExpandedClientArea << '\n';
    }
    if (const auto* bar = window.findChild<QWidget*>(QStringLiteral("windowDragBar"))) {
        const QPoint global = bar->mapToGlobal(QPoint(0, 0));
        out << "topbar geometry=" << rectText(bar->geometry()) << " mapToGlobal=(" << global.x() << ','
            << global.y() << ")\n";
    }
    out << "layout geometry=" << rectText(window.layout() ? window.layout()->geometry() : QRect()) << '\n';
    out.flush();
    return 0;
}

namespace {

constexpr QSize kBackgroundCellSize(480, 300);
constexpr QSize kBackgroundSheetSize(990, 1250);
const QColor kBackgroundSheetColor(0x28, 0x28, 0x28);

// The generated background of a style: its own colours, seed 1000.
QImage renderStyle(const edit::GenStyle& style)
{
    edit::BackgroundSettings settings;
    settings.type = edit::BackgroundType::Generated;
    settings.genStyle = style.key;
    settings.genColors = style.defaultColors;
    settings.genSeed = 1000;
    return edit::generateBackground(
        settings, kBackgroundCellSize.width(), kBackgroundCellSize.height(), kBackgroundCellSize.width());
}

} // namespace

int renderBackgroundPreview(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--render-bg-preview"));
    if (path.isEmpty())
        return devtools::usage("--render-bg-preview");
    stdoutStream() << "GPU 可用=" << (ColorBg::GpuAvailable() ? 1 : 0) << '\n';

    // Each style on the generator's own path (the GPU where there is one),
    // then with the GPU turned off for that one call.
    const QByteArray noGpu("KIVREL_NO_GPU_BG");
    QList<QImage> renders;
    for (const edit::GenStyle& style : edit::genStyles()) {
        renders.append(renderStyle(style));
        qputenv(noGpu.constData(), "1");
        renders.append(renderStyle(style));
        qunsetenv(noGpu.constData());
    }

    QImage sheet(kBackgroundSheetSize, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(kBackgroundSheetColor);
    QPainter painter(&sheet);
    for (int i = 0; i < renders.size(); ++i)
        painter.drawImage(QPoint(i % 2 == 0 ? 10 : 500, 10 + 310 * (i / 2)), renders.at(i));
    painter.end();
    return devtools::saveReported(path, sheet) ? 0 : 1;
}

} // namespace kivrel
