#include "DialogTestSupport.h"

#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/Dialogs.h"

#include "support/WindowManagerClose.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

using namespace kivrel::ui::dialogs;
using kivrel::test::DesktopTest;
using kivrel::ui::Theme;

namespace {

class DialogsTest : public DesktopTest {
protected:
    void TearDown() override
    {
        closeFloating();
        kivrel::test::pumpEvents(50);
    }

    static QWidget* sheetCardWidget(QWidget* window) { return activeCard(window); }

    // Number of sheets visible over a window.
    static int visibleSheets(QWidget* window)
    {
        int n = 0;
        for (DialogSheet* sheet : window->findChildren<DialogSheet*>(Qt::FindDirectChildrenOnly))
            n += sheet->isVisible() ? 1 : 0;
        return n;
    }

    static bool cardHasFocus(DialogCard* card)
    {
        QWidget* focus = QApplication::focusWidget();
        return card && focus && (focus == card || card->isAncestorOf(focus));
    }
};

} // namespace

TEST_F(DialogsTest, MessageAnswersReturnAndEscapeOnce)
{
    auto window = makeWindow(QPoint(60, 60));
    for (const char* key : { "Return", "Escape" }) {
        int calls = 0;
        message(window.get(), Theme::light(), Icon::Info, QStringLiteral("已保存"),
            QStringLiteral("图片已保存到桌面"), [&calls] { ++calls; });
        DialogCard* card = activeCard(window.get());
        ASSERT_TRUE(card);
        ASSERT_TRUE(waitFor([&] { return cardHasFocus(card); })) << key;
        tap(QString::fromLatin1(key));
        ASSERT_TRUE(waitFor([&] { return calls > 0; })) << key;
        tap(QString::fromLatin1(key)); // lands on the window now
        kivrel::test::pumpEvents(50);
        EXPECT_EQ(calls, 1) << key;
        EXPECT_EQ(openDialogCount(), 0) << key;
    }
}

TEST_F(DialogsTest, ConfirmKeysFollowTheDefaultButton)
{
    auto window = makeWindow(QPoint(60, 60));
    struct Case {
        const char* key;
        bool confirmIsDefault;
        bool destructive;
        bool expected;
    };
    const Case cases[] = {
        { "Return", false, false, false },
        { "Return", true, false, true },
        { "Return", true, true, true },
        { "Escape", true, false, false },
        { "Escape", false, true, false },
    };
    for (const Case& c : cases) {
        QList<bool> answers;
        ConfirmOptions options;
        options.confirmIsDefault = c.confirmIsDefault;
        options.destructive = c.destructive;
        confirm(window.get(), Theme::darkTheme(), Icon::Danger, QStringLiteral("删除这张截图？"), QString(),
            options, [&answers](bool yes) { answers.append(yes); });
        DialogCard* card = activeCard(window.get());
        ASSERT_TRUE(card);
        ASSERT_TRUE(waitFor([&] { return cardHasFocus(card); }));
        tap(QString::fromLatin1(c.key));
        ASSERT_TRUE(waitFor([&] { return !answers.isEmpty(); })) << c.key;
        EXPECT_EQ(answers, QList<bool> { c.expected }) << c.key << " default " << c.confirmIsDefault;
    }
}

TEST_F(DialogsTest, AskTextReportsWhatWasTyped)
{
    auto window = makeWindow(QPoint(60, 60));
    struct Case {
        QStringList keys; // typed into the field after it took the focus
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { { QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("w"), QStringLiteral("Return") },
            QStringLiteral("new") },
        { { QStringLiteral("End"), QStringLiteral("2"), QStringLiteral("Return") }, QStringLiteral("旧名2") },
        { { QStringLiteral("BackSpace"), QStringLiteral("Return") }, QString() }, // engaged and empty
        { { QStringLiteral("x"), QStringLiteral("Escape") }, std::nullopt },
    };
    for (const Case& c : cases) {
        QList<std::optional<QString>> answers;
        askText(window.get(), Theme::light(), QStringLiteral("重命名"), QStringLiteral("新的名字"),
            QStringLiteral("旧名"), [&answers](const std::optional<QString>& text) { answers.append(text); });
        DialogCard* card = activeCard(window.get());
        ASSERT_TRUE(card);
        auto* field = card->findChild<QLineEdit*>(QStringLiteral("dlgInput"));
        ASSERT_TRUE(field);
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == field; }));
        EXPECT_EQ(field->selectedText(), QStringLiteral("旧名"));
        for (const QString& key : c.keys)
            tap(key);
        ASSERT_TRUE(waitFor([&] { return !answers.isEmpty(); }))
            << c.keys.join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(answers.size(), 1);
        EXPECT_EQ(answers.first(), c.expected) << c.keys.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(DialogsTest, TabWrapsInsideTheCard)
{
    auto window = makeWindow(QPoint(60, 60));
    auto* outside = new QLineEdit(window.get());
    outside->show();
    outside->setFocus();

    auto* form = new QWidget;
    auto* layout = new QVBoxLayout(form);
    auto* first = new QLineEdit(form);
    auto* second = new QLineEdit(form);
    layout->addWidget(first);
    layout->addWidget(second);
    int answer = -1;
    custom(window.get(), Theme::light(), QStringLiteral("导出设置"), form,
        { Button { QStringLiteral("取消"), 2, Button::Cancel, false },
            Button { QStringLiteral("导出"), 1, Button::Primary, true } },
        [&answer](int id) { answer = id; });
    DialogCard* card = activeCard(window.get());
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == card; }));

    tap(QStringLiteral("Tab"));
    EXPECT_EQ(QApplication::focusWidget(), first);
    tap(QStringLiteral("Tab"));
    EXPECT_EQ(QApplication::focusWidget(), second);
    tap(QStringLiteral("Tab"));
    EXPECT_EQ(QApplication::focusWidget(), first) << "Tab wraps to the first field";
    tap(QStringLiteral("Tab"), { QStringLiteral("Shift_L") });
    EXPECT_EQ(QApplication::focusWidget(), second) << "Shift+Tab from the first goes to the last";

    tap(QStringLiteral("Return")); // the field passes Return on to the card
    ASSERT_TRUE(waitFor([&] { return answer >= 0; }));
    EXPECT_EQ(answer, 1);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == outside; }))
        << "focus returns to where it was before the card";
}

TEST_F(DialogsTest, WindowShortcutsWaitWhileACardHasFocus)
{
    auto window = makeWindow(QPoint(60, 60));
    int fired = 0;
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), window.get());
    QObject::connect(shortcut, &QShortcut::activated, window.get(), [&fired] { ++fired; });
    tap(QStringLiteral("k"), { QStringLiteral("Control_L") });
    ASSERT_EQ(fired, 1);

    bool answered = false;
    message(window.get(), Theme::light(), Icon::None, QStringLiteral("提示"), QString(),
        [&answered] { answered = true; });
    ASSERT_TRUE(waitFor([&] { return cardHasFocus(activeCard(window.get())); }));
    tap(QStringLiteral("k"), { QStringLiteral("Control_L") });
    EXPECT_EQ(fired, 1);
    tap(QStringLiteral("Tab")); // nothing to move to: focus stays on the card
    EXPECT_EQ(QApplication::focusWidget(), activeCard(window.get()));
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return answered; }));
    tap(QStringLiteral("k"), { QStringLiteral("Control_L") });
    EXPECT_EQ(fired, 2);
}

TEST_F(DialogsTest, FloatingCardBlocksShortcutsBeforeAnySheet)
{
    auto window = makeWindow(QPoint(60, 60));
    int fired = 0;
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), window.get());
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window.get(), [&fired] { ++fired; });

    int answers = 0;
    message(
        nullptr, Theme::light(), Icon::Info, QStringLiteral("浮动"), QString(), [&answers] { ++answers; });
    FloatingDialog* floating = FloatingDialog::latest();
    ASSERT_TRUE(floating);
    ASSERT_TRUE(activate(floating));
    ASSERT_TRUE(waitFor([&] { return cardHasFocus(floating->card()); }));
    tap(QStringLiteral("k"), { QStringLiteral("Control_L") });
    EXPECT_EQ(fired, 0);
    tap(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return answers == 1; }));
    EXPECT_TRUE(waitFor([] { return FloatingDialog::count() == 0; }));
}

TEST_F(DialogsTest, QueuesAreKeptPerWindow)
{
    auto left = makeWindow(QPoint(40, 60));
    auto right = makeWindow(QPoint(900, 60));
    QStringList order;
    auto note = [&order](const QString& name) { return [&order, name] { order.append(name); }; };
    message(
        left.get(), Theme::light(), Icon::Info, QStringLiteral("A1"), QString(), note(QStringLiteral("A1")));
    message(
        left.get(), Theme::light(), Icon::Info, QStringLiteral("A2"), QString(), note(QStringLiteral("A2")));
    message(
        right.get(), Theme::light(), Icon::Info, QStringLiteral("B1"), QString(), note(QStringLiteral("B1")));
    message(
        left.get(), Theme::light(), Icon::Info, QStringLiteral("A3"), QString(), note(QStringLiteral("A3")));

    EXPECT_EQ(openDialogCount(), 2); // queued sheets do not count
    ASSERT_TRUE(activeCard(left.get()) && activeCard(right.get()));
    EXPECT_EQ(activeCard(left.get())->titleText(), QStringLiteral("A1"));
    EXPECT_EQ(activeCard(right.get())->titleText(), QStringLiteral("B1"));
    EXPECT_EQ(visibleSheets(left.get()), 1);

    ASSERT_TRUE(activate(left.get()));
    ASSERT_TRUE(waitFor([&] { return cardHasFocus(activeCard(left.get())); }));
    tap(QStringLiteral("Return"));
    EXPECT_EQ(order, QStringList { QStringLiteral("A1") });
    ASSERT_TRUE(waitFor([&] {
        return activeCard(left.get()) && activeCard(left.get())->titleText() == QLatin1String("A2");
    }));
    EXPECT_EQ(visibleSheets(left.get()), 1);
    EXPECT_EQ(activeCard(right.get())->titleText(), QStringLiteral("B1"));

    ASSERT_TRUE(activate(right.get()));
    ASSERT_TRUE(waitFor([&] { return cardHasFocus(activeCard(right.get())); }));
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(activeCard(left.get())->click(1));
    ASSERT_TRUE(waitFor([&] {
        return activeCard(left.get()) && activeCard(left.get())->titleText() == QLatin1String("A3");
    }));
    activeCard(left.get())->click(1);
    EXPECT_EQ(order,
        (QStringList {
            QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("A3") }));
    EXPECT_TRUE(waitFor([] { return openDialogCount() == 0; }));
}

TEST_F(DialogsTest, CardOpenedFromACallbackWaitsBehindTheQueuedOne)
{
    auto window = makeWindow(QPoint(60, 60));
    QWidget* parent = window.get();
    QStringList order;
    message(parent, Theme::light(), Icon::None, QStringLiteral("first"), QString(), [&order, parent] {
        order.append(QStringLiteral("first"));
        message(parent, Theme::light(), Icon::None, QStringLiteral("from callback"), QString(),
            [&order] { order.append(QStringLiteral("from callback")); });
    });
    message(parent, Theme::light(), Icon::None, QStringLiteral("waiting"), QString(),
        [&order] { order.append(QStringLiteral("waiting")); });

    activeCard(parent)->click(1);
    for (int pass = 0; pass < 5; ++pass) {
        kivrel::test::pumpEvents(20);
        EXPECT_LE(visibleSheets(parent), 1) << "one card per window at a time";
    }
    ASSERT_TRUE(activeCard(parent));
    EXPECT_EQ(activeCard(parent)->titleText(), QStringLiteral("waiting"));
    activeCard(parent)->click(1);
    ASSERT_TRUE(waitFor([&] {
        return activeCard(parent) && activeCard(parent)->titleText() == QLatin1String("from callback");
    }));
    EXPECT_EQ(visibleSheets(parent), 1);
    activeCard(parent)->click(1);
    EXPECT_EQ(order,
        (QStringList {
            QStringLiteral("first"), QStringLiteral("waiting"), QStringLiteral("from callback") }));
}

TEST_F(DialogsTest, EveryHelperAnswersExactlyOnce)
{
    auto window = makeWindow(QPoint(60, 60));
    QWidget* parent = window.get();
    QStringList answers;
    auto answerAndRetry = [&](int id) {
        DialogCard* card = activeCard(parent);
        EXPECT_TRUE(card);
        if (!card)
            return;
        EXPECT_TRUE(card->click(id));
        card->done(id);
        card->click(id);
        kivrel::test::pumpEvents(20);
    };

    message(parent, Theme::light(), Icon::Warning, QStringLiteral("m"), QString(),
        [&] { answers.append(QStringLiteral("message")); });
    answerAndRetry(1);
    confirm(parent, Theme::light(), Icon::Question, QStringLiteral("c"), QString(), ConfirmOptions {},
        [&](bool yes) {
            answers.append(yes ? QStringLiteral("confirm yes") : QStringLiteral("confirm no"));
        });
    answerAndRetry(1);
    askText(parent, Theme::light(), QStringLiteral("a"), QString(), QStringLiteral("文本"),
        [&](const std::optional<QString>& text) {
            answers.append(QStringLiteral("ask ") + text.value_or(QStringLiteral("-")));
        });
    answerAndRetry(1);
    custom(parent, Theme::light(), QStringLiteral("custom"), nullptr,
        { Button { QStringLiteral("甲"), 7, Button::Primary, false },
            Button { QStringLiteral("乙"), 8, Button::Primary, true } },
        [&](int id) { answers.append(QStringLiteral("custom %1").arg(id)); });
    answerAndRetry(7);

    auto* dialog = new QDialog;
    dialog->setWindowTitle(QStringLiteral("导出"));
    QPointer<DialogCard> embedded = embedDialog(parent, Theme::light(), dialog,
        [&](int result) { answers.append(QStringLiteral("embed %1").arg(result)); });
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->windowTitle(), QStringLiteral("导出"));
    EXPECT_EQ(embedded->width(), std::max(dialog->sizeHint().width(), 356) + 44);
    dialog->accept();
    dialog->reject();
    kivrel::test::pumpEvents(20);

    // Empty callbacks are never called.
    message(parent, Theme::light(), Icon::None, QStringLiteral("no callback"), QString(), {});
    answerAndRetry(1);
    confirm(
        parent, Theme::light(), Icon::None, QStringLiteral("no callback"), QString(), ConfirmOptions {}, {});
    answerAndRetry(2);

    EXPECT_EQ(answers,
        (QStringList { QStringLiteral("message"), QStringLiteral("confirm yes"), QStringLiteral("ask 文本"),
            QStringLiteral("custom 7"), QStringLiteral("embed 1") }));
    EXPECT_TRUE(waitFor([] { return openDialogCount() == 0; }));
}

TEST_F(DialogsTest, GoneContextSkipsTheCallback)
{
    auto window = makeWindow(QPoint(60, 60));
    auto context = std::make_unique<QObject>();
    int calls = 0;
    message(
        window.get(), Theme::light(), Icon::None, QStringLiteral("x"), QString(), [&calls] { ++calls; },
        context.get());
    context.reset();
    activeCard(window.get())->click(1);
    kivrel::test::pumpEvents(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(openDialogCount(), 0);
}

TEST_F(DialogsTest, ClosingTheWindowCancelsShownAndQueuedCards)
{
    auto window = makeWindow(QPoint(60, 60));
    QList<bool> confirmAnswers;
    QList<std::optional<QString>> askAnswers;
    QList<int> embedAnswers;
    ConfirmOptions confirmFirst;
    confirmFirst.confirmIsDefault = true;
    confirm(window.get(), Theme::light(), Icon::Question, QStringLiteral("继续？"), QString(), confirmFirst,
        [&](bool yes) { confirmAnswers.append(yes); });
    askText(window.get(), Theme::light(), QStringLiteral("名字"), QString(), QStringLiteral("x"),
        [&](const std::optional<QString>& text) { askAnswers.append(text); });
    embedDialog(window.get(), Theme::light(), new QDialog, [&](int result) { embedAnswers.append(result); });
    EXPECT_EQ(openDialogCount(), 1);

    window.reset();
    EXPECT_EQ(confirmAnswers, QList<bool> { false });
    EXPECT_EQ(askAnswers, QList<std::optional<QString>> { std::nullopt });
    EXPECT_EQ(embedAnswers, QList<int> { QDialog::Rejected });
    kivrel::test::pumpEvents(50);
    EXPECT_EQ(openDialogCount(), 0);
    EXPECT_EQ(confirmAnswers.size() + askAnswers.size() + embedAnswers.size(), 3);
}

TEST_F(DialogsTest, FloatingCardsAnswerCancelWhenClosedFromOutside)
{
    QList<bool> first;
    QList<bool> second;
    confirm(nullptr, Theme::light(), Icon::Question, QStringLiteral("一"), QString(), ConfirmOptions {},
        [&](bool yes) { first.append(yes); });
    confirm(nullptr, Theme::darkTheme(), Icon::Question, QStringLiteral("二"), QString(), ConfirmOptions {},
        [&](bool yes) { second.append(yes); });
    EXPECT_EQ(FloatingDialog::count(), 2);
    EXPECT_EQ(activeCard(nullptr)->titleText(), QStringLiteral("二"));
    closeFloating();
    EXPECT_EQ(FloatingDialog::count(), 0);
    EXPECT_EQ(first, QList<bool> { false });
    EXPECT_EQ(second, QList<bool> { false });

    // Closed by the window manager, as the user's close would.
    QList<std::optional<QString>> asked;
    askText(nullptr, Theme::light(), QStringLiteral("三"), QString(), QString(),
        [&](const std::optional<QString>& text) { asked.append(text); });
    FloatingDialog* floating = FloatingDialog::latest();
    ASSERT_TRUE(floating);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(floating, kivrel::test::kHangGuardMs));
    ASSERT_TRUE(kivrel::test::closeThroughWindowManager(floating));
    ASSERT_TRUE(waitFor([&] { return !asked.isEmpty(); }));
    EXPECT_EQ(asked, QList<std::optional<QString>> { std::nullopt });
    EXPECT_TRUE(waitFor([] { return FloatingDialog::count() == 0; }));
}

TEST_F(DialogsTest, UnusableParentGivesAFloatingCard)
{
    auto hidden = std::make_unique<QWidget>();
    auto minimised = makeWindow(QPoint(60, 60));
    minimised->showMinimized();
    ASSERT_TRUE(waitFor([&] { return minimised->isMinimized(); }));
    int calls = 0;
    message(
        hidden.get(), Theme::light(), Icon::None, QStringLiteral("hidden"), QString(), [&calls] { ++calls; });
    message(minimised.get(), Theme::light(), Icon::None, QStringLiteral("minimised"), QString(),
        [&calls] { ++calls; });
    EXPECT_EQ(FloatingDialog::count(), 2);
    EXPECT_EQ(activeCard(minimised.get()), nullptr);
    auto sheet = std::make_unique<QWidget>();
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get(), kivrel::test::kHangGuardMs));
    message(sheet.get(), Theme::light(), Icon::None, QStringLiteral("sheet"), QString(), {});
    // Without a parent the latest floating card comes before any sheet.
    EXPECT_EQ(activeCard(nullptr)->titleText(), QStringLiteral("minimised"));
    EXPECT_EQ(activeCard(sheet.get())->titleText(), QStringLiteral("sheet"));
    EXPECT_EQ(openDialogCount(), 3);
}

TEST_F(DialogsTest, FloatingCardIsOpaqueWithoutCompositorAndStaysOnScreen)
{
    if (translucentWindowsAvailable())
        GTEST_SKIP() << "a compositor runs on this desktop";
    const QRect area = QGuiApplication::screenAt(QPoint(960, 540))->availableGeometry();

    // A card far taller than the screen.
    class Tall : public QWidget {
    public:
        QSize sizeHint() const override { return QSize(300, 4000); }
        QSize minimumSizeHint() const override { return QSize(300, 40); }
    };
    custom(nullptr, Theme::darkTheme(), QStringLiteral("很高的卡片"), new Tall,
        { Button { QStringLiteral("好"), 1, Button::Primary, true } }, {});
    FloatingDialog* floating = FloatingDialog::latest();
    ASSERT_TRUE(floating);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(floating, kivrel::test::kHangGuardMs));
    kivrel::test::pumpEvents(200);
    EXPECT_FALSE(floating->isTranslucent());
    EXPECT_FALSE(floating->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(area.contains(floating->frameGeometry())) << "floating card leaves the screen";

    // What the screen shows at the corners is the card, not a black box.
    const QRect shown = floating->geometry();
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, shown.x(), shown.y(), shown.width(), shown.height())
                              .toImage();
    const QColor surface = Theme::darkTheme().surface;
    for (const QPoint corner :
        { QPoint(3, 3), QPoint(shown.width() - 4, 3), QPoint(3, shown.height() - 4) }) {
        const QColor seen = screen.pixelColor(corner);
        EXPECT_LE(std::abs(seen.red() - surface.red()) + std::abs(seen.green() - surface.green())
                + std::abs(seen.blue() - surface.blue()),
            12)
            << "corner " << corner.x() << "," << corner.y() << " is " << seen.name().toStdString();
    }
}

TEST_F(DialogsTest, SheetFollowsTheWindowSize)
{
    auto window = makeWindow(QPoint(60, 60), QSize(800, 600));
    message(window.get(), Theme::light(), Icon::Info, QStringLiteral("居中"), QStringLiteral("卡片位置"), {});
    DialogCard* card = activeCard(window.get());
    ASSERT_TRUE(card);
    auto* sheet = qobject_cast<DialogSheet*>(card->parentWidget());
    ASSERT_TRUE(sheet);
    const QSize sizes[] = { QSize(800, 600), QSize(1000, 700), QSize(520, 240), QSize(600, 150) };
    for (const QSize& size : sizes) {
        window->resize(size);
        ASSERT_TRUE(waitFor([&] { return sheet->size() == window->size(); }))
            << size.width() << "x" << size.height();
        kivrel::test::pumpEvents(30);
        const int limit = std::max(size.height(), 160) - 40;
        EXPECT_LE(card->height(), limit);
        EXPECT_EQ(card->x(), (size.width() - card->width()) / 2);
        EXPECT_EQ(card->y(), std::max(20, int((size.height() - card->height()) * 0.38)));
    }
}

TEST_F(DialogsTest, FloatingCardOpensOnTheScreenUnderThePointer)
{
    for (const QPoint pointer : { QPoint(3800, 1000), QPoint(400, 300) }) {
        m_input.moveTo(pointer);
        ASSERT_TRUE(waitFor([&] { return QCursor::pos() == pointer; }));
        message(nullptr, Theme::light(), Icon::Info, QStringLiteral("屏幕"), QString(), {});
        FloatingDialog* floating = FloatingDialog::latest();
        ASSERT_TRUE(floating);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(floating, kivrel::test::kHangGuardMs));
        const QRect area = QGuiApplication::screenAt(pointer)->availableGeometry();
        EXPECT_EQ(floating->x(), area.center().x() - floating->width() / 2);
        EXPECT_EQ(floating->y(), area.center().y() - int(floating->height() * 0.6));
        closeFloating();
    }
}
