#pragma once

#include <QList>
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

} // namespace kivrel::platform
