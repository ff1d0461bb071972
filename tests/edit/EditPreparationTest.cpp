// The image editor gets the generated backgrounds ready only once its user
// heads for them: opening it starts no GL work (which keeps the processor
// busy for seconds on a software rasteriser and holds up an end that comes
// meanwhile); the pointer over the background rail button starts it. A
// process of its own: whether GL was touched is asked of the whole process.

#include "EditWindowTestSupport.h"

#include "config/SettingsStore.h"
#include "edit/ColorBg.h"
#include "support/XTestInput.h"

#include <gtest/gtest.h>

using kivrel::ui::EditWindow;

namespace kivrel::test {

TEST(EditorBackgroundPreparation, StartsWhenThePointerComesToTheBackgroundRail)
{
    XTestInput input;
    ASSERT_TRUE(input.isValid());
    input.moveTo(QPoint(5, 5));
    EditWindow window { SettingsConfig {} };
    window.openImage(testPicture(640, 400));
    window.move(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The annotate page, the picture drawn, the pointer elsewhere.
    pumpEvents(800);
    EXPECT_FALSE(ColorBg::ProbeHasRun());

    const auto* rail
        = window.findChild<QWidget*>(QStringLiteral("editRail%1").arg(int(EditWindow::Background)));
    ASSERT_TRUE(rail);
    input.moveTo(rail->mapToGlobal(rail->rect().center()));
    EXPECT_TRUE(waitUntil([] { return ColorBg::ProbeHasRun(); }));
    // Ten steps below normal priority on a busy machine: see the preparation's own tests.
    ColorBg::StopPreparation();
    EXPECT_TRUE(ColorBg::WaitForPreparation(3 * kHangGuardMs));
    input.moveTo(QPoint(5, 5));
}

} // namespace kivrel::test
