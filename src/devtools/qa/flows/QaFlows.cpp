// The capture-session flow suite: real capture sessions of the running
// application driven with real pointer and key input, an invariant checked
// after every step. This file holds the frame and the helper operations;
// the sections live in QaFlowsSections.cpp.
#include "devtools/qa/flows/QaFlows.h"

#include "annotate/AnnotationManager.h"
#include "annotate/ExportService.h"
#include "app/AppController.h"
#include "capture/attributes/AttributeBar.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "config/SettingsStore.h"
#include "devtools/selftests/OverlayDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace kivrel {

QaFlowsSettingsGuard::QaFlowsSettingsGuard(SettingsStore* store)
    : m_store(store)
    , m_saved(store ? store->config() : SettingsConfig {})
{ }

QaFlowsSettingsGuard::~QaFlowsSettingsGuard()
{
    if (!m_store)
        return;
    SettingsConfig config = m_store->config();
    config.saveHistory = m_saved.saveHistory;
    m_store->update(config);
}

QaFlowsState::QaFlowsState(AppController& controller, QString outDir)
    : controller(controller)
    , outDir(std::move(outDir))
{ }

QaFlowsState::~QaFlowsState()
{
    if (buttonDown)
        dev::postGlobalMouseButton(dev::globalCursorPosition(), false);
}

int QaFlowsState::shapeCount() const
{
    return overlay ? int(overlay->annotationManager().shapes.size()) : 0;
}

ToolType QaFlowsState::currentTool() const
{
    return overlay ? overlay->annotationManager().tool : ToolType::None;
}

QRectF QaFlowsState::selection() const
{
    return overlay ? overlay->selectionRect() : QRectF();
}

std::pair<bool, QString> qaFlowsLayoutVerdict(const QaFlowsLayout& layout)
{
    bool ok = true;
    QString problems;
    if (layout.selection.width() > 0 && layout.selection.height() > 0) {
        const QRect bounds(QPoint(0, 0), layout.overlay);
        if (!layout.toolbarVisible) {
            problems += QStringLiteral(" 工具条不可见");
            ok = false;
        } else if (!bounds.contains(layout.toolbar)) {
            problems += QStringLiteral(" 工具条越界");
            ok = false;
        }
        if (layout.attributeBarVisible) {
            if (!bounds.contains(layout.attributeBar)) {
                problems += QStringLiteral(" 属性栏越界");
                ok = false;
            }
            if (layout.attributeBar.intersects(layout.toolbar)) {
                problems += QStringLiteral(" 属性栏压住工具条");
                ok = false;
            }
        }
    }
    return { ok, problems.trimmed() };
}

// The selection rendered as it would be exported, and its physical rect.
std::pair<QImage, QRect> qaFlowsRenderOutput(const QaFlowsState& s)
{
    if (!s.overlay)
        return {};
    const QImage& frozen = s.overlay->frozenImage();
    const QRectF sel = s.overlay->selectionRect();
    return { ExportService::renderSelection(frozen, sel, &s.overlay->annotationManager()),
        ExportService::physicalRect(frozen, sel) };
}

void qaFlowsSection(QaFlowsState&, const QString& title)
{
    stdoutStream() << "---- " << title << '\n';
    stdoutStream().flush();
}

bool qaFlowsCheck(QaFlowsState& s, const QString& text, bool ok, const QString& detail)
{
    return s.report.check(text, ok, detail);
}

void qaFlowsWait(int ms)
{
    dev::pump(ms);
}

bool qaFlowsWaitUntil(const std::function<bool()>& predicate, int timeoutMs)
{
    return dev::waitFor(predicate, timeoutMs);
}

void qaFlowsSettle(QaFlowsState& s, const QaFlowsPosted& posted, std::initializer_list<int> fixedMs)
{
    if (s.awaitHandled) {
        s.awaitHandled(posted);
        return;
    }
    for (int ms : fixedMs)
        qaFlowsWait(ms);
}

namespace {

// The session's overlay on that screen; null when it has none.
ui::CaptureOverlay* overlayOn(const AppController& controller, const QScreen& screen)
{
    for (ui::CaptureOverlay* overlay : controller.overlays()) {
        if (overlay && overlay->geometry().contains(screen.geometry().center()))
            return overlay;
    }
    return nullptr;
}

} // namespace

bool qaFlowsStartSession(QaFlowsState& s, const QScreen* screen)
{
    // A session opens its overlay on the monitor under the pointer.
    if (screen) {
        dev::postGlobalMouseMove(screen->geometry().center());
        qaFlowsWait(50);
    } else {
        selftest::putPointerOnPrimary();
    }
    s.controller.startCapture();
    if (!qaFlowsWaitUntil([&] { return !s.controller.overlays().isEmpty(); }, 8000)) {
        qaFlowsCheck(s, QStringLiteral("截图后出现覆盖层"), false);
        return false;
    }
    qaFlowsWait(500);
    s.overlay = screen ? overlayOn(s.controller, *screen) : selftest::overlayUnderTest(s.controller);
    if (!s.overlay) {
        qaFlowsCheck(s, QStringLiteral("截图后出现覆盖层"), false, QStringLiteral("等待时被关闭"));
        return false;
    }
    s.window = s.overlay->windowHandle();
    s.w = s.overlay->width();
    s.h = s.overlay->height();
    return true;
}

bool qaFlowsMouse(QaFlowsState& s, dev::NativeMouse kind, const QPointF& local)
{
    if (!s.overlay || !s.window)
        return false;
    if (!dev::postNativeMouse(s.window.data(), kind, local))
        return false;
    if (kind == dev::NativeMouse::Press || kind == dev::NativeMouse::Release)
        s.buttonDown = kind == dev::NativeMouse::Press;
    return true;
}

namespace {

// One left-button event at an overlay point, then its waits.
void mouseAndSettle(
    QaFlowsState& s, dev::NativeMouse kind, const QPointF& local, std::initializer_list<int> fixedMs)
{
    QaFlowsPosted posted;
    if (s.window && qaFlowsMouse(s, kind, local)) {
        using Kind = QaFlowsPosted::Kind;
        posted.kind = kind == dev::NativeMouse::Press ? Kind::Press
            : kind == dev::NativeMouse::Release       ? Kind::Release
                                                      : Kind::Move;
        posted.global = s.window->mapToGlobal(local);
    }
    qaFlowsSettle(s, posted, fixedMs);
}

} // namespace

void qaFlowsClick(QaFlowsState& s, const QPointF& point)
{
    mouseAndSettle(s, dev::NativeMouse::Press, point, { 22, 30 });
    mouseAndSettle(s, dev::NativeMouse::Release, point, { 22, 110 });
}

void qaFlowsDrag(QaFlowsState& s, const QPointF& from, const QPointF& to, int steps)
{
    mouseAndSettle(s, dev::NativeMouse::Press, from, { 22, 30 });
    for (int i = 1; i <= steps; ++i)
        mouseAndSettle(s, dev::NativeMouse::Drag, from + (to - from) * i / steps, { 22 });
    mouseAndSettle(s, dev::NativeMouse::Release, to, { 22, 90 });
}

void qaFlowsClickWidget(QaFlowsState& s, QWidget* widget)
{
    if (!s.overlay || !widget)
        return;
    qaFlowsClick(s, QPointF(widget->mapTo(s.overlay.data(), widget->rect().center())));
}

namespace {

QToolButton* toolbarButton(const QaFlowsState& s, ToolType tool)
{
    if (!s.overlay || !s.overlay->toolbarWidget())
        return nullptr;
    return s.overlay->toolbarWidget()->buttonFor(tool);
}

} // namespace

void qaFlowsClickButton(QaFlowsState& s, ToolType tool)
{
    QToolButton* button = toolbarButton(s, tool);
    if (button && button->isVisible())
        qaFlowsClickWidget(s, button);
}

bool qaFlowsClickTool(QaFlowsState& s, ToolType tool)
{
    QPointer<QToolButton> button = toolbarButton(s, tool);
    if (!button)
        return false;
    if (!button->isVisible()) {
        s.overlay->toolbarWidget()->setExpanded(true);
        qaFlowsWait(80);
        if (!button || !button->isVisible())
            return false;
    }
    if (s.currentTool() == tool)
        return true;
    qaFlowsClickWidget(s, button.data());
    return s.currentTool() == tool;
}

void qaFlowsDeselectTool(QaFlowsState& s)
{
    qaFlowsClickButton(s, s.currentTool());
}

void qaFlowsKey(QaFlowsState& s, int keyCode, bool command, bool shift)
{
    // The key's own event, with a press and a release of each modifier
    // around it.
    QaFlowsPosted posted;
    posted.kind = QaFlowsPosted::Kind::Key;
    posted.keyEvents = 1 + 2 * (int(command) + int(shift));
    const auto post = [&](bool down) {
        const bool sent = dev::postGlobalKeyWithModifiers(keyCode, down, command, false, false, shift);
        return sent ? posted : QaFlowsPosted {};
    };
    qaFlowsSettle(s, post(true), { 25 });
    qaFlowsSettle(s, post(false), { 110 });
}

void qaFlowsLayoutProblems(QaFlowsState& s, const QString& label)
{
    QaFlowsLayout layout;
    if (s.overlay) {
        layout.overlay = s.overlay->size();
        layout.selection = s.overlay->selectionRect();
        if (QWidget* bar = s.overlay->toolbarWidget()) {
            layout.toolbarVisible = bar->isVisible();
            layout.toolbar = bar->geometry();
        }
        if (QWidget* attr = s.overlay->attributeBarWidget()) {
            layout.attributeBarVisible = attr->isVisible();
            layout.attributeBar = attr->geometry();
        }
    }
    const auto [ok, problems] = qaFlowsLayoutVerdict(layout);
    qaFlowsCheck(s, QStringLiteral("布局正常：") + label, ok, problems);
}

void qaFlowsApplySettings(QaFlowsState& s, const std::function<void(SettingsConfig&)>& change)
{
    SettingsStore* store = s.controller.settingsStore();
    if (!store)
        return;
    SettingsConfig config = store->config();
    change(config);
    store->update(config);
    qaFlowsWait(150);
}

bool qaFlowsEditing(const QaFlowsState& s)
{
    return s.overlay && s.overlay->isEditing();
}

bool qaFlowsSessionClosed(const QaFlowsState& s)
{
    return s.controller.overlays().isEmpty();
}

bool qaFlowsEndSession(QaFlowsState& s)
{
    if (s.overlay) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(s.overlay.data(), &escape);
    }
    return qaFlowsWaitUntil([&] { return s.controller.overlays().isEmpty(); }, 5000);
}

namespace {

// The sections this build has, in the order a whole run takes them.
constexpr int kFirstSessionLast = 11;
const QaFlowsSections& knownSections()
{
    static const QaFlowsSections known { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 };
    return known;
}

using SectionRun = void (*)(QaFlowsState&);
SectionRun sectionRun(int number)
{
    static const SectionRun runs[]
        = { nullptr, &qaFlowsSection1, &qaFlowsSection2, &qaFlowsSection3, &qaFlowsSection4, &qaFlowsSection5,
              &qaFlowsSection6, &qaFlowsSection7, &qaFlowsSection8, &qaFlowsSection9, &qaFlowsSection10,
              &qaFlowsSection11, &qaFlowsSection12, &qaFlowsSection13, &qaFlowsSection14, &qaFlowsSection15,
              &qaFlowsSection16, &qaFlowsSection17, &qaFlowsSection18, &qaFlowsSection19 };
    return number > 0 && number < int(std::size(runs)) ? runs[number] : nullptr;
}

} // namespace

std::optional<QaFlowsSections> qaFlowsParseSections(const QString& text)
{
    QaFlowsSections chosen;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(u'-');
        if (ends.size() > 2)
            return std::nullopt;
        bool firstOk = false;
        bool lastOk = false;
        const int first = ends.front().trimmed().toInt(&firstOk);
        const int last = ends.back().trimmed().toInt(&lastOk);
        if (!firstOk || !lastOk || first > last)
            return std::nullopt;
        for (int n = first; n <= last; ++n) {
            if (!knownSections().contains(n)) {
                // A range may span numbers this build has no section for
                // ("12-18"), but its ends must be sections.
                if (n == first || n == last)
                    return std::nullopt;
                continue;
            }
            if (!chosen.contains(n))
                chosen.append(n);
        }
    }
    if (chosen.isEmpty())
        return std::nullopt;
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

std::optional<QList<quint32>> qaFlowsParseSeeds(const QString& text)
{
    QList<quint32> seeds;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const QString digits = part.trimmed();
        // toUInt() alone would take "+7" and " 7".
        if (digits.isEmpty()
            || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        bool ok = false;
        const quint32 seed = digits.toUInt(&ok);
        if (!ok)
            return std::nullopt;
        seeds.append(seed);
    }
    if (seeds.isEmpty())
        return std::nullopt;
    return seeds;
}

int runQaFlows(AppController& controller, const QString& dir)
{
    const auto refused = [](const char* variable, const QString& text) {
        stdoutStream() << variable << ": not understood: " << text << '\n';
        stdoutStream().flush();
        return 2;
    };
    QaFlowsSections sections;
    if (const QString text = qEnvironmentVariable("KIVREL_QA_FLOWS_SECTIONS"); !text.isEmpty()) {
        const std::optional<QaFlowsSections> parsed = qaFlowsParseSections(text);
        if (!parsed)
            return refused("KIVREL_QA_FLOWS_SECTIONS", text);
        sections = *parsed;
    }
    QList<quint32> seeds;
    if (const QString text = qEnvironmentVariable("KIVREL_QA_FLOWS_SEEDS"); !text.isEmpty()) {
        const std::optional<QList<quint32>> parsed = qaFlowsParseSeeds(text);
        if (!parsed)
            return refused("KIVREL_QA_FLOWS_SEEDS", text);
        seeds = *parsed;
    }
    return runQaFlowsSections(controller, dir, sections, seeds);
}

int runQaFlowsSections(AppController& controller, const QString& dir, const QaFlowsSections& chosen,
    const QList<quint32>& walkSeeds)
{
    QaFlowsSections sections = chosen.isEmpty() ? knownSections() : chosen;
    // Sections 2 to 11 build on what section 1 and those before them did.
    if (std::any_of(sections.begin(), sections.end(), [](int n) { return n <= kFirstSessionLast; })) {
        for (int n = 1; n <= kFirstSessionLast; ++n) {
            if (!sections.contains(n))
                sections.append(n);
        }
        std::sort(sections.begin(), sections.end());
    }

    QDir().mkpath(dir);
    QaFlowsState s(controller, dir);
    s.walkSeeds = walkSeeds;
    QaFlowsSettingsGuard guard(controller.settingsStore());
    // Copies, saves and pins of the sections add no history records.
    if (SettingsStore* store = controller.settingsStore()) {
        SettingsConfig config = store->config();
        config.saveHistory = false;
        store->update(config);
    }
    if (sections.front() == 1 && !qaFlowsStartSession(s))
        return 1;

    for (int n : sections)
        sectionRun(n)(s);
    QStringList left;
    for (int n : knownSections()) {
        if (!sections.contains(n))
            left.append(QString::number(n));
    }
    if (!left.isEmpty())
        s.report.note(
            QStringLiteral("本次只运行所选各节，未运行：第 %1 节").arg(left.join(QStringLiteral("、"))));
    // A session a section left open (one that failed to close it) does not
    // outlive the suite.
    if (!s.controller.overlays().isEmpty())
        qaFlowsEndSession(s);

    return s.report.finish(QStringLiteral("QA FLOWS"));
}

} // namespace kivrel
