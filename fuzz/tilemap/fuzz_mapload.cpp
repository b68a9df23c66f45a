// libFuzzer target: MapLoad on arbitrary bytes, then every operation a game or tool calls on the
// loaded (or refused) map: animation, block queries, pixel queries and drawing.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/args.hpp"
#include "fuzz/support/input_file.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tilemap/tilemap.hpp"

namespace {

void Exercise(TileMap& map) {
    map.MapInitAnims();
    for (int i = 0; i < 3; ++i)
        map.MapUpdateAnims();
    int64_t sum = 0;
    for (int32_t layer = 0; layer <= map.mapmaxlayers; ++layer) {
        map.mapcurlyr = layer;
        for (int32_t y = 0; y <= map.mapheight && y < 64; ++y)
            for (int32_t x = 0; x <= map.mapwidth && x < 64; ++x)
                sum += map.MapGetBlock(x, y).bg;
    }
    map.mapcurlyr = 0;
    for (int32_t p : {0, 1, 17, 40, 100}) {
        sum += map.MapGetBlockInPixels(p, p / 2).tl;
        sum += map.MapCollision(p, p);
        sum += map.MapPPCollision(p, p);
        sum += map.MapGetXOffset(p, p) + map.MapGetYOffset(p, p);
    }
    map.MapDrawBGT(5, 3, 0, 0, 12, 10);
    map.MapDrawBG(0, 0, 0, 0, 8, 6);
    map.MapDrawFG(0, 0, 0, 0, 8, 6, 1);
    map.MapDrawStagger(0, 0, 0, 0, 8, 6, 0);
    map.MapDrawRow(0, 0, 0, 0, 8, 6, 1);
    if (sum == 0x7fffffff) std::puts("");  // keep the queries from being optimised away
}

}  // namespace

// The backend keeps every line printed (each refusal prints one), which the fuzzer's per-input
// leak check takes for a leak and answers with a slow scan on nearly every input. Per-input leak
// checks are therefore off unless asked for; LeakSanitizer still checks the whole run at exit.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::AbsolutePaths(argc, argv, {"-detect_leaks=0"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = platform::Init();
    if (!started) return 0;
    const std::string& path = fuzz_support::InputFilePath("fuzz_mapload");
    if (!fuzz_support::WriteInputFile(path, data, size)) return 0;
    // The last byte picks the highest layer kept, so layers 3 to 7 get decoded too.
    const int32_t highest = size > 0 ? data[size - 1] % 9 : 2;
    TileMap map;
    map.MapLoad(path, highest);
    Exercise(map);
    if (platform::headless::PrintedLines().size() > 100000) {  // keep the record small
        platform::headless::Reset();
        platform::Init();
    }
    return 0;
}
