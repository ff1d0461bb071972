#pragma once

// The recorded mouse and keyboard events of one recording and their two
// files, "mouse.json" and "key.json": JSON Lines, one compact object per
// line with its keys in ascending order. "mouse.json" starts with a header
// line that says where the recorded region lies in the display, how far the
// camera video is shifted and which audio was captured.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

namespace kivrel::record {

struct InputEvent {
    double time = 0; // ms since the first video frame, pauses removed
    QString code; // "m" moved, "cd"/"cu" button down/up, "kd"/"ku" key down/up
    double x = 0; // pixels of the recorded display (mouse events)
    double y = 0;
    qint32 button = 0; // "cd"/"cu": 1 left, 2 right, 3 other
    qint32 keyCode = 0; // "kd"/"ku": hardware key code
    QString keyName; // "kd"/"ku": the key's label, may be empty
};

struct InputStore {
    bool valid = false; // at least one event in mouse or keys
    qint32 rx = 0; // recorded region's left edge, pixels from the display's left
    qint32 ry = 0;
    qint32 rw = 0; // video size in pixels
    qint32 rh = 0;
    double co = 0; // camera offset: first camera frame minus first screen frame, ms
    QString au; // "both", "sys", "mic" or empty
    QList<InputEvent> mouse; // "m", "cd", "cu" in recorded order
    QList<InputEvent> keys; // "kd", "ku" in recorded order
};

// Largest input file that is read; a longer one is refused whole rather than
// read into memory (about 3 million events, many hours of recording).
constexpr qint64 kMaxInputFileBytes = 128LL * 1024 * 1024;

QByteArray serializeMouse(const InputStore& store);
// The event lines of "mouse.json" without its header line, for appending.
QByteArray serializeMouseEvents(const InputStore& store);
// Empty when there are no key events.
QByteArray serializeKey(const InputStore& store);
// Never fails: lines that cannot be read are skipped one by one, and the
// events keep the order of their lines.
InputStore parseInputStore(const QByteArray& mouseBytes, const QByteArray& keyBytes);
// Reads both files (either path may be empty) and parses them. False with a
// reason in *error when a file cannot be read or is larger than
// kMaxInputFileBytes; *store is then left as it was.
bool readInputStore(
    const QString& mousePath, const QString& keyPath, InputStore* store, QString* error = nullptr);

// An event's time on the video's time line: host ms minus the first frame's
// host ms minus every pause that ended before it; -1 for an event inside a
// pause ([begin, end)) or before the first frame.
double alignEventTime(double hostMs, double startHostMs, const QList<std::pair<double, double>>& pauses);

} // namespace kivrel::record

Q_DECLARE_TYPEINFO(kivrel::record::InputEvent, Q_RELOCATABLE_TYPE);
