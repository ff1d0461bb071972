#include "capture/overlay/RecordPanel.h"

#include "ui/PanelPainters.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace kivrel::ui {
namespace {

using Element = RecordPanel::Element;

constexpr QSize kPanelSize(288, 281);
const QColor kCheckGreen(0x00, 0xA8, 0x60);

bool isToggle(Element e)
{
    return e >= Element::Camera && e <= Element::KeyCaptions;
}

} // namespace

RecordPanel::RecordPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("recordPanel"));
    setFixedSize(kPanelSize);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover, true);
    setFocusPolicy(Qt::StrongFocus);
    layoutHits();
}

void RecordPanel::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void RecordPanel::setSizeText(const QString& text)
{
    if (text == m_sizeText)
        return;
    m_sizeText = text;
    update();
}

void RecordPanel::setPrefs(const record::RecordPrefs& prefs)
{
    m_prefs = prefs;
    update();
}

void RecordPanel::setMicAvailable(bool available)
{
    m_micAvailable = available;
    layoutHits();
    update();
}

void RecordPanel::setCameraAvailable(bool available)
{
    m_cameraAvailable = available;
    layoutHits();
    update();
}

void RecordPanel::setFullscreen(bool fullscreen)
{
    m_fullscreen = fullscreen;
    update();
}

void RecordPanel::layoutHits()
{
    const Element focused = m_focus >= 0 ? m_hits.at(m_focus).element : Element::QuickRecording;
    m_hits.clear();
    m_toggleCard = QRect(4, 4, 280, 129);
    m_hits.append({ Element::Close, QRect(14, 14, 38, 38), true });
    m_hits.append({ Element::Fullscreen, QRect(236, 14, 38, 38), true });
    // Without a camera its toggle stays, disabled, so the user learns why
    // there is no camera rather than looking for it.
    const QList<Element> toggles { Element::Camera, Element::Microphone, Element::SystemAudio,
        Element::ClickEffect, Element::KeyCaptions };
    const int n = int(toggles.size());
    const int w = (262 - 2 * n) / n;
    for (int i = 0; i < n; ++i) {
        bool enabled = true;
        if (toggles.at(i) == Element::Microphone)
            enabled = m_micAvailable;
        else if (toggles.at(i) == Element::Camera)
            enabled = m_cameraAvailable;
        m_hits.append({ toggles.at(i), QRect(14 + i * (w + 2), 69, w, 54), enabled });
    }
    m_actionCard = QRect(4, 143, 280, 134);
    m_hits.append({ Element::QuickRecording, QRect(14, 153, 126, 58), true });
    m_hits.append({ Element::GifRecording, QRect(148, 153, 126, 58), true });
    m_hits.append({ Element::RecordAndEdit, QRect(14, 219, 260, 48), true });
    // A rebuilt list makes old indexes meaningless; the focus stays on its
    // element while that can take it.
    m_hover = -1;
    m_pressed = -1;
    m_focus = hitAt(elementRect(focused).center());
    if (m_focus < 0 || !m_hits.at(m_focus).enabled)
        m_focus = hitAt(elementRect(Element::QuickRecording).center());
}

RecordPanel::Element RecordPanel::focusElement() const
{
    return m_hits.at(m_focus).element;
}

void RecordPanel::moveFocus(int step)
{
    const int n = int(m_hits.size());
    int index = m_focus;
    for (int tries = 0; tries < n; ++tries) {
        index = (index + step + n) % n;
        if (m_hits.at(index).enabled)
            break;
    }
    m_focus = index;
    m_focusVisible = true;
    update();
}

bool RecordPanel::handleKey(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
    if (!plain)
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocus(1);
        return true;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocus(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->isAutoRepeat())
            return true;
        if (m_hits.at(m_focus).enabled)
            activate(m_hits.at(m_focus).element);
        return true;
    default:
        return false;
    }
}

void RecordPanel::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        m_focusVisible = true;
    update();
}

void RecordPanel::focusOutEvent(QFocusEvent*)
{
    update();
}

void RecordPanel::activate(Element element)
{
    switch (element) {
    case Element::Close:
        Q_EMIT closeRequested();
        break;
    case Element::Fullscreen:
        Q_EMIT fullscreenToggled();
        break;
    case Element::Camera:
        if (m_prefs.camera) {
            m_prefs.camera = false;
            Q_EMIT prefsChanged();
        } else {
            Q_EMIT cameraToggleRequested();
        }
        break;
    case Element::Microphone:
        if (m_prefs.microphone) {
            m_prefs.microphone = false;
            Q_EMIT prefsChanged();
        } else {
            Q_EMIT micToggleRequested();
        }
        break;
    case Element::SystemAudio:
        m_prefs.systemAudio = !m_prefs.systemAudio;
        Q_EMIT prefsChanged();
        break;
    case Element::ClickEffect:
        m_prefs.clickEffect = !m_prefs.clickEffect;
        Q_EMIT prefsChanged();
        break;
    case Element::KeyCaptions:
        m_prefs.keyCaptions = !m_prefs.keyCaptions;
        Q_EMIT prefsChanged();
        break;
    case Element::QuickRecording:
        Q_EMIT startRequested(record::RecordKind::Video, record::RecordMode::Quick);
        break;
    case Element::GifRecording:
        Q_EMIT startRequested(record::RecordKind::Gif, record::RecordMode::Quick);
        break;
    case Element::RecordAndEdit:
        Q_EMIT startRequested(record::RecordKind::Video, record::RecordMode::Edit);
        break;
    }
    update();
}

void RecordPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintPanelBackground(p, QRectF(m_toggleCard), m_theme);
    paintPanelBackground(p, QRectF(m_actionCard), m_theme);

    const QColor& fill = *m_theme.colorAt(16);
    for (int i = 0; i < m_hits.size(); ++i) {
        const Hit& hit = m_hits.at(i);
        const bool hovered = i == m_hover;
        if (hit.element == Element::Close || hit.element == Element::Fullscreen) {
            p.setPen(Qt::NoPen);
            p.setBrush(record::buttonFill(fill, hovered));
            p.drawRoundedRect(hit.rect, 10, 10);
            const char* glyph = hit.element == Element::Close ? "close"
                : m_fullscreen                                ? "restore"
                                                              : "fullscreen";
            record::paintGlyphCentred(p, QString::fromLatin1(glyph), m_theme.toolIcon, 18, hit.rect);
        } else if (isToggle(hit.element)) {
            paintToggle(p, hit, hovered);
        } else {
            paintStart(p, hit, hovered);
        }
    }

    const QRect chip = chipRect();
    QColor chipFill = fill;
    chipFill.setAlpha(fill.alpha() / 3);
    p.setPen(Qt::NoPen);
    p.setBrush(chipFill);
    p.drawRoundedRect(chip, 10, 10);
    p.setFont(record::pixelFont(font(), 14));
    p.setPen(m_theme.cardText);
    p.drawText(chip, Qt::AlignCenter, m_sizeText);

    p.setPen(QPen(m_theme.trackFill, 1));
    p.drawLine(QPointF(m_toggleCard.left() + 10, 59), QPointF(m_toggleCard.right() - 9, 59));
    paintFocusRing(p);
}

QRect RecordPanel::chipRect() const
{
    const QRect close = elementRect(Element::Close);
    const QRect full = elementRect(Element::Fullscreen);
    return { close.right() + 1 + 9, close.top(), full.left() - 10 - (close.right() + 1 + 9), close.height() };
}

QFont RecordPanel::startFont(Element element) const
{
    return record::pixelFont(font(), element == Element::RecordAndEdit ? 14 : 13, QFont::Medium);
}

QList<ShownText> RecordPanel::shownTexts() const
{
    const QRect chip = chipRect();
    const QFont chipFont = record::pixelFont(font(), 14);
    QList<ShownText> texts { { m_sizeText, chipFont, double(chip.width()), QStringLiteral("size"),
        chip.left() + (chip.width() - QFontMetricsF(chipFont).horizontalAdvance(m_sizeText)) / 2 } };
    for (const Hit& hit : m_hits) {
        const QRect& r = hit.rect;
        const QString label = labelFor(hit.element);
        const QString part = QString::number(int(hit.element));
        if (isToggle(hit.element)) {
            // Drawn in the largest size that fits, on one line or two.
            const record::FittedLabel fitted = record::fitLabel(font(), label, r.width() - 2);
            const QString shown = fitted.elided ? label : fitted.text;
            texts.append({ shown, fitted.font, double(r.width() - 2), part, double(r.left() + 1) });
        } else if (hit.element == Element::RecordAndEdit) {
            // Beside its glyph, the pair centred in the button.
            texts.append({ label, startFont(hit.element), double(r.width() - 28 - 2 * 12), part, -1 });
        } else if (hit.element >= Element::QuickRecording) {
            const QFont f = startFont(hit.element);
            texts.append({ label, f, double(r.width() - 2 * 6), part,
                r.left() + (r.width() - QFontMetricsF(f).horizontalAdvance(label)) / 2 });
        }
    }
    return texts;
}

void RecordPanel::paintFocusRing(QPainter& p)
{
    if (!focusRingShown())
        return;
    const Hit& hit = m_hits.at(m_focus);
    const bool start = hit.element >= Element::QuickRecording;
    const double radius = start ? 12 : 10;
    p.setPen(QPen(m_theme.accent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(hit.rect).adjusted(1, 1, -1, -1), radius - 1, radius - 1);
}

void RecordPanel::paintToggle(QPainter& p, const Hit& hit, bool hovered)
{
    bool on = false;
    QString glyph;
    const QString label = labelFor(hit.element);
    switch (hit.element) {
    case Element::Camera:
        on = m_prefs.camera && m_cameraAvailable;
        glyph = QStringLiteral("camera");
        break;
    case Element::Microphone:
        on = m_prefs.microphone;
        glyph = on ? QStringLiteral("micFill") : QStringLiteral("mic");
        break;
    case Element::SystemAudio:
        on = m_prefs.systemAudio;
        glyph = QStringLiteral("speaker");
        break;
    case Element::ClickEffect:
        on = m_prefs.clickEffect;
        glyph = QStringLiteral("click");
        break;
    default:
        on = m_prefs.keyCaptions;
        glyph = QStringLiteral("keyboard");
        break;
    }
    const QRect& r = hit.rect;
    if (hit.enabled && hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_theme.colorAt(16));
        p.drawRoundedRect(r, 10, 10);
    }
    QColor c = on ? m_theme.toolIconAlt : m_theme.overlayText;
    if (!hit.enabled)
        c = QColor(m_theme.overlayText.red(), m_theme.overlayText.green(), m_theme.overlayText.blue(), 90);
    record::paintGlyphAt(p, glyph, c, 20, QPoint(r.left() + (r.width() - 20) / 2, r.top() + 9));
    const record::FittedLabel fitted = record::fitLabel(font(), label, r.width() - 2);
    p.setFont(fitted.font);
    p.setPen(c);
    // A second line reaches into the toggle's lower edge.
    p.drawText(QRect(r.left(), r.top() + 31, r.width(), r.height() - 29), Qt::AlignHCenter | Qt::AlignTop,
        fitted.text);
    if (on && hit.enabled)
        record::paintGlyphAt(
            p, QStringLiteral("check"), kCheckGreen, 11, QPoint(r.right() + 1 - 14, r.top() + 3));
}

void RecordPanel::paintStart(QPainter& p, const Hit& hit, bool hovered)
{
    const QRect& r = hit.rect;
    p.setPen(Qt::NoPen);
    p.setBrush(record::buttonFill(*m_theme.colorAt(16), hovered));
    p.drawRoundedRect(r, 12, 12);
    if (hit.element == Element::RecordAndEdit) {
        const QString text = labelFor(Element::RecordAndEdit);
        const QFont f = startFont(Element::RecordAndEdit);
        const int advance = QFontMetrics(f).horizontalAdvance(text);
        const int glyphLeft = r.left() + (r.width() - 28 - advance) / 2;
        record::paintGlyphAt(p, QStringLiteral("video"), m_theme.toolIconAlt, 20,
            QPoint(glyphLeft, r.top() + (r.height() - 20) / 2));
        p.setFont(f);
        p.setPen(m_theme.cardText);
        p.drawText(QRect(glyphLeft + 28, r.top(), r.right() + 1 - (glyphLeft + 28), r.height()),
            Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    const bool gif = hit.element == Element::GifRecording;
    record::paintGlyphAt(p, gif ? QStringLiteral("gif") : QStringLiteral("record"), m_theme.toolIconAlt, 20,
        QPoint(r.left() + (r.width() - 20) / 2, r.top() + 10));
    p.setFont(startFont(hit.element));
    p.setPen(m_theme.cardText);
    p.drawText(
        QRect(r.left(), r.top() + 33, r.width(), 17), Qt::AlignHCenter | Qt::AlignTop, labelFor(hit.element));
}

void RecordPanel::mousePressEvent(QMouseEvent* event)
{
    // The ring shows only while the keyboard is in use.
    m_focusVisible = false;
    m_pressed = hitAt(event->position().toPoint());
    event->accept();
}

void RecordPanel::mouseMoveEvent(QMouseEvent* event)
{
    const int index = hitAt(event->position().toPoint());
    if (index == m_hover)
        return;
    m_hover = index;
    const bool pointing = index >= 0 && m_hits.at(index).enabled;
    setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void RecordPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const int index = hitAt(event->position().toPoint());
    const int pressed = m_pressed;
    m_pressed = -1;
    if (index >= 0 && index == pressed && m_hits.at(index).enabled)
        activate(m_hits.at(index).element);
    event->accept();
}

bool RecordPanel::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Tab too, which would otherwise walk the focus chain and, left
        // unaccepted, reach the host as well.
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key)) {
            key->accept();
            return true;
        }
    }
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = hitAt(help->pos());
        const QString tip = index >= 0 ? toolTipFor(m_hits.at(index).element) : QString();
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, this, m_hits.at(index).rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

QString RecordPanel::noCameraText()
{
    return tr("未找到摄像头");
}

QString RecordPanel::labelFor(Element element) const
{
    switch (element) {
    case Element::Close:
        return tr("关闭");
    case Element::Fullscreen:
        break;
    case Element::Camera:
        return m_cameraAvailable ? tr("摄像头") : tr("无摄像头");
    case Element::Microphone:
        return tr("麦克风");
    case Element::SystemAudio:
        return tr("系统音频");
    case Element::ClickEffect:
        return tr("点击效果");
    case Element::KeyCaptions:
        return tr("按键效果");
    case Element::QuickRecording:
        return tr("快速录制");
    case Element::GifRecording:
        return tr("录制 GIF");
    case Element::RecordAndEdit:
        return tr("录制并编辑");
    }
    return {};
}

QString RecordPanel::toolTipFor(Element element) const
{
    if (element == Element::Camera && !m_cameraAvailable)
        return noCameraText();
    // Only the elements a key works on have a tip: Esc closes, Return acts
    // on the focused element.
    QString key;
    if (element == Element::Close)
        key = QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText);
    else if (element == focusElement())
        key = QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText);
    if (key.isEmpty())
        return {};
    return QStringLiteral("%1 (%2)").arg(labelFor(element), key);
}

void RecordPanel::leaveEvent(QEvent*)
{
    m_hover = -1;
    update();
}

} // namespace kivrel::ui
