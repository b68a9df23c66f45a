// Backend-independent sound file handling.
#pragma once

#include <string>

namespace platform {

// Longest sound effect loaded: an effect is decoded whole into memory (about 176 KB a second),
// so a small file of an hour of silence would take over a gigabyte. Music streams, uncapped.
// The length a file's last page claims may lie: a decoder holds to this cap as it decodes.
constexpr double kMaxEffectSeconds = 60.0;

// Length in seconds of an OGG Vorbis file (one pass), or -1 when it cannot be read as one.
double OggSeconds(const std::string& host_path);

// Checks a sound before it is loaded: its length in seconds (OggSeconds), or -1 after printing
// one line naming it when it cannot be read, or is an effect (not `looping`) longer than
// kMaxEffectSeconds.
double CheckedSoundSeconds(const std::string& path, bool looping);

// Prints the one line refusing the effect `path`, which lasts `lasts` ("61 s", "over 60 s"):
// longer than kMaxEffectSeconds.
void RefuseLongEffect(const std::string& path, const std::string& lasts);

}  // namespace platform
