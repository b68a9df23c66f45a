/*
 * Builds a TileSet in two steps: the mood's PNG strip is cut into 32 x 32 cells whose pixels are
 * copied out, then the manifest text is parsed line by line into named entries that refer to those
 * cells. The strip is read first because each manifest line is checked against the number of cells
 * it holds. Each problem is appended to the caller's list and loading goes on or returns early, so
 * the caller always gets whatever could be read; a strip that fails to load leaves the set with no
 * cells and no entries.
 */
#include "tools/levelc/tileset.hpp"

#include <sstream>

#include "platform/platform.hpp"
#include "tools/levelc/level_source.hpp"

namespace levelc {

TileSet LoadTileSet(const std::string& folder, const std::string& mood,
                    std::vector<std::string>& problems) {
    TileSet set;
    set.mood = mood;
    std::string strip = folder + "/" + mood + ".png";
    int image = platform::LoadAnimImage(strip, kTileSize, kTileSize, 0, 4096);
    if (image == 0) {
        problems.push_back("cannot load the tile strip " + strip);
        return set;
    }
    // The pixels are copied into the set so that the image can be freed right after the loop.
    for (int f = 0; f < platform::ImageFrames(image); ++f) {
        std::vector<uint32_t> pixels(kTileSize * kTileSize);
        for (int y = 0; y < kTileSize; ++y) {
            for (int x = 0; x < kTileSize; ++x) {
                pixels[y * kTileSize + x] = platform::ReadImagePixel(image, f, x, y);
            }
        }
        set.cells.push_back(std::move(pixels));
    }
    platform::FreeImage(image);
    std::string manifest = folder + "/" + mood + ".txt";
    std::string text;
    if (!ReadTextFile(manifest, text)) {
        problems.push_back("cannot read the tile manifest " + manifest);
        return set;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Dropping a trailing carriage return lets manifests saved with CRLF line ends parse the
        // same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        int cell = -1, frames = 0;
        std::string kind;
        TileEntry entry;
        in >> cell >> entry.name >> entry.quarters[0] >> entry.quarters[1] >> entry.quarters[2] >>
            entry.quarters[3] >> kind >> frames >> entry.delay;
        std::string where = manifest + " line " + std::to_string(number) + ": ";
        // A failed stream catches lines with fewer than nine fields or text where a number
        // belongs; text after the ninth field is not checked.
        if (!in || frames < 1 || entry.delay < 0 || cell < 0) {
            problems.push_back(where + "expected CELL NAME TL TR BL BR KIND FRAMES DELAY");
            continue;
        }
        // For example, cell 10 with 3 frames needs cells 10, 11 and 12, so a strip of 12 cells
        // refuses it (13 > 12) with "cells 10 to 12".
        if (cell + frames > static_cast<int>(set.cells.size())) {
            problems.push_back(where + "cells " + std::to_string(cell) + " to " +
                               std::to_string(cell + frames - 1) + " are not all in the strip");
            continue;
        }
        // Both checks collect into one flag so a bad quarter and an unknown kind give the same
        // message.
        bool flags = true;
        for (int q : entry.quarters)
            flags = flags && (q == 0 || q == 1);
        if (kind == "water") {
            entry.user2 = 2;
        } else if (kind == "deadly") {
            entry.user2 = 1;
        } else if (kind != "-") {
            flags = false;
        }
        if (!flags) {
            problems.push_back(where + "quarters must be 0 or 1 and the kind -, water or deadly");
            continue;
        }
        for (int f = 0; f < frames; ++f)
            entry.cells.push_back(cell + f);
        // Entries of one name pile up in manifest order as that name's variants.
        set.entries[entry.name].push_back(entry);
    }
    return set;
}

}  // namespace levelc
