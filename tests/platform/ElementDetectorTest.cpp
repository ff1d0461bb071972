// The element detector on the test desktop: the window list of test windows
// of another process (title, application, pid, frame, stacking order), the
// accessibility elements of a small Qt window, and application icons.

#include "platform/ElementDetector.h"
#include "platform/linux/desktop/AtspiThread.h"
#include "platform/linux/desktop/X11ElementDetector.h"

#include "TestWindowProcess.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <future>

using kivrel::platform::WindowInfo;
using kivrel::test::pumpEvents;
using kivrel::test::TestWindowProcess;

namespace {

class ElementDetectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::XTestInput().isValid())
            GTEST_SKIP() << "needs the X server of the test desktop";
        m_detector = kivrel::platform::createElementDetector();
    }

    static const WindowInfo* find(const QList<WindowInfo>& windows, quint32 id)
    {
        for (const WindowInfo& w : windows) {
            if (w.windowId == id)
                return &w;
        }
        return nullptr;
    }

    // The window list once it holds every window of `ids` (the window
    // manager lists a window once it has framed it; slow under load).
    QList<WindowInfo> waitForWindows(const QList<quint32>& ids, bool all = false)
    {
        QList<WindowInfo> windows;
        static_cast<void>(kivrel::test::waitUntil([&] {
            windows = all ? m_detector->allWindows() : m_detector->visibleWindows();
            return std::all_of(ids.cbegin(), ids.cend(), [&](quint32 id) { return find(windows, id); });
        }));
        return windows;
    }

    std::unique_ptr<kivrel::platform::IElementDetector> m_detector;
};

TEST_F(ElementDetectorTest, ListsWindowsOfOtherProcessesFrontToBack)
{
    TestWindowProcess first({ QStringLiteral("First window"), QStringLiteral("100"), QStringLiteral("120") });
    TestWindowProcess second(
        { QStringLiteral("Second window"), QStringLiteral("300"), QStringLiteral("200") });
    ASSERT_TRUE(first.isReady());
    ASSERT_TRUE(second.isReady());

    const QList<WindowInfo> windows = waitForWindows({ first.windowId(), second.windowId() });
    const WindowInfo* a = find(windows, first.windowId());
    const WindowInfo* b = find(windows, second.windowId());
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_LT(b - windows.constData(), a - windows.constData()) << "the newer window is in front";
    EXPECT_EQ(a->title, QStringLiteral("First window"));
    EXPECT_EQ(b->title, QStringLiteral("Second window"));
    EXPECT_EQ(a->pid, first.pid());
    EXPECT_EQ(b->pid, second.pid());
    EXPECT_EQ(a->appName, QStringLiteral("kivrel-test-window"));
    // The frame holds the 400x300 client area plus the window manager's
    // decorations.
    EXPECT_GE(a->bounds.width(), 400);
    EXPECT_GT(a->bounds.height(), 300) << "title bar included";
    EXPECT_LE(a->bounds.width(), 440);
    EXPECT_NEAR(a->bounds.x(), 100, 10);
    EXPECT_NEAR(a->bounds.y(), 120, 40);
}

TEST_F(ElementDetectorTest, OwnWindowsOnlyInAllWindowsAndThinOnesNowhere)
{
    QWidget own;
    own.setWindowTitle(QStringLiteral("Own window"));
    own.setGeometry(500, 500, 300, 200);
    own.show();
    TestWindowProcess thin({ QStringLiteral("Thin"), QStringLiteral("50"), QStringLiteral("700"),
        QStringLiteral("frameless"), QStringLiteral("300x20") });
    TestWindowProcess square({ QStringLiteral("Square"), QStringLiteral("50"), QStringLiteral("800"),
        QStringLiteral("frameless"), QStringLiteral("24x24") });
    ASSERT_TRUE(thin.isReady());
    ASSERT_TRUE(square.isReady());
    const auto ownId = static_cast<quint32>(own.winId());
    const QList<WindowInfo> all = waitForWindows({ ownId, square.windowId() }, true);
    const QList<WindowInfo> visible = m_detector->visibleWindows();
    ASSERT_TRUE(find(all, ownId));
    EXPECT_EQ(find(all, ownId)->pid, QCoreApplication::applicationPid());
    EXPECT_FALSE(find(visible, ownId));
    EXPECT_FALSE(find(all, thin.windowId())) << "a 300x20 strip is no window to snap to";
    ASSERT_TRUE(find(all, square.windowId())) << "24x24 is just enough";
    EXPECT_EQ(find(all, square.windowId())->bounds, QRectF(50, 800, 24, 24));

    own.hide();
    pumpEvents(200);
    EXPECT_FALSE(find(m_detector->allWindows(), ownId)) << "hidden windows are not listed";
}

TEST_F(ElementDetectorTest, ElementChainAndInfoUnderAPoint)
{
    ASSERT_TRUE(m_detector->elementsAvailable());
    TestWindowProcess window({ QStringLiteral("Elements"), QStringLiteral("200"), QStringLiteral("150") });
    ASSERT_TRUE(window.isReady());
    const QList<WindowInfo> windows = waitForWindows({ window.windowId() });
    const WindowInfo* info = find(windows, window.windowId());
    ASSERT_TRUE(info);
    // The client area's origin: the frame less the decorations, found from
    // the chain's last entry (the window itself).
    QList<QRectF> chain;
    const QPointF probe = info->bounds.center();
    // The tree appears once the bridge is up.
    ASSERT_TRUE(kivrel::test::waitUntil([&] {
        chain = m_detector->elementChainAt(probe, window.pid());
        return !chain.isEmpty();
    }));
    const QRectF client = chain.last();
    EXPECT_EQ(client.size(), QSizeF(400, 300));
    EXPECT_TRUE(info->bounds.contains(client));

    const QPointF button = client.topLeft() + QPointF(100, 40); // "Press me" at 20,20 160x40
    chain = m_detector->elementChainAt(button, window.pid());
    ASSERT_GE(chain.size(), 2);
    EXPECT_EQ(chain.first(), QRectF(client.topLeft() + QPointF(20, 20), QSizeF(160, 40)));
    EXPECT_EQ(chain.last(), client);
    for (qsizetype i = 1; i < chain.size(); ++i)
        EXPECT_TRUE(chain[i].contains(chain[i - 1])) << "innermost first";

    const kivrel::platform::ElementInfo pressMe = m_detector->elementInfoAt(button, window.pid());
    EXPECT_EQ(pressMe.role, QStringLiteral("push button"));
    EXPECT_EQ(pressMe.title, QStringLiteral("Press me"));
    const kivrel::platform::ElementInfo label
        = m_detector->elementInfoAt(client.topLeft() + QPointF(60, 95), window.pid());
    EXPECT_EQ(label.title, QStringLiteral("Hello label"));
    const kivrel::platform::ElementInfo longOne
        = m_detector->elementInfoAt(client.topLeft() + QPointF(100, 150), window.pid());
    EXPECT_EQ(longOne.title, QString(80, QLatin1Char('x'))) << "titles are cut to 80 characters";

    EXPECT_TRUE(m_detector->pageUrlAt(button, window.pid()).isEmpty()) << "no browser page here";
    EXPECT_TRUE(m_detector->elementChainAt(button, 0).isEmpty());
    EXPECT_TRUE(m_detector->elementInfoAt(button, -1).title.isEmpty());
    EXPECT_TRUE(m_detector->elementChainAt(QPointF(5000, 2000), window.pid()).isEmpty())
        << "nothing of the application there";
}

// libatspi attaches its connections, each application's among them, to
// GLib's default main context: only the accessibility thread may run it,
// or another thread dispatches the library's connections while that thread
// uses them (a crash in libdbus's wake-up of a freed main loop). After an
// element query of another application: Qt's event loop is not GLib's, the
// accessibility thread owns the default context, and this thread cannot
// take it.
TEST_F(ElementDetectorTest, OnlyTheAccessibilityThreadRunsTheLibrarysMainContext)
{
    ASSERT_TRUE(m_detector->elementsAvailable());
    const QString dispatcher
        = QString::fromLatin1(QAbstractEventDispatcher::instance()->metaObject()->className());
    EXPECT_FALSE(dispatcher.contains(QLatin1String("Glib"))) << dispatcher.toStdString();
    TestWindowProcess window({ QStringLiteral("Elements"), QStringLiteral("200"), QStringLiteral("150") });
    ASSERT_TRUE(window.isReady());
    const QList<WindowInfo> windows = waitForWindows({ window.windowId() });
    const WindowInfo* info = find(windows, window.windowId());
    ASSERT_TRUE(info);
    const QPointF probe = info->bounds.center();
    ASSERT_TRUE(
        kivrel::test::waitUntil([&] { return !m_detector->elementChainAt(probe, window.pid()).isEmpty(); }));

    bool ownedThere = false;
    ASSERT_TRUE(kivrel::platform::xdesk::AtspiThread::instance().run(
        [&ownedThere] { ownedThere = g_main_context_is_owner(g_main_context_default()); },
        kivrel::test::kHangGuardMs));
    EXPECT_TRUE(ownedThere);
    EXPECT_FALSE(g_main_context_is_owner(g_main_context_default()));
    const bool takenHere = g_main_context_acquire(g_main_context_default());
    if (takenHere)
        g_main_context_release(g_main_context_default());
    EXPECT_FALSE(takenHere) << "the GUI thread could run the library's connections";
}

TEST_F(ElementDetectorTest, WebAddressesAreHttpOnly)
{
    using kivrel::platform::X11ElementDetector;
    EXPECT_TRUE(X11ElementDetector::isWebAddress(QStringLiteral("https://example.org/a?b")));
    EXPECT_TRUE(X11ElementDetector::isWebAddress(QStringLiteral("http://localhost:8080/")));
    EXPECT_FALSE(X11ElementDetector::isWebAddress(QStringLiteral("file:///home/u/a.html")));
    EXPECT_FALSE(X11ElementDetector::isWebAddress(QStringLiteral("about:blank")));
    EXPECT_FALSE(X11ElementDetector::isWebAddress(QStringLiteral("HTTPS://EXAMPLE.ORG")));
    EXPECT_FALSE(X11ElementDetector::isWebAddress(QString()));
}

TEST_F(ElementDetectorTest, ApplicationIconsFromTheirWindows)
{
    qint64 pid = 0;
    {
        TestWindowProcess window({ QStringLiteral("Icon"), QStringLiteral("600"), QStringLiteral("300") });
        ASSERT_TRUE(window.isReady());
        pid = window.pid();
        const QImage icon = m_detector->appIconForPid(pid, 64);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(64, 64));
        EXPECT_EQ(icon.format(), QImage::Format_RGBA8888);
        EXPECT_EQ(icon.pixelColor(32, 32), QColor(255, 0, 0));
        EXPECT_TRUE(m_detector->appIconForPid(pid, 0).isNull());
    }
    EXPECT_TRUE(m_detector->appIconForPid(0, 64).isNull());
    pumpEvents(300);
    EXPECT_TRUE(m_detector->appIconForPid(pid, 64).isNull()) << "the process has ended";
}

TEST_F(ElementDetectorTest, OwnElementsFromAWorkerNotFromTheGuiThread)
{
    QWidget own;
    own.setWindowTitle(QStringLiteral("Own elements"));
    auto* button = new QPushButton(QStringLiteral("Own button"), &own);
    button->setGeometry(10, 10, 120, 30);
    own.setGeometry(900, 400, 300, 200);
    own.show();
    pumpEvents(300);
    const QPointF point = QPointF(button->mapToGlobal(QPoint(60, 15)));
    const qint64 pid = QCoreApplication::applicationPid();

    const int asked = kivrel::platform::xdesk::AtspiThread::instance().jobsAsked();
    EXPECT_TRUE(m_detector->elementChainAt(point, pid).isEmpty());
    // Its own answers would come from this very thread: asking would only
    // wait out the whole query budget.
    EXPECT_EQ(kivrel::platform::xdesk::AtspiThread::instance().jobsAsked(), asked)
        << "the GUI thread is not left waiting for itself";

    // From a worker, while the GUI thread answers.
    QList<QRectF> chain;
    for (int attempt = 0; attempt < 20 && chain.isEmpty(); ++attempt) {
        auto pending = std::async(std::launch::async, [&] { return m_detector->elementChainAt(point, pid); });
        while (pending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            pumpEvents(5);
        chain = pending.get();
    }
    ASSERT_FALSE(chain.isEmpty());
    EXPECT_EQ(chain.first(), QRectF(QPointF(button->mapToGlobal(QPoint(0, 0))), QSizeF(120, 30)));
}

// A browser shows the text of a link drawn as a button as an element of its
// own, a few pixels inside the border: the chain starts with the link
// itself, as it does for a button whose text is no element.
TEST_F(ElementDetectorTest, BrowserButtonStartsTheChainNotItsText)
{
    ASSERT_TRUE(m_detector->elementsAvailable());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile page(dir.filePath(QStringLiteral("button.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(R"(<!doctype html><html><body style="margin:0;background:#fff">
<a href="#" style="position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);display:block;
box-sizing:border-box;width:240px;height:44px;padding:6px 12px;border:1px solid #333;font:22px sans-serif;
text-align:center">Save the capture</a></body></html>)");
    page.close();
    QProcess browser;
    browser.setStandardOutputFile(QProcess::nullDevice());
    browser.setStandardErrorFile(QProcess::nullDevice()); // its own start-up chatter
    browser.start(QStringLiteral("chromium"),
        { QStringLiteral("--no-sandbox"),
            QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
            QStringLiteral("--no-first-run"), QStringLiteral("--no-default-browser-check"),
            QStringLiteral("--disable-gpu"), QStringLiteral("--force-renderer-accessibility"),
            QStringLiteral("--window-position=200,150"), QStringLiteral("--window-size=700,500"),
            QStringLiteral("--app=") + QUrl::fromLocalFile(page.fileName()).toString() });
    ASSERT_TRUE(browser.waitForStarted(kivrel::test::kHangGuardMs));
    const qint64 pid = browser.processId();
    QRectF frame;
    ASSERT_TRUE(kivrel::test::waitUntil([&] {
        for (const WindowInfo& w : m_detector->visibleWindows()) {
            if (w.pid == pid)
                frame = w.bounds;
        }
        return !frame.isEmpty();
    })) << "no browser window";
    // The page: the smallest element around the frame's middle that fills
    // most of the window; the button sits in its middle.
    QRectF pageArea;
    ASSERT_TRUE(kivrel::test::waitUntil([&] {
        for (const QRectF& r : m_detector->elementChainAt(frame.center(), pid)) {
            if (r.width() > frame.width() / 2 && r.height() > frame.height() / 2 && pageArea.isEmpty())
                pageArea = r;
        }
        return !pageArea.isEmpty();
    })) << "the page's elements did not appear";
    const QPointF middle = pageArea.center();
    QList<QRectF> chain;
    ASSERT_TRUE(kivrel::test::waitUntil([&] {
        chain = m_detector->elementChainAt(middle, pid);
        return chain.size() >= 2 && chain.first().width() < frame.width() / 2;
    })) << "the page's elements did not appear";
    EXPECT_EQ(chain.first().size(), QSizeF(240, 44)) << "the button's own extents come first";
    for (qsizetype i = 1; i < chain.size(); ++i)
        EXPECT_TRUE(chain[i].contains(chain[i - 1])) << "innermost first";
    browser.terminate();
    if (!browser.waitForFinished(kivrel::test::kHangGuardMs))
        browser.kill();
    browser.waitForFinished(kivrel::test::kHangGuardMs);
}

} // namespace
