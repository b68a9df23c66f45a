// Audio of the SDL backend on SDL's dummy output (plays in real time into nothing), and without
// any output at all.
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/testing.hpp"
#include "tests/platform_sdl/sdl_test_env.hpp"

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

// An OGG Vorbis file of `seconds` of silence (mono, 8000 Hz: quick to encode, and small) whose
// last page claims it ends after `claimed` seconds: that page's granule position is rewritten and
// its checksum redone, so readers take the claim.
std::vector<unsigned char> LyingSilence(int seconds, int claimed) {
    constexpr int kRate = 8000;
    vorbis_info info;
    vorbis_info_init(&info);
    EXPECT_EQ(vorbis_encode_init_vbr(&info, 1, kRate, 0.0f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet headers[3];
    vorbis_analysis_headerout(&dsp, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers)
        ogg_stream_packetin(&stream, &header);
    std::vector<unsigned char> file;
    ogg_page page;
    bool ended = false;
    auto put = [&](ogg_page& p) {
        if (ogg_page_eos(&p)) {
            const ogg_int64_t granule = static_cast<ogg_int64_t>(claimed) * kRate;
            for (int i = 0; i < 8; ++i)
                p.header[6 + i] = static_cast<unsigned char>(granule >> (8 * i));
            ogg_page_checksum_set(&p);
            ended = true;
        }
        file.insert(file.end(), p.header, p.header + p.header_len);
        file.insert(file.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&stream, &page))
        put(page);
    long left = static_cast<long>(seconds) * kRate;
    while (!ended) {
        const int n = static_cast<int>(std::min(left, 4096L));
        if (n > 0) std::memset(vorbis_analysis_buffer(&dsp, n)[0], 0, sizeof(float) * n);
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end
        left -= n;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    put(page);
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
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

// Twenty minutes of silence in 80 KB, whose last page claims 2 s: it passes the length check made
// from the pages. As an effect it is refused with its one line once decoding passes the cap, and
// memory stays near where it was (decoded whole, it would take about 400 MB); as music it
// streams, at the length its pages claim.
TEST(SdlAudioLyingFile, AnEffectLongerThanItsPagesSayIsRefusedAndMusicStreams) {
    const std::vector<unsigned char> bytes = LyingSilence(20 * 60, 2);
    const std::string path = sdl_test::WriteTempFile("lying", "ogg", bytes);
    for (const bool looping : {false, true}) {
        // In a child process, so that its peak memory is the load's alone.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sdl_test::UseTestDrivers("dummy");
            bool ok = Init();
            SetAudioDriver("directsound");
            ok = ok && sdl::AudioOutputOpen();
            std::vector<std::string> printed;
            RecordPrintedLines(&printed);
            const long before = sdl_test::PeakKiB();
            const int sound = LoadSound(path, looping);
            if (looping) {
                const int channel = PlaySound(sound);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                ok = ok && sound != 0 && printed.empty() && SoundLength(sound) == 2000 &&
                     ChannelPlaying(channel);
            } else {
                ok = ok && sound == 0 && printed.size() == 1 &&
                     printed[0] == "Cannot load sound: " + path +
                                       " lasts over 60 s, longer than the 60 s a sound effect "
                                       "may last";
            }
            const long grown = sdl_test::PeakKiB() - before;
            std::fprintf(stderr, "%s: peak memory grew by %ld KiB, file of %zu bytes\n",
                         looping ? "music" : "effect", grown, bytes.size());
            Shutdown();
            _exit(ok && grown < 100 * 1024 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "looping " << looping;
    }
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
