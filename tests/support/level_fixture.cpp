#include "tests/support/level_fixture.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/core/data_tables.hpp"
#include "game/core/reset.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/input/controls.hpp"
#include "game/level/collision.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tilemap/fmp_writer.hpp"
#include "tools/levelc/level_source.hpp"

namespace level_fixture {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kKey = 0x00FF00FFu;  // the map's transparent colour
constexpr int kTile = 32;

const levelc::Legend& TheLegend() {
    static const levelc::Legend legend = [] {
        std::ifstream in(SourceDir() / "levels/legend.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<std::string> problems;
        levelc::Legend l = levelc::ParseLegend(text.str(), problems);
        if (!problems.empty()) throw std::runtime_error("levels/legend.txt: " + problems[0]);
        return l;
    }();
    return legend;
}

// A plain picture for a terrain kind: its solid quarters filled, water blue, hazards red.
std::vector<uint32_t> TerrainPixels(const levelc::TerrainKind& kind) {
    std::vector<uint32_t> px(kTile * kTile, kKey);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int quarter = (y >= 16) * 2 + (x >= 16);
            uint32_t c = kKey;
            if (kind.user2 == 2) {
                c = 0xFF2060C0u;
            } else if (kind.user2 == 1) {
                c = y >= 16 ? 0xFFD02020u : kKey;
            } else if (kind.quarters[quarter]) {
                c = (x == 0 || y == 0) ? 0xFFA07040u : 0xFF704820u;
            }
            px[static_cast<size_t>(y) * kTile + x] = c;
        }
    }
    return px;
}

void CheckGrid(const std::vector<std::string>& grid, size_t width, const char* what) {
    for (const std::string& row : grid)
        if (row.size() != width)
            throw std::invalid_argument(std::string(what) + " rows differ in length");
}

}  // namespace

fs::path SourceDir() {
    const char* dir = std::getenv("GLIMMERFEN_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

bool LinkContent(const fs::path& dir) {
    const fs::path content = SourceDir() / "content";
    for (const char* f : {"data/actors.dat", "data/levels.dat", "data/weapons.dat",
                          "data/vehicles.dat", "language/language.en", "media/fonts/main.png"})
        if (!fs::is_regular_file(content / f)) return false;
    fs::create_directories(dir / "data/levels");
    for (const auto& e : fs::directory_iterator(content / "data"))
        if (e.is_regular_file()) fs::create_symlink(e.path(), dir / "data" / e.path().filename());
    for (const auto& e : fs::directory_iterator(content / "data/levels"))
        fs::create_symlink(e.path(), dir / "data/levels" / e.path().filename());
    fs::create_directory_symlink(content / "language", dir / "language");
    fs::create_directory_symlink(content / "media", dir / "media");
    return true;
}

void WriteGridLevel(const fs::path& dir, int n, const std::vector<std::string>& terrain,
                    const std::vector<std::string>& objects) {
    const levelc::Legend& legend = TheLegend();
    if (terrain.empty() || terrain[0].empty()) throw std::invalid_argument("empty level grid");
    const size_t width = terrain[0].size();
    CheckGrid(terrain, width, "terrain");
    CheckGrid(objects, width, "object");
    if (!objects.empty() && objects.size() != terrain.size())
        throw std::invalid_argument("the object grid differs in height from the terrain grid");

    FmpMapDesc desc;
    desc.maptype = 1;
    desc.depth = 24;
    desc.width = static_cast<int32_t>(width);
    desc.height = static_cast<int32_t>(terrain.size());
    desc.tiles.push_back(std::vector<uint32_t>(kTile * kTile, kKey));
    desc.blocks.push_back(BLKSTR{});  // block 0: empty
    std::map<char, int32_t> terrain_blocks;
    std::map<int, int32_t> code_blocks;
    auto terrain_block = [&](char c) -> int32_t {
        auto found = terrain_blocks.find(c);
        if (found != terrain_blocks.end()) return found->second;
        const levelc::TerrainKind& kind = legend.terrain.at(c);
        BLKSTR b;
        b.bg = static_cast<int32_t>(desc.tiles.size());
        desc.tiles.push_back(TerrainPixels(kind));
        b.user2 = kind.user2;
        b.tl = kind.quarters[0];
        b.tr = kind.quarters[1];
        b.bl = kind.quarters[2];
        b.br = kind.quarters[3];
        const auto index = static_cast<int32_t>(desc.blocks.size());
        desc.blocks.push_back(b);
        return terrain_blocks[c] = index;
    };
    auto code_block = [&](char c) -> int32_t {
        auto code = legend.objects.find(c);
        if (code == legend.objects.end())
            throw std::invalid_argument(std::string("no object '") + c + "' in the legend");
        auto found = code_blocks.find(code->second);
        if (found != code_blocks.end()) return found->second;
        BLKSTR b;
        b.user1 = code->second;
        const auto index = static_cast<int32_t>(desc.blocks.size());
        desc.blocks.push_back(b);
        return code_blocks[code->second] = index;
    };
    for (int layer = 0; layer < 3; ++layer)
        desc.layers[layer].assign(width * terrain.size(), 0);
    for (size_t y = 0; y < terrain.size(); ++y) {
        for (size_t x = 0; x < width; ++x) {
            const size_t at = y * width + x;
            const char t = terrain[y][x];
            if (t != '.') {
                if (legend.terrain.count(t))
                    desc.layers[0][at] = terrain_block(t);
                else
                    desc.layers[1][at] = code_block(t);
            }
            if (!objects.empty() && objects[y][x] != '.')
                desc.layers[1][at] = code_block(objects[y][x]);
        }
    }
    const fs::path file = dir / "data/levels" / (std::to_string(n) + ".fmp");
    fs::remove(file);  // a link to the real map goes; the real map stays
    if (!FmpWriteFile(desc, file.string()))
        throw std::runtime_error("cannot write " + file.string());
}

void LevelTest::SetUp() {
    platform::headless::Reset();
    game::ResetGameState();
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "glimmerfen-level-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    if (!LinkContent(dir_)) GTEST_SKIP() << "content/ is not complete";
    fs::current_path(dir_);
    try {
        game::startup(false);
    } catch (const platform::ProgramEnd& end) {
        FAIL() << "start-up ended with status " << end.status;
    }
    platform::SeedRnd(1);
}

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
    auto& row = game::data_levels.at(static_cast<size_t>(n));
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
    auto [first, last] = keys_.equal_range(frame_);
    for (auto it = first; it != last; ++it) {
        if (it->second.second)
            platform::headless::PressKey(it->second.first);
        else
            platform::headless::ReleaseKey(it->second.first);
    }
    keys_.erase(first, last);
    ++frame_;
    return game::LevelFrame(run_);
}

int LevelTest::Run(int n) {
    for (int i = 0; i < n; ++i)
        if (!Frame()) return i + 1;
    return n;
}

bool LevelTest::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        const bool going = Frame();
        if (done()) return true;
        if (!going) return false;
    }
    return false;
}

int LevelTest::Finish() {
    return game::FinishLevel(run_);
}

int LevelTest::KeyOf(int control, int player) {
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
    game::typ_actor::list.Walk([&](const std::shared_ptr<game::typ_actor>& a) {
        if (a->typ != typ) return true;
        found = a;
        return false;
    });
    return found;
}

int LevelTest::SoundsStarted(const std::string& name) {
    int n = 0;
    for (const platform::headless::AudioEvent& e : platform::headless::AudioLog())
        n += e.kind == platform::headless::AudioEvent::kCue &&
             e.path.find(name) != std::string::npos;
    return n;
}

std::string LevelTest::Screenshot(const std::string& name) const {
    const char* shots = std::getenv("GLIMMERFEN_SHOT_DIR");
    const fs::path folder = shots ? fs::path(shots) : fs::temp_directory_path();
    const std::string path = (folder / (name + ".png")).string();
    platform::headless::SaveScreenshot(path);
    return path;
}

}  // namespace level_fixture
