#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/common.hpp"
#include "platform/common/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
std::vector<std::string>& Printed() {
    static std::vector<std::string> lines;
    return lines;
}
}  // namespace

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    Printed().push_back(text);
}

const std::vector<std::string>& PrintedLinesRecord() {
    return Printed();
}

void common_detail::ResetPrinted() {
    Printed().clear();
}

void ReleaseCommonObjects() {
    common_detail::ResetFiles();
    common_detail::ResetPixmaps();
}

void ResetCommonState() {
    ReleaseCommonObjects();
    common_detail::ResetRandom();
    common_detail::ResetPrinted();
}

}  // namespace platform
