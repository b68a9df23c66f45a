/*
 * Implements the LevelTest fixture: SetUp resets the headless backend and the game globals, makes
 * a temporary folder with mkdtemp, links the content into it, moves the working folder there, runs
 * start-up and seeds the random generator, and TearDown undoes this in reverse order. Frame
 * applies the key events scripted for the current frame number from the keys_ multimap, drops them
 * and runs one LevelFrame on run_; Run and RunUntil loop over Frame. The remaining helpers read
 * the actor list, the control table and the headless audio log.
 */
#include "tests/support/level_fixture.hpp"

#include <cstdlib>

#include "game/core/data_tables.hpp"
#include "game/core/reset.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/level/collision.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace level_fixture {

namespace fs = std::filesystem;

void LevelTest::SetUp() {
    // Backend and globals are reset first, so nothing left over from an earlier test reaches
    // start-up.
    platform::headless::Reset();
    game::ResetGameState();
    // Saved before the working folder changes, so TearDown can go back to it.
    previous_ = fs::current_path();
    // mkdtemp replaces the trailing XXXXXX in place, so `pattern` names the folder it created; a
    // failed ASSERT ends SetUp at once.
    std::string pattern = (fs::temp_directory_path() / "glimmerfen-level-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(LinkContent(dir_)) << "content/ is not complete";
    // The working folder moves before start-up, so start-up runs among the linked content.
    fs::current_path(dir_);
    try {
        game::startup(false);
    } catch (const platform::ProgramEnd& end) {
        FAIL() << "start-up ended with status " << end.status;
    }
    // Seeded after start-up, so every test's frames start from the same generator state.
    platform::SeedRnd(1);
}

// The working folder is restored before dir_ is removed; the error_code overload of remove_all
// reports failure instead of throwing.
void LevelTest::TearDown() {
    fs::current_path(previous_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    game::ResetGameState();
    platform::headless::Reset();
}

void LevelTest::WriteLevel(int n, const std::vector<std::string>& terrain,
                           const std::vector<std::string>& objects) {
    WriteGridLevel(dir_, n, terrain, objects);
    SetLevelRow(n);
}

void LevelTest::SetLevelRow(int n, int time, int music) {
    // at() throws std::out_of_range for a level number beyond the table.
    auto& row = game::data_levels.at(static_cast<size_t>(n));
    // The chained assignment sets all three backdrop columns to -1.
    row[game::kLevelFg] = row[game::kLevelMg] = row[game::kLevelBg] = -1;
    row[game::kLevelTime] = time;
    row[game::kLevelMusic] = music;
}

void LevelTest::Start(int n, bool intro) {
    frame_ = 0;
    game::StartLevel(run_, n);
    if (intro) game::RunIntro(run_);
}

bool LevelTest::Frame() {
    // A multimap keeps events with equal keys in insertion order, so one frame's events apply in
    // the order KeyAt gave them.
    auto [first, last] = keys_.equal_range(frame_);
    for (auto it = first; it != last; ++it) {
        if (it->second.second)
            platform::headless::PressKey(it->second.first);
        else
            platform::headless::ReleaseKey(it->second.first);
    }
    // Applied events are dropped; events keyed to frames already passed are never matched again.
    keys_.erase(first, last);
    ++frame_;
    return game::LevelFrame(run_);
}

int LevelTest::Run(int n) {
    // The frame that ends the level counts: a level ending on its third frame makes Run(10) return
    // 3.
    for (int i = 0; i < n; ++i)
        if (!Frame()) return i + 1;
    return n;
}

bool LevelTest::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        const bool going = Frame();
        // done() is checked before `going`, so a condition met on the level's last frame still
        // returns true.
        if (done()) return true;
        if (!going) return false;
    }
    return false;
}

int LevelTest::Finish() {
    return game::FinishLevel(run_);
}

int LevelTest::KeyOf(int control, int player) {
    // Both at() calls throw std::out_of_range for an unknown player or control.
    return game::ControlCommands.at(static_cast<size_t>(player)).at(static_cast<size_t>(control));
}

void LevelTest::Hold(int control, int player) {
    platform::headless::PressKey(KeyOf(control, player));
}

void LevelTest::Release(int control, int player) {
    platform::headless::ReleaseKey(KeyOf(control, player));
}

void LevelTest::KeyAt(int frame, int code, bool down) {
    keys_.emplace(frame, std::make_pair(code, down));
}

std::shared_ptr<game::typ_actor> LevelTest::Kiwi(int player) {
    return game::KiwiOf(player);
}

std::shared_ptr<game::typ_actor> LevelTest::FirstActor(int typ) {
    std::shared_ptr<game::typ_actor> found;
    // The callback returns true to go on past other kinds and false at the first match, which
    // `found` keeps; with no match `found` stays empty.
    game::typ_actor::list.Walk([&](const std::shared_ptr<game::typ_actor>& a) {
        if (a->typ != typ) return true;
        found = a;
        return false;
    });
    return found;
}

int LevelTest::SoundsStarted(const std::string& name) {
    int n = 0;
    // The bool adds 0 or 1: only cue events count, matched by substring anywhere in the path.
    for (const platform::headless::AudioEvent& e : platform::headless::AudioLog())
        n += e.kind == platform::headless::AudioEvent::kCue &&
             e.path.find(name) != std::string::npos;
    return n;
}

std::string LevelTest::Screenshot(const std::string& name) const {
    const char* shots = std::getenv("GLIMMERFEN_SHOT_DIR");
    // With the variable unset, getenv gives null and the system's temporary folder is used.
    const fs::path folder = shots ? fs::path(shots) : fs::temp_directory_path();
    const std::string path = (folder / (name + ".png")).string();
    platform::headless::SaveScreenshot(path);
    return path;
}

}  // namespace level_fixture
