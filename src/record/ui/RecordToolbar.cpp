#include "record/ui/RecordToolbar.h"

#include "ui/PanelPainters.h"
#include "ui/WindowShape.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {
namespace {

using Element = RecordToolbar::Element;

const QColor kBrandBlue(0x00, 0x7D, 0xFF);
const QColor kRecordRed(0xFF, 0x45, 0x3A);
const QColor kAlertRed(0xFF, 0x3B, 0x30);
const QColor kRestartOrange(0xFF, 0x95, 0x00);
const QColor kBarFill(28, 28, 30, 240);
const QColor kBarOutline(255, 255, 255, 26);
const QColor kLevelFill(255, 255, 255, 56);
const QColor kRoundHover(255, 255, 255, 30);
const QColor kDimWhite(255, 255, 255, 115);

// A muted microphone: struck through on a red tint.
const QColor kMutedFill(255, 69, 58, 56);

constexpr int kMargin = 4;
// The least room either side of a button's caption.
constexpr int kCaptionPadding = 6;
// The kind button is a square as long as its caption is short.
constexpr int kKindPadding = 5;

void paintMicSlash(QPainter& p, const QPointF& c, const QColor& colour)
{
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - 8, c.y() + 8), QPointF(c.x() + 8, c.y() - 8));
}

} // namespace

RecordToolbar::RecordToolbar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("recordToolbar"));
    record::makeFloatingWindow(this, false);
    // The toolbar is never the active window: its tips show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips, true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    applySize();
}

void RecordToolbar::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void RecordToolbar::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    const bool dismissed = !running() && !m_confirmText.isEmpty();
    if (!running()) {
        m_collapsed = false;
        m_confirmText.clear();
    }
    applySize();
    if (dismissed)
        Q_EMIT confirmDismissed();
}

void RecordToolbar::setElapsedMs(long long elapsedMs)
{
    m_elapsedMs = elapsedMs;
    update();
}

void RecordToolbar::setMicrophone(bool on)
{
    m_microphone = on;
    update();
}

void RecordToolbar::setSystemAudio(bool on)
{
    m_systemAudio = on;
    update();
}

void RecordToolbar::setKind(record::RecordKind kind)
{
    m_kind = kind;
    update();
}

void RecordToolbar::setQuick(bool quick)
{
    m_quick = quick;
    update();
}

void RecordToolbar::setMicLevel(double level)
{
    // NaN is no level at all.
    m_micLevel = std::isnan(level) ? 0.0 : std::clamp(level, 0.0, 1.0);
    if (running())
        update();
}

void RecordToolbar::setMicUsable(bool usable)
{
    m_micUsable = usable;
    update();
}

void RecordToolbar::setStopKeyText(const QString& text)
{
    m_stopKeyText = text;
}

QString RecordToolbar::toolTipFor(Element element) const
{
    switch (element) {
    case Element::Start:
        return tr("开始录制");
    case Element::Microphone:
        if (m_microphone)
            return tr("静音麦克风");
        return running() && !m_micUsable ? tr("本次录制没有麦克风") : tr("打开麦克风");
    case Element::SystemAudio:
        return tr("系统音频");
    case Element::Close:
        return tr("关闭");
    case Element::Collapse:
        return tr("收起");
    case Element::Expand:
        return tr("展开");
    case Element::Stop:
        return m_stopKeyText.isEmpty() ? tr("终止")
                                       : QStringLiteral("%1 (%2)").arg(tr("终止"), m_stopKeyText);
    case Element::Pause:
        return m_state == Recording ? tr("暂停") : tr("继续");
    case Element::Restart:
        return tr("重新开始");
    case Element::Delete:
        return tr("删除");
    case Element::Kind:
    case Element::Confirm:
    case Element::Cancel:
        break;
    }
    return {};
}

bool RecordToolbar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = hitAt(help->pos());
        const QString tip = index >= 0 ? toolTipFor(m_hits.at(index).element) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, m_hits.at(index).rect);
        return true;
    }
    return QWidget::event(event);
}

void RecordToolbar::setCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    applySize();
    Q_EMIT collapsedChanged(collapsed);
}

void RecordToolbar::showConfirm(const QString& kind)
{
    if (m_state != Recording && m_state != Paused)
        return;
    const bool wasOpen = !m_confirmText.isEmpty();
    m_confirmText = kind == m_confirmText ? QString() : kind;
    applySize();
    if (!wasOpen && !m_confirmText.isEmpty())
        Q_EMIT confirmOpened();
    else if (wasOpen && m_confirmText.isEmpty())
        Q_EMIT confirmDismissed();
}

void RecordToolbar::hideConfirm()
{
    if (m_confirmText.isEmpty())
        return;
    m_confirmText.clear();
    applySize();
    Q_EMIT confirmDismissed();
}

RecordToolbar::Mode RecordToolbar::mode() const
{
    if (!m_confirmText.isEmpty())
        return Mode::Confirmation;
    if (running())
        return m_collapsed ? Mode::Pill : Mode::Bar;
    return Mode::SetUp;
}

QSize RecordToolbar::contentSize() const
{
    switch (mode()) {
    case Mode::Confirmation:
        return { 380, 116 };
    case Mode::Pill:
        return { 86, 36 };
    case Mode::Bar:
        return { 380, 50 };
    case Mode::SetUp:
        break;
    }
    return { std::max(240, kindWidth() + 202), 140 };
}

int RecordToolbar::kindWidth() const
{
    const QFontMetricsF metrics(record::pixelFont(font(), 13, QFont::Medium));
    double widest = 0;
    for (const QString& text : { tr("快速"), tr("视频"), QStringLiteral("GIF") })
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return std::max(38, int(std::ceil(widest)) + 1 + 2 * kKindPadding);
}

int RecordToolbar::questionButtonWidth(const QString& text, int least) const
{
    // Measured in both weights the question's buttons use; a pixel more
    // than the advance, which elision would otherwise round away.
    double advance = 0;
    for (const int weight : { int(QFont::Normal), int(QFont::Medium) })
        advance
            = std::max(advance, QFontMetricsF(record::pixelFont(font(), 14, weight)).horizontalAdvance(text));
    return std::max(least, int(std::ceil(advance)) + 1 + 2 * kCaptionPadding);
}

QString RecordToolbar::questionButtonText() const
{
    if (m_confirmText == QLatin1String("stop"))
        return tr("终止");
    if (m_confirmText == QLatin1String("restart"))
        return tr("重新开始");
    return tr("删除");
}

QString RecordToolbar::clockTextFor(long long elapsedMs)
{
    const long long s = std::max(0LL, elapsedMs) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString RecordToolbar::clockText() const
{
    return clockTextFor(m_state == Starting ? 0 : m_elapsedMs);
}

void RecordToolbar::applySize()
{
    const QSize wanted = contentSize() + QSize(2 * kMargin, 2 * kMargin);
    if (wanted != size()) {
        const int oldWidth = width();
        const bool visible = isVisible();
        const QPoint oldPos = pos();
        setFixedSize(wanted);
        // Grow and shrink about the horizontal centre, top edge in place.
        if (visible)
            move(oldPos.x() + (oldWidth - wanted.width()) / 2, oldPos.y());
    }
    layoutHits();
    updateShape();
    update();
}

void RecordToolbar::layoutHits()
{
    m_hits.clear();
    switch (mode()) {
    case Mode::Confirmation: {
        // Right-aligned, as wide as their captions need.
        const int confirm = questionButtonWidth(questionButtonText(), 92);
        const int cancel = questionButtonWidth(tr("取消"), 76);
        m_hits = { { Element::Cancel, QRect(367 - confirm - 4 - cancel, 65, cancel, 38) },
            { Element::Confirm, QRect(367 - confirm, 65, confirm, 38) } };
        break;
    }
    case Mode::Pill:
        m_hits = { { Element::Expand, QRect(4, 4, 86, 36) } };
        break;
    case Mode::Bar:
        m_hits = { { Element::Stop, QRect(20, 8, 104, 40) }, { Element::Microphone, QRect(140, 8, 40, 40) },
            { Element::Pause, QRect(184, 8, 40, 40) }, { Element::Restart, QRect(228, 8, 40, 40) },
            { Element::Delete, QRect(272, 8, 40, 40) }, { Element::Collapse, QRect(328, 8, 40, 40) } };
        break;
    case Mode::SetUp: {
        const int kind = kindWidth();
        m_hits = { { Element::Start, QRect(12, 12, contentSize().width() - 16, 74) },
            { Element::Microphone, QRect(18, 94, 38, 38) }, { Element::SystemAudio, QRect(61, 94, 38, 38) },
            { Element::Kind, QRect(104, 94, kind, 38) }, { Element::Close, QRect(109 + kind, 94, 38, 38) },
            { Element::Collapse, QRect(152 + kind, 94, 38, 38) } };
        break;
    }
    }
    m_hover = -1;
}

void RecordToolbar::updateShape()
{
    double radius = 16;
    if (mode() == Mode::Pill)
        radius = 10;
    else if (mode() == Mode::SetUp)
        radius = 12;
    fitWindowShape(this, QRectF(QPointF(kMargin, kMargin), QSizeF(contentSize())), radius);
}

void RecordToolbar::activate(Element element)
{
    if (element != Element::Confirm && element != Element::Cancel)
        hideConfirm();
    switch (element) {
    case Element::Start:
        Q_EMIT startRequested();
        break;
    case Element::Microphone:
        Q_EMIT micToggled();
        break;
    case Element::SystemAudio:
        Q_EMIT systemAudioToggled();
        break;
    case Element::Kind:
        if (!m_quick)
            Q_EMIT kindToggled();
        break;
    case Element::Close:
        Q_EMIT closeRequested();
        break;
    case Element::Collapse:
        setCollapsed(true);
        break;
    case Element::Stop:
        showConfirm(QStringLiteral("stop"));
        break;
    case Element::Pause:
        if (m_state != Starting)
            Q_EMIT pauseToggled();
        break;
    case Element::Restart:
        showConfirm(QStringLiteral("restart"));
        break;
    case Element::Delete:
        showConfirm(QStringLiteral("delete"));
        break;
    case Element::Expand:
        setCollapsed(false);
        break;
    case Element::Confirm: {
        const QString pending = m_confirmText;
        if (!pending.isEmpty()) {
            m_confirmText.clear();
            applySize();
        }
        if (pending == QLatin1String("restart"))
            Q_EMIT restartConfirmed();
        else if (pending == QLatin1String("delete"))
            Q_EMIT deleteConfirmed();
        else if (pending == QLatin1String("stop"))
            Q_EMIT stopConfirmed();
        break;
    }
    case Element::Cancel:
        hideConfirm();
        break;
    }
    update();
}

bool RecordToolbar::hovered(Element element) const
{
    return m_hover >= 0 && m_hover < m_hits.size() && m_hits.at(m_hover).element == element;
}

QColor RecordToolbar::clockColour() const
{
    return m_state == Recording ? kRecordRed : kDimWhite;
}

void RecordToolbar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRect card(QPoint(kMargin, kMargin), contentSize());
    switch (mode()) {
    case Mode::Confirmation:
        paintConfirmation(p, card);
        break;
    case Mode::Pill:
        paintPill(p, card);
        break;
    case Mode::Bar:
        paintBar(p, card);
        break;
    case Mode::SetUp:
        paintSetUp(p, card);
        break;
    }
}

void RecordToolbar::paintConfirmation(QPainter& p, const QRect& card)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(card, 16, 16);
    const QColor accent = m_confirmText == QLatin1String("restart") ? kRestartOrange : kAlertRed;
    p.setPen(Qt::white);
    drawCaption(p, QStringLiteral("question"));
    p.setPen(QColor(179, 179, 179));
    drawCaption(p, QStringLiteral("cancel"));

    const QRect confirm = elementRect(Element::Confirm);
    p.setPen(Qt::NoPen);
    p.setBrush(hovered(Element::Confirm) ? accent.lighter(112) : accent);
    p.drawRoundedRect(confirm, 10, 10);
    p.setPen(Qt::white);
    drawCaption(p, QStringLiteral("confirm"));
}

QList<RecordToolbar::Caption> RecordToolbar::captions() const
{
    switch (mode()) {
    case Mode::Confirmation: {
        QString question;
        if (m_confirmText == QLatin1String("stop"))
            question = tr("结束录制并保存？");
        else if (m_confirmText == QLatin1String("restart"))
            question = tr("丢弃当前录制内容，重新开始？");
        else
            question = tr("删除本次录制？无法恢复。");
        const QRect questionRect(4, 18, 380, 50);
        const QRect cancel = elementRect(Element::Cancel);
        const QRect confirm = elementRect(Element::Confirm);
        return { { QStringLiteral("question"), question, record::pixelFont(font(), 15, QFont::Medium),
                     questionRect, questionRect.width() - 16, Qt::AlignCenter, true },
            { QStringLiteral("cancel"), tr("取消"), record::pixelFont(font(), 14), cancel,
                cancel.width() - 2 * kCaptionPadding },
            { QStringLiteral("confirm"), questionButtonText(), record::pixelFont(font(), 14, QFont::Medium),
                confirm, confirm.width() - 2 * kCaptionPadding } };
    }
    case Mode::Pill: {
        const QRect card(QPoint(kMargin, kMargin), contentSize());
        return { { QStringLiteral("clock"), clockText(), record::clockFont(font(), 14, QFont::Bold), card,
            card.width() } };
    }
    case Mode::Bar: {
        const QRect stop = elementRect(Element::Stop);
        const QRect clock(stop.left() + 26, stop.top(), stop.right() + 1 - (stop.left() + 26), stop.height());
        return { { QStringLiteral("clock"), clockText(), record::clockFont(font(), 15, QFont::Bold), clock,
            clock.width(), Qt::AlignLeft | Qt::AlignVCenter } };
    }
    case Mode::SetUp:
        break;
    }
    const QRect start = elementRect(Element::Start);
    const QRect kind = elementRect(Element::Kind);
    const bool gif = m_kind == record::RecordKind::Gif;
    return { { QStringLiteral("start"), tr("开始录制"), record::pixelFont(font(), 16, QFont::Medium),
                 QRect(start.left(), start.top() + 44, start.width(), 23), start.width() - 8,
                 Qt::AlignHCenter | Qt::AlignTop },
        { QStringLiteral("kind"),
            m_quick   ? tr("快速")
                : gif ? QStringLiteral("GIF")
                      : tr("视频"),
            record::pixelFont(font(), 13, QFont::Medium), kind, kind.width() - 2 * kKindPadding } };
}

void RecordToolbar::drawCaption(QPainter& p, const QString& part) const
{
    for (const Caption& caption : captions()) {
        if (caption.part != part)
            continue;
        p.setFont(caption.font);
        const QString lines
            = caption.wrap ? wrappedLines(caption.font, caption.text, caption.room, 2) : QString();
        const QRect box = caption.box.adjusted((caption.box.width() - caption.room) / 2, 0, 0, 0);
        if (!lines.isEmpty())
            p.drawText(QRect(box.topLeft(), QSize(caption.room, box.height())), int(caption.align), lines);
        else
            p.drawText(caption.box, int(caption.align),
                p.fontMetrics().elidedText(caption.text, Qt::ElideRight, caption.room));
    }
}

QList<ShownText> RecordToolbar::shownTexts() const
{
    QList<ShownText> texts;
    for (const Caption& caption : captions()) {
        // A text on two lines is measured by its lines; one that does not
        // fit in two, as one line.
        const QString lines
            = caption.wrap ? wrappedLines(caption.font, caption.text, caption.room, 2) : QString();
        if (!lines.isEmpty()) {
            texts.append({ lines, caption.font, double(caption.room), caption.part, -1 });
            continue;
        }
        const double need = QFontMetricsF(caption.font).horizontalAdvance(caption.text);
        const double left = caption.align & Qt::AlignLeft
            ? caption.box.left()
            : caption.box.left() + (caption.box.width() - need) / 2;
        texts.append({ caption.text, caption.font, double(caption.room), caption.part, left });
    }
    return texts;
}

void RecordToolbar::paintLevel(QPainter& p, const QPainterPath& clip, const QRect& area)
{
    if (!m_microphone || m_micLevel <= 0)
        return;
    p.save();
    p.setClipPath(clip);
    const double h = m_micLevel * area.height();
    p.fillRect(QRectF(area.left(), area.top() + area.height() - h, area.width(), h), kLevelFill);
    p.restore();
}

void RecordToolbar::paintPill(QPainter& p, const QRect& card)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(card), 10, 10);
    p.fillPath(path, kBarFill);
    paintLevel(p, path, card);
    p.setPen(QPen(kBarOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(clockColour());
    drawCaption(p, QStringLiteral("clock"));
}

void RecordToolbar::paintBar(QPainter& p, const QRect& card)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBarFill);
    p.drawRoundedRect(card, 16, 16);
    p.setPen(QPen(kBarOutline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);

    const QRect stop = elementRect(Element::Stop);
    const QColor clock = clockColour();
    const QColor square = m_state == Recording ? kRecordRed : QColor(255, 255, 255, 82);
    const int stopMid = (stop.top() + stop.bottom()) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(square);
    p.drawRoundedRect(QRectF(stop.left() + 6, stopMid - 6.5, 13, 13), 3.5, 3.5);
    p.setPen(clock);
    drawCaption(p, QStringLiteral("clock"));

    const QRect del = elementRect(Element::Delete);
    const int m = int(card.top() + card.height() / 2.0);
    p.setPen(QPen(QColor(255, 255, 255, 46), 1));
    for (const int x : { stop.right() + 1 + 6, del.right() + 1 + 6 })
        p.drawLine(QPointF(x, m - 11), QPointF(x, m + 11));

    const QRect mic = elementRect(Element::Microphone);
    QPainterPath micCircle;
    micCircle.addEllipse(QRectF(mic));
    p.fillPath(micCircle, QColor(255, 255, 255, 15));
    paintLevel(p, micCircle, mic);
    if (hovered(Element::Microphone))
        p.fillPath(micCircle, kRoundHover);
    if (!m_microphone && m_micUsable)
        p.fillPath(micCircle, kMutedFill);
    record::paintGlyphCentred(p, m_microphone ? QStringLiteral("micFill") : QStringLiteral("mic"),
        m_microphone ? QColor(Qt::white) : kDimWhite, 18, mic);
    if (!m_microphone)
        paintMicSlash(p, QRectF(mic).center(), m_micUsable ? kRecordRed : kDimWhite);

    const std::pair<Element, QString> buttons[] = {
        { Element::Pause, m_state == Recording ? QStringLiteral("pause") : QStringLiteral("play") },
        { Element::Restart, QStringLiteral("restart") },
        { Element::Delete, QStringLiteral("trash") },
        { Element::Collapse, QStringLiteral("minimize") },
    };
    for (const auto& [element, glyph] : buttons) {
        const QRect r = elementRect(element);
        if (hovered(element)) {
            p.setPen(Qt::NoPen);
            p.setBrush(kRoundHover);
            p.drawEllipse(r);
        }
        record::paintGlyphCentred(p, glyph, Qt::white, 18, r);
    }
}

void RecordToolbar::paintSetUp(QPainter& p, const QRect& card)
{
    paintPanelBackground(p, QRectF(card), m_theme);

    const QRect start = elementRect(Element::Start);
    p.setPen(Qt::NoPen);
    p.setBrush(hovered(Element::Start) ? kBrandBlue.lighter(110) : kBrandBlue);
    p.drawRoundedRect(start, 12, 12);
    record::paintGlyphAt(p, QStringLiteral("play"), Qt::white, 32,
        QPoint(start.left() + (start.width() - 32) / 2, start.top() + 8));
    p.setPen(Qt::white);
    drawCaption(p, QStringLiteral("start"));

    const QRect mic = elementRect(Element::Microphone);
    if (m_microphone || hovered(Element::Microphone)) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_microphone ? QColor(255, 59, 48, 31) : m_theme.hoverFill);
        p.drawRoundedRect(mic, 10, 10);
    }
    record::paintGlyphCentred(p, m_microphone ? QStringLiteral("micFill") : QStringLiteral("mic"),
        m_microphone ? kAlertRed : QColor(154, 154, 154), 18, mic);
    if (!m_microphone)
        paintMicSlash(p, QRectF(mic).center(), kAlertRed);

    struct Square {
        Element element;
        QString glyph;
        bool active;
        QColor colour;
    };
    const Square squares[] = {
        { Element::SystemAudio, QStringLiteral("speaker"), m_systemAudio,
            m_systemAudio ? m_theme.toolIconAlt : m_theme.overlayText },
        { Element::Close, QStringLiteral("close"), false, m_theme.toolIcon },
        { Element::Collapse, QStringLiteral("minimize"), false, m_theme.toolIcon },
    };
    for (const Square& s : squares) {
        const QRect r = elementRect(s.element);
        if (s.active || hovered(s.element)) {
            p.setPen(Qt::NoPen);
            p.setBrush(s.active ? *m_theme.colorAt(16) : m_theme.hoverFill);
            p.drawRoundedRect(r, 10, 10);
        }
        record::paintGlyphCentred(p, s.glyph, s.colour, 18, r);
    }

    const QRect kind = elementRect(Element::Kind);
    if (!m_quick && hovered(Element::Kind)) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_theme.hoverFill);
        p.drawRoundedRect(kind, 10, 10);
    }
    p.setPen(m_kind == record::RecordKind::Gif ? m_theme.cardText : m_theme.toolIcon);
    drawCaption(p, QStringLiteral("kind"));
}

void RecordToolbar::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = hitAt(event->position().toPoint());
    m_pressGlobal = event->globalPosition().toPoint();
    m_dragging = false;
    m_followPointer = false;
}

void RecordToolbar::mouseMoveEvent(QMouseEvent* event)
{
    const bool leftHeld = event->buttons().testFlag(Qt::LeftButton);
    if (leftHeld && m_dragging) {
        if (m_followPointer)
            move(m_dragWindowOrigin + event->globalPosition().toPoint() - m_pressGlobal);
        return;
    }
    if (leftHeld) {
        const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
        if (delta.manhattanLength() > 3) {
            m_dragging = true;
            m_pressed = -1;
            m_dragWindowOrigin = pos();
            const bool systemMove = windowHandle() && windowHandle()->startSystemMove();
            m_followPointer = !systemMove;
            if (m_followPointer)
                move(m_dragWindowOrigin + delta);
        }
        return;
    }
    const int index = hitAt(event->position().toPoint());
    if (index == m_hover)
        return;
    m_hover = index;
    setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void RecordToolbar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int index = hitAt(event->position().toPoint());
    const int pressed = m_pressed;
    const bool dragged = m_dragging;
    m_pressed = -1;
    m_dragging = false;
    m_followPointer = false;
    if (index >= 0 && !dragged && index == pressed)
        activate(m_hits.at(index).element);
}

void RecordToolbar::leaveEvent(QEvent*)
{
    m_hover = -1;
    update();
}

} // namespace kivrel::ui
