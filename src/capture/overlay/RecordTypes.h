#pragma once

#include <QMetaType>
#include <QRect>

namespace kivrel::record {

// The options of one screen recording, as the record panel shows them.
struct RecordPrefs {
    bool microphone = false;
    bool systemAudio = false;
    bool camera = false;
    bool clickEffect = false;
    bool keyCaptions = false;
    friend bool operator==(const RecordPrefs&, const RecordPrefs&) = default;
};

enum class RecordKind : int { Video = 0, Gif = 1 };
enum class RecordMode : int { Quick = 0, Edit = 1 };

// What the capture overlay asks the recorder to record.
struct RecordRequest {
    int displayId = 0;
    QRect region; // global logical coordinates
    RecordKind kind = RecordKind::Video;
    RecordMode mode = RecordMode::Quick;
    RecordPrefs prefs;
};

} // namespace kivrel::record

Q_DECLARE_METATYPE(kivrel::record::RecordPrefs)
Q_DECLARE_METATYPE(kivrel::record::RecordRequest)
