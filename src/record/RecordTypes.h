#pragma once

#include <QMetaType>
#include <QRect>

namespace kivrel::record {

// What kind of file a recording produces. Stored as an int.
enum class RecordKind : int { Video = 0, Gif = 1 };

// What follows a recording: save it at once, or open the video editor.
// Stored as an int.
enum class RecordMode : int { Quick = 0, Edit = 1 };

// The five switches of a recording, as the record set-up panel edits them.
struct RecordPrefs {
    bool microphone = false;
    bool systemAudio = true;
    bool camera = false;
    bool clickEffect = true;
    bool keyCaptions = true;
    friend bool operator==(const RecordPrefs&, const RecordPrefs&) = default;
};

// What the capture overlay asks the recorder to record.
struct RecordRequest {
    int display = 0; // carried along; the recording uses the display it is given
    QRect region; // global logical coordinates; null or empty: the whole display
    RecordKind kind = RecordKind::Video;
    RecordMode mode = RecordMode::Quick;
    RecordPrefs prefs;
};

} // namespace kivrel::record

Q_DECLARE_METATYPE(kivrel::record::RecordPrefs)
Q_DECLARE_METATYPE(kivrel::record::RecordRequest)
