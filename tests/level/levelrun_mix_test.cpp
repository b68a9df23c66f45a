// levelrun --mix: the mixer's sums, volumes, stops and loops on a few samples, the channels the
// audio log's sounds take, the WAV file, and a mixed run of a tiny level.
#include "tools/levelrun/mix.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/level_fixture.hpp"
#include "tools/levelrun/levelrun.hpp"

namespace {

namespace fs = std::filesystem;
namespace mix = levelrun::mix;
using Event = platform::headless::AudioEvent;

// A clip whose left and right samples are the same.
mix::Clip Both(const std::vector<int16_t>& mono) {
    mix::Clip c;
    for (int16_t s : mono)
        c.samples.insert(c.samples.end(), {s, s});
    return c;
}

// The left side of a mix.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> left;
    for (size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

mix::Voice VoiceOf(const mix::Clip& clip, int64_t start, int channel = 0, int volume = 128) {
    mix::Voice v;
    v.clip = &clip;
    v.start = start;
    v.channel = channel;
    v.volumes = {{start, volume}};
    return v;
}

TEST(Mix, AddsWithSaturationAfterEachVoiceMusicFirstThenChannelsByNumber) {
    const mix::Clip loud = Both({30000, -30000, 20000});
    const mix::Clip soft = Both({-30000, 30000, 100});
    mix::Voice music = VoiceOf(loud, 0);
    music.music = true;
    music.loop = true;
    // Given last but mixed second: channel 0, then channel 1 takes back what channel 0 added.
    const std::vector<mix::Voice> voices = {VoiceOf(soft, 0, 1), music, VoiceOf(loud, 0, 0)};
    EXPECT_EQ(Left(mix::Mix(voices, 3)),
              (std::vector<int16_t>{32767 - 30000, -32768 + 30000, 32767}));
    // Without the third voice the sums stop at the ends of 16 bits.
    EXPECT_EQ(Left(mix::Mix({music, VoiceOf(loud, 0, 0)}, 3)),
              (std::vector<int16_t>{32767, -32768, 32767}));
    // Unsaturated, the same sums reach 60000.
    EXPECT_EQ(mix::UnclippedPeak({music, VoiceOf(loud, 0, 0)}, 3), 60000);
    EXPECT_EQ(mix::UnclippedPeak(voices, 3), 40100);
}

TEST(Mix, ScalesByVolumeOver128TowardZeroAndFollowsVolumeChanges) {
    const mix::Clip clip = Both({1000, -3, 255, 1000, 1000, 1000});
    mix::Voice v = VoiceOf(clip, 1, 0, 64);
    v.volumes.emplace_back(4, 32);  // from frame 4 on
    v.volumes.emplace_back(6, 0);
    EXPECT_EQ(Left(mix::Mix({v}, 8)), (std::vector<int16_t>{0, 500, -1, 127, 250, 250, 0, 0}));
}

TEST(Mix, AStoppedChannelFallsSilentAndAnEffectEndsWithItsSamples) {
    const mix::Clip clip = Both({7, 7, 7, 7});
    mix::Voice stopped = VoiceOf(clip, 0);
    stopped.stop = 2;
    EXPECT_EQ(stopped.End(), 2);
    EXPECT_EQ(Left(mix::Mix({stopped}, 6)), (std::vector<int16_t>{7, 7, 0, 0, 0, 0}));
    const mix::Voice whole = VoiceOf(clip, 1);
    EXPECT_EQ(whole.End(), 5);
    EXPECT_EQ(Left(mix::Mix({whole}, 7)), (std::vector<int16_t>{0, 7, 7, 7, 7, 0, 0}));
}

TEST(Mix, MusicLoopsUntilStopped) {
    const mix::Clip clip = Both({1, 2, 3});
    mix::Voice music = VoiceOf(clip, 2);
    music.music = true;
    music.loop = true;
    EXPECT_EQ(music.End(), -1);
    EXPECT_EQ(Left(mix::Mix({music}, 10)), (std::vector<int16_t>{0, 0, 1, 2, 3, 1, 2, 3, 1, 2}));
    music.stop = 7;
    EXPECT_EQ(Left(mix::Mix({music}, 10)), (std::vector<int16_t>{0, 0, 1, 2, 3, 1, 2, 0, 0, 0}));
}

TEST(Mix, MonoGoesToBothSidesAsSdlConvertsItAndOtherRatesAreResampled) {
    const mix::Clip mono = mix::Convert({32767, -32768, 100, -100, 16383}, mix::kRate, 1);
    EXPECT_EQ(mono.samples, (std::vector<int16_t>{32766, 32766, -32767, -32767, 100, 100, -100,
                                                  -100, 16382, 16382}));
    const mix::Clip stereo = mix::Convert({1, 2, 3, 4}, mix::kRate, 2);
    EXPECT_EQ(stereo.samples, (std::vector<int16_t>{1, 2, 3, 4}));
    const mix::Clip half = mix::Convert({0, 0, 100, -100, 200, -200}, mix::kRate / 2, 2);
    EXPECT_EQ(half.samples,
              (std::vector<int16_t>{0, 0, 50, -50, 100, -100, 150, -150, 200, -200, 200, -200}));
}

// An audio log entry.
Event At(Event::Kind kind, int time, int channel, const char* path = "", float volume = 1,
         bool loop = false) {
    Event e;
    e.kind = kind;
    e.time = time;
    e.channel = channel;
    e.path = path;
    e.volume = volume;
    e.loop = loop;
    return e;
}

TEST(MixFromLog, SoundsTakeTheChannelsTheSdlBackendGivesThem) {
    mix::Clip effect = Both(std::vector<int16_t>(441, 10));  // 10 ms
    mix::Clip track = Both(std::vector<int16_t>(4410, 20));  // 100 ms
    auto clip_of = [&](const std::string& path) -> const mix::Clip* {
        if (path == "fx") return &effect;
        if (path == "music") return &track;
        return nullptr;
    };
    const std::vector<Event> log = {
        // The music: cued, its volume set, then resumed; it takes the music stream.
        At(Event::kCue, 0, 1, "music", 1, true), At(Event::kVolume, 0, 1, "music", 0.5f, true),
        At(Event::kResume, 5, 1, "music", 0.5f, true),
        // A second looping sound while the stream plays goes on channel 0.
        At(Event::kPlay, 10, 2, "music", 1, true),
        // An effect on channel 1, another on channel 2 beside it, then one on channel 1 again
        // once the first has ended.
        At(Event::kPlay, 10, 3, "fx"), At(Event::kPlay, 15, 4, "fx"),
        At(Event::kPlay, 21, 5, "fx", 0.25f),
        // Cued and stopped before it was resumed: never heard, and its channel is free again.
        At(Event::kCue, 30, 6, "fx"), At(Event::kStop, 31, 6, "fx"), At(Event::kPlay, 40, 7, "fx"),
        // A file that cannot be decoded plays nothing.
        At(Event::kPlay, 40, 8, "missing"),
        // Stopping the looping sound on channel 0 and turning the music down later.
        At(Event::kStop, 50, 2, "music", 1, true), At(Event::kVolume, 60, 1, "music", 0.25f, true),
        At(Event::kVolume, 70, 1, "music", 0.25f, true),  // no change
    };
    const std::vector<mix::Voice> voices = mix::FromLog(log, 200, clip_of);
    ASSERT_EQ(voices.size(), 6u);
    struct Expected {
        bool music;
        int channel;
        int64_t start, end;
        std::vector<std::pair<int64_t, int>> volumes;
    };
    const std::vector<Expected> expected = {
        {true, 0, 220, -1, {{220, 64}, {2646, 32}}}, {false, 0, 441, 2205, {{441, 128}}},
        {false, 1, 441, 882, {{441, 128}}},          {false, 2, 661, 1102, {{661, 128}}},
        {false, 1, 926, 1367, {{926, 32}}},          {false, 1, 1764, 2205, {{1764, 128}}},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(voices[i].music, expected[i].music);
        EXPECT_EQ(voices[i].loop, expected[i].music || i == 1);
        if (!expected[i].music) {
            EXPECT_EQ(voices[i].channel, expected[i].channel);
        }
        EXPECT_EQ(voices[i].start, expected[i].start);
        EXPECT_EQ(voices[i].End(), expected[i].end);
        EXPECT_EQ(voices[i].volumes, expected[i].volumes);
    }
    // To the end of the log's time, and past it to the end of an effect still sounding.
    EXPECT_EQ(mix::MixFrames(voices, 200), 8820);
    EXPECT_EQ(mix::MixFrames(voices, 20), 2205);
}

TEST(MixFromLog, ANewTrackTakesTheMusicStreamTheOldOneLeftInTheSameMillisecond) {
    // A change of track: the old music is stopped and the new one cued at the same moment; the
    // new one takes the stream again rather than an ordinary channel.
    mix::Clip first = Both(std::vector<int16_t>(4410, 20));
    mix::Clip second = Both(std::vector<int16_t>(4410, 30));
    auto clip_of = [&](const std::string& path) -> const mix::Clip* {
        return path == "music0" ? &first : path == "music1" ? &second : nullptr;
    };
    const std::vector<Event> log = {
        At(Event::kPlay, 0, 1, "music0", 1, true),
        At(Event::kStop, 50, 1, "music0", 1, true),
        At(Event::kCue, 50, 2, "music1", 1, true),
        At(Event::kResume, 50, 2, "music1", 1, true),
    };
    const std::vector<mix::Voice> voices = mix::FromLog(log, 100, clip_of);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].music);
    EXPECT_EQ(voices[0].End(), mix::FrameAt(50));
    EXPECT_TRUE(voices[1].music);
    EXPECT_EQ(voices[1].start, mix::FrameAt(50));
    EXPECT_EQ(voices[1].End(), -1);
}

TEST(MixWav, WritesA16BitStereoWaveAt44100) {
    const fs::path path = fs::temp_directory_path() / "glimmerfen_mix_test.wav";
    ASSERT_TRUE(mix::WriteWav(path.string(), {1, -2, 300, -32768}));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    fs::remove(path);
    ASSERT_EQ(bytes.size(), 44u + 8u);
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), 44u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(20) & 0xFFFFu, 1u);      // integer samples
    EXPECT_EQ(u32(20) >> 16, 2u);          // two channels
    EXPECT_EQ(u32(24), 44100u);            // frames a second
    EXPECT_EQ(u32(32), 4u | (16u << 16));  // 4 bytes a frame, 16 bits
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(bytes.substr(44), std::string("\x01\x00\xfe\xff\x2c\x01\x00\x80", 8));
}

class MixedRun : public level_fixture::LevelTest {};

TEST_F(MixedRun, TheMusicAndAJumpAreWrittenAtFullVolumeWithoutChangingThePlay) {
    WriteLevel(2, {"....................", "..S.................", "####################"});
    std::ofstream(dir_ / "input.txt") << "20 p1.jump down\n30 p1.jump up\n";
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> a = {"--frames", "60", "--input", (dir_ / "input.txt").string()};
        a.insert(a.end(), extra.begin(), extra.end());
        a.push_back("2");
        std::ostringstream out, err;
        EXPECT_EQ(levelrun::Main(a, out, err), 0) << err.str();
        fs::current_path(dir_);
        return out.str();
    };
    const fs::path wav = dir_ / "run.wav";
    const std::string plain = run({});
    const std::string mixed = run({"--mix", wav.string()});
    ASSERT_EQ(mixed.rfind(plain, 0), 0u) << "the same summary, then the mix's peak:\n" << mixed;
    EXPECT_NE(mixed.find("\nmix peak "), std::string::npos) << mixed;

    std::ifstream in(wav, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(bytes.size(), 44u);
    std::vector<int16_t> got((bytes.size() - 44) / 2);
    std::memcpy(got.data(), bytes.data() + 44, got.size() * 2);
    mix::Clip music, jump;
    std::string error;
    ASSERT_TRUE(mix::DecodeOgg("media/sounds/music2.ogg", music, error)) << error;
    ASSERT_TRUE(mix::DecodeOgg("media/sounds/jump.ogg", jump, error)) << error;
    // The level's music (level 2 plays track 2) from where it starts, as it is in its file.
    size_t start = 0;
    const size_t probe = 400;
    while (start + probe <= got.size() &&
           !std::equal(music.samples.begin(), music.samples.begin() + probe, got.begin() + start))
        start += 2;
    ASSERT_LE(start + probe, got.size()) << "the music is not in the mix at full volume";
    // Over it, the jump: what is left after the music is the jump's samples as they are.
    std::vector<int16_t> rest;
    for (size_t i = start; i < got.size(); ++i)
        rest.push_back(
            static_cast<int16_t>(got[i] - music.samples[(i - start) % music.samples.size()]));
    const auto heard = std::find_if(rest.begin(), rest.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(heard, rest.end()) << "no jump";
    const auto begins = std::search(rest.begin(), rest.end(), jump.samples.begin() + 2000,
                                    jump.samples.begin() + 4000);
    ASSERT_NE(begins, rest.end()) << "the jump is not in the mix at full volume";
    const auto jump_start = begins - 2000;
    ASSERT_LE(jump_start, heard);
    EXPECT_TRUE(std::equal(jump.samples.begin(), jump.samples.end(), jump_start));
    // The music starts with the level, the jump 20 frames after the 91 of the intro.
    EXPECT_NEAR(static_cast<double>(jump_start - rest.begin()) / 2, 111.0 / 60 * mix::kRate,
                mix::kRate / 60.0);
}

}  // namespace
