// Audio of the SDL backend on SDL's dummy output (plays in real time into nothing), and without
// any output at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/testing.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"
#include "tests/support/ogg_write.hpp"

namespace {

using namespace platform;

// The test sound, 0.25 s long. (Looked up when used: the environment is set during start-up.)
std::string Beep() {
    return sdl_test::Fixture("beep.ogg");
}

// Waits (up to a generous limit) until a channel has stopped playing; true when it did.
bool EndsWithin(int channel, int limit_ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (ChannelPlaying(channel)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SdlAudio : public ::testing::Test {
  protected:
    void Start(const char* driver) {
        sdl_test::UseTestDrivers(driver);
        Shutdown();
        ASSERT_TRUE(Init());
    }
    void SetUp() override { Start("dummy"); }
    void TearDown() override { Shutdown(); }
};

TEST_F(SdlAudio, ACuedChannelWaitsForItsResumeThenPlaysToItsEnd) {
    SetAudioDriver("directsound");
    ASSERT_TRUE(sdl::AudioOutputOpen());
    const int sound = LoadSound(Beep(), false);
    ASSERT_NE(sound, 0);
    EXPECT_NEAR(SoundLength(sound), 250, 5);
    const int channel = CueSound(sound);
    ASSERT_NE(channel, 0);
    SetChannelVolume(channel, 0.3f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(ChannelPlaying(channel));  // cued: counts as playing, and has not run out
    ResumeChannel(channel);
    EXPECT_TRUE(ChannelPlaying(channel));
    EXPECT_TRUE(EndsWithin(channel, 5000));
}

TEST_F(SdlAudio, StoppingEndsAChannelAtOnceCuedOrPlaying) {
    const int sound = LoadSound(Beep(), false);
    const int cued = CueSound(sound);
    const int playing = PlaySound(sound);
    StopChannel(cued);
    StopChannel(playing);
    EXPECT_FALSE(ChannelPlaying(cued));
    EXPECT_FALSE(ChannelPlaying(playing));
    ResumeChannel(cued);  // a stopped channel stays stopped
    EXPECT_FALSE(ChannelPlaying(cued));
}

TEST_F(SdlAudio, AnOldChannelHandleNeverControlsTheNextSoundOnItsMixerChannel) {
    const int sound = LoadSound(Beep(), false);
    const int first = PlaySound(sound);
    StopChannel(first);
    const int second = PlaySound(sound);  // reuses the freed mixer channel
    ASSERT_NE(second, first);
    StopChannel(first);
    SetChannelVolume(first, 0.0f);
    EXPECT_FALSE(ChannelPlaying(first));
    EXPECT_TRUE(ChannelPlaying(second));
}

TEST_F(SdlAudio, ALoopingSoundPlaysOnPastItsLength) {
    const int sound = LoadSound(Beep(), true);
    const int channel = PlaySound(sound);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(ChannelPlaying(channel));
    StopChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
}

TEST_F(SdlAudio, LoopingSoundsPlayTogetherAndStopApart) {
    const int first = LoadSound(Beep(), true);
    const int second = LoadSound(Beep(), true);
    const int a = PlaySound(first);
    const int b = CueSound(second);  // the stream is taken: an ordinary channel
    ResumeChannel(b);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(ChannelPlaying(a));
    EXPECT_TRUE(ChannelPlaying(b));
    StopChannel(a);
    EXPECT_FALSE(ChannelPlaying(a));
    EXPECT_TRUE(ChannelPlaying(b));
    const int c = PlaySound(first);  // takes the stream again
    ASSERT_NE(c, a);
    StopChannel(a);  // an old handle of the stream controls nothing now
    EXPECT_TRUE(ChannelPlaying(c));
    StopChannel(b);
    StopChannel(c);
    EXPECT_FALSE(ChannelPlaying(c));
}

TEST_F(SdlAudio, ChannelsGrowWhenAllAreBusy) {
    const int sound = LoadSound(Beep(), true);
    std::vector<int> channels;
    for (int i = 0; i < 40; ++i)
        channels.push_back(i % 2 ? CueSound(sound) : PlaySound(sound));
    for (size_t i = 0; i < channels.size(); ++i) {
        ASSERT_NE(channels[i], 0) << i;
        EXPECT_TRUE(ChannelPlaying(channels[i])) << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(channels[i], channels[j]);
    }
}

TEST_F(SdlAudio, FreeingASoundEndsItsChannels) {
    const int sound = LoadSound(Beep(), true);
    const int cued = CueSound(sound);
    const int playing = PlaySound(sound);
    FreeSound(sound);
    EXPECT_FALSE(ChannelPlaying(cued));
    EXPECT_FALSE(ChannelPlaying(playing));
    EXPECT_EQ(CueSound(sound), 0);
    EXPECT_EQ(SoundLength(sound), 0);
}

TEST_F(SdlAudio, MissingOrBrokenSoundsGiveNoSoundAndOneMessageNamingTheFile) {
    const std::string broken = sdl_test::Fixture("not-a-sound.ogg");
    for (const char* driver : {"dummy", "no-such-output"}) {
        Start(driver);
        SetAudioDriver("directsound");  // a missing output is noted once, here
        std::vector<std::string> printed;
        RecordPrintedLines(&printed);
        for (const std::string& path : {std::string("media\\sounds\\missing.ogg"), broken}) {
            const size_t before = printed.size();
            EXPECT_EQ(LoadSound(path, false), 0) << driver << " " << path;
            ASSERT_EQ(printed.size(), before + 1) << driver << " " << path;
            EXPECT_NE(printed.back().find(path), std::string::npos);
        }
        RecordPrintedLines(nullptr);
    }
}

TEST_F(SdlAudio, WithoutAnOutputTheGameRunsOnSilently) {
    Start("no-such-output");
    SetAudioDriver("freeaudio");
    EXPECT_FALSE(sdl::AudioOutputOpen());
    const int sound = LoadSound(Beep(), false);
    ASSERT_NE(sound, 0);  // still loads, with its length
    EXPECT_NEAR(SoundLength(sound), 250, 5);
    EXPECT_EQ(CueSound(sound), 0);
    EXPECT_EQ(PlaySound(sound), 0);
    SetChannelVolume(0, 1.0f);
    ResumeChannel(0);
    StopChannel(0);
    EXPECT_FALSE(ChannelPlaying(0));
    FreeSound(sound);
}

TEST_F(SdlAudio, AnOutputThatCannotOpenLeavesTheAudioSystemUpUntilShutdown) {
    // SDL's file output, into a folder that does not exist: the audio system starts, the output
    // does not open. Stopping the audio system then would hold up the start (it waits for its
    // device-watch thread); it stays up, silent, until Shutdown.
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-glimmerfen-folder/out.raw", 1);
    Start("disk");
    SetAudioDriver("freeaudio");
    EXPECT_FALSE(sdl::AudioOutputOpen());
    EXPECT_TRUE(sdl::AudioSystemUp());
    EXPECT_EQ(PlaySound(LoadSound(Beep(), false)), 0);
    Shutdown();
    EXPECT_FALSE(sdl::AudioSystemUp());
    unsetenv("SDL_DISKAUDIOFILE");
}

// Loads `path` (as music when `looping`) on the dummy output in a child process, so that its peak
// memory is the load's alone, and prints how much that grew. True when `check` passes (given the
// sound and the lines printed) and the peak grew by less than 100 MB.
template <typename Check>
bool LoadsInLittleMemory(const std::string& path, bool looping, Check check) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        sdl_test::UseTestDrivers("dummy");
        bool ok = Init();
        SetAudioDriver("directsound");
        ok = ok && sdl::AudioOutputOpen();
        std::vector<std::string> printed;
        RecordPrintedLines(&printed);
        const long before = sdl_test::PeakKiB();
        ok = check(LoadSound(path, looping), printed) && ok;
        const long grown = sdl_test::PeakKiB() - before;
        std::fprintf(stderr, "%s%s: peak memory grew by %ld KiB, file of %ju bytes\n", path.c_str(),
                     looping ? " as music" : "", grown,
                     static_cast<uintmax_t>(std::filesystem::file_size(path)));
        Shutdown();
        _exit(ok && grown < 100 * 1024 ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Twenty minutes of silence in 80 KB, whose last page claims 2 s: it passes the length check made
// from the pages. As an effect it is refused with its one line once decoding passes the cap, and
// memory stays near where it was (decoded whole, it would take about 400 MB); as music it
// streams, at the length its pages claim.
TEST(SdlAudioLyingFile, AnEffectLongerThanItsPagesSayIsRefusedAndMusicStreams) {
    const std::string path = sdl_test::WriteTempFile(
        "lying", "ogg",
        test_support::OggSilence({.frames = 20 * 60 * 8000, .claimed_frames = 2 * 8000}));
    EXPECT_TRUE(LoadsInLittleMemory(path, false, [&](int sound, const auto& printed) {
        return sound == 0 &&
               printed == std::vector<std::string>{"Cannot load sound: " + path +
                                                   " lasts over 60 s, longer than the 60 s a sound "
                                                   "effect may last"};
    }));
    EXPECT_TRUE(LoadsInLittleMemory(path, true, [](int sound, const auto& printed) {
        const int channel = PlaySound(sound);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return sound != 0 && printed.empty() && SoundLength(sound) == 2000 &&
               ChannelPlaying(channel);
    }));
    std::filesystem::remove(path);
}

// Small files that cost memory out of all proportion if decoded: 59 samples declared at 1 Hz
// (converted to the mixer's rate in one go, about 200 MB), and chains of short links (each link's
// headers kept: 8 MB of 3000 links took about 250 MB, and 3.9 MB of 1500 links, under the size
// bound, about 120 MB). Each is refused with one line before it is decoded.
TEST(SdlAudioCostlyFile, AnEffectThatWouldCostMuchMemoryIsRefusedBeforeItIsDecoded) {
    using test_support::OggChain;
    using test_support::OggSilence;
    const struct {
        const char* stem;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"one_hertz", OggSilence({.frames = 59, .declared_rate = 1}), "plays at 1 Hz"},
        {"links_3000", OggChain(OggSilence({.frames = 59}), 3000), "is 7826 KB"},
        {"links_1500", OggChain(OggSilence({.frames = 59}), 1500), "chains more than one"},
    };
    for (const auto& c : cases) {
        const std::string path = sdl_test::WriteTempFile(c.stem, "ogg", c.bytes);
        EXPECT_TRUE(LoadsInLittleMemory(path, false, [&](int sound, const auto& printed) {
            return sound == 0 && printed.size() == 1 &&
                   printed[0].starts_with("Cannot load sound: " + path + " " + c.why);
        })) << c.stem;
        std::filesystem::remove(path);
    }
}

// A file of headers alone decodes to no samples: a silent effect, which cues and plays.
TEST_F(SdlAudio, AnEffectOfNoSamplesLoadsSilentAndPlays) {
    const std::string path =
        sdl_test::WriteTempFile("headers", "ogg", test_support::OggSilence({.no_audio = true}));
    const int sound = LoadSound(path, false);
    ASSERT_NE(sound, 0);
    EXPECT_EQ(SoundLength(sound), 0);
    const int channel = CueSound(sound);
    ASSERT_NE(channel, 0);
    ResumeChannel(channel);
    EXPECT_TRUE(EndsWithin(channel, 5000));
    FreeSound(sound);
    std::filesystem::remove(path);
}

TEST_F(SdlAudio, TheDriverIsChosenOnce) {
    SetAudioDriver("directsound");
    ASSERT_TRUE(sdl::AudioOutputOpen());
    sdl_test::UseTestDrivers("no-such-output");
    SetAudioDriver("freeaudio");  // ignored: the output is already chosen
    EXPECT_TRUE(sdl::AudioOutputOpen());
    EXPECT_NE(PlaySound(LoadSound(Beep(), false)), 0);
}

}  // namespace
