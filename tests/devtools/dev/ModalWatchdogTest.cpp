#include "devtools/dev/ModalWatchdog.h"

#include "platform/linux/QtFileDialogs.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace kivrel;
using kivrel::test::waitUntil;

namespace {

class ModalWatchdogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
        ASSERT_TRUE(folder.isValid());
    }
    QString png(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QTemporaryDir folder;
};

QSize desktopSize()
{
    QRect desktop;
    for (const QScreen* screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    return desktop.size();
}

} // namespace

TEST_F(ModalWatchdogTest, FindsTheFileDialogPhotographsItAndCancelsIt)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    ASSERT_TRUE(waitUntil([&] { return owner.windowHandle() && owner.windowHandle()->isExposed(); }));

    platform::QtFileDialogs dialogs;
    bool answered = false;
    QList<QString> answer { QStringLiteral("untouched") };
    platform::FileDialogRequest request;
    request.mode = platform::FileDialogRequest::SaveFile;
    request.fileName = QStringLiteral("picture.png");
    request.directory = folder.path();
    dialogs.showPanel(owner.windowHandle(), request, [&](const QList<QString>& paths) {
        answered = true;
        answer = paths;
    });
    ASSERT_TRUE(waitUntil([] {
        QWidget* panel = dev::findSavePanel();
        return panel && panel->isVisible();
    }));

    QObject context;
    dev::ModalWatchdogResult result;
    bool upDuringCallback = false;
    dev::startModalWatchdog(
        &context, 0, png("dialog.png"),
        [&] {
            upDuringCallback = dev::findSavePanel() && dev::findSavePanel()->isVisible();
            return true;
        },
        &result);
    ASSERT_TRUE(waitUntil([&] { return result.done.load(std::memory_order_acquire); }));
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(upDuringCallback);
    EXPECT_TRUE(result.callbackResult);
    EXPECT_FALSE(result.rect.isEmpty());
    EXPECT_TRUE(QRectF(QRect(QPoint(), desktopSize())).intersects(result.rect));
    QImage picture(png("dialog.png"));
    EXPECT_EQ(picture.size(), desktopSize());

    // The dismissal was queued: the dialog answers as for a cancel.
    ASSERT_TRUE(waitUntil([&] { return answered; }));
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(dev::findSavePanel(), nullptr);
    EXPECT_FALSE(dev::savePanelInfo(nullptr, nullptr));
}

TEST_F(ModalWatchdogTest, WithoutADialogOnlyThePictureIsTaken)
{
    QObject context;
    dev::ModalWatchdogResult result;
    result.rect = QRectF(1, 2, 3, 4);
    result.level = 9;
    dev::startModalWatchdog(&context, 20, png("none.png"), nullptr, &result);
    EXPECT_FALSE(result.done.load());
    ASSERT_TRUE(waitUntil([&] { return result.done.load(std::memory_order_acquire); }));
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.rect, QRectF(1, 2, 3, 4));
    EXPECT_EQ(result.level, 9);
    EXPECT_FALSE(result.callbackResult);
    EXPECT_FALSE(QImage(png("none.png")).isNull());
    // An unwritable path writes nothing and still ends.
    dev::ModalWatchdogResult second;
    dev::startModalWatchdog(&context, 0, png("missing/sub/none.png"), nullptr, &second);
    ASSERT_TRUE(waitUntil([&] { return second.done.load(std::memory_order_acquire); }));
    EXPECT_FALSE(QFile::exists(png("missing/sub/none.png")));
}

TEST_F(ModalWatchdogTest, ACallerThatGaveUpIsLeftAlone)
{
    auto gaveUp = std::make_unique<QObject>();
    auto abandoned = std::make_unique<dev::ModalWatchdogResult>();
    bool called = false;
    dev::startModalWatchdog(
        gaveUp.get(), 30, png("late.png"), [&] { return called = true; }, abandoned.get());
    gaveUp.reset();
    abandoned.reset(); // what a returned caller's record would be

    // One started later with the same delay ends after the first would have.
    QObject context;
    dev::ModalWatchdogResult result;
    dev::startModalWatchdog(&context, 30, png("later.png"), nullptr, &result);
    ASSERT_TRUE(waitUntil([&] { return result.done.load(std::memory_order_acquire); }));
    test::pumpEvents(20);
    EXPECT_FALSE(called);
    EXPECT_FALSE(QFile::exists(png("late.png")));
    EXPECT_TRUE(QFile::exists(png("later.png")));
}
