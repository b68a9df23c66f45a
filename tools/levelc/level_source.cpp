/*
 * Parses the legend and the level sources from text into Legend and LevelSource, and answers what
 * a parsed cell stands for. Both parsers split text into lines and whitespace-separated words and
 * record each problem with its line number. They keep going where they can, but the level parser
 * stops when the layout becomes unknown (a bad size or layer order). ObjectCode and Terrain index
 * the grids and the legend's maps directly, so they need a level that parsed without problems.
 */
#include "tools/levelc/level_source.hpp"

#include <fstream>
#include <sstream>

namespace levelc {
namespace {

// Splits text into lines, dropping CR and a final empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    // Only an unterminated last line is added here, so text ending in a newline gives no extra
    // empty line; blank lines within the text are kept so messages count lines as the file does.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

bool ParseInt(const std::string& text, int& value) {
    // Nine characters at most, minus included, keeps the value within int, so std::stoi cannot
    // throw out of range; a lone '-' and a leading '+' are refused.
    if (text.empty() || text.size() > 9) return false;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    value = std::stoi(text);
    return true;
}

bool ParseFlags(const std::string& flags, TerrainKind& kind) {
    // Each flag gives solid quarters in the order tl, tr, bl, br and then user2: left is {1, 0, 1,
    // 0}, the two left quarters, and water and deadly have no solid quarter.
    static const std::map<std::string, std::pair<std::array<int, 4>, int>> kTable = {
        {"none", {{0, 0, 0, 0}, 0}},   {"solid", {{1, 1, 1, 1}, 0}},  {"top", {{1, 1, 0, 0}, 0}},
        {"bottom", {{0, 0, 1, 1}, 0}}, {"left", {{1, 0, 1, 0}, 0}},   {"right", {{0, 1, 0, 1}, 0}},
        {"water", {{0, 0, 0, 0}, 2}},  {"deadly", {{0, 0, 0, 0}, 1}},
    };
    auto it = kTable.find(flags);
    if (it == kTable.end()) return false;
    kind.quarters = it->second.first;
    kind.user2 = it->second.second;
    return true;
}

bool GoodChar(const std::string& word) {
    // One printable ASCII character other than space; '.' is refused because it means an empty
    // cell on every layer.
    return word.size() == 1 && word[0] > ' ' && word[0] < 127 && word[0] != '.';
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

Legend ParseLegend(const std::string& text, std::vector<std::string>& problems) {
    Legend legend;
    int number = 0;
    for (const std::string& line : Lines(text)) {
        // Counted before blank and comment lines are skipped, so the number is the file's own line
        // number.
        ++number;
        std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        std::string where = "legend line " + std::to_string(number) + ": ";
        if (w.size() < 3 || !GoodChar(w[1])) {
            problems.push_back(where + "expected KIND CHAR VALUE...");
            continue;
        }
        char c = w[1][0];
        if (w[0] == "object") {
            int code = 0;
            if (!ParseInt(w[2], code)) {
                problems.push_back(where + "object code is not a number");
            } else if (!legend.objects.emplace(c, code).second) {
                problems.push_back(where + "character given twice");
            }
        } else if (w[0] == "terrain" || w[0] == "front") {
            TerrainKind kind;
            kind.role = w[2];
            // A role "tuft+tuft_2|tuft_a" becomes [[tuft, tuft_2], [tuft_a]]. Empty pieces are
            // dropped, so "a++b|" gives [[a, b]], and a role of only separators gives none.
            std::istringstream roles(w[2]);
            std::string alternative;
            while (std::getline(roles, alternative, '|')) {
                std::istringstream parts(alternative);
                std::vector<std::string> variants;
                std::string variant;
                while (std::getline(parts, variant, '+')) {
                    if (!variant.empty()) variants.push_back(variant);
                }
                if (!variants.empty()) kind.alternatives.push_back(variants);
            }
            if (kind.alternatives.empty()) {
                problems.push_back(where + "no tile role");
                continue;
            }
            // Only terrain lines need a flag; a front line's collision stays all zero.
            if (w[0] == "terrain" && (w.size() < 4 || !ParseFlags(w[3], kind))) {
                problems.push_back(where +
                                   "terrain needs a flag: none, solid, top, bottom, "
                                   "left, right, water or deadly");
                continue;
            }
            if (w[0] == "terrain" && w.size() > 4) {
                // A fifth word must be exactly "stands", and nothing may follow it.
                kind.stands = w[4] == "stands";
                if (!kind.stands || w.size() > 5) {
                    problems.push_back(where + "after the flag only \"stands\" may follow");
                    continue;
                }
            }
            auto& table = w[0] == "terrain" ? legend.terrain : legend.front;
            if (!table.emplace(c, kind).second) problems.push_back(where + "character given twice");
        } else {
            problems.push_back(where + "unknown kind " + w[0]);
        }
    }
    return legend;
}

LevelSource ParseLevelSource(const std::string& text, const Legend& legend,
                             std::vector<std::string>& problems) {
    LevelSource level;
    std::vector<std::string> lines = Lines(text);
    size_t i = 0;
    bool sized = false;
    int next_layer = 0;
    while (i < lines.size()) {
        std::vector<std::string> w = Words(lines[i]);
        std::string where = "line " + std::to_string(i + 1) + ": ";
        // i moves past this line before a layer's rows are read, so after a layer line it points
        // at the first row.
        ++i;
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "tileset" && w.size() == 2) {
            level.tileset = w[1];
        } else if (w[0] == "size" && w.size() == 3) {
            if (sized) {
                problems.push_back(where + "a second size line");
                return level;
            }
            if (!ParseInt(w[1], level.width) || !ParseInt(w[2], level.height) || level.width < 1 ||
                level.height < 1 || level.width > 4000 || level.height > 4000) {
                problems.push_back(where + "size must be two whole numbers from 1 to 4000");
                return level;
            }
            sized = true;
        } else if (w[0] == "layer" && w.size() == 2) {
            int layer = -1;
            // Layers must come in the order 0, 1, 2.
            if (!ParseInt(w[1], layer) || layer != next_layer) {
                problems.push_back(where + "expected layer " + std::to_string(next_layer));
                return level;
            }
            if (!sized) {
                problems.push_back(where + "size must come before the layers");
                return level;
            }
            // The next height lines are taken verbatim as rows, blank or '#' lines included; a
            // file too short for them is caught before any row is indexed.
            if (i + level.height > lines.size()) {
                problems.push_back(where + "layer " + std::to_string(layer) + " has fewer than " +
                                   std::to_string(level.height) + " rows");
                return level;
            }
            for (int y = 0; y < level.height; ++y, ++i) {
                const std::string& row = lines[i];
                std::string at = "layer " + std::to_string(layer) + " row " + std::to_string(y) +
                                 " (line " + std::to_string(i + 1) + "): ";
                // A row of the wrong width is reported but still stored and checked, so later rows
                // keep their positions.
                if (static_cast<int>(row.size()) != level.width) {
                    problems.push_back(at + "has " + std::to_string(row.size()) +
                                       " characters, not " + std::to_string(level.width));
                }
                for (size_t x = 0; x < row.size(); ++x) {
                    char c = row[x];
                    bool known = c == '.' || (layer == 0 && legend.terrain.count(c)) ||
                                 (layer == 1 && legend.objects.count(c)) ||
                                 (layer == 2 && legend.front.count(c));
                    if (!known) {
                        problems.push_back(at + "column " + std::to_string(x) + ": character '" +
                                           std::string(1, c) +
                                           "' is not in the legend of this layer");
                    }
                }
                level.grids[layer].push_back(row);
            }
            ++next_layer;
        } else {
            problems.push_back(where + "expected tileset NAME, size W H or layer N");
        }
    }
    if (level.tileset.empty()) problems.push_back("no tileset line");
    if (next_layer != 3) problems.push_back("expected three layers, 0 to 2");
    return level;
}

int ObjectCode(const LevelSource& level, const Legend& legend, int x, int y) {
    char c = level.At(1, x, y);
    // at() throws std::out_of_range for a character missing from the legend's objects.
    return c == '.' ? 0 : legend.objects.at(c);
}

const TerrainKind* Terrain(const LevelSource& level, const Legend& legend, int layer, int x,
                           int y) {
    char c = level.At(layer, x, y);
    if (c == '.') return nullptr;
    const auto& table = layer == 0 ? legend.terrain : legend.front;
    // The pointer refers into the legend's map and stays valid only while that Legend lives
    // unchanged.
    return &table.at(c);
}

}  // namespace levelc
