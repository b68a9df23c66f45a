// Backend-independent sound file handling.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Longest sound effect loaded: an effect is decoded whole into memory (about 176 KB a second),
// so a small file of an hour of silence would take over a gigabyte. Music streams, uncapped.
// The length a file's last page claims may lie: a decoder holds to this cap as it decodes.
constexpr double kMaxEffectSeconds = 60.0;

// Further bounds of an effect file, checked before it is decoded. The largest file: opening one
// costs memory by what it holds, whatever it decodes to (the shipped effects take up to 23 KB).
// One stream only: the Ogg Vorbis reader keeps every link of a chained file's headers. The rates
// a sound card plays: converting 59 samples declared at 1 Hz to the mixer's rate takes 200 MB.
// The most channels the mixer's converter takes.
constexpr int64_t kMaxEffectFileBytes = int64_t{4} << 20;
constexpr long kMinEffectRate = 8000;
constexpr long kMaxEffectRate = 192000;
constexpr int kMaxEffectChannels = 8;

// Length in seconds of an OGG Vorbis file (one pass), or -1 when it cannot be read as one.
double OggSeconds(const std::string& host_path);

// Checks a sound before it is loaded: its length in seconds (OggSeconds), or -1 after printing
// one line naming it, and saying why where that is known, when it cannot be read as an Ogg
// Vorbis file, or is an effect (not `looping`) out of the bounds above or longer than
// kMaxEffectSeconds.
double CheckedSoundSeconds(const std::string& path, bool looping);

// Prints the one line refusing the effect `path`, which lasts `lasts` ("61 s", "over 60 s"):
// longer than kMaxEffectSeconds.
void RefuseLongEffect(const std::string& path, const std::string& lasts);

}  // namespace platform
