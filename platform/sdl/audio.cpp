// Audio of the SDL backend over SDL_mixer.
//
// The output opens once, when the driver is chosen or the first sound loads. Without an output
// (no device, or SDL_mixer cannot open it) the game runs on silently, like the headless backend
// without a device: sounds still load (their file is checked and their length known) but no
// channel is ever made, so CueSound and PlaySound give 0 and every channel call ignores it.
//
// Channel handles carry the SDL_mixer channel and a generation count of that mixer channel, so
// a handle whose sound has ended never controls a later sound that reuses the mixer channel.
// A cued channel is only reserved here: SDL_mixer starts it on ResumeChannel, after its volume
// is set, so no sample of it ever sounds at another volume.
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/common/handles.hpp"
#include "platform/common/sound_data.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sdl_internal.hpp"

namespace platform {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 1024;  // also the stride of the channel handles

struct Sound {
    Mix_Chunk* chunk = nullptr;  // nullptr when there is no output
    int loops = 0;               // -1 loops forever
    int length_ms = 0;
};

struct MixChannel {
    int generation = 0;
    bool cued = false;  // reserved for a cued sound that SDL_mixer has not started yet
    Mix_Chunk* cued_chunk = nullptr;
    int cued_loops = 0;
    int volume = MIX_MAX_VOLUME;
};

struct Audio {
    bool chosen = false;  // the output has been chosen (opened or found missing)
    bool open = false;
    HandleTable<Sound> sounds;
    std::vector<MixChannel> channels;
};

Audio& A() {
    static Audio audio;
    return audio;
}

void OpenOutput() {
    Audio& a = A();
    if (a.chosen || !sdl_detail::Started()) return;
    a.chosen = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Print(std::string("No sound output, playing silently: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Print(std::string("No sound output, playing silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    a.channels.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), MixChannel{});
    a.open = true;
}

// Length in milliseconds of an OGG file, or -1 when it cannot be read as one.
int OggLengthMs(const std::string& host_path) {
    const double seconds = OggSeconds(host_path);
    return seconds < 0 ? -1 : static_cast<int>(std::lround(seconds * 1000.0));
}

int ChunkLengthMs(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    const long long frame_bytes = static_cast<long long>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frame_bytes <= 0) return 0;
    return static_cast<int>(static_cast<long long>(chunk->alen) / frame_bytes * 1000 / frequency);
}

int ChannelHandle(int index) {
    return A().channels[static_cast<size_t>(index)].generation * kMaxChannels + index + 1;
}

// The mixer channel a handle still controls, or -1.
int ChannelIndex(int handle) {
    const Audio& a = A();
    if (!a.open || handle <= 0) return -1;
    const int index = (handle - 1) % kMaxChannels;
    const int generation = (handle - 1) / kMaxChannels;
    if (index >= static_cast<int>(a.channels.size())) return -1;
    if (a.channels[static_cast<size_t>(index)].generation != generation) return -1;
    return index;
}

// A mixer channel that plays nothing and is not reserved, given a new generation; -1 when every
// channel is busy and no more can be made.
int TakeChannel() {
    Audio& a = A();
    int index = -1;
    for (size_t i = 0; i < a.channels.size() && index < 0; ++i) {
        if (!a.channels[i].cued && !Mix_Playing(static_cast<int>(i))) index = static_cast<int>(i);
    }
    if (index < 0) {
        const int now = static_cast<int>(a.channels.size());
        const int more = std::min(now * 2, kMaxChannels);
        if (more <= now) return -1;
        a.channels.resize(static_cast<size_t>(Mix_AllocateChannels(more)));
        if (static_cast<int>(a.channels.size()) <= now) return -1;
        index = now;
    }
    MixChannel& c = a.channels[static_cast<size_t>(index)];
    const int next = c.generation + 1;
    c = MixChannel{};
    c.generation = next > INT_MAX / kMaxChannels - 1 ? 1 : next;
    return index;
}

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

namespace sdl_detail {

void ShutdownAudio() {
    Audio& a = A();
    if (a.open) {
        Mix_HaltChannel(-1);
        a.sounds.ForEach([](int, Sound& s) {
            if (s.chunk) Mix_FreeChunk(s.chunk);
        });
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    a.sounds.Clear();
    a = Audio{};
}

bool AudioOutputOpen() {
    return A().open;
}

}  // namespace sdl_detail

void SetAudioDriver(const std::string& name) {
    // Every name ("directsound", "freeaudio", ...) selects SDL's default output here, which the
    // SDL_AUDIODRIVER environment variable can still change. Only the first choice counts.
    (void)name;
    OpenOutput();
}

int LoadSound(const std::string& path, bool loop) {
    OpenOutput();
    const std::string host = HostPath(path);
    Sound s;
    s.loops = loop ? -1 : 0;
    if (A().open) {
        s.chunk = Mix_LoadWAV(host.c_str());
        if (s.chunk) s.length_ms = ChunkLengthMs(s.chunk);
    } else {
        s.length_ms = OggLengthMs(host);
    }
    if ((A().open && !s.chunk) || s.length_ms < 0) {
        Print("Cannot load sound: " + path);
        return 0;
    }
    const int handle = A().sounds.Add(s);
    if (!handle && s.chunk) Mix_FreeChunk(s.chunk);
    return handle;
}

void FreeSound(int sound) {
    Audio& a = A();
    Sound* s = a.sounds.Get(sound);
    if (!s) return;
    if (s->chunk) {
        for (MixChannel& c : a.channels) {
            if (c.cued && c.cued_chunk == s->chunk) c.cued = false;
        }
        Mix_FreeChunk(s->chunk);  // halts the channels playing it
    }
    a.sounds.Remove(sound);
}

int SoundLength(int sound) {
    const Sound* s = A().sounds.Get(sound);
    return s ? s->length_ms : 0;
}

int CueSound(int sound) {
    const Sound* s = A().sounds.Get(sound);
    if (!s || !s->chunk) return 0;
    const int index = TakeChannel();
    if (index < 0) return 0;
    MixChannel& c = A().channels[static_cast<size_t>(index)];
    c.cued = true;
    c.cued_chunk = s->chunk;
    c.cued_loops = s->loops;
    return ChannelHandle(index);
}

int PlaySound(int sound) {
    const Sound* s = A().sounds.Get(sound);
    if (!s || !s->chunk) return 0;
    const int index = TakeChannel();
    if (index < 0) return 0;
    Mix_Volume(index, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(index, s->chunk, s->loops) < 0) return 0;
    return ChannelHandle(index);
}

void SetChannelVolume(int channel, float volume) {
    const int index = ChannelIndex(channel);
    if (index < 0) return;
    MixChannel& c = A().channels[static_cast<size_t>(index)];
    c.volume = ToMixVolume(volume);
    if (!c.cued) Mix_Volume(index, c.volume);
}

void ResumeChannel(int channel) {
    const int index = ChannelIndex(channel);
    if (index < 0) return;
    MixChannel& c = A().channels[static_cast<size_t>(index)];
    if (c.cued) {
        c.cued = false;
        Mix_Volume(index, c.volume);
        Mix_PlayChannel(index, c.cued_chunk, c.cued_loops);
    } else {
        Mix_Resume(index);
    }
}

void StopChannel(int channel) {
    const int index = ChannelIndex(channel);
    if (index < 0) return;
    MixChannel& c = A().channels[static_cast<size_t>(index)];
    if (c.cued)
        c.cued = false;
    else
        Mix_HaltChannel(index);
}

bool ChannelPlaying(int channel) {
    const int index = ChannelIndex(channel);
    if (index < 0) return false;
    return A().channels[static_cast<size_t>(index)].cued || Mix_Playing(index) != 0;
}

}  // namespace platform
