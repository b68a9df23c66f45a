/*
 * Plays one level on the headless backend and reports what happened. Main parses the options and
 * calls Run, which reads the key events, moves to the content folder, resets the backend and the
 * game, starts the game, loads the level and then calls LevelFrame in a loop. A frame observer on
 * the backend applies key events inside menus, takes screenshots and stops runs that hit the frame
 * limit or get stuck in a menu. The frame number is the backend's ticks since the intro plus menu
 * frames that returned without waiting, and the StateHash is fed once for each frame passed. At
 * the end the summary, the hash and, on request, the sound mix and speed figures are written.
 */
#include "tools/levelrun/levelrun.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "game/core/reset.hpp"
#include "game/core/settings.hpp"
#include "game/core/startup.hpp"
#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/projectile.hpp"
#include "game/entities/vehicle.hpp"
#include "game/gfx/sprite.hpp"
#include "game/input/controls.hpp"
#include "game/level/collision.hpp"
#include "game/level/level_load.hpp"
#include "game/level/level_loop.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tools/levelrun/mix.hpp"

namespace levelrun {

namespace fs = std::filesystem;
namespace hl = platform::headless;

namespace {

// Without --frames a run ends before this frame.
constexpr int64_t kMaxFrames = 36000;
// Pictures a menu may present without waiting for the timer before the run gives up on it.
constexpr int64_t kMaxUnpaced = 100000;
// Frame numbers beyond this are refused (they could not be reached anyway).
constexpr int64_t kFrameCap = 1000000000;

// A whole number of decimal digits only, at most `max`.
bool ParseCount(const std::string& text, int64_t max, int64_t& value) {
    // At most 12 digits keeps value * 10 + 9 far inside int64_t, so the loop cannot overflow
    // before the range check.
    if (text.empty() || text.size() > 12) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // For example "4294967296" with max 4294967295 fits the digit limit but is refused here.
    return value <= max;
}

const std::map<std::string, int> kControlNames = {
    {"left", game::kCtrlLeft}, {"right", game::kCtrlRight}, {"up", game::kCtrlUp},
    {"down", game::kCtrlDown}, {"shoot", game::kCtrlShoot}, {"jump", game::kCtrlJump},
};

// The key of a control name: p1.* / p2.* (default keys) or key:N.
bool ParseControl(const std::string& name, int& key) {
    int64_t n = 0;
    // rfind from position 0 only matches at the start, so this is a prefix test for "key:".
    if (name.rfind("key:", 0) == 0) {
        if (!ParseCount(name.substr(4), 255, n)) return false;
        key = static_cast<int>(n);
        return true;
    }
    // A size of at least 4 guarantees a control name after "p1." or "p2.".
    if (name.size() < 4 || name[0] != 'p' || (name[1] != '1' && name[1] != '2') || name[2] != '.')
        return false;
    auto found = kControlNames.find(name.substr(3));
    if (found == kControlNames.end()) return false;
    // name[1] - '1' gives the player index; "p2.jump" reads kDefaultControls[1][kCtrlJump].
    key = game::kDefaultControls[static_cast<size_t>(name[1] - '1')]
                                [static_cast<size_t>(found->second)];
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// The index of an object in its list, or -1 (none, or not listed).
template <typename List, typename Ptr>
int32_t IndexOf(List& list, const Ptr& object) {
    if (!object) return -1;
    int32_t index = 0, found = -1;
    // index counts the objects passed before the match, so found is the zero-based position; the
    // lambda returns false once it matches, to end the walk.
    list.Walk([&](const auto& o) {
        if (o == object) {
            found = index;
            return false;
        }
        ++index;
        return true;
    });
    return found;
}

int32_t SpriteId(const game::typ_sprite* sprite) {
    // An object without a sprite hashes as image 0.
    return sprite ? sprite->image : 0;
}

// What the summary tells of a player: its kiwi now, or the last one seen.
struct PlayerView {
    float x = 0, y = 0;
    int weapon = 0;
    const char* state = "out";

    // When the player has no kiwi only the state changes; x, y and weapon keep the last values
    // seen.
    void Update(int player) {
        const auto kiwi = game::KiwiOf(player);
        if (!kiwi) {
            state = "out";
            return;
        }
        x = kiwi->x;
        y = kiwi->y;
        weapon = kiwi->weapon;
        state = kiwi->health > 0 ? "alive" : "dying";
    }
};

std::string Fixed2(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

std::string ListSizes() {
    std::ostringstream s;
    s << "actors " << game::typ_actor::list.Count() << " vehicles "
      << game::typ_vehicle::list.Count() << " projectiles " << game::typ_projectile::list.Count()
      << " portals " << game::typ_portal::list.Count() << " misc " << game::typ_misc::list.Count()
      << " collectables " << game::typ_collectable::list.Count();
    return s.str();
}

// The first listed boss as " boss X Y HEALTH", or nothing when the level has none (left).
std::string BossView() {
    std::string text;
    game::typ_actor::list.Walk([&](const std::shared_ptr<game::typ_actor>& a) {
        // Actors with typ below 9 are passed over; the first with typ 9 or more gives the text and
        // ends the walk.
        if (a->typ < 9) return true;
        text = " boss " + Fixed2(a->x) + " " + Fixed2(a->y) + " " + std::to_string(a->health);
        return false;
    });
    return text;
}

// Thrown from the frame observer to end a run inside a menu opened from the level.
struct StopRun {};

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Writes the sound of the run so far (see --mix) and its peak to `out`; false after a message.
bool WriteMix(const std::string& path, std::ostream& out, std::ostream& err) {
    // Each sound decoded once; a sound that cannot be decoded (named once) fails the mix.
    std::map<std::string, std::optional<mix::Clip>> clips;
    bool decoded = true;
    // Failures are cached too (as nullopt), so a sound that cannot be decoded is reported once
    // however often the log plays it.
    auto clip_of = [&](const std::string& sound) -> const mix::Clip* {
        auto found = clips.find(sound);
        if (found == clips.end()) {
            std::string error;
            mix::Clip clip;
            if (mix::DecodeOgg(platform::HostPath(sound), clip, error)) {
                found = clips.emplace(sound, std::move(clip)).first;
            } else {
                err << "levelrun: " << error << "\n";
                decoded = false;
                found = clips.emplace(sound, std::nullopt).first;
            }
        }
        return found->second ? &*found->second : nullptr;
    };
    // The log is turned into voices up to the backend's current time; the clip lookups during this
    // call are what set decoded.
    const std::vector<mix::Voice> voices = mix::FromLog(hl::AudioLog(), hl::Now(), clip_of);
    if (!decoded) return false;
    const int64_t frames = mix::MixFrames(voices, hl::Now());
    const std::vector<int16_t> samples = mix::Mix(voices, frames);
    if (!mix::WriteWav(path, samples)) {
        err << "levelrun: cannot write " << path << "\n";
        return false;
    }
    // Samples at or beyond ±32767 are counted as full scale: the mixer reached the limit there.
    int64_t full = 0;
    for (int16_t s : samples)
        if (s >= 32767 || s <= -32767) ++full;
    // The peak before saturation: over 0 dBFS where the mixer cut a sum off.
    const int64_t peak = mix::UnclippedPeak(voices, frames);
    char text[128];
    // dBFS is 20 log10(peak / 32768): a peak of 16384 prints -6.02, 65536 prints +6.02, and a
    // silent mix (peak 0) prints -999.
    std::snprintf(text, sizeof text, "mix peak %+.2f dBFS (%lld) full-scale samples %lld\n",
                  peak > 0 ? 20.0 * std::log10(static_cast<double>(peak) / 32768.0) : -999.0,
                  static_cast<long long>(peak), static_cast<long long>(full));
    out << text;
    return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Starting from default Options means nothing from an earlier parse into the same object
    // survives.
    out = Options{};
    bool have_level = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value consumes the next argument by advancing i, so the outer loop does not read a value
        // as an option; a missing value is an error that names the option.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        int64_t n = 0;
        if (a == "--content") {
            if (!value(out.content)) return false;
        } else if (a == "--players") {
            if (!value(v)) return false;
            if (v != "1" && v != "2") {
                error = "bad --players " + v + " (1 or 2)";
                return false;
            }
            // Only "1" or "2" get here, so v[0] - '0' is 1 or 2.
            out.players = v[0] - '0';
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseCount(v, 4294967295LL, n)) {
                error = "bad --seed " + v + " (0-4294967295)";
                return false;
            }
            out.seed = static_cast<uint32_t>(n);
        } else if (a == "--easy") {
            out.easy = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseCount(v, kFrameCap, n)) {
                error = "bad --frames " + v;
                return false;
            }
            out.frames = n;
        } else if (a == "--input") {
            if (!value(out.input)) return false;
        } else if (a == "--shot") {
            if (!value(v)) return false;
            const size_t colon = v.find(':');
            Shot shot;
            // "120:" is refused because nothing follows the colon, and "abc:x.png" because the
            // frame is not a count; the file name may itself contain colons since only the first
            // one splits.
            if (colon == std::string::npos || !ParseCount(v.substr(0, colon), kFrameCap, n) ||
                colon + 1 == v.size()) {
                error = "bad --shot " + v + " (FRAME:FILE.png)";
                return false;
            }
            shot.frame = n;
            shot.path = v.substr(colon + 1);
            out.shots.push_back(shot);
        } else if (a == "--mix") {
            if (!value(out.mix)) return false;
        } else if (a == "--trace") {
            out.trace = true;
        } else if (a == "--bench") {
            out.bench = true;
        } else if (a == "--fast") {
            out.fast = true;
        } else if (a == "--from-map") {
            if (!value(v)) return false;
            if (!ParseCount(v, 60000, n)) {
                error = "bad --from-map " + v + " (milliseconds, 0-60000)";
                return false;
            }
            out.from_map_ms = n;
        } else if (a.rfind("-", 0) == 0) {
            error = "unknown option " + a;
            return false;
        } else {
            if (have_level) {
                error = "more than one level: " + a;
                return false;
            }
            // ParseCount caps the level at 16 and n < 1 refuses "0", giving the range 1-16.
            if (!ParseCount(a, 16, n) || n < 1) {
                error = "bad level " + a + " (1-16)";
                return false;
            }
            out.level = static_cast<int>(n);
            have_level = true;
        }
    }
    if (!have_level) {
        error = "no level given (1-16)";
        return false;
    }
    return true;
}

bool ParseInput(const std::string& text, std::vector<KeyEvent>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The comment is cut before splitting into words, so "120 p1.jump down # jump" still has
        // three words.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        KeyEvent e;
        int64_t frame = 0;
        // A valid line has exactly three words, as "120 p1.jump down" or "300 key:57 up".
        const bool ok = w.size() == 3 && ParseCount(w[0], kFrameCap, frame) &&
                        ParseControl(w[1], e.key) && (w[2] == "down" || w[2] == "up");
        if (!ok) {
            error = "line " + std::to_string(number) + ": " + line +
                    " (expected FRAME CONTROL down|up)";
            return false;
        }
        e.frame = frame;
        e.down = w[2] == "down";
        out.push_back(e);
    }
    return true;
}

void StateHash::Int(int32_t v) {
    // FNV-1a over the four bytes of v, lowest byte first: each byte is XORed in and the value
    // multiplied by the FNV 64-bit prime.
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) {
        value_ ^= u & 0xFFu;
        value_ *= 0x100000001b3ULL;
        u >>= 8;
    }
}

void StateHash::Float(float v) {
    uint32_t bits = 0;
    // The float's bit pattern is hashed, so 0.0 and -0.0 give different hashes.
    std::memcpy(&bits, &v, sizeof bits);
    Int(static_cast<int32_t>(bits));
}

std::string StateHash::Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
    return text;
}

void StateHash::Feed() {
    using namespace game;
    // Each list's count goes in before its objects, so where one list ends and the next begins is
    // part of the hash.
    Int(static_cast<int32_t>(typ_actor::list.Count()));
    typ_actor::list.Walk([&](const std::shared_ptr<typ_actor>& a) {
        Float(a->frame);
        Float(a->x);
        Float(a->y);
        Int(a->typ);
        Float(a->lastx);
        Float(a->lasty);
        Int(a->playernum);
        Int(a->dir);
        Int(a->walkingdir);
        Float(a->xspeed);
        Float(a->yspeed);
        // Links to other objects are hashed as their positions in their lists (-1 for none), so
        // the hash does not depend on memory addresses.
        Int(IndexOf(typ_vehicle::list, a->vehicle));
        Int(a->vehicleoff);
        Int(a->reload);
        Int(a->shootdelay);
        Int(a->health);
        Int(IndexOf(typ_portal::list, a->portal));
        Int(a->weapon);
        Int(a->jumpdelay);
        Float(a->breath);
        Float(a->invincible);
        Int(SpriteId(a->sprite));
        Int(a->ydir);
        Float(a->targetx);
        Float(a->targety);
    });
    Int(static_cast<int32_t>(typ_vehicle::list.Count()));
    typ_vehicle::list.Walk([&](const std::shared_ptr<typ_vehicle>& v) {
        Float(v->x);
        Float(v->y);
        Int(v->typ);
        Int(v->dir);
        Int(v->posx);
        Int(v->posy);
        Float(v->xspeed);
        Float(v->yspeed);
        Int(v->order);
        Int(v->hit);
        Float(v->hittimer);
    });
    Int(static_cast<int32_t>(typ_projectile::list.Count()));
    typ_projectile::list.Walk([&](const std::shared_ptr<typ_projectile>& p) {
        Float(p->x);
        Float(p->y);
        Int(p->typ);
        Float(p->xspeed);
        Float(p->yspeed);
        Int(p->owner);
        Int(IndexOf(typ_vehicle::list, p->ownervehicle));
    });
    Int(static_cast<int32_t>(typ_portal::list.Count()));
    typ_portal::list.Walk([&](const std::shared_ptr<typ_portal>& p) {
        Int(p->x);
        Int(p->y);
        Int(p->typ);
        Float(p->timer);
        Int(p->state);
        Int(p->spawncounter);
    });
    Int(static_cast<int32_t>(typ_misc::list.Count()));
    typ_misc::list.Walk([&](const std::shared_ptr<typ_misc>& m) {
        Float(m->x);
        Float(m->y);
        Int(m->typ);
        Float(m->xspeed);
        Float(m->yspeed);
        Float(m->flag1);
        Float(m->frame);
        Int(m->health);
        Int(m->reload);
        Int(m->subtyp);
    });
    Int(static_cast<int32_t>(typ_collectable::list.Count()));
    typ_collectable::list.Walk([&](const std::shared_ptr<typ_collectable>& c) {
        Float(c->x);
        Float(c->y);
        Float(c->typ);
        Int(SpriteId(c->sprite));
    });
    for (int lives : CurrentLives)
        Int(lives);
    Int(currentscore);
    for (int letter : currentumbrulmu)
        Int(letter);
    // Two players, two slots and three items each: twelve checkpoint values in a fixed order.
    for (int player = 0; player < 2; ++player)
        for (int slot = 0; slot < 2; ++slot)
            for (int item = 0; item < 3; ++item)
                Int(CheckpointAt(slot, item, player));
    for (int p = 0; p < 2; ++p) {
        Float(tscrlx[static_cast<size_t>(p)]);
        Float(tscrly[static_cast<size_t>(p)]);
    }
    Float(scrlx);
    Float(scrly);
    Int(levelexit);
    Float(leveltimer);
}

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    // Paths given on the command line are relative to where levelrun started.
    std::string input_text;
    std::vector<KeyEvent> events;
    if (!options.input.empty()) {
        // Paths are made absolute before the folder change below, so relative paths mean the
        // folder levelrun started in.
        const fs::path input = fs::absolute(options.input);
        if (!ReadFile(input, input_text)) {
            err << "levelrun: cannot read the input file " << options.input << "\n";
            // A bad input file ends the run with status 2 before any game or backend state is
            // touched.
            return 2;
        }
        std::string error;
        if (!ParseInput(input_text, events, error)) {
            err << "levelrun: " << options.input << ": " << error << "\n";
            return 2;
        }
    }
    std::map<int64_t, std::string> shots;
    for (const Shot& s : options.shots)
        shots[s.frame] = fs::absolute(s.path).string();
    const std::string mix_path = options.mix.empty() ? "" : fs::absolute(options.mix).string();
    if (!options.content.empty()) {
        std::error_code ec;
        fs::current_path(options.content, ec);
        if (ec) {
            err << "levelrun: cannot start: no folder " << options.content << "\n";
            return 1;
        }
    }

    // The backend and the game are reset before startup so nothing from an earlier run in this
    // process carries over.
    hl::Reset();
    game::ResetGameState();
    // The game's objects go before the backend's, whatever way the run ends.
    struct Cleanup {
        // The observer is removed first because it captures Run's locals by reference; the game's
        // state then goes before the backend's.
        ~Cleanup() {
            hl::SetFrameObserver(nullptr);
            game::ResetGameState();
            hl::Reset();
        }
    } cleanup;
    // Pixel-free drawing, except in the frames whose picture is wanted: each starts from Cls.
    hl::SetPixelFree(options.fast);
    // The game's messages reach standard error through here: all of them after a run, only the
    // one naming the fault when the game cannot start or the map is refused (warnings printed
    // before it would bury it).
    const size_t printed = hl::PrintedLines().size();
    auto fail = [&](size_t since, const char* fallback) {
        const auto& lines = hl::PrintedLines();
        if (lines.size() > since)
            err << lines.back() << "\n";
        else
            err << fallback << "\n";
        return 1;
    };
    try {
        game::startup(false);
    } catch (const platform::ProgramEnd&) {
        // startup throws ProgramEnd when the game cannot start; its last printed line, if any,
        // names why.
        return fail(printed, "levelrun: the game cannot start");
    }
    hl::SetStallLimit(0);  // a run without input is expected here
    game::easymode = options.easy ? 1 : 0;
    // Lives, score and letters are set as a fresh game has them; CurrentPlayers is 0 for one
    // player and 1 for two.
    game::CurrentLives = {3, 3};
    game::currentscore = 0;
    game::currentumbrulmu = {};
    game::CurrentPlayers = options.players - 1;
    platform::SeedRnd(static_cast<int>(options.seed));

    game::LevelRun run;
    if (options.from_map_ms >= 0) {
        // Only with --from-map: the backdrops are prepared and the wait stands in for the time the
        // map is on screen before the level loads.
        game::PrepareLevel(options.level);
        std::this_thread::sleep_for(std::chrono::milliseconds(options.from_map_ms));
    }
    const size_t before_load = hl::PrintedLines().size();
    const auto load_start = std::chrono::steady_clock::now();
    // The load is timed on its own so that --bench can report it apart from the frames.
    game::StartLevel(run, options.level);
    const double load_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - load_start).count();
    if (run.refused) {
        // The map loader printed one line naming the file.
        const std::string fallback =
            "levelrun: the map of level " + std::to_string(options.level) + " was refused";
        return fail(before_load, fallback.c_str());
    }
    game::RunIntro(run);

    // Ticks are counted from after the intro, so frame 0 is the first frame of play, as key events
    // count them.
    const int64_t start = hl::Ticks();
    // Every frame ends waiting for the timer, except the last frame of a menu, which returns
    // at once: those are counted here.
    int64_t unwaited = 0;
    // For example, 10 ticks after start with one pause menu closed (one unwaited frame) make the
    // current frame 11.
    auto begun = [&] { return static_cast<int64_t>(hl::Ticks()) - start + unwaited; };
    auto draw_pixels_if_shot = [&] {
        // In fast mode pixels are drawn only for a frame that has a shot; otherwise the fast
        // setting stays as set above.
        if (options.fast) hl::SetPixelFree(shots.count(begun()) == 0);
    };
    // Key events apply when their frame begins: before a frame of the level loop, and at the end
    // of the previous frame of a menu opened from it (each ends waiting for the timer).
    std::stable_sort(events.begin(), events.end(),
                     [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
    size_t next_event = 0;
    auto apply_events = [&](int64_t frame) {
        // Every event due at or before the frame is applied, so events of frames already past are
        // applied at once.
        for (; next_event < events.size() && events[next_event].frame <= frame; ++next_event) {
            if (events[next_event].down)
                hl::PressKey(events[next_event].key);
            else
                hl::ReleaseKey(events[next_event].key);
        }
    };
    // Without --frames the run stops at kMaxFrames (36000).
    const int64_t limit = options.frames >= 0 ? options.frames : kMaxFrames;
    int waits = 0;        // timer waits within the current frame of the level loop
    int64_t unpaced = 0;  // pictures presented since the last timer wait
    bool stuck = false;   // a menu without frames (options) never got a way out
    hl::SetFrameObserver([&](hl::FrameEvent event) {
        if (event == hl::FrameEvent::kWait) {
            unpaced = 0;
            // The first wait in a level frame is that frame's own; each later wait in the same
            // call ends a frame of a menu, so the events of the frame that follows are applied
            // here.
            if (waits++ > 0) apply_events(begun());  // a menu's frame ended
            draw_pixels_if_shot();
            return;
        }
        // A menu opened from the level stops at the frame limit, before showing that frame.
        if (begun() >= limit) throw StopRun{};
        // The options menu only presents: its passes are no frames, so the input file cannot
        // reach it after its first frame.
        if (++unpaced > kMaxUnpaced) {
            stuck = true;
            throw StopRun{};
        }
        auto shot = shots.find(begun());
        // The picture is saved as it is presented, using the frame number current at that moment.
        if (shot != shots.end()) hl::SaveScreenshot(shot->second);
    });

    std::array<PlayerView, 2> players;
    // The views are filled once before the first frame so a run of zero frames still reports where
    // the kiwis start.
    for (int p = 0; p < options.players; ++p)
        players[static_cast<size_t>(p)].Update(p);
    StateHash hash;
    int64_t fed = 0;
    // The hash is fed once per frame number from fed up to upto - 1; when one LevelFrame call
    // covered several frames (a menu), each gets a feed of the same state after the call.
    auto frames_done = [&](int64_t upto) {
        for (; fed < upto; ++fed) {
            hash.Feed();
            if (!options.trace) continue;
            out << "frame " << fed;
            for (int p = 0; p < options.players; ++p) {
                const PlayerView& v = players[static_cast<size_t>(p)];
                out << " p" << p + 1 << " " << Fixed2(v.x) << " " << Fixed2(v.y);
            }
            out << " " << ListSizes() << BossView() << "\n";
        }
    };
    const auto clock_start = std::chrono::steady_clock::now();
    try {
        while (begun() < limit) {
            apply_events(begun());
            draw_pixels_if_shot();
            // waits is reset so the observer treats the first wait of this frame as the level
            // frame's own.
            waits = 0;
            const bool going = game::LevelFrame(run);
            // The pause menu's last frame, and the level list's when it was chosen from there.
            if (run.pauseresult >= 0) unwaited += run.pauseresult >= 5 ? 2 : 1;
            for (int p = 0; p < options.players; ++p)
                players[static_cast<size_t>(p)].Update(p);
            // The count is clamped so the hash and trace never go past the limit.
            frames_done(std::min(begun(), limit));
            // The level loop ends after this frame's hash has been fed, so the last frame is
            // counted.
            if (!going) break;
        }
    } catch (const StopRun&) {
    }
    // The observer is removed before the game's messages are printed, so nothing can throw StopRun
    // after the loop.
    hl::SetFrameObserver(nullptr);
    for (size_t i = printed; i < hl::PrintedLines().size(); ++i)
        err << hl::PrintedLines()[i] << "\n";
    if (stuck) err << "levelrun: stopped in a menu that no input of the file leaves\n";
    const int64_t frames = std::min(begun(), limit);
    // After a StopRun the frames reached in the menu have not been fed yet; this feeds them.
    frames_done(frames);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - clock_start).count();
    // The list sizes are taken before FinishLevel, which may change the lists.
    const std::string lists = ListSizes();
    // The level counts as over only when an exit is set and the fade has run to 1 or more.
    const bool over = game::levelexit != 0 && run.fade >= 1;
    if (over) game::FinishLevel(run);

    out << "level " << options.level << " frames " << frames << " levelexit " << game::levelexit
        << "\n";
    for (int p = 0; p < options.players; ++p) {
        const PlayerView& v = players[static_cast<size_t>(p)];
        out << "player " << p + 1 << " x " << Fixed2(v.x) << " y " << Fixed2(v.y) << " lives "
            << game::CurrentLives[static_cast<size_t>(p)] << " weapon " << v.weapon << " state "
            << v.state << "\n";
    }
    out << "lists " << lists << "\n";
    out << "hash " << hash.Hex() << "\n";
    // A failed mix returns 1 with the summary already written.
    if (!mix_path.empty() && !WriteMix(mix_path, out, err)) return 1;
    if (options.bench) {
        const int64_t rate =
            seconds > 0 ? static_cast<int64_t>(static_cast<double>(frames) / seconds) : frames;
        out << "frames/s " << rate << "\n";
        char load[64];
        std::snprintf(load, sizeof load, "load ms %.2f\n", load_seconds * 1000);
        out << load;
    }
    return 0;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    // Option errors print the usage line and give status 2 before any game state is touched.
    if (!ParseOptions(args, options, error)) {
        err << "levelrun: " << error << "\n"
            << "usage: levelrun [--content DIR] [--players 1|2] [--seed N] [--easy] [--frames N] "
               "[--input FILE] [--shot FRAME:FILE.png]... [--mix FILE.wav] [--trace] [--bench] "
               "[--fast] [--from-map MS] LEVEL\n";
        return 2;
    }
    return Run(options, out, err);
}

}  // namespace levelrun
