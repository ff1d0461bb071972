// The step editor in every interface language: a small real guide (two
// pictures, a note and a tip) opened from disk, its list, tool cards, text
// panel (open and folded) and note card checked by the clipped-text scan on
// a picture step and on note steps.

#include "config/AppInfo.h"
#include "config/SettingsConfig.h"
#include "steps/StepDocStore.h"
#include "steps/editor/StepEditorWindow.h"
#include "support/ClippedTexts.h"
#include "support/InLanguage.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kivrel::test {
namespace {

steps::Step step(const QString& image, const QString& title, steps::Callout callout = steps::Callout::Plain)
{
    steps::Step s;
    s.id = steps::newStepId();
    s.image = image;
    s.title = title;
    s.callout = callout;
    s.click = image.isEmpty() ? QPointF(-1, -1) : QPointF(200, 120);
    return s;
}

QString writeGuide(const QString& dir)
{
    steps::StepDocument doc;
    doc.title = QStringLiteral("Kivrel");
    doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    doc.steps = { step(QStringLiteral("step-001.png"), QStringLiteral("Open the settings")),
        step(QStringLiteral("step-002.png"), QStringLiteral("Click Save")),
        step(QString(), QStringLiteral("Check the result"), steps::Callout::Tip),
        step(QString(), QString()) };
    EXPECT_TRUE(steps::StepDocStore::save(doc, dir));
    for (const QString& name : { QStringLiteral("step-001.png"), QStringLiteral("step-002.png") }) {
        QImage picture(640, 400, QImage::Format_ARGB32);
        picture.fill(QColor(0x40, 0x80, 0xC0));
        EXPECT_TRUE(steps::StepDocStore::writeImage(dir, name, picture));
    }
    return dir;
}

TEST(StepEditorTexts, WindowFitsItsTextsInEveryLanguage)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString dir = writeGuide(root.filePath(QStringLiteral("guide")));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString& code : interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        ui::StepEditorWindow window { SettingsConfig() };
        window.move(screen.topLeft() + QPoint(20, 20));
        window.resize(std::min(1280, screen.width() - 40), std::min(800, screen.height() - 40));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kHangGuardMs));
        ASSERT_TRUE(window.openDocument(dir, nullptr));
        const struct {
            int index;
            const char* name;
        } looks[] = { { 0, "picture" }, { 2, "tip" }, { 3, "note" } };
        for (const auto& look : looks) {
            SCOPED_TRACE(look.name);
            window.selectStep(look.index);
            ASSERT_TRUE(waitUntil([&] { return !window.isImagePending(); }));
            pumpEvents(60);
            EXPECT_TRUE(textsFit(&window));
            EXPECT_TRUE(window.grab().save(
                languageShotPath(code + QStringLiteral("-step-editor-") + QLatin1String(look.name))));
        }
        // The text panel folded to its header.
        window.setTextPanelOpen(false);
        pumpEvents(60);
        EXPECT_TRUE(textsFit(&window)) << "text panel closed";
        window.setTextPanelOpen(true);
        window.close();
        pumpEvents(30);
    }
}

} // namespace
} // namespace kivrel::test
