// Loading FMP files: the container, the header and its lengths, byte orders, the layer encodings,
// blocks, animations, and every refusal of a damaged file.
#include <functional>

#include "tests/tilemap/support.hpp"

namespace tmtest {
namespace {

using LoadTest = MapTest;

// The 12 bytes are just the container header and its identifier, with no chunks. Loading succeeds
// and the highest layer passed in is stored as given.
TEST_F(LoadTest, EmptyContainerKeepsConstructedValues) {
    const std::vector<uint8_t> bytes = FmpAssemble({});
    ASSERT_EQ(bytes.size(), 12u);
    auto map = LoadBytes(bytes, 3);
    EXPECT_EQ(map->maperror, 0);
    EXPECT_EQ(map->mapmaxlayers, 3);
    EXPECT_EQ(map->mapwidth, 0);
    EXPECT_EQ(map->maptransr, 0);
    EXPECT_TRUE(map->mappt.empty());
    EXPECT_TRUE(map->blks.empty());
}

// Expected values for one header length. Fields that the length does not reach must come back as
// their defaults.
struct HeaderCase {
    int length;
    int trans8, r, g, b;  // expected key fields
    int gapx, gapy, stx, sty, clickmask;
};

TEST_F(LoadTest, HeaderLengthsAndTheirDefaults) {
    // Tiles 16 x 8, so the gaps that default to the tile size are told apart.
    const HeaderCase cases[] = {
        {24, 0, 255, 0, 255, 16, 8, 0, 0, 0},
        {28, 7, 1, 2, 3, 16, 8, 0, 0, 0},
        {36, 7, 1, 2, 3, 20, 10, 5, 4, 0},
        {40, 7, 1, 2, 3, 20, 10, 5, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        FmpMapDesc d;
        d.width = 4;
        d.height = 3;
        d.blockwidth = 16;
        d.blockheight = 8;
        d.header_length = c.length;
        d.trans8 = 7;
        d.transr = 1;
        d.transg = 2;
        d.transb = 3;
        d.gapx = 20;
        d.gapy = 10;
        d.staggerx = 5;
        d.staggery = 4;
        d.clickmask = 3;
        auto map = Load(d);
        EXPECT_EQ(map->maperror, 0);
        EXPECT_EQ(map->mapwidth, 4);
        EXPECT_EQ(map->mapheight, 3);
        EXPECT_EQ(map->maptrans8, c.trans8);
        EXPECT_EQ(map->maptransr, c.r);
        EXPECT_EQ(map->maptransg, c.g);
        EXPECT_EQ(map->maptransb, c.b);
        EXPECT_EQ(map->mapblockgapx, c.gapx);
        EXPECT_EQ(map->mapblockgapy, c.gapy);
        EXPECT_EQ(map->mapblockstaggerx, c.stx);
        EXPECT_EQ(map->mapblockstaggery, c.sty);
        EXPECT_EQ(map->mapclickmask_fld, c.clickmask);
        EXPECT_EQ(map->mapchunkdone, 1);
        // Cell array with its spare column and row, three layers.
        EXPECT_EQ(map->mappt.columns(), 5);
        // The cell array has one more column and row than the map. Its layer count is the highest
        // layer plus one: Load here gives 3, and LayersAboveTheHighestAreSkipped shows 3 → 4 and 2
        // → 3.
        EXPECT_EQ(map->mappt.rows(), 4);
        EXPECT_EQ(map->mappt.layers(), 3);
    }
}

// A header written byte by byte: little-endian shorts from offset 4 on, chunk sizes big-endian.
TEST_F(LoadTest, LittleEndianHeaderWithBigEndianChunkSizes) {
    // Header byte 2 set to 1 marks little-endian, and byte 3 is map type 1. The ten shorts fill
    // offsets 4 to 22: width 300, height 2, tiles 16 x 16 at offset 12, depth 24 at 16, record
    // size 32 at 18.
    std::vector<uint8_t> h = {1, 0, 1, 1};
    for (int v : {300, 2, 0, 0, 16, 16, 24, 32, 0, 0})
        Put16(h, v, true);
    std::vector<uint8_t> bytes = {'F', 'O', 'R', 'M'};
    // The container length is 36: 4 for "FMAP", 8 for the chunk header and 24 for the body,
    // written big-endian.
    Put32(bytes, 4 + 8 + 24, false);
    bytes.insert(bytes.end(), {'F', 'M', 'A', 'P', 'M', 'P', 'H', 'D', 0, 0, 0, 24});
    bytes.insert(bytes.end(), h.begin(), h.end());
    auto map = LoadBytes(bytes);
    EXPECT_EQ(map->maperror, 0);
    EXPECT_EQ(map->mapislsb, 1);
    EXPECT_EQ(map->maptype, 1);
    EXPECT_EQ(map->mapwidth, 300);
    EXPECT_EQ(map->mapheight, 2);
    EXPECT_EQ(map->mapdepth, 24);
}

TEST_F(LoadTest, ByteOrderByteOtherThanOneIsBigEndian) {
    for (int order : {0, 2}) {
        // Only byte value 1 selects little-endian, so both 0 and 2 must read the shorts
        // big-endian.
        std::vector<uint8_t> h = {1, 0, static_cast<uint8_t>(order), 1};
        for (int v : {300, 2, 0, 0, 16, 16, 24, 32, 0, 0})
            Put16(h, v, false);
        auto chunks = FmpMakeChunks(FlatMap(1, 1, 0));
        SetBody(chunks, "MPHD", h);
        // Keeping only the header chunk limits the case to header decoding.
        chunks.resize(1);
        auto map = LoadBytes(FmpAssemble(chunks));
        EXPECT_EQ(map->maperror, 0);
        EXPECT_EQ(map->mapislsb, 0);
        EXPECT_EQ(map->mapwidth, 300);
    }
}

// Every map type and byte order gives the same cells, blocks, animations and frame sequence.
TEST_F(LoadTest, MapTypesAndByteOrdersLoadAlike) {
    FmpMapDesc base = FlatMap(5, 3, 4);
    // Negative values name animations, so -1 and -2 check that signed cells survive every
    // encoding.
    base.layers[0] = {1, 1, 1, 2, 3, 0, -1, -1, -1, -2, 3, 3, 2, 1, 0};
    base.layers[1] = std::vector<int32_t>(15, 2);
    base.layers[2] = std::vector<int32_t>(15, 0);
    base.blocks[2].user1 = -70000;
    base.blocks[2].user3 = -5;
    base.blocks[2].user5 = 200;
    base.blocks[3].fg = 2;
    base.blocks[3].fg3 = 1;
    base.aniseq = {1, 2, 3, 2};
    ANISTR a1;
    a1.antype = 1;
    a1.andelay = 2;
    a1.ancount = 9;
    a1.anuser = 77;
    a1.anstart = 0;
    a1.anend = 3;
    a1.ancur = 1;
    ANISTR a2 = a1;
    a2.antype = 5;
    a2.anstart = 1;
    a2.anend = 4;
    a2.ancur = 2;
    base.anims = {a1, a2};
    for (int type : {0, 1, 2}) {
        for (bool lsb : {true, false}) {
            SCOPED_TRACE(testing::Message() << "type " << type << " lsb " << lsb);
            FmpMapDesc d = base;
            d.maptype = type;
            d.lsb = lsb;
            auto map = Load(d);
            ASSERT_EQ(map->maperror, 0);
            EXPECT_EQ(map->maptype, type);
            for (int l = 0; l < 3; ++l)
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < 5; ++x)
                        EXPECT_EQ(map->mappt(x, y, l), d.layers[l][y * 5 + x]);
            // The block count stays 4 while blks holds one extra null entry. anis always has 1001
            // slots, and an end marker with antype 255 follows the two animations, so mapnumanims
            // is 3.
            ASSERT_EQ(map->mapnumblockstr, 4);
            EXPECT_EQ(map->blks[2]->user1, -70000);
            EXPECT_EQ(map->blks[2]->user3, -5);
            EXPECT_EQ(map->blks[2]->user5, 200);
            EXPECT_EQ(map->blks[3]->bg, 3);
            EXPECT_EQ(map->blks[3]->fg, 2);
            EXPECT_EQ(map->blks[3]->fg3, 1);
            EXPECT_EQ(map->blks.size(), 5u);
            EXPECT_EQ(map->blks[4], nullptr);
            EXPECT_EQ(map->mapnumanims, 3);
            // The loader appends a 0 to the frame sequence.
            EXPECT_EQ(map->aniseq, (std::vector<int32_t>{1, 2, 3, 2, 0}));
            EXPECT_EQ(map->anis[1]->andelay, 2);
            EXPECT_EQ(map->anis[1]->ancount, 9);
            EXPECT_EQ(map->anis[1]->anuser, 77);
            EXPECT_EQ(map->anis[1]->ancur, 1);
            EXPECT_EQ(map->anis[2]->antype, 5);
            EXPECT_EQ(map->anis[2]->anstart, 1);
            EXPECT_EQ(map->anis[2]->anend, 4);
            EXPECT_EQ(map->anis[3]->antype, 255);
            EXPECT_EQ(map->anis.size(), 1001u);
            EXPECT_EQ(map->tilegfx.size(), 5u);
        }
    }
}

TEST_F(LoadTest, MapType2RunsAsWritten) {
    FmpMapDesc d = FlatMap(5, 1, 9);
    d.maptype = 2;
    auto chunks = FmpMakeChunks(d);
    std::vector<uint8_t> body;
    // Count 0 and a value fill nothing; then count 2 with 7 and 8, then count -3 with 4.
    for (int v : {0, 6, 2, 7, 8, -3, 4})
        Put16(body, v, true);
    SetBody(chunks, "BODY", body);
    auto map = LoadBytes(FmpAssemble(chunks));
    ASSERT_EQ(map->maperror, 0);
    const int expected[] = {7, 8, 4, 4, 4};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(map->mappt(x, 0, 0), expected[x]);
    // The encoder writes no empty run, so its output is this body without the leading 0,6.
    EXPECT_EQ(FmpEncodeRuns({7, 8, 4, 4, 4}), (std::vector<int32_t>{2, 7, 8, -3, 4}));
}

TEST_F(LoadTest, MapType0StoresByteOffsets) {
    FmpMapDesc d = FlatMap(2, 1, 3);
    d.maptype = 0;
    d.blockstrsize = 32;
    d.aniseq = {0, 1, 2};
    ANISTR a;
    a.antype = 1;
    a.anend = 2;
    d.anims = {a, a};
    auto chunks = FmpMakeChunks(d);
    std::vector<uint8_t> body;
    // In map type 0, cells are byte offsets: 64 at 32 bytes per block record is block 2, and -32
    // at 16 bytes per animation record is animation -2.
    Put16(body, 64, true);
    Put16(body, -32, true);
    SetBody(chunks, "BODY", body);
    // Graphic numbers count tile bytes (32 x 32 x 3), animation positions count back from the
    // end of the 60-byte body, sequence entries count 32 bytes.
    std::vector<uint8_t>& bk = Body(chunks, "BKDT");
    // The second block record starts at byte 32, and its first field is little-endian.
    EXPECT_EQ(bk[32] | (bk[33] << 8), 3072);
    std::vector<uint8_t>& an = Body(chunks, "ANDT");
    ASSERT_EQ(an.size(), 12u + 3 * 16);
    // Byte 4 is the second sequence entry.
    EXPECT_EQ(an[4], 32);  // second entry: 1 x 32
    auto map = LoadBytes(FmpAssemble(chunks));
    ASSERT_EQ(map->maperror, 0);
    EXPECT_EQ(map->mappt(0, 0, 0), 2);
    EXPECT_EQ(map->mappt(1, 0, 0), -2);
    EXPECT_EQ(map->blks[1]->bg, 1);
    EXPECT_EQ(map->anis[1]->anend, 2);
    EXPECT_EQ(map->aniseq, (std::vector<int32_t>{0, 1, 2, 0}));
}

TEST_F(LoadTest, FlagsByte) {
    struct Case {
        int flags;
        int tl, tr, bl, br, trigger, u1, u2, u3;
    };
    // The flags byte is the last byte of the 32-byte record. Bits 0 to 3 are tl, tr, bl, br, and
    // bits 4 to 7 are trigger and unused1 to unused3, so 0x21 sets tl and unused1.
    const Case cases[] = {{0x0F, 1, 1, 1, 1, 0, 0, 0, 0},
                          {0xF0, 0, 0, 0, 0, 1, 1, 1, 1},
                          {0x21, 1, 0, 0, 0, 0, 1, 0, 0}};
    for (const auto& c : cases) {
        auto chunks = FmpMakeChunks(FlatMap(1, 1, 1));
        Body(chunks, "BKDT")[31] = static_cast<uint8_t>(c.flags);
        auto map = LoadBytes(FmpAssemble(chunks));
        ASSERT_EQ(map->maperror, 0);
        const BLKSTR& b = *map->blks[0];
        EXPECT_EQ(
            std::vector<int>({b.tl, b.tr, b.bl, b.br, b.trigger, b.unused1, b.unused2, b.unused3}),
            std::vector<int>({c.tl, c.tr, c.bl, c.br, c.trigger, c.u1, c.u2, c.u3}))
            << c.flags;
    }
}

TEST_F(LoadTest, SixtyByteAnimationChunk) {
    auto chunks = FmpMakeChunks(FlatMap(1, 1, 4));
    std::vector<uint8_t> andt;
    // The chunk starts with the three sequence entries (12 bytes). After them come 16-byte
    // records: type, delay, two pad bytes, then cur, start and end as 32-bit values.
    for (int e : {3, 2, 1})
        Put32(andt, e, true);
    auto record = [&](int type, int delay, int cur, int start, int end) {
        andt.insert(andt.end(), {static_cast<uint8_t>(type), static_cast<uint8_t>(delay), 0, 0});
        Put32(andt, cur, true);
        Put32(andt, start, true);
        Put32(andt, end, true);
    };
    record(255, 0, 0, 0, 0);  // end marker, lowest offset
    record(2, 5, 1, 1, 3);    // animation 2
    record(1, 4, 0, 0, 2);    // animation 1, the last 16 bytes
    ASSERT_EQ(andt.size(), 60u);
    // The hand-made ANDT is inserted at index 2 in place of a generated one.
    chunks.insert(chunks.begin() + 2, FmpChunk{"ANDT", andt});
    auto map = LoadBytes(FmpAssemble(chunks));
    ASSERT_EQ(map->maperror, 0);
    EXPECT_EQ(map->mapnumanims, 3);
    EXPECT_EQ(map->anis[1]->antype, 1);
    EXPECT_EQ(map->anis[1]->andelay, 4);
    EXPECT_EQ(map->anis[2]->antype, 2);
    EXPECT_EQ(map->anis[2]->anstart, 1);
    EXPECT_EQ(map->anis[3]->antype, 255);
    // Animations are numbered from the end of the chunk, and the sequence gets its trailing 0.
    EXPECT_EQ(map->aniseq, (std::vector<int32_t>{3, 2, 1, 0}));
}

TEST_F(LoadTest, UnknownChunkIsSkipped) {
    FmpMapDesc d = FlatMap(2, 2, 3);
    d.layers[0] = {1, 2, 2, 1};
    auto chunks = FmpMakeChunks(d);
    // The odd body length of 13 checks that skipping works out the next chunk's offset correctly
    // and that later chunks are still read.
    chunks.insert(chunks.begin() + 2, FmpChunk{"XTRA", std::vector<uint8_t>(13, 0xEE)});
    auto map = LoadBytes(FmpAssemble(chunks));
    EXPECT_EQ(map->maperror, 0);
    EXPECT_EQ(map->mappt(1, 0, 0), 2);
    EXPECT_EQ(map->mappt(0, 1, 0), 2);
    EXPECT_EQ(map->blks[2]->bg, 2);
}

TEST_F(LoadTest, WrongContainerIdentifierLoadsOn) {
    FmpMapDesc d = FlatMap(2, 1, 2);
    d.layers[0] = {1, 0};
    // Offsets 0 and 3 lie in "FORM", and 8 and 11 in "FMAP". Each sets error 1, but loading
    // continues.
    for (size_t at : {0u, 3u, 8u, 11u}) {
        auto bytes = FmpWrite(d);
        bytes[at] = 'X';
        auto map = LoadBytes(bytes);
        EXPECT_EQ(map->maperror, 1) << at;
        EXPECT_EQ(map->mapwidth, 2);
        EXPECT_EQ(map->mappt(0, 0, 0), 1);
    }
}

TEST_F(LoadTest, LayersAboveTheHighestAreSkipped) {
    FmpMapDesc d = FlatMap(2, 1, 3);
    // Layers 3 and 7 are written. A highest layer of 3 keeps layer 3, and a highest layer of 2
    // skips both without an error.
    d.layers[3] = {2, 1};
    d.layers[7] = {1, 1};
    auto deep = Load(d, 3);
    EXPECT_EQ(deep->maperror, 0);
    EXPECT_EQ(deep->mappt.layers(), 4);
    EXPECT_EQ(deep->mappt(0, 0, 3), 2);
    auto game = Load(d, 2);
    EXPECT_EQ(game->maperror, 0);
    EXPECT_EQ(game->mappt.layers(), 3);
}

TEST_F(LoadTest, RefusedHeaderVersionOrType) {
    // Version byte 2 at offset 0, or map type 4 at offset 3, gives error 3. The type read is still
    // stored.
    for (auto [at, value] : {std::pair{0, 2}, std::pair{3, 4}}) {
        auto chunks = FmpMakeChunks(FlatMap(2, 1, 1));
        Body(chunks, "MPHD")[at] = static_cast<uint8_t>(value);
        auto map = LoadBytes(FmpAssemble(chunks));
        EXPECT_EQ(map->maperror, 3);
        if (at == 3) {
            EXPECT_EQ(map->maptype, 4);
        }
    }
}

TEST_F(LoadTest, MapType3LoadsAllButLayers) {
    FmpMapDesc d = FlatMap(2, 1, 2);
    d.layers[0] = {1, 1};
    d.layers[1] = {1, 1};
    // Map type 3 loads the header, blocks and graphics but prints one line for each layer chunk
    // and fills no cells. The three chunks here give three lines.
    d.layers[5] = {1, 1};  // above the highest layer kept: skipped, but still reported
    auto chunks = FmpMakeChunks(d);
    Body(chunks, "MPHD")[3] = 3;
    auto map = LoadBytes(FmpAssemble(chunks));
    EXPECT_EQ(map->maperror, 0);
    EXPECT_EQ(map->maptype, 3);
    EXPECT_EQ(map->mapnumblockstr, 2);
    EXPECT_NE(map->TileImage(1), 0);
    EXPECT_EQ(map->mappt(0, 0, 0), 0);
    EXPECT_EQ(platform::headless::PrintedLines(),
              std::vector<std::string>(3, "Sorry, unsupported use FMP0.5 or FMP1.0 for now"));
}

// Which layer chunks and whether the tile graphics the last load decoded: a layer above the
// highest kept, a layer of map type 3 and a refused file count as not read.
TEST_F(LoadTest, TheChunksReadAreKnownAfterALoad) {
    struct Case {
        const char* name;
        std::function<void(std::vector<FmpChunk>&)> edit;
        int32_t maxlayers;
        std::vector<bool> layers;  // LayerRead(0) to LayerRead(3)
        bool graphics;
    };
    const auto drop = [](const char* id) {
        return [id](std::vector<FmpChunk>& c) {
            std::erase_if(c, [id](const FmpChunk& k) { return k.id == id; });
        };
    };
    const Case cases[] = {
        {"whole", [](auto&) {}, 2, {true, true, false, false}, true},
        {"no BODY", drop("BODY"), 2, {false, true, false, false}, true},
        {"no BGFX", drop("BGFX"), 2, {true, true, false, false}, false},
        {"layer 1 above the highest kept", [](auto&) {}, 0, {true, false, false, false}, true},
        {"map type 3",
         [](auto& c) { Body(c, "MPHD")[3] = 3; },
         2,
         {false, false, false, false},
         true},
        {"refused",
         [](auto& c) { Body(c, "BODY").resize(3); },
         2,
         {false, false, false, false},
         false},
    };
    auto map = std::make_shared<TileMap>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FmpMapDesc d = FlatMap(2, 1, 2);
        d.layers[0] = {1, 1};
        d.layers[1] = {1, 0};
        auto chunks = FmpMakeChunks(d);
        c.edit(chunks);
        ASSERT_TRUE(FmpSaveBytes(FmpAssemble(chunks), Path("chunks.fmp")));
        map->MapLoad(Path("chunks.fmp"), c.maxlayers);  // one map, loaded again each time
        for (int32_t layer = 0; layer < 4; ++layer)
            EXPECT_EQ(map->LayerRead(layer), c.layers[static_cast<size_t>(layer)]) << layer;
        // Indexes outside 0 to 7 report false instead of failing.
        EXPECT_FALSE(map->LayerRead(-1));
        EXPECT_FALSE(map->LayerRead(8));
        EXPECT_EQ(map->GraphicsRead(), c.graphics);
    }
}

// --- Refused files: one small case per refusal ------------------------------------------------

struct Refusal {
    const char* name;
    int error;
    std::function<std::vector<uint8_t>()> bytes;
    int maxlayers = 2;
};

// A loading file, checked by GoodFixtureOfTheRefusalTableLoads, so each refusal differs from a
// good file by one edit.
std::vector<uint8_t> Good() {
    FmpMapDesc d = FlatMap(3, 2, 3);
    d.layers[0] = {1, 2, 0, 2, 1, 0};
    return FmpWrite(d);
}

std::vector<uint8_t> WithChunks(const std::function<void(std::vector<FmpChunk>&)>& edit,
                                FmpMapDesc d = FlatMap(3, 2, 3)) {
    auto chunks = FmpMakeChunks(d);
    edit(chunks);
    return FmpAssemble(chunks);
}

// Writes v low byte first at a header offset. Negative values keep their two's-complement bytes,
// so -3 is FD FF.
void SetShort(std::vector<FmpChunk>& chunks, size_t at, int v) {
    auto& h = Body(chunks, "MPHD");
    h[at] = static_cast<uint8_t>(v & 0xFF);
    h[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Error codes by group: 4 for lengths and truncation, 5 for chunk order, 6 for header values out
// of range, 7 for runs, 8 for references, 9 for animation records, 10 for repeated headers.
std::vector<Refusal> Refusals() {
    FmpMapDesc anims = FlatMap(3, 2, 3);
    anims.aniseq = {1, 2};
    ANISTR a;
    a.antype = 1;
    a.anend = 2;
    anims.anims = {a};
    FmpMapDesc runs = FlatMap(3, 2, 3);
    runs.maptype = 2;
    FmpMapDesc pal = FlatMap(2, 1, 1);
    pal.depth = 8;
    // Pixel byte 2, or key index 9, lies outside these two entries.
    pal.palette = {0, 0, 0, 255, 0, 255};  // two entries
    pal.tiles[0].assign(32 * 32, 1);
    return {
        {"file too short", 4, [] { return std::vector<uint8_t>{'F', 'O', 'R', 'M', 0, 0}; }},
        {"container length below 4", 4,
         [] {
             auto b = Good();
             b[4] = b[5] = b[6] = 0;
             // The big-endian container length becomes 2, less than the 4-byte identifier.
             b[7] = 2;
             return b;
         }},
        {"chunk past the end of the file", 4,
         [] {
             auto b = Good();
             b.resize(b.size() - 3);
             return b;
         }},
        {"container longer than the file", 4,
         [] {
             auto b = Good();
             // Adding 8 to the low byte of the length makes the container claim 8 bytes past the
             // file's end.
             b[7] = static_cast<uint8_t>(b[7] + 8);
             return b;
         }},
        {"container ends inside a chunk header", 4,
         [] {
             auto b = Good();
             // The container grows by 4 bytes of junk, which is too few for an 8-byte chunk
             // header.
             b[7] = static_cast<uint8_t>(b[7] + 4);
             b.insert(b.end(), {'J', 'U', 'N', 'K'});
             return b;
         }},
        {"header of 26 bytes", 4,
         [] { return WithChunks([](auto& c) { Body(c, "MPHD").resize(26); }); }},
        {"header of 20 bytes", 4,
         [] { return WithChunks([](auto& c) { Body(c, "MPHD").resize(20); }); }},
        {"block chunk short", 4,
         [] { return WithChunks([](auto& c) { Body(c, "BKDT").resize(95); }); }},
        {"graphics chunk short", 4,
         [] { return WithChunks([](auto& c) { Body(c, "BGFX").pop_back(); }); }},
        {"layer chunk short", 4,
         [] { return WithChunks([](auto& c) { Body(c, "BODY").resize(11); }); }},
        {"runs end inside a row", 4,
         [=] { return WithChunks([](auto& c) { Body(c, "BODY").resize(6); }, runs); }},
        {"blocks before the header", 5,
         [] { return WithChunks([](auto& c) { std::swap(c[0], c[1]); }); }},
        {"layer before the header", 5,
         [] { return WithChunks([](auto& c) { std::swap(c[0], c.back()); }); }},
        {"negative width", 6, [] { return WithChunks([](auto& c) { SetShort(c, 4, -3); }); }},
        {"too many cells", 6,
         [] {
             return WithChunks([](auto& c) {
                 // 30000 x 30000 is 900,000,000 cells.
                 SetShort(c, 4, 30000);
                 SetShort(c, 6, 30000);
             });
         }},
        {"tile width 0", 6, [] { return WithChunks([](auto& c) { SetShort(c, 12, 0); }); }},
        {"tile height 2000", 6, [] { return WithChunks([](auto& c) { SetShort(c, 14, 2000); }); }},
        {"depth 12", 6, [] { return WithChunks([](auto& c) { SetShort(c, 16, 12); }); }},
        {"negative block count", 6,
         [] { return WithChunks([](auto& c) { SetShort(c, 20, -1); }); }},
        {"cell pitch 0", 6, [] { return WithChunks([](auto& c) { SetShort(c, 28, 0); }); }},
        {"map type 0 with record size 0", 6,
         [] {
             return WithChunks([](auto& c) {
                 Body(c, "MPHD")[3] = 0;
                 SetShort(c, 18, 0);
             });
         }},
        {"highest layer 8", 6, [] { return Good(); }, 8},
        {"run past the end of a row", 7,
         [=] {
             return WithChunks(
                 [](auto& c) {
                     auto& b = Body(c, "BODY");
                     // The bytes FC FF read little-endian are -4.
                     b[0] = 0xFC;  // first run: -4 cells in a row of 3
                     b[1] = 0xFF;
                 },
                 runs);
         }},
        {"cell names no block", 8,
         [] { return WithChunks([](auto& c) { Body(c, "BODY")[2] = 3; }); }},
        {"cell names no animation", 8,
         [=] {
             return WithChunks(
                 [](auto& c) {
                     auto& b = Body(c, "BODY");
                     // Bytes 2 and 3 are the second cell.
                     b[2] = 0xFE;  // -2: animation 2 is the end marker
                     b[3] = 0xFF;
                 },
                 anims);
         }},
        {"frame names no block", 8,
         [=] { return WithChunks([](auto& c) { Body(c, "ANDT")[4] = 3; }, anims); }},
        {"animation ends past its sequence", 8,
         [=] { return WithChunks([](auto& c) { Body(c, "ANDT").end()[-4] = 3; }, anims); }},
        {"pixel outside the palette", 8,
         [=] { return WithChunks([](auto& c) { Body(c, "BGFX")[5] = 2; }, pal); }},
        {"key colour outside the palette", 8,
         [=] { return WithChunks([](auto& c) { Body(c, "MPHD")[24] = 9; }, pal); }},
        {"animations without an end marker", 9,
         [=] { return WithChunks([](auto& c) { Body(c, "ANDT")[8] = 1; }, anims); }},
        {"a second header", 10,
         [] { return WithChunks([](auto& c) { c.insert(c.begin() + 1, c[0]); }); }},
        {"a header after the layers", 10,
         [] { return WithChunks([](auto& c) { c.push_back(c[0]); }); }},
        {"thousands of headers at eight layers", 10,
         [] {
             return WithChunks([](auto& c) {
                 SetShort(c, 4, 1000);  // 1000 x 1000 cells, each header would size them anew
                 SetShort(c, 6, 1000);
                 c.resize(1);
                 // 4000 copies of the header at 8 layers of 1,000,000 cells must be refused with
                 // 10 rather than sized again each time.
                 c.insert(c.end(), 4000, c[0]);
             });
         },
         7},
        {"1001 animation records", 9,
         [=] {
             return WithChunks(
                 [](auto& c) {
                     auto& b = Body(c, "ANDT");
                     std::vector<uint8_t> rec(b.end() - 16, b.end());
                     for (int i = 0; i < 1000; ++i)
                         b.insert(b.end(), rec.begin(), rec.end());
                 },
                 anims);
         }},
    };
}

TEST_F(LoadTest, DamagedFilesAreRefusedAndLeaveAnEmptyMap) {
    for (const auto& r : Refusals()) {
        SCOPED_TRACE(r.name);
        // Resetting and starting the headless platform for each case makes the printed-line and
        // pixel checks count only that case.
        platform::headless::Reset();
        ASSERT_TRUE(platform::Init());
        auto map = LoadBytes(r.bytes(), r.maxlayers);
        EXPECT_EQ(map->maperror, r.error);
        EXPECT_EQ(map->mapwidth, 0);
        EXPECT_EQ(map->mapheight, 0);
        EXPECT_EQ(map->mapnumblockstr, 0);
        EXPECT_EQ(map->mapnumanims, 0);
        EXPECT_TRUE(map->mappt.empty());
        EXPECT_TRUE(map->blks.empty());
        EXPECT_TRUE(map->tilegfx.empty());
        // A refused map still answers lookups with an all-zero block, and the animation and
        // drawing calls run on it, leaving the screen black.
        const BLKSTR& b = map->MapGetBlock(0, 0);
        EXPECT_EQ(b.bg, 0);
        EXPECT_EQ(b.tl, 0);
        map->MapInitAnims();
        map->MapUpdateAnims();
        map->MapDrawBGT(0, 0, 0, 0, 640, 480);
        map->MapDrawBG(0, 0, 0, 0, 640, 480);
        EXPECT_EQ(platform::headless::Pixel(10, 10), 0xFF000000u);
        // Exactly one line is printed, and it names the file.
        ASSERT_EQ(platform::headless::PrintedLines().size(), 1u);
        EXPECT_NE(platform::headless::PrintedLines()[0].find(Path("map.fmp")), std::string::npos);
    }
}

TEST_F(LoadTest, MissingFileIsRefused) {
    TileMap map;
    map.MapLoad(Path("absent.fmp"), 2);
    EXPECT_EQ(map.maperror, 2);
    EXPECT_EQ(platform::headless::PrintedLines().size(), 1u);
    // The block lookup works even though nothing was loaded.
    EXPECT_EQ(map.MapGetBlock(0, 0).user2, 0);
}

TEST_F(LoadTest, GoodFixtureOfTheRefusalTableLoads) {
    auto map = LoadBytes(Good());
    EXPECT_EQ(map->maperror, 0);
    EXPECT_TRUE(platform::headless::PrintedLines().empty());
}

TEST_F(LoadTest, ReloadingClearsAnEarlierError) {
    auto bytes = Good();
    bytes[0] = 'X';
    auto map = LoadBytes(bytes);
    EXPECT_EQ(map->maperror, 1);
    EXPECT_TRUE(FmpSaveBytes(Good(), Path("good.fmp")));
    // Loading again clears the earlier error 1.
    map->MapLoad(Path("good.fmp"), 2);
    EXPECT_EQ(map->maperror, 0);
}

}  // namespace
}  // namespace tmtest
