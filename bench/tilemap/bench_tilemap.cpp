// Measures the tile map where the game leans on it: loading a level-sized map, MapGetBlock on
// plain and animated cells, MapDrawBGT of a whole 640 x 480 view, MapUpdateAnims over 100
// animations; and refusing a 1 MiB file of repeated headers. Runs on the headless backend.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"
#include "tilemap/fmp_writer.hpp"
#include "tilemap/tilemap.hpp"

namespace {

constexpr int kWidth = 1500, kHeight = 25, kTiles = 330, kAnims = 100;

// A 1500 x 25 map of 32 x 32 tiles at depth 24 (330 tiles, about 1 MB), three layers, with
// 100 animations whose cells are spread over layer 0.
FmpMapDesc LevelMap() {
    FmpMapDesc d;
    d.width = kWidth;
    d.height = kHeight;
    d.depth = 24;
    for (int t = 0; t < kTiles; ++t) {
        std::vector<uint32_t> tile(32 * 32);
        for (int p = 0; p < 32 * 32; ++p)
            tile[p] =
                (p % 7 == 0) ? 0xFFFF00FFu : 0xFF000000u | static_cast<uint32_t>(t * 7919 + p);
        d.tiles.push_back(std::move(tile));
        BLKSTR b;
        b.bg = t;
        b.fg = (t * 3) % kTiles;
        b.tl = t & 1;
        d.blocks.push_back(b);
    }
    for (int i = 0; i < 4 * kAnims; ++i)
        d.aniseq.push_back(1 + (i * 13) % (kTiles - 1));
    for (int a = 0; a < kAnims; ++a) {
        ANISTR r;
        r.antype = 1 + a % 6;
        r.andelay = a % 4;
        r.anstart = 4 * a;
        r.anend = 4 * a + 4;
        d.anims.push_back(r);
    }
    for (int layer = 0; layer < 3; ++layer) {
        auto& cells = d.layers[layer];
        cells.resize(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = static_cast<int32_t>((i * 31 + layer) % kTiles);
    }
    for (int a = 1; a <= kAnims; ++a)
        d.layers[0][static_cast<size_t>(a) * 37] = -a;
    return d;
}

const std::string& LevelPath() {
    static const std::string path = [] {
        platform::Init();
        const std::string p = "/tmp/bench_tilemap_level.fmp";
        FmpWriteFile(LevelMap(), p);
        return p;
    }();
    return path;
}

std::shared_ptr<TileMap> LoadedLevel() {
    auto map = std::make_shared<TileMap>();
    map->MapLoad(LevelPath(), 2);
    map->MapInitAnims();
    return map;
}

void BM_MapLoad(benchmark::State& state) {
    const std::string& path = LevelPath();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const long bytes = std::ftell(f);
    std::fclose(f);
    for (auto _ : state) {
        TileMap map;
        map.MapLoad(path, 2);
        if (map.maperror != 0) state.SkipWithError("the level did not load");
        benchmark::DoNotOptimize(map.mapnumblockgfx);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

// A hostile 1 MiB file: 32768 header chunks of a 1000 x 1000 map, loaded with all eight
// layers. Only the first header sizes the cell array; the second ends the load (each load
// prints its one line of refusal, so the runs are few).
const std::string& RepeatedHeadersPath() {
    static const std::string path = [] {
        platform::Init();
        FmpMapDesc d;
        d.width = 1000;
        d.height = 1000;
        d.header_length = 24;  // 32 bytes a chunk
        auto chunks = FmpMakeChunks(d);
        chunks.resize(1);  // the header alone
        chunks.insert(chunks.end(), (1 << 20) / 32 - 1, chunks[0]);
        const std::vector<uint8_t> bytes = FmpAssemble(chunks);
        const std::string p = "/tmp/bench_tilemap_headers.fmp";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }();
    return path;
}

void BM_MapLoadRepeatedHeaders(benchmark::State& state) {
    const std::string& path = RepeatedHeadersPath();
    for (auto _ : state) {
        TileMap map;
        map.MapLoad(path, 7);
        if (map.maperror != kMapRepeatedHeader) state.SkipWithError("the file was not refused");
        benchmark::DoNotOptimize(map.mapwidth);
    }
}
BENCHMARK(BM_MapLoadRepeatedHeaders)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MapGetBlockPlain(benchmark::State& state) {
    auto map = LoadedLevel();
    int x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map->MapGetBlock(x, y).tl);
        if (++x == kWidth) {
            x = 0;
            if (++y == kHeight) y = 0;
        }
    }
}
BENCHMARK(BM_MapGetBlockPlain);

void BM_MapGetBlockAnimated(benchmark::State& state) {
    auto map = LoadedLevel();
    int a = 1;
    for (auto _ : state) {
        const int cell = a * 37;
        benchmark::DoNotOptimize(map->MapGetBlock(cell % kWidth, cell / kWidth).tl);
        if (++a > kAnims) a = 1;
    }
}
BENCHMARK(BM_MapGetBlockAnimated);

void BM_MapDrawBGT640x480(benchmark::State& state) {
    auto map = LoadedLevel();
    int mx = 0;
    for (auto _ : state) {
        map->MapDrawBGT(mx, 13, 0, 0, 640, 480);
        mx = (mx + 7) % (32 * (kWidth - 21));
    }
}
BENCHMARK(BM_MapDrawBGT640x480)->Unit(benchmark::kMicrosecond);

void BM_MapUpdateAnims100(benchmark::State& state) {
    auto map = LoadedLevel();
    if (map->mapnumanims != kAnims + 1) state.SkipWithError("animations missing");
    for (auto _ : state) {
        map->MapUpdateAnims();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapUpdateAnims100);

}  // namespace

BENCHMARK_MAIN();
