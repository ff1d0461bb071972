// OCR mode of the overlay: the selection's text recognised, its lines
// selectable on the image as in a text editor, mirrored in the result panel
// beside the selection, and copied.
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/OverlayGeometry.h"

#include "annotate/ExportService.h"
#include "capture/SelectionGeometry.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/OcrPanel.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/KeyCombo.h"
#include "ocr/OcrService.h"
#include "ocr/PpOcrEngine.h"
#include "ui/Clipboard.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

Q_LOGGING_CATEGORY(lcOverlayOcr, "kivrel.overlay.ocr")

namespace {

constexpr double kHighlightFill = 0.42;
constexpr double kHoverFill = 0.12;
constexpr double kOutlinePen = 1.6;
constexpr int kPanelWidth = 300;

} // namespace

void CaptureOverlay::createOcrPanel()
{
    ocrPanel = new OcrPanel(this);
    ocrPanel->setTheme(theme);
    ocrPanel->hide();
    connect(ocrPanel, &OcrPanel::selectionChanged, this, [this] {
        setOcrRanges(ocrPanel->selectedRanges(), false, false);
        ocrSelectionFromPanel = true;
        refresh();
    });
    connect(ocrPanel, &OcrPanel::hoveredRow, this, [this](int row) {
        if (row == ocrHoverRow)
            return;
        ocrHoverRow = row;
        refresh();
    });
    connect(ocrPanel, &OcrPanel::copyRequested, this, &CaptureOverlay::copyOcrText);
    connect(ocrPanel, &OcrPanel::closeRequested, this, &CaptureOverlay::exitOcr);
}

// A new image (a reused overlay, a history record): nothing of the old one's
// recognition may show on it, and a result still due for it is dropped.
void CaptureOverlay::resetOcrState()
{
    ++ocrGeneration;
    ocrBusy = false;
    exitOcr();
}

void CaptureOverlay::runOcr()
{
    if (ocrBusy)
        return;
    if (!(selection.width() > 10 && selection.height() > 10)) {
        showHint(tr("请先拖拽选定识别区域"));
        return;
    }
    if (!ocr::PpOcrEngine::isAvailable()) {
        showHint(tr("本版本不含文字识别组件"));
        return;
    }
    putToolAway();
    layoutToolbars();
    showHint(tr("正在识别..."));

    const QImage image = ExportService::renderSelection(frozen, selection, nullptr);
    const double scale = (selection.width() > 0 && !image.isNull()) ? image.width() / selection.width() : 1.0;
    ocrBusy = true;
    const QRectF asked = selection;
    const quint64 generation = ocrGeneration;
    ocr::OcrService::instance()->recognize(
        image, this, [this, asked, scale, generation](const ocr::OcrResult& result) {
            if (generation != ocrGeneration)
                return; // asked for on an image that is no longer shown
            ocrBusy = false;
            if (!result.ok) {
                qCWarning(lcOverlayOcr).noquote() << "OCR failed:" << result.error;
                showHint(tr("文字识别失败，请重试"));
                return;
            }
            if (selection != asked)
                return;
            showOcrResult(result, scale);
        });
}

void CaptureOverlay::showOcrResult(const ocr::OcrResult& result, double scale)
{
    if (!hasArea(selection) || !(scale > 0))
        return;
    // Lines reach at most the padding beyond the selection; a box wholly
    // outside it (which a sound engine never gives) is no line.
    const QRectF bounds = selection.adjusted(-2, -1, 2, 1);
    QList<OcrTextSelection::Line> lines;
    QList<QString> texts;
    for (const ocr::OcrLine& line : result.lines) {
        if (line.text.trimmed().isEmpty())
            continue;
        const QRect& box = line.box;
        const QRectF rect = QRectF(selection.x() + box.left() / scale - 2,
            selection.y() + box.top() / scale - 1, box.width() / scale + 4, box.height() / scale + 2)
                                .intersected(bounds);
        if (!hasArea(rect))
            continue;
        lines.append({ rect, line.text });
        texts.append(line.text);
    }
    if (lines.isEmpty()) {
        showHint(tr("未识别到文字，请重试"));
        return;
    }
    hint.clear();
    hintTimer->stop();
    ocrText.setLines(lines, font());
    ocrHoverRow = -1;
    ocrSelectionFromPanel = false;
    ocrPressed = false;
    ocrActive = true;
    ocrPanel->setLines(texts);
    layoutToolbars();
    updateCursor(ocrLastPos);
    refresh();
}

void CaptureOverlay::exitOcr()
{
    if (!ocrActive && ocrText.lines().isEmpty())
        return;
    ocrActive = false;
    ocrText.clear();
    ocrSelectionFromPanel = false;
    ocrHoverRow = -1;
    ocrPressed = false;
    ocrPanel->hide();
    ocrPanel->setLines({});
    updateCursor(ocrLastPos);
    refresh();
}

QRectF CaptureOverlay::ocrLineRect(int row) const
{
    const QList<OcrTextSelection::Line>& lines = ocrText.lines();
    return row >= 0 && row < lines.size() ? lines[row].rect : QRectF();
}

QString CaptureOverlay::ocrLineText(int row) const
{
    const QList<OcrTextSelection::Line>& lines = ocrText.lines();
    return row >= 0 && row < lines.size() ? lines[row].text : QString();
}

double CaptureOverlay::ocrCharEdge(int row, int index) const
{
    const QList<qreal> edges = ocrText.charEdges(row);
    return index >= 0 && index < edges.size() ? edges[index] : 0.0;
}

// A press in OCR mode: on a handle it leaves the mode and goes on as an
// ordinary press (resizing); inside the selection it starts a text gesture.
bool CaptureOverlay::ocrPress(const QPointF& pos, Qt::KeyboardModifiers modifiers)
{
    const int zone = SelectionGeometry::interactionZone(pos.x(), pos.y(), selection);
    if (zone >= 0 && zone < SelectionGeometry::kHandleCount) {
        exitOcr();
        return false;
    }
    if (!selection.contains(pos))
        return false;
    ocrPressed = true;
    ocrLastPos = pos;
    const bool additive = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier);
    ocrText.press(pos, additive);
    return true;
}

void CaptureOverlay::ocrMouseMove(const QPointF& pos)
{
    ocrLastPos = pos;
    if (!ocrPressed) {
        if (ocrHoverRow != -1) {
            ocrHoverRow = -1;
            refresh();
        }
        return;
    }
    if (ocrText.move(pos))
        setOcrRanges(ocrText.ranges(), true, false);
}

void CaptureOverlay::ocrMouseRelease()
{
    ocrPressed = false;
    const bool click = !ocrText.isDragged();
    ocrText.release();
    // A click selects or toggles the line under it (or clears the
    // selection); the panel shows the result, scrolled to it. A drag has
    // kept the panel in step while it moved.
    if (click)
        setOcrRanges(ocrText.ranges(), true, true);
    refresh();
}

void CaptureOverlay::setOcrRanges(const OcrTextSelection::Ranges& ranges, bool syncPanel, bool reveal)
{
    ocrSelectionFromPanel = false;
    ocrText.setRanges(ranges);
    if (syncPanel)
        ocrPanel->setSelectedRanges(ranges, reveal);
    refresh();
}

OcrTextSelection::Ranges CaptureOverlay::fullLines(const QList<int>& rows) const
{
    OcrTextSelection::Ranges out;
    const QList<OcrTextSelection::Line>& lines = ocrText.lines();
    for (int row : rows) {
        if (row >= 0 && row < lines.size())
            out.insert(row, { 0, int(lines[row].text.size()) });
    }
    return out;
}

void CaptureOverlay::applyOcrSelection(const QList<int>& rows, bool reveal)
{
    setOcrRanges(fullLines(rows), true, reveal);
}

void CaptureOverlay::copyOcrText()
{
    if (!ocrActive || ocrText.lines().isEmpty())
        return;
    const bool selected = !ocrText.ranges().isEmpty();
    QStringList pieces;
    if (!selected) {
        for (const OcrTextSelection::Line& line : ocrText.lines())
            pieces.append(line.text);
    } else {
        const QList<OcrTextSelection::Line>& lines = ocrText.lines();
        for (auto it = ocrText.ranges().cbegin(); it != ocrText.ranges().cend(); ++it) {
            if (it.key() < 0 || it.key() >= lines.size())
                continue;
            const QString& text = lines[it.key()].text;
            const int start = std::clamp(it->first, 0, int(text.size()));
            const int end = std::clamp(it->second, start, int(text.size()));
            pieces.append(text.mid(start, end - start));
        }
    }
    setClipboardText(pieces.join(u'\n'));
    showHint(selected ? tr("已复制所选文字") : tr("已复制全部文字"));
}

bool CaptureOverlay::handleOcrKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        exitOcr();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        copyOcrText();
        return true;
    default:
        break;
    }
    const KeyCombo combo
        = KeyCombo::fromKeyEvent(event->key(), event->modifiers(), int(event->nativeVirtualKey()));
    if (combo.isEmpty())
        return false;
    if (firesFor(config.builtin.copySelection, combo)) {
        copyOcrText();
        return true;
    }
    if (firesFor(config.builtin.selectFullScreen, combo)) {
        QList<int> all;
        for (int row = 0; row < ocrText.lines().size(); ++row)
            all.append(row);
        applyOcrSelection(all, false);
        return true;
    }
    return false;
}

Qt::CursorShape CaptureOverlay::ocrCursorAt(const QPointF& p) const
{
    if (!selection.contains(p))
        return Qt::CrossCursor;
    return ocrText.lineAt(p) >= 0 ? Qt::IBeamCursor : Qt::ArrowCursor;
}

QMap<int, CaptureOverlay::OcrMark> CaptureOverlay::ocrMarks() const
{
    QMap<int, OcrMark> marks;
    if (!ocrActive)
        return marks;
    const QList<OcrTextSelection::Line>& lines = ocrText.lines();
    const OcrTextSelection::Ranges& ranges = ocrText.ranges();
    for (int row = 0; row < lines.size(); ++row) {
        OcrMark mark;
        mark.rect = lines[row].rect;
        const auto it = ranges.constFind(row);
        const bool selected = it != ranges.cend() && it->second > it->first;
        if (selected) {
            mark.start = it->first;
            mark.end = it->second;
            if (row == ocrHoverRow || ocrSelectionFromPanel)
                mark.outlineFill = 0;
        } else if (row == ocrHoverRow) {
            mark.outlineFill = kHoverFill;
        } else {
            continue;
        }
        marks.insert(row, mark);
    }
    return marks;
}

// Lines are drawn only where they show something: a selected range, or an
// outline for the panel's hover row and for a selection made in the panel.
void CaptureOverlay::drawOcrBoxes(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(selection.adjusted(-1, -1, 1, 1), Qt::ReplaceClip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = theme.accent;
    const QMap<int, OcrMark> marks = ocrMarks();
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        const OcrMark& mark = *it;
        if (mark.end > mark.start) {
            const QList<qreal> edges = ocrText.charEdges(it.key());
            const int n = int(edges.size());
            if (n > 0) {
                const qreal x0 = edges[std::clamp(mark.start, 0, n - 1)];
                const qreal x1 = edges[std::clamp(mark.end, 0, n - 1)];
                const qreal padLeft = mark.start == 0 ? 2 : 0;
                const qreal padRight = mark.end >= n - 1 ? 2 : 0;
                QColor fill = accent;
                fill.setAlphaF(float(kHighlightFill));
                painter.setPen(Qt::NoPen);
                painter.setBrush(fill);
                painter.drawRoundedRect(QRectF(QPointF(x0 - padLeft, mark.rect.top()),
                                            QPointF(x1 + padRight, mark.rect.bottom())),
                    2, 2);
            }
        }
        if (mark.outlineFill >= 0) {
            QColor fill = accent;
            fill.setAlphaF(float(mark.outlineFill));
            painter.setBrush(fill);
            painter.setPen(QPen(accent, kOutlinePen, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawRoundedRect(mark.rect, 3, 3);
        }
    }
    painter.restore();
}

// Only the lines whose marks differ from what the last paint showed.
QRegion CaptureOverlay::ocrDamage() const
{
    const QMap<int, OcrMark> now = ocrMarks();
    QRegion region;
    auto add = [&region](const OcrMark& mark) { region += mark.rect.toAlignedRect().adjusted(-3, -3, 3, 3); };
    for (auto it = ocrPaintedMarks.cbegin(); it != ocrPaintedMarks.cend(); ++it) {
        const auto other = now.constFind(it.key());
        if (other == now.cend() || !(*other == *it)) {
            add(*it);
            if (other != now.cend())
                add(*other);
        }
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!ocrPaintedMarks.contains(it.key()))
            add(*it);
    }
    return region;
}

// Beside the selection: right of it when the panel fits with 8 px to spare,
// else left of it, else against the right edge; its top follows the
// selection's, kept 8 px inside the overlay.
void CaptureOverlay::layoutOcrPanel()
{
    if (!ocrPanel)
        return;
    if (!ocrActive || !hasArea(selection)) {
        ocrPanel->hide();
        return;
    }
    const double w = width(), h = height();
    const QRectF& s = selection;
    // As tall as the text needs, up to the display's height: a low selection
    // of a long text still shows many lines at once.
    const int maxHeight = int(h - 16);
    const int panelHeight = ocrPanel->preferredHeight(maxHeight);
    double x = 0;
    if (w - 8 >= s.right() + 12 + kPanelWidth)
        x = s.right() + 12;
    else if (s.left() - 12 - kPanelWidth >= 8)
        x = s.left() - 12 - kPanelWidth;
    else
        x = std::max(w - 308, 8.0);
    double y = 0;
    if (s.top() < 8)
        y = 8;
    else if (h - panelHeight >= 17)
        y = std::min(s.top(), h - panelHeight - 8);
    else
        y = std::min(s.top(), 8.0);
    ocrPanel->setFixedHeight(panelHeight);
    ocrPanel->move(int(x), int(y));
    ocrPanel->show();
    ocrPanel->raise();
}

} // namespace kivrel::ui
