// levelrun: see levelrun.hpp. The game's own messages go to standard error, so standard output
// holds only the summary (and the trace).
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelrun/levelrun.hpp"

int main(int argc, char** argv) {
    const int summary = dup(STDOUT_FILENO);
    std::cout.flush();
    if (summary < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::cerr << "levelrun: cannot set up the output\n";
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    std::ostringstream out;
    const int status = levelrun::Main(args, out, std::cerr);
    const std::string text = out.str();
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(summary, text.data() + done, text.size() - done);
        if (n <= 0) return 1;
        done += static_cast<size_t>(n);
    }
    return status;
}
