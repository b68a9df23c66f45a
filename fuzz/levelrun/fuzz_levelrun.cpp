// libFuzzer target: the level runner's input-file reader on arbitrary bytes. Every input is read
// as the text of an input file, and what the reader makes of it is checked:
// - on success, every event's frame lies in 0 ... 1000000000 and its key in 0 ... 255, and there
//   are no more events than lines;
// - on failure, the message names the bad line;
// - reading the same text again gives the same events.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/check.hpp"
#include "tools/levelrun/levelrun.hpp"

namespace {

using fuzz_support::Check;

bool Same(const std::vector<levelrun::KeyEvent>& a, const std::vector<levelrun::KeyEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].frame != b[i].frame || a[i].key != b[i].key || a[i].down != b[i].down)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<levelrun::KeyEvent> events;
    std::string error;
    const bool ok = levelrun::ParseInput(text, events, error);
    if (ok) {
        size_t lines = 1;
        for (char c : text)
            if (c == '\n') ++lines;
        Check(events.size() <= lines, "more events than lines");
        for (const levelrun::KeyEvent& e : events) {
            Check(e.frame >= 0 && e.frame <= 1000000000, "a frame out of range");
            Check(e.key >= 0 && e.key <= 255, "a key out of range");
        }
    } else {
        Check(error.rfind("line ", 0) == 0, "a failure that names no line");
    }
    std::vector<levelrun::KeyEvent> again;
    std::string error_again;
    Check(levelrun::ParseInput(text, again, error_again) == ok, "a second reading differs");
    Check(Same(events, again) && error == error_again, "a second reading differs");
    return 0;
}
