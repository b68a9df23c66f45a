#include "platform/common/sound_data.hpp"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/platform.hpp"

namespace platform {

namespace {

// What one opening of an Ogg Vorbis file tells.
struct OggFacts {
    int error = 0;  // 0, else what ov_fopen gave (OV_ENOTVORBIS: no Vorbis stream in it)
    double seconds = -1;
    long rate = 0;
    int channels = 0;
};

OggFacts ReadOggFacts(const std::string& host_path) {
    OggFacts facts;
    OggVorbis_File vf;
    facts.error = ov_fopen(host_path.c_str(), &vf);
    if (facts.error != 0) return facts;
    facts.seconds = ov_time_total(&vf, -1);
    if (const vorbis_info* info = ov_info(&vf, -1)) {
        facts.rate = info->rate;
        facts.channels = info->channels;
    }
    ov_clear(&vf);
    return facts;
}

// True when the file's Ogg pages belong to one stream: no page carries another serial number
// than the first, and no page after the first starts a stream. Reads page by page (a chained
// file's headers are never decoded) and stops at the first page of a second stream.
bool OneOggStream(const std::string& host_path) {
    std::FILE* file = std::fopen(host_path.c_str(), "rb");
    if (!file) return true;  // opening it for the reader fails as well, and says so
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    bool first = true, one = true;
    int serial = 0;
    while (one) {
        ogg_page page;
        const int got = ogg_sync_pageout(&sync, &page);
        if (got < 0) continue;  // bytes skipped to the next page
        if (got > 0) {
            if (first) serial = ogg_page_serialno(&page);
            one = first || (ogg_page_serialno(&page) == serial && !ogg_page_bos(&page));
            first = false;
            continue;
        }
        constexpr long kChunk = 65536;
        char* buffer = ogg_sync_buffer(&sync, kChunk);
        const size_t read = buffer ? std::fread(buffer, 1, kChunk, file) : 0;
        if (read == 0) break;
        ogg_sync_wrote(&sync, static_cast<long>(read));
    }
    ogg_sync_clear(&sync);
    std::fclose(file);
    return one;
}

void Refuse(const std::string& path, const std::string& why) {
    Print("Cannot load sound: " + path + (why.empty() ? "" : " " + why));
}

// Why the effect file `host_path` is refused before it is opened as a sound, or "".
std::string EffectFileProblem(const std::string& host_path) {
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(host_path, error);
    if (!error && bytes > static_cast<uintmax_t>(kMaxEffectFileBytes))
        return "is " + std::to_string((bytes + 1023) / 1024) + " KB, larger than the " +
               std::to_string(kMaxEffectFileBytes / 1024) + " KB a sound effect file may be";
    if (!OneOggStream(host_path))
        return "chains more than one Ogg stream, and a sound effect may hold only one";
    return "";
}

// Why an effect of this rate and these channels is refused, or "".
std::string EffectFormatProblem(long rate, int channels) {
    if (rate < kMinEffectRate || rate > kMaxEffectRate)
        return "plays at " + std::to_string(rate) + " Hz, outside the " +
               std::to_string(kMinEffectRate) + " to " + std::to_string(kMaxEffectRate) +
               " Hz a sound card plays";
    if (channels > kMaxEffectChannels)
        return "has " + std::to_string(channels) + " channels, more than the " +
               std::to_string(kMaxEffectChannels) + " a sound effect may have";
    return "";
}

}  // namespace

double CheckedSoundSeconds(const std::string& path, bool looping) {
    const std::string host_path = HostPath(path);
    // The reader would also open a directory or a device; only regular files are sounds.
    if (FileType(host_path) != kFileRegular) {
        Refuse(path, "");
        return -1;
    }
    if (!looping) {
        const std::string problem = EffectFileProblem(host_path);
        if (!problem.empty()) {
            Refuse(path, problem);
            return -1;
        }
    }
    const OggFacts facts = ReadOggFacts(host_path);
    if (facts.error != 0) {
        Refuse(path, facts.error == OV_ENOTVORBIS ? "is not an Ogg Vorbis file" : "");
        return -1;
    }
    // Refuse what is not a plausible length (errors are negative; NaN fails the test too).
    if (!(facts.seconds >= 0) || facts.seconds > 1e6) {
        Refuse(path, "");
        return -1;
    }
    if (looping) return facts.seconds;
    const std::string problem = EffectFormatProblem(facts.rate, facts.channels);
    if (!problem.empty()) {
        Refuse(path, problem);
        return -1;
    }
    if (facts.seconds > kMaxEffectSeconds) {
        RefuseLongEffect(path, std::to_string(std::lround(facts.seconds)) + " s");
        return -1;
    }
    return facts.seconds;
}

void RefuseLongEffect(const std::string& path, const std::string& lasts) {
    Print("Cannot load sound: " + path + " lasts " + lasts + ", longer than the " +
          std::to_string(std::lround(kMaxEffectSeconds)) + " s a sound effect may last");
}

}  // namespace platform
