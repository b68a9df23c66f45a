/*
 * Builds each menu test's working folder and drives the game on the headless backend. SetUp copies
 * the data files and the language folder, which tests overwrite or delete, links the media folders
 * they only read, and calls game::startup only after all of them are in place. Input reaches the
 * game as taps at timer ticks through Script, or from a frame observer set by OnFlip, which
 * TapAfterFlips builds on. After a run, ConfigValue, Screenshot and Plays read back the settings
 * file, the presented pixels and the audio log.
 */
#include "menu_fixture.hpp"

#include <cstdlib>
#include <vector>

#include "game/core/settings.hpp"
#include "game/core/startup.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tests/support/png_write.hpp"

namespace menus_test {

namespace fs = std::filesystem;
namespace hl = platform::headless;

void MenuTest::SetUp() {
    GameTest::SetUp();
    const fs::path content = game_test::SourceDir() / "content";
    // Stops the test at once when the source tree has no content folder, since every later step
    // copies or links from it.
    ASSERT_TRUE(fs::is_regular_file(content / "data/endgame.dat")) << "no content/ folder";
    // Copies of what a test may change; links to what it only reads.
    fs::create_directories("data/levels");
    for (const auto& e : fs::directory_iterator(content / "data"))
        if (e.is_regular_file()) fs::copy_file(e.path(), fs::path("data") / e.path().filename());
    fs::copy(content / "language", "language");
    fs::create_directories("media");
    for (const char* dir : {"backdrops", "fonts", "images", "sounds"})
        fs::create_directory_symlink(content / "media" / dir, fs::path("media") / dir);
    game::startup();
}

void MenuTest::Script(std::initializer_list<Tap> taps) {
    for (const Tap& t : taps)
        hl::TapKey(t.code, t.when);
}

void MenuTest::OnFlip(std::function<void(int flips)> hook) {
    hl::SetFrameObserver([hook = std::move(hook), flips = 0](hl::FrameEvent e) mutable {
        // Only flip events are counted, so the hook gets 1 for the first presented frame.
        if (e == hl::FrameEvent::kFlip) hook(++flips);
    });
}

void MenuTest::TapAfterFlips(std::vector<Tap> taps) {
    OnFlip([taps = std::move(taps)](int flips) {
        for (const Tap& t : taps) {
            // Several taps may share a flip; each is pressed and released before the next frame
            // reads input.
            if (t.when != flips) continue;
            hl::PressKey(t.code);
            hl::ReleaseKey(t.code);
            if (t.then_wait_key >= 0) KeyDuringWait(t.then_wait_key);
        }
    });
}

void MenuTest::KeyDuringWait(int code) {
    using E = hl::InputEvent;
    for (int i = 0; i < 40; ++i)
        hl::Script(E{E::kKeyUp, 0});  // one per query: releasing a key that is not held
    hl::Script(E{E::kKeyDown, code});
    hl::Script(E{E::kKeyUp, code});
}

void MenuTest::MakeMaps(std::initializer_list<int> missing) {
    for (int level = 1; level <= 16; ++level) {
        const fs::path map = "data/levels/" + std::to_string(level) + ".fmp";
        bool skip = false;
        for (int m : missing)
            skip = skip || m == level;
        if (skip) {
            fs::remove(map);
        } else {
            game_test::WriteText(map, "");
        }
    }
}

std::string MenuTest::ConfigValue(const std::string& key) {
    const std::string text = game_test::ReadText(game::kConfigFile);
    const std::string start = key + "=";
    // The last occurrence wins. Example: in Music=4 CR LF levelreached=7 CR LF, the match for
    // levelreached starts at 9, its value at 22 and the CR at 23, so the result is "7".
    size_t at = text.rfind("\n" + start);
    if (at == std::string::npos) {
        // A key on the file's first line has no newline before it; comparing from offset 0 finds
        // it there and nowhere else.
        if (text.compare(0, start.size(), start) != 0) return "";
        at = 0;
    } else {
        at += 1;
    }
    const size_t end = text.find('\r', at);
    return text.substr(at + start.size(), end - at - start.size());
}

void MenuTest::Screenshot(const std::string& name, const std::vector<uint32_t>& pixels) {
    const char* dir = std::getenv("GLIMMERFEN_SHOT_DIR");
    if (!dir) return;
    fs::create_directories(dir);
    test_support::WritePng((fs::path(dir) / (name + ".png")).string(), platform::LogicalWidth(),
                           platform::LogicalHeight(), pixels);
}

int MenuTest::Plays(const std::string& sound_file) {
    int n = 0;
    for (const hl::AudioEvent& e : hl::AudioLog())
        if (e.kind == hl::AudioEvent::kCue && e.path.find(sound_file) != std::string::npos) ++n;
    return n;
}

}  // namespace menus_test
