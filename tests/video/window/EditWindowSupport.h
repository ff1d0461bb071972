#pragma once
// What the editing tests of the video editor window share: the window on
// the test desktop, a clock for the undo merging that the test moves, and
// small recordings with chosen sound tracks.
#include "video/window/VideoEditWindow.h"

#include "EditorFixture.h"
#include "MediaFixtures.h"
#include "config/AppInfo.h"
#include "support/TestEnv.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {

class EditWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(editorFixture(&fixture, &error)) << error.toStdString();
        ASSERT_TRUE(dir.isValid());
        appSettings().clear();
    }

    // A shown window whose undo merging follows `clockMs`.
    std::unique_ptr<ui::VideoEditWindow> makeWindow()
    {
        auto window = std::make_unique<ui::VideoEditWindow>(SettingsConfig {});
        window->setUndoClock([this] { return clockMs; });
        window->show();
        return window;
    }

    // The fixture package (12.3 s, system sound and microphone, clicks).
    std::unique_ptr<ui::VideoEditWindow> openFixture()
    {
        auto window = makeWindow();
        QString error;
        EXPECT_TRUE(window->openKivrel(fixture.package, &error)) << error.toStdString();
        return window;
    }

    // A small recording of `seconds` with one audio track per tone, made
    // once per test.
    QString smallVideo(const QString& name, int seconds, const QList<double>& tones)
    {
        const QString path = dir.filePath(name);
        FixtureVideo spec;
        spec.frames = seconds * 10;
        spec.toneFrequencies = tones;
        QString error;
        EXPECT_TRUE(writeFixtureVideo(path, spec, &error)) << error.toStdString();
        return path;
    }

    EditorFixture fixture;
    QTemporaryDir dir;
    qint64 clockMs = 0;
};

} // namespace kivrel::test
