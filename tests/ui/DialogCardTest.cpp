#include "ui/DialogCard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using kivrel::ui::Theme;
using kivrel::ui::dialogs::Button;
using kivrel::ui::dialogs::DialogCard;
using kivrel::ui::dialogs::Icon;

namespace {

// Sends a key to the card and tells whether the card took it.
bool sendKey(DialogCard& card, Qt::Key key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    event.ignore();
    QCoreApplication::sendEvent(&card, &event);
    return event.isAccepted();
}

struct KeyCase {
    const char* name;
    QList<Button> buttons;
    Qt::Key key;
    int expected; // -1: the card stays open
};

} // namespace

TEST(DialogCardTest, KeysFollowTheButtons)
{
    const Button ok { QStringLiteral("好"), 1, Button::Primary, true };
    const Button cancel { QStringLiteral("取消"), 2, Button::Cancel, false };
    const Button other { QStringLiteral("另存"), 5, Button::Primary, false };
    const Button secondDefault { QStringLiteral("也默认"), 7, Button::Primary, true };
    const KeyCase cases[] = {
        { "no buttons, Return", {}, Qt::Key_Return, -1 },
        { "no buttons, Escape", {}, Qt::Key_Escape, -1 },
        { "single primary answers Escape", { other }, Qt::Key_Escape, 5 },
        { "two without cancel ignore Escape", { other, ok }, Qt::Key_Escape, -1 },
        { "Escape takes the cancel button", { ok, cancel }, Qt::Key_Escape, 2 },
        { "Return takes the first default", { other, secondDefault, ok }, Qt::Key_Return, 7 },
        { "Enter works like Return", { cancel, ok }, Qt::Key_Enter, 1 },
        { "no default ignores Return", { cancel, other }, Qt::Key_Return, -1 },
        { "other keys do nothing", { cancel, ok }, Qt::Key_A, -1 },
    };
    for (const KeyCase& c : cases) {
        DialogCard card(Theme::light());
        card.setButtons(c.buttons);
        QSignalSpy finished(&card, &DialogCard::finished);
        EXPECT_TRUE(sendKey(card, c.key)) << c.name << ": keys never reach the window";
        if (c.expected < 0) {
            EXPECT_EQ(finished.count(), 0) << c.name;
        } else {
            ASSERT_EQ(finished.count(), 1) << c.name;
            EXPECT_EQ(finished.at(0).at(0).toInt(), c.expected) << c.name;
        }
    }
}

TEST(DialogCardTest, FinishesExactlyOnce)
{
    DialogCard card(Theme::light());
    card.setButtons({ Button { QStringLiteral("取消"), 2, Button::Cancel, false },
        Button { QStringLiteral("确定"), 1, Button::Primary, true } });
    QSignalSpy finished(&card, &DialogCard::finished);
    EXPECT_TRUE(card.click(1));
    EXPECT_TRUE(card.click(2));
    card.done(9);
    sendKey(card, Qt::Key_Escape);
    EXPECT_FALSE(card.click(42));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(card.isFinished());
}

TEST(DialogCardTest, SecondButtonListReplacesTheFirst)
{
    DialogCard card(Theme::light());
    card.setButtons({ Button { QStringLiteral("甲"), 1, Button::Primary, true } });
    card.setButtons({ Button { QStringLiteral("乙"), 3, Button::Cancel, false },
        Button { QStringLiteral("丙"), 4, Button::Primary, false } });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(card.hasButton(1));
    EXPECT_TRUE(card.hasButton(3));
    EXPECT_EQ(card.buttonWidgets().size(), 2);
    EXPECT_EQ(card.findChildren<DialogCard::CardButton*>().size(), 2);
    EXPECT_FALSE(card.click(1));
    QSignalSpy finished(&card, &DialogCard::finished);
    sendKey(card, Qt::Key_Return); // no default in the second list
    EXPECT_EQ(finished.count(), 0);
    sendKey(card, Qt::Key_Escape);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 3);
}

TEST(DialogCardTest, HeadShowsOnlyWhatIsSet)
{
    DialogCard card(Theme::light());
    card.show();
    auto* head = card.findChild<QWidget*>(QStringLiteral("dlgHead"));
    auto* title = card.findChild<QLabel*>(QStringLiteral("dlgTitle"));
    auto* text = card.findChild<QLabel*>(QStringLiteral("dlgText"));
    auto* badge = card.findChild<QLabel*>(QStringLiteral("dlgIcon"));
    ASSERT_TRUE(head && title && text && badge);
    EXPECT_FALSE(head->isVisible());

    card.setTitle(QStringLiteral("保存失败"));
    card.setText(QStringLiteral("磁盘已满"));
    EXPECT_TRUE(title->isVisible());
    EXPECT_TRUE(text->isVisible());
    EXPECT_FALSE(badge->isVisible());
    card.setTitle(QString());
    EXPECT_FALSE(title->isVisible());
    EXPECT_TRUE(text->isVisible());
    card.setIcon(Icon::Warning);
    EXPECT_TRUE(badge->isVisible());
    card.setText(QString());
    EXPECT_TRUE(head->isVisible());
    card.setIcon(Icon::None);
    EXPECT_FALSE(head->isVisible());
    EXPECT_EQ(card.messageText(), QString());
}

TEST(DialogCardTest, HeightFollowsALongMessage)
{
    DialogCard card(Theme::light());
    card.setButtons({ Button { QStringLiteral("好"), 1, Button::Primary, true } });
    card.setText(QStringLiteral("短"));
    card.show();
    QCoreApplication::processEvents();
    const int shortHeight = card.height();
    card.setText(QStringLiteral("这是一段很长的说明文字，").repeated(20));
    QCoreApplication::processEvents();
    card.fitHeight();
    EXPECT_EQ(card.width(), 400);
    EXPECT_GT(card.height(), shortHeight + 40);
}

TEST(DialogCardTest, DestructiveDefaultPaintsRed)
{
    for (const Theme& theme : { Theme::light(), Theme::darkTheme() }) {
        DialogCard card(theme);
        card.setButtons({ Button { QStringLiteral("删除"), 1, Button::Destructive, true },
            Button { QStringLiteral("好"), 2, Button::Primary, true } });
        card.show();
        QCoreApplication::processEvents();
        const QList<DialogCard::CardButton*> buttons = card.buttonWidgets();
        ASSERT_EQ(buttons.size(), 2);
        const QImage red = buttons[0]->grab().toImage();
        const QImage accent = buttons[1]->grab().toImage();
        EXPECT_EQ(QColor(red.pixel(4, red.height() / 2)), QColor(0xE5, 0x48, 0x4D));
        EXPECT_EQ(QColor(accent.pixel(4, accent.height() / 2)), theme.accent);
    }
}

TEST(DialogCardTest, DestroyedUnansweredReportsTheCancelAnswer)
{
    struct Case {
        QList<Button> buttons;
        int expected;
    };
    const Case cases[] = {
        { { Button { QStringLiteral("确定"), 1, Button::Primary, true },
              Button { QStringLiteral("取消"), 2, Button::Cancel, false } },
            2 },
        { { Button { QStringLiteral("好"), 1, Button::Primary, true } }, 1 },
        { {}, 0 },
    };
    for (const Case& c : cases) {
        auto card = std::make_unique<DialogCard>(Theme::light());
        card->setButtons(c.buttons);
        QList<int> answers;
        QObject::connect(
            card.get(), &DialogCard::finished, card.get(), [&answers](int id) { answers.append(id); });
        card.reset();
        EXPECT_EQ(answers, QList<int> { c.expected });
    }
}
