#pragma once

// Generated titles of steps and guides, and the numbers steps are shown
// with (1, 2, 2.1, 2.2, 3). Texts are translated in the context "StepTitle".

#include "steps/StepDocument.h"

#include <QList>
#include <QString>

namespace kivrel::steps {

struct StepLabel {
    qint32 major = 0; // 1 or more; 0: the step has no number
    qint32 minor = 0; // sub-step number under major; 0: a top-level step

    // "", "3" or "3.2".
    QString text() const;
    bool operator==(const StepLabel&) const = default;
};

// Longest element name a title quotes, in characters (code points).
inline constexpr int kMaxTitleNameLength = 40;

// The noun of an element role (lower case compared), e.g. "按钮" for
// "push button"; empty for roles without one.
QString elementNoun(const QString& role);
// Roles of containers (windows, panes, documents) whose names say nothing
// about what was clicked.
bool isContainerRole(const QString& role);

// "点击「保存」按钮", "在 Files 中双击", "按下 Ctrl+C", ...
QString defaultStepTitle(const Step& step);
// "如何使用 %1" with the recorded application, else "操作指南 %1" with the
// creation time.
QString defaultDocTitle(const StepDocument& doc);

// One label per step, index for index; hidden steps and image-less
// callout blocks get none and leave the counting alone.
QList<StepLabel> numberSteps(const QList<Step>& steps);

} // namespace kivrel::steps
