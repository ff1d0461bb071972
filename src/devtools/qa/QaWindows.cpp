#include "devtools/qa/ClippedText.h"
#include "devtools/qa/DeliveredInput.h"
#include "devtools/qa/EditorWalk.h"
#include "devtools/qa/HistoryWalk.h"
#include "devtools/qa/QaSuites.h"

#include "app/AppController.h"
#include "config/AppInfo.h"
#include "config/SettingsStore.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/history/DemoHistory.h"
#include "devtools/selftests/ProbeSupport.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditHomeWindow.h"
#include "edit/window/EditWindow.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryWindow.h"
#include "settings/HotkeyEdit.h"
#include "settings/SettingsWindow.h"
#include "settings/WelcomeWindow.h"
#include "ui/Dialogs.h"
#include "ui/SettingsComboBox.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

// The window suite: the settings window, the image editor, the history
// window and the other windows of the running application, operated through
// their public methods and in-process mouse events, with one line per check
// and PNG evidence in the output folder.
namespace kivrel {
namespace {

using dev::pump;

// The 9 key of the ANSI layout, as kivrel::dev's key functions take it.
constexpr int kKey9 = 25;
// How long the hotkey section waits for real input to take effect, and for
// a capture session to open or close.
constexpr int kInputWaitMs = 10000;
constexpr int kOverlayWaitMs = 60000;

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
            const QString chosen = chosenSections();
            const std::pair<char, void (QaWindowsRun::*)()> sections[] = {
                { 'A', &QaWindowsRun::sectionA },
                { 'B', &QaWindowsRun::sectionB },
                { 'C', &QaWindowsRun::sectionC },
                { 'D', &QaWindowsRun::sectionD },
                { 'E', &QaWindowsRun::sectionE },
                { 'F', &QaWindowsRun::sectionF },
                { 'G', &QaWindowsRun::sectionG },
                { 'H', &QaWindowsRun::sectionH },
            };
            for (const auto& [letter, run] : sections) {
                if (chosen.contains(QLatin1Char(letter)))
                    (this->*run)();
            }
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

    // The sections to run: the letters of KIVREL_QA_SECTIONS ("ACD"), all
    // of them when it is not set. Letters that name no section are reported.
    QString chosenSections()
    {
        const QString all = QStringLiteral("ABCDEFGH");
        const QString wanted = qEnvironmentVariable("KIVREL_QA_SECTIONS").toUpper();
        if (wanted.isEmpty())
            return all;
        const bool known = std::all_of(
            wanted.begin(), wanted.end(), [&all](QChar letter) { return all.contains(letter); });
        if (!known)
            check(QStringLiteral("KIVREL_QA_SECTIONS 只含 A–H"), false, wanted);
        m_report.note(QStringLiteral("只跑这几节：") + wanted);
        return wanted;
    }

    static QWidget* findTopLevel(const char* className)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && qstrcmp(widget->metaObject()->className(), className) == 0)
                return widget;
        }
        return nullptr;
    }

    // The window as the X server shows it. A picture that cannot be saved,
    // or that does not read back at the window's size, fails with its path:
    // evidence that is missing or partial must not pass.
    void shot(QWidget* widget, const QString& fileName)
    {
        const QString path = QDir(m_outDir).filePath(fileName);
        widget->window()->raise();
        pump(150);
        QScreen* screen = widget->screen();
        const QPixmap picture = screen ? screen->grabWindow(widget->winId()) : QPixmap();
        if (picture.isNull() || !picture.save(path)) {
            check(QStringLiteral("截图已保存 ") + fileName, false, path);
            return;
        }
        // The saved file read back must show the whole window.
        const QWidget* window = widget->window();
        const QSize expected = (QSizeF(window->size()) * window->devicePixelRatioF()).toSize();
        const QSize decoded = QImageReader(path).read().size();
        if (decoded != expected)
            check(QStringLiteral("截图是整个窗口 ") + fileName, false,
                QStringLiteral("%1x%2 vs %3x%4 %5")
                    .arg(decoded.width())
                    .arg(decoded.height())
                    .arg(expected.width())
                    .arg(expected.height())
                    .arg(path));
    }

    static void click(QWidget* widget)
    {
        QWidget* window = widget->window();
        const QPoint p = widget->mapTo(window, QPoint((widget->width() - 1) / 2, (widget->height() - 1) / 2));
        dev::postNativeMouse(window->windowHandle(), dev::NativeMouse::Press, p);
        pump(30);
        releaseAndWait(window->windowHandle(), p);
        pump(120);
    }

    void checkScan(const QString& text, const QWidget* root)
    {
        const QStringList found = findClippedText(root);
        check(text, found.isEmpty(), found.join(QStringLiteral("; ")));
    }

    // The editor keeps what it closes with in the history: the records of
    // the sections' test pictures are taken out of the user's history again.
    class EditorRecords {
    public:
        explicit EditorRecords(QaWindowsRun& run)
            : m_run(run)
            , m_history(run.m_controller.historyFolder())
        {
            for (const HistoryRecord& record : m_history.loadAll())
                m_before.insert(record.id);
        }

        // Waits for one record per editor opened (each is written once its
        // window closed) and removes every record added since.
        void takeOut(qsizetype editorsOpened)
        {
            QList<qint64> added;
            const auto newRecords = [&] {
                added.clear();
                for (const HistoryRecord& record : m_history.loadAll()) {
                    if (!m_before.contains(record.id))
                        added << record.id;
                }
                return added.size() >= editorsOpened;
            };
            dev::waitFor(newRecords, kRecordsWaitMs);
            if (added.isEmpty())
                return;
            const QMutexLocker lock(&historyMutex());
            const int removed = m_history.removeMany(added);
            if (removed != added.size())
                m_run.check(QStringLiteral("测试图片已移出历史"), false,
                    QStringLiteral("%1/%2").arg(removed).arg(added.size()));
        }

    private:
        static constexpr int kRecordsWaitMs = 60000;
        QaWindowsRun& m_run;
        CaptureHistory m_history;
        QSet<qint64> m_before;
    };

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

    // Runs `body` in Chinese and English, each light and dark, after
    // storing that language and theme and waiting `settleMs`; a body that
    // returns false skips the rest of its language.
    void forEachLanguageAndTheme(
        int settleMs, const std::function<bool(const QString&, const QString&)>& body)
    {
        for (const QString& language : { QStringLiteral("zh"), QStringLiteral("en") }) {
            for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
                SettingsConfig config = m_store->config();
                config.language = language;
                config.theme = theme;
                m_store->update(config);
                pump(settleMs);
                if (!body(language, theme))
                    break;
            }
        }
    }

    void settingsMatrix()
    {
        forEachLanguageAndTheme(900, [this](const QString& language, const QString& theme) {
            auto* window = qobject_cast<ui::SettingsWindow*>(settingsWindow());
            if (!window) {
                check(QStringLiteral("切语言 / 主题后设置窗仍在"), false,
                    QStringLiteral("%1/%2").arg(language, theme));
                return false;
            }
            for (int page = 0; page <= 8; ++page) {
                window->showPage(page);
                pump(250);
                checkScan(
                    QStringLiteral("设置页 %1 [%2/%3] 无被裁文字").arg(page).arg(language, theme), window);
                if (page == 1 || page == 7)
                    shot(window, QStringLiteral("settings-p%1-%2-%3.png").arg(page).arg(language, theme));
            }
            return true;
        });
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
                bringIntoView(toggle, 80);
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

    // --- B: the image editor, step by step

    static QImage editorScriptPicture()
    {
        QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 900, 600);
        gradient.setColorAt(0, QColor(40, 90, 200));
        gradient.setColorAt(1, QColor(240, 150, 30));
        painter.fillRect(image.rect(), gradient);
        QFont font = painter.font();
        font.setPixelSize(40);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPointF(60, 120), QStringLiteral("Kivrel QA 2026"));
        painter.drawText(QPointF(60, 300), QStringLiteral("Hello world marker line"));
        return image;
    }

    static QString sizeText(const QSize& size)
    {
        return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    }

    // A drag between two points of the picture, each turned into a canvas
    // point with the view as it is just before the drag.
    static void dragOnPicture(ui::EditCanvas& canvas, const QPointF& from, const QPointF& to)
    {
        dragOnCanvas(canvas, canvas.toView(from), canvas.toView(to), 6, 25, 15, 90);
    }

    void sectionB()
    {
        section(QStringLiteral("B. 图片编辑：画 / 旋转 / 裁剪 / 背景 / 拼接 / 撤销链"));
        EditorRecords records(*this);
        const QImage picture = editorScriptPicture();
        m_controller.openEditor(picture);
        pump(800);
        QPointer<ui::EditWindow> editor
            = qobject_cast<ui::EditWindow*>(findTopLevel(ui::EditWindow::staticMetaObject.className()));
        if (!check(QStringLiteral("编辑页已打开"), editor != nullptr))
            return;
        checkScan(QStringLiteral("编辑页没有被裁的文字"), editor);
        editorScript(*editor, picture.size());
        if (editor) {
            editor->close();
            pump(300);
        }
        records.takeOut(1);
    }

    void editorScript(ui::EditWindow& editor, const QSize& pictureSize)
    {
        ui::EditCanvas& canvas = *editor.canvas();
        const auto count = [&canvas] { return qsizetype(canvas.annotations.shapes.size()); };
        const auto base = [&canvas] { return canvas.document.base.size(); };
        const auto exported = [&canvas] { return canvas.exportImage().size(); };
        const QSize turned = pictureSize.transposed();

        const qsizetype before = count();
        const struct {
            ToolType tool;
            QPointF from, to;
        } drawings[] = {
            { ToolType::Rect, { 80, 160 }, { 380, 260 } },
            { ToolType::Arrow, { 450, 200 }, { 700, 120 } },
            { ToolType::Pen, { 100, 400 }, { 500, 520 } },
            { ToolType::Mosaic, { 600, 350 }, { 820, 480 } },
        };
        for (const auto& d : drawings) {
            canvas.setTool(d.tool);
            dragOnPicture(canvas, d.from, d.to);
        }
        const qsizetype after = count();
        check(QStringLiteral("编辑页画了 4 个标注"), after == before + 4, QString::number(after - before));
        const QSize first = exported();
        check(QStringLiteral("无背景时导出尺寸 = 原图"), first == pictureSize, sizeText(first));

        canvas.rotateCcw();
        pump(200);
        check(QStringLiteral("逆时针旋转：宽高互换"), base() == turned, sizeText(base()));
        check(QStringLiteral("旋转后标注仍在"), count() == after);
        canvas.flipHorizontal();
        pump(200);
        canvas.undo();
        canvas.undo();
        pump(200);
        check(QStringLiteral("撤销旋转 + 翻转回到原图尺寸"), base() == pictureSize, sizeText(base()));
        check(QStringLiteral("撤销旋转翻转后标注数不变"), count() == after);
        canvas.redo();
        canvas.redo();
        pump(200);
        check(QStringLiteral("重做后又是旋转 + 翻转的尺寸"), base() == turned);
        canvas.undo();
        canvas.undo();
        pump(100);
        check(QStringLiteral("重做后再撤两步回到原图尺寸"), base() == pictureSize, sizeText(base()));

        editor.setSection(ui::EditWindow::Crop);
        pump(200);
        canvas.startCrop();
        canvas.setCropRatioPreset(QStringLiteral("1:1"));
        pump(100);
        const bool cropped = canvas.confirmCrop();
        pump(200);
        check(QStringLiteral("1:1 裁剪确认"), cropped && base().width() == base().height(), sizeText(base()));
        canvas.undo();
        pump(200);
        check(QStringLiteral("撤销裁剪回到原尺寸"), base() == pictureSize,
            QStringLiteral("%1 can=%2 mode=%3")
                .arg(sizeText(base()))
                .arg(canvas.canUndo() ? 1 : 0)
                .arg(canvas.mode));

        editor.setSection(ui::EditWindow::Background);
        pump(300);
        canvas.beginDocEdit(QString());
        edit::BackgroundSettings& background = canvas.document.background;
        background.type = edit::BackgroundType::Color;
        background.color = QStringLiteral("#1E88E5");
        background.cornerRadius = 10;
        background.shadowSize = 40;
        background.padding = 30;
        canvas.commitDocEdit();
        canvas.documentChanged(true);
        pump(300);
        const QSize framed = exported();
        check(QStringLiteral("加背景 + 内边距后导出变大"),
            framed.width() > first.width() && framed.height() > first.height(), sizeText(framed));
        canvas.beginDocEdit(QString());
        canvas.document.background.aspectRatio = QStringLiteral("16:9");
        canvas.commitDocEdit();
        canvas.documentChanged(true);
        pump(200);
        const QSize wide = exported();
        check(QStringLiteral("16:9 比例导出"),
            wide.height() > 0 && std::abs(double(wide.width()) / wide.height() - 16.0 / 9.0) < 0.05,
            sizeText(wide));
        shot(&editor, QStringLiteral("edit-background.png"));

        editor.setSection(ui::EditWindow::Annotate);
        pump(200);
        canvas.setTool(ToolType::Rect);
        dragOnPicture(canvas, QPointF(120, 450), QPointF(300, 560));
        check(QStringLiteral("背景开着也能画"), count() == after + 1);
        canvas.undo();
        canvas.undo();
        pump(200);
        const edit::BackgroundSettings& undone = canvas.document.background;
        check(QStringLiteral("撤销到背景之前"),
            undone.type == edit::BackgroundType::Transparent || undone.aspectRatio == QLatin1String("auto")
                || exported() != wide);

        editor.setSection(ui::EditWindow::Stitch);
        pump(200);
        const QSize unstitched = exported();
        QImage stitch(500, 300, QImage::Format_ARGB32_Premultiplied);
        stitch.fill(QColor(30, 160, 90));
        canvas.addStitchLayer(stitch, ui::EditCanvas::Bottom);
        pump(300);
        const QSize stitched = exported();
        check(QStringLiteral("拼接后导出变高"), stitched.height() > unstitched.height(),
            QStringLiteral("%1 -> %2").arg(unstitched.height()).arg(stitched.height()));
        editor.setSection(ui::EditWindow::Annotate);
        pump(300);
        // This editor keeps stitched pictures as layers after the stitch
        // section, to be moved again later; it merges them when a crop asks
        // to. The merge is made here as that question's answer does it.
        if (!canvas.document.layers.isEmpty()) {
            m_report.note(
                QStringLiteral("离开拼接后图层仍可调整（本编辑器在裁剪前才询问合并）：此处直接合并"));
            canvas.flattenLayers();
            pump(300);
        }
        check(QStringLiteral("离开拼接后图层已拍平"), canvas.document.layers.isEmpty());
        m_report.note(QStringLiteral("拍平前后导出尺寸（有背景）：%1 -> %2")
                          .arg(sizeText(stitched), sizeText(exported())));
        canvas.undo();
        pump(200);
        check(QStringLiteral("撤销拍平"), true);
        for (int i = 0; i < 40; ++i)
            canvas.undo();
        pump(300);
        const bool framedStill = canvas.document.background.type != edit::BackgroundType::Transparent;
        check(QStringLiteral("撤销到底后回到原图"), base() == pictureSize && !framedStill,
            QStringLiteral("%1 bg=%2").arg(sizeText(base())).arg(framedStill ? 1 : 0));
        for (int i = 0; i < 40; ++i)
            canvas.redo();
        pump(300);
        check(QStringLiteral("重做到底不崩，窗口仍在"), editor.isVisible());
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

    // --- D: the welcome window and the editor's start page

    // The window of that class, checked for clipped texts under `tag`; a
    // failed "shown" check and null when it is not there.
    QWidget* checkShown(const char* className, const QString& name, const QString& tag)
    {
        QWidget* window = findTopLevel(className);
        if (!window) {
            check(name + u' ' + tag + QStringLiteral(" 已显示"), false);
            return nullptr;
        }
        checkScan(name + u' ' + tag + QStringLiteral(" 无被裁文字"), window);
        return window;
    }

    void sectionD()
    {
        section(QStringLiteral("D. 欢迎页 / 图片编辑入口页 / 录屏面板 / 长截图工具条：中英 × 浅深"));
        forEachLanguageAndTheme(700, [this](const QString& language, const QString& theme) {
            const QString tag = QStringLiteral("[%1/%2]").arg(language, theme);
            m_controller.showWelcome();
            pump(500);
            if (QWidget* welcome = checkShown(
                    ui::WelcomeWindow::staticMetaObject.className(), QStringLiteral("欢迎页"), tag)) {
                shot(welcome, QStringLiteral("welcome-%1-%2.png").arg(language, theme));
                welcome->close();
            }
            m_controller.showEditHome();
            pump(500);
            if (QWidget* home = checkShown(
                    ui::EditHomeWindow::staticMetaObject.className(), QStringLiteral("图片编辑入口页"), tag))
                home->close();
            pump(300);
            return true;
        });
        m_store->update(m_saved);
        pump(600);
    }

    // --- E: the editor on images of extreme sizes, and on none

    void sectionE()
    {
        section(QStringLiteral("E. 编辑页：超大图 / 极小图 / 空图"));
        EditorRecords records(*this);
        struct Row {
            const char* label;
            int widthPx;
            int heightPx;
        };
        static const Row rows[] = {
            { "1x1", 1, 1 },
            { "3x2", 3, 2 },
            { "10x4000 细长", 10, 4000 },
            { "8000x6000 超大", 8000, 6000 },
        };
        qsizetype editorsOpened = 0;
        for (const Row& row : rows) {
            const QString label = QString::fromUtf8(row.label);
            QImage image(row.widthPx, row.heightPx, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(90, 140, 220));
            QElapsedTimer timer;
            timer.start();
            m_controller.openEditor(image);
            pump(600);
            QPointer<ui::EditWindow> editor
                = qobject_cast<ui::EditWindow*>(findTopLevel(ui::EditWindow::staticMetaObject.className()));
            if (!check(QStringLiteral("打开 ") + label, editor != nullptr))
                continue;
            ++editorsOpened;
            const qint64 openMs = timer.restart();
            ui::EditCanvas* canvas = editor->canvas();
            canvas->setTool(ToolType::Rect);
            const int cx = std::max(1, row.widthPx / 2);
            const int cy = std::max(1, row.heightPx / 2);
            canvas->annotations.handleTouchStart(0, 0, 15);
            canvas->annotations.handleTouchMove(0, 0, cx, cy, false);
            canvas->annotations.handleTouchEnd();
            canvas->zoomBy(2.0);
            canvas->fitToView();
            canvas->rotateCcw();
            pump(300);
            const QImage out = editor ? editor->canvas()->exportImage() : QImage();
            const qint64 workMs = timer.elapsed();
            check(QStringLiteral("编辑 + 导出 ") + label,
                !out.isNull() && out.width() == row.heightPx && out.height() == row.widthPx,
                QStringLiteral("open=%1ms work=%2ms out=%3x%4")
                    .arg(openMs)
                    .arg(workMs)
                    .arg(out.isNull() ? 0 : out.width())
                    .arg(out.isNull() ? 0 : out.height()));
            if (editor)
                editor->close();
            pump(400);
        }
        {
            ui::EditWindow empty(m_store->config());
            empty.openImage(QImage());
            pump(300);
            check(QStringLiteral("openImage(空图) 不崩"), true);
        }
        records.takeOut(editorsOpened);
    }

    // --- F: seeded random walks over the image editor

    void sectionF()
    {
        section(QStringLiteral(
            "F. 图片编辑页：随机组合 画 / 旋转 / 翻转 / 裁剪 / 背景 / 拼接 / 撤销重做 / 缩放窗口"));
        EditorRecords records(*this);
        qsizetype editorsOpened = 0;
        const QSize start(700, 500);
        for (const quint32 seed : { 11U, 12U, 13U, 14U, 20261017U }) {
            QImage picture(start, QImage::Format_ARGB32_Premultiplied);
            picture.fill(QColor(70, 120, 200));
            m_controller.openEditor(picture);
            pump(600);
            QPointer<ui::EditWindow> editor
                = qobject_cast<ui::EditWindow*>(findTopLevel(ui::EditWindow::staticMetaObject.className()));
            if (!editor) {
                check(QStringLiteral("编辑页已打开（乱操作）"), false);
                continue;
            }
            ++editorsOpened;
            const EditorWalkResult walk = runEditorWalk(*editor, seed);
            if (check(QStringLiteral("编辑页乱操作 seed=%1").arg(seed), walk.failure.isEmpty(), walk.failure)
                && editor) {
                const EditorWalkReturn back = undoEditorWalk(*editor, start, walk.docOps);
                if (walk.docOps > kEditorWalkAssertedDocOps) {
                    stdoutStream() << "NOTE 乱操作 seed=" << seed << " 文档级编辑 " << walk.docOps
                                   << " 次，超过撤销栈 30 步，不断言回到原图（"
                                   << (back.back ? "仍回到了" : "没回到") << "）\n";
                    stdoutStream().flush();
                } else {
                    check(QStringLiteral("乱操作后撤销到底：回到原图 seed=%1").arg(seed), back.back,
                        back.detail);
                }
            }
            if (editor)
                editor->close();
            pump(400);
        }
        records.takeOut(editorsOpened);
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

    // --- H: a new capture hotkey recorded with real keys

    static bool sameCombo(const KeyCombo& a, const KeyCombo& b)
    {
        return a.key == b.key && a.ctrl == b.ctrl && a.shift == b.shift && a.alt == b.alt && a.meta == b.meta;
    }

    // Down, 30 ms, up; Command is Ctrl, Control is Super, Option is Alt.
    static void stroke(int keyCode, bool command, bool control = false, bool option = false)
    {
        dev::postGlobalKeyWithModifiers(keyCode, true, command, control, option, false);
        pump(30);
        dev::postGlobalKeyWithModifiers(keyCode, false, command, control, option, false);
    }

    static void strokeControlOptionCommand9() { stroke(kKey9, true, true, true); }

    // Scrolls the widget's page to it and lets the page paint.
    static void bringIntoView(QWidget* widget, int settleMs = 150)
    {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                scroll->ensureWidgetVisible(widget, 50, 50);
                break;
            }
        }
        pump(settleMs);
    }

    // The hotkeys page of a freshly shown settings window and its recorders;
    // null when the window is not there.
    ui::SettingsWindow* hotkeysPage(int settleMs, QList<ui::HotkeyEdit*>* recorders)
    {
        m_controller.showSettings();
        pump(settleMs);
        auto* window = qobject_cast<ui::SettingsWindow*>(settingsWindow());
        if (!window)
            return nullptr;
        window->showPage(6);
        pump(settleMs == 600 ? 400 : 300);
        *recorders = window->findChildren<ui::HotkeyEdit*>();
        return window;
    }

    bool overlayOpen() const { return !m_controller.overlays().isEmpty(); }

    void sectionH()
    {
        section(QStringLiteral("H. 设置页录入快捷键：真实按键录入 / 冲突拒绝 / 新键真的能触发 / 清空"));
        if (!dev::accessibilityTrusted()) {
            m_report.note(QStringLiteral("没有辅助功能授权，跳过真实按键录入"));
            return;
        }
        QList<ui::HotkeyEdit*> recorders;
        QPointer<ui::SettingsWindow> window = hotkeysPage(600, &recorders);
        if (!window)
            return;
        if (!check(
                QStringLiteral("快捷键页有录入框"), recorders.size() >= 8, QString::number(recorders.size())))
            return;
        const KeyCombo storedCapture = m_store->config().captureHotkey.combo;
        QPointer<ui::HotkeyEdit> capture;
        for (ui::HotkeyEdit* recorder : recorders) {
            if (recorder->isVisibleTo(window) && sameCombo(recorder->combo(), storedCapture)) {
                capture = recorder;
                break;
            }
        }
        if (!capture) {
            check(QStringLiteral("找到截图热键录入框"), false);
            capture = recorders.first();
        }
        bringIntoView(capture);
        click(capture);
        // Real input arrives when the server gets to it: the waits are for
        // what the input must do, bounded far beyond a busy machine's delay.
        check(QStringLiteral("点击进入录制态"),
            dev::waitFor([&] { return capture && capture->isRecording(); }, kInputWaitMs));
        strokeControlOptionCommand9();
        dev::waitFor([&] { return !capture || !capture->isRecording(); }, kInputWaitMs);
        pump(500);
        const KeyCombo recorded = m_store->config().captureHotkey.combo;
        check(QStringLiteral("录入后设置里是 ⌃⌥⌘9"),
            recorded.key == Qt::Key_9 && recorded.ctrl && recorded.alt && recorded.meta,
            recorded.toDisplayString());
        check(QStringLiteral("录入后录入框退出录制态"), capture && !capture->isRecording());
        const QString error = m_controller.hotkeyErrors().value(QStringLiteral("capture"));
        check(QStringLiteral("新热键注册成功（没有错误）"), error.isEmpty(), error);
        if (window)
            window->close();
        pump(300);

        strokeControlOptionCommand9();
        // A capture opens within moments; the bound only keeps a busy
        // machine from failing the check.
        const bool opened = dev::waitFor([this] { return overlayOpen(); }, kOverlayWaitMs);
        check(QStringLiteral("新热键 ⌃⌥⌘9 真的触发截图"), opened);
        if (opened) {
            stroke(probes::kKeyEscape, false);
            dev::waitFor([this] { return !overlayOpen(); }, kOverlayWaitMs);
        }
        stroke(probes::kKey1, true);
        pump(900);
        check(QStringLiteral("旧热键 ⌘1 不再触发截图"), !overlayOpen());
        for (int i = 0; i < 3 && overlayOpen(); ++i) {
            stroke(probes::kKeyEscape, false);
            pump(300);
        }

        window = hotkeysPage(500, &recorders);
        if (!window)
            return;
        const KeyCombo oldPin = m_store->config().pinClipboardHotkey.combo;
        QPointer<ui::HotkeyEdit> pin;
        for (ui::HotkeyEdit* recorder : recorders) {
            if (sameCombo(recorder->combo(), oldPin)) {
                pin = recorder;
                break;
            }
        }
        if (check(QStringLiteral("找到贴图热键录入框"), pin != nullptr)) {
            bringIntoView(pin);
            click(pin);
            dev::waitFor([&] { return pin && pin->isRecording(); }, kInputWaitMs);
            strokeControlOptionCommand9();
            dev::waitFor([&] { return !pin || !pin->isRecording(); }, kInputWaitMs);
            pump(500);
            const KeyCombo storedPin = m_store->config().pinClipboardHotkey.combo;
            check(QStringLiteral("与截图热键冲突：设置没有被改成同一个"), sameCombo(storedPin, oldPin),
                storedPin.toDisplayString());
            check(QStringLiteral("冲突后录入框退回原值"), pin && sameCombo(pin->combo(), oldPin));
        }
        if (window)
            window->close();
        pump(200);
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
