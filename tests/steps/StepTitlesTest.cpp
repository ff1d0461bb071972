// Generated step and guide titles, and step numbering.

#include "steps/StepTitles.h"

#include <gtest/gtest.h>

using namespace kivrel::steps;

namespace {

Step click(StepKind kind, const QString& role, const QString& element, const QString& app = QString())
{
    Step s;
    s.kind = kind;
    s.role = role;
    s.element = element;
    s.app = app;
    return s;
}

Step inWindow(Step s, const QString& window)
{
    s.window = window;
    return s;
}

QString title(const Step& s)
{
    return defaultStepTitle(s);
}

} // namespace

TEST(StepTitles, NounsAndContainersCoverPlatformRoleNames)
{
    struct Row {
        const char* role;
        const char* noun;
    };
    const Row rows[] = {
        { "AXButton", "按钮" },
        { "button", "按钮" },
        { "push button", "按钮" },
        { "Toggle Button", "按钮" },
        { "link", "链接" },
        { "hyperlink", "链接" },
        { "combo box", "下拉菜单" },
        { "AXPopUpButton", "下拉菜单" },
        { "menu", "菜单" },
        { "menu item", "菜单项" },
        { "check menu item", "菜单项" },
        { "radio menu item", "菜单项" },
        { "radio button", "单选按钮" },
        { "entry", "输入框" },
        { "text", "输入框" },
        { "password text", "输入框" },
        { "page tab", "标签页" },
        { "list item", "列表项" },
        { "table cell", "列表项" },
        { "tree item", "列表项" },
        { "AXRow", "列表项" },
        { "label", "" },
        { "", "" },
        { "pushbutton", "" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(elementNoun(QString::fromUtf8(row.role)), QString::fromUtf8(row.noun)) << row.role;

    for (const char* role : { "frame", "window", "panel", "filler", "scroll pane", "document frame",
             "document web", "application", "AXWindow", "pane", "AXGroup", "Document", "AXScrollArea",
             "AXSplitGroup", "AXLayoutArea", "AXApplication" })
        EXPECT_TRUE(isContainerRole(QString::fromLatin1(role))) << role;
    for (const char* role : { "push button", "dialog", "", "axbutton", "table" })
        EXPECT_FALSE(isContainerRole(QString::fromLatin1(role))) << role;
}

TEST(StepTitles, StepTitleTable)
{
    const QString forty = QString(40, QChar(u'字'));
    struct Row {
        Step step;
        QString expected;
    };
    Step key;
    key.kind = StepKind::Key;
    key.keyText = QStringLiteral(" ⌘C ");
    Step keyInApp = key;
    keyInApp.app = QStringLiteral("Files");
    Step emptyKey = keyInApp;
    emptyKey.keyText = QStringLiteral("  ");
    const Row rows[] = {
        { click(StepKind::Click, QStringLiteral("AXBUTTON"), QStringLiteral("  保存 "),
              QStringLiteral("Finder")),
            QStringLiteral("点击「保存」按钮") },
        { click(StepKind::Click, QStringLiteral("push button"), QStringLiteral("保存")),
            QStringLiteral("点击「保存」按钮") },
        { click(StepKind::Click, QStringLiteral("AXButton"), QString(), QStringLiteral(" Finder ")),
            QStringLiteral("在 Finder 中点击") },
        { click(StepKind::Click, QStringLiteral("AXWindow"), QStringLiteral("Doc"), QStringLiteral("Finder")),
            QStringLiteral("在 Finder 中点击") },
        { click(StepKind::Click, QStringLiteral("frame"), QStringLiteral("Doc")), QStringLiteral("点击") },
        { click(StepKind::Double, QStringLiteral("menuitem"), QStringLiteral("打开")),
            QStringLiteral("双击「打开」菜单项") },
        { click(StepKind::Double, QStringLiteral("menu item"), QString(), QStringLiteral("Files")),
            QStringLiteral("在 Files 中双击") },
        { click(StepKind::Double, QString(), QString()), QStringLiteral("双击") },
        { click(StepKind::Right, QStringLiteral("label"), QStringLiteral("x")),
            QStringLiteral("右键点击「x」") },
        { click(StepKind::Right, QStringLiteral("list item"), QStringLiteral("x")),
            QStringLiteral("右键点击「x」列表项") },
        { click(StepKind::Right, QString(), QString(), QStringLiteral("Files")),
            QStringLiteral("在 Files 中右键点击") },
        { click(StepKind::Right, QString(), QString()), QStringLiteral("右键点击") },
        { click(StepKind::Click, QString(), QStringLiteral("y")), QStringLiteral("点击「y」") },
        { key, QStringLiteral("按下 ⌘C") },
        { keyInApp, QStringLiteral("在 Files 中按下 ⌘C") },
        { emptyKey, QStringLiteral("按下按键") },
        // Lengths count characters: 40 stay whole, 41 are cut to 40 and "…".
        { click(StepKind::Click, QString(), forty), QStringLiteral("点击「%1」").arg(forty) },
        { click(StepKind::Click, QString(), forty + QStringLiteral("末")),
            QStringLiteral("点击「%1…」").arg(forty) },
        // An emoji across units 40 and 41 is kept whole (39 characters before it).
        { click(StepKind::Click, QString(), QString(39, QChar(u'a')) + QStringLiteral("😀b")),
            QStringLiteral("点击「%1😀…」").arg(QString(39, QChar(u'a'))) },
        { click(StepKind::Click, QString(), QString(40, QChar(u'a')) + QStringLiteral("😀")),
            QStringLiteral("点击「%1…」").arg(QString(40, QChar(u'a'))) },
        { click(StepKind::Click, QString(), QString(20, QChar(u'a')) + QStringLiteral("😀😀")),
            QStringLiteral("点击「%1😀😀」").arg(QString(20, QChar(u'a'))) },
        // Placeholders inside names stay as they are.
        { click(StepKind::Click, QStringLiteral("link"), QStringLiteral("100%1 %2")),
            QStringLiteral("点击「100%1 %2」链接") },
        { click(StepKind::Click, QString(), QStringLiteral("%1"), QStringLiteral("%2")),
            QStringLiteral("点击「%1」") },
        { [] {
             Step s;
             s.kind = StepKind::Key;
             s.keyText = QStringLiteral("%2");
             s.app = QStringLiteral("%1");
             return s;
         }(),
            QStringLiteral("在 %1 中按下 %2") },
        // Direction controls are dropped and line breaks become spaces.
        { click(StepKind::Click, QString(), QStringLiteral("\u202Eevil\u202C\nname\u2029x")),
            QStringLiteral("点击「evil name x」") },
        { click(StepKind::Click, QString(), QStringLiteral("\n\u200F")), QStringLiteral("点击") },
        // Where nothing names the element, the window's title names the
        // place (one line, cut like a name); a named element or a key keeps
        // to the application.
        { inWindow(click(StepKind::Click, QStringLiteral("frame"), QString(), QStringLiteral("Tk")),
              QStringLiteral(" Invoice Form ")),
            QStringLiteral("在 Invoice Form 中点击") },
        { inWindow(click(StepKind::Double, QString(), QString(), QStringLiteral("Tk")),
              QStringLiteral("Invoice\nForm")),
            QStringLiteral("在 Invoice Form 中双击") },
        { inWindow(click(StepKind::Right, QString(), QString()), forty + QStringLiteral("末")),
            QStringLiteral("在 %1… 中右键点击").arg(forty) },
        { inWindow(click(StepKind::Click, QString(), QString(), QStringLiteral("Tk")), QStringLiteral("  ")),
            QStringLiteral("在 Tk 中点击") },
        { inWindow(click(StepKind::Click, QString(), QStringLiteral("Save Report"), QStringLiteral("Tk")),
              QStringLiteral("Invoice Form")),
            QStringLiteral("点击「Save Report」") },
        { inWindow(keyInApp, QStringLiteral("Invoice Form")), QStringLiteral("在 Files 中按下 ⌘C") },
    };
    for (const Row& row : rows)
        EXPECT_EQ(title(row.step), row.expected) << row.expected.toStdString();
}

TEST(StepTitles, GuideTitles)
{
    StepDocument doc;
    doc.created = QDateTime(QDate(2026, 12, 15), QTime(9, 5, 59));
    EXPECT_EQ(defaultDocTitle(doc), QStringLiteral("操作指南 2026-12-15 09:05"));
    doc.appName = QStringLiteral(" Files ");
    EXPECT_EQ(defaultDocTitle(doc), QStringLiteral("操作指南 2026-12-15 09:05")) << "screen scope";
    doc.scope = RecordScope::App;
    EXPECT_EQ(defaultDocTitle(doc), QStringLiteral("如何使用 Files"));
    doc.appName = QStringLiteral("   ");
    EXPECT_EQ(defaultDocTitle(doc), QStringLiteral("操作指南 2026-12-15 09:05"));
    doc.created = QDateTime();
    EXPECT_EQ(defaultDocTitle(doc), QStringLiteral("操作指南 "));
}

TEST(StepTitles, Numbering)
{
    const auto make = [](bool sub, bool hidden, Callout callout, bool image) {
        Step s;
        s.sub = sub;
        s.hidden = hidden;
        s.callout = callout;
        s.image = image ? QStringLiteral("step-001.png") : QString();
        return s;
    };
    const QList<Step> steps = {
        make(false, false, Callout::Plain, true),
        make(true, false, Callout::Plain, true),
        make(true, false, Callout::Plain, false), // a text sub-step
        make(true, true, Callout::Plain, true), // hidden
        make(true, false, Callout::Tip, true), // a callout with image counts
        make(true, false, Callout::Warning, false), // a callout block
        make(false, false, Callout::Plain, true),
    };
    const QList<StepLabel> labels = numberSteps(steps);
    QStringList texts;
    for (const StepLabel& label : labels)
        texts.append(label.text());
    EXPECT_EQ(texts, QStringList({ "1", "1.1", "1.2", "", "1.3", "", "2" }));
    EXPECT_EQ(labels[3], StepLabel());

    const QList<StepLabel> firstSub
        = numberSteps({ make(true, false, Callout::Plain, true), make(false, false, Callout::Plain, true) });
    EXPECT_EQ(firstSub, QList<StepLabel>({ { 1, 0 }, { 2, 0 } }));
    EXPECT_TRUE(numberSteps({}).isEmpty());

    EXPECT_EQ((StepLabel { 0, 5 }).text(), QString());
    EXPECT_EQ((StepLabel { 4, 0 }).text(), QStringLiteral("4"));
    EXPECT_EQ((StepLabel { 4, 2 }).text(), QStringLiteral("4.2"));
    EXPECT_EQ((StepLabel { -1, 2 }).text(), QString());
}
