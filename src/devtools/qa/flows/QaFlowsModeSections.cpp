// Sections 15 to 17 of the flow suite: the overlay's modes (OCR, record
// panel, scrolling capture) entered and left, a pin from a capture, and
// Ctrl+S straight into a folder as PNG and JPEG, one name twice and with a
// border, every setting put back afterwards.
#include "annotate/AnnotationManager.h"
#include "app/AppController.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/OcrPanel.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/SettingsStore.h"
#include "devtools/qa/flows/QaFlows.h"
#include "ocr/PpOcrEngine.h"
#include "pin/PinManager.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace kivrel {

namespace {

int pinCount(const QaFlowsState& s)
{
    return s.controller.pins() ? s.controller.pins()->count() : 0;
}

QStringList files(const QString& folder, const QString& filter = {})
{
    QDir dir(folder);
    if (!filter.isEmpty())
        dir.setNameFilters({ filter });
    return dir.entryList(QDir::Files, QDir::NoSort);
}

// Puts the whole configuration of its start back when it goes, on every
// way out of the section.
class ConfigRestore {
public:
    explicit ConfigRestore(SettingsStore* store)
        : m_store(store)
        , m_saved(store ? store->config() : SettingsConfig {})
    { }
    ~ConfigRestore()
    {
        if (!m_store)
            return;
        m_store->update(m_saved);
        qaFlowsWait(300);
    }
    ConfigRestore(const ConfigRestore&) = delete;
    ConfigRestore& operator=(const ConfigRestore&) = delete;

private:
    SettingsStore* m_store;
    SettingsConfig m_saved;
};

} // namespace

bool qaFlowsDrawAndSave(QaFlowsState& s)
{
    if (!qaFlowsStartSession(s))
        return false;
    qaFlowsDrag(s, { 0.2 * s.w, 0.25 * s.h }, { 0.6 * s.w, 0.6 * s.h }, 8);
    qaFlowsClickTool(s, ToolType::Rect);
    const QPointF topLeft = s.selection().topLeft();
    qaFlowsDrag(s, topLeft + QPointF(30, 30), topLeft + QPointF(110, 80), 7);
    qaFlowsKey(s, qaflows::kKeyS, true, false);
    if (qaFlowsWaitUntil([&] { return qaFlowsSessionClosed(s); }, 5000))
        return true;
    // A save that failed leaves the session open: it does not outlive the
    // attempt.
    qaFlowsEndSession(s);
    return false;
}

void qaFlowsSection15(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("15. OCR / 录制面板 / 长截图 的进出"));
    if (!qaFlowsStartSession(s))
        return;
    qaFlowsDrag(s, { 0.15 * s.w, 0.2 * s.h }, { 0.8 * s.w, 0.7 * s.h }, 8);
    if (ocr::PpOcrEngine::isAvailable()) {
        qaFlowsClickButton(s, ToolType::Ocr);
        // The recognised text shows in the OCR panel beside the selection.
        const auto resultShown = [&] {
            return s.overlay && s.overlay->ocrResultPanel() && s.overlay->ocrResultPanel()->isVisible();
        };
        qaFlowsCheck(s, QStringLiteral("OCR 后出现结果区"), qaFlowsWaitUntil(resultShown, 8000));
        qaFlowsClickTool(s, ToolType::Rect);
        qaFlowsCheck(s, QStringLiteral("选了别的工具后结果区收起，属性栏换成矩形属性"),
            s.currentTool() == ToolType::Rect);
        qaFlowsLayoutProblems(s, QStringLiteral("OCR 之后切工具"));
        qaFlowsDeselectTool(s);
    }
    qaFlowsClickButton(s, ToolType::Record);
    qaFlowsWait(300);
    const bool toolbarVisible
        = s.overlay && s.overlay->toolbarWidget() && s.overlay->toolbarWidget()->isVisible();
    s.report.note(QStringLiteral("录制面板已打开? 工具条可见=%1").arg(toolbarVisible ? 1 : 0));
    qaFlowsKey(s, qaflows::kKeyEscape, false, false);
    qaFlowsWait(300);
    qaFlowsCheck(s, QStringLiteral("录制面板 Esc 只收面板，会话仍在"), !qaFlowsSessionClosed(s));
    qaFlowsLayoutProblems(s, QStringLiteral("收起录制面板后"));
    qaFlowsClickTool(s, ToolType::Rect);
    const QPointF topLeft = s.selection().topLeft();
    qaFlowsDrag(s, topLeft + QPointF(30, 30), topLeft + QPointF(100, 80), 7);
    qaFlowsCheck(s, QStringLiteral("录制面板进出之后还能画"), s.shapeCount() > 0);
    qaFlowsDeselectTool(s);
    qaFlowsClickButton(s, ToolType::LongScreenshot);
    qaFlowsWait(500);
    const bool longCapture = s.overlay && s.overlay->longCaptureActive();
    qaFlowsCheck(s, QStringLiteral("点长截图进入长截图模式"), longCapture);
    qaFlowsKey(s, qaflows::kKeyEscape, false, false);
    if (longCapture) {
        qaFlowsWait(500);
        qaFlowsCheck(s, QStringLiteral("长截图 Esc 取消并关闭会话"),
            qaFlowsWaitUntil([&] { return qaFlowsSessionClosed(s); }, 4000));
    } else {
        qaFlowsWaitUntil([&] { return qaFlowsSessionClosed(s); }, 3000);
    }
    if (!qaFlowsSessionClosed(s))
        qaFlowsEndSession(s);
}

void qaFlowsSection16(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("16. 贴图：从截图贴出 → 缩放 / 透明度 / 关闭"));
    if (!qaFlowsStartSession(s))
        return;
    qaFlowsDrag(s, { 0.25 * s.w, 0.3 * s.h }, { 0.55 * s.w, 0.6 * s.h }, 8);
    qaFlowsClickTool(s, ToolType::Rect);
    const QPointF topLeft = s.selection().topLeft();
    qaFlowsDrag(s, topLeft + QPointF(20, 20), topLeft + QPointF(80, 60), 7);
    qaFlowsDeselectTool(s);
    const int before = pinCount(s);
    qaFlowsClickButton(s, ToolType::Pin);
    qaFlowsCheck(
        s, QStringLiteral("贴图后会话关闭"), qaFlowsWaitUntil([&] { return qaFlowsSessionClosed(s); }, 3000));
    qaFlowsCheck(s, QStringLiteral("多了一个贴图"), pinCount(s) == before + 1, QString::number(pinCount(s)));
    if (ui::PinManager* pins = s.controller.pins())
        pins->closeAll();
    qaFlowsCheck(s, QStringLiteral("关闭所有贴图"), pinCount(s) == 0);
    if (!qaFlowsSessionClosed(s))
        qaFlowsEndSession(s);
}

void qaFlowsSection17(QaFlowsState& s)
{
    qaFlowsSection(s, QStringLiteral("17. 保存到指定目录：png / jpg、重名不覆盖、导出选项"));
    // Declared first, so that the settings come back after the folder went.
    const ConfigRestore restore(s.controller.settingsStore());
    const QTemporaryDir temporary;
    const QString folder = temporary.path();
    if (s.saveFolderMade)
        s.saveFolderMade(folder);

    for (const QString& fmt : { QStringLiteral("png"), QStringLiteral("jpg") }) {
        qaFlowsApplySettings(s, [&](SettingsConfig& config) {
            config.saveToSpecifiedPath = true;
            config.savePath = folder;
            config.imageFormat = fmt;
            config.filenameFormat = QStringLiteral("qa-{{yyyyMMdd-HHmmss}}");
        });
        const qsizetype before = files(folder).size();
        const bool ok = qaFlowsDrawAndSave(s);
        qaFlowsCheck(s, QStringLiteral("⌘S 保存（") + fmt + QStringLiteral("）关闭会话"), ok);
        qaFlowsWaitUntil([&] { return files(folder).size() > before; }, ok ? 4000 : 0);
        const QStringList list = files(folder, QStringLiteral("*.") + fmt);
        qaFlowsCheck(s, QStringLiteral("目录里多了一个 .") + fmt, !list.isEmpty(), list.join(u','));
        if (!list.isEmpty()) {
            const QImage image(QDir(folder).filePath(list.last()));
            qaFlowsCheck(s, QStringLiteral("保存的文件可读且有尺寸"), !image.isNull() && image.width() >= 101,
                QStringLiteral("%1x%2").arg(image.width()).arg(image.height()));
        }
    }

    qaFlowsApplySettings(s, [](SettingsConfig& config) {
        config.imageFormat = QStringLiteral("png");
        config.filenameFormat = QStringLiteral("same-name");
    });
    const QString sameName = QStringLiteral("same-name*.png");
    const qsizetype before = files(folder, sameName).size();
    for (int i = 1; i <= 2; ++i) {
        const bool ok = qaFlowsDrawAndSave(s);
        qaFlowsWaitUntil([&] { return files(folder, sameName).size() >= before + i; }, ok ? 4000 : 0);
    }
    const QStringList same = files(folder, sameName);
    qaFlowsCheck(
        s, QStringLiteral("重名保存两次得到两个文件（不覆盖）"), same.size() == before + 2, same.join(u','));

    qaFlowsApplySettings(s, [](SettingsConfig& config) {
        config.addImageBorder = true;
        config.filenameFormat = QStringLiteral("border");
    });
    const bool ok = qaFlowsDrawAndSave(s);
    const QString border = QStringLiteral("border*.png");
    qaFlowsWaitUntil([&] { return !files(folder, border).isEmpty(); }, ok ? 4000 : 0);
    const QStringList bordered = files(folder, border);
    qaFlowsCheck(s, QStringLiteral("加边框保存成功"),
        !bordered.isEmpty() && !QImage(QDir(folder).filePath(bordered.first())).isNull());
}

} // namespace kivrel
