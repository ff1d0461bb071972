#pragma once

// The step-guide dogfood run's pieces: its output, its waits, how it finds
// the application's own windows and buttons, and the guarded real input it
// clicks and drags with.

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class QToolButton;
class QWidget;

namespace kivrel {

// The text and a line break on stdoutStream(), flushed at once.
void stepDogfoodPrint(const QString& text);
// The number in its shortest decimal form ("12", "12.5").
QString shortestDecimal(double value);
// The first visible top-level widget, in QApplication::topLevelWidgets()
// order, whose class name contains `classFragment` (case-sensitive).
QWidget* stepDogfoodFindTopLevel(const char* classFragment);
// The first visible QToolButton below `root` (recursive, creation order)
// whose text is exactly `text`; with `mode` >= 0 it must also carry the
// "kivrelTool" property of the editor's tool tiles.
QToolButton* stepDogfoodFindButton(QWidget* root, const QString& text, int mode);

// Real system-wide clicks and drags that are made only where the topmost
// window at the point is the window the run means to reach. The first
// failed check aborts the run: every later click and drag is skipped, so a
// window of another application that came to the front is never clicked.
class GuardedInput {
public:
    // Passes when the window number at the point is that of the target's
    // top-level window and not 0; otherwise prints the ABORT line and
    // aborts.
    bool targetGuard(const QPointF& point, QWidget* target);
    // Press and release at the point, then `settleMs` of waiting; false
    // (and nothing sent) once aborted or when the guard fails.
    bool guardedClick(const QPointF& point, QWidget* target, int settleMs);
    // Press at `from`, eight moves to `to`, release there; only `from` is
    // guarded.
    void guardedDrag(const QPointF& from, const QPointF& to, QWidget* target);
    // Clicks the widget's centre and prints "click <label> ok|FAILED"; no
    // widget prints "找不到控件：<label>" and aborts.
    void clickWidget(QWidget* widget, const QString& label);

    bool aborted() const { return m_aborted; }

private:
    bool m_aborted = false;
};

// The titles and descriptions a dogfood run puts on its guide.
struct StepTexts {
    struct Entry {
        bool hidden = false;
        QString title;
        QString desc;
    };
    QString title; // empty: the recorded title stays
    QList<Entry> steps;
};

// Longest title or description a texts file may give, in characters.
inline constexpr int kMaxStepTextChars = 20000;

// Reads a texts file: {"title": string, "steps": [{"hidden": bool,
// "title": string, "desc": string}]}. Nothing, and `why` names the cause,
// for a file that cannot be read, is no JSON object, has a key of the
// wrong type or a text longer than kMaxStepTextChars.
std::optional<StepTexts> readStepTexts(const QString& path, QString* why);

} // namespace kivrel
