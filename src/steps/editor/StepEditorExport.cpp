// Export from the step editor: the format menu, the save panel with its
// proposed name, the job on the global thread pool with its progress card,
// and the result.
//
// The job owns copies of the guide, the title and the options. It shares one
// atomic cancel flag with the window and nothing else: progress and result
// reach the GUI thread as queued calls, and only there is the window looked
// up. Closing the window or opening another guide cancels it.

#include "platform/GuiThread.h"
#include "platform/HandOver.h"
#include "steps/StepDocExporter.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "steps/editor/StepPreviewWindow.h"
#include "ui/ActionButton.h"
#include "ui/BusyCard.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

namespace kivrel::ui {

namespace {

struct FormatTexts {
    const char* panelTitle;
    const char* filter;
    const char* menuText;
};

// Indexed by StepEditorWindow::ExportFormat.
constexpr FormatTexts kFormats[] = {
    { QT_TRANSLATE_NOOP("QObject", "导出 HTML"), QT_TRANSLATE_NOOP("QObject", "HTML 文档 (*.html)"),
        QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "HTML 文档…") },
    { QT_TRANSLATE_NOOP("QObject", "导出 PDF"), QT_TRANSLATE_NOOP("QObject", "PDF 文档 (*.pdf)"),
        QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "PDF 文档…") },
    { QT_TRANSLATE_NOOP("QObject", "导出 Markdown"), QT_TRANSLATE_NOOP("QObject", "Markdown 文档 (*.md)"),
        QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "Markdown…") },
    { QT_TRANSLATE_NOOP("QObject", "导出 Word"), QT_TRANSLATE_NOOP("QObject", "Word 文档 (*.docx)"),
        QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "Word 文档…") },
    { QT_TRANSLATE_NOOP("QObject", "导出 PowerPoint"),
        QT_TRANSLATE_NOOP("QObject", "PowerPoint 演示文稿 (*.pptx)"),
        QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "PowerPoint 演示文稿…") },
    { QT_TRANSLATE_NOOP("QObject", "导出 SCORM 课件包"),
        QT_TRANSLATE_NOOP("QObject", "SCORM 1.2 课件包 (*.zip)"),
        QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "SCORM 1.2 课件包…") },
    { QT_TRANSLATE_NOOP("QObject", "导出 JSON"), QT_TRANSLATE_NOOP("QObject", "JSON 文件 (*.json)"),
        QT_TRANSLATE_NOOP("kivrel::ui::StepEditorWindow", "JSON…") },
};

// The order of the export menu.
constexpr StepEditorWindow::ExportFormat kMenuOrder[]
    = { StepEditorWindow::Pdf, StepEditorWindow::Docx, StepEditorWindow::Pptx, StepEditorWindow::Html,
          StepEditorWindow::Markdown, StepEditorWindow::Scorm, StepEditorWindow::Json };

// Progress reaches the card in steps of a thousandth at most.
constexpr double kProgressSteps = 1000;

QString exportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

void StepEditorWindow::buildExportMenu()
{
    exportMenuPanel = new MenuPanel(theme, this);
    QList<MenuPanel::Item> items;
    MenuPanel::Item preview;
    preview.id = QStringLiteral("preview");
    preview.text = tr("预览…");
    preview.action = [this] { openPreview(); };
    items.append(preview);
    for (const ExportFormat format : kMenuOrder) {
        MenuPanel::Item item;
        item.id = QStringLiteral("export%1").arg(int(format));
        item.text = QCoreApplication::translate("kivrel::ui::StepEditorWindow", kFormats[format].menuText);
        item.action = [this, format] { promptExport(format, nullptr); };
        item.separatorBefore = items.size() == 1;
        items.append(item);
    }
    exportMenuPanel->setItems(items);
    connect(exportButton, &QToolButton::clicked, this, [this] {
        if (exportMenuPanel)
            exportMenuPanel->toggleAt(exportButton, 1);
    });
}

QString StepEditorWindow::exportTitle() const
{
    const QString typed = docTitleEdit ? docTitleEdit->text() : QString();
    return typed.isEmpty() ? doc.title : typed;
}

QList<steps::ExportItem> StepEditorWindow::buildExportItems()
{
    commitCurrentStep();
    return steps::buildExportItems(doc, docDir);
}

namespace {

// The pictures of the guide's visible steps, in the order of its export
// items: their sizes read from the files' headers, each rendered with its
// annotations from copies of the steps.
PreviewPictures previewPicturesOf(const steps::StepDocument& doc, const QString& dir)
{
    QList<steps::Step> shown;
    PreviewPictures pictures;
    for (const steps::Step& step : doc.steps) {
        if (step.hidden)
            continue;
        shown.append(step);
        pictures.sizes.append(
            step.image.isEmpty() ? QSize() : steps::StepDocStore::readImageSize(dir, step.image));
    }
    pictures.load = [dir, shown](int index) {
        const steps::Step step = shown.value(index);
        if (step.image.isEmpty())
            return QImage();
        return steps::StepDocExporter::renderStep(
            steps::StepDocStore::readImage(dir, step.image), step.ann, step.seq);
    };
    return pictures;
}

} // namespace

StepPreviewWindow* StepEditorWindow::openPreview()
{
    if (exporting || docDir.isEmpty())
        return nullptr;
    flushSave();
    // The items without their pictures: the window renders those on
    // workers as it shows them.
    const QList<steps::ExportItem> items
        = steps::buildExportItems(doc, docDir, [](const QString&) { return QImage(); });
    if (items.isEmpty()) {
        setStatusText(tr("没有可预览的步骤（全部被隐藏了）"));
        return nullptr;
    }
    auto* preview = new StepPreviewWindow(theme, exportTitle(), doc.cover, items,
        steps::exportOptionsFor(doc, docDir), previewPicturesOf(doc, docDir), this);
    connect(preview, &StepPreviewWindow::exportRequested, this,
        [this, preview](int format) { promptExport(ExportFormat(format), preview); });
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

BusyCard* StepEditorWindow::exportCard() const
{
    return exportCardWidget.data();
}

void StepEditorWindow::promptExport(ExportFormat format, QWidget* anchor)
{
    if (exporting || docDir.isEmpty())
        return;
    if (!anchor)
        anchor = this;
    const QString suffix = steps::exportSuffix(steps::GuideFormat(format));
    const QString proposed
        = QDir(exportFolder()).filePath(steps::exportFileName(docTitleEdit->text(), suffix));
    const QPointer<QWidget> anchorGuard(anchor);
    dialogs::saveFile(
        anchor, QCoreApplication::translate("QObject", kFormats[format].panelTitle), proposed,
        QCoreApplication::translate("QObject", kFormats[format].filter),
        [this, format, suffix, anchorGuard](const QString& chosen) {
            if (chosen.isEmpty())
                return;
            QString path = chosen;
            if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
                path += QLatin1Char('.') + suffix;
            QWidget* over = anchorGuard ? anchorGuard.data() : this;
            QString error;
            if (!startExport(format, path, &error, over) && !error.isEmpty())
                dialogs::message(over, theme, dialogs::Icon::Warning, tr("导出失败"), error);
        },
        this);
}

bool StepEditorWindow::prepareExport(
    ExportFormat format, const QString& path, QString* error, steps::GuideExportJob* job)
{
    if (error)
        error->clear();
    if (exporting || docDir.isEmpty())
        return false;
    // What is on the canvas and in the title field goes into the guide first.
    flushSave();
    if (!steps::hasExportableSteps(doc)) {
        if (error)
            *error = tr("没有可导出的步骤（全部被隐藏了）");
        return false;
    }
    job->format = steps::GuideFormat(format);
    job->path = path;
    job->title = exportTitle();
    job->doc = doc;
    job->dir = docDir;
    job->options = steps::exportOptionsFor(doc, docDir);
    exporting = true;
    exportCancel = std::make_shared<std::atomic_bool>(false);
    syncActions();
    return true;
}

bool StepEditorWindow::startExport(ExportFormat format, const QString& path, QString* error, QWidget* anchor)
{
    steps::GuideExportJob job;
    if (!prepareExport(format, path, error, &job))
        return false;
    if (!anchor)
        anchor = this;
    auto* card = new BusyCard();
    card->setObjectName(QStringLiteral("stepExportCard"));
    card->setTheme(theme);
    card->setText(tr("正在导出…"));
    card->setProgress(0);
    card->setCancellable(true);
    connect(card, &BusyCard::cancelRequested, this, &StepEditorWindow::cancelExport);
    card->centerOn(anchor->frameGeometry());
    card->show();
    exportCardWidget = card;

    const QPointer<StepEditorWindow> window(this);
    const QPointer<QWidget> anchorGuard(anchor);
    const std::shared_ptr<std::atomic_bool> cancel = exportCancel;
    QThreadPool* pool = exportPool ? exportPool : QThreadPool::globalInstance();
    pool->start([job = std::move(job), window, anchorGuard, cancel, mark = platform::HandOverMark()] {
        mark.take();
        int shownStep = -1;
        const auto progress = [&](int done, int total) {
            const int step = int(double(done) / std::max(total, 1) * kProgressSteps);
            if (step == shownStep)
                return;
            shownStep = step;
            platform::onGuiThread(window, [step](StepEditorWindow* w) {
                if (w->exportCardWidget)
                    w->exportCardWidget->setProgress(step / kProgressSteps);
            });
        };
        const steps::GuideExportResult result = steps::runGuideExport(job, cancel.get(), progress);
        platform::onGuiThread(window, [result, path = job.path, anchorGuard](StepEditorWindow* w) {
            w->finishExport(result, path, anchorGuard ? anchorGuard.data() : w);
        });
    });
    return true;
}

bool StepEditorWindow::exportTo(ExportFormat format, const QString& path, QString* error, QWidget*)
{
    steps::GuideExportJob job;
    if (!prepareExport(format, path, error, &job))
        return false;
    const steps::GuideExportResult result = steps::runGuideExport(job, exportCancel.get());
    finishExport(result, path, nullptr);
    if (!result.ok && error)
        *error = result.error;
    return result.ok;
}

void StepEditorWindow::cancelExport()
{
    if (exporting && exportCancel)
        exportCancel->store(true);
}

void StepEditorWindow::finishExport(
    const steps::GuideExportResult& result, const QString& path, QWidget* anchor)
{
    exporting = false;
    if (exportCardWidget) {
        exportCardWidget->hide();
        exportCardWidget->deleteLater();
    }
    syncActions();
    if (!result.ok) {
        // Without an anchor the caller reports the failure itself.
        if (anchor && !result.cancelled && !result.error.isEmpty())
            dialogs::message(anchor, theme, dialogs::Icon::Warning, tr("导出失败"), result.error);
        return;
    }
    setStatusText(tr("已导出：%1").arg(QFileInfo(path).fileName()));
    Q_EMIT exported(path);
    if (openAfterExport && !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        qWarning("exported guide not opened: no application took %s", qUtf8Printable(path));
}

} // namespace kivrel::ui
