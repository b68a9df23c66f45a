// Loading sounds: an effect, decoded whole into memory, is refused beyond its length cap before
// it is decoded; music streams whatever its length.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/platform.hpp"
#include "tests/platform/contract/contract.hpp"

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
    EXPECT_EQ(printed_[0], "Cannot load sound: noise.ogg");
    EXPECT_EQ(printed_[1], "Cannot load sound: missing.ogg");
}

}  // namespace
}  // namespace contract
