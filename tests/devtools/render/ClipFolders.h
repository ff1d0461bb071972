#pragma once

// The frame-sequence folders the demo renderers write, read back: the
// durations list, the frames through Qt's PNG reader, and the whole clip
// joined by ffmpeg and measured by ffprobe. Needs KIVREL_SHOTS_DIR.

#include "devtools/render/DemoDesktop.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace kivrel::test {

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ClipListing {
    QStringList files;
    QList<int> durationsMs;
    // What follows the time on each line, empty for none.
    QStringList captions;
    int totalMs = 0;
};

inline ClipListing readClip(const QString& dir)
{
    ClipListing listing;
    const QList<QByteArray> lines
        = fileBytes(QDir(dir).filePath(QStringLiteral("durations.txt"))).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(' ');
        listing.files.append(QString::fromUtf8(fields.value(0)));
        listing.durationsMs.append(fields.value(1).toInt());
        listing.captions.append(QString::fromUtf8(fields.mid(2).join(' ')));
        listing.totalMs += listing.durationsMs.last();
    }
    return listing;
}

inline QImage readFrame(const QString& dir, const QString& file)
{
    return QImageReader(QDir(dir).filePath(file), "png").read();
}

inline QImage lastFrame(const QString& dir)
{
    const ClipListing listing = readClip(dir);
    return listing.files.isEmpty() ? QImage() : readFrame(dir, listing.files.last());
}

// Every listed frame decodes at `size`; nothing else lies in the folder.
inline void expectFramesAt(const QString& dir, QSize size)
{
    const ClipListing listing = readClip(dir);
    for (int i = 0; i < listing.files.size(); ++i) {
        SCOPED_TRACE(qPrintable(listing.files[i]));
        EXPECT_EQ(listing.files[i], QStringLiteral("frame_%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(readFrame(dir, listing.files[i]).size(), size);
    }
    EXPECT_EQ(
        QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), listing.files.size() + 1);
}

// ffmpeg's concat demuxer shows each frame for its listed time (each picture
// read on a millisecond clock, so no time is rounded to a frame rate). The
// MP4 is made and measured beside the clip's folder, which belongs to the
// calling test alone (cases running side by side write clips of the same
// name), then copied to build/screenshots/<folder> for a person to watch.
inline void expectVideoOfListedLength(
    const QString& dir, const QString& name, const char* folder = "demo-frames")
{
    const ClipListing listing = readClip(dir);
    ASSERT_FALSE(listing.files.isEmpty());
    QByteArray list;
    for (int i = 0; i < listing.files.size(); ++i) {
        list += "file '" + QDir(dir).filePath(listing.files[i]).toUtf8()
            + "'\noption framerate 1000\nduration " + QByteArray::number(listing.durationsMs[i] / 1000.0)
            + '\n';
    }
    // The demuxer takes the last entry's time only when a file follows it;
    // that one adds a millisecond.
    list += "file '" + QDir(dir).filePath(listing.files.last()).toUtf8() + "'\noption framerate 1000\n";
    const QString listPath = dir + QStringLiteral(".concat.txt");
    {
        QFile file(listPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(list);
    }
    const QString video = dir + QStringLiteral(".mp4");
    const kivrel::test::ProcessResult encoded = runProgram(QStringLiteral("ffmpeg"),
        { "-hide_banner", "-loglevel", "error", "-y", "-f", "concat", "-safe", "0", "-i", listPath,
            "-fps_mode", "vfr", "-vf", "scale=640:-2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt",
            "yuv420p", video },
        std::chrono::milliseconds(kivrel::test::kHangGuardMs * 2));
    ASSERT_TRUE(kivrel::test::ranToEnd(encoded));
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err.constData();
    const kivrel::test::ProcessResult probed = runProgram(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", video });
    ASSERT_EQ(probed.exitCode, 0) << probed.err.constData();
    const double seconds = probed.out.trimmed().toDouble();
    // Within one frame of 25 per second.
    EXPECT_NEAR(seconds, listing.totalMs / 1000.0, 0.04) << name.toStdString();

    const QString videoDir = QStringLiteral(KIVREL_SHOTS_DIR "/") + QLatin1String(folder);
    QDir().mkpath(videoDir);
    const QString kept = QDir(videoDir).filePath(name + QStringLiteral(".mp4"));
    const QString part = kept + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    if (QFile::copy(video, part))
        std::rename(QFile::encodeName(part).constData(), QFile::encodeName(kept).constData());
}

// The painted desktop at `ratio` under a black veil of `alpha`, as the
// window scenes lay it under their windows.
inline QImage veiledDemoDesktop(double ratio, int alpha)
{
    QImage desktop = kivrel::render::paintDemoDesktop(ratio, nullptr).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&desktop);
    painter.fillRect(QRectF(0, 0, 1280, 800), QColor(0, 0, 0, alpha));
    return desktop;
}

// Where `frame` differs from `under` by more than a rounding: the extent of
// what a scene drew over it; null when nothing was.
inline QRect changedExtent(const QImage& frame, const QImage& under)
{
    const auto differs = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))
            > 6;
    };
    QRect extent;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (differs(frame.pixel(x, y), under.pixel(x, y)))
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

} // namespace kivrel::test
