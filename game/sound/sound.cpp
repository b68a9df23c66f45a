/*
 * Plays sound effects and the one music track over platform channels. typ_sound::make keeps
 * typ_sound::list of the effects it has started and prunes the finished ones before each start.
 * handlemusic reloads the track only when its number changes, but sets the volume on every call.
 * stopmusic and ReleaseMusic free the track.
 */
#include "game/sound/sound.hpp"

#include <string>

#include "game/core/settings.hpp"
#include "platform/platform.hpp"

namespace game {
namespace {

// Stops the music and frees its track, so that switching tracks does not pile up decoded music.
void ReleaseMusic() {
    if (musicchannel != 0) platform::StopChannel(musicchannel);
    musicchannel = 0;
    platform::FreeSound(musictrack);
    musictrack = 0;
}

}  // namespace

const std::array<NamedSound, 12> kSingleSounds{{
    {&snd_jump, "jump"},
    {&snd_collect, "collect"},
    {&snd_menuenter, "menuenter"},
    {&snd_menumove, "menumove"},
    {&snd_balloonon, "balloonon"},
    {&snd_balloonpop, "balloonpop"},
    {&snd_cage, "cage"},
    {&snd_splashin, "splashin"},
    {&snd_splashout, "splashout"},
    {&snd_explosion, "explosion"},
    {&snd_ufo, "ufo"},
    {&snd_beam, "beam"},
}};

int typ_sound::make(int sound, int mode) {
    if (sound == 0 || volume_sound == 0) return 0;
    // Finished channels are dropped first, so modes 0 and 1 see only copies still playing.
    list.Walk([](const EntityList<typ_sound>::Ptr& e) {
        if (!platform::ChannelPlaying(e->channel)) list.Remove(e);
    });
    if (mode < 2) {
        bool playing = false;
        list.Walk([&](const EntityList<typ_sound>::Ptr& e) {
            if (e->snd != sound) return true;
            // One playing copy is enough for mode 0 to start nothing.
            if (mode == 0) {
                playing = true;
                return false;
            }
            if (mode == 1) {
                platform::StopChannel(e->channel);
                list.Remove(e);
            }
            return true;
        });
        if (playing) return 0;
    }
    // Modes 2 and up skip the search, so copies of the same sound can overlap.
    auto effect = list.Make();
    effect->snd = sound;
    effect->channel = platform::CueSound(sound);
    // For example, volume_sound 5 gives a channel volume of 0.5.
    platform::SetChannelVolume(effect->channel, static_cast<float>(volume_sound) / 10.0f);
    // The sound is cued, and resumed only after its volume is set, as in handlemusic.
    platform::ResumeChannel(effect->channel);
    return 0;
}

int handlemusic(int n, float factor) {
    const bool change = n != musicnumber;
    if (change) {
        ReleaseMusic();
        musicnumber = n;
        musictrack = platform::LoadSound("media\\sounds\\music" + std::to_string(n) + ".ogg", true);
        musicchannel = platform::CueSound(musictrack);  // 0 when the track did not load
    }
    // For example, volume_music 7 and factor 0.5 give 0.35.
    platform::SetChannelVolume(musicchannel, static_cast<float>(volume_music) / 10.0f * factor);
    // A new track starts only now, so no part of it plays at another volume.
    if (change) platform::ResumeChannel(musicchannel);
    return 0;
}

int stopmusic() {
    typ_sound::list.Clear();
    // -1 matches no track, so the next handlemusic call loads its track again, even track 0.
    musicnumber = -1;
    ReleaseMusic();
    return 0;
}

}  // namespace game
