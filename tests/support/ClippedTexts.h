#pragma once

// The clipped-text scan: walks a shown widget tree and lists every text that
// is wider than the room its widget gives it, or that runs past the edge of
// an ancestor (a panel laid out wider than its scroll area), so is cut off
// or elided on screen. It knows Qt's labels, buttons, combo boxes and line
// edits (their placeholder, and a text at rest shown from its middle);
// widgets that paint their own texts list them through ui::ShownTexts. A
// text whose widget's tool tip is that whole text may be elided: the rest is
// one hover away.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QWidget;

namespace kivrel::test {

// One line per text that does not fit: the widget's class and name, the
// text, the width it needs and the width it has.
QStringList clippedTexts(const QWidget* root);

// One such line, for widgets the scan cannot measure by itself.
QString clippedLine(const QString& where, const QString& text, double need, double room);

// Passes when nothing under `root` is clipped; a failure lists what is.
testing::AssertionResult textsFit(const QWidget* root);

} // namespace kivrel::test
