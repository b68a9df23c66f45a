// Reading the game's text files (settings, data and language files, the end credits): one byte
// per character, a line ends at LF, a zero byte or the end of the file, and every CR is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Largest text file the game reads. Its own files are a few kilobytes; a larger one is refused
// whole, so a stray or hostile file cannot take the memory and time of reading it.
inline constexpr int kMaxTextFileBytes = 1024 * 1024;

// The lines of a text file, kept as the file's bytes (CRs dropped) and where each line starts:
// about five bytes of memory for each byte of the file at most (a file of empty lines). Lines
// are handed out as strings made on demand.
class TextLines {
  public:
    class Iterator {
      public:
        Iterator(const TextLines* lines, std::size_t index) : lines_(lines), index_(index) {}
        std::string operator*() const { return (*lines_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

      private:
        const TextLines* lines_;
        std::size_t index_;
    };

    // Splits `bytes` into lines as the file layer reads them.
    explicit TextLines(std::string bytes);

    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    std::string operator[](std::size_t i) const { return std::string(View(i)); }
    std::string front() const { return (*this)[0]; }
    std::string_view View(std::size_t i) const;
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

  private:
    std::string text_;              // the lines, each followed by its end (LF, zero or none)
    std::vector<uint32_t> starts_;  // where each line starts in text_
};

// Reads every line of a text file, in order; a file ending with a line end gives no extra empty
// line. Empty when the file cannot be opened, or (with one line naming it) when it is larger
// than kMaxTextFileBytes.
std::optional<TextLines> ReadTextLines(const std::string& path);

// Splits `line` at the first `separator`: `key` is the text before it and `value` everything
// after it, neither trimmed. Returns false (and sets both empty) when the line has no separator.
bool SplitAtFirst(const std::string& line, char separator, std::string& key, std::string& value);

}  // namespace game
