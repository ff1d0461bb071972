// The pieces of the application probes and suites that read menus and
// events: the tray suite's entry search and the switch probe's event line.

#include "devtools/qa/MenuSearch.h"
#include "devtools/selftests/HidToggleProbe.h"
#include "devtools/selftests/ProbeSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kivrel;

TEST(ProbeTextTest, FindActionMatchesAPartOfTheTextAsWritten)
{
    QMenu menu;
    menu.addAction(QStringLiteral("截图"));
    menu.addSeparator();
    QAction* hidden = menu.addAction(QStringLiteral("贴图剪贴板"));
    hidden->setVisible(false);
    QAction* disabled = menu.addAction(QStringLiteral("截图历史…"));
    disabled->setEnabled(false);
    menu.addAction(QStringLiteral("设置…"));
    menu.addAction(QStringLiteral("Check for Updates..."));
    const struct {
        const char* label;
        const char* found; // nullptr: none
    } cases[] = {
        { "截图", "截图" }, // the first match wins, not the longest
        { "截图历史", "截图历史…" }, // disabled entries count
        { "贴图剪贴板", "贴图剪贴板" }, // hidden entries count
        { "设置", "设置…" }, // a part of the text
        { "设置…", "设置…" },
        { "设置...", nullptr }, // three dots are no ellipsis
        { "Updates...", "Check for Updates..." },
        { "Updates…", nullptr },
        { "check for", nullptr }, // case counts
        { "Check for", "Check for Updates..." },
        { "关闭所有贴图", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QAction* action = qa::findAction(&menu, QString::fromUtf8(c.label));
        if (!c.found) {
            EXPECT_EQ(action, nullptr) << qPrintable(action->text());
            continue;
        }
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.found));
    }
    // An empty label is part of every text, but a separator is never found.
    EXPECT_EQ(qa::findAction(&menu, QString())->text(), QStringLiteral("截图"));
    EXPECT_EQ(qa::findAction(nullptr, QStringLiteral("截图")), nullptr);
}

TEST(ProbeTextTest, CounterLinesNameTheEventAndTheObject)
{
    QPushButton button;
    button.setObjectName(QStringLiteral("probe"));
    const struct {
        QEvent::Type type;
        QPointF position;
        Qt::MouseButton button;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers modifiers;
        const char* line; // nullptr: not counted
    } cases[] = {
        { QEvent::MouseButtonPress, QPointF(90, 32), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
            "P:QPushButton(btn=1 btns=1 pos=90,32 src=0 mod=0)" },
        { QEvent::MouseButtonRelease, QPointF(90.5, 32.25), Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
            "R:QPushButton(btn=1 btns=0 pos=90.5,32.25 src=0 mod=0)" },
        { QEvent::MouseButtonPress, QPointF(-3, 0), Qt::RightButton, Qt::RightButton | Qt::LeftButton,
            Qt::ShiftModifier, "P:QPushButton(btn=2 btns=3 pos=-3,0 src=0 mod=33554432)" },
        { QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::LeftButton, Qt::NoModifier, nullptr },
        { QEvent::MouseButtonDblClick, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
            nullptr },
    };
    hidtoggle::Counter counter;
    button.installEventFilter(&counter);
    QStringList expected;
    for (const auto& c : cases) {
        QMouseEvent event(
            c.type, c.position, button.mapToGlobal(c.position), c.button, c.buttons, c.modifiers);
        // Every event passes on to the button.
        EXPECT_FALSE(counter.eventFilter(&button, &event));
        if (c.line)
            expected << QString::fromLatin1(c.line);
    }
    EXPECT_EQ(counter.lines, expected);
}

TEST(ProbeTextTest, SpaceListsEndEachNumberWithABlank)
{
    EXPECT_EQ(probes::spaceList({}), QString());
    EXPECT_EQ(probes::spaceList({ 3 }), QStringLiteral("3 "));
    EXPECT_EQ(probes::spaceList({ 3, 5 }), QStringLiteral("3 5 "));
}
