// replaysearch: finds a winning run of a level by playing the real game on the headless backend.
//
//   replaysearch [--content DIR] [--players 1|2] [--seed N] [--from SCRIPT] [--goal X,Y]...
//                [--keep 1] [--probe N] [--jobs N] [--steps N] [--out SCRIPT] [--events FILE] LEVEL
//
// From the start (or after the segments of --from), it tries every move of a small menu (walk,
// jump short or long, swim up or down, shoot, wait; each about half a second), each in a forked
// copy of the game, and keeps the best: one that wins, else one after which the kiwis are still
// alive half a second later and that opened the most cages and came nearest to the next goal
// (the --goal points in pixels, in order, then the nearest closed cage). When nothing improves
// for a while it tries pairs of moves, and when every move dies it steps back. With two players
// both get the same keys, and both must keep their lives unless --keep 1 (only player 1). The
// result is a script for tools/replay/replay.py (written to --out and standard output) and the
// level runner's input file (--events); check it with levelrun. Run it from content/ (or give
// --content).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/reset.hpp"
#include "game/core/settings.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/misc.hpp"
#include "game/input/controls.hpp"
#include "game/level/level_loop.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

namespace hl = platform::headless;

// Held controls as a bit set of game::kCtrlLeft ... kCtrlJump.
struct Segment {
    unsigned held = 0;
    int frames = 0;
};
using Move = std::vector<Segment>;

constexpr unsigned L = 1u << game::kCtrlLeft, R = 1u << game::kCtrlRight, U = 1u << game::kCtrlUp,
                   D = 1u << game::kCtrlDown, S = 1u << game::kCtrlShoot, J = 1u << game::kCtrlJump;
const char* const kNames[] = {"left", "right", "up", "down", "shoot", "jump"};

// The menu of moves. Every move ends with jump and shoot up, so the next one presses them anew.
const std::vector<Move> kMoves = {
    {{R, 20}},
    {{J | R, 40}, {R, 8}},
    {{J | R, 64}, {R, 4}},
    {{R, 12}, {J | R, 52}, {R, 4}},
    {{J, 40}, {0, 8}},
    {{0, 20}},
    {{L, 20}},
    {{J | L, 40}, {L, 8}},
    {{J | L, 64}, {L, 4}},
    {{S, 2}, {0, 10}, {S, 2}, {0, 10}},
    {{S | R, 2}, {R, 10}, {S | R, 2}, {R, 10}},
    {{S | L, 2}, {L, 10}, {S | L, 2}, {L, 10}},
    {{J | R | S, 2}, {J | R, 38}, {R, 8}},
    {{U | R, 24}},
    {{D | R, 24}},
    {{U, 24}},
    {{D, 24}},
    {{U | L, 24}},
    {{D | L, 24}},
    {{J | U | R, 30}, {U | R, 6}},
    // Finer steps, for narrow ledges.
    {{R, 6}},
    {{L, 6}},
    {{J | R, 16}, {R, 4}},
    {{J | R, 36}, {0, 12}},
    {{J, 12}, {J | R, 30}, {0, 6}},
    {{J | R, 24}, {J, 24}, {0, 4}},
};

struct Options {
    std::string content;
    int players = 1;
    unsigned seed = 1;
    std::string from, out, events;
    std::vector<std::pair<float, float>> goals;
    int keep = 0;  // players that must not lose a life (0: all)
    int jobs = 4;
    int steps = 400;
    int level = 0;
};

// The game, played from the level's first frame.
class Game {
  public:
    explicit Game(const Options& o) : o_(o) {}

    void Start() {
        hl::Reset();
        game::ResetGameState();
        game::startup(false);
        hl::SetStallLimit(0);
        game::easymode = 0;
        game::CurrentLives = {3, 3};
        game::currentscore = 0;
        game::currentumbrulmu = {};
        game::CurrentPlayers = o_.players - 1;
        platform::SeedRnd(static_cast<int>(o_.seed));
        run_ = game::LevelRun{};
        game::StartLevel(run_, o_.level);
        game::RunIntro(run_);
        held_ = 0;
        over_ = false;
        frame_ = 0;
    }

    // Plays frames with these controls held; false once a kiwi died. Stops when the level ends.
    bool Play(unsigned held, int frames) {
        bool alive = true;
        for (int i = 0; i < frames && !over_; ++i) {
            for (int c = 0; c < 6; ++c) {
                const unsigned bit = 1u << c;
                if ((held & bit) == (held_ & bit)) continue;
                for (int p = 0; p < o_.players; ++p) {
                    const int key =
                        game::kDefaultControls[static_cast<size_t>(p)][static_cast<size_t>(c)];
                    if (held & bit)
                        hl::PressKey(key);
                    else
                        hl::ReleaseKey(key);
                }
            }
            held_ = held;
            over_ = !game::LevelFrame(run_);
            ++frame_;
            if (Won()) over_ = true;
            alive = alive && Alive();
        }
        return alive;
    }
    bool Play(const Move& m) {
        bool alive = true;
        for (const Segment& s : m)
            alive = Play(s.held, s.frames) && alive;
        return alive;
    }

    bool Won() const { return game::levelexit == 2; }
    bool Over() const { return over_; }
    int64_t Frame() const { return frame_; }

    bool Alive() const {
        const int keep = o_.keep > 0 ? std::min(o_.keep, o_.players) : o_.players;
        for (int p = 0; p < keep; ++p) {
            if (game::CurrentLives[static_cast<size_t>(p)] < 3) return false;
            bool found = false;
            game::typ_actor::list.Walk([&](const std::shared_ptr<game::typ_actor>& a) {
                if (a->typ == 0 && a->playernum == p && a->health > 0) found = true;
            });
            if (!found) return false;
        }
        return true;
    }

    // Higher is better: cages opened, then the way to the next goal.
    double Score(size_t& goal) const {
        float x = 0, y = 0;
        game::typ_actor::list.Walk([&](const std::shared_ptr<game::typ_actor>& a) {
            if (a->typ == 0 && a->playernum == 0) {
                x = a->x;
                y = a->y;
            }
        });
        int open = 0;
        float nearest = std::numeric_limits<float>::max();
        game::typ_misc::list.Walk([&](const std::shared_ptr<game::typ_misc>& m) {
            if (m->typ != game::kMiscCage) return;
            if (m->flag1 >= 1) {
                ++open;
                return;
            }
            nearest = std::min(nearest, std::hypot(m->x - x, m->y - y));
        });
        while (goal < o_.goals.size() &&
               std::hypot(o_.goals[goal].first - x, o_.goals[goal].second - y) < 48)
            ++goal;
        float way = nearest == std::numeric_limits<float>::max() ? 0 : nearest;
        if (goal < o_.goals.size())
            way = std::hypot(o_.goals[goal].first - x, o_.goals[goal].second - y);
        return open * 100000.0 + static_cast<double>(goal) * 10000.0 - way;
    }

  private:
    const Options& o_;
    game::LevelRun run_;
    unsigned held_ = 0;
    bool over_ = false;
    int64_t frame_ = 0;
};

struct Result {
    int won = 0;
    int alive = 0;
    double score = 0;
    int64_t goal = 0;
};

int kProbe = 30;  // frames of waiting after a move that the kiwis must survive (--probe)

// Tries each move in a forked copy of the game as it stands; results in the order of moves.
std::vector<Result> TryMoves(Game& g, const std::vector<Move>& moves, size_t goal, int jobs) {
    std::vector<Result> results(moves.size());
    std::vector<std::pair<pid_t, int>> running(moves.size(), {-1, -1});
    size_t next = 0, done = 0;
    std::cout.flush();
    std::cerr.flush();
    auto collect = [&](size_t i) {
        Result r;
        if (read(running[i].second, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) results[i] = r;
        close(running[i].second);
        waitpid(running[i].first, nullptr, 0);
        running[i].first = -1;
        ++done;
    };
    size_t oldest = 0;
    while (done < moves.size()) {
        while (next < moves.size() && static_cast<int>(next - done) < jobs) {
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("pipe");
                std::exit(1);
            }
            const pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                Result r;
                size_t my_goal = goal;
                bool alive = g.Play(moves[next]);
                r.score = g.Score(my_goal);
                r.goal = static_cast<int64_t>(my_goal);
                r.won = g.Won();
                if (!r.won) alive = g.Play(0, kProbe) && alive;
                r.won = g.Won();
                r.alive = alive || r.won;
                if (write(fds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(1);
                _exit(0);
            }
            close(fds[1]);
            running[next] = {pid, fds[0]};
            ++next;
        }
        collect(oldest++);
    }
    return results;
}

std::string ScriptOf(const std::vector<Move>& moves) {
    std::ostringstream s;
    for (const Move& m : moves)
        for (const Segment& seg : m) {
            std::string names;
            for (int c = 0; c < 6; ++c)
                if (seg.held & (1u << c))
                    names += (names.empty() ? "" : "+") + std::string(kNames[c]);
            s << (names.empty() ? "wait" : names) << " " << seg.frames << "\n";
        }
    return s.str();
}

// The level runner's input events of the moves, the same keys for every player.
std::string EventsOf(const std::vector<Move>& moves, int players) {
    std::ostringstream s;
    unsigned down = 0;
    int64_t frame = 0;
    auto change = [&](unsigned held) {
        for (int c = 0; c < 6; ++c) {
            const unsigned bit = 1u << c;
            if ((held & bit) == (down & bit)) continue;
            for (int p = 1; p <= players; ++p)
                s << frame << " p" << p << "." << kNames[c] << ((held & bit) ? " down\n" : " up\n");
        }
        down = held;
    };
    for (const Move& m : moves)
        for (const Segment& seg : m) {
            change(seg.held);
            frame += seg.frames;
        }
    change(0);
    return s.str();
}

bool ReadScript(const std::string& path, std::vector<Move>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream parts(line);
        std::string part;
        while (std::getline(parts, part, ',')) {
            std::istringstream w(part);
            std::string names;
            int frames = 0;
            if (!(w >> names)) continue;
            if (!(w >> frames) || frames < 0) return false;
            Segment seg{0, frames};
            std::istringstream ns(names);
            std::string n;
            while (std::getline(ns, n, '+')) {
                if (n.rfind("p1.", 0) == 0) n = n.substr(3);
                const auto* found = std::find(std::begin(kNames), std::end(kNames), n);
                if (found != std::end(kNames))
                    seg.held |= 1u << (found - std::begin(kNames));
                else if (n != "wait" && n != "-")
                    return false;
            }
            out.push_back({seg});
        }
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--content")
            o.content = value();
        else if (a == "--players")
            o.players = value() == "2" ? 2 : 1;
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--from")
            o.from = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--events")
            o.events = value();
        else if (a == "--probe")
            kProbe = std::max(1, std::stoi(value()));
        else if (a == "--keep")
            o.keep = std::max(1, std::stoi(value()));
        else if (a == "--jobs")
            o.jobs = std::max(1, std::stoi(value()));
        else if (a == "--steps")
            o.steps = std::max(1, std::stoi(value()));
        else if (a == "--goal") {
            float x = 0, y = 0;
            if (std::sscanf(value().c_str(), "%f,%f", &x, &y) != 2) return false;
            o.goals.push_back({x, y});
        } else if (!a.empty() && a[0] != '-')
            o.level = std::stoi(a);
        else
            return false;
    }
    return o.level >= 1 && o.level <= 16;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        if (!ParseOptions(argc, argv, o)) throw std::invalid_argument("options");
    } catch (const std::exception&) {
        std::cerr
            << "usage: replaysearch [--content DIR] [--players 1|2] [--seed N] [--from SCRIPT] "
               "[--goal X,Y]... [--keep 1] [--probe N] [--jobs N] [--steps N] [--out SCRIPT] "
               "[--events FILE] "
               "LEVEL\n";
        return 2;
    }
    std::vector<Move> prefix;
    if (!o.from.empty() && !ReadScript(o.from, prefix)) {
        std::cerr << "replaysearch: cannot read the script " << o.from << "\n";
        return 2;
    }
    if (!o.content.empty() && chdir(o.content.c_str()) != 0) {
        std::cerr << "replaysearch: no folder " << o.content << "\n";
        return 1;
    }
    // The game's messages go to standard error; standard output holds the script.
    const int script_out = dup(STDOUT_FILENO);
    if (script_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;

    // The game's objects (the level's map frees its images) go before the backend's tables, which
    // static destruction would otherwise free first.
    struct Cleanup {
        ~Cleanup() {
            game::ResetGameState();
            hl::Reset();
        }
    } cleanup;
    Game g(o);
    std::vector<Move> path = prefix;
    std::set<std::pair<size_t, std::string>> banned;  // (step, move) that led only to death
    auto replay = [&](size_t upto) {
        g.Start();
        for (size_t i = 0; i < upto && i < path.size(); ++i)
            g.Play(path[i]);
    };
    try {
        replay(path.size());
        size_t goal = 0;
        double best = -std::numeric_limits<double>::max();
        int stale = 0;
        for (int step = 0; step < o.steps && !g.Won() && !g.Over(); ++step) {
            std::vector<Move> moves;
            if (stale >= 4) {  // single moves get nowhere: pairs
                for (const Move& a : kMoves)
                    for (const Move& b : kMoves) {
                        Move m = a;
                        m.insert(m.end(), b.begin(), b.end());
                        moves.push_back(m);
                    }
            } else {
                moves = kMoves;
            }
            const std::vector<Result> results = TryMoves(g, moves, goal, o.jobs);
            int pick = -1;
            for (size_t i = 0; i < results.size(); ++i) {
                const Result& r = results[i];
                if (banned.count({path.size(), ScriptOf({moves[i]})})) continue;
                if (r.won) {
                    pick = static_cast<int>(i);
                    break;
                }
                if (!r.alive) continue;
                if (pick < 0 || r.score > results[static_cast<size_t>(pick)].score)
                    pick = static_cast<int>(i);
            }
            if (pick < 0) {  // every move dies: step back and forbid the step that led here
                if (path.size() <= prefix.size()) {
                    std::cerr << "replaysearch: every move dies at the start\n";
                    break;
                }
                banned.insert({path.size() - 1, ScriptOf({path.back()})});
                path.pop_back();
                replay(path.size());
                stale = 0;
                std::cerr << "step back to frame " << g.Frame() << "\n";
                continue;
            }
            const Result& r = results[static_cast<size_t>(pick)];
            path.push_back(moves[static_cast<size_t>(pick)]);
            g.Play(path.back());
            goal = static_cast<size_t>(r.goal);
            if (r.score > best + 8) {
                best = r.score;
                stale = 0;
            } else {
                ++stale;
            }
            if (!o.out.empty()) std::ofstream(o.out) << ScriptOf(path);  // to resume with --from
            std::cerr << "frame " << g.Frame() << " score " << r.score << " goal " << goal
                      << (stale ? " (no gain)" : "") << "\n";
        }
    } catch (const platform::ProgramEnd&) {
        std::cerr << "replaysearch: the game could not start\n";
        return 1;
    }
    const std::string script = ScriptOf(path);
    if (!o.out.empty()) std::ofstream(o.out) << script;
    if (!o.events.empty()) std::ofstream(o.events) << EventsOf(path, o.players);
    const std::string text = script + (g.Won() ? "# wins in " : "# does not win; frames ") +
                             std::to_string(g.Frame()) + "\n";
    if (write(script_out, text.data(), text.size()) < 0) return 1;
    return g.Won() ? 0 : 3;
}
