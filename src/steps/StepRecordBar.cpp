#include "steps/StepRecordBar.h"

#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/IconCache.h"
#include "ui/PanelPainters.h"
#include "ui/WindowShape.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

constexpr int kDragThreshold = 4;
constexpr double kRadius = 16;
// The normal card: its least width, where the count starts and the room
// kept between the count and the pause button.
constexpr int kNormalWidth = 332;
constexpr int kTextLeft = 38;
constexpr int kTextGap = 10;
// The pause button's left edge in widget coordinates lies this far left of
// the card's width (see relayout()).
constexpr int kPauseFromWidth = 155;
// The least room either side of a button's caption.
constexpr int kButtonPadding = 6;

QFont sizedFont(const QFont& base, int pixelSize, int weight)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

StepRecordBar::StepRecordBar(QWidget* parent)
    : QWidget(
        parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("stepRecordBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::NoFocus);
    opaque = !dialogs::translucentWindowsAvailable();
    flashTimer.setSingleShot(true);
    flashTimer.setInterval(260);
    connect(&flashTimer, &QTimer::timeout, this, [this] {
        flash = false;
        update();
    });
    applySize();
}

StepRecordBar::~StepRecordBar() = default;

QSize StepRecordBar::contentSize() const
{
    return confirming ? QSize(380, 116) : QSize(normalWidth(), 52);
}

QFont StepRecordBar::countFont() const
{
    return sizedFont(font(), 15, 700);
}

QFont StepRecordBar::questionFont() const
{
    return sizedFont(font(), 15, 500);
}

QString StepRecordBar::shownQuestion() const
{
    // On two lines at most, in the card's 50 px above its buttons; a text
    // that needs more stays one line, too wide for the card.
    const QString question = tr("丢弃已记录的 %1 个步骤？无法恢复。").arg(stepCount);
    const QString lines = wrappedLines(questionFont(), question, contentSize().width() - 24, 2);
    return lines.isEmpty() ? question : lines;
}

QString StepRecordBar::countText() const
{
    return countTextFor(stepCount, paused);
}

QString StepRecordBar::countTextFor(int count, bool pausedLook) const
{
    return pausedLook ? tr("已暂停 · %1 步").arg(count) : tr("已记录 %1 步").arg(count);
}

int StepRecordBar::normalWidth() const
{
    // Wide enough for the count in either look, up to two digits without
    // growing at every step, left of the pause button in every language.
    const QFontMetrics metrics(countFont());
    const int count = std::max(stepCount, 99);
    const int text = std::max(metrics.horizontalAdvance(countTextFor(count, false)),
        metrics.horizontalAdvance(countTextFor(count, true)));
    return std::max(kNormalWidth, kMargin + kTextLeft + text + kTextGap + kPauseFromWidth);
}

QRect StepRecordBar::countTextRect() const
{
    const int w = contentSize().width();
    const int left = kMargin + kTextLeft;
    const int right = w - kPauseFromWidth - kTextGap;
    const int top = scopeText.isEmpty() ? 0 : 7;
    const int height = scopeText.isEmpty() ? contentSize().height() : 20;
    return QRect(left, kMargin + top, right - left, height);
}

QList<ShownText> StepRecordBar::shownTexts() const
{
    const auto centred = [this](Element element, const QString& text, const QFont& font) {
        const QRect area = elementRect(element);
        return ShownText { text, font, double(area.width() - 2 * kButtonPadding),
            QStringLiteral("button %1").arg(element),
            area.left() + (area.width() - QFontMetricsF(font).horizontalAdvance(text)) / 2 };
    };
    if (confirming)
        return { { shownQuestion(), questionFont(), double(contentSize().width() - 24),
                     QStringLiteral("question") },
            centred(CancelDiscard, tr("取消"), sizedFont(font(), 14, 400)),
            centred(ConfirmDiscard, tr("丢弃"), sizedFont(font(), 14, 500)) };
    const QRect count = countTextRect();
    QList<ShownText> texts { { countText(), countFont(), double(count.width()), QStringLiteral("count"),
        double(count.left()) } };
    if (!scopeText.isEmpty())
        texts.append({ scopeText, sizedFont(font(), 11, 400), double(count.width()), QStringLiteral("scope"),
            double(count.left()) });
    texts.append(centred(FinishButton, tr("完成"), sizedFont(font(), 14, 500)));
    return texts;
}

QRect StepRecordBar::contentGlobalRect() const
{
    return QRect(mapToGlobal(QPoint(kMargin, kMargin)), contentSize());
}

QRect StepRecordBar::elementRect(Element element) const
{
    for (const HitArea& hit : hits) {
        if (hit.element == element)
            return hit.rect;
    }
    return {};
}

int StepRecordBar::hitAt(const QPoint& point) const
{
    for (int i = 0; i < hits.size(); ++i) {
        if (hits[i].rect.contains(point))
            return i;
    }
    return -1;
}

void StepRecordBar::setStepCount(int count)
{
    if (count == stepCount)
        return;
    const bool grew = count > stepCount;
    stepCount = count;
    if (grew) {
        flash = true;
        flashTimer.start();
    }
    if (contentSize() + QSize(2 * kMargin, 2 * kMargin) != size())
        applySize();
    update();
}

void StepRecordBar::setPaused(bool on)
{
    paused = on;
    if (contentSize() + QSize(2 * kMargin, 2 * kMargin) != size())
        applySize();
    update();
}

void StepRecordBar::setIgnoredCount(int count)
{
    ignoredCount = count;
    setToolTip(count >= 1 ? tr("已忽略 %1 次点击（拖拽 / 所选应用之外 / 暂停期间）").arg(count) : QString());
}

void StepRecordBar::setScopeText(const QString& text)
{
    scopeText = text;
    update();
}

void StepRecordBar::showDiscardConfirm()
{
    if (confirming)
        return;
    confirming = true;
    applySize();
}

void StepRecordBar::activate(Element element)
{
    switch (element) {
    case PauseButton:
        Q_EMIT pauseToggled();
        break;
    case FinishButton:
        Q_EMIT finishRequested();
        break;
    case DiscardButton:
        showDiscardConfirm();
        break;
    case ConfirmDiscard:
        confirming = false;
        applySize();
        Q_EMIT discardConfirmed();
        break;
    case CancelDiscard:
        confirming = false;
        applySize();
        break;
    }
}

void StepRecordBar::applySize()
{
    const QSize wanted = contentSize() + QSize(2 * kMargin, 2 * kMargin);
    if (size() != wanted) {
        const QPoint at = pos();
        const int oldWidth = width();
        setFixedSize(wanted);
        if (isVisible())
            move(at.x() + (oldWidth - wanted.width()) / 2, at.y());
    }
    relayout();
    fitWindowShape(this, QRectF(QPointF(kMargin, kMargin), QSizeF(contentSize())), kRadius);
    update();
}

void StepRecordBar::relayout()
{
    hits.clear();
    const int w = contentSize().width();
    if (confirming) {
        // As wide as their captions need in the language shown.
        const int h = contentSize().height();
        const auto wide = [](const QFont& font, const QString& text, int least) {
            return std::max(
                least, int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1 + 2 * kButtonPadding);
        };
        const int confirm = wide(sizedFont(font(), 14, 500), tr("丢弃"), 92);
        const int cancel = wide(sizedFont(font(), 14, 400), tr("取消"), 76);
        hits.append({ ConfirmDiscard, QRect(QPoint(w + 1 - confirm, h - 37), QPoint(w, h)) });
        hits.append({ CancelDiscard,
            QRect(QPoint(w + 1 - confirm - 12 - cancel, h - 37), QPoint(w - confirm - 12, h)) });
    } else {
        hits.append({ DiscardButton, QRect(QPoint(w - 31, 25), QPoint(w + 4, 60)) });
        hits.append({ FinishButton, QRect(QPoint(w - 113, 25), QPoint(w - 38, 60)) });
        hits.append({ PauseButton, QRect(QPoint(w - kPauseFromWidth, 25), QPoint(w - 120, 60)) });
    }
    if (hoverIndex >= hits.size())
        hoverIndex = -1;
}

void StepRecordBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressIndex = hitAt(event->position().toPoint());
        pressGlobal = event->globalPosition().toPoint();
        dragging = false;
        manualMove = false;
    }
    event->accept();
}

void StepRecordBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if ((event->buttons() & Qt::LeftButton) && !dragging) {
        if ((global - pressGlobal).manhattanLength() >= kDragThreshold) {
            dragging = true;
            pressIndex = -1;
            QWindow* handle = windowHandle();
            if (!handle || !handle->startSystemMove()) {
                manualMove = true;
                moveOffset = pressGlobal - pos();
                move(global - moveOffset);
            }
        }
        return;
    }
    if ((event->buttons() & Qt::LeftButton) && manualMove) {
        move(global - moveOffset);
        return;
    }
    const int index = hitAt(event->position().toPoint());
    if (index != hoverIndex) {
        hoverIndex = index;
        setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void StepRecordBar::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = hitAt(event->position().toPoint());
    if (index >= 0 && !dragging && index == pressIndex)
        activate(hits[index].element);
    pressIndex = -1;
    dragging = false;
    manualMove = false;
    event->accept();
}

void StepRecordBar::leaveEvent(QEvent* event)
{
    hoverIndex = -1;
    update();
    QWidget::leaveEvent(event);
}

void StepRecordBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF card(kMargin, kMargin, contentSize().width(), contentSize().height());
    if (!opaque)
        paintSoftShadow(painter, card, kRadius, 12, 3, QColor(0, 0, 0, 66));
    if (confirming)
        paintConfirm(painter, card);
    else
        paintNormal(painter, card);
}

void StepRecordBar::paintConfirm(QPainter& painter, const QRectF& card)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(card, kRadius, kRadius);

    painter.setPen(Qt::white);
    painter.setFont(questionFont());
    painter.drawText(QRectF(card.x() + 12, card.y() + 14, card.width() - 24, 50),
        Qt::AlignCenter | Qt::TextWordWrap, shownQuestion());

    painter.setFont(sizedFont(font(), 14, 400));
    painter.setPen(QColor(0xB3, 0xB3, 0xB3));
    const QRect cancel = elementRect(CancelDiscard);
    painter.drawText(cancel, Qt::AlignCenter, tr("取消"));

    paintTextButton(painter, ConfirmDiscard, QColor(0xFF, 0x3B, 0x30), 112, 10, tr("丢弃"));
}

void StepRecordBar::paintTextButton(
    QPainter& painter, Element element, QColor fill, int hoverLighter, double radius, const QString& text)
{
    const QRect area = elementRect(element);
    if (hoverIndex >= 0 && hits[hoverIndex].element == element)
        fill = fill.lighter(hoverLighter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(area, radius, radius);
    painter.setPen(Qt::white);
    painter.setFont(sizedFont(font(), 14, 500));
    painter.drawText(area, Qt::AlignCenter, text);
}

void StepRecordBar::paintNormal(QPainter& painter, const QRectF& card)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(28, 28, 30, opaque ? 255 : 240));
    painter.drawRoundedRect(card, kRadius, kRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    const double h = card.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(paused ? QColor(255, 255, 255, 90) : QColor(0xFF, 0x45, 0x3A));
    painter.drawEllipse(QPointF(card.x() + 22, card.y() + h / 2), 5.5, 5.5);

    QColor countColour = Qt::white;
    if (flash)
        countColour = QColor(0x64, 0xB5, 0xFF);
    else if (paused)
        countColour = QColor(255, 255, 255, 140);
    painter.setPen(countColour);
    painter.setFont(countFont());
    const QRect countRect = countTextRect();
    painter.drawText(countRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(countFont()).elidedText(countText(), Qt::ElideRight, countRect.width()));

    if (!scopeText.isEmpty()) {
        const QFont small = sizedFont(font(), 11, 400);
        painter.setFont(small);
        painter.setPen(QColor(255, 255, 255, 130));
        const QString elided = QFontMetrics(small).elidedText(scopeText, Qt::ElideRight, countRect.width());
        painter.drawText(QRectF(countRect.left(), card.y() + 27, countRect.width(), 16),
            Qt::AlignLeft | Qt::AlignVCenter, elided);
    }

    const auto hovered
        = [this](Element element) { return hoverIndex >= 0 && hits[hoverIndex].element == element; };
    const auto iconButton = [&](Element element, const QString& glyph) {
        const QRect area = elementRect(element);
        if (hovered(element)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 30));
            painter.drawEllipse(area);
        }
        const QPoint centre((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
        cachedIcon(IconRef { glyph }, Qt::white, 18)
            .paint(&painter, QRect(centre - QPoint(9, 9), QSize(18, 18)));
    };
    iconButton(PauseButton, paused ? QStringLiteral("play") : QStringLiteral("pause"));
    iconButton(DiscardButton, QStringLiteral("trash"));

    paintTextButton(painter, FinishButton, QColor(0x00, 0x7D, 0xFF), 110, 12, tr("完成"));
}

} // namespace kivrel::ui
