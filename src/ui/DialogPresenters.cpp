#include "ui/DialogPresenters.h"

#include "platform/Desktop.h"
#include "platform/WindowController.h"
#include "ui/DialogCard.h"
#include "ui/PanelPainters.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace kivrel::ui::dialogs {

namespace {

constexpr int kShadowSide = 28; // left and right of a floating card
constexpr int kShadowTop = 24;
constexpr int kShadowBottom = 28;

struct QueuedSheet {
    QPointer<QWidget> window;
    QPointer<DialogSheet> sheet;
    bool scheduled = false; // its present() is already posted
};

struct Registry {
    QList<QPointer<DialogSheet>> shown;
    QList<QueuedSheet> queue;
    QList<QPointer<FloatingDialog>> floating;
    bool keyGuardInstalled = false;
};

// Never destroyed: sheets and floating cards that outlive main() (a window
// held in a static) still find it in their destructors.
Registry& registry()
{
    static auto* instance = new Registry;
    return *instance;
}

bool hasShownSheet(const QWidget* window)
{
    return std::any_of(registry().shown.cbegin(), registry().shown.cend(),
        [window](const QPointer<DialogSheet>& s) { return s && s->parentWidget() == window; });
}

bool hasQueuedSheet(const QWidget* window)
{
    return std::any_of(registry().queue.cbegin(), registry().queue.cend(),
        [window](const QueuedSheet& q) { return q.sheet && q.window == window; });
}

DialogCard* enclosingCard(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        if (auto* card = qobject_cast<DialogCard*>(o))
            return card;
    }
    return nullptr;
}

// Keeps Tab focus inside a card and keeps shortcuts from firing while the
// focus is in one.
class KeyGuard : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        if (!watched->isWidgetType())
            return false;
        DialogCard* card = enclosingCard(watched);
        if (!card)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        bool forward = true;
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier))
            forward = true;
        else if (key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab)
            forward = false;
        else
            return false;

        QList<QWidget*> chain;
        const QList<QWidget*> all = card->findChildren<QWidget*>();
        for (QWidget* w : all) {
            if (w->isVisibleTo(card) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                chain.append(w);
        }
        if (chain.isEmpty())
            return true;
        QWidget* current = QApplication::focusWidget();
        if (current && current != card && !chain.contains(current)) {
            while (current && current != card && !chain.contains(current))
                current = current->parentWidget();
        }
        const qsizetype n = chain.size();
        const qsizetype i = current ? chain.indexOf(current) : -1;
        qsizetype next = 0;
        if (i < 0)
            next = forward ? 0 : n - 1;
        else
            next = forward ? (i + 1) % n : (i + n - 1) % n;
        chain[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

void ensureKeyGuard()
{
    if (registry().keyGuardInstalled || !qApp)
        return;
    static KeyGuard* guard = new KeyGuard;
    qApp->installEventFilter(guard);
    registry().keyGuardInstalled = true;
}

int cardLeft(int containerWidth, int cardWidth)
{
    return (containerWidth - cardWidth) / 2;
}

int cardTop(int containerHeight, int cardHeight)
{
    return std::max(20, int((containerHeight - cardHeight) * 0.38));
}

} // namespace

bool translucentWindowsAvailable()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return platform::compositorRunning();
    // Wayland always composites; offscreen and the like paint into plain
    // buffers that keep no alpha.
    return platform.startsWith(QLatin1String("wayland"));
}

// ---------------------------------------------------------------- sheets

DialogSheet::DialogSheet(QWidget* window, DialogCard* card)
    : QWidget(window)
    , m_window(window)
    , m_card(card)
{
    setObjectName(QStringLiteral("dialogSheet"));
    setAttribute(Qt::WA_NoMousePropagation, true);
    setAttribute(Qt::WA_MouseTracking, true);
    setFocusPolicy(Qt::NoFocus);
    card->setParent(this);
    window->installEventFilter(this);
    card->installEventFilter(this);
    hide();
}

DialogSheet::~DialogSheet()
{
    Registry& reg = registry();
    reg.shown.removeIf([this](const QPointer<DialogSheet>& s) { return !s || s == this; });
    reg.queue.removeIf([this](const QueuedSheet& q) { return !q.sheet || q.sheet == this; });
    if (m_card && !m_card->isFinished()) {
        // Destroyed with its window or by hand: answer as cancelled.
        disconnect(m_card, nullptr, this, nullptr);
        m_card->done(m_card->cancelResult());
    }
    if (m_window)
        pump(m_window);
}

DialogSheet* DialogSheet::attach(QWidget* w, DialogCard* card)
{
    if (!w || !card)
        return nullptr;
    QWidget* window = w->window();
    if (!window || !window->isVisible() || window->isMinimized())
        return nullptr;
    auto* sheet = new DialogSheet(window, card);
    connect(card, &DialogCard::finished, sheet, &DialogSheet::dismiss);
    ensureKeyGuard();
    if (!hasShownSheet(window) && !hasQueuedSheet(window)) {
        sheet->present();
    } else {
        // Also when the card comes from the callback of the card before it
        // while another one waits: it goes behind the waiting one.
        registry().queue.append(QueuedSheet { window, sheet, false });
        pump(window);
    }
    return sheet;
}

DialogCard* DialogSheet::activeCard(QWidget* w)
{
    const QWidget* window = w ? w->window() : nullptr;
    for (const QPointer<DialogSheet>& sheet : std::as_const(registry().shown)) {
        if (sheet && (!w || sheet->m_window == window))
            return sheet->m_card;
    }
    return nullptr;
}

int DialogSheet::count()
{
    return int(std::count_if(registry().shown.cbegin(), registry().shown.cend(),
        [](const QPointer<DialogSheet>& s) { return !s.isNull(); }));
}

void DialogSheet::setTheme(QWidget* w, const Theme& theme)
{
    QWidget* window = w ? w->window() : nullptr;
    if (!window)
        return;
    for (DialogSheet* sheet : window->findChildren<DialogSheet*>(Qt::FindDirectChildrenOnly)) {
        if (!sheet->m_card || sheet->m_card->isFinished())
            continue;
        sheet->m_card->setTheme(theme);
        sheet->update();
    }
}

void DialogSheet::pump(QWidget* window)
{
    if (hasShownSheet(window))
        return;
    for (QueuedSheet& entry : registry().queue) {
        if (entry.window != window || !entry.sheet)
            continue;
        if (entry.scheduled)
            return;
        entry.scheduled = true;
        QTimer::singleShot(0, entry.sheet.data(), &DialogSheet::present);
        return;
    }
}

void DialogSheet::present()
{
    if (!m_window || !m_card || m_presented)
        return;
    Registry& reg = registry();
    if (hasShownSheet(m_window)) {
        // Another card got in first; wait for it.
        for (QueuedSheet& entry : reg.queue) {
            if (entry.sheet == this)
                entry.scheduled = false;
        }
        return;
    }
    reg.queue.removeIf([this](const QueuedSheet& q) { return !q.sheet || q.sheet == this; });
    reg.shown.append(this);
    m_presented = true;
    m_focusBefore = m_window->focusWidget();
    fit();
    show();
    raise();
    m_card->show();
    m_card->setFocus(Qt::OtherFocusReason);
}

void DialogSheet::fit()
{
    if (!m_window)
        return;
    setGeometry(0, 0, m_window->width(), m_window->height());
    if (!m_card)
        return;
    m_card->fitHeight();
    const int limit = std::max(height(), 160) - 40;
    if (m_card->height() > limit)
        m_card->resize(m_card->width(), limit);
    placeCard();
}

void DialogSheet::placeCard()
{
    const QPoint at(cardLeft(width(), m_card->width()), cardTop(height(), m_card->height()));
    if (m_card->pos() != at)
        m_card->move(at);
}

void DialogSheet::dismiss()
{
    registry().shown.removeIf([this](const QPointer<DialogSheet>& s) { return !s || s == this; });
    if (m_window)
        m_window->removeEventFilter(this);
    hide();
    if (m_focusBefore)
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    deleteLater();
    if (m_window)
        pump(m_window);
}

bool DialogSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_presented)
        return false;
    if (watched == m_window && event->type() == QEvent::Resize) {
        fit();
        raise();
    } else if (watched == m_card && m_card
        && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        placeCard();
    }
    return false;
}

void DialogSheet::paintEvent(QPaintEvent*)
{
    const bool dark = m_card && m_card->theme().dark;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, dark ? 120 : 80));
    if (m_card && m_card->isVisible())
        paintSoftShadow(painter, QRectF(m_card->geometry()), 14, 26, 8, QColor(0, 0, 0, dark ? 150 : 70));
}

// ---------------------------------------------------------------- floating

FloatingDialog::FloatingDialog(DialogCard* card)
    : QWidget(
        nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
    , m_card(card)
    , m_translucent(translucentWindowsAvailable())
{
    setObjectName(QStringLiteral("floatingDialog"));
    setAttribute(Qt::WA_DeleteOnClose, true);
    if (m_translucent)
        setAttribute(Qt::WA_TranslucentBackground, true);
    card->setParent(this);
    card->setSquareFrame(!m_translucent);
    card->move(m_translucent ? QPoint(kShadowSide, kShadowTop) : QPoint(0, 0));
    card->show();
    card->fitHeight();
    fitToCard();
    card->installEventFilter(this);
}

void FloatingDialog::setTheme(const Theme& theme)
{
    if (m_card)
        m_card->setTheme(theme);
    update();
}

FloatingDialog::~FloatingDialog()
{
    registry().floating.removeIf([this](const QPointer<FloatingDialog>& f) { return !f || f == this; });
    if (m_card && !m_card->isFinished()) {
        // Closed by the window manager, closeAll() or the application:
        // answer as cancelled.
        disconnect(m_card, nullptr, this, nullptr);
        m_card->done(m_card->cancelResult());
    }
}

void FloatingDialog::fitToCard()
{
    if (!m_card)
        return;
    if (m_translucent)
        setFixedSize(m_card->width() + 2 * kShadowSide, m_card->height() + kShadowTop + kShadowBottom);
    else
        setFixedSize(m_card->size());
}

FloatingDialog* FloatingDialog::open(DialogCard* card, platform::IWindowController* controller)
{
    auto* floating = new FloatingDialog(card);
    connect(card, &DialogCard::finished, floating, [floating] {
        floating->hide();
        floating->deleteLater();
    });
    registry().floating.append(floating);
    ensureKeyGuard();

    QRect area(0, 0, 1280, 800);
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
        area = screen->availableGeometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        area = primary->availableGeometry();

    // A card taller than the screen is cut to it (its content scrolls or
    // clips); the window never leaves the available area.
    const int margins = floating->height() - card->height();
    card->setMaximumHeight(std::max(area.height() - margins, 120));
    if (floating->height() > area.height()) {
        card->resize(card->width(), card->maximumHeight());
        floating->fitToCard();
    }
    int x = area.center().x() - floating->width() / 2;
    int y = area.center().y() - int(floating->height() * 0.6);
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - floating->width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - floating->height()));
    floating->move(x, y);

    floating->show();
    floating->raise();
    if (controller)
        controller->activateApplication(floating->windowHandle());
    floating->activateWindow();
    card->setFocus(Qt::OtherFocusReason);
    return floating;
}

FloatingDialog* FloatingDialog::latest()
{
    const QList<QPointer<FloatingDialog>>& list = registry().floating;
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

void FloatingDialog::closeAll()
{
    const QList<QPointer<FloatingDialog>> open = registry().floating;
    for (const QPointer<FloatingDialog>& floating : open)
        delete floating.data();
}

int FloatingDialog::count()
{
    return int(std::count_if(registry().floating.cbegin(), registry().floating.cend(),
        [](const QPointer<FloatingDialog>& f) { return !f.isNull(); }));
}

bool FloatingDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card && event->type() == QEvent::Resize)
        fitToCard();
    return false;
}

void FloatingDialog::paintEvent(QPaintEvent*)
{
    if (!m_card)
        return;
    QPainter painter(this);
    if (!m_translucent) {
        painter.fillRect(rect(), m_card->theme().surface);
        return;
    }
    const bool dark = m_card->theme().dark;
    const QColor shadow = dark ? QColor(0, 0, 0, 150) : QColor(0x0F, 0x17, 0x2A, 52);
    paintSoftShadow(painter, QRectF(m_card->geometry()), 14, 26, 8, shadow);
}

} // namespace kivrel::ui::dialogs
