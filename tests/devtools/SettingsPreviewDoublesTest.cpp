// The settings window as the settings preview dresses it, shown on the
// test desktop: what the hotkeys and account pages say about the demo
// user, signed out and signed in.

#include "config/SettingsStore.h"
#include "devtools/SettingsPreviewDoubles.h"
#include "settings/SettingsWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::devtools::PreviewAccount;
using kivrel::devtools::PreviewCloud;
using kivrel::test::waitUntil;
using kivrel::ui::SettingsWindow;

namespace {

QString labelText(const SettingsWindow& window, const char* name)
{
    const auto* label = window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label %1>").arg(QLatin1String(name));
}

bool shown(const SettingsWindow& window, const char* name)
{
    const auto* widget = window.findChild<QWidget*>(QLatin1String(name));
    return widget && widget->isVisible();
}

TEST(SettingsPreviewDoubles, PagesShowTheConflictsAndTheDemoAccount)
{
    for (const bool signedIn : { false, true }) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        const QDate dayBefore = QDate::currentDate();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        kivrel::SettingsStore store(dir.filePath(QStringLiteral("preview.ini")));
        SettingsWindow window(&store, nullptr);
        PreviewCloud cloud;
        PreviewAccount account(signedIn);
        kivrel::devtools::dressSettingsPreview(&window, &cloud, &account, nullptr);
        window.show();
        ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.allPagesBuilt(); }));

        window.showPage(6);
        kivrel::test::pumpEvents(30);
        EXPECT_EQ(labelText(window, "status_pin"), QStringLiteral("已被其它应用占用"));
        EXPECT_EQ(labelText(window, "status_history"), QStringLiteral("与「截图」冲突"));
        for (const char* quiet : { "status_capture", "status_long", "status_record", "status_steps",
                 "status_edit", "status_ocr", "status_stop" })
            EXPECT_EQ(labelText(window, quiet), QString()) << quiet;

        window.showPage(7);
        kivrel::test::pumpEvents(30);
        EXPECT_EQ(shown(window, "accountBrowserLogin"), !signedIn);
        EXPECT_EQ(shown(window, "accountProfile"), signedIn);
        EXPECT_EQ(shown(window, "cloudStatus"), signedIn);
        if (!signedIn)
            continue;
        EXPECT_EQ(labelText(window, "accountName"), QStringLiteral("Demo User"));
        EXPECT_EQ(labelText(window, "accountSignedInEmail"), QStringLiteral("demo.user@kivrel.example"));
        // The active plan: renewed in 22 days, 50 GiB.
        const auto* cloudStatus = window.findChild<QLabel*>(QStringLiteral("cloudStatus"));
        ASSERT_NE(cloudStatus, nullptr);
        EXPECT_EQ(cloudStatus->text(), QStringLiteral("订阅中"));
        EXPECT_EQ(cloudStatus->property("tone").toString(), QStringLiteral("ok"));
        const auto* cloudDetail = cloudStatus->parentWidget()->findChild<QLabel*>(
            QStringLiteral("acctSub"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(cloudDetail, nullptr);
        EXPECT_TRUE(cloudDetail->isVisible());
        // Either day when the test runs over midnight.
        const auto detailOn = [](const QDate& day) {
            return QStringLiteral("下次续费：%1 · 容量 50 GB")
                .arg(day.addDays(22).toString(QStringLiteral("yyyy-MM-dd")));
        };
        const QString detail = cloudDetail->text();
        EXPECT_TRUE(detail == detailOn(dayBefore) || detail == detailOn(QDate::currentDate()))
            << detail.toStdString();

        // The three cloud items the window was handed, two of them shared,
        // the first one for a week.
        ASSERT_EQ(window.cloudService(), &cloud);
        const QList<kivrel::cloud::CloudItem> items = window.cloudService()->items();
        ASSERT_EQ(items.size(), 3);
        const struct {
            const char* name;
            qint64 size;
            bool shared;
            qint64 expiryDays;
        } expected[] = {
            { "Kivrel 2026-10-14 15.20.31.png", 389120, true, 7 },
            { "Kivrel 录屏 2026-10-14 14.02.10.mp4", 44040192, true, -1 },
            { "设计稿评审.png", 1228800, false, -1 },
        };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const kivrel::cloud::CloudItem& item = items.at(i);
            EXPECT_EQ(item.name, QString::fromUtf8(expected[i].name));
            EXPECT_EQ(item.id, item.name);
            EXPECT_EQ(item.size, expected[i].size);
            EXPECT_EQ(item.shareUrl.isEmpty(), !expected[i].shared);
            EXPECT_EQ(item.shareExpiresAt.isValid() ? item.createdAt.daysTo(item.shareExpiresAt) : -1,
                expected[i].expiryDays);
        }
    }
}

} // namespace
