// The unpacked package's kivrel on the test desktop: its windows carry the
// class the desktop entry names, and a screenshot taken with the capture
// hotkey and copied with Ctrl+C reaches the clipboard as PNG and has its
// text read, with every module and model taken from the unpacked tree.

#include "PackageTree.h"
#include "WelcomeSeen.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using kivrel::test::installedPath;
using kivrel::test::packageRoot;
using kivrel::test::runProgram;
using kivrel::test::waitUntil;

// The kivrel started here finds its welcome seen.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

const QString kLine = QStringLiteral("Kivrel reads this line");

// Black text on white, for the screenshot to read.
class TextWindow : public QWidget {
public:
    TextWindow()
    {
        setWindowTitle(QStringLiteral("Kivrel package text"));
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setFixedSize(640, 200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(36);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, kLine);
    }
};

QByteArray wholeLog()
{
    QFile file(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonArray historyRecords()
{
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/brumel.cn/Kivrel/history/index.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
}

class PackageDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kivrel::test::haveX11Display());
        ASSERT_TRUE(m_input.isValid());
    }

    void TearDown() override
    {
        kivrel::test::stopProcess(m_kivrel);
        m_input.releaseKey(QStringLiteral("Control_L"));
    }

    // The unpacked kivrel as a user starts it (one instance, its lock taken).
    void startKivrel(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        m_kivrel.setProcessEnvironment(env);
        m_kivrel.setProcessChannelMode(QProcess::ForwardedChannels);
        // What earlier cases' processes wrote to the shared log is not this one's.
        m_logStart = wholeLog().size();
        m_kivrel.start(installedPath(QStringLiteral("bin/kivrel")), arguments);
        ASSERT_TRUE(m_kivrel.waitForStarted(kivrel::test::kHangGuardMs));
    }

    // The log of the started kivrel.
    QString logText() const { return QString::fromUtf8(wholeLog().mid(m_logStart)); }

    // The files of Kivrel's own the process has mapped: its modules and
    // ONNX Runtime.
    QStringList mappedKivrelFiles() const
    {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_kivrel.processId()));
        if (!maps.open(QIODevice::ReadOnly))
            return {};
        QStringList files;
        static const QRegularExpression own(
            QStringLiteral("(/\\S*/(?:libkivrel_\\w+\\.so|libonnxruntime\\.so[.\\d]*))$"));
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const QRegularExpressionMatch match = own.match(QString::fromUtf8(line));
            if (match.hasMatch() && !files.contains(match.captured(1)))
                files << match.captured(1);
        }
        return files;
    }

    kivrel::test::XTestInput m_input;
    QProcess m_kivrel;
    qsizetype m_logStart = 0;
};

} // namespace

// The class part of the windows' WM_CLASS is the entry's StartupWMClass, so
// docks put the running Kivrel on its launcher.
TEST_F(PackageDesktopTest, WindowClassIsTheEntrysStartupWMClass)
{
    QFile entry(installedPath(QStringLiteral("share/applications/cn.brumel.kivrel.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    static const QRegularExpression wmClass(
        QStringLiteral("^StartupWMClass=(.+)$"), QRegularExpression::MultilineOption);
    const QString expected = wmClass.match(QString::fromUtf8(entry.readAll())).captured(1);
    ASSERT_FALSE(expected.isEmpty());

    startKivrel({ QStringLiteral("--settings") });
    QString found;
    ASSERT_TRUE(waitUntil([&] {
        const auto windows = runProgram(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(m_kivrel.processId()) });
        for (const QByteArray& id : windows.out.split('\n')) {
            if (id.trimmed().isEmpty())
                continue;
            const auto prop = runProgram(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::fromUtf8(id.trimmed()), QStringLiteral("WM_CLASS") });
            // WM_CLASS(STRING) = "kivrel", "Kivrel"
            static const QRegularExpression value(QStringLiteral("= \"([^\"]*)\", \"([^\"]*)\""));
            const QRegularExpressionMatch match = value.match(QString::fromUtf8(prop.out));
            if (match.hasMatch()) {
                found = match.captured(2);
                return true;
            }
        }
        return false;
    })) << "no window of the unpacked kivrel";
    EXPECT_EQ(found, expected);
}

TEST_F(PackageDesktopTest, HotkeyCaptureCopiesPngAndReadsItsTextFromTheUnpackedTree)
{
    TextWindow window;
    window.move(240, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kivrel::test::kHangGuardMs));
    const QPoint origin = m_input.windowOrigin(unsigned(window.winId()));

    startKivrel({});
    ASSERT_TRUE(waitUntil([&] { return logText().contains(QStringLiteral("controller started")); }))
        << logText().toStdString();
    // The capture hotkey (Ctrl+1) until the overlay is up: on a starved X
    // server Kivrel may give a capture up after its own time-out, and the
    // key is pressed again then, as a user would.
    m_input.moveTo(origin + QPoint(5, 5));
    const QString ready = QStringLiteral("capture ready:");
    const QString timedOut = QStringLiteral("screen grab timed out");
    for (int attempt = 0; attempt < 3 && !logText().contains(ready); ++attempt) {
        const qsizetype timeoutsBefore = logText().count(timedOut);
        ASSERT_TRUE(m_input.tapKey(QStringLiteral("1"), { QStringLiteral("Control_L") }));
        ASSERT_TRUE(waitUntil([&] {
            const QString text = logText();
            return text.contains(ready) || text.count(timedOut) > timeoutsBefore;
        })) << logText().toStdString();
    }
    ASSERT_TRUE(logText().contains(ready)) << logText().toStdString();
    m_input.drag(origin + QPoint(20, 40), origin + QPoint(620, 160), 12);
    QTest::qWait(300);
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("c"), { QStringLiteral("Control_L") }));
    QStringList formats;
    ASSERT_TRUE(waitUntil([&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        formats = data ? data->formats() : QStringList();
        return formats.contains(QStringLiteral("image/png"));
    })) << formats.join(u' ').toStdString()
        << "\n"
        << logText().toStdString();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_NEAR(copied.width(), 600, 2);
    EXPECT_NEAR(copied.height(), 120, 2);

    // The history reads the copied screenshot's text in the background.
    QString read;
    ASSERT_TRUE(waitUntil([&] {
        for (const QJsonValue& value : historyRecords()) {
            const QJsonObject record = value.toObject();
            if (record.value(QStringLiteral("ocrState")).toString() == QLatin1String("done"))
                read = record.value(QStringLiteral("ocrText")).toString();
        }
        return !read.isEmpty();
    })) << logText().toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("reads"), Qt::CaseInsensitive)) << read.toStdString();

    // Every module and ONNX Runtime came from the unpacked tree.
    const QStringList mapped = mappedKivrelFiles();
    for (const char* name :
        { "libkivrel_start.so", "libkivrel_gui.so", "libkivrel_ocr_engine.so", "libonnxruntime.so.1" })
        EXPECT_TRUE(mapped.contains(installedPath(QStringLiteral("lib/kivrel/")) + QLatin1String(name)))
            << name << "\n"
            << mapped.join(u'\n').toStdString();
    for (const QString& file : mapped)
        EXPECT_TRUE(file.startsWith(packageRoot() + u'/')) << file.toStdString();
}
