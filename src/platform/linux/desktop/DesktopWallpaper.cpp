#include "platform/linux/desktop/DesktopWallpaper.h"

#include "platform/Wallpaper.h"
#include "platform/linux/x11/X11Grabber.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <gio/gio.h>

#include <algorithm>

namespace kivrel::platform {

namespace xdesk {

namespace {

QImage fitted(QImage image, int maxSize)
{
    if (image.isNull())
        return {};
    if (maxSize > 0 && std::max(image.width(), image.height()) > maxSize)
        image = image.scaled(maxSize, maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    return image;
}

bool isPictureName(const QString& name)
{
    static const QStringList extensions = {
        QStringLiteral("heic"),
        QStringLiteral("jpg"),
        QStringLiteral("jpeg"),
        QStringLiteral("png"),
        QStringLiteral("tif"),
        QStringLiteral("tiff"),
        QStringLiteral("webp"),
        QStringLiteral("bmp"),
    };
    return !name.startsWith(QLatin1Char('.')) && extensions.contains(QFileInfo(name).suffix().toLower());
}

QString gsettingsString(const char* schemaId, const char* key)
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
    if (!schema)
        return {};
    QString value;
    if (g_settings_schema_has_key(schema, key)) {
        GSettings* settings = g_settings_new(schemaId);
        gchar* text = g_settings_get_string(settings, key);
        value = QString::fromUtf8(text);
        g_free(text);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return value;
}

} // namespace

QImage rootPixmapImage(x11::OwnConnection& conn, const QRect& pixelRect)
{
    if (!conn.isValid() || pixelRect.isEmpty())
        return {};
    xcb_connection_t* c = conn.get();
    QList<quint32> ids = conn.cardinals(conn.root(), "_XROOTPMAP_ID", XCB_ATOM_PIXMAP);
    if (ids.isEmpty() || !ids.first())
        ids = conn.cardinals(conn.root(), "ESETROOT_PMAP_ID", XCB_ATOM_PIXMAP);
    if (ids.isEmpty() || !ids.first())
        return {};
    const xcb_pixmap_t pixmap = ids.first();
    auto geometry = x11::reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), nullptr));
    if (!geometry || (geometry->depth != 24 && geometry->depth != 32))
        return {};
    const QRect area = pixelRect.intersected(QRect(0, 0, geometry->width, geometry->height));
    if (area.isEmpty())
        return {};
    auto image = x11::reply(xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, static_cast<int16_t>(area.x()),
            static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
            static_cast<uint16_t>(area.height()), ~0u),
        nullptr));
    if (!image)
        return {};
    const int length = xcb_get_image_data_length(image.get());
    const qsizetype rowBytes = qsizetype(area.width()) * 4;
    if (length < rowBytes * area.height())
        return {}; // not 32 bits per pixel
    const uint8_t* data = xcb_get_image_data(image.get());
    QImage out(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    // A depth-24 pixmap's top byte is undefined: every pixel is made opaque.
    x11::copyOpaqueRows(out, data, static_cast<int>(rowBytes), 0, area.height());
    return out;
}

QImage wallpaperFileImage(const QString& path, int maxSize)
{
    const QFileInfo info(path);
    QString file;
    if (info.isDir()) {
        QStringList names = QDir(path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        std::sort(names.begin(), names.end());
        const auto found = std::find_if(names.cbegin(), names.cend(), isPictureName);
        if (found == names.cend())
            return {};
        file = QDir(path).filePath(*found);
    } else if (info.isFile()) {
        file = path;
    } else {
        return {};
    }
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (maxSize > 0 && size.isValid() && std::max(size.width(), size.height()) > maxSize)
        reader.setScaledSize(size.scaled(maxSize, maxSize, Qt::KeepAspectRatio));
    return fitted(reader.read(), maxSize);
}

QString gnomeWallpaperPath()
{
    const char* schema = "org.gnome.desktop.background";
    if (gsettingsString(schema, "picture-options") == QLatin1String("none"))
        return {};
    QString uri;
    if (gsettingsString("org.gnome.desktop.interface", "color-scheme") == QLatin1String("prefer-dark"))
        uri = gsettingsString(schema, "picture-uri-dark");
    if (uri.isEmpty())
        uri = gsettingsString(schema, "picture-uri");
    const QUrl url(uri);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace xdesk

QImage desktopWallpaperImage(const QString& screenName, int maxSize)
{
    x11::OwnConnection conn;
    if (conn.isValid()) {
        const QList<x11::Monitor> monitors = conn.monitors();
        if (const x11::Monitor* monitor = x11::chooseMonitor(monitors, screenName)) {
            const QImage image = xdesk::rootPixmapImage(conn, monitor->pixelRect);
            if (!image.isNull())
                return xdesk::fitted(image, maxSize);
        }
    }
    const QString path = xdesk::gnomeWallpaperPath();
    return path.isEmpty() ? QImage() : xdesk::wallpaperFileImage(path, maxSize);
}

void requestDesktopWallpaperImage(
    const QString& screenName, int maxSize, QObject* context, std::function<void(const QImage&)> done)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([screenName, maxSize, guard, done = std::move(done)] {
        const QImage image = desktopWallpaperImage(screenName, maxSize);
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, image, done] {
                if (guard && done)
                    done(image);
            },
            Qt::QueuedConnection);
    });
}

} // namespace kivrel::platform
