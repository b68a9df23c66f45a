// Loading sounds: an effect, decoded whole into memory, is refused beyond its bounds (length,
// file size, one stream, rate, channels) before it is decoded; music streams whatever its length.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/platform.hpp"
#include "tests/platform/contract/contract.hpp"
#include "tests/support/ogg_write.hpp"

namespace contract {
namespace {

using namespace platform;

std::string SoundFixture(const std::string& name) {
    const char* root = std::getenv("GLIMMERFEN_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/platform/fixtures/" + name;
}

class Sounds : public Contract {
  protected:
    void SetUp() override {
        Contract::SetUp();
        RecordPrintedLines(&printed_);
    }
    void TearDown() override {
        RecordPrintedLines(nullptr);
        Contract::TearDown();
    }
    std::vector<std::string> printed_;
};

TEST_F(Sounds, AnEffectLongerThanAMinuteIsRefusedNamingItAndMusicStreams) {
    const std::string long_file = SoundFixture("silence_61s.ogg");
    EXPECT_EQ(LoadSound(long_file, false), 0);
    ASSERT_EQ(printed_.size(), 1u);
    EXPECT_EQ(printed_[0], "Cannot load sound: " + long_file +
                               " lasts 61 s, longer than the 60 s a sound effect may last");
    const int music = LoadSound(long_file, true);
    EXPECT_NE(music, 0);
    EXPECT_EQ(SoundLength(music), 61000);
    const int effect = LoadSound(SoundFixture("tone_500ms.ogg"), false);
    EXPECT_NE(effect, 0);
    EXPECT_EQ(SoundLength(effect), 500);
    EXPECT_EQ(printed_.size(), 1u);
}

TEST_F(Sounds, OnlyOggVorbisFilesLoad) {
    WriteBytesFile("noise.ogg", "RIFF\x24\x00\x00\x00WAVEfmt ");
    EXPECT_EQ(LoadSound("noise.ogg", false), 0);
    EXPECT_EQ(LoadSound("missing.ogg", true), 0);
    ASSERT_EQ(printed_.size(), 2u);
    EXPECT_EQ(printed_[0], "Cannot load sound: noise.ogg is not an Ogg Vorbis file");
    EXPECT_EQ(printed_[1], "Cannot load sound: missing.ogg");
}

std::string Bytes(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Effects out of an effect's bounds, each refused with one line naming it and saying why: a file
// over 4 MB (a short effect and padding), two chained streams, rates no sound card plays, and more
// channels than the mixer takes.
TEST_F(Sounds, AnEffectOutOfItsBoundsIsRefusedWithOneLineSayingWhy) {
    using test_support::OggSilence;
    std::vector<uint8_t> big = OggSilence({.frames = 800});
    big.resize((size_t{4} << 20) + 1, 0);
    const std::string rates = " Hz, outside the 8000 to 192000 Hz a sound card plays";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string why;
    } cases[] = {
        {"big.ogg", big, "is 4097 KB, larger than the 4096 KB a sound effect file may be"},
        {"chained.ogg", test_support::OggChain(OggSilence({.frames = 800}), 2),
         "chains more than one Ogg stream, and a sound effect may hold only one"},
        {"slow.ogg", OggSilence({.frames = 59, .declared_rate = 1}), "plays at 1" + rates},
        {"low.ogg", OggSilence({.frames = 800, .declared_rate = 7999}), "plays at 7999" + rates},
        {"high.ogg", OggSilence({.frames = 800, .declared_rate = 192001}),
         "plays at 192001" + rates},
        {"nine.ogg", OggSilence({.channels = 9, .frames = 800}),
         "has 9 channels, more than the 8 a sound effect may have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytesFile(c.name, Bytes(c.bytes));
        printed_.clear();
        EXPECT_EQ(LoadSound(c.name, false), 0);
        EXPECT_EQ(printed_, std::vector<std::string>{"Cannot load sound: " + std::string(c.name) +
                                                     " " + c.why});
    }
}

// Effects at the bounds load without a word: a file of 4 MB, rates of 8000 and 192000 Hz, eight
// channels; and a file of headers alone, which holds no samples, is a silent effect.
TEST_F(Sounds, AnEffectAtItsBoundsLoadsAndOneOfNoSamplesIsSilent) {
    using test_support::OggSilence;
    std::vector<uint8_t> four_mb = OggSilence({.frames = 800});
    four_mb.resize(size_t{4} << 20, 0);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int length_ms;
    } cases[] = {
        {"four_mb.ogg", four_mb, 100},
        {"low.ogg", OggSilence({.frames = 800, .declared_rate = 8000}), 100},
        {"high.ogg", OggSilence({.frames = 1920, .declared_rate = 192000}), 10},
        {"eight.ogg", OggSilence({.channels = 8, .frames = 800}), 100},
        {"headers.ogg", OggSilence({.no_audio = true}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytesFile(c.name, Bytes(c.bytes));
        const int sound = LoadSound(c.name, false);
        ASSERT_NE(sound, 0);
        EXPECT_NEAR(SoundLength(sound), c.length_ms, 1);
        FreeSound(sound);
    }
    EXPECT_TRUE(printed_.empty()) << printed_.front();
}

}  // namespace
}  // namespace contract
