#include "platform/common/sound_data.hpp"

#include <vorbis/vorbisfile.h>

#include <cmath>

#include "platform/platform.hpp"

namespace platform {

double OggSeconds(const std::string& host_path) {
    // ov_fopen would also open a directory or a device; only regular files are sounds.
    if (FileType(host_path) != kFileRegular) return -1;
    OggVorbis_File vf;
    if (ov_fopen(host_path.c_str(), &vf) != 0) return -1;
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    // Refuse what is not a plausible length (errors are negative; NaN fails the test too).
    if (!(seconds >= 0) || seconds > 1e6) return -1;
    return seconds;
}

double CheckedSoundSeconds(const std::string& path, bool looping) {
    const double seconds = OggSeconds(HostPath(path));
    if (seconds < 0) {
        Print("Cannot load sound: " + path);
        return -1;
    }
    if (!looping && seconds > kMaxEffectSeconds) {
        RefuseLongEffect(path, std::to_string(std::lround(seconds)) + " s");
        return -1;
    }
    return seconds;
}

void RefuseLongEffect(const std::string& path, const std::string& lasts) {
    Print("Cannot load sound: " + path + " lasts " + lasts + ", longer than the " +
          std::to_string(std::lround(kMaxEffectSeconds)) + " s a sound effect may last");
}

}  // namespace platform
