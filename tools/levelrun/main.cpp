// levelrun: see levelrun.hpp. Standard output holds only the summary (and the trace); the game's
// own messages, which it writes to standard output, are recorded and passed on to standard error
// by the run itself, so the game's own copy goes nowhere.
#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelrun/levelrun.hpp"

int main(int argc, char** argv) {
    const int summary = dup(STDOUT_FILENO);
    std::cout.flush();
    const int nowhere = open("/dev/null", O_WRONLY);
    if (summary < 0 || nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0) {
        std::cerr << "levelrun: cannot set up the output\n";
        return 1;
    }
    close(nowhere);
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
