// fmpdump: the exact lines it prints for a small map, and its exit status.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "tests/tilemap/support.hpp"

namespace tmtest {
namespace {

using FmpdumpTest = MapTest;

// Runs fmpdump (built next to this test) and returns its standard output and exit status.
std::pair<std::string, int> RunFmpdump(const std::string& args) {
    // Reading /proc/self/exe gives this test binary's own path, so fmpdump is found in the same
    // directory whatever the working directory is.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    // The arguments go to the shell as they stand, so a space separates them: the second test
    // passes a path and a highest layer this way.
    const std::string cmd = (self.parent_path() / "fmpdump").string() + " " + args;
    std::FILE* p = popen(cmd.c_str(), "r");
    // If popen fails, the result is empty output with status -1. A program ended by a signal also
    // gives -1.
    if (!p) return {"", -1};
    std::string out;
    char buf[4096];
    size_t n;
    // fread returns 0 at end of stream or on error, and each pass appends exactly the n bytes it
    // read.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    // pclose returns a wait status, not an exit code. Only a normal exit is decoded with
    // WEXITSTATUS.
    const int status = pclose(p);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Hashes the pixels with 64-bit FNV-1a, taking each pixel's four bytes lowest first. The result is
// 16 zero-padded lowercase hex digits, so the expected tile lines can be built from pixel values.
std::string Hash(const std::vector<uint32_t>& pixels) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint32_t p : pixels)
        for (int i = 0; i < 4; ++i) {
            h ^= (p >> (8 * i)) & 0xFF;
            h *= 0x100000001b3ull;
        }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

TEST_F(FmpdumpTest, PrintsEveryPartOfASmallMap) {
    FmpMapDesc d;
    d.width = 3;
    d.height = 2;
    d.blockwidth = 2;
    d.blockheight = 1;
    d.header_length = 36;
    // Two tiles of 2 x 1 pixels. The second pixel of tile 0 is 255,0,255, the default key, so it
    // is hashed below with alpha 0.
    d.tiles = {{0xFF102030, 0xFFFF00FF}, {0xFF000000, 0xFFFFFFFF}};
    BLKSTR b;
    b.bg = 1;
    b.user1 = -7;
    b.user5 = 200;
    // The chained assignment sets both flag fields to 1, which shows up as the first and last
    // flags of the "block 1" line.
    b.tl = b.unused3 = 1;
    d.blocks = {BLKSTR{}, b};
    d.aniseq = {0, 1};
    ANISTR a;
    a.antype = 3;
    a.andelay = 4;
    a.ancount = 2;
    a.anuser = 9;
    a.ancur = 1;
    a.anend = 2;
    d.anims = {a};
    // Negative cell values name animations, so -1 here is animation 1.
    d.layers[0] = {1, 0, -1, 0, 1, 1};
    d.layers[1] = {0, 0, 0, 1, 1, 1};
    ASSERT_TRUE(FmpWriteFile(d, Path("small.fmp")));
    // No highest layer is given, so the dump reports mapmaxlayers 2 and prints layers 0 to 2.
    const auto [out, status] = RunFmpdump(Path("small.fmp"));
    EXPECT_EQ(status, 0);
    const std::string expected =
        "mapmaxlayers 2\nmaperror 0\nmapislsb 1\nmaptype 1\nmapchunkdone 1\nmaptrans8 0\n"
        "maptransr 255\nmaptransg 0\nmaptransb 255\nmaptransval 16711935\nmapwidth 3\n"
        "mapheight 2\nmapblockwidth 2\nmapblockheight 1\nmapdepth 24\nmapblockstrsize 32\n"
        "mapnumblockstr 2\nmapnumblockgfx 2\nmapblockgapx 2\nmapblockgapy 1\n"
        "mapblockstaggerx 0\nmapblockstaggery 0\nmapclickmask_fld 0\nmapcurlyr 0\n"
        "mapnumanims 2\n"
        "block 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "block 1 1 0 0 0 -7 0 0 0 200 0 0 1 0 0 0 0 0 0 1\n"
        "anim 1 3 4 2 9 1 0 2\n"
        "anim 2 255 0 0 0 0 0 0\n"
        "aniseq 0 1 0\n"
        "layer 0 row 0 1 0 -1\nlayer 0 row 1 0 1 1\n"
        "layer 1 row 0 0 0 0\nlayer 1 row 1 1 1 1\n"
        "layer 2 row 0 0 0 0\nlayer 2 row 1 0 0 0\n"
        "tile 0 " +
        Hash({0xFF102030, 0x00FF00FF}) +
        "\n"
        "tile 1 " +
        Hash({0xFF000000, 0xFFFFFFFF}) + "\n";
    // The expected text shows one animation plus its end marker (type 255) as mapnumanims 2, and
    // an appended 0 in aniseq. maptransval 16711935 is 0x00FF00FF.
    EXPECT_EQ(out, expected);
}

TEST_F(FmpdumpTest, HighestLayerArgumentAndRefusal) {
    FmpMapDesc d = FlatMap(1, 1, 1, 1);
    d.layers[4] = {0};
    ASSERT_TRUE(FmpWriteFile(d, Path("deep.fmp")));
    const auto [out, status] = RunFmpdump(Path("deep.fmp") + " 4");
    EXPECT_EQ(status, 0);
    // rfind at position 0 returns 0 only when the output starts with that line.
    EXPECT_EQ(out.rfind("mapmaxlayers 4\n", 0), 0u);
    EXPECT_NE(out.find("layer 4 row 0 0\n"), std::string::npos);

    // For a missing file, fmpdump exits with 1 and prints the refusal line first. It still prints
    // the header fields, with maperror 2, but no layer rows.
    const auto [missing, failed] = RunFmpdump(Path("absent.fmp"));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(missing.rfind(
                  Path("absent.fmp") + ": map refused: cannot open the file\nmapmaxlayers 2\n", 0),
              0u);
    EXPECT_NE(missing.find("maperror 2\n"), std::string::npos);
    EXPECT_EQ(missing.find("layer "), std::string::npos);
}

}  // namespace
}  // namespace tmtest
