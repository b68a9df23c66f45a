// Backend-independent sound file handling.
#pragma once

#include <string>

namespace platform {

// Length in seconds of an OGG Vorbis file (one pass), or -1 when it cannot be read as one.
double OggSeconds(const std::string& host_path);

}  // namespace platform
