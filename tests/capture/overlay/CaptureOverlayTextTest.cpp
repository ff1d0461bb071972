// Typing in the overlay with real keys: texts and marker labels edited in
// place, the input method's pre-edit text, and the eyedropper over the
// frozen screenshot. Compositions here are the QInputMethodEvents Qt's IBus
// plugin sends, for cases a real engine cannot be steered into (emoji and
// bidi commits, a pre-edit in the middle of a line); a real IBus daemon
// with a pinyin engine is CaptureOverlayImeTest. Everything else is real
// X11 input.
#include "OverlayFixture.h"

#include "annotate/SequenceShape.h"
#include "annotate/TextShape.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/colors/ColorBoard.h"
#include "capture/overlay/ToolbarWidget.h"
#include "ui/OutlinedTextEdit.h"

#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QToolButton>

using kivrel::SequenceShape;
using kivrel::TextShape;
using kivrel::ToolType;
using kivrel::test::OverlayTest;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::OutlinedTextEdit;

namespace {

class OverlayTextTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        // The first-use tool guide bubble would cover the attribute bar's
        // buttons; its own tests show it.
        config.toolGuideShown = true;
        open();
        drag(QPointF(200, 150), QPointF(1300, 850));
        ASSERT_EQ(overlay->selectionRect(), QRectF(200, 150, 1100, 700));
    }

    void pickTool(ToolType tool)
    {
        kivrel::ui::ToolbarWidget* bar = overlay->toolbarWidget();
        if (bar->isCollapsedTool(tool) && !bar->isExpanded()) {
            QToolButton* expand = bar->expandButton();
            click(expand->mapTo(overlay.get(), expand->rect().center()));
        }
        QToolButton* button = bar->buttonFor(tool);
        ASSERT_NE(button, nullptr);
        click(button->mapTo(overlay.get(), button->rect().center()));
        ASSERT_EQ(overlay->annotationManager().tool, tool);
    }
    void clickWidget(QWidget* w) { click(w->mapTo(overlay.get(), w->rect().center())); }

    OutlinedTextEdit* editor() const
    {
        return overlay->findChild<OutlinedTextEdit*>(QStringLiteral("overlayTextEditor"));
    }
    bool editing() const { return editor() && editor()->isVisible(); }
    const kivrel::AnnotationManager& manager() const { return overlay->annotationManager(); }
    TextShape* text(size_t i = 0) const
    {
        return i < manager().shapes.size() ? dynamic_cast<TextShape*>(manager().shapes[i].get()) : nullptr;
    }
    // Types through the X server, waiting until the editor has it.
    void typeText(const QString& keys)
    {
        for (const QChar c : keys)
            key(QString(c));
    }
    void sendPreedit(const QString& preedit, const QString& commit = QString())
    {
        QInputMethodEvent event(preedit, {});
        if (!commit.isNull())
            event.setCommitString(commit);
        QCoreApplication::sendEvent(editor(), &event);
        pumpEvents(20);
    }
};

} // namespace

// A new text grows with what is typed; Return adds a line, Ctrl+Return
// ends the edit with one undo step; an emptied text goes.
TEST_F(OverlayTextTest, TypingGrowsTheTextAndTheKeysEndIt)
{
    pickTool(ToolType::Text);
    click(QPointF(400, 300));
    ASSERT_TRUE(waitUntil([&] { return editing() && editor()->hasFocus(); }));
    TextShape* shape = text();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->editing) << "the shape leaves its text to the editor";
    const QFontMetricsF metrics(shape->font());
    EXPECT_GE(editor()->width(), 2 * metrics.averageCharWidth()) << "never narrower than two characters";
    const int emptyWidth = editor()->width();
    const double emptyBox = shape->w;

    typeText(QStringLiteral("mmmmmm"));
    EXPECT_EQ(shape->text, QStringLiteral("mmmmmm"));
    EXPECT_GT(editor()->width(), emptyWidth) << "the editor grows with the text";
    EXPECT_GT(shape->w, emptyBox) << "and so does the box";
    EXPECT_GE(shape->w - 2 * shape->padX, metrics.horizontalAdvance(shape->text) - 1);
    EXPECT_EQ(editor()->x(), int(shape->x + shape->padX)) << "the typed text lies where the painted one will";

    const int oneLine = editor()->height();
    key(QStringLiteral("Return"));
    typeText(QStringLiteral("ab"));
    EXPECT_EQ(shape->text, QStringLiteral("mmmmmm\nab")) << "Return adds a line";
    EXPECT_TRUE(editing());
    EXPECT_GT(editor()->height(), oneLine);

    const qsizetype steps = manager().history.size();
    key(QStringLiteral("Return"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([&] { return !editing(); }));
    EXPECT_FALSE(shape->editing);
    EXPECT_EQ(shape->text, QStringLiteral("mmmmmm\nab"));
    EXPECT_EQ(manager().history.size(), steps + 1) << "one undo step for the edit";
    EXPECT_TRUE(overlay->hasFocus()) << "the overlay takes the keys back";

    // A click on the text opens it again; clearing it and Escape removes it.
    click(QPointF(shape->x + 20, shape->y + 20));
    ASSERT_TRUE(waitUntil([&] { return editing(); }));
    editor()->selectAll();
    key(QStringLiteral("BackSpace"));
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return !editing(); }));
    EXPECT_TRUE(manager().shapes.empty()) << "an empty text goes";
}

// Compositions of an input method: a pre-edit in the middle of three lines
// widens the box while it lasts; the commit (or a cancel) puts the width
// back before the box is measured from the text again. Commits of any
// Unicode and a huge paste are taken without trouble.
TEST_F(OverlayTextTest, PreeditWidensTheBoxUntilCommitted)
{
    pickTool(ToolType::Text);
    click(QPointF(400, 300));
    ASSERT_TRUE(waitUntil([&] { return editing(); }));
    TextShape* shape = text();
    ASSERT_NE(shape, nullptr);
    editor()->setPlainText(QStringLiteral("one\nt\nthree"));
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(5); // after "t" of the middle line
    editor()->setTextCursor(cursor);
    const double box = shape->w;
    const int editorWidth = editor()->width();

    const QString longPreedit = QStringLiteral("zhongwenshurufa");
    const struct {
        const char* name;
        QString preedit;
        QString commit; // null: none
        const char* textAfter;
        bool wide;
    } steps[] = {
        { "composing", longPreedit, QString(), "one\nt\nthree", true },
        { "still composing", longPreedit + QStringLiteral("zz"), QString(), "one\nt\nthree", true },
        { "cancelled", QString(), QString(), "one\nt\nthree", false },
        { "composing again", longPreedit, QString(), "one\nt\nthree", true },
        { "committed", QString(), QStringLiteral("中"), "one\nt中\nthree", false },
        { "emoji", QString(), QStringLiteral("😀"), "one\nt中😀\nthree", false },
        { "bidi controls", QString(), QStringLiteral("\u202Eab\u202C"), "one\nt中😀\u202Eab\u202C\nthree",
            false },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        sendPreedit(s.preedit, s.commit);
        EXPECT_EQ(shape->text, QString::fromUtf8(s.textAfter));
        EXPECT_EQ(editor()->preeditText(), s.preedit);
        const double widened = 2 * shape->padX
            + QFontMetricsF(shape->font()).horizontalAdvance(QStringLiteral("t") + s.preedit);
        if (s.wide) {
            EXPECT_GE(shape->w, widened - 0.5) << "the box makes room for the composition";
            EXPECT_GT(editor()->width(), editorWidth);
        } else {
            EXPECT_DOUBLE_EQ(shape->w, std::max(box, shape->minBoxWidth()))
                << "the width from before the composition, measured again";
        }
    }

    // A megabyte pasted from the clipboard is cut to what a text can hold.
    QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('x')));
    key(QStringLiteral("v"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([&] { return shape->text.size() > 1000; }));
    EXPECT_LE(shape->text.size(), 20000);
    EXPECT_TRUE(editing());
    key(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return !editing(); }));
    EXPECT_LE(text()->text.size(), 20000);
}

// The outlined style: the editor draws the outline and is moved up and left
// by its pad so that the glyphs stay put.
TEST_F(OverlayTextTest, BorderStyleOutlinePad)
{
    pickTool(ToolType::Text);
    QWidget* border = nullptr;
    for (QWidget* w : overlay->attributeBarWidget()->findChildren<QWidget*>())
        if (w->property("kivrelSegmentKey").toString() == QLatin1String("textBorder"))
            border = w;
    ASSERT_NE(border, nullptr);
    clickWidget(border);
    ASSERT_EQ(manager().textStyle, kivrel::TextStyle::Border);
    click(QPointF(500, 400));
    ASSERT_TRUE(waitUntil([&] { return editing(); }));
    typeText(QStringLiteral("Hello"));
    TextShape* shape = text();
    ASSERT_NE(shape, nullptr);
    EXPECT_GE(editor()->outlineWidth(), 3);
    EXPECT_EQ(editor()->outlineColour(), kivrel::BaseShape::hexToStrokeColor(shape->color));
    const int pad = editor()->outlinePad();
    EXPECT_GT(pad, 0);
    EXPECT_EQ(editor()->pos(), QPoint(int(shape->x + shape->padX) - pad, int(shape->y + shape->padY) - pad));
    pumpEvents(100);
    const QString dir = QStringLiteral(KIVREL_TEST_ARTIFACTS "/overlay-text");
    QDir().mkpath(dir);
    EXPECT_TRUE(overlay->grab(QRect(400, 320, 400, 200)).save(dir + QStringLiteral("/editor-border.png")));
}

// A marker's label: A opens an editor at least 120 px wide; Return ends it.
// An undo while a text is open ends the edit and writes nothing afterwards.
TEST_F(OverlayTextTest, MarkerLabelAndUndoDuringAnEdit)
{
    pickTool(ToolType::Sequence);
    click(QPointF(400, 300));
    ASSERT_EQ(manager().shapes.size(), 1u);
    auto* marker = dynamic_cast<SequenceShape*>(manager().shapes[0].get());
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(manager().selectedSequence(), marker);
    key(QStringLiteral("a"));
    ASSERT_TRUE(waitUntil([&] { return editing(); }));
    EXPECT_GE(editor()->width(), 120);
    EXPECT_TRUE(marker->editing);
    typeText(QStringLiteral("hi"));
    EXPECT_EQ(marker->seqText, QStringLiteral("hi"));
    const qsizetype steps = manager().history.size();
    key(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return !editing(); }));
    EXPECT_EQ(marker->seqText, QStringLiteral("hi")) << "Return ends a label, it adds no line";
    EXPECT_FALSE(marker->editing);
    EXPECT_EQ(manager().history.size(), steps + 1);

    pickTool(ToolType::Text);
    click(QPointF(700, 500));
    ASSERT_TRUE(waitUntil([&] { return editing(); }));
    typeText(QStringLiteral("xy"));
    QToolButton* undo = overlay->toolbarWidget()->buttonFor(ToolType::Undo);
    ASSERT_TRUE(undo && undo->isEnabled());
    clickWidget(undo);
    ASSERT_TRUE(waitUntil([&] { return !editing(); }));
    EXPECT_EQ(manager().serializeAnnotations(), manager().history[manager().historyIndex])
        << "the shapes are the undo step's, nothing written after it";
    typeText(QStringLiteral("q"));
    EXPECT_EQ(manager().serializeAnnotations(), manager().history[manager().historyIndex]);
}

// The eyedropper samples the frozen screenshot: the red block's pixel
// becomes the manager's colour.
TEST_F(OverlayTextTest, EyedropperPicksAFrozenPixel)
{
    pickTool(ToolType::Pen);
    kivrel::ui::AttributeBar* bar = overlay->attributeBarWidget();
    auto* more = bar->findChild<QAbstractButton*>(QStringLiteral("moreColors"));
    ASSERT_NE(more, nullptr);
    clickWidget(more);
    ASSERT_TRUE(waitUntil([&] { return bar->colorBoardWidget() && bar->colorBoardWidget()->isVisible(); }));
    auto* dropper = bar->colorBoardWidget()->findChild<QAbstractButton*>(QStringLiteral("eyedropperButton"));
    ASSERT_NE(dropper, nullptr);
    clickWidget(dropper);
    ASSERT_TRUE(waitUntil([&] { return overlay->findChild<QWidget*>(QStringLiteral("eyedropperLayer")); }));
    click(QPointF(300, 280)); // the red block of the frozen image
    ASSERT_TRUE(waitUntil([&] { return manager().color == QLatin1String("#F93442"); }));
    EXPECT_TRUE(waitUntil([&] { return bar->colorBoardWidget()->isVisible(); })) << "the board comes back";
}
