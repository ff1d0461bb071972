// Typing Chinese into the overlay through a real input method: an IBus
// daemon of this test's own (in its private HOME, on the test desktop's
// display) with Debian's pinyin engine, and keys sent through the X server
// while the overlay holds its keyboard grab. The daemon starts before the
// application, as on a user's desktop, so that Qt's IBus plugin finds it.
#include "OverlayFixture.h"

#include "annotate/TextShape.h"
#include "capture/overlay/ToolbarWidget.h"
#include "ui/OutlinedTextEdit.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QToolButton>

#include <csignal>
#include <cstdlib>

using kivrel::TextShape;
using kivrel::ToolType;
using kivrel::test::OverlayTest;
using kivrel::test::waitUntil;
using kivrel::ui::OutlinedTextEdit;

namespace {

qint64 g_daemonPid = 0;
QString g_daemonProblem;

void stopDaemon()
{
    if (g_daemonPid > 0)
        ::kill(pid_t(g_daemonPid), SIGTERM);
}

QString ibusOutput(const QStringList& arguments)
{
    QProcess ibus;
    ibus.start(QStringLiteral("ibus"), arguments);
    if (!ibus.waitForFinished(20000))
        return {};
    return QString::fromUtf8(ibus.readAllStandardOutput()).trimmed();
}

// The daemon with its configuration in memory (no dconf, no session bus),
// no panel, and the pinyin engine as the global engine.
void startDaemon()
{
    if (QStandardPaths::findExecutable(QStringLiteral("ibus-daemon")).isEmpty()) {
        g_daemonProblem = QStringLiteral("ibus-daemon is not installed (scripts/packages.txt: ibus)");
        return;
    }
    qputenv("GSETTINGS_BACKEND", "memory");
    // A child of this process, not a detached one: the daemon quits when
    // its parent goes. Stopped at exit; the object is left to the end.
    auto* daemon = new QProcess;
    daemon->setProgram(QStringLiteral("ibus-daemon"));
    daemon->setArguments({ QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable"),
        QStringLiteral("--config=/usr/libexec/ibus-memconf"), QStringLiteral("--cache=none") });
    daemon->setStandardOutputFile(QProcess::nullDevice());
    daemon->setStandardErrorFile(QProcess::nullDevice());
    daemon->start();
    if (!daemon->waitForStarted(20000)) {
        g_daemonProblem = QStringLiteral("ibus-daemon did not start");
        return;
    }
    g_daemonPid = daemon->processId();
    std::atexit(stopDaemon);
    const QDir bus(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/ibus/bus"));
    for (int waitedMs = 0; waitedMs < 60000; waitedMs += 100) {
        if (!bus.entryList(QDir::Files).isEmpty()) {
            ibusOutput({ QStringLiteral("engine"), QStringLiteral("libpinyin") });
            if (ibusOutput({ QStringLiteral("engine") }) == QLatin1String("libpinyin"))
                break;
        }
        QThread::msleep(100);
    }
    if (ibusOutput({ QStringLiteral("engine") }) != QLatin1String("libpinyin"))
        g_daemonProblem = QStringLiteral("the pinyin engine did not become IBus's engine");
    qputenv("QT_IM_MODULE", "ibus");
}

class OverlayImeTest : public OverlayTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_daemonProblem.isEmpty()) << g_daemonProblem.toStdString();
        OverlayTest::SetUp();
        config.toolGuideShown = true;
        open();
        drag(QPointF(200, 150), QPointF(1300, 850));
    }

    OutlinedTextEdit* editor() const
    {
        return overlay->findChild<OutlinedTextEdit*>(QStringLiteral("overlayTextEditor"));
    }
    TextShape* text() const
    {
        const auto& shapes = overlay->annotationManager().shapes;
        return shapes.empty() ? nullptr : dynamic_cast<TextShape*>(shapes.front().get());
    }
    // Keys go to the input method first, which may keep them: the wait is
    // for what the key must change, not for the key's own delivery.
    bool typeUntil(const QString& keys, const std::function<bool()>& done)
    {
        for (const QChar c : keys)
            input.tapKey(c == u' ' ? QStringLiteral("space") : QString(c));
        return waitUntil(done);
    }
};

} // namespace

// Called by the shared test main with the private HOME in place, before the
// application exists.
void kivrelTestBeforeApplication()
{
    startDaemon();
}

// The pre-edit of a real composition (the engine shows its first candidate
// there) widens the box while it lasts; the commit leaves the Chinese text,
// and the box is measured from it again.
TEST_F(OverlayImeTest, PinyinCompositionWidensTheBoxAndCommitsChinese)
{
    kivrel::ui::ToolbarWidget* bar = overlay->toolbarWidget();
    QToolButton* button = bar->buttonFor(ToolType::Text);
    ASSERT_NE(button, nullptr);
    click(button->mapTo(overlay.get(), button->rect().center()));
    click(QPointF(400, 300));
    ASSERT_TRUE(waitUntil([&] { return editor() && editor()->isVisible() && editor()->hasFocus(); }));
    TextShape* shape = text();
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(QGuiApplication::inputMethod()) << "Qt's input method";
    const double emptyBox = shape->w;

    ASSERT_TRUE(
        typeUntil(QStringLiteral("nihao"), [&] { return editor()->preeditText() == QStringLiteral("你好"); }))
        << "no pre-edit from the pinyin engine: " << editor()->preeditText().toStdString();
    EXPECT_TRUE(shape->text.isEmpty()) << "nothing is committed while composing";
    const double composing = shape->w;
    const QFontMetricsF metrics(shape->font());
    EXPECT_GT(composing, emptyBox) << "the box makes room for the composition";
    EXPECT_GE(composing, 2 * shape->padX + metrics.horizontalAdvance(editor()->preeditText()) - 0.5);

    // Taking the letters back ends the composition: the box is as before.
    for (int i = 0; i < 5; ++i)
        input.tapKey(QStringLiteral("BackSpace"));
    ASSERT_TRUE(waitUntil([&] { return editor()->preeditText().isEmpty(); }));
    EXPECT_TRUE(shape->text.isEmpty());
    EXPECT_DOUBLE_EQ(shape->w, emptyBox) << "the width from before the composition";

    ASSERT_TRUE(typeUntil(QStringLiteral("nihao "), [&] { return !shape->text.isEmpty(); }))
        << "the space commits the first candidate";
    EXPECT_EQ(shape->text, QStringLiteral("你好"));
    EXPECT_TRUE(editor()->preeditText().isEmpty());
    EXPECT_GE(shape->w, 2 * shape->padX + metrics.horizontalAdvance(shape->text) - 0.5)
        << "measured from the committed text";

    // The next composition goes on after the committed text.
    ASSERT_TRUE(typeUntil(QStringLiteral("ma "), [&] { return shape->text.size() > 2; }));
    EXPECT_TRUE(shape->text.startsWith(QStringLiteral("你好")));
    key(QStringLiteral("Escape"));
}
