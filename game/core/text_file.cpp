#include "game/core/text_file.hpp"

#include "platform/platform.hpp"

namespace game {

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    const int file = platform::ReadFile(path);
    if (file == 0) return std::nullopt;
    std::vector<std::string> lines;
    while (!platform::Eof(file))
        lines.push_back(platform::ReadLine(file));
    platform::CloseFile(file);
    return lines;
}

bool SplitAtFirst(const std::string& line, char separator, std::string& key, std::string& value) {
    const std::size_t at = line.find(separator);
    if (at == std::string::npos) {
        key.clear();
        value.clear();
        return false;
    }
    key = line.substr(0, at);
    value = line.substr(at + 1);
    return true;
}

}  // namespace game
