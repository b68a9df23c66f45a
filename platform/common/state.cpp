/*
 * Prints each line to standard output, flushed, and copies it into a recording vector when one is
 * set; ResetCommonState adds the random reset to ReleaseCommonObjects.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/common/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
std::vector<std::string>* recorder = nullptr;
}  // namespace

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (recorder) recorder->push_back(text);
}

// Print keeps only this pointer, so the vector must outlive recording; null stops it.
void RecordPrintedLines(std::vector<std::string>* into) {
    recorder = into;
}

void ReleaseCommonObjects() {
    common_detail::ResetFiles();
    common_detail::ResetPixmaps();
}

void ResetCommonState() {
    ReleaseCommonObjects();
    common_detail::ResetRandom();
}

}  // namespace platform
