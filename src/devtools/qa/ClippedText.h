#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace kivrel {

// The QA suites' clipped-text scan: one line per label or push button under
// `root` (shown relative to it) whose text does not fit its current size.
// Labels come first, then push buttons, each in Qt's child order.
//
// - A single-line label or a button is clipped when its text is more than
//   2 px wider than the widget: "<describeWidget> need=<px> have=<px>". A
//   label already at its maximum width, a single-line label of an "Elided"
//   class and one whose horizontal policy is Ignored are not reported, nor
//   is a button with an icon.
// - A word-wrapped label is clipped when its height for its width exceeds
//   its height by more than 3 px and it is below its maximum height:
//   "<describeWidget> wrapNeedH=<px> haveH=<px>".
// Rich-text labels and pictures are not examined. The widths are those of
// the fonts the widgets have, so the results hold for the fonts installed
// (the test desktop pins them).
QStringList findClippedText(const QWidget* root);

// "<class>(<object name>)「<text, cut to its first 24 characters>」".
QString describeWidget(const QWidget* widget, const QString& text);

} // namespace kivrel
