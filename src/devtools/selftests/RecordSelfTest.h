#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kivrel::selftest {

// The roads of the recording self-test, by the record panel's start button
// and what follows the stop.
enum class RecordRoad {
    Quick, // quick record, saved as "saved.mp4"
    Gif, // record GIF, saved as "saved.gif"
    Edit, // record and edit: the recording folder and the video editor
    Dialog, // quick record into the real save dialog, which is cancelled
};

// The road named exactly (case-sensitive) "quick", "gif", "edit" or
// "dialog"; nullopt for any other text, so that a mistyped mode is refused
// rather than run as another road.
std::optional<RecordRoad> recordRoadFromText(const QString& text);
// The line a refused mode is answered with.
QString unknownRecordModeText(const QString& text);

// Whether the region marker and the recording toolbar are both still there
// and both hidden, as they are while the save dialog is up.
bool markerAndToolbarHidden(const QWidget* marker, const QWidget* toolbar);

} // namespace kivrel::selftest
