// The key recorder under real key presses from the X server.
#include "settings/HotkeyEdit.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using kivrel::KeyCombo;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::HotkeyEdit;

namespace {

KeyCombo ctrl1()
{
    KeyCombo c;
    c.key = Qt::Key_1;
    c.meta = true; // the stored flag for Ctrl
    return c;
}

QPoint centreOf(const QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

// A shown, active window with a recorder showing Ctrl+1 above a line edit.
struct RecorderWindow {
    RecorderWindow()
    {
        auto* box = new QVBoxLayout(&window);
        box->addWidget(edit);
        box->addWidget(other);
        edit->setCombo(ctrl1());
        window.show();
        window.activateWindow();
    }
    QWidget window;
    HotkeyEdit* edit = new HotkeyEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
};

} // namespace

TEST(HotkeyEdit, RecordsRealKeys)
{
    XTestInput input;
    ASSERT_TRUE(input.isValid());
    const struct {
        const char* name;
        QString key;
        QStringList modifiers;
        bool requireModifier;
        bool emitted;
        bool stillRecording;
        QString shown; // the text after the press
    } cases[] = {
        { "A alone", QStringLiteral("a"), {}, false, true, false, QStringLiteral("A") },
        { "A alone, modifier required", QStringLiteral("a"), {}, true, false, true, {} },
        { "F5 alone", QStringLiteral("F5"), {}, true, true, false, QStringLiteral("F5") },
        { "Ctrl+Shift+A", QStringLiteral("a"), { QStringLiteral("Control_L"), QStringLiteral("Shift_L") },
            true, true, false, QStringLiteral("Ctrl+Shift+A") },
        // Shift names the key, not the symbol it types.
        { "Ctrl+Shift+1", QStringLiteral("1"), { QStringLiteral("Control_L"), QStringLiteral("Shift_L") },
            true, true, false, QStringLiteral("Ctrl+Shift+1") },
        { "Shift alone", QStringLiteral("Shift_L"), {}, false, false, true, {} },
        { "Ctrl+Backspace", QStringLiteral("BackSpace"), { QStringLiteral("Control_L") }, true, true, false,
            QStringLiteral("Ctrl+Backspace") },
        { "Backspace clears", QStringLiteral("BackSpace"), {}, true, true, false, QStringLiteral("未设置") },
        { "Escape keeps", QStringLiteral("Escape"), {}, false, false, false, QStringLiteral("Ctrl+1") },
        { "Tab recorded", QStringLiteral("Tab"), {}, false, true, false, QStringLiteral("Tab") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderWindow w;
        HotkeyEdit* edit = w.edit;
        edit->requireModifier = c.requireModifier;
        QSignalSpy changed(edit, &HotkeyEdit::comboChanged);
        QSignalSpy recording(edit, &HotkeyEdit::recordingChanged);
        ASSERT_TRUE(waitUntil([&] { return w.window.isActiveWindow(); }));
        EXPECT_EQ(edit->text(), QStringLiteral("Ctrl+1"));
        EXPECT_EQ(changed.count(), 0); // setCombo emits nothing

        input.click(centreOf(edit));
        ASSERT_TRUE(waitUntil([&] { return edit->isRecording(); }));
        EXPECT_EQ(edit->text(), QStringLiteral("请按下新的快捷键…"));
        ASSERT_TRUE(input.tapKey(c.key, c.modifiers));
        if (c.emitted) {
            ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
        } else {
            kivrel::test::pumpEvents(150);
        }
        EXPECT_EQ(changed.count(), c.emitted ? 1 : 0);
        EXPECT_EQ(edit->isRecording(), c.stillRecording);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(edit->text(), c.shown);
        }
        // The keys never leave the recorder (Tab moves no focus).
        EXPECT_TRUE(edit->hasFocus());
        if (c.emitted) {
            EXPECT_EQ(changed.first().first().value<KeyCombo>(), edit->combo());
        }
        EXPECT_EQ(recording.first().first().toBool(), true);
    }
}

TEST(HotkeyEdit, FocusOutEndsRecordingWithTheOldCombo)
{
    XTestInput input;
    ASSERT_TRUE(input.isValid());
    RecorderWindow w;
    HotkeyEdit* edit = w.edit;
    QSignalSpy changed(edit, &HotkeyEdit::comboChanged);
    QSignalSpy recording(edit, &HotkeyEdit::recordingChanged);
    ASSERT_TRUE(waitUntil([&] { return w.window.isActiveWindow(); }));
    input.click(centreOf(edit));
    ASSERT_TRUE(waitUntil([&] { return edit->isRecording(); }));
    input.click(centreOf(w.other));
    ASSERT_TRUE(waitUntil([&] { return !edit->isRecording(); }));
    EXPECT_EQ(edit->combo(), ctrl1());
    EXPECT_EQ(edit->text(), QStringLiteral("Ctrl+1"));
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(recording.count(), 2);
    EXPECT_FALSE(recording.last().first().toBool());
}
