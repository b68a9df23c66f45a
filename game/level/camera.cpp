#include "game/level/camera.hpp"

#include <cmath>

#include "game/core/state.hpp"
#include "game/core/whole.hpp"

namespace game {

namespace {

constexpr float kDeadZoneX = 64.0f;  // the target may wander this far sideways unfollowed
constexpr float kDeadZoneY = 16.0f;  // and this far up or down
constexpr float kThreshold = 32.0f;  // beyond the dead zone, the centre moves only past this
constexpr float kEasing = 1.0f / 30.0f;

// Moves one coordinate of a camera centre toward its target: by 1/30 of the distance beyond the
// dead zone, once that distance is more than the threshold.
void Ease(float& centre, float target, float deadzone) {
    const float d = target - centre;
    const float dist = std::fabs(d);
    if (!(dist > deadzone)) return;
    const float sign = d > 0 ? 1.0f : (d < 0 ? -1.0f : 0.0f);
    const float e = -(dist - deadzone) * sign;
    if (std::fabs(e) > kThreshold) centre = centre - e * kEasing;
}

// The scroll of one axis: the view's edge for the centre, kept inside the map, whole pixels.
float Scroll(float centre, int view, int mappixels) {
    float s = centre - static_cast<float>(view / 2);
    if (!(s >= 0)) s = 0;
    // A map smaller than the view gives a negative scroll here; the level drawing centres it.
    if (s > static_cast<float>(mappixels - view)) s = static_cast<float>(mappixels - view);
    return std::trunc(s);
}

}  // namespace

int SnapTo(int p, float tx, float ty, int w, int h, int) {
    if (p < 0 || p > 1) return 0;
    Ease(tscrlx[p], tx, kDeadZoneX);
    Ease(tscrly[p], ty, kDeadZoneY);
    const int mapw = map ? map->mapwidth * map->mapblockwidth : 0;
    const int maph = map ? map->mapheight * map->mapblockheight : 0;
    scrlx = Scroll(tscrlx[p], w, mapw);
    scrly = Scroll(tscrly[p], h, maph);
    return 0;
}

int ScreenX(float x) {
    return Whole(static_cast<double>(Whole(x)) - static_cast<double>(scrlx));
}

int ScreenY(float y, int yoffset) {
    return Whole(static_cast<double>(Whole(y)) - static_cast<double>(scrly) + yoffset);
}

}  // namespace game
