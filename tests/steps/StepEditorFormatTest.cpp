// The step description's format bar: character formats, lists, links and
// colours in the description editor, and what of them reaches the step's
// plain and rich description.

#include "StepEditorFixture.h"

#include "steps/RichText.h"
#include "steps/editor/StepFormatBar.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

namespace kivrel::test {
namespace {

bool richBold(const QString& html)
{
    for (const steps::rich::Paragraph& paragraph : steps::rich::paragraphs(html)) {
        for (const steps::rich::Span& span : paragraph.spans) {
            if (span.bold)
                return true;
        }
    }
    return false;
}

class StepEditorFormatTest : public StepEditorWindowTest {
protected:
    // The first step's description holds `html`, all of it selected.
    QTextEdit* describe(StepEditorWindow* w, const QString& html)
    {
        QTextEdit* editor = w->descriptionField();
        editor->setHtml(html);
        editor->selectAll();
        return editor;
    }
};

TEST_F(StepEditorFormatTest, BoldTurnsHeavyTextNormalAndMediumTextBold)
{
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    struct Case {
        int weight;
        int expected;
    };
    for (const Case c : { Case { 600, 400 }, Case { 500, 700 }, Case { 400, 700 }, Case { 800, 400 } }) {
        QTextEdit* editor
            = describe(w, QStringLiteral("<span style=\"font-weight:%1\">说明文字</span>").arg(c.weight));
        w->toggleBold();
        QTextCursor probe(editor->document());
        probe.setPosition(2);
        EXPECT_EQ(probe.charFormat().fontWeight(), c.expected) << c.weight;
        EXPECT_EQ(w->formatBar()->bold->isChecked(), c.expected >= 600) << c.weight;
        EXPECT_EQ(w->document().steps.at(0).desc, QStringLiteral("说明文字"));
        EXPECT_EQ(richBold(w->document().steps.at(0).descRich), c.expected >= 600) << c.weight;
    }
    // With nothing selected only the typing format changes.
    QTextEdit* editor = describe(w, QStringLiteral("普通"));
    QTextCursor end = editor->textCursor();
    end.movePosition(QTextCursor::End);
    editor->setTextCursor(end);
    w->toggleBold();
    EXPECT_TRUE(w->formatBar()->bold->isChecked());
    editor->textCursor().insertText(QStringLiteral("粗"));
    QTextCursor probe(editor->document());
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().fontWeight(), 400);
    probe.setPosition(3);
    EXPECT_EQ(probe.charFormat().fontWeight(), 700);
}

TEST_F(StepEditorFormatTest, ListsSwitchKindAndComeOff)
{
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    QTextEdit* editor = describe(w, QStringLiteral("第一行"));
    const auto style = [editor] {
        const QTextList* list = editor->textCursor().currentList();
        return list ? list->format().style() : QTextListFormat::ListStyleUndefined;
    };
    w->toggleList(false);
    EXPECT_EQ(style(), QTextListFormat::ListDisc);
    EXPECT_TRUE(w->formatBar()->bullets->isChecked());
    // Numbered inside a bullet list makes it a numbered list.
    w->toggleList(true);
    EXPECT_EQ(style(), QTextListFormat::ListDecimal);
    EXPECT_TRUE(w->formatBar()->numbers->isChecked());
    EXPECT_FALSE(w->formatBar()->bullets->isChecked());
    EXPECT_TRUE(w->document().steps.at(0).descRich.contains(QLatin1String("<ol")))
        << w->document().steps.at(0).descRich.toStdString();
    w->toggleList(true);
    EXPECT_EQ(style(), QTextListFormat::ListStyleUndefined);
    EXPECT_EQ(editor->textCursor().blockFormat().indent(), 0);
    EXPECT_TRUE(w->document().steps.at(0).descRich.isEmpty());
}

TEST_F(StepEditorFormatTest, ClearingEverythingLeavesNoRichDescription)
{
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    describe(w,
        QStringLiteral(
            "<ul><li><b><i><s>a</s></i></b> <span style=\"color:#ff0000; background:#00ff00\">b</span> "
            "<a href=\"https://x.org\">c</a></li></ul>"));
    w->clearFormatting();
    EXPECT_EQ(w->document().steps.at(0).desc, QStringLiteral("a b c"));
    EXPECT_TRUE(w->document().steps.at(0).descRich.isEmpty())
        << w->document().steps.at(0).descRich.toStdString();
    ASSERT_TRUE(w->flushSave());
    EXPECT_TRUE(readDoc(w->documentDir()).steps.at(0).descRich.isEmpty());
}

TEST_F(StepEditorFormatTest, LinksOnlyForWebAddressesStoredTrimmed)
{
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    const QString id = w->document().steps.at(0).id;
    struct Case {
        const char* answer;
        const char* href; // empty: no link made
        const char* status;
    };
    const Case cases[] = {
        { " HTTPS://x.example/a ", "HTTPS://x.example/a", "" },
        { "http://y.example", "http://y.example", "" },
        { "https://", "", "" },
        { "   ", "", "" },
        { "ftp://files.example", "", "链接只支持 http 或 https 地址" },
        { "javascript:alert(1)", "", "链接只支持 http 或 https 地址" },
    };
    for (const Case& c : cases) {
        QTextEdit* editor = describe(w, QStringLiteral("看这里"));
        QTextCursor end = editor->textCursor();
        end.movePosition(QTextCursor::End);
        editor->setTextCursor(end);
        w->setStatusText(QString());
        w->applyLinkAnswer(id, QString::fromUtf8(c.answer));
        const QString rich = w->document().steps.at(0).descRich;
        if (*c.href) {
            // Inserted with nothing selected: the address is the link text.
            EXPECT_EQ(w->document().steps.at(0).desc, QStringLiteral("看这里") + QString::fromUtf8(c.href));
            EXPECT_TRUE(rich.contains(
                QStringLiteral("href=\"%1\"").arg(QString::fromUtf8(c.href)), Qt::CaseInsensitive))
                << rich.toStdString();
            EXPECT_TRUE(w->formatBar()->link->isChecked());
        } else {
            EXPECT_EQ(w->document().steps.at(0).desc, QStringLiteral("看这里")) << c.answer;
            EXPECT_FALSE(rich.contains(QLatin1String("href"))) << c.answer;
        }
        EXPECT_EQ(w->statusText(), QString::fromUtf8(c.status)) << c.answer;
    }
}

TEST_F(StepEditorFormatTest, ALinkAnswerAfterAStepSwitchChangesNeitherStep)
{
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    const std::string before0 = w->document().steps.at(0).desc.toStdString();
    describe(w, QString());
    w->insertLink();
    ui::dialogs::DialogCard* card = ui::dialogs::activeCard(w);
    ASSERT_TRUE(card);
    auto* field = card->findChild<QLineEdit*>(QStringLiteral("dlgInput"));
    ASSERT_TRUE(field);
    ASSERT_TRUE(selectAndSettle(w, 2));
    const QString descriptionOfOther = w->document().steps.at(2).desc;
    ASSERT_TRUE(waitUntil([field] { return field->isVisible(); }));
    field->setText(QStringLiteral("https://late.example"));
    field->setFocus();
    ASSERT_TRUE(waitUntil([field] { return field->hasFocus(); }));
    XTestInput input;
    input.tapKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([w] { return !ui::dialogs::activeCard(w); }));
    pumpEvents(50);
    EXPECT_EQ(w->document().steps.at(0).desc.toStdString(), before0);
    EXPECT_EQ(w->document().steps.at(2).desc, descriptionOfOther);
    EXPECT_FALSE(w->document().steps.at(2).descRich.contains(QLatin1String("late.example")));
    EXPECT_FALSE(w->descriptionField()->toHtml().contains(QLatin1String("late.example")));
    // A colour answer for a step no longer shown is dropped too.
    w->applyColorAnswer(w->document().steps.at(0).id, 0, QStringLiteral("#ff0000"));
    EXPECT_TRUE(w->document().steps.at(2).descRich.isEmpty());
}

TEST_F(StepEditorFormatTest, ColoursParseOrChangeNothingAndTransparentRemoves)
{
    StepEditorWindow* w = window();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    const QString id = w->document().steps.at(0).id;
    QTextEdit* editor = describe(w, QStringLiteral("彩色"));
    w->applyColorAnswer(id, 0, QStringLiteral("#d93025"));
    w->applyColorAnswer(id, 1, QStringLiteral("#fff0b3"));
    editor->selectAll();
    QTextCursor probe(editor->document());
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor(0xd9, 0x30, 0x25));
    EXPECT_EQ(probe.charFormat().background().color(), QColor(0xff, 0xf0, 0xb3));
    EXPECT_FALSE(w->document().steps.at(0).descRich.isEmpty());
    EXPECT_EQ(w->formatBar()->textColour->colour, QColor(0xd9, 0x30, 0x25));
    for (const char* bad : { "", "not a colour", "#12", "rgb(1,2)" }) {
        w->applyColorAnswer(id, 0, QString::fromLatin1(bad));
        probe.setPosition(1);
        EXPECT_EQ(probe.charFormat().foreground().color(), QColor(0xd9, 0x30, 0x25)) << bad;
    }
    // A fully transparent colour takes the colour away instead of hiding the text.
    w->applyColorAnswer(id, 0, QStringLiteral("#00000000"));
    w->applyColorAnswer(id, 1, QStringLiteral("transparent"));
    probe.setPosition(1);
    EXPECT_EQ(probe.charFormat().foreground().style(), Qt::NoBrush);
    EXPECT_EQ(probe.charFormat().background().style(), Qt::NoBrush);
    EXPECT_TRUE(w->document().steps.at(0).descRich.isEmpty())
        << w->document().steps.at(0).descRich.toStdString();
}

TEST_F(StepEditorFormatTest, APastedPageKeepsOnlyTheSmallSubset)
{
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    QTextEdit* editor = describe(w, QString());
    auto* data = new QMimeData;
    data->setHtml(
        QStringLiteral("<html><head><style>p{color:red}</style><script>alert(1)</script></head><body>"
                       "<p><b>粗</b> <i>斜</i> <a href=\"https://ok.example\">好</a> <a "
                       "href=\"file:///etc/passwd\">坏</a></p>"
                       "<img src=\"file:///tmp/x.png\"><table><tr><td>格</td></tr></table>"
                       "<p style=\"font-family:Comic Sans; font-size:40px\">大字</p>"
                       "<iframe src=\"https://evil.example\"></iframe></body></html>"));
    QGuiApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::clipboard()->mimeData()->hasHtml(); }));
    editor->paste();
    const QString rich = w->document().steps.at(0).descRich;
    ASSERT_FALSE(rich.isEmpty());
    for (const char* gone : { "<script", "alert", "<img", "<table", "<td", "<iframe", "file:", "font-family",
             "font-size", "<style" })
        EXPECT_FALSE(rich.contains(QLatin1String(gone), Qt::CaseInsensitive))
            << gone << " in " << rich.toStdString();
    EXPECT_TRUE(rich.contains(QLatin1String("https://ok.example"))) << rich.toStdString();
    EXPECT_TRUE(w->document().steps.at(0).desc.contains(QStringLiteral("格")));
    QGuiApplication::clipboard()->clear();
}

TEST_F(StepEditorFormatTest, TheBarsButtonsWorkOnTheDescriptionAndUndoTakesTypingBack)
{
    StepEditorWindow* w = shown();
    ASSERT_TRUE(openAndSettle(w, threeStepGuide()));
    ASSERT_TRUE(selectAndSettle(w, 2)); // a text step keeps the panel open
    QTextEdit* editor = w->descriptionField();
    XTestInput input;
    ASSERT_TRUE(waitUntil([editor] { return editor->isVisible(); }));
    input.click(centreOf(editor));
    ASSERT_TRUE(waitUntil([editor] { return editor->hasFocus(); }));
    input.click(centreOf(w->formatBar()->bold));
    ASSERT_TRUE(waitUntil([w] { return w->formatBar()->bold->isChecked(); }));
    ASSERT_TRUE(waitUntil([editor] { return editor->hasFocus(); }));
    input.tapKey(QStringLiteral("a"));
    input.tapKey(QStringLiteral("b"));
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.at(2).desc == QStringLiteral("ab"); }));
    EXPECT_FALSE(w->document().steps.at(2).descRich.isEmpty());
    EXPECT_EQ(w->topUndoAction()->toolTip(), QStringLiteral("撤销输入"));
    input.tapKey(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitUntil([w] { return w->document().steps.at(2).desc.size() < 2; }));
}

} // namespace
} // namespace kivrel::test
