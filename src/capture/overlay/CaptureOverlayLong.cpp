// Scrolling capture: the selection becomes a hole in the overlay (its window
// shape), so the live page below shows there and takes the pointer and the
// wheel, while the rest of the overlay keeps the darkened screenshot and
// swallows input, so that no click lands on a window the user cannot see.
// The owner grabs the region again and again and hands the pixels here; a
// small preview of the stitched image stands beside the region and the
// action bar ends the mode.

#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/OverlayGeometry.h"

#include "capture/overlay/LongCaptureLayout.h"
#include "capture/overlay/LongCaptureToolbar.h"
#include "capture/overlay/ToolGuideBubble.h"
#include "capture/overlay/ToolbarWidget.h"
#include "capture/scroll/LongCaptureSession.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

Q_LOGGING_CATEGORY(lcLongCapture, "kivrel.capture.long")

constexpr int kPreviewMaxWidth = 264;

} // namespace

struct CaptureOverlay::LongMode {
    LongCaptureSession session;
    LongCaptureSession::Preview preview;
    QRectF region; // the selection at the start
    QRectF capture; // the part of it grabbed and shown live
};

void CaptureOverlay::LongModeDeleter::operator()(LongMode* mode) const
{
    delete mode;
}

CaptureOverlay::~CaptureOverlay()
{
    storeToolStyles();
}

void CaptureOverlay::createLongToolbar()
{
    longMode.reset(new LongMode);
    longToolbar = new LongCaptureToolbar(this);
    longToolbar->setTheme(theme);
    longToolbar->setShowText(config.showToolbarText);
    // Esc cancels a scrolling capture: the tip names the key, as the capture
    // tool bar's tips do.
    if (QToolButton* cancel = longToolbar->button(LongCaptureToolbar::Cancel))
        cancel->setToolTip(
            ToolbarWidget::tr("%1（%2）")
                .arg(cancel->text(), QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)));
    longToolbar->hide();
    connect(longToolbar, &LongCaptureToolbar::actionTriggered, this,
        [this](LongCaptureToolbar::Action action) { onLongToolbarAction(int(action)); });
    connect(longToolbar, &LongCaptureToolbar::moved, this, [this] {
        longToolbarMoved = true;
        applyLongHole();
        update();
    });
    guideBubble = new ToolGuideBubble(this);
    guideBubble->hide();
    connect(guideBubble, &ToolGuideBubble::dismissed, this, &CaptureOverlay::dismissToolGuide);
}

void CaptureOverlay::resetLongMode()
{
    if (longActive)
        clearMask();
    longActive = false;
    longResult = QImage();
    longMode->session.reset();
    longMode->preview = {};
    longMode->region = QRectF();
    longMode->capture = QRectF();
    longToolbar->hide();
    longToolbar->bounds = QRect();
    longToolbarMoved = false;
    guideBubble->hide();
}

const LongCaptureSession& CaptureOverlay::longCaptureSession() const
{
    return longMode->session;
}

QImage CaptureOverlay::longCapturePreview() const
{
    return longMode->preview.toImage();
}

QRectF CaptureOverlay::longCaptureRect() const
{
    return longActive ? longMode->capture : QRectF();
}

QRect CaptureOverlay::longGrabRect() const
{
    if (!longActive)
        return {};
    // The screen's pixels start at the display's corner; the rectangle is
    // the session's own, so every grab has the size it takes.
    return longMode->session.selectionRect().translated(display.geometry.topLeft());
}

bool CaptureOverlay::startLongCapture()
{
    if (longActive)
        return true;
    if (!hasArea(selection)) {
        showHint(tr("请先框选要拼接的区域"));
        return false;
    }
    exitOcr();
    // X11 cannot leave this window's pixels out of a grab: when the bar has
    // to sit inside the region, the live part stops above it.
    longToolbar->adjustSize();
    bool barInside = false;
    const QPoint barSpot = longToolbarSpot(selection, longToolbar->size(), size(), &barInside);
    QRectF capture = selection;
    if (barInside)
        capture.setBottom(std::min(selection.bottom(), double(barSpot.y() - 8)));
    if (!hasArea(capture) || !longMode->session.begin(frozen, capture)) {
        longMode->session.reset();
        showHint(tr("选区太小，长截图需要一块足够大的区域"));
        return false;
    }
    finishEditing(false);
    clearAutoDetect();
    longResult = QImage();
    longMode->region = selection;
    longMode->capture = capture;
    longMode->preview = {};
    longActive = true;
    hideBars();
    guideBubble->hide();
    longToolbarMoved = false;
    // A child of the overlay: its bounds are the overlay's own rectangle.
    longToolbar->bounds = rect();
    longToolbar->show();
    layoutLongToolbar();
    updateLongPreview();
    applyLongHole();
    Q_EMIT longCaptureStarted();
    update();
    return true;
}

void CaptureOverlay::addLongFrame(const platform::CapturedDisplay& source)
{
    if (!longActive || source.displayId != display.id)
        return;
    const QRectF hintBefore = longScrollHintRect();
    longMode->session.addFrame(source.image);
    updateLongPreview();
    if (longScrollHintRect() != hintBefore)
        update(hintBefore.toAlignedRect().adjusted(-2, -2, 2, 2));
}

void CaptureOverlay::addLongRegionFrame(const QImage& pixels)
{
    if (!longActive)
        return;
    const QRectF hintBefore = longScrollHintRect();
    longMode->session.addRegionFrame(pixels);
    updateLongPreview();
    if (longScrollHintRect() != hintBefore)
        update(hintBefore.toAlignedRect().adjusted(-2, -2, 2, 2));
}

// Only what the new rows change is drawn into the small copy, and only the
// panel repaints.
void CaptureOverlay::updateLongPreview()
{
    if (!longActive)
        return;
    const QRectF before = longPreviewLayout().first;
    const int maxWidth = int(std::ceil(kPreviewMaxWidth * devicePixelRatioF()));
    longMode->session.updatePreview(longMode->preview, maxWidth);
    const QRectF after = longPreviewLayout().first;
    update(QRegion(before.toAlignedRect().adjusted(-2, -2, 2, 2))
        + QRegion(after.toAlignedRect().adjusted(-2, -2, 2, 2)));
}

void CaptureOverlay::finishLongCapture(bool accept)
{
    if (!longActive)
        return;
    longActive = false;
    longToolbar->hide();
    clearMask();
    if (!accept) {
        longResult = QImage();
    } else {
        LongCaptureSession& session = longMode->session;
        longResult = session.compose();
        if (longResult.isNull()) {
            showHint(
                session.errorString().isEmpty() ? tr("没有拼出内容：滚动页面后再试") : session.errorString());
        } else {
            qCInfo(lcLongCapture).noquote()
                << QStringLiteral("long capture done: %1 x %2 px (%3 frames, %4 rows filled)")
                       .arg(longResult.width())
                       .arg(longResult.height())
                       .arg(session.frameCount())
                       .arg(session.filledRows());
        }
    }
    longMode->session.reset();
    longMode->preview = {};
    Q_EMIT longCaptureFinished();
    syncToolbarState();
    layoutToolbars();
    update();
}

void CaptureOverlay::onLongToolbarAction(int action)
{
    if (!longActive)
        return;
    switch (action) {
    case LongCaptureToolbar::Save:
        finishLongCapture(true);
        emitSave();
        break;
    case LongCaptureToolbar::Pin:
        finishLongCapture(true);
        emitPin();
        break;
    case LongCaptureToolbar::Copy:
        finishLongCapture(true);
        emitCopy();
        break;
    case LongCaptureToolbar::Edit:
        finishLongCapture(true);
        if (!longResult.isNull())
            Q_EMIT editRequested(longResult);
        break;
    case LongCaptureToolbar::Cancel:
        finishLongCapture(false);
        Q_EMIT closeRequested();
        break;
    default:
        break;
    }
}

bool CaptureOverlay::handleLongKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finishLongCapture(true);
        return true;
    case Qt::Key_Escape:
        finishLongCapture(false);
        Q_EMIT closeRequested();
        return true;
    default:
        return false;
    }
}

void CaptureOverlay::layoutLongToolbar()
{
    if (!longActive || longToolbarMoved)
        return;
    longToolbar->adjustSize();
    longToolbar->move(longToolbarSpot(longMode->region, longToolbar->size(), size()));
    longToolbar->raise();
    applyLongHole();
    update();
}

// The window's shape: everything but the live part of the region, the bar
// always kept.
void CaptureOverlay::applyLongHole()
{
    if (!longActive)
        return;
    QRegion hole(longMode->capture.toAlignedRect());
    if (longToolbar->isVisible())
        hole -= QRegion(longToolbar->geometry());
    setMask(QRegion(rect()) - hole);
}

QRect CaptureOverlay::longToolbarRect() const
{
    return longToolbar->isVisible() ? longToolbar->geometry() : QRect();
}

std::pair<QRectF, QRectF> CaptureOverlay::longPreviewLayout() const
{
    if (!longActive)
        return {};
    const QSizeF imageSize = longMode->preview.logicalSize();
    const LongPreviewRects rects = longPreviewRects(longMode->region, imageSize, size(), devicePixelRatioF());
    return { rects.panel, rects.image };
}

QString CaptureOverlay::longScrollHintText()
{
    return tr("滚动页面开始拼接");
}

// Above the region, else below it (and below the bar there); never over the
// region, whose pixels are grabbed, nor over the bar or the preview.
QRectF CaptureOverlay::longScrollHintRect() const
{
    const LongCaptureSession& session = longMode->session;
    if (!longActive || session.canvasRows() > session.selectionSize().height())
        return {};
    const QSizeF size = hintSize(longScrollHintText());
    const QRectF region = longMode->region.adjusted(-4, -4, 4, 4);
    const QRectF bar = longToolbarRect();
    const QRectF panel = longPreviewLayout().first;
    const QRectF area = QRectF(rect()).adjusted(8, 8, -8, -8);
    const double x = std::clamp(region.center().x() - size.width() / 2, area.left(),
        std::max(area.left(), area.right() - size.width()));
    double below = region.bottom() + 8;
    if (!bar.isEmpty() && bar.top() >= region.bottom() - 1)
        below = std::max(below, bar.bottom() + 1 + 8);
    for (const double y : { region.top() - 8 - size.height(), below }) {
        const QRectF spot(QPointF(x, y), size);
        if (area.contains(spot) && !spot.intersects(region) && !spot.intersects(bar)
            && !spot.intersects(panel))
            return spot;
    }
    return {};
}

void CaptureOverlay::drawLongCapture(QPainter& painter) const
{
    painter.save();
    // The bar and the preview sit on the screen's picture, not on the
    // darkening.
    const QRect bar = longToolbarRect();
    if (!bar.isEmpty()) {
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(bar), 12, 12);
        painter.save();
        painter.setClipPath(rounded);
        blitFrozen(painter, QRectF(bar));
        painter.restore();
    }
    const auto [panel, imageRect] = longPreviewLayout();
    if (hasArea(panel))
        blitFrozen(painter, panel.intersected(QRectF(rect())));
    const LongCaptureSession::Preview& preview = longMode->preview;
    if (!preview.isNull() && hasArea(imageRect)) {
        const QRectF shown = imageRect.intersected(panel);
        painter.save();
        painter.setClipRect(shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        preview.paint(painter, imageRect);
        painter.restore();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(shown.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x00, 0x7D, 0xFF), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(longMode->region.adjusted(-3, -3, 3, 3), 2, 2);
    if (const QRectF spot = longScrollHintRect(); hasArea(spot))
        drawHintCard(painter, spot, longScrollHintText());
    painter.restore();
}

} // namespace kivrel::ui
