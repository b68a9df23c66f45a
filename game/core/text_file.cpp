#include "game/core/text_file.hpp"

#include <algorithm>

#include "platform/platform.hpp"

namespace game {

TextLines::TextLines(std::string bytes) {
    // A line ends at LF, a zero byte or the end of the file, and starts wherever the previous
    // one ended while bytes remain (so a last lone CR still makes an empty line). CRs are
    // dropped in place: each line keeps its end byte, which View stops at.
    const auto is_end = [](char c) { return c == '\n' || c == '\0'; };
    std::size_t count = static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), is_end));
    if (!bytes.empty() && !is_end(bytes.back())) ++count;
    starts_.reserve(count);
    std::size_t out = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        starts_.push_back(static_cast<uint32_t>(out));
        for (; at < bytes.size(); ++at) {
            const char c = bytes[at];
            if (c != '\r') bytes[out++] = c;
            if (is_end(c)) {
                ++at;
                break;
            }
        }
    }
    bytes.resize(out);
    text_ = std::move(bytes);
}

std::string_view TextLines::View(std::size_t i) const {
    const std::size_t start = starts_[i];
    std::size_t end = start;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\0')
        ++end;
    return std::string_view(text_).substr(start, end - start);
}

std::optional<TextLines> ReadTextLines(const std::string& path) {
    const int file = platform::ReadFile(path);
    if (file == 0) return std::nullopt;
    const int size = platform::FileSize(file);
    if (size > kMaxTextFileBytes) {
        platform::CloseFile(file);
        platform::Print("Not read: " + path + " is larger than " +
                        std::to_string(kMaxTextFileBytes / 1024) + " KB.");
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const int got =
        size > 0 ? platform::ReadBytes(file, reinterpret_cast<uint8_t*>(bytes.data()), size) : 0;
    platform::CloseFile(file);
    bytes.resize(static_cast<std::size_t>(got));
    return TextLines(std::move(bytes));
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
