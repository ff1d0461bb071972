#include "devtools/render/OverlaySession.h"

#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/RenderFrame.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace kivrel::render {

platform::CapturedDisplay demoDisplay(double ratio)
{
    platform::CapturedDisplay display;
    display.displayId = 1;
    display.name = QStringLiteral("demo");
    display.geometry = QRect(QPoint(0, 0), kDemoDesktopSize);
    display.devicePixelRatio = ratio;
    display.primary = true;
    return display;
}

std::unique_ptr<ui::CaptureOverlay> showDemoOverlay(
    const platform::CapturedDisplay& display, const SettingsConfig& config)
{
    auto overlay = std::make_unique<ui::CaptureOverlay>(display, demoOverlaySettings(config), nullptr);
    overlay->setGeometry(display.geometry);
    overlay->show();
    pumpEvents(350);
    return overlay;
}

QRectF windowContent(const DesktopLayout& layout)
{
    return QRectF(layout.window.x(), layout.window.y() + layout.titleBar, layout.window.width(),
        layout.window.height() - layout.titleBar);
}

QImage desktopWithPage(double ratio, const QImage& page, const QRectF& content, double offset)
{
    QImage desktop = paintDemoDesktop(ratio, nullptr);
    QPainter painter(&desktop);
    painter.drawImage(
        content, page, QRectF(0, offset * ratio, content.width() * ratio, content.height() * ratio));
    return desktop;
}

QRectF longPreviewCard(const QRectF& selection, QSizeF preview, double heightAllowance)
{
    const double maxHeight = selection.height() + heightAllowance;
    const QSizeF size = maxHeight < preview.height() * 264 / preview.width()
        ? QSizeF(preview.width() * maxHeight / preview.height(), maxHeight)
        : QSizeF(264, preview.height() * 264 / preview.width());
    return QRectF(QPointF(selection.right() + 14, selection.bottom() - size.height()), size);
}

QImage composeLongFrame(const LongFrameInputs& inputs, const QImage& base, const QImage& preview)
{
    QImage frame = base.copy();
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    veilAround(p, inputs.selection, QColor(0, 0, 0, 128), QColor(0x00, 0x7D, 0xFF), 4);
    if (!preview.isNull()) {
        const QRectF card = longPreviewCard(inputs.selection,
            QSizeF(preview.size()) / preview.devicePixelRatio(), inputs.cardHeightAllowance);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(card.adjusted(-2, -1, 3, 5), 6, 6);
        p.drawImage(card, preview);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(card);
    }
    if (!inputs.toolbar.isNull())
        p.drawPixmap(QPointF(inputs.selection.x(), inputs.selection.bottom() + 12), inputs.toolbar);
    p.end();
    frame.setDevicePixelRatio(inputs.ratio);
    return frame;
}

QPixmap grabLongCaptureToolbar(ui::CaptureOverlay& overlay)
{
    QWidget* toolbar = overlay.longCaptureToolbar();
    if (!toolbar)
        return {};
    toolbar->resize(toolbar->sizeHint());
    return toolbar->grab();
}

namespace {

// A hover move, a second one, a press and a release at one point.
void placeMarker(QWidget* widget, const QPointF& at)
{
    hoverMove(widget, at);
    hoverMove(widget, at);
    pressAt(widget, at);
    releaseAt(widget, at);
    pumpEvents(80);
}

} // namespace

void drawDemoAnnotations(OverlaySession& s)
{
    QWidget* w = s.overlay.get();
    s.overlay->setTool(ToolType::Mosaic);
    dragPointer(w, s.app(450, 520), s.app(700, 654));
    s.overlay->setTool(ToolType::Rect);
    dragPointer(w, s.app(840, 300), s.app(1070, 420));
    s.overlay->setTool(ToolType::Arrow);
    dragPointer(w, s.app(560, 470), s.app(840, 410));
    s.overlay->setTool(ToolType::Sequence);
    placeMarker(w, s.app(530, 478));
    placeMarker(w, s.app(850, 310));
    s.overlay->setTool(ToolType::Text);
    clickAt(w, s.app(420, 330));
    pumpEvents(150);
    // The text tool's click opened the inline editor; type into it as a
    // keyboard would, one UTF-16 unit per key, and end with Escape.
    if (auto* editor = w->findChild<QPlainTextEdit*>()) {
        const QString text = demoTr(QStringLiteral("Up 24% this month"));
        for (qsizetype i = 0; i < text.size(); ++i) {
            sendDemoKey(editor, QEvent::KeyPress, 0, text.mid(i, 1));
            sendDemoKey(editor, QEvent::KeyRelease, 0, text.mid(i, 1));
        }
        sendDemoKey(editor, QEvent::KeyPress, Qt::Key_Escape, {});
    }
}

SettingsConfig demoOverlaySettings(const SettingsConfig& config)
{
    SettingsConfig settings = config;
    settings.showMagnifier = false;
    settings.showColorPicker = false;
    settings.showOperationTips = false;
    settings.toolGuideShown = true;
    return settings;
}

OverlaySession::OverlaySession(const SettingsConfig& config, bool select)
{
    const double ratio = primaryScreenRatio();
    display = demoDisplay(ratio);
    display.image = paintDemoDesktop(ratio, &layout);
    overlay = showDemoOverlay(display, config);
    if (!select)
        return;
    const QPointF start = app(176, 56);
    const QPointF end = app(1092, 672);
    QWidget* widget = overlay.get();
    hoverMove(widget, start);
    pressAt(widget, start);
    dragMove(widget, (start + end) / 2);
    dragMove(widget, end);
    releaseAt(widget, end);
    pumpEvents(350);
}

OverlaySession::~OverlaySession() = default;

void startOverlayOcr(ui::CaptureOverlay& overlay)
{
    Q_EMIT overlay.toolbarWidget()->actionTriggered(ToolType::Ocr);
}

bool overlayOcrTextShown(const ui::CaptureOverlay& overlay)
{
    const QList<QTextEdit*> views = overlay.findChildren<QTextEdit*>();
    return std::any_of(views.cbegin(), views.cend(),
        [](const QTextEdit* view) { return view->isVisible() && !view->toPlainText().isEmpty(); });
}

} // namespace kivrel::render

namespace kivrel::render {

DemoLongCapture::DemoLongCapture(const SettingsConfig& config, double bottomTrim)
    : ratio(primaryScreenRatio())
{
    DesktopLayout layout;
    paintDemoDesktop(ratio, &layout);
    content = windowContent(layout);
    page = paintFeaturePage(int(content.width()), ratio);
    display = demoDisplay(ratio);
    display.image = desktopWithPage(ratio, page, content, 0);
    overlay = showDemoOverlay(display, config);
    inputs.selection = QRectF(content.x() + 40, content.y(), 600, content.height() - bottomTrim);
    inputs.ratio = ratio;
    overlay->setSelection(inputs.selection);
    pumpEvents(200);
}

DemoLongCapture::~DemoLongCapture() = default;

void DemoLongCapture::scrollTo(double offset)
{
    display.image = desktopWithPage(ratio, page, content, offset);
    overlay->addLongFrame(display);
}

QImage shootLongCapture(const SettingsConfig& config, bool raw)
{
    DemoLongCapture capture(config, 0);
    capture.inputs.cardHeightAllowance = 60;
    ui::CaptureOverlay& overlay = *capture.overlay;
    if (!overlay.startLongCapture()) {
        overlay.close();
        demoOut() << "long capture did not start\n";
        return {};
    }
    for (int offset = 90; offset <= 1350; offset += 90) {
        capture.scrollTo(offset);
        pumpEvents(20);
    }
    pumpEvents(500);
    overlay.finishLongCapture(true);
    const QImage result = overlay.longCaptureResult();
    capture.inputs.toolbar = grabLongCaptureToolbar(overlay);
    overlay.close();
    capture.overlay.reset();
    if (result.isNull()) {
        demoOut() << "long capture produced nothing\n";
        return {};
    }
    const QImage composite = composeLongFrame(capture.inputs, capture.display.image, result);
    return raw ? composite : framePromoShot(composite, QRectF(150, 40, 980, 740));
}

} // namespace kivrel::render
