// The share link settings dialog on the test desktop, driven by real XTest
// input: what Save hands on for each choice, the password rules, the
// calendar's days, the copy button on the X clipboard and the confirmed
// revoke.

#include "net/ui/ShareSettingsDialog.h"
#include "support/ActivateWindow.h"
#include "support/ClippedTexts.h"
#include "support/InLanguage.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/SegmentedControl.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::ui::CalendarPopup;
using kivrel::ui::ShareSettingsDialog;

namespace {

const QString kLink = QStringLiteral("https://share.example.test/s/Ab3dE");

qint64 endOfDaySecs(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59)).toSecsSinceEpoch();
}

class ShareSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(input.isValid()); }
    void TearDown() override { delete dialog.data(); }

    ShareSettingsDialog* open(bool hasPassword, qint64 expiresAtMs = 0,
        const kivrel::ui::Theme& theme = kivrel::ui::Theme::light(), const QString& link = kLink)
    {
        dialog = new ShareSettingsDialog({ link, expiresAtMs, hasPassword }, theme);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->move(60, 40);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, kivrel::test::kHangGuardMs));
        EXPECT_TRUE(kivrel::test::activateWindow(dialog));
        return dialog;
    }

    template <typename T> T* child(const char* name) const
    {
        T* widget = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void click(QWidget* widget, QPoint at = QPoint(-1, -1)) { kivrel::test::clickWidget(input, widget, at); }

    void pickSegment(int index)
    {
        auto* segments = child<kivrel::ui::SegmentedControl>("shareExpiry");
        const double width = segments->segmentWidth();
        click(segments, QPoint(int(3 + width * (index + 0.5)), segments->height() / 2));
        ASSERT_TRUE(waitUntil([&] { return segments->current == index; })) << "segment " << index;
    }

    void typeText(const QString& text)
    {
        for (const QChar c : text)
            input.tapKey(c == u' ' ? QStringLiteral("space") : QString(c));
        pumpEvents(30);
    }

    void typePassword(const QString& text)
    {
        auto* field = child<QLineEdit>("sharePassword");
        click(field);
        ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
        typeText(text);
        ASSERT_TRUE(waitUntil([&] { return field->text() == text; })) << field->text().toStdString();
    }

    bool saveEnabled() const { return child<QToolButton>("shareSave")->isEnabled(); }

    // The confirmation card over the dialog, and its button reading `text`.
    QWidget* cardButton(const QString& text)
    {
        kivrel::ui::dialogs::DialogCard* card = nullptr;
        if (!waitUntil([&] { return (card = kivrel::ui::dialogs::activeCard(dialog)) != nullptr; }))
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return card->isVisible(); }));
        for (auto* button : card->buttonWidgets()) {
            if (button->button().text == text)
                return button;
        }
        return nullptr;
    }

    kivrel::test::XTestInput input;
    QPointer<ShareSettingsDialog> dialog;
};

TEST_F(ShareSettingsDialogTest, EachExpiryChoiceGivesItsUpdate)
{
    struct Case {
        int segment;
        int choice;
        bool changeExpiry;
        bool neverExpires;
        int expiresInDays;
        bool customDate;
    };
    const Case cases[] = {
        { 1, 1, true, false, 1, false },
        { 2, 7, true, false, 7, false },
        { 3, 30, true, false, 30, false },
        { 4, 90, true, false, 90, false },
        { 5, -1, true, true, 0, false },
        { 6, -2, true, false, 0, true },
        { 0, 0, false, false, 0, false },
    };
    open(false);
    const QDate inAWeek = QDate::currentDate().addDays(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segment);
        pickSegment(c.segment);
        const kivrel::cloud::ShareUpdate update = dialog->result();
        EXPECT_EQ(dialog->expiryChoice(), c.choice);
        EXPECT_EQ(update.changeExpiry, c.changeExpiry);
        EXPECT_EQ(update.neverExpires, c.neverExpires);
        EXPECT_EQ(update.expiresInDays, c.expiresInDays);
        EXPECT_EQ(update.expiresAt, c.customDate ? endOfDaySecs(inAWeek) : 0);
        EXPECT_EQ(update.passwordMode, 0);
        EXPECT_EQ(child<QDateEdit>("shareDate")->isVisible(), c.customDate);
        EXPECT_EQ(saveEnabled(), c.changeExpiry);
    }
    // Picking 30 days and saving with Return closes it as accepted.
    pickSegment(3);
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    input.tapKey(QStringLiteral("Return"));
    ASSERT_TRUE(waitUntil([&] { return accepted.size() == 1; }));
}

TEST_F(ShareSettingsDialogTest, ChoicesOutsideTheListChangeNothing)
{
    open(false);
    dialog->setExpiryChoice(30);
    dialog->setExpiryChoice(14);
    EXPECT_EQ(dialog->expiryChoice(), 30);
    dialog->setExpiryChoice(-2);
    EXPECT_EQ(dialog->expiryChoice(), -2);
    EXPECT_TRUE(waitUntil([&] { return child<QDateEdit>("shareDate")->isVisible(); }));
    const QDate later = QDate::currentDate().addDays(40);
    dialog->setCustomDate(later);
    EXPECT_EQ(dialog->result().expiresAt, endOfDaySecs(later));
}

TEST_F(ShareSettingsDialogTest, ExpiryTexts)
{
    EXPECT_EQ(ShareSettingsDialog::expiryText(0), QStringLiteral("永不过期"));
    EXPECT_EQ(ShareSettingsDialog::expiryText(-5), QStringLiteral("永不过期"));
    const QDateTime future = QDateTime::currentDateTime().addDays(3);
    EXPECT_EQ(ShareSettingsDialog::expiryText(future.toMSecsSinceEpoch()),
        QStringLiteral("%1 到期").arg(future.toString(QStringLiteral("yyyy-MM-dd"))));
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    EXPECT_EQ(ShareSettingsDialog::expiryText(past.toMSecsSinceEpoch()),
        QStringLiteral("已于 %1 过期").arg(past.toString(QStringLiteral("yyyy-MM-dd"))));
}

TEST_F(ShareSettingsDialogTest, NothingToChangeKeepsSaveDisabledAndTheDialogOpen)
{
    open(false);
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(child<QCheckBox>("shareRemovePassword")->isVisible());
    EXPECT_EQ(child<QLineEdit>("sharePassword")->placeholderText(), QStringLiteral("设置访问密码"));
    EXPECT_EQ(child<QLabel>("sharePasswordState")->text(), QStringLiteral("当前：未设置"));
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    input.tapKey(QStringLiteral("Return"));
    click(child<QToolButton>("shareSave"));
    dialog->accept();
    pumpEvents(100);
    EXPECT_EQ(accepted.size(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ShareSettingsDialogTest, PasswordLengthRulesAndFourSpaces)
{
    open(false);
    typePassword(QStringLiteral("abc"));
    EXPECT_TRUE(saveEnabled());
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    input.tapKey(QStringLiteral("Return"));
    auto* error = child<QLabel>("shareError");
    ASSERT_TRUE(waitUntil([&] { return error->isVisible(); }));
    EXPECT_EQ(error->text(), QStringLiteral("密码需要 4–64 个字符。"));
    EXPECT_TRUE(child<QLineEdit>("sharePassword")->hasFocus());
    EXPECT_EQ(accepted.size(), 0);
    // The next change of the password takes the message away.
    input.tapKey(QStringLiteral("BackSpace"));
    ASSERT_TRUE(waitUntil([&] { return !error->isVisible(); }));

    // Four spaces are a password as typed, not trimmed away.
    input.tapKey(QStringLiteral("a"), { QStringLiteral("Control_L") });
    typeText(QStringLiteral("    "));
    ASSERT_TRUE(
        waitUntil([&] { return child<QLineEdit>("sharePassword")->text() == QStringLiteral("    "); }));
    const kivrel::cloud::ShareUpdate update = dialog->result();
    EXPECT_EQ(update.passwordMode, 1);
    EXPECT_EQ(update.password, QStringLiteral("    "));
    EXPECT_FALSE(update.changeExpiry);
    click(child<QToolButton>("shareSave"));
    ASSERT_TRUE(waitUntil([&] { return accepted.size() == 1; }));
}

TEST_F(ShareSettingsDialogTest, TheRemoveBoxAsksForRemovalWhateverTheFieldHolds)
{
    open(true);
    auto* remove = child<QCheckBox>("shareRemovePassword");
    auto* field = child<QLineEdit>("sharePassword");
    EXPECT_TRUE(remove->isVisible());
    EXPECT_EQ(field->placeholderText(), QStringLiteral("输入新密码以修改"));
    EXPECT_EQ(child<QLabel>("sharePasswordState")->text(), QStringLiteral("当前：已设置"));
    EXPECT_FALSE(saveEnabled());
    typePassword(QStringLiteral("ab"));
    input.click(remove->mapToGlobal(QPoint(8, remove->height() / 2)));
    ASSERT_TRUE(waitUntil([&] { return remove->isChecked(); }));
    EXPECT_FALSE(field->isEnabled());
    EXPECT_TRUE(child<QFrame>("pwField")->property("disabled").toBool());
    EXPECT_EQ(dialog->result().passwordMode, 2);
    EXPECT_TRUE(dialog->result().password.isEmpty());
    // No length rule for a password that goes.
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    click(child<QToolButton>("shareSave"));
    ASSERT_TRUE(waitUntil([&] { return accepted.size() == 1; }));
}

TEST_F(ShareSettingsDialogTest, TheCalendarOffersDaysFromTomorrowOnly)
{
    open(false);
    pickSegment(6);
    auto* date = child<QDateEdit>("shareDate");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(date->date(), today.addDays(7));
    click(date);
    CalendarPopup* popup = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (popup = dialog->findChild<CalendarPopup*>()) && popup->isVisible(); }));
    QPointer<CalendarPopup> alive(popup);
    const auto cellOf = [&](const QDate& day) {
        for (int i = 0; i < CalendarPopup::kCells; ++i) {
            if (popup->dateAt(i) == day)
                return i;
        }
        return -1;
    };
    // Back to today's month, by the popup's own arrow.
    while (cellOf(today) < 0) {
        const QDate shown = popup->shownMonth;
        click(popup, CalendarPopup::previousRect().center());
        ASSERT_TRUE(waitUntil([&] { return popup->shownMonth == shown.addMonths(-1); }));
    }
    const int todayCell = cellOf(today);
    const QColor dimmed = popup->dayColour(todayCell);
    EXPECT_FALSE(popup->selectable(today));
    EXPECT_LT(dimmed.alphaF(), kivrel::ui::Theme::light().disabledText.alphaF());
    // A click on today picks nothing and leaves the popup open.
    click(popup, CalendarPopup::cellRect(todayCell).center());
    pumpEvents(100);
    ASSERT_TRUE(alive && popup->isVisible());
    EXPECT_EQ(date->date(), today.addDays(7));

    const QDate tomorrow = today.addDays(1);
    if (cellOf(tomorrow) < 0)
        click(popup, CalendarPopup::nextRect().center());
    ASSERT_TRUE(waitUntil([&] { return cellOf(tomorrow) >= 0; }));
    EXPECT_TRUE(popup->selectable(tomorrow));
    EXPECT_EQ(popup->dayColour(cellOf(tomorrow)).alphaF(), 1.0);
    click(popup, CalendarPopup::cellRect(cellOf(tomorrow)).center());
    ASSERT_TRUE(waitUntil([&] { return !alive || !alive->isVisible(); }));
    EXPECT_EQ(date->date(), tomorrow);
    EXPECT_EQ(dialog->result().expiresAt, endOfDaySecs(tomorrow));
    EXPECT_EQ(dialog->result().expiresInDays, 0);
}

TEST_F(ShareSettingsDialogTest, CopyPutsTheWholeLinkOnTheClipboard)
{
    // A link that reads like markup stays plain text everywhere.
    const QString link = QStringLiteral("https://share.example.test/s/<b>x</b>&amp;");
    open(false, 0, kivrel::ui::Theme::light(), link);
    auto* label = child<QLabel>("shareLinkLabel");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    auto* copy = child<QToolButton>("shareCopy");
    click(copy);
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::clipboard()->text() == link; }));
    EXPECT_EQ(copy->text(), QStringLiteral("已复制"));
    ASSERT_TRUE(waitUntil([&] { return copy->text() == QStringLiteral("复制"); }));
}

TEST_F(ShareSettingsDialogTest, RevokeAsksFirstAndThenRequestsOnce)
{
    open(true);
    QSignalSpy revoked(dialog.data(), &ShareSettingsDialog::revokeRequested);
    click(child<QToolButton>("shareRevoke"));
    QWidget* cancel = cardButton(QStringLiteral("取消"));
    ASSERT_NE(cancel, nullptr);
    click(cancel);
    ASSERT_TRUE(waitUntil([&] { return kivrel::ui::dialogs::activeCard(dialog) == nullptr; }));
    EXPECT_EQ(revoked.size(), 0);
    EXPECT_TRUE(dialog->isVisible());

    QSignalSpy rejected(dialog.data(), &QDialog::rejected);
    click(child<QToolButton>("shareRevoke"));
    QWidget* confirm = cardButton(QStringLiteral("立即失效"));
    ASSERT_NE(confirm, nullptr);
    click(confirm);
    ASSERT_TRUE(waitUntil([&] { return rejected.size() == 1; }));
    pumpEvents(100);
    EXPECT_EQ(revoked.size(), 1);
}

TEST_F(ShareSettingsDialogTest, EveryLanguageFits)
{
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        kivrel::test::InLanguage language(code);
        open(true);
        EXPECT_TRUE(kivrel::test::textsFit(dialog));
        // The selector paints its labels itself, each in its segment: the
        // widest look (the chosen one, semi-bold) must fit.
        auto* segments = child<kivrel::ui::SegmentedControl>("shareExpiry");
        QFont font = segments->font();
        font.setPixelSize(11);
        font.setWeight(QFont::DemiBold);
        const int room = std::max(int(std::trunc(segments->segmentWidth())), 24) - 4;
        for (const auto& segment : segments->segments)
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(segment.label), room)
                << segment.label.toStdString();
        EXPECT_TRUE(
            dialog->grab().save(kivrel::test::languageShotPath(QStringLiteral("share-settings-") + code)));
        delete dialog.data();
    }
}

TEST_F(ShareSettingsDialogTest, Screenshots)
{
    const QString folder = QStringLiteral(KIVREL_SHOTS_DIR "/share-settings");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto save = [&](QWidget* widget, const QString& name) {
        pumpEvents(60);
        const QPixmap picture = widget->grab();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(folder + u'/' + name + QStringLiteral(".png")));
    };
    for (const bool dark : { false, true }) {
        const kivrel::ui::Theme theme = dark ? kivrel::ui::Theme::darkTheme() : kivrel::ui::Theme::light();
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const qint64 inFiveDays = QDateTime::currentDateTime().addDays(5).toMSecsSinceEpoch();
        open(false, inFiveDays, theme);
        save(dialog, look + QStringLiteral("-no-password"));
        typePassword(QStringLiteral("ab"));
        input.tapKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return child<QLabel>("shareError")->isVisible(); }));
        save(dialog, look + QStringLiteral("-error"));
        delete dialog.data();

        open(true, 0, theme);
        save(dialog, look + QStringLiteral("-password"));
        pickSegment(6);
        click(child<QDateEdit>("shareDate"));
        CalendarPopup* popup = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (popup = dialog->findChild<CalendarPopup*>()) && popup->isVisible(); }));
        save(popup, look + QStringLiteral("-calendar"));
        input.tapKey(QStringLiteral("Escape"));
        ASSERT_TRUE(waitUntil([&] { return dialog->findChild<CalendarPopup*>() == nullptr; }));
        delete dialog.data();
    }
}

} // namespace
