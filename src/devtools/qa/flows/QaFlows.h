#pragma once

#include "annotate/AnnotationTypes.h"
#include "config/SettingsConfig.h"
#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"
#include "devtools/qa/QaSuites.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWindow>

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QScreen;
class QWidget;

namespace kivrel {

class AppController;
class SettingsStore;
namespace ui {
class CaptureOverlay;
}

// Puts `saveHistory` back as it was when the guard was made, whenever the
// guard goes: after a pass, a failed check or an early stop alike. Only that
// one setting: sections that change others put their own back.
class QaFlowsSettingsGuard {
public:
    explicit QaFlowsSettingsGuard(SettingsStore* store);
    ~QaFlowsSettingsGuard();
    QaFlowsSettingsGuard(const QaFlowsSettingsGuard&) = delete;
    QaFlowsSettingsGuard& operator=(const QaFlowsSettingsGuard&) = delete;

private:
    SettingsStore* m_store;
    SettingsConfig m_saved;
};

// One piece of input an operation just posted through the X server, as a
// wait on its handling needs it: the last event it makes and where.
struct QaFlowsPosted {
    enum class Kind { Nothing, Press, Move, Release, Key, Wheel };
    Kind kind = Kind::Nothing;
    // Press, Move, Release and Wheel: where the pointer went (global).
    QPointF global;
    // Key: the key events the server makes of it, modifiers included.
    int keyEvents = 0;
    // Wheel: the notches turned.
    int notches = 0;
};

// The state every step of the flow suite shares. The overlay is held by a
// guarded pointer: each wait runs the event loop, and a session closed
// meanwhile leaves it null rather than dangling; every helper then does
// nothing and the checks that follow fail.
struct QaFlowsState {
    QaFlowsState(AppController& controller, QString outDir);
    ~QaFlowsState();
    QaFlowsState(const QaFlowsState&) = delete;
    QaFlowsState& operator=(const QaFlowsState&) = delete;

    AppController& controller;
    CheckReporter report;
    QPointer<ui::CaptureOverlay> overlay;
    QPointer<QWindow> window;
    double w = 0;
    double h = 0;
    QString outDir;
    // A press went out without its release: the X server keeps the button
    // down for every later client until it gets one.
    bool buttonDown = false;

    // Shared between sections: the selection at the end of section 1, the
    // shape count at the start of section 3, the count before section 5's
    // stroke outside the selection.
    QRectF s1;
    int total = 0;
    int kept = 0;
    // The seeds of section 18's random walks; empty: its usual three.
    QList<quint32> walkSeeds;
    // Unset, the operations wait their fixed times after each piece of
    // input they post. Set, it is called there instead, to wait only until
    // that input was handled (QaFlowsHandledWait; a benchmark's replay).
    std::function<void(const QaFlowsPosted&)> awaitHandled;
    // Told the folder section 17 saves into, once it is made (tests make it
    // read-only).
    std::function<void(const QString&)> saveFolderMade;

    // The shape count of the overlay's document; 0 without an overlay.
    int shapeCount() const;
    ToolType currentTool() const;
    QRectF selection() const;
};

// One layout problem list: what qaFlowsLayoutProblems reports, computed from
// the overlay's size, its selection and the two bars' visibility and
// geometry. Nothing is looked at while the selection is empty; a hidden
// attribute bar is not looked at.
struct QaFlowsLayout {
    QSize overlay;
    QRectF selection;
    bool toolbarVisible = false;
    QRect toolbar;
    bool attributeBarVisible = false;
    QRect attributeBar;
};
// Whether the layout holds, and the problems found (trimmed).
std::pair<bool, QString> qaFlowsLayoutVerdict(const QaFlowsLayout& layout);

// The selection rendered as it would be exported, and its rectangle in
// device pixels of the frozen image; null ones without an overlay.
std::pair<QImage, QRect> qaFlowsRenderOutput(const QaFlowsState& s);

// Key codes of the ANSI layout the suite presses.
namespace qaflows {
inline constexpr int kKeyA = 0;
inline constexpr int kKeyS = 1;
inline constexpr int kKeyZ = 6;
inline constexpr int kKeyComma = 43;
inline constexpr int kKeyPeriod = 47;
inline constexpr int kKeyBackspace = 51;
inline constexpr int kKeyEscape = 53;
} // namespace qaflows

void qaFlowsSection(QaFlowsState& s, const QString& title);
// Reports one check; returns `ok`.
bool qaFlowsCheck(QaFlowsState& s, const QString& text, bool ok, const QString& detail = {});
void qaFlowsWait(int ms);
bool qaFlowsWaitUntil(const std::function<bool()>& predicate, int timeoutMs);
// After input an operation posted: the fixed waits in turn, or, when the
// state has awaitHandled, only until the input was handled.
void qaFlowsSettle(QaFlowsState& s, const QaFlowsPosted& posted, std::initializer_list<int> fixedMs);
// A capture session with its overlay on `screen` (null: the primary one);
// false, with a failed check, when none opens.
bool qaFlowsStartSession(QaFlowsState& s, const QScreen* screen = nullptr);
// One left-button event on the overlay window; false without one.
bool qaFlowsMouse(QaFlowsState& s, dev::NativeMouse kind, const QPointF& local);
void qaFlowsClick(QaFlowsState& s, const QPointF& point);
void qaFlowsDrag(QaFlowsState& s, const QPointF& from, const QPointF& to, int steps);
void qaFlowsClickWidget(QaFlowsState& s, QWidget* widget);
void qaFlowsClickButton(QaFlowsState& s, ToolType tool);
bool qaFlowsClickTool(QaFlowsState& s, ToolType tool);
void qaFlowsDeselectTool(QaFlowsState& s);
// A key by its ANSI key code (6 Z, 51 BackSpace, 53 Escape ...), Command
// being Control here.
void qaFlowsKey(QaFlowsState& s, int keyCode, bool command, bool shift);
void qaFlowsLayoutProblems(QaFlowsState& s, const QString& label);
void qaFlowsApplySettings(QaFlowsState& s, const std::function<void(SettingsConfig&)>& change);
// Whether the overlay edits a text; false without one.
bool qaFlowsEditing(const QaFlowsState& s);
// Whether no capture session is open.
bool qaFlowsSessionClosed(const QaFlowsState& s);
// Closes a session the sections left open (Escape on the overlay) and waits
// until it is gone; whether it is.
bool qaFlowsEndSession(QaFlowsState& s);

// The sections, in the order the suite runs them.
void qaFlowsSection1(QaFlowsState& s);
void qaFlowsSection2(QaFlowsState& s);
void qaFlowsSection3(QaFlowsState& s);
void qaFlowsSection4(QaFlowsState& s);
void qaFlowsSection5(QaFlowsState& s);
void qaFlowsSection6(QaFlowsState& s);
void qaFlowsSection7(QaFlowsState& s);
void qaFlowsSection8(QaFlowsState& s);
void qaFlowsSection9(QaFlowsState& s);
void qaFlowsSection10(QaFlowsState& s);
void qaFlowsSection11(QaFlowsState& s);
void qaFlowsSection12(QaFlowsState& s);
void qaFlowsSection13(QaFlowsState& s);
void qaFlowsSection14(QaFlowsState& s);
void qaFlowsSection15(QaFlowsState& s);
void qaFlowsSection16(QaFlowsState& s);
// Saves into a temporary folder of its own with five settings changed; the
// folder is removed and the whole configuration put back on every way out,
// also when a save fails.
void qaFlowsSection17(QaFlowsState& s);
void qaFlowsSection18(QaFlowsState& s);
void qaFlowsSection19(QaFlowsState& s);

// A new session, a selection, one rectangle and Ctrl+S; whether the session
// closed within 5 s. A session the save left open is closed.
bool qaFlowsDrawAndSave(QaFlowsState& s);

// Which sections a run walks through. Empty: all of them. Sections 1 to 11
// share the first session, each building on what the one before left, so a
// selection naming any of them runs all eleven; the others open sessions
// of their own and run alone.
using QaFlowsSections = QList<int>;

// "1-11,18" → {1, ..., 11, 18}; nullopt for anything else than numbers and
// ranges of known sections.
std::optional<QaFlowsSections> qaFlowsParseSections(const QString& text);

// The seeds of section 18's walks: decimal numbers separated by commas;
// nullopt for anything else or none.
std::optional<QList<quint32>> qaFlowsParseSeeds(const QString& text);

// The suite over the chosen sections, section 18 walking the given seeds
// (empty: its usual three). runQaFlows() takes both from the environment,
// KIVREL_QA_FLOWS_SECTIONS and KIVREL_QA_FLOWS_SEEDS, so that a long run
// can be split into parts the test runner starts side by side.
int runQaFlowsSections(AppController& controller, const QString& dir, const QaFlowsSections& sections,
    const QList<quint32>& walkSeeds = {});

// 80 clicks of the undo button, then the check that undo is exhausted at
// the bottom of the history. The history keeps its last snapshots only:
// when older ones were pushed out, the bottom is the oldest kept snapshot
// (said in a NOTE line), else the empty document.
void qaFlowsUndoToBottom(QaFlowsState& s);

} // namespace kivrel
