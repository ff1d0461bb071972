// The image editor in every interface language: the top bar, the tool rail
// and each section's side panel show their texts whole (the clipped-text
// scan), at the panel's default width.
#include "EditWindowTestSupport.h"

#include "support/ClippedTexts.h"
#include "support/InLanguage.h"
#include "support/XTestInput.h"

using kivrel::test::InLanguage;
using kivrel::test::saveShot;
using kivrel::test::textsFit;
using kivrel::ui::EditWindow;

namespace {

class EditWindowTextsTest : public kivrel::test::EditWindowTest { };

} // namespace

TEST_F(EditWindowTextsTest, EverySectionFitsItsTextsInEveryLanguage)
{
    const EditWindow::Section sections[]
        = { EditWindow::Annotate, EditWindow::Crop, EditWindow::Background, EditWindow::Stitch };
    for (const QString& code : kivrel::test::interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        ASSERT_NO_FATAL_FAILURE(makeWindow());
        editor->openImage(kivrel::test::testPicture(640, 400));
        for (const EditWindow::Section section : sections) {
            SCOPED_TRACE(int(section));
            editor->setSection(section);
            kivrel::test::pumpEvents(60);
            EXPECT_TRUE(textsFit(editor.get()));
        }
        saveShot(*editor, code + QStringLiteral("-texts"));
        editor.reset();
    }
}
