#include "devtools/render/HistoryScenes.h"

#include "devtools/render/Clip.h"
#include "devtools/render/DemoDesktop.h"
#include "devtools/render/DemoScripts.h"
#include "devtools/render/DemoText.h"
#include "devtools/render/RenderFrame.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryWindow.h"
#include "ui/Theme.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace kivrel::render {
namespace {

struct ShowcaseRow {
    const char* app;
    const char* title;
    const char* body;
    const char* tag; // null: none
    int variant;
    int daysAgo;
};

constexpr std::array<ShowcaseRow, 12> kShowcaseRows { {
    { "Safari", "Acme Dashboard", "Revenue $48,290 Active users 12,840 Recent orders", "work", 0, 0 },
    { "Mail", "Invoice #2041", "Invoice 2041 Amount due $1,999.00 Due date Oct 30", "billing", 3, 0 },
    { "Figma", "Onboarding flow", "Welcome screen Create your workspace Continue", "design", 5, 0 },
    { "Slack", "Launch thread", "Launch checklist pricing page is live ship it", "work", 2, 1 },
    { "Xcode", "Build error", "error: cannot find type in scope build failed", "bug", 4, 1 },
    { "Safari", "Pricing page", "Pricing Lifetime $29 one-time Pro $4.99 per month", "design", 1, 2 },
    { "Preview", "Invoice #2038", "Invoice 2038 Amount due $299.00 Paid", "billing", 6, 4 },
    { "Notes", "Meeting notes", "Roadmap Q4 onboarding pricing launch invoice export", nullptr, 7, 6 },
    { "Safari", "Customers list", "Customers Maria Lopez Daniel Kim Sofia Rossi", "work", 8, 9 },
    { "Figma", "Icon set", "Icons 24px outline set export", "design", 9, 20 },
    { "Terminal", "Deploy log", "Deployed to production success 14 files", "work", 10, 33 },
    { "Safari", "Webhooks docs", "Webhooks signing secret events retry", nullptr, 11, 50 },
} };

// Rows 0, 1 and 3 were uploaded, all to one link.
bool uploaded(int row)
{
    return row == 0 || row == 1 || row == 3;
}

constexpr char kShareUrl[] = "https://kivrel.brumel.cn/s/k7Qm2x";
constexpr qint64 kShareLifeMs = 432000000; // five days

// The demo history in a temporary folder: the store goes before the folder.
struct HistoryScene {
    QTemporaryDir dir;
    std::unique_ptr<CaptureHistory> history;
};

void buildHistory(HistoryScene& scene, const dev::DemoHistoryTable& table)
{
    scene.history = std::make_unique<CaptureHistory>(scene.dir.path());
    dev::writeDemoHistory(scene.dir.path(), table);
}

// A history window on the demo history, shown and settled; closed with its
// scene.
struct HistoryShot {
    HistoryShot(
        const HistoryScene& history, const SettingsConfig& config, const QString& outDir, const char* name)
        : clip(outDir, QString::fromLatin1(name))
        , window(std::make_unique<ui::HistoryWindow>(history.dir.path(), ui::Theme::fromMode(config.theme)))
    {
        window->resize(1180, 740);
        window->show();
        for (int i = 0; i < 20; ++i)
            pumpEvents(60);
    }
    HistoryShot(const HistoryShot&) = delete;
    HistoryShot& operator=(const HistoryShot&) = delete;

    void grab(int durationMs, int settleMs) { clip.grab(window.get(), durationMs, settleMs); }
    void finish(int* failedWrites)
    {
        window->close();
        window.reset();
        reportClipFailures(clip, failedWrites);
    }

    Clip clip;
    std::unique_ptr<ui::HistoryWindow> window;
};

void pumpTimes(int times, int ms)
{
    for (int i = 0; i < times; ++i)
        pumpEvents(ms);
}

void sceneHistory(HistoryShot& shot, const HistoryScene&)
{
    shot.grab(900, 100);
    QLineEdit* search = firstVisibleLineEdit(shot.window.get());
    if (!search)
        return;
    const QString word = demoTr("invoice");
    for (int k = 1; k <= word.size(); ++k) {
        search->setText(word.left(k));
        pumpTimes(6, 40);
        shot.grab(k == word.size() ? 1300 : 160, 120);
    }
    const QString searches[] = { QStringLiteral("#") + demoTr("design"), QStringLiteral("is:fav") };
    for (const QString& text : searches) {
        search->setText(text);
        pumpTimes(8, 40);
        shot.grab(1200, 150);
    }
    search->clear();
    pumpTimes(8, 40);
    shot.grab(700, 150);
}

void sceneLayouts(HistoryShot& shot, const HistoryScene&)
{
    shot.grab(900, 100);
    for (const qint32 mode : { 1, 2, 0 }) {
        shot.window->setLayoutMode(mode);
        pumpTimes(12, 40);
        shot.grab(1200, 150);
    }
}

void sceneBatch(HistoryShot& shot, const HistoryScene& history)
{
    shot.grab(800, 100);
    const QList<HistoryRecord> records = history.history->loadAll();
    QList<qint64> ids;
    for (int k = 0; k < 4 && k < records.size(); ++k) {
        ids << records.at(k).id;
        shot.window->selectIds(ids);
        pumpTimes(5, 40);
        shot.grab(420, 120);
    }
    shot.grab(1200, 100);
}

void sceneCloud(HistoryShot& shot, const HistoryScene& history)
{
    QLineEdit* search = firstVisibleLineEdit(shot.window.get());
    if (!search)
        return;
    shot.grab(600, 100);
    search->setText(QStringLiteral("is:uploaded"));
    pumpTimes(8, 40);
    shot.grab(1200, 150);
    qint64 shared = 0;
    for (const HistoryRecord& record : history.history->loadAll()) {
        if (!record.shareUrl.isEmpty()) {
            shared = record.id;
            break;
        }
    }
    search->clear();
    shot.window->openViewer(shared);
    pumpTimes(20, 50);
    shot.grab(2200, 200);
}

using HistoryScript = void (*)(HistoryShot&, const HistoryScene&);

struct HistorySceneEntry {
    const char* name;
    HistoryScript run;
};

constexpr std::array<HistorySceneEntry, 4> kHistoryScenes { {
    { "history", &sceneHistory },
    { "layouts", &sceneLayouts },
    { "batch", &sceneBatch },
    { "cloud", &sceneCloud },
} };

} // namespace

dev::DemoHistoryTable historyScenesTable()
{
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    dev::DemoHistoryTable table;
    for (int i = 0; i < int(kShowcaseRows.size()); ++i) {
        const ShowcaseRow& row = kShowcaseRows[std::size_t(i)];
        dev::DemoShowcaseRow shot;
        shot.sourceTitle = demoTr(row.title);
        shot.picture = paintDemoApp(QSize(480, 300), row.variant, -1, shot.sourceTitle);
        shot.picture.setDevicePixelRatio(1);
        shot.sourceApp = QString::fromUtf8(row.app);
        shot.ocrText = demoTr(row.body);
        if (row.tag)
            shot.tag = demoTr(row.tag);
        shot.favorite = i % 5 == 0;
        if (uploaded(i)) {
            shot.cloudObjectId = QStringLiteral("o%1").arg(i);
            shot.shareUrl = QString::fromLatin1(kShareUrl);
            shot.shareExpiresAtMs = nowMs + kShareLifeMs;
        }
        // Whole days back, then a quarter of an hour per row: the times
        // fall strictly down the table.
        shot.ageSec = qint64(row.daysAgo) * 24 * 3600 + 900 * qint64(i);
        table.rows << dev::DemoHistoryRow::showcaseRecord(shot);
    }
    return table;
}

QLineEdit* firstVisibleLineEdit(QWidget* root)
{
    if (!root)
        return nullptr;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        if (edit->isVisible())
            return edit;
    }
    return nullptr;
}

void runHistoryScenes(const QString& outDir, const SettingsConfig& config, const QStringList& scenes,
    int* failedWrites, const dev::DemoHistoryTable* table)
{
    std::unique_ptr<HistoryScene> history;
    for (const HistorySceneEntry& entry : kHistoryScenes) {
        if (!sceneChosen(scenes, QString::fromLatin1(entry.name)))
            continue;
        if (!history) {
            history = std::make_unique<HistoryScene>();
            // Without its folder the history would be looked for in the
            // working folder.
            if (!history->dir.isValid()) {
                demoOut() << "history open failed: " << history->dir.errorString() << '\n';
                return;
            }
            buildHistory(*history, table ? *table : historyScenesTable());
        }
        HistoryShot shot(*history, config, outDir, entry.name);
        entry.run(shot, *history);
        shot.finish(failedWrites);
    }
}

} // namespace kivrel::render
