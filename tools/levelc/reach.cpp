#include "tools/levelc/reach.hpp"

#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <tuple>

#include "game/level/object_codes.hpp"

namespace levelc {
namespace {

constexpr float kJump = 20.0f / 3.0f;      // jump speed and vertical speed limit
constexpr float kGravity = kJump / 30.0f;  // added to the vertical speed each frame
constexpr float kFrame = 1.0f / 60.0f;     // seconds per frame
constexpr int kMaxFrames = 360;            // longest move simulated from one place

int Sign(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// One frame of input: horizontal (-1, 0, 1), vertical (positive up) and the jump button.
struct Input {
    int x = 0, y = 0;
    bool jump = false;
};

// The level's collision as the game reads it from layer 0, with elevators as fixed bridges.
class World {
  public:
    World(const LevelSource& level, const Legend& legend) : w_(level.width), h_(level.height) {
        cells_.resize(static_cast<size_t>(w_) * h_);
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const TerrainKind* k = Terrain(level, legend, 0, x, y);
                if (k) cells_[static_cast<size_t>(y) * w_ + x] = *k;
            }
        }
        AddElevators(level, legend);
    }

    // Part of the game's point test: 0 solid block, 1 solid quarter, 2 deadly, 3 water.
    int Collision(float x, float y, int kind) const {
        if (x < 0 || y < 0 || x / 32.0f > static_cast<float>(w_)) return kind <= 1 ? 1 : 0;
        if (y / 32.0f > static_cast<float>(h_)) return 0;
        int cx = static_cast<int>(x / 32.0f), cy = static_cast<int>(y / 32.0f);
        if (cx >= w_ || cy >= h_) return 0;  // the spare column and row: empty
        const TerrainKind& c = cells_[static_cast<size_t>(cy) * w_ + cx];
        if (kind == 2) return c.user2 == 1;
        if (kind == 3) return c.user2 == 2;
        if (kind == 0 && c.quarters[0] + c.quarters[1] + c.quarters[2] + c.quarters[3] < 4) {
            return 0;
        }
        float qx = std::fmod(x, 32.0f), qy = std::fmod(y, 32.0f);
        return c.quarters[(qy < 16 ? 0 : 2) + (qx < 16 ? 0 : 1)];
    }

    int WallCollide(int side, float x, float y, int kind, int water) const {
        for (int i = 0; i < 3; ++i) {
            float px = 0, py = 0;
            switch (side) {
                case 0:
                    px = x - 15, py = y - 15 + 15 * i;
                    break;
                case 1:
                    px = x + 15, py = y - 15 + 15 * i;
                    break;
                case 2:
                    px = x - 14 + 14 * i, py = y - 16;
                    break;
                case 3:
                    px = x - 14 + 14 * i, py = y + 16;
                    break;
                default:
                    return 0;
            }
            if (Collision(px, py, kind)) return 1;
            if (side == 3 && water && Collision(x - 15 + 15 * i, y + 16, 3)) return 1;
        }
        return 0;
    }

    // The elevator position under feet at (x, y + 16 + dy), if any: its centre's y.
    bool Elevator(float x, float feet, float& ey) const {
        for (const auto& [ex, e_y] : elevators_) {
            int px = static_cast<int>(x), py = static_cast<int>(feet);
            if (ex - 32 < px && px < ex + 32 && e_y - 8 < py && py < e_y + 8) {
                ey = static_cast<float>(e_y);
                return true;
            }
        }
        return false;
    }

    int width() const { return w_; }
    int height() const { return h_; }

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
                    elevators_.emplace_back(sideways ? p : x * 32 + 16, sideways ? y * 32 + 16 : p);
                }
            }
        }
    }

    int w_, h_;
    std::vector<TerrainKind> cells_;
    std::vector<std::pair<int, int>> elevators_;
};

// A kiwi moved by the game's rules for a player on foot or swimming.
struct Kiwi {
    float x = 0, y = 0, xspeed = 0, yspeed = 0, breath = 0;
    int jumpdelay = 0;
    bool jump_was_down = false;

    int OnPlatform(const World& w) const {
        float ey;
        if (w.Elevator(x, y + 16, ey)) return 2;
        return w.WallCollide(3, x, y, 1, 0) && yspeed >= 0 ? 1 : 0;
    }
    bool InWater(const World& w) const { return w.Collision(x, y, 3); }

    void MoveX(const World& w, float dx) {
        if (dx == 0) return;
        if (w.WallCollide(dx < 0 ? 0 : 1, x + dx, y, 0, 0)) {
            x = static_cast<float>(static_cast<int>(x) / 32 * 32 + 16);
        } else {
            x += dx;
        }
    }

    void MoveY(const World& w, float dy) {
        if (dy == 0) return;
        if (dy < 0) {
            float t = static_cast<float>(static_cast<int>(y + dy) / 16 * 16 + 16);
            if (w.WallCollide(2, x, y + dy, 0, 0) && t <= y) {
                y = t;
                yspeed = 0;
            } else {
                y += dy;
            }
            return;
        }
        float ey;
        if (w.Elevator(x, y + 16 + dy, ey)) {
            y = ey - 16;
            yspeed = 0;
            return;
        }
        float t = static_cast<float>(static_cast<int>(y + dy) / 16 * 16);
        if (w.WallCollide(3, x, y + dy, 1, 0) && t >= y) {
            y = t;
            yspeed = 0;
        } else {
            y += dy;
        }
    }

    // One frame; false when the kiwi dies in it.
    bool Step(const World& w, const Input& in, const KiwiMoves& moves) {
        if (y / 32.0f > static_cast<float>(w.height())) return false;
        if (InWater(w)) {
            if (breath < 0) return false;
            breath -= kFrame;
        } else {
            breath = moves.breath;
        }
        const int jump = in.jump ? (jump_was_down ? 1 : 2) : 0;
        jump_was_down = in.jump;
        // Horizontal.
        {
            int g = OnPlatform(w);
            bool water = InWater(w);
            float d = static_cast<float>(in.x);
            float k = 0.05f;
            if (g > 0 || water) k = water ? 0.1f : (Sign(xspeed) == Sign(d) ? 0.2f : 0.5f);
            xspeed = xspeed + (d * moves.speed - xspeed) * k;
            if (std::fabs(xspeed) < 0.01f) {
                xspeed = 0;
            } else {
                int before = OnPlatform(w);
                MoveX(w, xspeed);
                if (before == 1 && OnPlatform(w) == 0) xspeed = 0;
            }
        }
        // Vertical.
        if (InWater(w)) {
            yspeed = yspeed + (-static_cast<float>(in.y) * moves.speed - yspeed) * 0.1f;
            MoveY(w, yspeed);
            if (!InWater(w)) {
                jumpdelay = 0;
                yspeed = -kJump;
            }
        } else {
            yspeed += kGravity;
            MoveY(w, yspeed);
            yspeed = std::min(std::max(yspeed, -kJump), kJump);
            if (!InWater(w)) {
                if (OnPlatform(w) != 0) {
                    if (jump == 2) {
                        jumpdelay = 1;
                        yspeed = -kJump;
                    }
                } else {
                    if (yspeed < 0 && jump == 0 && jumpdelay == 1) yspeed += kGravity * 2.5f;
                    xspeed = std::min(std::max(xspeed, -2.4f), 2.4f);
                    yspeed = std::min(yspeed, kJump);
                }
            }
        }
        return !w.Collision(x, y, 2);
    }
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
        Kiwi kiwi;
        kiwi.x = static_cast<float>(start_.first * 32 + 16);
        kiwi.y = static_cast<float>(start_.second * 32 + 16);
        kiwi.breath = moves_.breath;
        Settle(kiwi);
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
        if (!k.Step(world_, in, moves_)) return false;
        int px = static_cast<int>(k.x), py = static_cast<int>(k.y);
        for (size_t i = 0; i < cages_.size(); ++i) {
            int cx = cages_[i].first * 32 + 16, cy = cages_[i].second * 32 + 16;
            if (cx - 32 < px && px < cx + 32 && cy - 32 < py && py < cy + 32) touched_[i] = true;
        }
        return true;
    }

    // Lets go of the controls until the kiwi stands or floats still, then records the place.
    void Settle(Kiwi k) {
        for (int f = 0; f < kMaxFrames; ++f) {
            if (k.InWater(world_)) {
                Record(k);
                return;
            }
            if (k.OnPlatform(world_) != 0 && k.yspeed == 0 && k.xspeed == 0) {
                Record(k);
                return;
            }
            if (!Frame(k, Input{})) return;
        }
    }

    void Record(const Kiwi& k) {
        bool water = k.InWater(world_);
        int grid = water ? 16 : 8;
        auto key =
            std::make_tuple(static_cast<int>(k.x) / grid, static_cast<int>(k.y) / grid, water);
        float breath = water ? k.breath : moves_.breath;
        auto it = best_breath_.find(key);
        if (it != best_breath_.end() && it->second >= breath - kFrame * 15) return;
        best_breath_[key] = breath;
        queue_.push_back({k.x, k.y, breath, water, water ? k.xspeed : 0, water ? k.yspeed : 0});
    }

    // From standing: run `run` frames toward d; then, when `hold` is 0, stop there; otherwise
    // press jump and hold it `hold` frames, steering toward d from flight frame `steer_from` to
    // `steer_until`; stop on landing, in water, or after kMaxFrames.
    void Program(const Place& p, int d, int run, int hold, int steer_from, int steer_until) {
        Kiwi k;
        k.x = p.x;
        k.y = p.y;
        k.breath = moves_.breath;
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
            if (k.InWater(world_)) break;
            bool standing = k.OnPlatform(world_) != 0;
            if (!standing) flown = true;
            if (flown && standing && k.yspeed == 0) break;
        }
        Settle(k);
    }

    // From a place in water, moving as it was: swim one way for 12 frames, then go on as it comes.
    void Swim(const Place& p, int dx, int dy) {
        Kiwi k;
        k.x = p.x;
        k.y = p.y;
        k.breath = p.breath;
        k.xspeed = p.xspeed;
        k.yspeed = p.yspeed;
        for (int f = 0; f < 12; ++f) {
            if (!Frame(k, Input{dx, dy, false})) return;
            if (!k.InWater(world_)) {
                // Leapt out: keep steering until it lands or falls back in.
                for (int g = 0; g < kMaxFrames; ++g) {
                    if (!Frame(k, Input{dx, 0, false})) return;
                    if (k.InWater(world_)) break;
                    if (k.OnPlatform(world_) != 0 && k.yspeed == 0) break;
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
