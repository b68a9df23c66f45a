// Sound effects and music on the recorded audio of the headless backend.
#include "game/sound/sound.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/core/settings.hpp"
#include "game_test_support.hpp"
#include "platform/platform.hpp"

namespace {

namespace hl = platform::headless;
using Event = hl::AudioEvent;

// Fixture for the effect and music tests. Each test starts with the platform initialised, two
// decoded beeps of different lengths and a timer made with 60, which the frame-paced tests wait on
// between calls.
class Sound : public game_test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(platform::Init());
        shortbeep_ = platform::LoadSound(game_test::Fixture("beep_short.ogg").string(), false);
        longbeep_ = platform::LoadSound(game_test::Fixture("beep_long.ogg").string(), false);
        // A handle of 0 is what the tests below treat as "no sound": make(0, ...) must play
        // nothing. So both fixtures have to load for the other tests to mean anything.
        ASSERT_NE(shortbeep_, 0);
        ASSERT_NE(longbeep_, 0);
        timer_ = platform::CreateTimer(60);
    }

    // Events of one kind in the log, optionally only those of one sound.
    static std::vector<Event> Events(Event::Kind kind, int sound = 0) {
        // Sound 0 acts as a wildcard here, so Events(kind) returns every event of that kind. A
        // loaded sound is never filtered by 0, since both handles were checked to be nonzero.
        std::vector<Event> out;
        for (const Event& e : hl::AudioLog())
            if (e.kind == kind && (sound == 0 || e.sound == sound)) out.push_back(e);
        return out;
    }

    void MusicFile(int n) {
        // copy_file with default options fails if the target exists, so each track number can be
        // made once per test. The copy is the long beep, under the name handlemusic looks for as
        // track n.
        std::filesystem::create_directories("media/sounds");
        std::filesystem::copy_file(game_test::Fixture("beep_long.ogg"),
                                   "media/sounds/music" + std::to_string(n) + ".ogg");
    }

    int shortbeep_ = 0, longbeep_ = 0, timer_ = 0;
};

TEST_F(Sound, ModeZeroStartsOnlyWhenTheSoundHasFinished) {
    const int length = platform::SoundLength(shortbeep_);
    // make is called every frame in mode 0. It may only cue a new copy once the previous one has
    // ended. So at least three cues in 60 frames needs the short beep to last well under a third
    // of the run.
    for (int frame = 0; frame < 60; ++frame) {
        game::typ_sound::make(shortbeep_, 0);
        platform::WaitTimer(timer_);
    }
    const auto cues = Events(Event::kCue, shortbeep_);
    ASSERT_GE(cues.size(), 3u);
    for (size_t i = 1; i < cues.size(); ++i) {
        // The gap between cues is at least the sound's length, less one unit of slack, and under
        // length plus 20. That means it restarted within about a frame of ending.
        EXPECT_GE(cues[i].time - cues[i - 1].time, length - 1);
        EXPECT_LT(cues[i].time - cues[i - 1].time, length + 20);  // restarted in the next frame
    }
    EXPECT_TRUE(Events(Event::kStop).empty());
}

TEST_F(Sound, ModeOneStopsEveryCopyAndStartsAgain) {
    // Two long copies and one short copy overlap in mode 2. Mode 1 then stops both long ones,
    // leaving the short one alone, and cues a third long copy. The list keeps only the short beep
    // and the new long copy, so stopped entries are dropped: count 2.
    game::typ_sound::make(longbeep_, 2);
    game::typ_sound::make(longbeep_, 2);
    game::typ_sound::make(shortbeep_, 2);
    game::typ_sound::make(longbeep_, 1);
    EXPECT_EQ(Events(Event::kStop, longbeep_).size(), 2u);
    EXPECT_TRUE(Events(Event::kStop, shortbeep_).empty());
    const auto cues = Events(Event::kCue, longbeep_);
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_TRUE(platform::ChannelPlaying(cues[2].channel));
    EXPECT_FALSE(platform::ChannelPlaying(cues[0].channel));
    EXPECT_EQ(game::typ_sound::list.Count(), 2u);
}

TEST_F(Sound, ModeTwoOverlapsCopies) {
    game::typ_sound::make(longbeep_, 2);
    game::typ_sound::make(longbeep_, 2);
    const auto cues = Events(Event::kCue, longbeep_);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_TRUE(platform::ChannelPlaying(cues[0].channel));
    EXPECT_TRUE(platform::ChannelPlaying(cues[1].channel));
}

// The log order cue, volume, resume shows the channel is given its volume before it is heard.
// volume_sound 3 becomes 0.3, a tenth of the setting.
TEST_F(Sound, TheVolumeIsSetBeforeTheEffectStarts) {
    game::volume_sound = 3;
    game::typ_sound::make(longbeep_, 1);
    const auto& log = hl::AudioLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, Event::kCue);
    EXPECT_EQ(log[1].kind, Event::kVolume);
    EXPECT_FLOAT_EQ(log[1].volume, 0.3f);
    EXPECT_EQ(log[2].kind, Event::kResume);
    game::volume_sound = 10;
    EXPECT_FLOAT_EQ(hl::ChannelVolume(log[0].channel), 0.3f);  // a playing effect keeps its volume
}

// Neither a missing sound nor an effect volume of 0 cues anything or adds an entry to the list.
TEST_F(Sound, NothingStartsWithoutASoundOrAtEffectVolumeZero) {
    game::typ_sound::make(0, 1);
    game::volume_sound = 0;
    game::typ_sound::make(longbeep_, 2);
    EXPECT_TRUE(hl::AudioLog().empty());
    EXPECT_TRUE(game::typ_sound::list.Empty());
}

TEST_F(Sound, MusicSwitchesTracksAndSetsItsVolume) {
    MusicFile(5);
    MusicFile(6);
    game::volume_music = 8;
    // The channel volume is volume_music / 10 times the factor: 8 / 10 × 0.5 = 0.4 here, and 0.8
    // with factor 1.0 below.
    game::handlemusic(5, 0.5f);
    auto cues = Events(Event::kCue);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].path, "media\\sounds\\music5.ogg");
    EXPECT_FLOAT_EQ(hl::ChannelVolume(game::musicchannel), 0.4f);
    EXPECT_EQ(Events(Event::kResume).size(), 1u);
    EXPECT_EQ(hl::AudioLog()[1].kind, Event::kVolume);  // before the resume

    // The same track number with a new factor only changes the volume; the cue count stays at 1.
    game::handlemusic(5, 1.0f);
    EXPECT_EQ(Events(Event::kCue).size(), 1u);  // not restarted
    EXPECT_FLOAT_EQ(hl::ChannelVolume(game::musicchannel), 0.8f);

    const int first_channel = game::musicchannel, first_track = game::musictrack;
    game::handlemusic(6, 1.0f);
    EXPECT_FALSE(platform::ChannelPlaying(first_channel));
    EXPECT_EQ(platform::SoundLength(first_track), 0);  // the old track was freed
    EXPECT_EQ(game::musicnumber, 6);

    // stopmusic resets musicnumber to -1 and the channel to 0. So asking for track 6 again starts
    // a fresh copy: the third cue, after those of tracks 5 and 6.
    game::stopmusic();
    EXPECT_EQ(game::musicnumber, -1);
    EXPECT_EQ(game::musicchannel, 0);
    game::handlemusic(6, 1.0f);  // the same track starts again from its beginning
    cues = Events(Event::kCue);
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_EQ(cues[2].path, "media\\sounds\\music6.ogg");
    EXPECT_TRUE(platform::ChannelPlaying(game::musicchannel));

    game::volume_music = 0;
    game::handlemusic(6, 1.0f);
    EXPECT_TRUE(platform::ChannelPlaying(game::musicchannel));  // plays on at volume 0
    EXPECT_FLOAT_EQ(hl::ChannelVolume(game::musicchannel), 0.0f);
}

TEST_F(Sound, StopMusicForgetsEffectsWithoutStoppingThem) {
    // stopmusic empties the effect list without stopping its channels. So the second mode-0 call
    // no longer sees the first copy and cues another while the first still plays.
    game::typ_sound::make(longbeep_, 0);
    game::stopmusic();
    EXPECT_TRUE(game::typ_sound::list.Empty());
    game::typ_sound::make(longbeep_, 0);  // the earlier copy is still audible
    const auto cues = Events(Event::kCue, longbeep_);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_TRUE(platform::ChannelPlaying(cues[0].channel));
}

TEST_F(Sound, AMissingMusicFilePlaysNothingAndSaysSoOnce) {
    // musicnumber still becomes 4 though the file is missing. Across three calls only one line
    // naming the file is printed, and nothing reaches the audio log.
    for (int frame = 0; frame < 3; ++frame)
        game::handlemusic(4, 1.0f);
    EXPECT_TRUE(hl::AudioLog().empty());
    EXPECT_EQ(game::musicnumber, 4);
    EXPECT_EQ(game_test::PrintedLinesContaining("music4.ogg"), 1);
}

TEST_F(Sound, WithoutAnAudioDeviceTheGameRunsSilently) {
    MusicFile(0);
    hl::SetAudioDeviceAvailable(false);
    // frame % 3 passes modes 0, 1 and 2 in turn. Without a device none of them logs an event, and
    // the list holds at most one entry afterwards.
    for (int frame = 0; frame < 3; ++frame) {
        game::typ_sound::make(longbeep_, frame % 3);
        game::handlemusic(0, 1.0f);
    }
    game::stopmusic();
    EXPECT_TRUE(hl::AudioLog().empty());
    EXPECT_LE(game::typ_sound::list.Count(), 1u);
}

}  // namespace
