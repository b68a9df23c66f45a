// Start, shutdown, program end and the full reset of the headless backend.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/backend_images.hpp"
#include "platform/common/common.hpp"
#include "platform/headless/headless.hpp"
#include "platform/headless/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
// What Print wrote since the last Reset, for the tests.
std::vector<std::string>& Printed() {
    static std::vector<std::string> lines;
    return lines;
}

std::function<void(headless::FrameEvent)>& Observer() {
    static std::function<void(headless::FrameEvent)> observer;
    return observer;
}
}  // namespace

bool Init() {
    RecordPrintedLines(&Printed());
    return true;
}

void Shutdown() {
    DropPreloads();  // pictures decoded ahead go with the backend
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
    DropPreloads();  // pictures decoded ahead go with the backend
    detail::ResetScreen();
    detail::ResetInput();
    detail::ResetClock();
    detail::ResetAudio();
    ResetCommonState();
    Printed().clear();
    RecordPrintedLines(&Printed());
    Observer() = nullptr;
}

void headless::SetFrameObserver(std::function<void(FrameEvent)> observer) {
    Observer() = std::move(observer);
}

void headless::detail::NotifyFrame(FrameEvent event) {
    if (Observer()) Observer()(event);
}

const std::vector<std::string>& headless::PrintedLines() {
    return Printed();
}

}  // namespace platform
