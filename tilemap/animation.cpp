// Block animation: restarting and stepping the animation records.
#include "tilemap/tilemap.hpp"

int32_t TileMap::MapInitAnims() {
    if (mapnumanims < 1) return 0;
    for (size_t i = 1; i < anis.size(); ++i) {
        ANISTR* a = anis[i].get();
        if (!a || a->antype == 255) break;
        if (a->antype == 8) a->antype = 5;
        if (a->antype == 7) a->antype = 6;
        if (a->antype == 9) a->antype = 3;
        a->ancur = a->anstart;
        if ((a->antype == 2 || a->antype == 6) && a->anstart != a->anend) a->ancur = a->anend - 1;
        a->ancount = a->andelay;
    }
    return 0;
}

namespace {

// One frame step of an animation by its type. The bounds are compared with >= and <= so that a
// record whose frame lies outside its range (set by hand) comes back into it instead of running.
void Step(ANISTR& a) {
    const int32_t s = a.anstart, e = a.anend;
    switch (a.antype) {
        case 1:
            if (++a.ancur >= e) a.ancur = s;
            break;
        case 2:
            if (--a.ancur < s) a.ancur = e - 1;
            break;
        case 3:
            if (++a.ancur >= e) {
                a.ancur = s;
                a.antype = 9;
            }
            break;
        case 4:
            if (a.ancur < e - 1) ++a.ancur;
            break;
        case 5:
        case 8:
            if (++a.ancur >= e) {
                a.ancur = e - 2 < s ? s : e - 2;
                a.antype = 6 - (a.antype == 8 ? 1 : 0);  // 5 turns into 6, 8 into 5
            }
            break;
        case 6:
        case 7:
            if (--a.ancur < s) {
                a.ancur = s + 1 > e - 1 ? e - 1 : s + 1;
                a.antype = a.antype == 6 ? 5 : 6;
            }
            break;
        default:
            break;  // 9 to 254: count down only
    }
}

}  // namespace

int32_t TileMap::MapUpdateAnims() {
    if (mapnumanims < 1) return 0;
    for (size_t i = 1; i < anis.size(); ++i) {
        ANISTR* a = anis[i].get();
        if (!a || a->antype == 255) break;
        if (a->antype == 0) continue;
        if (--a->ancount >= 0) continue;
        a->ancount = a->andelay;
        if (a->anstart == a->anend) continue;
        Step(*a);
    }
    return 0;
}
