#include "game/level/level_loop.hpp"

namespace game {

void StartLevel(LevelRun& run, int level) {
    run.level = level;
}
void RunIntro(LevelRun&) {}
bool LevelFrame(LevelRun&) {
    return false;
}
int FinishLevel(const LevelRun&) {
    return 0;
}
int playlevel(int) {
    return 0;
}
int clearcheckpoints() {
    return 0;
}
int savecheckpoint(int, int, int, int, int) {
    return 0;
}
int updatecheckpoint(int, int, int, int) {
    return 0;
}

}  // namespace game
