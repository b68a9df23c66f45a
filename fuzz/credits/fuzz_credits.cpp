// libFuzzer target: the end credits' reader on arbitrary bytes. Every input is read as
// data\endgame.dat, with a language whose keys some lines name, and what the reader makes of it
// is checked against the file's lines:
// - it reads at least one line and at most 100, one slot per line from slot 0 on;
// - a line beginning with "$" holds the translation of the rest of the line, any other line
//   holds the line itself;
// - the slots after the lines read keep what they held.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/args.hpp"
#include "fuzz/support/check.hpp"
#include "fuzz/support/input_file.hpp"
#include "fuzz/support/work_dir.hpp"
#include "game/core/language.hpp"
#include "game/core/state.hpp"
#include "game/core/text_file.hpp"
#include "game/menus/menu_screens.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

using fuzz_support::Check;

constexpr const char* kUntouched = "\x01untouched";

// A private working directory with data\ and a small language, removed when the run ends.
bool EnterWorkDir() {
    const std::string dir = fuzz_support::MakeWorkDir("fuzz_credits");
    if (dir.empty() || chdir(dir.c_str()) != 0) return false;
    std::filesystem::create_directories("data");
    std::filesystem::create_directories("language");
    const int file = platform::WriteFile("language\\language.en");
    if (file == 0) return false;
    for (const char* line : {"English", "EndWellDone:Well done!", "a:b:c", "$:dollar", ":empty"})
        platform::WriteLine(file, line);
    platform::CloseFile(file);
    game::Get_Languages();
    game::SetLanguage("en");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The corpus may be given as a relative folder: made absolute before the move below.
    fuzz_support::AbsolutePaths(argc, argv);
    Check(platform::Init(), "the backend does not start");
    Check(EnterWorkDir(), "cannot make a private working directory");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = platform::HostPath(game::kEndCreditsFile);
    Check(fuzz_support::WriteInputFile(path, data, size), "cannot write the input file");
    const auto lines = game::ReadTextLines(game::kEndCreditsFile);
    Check(lines.has_value(), "the credits file cannot be read");

    game::endgamecredits.fill(kUntouched);
    const int count = game::ReadEndCredits(game::kEndCreditsFile);
    const int expected = lines->empty() ? 1 : std::min<int>(static_cast<int>(lines->size()), 100);
    Check(count == expected, "the reader did not read one slot per line, 1 to 100");
    for (int i = 0; i < 100; ++i) {
        const std::string& slot = game::endgamecredits[static_cast<size_t>(i)];
        if (i >= count) {
            Check(slot == kUntouched, "a slot after the lines read changed");
            continue;
        }
        const std::string line = lines->empty() ? std::string() : (*lines)[static_cast<size_t>(i)];
        const std::string shown =
            !line.empty() && line[0] == '$' ? game::Translate(line.substr(1)) : line;
        Check(slot == shown, "a slot differs from its line");
    }
    game::endgamecredits = {};
    if (!platform::headless::PrintedLines().empty()) platform::headless::Reset();
    return 0;
}
