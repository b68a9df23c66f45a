// The audio recorder: sounds keep their real length, channels play in virtual time, and every
// cue, play, volume, resume and stop is logged.
//
// Without an audio device sounds still load (their length is known) but no channel is ever made:
// CueSound and PlaySound give 0, which every channel operation ignores, and nothing is logged.
#include <algorithm>
#include <cmath>

#include "platform/common/handles.hpp"
#include "platform/common/sound_data.hpp"
#include "platform/headless/headless.hpp"
#include "platform/headless/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
struct Sound {
    std::string path;
    bool loop = false;
    int64_t length = 0;  // nanoseconds of one pass
};

struct Channel {
    int sound = 0;
    std::string path;
    bool loop = false;
    int64_t length = 0;
    float volume = 1;
    bool paused = false;
    bool stopped = false;
    int64_t started = 0;  // virtual time of the resume / play
};

struct Audio {
    HandleTable<Sound> sounds;
    HandleTable<Channel> channels;
    std::vector<headless::AudioEvent> log;
    std::string driver;
    bool device = true;
};

Audio& A() {
    static Audio audio;
    return audio;
}

void Log(headless::AudioEvent::Kind kind, int handle, const Channel& c) {
    headless::AudioEvent e;
    e.kind = kind;
    e.channel = handle;
    e.sound = c.sound;
    e.path = c.path;
    e.loop = c.loop;
    e.volume = c.volume;
    e.time = headless::Now();
    A().log.push_back(e);
}

// A live channel: one that exists and has not been stopped.
Channel* Live(int channel) {
    Channel* c = A().channels.Get(channel);
    return c && !c->stopped ? c : nullptr;
}

int NewChannel(int sound, bool paused) {
    Audio& a = A();
    const Sound* s = a.sounds.Get(sound);
    if (!s || !a.device) return 0;
    Channel c;
    c.sound = sound;
    c.path = s->path;
    c.loop = s->loop;
    c.length = s->length;
    c.paused = paused;
    c.started = headless::detail::NowNanos();
    const int handle = a.channels.Add(c);
    Log(paused ? headless::AudioEvent::kCue : headless::AudioEvent::kPlay, handle, c);
    return handle;
}
}  // namespace

void headless::detail::ReleaseAudio() {
    A().channels.Clear();
    A().sounds.Clear();
}

void headless::detail::ResetAudio() {
    A() = Audio{};
}

void SetAudioDriver(const std::string& name) {
    A().driver = name;
}

int LoadSound(const std::string& path, bool loop) {
    const double seconds = CheckedSoundSeconds(path, loop);
    if (seconds < 0) return 0;
    return A().sounds.Add(Sound{path, loop, static_cast<int64_t>(std::llround(seconds * 1e9))});
}

void FreeSound(int sound) {
    Audio& a = A();
    if (!a.sounds.Get(sound)) return;
    // A freed sound cannot go on playing.
    a.channels.ForEach([&](int, Channel& c) {
        if (c.sound == sound) c.stopped = true;
    });
    a.sounds.Remove(sound);
}

int SoundLength(int sound) {
    const Sound* s = A().sounds.Get(sound);
    return s ? static_cast<int>((s->length + 500000) / 1000000) : 0;
}

int CueSound(int sound) {
    return NewChannel(sound, true);
}

int PlaySound(int sound) {
    return NewChannel(sound, false);
}

void SetChannelVolume(int channel, float volume) {
    Channel* c = Live(channel);
    if (!c) return;
    c->volume = std::clamp(volume, 0.0f, 1.0f);
    Log(headless::AudioEvent::kVolume, channel, *c);
}

void ResumeChannel(int channel) {
    Channel* c = Live(channel);
    if (!c) return;
    if (c->paused) {
        c->paused = false;
        c->started = headless::detail::NowNanos();
    }
    Log(headless::AudioEvent::kResume, channel, *c);
}

void StopChannel(int channel) {
    Channel* c = Live(channel);
    if (!c) return;
    c->stopped = true;
    Log(headless::AudioEvent::kStop, channel, *c);
}

bool ChannelPlaying(int channel) {
    const Channel* c = Live(channel);
    if (!c) return false;
    if (c->paused || c->loop) return true;
    return headless::detail::NowNanos() < c->started + c->length;
}

const std::vector<headless::AudioEvent>& headless::AudioLog() {
    return A().log;
}

void headless::ClearAudioLog() {
    A().log.clear();
}

std::string headless::AudioDriver() {
    return A().driver;
}

void headless::SetAudioDeviceAvailable(bool available) {
    A().device = available;
    if (!available) {
        A().channels.ForEach([](int, Channel& c) { c.stopped = true; });
    }
}

float headless::ChannelVolume(int channel) {
    const Channel* c = A().channels.Get(channel);
    return c ? c->volume : 0.0f;
}

}  // namespace platform
