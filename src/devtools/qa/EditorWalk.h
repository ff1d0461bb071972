#pragma once

#include "devtools/qa/WalkRandom.h"

#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>

namespace kivrel {

namespace ui {
class EditCanvas;
class EditWindow;
} // namespace ui

// One step of the random walk over an image editor, as drawn.
struct EditorWalkStep {
    enum Op : int {
        Draw = 0, // 0 to 3
        Rotate = 4,
        Flip = 5,
        Undo = 6, // and 7
        Redo = 8,
        Background = 9,
        Stitch = 10,
        Crop = 11,
        Annotate = 12,
        Resize = 13,
    };
    int op = 0;
    // A draw step taken outside the annotate mode draws nothing more and
    // does nothing.
    bool drawn = false;
    int tool = 0; // ToolType value
    QPointF from, to; // canvas points, before clamping
    int backgroundType = 0;
    double padding = 0;
    double cornerRadius = 0;
    double shadowSize = 0;
    QString aspectRatio;
    QSize stitchSize;
    QColor stitchColor;
    int stitchSide = 0;
    QString cropPreset;
    bool cropCancelled = false;
    QSize windowSize;

    // Rotations, flips, backgrounds, stitches and crops: the steps that edit
    // the document itself, whether or not they changed it.
    bool editsDocument() const;
    // "draw 5 (31,40)-(200,300)", "skip", "rotate", "flip", "undo", "redo",
    // "background 1 12.5/3/40 16:9", "stitch 120x80 #1e2a3b side 2",
    // "crop 1:1 confirm", "annotate", "resize 1000x700".
    QString describe() const;
};

// The next step drawn from `random` for a canvas of the given size, in its
// annotate mode or not (then a draw step takes the op draw alone).
EditorWalkStep drawEditorWalkStep(
    WalkRandom& random, bool annotateMode, double canvasWidth, double canvasHeight);

// The walk's export check after `step` (op `op`): empty when the export and
// the document's picture are sane, else the failure text; an export over
// 20000 px either way wins over an empty one.
QString editorWalkExportFault(int step, int op, const QSize& exported, const QSize& base);

// Up to this many document edits a walk's undo to the bottom must come back
// to the starting picture; more may have left the editor's undo steps.
inline constexpr int kEditorWalkAssertedDocOps = 25;

struct EditorWalkResult {
    QString failure; // empty when every step kept the invariants
    int docOps = 0;
    int steps = 0; // steps taken
};

// The walk of `seed` over `window`, open on its starting picture and shown:
// `steps` steps with real in-process mouse drags, the window checked after
// each and the export every eighth. A flattening question the editor asks
// (a crop over stitched pictures) is answered as a user would, merging.
EditorWalkResult runEditorWalk(ui::EditWindow& window, quint32 seed, int steps = 70);

struct EditorWalkReturn {
    bool back = false; // the starting picture, no background, no layers
    QString detail; // "docOps=%1 %2x%3 bg=%4 layers=%5"
};

// Undoes 200 times and says whether the document is back at a picture of
// `startSize` without background or stitched pictures.
EditorWalkReturn undoEditorWalk(ui::EditWindow& window, const QSize& startSize, int docOps);

// A left-button drag over `canvas` from `from` to `to` (canvas points) as
// in-process native mouse events to its window: press, `moves` steps to
// the end, release, with the waits given.
void dragOnCanvas(ui::EditCanvas& canvas, const QPointF& from, const QPointF& to, int moves, int pressWaitMs,
    int moveWaitMs, int releaseWaitMs);

} // namespace kivrel
