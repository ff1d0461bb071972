#pragma once

// Demo step guides for the window tools: written with the real guide store
// into a throw-away root, as a recording would leave them.

#include "steps/StepDocument.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

namespace kivrel::devtools {

// Step `number` (from 1) of a demo guide: id "s<number>", picture
// "step-<number as three digits>.png", a click at `click` with its marker
// (radius 26) drawn on the picture.
steps::Step demoClickStep(int number, const QPointF& click, const QString& title);

// Writes `guide` into a new folder below `root` (made when missing) named
// from its creation time: the k-th step with a picture gets `pictures[k]`,
// then doc.json. The folder; empty, with nothing written, when `root` is
// empty or the folder could not be made. A picture or
// doc.json that cannot be written leaves the guide as far as it got, as a
// damaged guide on a full disk would be.
QString writeDemoGuide(const QString& root, const steps::StepDocument& guide, const QList<QImage>& pictures);

} // namespace kivrel::devtools
