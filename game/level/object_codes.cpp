/*
 * Turns one layer-1 object code into the object it makes. The code is decoded through the shared
 * table, and the cell is turned into the pixel centre of its 32 x 32 block. The creating call of
 * the decoded kind is then made there. The caller carries the friend count from call to call, so
 * friends are numbered in the order their cells are placed.
 */
#include "game/level/object_codes.hpp"

#include "game/core/state.hpp"
#include "game/entities/actor.hpp"
#include "game/entities/collectable.hpp"
#include "game/entities/misc.hpp"
#include "game/entities/portal.hpp"
#include "game/entities/vehicle.hpp"

namespace game {

ObjectKind PlaceObject(int code, int cx, int cy, int level, int& friends) {
    const ObjectCodeInfo info = DecodeObjectCode(code);
    // Cell (3, 2) gives the pixel (112, 80): 32 x 3 + 16 and 32 x 2 + 16.
    const int x = 32 * cx + 16;
    const int y = 32 * cy + 16;
    switch (info.kind) {
        case ObjectKind::kNone:
            break;
        case ObjectKind::kKiwis:
            // Player 1 at x - 7, player 2 at x + 8; a player who is out is made and taken out
            // again at once, keeping the checkpoint and camera that making it set.
            for (int p = 0; p <= CurrentPlayers && p < 2; ++p) {
                const std::shared_ptr<typ_actor> kiwi =
                    typ_actor::make(0, x - 7 + 15 * p, y, nullptr, 0, p);
                if (kiwi && CurrentLives[p] < 0) typ_actor::list.Remove(kiwi);
            }
            break;
        case ObjectKind::kCage:
            typ_misc::make(kMiscCage, x, y, 0, 0);
            break;
        case ObjectKind::kEnemy:
            typ_actor::make(info.number, x, y, nullptr, 0, 0);
            break;
        case ObjectKind::kPortal:
            typ_portal::make(info.number, x, y);
            break;
        case ObjectKind::kBoss:
            typ_actor::make(BossKindOfLevel(level), x, y, nullptr, 0, 0);
            break;
        case ObjectKind::kLetter:
            typ_collectable::make(info.number, x, y);
            break;
        case ObjectKind::kVehicle:
            typ_vehicle::make(info.number, x, y);
            break;
        case ObjectKind::kElevator:
            typ_misc::make(kMiscElevator, x, y, 0, info.number);
            break;
        case ObjectKind::kStopMarker:
            typ_misc::make(kMiscStopMarker, x, y, 0, 0);
            break;
        case ObjectKind::kFriend:
            // The count is raised before the call, so the first friend of a level is made with 1.
            ++friends;
            typ_misc::make(kMiscFriend, x, y, friends, 0);
            break;
    }
    return info.kind;
}

}  // namespace game
