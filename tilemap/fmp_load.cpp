// Loading an FMP file: the container walk, the header, palette, block, animation and layer
// decoders, and the check that every reference of the loaded map names something.
//
// Each chunk body is read into memory once its size has been checked against the container and
// the file, so a hostile size can never make the loader allocate more than the file holds.
#include <cstring>
#include <string>

#include "platform/platform.hpp"
#include "tilemap/fmp_body.hpp"
#include "tilemap/tilemap.hpp"

using tilemap_detail::BodyReader;
using tilemap_detail::ReadBody;

namespace tilemap_detail {

// Fills body with exactly size zero bytes before reading, and a zero size succeeds without
// touching the stream. MapLoad has already checked size against the bytes left in the file, so
// this allocation never exceeds what the file holds.
bool ReadBody(int32_t stream, int32_t size, std::vector<uint8_t>& body) {
    if (size < 0) return false;
    body.assign(static_cast<size_t>(size), 0);
    return size == 0 || platform::ReadBytes(stream, body.data(), size) == size;
}

}  // namespace tilemap_detail

namespace {

// Builds a printable four-character name for refusal messages: any byte outside 32 to 126 shows as
// '?', so an id of 'L', 'Y', 'R', 0 becomes "LYR?".
std::string ChunkName(const uint8_t id[4]) {
    std::string name;
    for (int i = 0; i < 4; ++i)
        name += (id[i] >= 32 && id[i] < 127) ? static_cast<char>(id[i]) : '?';
    return name;
}

// Counts the bytes of `id` that differ from `expected`.
bool SameId(const uint8_t id[4], const char* expected) {
    // True only when all four bytes equal the first four of expected, which must hold at least
    // four characters.
    return std::memcmp(id, expected, 4) == 0;
}

}  // namespace

// Chunk sizes and the container length are always big-endian, whatever byte order the header later
// picks, so this ignores mapislsb: bytes 00 00 01 00 give 256.
int32_t TileMap::MapGetcksz(int32_t stream) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<uint32_t>(platform::ReadByte(stream));
    return static_cast<int32_t>(v);
}

// Unlike MapGetcksz this follows mapislsb, so it gives the map's own values only once a header has
// set the byte order.
int32_t TileMap::MapReadLong(int32_t stream) {
    uint32_t b[4];
    for (auto& x : b)
        x = static_cast<uint32_t>(platform::ReadByte(stream));
    const uint32_t v = mapislsb ? (b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24))
                                : ((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    return static_cast<int32_t>(v);
}

// Sign-extends through int16_t, so big-endian bytes FF FE give -2.
int32_t TileMap::MapReadShort(int32_t stream) {
    const uint32_t b0 = static_cast<uint32_t>(platform::ReadByte(stream));
    const uint32_t b1 = static_cast<uint32_t>(platform::ReadByte(stream));
    const uint16_t v = static_cast<uint16_t>(mapislsb ? (b0 | (b1 << 8)) : ((b0 << 8) | b1));
    return static_cast<int16_t>(v);
}

int32_t TileMap::MapReadByte(int32_t stream) {
    return platform::ReadByte(stream);
}

int32_t TileMap::MapLoad(const std::string& path, int32_t maxlayers) {
    // Per-load state is reset first because the decoders consult hasheader_, refused_ and
    // mapnumanims across the chunks of one load.
    mapmaxlayers = maxlayers;
    mapcurlyr = 0;
    mapnumanims = 0;
    mapblockstaggerx = 0;
    mapblockstaggery = 0;
    // The error field tells about this load only.
    maperror = kMapOk;
    loadpath_ = path;
    refused_ = false;
    hasheader_ = false;
    layersread_ = 0;
    graphicsread_ = false;

    // maxlayers bounds which layer chunks are kept and the third dimension of the cell array,
    // which ResizeMAPPT sizes as maxlayers + 1.
    if (maxlayers < 0 || maxlayers > kMapMaxLayer) {
        Refuse(kMapOutOfRange, "highest layer " + std::to_string(maxlayers) + " outside 0 to 7");
        return 0;
    }
    // Asking for the file's kind first keeps a missing file to this loader's one line.
    const int32_t file =
        platform::FileType(path) == platform::kFileRegular ? platform::ReadFile(path) : 0;
    if (!file) {
        Refuse(kMapUnreadable, "cannot open the file");
        return 0;
    }
    const int64_t filesize = platform::FileSize(file);
    // Evaluated afresh at each use, so it follows the stream as chunks are read or skipped.
    auto left_in_file = [&] { return filesize - platform::FilePos(file); };

    uint8_t id[4];
    // Twelve bytes: the FORM id, the container length and the FMAP id.
    if (left_in_file() < 12) {
        Refuse(kMapTruncated, "file shorter than a container header");
    } else {
        platform::ReadBytes(file, id, 4);
        for (int i = 0; i < 4; ++i)
            if (id[i] != static_cast<uint8_t>("FORM"[i])) maperror = kMapBadContainer;
        const int32_t length = MapGetcksz(file);
        platform::ReadBytes(file, id, 4);
        for (int i = 0; i < 4; ++i)
            if (id[i] != static_cast<uint8_t>("FMAP"[i])) maperror = kMapBadContainer;
        // The container length counts the FMAP id, so four comes off before the chunks are walked;
        // a remainder of exactly zero is an empty container and skips the loop.
        int64_t remainder = int64_t{length} - 4;
        if (remainder < 0) Refuse(kMapTruncated, "container length below 4");

        // Each pass takes one 8-byte chunk header plus its body out of remainder, so a 24-byte
        // MPHD chunk uses 32. The loop ends when remainder reaches exactly zero or a decoder
        // refuses the file.
        while (remainder != 0 && !refused_) {
            if (remainder < 8) {
                Refuse(kMapTruncated, "container ends inside a chunk header");
                break;
            }
            if (left_in_file() < 8) {
                Refuse(kMapTruncated, "file ends before its container does");
                break;
            }
            platform::ReadBytes(file, id, 4);
            const int32_t size = MapGetcksz(file);
            const std::string name = ChunkName(id);
            // Subtracted in 64 bits so a size near the 32-bit maximum cannot wrap; a negative
            // result means the chunk claims more than the container holds.
            remainder -= int64_t{size} + 8;
            mapchunkdone = 0;
            if (size < 0 || remainder < 0) {
                Refuse(kMapTruncated, "chunk " + name + " runs past the end of its container");
                break;
            }
            // Checking against the file as well as the container keeps ReadBody from allocating
            // more than the file can supply.
            if (size > left_in_file()) {
                Refuse(kMapTruncated, "chunk " + name + " runs past the end of the file");
                break;
            }
            // Kept so the body can still be skipped when the decoder read none of it.
            const int32_t body_start = platform::FilePos(file);
            if (SameId(id, "MPHD")) {
                MapDecodeMPHD(file, size);
            } else if (SameId(id, "CMAP")) {
                MapDecodeCMAP(file, size);
            } else if (SameId(id, "BKDT")) {
                MapDecodeBKDT(file, size);
            } else if (SameId(id, "ANDT")) {
                MapDecodeANDT(file, size);
            } else if (SameId(id, "BGFX")) {
                MapDecodeBGFX(file, size);
            } else if (SameId(id, "BODY")) {
                MapDecodeLYR(file, size, 0);
            } else if (id[0] == 'L' && id[1] == 'Y' && id[2] == 'R' && id[3] >= '1' &&
                       id[3] <= '7') {
                MapDecodeLYR(file, size, id[3] - '0');
            }
            if (refused_) break;
            // Decoders set mapchunkdone once they have read the whole body; for chunks they skip,
            // and for unknown ids, seeking past the body keeps the stream on the next chunk
            // header.
            if (!mapchunkdone) platform::SeekFile(file, body_start + size);
        }
    }
    platform::CloseFile(file);

    std::string reason;
    // The cross-check waits for the whole container, since cells, block records and animations may
    // arrive in any order after the header.
    if (!refused_ && !ReferencesValid(reason)) Refuse(kMapBadReference, reason);
    return 0;
}

int32_t TileMap::MapDecodeMPHD(int32_t stream, int32_t size) {
    // One header per file: a file of repeated headers would otherwise reallocate and copy the
    // whole cell array for each one.
    if (hasheader_) {
        Refuse(kMapRepeatedHeader, "a second header chunk");
        return -1;
    }
    std::vector<uint8_t> body;
    // 24 bytes hold the four leading bytes and the ten 16-bit fields that every header needs.
    if (!ReadBody(stream, size, body) || size < 24) {
        Refuse(kMapTruncated, "header chunk shorter than 24 bytes");
        return -1;
    }
    // Byte order does not matter for single bytes, so a big-endian reader serves until byte 2
    // gives the file's order.
    BodyReader in(body.data(), body.size(), false);
    if (in.Byte() > 1) {
        Refuse(kMapBadHeader, "header of an unsupported version");
        return -1;
    }
    in.Byte();  // minor version
    mapislsb = in.Byte() == 1 ? 1 : 0;
    in = BodyReader(body.data(), body.size(), mapislsb != 0);
    // Rebuilding the reader with the file's byte order restarted it at 0, so it moves back to byte
    // 3, the layer format.
    in.Seek(3);
    maptype = in.Byte();
    if (maptype > 3) {
        Refuse(kMapBadHeader, "header of an unsupported layer format");
        return -1;
    }
    // A body longer than one field group's start must hold the whole group.
    const int32_t needed = size > 36 ? 38 : size > 28 ? 36 : size > 24 ? 28 : 24;
    // needed rounds the size up to the end of the group it reaches into: up to 28 holds the four
    // transparency bytes, up to 36 adds the pitch and stagger shorts, and beyond that the click
    // mask at bytes 36 and 37. A 30-byte body needs 36 and is refused; a 40-byte body needs 38 and
    // passes.
    if (size < needed) {
        Refuse(kMapTruncated,
               "header chunk of " + std::to_string(size) + " bytes ends inside a field group");
        return -1;
    }
    // From offset 4 in order: width and height in cells, two unused shorts, tile width and height,
    // depth, block record size, and the block and graphic counts.
    mapwidth = in.Short();
    mapheight = in.Short();
    in.Short();
    in.Short();
    mapblockwidth = in.Short();
    mapblockheight = in.Short();
    mapdepth = in.Short();
    mapblockstrsize = in.Short();
    mapnumblockstr = in.Short();
    mapnumblockgfx = in.Short();

    std::string bad;
    // The cell array is one larger than the map in each direction, so the limit is tested on
    // (width + 1) x (height + 1), in 64 bits because each factor can reach 32768.
    if (mapwidth < 0 || mapheight < 0 ||
        int64_t{mapwidth + 1} * (mapheight + 1) > kMapMaxCellsPerLayer)
        bad = "map size " + std::to_string(mapwidth) + " x " + std::to_string(mapheight);
    else if (mapblockwidth < 1 || mapblockheight < 1 || mapblockwidth > kMapMaxTileSize ||
             mapblockheight > kMapMaxTileSize)
        bad = "tile size " + std::to_string(mapblockwidth) + " x " + std::to_string(mapblockheight);
    else if (mapdepth != 8 && mapdepth != 15 && mapdepth != 16 && mapdepth != 24 && mapdepth != 32)
        bad = "colour depth " + std::to_string(mapdepth);
    else if (mapnumblockstr < 0 || mapnumblockgfx < 0)
        bad = "negative block or graphic count";
    else if (maptype == 0 && mapblockstrsize < 1)
        bad = "block record size " + std::to_string(mapblockstrsize);
    if (!bad.empty()) {
        Refuse(kMapOutOfRange, bad);
        return -1;
    }

    // Uses the same +1 margins that the limit check allowed for.
    ResizeMAPPT(mapwidth + 1, mapheight + 1, mapmaxlayers + 1);
    // Images above the new count are freed before the resize drops their handles; new slots start
    // as 0.
    for (size_t i = static_cast<size_t>(mapnumblockgfx) + 1; i < tilegfx.size(); ++i)
        platform::FreeImage(tilegfx[i]);
    tilegfx.resize(static_cast<size_t>(mapnumblockgfx) + 1, 0);
    blks.resize(static_cast<size_t>(mapnumblockstr) + 1);

    // rest counts the bytes past the fixed 24; since needed was enforced, every group a branch
    // reads is wholly present.
    int32_t rest = size - 24;
    if (rest <= 0) {
        // Without the optional groups the transparent colour is index 0 and RGB 255, 0, 255, and
        // the cell pitch equals the tile size.
        maptrans8 = 0;
        maptransr = 255;
        maptransg = 0;
        maptransb = 255;
        mapblockgapx = mapblockwidth;
        mapblockgapy = mapblockheight;
        mapblockstaggerx = mapblockstaggery = 0;
    } else {
        maptrans8 = in.Byte();
        maptransr = in.Byte();
        maptransg = in.Byte();
        maptransb = in.Byte();
        rest -= 4;
        if (rest <= 0) {
            mapblockgapx = mapblockwidth;
            mapblockgapy = mapblockheight;
            mapblockstaggerx = mapblockstaggery = 0;
        } else {
            mapblockgapx = in.Short();
            mapblockgapy = in.Short();
            mapblockstaggerx = in.Short();
            mapblockstaggery = in.Short();
            rest -= 8;
            // Only a pitch stored in the file can be refused here; the defaults are the tile size,
            // already at least 1.
            if (mapblockgapx < 1 || mapblockgapy < 1) {
                Refuse(kMapOutOfRange, "cell pitch " + std::to_string(mapblockgapx) + " x " +
                                           std::to_string(mapblockgapy));
                return -1;
            }
            if (rest <= 0) {
                mapclickmask_fld = 0;
            } else {
                mapclickmask_fld = in.Short();
            }
        }
    }
    // Set only after every check has passed, so later chunks see a header only when it was
    // accepted.
    hasheader_ = true;
    mapchunkdone = 1;
    return 0;
}

int32_t TileMap::MapDecodeCMAP(int32_t stream, int32_t size) {
    std::vector<uint8_t> body;
    if (!ReadBody(stream, size, body)) {
        Refuse(kMapTruncated, "palette chunk runs past the end of the file");
        return -1;
    }
    // Holds the palette bytes as they are, plus one spare zero entry past them.
    cmappt.resize(static_cast<size_t>(size) + 1, 0);
    for (int32_t i = 0; i < size; ++i)
        cmappt[i] = body[i];
    mapchunkdone = 1;
    return 0;
}

namespace {

// Bytes of one tile graphic in the file, by which map type 0 stores graphic numbers.
int32_t TileBytes(const TileMap& map) {
    // Depth 15 still takes two bytes a pixel and the others take depth / 8, so a 32 x 32 tile at
    // depth 16 is 2048 bytes. An accepted header keeps both sizes at least 1 and the depth at
    // least 8, so the result is never 0.
    const int32_t pixels = map.mapblockwidth * map.mapblockheight;
    return map.mapdepth == 15 ? pixels * 2 : pixels * (map.mapdepth / 8);
}

}  // namespace

int32_t TileMap::MapDecodeBKDT(int32_t stream, int32_t size) {
    std::vector<uint8_t> body;
    if (!ReadBody(stream, size, body)) {
        Refuse(kMapTruncated, "block chunk runs past the end of the file");
        return -1;
    }
    if (!hasheader_) {
        Refuse(kMapNoHeader, "block chunk before the header");
        return -1;
    }
    // Each record is 32 bytes: six 32-bit values, two shorts and four bytes. Bytes past the last
    // record are left unread.
    if (int64_t{size} < int64_t{32} * mapnumblockstr) {
        Refuse(kMapTruncated,
               "block chunk shorter than " + std::to_string(mapnumblockstr) + " records");
        return -1;
    }
    BodyReader in(body.data(), body.size(), mapislsb != 0);
    const int32_t tile_bytes = TileBytes(*this);
    // Records fill blks from index 0; the header sized blks to the count plus one.
    for (int32_t i = 0; i < mapnumblockstr; ++i) {
        auto b = std::make_shared<BLKSTR>();
        b->bg = in.Long();
        b->fg = in.Long();
        b->fg2 = in.Long();
        b->fg3 = in.Long();
        // Map type 0 stores graphics as byte offsets into the graphic data; dividing by the tile
        // size turns them into graphic numbers, so offset 4096 with 2048-byte tiles becomes
        // graphic 2.
        if (maptype == 0) {
            b->bg /= tile_bytes;
            b->fg /= tile_bytes;
            b->fg2 /= tile_bytes;
            b->fg3 /= tile_bytes;
        }
        b->user1 = in.Long();
        b->user2 = in.Long();
        b->user3 = in.Short();
        b->user4 = in.Short();
        b->user5 = in.Byte();
        b->user6 = in.Byte();
        b->user7 = in.Byte();
        // The last byte packs eight flags from bit 0 upward: tl, tr, bl, br, trigger, then the
        // three unused bits.
        const int32_t flags = in.Byte();
        b->tl = flags & 1;
        b->tr = (flags >> 1) & 1;
        b->bl = (flags >> 2) & 1;
        b->br = (flags >> 3) & 1;
        b->trigger = (flags >> 4) & 1;
        b->unused1 = (flags >> 5) & 1;
        b->unused2 = (flags >> 6) & 1;
        b->unused3 = (flags >> 7) & 1;
        blks[i] = std::move(b);
    }
    mapchunkdone = 1;
    return 0;
}

int32_t TileMap::MapDecodeANDT(int32_t stream, int32_t size) {
    std::vector<uint8_t> body;
    if (!ReadBody(stream, size, body)) {
        Refuse(kMapTruncated, "animation chunk runs past the end of the file");
        return -1;
    }
    if (!hasheader_) {
        Refuse(kMapNoHeader, "animation chunk before the header");
        return -1;
    }
    BodyReader in(body.data(), body.size(), mapislsb != 0);
    // Positions in map type 0 are byte offsets counted back from the end of the body.
    auto position = [&](int32_t v) {
        // Adding the body size gives an offset from the start, and dividing by 4 makes it a
        // sequence index: in a 100-byte body, -88 becomes (-88 + 100) / 4 = 3.
        return maptype == 0 ? static_cast<int32_t>((int64_t{v} + size) / 4) : v;
    };
    // Slots run from 1 to kMapMaxAnims; slot 0 is never filled here.
    anis.resize(kMapMaxAnims + 1);
    int32_t remainder = size;
    // Records are read backwards from the end of the body, 16 bytes at a time, until one of type
    // 255; that end marker is stored and counted too.
    for (int32_t i = 1;; ++i) {
        remainder -= 16;
        if (remainder < 0) {
            Refuse(kMapBadAnimations, "animation chunk without an end marker");
            return -1;
        }
        // mapnumanims is reset only by MapLoad, so the cap holds across every animation chunk of
        // one load.
        if (i > kMapMaxAnims || mapnumanims >= kMapMaxAnims) {
            Refuse(kMapBadAnimations, "more than 1000 animation records");
            return -1;
        }
        in.Seek(static_cast<size_t>(remainder));
        auto a = std::make_shared<ANISTR>();
        a->antype = in.Byte();
        a->andelay = in.Byte();
        a->ancount = in.Byte();
        a->anuser = in.Byte();
        a->ancur = position(in.Long());
        a->anstart = position(in.Long());
        a->anend = position(in.Long());
        const bool marker = a->antype == 255;
        anis[i] = std::move(a);
        ++mapnumanims;
        if (marker) break;
    }
    // Everything before the marker is the frame sequence at four bytes an entry, and stray bytes
    // are dropped by the division: a 100-byte body with three records and the marker leaves 36
    // bytes, so 9 entries.
    const int32_t entries = remainder / 4;
    // One extra zero entry follows the frames; ReferencesValid lets animation positions reach that
    // index.
    aniseq.assign(static_cast<size_t>(entries) + 1, 0);
    in.Seek(0);
    for (int32_t i = 0; i < entries; ++i) {
        const int32_t v = in.Long();
        // Type 0 frames are stored as 32 times the block number, so a stored 96 reads as block 3.
        aniseq[i] = maptype == 0 ? v / 32 : v;
    }
    mapchunkdone = 1;
    return 0;
}

int32_t TileMap::MapDecodeLYR(int32_t stream, int32_t size, int32_t layer) {
    // Editors write more layers than a map keeps: those above are skipped, not refused. A map
    // whose layer format cannot be read still says so for every layer chunk, kept or not.
    if (layer > mapmaxlayers || layer < 0) {
        if (hasheader_ && maptype >= 3)
            platform::Print("Sorry, unsupported use FMP0.5 or FMP1.0 for now");
        // Returning without setting mapchunkdone lets MapLoad seek past the unread body.
        return 0;
    }
    std::vector<uint8_t> body;
    if (!ReadBody(stream, size, body)) {
        Refuse(kMapTruncated, "layer chunk runs past the end of the file");
        return -1;
    }
    if (!hasheader_) {
        Refuse(kMapNoHeader, "layer chunk before the header");
        return -1;
    }
    // Set before the format test because the body has already been consumed.
    mapchunkdone = 1;
    if (maptype >= 3) {
        platform::Print("Sorry, unsupported use FMP0.5 or FMP1.0 for now");
        return 0;
    }
    BodyReader in(body.data(), body.size(), mapislsb != 0);
    const std::string layer_name = "layer " + std::to_string(layer);
    if (maptype <= 1) {
        // Types 0 and 1 store one 16-bit value per cell, row by row, so the body needs 2 x width x
        // height bytes, computed in 64 bits.
        if (int64_t{size} < int64_t{2} * mapwidth * mapheight) {
            Refuse(kMapTruncated, layer_name + " shorter than its cells");
            return -1;
        }
        for (int32_t y = 0; y < mapheight; ++y) {
            for (int32_t x = 0; x < mapwidth; ++x) {
                int32_t v = in.Short();
                // Type 0 stores block cells as byte offsets into the block records and animation
                // cells as negative multiples of 16: with 32-byte records, 96 reads as 3 and -32
                // as -2.
                if (maptype == 0) v = v < 0 ? v / 16 : v / mapblockstrsize;
                mappt(x, y, layer) = v;
            }
        }
        // One bit per layer records which layers this load filled.
        layersread_ |= 1u << layer;
        return 0;
    }
    // Type 2 packs each row on its own: a positive count is followed by that many literal values,
    // a zero or negative count by one value repeated -count times, so -5 then 7 fills five cells
    // with 7.
    for (int32_t y = 0; y < mapheight; ++y) {
        int32_t x = 0;
        while (x < mapwidth) {
            // Four bytes cover the count and at least one value, so even a zero count, which
            // writes no cells, consumes four bytes and the loop keeps moving through the body.
            if (!in.Has(4)) {
                Refuse(kMapTruncated, layer_name + " ends inside row " + std::to_string(y));
                return -1;
            }
            const int32_t count = in.Short();
            const int64_t cells = count > 0 ? count : -int64_t{count};
            // A run may not cross into the next row: at x 10 in a 12-cell row, a count of -3 is
            // refused. The negation is done in 64 bits so -32768 is handled.
            if (x + cells > mapwidth) {
                Refuse(kMapRunOverflow,
                       layer_name + " has a run past the end of row " + std::to_string(y));
                return -1;
            }
            if (count > 0) {
                // The whole literal group is checked before any of its cells is written.
                if (!in.Has(2 * static_cast<size_t>(count))) {
                    Refuse(kMapTruncated, layer_name + " ends inside row " + std::to_string(y));
                    return -1;
                }
                for (int32_t k = 0; k < count; ++k)
                    mappt(x++, y, layer) = in.Short();
            } else {
                const int32_t v = in.Short();
                for (int64_t k = 0; k < cells; ++k)
                    mappt(x++, y, layer) = v;
            }
        }
    }
    layersread_ |= 1u << layer;
    return 0;
}

bool TileMap::ReferencesValid(std::string& reason) const {
    // Value 0 is the empty cell: it is accepted even in a map without block records.
    auto block_ok = [&](int32_t v) { return v == 0 || (v > 0 && v < mapnumblockstr); };
    for (int32_t x = 0; x < mappt.columns(); ++x) {
        for (int32_t y = 0; y < mappt.rows(); ++y) {
            for (int32_t l = 0; l < mappt.layers(); ++l) {
                const int32_t v = mappt(x, y, l);
                // Non-negative cells must name a block record below mapnumblockstr; negative cells
                // name animations, and mapnumanims counts the end marker, so with two records and
                // the marker -1 and -2 pass while -3 fails.
                const bool ok = v >= 0 ? block_ok(v) : v > -mapnumanims;
                if (!ok) {
                    reason = "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") of layer " + std::to_string(l) + " names no record";
                    return false;
                }
            }
        }
    }
    // The trailing zero entry is checked too, and block_ok always accepts it.
    for (size_t i = 0; i < aniseq.size(); ++i) {
        if (!block_ok(aniseq[i])) {
            reason = "animation frame " + std::to_string(i) + " names no block record";
            return false;
        }
    }
    // frames is the number of real entries, which is also the index of the trailing zero, so
    // positions may reach it but not pass it.
    const int32_t frames = aniseq.empty() ? 0 : static_cast<int32_t>(aniseq.size()) - 1;
    for (size_t i = 1; i < anis.size(); ++i) {
        const ANISTR* a = anis[i].get();
        // Empty slots and end markers have no frames to check.
        if (!a || a->antype == 255) continue;
        if (a->anstart < 0 || a->anstart > a->anend || a->anend > frames || a->ancur < 0 ||
            a->ancur > frames) {
            reason = "animation " + std::to_string(i) + " has frames outside its sequence";
            return false;
        }
    }
    return true;
}
