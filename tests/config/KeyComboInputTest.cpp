// Key combos recorded from real X11 key presses, as the hotkey editor and the
// capture overlay receive them.

#include "config/KeyCombo.h"

#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

using kivrel::KeyCombo;
using kivrel::test::XTestInput;

namespace {

class RecordingWidget : public QWidget {
public:
    QList<KeyCombo> combos;
    QList<int> nativeKeys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        combos << KeyCombo::fromKeyEvent(
            event->key(), event->modifiers(), static_cast<int>(event->nativeVirtualKey()));
        nativeKeys << static_cast<int>(event->nativeVirtualKey());
        event->accept();
    }
};

class KeyComboInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_input.isValid())
            GTEST_SKIP() << "needs the X server of the test desktop";
        m_widget.setFocusPolicy(Qt::StrongFocus);
        m_widget.resize(200, 100);
        m_widget.show();
        ASSERT_TRUE(kivrel::test::activateWindowForKeys(&m_widget, m_input))
            << "active window " << m_input.activeWindow() << ", focus " << m_input.inputFocus() << ", ours "
            << m_widget.winId();
        m_widget.setFocus();
        ASSERT_TRUE(kivrel::test::waitUntil([this] { return m_widget.hasFocus(); }));
    }

    // The combos of the key presses `press` caused: once `expected` came (a
    // busy machine may hand them over late), and any that follow soon after.
    QList<KeyCombo> record(const std::function<void()>& press, int expected)
    {
        m_widget.combos.clear();
        m_widget.nativeKeys.clear();
        press();
        EXPECT_TRUE(kivrel::test::waitUntil([&] { return m_widget.combos.size() >= expected; }))
            << m_widget.combos.size() << " of " << expected << " key presses came";
        kivrel::test::pumpEvents(100);
        return m_widget.combos;
    }

    XTestInput m_input;
    RecordingWidget m_widget;
};

} // namespace

TEST_F(KeyComboInputTest, CtrlKeyIsThePrimaryCommandModifier)
{
    const QList<KeyCombo> combos
        = record([&] { m_input.tapKey(QStringLiteral("1"), { QStringLiteral("Control_L") }); }, 2);
    // Control_L itself records nothing, then Ctrl+1.
    ASSERT_EQ(combos.size(), 2);
    EXPECT_TRUE(combos[0].isEmpty());
    EXPECT_EQ(combos[1].toStorageString(), QStringLiteral("meta+49"));
    EXPECT_EQ(combos[1].toDisplayString(), QStringLiteral("Ctrl+1"));
}

TEST_F(KeyComboInputTest, SuperKeyIsTheSecondaryModifierAndRecordsNothingAlone)
{
    const QList<KeyCombo> alone = record([&] { m_input.tapKey(QStringLiteral("Super_L")); }, 1);
    ASSERT_EQ(alone.size(), 1);
    EXPECT_TRUE(alone[0].isEmpty());

    const QList<KeyCombo> combos
        = record([&] { m_input.tapKey(QStringLiteral("a"), { QStringLiteral("Super_L") }); }, 2);
    ASSERT_FALSE(combos.isEmpty());
    EXPECT_EQ(combos.last().toStorageString(), QStringLiteral("ctrl+65"));
    // The same press matches a Ctrl+A shortcut inside the application.
    EXPECT_TRUE(KeyCombo::fromStorageString(QStringLiteral("meta+65")).matchesInApp(combos.last()));
}

TEST_F(KeyComboInputTest, CommaKeyReportsItsKeysym)
{
    const QList<KeyCombo> combos = record([&] { m_input.tapKey(QStringLiteral("comma")); }, 1);
    ASSERT_EQ(combos.size(), 1);
    EXPECT_EQ(combos[0].toStorageString(), QStringLiteral("44"));
    // The native key an input method's "、" arrives with on this key.
    EXPECT_EQ(KeyCombo::normalizeKey(0x3001, m_widget.nativeKeys.value(0)), int(Qt::Key_Comma));
}
