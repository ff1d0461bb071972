#include "DialogTestSupport.h"

#include "ui/ColorBoard.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

using kivrel::test::DesktopTest;
using kivrel::ui::ColorBoard;
using kivrel::ui::Theme;

TEST(ColorBoardTest, ColourTextsReadAndWrite)
{
    struct Case {
        const char* text;
        const char* hex;
    };
    const Case cases[] = {
        { "#abcdef", "#ABCDEF" },
        { " #40D651 ", "#40D651" },
        { "#80112233", "#80112233" },
        { "#FF112233", "#112233" },
        { "#00112233", "#00112233" },
        { "", "#F93442" },
        { "#12345", "#F93442" },
        { "red", "#F93442" },
        { "#12345G", "#F93442" },
        { "40D651", "#F93442" },
    };
    ColorBoard board;
    for (const Case& c : cases) {
        board.setColor(QString::fromLatin1(c.text), true);
        EXPECT_EQ(board.colorHex().toStdString(), c.hex) << "'" << c.text << "'";
        EXPECT_EQ(board.findChild<QLineEdit*>(QStringLiteral("colorHex"))->text(), board.colorHex());
    }
}

TEST(ColorBoardTest, SwatchAndEyedropper)
{
    ColorBoard board;
    board.setColor(QStringLiteral("#000000"), true);
    const QList<QToolButton*> buttons = board.findChildren<QToolButton*>();
    QToolButton* eyedropper = board.findChild<QToolButton*>(QStringLiteral("colorEyedropper"));
    ASSERT_TRUE(eyedropper);
    board.show();
    EXPECT_TRUE(eyedropper->isVisible());
    board.setEyedropperVisible(false);
    EXPECT_FALSE(eyedropper->isVisible());
    QSignalSpy picking(&board, &ColorBoard::eyedropperRequested);
    eyedropper->click();
    EXPECT_EQ(picking.count(), 1);
    for (QToolButton* button : buttons) {
        if (button != eyedropper) {
            button->click(); // the first preset colour
            break;
        }
    }
    EXPECT_EQ(board.colorHex(), QStringLiteral("#F93442"));
}

using ColorBoardKeysTest = DesktopTest;

TEST_F(ColorBoardKeysTest, HexFieldKeysInAColourCard)
{
    auto window = makeWindow(QPoint(60, 60));
    QStringList answers;
    kivrel::ui::dialogs::pickColor(window.get(), Theme::darkTheme(), QStringLiteral("#40D651"),
        [&answers](const QString& hex) { answers.append(hex); });
    kivrel::ui::dialogs::DialogCard* card = kivrel::ui::dialogs::activeCard(window.get());
    ASSERT_TRUE(card);
    auto* board = qobject_cast<ColorBoard*>(card->content());
    ASSERT_TRUE(board);
    auto* field = board->findChild<QLineEdit*>(QStringLiteral("colorHex"));
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == card; }));

    tap(QStringLiteral("Tab")); // stops: the board, then its field
    EXPECT_EQ(QApplication::focusWidget(), board);
    tap(QStringLiteral("Tab"));
    ASSERT_EQ(QApplication::focusWidget(), field);
    tap(QStringLiteral("End"));
    for (int i = 0; i < 6; ++i)
        tap(QStringLiteral("BackSpace"));
    type(QStringLiteral("123abc"));
    EXPECT_EQ(board->colorHex(), QStringLiteral("#123ABC"));
    tap(QStringLiteral("Return")); // leaves the field for the board
    EXPECT_EQ(QApplication::focusWidget(), board);
    tap(QStringLiteral("Return")); // the board keeps it
    EXPECT_TRUE(answers.isEmpty());
    ASSERT_TRUE(card->click(1));
    EXPECT_EQ(answers, QStringList { QStringLiteral("#123ABC") });

    // Escape in the field closes the card without an answer.
    kivrel::ui::dialogs::pickColor(window.get(), Theme::light(), QStringLiteral("#FFFFFF"),
        [&answers](const QString& hex) { answers.append(hex); });
    card = kivrel::ui::dialogs::activeCard(window.get());
    ASSERT_TRUE(waitFor([&] { return card && QApplication::focusWidget() == card; }));
    tap(QStringLiteral("Tab"), { QStringLiteral("Shift_L") }); // backwards from the card: the last stop
    EXPECT_TRUE(QApplication::focusWidget()
        && QApplication::focusWidget()->objectName() == QLatin1String("colorHex"));
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([] { return kivrel::ui::dialogs::openDialogCount() == 0; }));
    EXPECT_EQ(answers.size(), 1);
}
