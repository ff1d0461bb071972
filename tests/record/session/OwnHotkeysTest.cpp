// Kivrel's own hotkeys pressed during a recording stay out of its key file
// and its captions; every other key, and the modifiers shared with them,
// stays.

#include "record/session/OwnHotkeys.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kivrel::record {
namespace {

using Record = platform::InputEventRecord;

// "+Ctrl" a key down, "-Ctrl" its key up; a key down of a non-modifier key
// carries the Qt key and the modifiers held, as the input monitor gives them.
QList<Record> typed(const QStringList& strokes)
{
    struct Key {
        const char* label;
        int code;
        int qtKey;
        quint8 bit;
    };
    static const Key keys[] = {
        { "Ctrl", 37, 0, 1 },
        { "Shift", 50, 0, 2 },
        { "Alt", 64, 0, 4 },
        { "Super", 133, 0, 8 },
        { "c", 54, Qt::Key_C, 0 },
        { "v", 55, Qt::Key_V, 0 },
        { "n", 57, Qt::Key_N, 0 },
        { "R", 27, Qt::Key_R, 0 },
        { "F9", 75, Qt::Key_F9, 0 },
        { "Home", 110, Qt::Key_Home, 0 },
    };
    QList<Record> records;
    quint8 held = 0;
    double t = 0;
    for (const QString& stroke : strokes) {
        const bool down = stroke.startsWith(u'+');
        const QString label = stroke.mid(1);
        const Key* key = nullptr;
        for (const Key& k : keys) {
            if (label == QLatin1String(k.label))
                key = &k;
        }
        EXPECT_TRUE(key) << stroke.toStdString();
        if (!key)
            continue;
        Record r;
        r.kind = down ? Record::KeyDown : Record::KeyUp;
        r.hostMs = t += 10;
        r.keyCode = key->code;
        r.keyLabel = label;
        if (down && key->qtKey) {
            r.qtKey = key->qtKey;
            r.modifiers = held;
        }
        held = down ? (held | key->bit) : (held & ~key->bit);
        records.append(r);
    }
    return records;
}

QStringList strokesOf(const QList<Record>& records)
{
    QStringList strokes;
    for (const Record& r : records)
        strokes.append((r.kind == Record::KeyDown ? u'+' : u'-') + r.keyLabel);
    return strokes;
}

TEST(RecordOwnHotkeys, OwnHotkeysAndTheModifiersHeldForThemAloneAreLeftOut)
{
    // Stop is Ctrl+Shift+F9, the record key Super+R.
    const QList<KeyCombo> own { KeyCombo::fromStorageString(QStringLiteral("meta+shift+%1").arg(Qt::Key_F9)),
        KeyCombo::fromStorageString(QStringLiteral("ctrl+%1").arg(Qt::Key_R)) };
    ASSERT_FALSE(own.at(0).isEmpty());
    ASSERT_FALSE(own.at(1).isEmpty());
    const QStringList kCtrlHome { "+Ctrl", "+Home", "-Home", "-Ctrl" };
    struct Case {
        const char* name;
        QStringList strokes;
        QStringList kept;
    } cases[] = {
        { "the stop key at the end, heard without its releases",
            kCtrlHome + QStringList { "+n", "-n", "+Ctrl", "+Shift", "+F9" },
            kCtrlHome + QStringList { "+n", "-n" } },
        { "the stop key with its releases", { "+Ctrl", "+Shift", "+F9", "-F9", "-Shift", "-Ctrl" }, {} },
        { "the modifiers pressed in the other order", { "+Shift", "+Ctrl", "+F9", "-F9", "-Ctrl", "-Shift" },
            {} },
        { "the record key", { "+Super", "+R", "-R", "-Super", "+n", "-n" }, { "+n", "-n" } },
        { "Ctrl+C while Ctrl stays down for the stop key keeps Ctrl",
            { "+Ctrl", "+c", "-c", "+Shift", "+F9", "-F9", "-Shift", "-Ctrl" },
            { "+Ctrl", "+c", "-c", "-Ctrl" } },
        { "F9 with other modifiers is the user's",
            { "+Ctrl", "+F9", "-F9", "-Ctrl", "+Shift", "+F9", "-F9", "-Shift" },
            { "+Ctrl", "+F9", "-F9", "-Ctrl", "+Shift", "+F9", "-F9", "-Shift" } },
        { "R alone is the user's", { "+R", "-R" }, { "+R", "-R" } },
        { "keys after the hotkey stay", { "+Super", "+R", "-R", "-Super", "+Ctrl", "+v", "-v", "-Ctrl" },
            { "+Ctrl", "+v", "-v", "-Ctrl" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Record> records = typed(c.strokes);
        dropOwnHotkeys(records, own);
        EXPECT_EQ(strokesOf(records), c.kept);
    }

    // Without hotkeys nothing goes; the live captions ask key by key.
    QList<Record> records = typed({ "+Ctrl", "+Shift", "+F9" });
    dropOwnHotkeys(records, {});
    EXPECT_EQ(records.size(), 3);
    EXPECT_TRUE(isOwnHotkey(records.at(2), own));
    EXPECT_FALSE(isOwnHotkey(records.at(0), own));
    EXPECT_FALSE(isOwnHotkey(records.at(2), {}));
}

} // namespace
} // namespace kivrel::record
