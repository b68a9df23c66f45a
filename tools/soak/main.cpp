// soak: see soak.hpp.
#include <iostream>
#include <string>
#include <vector>

#include "tools/soak/soak.hpp"

int main(int argc, char** argv) {
    // Drops the program's name; Main's status (0, 1 or 2) becomes the exit code.
    return soak::Main(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
