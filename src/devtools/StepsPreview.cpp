// The step-guide editor on a demo guide of a settings window: the editor in
// several states, its menus, the record bar, the cover page, the export
// preview and the import dialog as pictures, and the guide exported in four
// formats, for a person to look over.

#include "app/LanguageManager.h"
#include "config/AppInfo.h"
#include "config/SettingsConfig.h"
#include "devtools/ArtTools.h"
#include "devtools/DemoGuide.h"
#include "devtools/EditorPreviews.h"
#include "devtools/PreviewShots.h"
#include "devtools/dev/Report.h"
#include "devtools/render/RenderFrame.h"
#include "steps/RichText.h"
#include "steps/StepRecordBar.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepImportDialog.h"
#include "steps/editor/StepListView.h"
#include "steps/editor/StepPreviewWindow.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace kivrel {
namespace {

constexpr int kStepShotSettleMs = 150;

// The settings window the demo steps were "recorded" on, with sidebar row
// `step` mod 6 picked.
QImage settingsScreenshot(int step)
{
    QImage image(1200, 760, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(246, 247, 250));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    painter.fillRect(QRect(0, 0, 1200, 52), QColor(52, 56, 72));
    painter.setPen(Qt::white);
    painter.drawText(QRect(24, 0, 600, 52), Qt::AlignVCenter, QStringLiteral("设置"));
    painter.fillRect(QRect(0, 52, 240, 708), QColor(232, 235, 243));
    for (int k = 0; k < 6; ++k) {
        painter.fillRect(
            QRect(24, 90 + 56 * k, 190, 34), k == step % 6 ? QColor(0, 125, 255, 60) : QColor(214, 218, 230));
    }
    for (int k = 1; k <= 5; ++k) {
        const int y = 90 + 118 * (k - 1);
        painter.setBrush(Qt::white);
        painter.setPen(QColor(220, 224, 236));
        painter.drawRoundedRect(QRect(280, y, 860, 92), 14, 14);
        painter.setPen(QColor(50, 54, 70));
        painter.drawText(QRect(310, y + 10, 500, 70), Qt::AlignVCenter, QStringLiteral("设置项 %1").arg(k));
    }
    return image;
}

// "如何开启开机自启": five screenshot steps (the last hidden), a warning
// block after the third and a text block after the fourth, with a cover.
steps::StepDocument demoGuide(const QDateTime& created)
{
    steps::StepDocument guide;
    guide.title = QStringLiteral("如何开启开机自启");
    guide.created = created;
    guide.scope = steps::RecordScope::App;
    guide.appName = QStringLiteral("Kivrel");
    const QString titles[5] = { QStringLiteral("打开设置"), QStringLiteral("选择「通用」"),
        QStringLiteral("打开「开机自启」开关"), QStringLiteral("点击「保存」按钮"),
        QStringLiteral("检查结果") };
    for (int i = 0; i < 5; ++i) {
        steps::Step step = devtools::demoClickStep(i + 1, QPointF(140 * i + 300, 60 * i + 140), titles[i]);
        if (i == 2)
            step.desc = QStringLiteral("如果找不到这个开关，先把窗口拉宽。");
        step.sub = i == 1 || i == 2;
        step.hidden = i == 4;
        step.app = QStringLiteral("Kivrel");
        guide.steps.append(step);
    }

    steps::Step note;
    note.id = QStringLiteral("note");
    note.click = QPointF(-1, -1);
    note.title = QStringLiteral("完成后可以关闭设置窗口");
    note.desc = QStringLiteral("保存后可以直接关闭窗口。\n没保存的改动会在关闭时再问一次。");
    note.descRich = steps::rich::sanitize(QStringLiteral(
        "<p>保存后可以直接关闭窗口。</p><ul>"
        "<li><span style=\"font-weight:700; color:#d93025; background-color:#fff3b0\">没保存</span>"
        "的改动会在关闭时再问一次</li>"
        "<li>想再确认就打开<a href=\"%1\">官网</a>的说明</li></ul>")
                                              .arg(siteUrl().toHtmlEscaped()));
    guide.steps.insert(4, note);

    steps::Step warning;
    warning.id = QStringLiteral("warn");
    warning.click = QPointF(-1, -1);
    warning.title = QStringLiteral("改动会立即生效");
    warning.callout = steps::Callout::Warning;
    guide.steps.insert(3, warning);

    guide.cover.enabled = true;
    guide.cover.subtitle = QStringLiteral("新员工入职操作手册");
    guide.cover.author = QStringLiteral("IT 部");
    guide.cover.accent = QStringLiteral("#8A51FF");
    guide.cover.dateText = QStringLiteral("2026 年 10 月");
    return guide;
}

// The step list's context menu on its second row, opened as a right click
// would; false when the list or the row is missing.
bool openStepMenu(ui::StepEditorWindow& editor)
{
    ui::StepListView* list = editor.findChild<ui::StepListView*>();
    if (!list || list->count() < 2)
        return false;
    const QPoint local = list->visualItemRect(list->item(1)).center();
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, local, list->viewport()->mapToGlobal(local), Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &event);
    return true;
}

} // namespace

int renderStepsPreview(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--render-steps-preview"));
    if (folder.isEmpty())
        return devtools::usage("--render-steps-preview");
    QDir().mkpath(folder);
    QTextStream& out = stdoutStream();
    // Without a temporary folder the guides would be written into the
    // working folder: stop before anything is.
    QTemporaryDir root;
    if (!devtools::temporaryFolderMade(root))
        return 1;
    // The editor keeps its panel height as the user's preference: this run
    // keeps it to itself.
    const render::PrivateSettings privateSettings;
    LanguageManager languages;
    if (const QString language = devtools::languageOf(arguments); !language.isEmpty())
        languages.apply(language);

    const steps::StepDocument guide = demoGuide(QDateTime::currentDateTime());
    QList<QImage> pictures;
    for (int i = 0; i < 5; ++i)
        pictures.append(settingsScreenshot(i));
    const QString guideFolder = devtools::writeDemoGuide(root.path(), guide, pictures);

    SettingsConfig config = SettingsConfig::defaults();
    if (devtools::wantsDark(arguments))
        config.theme = QStringLiteral("dark");
    ui::StepEditorWindow editor(config);
    editor.openAfterExport = false;
    editor.resize(1320, 820);
    QString error;
    if (guideFolder.isEmpty())
        error = QStringLiteral("cannot make a guide folder in ") + root.path();
    if (guideFolder.isEmpty() || !editor.openDocument(guideFolder, &error)) {
        out << "FAILED open: " << error << '\n';
        out.flush();
        return 1;
    }
    const auto shot = [&](QWidget* widget, const char* name) {
        devtools::saveShot(widget, folder, QString::fromLatin1(name), kStepShotSettleMs);
    };
    const auto menuShot = [&](const char* name) {
        devtools::saveShotWithMenus(&editor, folder, QString::fromLatin1(name), kStepShotSettleMs);
    };

    editor.selectStep(1);
    editor.show();
    dev::pump(500);
    shot(&editor, "steps-1-editor.png");
    editor.setTextPanelOpen(false);
    shot(&editor, "steps-1b-editor-collapsed.png");
    editor.setTextPanelOpen(true);
    // The blocks sit where they were inserted: the text block at 5, the
    // warning at 3.
    editor.selectStep(5);
    shot(&editor, "steps-2-note.png");
    editor.selectStep(3);
    shot(&editor, "steps-2b-callout.png");
    editor.selectStep(5);

    for (const auto& [button, name] : { std::pair { "addStep", "steps-8-add-menu.png" },
             std::pair { "exportSteps", "steps-9-export-menu.png" } }) {
        const bool opened = devtools::clickToolButton(&editor, QString::fromLatin1(button));
        menuShot(name);
        if (opened)
            devtools::clickToolButton(&editor, QString::fromLatin1(button));
    }
    if (openStepMenu(editor)) {
        menuShot("steps-12-step-menu.png");
        devtools::dismissMenus(&editor);
    }

    const QString exportFolder = QDir(folder).filePath(QStringLiteral("export"));
    QDir().mkpath(exportFolder);
    for (const auto& [format, name] : { std::pair { ui::StepEditorWindow::Html, "guide.html" },
             std::pair { ui::StepEditorWindow::Markdown, "guide.md" },
             std::pair { ui::StepEditorWindow::Pdf, "guide.pdf" },
             std::pair { ui::StepEditorWindow::Docx, "guide.docx" } }) {
        const QString path = QDir(exportFolder).filePath(QString::fromLatin1(name));
        QString exportError;
        if (!editor.exportTo(format, path, &exportError))
            out << "export failed: " << path << ' ' << exportError << '\n';
    }
    out << "exported=" << exportFolder << '\n';
    out.flush();

    {
        ui::StepRecordBar bar;
        bar.setScopeText(QStringLiteral("Kivrel"));
        bar.setStepCount(7);
        bar.show();
        dev::pump(300);
        shot(&bar, "steps-3-bar.png");
        bar.setPaused(true);
        shot(&bar, "steps-4-bar-paused.png");
        bar.showDiscardConfirm();
        shot(&bar, "steps-5-bar-confirm.png");
    }

    editor.selectCover();
    shot(&editor, "steps-6-cover.png");
    if (ui::StepPreviewWindow* preview = editor.openPreview()) {
        dev::pump(600);
        shot(preview, "steps-11-preview.png");
        preview->close();
        dev::pump(100);
    }

    // A second guide an hour older beside the open one: the import dialog
    // offers it and leaves the open one out.
    steps::StepDocument second = guide;
    second.title = QStringLiteral("另一份指南");
    second.created = guide.created.addSecs(-3600);
    devtools::writeDemoGuide(root.path(), second, pictures);
    {
        ui::StepImportDialog dialog(ui::Theme::fromMode(config.theme), root.path(), guideFolder);
        dialog.show();
        dev::pump(300);
        shot(&dialog, "steps-7-import-dialog.png");
        dialog.close();
    }
    return 0;
}

} // namespace kivrel
