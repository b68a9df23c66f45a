// The game's executable: start-up, then the menu loop, which ends the program itself.
#include "game/core/startup.hpp"

int main() {
    game::RunGame();
}
