// Plays into the test desktop's PulseAudio null sink and listens on its
// monitor, as a person at the speakers would.

#include "platform/AudioPlayer.h"

#include "MediaFixtures.h"
#include "SinkListener.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

using namespace kivrel::platform;
using namespace kivrel::test;

namespace {

// Ten seconds of video with two sound tracks, 660 and 1000 Hz, on a desktop
// whose sound server is up.
void writeTones(const QString& path)
{
    if (QProcess::execute(QStringLiteral("pactl"), { QStringLiteral("info") }) != 0)
        GTEST_FAIL() << "no PulseAudio server on the test desktop";
    FixtureVideo spec;
    spec.frames = 100;
    spec.toneFrequencies = { 660, 1000 };
    ASSERT_TRUE(writeFixtureVideo(path, spec));
}

} // namespace

TEST(AudioPlayer, PlaysChosenTracksIntoTheSpeakers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tones.mp4"));
    ASSERT_NO_FATAL_FAILURE(writeTones(path));

    auto player = createAudioPlayer();
    EXPECT_FALSE(player->hasAudio());
    ASSERT_TRUE(player->open(path));
    EXPECT_TRUE(player->hasAudio());

    player->play(-3); // from the start
    ASSERT_TRUE(waitForSound(true));
    auto heard = listen(1200);

    EXPECT_GT(loudness(heard), 0.05);
    EXPECT_GT(strength(heard, 660), 0.2);
    EXPECT_GT(strength(heard, 1000), 0.2);

    player->setTracks({ 1 }); // switches while playing
    ASSERT_TRUE(waitForSound(true));
    heard = listen(1200);
    EXPECT_LT(strength(heard, 660), 0.05);
    EXPECT_GT(strength(heard, 1000), 0.5);

    player->pause();
    EXPECT_TRUE(waitForSound(false));
    heard = listen(600);
    EXPECT_LT(loudness(heard), 0.01);

    player->setTracks({ 0 }); // stays paused
    heard = listen(600);
    EXPECT_LT(loudness(heard), 0.01);

    player->setVolume(-1);
    player->play(2);
    heard = listen(800);
    EXPECT_LT(loudness(heard), 0.01);
    player->setVolume(1.7);
    ASSERT_TRUE(waitForSound(true));
    heard = listen(1000);
    EXPECT_GT(strength(heard, 660), 0.5);
    player->pause();

    FixtureVideo mute;
    const QString silent = dir.filePath(QStringLiteral("mute.mp4"));
    ASSERT_TRUE(writeFixtureVideo(silent, mute));
    EXPECT_FALSE(player->open(silent));
    player->play(0); // nothing to play
    EXPECT_TRUE(waitForSound(false));
    EXPECT_LT(loudness(listen(500)), 0.01);
}

// Players made, played and destroyed one after another while their sound
// flows (as the history's preview does from item to item), some switching
// tracks first: each ends its stream and its connection to the sound server
// without disturbing the next, which is heard.
TEST(AudioPlayer, PlayersComeAndGoWhileTheirSoundFlows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tones.mp4"));
    ASSERT_NO_FATAL_FAILURE(writeTones(path));

    for (int i = 0; i < 24; ++i) {
        auto player = createAudioPlayer();
        ASSERT_TRUE(player->open(path));
        player->play(i * 0.3);
        // Ended at different points of its stream's start.
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 4 * 15));
        if (i % 3 == 0)
            player->setTracks({ i % 2 });
    }
    auto player = createAudioPlayer();
    ASSERT_TRUE(player->open(path));
    player->play(0);
    ASSERT_TRUE(waitForSound(true));
    const auto heard = listen(1000);
    EXPECT_GT(strength(heard, 660), 0.2);
    EXPECT_GT(strength(heard, 1000), 0.2);
    player->pause();
    EXPECT_TRUE(waitForSound(false));
}
