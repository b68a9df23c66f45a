// The sound of a run as the SDL backend's mixer plays it: the headless backend's audio log turned
// into voices on the mixer's channels and its music stream, mixed into 16-bit stereo at 44.1 kHz.
//
// The mixer starts every block from silence, adds the music stream, then every channel in the
// order of its number; each sample of a voice is scaled by its volume / 128 (rounded toward zero)
// and added with saturation to 16 bits. Effects play once to their end (or until stopped); music
// loops until stopped. Channels are handed out as the SDL backend hands them out: a looping sound
// takes the music stream while it is free, and everything else the lowest channel that neither
// plays nor waits cued.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.hpp"

namespace levelrun::mix {

constexpr int kRate = 44100;
constexpr int kMaxVolume = 128;

// 16-bit stereo samples at kRate, left and right interleaved.
struct Clip {
    std::vector<int16_t> samples;
    int64_t Frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// Decoded 16-bit samples (`channels` interleaved, 1 or 2, at `rate`) as the mixer gets them: a
// mono sound goes to both sides, as SDL's conversion puts it (through floats, so each sample is
// scaled by 32767 / 32768 and rounded to the nearest); another rate is resampled linearly.
Clip Convert(const std::vector<int16_t>& samples, int rate, int channels);

// Decodes an OGG Vorbis file whole into a Clip; false with a message when it cannot.
bool DecodeOgg(const std::string& host_path, Clip& out, std::string& error);

// One sound on the mixer, in output frames (samples per side).
struct Voice {
    const Clip* clip = nullptr;
    bool loop = false;   // plays again from the start at its end, until stopped
    bool music = false;  // on the music stream, mixed before every channel
    int channel = 0;     // mixer channel: channels are mixed in the order of their number
    int64_t start = 0;   // first frame
    int64_t stop = -1;   // the frame it is halted at; -1: not halted
    // Volume (0 to kMaxVolume) from a frame on, in order of frames; the first holds from start.
    std::vector<std::pair<int64_t, int>> volumes{{0, kMaxVolume}};

    // The frame after its last sample; -1 for a loop never halted.
    int64_t End() const;
};

// Mixes the voices into `frames` stereo frames, as the mixer does (see the top of this file).
std::vector<int16_t> Mix(const std::vector<Voice>& voices, int64_t frames);

// The largest sample size the same sums reach without saturation: how far over full scale
// (32768) a mix would go.
int64_t UnclippedPeak(const std::vector<Voice>& voices, int64_t frames);

// The voices the SDL backend would play for an audio log that runs to `end_ms`, each on the
// channel or stream it would take; `clip_of` gives the samples of a sound file (nullptr: it
// plays nothing). A cued channel sounds from its resume, at the volume set by then; the volume
// the game gives in [0, 1] becomes the mixer's lround(volume * 128).
std::vector<Voice> FromLog(const std::vector<platform::headless::AudioEvent>& log, int end_ms,
                           const std::function<const Clip*(const std::string& path)>& clip_of);

// The frames a mix of these voices fills: to end_ms, or on to the end of the last effect.
int64_t MixFrames(const std::vector<Voice>& voices, int end_ms);

// The output frame of a time in milliseconds.
int64_t FrameAt(int64_t ms);

// Writes 16-bit stereo samples at kRate as a WAV file; false when it cannot.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace levelrun::mix
