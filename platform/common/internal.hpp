// Resets of the modules inside platform_common (used by ResetCommonState only).
#pragma once

namespace platform::common_detail {

void ResetFiles();    // closes every open file
void ResetPixmaps();  // frees every pixel buffer
void ResetRandom();   // back to the start seed

}  // namespace platform::common_detail
