/*
 * Chooses the renderer from plain strings, without creating one. It also lists the entries of a
 * folder that this process may both read and write.
 */
#include "platform/sdl/renderer_choice.hpp"

#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace platform::sdl_detail {

RendererKind ChooseRenderer(const std::string& platform,
                            const std::vector<std::string>& device_entries,
                            const char* sdl_driver) {
    if (sdl_driver && *sdl_driver)
        return std::strcmp(sdl_driver, "software") == 0 ? RendererKind::kSoftware
                                                        : RendererKind::kAccelerated;
    // Other systems keep their graphics devices elsewhere.
    if (platform != "Linux") return RendererKind::kAccelerated;
    for (const std::string& entry : device_entries)
        if (entry.rfind("renderD", 0) == 0) return RendererKind::kAccelerated;
    return RendererKind::kSoftware;
}

std::vector<std::string> UsableEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep this from throwing. An unreadable folder yields no names, and
    // a failed step ends the loop with the names gathered so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (access(it->path().c_str(), R_OK | W_OK) == 0)
            names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace platform::sdl_detail
