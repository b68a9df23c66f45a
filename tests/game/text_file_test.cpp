// The text reader under the settings, data, language and credits files: lines as the file layer
// reads them, and files far too large refused whole with one line.
#include "game/core/text_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/language.hpp"
#include "game/core/settings.hpp"
#include "game_test_support.hpp"
#include "platform/platform.hpp"

namespace {

using game_test::GameTest;
using game_test::WriteText;

// The lines the file layer's ReadLine gives, read until the end of the file.
std::vector<std::string> LinesByReadLine(const std::string& path) {
    std::vector<std::string> lines;
    // Each ReadLine call gives one line, the loop stops only when Eof reports the end, and the
    // handle is closed before the lines are returned, so this is the reference every case is
    // checked against.
    const int file = platform::ReadFile(path);
    while (!platform::Eof(file))
        lines.push_back(platform::ReadLine(file));
    platform::CloseFile(file);
    return lines;
}

using TextFile = GameTest;

TEST_F(TextFile, LinesAreThoseTheFileLayerReads) {
    // The cases cover an empty file, a last line without a newline, CRLF, lone CR, bytes above
    // 0x7F and embedded NUL bytes; the NUL strings are built with an explicit length because a
    // plain literal would end at the first NUL.
    const std::string cases[] = {
        "",
        "a",
        "a\n",
        "a\r\nb\r\n",
        "a\nb",
        "\n\n\n",
        "\r\r\n\r",
        "key=value\rmore\n",
        std::string("a\0b\0\0c", 6),
        std::string("\0", 1),
        "x\n\r",
        "\xe9t\xe9\r\n\xff",
    };
    // Every case rewrites the same file, so both readers see exactly these bytes.
    for (const std::string& bytes : cases) {
        WriteText("file", bytes);
        const auto lines = game::ReadTextLines("file");
        ASSERT_TRUE(lines.has_value());
        // Collecting through the range-for and then comparing by index checks that iteration and
        // indexing give the same lines.
        std::vector<std::string> got;
        for (const std::string& line : *lines)
            got.push_back(line);
        EXPECT_EQ(got, LinesByReadLine("file")) << testing::PrintToString(bytes);
        ASSERT_EQ(lines->size(), got.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ((*lines)[i], got[i]);
    }
    // No case may print anything, because printing is kept for refused files.
    EXPECT_TRUE(platform::headless::PrintedLines().empty());
}

TEST_F(TextFile, AFileAboveTheCapIsRefusedWithOneLineNamingIt) {
    const std::size_t cap = game::kMaxTextFileBytes;
    // Exactly cap bytes are still accepted and give one line per newline, so the cap is inclusive.
    WriteText("at_cap", std::string(cap, '\n'));
    const auto lines = game::ReadTextLines("at_cap");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), cap);
    EXPECT_TRUE(platform::headless::PrintedLines().empty());

    // Eight prefix bytes push the file past the cap, so it is refused whole: Music=3 is never
    // applied.
    WriteText("config.dat", "Music=3\n" + std::string(cap, '\n'));
    game::readconfig();
    EXPECT_EQ(game::volume_music, 10);  // not read at all
    ASSERT_EQ(platform::headless::PrintedLines().size(), 1u);
    EXPECT_EQ(game_test::PrintedLinesContaining("config.dat is larger than 1024 KB"), 1);
}

TEST_F(TextFile, ALanguageFileAboveTheCapIsNeitherListedNorLoaded) {
    WriteText("language/language.en", "English\ntitle:Glimmerfen\n");
    // The header lines are valid, and only the trailing run of x bytes takes the file over the
    // cap.
    WriteText("language/language.xx",
              "Huge\ntitle:Huge\n" + std::string(game::kMaxTextFileBytes, 'x'));
    game::Get_Languages();
    EXPECT_EQ(game::CountOfLanguages, 1);
    EXPECT_EQ(game_test::PrintedLinesContaining("language\\language.xx is larger than"), 1);
    // Choosing the refused language leaves the English title in place.
    game::SetLanguage("xx");
    EXPECT_EQ(game::LTitle, "Glimmerfen");  // English instead
}

}  // namespace
