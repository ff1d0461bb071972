#include "DialogTestSupport.h"

#include "support/ClipboardPaster.h"
#include "support/ThreadNice.h"
#include "ui/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using kivrel::test::DesktopTest;
using kivrel::test::pumpEvents;

namespace {

QImage testImage()
{
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 230));
    image.setPixelColor(3, 4, QColor(250, 10, 20));
    return image;
}

// A 4K picture, one pattern per seed: its PNG takes a while to encode and
// stays small enough for one X transfer.
QImage patternImage(int seed)
{
    QImage image(3840, 2160, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x + seed * 40) & 0xff, (y * seed) & 0xff, ((x ^ y) >> 4) & 0xff);
    }
    return image;
}

bool sameImage(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ClipboardTest : public DesktopTest {
protected:
    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }
};

TEST_F(ClipboardTest, TextAndImageRoundTrips)
{
    EXPECT_TRUE(kivrel::ui::setClipboardText(QStringLiteral("https://example.com/s/识别文字")));
    pumpEvents(50);
    EXPECT_EQ(clipboard()->text(), QStringLiteral("https://example.com/s/识别文字"));

    EXPECT_TRUE(kivrel::ui::setClipboardImage(testImage()));
    pumpEvents(50);
    EXPECT_TRUE(sameImage(clipboard()->image(), testImage()));
    EXPECT_TRUE(clipboard()->mimeData()->hasImage());
}

TEST_F(ClipboardTest, FilesWithAndWithoutImage)
{
    const QList<QUrl> urls = { QUrl::fromLocalFile(QStringLiteral("/tmp/kivrel shot 1.png")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/截图.png")) };
    EXPECT_TRUE(kivrel::ui::setClipboardFiles(urls, QImage()));
    pumpEvents(50);
    const QMimeData* data = clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->urls(), urls);
    EXPECT_FALSE(data->hasImage()) << "no image without one";
    const QByteArray gnome = data->data(QStringLiteral("x-special/gnome-copied-files"));
    const QByteArray expected = QByteArray("copy\n") + urls.at(0).toEncoded() + '\n' + urls.at(1).toEncoded();
    EXPECT_EQ(gnome, expected) << "file managers paste this form";

    EXPECT_TRUE(kivrel::ui::setClipboardFiles(urls, testImage()));
    pumpEvents(50);
    data = clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->urls(), urls);
    ASSERT_TRUE(data->hasImage()) << "both in one clipboard item";
    EXPECT_TRUE(sameImage(qvariant_cast<QImage>(data->imageData()), testImage()));

    EXPECT_TRUE(kivrel::ui::setClipboardFiles({}, testImage()));
    pumpEvents(50);
    data = clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(data->urls().isEmpty());
}

// Other programs paste the image as PNG. It is encoded off the GUI thread,
// or given already encoded; a paste right after the copy, before the
// encoding is done, still gets the whole image.
TEST_F(ClipboardTest, AnotherClientPastesThePng)
{
    QImage large(3840, 2160, QImage::Format_ARGB32);
    large.fill(QColor(30, 60, 90));
    for (int y = 0; y < large.height(); y += 7)
        large.setPixelColor((y * 13) % large.width(), y, QColor(255, 255, y % 256));
    QByteArray given;
    QBuffer buffer(&given);
    buffer.open(QIODevice::WriteOnly);
    testImage().save(&buffer, "PNG", 0);
    const QList<QUrl> urls = { QUrl::fromLocalFile(QStringLiteral("/tmp/截图 1.png")) };

    struct Case {
        const char* name;
        QImage image;
        QByteArray png;
        bool files;
    };
    kivrel::test::ClipboardPaster paster;
    for (const Case& c :
        { Case { "encoded on the worker", large, {}, false }, Case { "given", testImage(), given, false },
            Case { "with files, given", testImage(), given, true },
            Case { "with files, encoded on the worker", large, {}, true } }) {
        SCOPED_TRACE(c.name);
        if (c.files)
            kivrel::ui::setClipboardFiles(urls, c.image, c.png);
        else
            kivrel::ui::setClipboardImage(c.image, c.png);
        const QByteArray pasted = paster.pasteBytes("image/png");
        if (!c.png.isEmpty()) {
            EXPECT_EQ(pasted, c.png) << "the given bytes as they are";
        }
        EXPECT_TRUE(sameImage(QImage::fromData(pasted, "PNG"), c.image));
        if (c.files) {
            EXPECT_TRUE(paster.pasteBytes("text/uri-list").contains(urls.at(0).toEncoded()));
        }
    }
}

// The PNG for other programs is encoded below the GUI thread's priority,
// which the GUI thread keeps. Content replaced before its encoding is done
// ends that encoding; the content after it, whether it replaced the image
// directly or after a text, still pastes whole.
TEST_F(ClipboardTest, EncodingRunsBelowTheGuiThreadAndEndsWithItsContent)
{
    errno = 0;
    const int guiNice = getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(errno, 0);
    if (guiNice >= 19)
        GTEST_SKIP() << "the process already runs at the lowest priority";
    const QImage first = patternImage(1);
    const QImage second = patternImage(2);
    kivrel::test::ClipboardPaster paster;
    kivrel::ui::setClipboardImage(first);
    kivrel::ui::setClipboardText(QStringLiteral("between"));
    kivrel::ui::setClipboardImage(first);
    kivrel::ui::setClipboardImage(second);
    EXPECT_TRUE(sameImage(QImage::fromData(paster.pasteBytes("image/png"), "PNG"), second));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), guiNice);
    const QList<int> nices = kivrel::test::threadNiceValues();
    const int lowered = std::min(guiNice + 10, 19);
    EXPECT_TRUE(nices.contains(lowered)) << "the encoding runs at the GUI thread's priority";
    EXPECT_FALSE(std::any_of(nices.cbegin(), nices.cend(), [&](int nice) { return nice > lowered; }));
}

// A reader in this program that asks for the PNG while the clipboard is
// still being handed the image (from the clipboard's change signal, before
// the encoding would otherwise start) gets the whole image, with or without
// files beside it.
TEST_F(ClipboardTest, AReaderDuringTheHandOverGetsThePng)
{
    const QImage image = patternImage(3);
    const QList<QUrl> urls = { QUrl::fromLocalFile(QStringLiteral("/tmp/截图 2.png")) };
    for (const bool files : { false, true }) {
        SCOPED_TRACE(files ? "with files" : "image alone");
        kivrel::ui::setClipboardText(QStringLiteral("before"));
        bool asked = false;
        bool answered = false;
        QByteArray read;
        const QMetaObject::Connection changed = QObject::connect(clipboard(), &QClipboard::dataChanged, [&] {
            if (asked)
                return;
            asked = true;
            const QMimeData* data = clipboard()->mimeData();
            ASSERT_NE(data, nullptr);
            // Read on a thread of its own, so that a read that never ends
            // fails the test instead of hanging it.
            auto result = std::make_shared<std::promise<QByteArray>>();
            std::future<QByteArray> pending = result->get_future();
            std::thread([data, result] {
                result->set_value(data->data(QStringLiteral("image/png")));
            }).detach();
            answered = pending.wait_for(std::chrono::milliseconds(kivrel::test::kHangGuardMs))
                == std::future_status::ready;
            if (answered)
                read = pending.get();
        });
        if (files)
            kivrel::ui::setClipboardFiles(urls, image);
        else
            kivrel::ui::setClipboardImage(image);
        QObject::disconnect(changed);
        ASSERT_TRUE(asked);
        ASSERT_TRUE(answered) << "the PNG was never encoded";
        EXPECT_TRUE(sameImage(QImage::fromData(read, "PNG"), image));
    }
}
