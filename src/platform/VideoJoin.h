#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <utility>

namespace kivrel::platform {

// Joins the parts of one recording into one MP4 without re-encoding: the
// first video and audio track of each part, one after the other.
bool concatVideos(const QList<QString>& parts, const QString& outPath, QString* error);

// Writes the kept time ranges of `source` (seconds) into an MP4 without
// re-encoding, with the chosen audio tracks (empty: all). The first range
// starts exactly at its time; later ranges start at their key frame.
bool exportPassthrough(const QString& source, const QList<std::pair<double, double>>& ranges,
    const QList<int>& audioTracks, const QString& outPath, QString* error);

// Copies what plays of an MP4 whose writing was cut short (a recording's
// fragments up to where the process died) into a complete MP4 at `outPath`
// without re-encoding: every video and audio track, up to the first packet
// that cannot be read whole. `outPath` is written through its temporary name
// and replaces nothing unless complete. False with a reason when the source
// holds no whole video frame; *size and *seconds (either may be null) then
// stay as they were, else tell the copy's picture size and playing time.
bool salvageVideo(
    const QString& source, const QString& outPath, QSize* size, double* seconds, QString* error);

} // namespace kivrel::platform
