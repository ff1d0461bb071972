#include "record/session/OwnHotkeys.h"

#include "video/KeyNames.h"

#include <QHash>
#include <QSet>

namespace kivrel::record {

namespace {

using Record = platform::InputEventRecord;

bool isModifierKey(const Record& event)
{
    return video::isModifierKeyName(video::keyDisplayName(event.keyCode, event.keyLabel));
}

} // namespace

bool isOwnHotkey(const Record& event, const QList<KeyCombo>& hotkeys)
{
    if (event.kind != Record::KeyDown || event.qtKey == 0 || hotkeys.isEmpty())
        return false;
    // The monitor's bits are 1 Ctrl, 2 Shift, 4 Alt, 8 Super; a combo's
    // `meta` is the Ctrl key and its `ctrl` the Super key.
    KeyCombo pressed;
    pressed.key = event.qtKey;
    pressed.meta = event.modifiers & 1;
    pressed.shift = event.modifiers & 2;
    pressed.alt = event.modifiers & 4;
    pressed.ctrl = event.modifiers & 8;
    for (const KeyCombo& hotkey : hotkeys) {
        if (!hotkey.isEmpty() && hotkey == pressed)
            return true;
    }
    return false;
}

void dropOwnHotkeys(QList<Record>& events, const QList<KeyCombo>& hotkeys)
{
    if (hotkeys.isEmpty())
        return;
    struct Held {
        qsizetype downIndex = 0;
        bool modifier = false;
        bool sharedWithOtherKey = false;
    };
    QHash<qint32, Held> held; // key code -> its key down still held
    QSet<qint32> upsToDrop; // key codes whose next key up goes too
    QList<bool> drop(events.size(), false);
    for (qsizetype i = 0; i < events.size(); ++i) {
        const Record& event = events.at(i);
        if (event.kind == Record::KeyUp) {
            held.remove(event.keyCode);
            if (upsToDrop.remove(event.keyCode))
                drop[i] = true;
            continue;
        }
        if (event.kind != Record::KeyDown)
            continue;
        const bool modifier = isModifierKey(event);
        if (!modifier && isOwnHotkey(event, hotkeys)) {
            drop[i] = true;
            upsToDrop.insert(event.keyCode);
            for (auto it = held.begin(); it != held.end();) {
                if (it->modifier && !it->sharedWithOtherKey) {
                    drop[it->downIndex] = true;
                    upsToDrop.insert(it.key());
                    it = held.erase(it);
                } else {
                    ++it;
                }
            }
            continue;
        }
        if (!modifier) {
            for (Held& other : held)
                other.sharedWithOtherKey = true;
        }
        held.insert(event.keyCode, { i, modifier, false });
    }
    QList<Record> kept;
    kept.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (!drop.at(i))
            kept.append(events.at(i));
    }
    events = std::move(kept);
}

} // namespace kivrel::record
