#include "DesktopActivity.h"

#include "support/TestEnv.h"

#include <QApplication>
#include <QWindow>
#include <QScrollBar>
#include <QStringList>

namespace kivrel::test {

namespace {

// Lines of ordinary prose, different enough that a scrolled page never
// shows the same picture twice.
QString pageText()
{
    const QStringList words = { QStringLiteral("recording"), QStringLiteral("screen"),
        QStringLiteral("window"), QStringLiteral("the"), QStringLiteral("quick"), QStringLiteral("brown"),
        QStringLiteral("fox"), QStringLiteral("jumps"), QStringLiteral("over"), QStringLiteral("lazy"),
        QStringLiteral("dog"), QStringLiteral("and"), QStringLiteral("a"), QStringLiteral("page"),
        QStringLiteral("of"), QStringLiteral("notes"), QStringLiteral("with"), QStringLiteral("numbers") };
    QString text;
    for (int line = 0; line < 600; ++line) {
        text += QStringLiteral("%1  ").arg(line + 1, 4);
        const int count = 6 + (line * 7) % 9;
        for (int w = 0; w < count; ++w)
            text += words.at((line * 5 + w * 3 + w * w) % words.size()) + QLatin1Char(' ');
        text += QLatin1Char('\n');
    }
    return text;
}

// What is typed, one key a step, by X keysym name.
const char* const kTyped[]
    = { "h", "e", "l", "l", "o", "space", "w", "o", "r", "l", "d", "period", "space", "t", "y", "p", "i", "n",
          "g", "space", "o", "n", "space", "t", "h", "e", "space", "p", "a", "g", "e", "Return" };

} // namespace

DesktopActivity::DesktopActivity(const QRect& monitor)
    : m_monitor(monitor)
{
    m_page.setWindowTitle(QStringLiteral("notes.txt"));
    m_page.setPlainText(pageText());
    m_page.setGeometry(monitor.adjusted(
        monitor.width() / 10, monitor.height() / 8, -monitor.width() / 10, -monitor.height() / 8));
    m_page.show();
    m_note.setText(QStringLiteral("Reminder:\n- send the recording to the team\n- file the notes\n"
                                  "- book the room for Thursday\n- answer the mail about the release\n"
                                  "- check the figures of the last run"));
    m_note.setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    m_note.setMargin(16);
    m_note.setStyleSheet(QStringLiteral("background: #fff3a0; color: #333; font-size: 16px;"));
    m_note.setGeometry(
        QRect(monitor.topLeft() + QPoint(60, 60), QSize(monitor.width() / 4, monitor.height() / 4)));
    m_note.show();
    QObject::connect(&m_timer, &QTimer::timeout, &m_page, [this] { step(); });
    // The keyboard focus by a real click into the page, where the typing
    // goes.
    m_ready = waitUntil([this] { return m_page.windowHandle() && m_page.windowHandle()->isExposed(); })
        && (m_input.click(m_page.mapToGlobal(m_page.rect().center())),
            waitUntil([this] { return m_page.isActiveWindow(); }));
    m_page.moveCursor(QTextCursor::Start);
}

void DesktopActivity::start(int intervalMs)
{
    m_timer.start(intervalMs);
}

void DesktopActivity::step()
{
    const int n = m_step++;
    m_input.tapKey(QString::fromLatin1(kTyped[n % std::size(kTyped)]));
    if (n % 5 == 4) {
        // Two notches of the wheel over the page, down and later back up.
        const int button = (n / 100) % 2 == 0 ? 5 : 4;
        m_input.moveTo(m_page.mapToGlobal(QPoint(m_page.width() / 2, m_page.height() / 3)));
        for (int i = 0; i < 2; ++i) {
            m_input.pressButton(button);
            m_input.releaseButton(button);
        }
    }
    // The note is dragged back and forth across the page.
    const int span = std::max(1, m_monitor.width() - m_note.width() - 120);
    const int x = (n * 24) % (2 * span);
    const int down = std::max(1, m_monitor.height() / 2);
    const int y = (n * 10) % (2 * down);
    m_note.move(m_monitor.left() + 60 + (x < span ? x : 2 * span - x),
        m_monitor.top() + 60 + (y < down ? y : 2 * down - y));
}

} // namespace kivrel::test
