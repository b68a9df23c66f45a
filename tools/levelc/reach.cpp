#include "tools/levelc/reach.hpp"

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "game/core/data_tables.hpp"
#include "game/core/settings.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/misc.hpp"
#include "game/input/controls.hpp"
#include "game/level/object_codes.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tilemap/tilemap.hpp"

namespace levelc {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // seconds per frame
constexpr int kMaxFrames = 360;         // longest move simulated from one place

// One frame of input: horizontal (-1, 0, 1), vertical (positive up) and the jump button.
struct Input {
    int x = 0, y = 0;
    bool jump = false;
};

// The level as the game's movement sees it: a map of its layer 0 for the game's collision
// tests, and its elevators as still bridges along their tracks.
class World {
  public:
    World(const LevelSource& level, const Legend& legend) : w_(level.width), h_(level.height) {
        // One block record per terrain kind; record 0 (empty) also answers the spare column and
        // row of the map.
        map_->mapwidth = w_;
        map_->mapheight = h_;
        map_->mapblockwidth = map_->mapblockheight = 32;
        map_->ResizeMAPPT(w_ + 1, h_ + 1, 1);
        map_->blks.push_back(std::make_shared<BLKSTR>());
        std::map<const TerrainKind*, int32_t> records;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const TerrainKind* k = Terrain(level, legend, 0, x, y);
                if (!k) continue;
                auto [it, added] = records.emplace(k, static_cast<int32_t>(map_->blks.size()));
                if (added) {
                    auto b = std::make_shared<BLKSTR>();
                    b->user2 = k->user2;
                    b->tl = k->quarters[0];
                    b->tr = k->quarters[1];
                    b->bl = k->quarters[2];
                    b->br = k->quarters[3];
                    map_->blks.push_back(b);
                }
                map_->mappt(x, y, 0) = it->second;
            }
        }
        map_->mapnumblockstr = static_cast<int32_t>(map_->blks.size());
        AddElevators(level, legend);
    }

    // While the search runs, the game's state is this level's: its map, its elevators (as
    // still bridges along their tracks), the kiwi's row of the actor table, default keys and the
    // physics constants. Everything is put back afterwards.
    class GameScope {
      public:
        GameScope(const World& w, const KiwiMoves& moves)
            : map_(game::map),
              misc_(game::typ_misc::list.Items()),
              kiwi_row_(game::data_actors[0]),
              controls_(game::ControlCommands),
              checkpoint_(game::checkpoint),
              gravity_(game::gravity),
              easymode_(game::easymode),
              joyon_(game::joyon),
              levelexit_(game::levelexit),
              debugmode_(game::debugmode) {
            game::map = w.map_;
            game::typ_misc::list.Clear();
            for (const auto& e : w.elevators_)
                game::typ_misc::list.Append(e);
            game::data_actors[0] = {};
            game::data_actors[0][game::kActorSpeed] = moves.speed;
            game::data_actors[0][game::kActorBreath] = moves.breath;
            game::data_actors[0][game::kActorHealth] = 1;
            game::ControlCommands = game::kDefaultControls;
            game::gravity = game::jump / 30;
            game::easymode = game::joyon = game::levelexit = game::debugmode = 0;
        }
        ~GameScope() {
            game::map = map_;
            game::typ_misc::list.Clear();
            for (const auto& m : misc_)
                game::typ_misc::list.Append(m);
            game::data_actors[0] = kiwi_row_;
            game::ControlCommands = controls_;
            game::checkpoint = checkpoint_;
            game::gravity = gravity_;
            game::easymode = easymode_;
            game::joyon = joyon_;
            game::levelexit = levelexit_;
            game::debugmode = debugmode_;
            platform::FlushKeys();
        }
        GameScope(const GameScope&) = delete;
        GameScope& operator=(const GameScope&) = delete;

      private:
        std::shared_ptr<TileMap> map_;
        std::vector<std::shared_ptr<game::typ_misc>> misc_;
        std::array<float, 14> kiwi_row_;
        std::array<std::array<int, 7>, 2> controls_;
        decltype(game::checkpoint) checkpoint_;
        float gravity_;
        int easymode_, joyon_, levelexit_, debugmode_;
    };

  private:
    // Each elevator stands for every place of its track between the stop markers around it.
    void AddElevators(const LevelSource& level, const Legend& legend) {
        std::vector<std::pair<int, int>> markers;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                if (ObjectCode(level, legend, x, y) == game::kCodeStopMarker)
                    markers.emplace_back(x, y);
            }
        }
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                int code = ObjectCode(level, legend, x, y);
                if (code != game::kCodeElevatorUpDown && code != game::kCodeElevatorSideways)
                    continue;
                const bool sideways = code == game::kCodeElevatorSideways;
                int low = 0, high = (sideways ? w_ : h_) * 32;
                for (const auto& [mx, my] : markers) {
                    int along = sideways ? mx : my, across = sideways ? my : mx;
                    int own = sideways ? x : y, own_across = sideways ? y : x;
                    if (across != own_across) continue;
                    int centre = along * 32 + 16;
                    if (along < own) low = std::max(low, centre + (sideways ? 48 : 28));
                    if (along > own) high = std::min(high, centre - (sideways ? 48 : 44));
                }
                for (int p = low; p <= high; p += sideways ? 16 : 8) {
                    auto e = std::make_shared<game::typ_misc>();
                    e->typ = game::kMiscElevator;
                    e->x = static_cast<float>(sideways ? p : x * 32 + 16);
                    e->y = static_cast<float>(sideways ? y * 32 + 16 : p);
                    elevators_.push_back(e);
                }
            }
        }
    }

    int w_, h_;
    std::shared_ptr<TileMap> map_ = std::make_shared<TileMap>();
    std::vector<std::shared_ptr<game::typ_misc>> elevators_;  // still, never in a list of their own
};

// A kiwi moved by the game's own frame update of a player, steered by player 1's default keys.
// Needs World::GameScope.
class Kiwi {
  public:
    Kiwi(float x, float y, float breath, float xspeed = 0, float yspeed = 0)
        : a_(std::make_shared<game::typ_actor>()) {
        a_->x = x;
        a_->y = y;
        a_->breath = breath;
        a_->xspeed = xspeed;
        a_->yspeed = yspeed;
        a_->health = 1;
        a_->dir = 1;
        a_->ydir = 1;
        platform::FlushKeys();  // a new kiwi starts with no key held or pending
    }
    Kiwi(const Kiwi& other) : a_(std::make_shared<game::typ_actor>(*other.a_)) {}
    Kiwi& operator=(const Kiwi& other) {
        *a_ = *other.a_;
        return *this;
    }

    float x() const { return a_->x; }
    float y() const { return a_->y; }
    float xspeed() const { return a_->xspeed; }
    float yspeed() const { return a_->yspeed; }
    float breath() const { return a_->breath; }
    bool InWater() const { return a_->inwater() != 0; }
    int OnPlatform() const { return a_->onplatform(); }

    // One frame with these keys held; false when the kiwi dies in it.
    bool Step(const Input& in) {
        Key(game::kCtrlLeft, in.x < 0);
        Key(game::kCtrlRight, in.x > 0);
        Key(game::kCtrlUp, in.y > 0);
        Key(game::kCtrlDown, in.y < 0);
        Key(game::kCtrlJump, in.jump);
        a_->handle();
        return a_->health > 0;
    }

  private:
    static void Key(int control, bool down) {
        const int key = game::ControlCommands[0][static_cast<size_t>(control)];
        if (down)
            platform::headless::PressKey(key);  // a key already held makes no new press
        else
            platform::headless::ReleaseKey(key);
    }

    std::shared_ptr<game::typ_actor> a_;
};

// A place the search stands or swims at, with the breath left and, swimming, the speeds.
struct Place {
    float x, y, breath;
    bool water;
    float xspeed = 0, yspeed = 0;
};

class Search {
  public:
    Search(const LevelSource& level, const Legend& legend, const KiwiMoves& moves)
        : world_(level, legend), moves_(moves) {
        for (int y = 0; y < level.height; ++y) {
            for (int x = 0; x < level.width; ++x) {
                int code = ObjectCode(level, legend, x, y);
                if (code == game::kCodeCage) cages_.push_back({x, y});
                if (code == game::kCodeKiwis) start_ = {x, y};
            }
        }
        touched_.assign(cages_.size(), false);
    }

    ReachResult Run() {
        const World::GameScope scope(world_, moves_);
        Settle(Kiwi(static_cast<float>(start_.first * 32 + 16),
                    static_cast<float>(start_.second * 32 + 16), moves_.breath));
        while (!queue_.empty()) {
            Place p = queue_.front();
            queue_.pop_front();
            if (p.water) {
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy)
                        Swim(p, dx, dy);
                }
            } else {
                constexpr int kAll = kMaxFrames;
                for (int d : {-1, 1}) {
                    Program(p, d, 8, 0, 0, 0);       // a few steps
                    Program(p, d, 0, 60, 0, kAll);   // a long jump from standing
                    Program(p, d, 20, 60, 0, kAll);  // a running jump
                    Program(p, d, 0, 8, 0, kAll);    // a hop
                    Program(p, d, 0, 60, 30, kAll);  // up, then steer from the top
                    Program(p, d, 0, 60, 12, kAll);  // up, then steer early
                    Program(p, d, 20, 60, 0, 30);    // a running jump, dropping at the top
                }
                Program(p, 0, 0, 60, 0, kAll);  // straight up
            }
        }
        ReachResult result;
        for (size_t i = 0; i < cages_.size(); ++i) {
            if (!touched_[i]) result.unreachable_cages.push_back(cages_[i]);
        }
        result.standing_places = static_cast<int>(best_breath_.size());
        return result;
    }

  private:
    // Steps the kiwi one frame with the given input; false when it died.
    bool Frame(Kiwi& k, const Input& in) {
        if (!k.Step(in)) return false;
        int px = static_cast<int>(k.x()), py = static_cast<int>(k.y());
        for (size_t i = 0; i < cages_.size(); ++i) {
            int cx = cages_[i].first * 32 + 16, cy = cages_[i].second * 32 + 16;
            if (cx - 32 < px && px < cx + 32 && cy - 32 < py && py < cy + 32) touched_[i] = true;
        }
        return true;
    }

    // Lets go of the controls until the kiwi stands or floats still, then records the place.
    void Settle(Kiwi k) {
        for (int f = 0; f < kMaxFrames; ++f) {
            if (k.InWater()) {
                Record(k);
                return;
            }
            if (k.OnPlatform() != 0 && k.yspeed() == 0 && k.xspeed() == 0) {
                Record(k);
                return;
            }
            if (!Frame(k, Input{})) return;
        }
    }

    void Record(const Kiwi& k) {
        bool water = k.InWater();
        int grid = water ? 16 : 8;
        auto key =
            std::make_tuple(static_cast<int>(k.x()) / grid, static_cast<int>(k.y()) / grid, water);
        float breath = water ? k.breath() : moves_.breath;
        auto it = best_breath_.find(key);
        if (it != best_breath_.end() && it->second >= breath - kFrame * 15) return;
        best_breath_[key] = breath;
        queue_.push_back(
            {k.x(), k.y(), breath, water, water ? k.xspeed() : 0, water ? k.yspeed() : 0});
    }

    // From standing: run `run` frames toward d; then, when `hold` is 0, stop there; otherwise
    // press jump and hold it `hold` frames, steering toward d from flight frame `steer_from` to
    // `steer_until`; stop on landing, in water, or after kMaxFrames.
    void Program(const Place& p, int d, int run, int hold, int steer_from, int steer_until) {
        Kiwi k(p.x, p.y, moves_.breath);
        bool flown = false;
        for (int f = 0; f < kMaxFrames; ++f) {
            Input in;
            if (f < run) {
                in.x = d;
            } else {
                if (hold == 0) break;
                int flight = f - run;
                in.x = flight >= steer_from && flight < steer_until ? d : 0;
                in.jump = flight < hold;
            }
            if (!Frame(k, in)) return;
            if (k.InWater()) break;
            bool standing = k.OnPlatform() != 0;
            if (!standing) flown = true;
            if (flown && standing && k.yspeed() == 0) break;
        }
        Settle(k);
    }

    // From a place in water, moving as it was: swim one way for 12 frames, then go on as it comes.
    void Swim(const Place& p, int dx, int dy) {
        Kiwi k(p.x, p.y, p.breath, p.xspeed, p.yspeed);
        for (int f = 0; f < 12; ++f) {
            if (!Frame(k, Input{dx, dy, false})) return;
            if (!k.InWater()) {
                // Leapt out: keep steering until it lands or falls back in.
                for (int g = 0; g < kMaxFrames; ++g) {
                    if (!Frame(k, Input{dx, 0, false})) return;
                    if (k.InWater()) break;
                    if (k.OnPlatform() != 0 && k.yspeed() == 0) break;
                }
                break;
            }
        }
        Settle(k);
    }

    World world_;
    KiwiMoves moves_;
    std::pair<int, int> start_{0, 0};
    std::vector<std::pair<int, int>> cages_;
    std::vector<bool> touched_;
    std::deque<Place> queue_;
    std::map<std::tuple<int, int, bool>, float> best_breath_;
};

}  // namespace

ReachResult FindUnreachableCages(const LevelSource& level, const Legend& legend,
                                 const KiwiMoves& kiwi) {
    Search search(level, legend, kiwi);
    return search.Run();
}

}  // namespace levelc
