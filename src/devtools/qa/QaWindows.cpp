#include "devtools/qa/ClippedText.h"
#include "devtools/qa/HistoryWalk.h"
#include "devtools/qa/QaSuites.h"

#include "app/AppController.h"
#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/history/DemoHistory.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryWindow.h"
#include "settings/SettingsWindow.h"
#include "ui/Dialogs.h"
#include "ui/SettingsComboBox.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>

// The window suite: the settings window, the image editor, the history
// window and the other windows of the running application, operated through
// their public methods and in-process mouse events, with one line per check
// and PNG evidence in the output folder.
namespace kivrel {
namespace {

using dev::pump;

QString compactJson(const SettingsConfig& config)
{
    return QString::fromUtf8(QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact));
}

// "history/layout" of the application's settings, which the history
// window's layout switch stores: kept before the history sections, put
// back (or removed when it was not set) after them.
class KeptHistoryLayout {
public:
    KeptHistoryLayout()
    {
        const QSettings settings = appSettings();
        m_value = settings.value(QString::fromLatin1(kKey));
    }
    ~KeptHistoryLayout()
    {
        QSettings settings = appSettings();
        if (m_value.isValid())
            settings.setValue(QString::fromLatin1(kKey), m_value);
        else
            settings.remove(QString::fromLatin1(kKey));
        settings.sync();
    }
    KeptHistoryLayout(const KeptHistoryLayout&) = delete;
    KeptHistoryLayout& operator=(const KeptHistoryLayout&) = delete;

private:
    static constexpr const char* kKey = "history/layout";
    QVariant m_value;
};

class QaWindowsRun {
public:
    QaWindowsRun(AppController& controller, const QString& outDir)
        : m_controller(controller)
        , m_outDir(outDir)
        , m_store(controller.settingsStore())
        , m_saved(m_store->config())
    { }

    int run()
    {
        QDir().mkpath(m_outDir);
        {
            const KeptHistoryLayout layout;
            // The user's settings go back on every way out of the sections.
            const std::unique_ptr<QaWindowsRun, void (*)(QaWindowsRun*)> restore(
                this, [](QaWindowsRun* run) { run->restoreSettings(); });
            sectionA();
            notBuilt(QStringLiteral("B"), QStringLiteral("image editor script"));
            sectionC();
            notBuilt(
                QStringLiteral("D"), QStringLiteral("welcome window, start page, record panel, toolbars"));
            notBuilt(QStringLiteral("E"), QStringLiteral("editor with extreme images"));
            notBuilt(QStringLiteral("F"), QStringLiteral("random image-editor walk"));
            sectionG();
            notBuilt(QStringLiteral("H"), QStringLiteral("hotkey recording"));
        }
        return m_report.finish(QStringLiteral("QA WINDOWS"));
    }

private:
    // --- Helpers shared by the sections

    void section(const QString& title)
    {
        QTextStream& out = stdoutStream();
        out << "---- " << title << '\n';
        out.flush();
    }

    bool check(const QString& text, bool ok, const QString& detail = {})
    {
        return m_report.check(text, ok, detail);
    }

    void notBuilt(const QString& section, const QString& what)
    {
        m_report.note(
            QStringLiteral("section %1 (%2) is not part of this suite yet: not run").arg(section, what));
    }

    static QWidget* findTopLevel(const char* className)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0)
                return widget;
        }
        return nullptr;
    }

    // The window as the X server shows it. A picture that cannot be saved
    // fails with its path: evidence that is missing must not pass.
    void shot(QWidget* widget, const QString& fileName)
    {
        const QString path = QDir(m_outDir).filePath(fileName);
        widget->window()->raise();
        pump(150);
        QScreen* screen = widget->screen();
        const QPixmap picture = screen ? screen->grabWindow(widget->winId()) : QPixmap();
        if (picture.isNull() || !picture.save(path))
            check(QStringLiteral("截图已保存 ") + fileName, false, path);
    }

    static void click(QWidget* widget)
    {
        QWidget* window = widget->window();
        const QPoint p = widget->mapTo(window, QPoint((widget->width() - 1) / 2, (widget->height() - 1) / 2));
        dev::postNativeMouse(window->windowHandle(), dev::NativeMouse::Press, p);
        pump(30);
        dev::postNativeMouse(window->windowHandle(), dev::NativeMouse::Release, p);
        pump(120);
    }

    void checkScan(const QString& text, const QWidget* root)
    {
        const QStringList found = findClippedText(root);
        check(text, found.isEmpty(), found.join(QStringLiteral("; ")));
    }

    void restoreSettings()
    {
        m_store->update(m_saved);
        pump(600);
        m_store->update(m_saved);
        pump(300);
    }

    QWidget* settingsWindow() const { return findTopLevel(ui::SettingsWindow::staticMetaObject.className()); }

    // --- A: the settings window

    void sectionA()
    {
        section(QStringLiteral("A. 设置窗：每一页 × 中 / 英 × 浅 / 深，逐个开关"));
        m_controller.showSettings();
        pump(600);
        if (!check(QStringLiteral("设置窗已打开"), settingsWindow() != nullptr))
            return;
        settingsMatrix();
        m_store->update(m_saved);
        pump(900);
        QPointer<QWidget> window = settingsWindow();
        if (window) {
            settingsSwitches(window);
            if (window)
                settingsCombos(window);
        }
        m_store->update(m_saved);
        pump(500);
        check(QStringLiteral("设置已还原"), m_store->config().toJson() == m_saved.toJson());
        if (window) {
            window->close();
            pump(200);
        }
    }

    void settingsMatrix()
    {
        static const char* const languages[] = { "zh", "en" };
        static const char* const themes[] = { "light", "dark" };
        for (const char* language : languages) {
            for (const char* theme : themes) {
                SettingsConfig config = m_store->config();
                config.language = QString::fromLatin1(language);
                config.theme = QString::fromLatin1(theme);
                m_store->update(config);
                pump(900);
                auto* window = qobject_cast<ui::SettingsWindow*>(settingsWindow());
                if (!window) {
                    check(QStringLiteral("切语言 / 主题后设置窗仍在"), false,
                        QStringLiteral("%1/%2").arg(QLatin1String(language), QLatin1String(theme)));
                    break;
                }
                for (int page = 0; page <= 8; ++page) {
                    window->showPage(page);
                    pump(250);
                    checkScan(QStringLiteral("设置页 %1 [%2/%3] 无被裁文字")
                                  .arg(page)
                                  .arg(QLatin1String(language), QLatin1String(theme)),
                        window);
                    if (page == 1 || page == 7)
                        shot(window,
                            QStringLiteral("settings-p%1-%2-%3.png")
                                .arg(page)
                                .arg(QLatin1String(language), QLatin1String(theme)));
                }
            }
        }
    }

    void settingsSwitches(const QPointer<QWidget>& window)
    {
        // File questions are answered "cancel" while switches are clicked.
        ui::dialogs::setFileResponder([this](const platform::FileDialogRequest&) {
            m_fileAsked = true;
            return std::optional<QList<QString>>(QList<QString>());
        });
        const std::unique_ptr<void, void (*)(void*)> responder(
            this, [](void*) { ui::dialogs::setFileResponder({}); });
        int tested = 0;
        for (int page = 0; page <= 8 && window; ++page) {
            qobject_cast<ui::SettingsWindow*>(window)->showPage(page);
            pump(250);
            const QList<ui::ToggleSwitch*> switches = window->findChildren<ui::ToggleSwitch*>();
            for (const QPointer<ui::ToggleSwitch> toggle : switches) {
                if (!window || !toggle || !toggle->isVisibleTo(window) || !toggle->isEnabled())
                    continue;
                const QString name = toggle->objectName();
                if (name.isEmpty() || name == QLatin1String("autoStart")
                    || name == QLatin1String("autoCheckUpdates"))
                    continue;
                for (QWidget* up = toggle->parentWidget(); up; up = up->parentWidget()) {
                    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                        scroll->ensureWidgetVisible(toggle, 50, 50);
                        break;
                    }
                }
                pump(80);
                const bool before = toggle->isChecked();
                const QString configBefore = compactJson(m_store->config());
                const QList<QWidget*> shownBefore = shownTopLevels();
                m_fileAsked = false;
                click(toggle);
                // A switch that needs something first (a folder for direct
                // saving) asks for it rather than flipping: the question is
                // left unanswered and the switch is not counted.
                if (closeNewWindows(shownBefore) || m_fileAsked) {
                    m_report.note(
                        QStringLiteral("开关 ") + name + QStringLiteral(" 先弹出对话框（已关闭，未计入）"));
                    continue;
                }
                const bool afterFirst = toggle && toggle->isChecked();
                const QString configFirst = compactJson(m_store->config());
                if (toggle)
                    click(toggle);
                const QString configSecond = compactJson(m_store->config());
                check(QStringLiteral("开关 ") + name + QStringLiteral("：点击翻转"), afterFirst != before);
                check(QStringLiteral("开关 ") + name + QStringLiteral("：写入设置"),
                    configFirst != configBefore);
                check(QStringLiteral("开关 ") + name + QStringLiteral("：再点还原"),
                    configSecond == configBefore && toggle && toggle->isChecked() == before);
                ++tested;
            }
        }
        if (window)
            check(QStringLiteral("至少测了 15 个开关"), tested >= 15, QString::number(tested));
    }

    static QList<QWidget*> shownTopLevels()
    {
        QList<QWidget*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                shown << widget;
        }
        return shown;
    }

    // Closes the top-level windows shown now that were not in `before`;
    // whether there were any.
    static bool closeNewWindows(const QList<QWidget*>& before)
    {
        bool closed = false;
        for (QWidget* widget : shownTopLevels()) {
            if (!before.contains(widget) && (widget->isModal() || widget->isWindow())) {
                widget->close();
                closed = true;
            }
        }
        if (closed)
            pump(300);
        return closed;
    }

    void settingsCombos(const QPointer<QWidget>& window)
    {
        for (int page = 0; page <= 8 && window; ++page) {
            qobject_cast<ui::SettingsWindow*>(window)->showPage(page);
            pump(150);
            const QList<ui::SettingsComboBox*> boxes = window->findChildren<ui::SettingsComboBox*>();
            for (const QPointer<ui::SettingsComboBox> box : boxes) {
                if (!window || !box || !box->isVisibleTo(window) || !box->isEnabled() || box->count() < 2)
                    continue;
                const QString name = box->objectName();
                if (name == QLatin1String("language") || name == QLatin1String("theme"))
                    continue;
                const int kept = box->currentIndex();
                for (int i = 0; box && i < box->count(); ++i) {
                    box->setCurrentIndex(i);
                    pump(60);
                }
                if (box) {
                    box->setCurrentIndex(kept);
                    pump(60);
                }
                check(QStringLiteral("下拉框 ") + name + QStringLiteral(" 轮选后还原"),
                    box && box->currentIndex() == kept);
            }
        }
    }

    // --- C: the controller's history window on the user's history

    void sectionC()
    {
        section(QStringLiteral("C. 历史页：三种排法 / 搜索 / 放大 / 翻页 / 收藏"));
        m_controller.showHistory();
        pump(1200);
        QPointer<ui::HistoryWindow> h = m_controller.historyWindow();
        if (!check(QStringLiteral("历史页已打开"), h && h->isVisible()) || !h)
            return;
        const int recordCount = int(h->allRecords().size());
        m_report.note(QStringLiteral("历史共 %1 条").arg(recordCount));
        checkScan(QStringLiteral("历史页没有被裁的文字"), h);
        for (const int mode : { 0, 1, 2, 0 }) {
            h->setLayoutMode(mode);
            pump(500);
            // The window keeps its layout in the application's settings.
            const int stored = appSettings().value(QStringLiteral("history/layout"), -1).toInt();
            check(QStringLiteral("排法切换 %1").arg(mode), h && stored == mode && h->isVisible());
            if (!h)
                return;
        }
        h->setSearchText(QStringLiteral("is:image"));
        pump(400);
        const int imageHits = h ? h->visibleCount() : 0;
        if (h)
            h->setSearchText(QStringLiteral("zzzz-no-such-thing"));
        pump(400);
        if (!h)
            return;
        check(QStringLiteral("搜不到时 0 条"), h->visibleCount() == 0, QString::number(h->visibleCount()));
        h->setSearchText(QString());
        pump(400);
        if (!h)
            return;
        check(QStringLiteral("清空搜索回到全部"), h->visibleCount() == recordCount,
            QStringLiteral("%1 vs %2").arg(h->visibleCount()).arg(recordCount));
        m_report.note(QStringLiteral("is:image 命中 %1").arg(imageHits));
        viewFirstImage(h);
        if (h) {
            h->close();
            pump(300);
        }
    }

    void viewFirstImage(const QPointer<ui::HistoryWindow>& h)
    {
        const QList<HistoryRecord> records = CaptureHistory(m_controller.historyFolder()).loadAll();
        qint64 id = 0;
        for (const HistoryRecord& record : records) {
            if (!record.isMedia() && !record.imageFile.isEmpty()) {
                id = record.id;
                break;
            }
        }
        if (id == 0)
            return;
        h->openViewer(id);
        pump(900);
        if (!h)
            return;
        check(QStringLiteral("放大查看"), h->viewedId() == id);
        checkScan(QStringLiteral("放大页没有被裁的文字"), h);
        shot(h, QStringLiteral("history-viewer.png"));
        for (int i = 0; i < 3 && h; ++i) {
            sendKey(*h, Qt::Key_Right);
            pump(300);
        }
        if (!h)
            return;
        check(QStringLiteral("→ 翻页后仍在放大页"), h->viewedId() != 0);
        sendKey(*h, Qt::Key_Escape);
        pump(400);
        if (h)
            check(QStringLiteral("Esc 回到网格"), h->viewedId() == 0);
    }

    // --- G: random operations on a history window of its own

    void sectionG()
    {
        section(QStringLiteral("G. 历史页：随机 搜索 / 排法 / 勾选 / 放大 / 翻页 / 缩放窗口 / 键盘"));
        QTemporaryDir folder;
        if (!check(QStringLiteral("临时历史目录"), folder.isValid(), folder.errorString()))
            return;
        const dev::DemoHistoryResult written
            = dev::writeDemoHistory(folder.path(), dev::windowSuiteHistoryTable());
        if (!written.ok())
            m_report.note(written.errors.join(QStringLiteral("; ")));

        ui::HistoryWindow window(folder.path(), ui::Theme::fromMode(QStringLiteral("dark")));
        window.resize(1200, 800);
        window.show();
        window.reload();
        pump(900);
        const auto total = [&window] { return int(window.allRecords().size()); };
        check(QStringLiteral("临时历史载入 48 条"), total() == 48, QString::number(total()));

        const QList<HistoryRecord> records = CaptureHistory(folder.path()).loadAll();
        const QList<HistoryWalkStep> plan = planHistoryWalk(77, int(records.size()), 150);
        QString failure;
        for (int step = 0; step < plan.size(); ++step) {
            const HistoryWalkStep& s = plan.at(step);
            perform(window, records, s);
            pump(70);
            if (s.op == HistoryWalkStep::Escape && !window.isVisible()) {
                window.show();
                pump(200);
            }
            if (!window.isVisible()) {
                failure = QStringLiteral("第 %1 步（op=%2）后窗口消失").arg(step).arg(s.op);
                break;
            }
            if (window.visibleCount() > total()) {
                failure = QStringLiteral("第 %1 步 visibleCount %2 > total %3")
                              .arg(step)
                              .arg(window.visibleCount())
                              .arg(total());
                break;
            }
        }
        check(QStringLiteral("历史页随机乱操作 150 步没崩 / 状态合法"), failure.isEmpty(), failure);

        window.setSearchText(QString());
        window.closeViewer();
        pump(500);
        check(QStringLiteral("乱操作后清空搜索回到全部"), window.visibleCount() == total(),
            QStringLiteral("%1/%2").arg(window.visibleCount()).arg(total()));
        for (int layout = 0; layout < 3; ++layout) {
            window.setLayoutMode(layout);
            pump(400);
            checkScan(QStringLiteral("历史页排法 %1 无被裁文字").arg(layout), &window);
        }
        window.close();
        pump(300);
    }

    static void sendKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), false, 1);
        QCoreApplication::sendEvent(&window, &press);
    }

    static void perform(
        ui::HistoryWindow& window, const QList<HistoryRecord>& records, const HistoryWalkStep& s)
    {
        switch (s.op) {
        case 0:
        case 1:
            window.setSearchText(historyWalkQueries().at(s.query));
            break;
        case HistoryWalkStep::Layout:
            window.setLayoutMode(s.layout);
            break;
        case 3:
        case 4:
            if (s.record >= 0)
                window.openViewer(records.at(s.record).id);
            break;
        case HistoryWalkStep::CloseViewer:
            window.closeViewer();
            break;
        case HistoryWalkStep::Select: {
            QList<qint64> ids;
            for (int record : s.selection)
                ids << records.at(record).id;
            if (!ids.isEmpty())
                window.selectIds(ids);
            break;
        }
        case HistoryWalkStep::Arrow:
            sendKey(window, s.right ? Qt::Key_Right : Qt::Key_Left);
            break;
        case HistoryWalkStep::Escape:
            sendKey(window, Qt::Key_Escape);
            break;
        case HistoryWalkStep::SelectAll:
            sendKey(window, Qt::Key_A, Qt::ControlModifier);
            break;
        case HistoryWalkStep::Space:
            sendKey(window, Qt::Key_Space);
            break;
        default:
            window.resize(s.widthPx, s.heightPx);
            break;
        }
    }

    AppController& m_controller;
    QString m_outDir;
    SettingsStore* m_store;
    SettingsConfig m_saved;
    CheckReporter m_report;
    bool m_fileAsked = false;
};

} // namespace

int runQaWindows(AppController& controller, const QString& dir)
{
    return QaWindowsRun(controller, dir).run();
}

} // namespace kivrel
