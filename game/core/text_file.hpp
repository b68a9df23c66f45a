// Reading the game's text files (settings, data and language files): one byte per character, a
// line ends at LF, a zero byte or the end of the file, and every CR is dropped.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// Reads every line of a text file, in order; a file ending with a line end gives no extra empty
// line. Empty when the file cannot be opened.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

// Splits `line` at the first `separator`: `key` is the text before it and `value` everything
// after it, neither trimmed. Returns false (and sets both empty) when the line has no separator.
bool SplitAtFirst(const std::string& line, char separator, std::string& key, std::string& value);

}  // namespace game
