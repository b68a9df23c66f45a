// Sound effects and music. Every effect starts through typ_sound::make, which applies the effect
// volume and, by its mode, leaves, restarts or doubles a copy still playing; music is one looping
// track at a time, chosen by number through handlemusic and silenced by stopmusic.
#pragma once

#include <array>

#include "game/entities/entity_list.hpp"

namespace game {

// One started effect.
struct typ_sound {
    int channel = 0;  // the channel playing it (handle)
    int snd = 0;      // the sound being played (handle)

    // The effects started and not yet found finished, oldest first.
    static inline EntityList<typ_sound> list;

    // Plays an effect at volume_sound / 10. mode 0: not when this sound already plays; 1: stop
    // every playing copy and start again; 2 or more: start another copy. Sound 0 (none) or
    // volume_sound 0 starts nothing. Returns 0.
    static int make(int sound, int mode);
};

// Channel of the playing music track, 0 none.
inline int musicchannel = 0;
// Number of the playing track, -1 none.
inline int musicnumber = -1;
// The loaded track behind musicchannel (sound handle, 0 none); freed when the track changes.
inline int musictrack = 0;

// Switches to track n ("media\sounds\music" n ".ogg", looping) when another is selected, then sets
// the music volume to volume_music / 10 x factor. A track that cannot be loaded plays nothing.
// Returns 0.
int handlemusic(int n, float factor);
// Stops the music and forgets the started effects (which play on to their end). Returns 0.
int stopmusic();

// Sound handles, 0 for none (a file that failed to load plays nothing).
inline std::array<int, 8> snd_weapons{};    // firing sound per weapon
inline std::array<int, 12> snd_die{};       // death sound per actor type; 11 repeats 0
inline std::array<int, 5> snd_levelexit{};  // jingle per exit state; 4 holds none
inline std::array<int, 8> snd_vehicles{};   // engine sound per vehicle type
inline int snd_jump = 0;
inline int snd_collect = 0;
inline int snd_menuenter = 0;
inline int snd_menumove = 0;
inline int snd_balloonon = 0;
inline int snd_balloonpop = 0;
inline int snd_cage = 0;
inline int snd_splashin = 0;
inline int snd_splashout = 0;
inline int snd_explosion = 0;
inline int snd_ufo = 0;
inline int snd_beam = 0;

// A single sound effect and its file's name under media\sounds\ (without ".ogg").
struct NamedSound {
    int* sound;
    const char* name;
};
// snd_jump to snd_beam, in the order start-up loads them.
extern const std::array<NamedSound, 12> kSingleSounds;

}  // namespace game
