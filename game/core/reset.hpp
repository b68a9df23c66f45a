// One reset for tests: every global of the game back to its value before start-up.
#pragma once

namespace game {

// Puts every global of the game (state of play, settings, controls, languages, tables, pictures,
// sounds, music and the entity lists) back to its starting value. Frees nothing in the platform
// layer: call platform::headless::Reset alongside it.
void ResetGameState();

}  // namespace game
