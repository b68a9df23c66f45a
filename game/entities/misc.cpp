/*
 * Makes, updates and draws the misc objects: cages, friends, the UFO, elevators, stop markers and
 * short-lived effects, each kind switched on its typ. make gives each kind its start speeds or
 * sound and records elevators and stop markers in track_objects, a side list of weak pointers.
 * Each frame handle moves or ages the object, and some kinds take themselves out of the list. An
 * elevator turns round when the point just ahead of it lies in another elevator's or a stop
 * marker's box. It searches track_objects for those, or walks the whole misc list when
 * PlainObjectWalks is on. draw reads frame to pick a sprite cell; for sparks it also sets frame
 * first.
 */
#include "game/entities/misc.hpp"

#include <cmath>
#include <vector>

#include "game/core/state.hpp"
#include "game/core/whole.hpp"
#include "game/entities/elevator_track.hpp"
#include "game/entities/object_index.hpp"
#include "game/gfx/assets.hpp"
#include "game/level/camera.hpp"
#include "game/level/collision.hpp"
#include "game/sound/sound.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

using MiscPtr = std::shared_ptr<typ_misc>;

// Pixels per frame along the elevator's one axis. Each spark axis moves 5 pixels, so a diagonal
// spark covers about 7.07 pixels a frame.
constexpr float kElevatorSpeed = 1.5f;
constexpr float kSparkSpeed = 5.0f;
constexpr int kAccessoryCells = 8;  // cells of spr_accessories

// The elevators and stop markers of the level, in the order they were made. Only level loading
// makes them and only clearing the level removes them, which releases them and empties their
// entries here; so an elevator looks for what stops it without walking every effect and cage.
std::vector<std::weak_ptr<typ_misc>> track_objects;

// Expired entries are dropped first. After a level of three elevators is cleared, the next make
// prunes those three dead entries instead of letting them pile up.
void RememberTrackObject(const MiscPtr& object) {
    std::erase_if(track_objects, [](const std::weak_ptr<typ_misc>& w) { return w.expired(); });
    track_objects.push_back(object);
}

// True when the elevator's test point lies in the box of a stop marker or another elevator.
bool Blocks(const typ_misc& elevator, const typ_misc& other, int px, int py) {
    // The probe lies 16 pixels ahead sideways or 12 or 4 below the centre. Either way it falls
    // inside the elevator's own 48 by 32 box, so without this test every elevator would turn every
    // frame.
    if (&other == &elevator) return false;
    if (other.typ != kMiscStopMarker && other.typ != kMiscElevator) return false;
    return InCollBox(px, py, Whole(other.x), Whole(other.y),
                     ElevatorTurnHalfWidth(other.typ == kMiscStopMarker),
                     kElevatorTurnHalfHeight) == 1;
}

bool ElevatorBlocked(const typ_misc& elevator, int px, int py) {
    bool blocked = false;
    // Ends the walk at the first blocking object, because returning false stops it.
    if (PlainObjectWalks()) {
        typ_misc::list.Walk([&](const MiscPtr& other) {
            blocked = Blocks(elevator, *other, px, py);
            return !blocked;
        });
        return blocked;
    }
    // An entry whose object has been released locks to null and is skipped.
    for (const std::weak_ptr<typ_misc>& w : track_objects) {
        MiscPtr other = w.lock();
        if (other && Blocks(elevator, *other, px, py)) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<typ_misc> typ_misc::make(int typ, int x, int y, int frame, int subtyp) {
    auto m = std::make_shared<typ_misc>();
    m->x = static_cast<float>(x);
    m->y = static_cast<float>(y);
    m->frame = static_cast<float>(frame);
    m->typ = typ;
    m->subtyp = subtyp;
    switch (typ) {
        case kMiscElevator:
            // Subtyp 0 starts moving down (positive yspeed); any other subtyp starts moving right.
            if (subtyp == 0) {
                m->yspeed = kElevatorSpeed;
            } else {
                m->xspeed = kElevatorSpeed;
            }
            RememberTrackObject(m);
            break;
        case kMiscStopMarker:
            RememberTrackObject(m);
            break;
        case kMiscExplosion:
            typ_sound::make(snd_explosion, 1);
            break;
        case kMiscOneUpSpark: {
            // Clockwise from straight up; diagonals are not shortened.
            static const int kDirs[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                            {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
            // Any other subtyp leaves both speeds at 0.
            if (subtyp >= 0 && subtyp < 8) {
                // For example, subtyp 3 gives (5, 5): down and to the right.
                m->xspeed = kSparkSpeed * static_cast<float>(kDirs[subtyp][0]);
                m->yspeed = kSparkSpeed * static_cast<float>(kDirs[subtyp][1]);
            }
            break;
        }
        default:
            break;
    }
    return list.Append(m);
}

int typ_misc::handle() {
    switch (typ) {
        case kMiscCage:
            // Once opened, frame climbs 0.1 a frame and drops back to 2 once above 4, about 21
            // frames per loop.
            if (flag1 == 1) {
                frame += 0.1f;
                if (frame > 4) frame = 2;
            }
            break;
        case kMiscUfo: {
            bool beaming = false;
            // A friend left of the UFO rises 5 pixels a frame; flag1 makes the beam sound play
            // only on its first lifted frame. Any friend above the UFO is removed, which the list
            // allows during its own walk.
            list.Walk([&](const MiscPtr& other) {
                if (other->typ != kMiscFriend) return;
                if (other->x < x) {
                    beaming = true;
                    other->y -= 5;
                    if (other->flag1 == 0) typ_sound::make(snd_beam, 2);
                    other->flag1 = 1;
                }
                if (other->y < y) list.Remove(other);
            });
            // The UFO flies right only while it is beaming no friend.
            if (!beaming) x += 4;
            if (onscreen(Whole(x), Whole(y), 0.5f)) {
                typ_sound::make(snd_ufo, 0);
            }
            break;
        }
        case kMiscElevator: {
            int px = 0, py = 0;
            ElevatorProbe(x, y, xspeed, yspeed, px, py);
            if (ElevatorBlocked(*this, px, py)) {
                // Turns round; it moves again in the next frame.
                if (xspeed != 0) {
                    xspeed = -xspeed;
                } else {
                    yspeed = -yspeed;
                }
                break;
            }
            x += xspeed;
            y += yspeed;
            break;
        }
        case kMiscExplosion:
            // Advances one cell every six frames and is removed after about 36 frames, once frame
            // reaches 6.
            frame += 1.0f / 6.0f;
            if (!(frame < 6)) list.Remove(this);
            break;
        case kMiscOneUpText:
            // Rises 1 pixel a frame and is removed in its 121st frame, once frame passes 120.
            y -= 1;
            frame += 1;
            if (frame > 120) list.Remove(this);
            break;
        case kMiscOneUpSpark:
            x += xspeed;
            y += yspeed;
            if (!onscreen(Whole(x), Whole(y), 0.5f)) list.Remove(this);
            break;
        case kMiscBubble:
            y -= 2;
            // Rises 2 pixels a frame until its position is no longer water.
            if (!Collision(x, y, kCollideWater)) list.Remove(this);
            break;
        default:  // friends and stop markers wait
            break;
    }
    return 0;
}

int typ_misc::draw(int yoffset) {
    const int sx = ScreenX(x);
    const int sy = ScreenY(y, yoffset);
    switch (typ) {
        case kMiscCage:
            spr_misc.draw(sx, sy - 16, Whole(frame));
            break;
        case kMiscFriend: {
            // Only an exact odd frame such as 1 or 3 mirrors the friend; the accessory is drawn
            // only for a cell index 0 to 7.
            if (std::fmod(frame, 2.0f) == 1) platform::SetScale(-1, 1);
            spr_rezo.draw(sx, sy, 0);
            const int accessory = Whole(frame);
            if (accessory >= 0 && accessory < kAccessoryCells) {
                spr_accessories.draw(sx, sy, accessory);
            }
            // Resets the scale so later draws are not mirrored.
            platform::SetScale(1, 1);
            break;
        }
        case kMiscUfo:
            platform::SetScale(-1, 1);
            spr_bosses.draw(sx, sy, 1);
            platform::SetScale(1, 1);
            break;
        case kMiscElevator:
            spr_elevator.draw(sx, sy, 0);
            break;
        case kMiscExplosion:
            spr_explosion.draw(sx, sy, Whole(frame));
            break;
        case kMiscOneUpText:
            spr_1up.draw(sx, sy, 0);
            break;
        case kMiscOneUpSpark:
            // Subtyp 0 to 7 gives cells 1, 2, 3, 1, 2, 3, 1, 2.
            frame = static_cast<float>(subtyp % 3 + 1);
            spr_1up.draw(sx, sy, Whole(frame));
            break;
        case kMiscBubble:
            spr_bubble.draw(sx, sy, 0);
            break;
        default:  // stop markers are not drawn
            break;
    }
    return 0;
}

}  // namespace game
