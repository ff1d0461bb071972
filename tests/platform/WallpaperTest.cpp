// The desktop wallpaper: the root background pixmap cropped to a monitor,
// and wallpaper files and folders.

#include "platform/Wallpaper.h"
#include "platform/linux/desktop/DesktopWallpaper.h"

#include "support/RootBackground.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QDir>

#include <xcb/xcb.h>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using kivrel::test::pumpEvents;

namespace {

QString writeImage(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(Wallpaper, RootPixmapCroppedToTheNamedMonitor)
{
    if (!kivrel::test::XTestInput().isValid())
        GTEST_SKIP() << "needs the X server of the test desktop";
    kivrel::test::RootBackground background;
    ASSERT_TRUE(background.isValid());

    struct Case {
        QString screen;
        int maxSize;
        QSize size;
        QRgb colour;
    } cases[] = {
        { QStringLiteral("RIGHT"), 0, { 3840, 2160 }, qRgb(0, 0, 255) },
        { QStringLiteral("RIGHT"), 480, { 480, 270 }, qRgb(0, 0, 255) },
        { QStringLiteral("LEFT"), 3840, { 1920, 1080 }, qRgb(255, 0, 0) },
        { QStringLiteral("LEFT"), -1, { 1920, 1080 }, qRgb(255, 0, 0) },
        { QString(), 0, { 1920, 1080 }, qRgb(255, 0, 0) }, // the first monitor
        { QStringLiteral("NOPE"), 0, { 1920, 1080 }, qRgb(255, 0, 0) }, // unknown: as empty
    };
    for (const Case& c : cases) {
        const QImage image = kivrel::platform::desktopWallpaperImage(c.screen, c.maxSize);
        ASSERT_FALSE(image.isNull()) << c.screen.toStdString();
        EXPECT_EQ(image.size(), c.size) << c.screen.toStdString() << " " << c.maxSize;
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 1.0);
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), c.colour);
    }

    // The same without blocking the caller's thread.
    QObject context;
    QImage delivered;
    Qt::HANDLE deliveredOn = nullptr;
    kivrel::platform::requestDesktopWallpaperImage(
        QStringLiteral("RIGHT"), 480, &context, [&](const QImage& image) {
            delivered = image;
            deliveredOn = QThread::currentThreadId();
        });
    EXPECT_TRUE(delivered.isNull()) << "answered later, not from inside the call";
    EXPECT_TRUE(kivrel::test::waitUntil([&] { return !delivered.isNull(); })) << "hangs";
    EXPECT_EQ(delivered.size(), QSize(480, 270));
    EXPECT_EQ(deliveredOn, QThread::currentThreadId());
}

TEST(Wallpaper, FilesAndFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = writeImage(dir.filePath(QStringLiteral("big.png")), { 5120, 2880 }, Qt::green);
    EXPECT_EQ(kivrel::platform::xdesk::wallpaperFileImage(big, 480).size(), QSize(480, 270));
    EXPECT_EQ(kivrel::platform::xdesk::wallpaperFileImage(big, 0).size(), QSize(5120, 2880));

    const QString folder = dir.filePath(QStringLiteral("rotating"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeImage(folder + QStringLiteral("/.hidden.png"), { 10, 10 }, Qt::black);
    writeImage(folder + QStringLiteral("/b.png"), { 10, 10 }, Qt::blue);
    writeImage(folder + QStringLiteral("/a.JPG"), { 20, 10 }, Qt::red);
    QFile(folder + QStringLiteral("/0-notes.txt")).open(QIODevice::WriteOnly);
    const QImage first = kivrel::platform::xdesk::wallpaperFileImage(folder, 0);
    EXPECT_EQ(first.size(), QSize(20, 10)) << "a.JPG: first by name, extension in any case";

    const QString empty = dir.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    writeImage(empty + QStringLiteral("/.only-hidden.png"), { 10, 10 }, Qt::black);
    EXPECT_TRUE(kivrel::platform::xdesk::wallpaperFileImage(empty, 0).isNull());

    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_TRUE(kivrel::platform::xdesk::wallpaperFileImage(junk.fileName(), 0).isNull());
    EXPECT_TRUE(
        kivrel::platform::xdesk::wallpaperFileImage(dir.filePath(QStringLiteral("missing.png")), 0).isNull());
}

TEST(Wallpaper, GnomeSettingWhenThereIsNoRootPixmap)
{
    // GSettings in memory for this process: the test writes GNOME's key.
    qputenv("GSETTINGS_BACKEND", "memory");
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema
        = source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.background", TRUE) : nullptr;
    if (!schema)
        GTEST_SKIP() << "GNOME's background schema is not installed";
    g_settings_schema_unref(schema);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeImage(dir.filePath(QStringLiteral("wall paper.png")), { 800, 600 }, Qt::yellow);
    GSettings* settings = g_settings_new("org.gnome.desktop.background");
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    g_settings_set_string(settings, "picture-uri", uri.constData());
    EXPECT_EQ(kivrel::platform::xdesk::gnomeWallpaperPath(), path);

    const QImage image = kivrel::platform::desktopWallpaperImage(QString(), 400);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(image.pixel(200, 150), QColor(Qt::yellow).rgb());

    g_settings_set_string(settings, "picture-options", "none");
    EXPECT_TRUE(kivrel::platform::xdesk::gnomeWallpaperPath().isEmpty()) << "no picture shown";
    g_settings_reset(settings, "picture-options");
    g_settings_reset(settings, "picture-uri");
    g_object_unref(settings);
}

} // namespace
