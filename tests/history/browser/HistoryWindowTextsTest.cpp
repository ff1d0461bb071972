// The history window in every interface language: the sidebar, header,
// grid page and viewer show their texts whole (the clipped-text scan), the
// sidebar as narrow as the user last left it included.
#include "history/CaptureHistory.h"
#include "history/browser/HistoryWidgets.h"
#include "history/browser/HistoryWindow.h"

#include "config/AppInfo.h"
#include "support/ClippedTexts.h"
#include "support/InLanguage.h"
#include "support/XTestInput.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::test::InLanguage;
using kivrel::test::textsFit;
using kivrel::ui::HistoryWindow;
using kivrel::ui::Theme;

namespace {

// Records of every kind, some uploaded and tagged, over the last weeks.
QList<qint64> seed(const QString& root)
{
    CaptureHistory store(root);
    const QStringList kinds { QString(), QStringLiteral("video"), QStringLiteral("gif"),
        QStringLiteral("steps") };
    QList<qint64> ids;
    for (int i = 0; i < 8; ++i) {
        HistoryRecord base;
        base.rect = QRectF(0, 0, 160, 100);
        QImage picture(160, 100, QImage::Format_ARGB32);
        picture.fill(QColor::fromHsv(i * 45, 160, 220));
        const HistoryRecord added = store.add(base, picture, QImage());
        store.update(added.id, [&](HistoryRecord& r) {
            r.kind = kinds.at(i % kinds.size());
            r.favorite = i % 3 == 0;
            r.tags = i % 2 == 0 ? QStringList { QStringLiteral("work") } : QStringList {};
            r.createdAt = QDateTime(QDate::currentDate().addDays(-i * 4), QTime(12, 0));
            r.cloudObjectId = i % 4 == 1 ? QStringLiteral("object-%1").arg(i) : QString();
            r.sourceApp = QStringLiteral("Firefox");
            r.outW = 160;
            r.outH = 100;
            if (r.isMedia())
                r.durationMs = 12400;
        });
        ids << added.id;
    }
    return ids;
}

} // namespace

TEST(HistoryWindowTexts, WindowFitsItsTextsInEveryLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.filePath(QStringLiteral("history"));
    const QList<qint64> ids = seed(root);
    // The narrowest sidebar the splitter allowed before it knew its rows.
    kivrel::appSettings().setValue(QStringLiteral("history/sidebarWidth"), 150);
    kivrel::appSettings().setValue(QStringLiteral("history/sidebar"), true);
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        HistoryWindow window(root, Theme::light());
        window.move(0, 0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kivrel::test::kHangGuardMs));
        ASSERT_TRUE(kivrel::test::waitUntil([&] { return !window.sideItems().isEmpty(); }));
        kivrel::test::pumpEvents(60);
        EXPECT_TRUE(textsFit(&window)) << "grid";
        EXPECT_TRUE(window.grab().save(kivrel::test::languageShotPath(code + QStringLiteral("-history"))));
        // The header's controls keep the width they ask for, at the size the
        // window opens with and at the least it can be made.
        EXPECT_LE(window.minimumWidth(), window.width()) << "the window opens at least as wide as it must be";
        for (const QSize size : { window.size(), window.minimumSize() }) {
            window.resize(size);
            kivrel::test::pumpEvents(60);
            EXPECT_TRUE(textsFit(&window)) << "grid at a window " << size.width() << " px wide";
            for (const char* name :
                { "historySearch", "historySort", "historyLayout", "historySizeSlider" }) {
                const auto* control = window.findChild<QWidget*>(QLatin1String(name));
                ASSERT_NE(control, nullptr) << name;
                EXPECT_GE(control->width(), control->minimumSizeHint().width())
                    << name << " squeezed at a window " << size.width() << " px wide";
                EXPECT_TRUE(control->sizePolicy().horizontalPolicy() != QSizePolicy::Fixed
                    || control->width() >= control->sizeHint().width())
                    << name << " below its own width at a window " << size.width() << " px wide";
            }
        }
        window.resize(1240, 720);
        kivrel::test::pumpEvents(60);
        window.openViewer(ids.first());
        kivrel::test::pumpEvents(60);
        EXPECT_TRUE(textsFit(&window)) << "viewer";
        window.hide();
    }
    kivrel::appSettings().remove(QStringLiteral("history/sidebarWidth"));
}
