#include "devtools/qa/EditorWalk.h"

#include "config/SettingsStore.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditWindow.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <QWindow>

#include <gtest/gtest.h>

namespace kivrel {
namespace {

QStringList firstSteps(quint32 seed, bool annotateMode, int count)
{
    WalkRandom random(seed);
    QStringList steps;
    for (int i = 0; i < count; ++i)
        steps << drawEditorWalkStep(random, annotateMode, 800, 600).describe();
    return steps;
}

// The first steps of seed 11 on an 800x600 canvas, worked out by a separate
// MT19937 (its first output for seed 5489 is 3499211612): a change to the
// draw order or to a draw's rule changes them. Outside the annotate mode a
// draw step takes the op draw alone, so the walk goes on differently.
TEST(EditorWalk, FirstStepsOfSeedElevenKeepTheirDraws)
{
    const QStringList annotating { "crop 16:9 cancel", "crop 4:3 cancel", "background 0 10.5/13.5/89.6 4:3",
        "draw 1 (659.6,424.2)-(110.5,512.7)", "crop original confirm", "draw 4 (527.7,553.8)-(761.5,450.2)",
        "draw 1 (711.7,251.9)-(170.4,140.2)", "stitch 465x47 #9e56fc side 3", "resize 973x724", "undo",
        "stitch 375x172 #f41d29 side 3", "stitch 351x79 #403c13 side 0" };
    EXPECT_EQ(firstSteps(11, true, 12), annotating) << firstSteps(11, true, 12).join("\", \"").toStdString();
    const QStringList elsewhere { "crop 16:9 cancel", "crop 4:3 cancel", "background 0 10.5/13.5/89.6 4:3",
        "skip", "rotate", "resize 1018x781", "annotate", "rotate", "skip", "background 3 85.7/9.9/63.2 1:1",
        "undo", "skip" };
    EXPECT_EQ(firstSteps(11, false, 12), elsewhere) << firstSteps(11, false, 12).join("\", \"").toStdString();
}

TEST(EditorWalk, DrawsStayInTheirRanges)
{
    WalkRandom random(20261017);
    for (int i = 0; i < 5000; ++i) {
        const EditorWalkStep s = drawEditorWalkStep(random, true, 900, 640);
        SCOPED_TRACE(s.describe().toStdString());
        ASSERT_TRUE(s.op >= 0 && s.op < 14);
        if (s.drawn) {
            for (const QPointF& p : { s.from, s.to }) {
                EXPECT_TRUE(p.x() >= 30 && p.x() < 870);
                EXPECT_TRUE(p.y() >= 30 && p.y() < 610);
            }
        }
        if (s.op == EditorWalkStep::Background) {
            EXPECT_NE(s.backgroundType, 2) << "never the photo background";
            EXPECT_TRUE(s.padding >= 0 && s.padding < 100 && s.cornerRadius < 60 && s.shadowSize < 100);
        }
        if (s.op == EditorWalkStep::Stitch) {
            EXPECT_TRUE(s.stitchSize.width() >= 20 && s.stitchSize.width() < 520);
            EXPECT_TRUE(s.stitchSize.height() >= 20 && s.stitchSize.height() < 420);
            EXPECT_TRUE(s.stitchSide >= 0 && s.stitchSide < 4);
        }
        if (s.op == EditorWalkStep::Resize) {
            EXPECT_TRUE(s.windowSize.width() >= 900 && s.windowSize.width() <= 1149);
            EXPECT_TRUE(s.windowSize.height() >= 640 && s.windowSize.height() <= 899);
        }
    }
}

TEST(EditorWalk, ExportChecksNameTheirFault)
{
    const struct {
        QSize exported, base;
        QString fault;
    } cases[] = {
        { { 700, 500 }, { 700, 500 }, {} },
        { { 20000, 20000 }, { 700, 500 }, {} },
        { { 20001, 300 }, { 700, 500 }, QStringLiteral("第 8 步导出尺寸失控 20001x300") },
        { { 300, 20001 }, { 700, 500 }, QStringLiteral("第 8 步导出尺寸失控 300x20001") },
        { {}, { 700, 500 }, QStringLiteral("第 8 步（op=9）后导出为空 / 底图为空") },
        { { 700, 500 }, { 0, 500 }, QStringLiteral("第 8 步（op=9）后导出为空 / 底图为空") },
        // Both at once: the size that ran away is the one named.
        { { 20001, 300 }, {}, QStringLiteral("第 8 步导出尺寸失控 20001x300") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(editorWalkExportFault(8, 9, c.exported, c.base), c.fault) << c.exported.width();
}

// The suite's last seed on a real editor with real drags: it passes and
// makes more document edits than the undo to the bottom is checked for, so
// the suite prints its note rather than a failed return to the picture.
TEST(EditorWalk, LastSeedPassesAndOutgrowsTheCheckedUndo)
{
    ui::EditWindow window { SettingsConfig {} };
    window.resize(1000, 720);
    window.show();
    ASSERT_TRUE(test::waitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    QImage picture(700, 500, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(70, 120, 200));
    window.openImage(picture);
    test::waitUntil([&] { return window.canvas()->document.base.size() == picture.size(); });

    const EditorWalkResult walk = runEditorWalk(window, 20261017);
    EXPECT_TRUE(walk.failure.isEmpty()) << walk.failure.toStdString();
    EXPECT_EQ(walk.steps, 70);
    EXPECT_GT(walk.docOps, kEditorWalkAssertedDocOps);
    EXPECT_TRUE(window.isVisible());
    // The undo itself must be harmless however far it goes.
    const EditorWalkReturn back = undoEditorWalk(window, picture.size(), walk.docOps);
    EXPECT_TRUE(back.detail.startsWith(QStringLiteral("docOps=%1 ").arg(walk.docOps)))
        << back.detail.toStdString();
    EXPECT_FALSE(window.canvas()->exportImage().isNull());
    window.close();
}

} // namespace
} // namespace kivrel
