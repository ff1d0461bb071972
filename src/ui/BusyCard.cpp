#include "ui/BusyCard.h"

#include "ui/PanelPainters.h"
#include "ui/WindowShape.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kivrel::ui {

namespace {

constexpr int kMargin = 4;
const QColor kBlue(0x00, 0x7D, 0xFF);
const QColor kGreen(0x34, 0xC7, 0x59);
const QColor kRed(0xFF, 0x45, 0x3A);
constexpr int kDoneHideMs = 9000;
constexpr int kFailedHideMs = 12000;
constexpr int kNoticeHideMs = 4000;
constexpr int kCopiedHideMs = 700;
constexpr int kLeaveDoneHideMs = 3000;
constexpr int kLeaveFailedHideMs = 4000;

QColor faded(QColor colour, double alpha)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

QFont sized(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont f = base;
    f.setPixelSize(pixels);
    f.setWeight(weight);
    return f;
}

} // namespace

BusyCard::BusyCard(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFixedSize(248, 92);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    m_copyHideTimer.setSingleShot(true);
    connect(&m_copyHideTimer, &QTimer::timeout, this, &QWidget::hide);
    m_spinTimer.setInterval(16);
    connect(&m_spinTimer, &QTimer::timeout, this, [this] {
        m_spinAngle = (m_spinAngle + 9) % 360;
        update();
    });
}

BusyCard::~BusyCard() = default;

BusyCard::Look BusyCard::look() const
{
    if (m_failed)
        return Look::Failed;
    if (m_done && m_notice)
        return Look::Notice;
    return m_done ? Look::Done : Look::Progress;
}

QFont BusyCard::detailFont() const
{
    return sized(font(), 12);
}

int BusyCard::reasonHeight() const
{
    const QFontMetrics fm(detailFont());
    const int h = fm.boundingRect(QRect(0, 0, 154, INT_MAX / 2), Qt::TextWordWrap, m_detail).height();
    return std::min(h, 5 * fm.lineSpacing());
}

int BusyCard::noticeDetailHeight() const
{
    const QFontMetrics fm(detailFont());
    const int h = fm.boundingRect(QRect(0, 0, 294, INT_MAX / 2), Qt::TextWrapAnywhere, m_detail).height();
    return std::min(h, 8 * fm.lineSpacing());
}

int BusyCard::cardWidth() const
{
    return m_done && m_notice ? 380 : 240;
}

int BusyCard::cardHeight() const
{
    if (m_failed)
        return std::max(26, reasonHeight()) + 58;
    if (!m_done)
        return m_cancellable ? 110 : 84;
    if (m_notice)
        return std::max(26, noticeDetailHeight()) + 58;
    return 112;
}

QRect BusyCard::cardRect() const
{
    return { kMargin, kMargin, cardWidth(), cardHeight() };
}

QRectF BusyCard::copyButtonRect() const
{
    const double w = cardWidth();
    const double copy = m_settingsVisible ? (w - 40) * 0.56 - 4 : w - 40;
    return { 24, double(cardHeight() - 46), copy, 30 };
}

QRectF BusyCard::settingsButtonRect() const
{
    const double w = cardWidth();
    const double x = copyButtonRect().width() + 32;
    return { x, double(cardHeight() - 46), (w - 16) - x, 30 };
}

QRect BusyCard::closeButtonRect() const
{
    return { cardWidth() - 26, 12, 22, 22 };
}

QRect BusyCard::cancelRect() const
{
    return { kMargin, cardHeight() - 26, cardWidth(), 26 };
}

int BusyCard::hideInMs() const
{
    if (m_copyHideTimer.isActive())
        return m_copyHideTimer.remainingTime();
    return m_hideTimer.isActive() ? m_hideTimer.remainingTime() : -1;
}

void BusyCard::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void BusyCard::setText(const QString& text)
{
    m_text = text;
    update();
}

void BusyCard::setProgress(double progress)
{
    m_progress = progress;
    update();
}

void BusyCard::setCancellable(bool cancellable)
{
    if (cancellable == m_cancellable)
        return;
    m_cancellable = cancellable;
    applySize();
}

void BusyCard::setSettingsVisible(bool visible)
{
    if (visible == m_settingsVisible)
        return;
    m_settingsVisible = visible;
    update();
}

void BusyCard::startHide(int ms)
{
    m_hideTimer.start(std::max(0, int(std::lround(ms * m_delayScale))));
}

void BusyCard::finish(const QString& title, const QString& detail, int hideMs)
{
    m_text = title;
    m_detail = detail;
    m_hoverCopy = false;
    m_hoverSettings = false;
    m_copied = false;
    m_copyHideTimer.stop();
    m_spinTimer.stop();
    applySize();
    startHide(hideMs);
}

void BusyCard::showDone(const QString& title, const QString& detail)
{
    // A success after a failure must never keep the failed (red) look.
    m_failed = false;
    m_done = true;
    finish(title, detail, kDoneHideMs);
}

void BusyCard::showNotice(const QString& title, const QString& detail)
{
    m_failed = false;
    m_notice = true;
    m_done = true;
    finish(title, detail, kNoticeHideMs);
}

void BusyCard::showFailed(const QString& title, const QString& detail)
{
    m_done = false;
    m_failed = true;
    finish(title, detail, kFailedHideMs);
}

void BusyCard::clearDone()
{
    m_notice = false;
    if (!finished())
        return;
    m_done = false;
    m_failed = false;
    m_hideTimer.stop();
    m_copyHideTimer.stop();
    m_detail.clear();
    if (isVisible())
        m_spinTimer.start();
    applySize();
}

void BusyCard::applySize()
{
    setFixedSize(cardWidth() + 2 * kMargin, cardHeight() + 2 * kMargin);
    const bool pointing = look() != Look::Progress || m_cancellable;
    setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void BusyCard::centerOn(const QRect& r)
{
    move((r.left() + r.right()) / 2 - width() / 2, (r.top() + r.bottom()) / 2 - height() / 2);
}

void BusyCard::moveToTopRight(const QRect& r, int margin)
{
    move(r.right() - (width() - 1) - margin, r.top() + margin);
}

void BusyCard::mousePressEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    const bool left = event->button() == Qt::LeftButton;
    switch (look()) {
    case Look::Failed:
    case Look::Notice:
        if (left)
            hide();
        return;
    case Look::Done:
        if (!left)
            return;
        if (closeButtonRect().contains(pos.toPoint())) {
            hide();
        } else if (m_settingsVisible && settingsButtonRect().contains(pos)) {
            Q_EMIT settingsRequested();
            hide();
        } else if (copyButtonRect().contains(pos)) {
            Q_EMIT copyRequested();
            m_copied = true;
            m_hideTimer.stop();
            update();
            m_copyHideTimer.start(std::max(0, int(std::lround(kCopiedHideMs * m_delayScale))));
        }
        return;
    case Look::Progress:
        if (left && m_cancellable && cancelRect().contains(pos.toPoint())) {
            Q_EMIT cancelRequested();
            return;
        }
        QWidget::mousePressEvent(event);
        return;
    }
}

void BusyCard::mouseMoveEvent(QMouseEvent* event)
{
    const Look current = look();
    if (current == Look::Done || current == Look::Notice) {
        const QPointF pos = event->position();
        const bool copy = copyButtonRect().contains(pos);
        const bool settings = m_settingsVisible && settingsButtonRect().contains(pos);
        if (copy != m_hoverCopy || settings != m_hoverSettings) {
            m_hoverCopy = copy;
            m_hoverSettings = settings;
            update();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void BusyCard::enterEvent(QEnterEvent*)
{
    if (finished())
        m_hideTimer.stop();
}

void BusyCard::leaveEvent(QEvent*)
{
    m_hoverCopy = false;
    m_hoverSettings = false;
    // After a copy click the card is already on its short way out.
    if (!m_copied) {
        if (look() == Look::Failed)
            startHide(kLeaveFailedHideMs);
        else if (m_done)
            startHide(kLeaveDoneHideMs);
    }
    update();
}

void BusyCard::resizeEvent(QResizeEvent* event)
{
    fitWindowShape(this, cardRect(), 12);
    QWidget::resizeEvent(event);
}

void BusyCard::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible || !isWindow())
        return;
    // A window manager lets a hidden window go in its own time. Mapped again
    // before it has (a client should wait, Qt does not), the window is handed
    // back to the root and framed a second time, and a click on the card in
    // between is lost; a new share often shows the card again soon after it
    // closed. So the next show gets a new window. Given up on a later turn:
    // a hide may come from the card's own mouse handler, inside the window's
    // event delivery.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isVisible() && testAttribute(Qt::WA_WState_Created))
                destroy();
        },
        Qt::QueuedConnection);
}

void BusyCard::showEvent(QShowEvent* event)
{
    if (look() == Look::Progress)
        m_spinTimer.start();
    QWidget::showEvent(event);
}

void BusyCard::hideEvent(QHideEvent* event)
{
    m_spinTimer.stop();
    QWidget::hideEvent(event);
}

void BusyCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF card = cardRect();
    paintPanelBackground(p, card, m_theme);
    switch (look()) {
    case Look::Progress:
        paintProgress(p, card);
        break;
    case Look::Failed:
        paintFailed(p, card);
        break;
    case Look::Done:
        paintDone(p, card, false);
        break;
    case Look::Notice:
        paintDone(p, card, true);
        break;
    }
}

void BusyCard::paintProgress(QPainter& p, const QRectF& card)
{
    const double w = card.width();
    const QFont caption = sized(font(), 14, QFont::Medium);
    const double t = QFontMetricsF(caption).horizontalAdvance(m_text);
    const double gx = (w - (t + 28)) / 2;
    p.save();
    p.translate(card.topLeft());
    const QRectF ring(gx + 1.5, 17 + 1.5, 15, 15);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_theme.trackFill, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(ring);
    p.setPen(QPen(kBlue, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, -m_spinAngle * 16, 100 * 16);
    p.setFont(caption);
    p.setPen(m_theme.cardText);
    p.drawText(QRectF(gx + 28, 14, t + 4, 24), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    if (m_progress >= 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_theme.trackFill);
        p.drawRoundedRect(QRectF(24, 52, w - 48, 6), 3, 3);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(24, 52, (w - 48) * std::clamp(m_progress, 0.0, 1.0), 6), 3, 3);
    }
    p.restore();
    if (m_cancellable) {
        p.setFont(sized(font(), 12));
        p.setPen(faded(m_theme.cardText, 0.6));
        p.drawText(cancelRect(), Qt::AlignCenter, tr("取消"));
    }
}

void BusyCard::paintFailed(QPainter& p, const QRectF& card)
{
    const double w = card.width();
    p.save();
    p.translate(card.topLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QRectF(20, 16, 34, 34));
    p.setPen(QPen(Qt::white, 2.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(37, 25), QPointF(37, 36));
    p.drawPoint(QPointF(37, 41.5));
    p.setFont(sized(font(), 14, QFont::Medium));
    p.setPen(m_theme.cardText);
    p.drawText(QRectF(66, 16, w - 102, 20), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    p.setFont(detailFont());
    p.setPen(faded(m_theme.cardText, 0.7));
    p.drawText(QRectF(66, 40, w - 82, reasonHeight() + 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        m_detail);
    p.restore();
    paintClose(p);
}

void BusyCard::paintDone(QPainter& p, const QRectF& card, bool notice)
{
    const double w = card.width();
    p.save();
    p.translate(card.topLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(20, 18, 34, 34));
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF check[] = { { 29.5, 35.5 }, { 35, 41 }, { 45, 29.5 } };
    p.drawPolyline(check, 3);
    p.setFont(sized(font(), 14, QFont::Medium));
    p.setPen(m_theme.cardText);
    p.drawText(QRectF(66, 16, w - 102, 20), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    const QFont detail = detailFont();
    p.setFont(detail);
    p.setPen(faded(m_theme.cardText, 0.6));
    if (notice) {
        p.drawText(QRectF(66, 40, w - 86, noticeDetailHeight() + 2),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, m_detail);
        p.restore();
        return;
    }
    const QString elided = QFontMetrics(detail).elidedText(m_detail, Qt::ElideMiddle, int(w - 86));
    p.drawText(QRectF(66, 36, w - 86, 18), Qt::AlignLeft | Qt::AlignVCenter, elided);
    p.restore();

    const QFont button = sized(font(), 13, QFont::Medium);
    p.setFont(button);
    QColor copyFill = m_copied ? kGreen : kBlue;
    if (m_hoverCopy)
        copyFill = copyFill.lighter(112);
    p.setPen(Qt::NoPen);
    p.setBrush(copyFill);
    const QRectF copy = copyButtonRect();
    p.drawRoundedRect(copy, 8, 8);
    p.setPen(Qt::white);
    p.drawText(copy, Qt::AlignCenter, m_copied ? tr("已复制") : tr("复制链接"));
    if (m_settingsVisible) {
        const QRectF settings = settingsButtonRect().adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_hoverSettings) {
            p.setPen(QPen(kBlue, 1));
            p.setBrush(QColor(0x00, 0x7D, 0xFF, 24));
        } else {
            p.setPen(QPen(m_theme.trackFill, 1));
            p.setBrush(Qt::NoBrush);
        }
        p.drawRoundedRect(settings, 8, 8);
        p.setPen(m_theme.cardText);
        p.drawText(settings, Qt::AlignCenter, tr("设置密码"));
    }
    paintClose(p);
}

void BusyCard::paintClose(QPainter& p)
{
    const double x = cardWidth() - 26;
    p.setPen(QPen(faded(m_theme.cardText, 0.45), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 7, 19), QPointF(x + 15, 27));
    p.drawLine(QPointF(x + 15, 19), QPointF(x + 7, 27));
}

} // namespace kivrel::ui
