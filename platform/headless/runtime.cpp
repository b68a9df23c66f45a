// Start, shutdown, program end and the full reset of the headless backend.
#include "platform/common/common.hpp"
#include "platform/headless/headless.hpp"
#include "platform/headless/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

bool Init() {
    return true;
}

void Shutdown() {
    CloseDisplay();
    headless::detail::ReleaseAudio();
    headless::detail::ReleaseImages();
    headless::detail::ReleaseTimers();
    ReleaseCommonObjects();
}

void End(int status) {
    CloseDisplay();
    headless::detail::ReleaseAudio();
    throw ProgramEnd{status};
}

void headless::Reset() {
    detail::ResetScreen();
    detail::ResetInput();
    detail::ResetClock();
    detail::ResetAudio();
    ResetCommonState();
}

const std::vector<std::string>& headless::PrintedLines() {
    return PrintedLinesRecord();
}

}  // namespace platform
