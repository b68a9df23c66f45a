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
//
// An effect is decoded whole, here rather than by SDL_mixer: the length its file's last page claims
// (checked before loading) may lie, and SDL_mixer would decode all of a small file that holds
// hours of silence. Decoding stops, and the effect is refused, once it passes the effect cap.
// Every other bound of an effect (its file's size, one stream, its rate and channels) is checked
// before it is decoded (CheckedSoundSeconds), so the conversion to the mixer's rate stays small.
//
// A looping sound (the game's music) is streamed from its file through SDL_mixer's one music
// stream, which counts as one more channel: decoding a whole track into memory would stall the
// game for most of a second at every change of track. When the stream is taken, a further
// looping sound is decoded after all and plays on an ordinary channel.
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/handles.hpp"
#include "platform/common/sound_data.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sdl_internal.hpp"

namespace platform {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kHandleStride = 1024;            // channel handles: generation * stride + slot + 1
constexpr int kMusicSlot = kHandleStride - 1;  // the music stream's slot
constexpr int kMaxChannels = kMusicSlot;       // mixer channels take slots 0 to 1022

struct Sound {
    std::string host_path;
    Mix_Chunk* chunk = nullptr;  // decoded samples; for a looping sound only once needed
    Mix_Music* music = nullptr;  // a looping sound's stream
    int loops = 0;               // -1 loops forever
    int length_ms = 0;
};

// A mixer channel, or the music stream.
struct Slot {
    int generation = 0;
    bool cued = false;  // reserved for a cued sound that SDL_mixer has not started yet
    Mix_Chunk* cued_chunk = nullptr;
    Mix_Music* cued_music = nullptr;
    int cued_loops = 0;
    int volume = MIX_MAX_VOLUME;
};

struct Audio {
    bool chosen = false;  // the output has been chosen (opened or found missing)
    bool open = false;
    bool subsystem = false;  // SDL's audio subsystem is up without an output (quit at shutdown)
    HandleTable<Sound> sounds;
    std::vector<Slot> channels;
    Slot music;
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
        // The audio subsystem stays up until the shutdown: stopping it waits for SDL's
        // device-watch thread (about 100 ms), which would hold up the start.
        a.subsystem = true;
        return;
    }
    a.channels.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), Slot{});
    a.open = true;
}

int ChunkLengthMs(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    const long long frame_bytes = static_cast<long long>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (frame_bytes <= 0) return 0;
    return static_cast<int>(static_cast<long long>(chunk->alen) / frame_bytes * 1000 / frequency);
}

// Moves what a conversion stream has ready to the end of `out`.
void TakeConverted(SDL_AudioStream* stream, std::vector<Uint8>& out) {
    const int ready = SDL_AudioStreamAvailable(stream);
    if (ready <= 0) return;
    const size_t before = out.size();
    out.resize(before + static_cast<size_t>(ready));
    const int got = SDL_AudioStreamGet(stream, out.data() + before, ready);
    out.resize(before + static_cast<size_t>(std::max(got, 0)));
}

enum class Decoded { kOk, kFailed, kTooLong };

// Decodes the OGG Vorbis file at `host_path` whole into the format the mixer opened with, stopping
// as soon as it passes kMaxEffectSeconds (at each link's own rate, for a chained file).
Decoded DecodeCapped(const std::string& host_path, std::vector<Uint8>& out) {
    int out_rate = 0, out_channels = 0;
    Uint16 out_format = 0;
    if (!Mix_QuerySpec(&out_rate, &out_format, &out_channels)) return Decoded::kFailed;
    OggVorbis_File vf;
    if (ov_fopen(host_path.c_str(), &vf) != 0) return Decoded::kFailed;
    const long long cap_us = std::llround(kMaxEffectSeconds * 1e6);
    SDL_AudioStream* stream = nullptr;  // from the current link's format to the mixer's
    long rate = 0;
    int channels = 0;
    long long link_frames = 0, earlier_us = 0;  // decoded in this link, and in the links before
    Decoded result = Decoded::kOk;
    char buffer[8192];
    for (;;) {
        int link = 0;
        const long got =
            ov_read(&vf, buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &link);
        if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (got <= 0) {
            if (got < 0) result = Decoded::kFailed;
            break;
        }
        const vorbis_info* info = ov_info(&vf, link);
        if (!info) {
            result = Decoded::kFailed;
            break;
        }
        if (!stream || info->rate != rate || info->channels != channels) {
            if (stream) {
                earlier_us += link_frames * 1000000 / rate;
                SDL_AudioStreamFlush(stream);
                TakeConverted(stream, out);
                SDL_FreeAudioStream(stream);
            }
            rate = info->rate;
            channels = info->channels;
            link_frames = 0;
            stream = rate > 0 && rate <= INT_MAX && channels > 0
                         ? SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels),
                                              static_cast<int>(rate), out_format,
                                              static_cast<Uint8>(out_channels), out_rate)
                         : nullptr;
            if (!stream) {
                result = Decoded::kFailed;
                break;
            }
        }
        link_frames += got / (2 * channels);
        if (earlier_us + link_frames * 1000000 / rate > cap_us) {
            result = Decoded::kTooLong;
            break;
        }
        if (SDL_AudioStreamPut(stream, buffer, static_cast<int>(got)) != 0) {
            result = Decoded::kFailed;
            break;
        }
        TakeConverted(stream, out);
    }
    if (stream && result == Decoded::kOk) {
        SDL_AudioStreamFlush(stream);
        TakeConverted(stream, out);
    }
    if (stream) SDL_FreeAudioStream(stream);
    ov_clear(&vf);
    return result;
}

// An effect's samples in the mixer's format (see DecodeCapped), or nullptr after printing one
// line naming `path`. The samples are freed with the chunk.
Mix_Chunk* LoadEffect(const std::string& path, const std::string& host_path) {
    std::vector<Uint8> samples;
    const Decoded decoded = DecodeCapped(host_path, samples);
    if (decoded == Decoded::kTooLong) {
        RefuseLongEffect(path, "over " + std::to_string(std::lround(kMaxEffectSeconds)) + " s");
        return nullptr;
    }
    Uint8* owned = nullptr;
    Mix_Chunk* chunk = nullptr;
    if (decoded == Decoded::kOk && samples.size() <= UINT32_MAX) {
        // A file of headers alone decodes to no samples: a silent effect, of one spare byte.
        owned = static_cast<Uint8*>(SDL_malloc(std::max<size_t>(samples.size(), 1)));
        if (owned) {
            std::copy(samples.begin(), samples.end(), owned);
            chunk = Mix_QuickLoad_RAW(owned, static_cast<Uint32>(samples.size()));
        }
    }
    if (!chunk) {
        SDL_free(owned);
        Print("Cannot load sound: " + path);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too (SDL_free)
    return chunk;
}

Slot& SlotAt(int index) {
    return index == kMusicSlot ? A().music : A().channels[static_cast<size_t>(index)];
}

bool SlotPlaying(int index) {
    return index == kMusicSlot ? Mix_PlayingMusic() != 0 : Mix_Playing(index) != 0;
}

int SlotHandle(int index) {
    return SlotAt(index).generation * kHandleStride + index + 1;
}

// The slot a handle still controls, or -1.
int SlotIndex(int handle) {
    const Audio& a = A();
    if (!a.open || handle <= 0) return -1;
    const int index = (handle - 1) % kHandleStride;
    const int generation = (handle - 1) / kHandleStride;
    if (index != kMusicSlot && index >= static_cast<int>(a.channels.size())) return -1;
    return SlotAt(index).generation == generation ? index : -1;
}

// Gives a free slot a new generation (its old handles stop controlling it) and returns it.
int Renew(int index) {
    Slot& slot = SlotAt(index);
    const int next = slot.generation + 1;
    slot = Slot{};
    slot.generation = next > INT_MAX / kHandleStride - 1 ? 1 : next;
    return index;
}

// A mixer channel that plays nothing and is not reserved; -1 when every channel is busy and no
// more can be made.
int TakeChannel() {
    Audio& a = A();
    for (size_t i = 0; i < a.channels.size(); ++i) {
        if (!a.channels[i].cued && !Mix_Playing(static_cast<int>(i)))
            return Renew(static_cast<int>(i));
    }
    const int now = static_cast<int>(a.channels.size());
    const int more = std::min(now * 2, kMaxChannels);
    if (more <= now) return -1;
    a.channels.resize(static_cast<size_t>(Mix_AllocateChannels(more)));
    if (static_cast<int>(a.channels.size()) <= now) return -1;
    return Renew(now);
}

// A slot for a sound, reserved (cued) for it: the music stream for a looping sound while the
// stream is free, else a mixer channel. -1 when there is none.
int TakeSlot(Sound& s) {
    Audio& a = A();
    if (s.music && !a.music.cued && !Mix_PlayingMusic()) {
        Slot& slot = SlotAt(Renew(kMusicSlot));
        slot.cued = true;
        slot.cued_music = s.music;
        return kMusicSlot;
    }
    if (!s.chunk) s.chunk = Mix_LoadWAV(s.host_path.c_str());
    if (!s.chunk) return -1;
    const int index = TakeChannel();
    if (index < 0) return -1;
    Slot& slot = SlotAt(index);
    slot.cued = true;
    slot.cued_chunk = s.chunk;
    slot.cued_loops = s.loops;
    return index;
}

// Starts a cued slot at its volume.
void StartSlot(int index) {
    Slot& slot = SlotAt(index);
    slot.cued = false;
    if (index == kMusicSlot) {
        Mix_VolumeMusic(slot.volume);
        Mix_PlayMusic(slot.cued_music, -1);
    } else {
        Mix_Volume(index, slot.volume);
        Mix_PlayChannel(index, slot.cued_chunk, slot.cued_loops);
    }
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
        Mix_HaltMusic();
        a.sounds.ForEach([](int, Sound& s) {
            if (s.chunk) Mix_FreeChunk(s.chunk);
            if (s.music) Mix_FreeMusic(s.music);
        });
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (a.open || a.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    Sound s;
    s.host_path = HostPath(path);
    s.loops = loop ? -1 : 0;
    // Only Ogg Vorbis files load, and an effect (decoded whole) only within its bounds: all are
    // known from the file and its pages before anything is decoded (and the length cap holds
    // again while decoding, for a file whose pages lie).
    const double seconds = CheckedSoundSeconds(path, loop);
    if (seconds < 0) return 0;
    bool ok = true;
    if (A().open && loop) {
        s.music = Mix_LoadMUS(s.host_path.c_str());
        s.length_ms = static_cast<int>(std::lround(seconds * 1000.0));
        ok = s.music != nullptr;
    } else if (A().open) {
        s.chunk = LoadEffect(path, s.host_path);
        if (!s.chunk) return 0;
        s.length_ms = ChunkLengthMs(s.chunk);
    } else {
        s.length_ms = static_cast<int>(std::lround(seconds * 1000.0));
    }
    const int handle = ok ? A().sounds.Add(s) : 0;
    if (!handle) {
        if (s.chunk) Mix_FreeChunk(s.chunk);
        if (s.music) Mix_FreeMusic(s.music);
        Print("Cannot load sound: " + path);
    }
    return handle;
}

void FreeSound(int sound) {
    Audio& a = A();
    Sound* s = a.sounds.Get(sound);
    if (!s) return;
    for (Slot& c : a.channels) {
        if (c.cued && s->chunk && c.cued_chunk == s->chunk) c.cued = false;
    }
    if (a.music.cued && s->music && a.music.cued_music == s->music) a.music.cued = false;
    if (s->chunk) Mix_FreeChunk(s->chunk);  // halts the channels playing it
    if (s->music) Mix_FreeMusic(s->music);  // halts the stream when it plays this one
    a.sounds.Remove(sound);
}

int SoundLength(int sound) {
    const Sound* s = A().sounds.Get(sound);
    return s ? s->length_ms : 0;
}

int CueSound(int sound) {
    Sound* s = A().sounds.Get(sound);
    if (!s || !A().open) return 0;
    const int index = TakeSlot(*s);
    return index < 0 ? 0 : SlotHandle(index);
}

int PlaySound(int sound) {
    Sound* s = A().sounds.Get(sound);
    if (!s || !A().open) return 0;
    const int index = TakeSlot(*s);
    if (index < 0) return 0;
    StartSlot(index);
    return SlotHandle(index);
}

void SetChannelVolume(int channel, float volume) {
    const int index = SlotIndex(channel);
    if (index < 0) return;
    Slot& slot = SlotAt(index);
    slot.volume = ToMixVolume(volume);
    if (slot.cued) return;  // applied when it starts
    if (index == kMusicSlot)
        Mix_VolumeMusic(slot.volume);
    else
        Mix_Volume(index, slot.volume);
}

void ResumeChannel(int channel) {
    const int index = SlotIndex(channel);
    if (index < 0) return;
    if (SlotAt(index).cued)
        StartSlot(index);
    else if (index == kMusicSlot)
        Mix_ResumeMusic();
    else
        Mix_Resume(index);
}

void StopChannel(int channel) {
    const int index = SlotIndex(channel);
    if (index < 0) return;
    Slot& slot = SlotAt(index);
    if (slot.cued)
        slot.cued = false;
    else if (index == kMusicSlot)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(index);
}

bool ChannelPlaying(int channel) {
    const int index = SlotIndex(channel);
    if (index < 0) return false;
    return SlotAt(index).cued || SlotPlaying(index);
}

}  // namespace platform
