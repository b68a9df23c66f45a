// Stopping a fuzz run on a broken property.
#pragma once

#include <errno.h>

#include <cstdio>

namespace fuzz_support {

// Stops the run with a report naming the target and `what` when `ok` is false: libFuzzer keeps
// the input that did it.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what);
    __builtin_trap();
}

}  // namespace fuzz_support
