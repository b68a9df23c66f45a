#include "tools/soak/soak.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "game/core/reset.hpp"
#include "game/core/settings.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/input/controls.hpp"
#include "game/menus/menu_loop.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace soak {

namespace fs = std::filesystem;
namespace hl = platform::headless;

namespace {

constexpr int kLevels = 16;
constexpr int kKeyF11 = 122;
constexpr int kKeyF12 = 123;

// How often (one frame in N) the random player does each thing.
constexpr int kToggleMove = 12;  // a player's direction key goes down or up
constexpr int kToggleFire = 5;   // a player's shoot or jump key goes down or up
constexpr int kEscapeTap = 300;
constexpr int kEnterTap = 200;
constexpr int kF11Tap = 1200;
constexpr int kF12Tap = 900;
// Input queries between two scripted presses, and scripted events kept waiting at the end of
// every frame (more than a frame's queries).
constexpr int kQueriesBeforePress = 40;
constexpr int kScriptAhead = 200;

// The soak's own generator (splitmix64), apart from the game's random source.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    bool OneIn(int n) { return Next() % static_cast<uint64_t>(n) == 0; }

  private:
    uint64_t state_;
};

uint64_t SessionSeed(uint64_t seed, int64_t session) {
    Random r(seed ^ (0xD1B54A32D192ED03ULL * static_cast<uint64_t>(session + 1)));
    return r.Next();
}

// Thrown from the frame observer once a session has spent its frames.
struct StopSession {};

bool HasMap(const fs::path& content, int level) {
    std::error_code ec;
    return fs::is_regular_file(content / "data" / "levels" / (std::to_string(level) + ".fmp"), ec);
}

// The value of a "Name:   1234 kB" line of /proc/self/status, 0 when there is none.
int64_t StatusKb(const std::string& name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name + ":", 0) != 0) continue;
        std::istringstream s(line.substr(name.size() + 1));
        int64_t kb = 0;
        s >> kb;
        return kb;
    }
    return 0;
}

// A scratch working folder for the game, entered while it lives: copies of the data files and
// languages (the settings file is written there) and links to the pictures and sounds. The
// previous working folder is entered again and the scratch folder removed at the end.
class Workspace {
  public:
    Workspace(const fs::path& content, std::ostream& err) {
        std::error_code ec;
        previous_ = fs::current_path(ec);
        dir_ = fs::temp_directory_path(ec) / ("glimmerfen-soak-" + std::to_string(getpid()));
        if (!ec) fs::remove_all(dir_, ec);
        if (!ec) fs::create_directories(dir_ / "media", ec);
        if (!ec) fs::copy(content / "data", dir_ / "data", fs::copy_options::recursive, ec);
        if (!ec) fs::copy(content / "language", dir_ / "language", fs::copy_options::recursive, ec);
        for (const char* media : {"backdrops", "fonts", "images", "sounds"})
            if (!ec)
                fs::create_directory_symlink(content / "media" / media, dir_ / "media" / media, ec);
        if (!ec) fs::current_path(dir_, ec);
        if (ec)
            err << "soak: cannot make a working folder in " << dir_.string() << ": " << ec.message()
                << "\n";
        ok_ = !ec;
    }
    ~Workspace() {
        std::error_code ec;
        fs::current_path(previous_, ec);
        fs::remove_all(dir_, ec);
    }
    bool Ok() const { return ok_; }

  private:
    fs::path previous_, dir_;
    bool ok_ = false;
};

// What one session plays.
struct Session {
    int64_t number = 0;
    int level = 1;
    int players = 1;
    bool easy = false;
    uint64_t seed = 0;
};

// The input of one session, a frame at a time: first the taps that steer the title menu and the
// level map to the session's level, then random play.
class Player {
  public:
    Player(const Session& s, const std::vector<int>& maps) : random_(s.seed) {
        const int kUp = game::kKeyUp, kDown = game::kKeyDown, kEnter = game::kKeyEnter;
        // Title: easy mode is the third item; player count the first two.
        if (s.easy)
            for (int key : {kDown, kDown, kEnter, kUp, kUp})
                steering_.push_back(key);
        if (s.players == 2) steering_.push_back(kDown);
        steering_.push_back(kEnter);
        // Level map: Up steps to the next level with a map, as the map itself does.
        const int last = maps.empty() ? 1 : maps.back();
        auto exists = [&](int level) {
            return std::find(maps.begin(), maps.end(), level) != maps.end();
        };
        for (int at = 1, n = 0; at != s.level && n < 2 * kLevels; ++n) {
            int a = at + 1 > std::min(last, kLevels) ? 1 : at + 1;
            if (!exists(a)) a += 1;
            if (a < 1 || a > kLevels) a = at;
            at = a;
            steering_.push_back(kUp);
        }
        steering_.push_back(kEnter);
    }

    // The input for the next frame.
    void Step() {
        for (int key : tapped_)
            Set(key, false);
        tapped_.clear();
        if (next_ < steering_.size()) {
            if (steered_) {  // a frame with the last key released between two steering taps
                steered_ = false;
                return;
            }
            Tap(steering_[next_++]);
            steered_ = true;
            return;
        }
        for (const auto& row : game::ControlCommands)
            for (int c = game::kCtrlLeft; c <= game::kCtrlJump; ++c) {
                const bool fire = c == game::kCtrlShoot || c == game::kCtrlJump;
                const int key = row[static_cast<size_t>(c)];
                if (random_.OneIn(fire ? kToggleFire : kToggleMove)) Set(key, !down_[Index(key)]);
            }
        // Fresh presses of players' keys always wait in the script, one every few dozen input
        // queries and more than a frame's worth ahead, so a screen that polls for a key without
        // drawing (binding a control) always gets one.
        while (hl::PendingScriptedEvents() < kScriptAhead) {
            using E = hl::InputEvent;
            const auto& row = game::ControlCommands[static_cast<size_t>(random_.Next() % 2)];
            const int key = row[static_cast<size_t>(random_.Next() % (game::kCtrlJump + 1))];
            for (int i = 0; i < kQueriesBeforePress; ++i)
                hl::Script({E::kKeyUp, 0});  // one per query: releasing a key no one holds
            hl::Script({E::kKeyUp, key});
            hl::Script({E::kKeyDown, key});
            down_[Index(key)] = true;
        }
        if (random_.OneIn(kEscapeTap)) Tap(game::kKeyEscape);
        if (random_.OneIn(kEnterTap)) Tap(game::kKeyEnter);
        if (random_.OneIn(kF11Tap)) Tap(kKeyF11);
        if (random_.OneIn(kF12Tap)) Tap(kKeyF12);
    }

    bool Steering() const { return next_ < steering_.size(); }

  private:
    static size_t Index(int key) { return static_cast<size_t>(key & 0xFF); }
    void Set(int key, bool down) {
        down_[Index(key)] = down;
        if (down) {
            hl::PressKey(key);
        } else {
            hl::ReleaseKey(key);
        }
    }
    void Tap(int key) {
        Set(key, true);
        tapped_.push_back(key);
    }

    Random random_;
    std::vector<int> steering_;
    size_t next_ = 0;
    bool steered_ = false;
    std::vector<int> tapped_;
    std::array<bool, 256> down_{};
};

enum class Ending { kFrames, kQuit, kStall, kNoStart };

const char* EndingName(Ending e) {
    switch (e) {
        case Ending::kFrames:
            return "frames spent";
        case Ending::kQuit:
            return "game ended";
        case Ending::kStall:
            return "stalled";
        default:
            return "could not start";
    }
}

// Puts the game and the backend back to their state before start-up when it goes.
struct GameCleanup {
    GameCleanup() {
        hl::Reset();
        game::ResetGameState();
    }
    ~GameCleanup() {
        hl::SetFrameObserver(nullptr);
        game::ResetGameState();
        hl::Reset();
    }
};

// Starts the game in the working folder, the settings at their defaults. False, with the line
// start-up printed, when it cannot.
bool StartGame(std::string& message) {
    try {
        game::startup(false);
    } catch (const platform::ProgramEnd&) {
        message = hl::PrintedLines().empty() ? "" : hl::PrintedLines().back();
        return false;
    }
    return true;
}

// Counts the levels entered (a level has begun when the actor list fills after being empty) and
// how they ended (the exit state they had when the list emptied again).
class LevelCounter {
  public:
    explicit LevelCounter(int64_t& count, std::array<int64_t, kEndings>* endings = nullptr)
        : count_(count), endings_(endings) {}
    // Returns true on the frame a level has begun.
    bool Look() {
        const bool now = game::typ_actor::list.Count() > 0;
        const bool begun = now && !in_level_;
        if (begun) ++count_;
        // The exit state stays as the level left it until the next level loads.
        if (!now && in_level_ && endings_) {
            const int e = EndingOf(game::levelexit);
            if (e >= 0) ++(*endings_)[static_cast<size_t>(e)];
        }
        in_level_ = now;
        return begun;
    }

  private:
    static int EndingOf(int exit) {
        if (exit == 5 + 17) return kEndings - 1;  // the level list's last entry: the end
        if (exit < 1 || exit > 5 + 17) return -1;
        return exit >= 5 ? 4 : exit - 1;
    }
    int64_t& count_;
    std::array<int64_t, kEndings>* endings_;
    bool in_level_ = false;
};

// Plays one session from a fresh start of the game.
Ending PlaySession(const Session& s, const std::vector<int>& maps, int64_t budget, Figures& figures,
                   std::string& message) {
    GameCleanup cleanup;
    ++figures.sessions;
    if (!StartGame(message)) return Ending::kNoStart;
    // A player who has reached every level with a map, as the settings file would tell.
    game::level_reached = maps.empty() ? 1 : maps.back();

    Player player(s, maps);
    int64_t frames = 0;
    int unpaced = 0;  // pictures since the last timer wait (menus that never wait)
    LevelCounter levels(figures.levels_entered, &figures.endings);
    const int64_t entered_before = figures.levels_entered;
    auto step = [&] {
        player.Step();
        // Every other session plays its first level on the last life, so the game-over screen
        // comes up too.
        if (levels.Look() && s.number % 2 == 1 && figures.levels_entered == entered_before + 1)
            game::CurrentLives = {0, 0};
    };
    hl::SetFrameObserver([&](hl::FrameEvent event) {
        if (event == hl::FrameEvent::kWait) {
            // The backend records every sound for tests; nothing reads it here, and kept for
            // hours it would be the one thing that grows.
            hl::ClearAudioLog();
            unpaced = 0;
            step();
            return;
        }
        ++frames;
        ++figures.frames;
        if (frames >= budget) throw StopSession{};
        if (++unpaced > 1) step();
    });
    try {
        game::menuloop();
    } catch (const StopSession&) {
        return Ending::kFrames;
    } catch (const platform::ProgramEnd&) {
        return Ending::kQuit;
    } catch (const hl::Stalled& e) {
        message = e.what();
        return Ending::kStall;
    }
}

bool ParseCount(const std::string& text, int64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

uint64_t ClockSeed() {
    const auto t = std::chrono::system_clock::now().time_since_epoch().count();
    return Random(static_cast<uint64_t>(t) ^ static_cast<uint64_t>(getpid())).Next() % 1000000000;
}

}  // namespace

std::vector<int> LevelsWithMaps(const std::string& content) {
    std::vector<int> levels;
    for (int level = 1; level <= kLevels; ++level)
        if (HasMap(content, level)) levels.push_back(level);
    return levels;
}

int64_t ResidentKb() {
    return StatusKb("VmRSS");
}

int64_t PeakResidentKb() {
    return StatusKb("VmHWM");
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    out = Options{};
    bool seeded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--verbose") {
            out.verbose = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error =
                a.rfind("--", 0) == 0 ? "option " + a + " needs a value" : "unknown argument " + a;
            return false;
        }
        v = args[++i];
        int64_t n = 0;
        const bool number = ParseCount(v, n);
        if (a == "--content") {
            out.content = v;
        } else if (a == "--seed" && number) {
            out.seed = static_cast<uint64_t>(n);
            seeded = true;
        } else if (a == "--passes" && number && n >= 1 && n <= 1000000) {
            out.passes = static_cast<int>(n);
        } else if (a == "--minutes" && number && n >= 1 && n <= 100000) {
            out.minutes = static_cast<double>(n);
        } else if (a == "--session-frames" && number && n >= 1) {
            out.session_frames = n;
        } else if (a == "--only" && number) {
            out.only = n;
        } else {
            error = "bad option " + a + " " + v;
            return false;
        }
    }
    if (!seeded) out.seed = ClockSeed();
    return true;
}

bool Run(const Options& options, Figures& figures, std::ostream& out, std::ostream& err) {
    figures = Figures{};
    const fs::path content = fs::absolute(options.content.empty() ? "content" : options.content);
    figures.levels = LevelsWithMaps(content.string());
    if (figures.levels.empty()) {
        err << "soak: no level maps in " << content.string() << "/data/levels\n";
        return false;
    }
    Workspace workspace(content, err);
    if (!workspace.Ok()) return false;

    const auto start = std::chrono::steady_clock::now();
    auto minutes = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
               60.0;
    };
    int64_t number = 0;
    for (int pass = 0;; ++pass) {
        if (options.minutes > 0 ? pass > 0 && minutes() >= options.minutes : pass >= options.passes)
            break;
        if (options.only >= 0 && number > options.only) break;
        for (int level : figures.levels)
            for (int players = 1; players <= 2; ++players)
                for (int easy = 0; easy <= 1; ++easy, ++number) {
                    if (options.only >= 0 && number != options.only) continue;
                    if (options.shares > 1 && number % options.shares != options.share) continue;
                    const Session s{number, level, players, easy == 1,
                                    SessionSeed(options.seed, number)};
                    const int64_t frames = figures.frames, entered = figures.levels_entered;
                    std::string message;
                    const Ending e =
                        PlaySession(s, figures.levels, options.session_frames, figures, message);
                    if (e == Ending::kQuit) ++figures.quits;
                    if (e == Ending::kStall) ++figures.stalls;
                    if (e == Ending::kNoStart) {
                        err << "soak: the game cannot start: " << message << "\n";
                        return false;
                    }
                    if (options.verbose || e == Ending::kStall)
                        out << "session " << number << " level " << level << " players " << players
                            << (s.easy ? " easy" : " normal") << " frames "
                            << figures.frames - frames << " levels entered "
                            << figures.levels_entered - entered << " " << EndingName(e)
                            << (message.empty() ? "" : ": " + message) << std::endl;
                }
        ++figures.passes;
        figures.rss_last_kb = ResidentKb();
        figures.peak_last_kb = PeakResidentKb();
        if (pass == 0) {
            figures.rss_first_kb = figures.rss_last_kb;
            figures.peak_first_kb = figures.peak_last_kb;
        }
        out << "pass " << pass + 1 << " frames " << figures.frames << " levels entered "
            << figures.levels_entered << " resident " << figures.rss_last_kb << " KiB peak "
            << figures.peak_last_kb << " KiB" << std::endl;
    }
    return true;
}

bool PlayLevelsInTurn(const std::string& content, const std::vector<int>& levels, int passes,
                      Tour& tour, std::ostream& err) {
    tour = Tour{};
    if (levels.empty()) return true;
    Workspace workspace(fs::absolute(content), err);
    if (!workspace.Ok()) return false;
    GameCleanup cleanup;
    std::string message;
    if (!StartGame(message)) {
        err << "soak: the game cannot start: " << message << "\n";
        return false;
    }
    game::level_reached = levels.back();

    // Frames of the way from one level to the next: the exit wipe, the level map until it
    // starts the level by itself, the intro, and a moment of play.
    constexpr int64_t kToNextLevel = 125 + 245 + 92 + 40;
    std::vector<std::pair<int64_t, int>> taps;  // (frame, key), in order
    std::vector<int64_t> pass_ends;
    int64_t at = 2;
    auto tap = [&](int key, int64_t then) {
        taps.emplace_back(at, key);
        at += then;
    };
    tap(game::kKeyEnter, 4);                   // the title: one player
    tap(game::kKeyEnter, kToNextLevel - 370);  // the level map: level 1
    for (int pass = 0; pass < passes; ++pass) {
        for (int level : levels) {
            tap(game::kKeyEscape, 3);  // the pause menu
            tap(kKeyF11, 3);           // the level list, which begins at its last entry
            for (int down = 0; down < level; ++down)
                tap(game::kKeyDown, 3);
            tap(game::kKeyEnter, kToNextLevel);
        }
        pass_ends.push_back(at);
    }

    int64_t frame = 0;
    size_t next_tap = 0, next_end = 0;
    int held = -1;
    LevelCounter counter(tour.levels_entered);
    hl::SetFrameObserver([&](hl::FrameEvent event) {
        if (event != hl::FrameEvent::kWait) return;
        hl::ClearAudioLog();  // recorded sounds would grow from pass to pass
        ++frame;
        ++tour.frames;
        if (held >= 0) hl::ReleaseKey(held);
        held = -1;
        if (next_tap < taps.size() && taps[next_tap].first <= frame) {
            held = taps[next_tap++].second;
            hl::PressKey(held);
        }
        counter.Look();
        if (next_end < pass_ends.size() && pass_ends[next_end] <= frame) {
            tour.resident_kb.push_back(ResidentKb());
            if (++next_end == pass_ends.size()) throw StopSession{};
        }
    });
    try {
        game::menuloop();
    } catch (const StopSession&) {
        return true;
    } catch (const platform::ProgramEnd&) {
        err << "soak: the game ended during the tour\n";
    } catch (const hl::Stalled& e) {
        err << "soak: " << e.what() << "\n";
    }
    return false;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        err << "soak: " << error << "\n"
            << "usage: soak [--content DIR] [--seed N] [--passes N | --minutes M] "
               "[--session-frames N] [--only K] [--verbose]\n";
        return 2;
    }
    out << "soak: seed " << options.seed << std::endl;
    Figures f;
    if (!Run(options, f, out, err)) return 1;
    out << "soak: seed " << options.seed << " passes " << f.passes << " sessions " << f.sessions
        << " frames " << f.frames << " levels entered " << f.levels_entered << " game ended "
        << f.quits << " stalled " << f.stalls << "\n";
    out << "soak: levels ended:";
    for (int e = 0; e < kEndings; ++e)
        out << (e ? ", " : " ") << kEndingNames[e] << " " << f.endings[static_cast<size_t>(e)];
    out << "\n";
    out << "soak: levels with maps";
    for (int level : f.levels)
        out << " " << level;
    out << "\n";
    out << "soak: resident memory after the first pass " << f.rss_first_kb
        << " KiB, after the last " << f.rss_last_kb << " KiB; peak " << f.peak_first_kb
        << " KiB after the first, " << f.peak_last_kb << " KiB after the last\n";
    out << "soak: replay: soak --seed " << options.seed << " --passes " << f.passes
        << " --session-frames " << options.session_frames << "\n";
    return 0;
}

}  // namespace soak
