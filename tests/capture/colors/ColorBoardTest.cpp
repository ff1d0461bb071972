#include "annotate/AnnotationManager.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/colors/ColorBoard.h"
#include "capture/colors/ColorChipRow.h"
#include "capture/colors/ColorLibrary.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"

#include "ColorFixtures.h"
#include "ui/DialogTestSupport.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using kivrel::AnnotationManager;
using kivrel::ToolType;
using kivrel::ui::ColorBoard;
using kivrel::ui::ColorLibrary;
using kivrel::ui::Theme;

namespace {

QString shotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/colour");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

QString alphaText(const ColorBoard& board)
{
    return board.findChild<QLabel*>(QStringLiteral("alphaText"))->text();
}

class ColorBoardTest : public testing::Test {
protected:
    void SetUp() override { ColorLibrary::instance()->setColors(ColorLibrary::defaults()); }
    void TearDown() override { ColorLibrary::instance()->setColors(ColorLibrary::defaults()); }
};

} // namespace

// Colour texts from settings, JSON and the user: what the board makes of
// them, one step after another on the same board (alpha carries over unless
// the text is the old colour or brings its own).
TEST_F(ColorBoardTest, ColourTextsReadAndWrite)
{
    ColorBoard board;
    EXPECT_EQ(board.colorHex(), QStringLiteral("#FFFFFF")) << "a fresh board is opaque white";
    EXPECT_EQ(alphaText(board), QStringLiteral("100%"));
    EXPECT_FALSE(board.oldColor().isValid());

    const struct {
        const char* text;
        bool asOld;
        const char* hex;
        const char* alpha;
    } cases[] = {
        { "#80F93442", false, "#80F93442", "50%" },
        { "#F93442", true, "#F93442", "100%" }, // the old colour starts opaque
        { "#00F93442", false, "#0DF93442", "5%" }, // alpha never below 0.05
        { "#FEF93442", false, "#F93442", "100%" }, // 0.996: reported opaque
        { "#FDF93442", false, "#FDF93442", "99%" }, { "#40D651", false, "#FD40D651", "99%" }, // alpha kept
        { "nonsense", true, "#F93442", "100%" }, { "", true, "#F93442", "100%" },
        { "#12345", true, "#F93442", "100%" }, { " #abc ", true, "#AABBCC", "100%" },
        { "#GG112233", false, "#112233", "100%" }, // alpha digits unreadable: alpha kept
        { "#80\xE2\x80\x8F"
          "112233",
            false, "#F93442", "100%" }, // a bidi control is no colour
    };
    for (const auto& c : cases) {
        board.setColor(QString::fromUtf8(c.text), c.asOld);
        EXPECT_EQ(board.colorHex(), QString::fromLatin1(c.hex)) << c.text;
        EXPECT_EQ(alphaText(board), QString::fromLatin1(c.alpha)) << c.text;
        EXPECT_EQ(board.findChild<QLineEdit*>(QStringLiteral("hexEdit"))->text(), board.rgbHex().mid(1));
    }
    board.setColor(QStringLiteral("#80F93442"), true);
    EXPECT_EQ(board.oldColor(), QColor::fromRgb(0xF9, 0x34, 0x42, 128));

    // A grey has no hue: the hue bar's knob stays where it was.
    board.setColor(QStringLiteral("#00FF00"), true);
    const double green = board.hue();
    board.setColor(QStringLiteral("#808080"), true);
    EXPECT_DOUBLE_EQ(board.hue(), green);
    EXPECT_EQ(board.colorHex(), QStringLiteral("#808080"));
}

// Chips and the add chip: a chip keeps the board's alpha; the add chip
// stores the colour without alpha and does nothing with 30 saved colours.
TEST_F(ColorBoardTest, SavedColours)
{
    ColorBoard board;
    QSignalSpy changed(&board, &ColorBoard::colorChanged);
    QSignalSpy committed(&board, &ColorBoard::colorCommitted);
    board.setColor(QStringLiteral("#80112233"), true);
    kivrel::ui::ColorChipRow* row = board.chipRow();
    ASSERT_FALSE(row->chips().isEmpty());
    row->chips()[5]->click(); // #007AFF
    EXPECT_EQ(board.colorHex(), QStringLiteral("#80007AFF"));
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed[0][0].toString(), QStringLiteral("#80007AFF"));
    EXPECT_EQ(changed.count(), 1);

    board.setColor(QStringLiteral("#80123456"), false);
    ASSERT_NE(row->addChip(), nullptr);
    row->addChip()->click();
    EXPECT_EQ(ColorLibrary::instance()->colors().last(), QStringLiteral("#123456"));
    EXPECT_FALSE(board.findChild<QPushButton*>(QStringLiteral("resetPalette"))->isHidden());
    EXPECT_TRUE(board.findChild<QPushButton*>(QStringLiteral("resetPalette"))->isEnabled());

    ColorLibrary::instance()->setColors(kivrel::test::distinctColours(30));
    Q_EMIT ColorLibrary::instance()->changed();
    board.setColor(QStringLiteral("#654321"), false);
    board.chipRow()->addChip()->click();
    EXPECT_EQ(ColorLibrary::instance()->colors().size(), 30);
    EXPECT_FALSE(ColorLibrary::instance()->colors().contains(QStringLiteral("#654321")));

    ColorLibrary::instance()->setColors({});
    Q_EMIT ColorLibrary::instance()->changed();
    EXPECT_TRUE(board.chipRow()->chips().isEmpty());
    auto* hint = board.findChildren<QLabel*>().last();
    EXPECT_TRUE(hint->wordWrap() && !hint->isHidden()) << "an empty palette says what to do";
}

// Placement next to an anchor in a parent of 800 x 600.
TEST_F(ColorBoardTest, PlacesItselfNearTheAnchor)
{
    QWidget parent;
    parent.resize(800, 600);
    auto* board = new ColorBoard(&parent);
    board->adjustSize();
    const int w = board->width();
    const int h = board->height();
    ASSERT_GT(h, 300);
    const struct {
        const char* name;
        QRect anchor;
        QPoint expected;
    } cases[] = {
        { "below", QRect(300, 40, 200, 40), QPoint(399 - w / 2, 87) },
        { "above", QRect(300, 500, 200, 40), QPoint(300 + 199 / 2 - w / 2, 500 - h - 8) },
        { "neither: top pinned", QRect(0, 200, 40, 380), QPoint(8, std::max(16, 600 - h) - 8) },
        { "right edge", QRect(780, 20, 20, 20), QPoint(800 - w - 8, 47) },
    };
    for (const auto& c : cases) {
        board->placeNear(c.anchor);
        EXPECT_EQ(board->pos(), c.expected) << c.name;
    }
}

using ColorBoardInputTest = kivrel::test::DesktopTest;

namespace {

// Real drags over the board's parts with XTest, from `from` to `to` in the
// part's coordinates.
struct Dragger {
    kivrel::test::XTestInput& input;
    QWidget* window;
    QPoint global(QWidget* part, const QPoint& local) const
    {
        return input.windowOrigin(static_cast<unsigned>(window->winId())) + part->mapTo(window, local);
    }
    void drag(QWidget* part, const QPoint& from, const QPoint& to) const
    {
        input.drag(global(part, from), global(part, to), 8);
        kivrel::test::pumpEvents(120);
    }
};

} // namespace

// Drags on the square, the hue and the opacity bar recolour the active
// shape as they go and record one undo step on release; the hue stops at
// 0.9999 past the right end. Typing five digits and Return restores the
// field. pickColor hands back what the board shows.
TEST_F(ColorBoardInputTest, DragsTypingAndTheColourDialog)
{
    ColorLibrary::instance()->setColors(ColorLibrary::defaults());
    auto window = makeWindow(QPoint(80, 80), QSize(900, 640));
    AnnotationManager manager;
    manager.setTool(ToolType::Pen);
    manager.handleTouchStart(600, 400, 15);
    manager.handleTouchMove(600, 400, 700, 450, false);
    ASSERT_NE(manager.handleTouchEnd(), nullptr);
    ASSERT_NE(manager.activeShape, nullptr);
    kivrel::ui::AttributeBar bar(&manager, window.get(), 0);
    bar.move(20, 20);
    bar.setTool(ToolType::Pen);
    ASSERT_TRUE(waitFor([&] { return bar.isVisible(); }));
    auto* more = bar.findChild<QAbstractButton*>(QStringLiteral("moreColors"));
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(clickOn(more, more->rect().center()));
    ASSERT_TRUE(waitFor([&] { return bar.colorBoardWidget() && bar.colorBoardWidget()->isVisible(); }));
    ColorBoard* board = bar.colorBoardWidget();
    QSignalSpy changed(board, &ColorBoard::colorChanged);
    QSignalSpy committed(board, &ColorBoard::colorCommitted);
    const Dragger dragger { m_input, window.get() };

    const struct {
        const char* name;
        QWidget* part;
        QPoint from;
        QPoint to;
        std::function<bool()> check;
    } drags[] = {
        { "square", board->svWidget(), QPoint(20, 20), QPoint(200, 30),
            [&] { return board->saturation() > 0.7 && board->value() > 0.7; } },
        { "hue past the right end", board->hueWidget(), QPoint(20, 11), QPoint(330, 11),
            [&] { return board->hue() == 0.9999; } },
        { "hue to the middle", board->hueWidget(), QPoint(200, 11), QPoint(120, 11),
            [&] { return std::abs(board->hue() - 0.5) < 0.05; } },
        { "hue past the left end", board->hueWidget(), QPoint(120, 11), QPoint(-40, 11),
            [&] { return board->hue() == 0.0; } },
        { "opacity to the middle", board->alphaWidget(), QPoint(150, 11), QPoint(98, 11),
            [&] { return board->alpha() > 0.4 && board->alpha() < 0.6; } },
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        changed.clear();
        committed.clear();
        const qsizetype steps = manager.history.size();
        dragger.drag(d.part, d.from, d.to);
        ASSERT_TRUE(waitFor([&] { return committed.count() == 1; }));
        EXPECT_GT(changed.count(), 2) << "the colour follows the drag";
        EXPECT_TRUE(d.check());
        EXPECT_EQ(committed[0][0].toString(), board->colorHex());
        EXPECT_EQ(manager.activeShape->color, board->colorHex()) << "the shape follows the board";
        EXPECT_EQ(manager.history.size(), steps + 1) << "one undo step per drag";
    }
    EXPECT_TRUE(board->colorHex().size() == 9) << "half opacity travels as #AARRGGBB";

    // Five digits and Return: the field shows the colour again and the
    // unchanged colour is committed.
    const QString before = board->colorHex();
    auto* field = board->findChild<QLineEdit*>(QStringLiteral("hexEdit"));
    ASSERT_TRUE(clickOn(field, field->rect().center()));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    tap(QStringLiteral("End"));
    for (int i = 0; i < 6; ++i)
        tap(QStringLiteral("BackSpace"));
    committed.clear();
    type(QStringLiteral("12345"));
    tap(QStringLiteral("Return"));
    EXPECT_TRUE(waitFor([&] { return board->hasFocus(); }));
    EXPECT_EQ(field->text(), QStringView(before).right(6).toString());
    ASSERT_EQ(committed.count(), 1);
    EXPECT_EQ(committed[0][0].toString(), before);
    // Six digits are a colour at once; pasted junk never gets in.
    ASSERT_TRUE(clickOn(field, field->rect().center()));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    field->selectAll();
    type(QStringLiteral("0a0b0c"));
    EXPECT_EQ(board->rgbHex(), QStringLiteral("#0A0B0C"));
    field->selectAll();
    field->insert(QStringLiteral("zz#12"));
    EXPECT_EQ(board->rgbHex(), QStringLiteral("#0A0B0C")) << "the validator refuses what is not hexadecimal";
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return !board->isVisible(); })) << "Escape in the field closes the board";

    for (const bool dark : { false, true }) {
        bar.setTheme(dark ? Theme::darkTheme() : Theme::light());
        more = bar.findChild<QAbstractButton*>(QStringLiteral("moreColors")); // the bar has rebuilt
        ASSERT_TRUE(clickOn(more, more->rect().center()));
        ASSERT_TRUE(waitFor([&] { return board->isVisible(); }));
        kivrel::test::pumpEvents(100);
        EXPECT_TRUE(board->grab().save(
            shotPath(dark ? QStringLiteral("board-dark.png") : QStringLiteral("board-light.png"))));
        ASSERT_TRUE(clickOn(more, more->rect().center()));
        ASSERT_TRUE(waitFor([&] { return !board->isVisible(); }));
    }

    // The colour dialog embeds the same board, without the eyedropper.
    kivrel::ui::installColorBoard();
    QStringList answers;
    kivrel::ui::dialogs::pickColor(window.get(), Theme::light(), QStringLiteral("#40D651"),
        [&answers](const QString& hex) { answers.append(hex); });
    kivrel::ui::dialogs::DialogCard* card = kivrel::ui::dialogs::activeCard(window.get());
    ASSERT_NE(card, nullptr);
    auto* embedded = qobject_cast<ColorBoard*>(card->content());
    ASSERT_NE(embedded, nullptr);
    EXPECT_TRUE(embedded->findChild<QWidget*>(QStringLiteral("eyedropperButton"))->isHidden());
    ASSERT_TRUE(waitFor([&] { return embedded->isVisible(); }));
    changed.clear();
    dragger.drag(embedded->hueWidget(), QPoint(20, 11), QPoint(120, 11));
    const QString picked = embedded->colorHex();
    EXPECT_NE(picked, QStringLiteral("#40D651"));
    ASSERT_TRUE(card->click(1));
    EXPECT_EQ(answers, QStringList { picked });
    EXPECT_TRUE(waitFor([] { return kivrel::ui::dialogs::openDialogCount() == 0; }));
}
