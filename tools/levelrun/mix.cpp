/*
 * Turns sound files and the headless backend's audio log into voices on the mixer's music stream
 * and channels, then mixes them into 16-bit stereo at kRate and writes a WAV. DecodeOgg and
 * Convert make Clips, FromLog places each logged sound on a stream or channel, MixFrames gives the
 * length, and Mix or UnclippedPeak sums it. Voices only point at Clips, so the Clips from
 * `clip_of` must outlive every Mix call. No state is kept between calls.
 */
#include "tools/levelrun/mix.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numeric>

namespace levelrun::mix {

namespace {

// Longest sound decoded: far beyond any track, short of filling memory.
constexpr int64_t kMaxDecodedFrames = int64_t{600} * 1000 * 1000;  // 600 s at up to 1 MHz

int16_t Saturate(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// One mono sample as SDL's conversion to stereo gives it back: to a float in [-1, 1) and to
// 16 bits again, rounded to the nearest (ties to even).
int16_t MonoToStereoSample(int16_t s) {
    // Example: -32768 gives f = -1.0 and then -32767. 16384 gives 0.5 and then 16383.5, which
    // nearbyint (under the default rounding mode) rounds to the even 16384.
    const float f = static_cast<float>(s) * (1.0f / 32768.0f);
    return static_cast<int16_t>(std::nearbyint(f * 32767.0f));
}

int ToMixVolume(float volume) {
    // Values outside [0, 1] are clamped first. For example, 0.5 gives 64 and 1.3 gives 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kMaxVolume));
}

}  // namespace

int64_t FrameAt(int64_t ms) {
    // The integer division truncates: 1 ms is frame 44 and 10 ms is frame 441.
    return ms * kRate / 1000;
}

Clip Convert(const std::vector<int16_t>& samples, int rate, int channels) {
    Clip stereo;
    // A bad channel count or rate yields an empty Clip, which the mixer then skips.
    if (channels < 1 || rate <= 0) return stereo;
    // A trailing partial frame is dropped. With more than two channels, only the first two are
    // kept.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    stereo.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const int16_t* in = &samples[i * static_cast<size_t>(channels)];
        if (channels == 1) {
            stereo.samples[2 * i] = stereo.samples[2 * i + 1] = MonoToStereoSample(in[0]);
        } else {
            stereo.samples[2 * i] = in[0];
            stereo.samples[2 * i + 1] = in[1];
        }
    }
    if (rate == kRate || frames == 0) return stereo;
    // Another rate: each output frame read between the two input frames around it.
    const auto out_frames = static_cast<size_t>(static_cast<int64_t>(frames) * kRate / rate);
    Clip resampled;
    resampled.samples.resize(out_frames * 2);
    for (size_t i = 0; i < out_frames; ++i) {
        const double at = static_cast<double>(i) * rate / kRate;
        // Clamping to the last input frame keeps a and b inside the Clip, so the tail repeats the
        // last frame instead of reading past it.
        const size_t a = std::min(static_cast<size_t>(at), frames - 1);
        const size_t b = std::min(a + 1, frames - 1);
        const double t = at - static_cast<double>(a);
        for (size_t side = 0; side < 2; ++side) {
            const double v =
                stereo.samples[2 * a + side] * (1 - t) + stereo.samples[2 * b + side] * t;
            resampled.samples[2 * i + side] = Saturate(static_cast<int>(std::lround(v)));
        }
    }
    return resampled;
}

bool DecodeOgg(const std::string& host_path, Clip& out, std::string& error) {
    OggVorbis_File vf;
    // On failure the file was never opened, so there is no ov_clear.
    if (ov_fopen(host_path.c_str(), &vf) != 0) {
        error = "cannot read " + host_path + " as OGG Vorbis";
        return false;
    }
    std::vector<int16_t> samples;
    long rate = 0;
    int channels = 0;
    bool ok = true;
    char buffer[8192];
    for (;;) {
        int link = 0;
        // Asks for 16-bit signed words in the host's byte order, so the bytes can be copied
        // straight into int16_t.
        const long got = ov_read(&vf, buffer, sizeof buffer,
                                 std::endian::native == std::endian::big, 2, 1, &link);
        // A hole is a gap in the stream. Reading goes on after it.
        if (got == OV_HOLE) continue;
        if (got <= 0) {
            if (got < 0) error = "cannot decode " + host_path;
            ok = got == 0;
            break;
        }
        const vorbis_info* info = ov_info(&vf, link);
        // Every link of a chained stream must share the first one's rate and channel count,
        // because all samples go into one buffer converted at one rate.
        if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 ||
            info->rate > 1000000 ||
            (rate != 0 && (info->rate != rate || info->channels != channels))) {
            error = host_path + ": not one stream of mono or stereo sound";
            ok = false;
            break;
        }
        rate = info->rate;
        channels = info->channels;
        const size_t before = samples.size();
        samples.resize(before + static_cast<size_t>(got) / 2);
        std::copy_n(buffer, got, reinterpret_cast<char*>(samples.data() + before));
        // The limit is checked after appending, so the buffer can run at most one read past it.
        if (static_cast<int64_t>(samples.size()) / channels > kMaxDecodedFrames) {
            error = host_path + ": too long";
            ok = false;
            break;
        }
    }
    ov_clear(&vf);
    if (!ok) return false;
    out = Convert(samples, static_cast<int>(rate), channels);
    return true;
}

int64_t Voice::End() const {
    // For a loop this is its stop frame, or -1 if it was never halted.
    if (loop) return stop;
    const int64_t played = start + (clip ? clip->Frames() : 0);
    // Example: start 100, 50 frames and stop 120 give 120. With stop -1, the same voice ends at
    // 150.
    return stop >= 0 ? std::min(stop, played) : played;
}

namespace {

// Adds every voice's samples, scaled by its volume, into `frames` stereo frames of silence, the
// music first, then the channels by number (voices on one channel never overlap); `add` gives a
// sum of what is there and one scaled sample.
template <typename Sample, typename Add>
std::vector<Sample> Sum(const std::vector<Voice>& voices, int64_t frames, Add add) {
    // A negative frame count gives an empty mix.
    std::vector<Sample> out(static_cast<size_t>(std::max<int64_t>(frames, 0)) * 2, 0);
    std::vector<size_t> order(voices.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Music first, then ascending channel number. The sort is stable, so voices on one channel
    // keep log order. Order matters to Mix, which saturates after every add.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Voice& x = voices[a];
        const Voice& y = voices[b];
        if (x.music != y.music) return x.music;
        return x.channel < y.channel;
    });
    for (size_t index : order) {
        const Voice& v = voices[index];
        if (!v.clip || v.clip->Frames() == 0) continue;
        const int64_t length = v.clip->Frames();
        // A loop never halted runs to the end of the mix.
        const int64_t end = v.End() < 0 ? frames : std::min(v.End(), frames);
        for (size_t k = 0; k < v.volumes.size(); ++k) {
            // Volume step k covers frames from its own frame (never before the start or frame 0)
            // up to the next step's frame, or the voice's end.
            const int64_t from = std::max({v.start, v.volumes[k].first, int64_t{0}});
            const int64_t to =
                k + 1 < v.volumes.size() ? std::min(v.volumes[k + 1].first, end) : end;
            const int volume = std::clamp(v.volumes[k].second, 0, kMaxVolume);
            for (int64_t f = from; f < to; ++f) {
                int64_t at = f - v.start;
                // Without a loop, `at` stays below length because End() is at most start + length.
                if (v.loop) at %= length;
                for (size_t side = 0; side < 2; ++side) {
                    Sample& dst = out[static_cast<size_t>(f) * 2 + side];
                    // The integer division truncates toward zero: sample -3 at volume 64 gives
                    // -192 / 128 = -1.
                    dst = add(dst, v.clip->samples[static_cast<size_t>(at) * 2 + side] * volume /
                                       kMaxVolume);
                }
            }
        }
    }
    return out;
}

}  // namespace

std::vector<int16_t> Mix(const std::vector<Voice>& voices, int64_t frames) {
    // Saturating after each voice makes the result depend on the mixing order.
    return Sum<int16_t>(voices, frames,
                        [](int16_t sum, int scaled) { return Saturate(sum + scaled); });
}

int64_t UnclippedPeak(const std::vector<Voice>& voices, int64_t frames) {
    // The same sums in 32 bits, never clamped.
    const std::vector<int32_t> sum =
        Sum<int32_t>(voices, frames, [](int32_t sum, int scaled) { return sum + scaled; });
    int64_t peak = 0;
    for (int32_t s : sum)
        peak = std::max<int64_t>(peak, std::abs(int64_t{s}));
    return peak;
}

std::vector<Voice> FromLog(const std::vector<platform::headless::AudioEvent>& log, int end_ms,
                           const std::function<const Clip*(const std::string& path)>& clip_of) {
    using Event = platform::headless::AudioEvent;
    struct Held {
        Voice voice;
        bool started = false;
        bool dropped = false;  // stopped while still cued: it never sounds
    };
    std::vector<Held> held;
    std::map<int, size_t> of_handle;  // the game's channel handle -> its entry in `held`
    int music = -1;                   // the entry on the music stream
    std::vector<int> channels;        // the entry on each mixer channel, -1 none
    // An entry holds its channel while it is cued, or while it plays before its end. A dropped
    // entry frees it at once.
    auto busy = [&](int entry, int64_t frame) {
        if (entry < 0) return false;
        const Held& h = held[static_cast<size_t>(entry)];
        if (h.dropped) return false;
        if (!h.started) return true;
        const int64_t end = h.voice.End();
        return end < 0 || frame < end;
    };
    for (const Event& e : log) {
        // Events after end_ms count as at end_ms.
        const int64_t frame = FrameAt(std::min(e.time, end_ms));
        if (e.kind == Event::kCue || e.kind == Event::kPlay) {
            const Clip* clip = clip_of(e.path);
            // A sound with no Clip is skipped: nothing is held or mapped for it.
            if (!clip) continue;
            Held h;
            h.voice.clip = clip;
            h.voice.loop = e.loop;
            h.voice.volumes = {{frame, ToMixVolume(e.volume)}};
            const int entry = static_cast<int>(held.size());
            // A looping sound takes the music stream only while it is free. Otherwise it takes a
            // channel like an effect.
            if (e.loop && !busy(music, frame)) {
                h.voice.music = true;
                music = entry;
            } else {
                size_t c = 0;
                // The lowest free channel is used, and a new channel is added when all are busy.
                while (c < channels.size() && busy(channels[c], frame))
                    ++c;
                if (c == channels.size()) channels.push_back(-1);
                channels[c] = entry;
                h.voice.channel = static_cast<int>(c);
            }
            if (e.kind == Event::kPlay) {
                h.started = true;
                h.voice.start = frame;
            }
            // A handle used again now points at the newest entry. Later events no longer reach the
            // old one.
            of_handle[e.channel] = held.size();
            held.push_back(h);
            continue;
        }
        auto found = of_handle.find(e.channel);
        if (found == of_handle.end()) continue;
        Held& h = held[found->second];
        if (h.dropped) continue;
        Voice& v = h.voice;
        switch (e.kind) {
            case Event::kVolume:
                // While cued, the one volume is replaced. Once playing, an unchanged volume is
                // ignored, a second change in the same frame overwrites, and anything else starts
                // a new step.
                if (!h.started)
                    v.volumes = {{frame, ToMixVolume(e.volume)}};
                else if (v.volumes.back().second == ToMixVolume(e.volume))
                    break;  // no change
                else if (v.volumes.back().first == frame)
                    v.volumes.back().second = ToMixVolume(e.volume);
                else
                    v.volumes.emplace_back(frame, ToMixVolume(e.volume));
                break;
            case Event::kResume:
                if (!h.started) {
                    h.started = true;
                    v.start = frame;
                    // The cued volume takes effect from the resume frame.
                    v.volumes.front().first = frame;
                }
                break;
            case Event::kStop:
                // Stopping a cued sound drops it. For a playing sound, only the first stop counts.
                if (!h.started)
                    h.dropped = true;
                else if (v.stop < 0)
                    v.stop = frame;
                break;
            default:
                break;
        }
    }
    std::vector<Voice> voices;
    // Cued sounds that were never resumed are left out.
    for (const Held& h : held)
        if (h.started && !h.dropped) voices.push_back(h.voice);
    return voices;
}

int64_t MixFrames(const std::vector<Voice>& voices, int end_ms) {
    int64_t frames = FrameAt(end_ms);
    for (const Voice& v : voices)
        if (!v.loop) frames = std::max(frames, v.End());
    return frames;
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    // Keeps 36 + data bytes within the header's 32-bit size fields.
    if (samples.size() > (UINT32_MAX - 36) / 2) return false;
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto put = [&](uint32_t value, int bytes) {
        // Each field is written little-endian, one byte at a time.
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    };
    const auto data_bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put(36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);         // format block size
    put(1, 2);          // integer samples
    put(2, 2);          // stereo
    put(kRate, 4);      // frames a second
    put(kRate * 4, 4);  // bytes a second
    put(4, 2);          // bytes a frame
    put(16, 2);         // bits a sample
    out.write("data", 4);
    put(data_bytes, 4);
    for (int16_t s : samples)
        put(static_cast<uint16_t>(s), 2);
    // False also when any write failed, since the stream's error state persists through flush.
    return static_cast<bool>(out.flush());
}

}  // namespace levelrun::mix
