// The FMP writer: a map description to chunks, chunks to container bytes, bytes to a file.
#include "tilemap/fmp_writer.hpp"

#include <cstdio>
#include <stdexcept>

namespace {

// Appends values to a chunk body in the map's byte order.
class BodyWriter {
  public:
    // lsb picks little-endian order for Short and Long; single bytes are unaffected.
    explicit BodyWriter(bool lsb) : lsb_(lsb) {}
    // Keeps only the low eight bits with no range check, so 256 is written as 0 and -1 as 255.
    void Byte(int64_t v) { bytes_.push_back(static_cast<uint8_t>(v & 0xFF)); }
    // Throws std::invalid_argument naming the field when v is outside the signed 16-bit range;
    // negative values go out in two's complement, so -2 is FF FE big-endian.
    void Short(int64_t v, const char* what) {
        if (v < -32768 || v > 32767)
            throw std::invalid_argument(std::string(what) + " " + std::to_string(v) +
                                        " does not fit 16 bits");
        const uint16_t u = static_cast<uint16_t>(v);
        if (lsb_) {
            Byte(u & 0xFF);
            Byte(u >> 8);
        } else {
            Byte(u >> 8);
            Byte(u & 0xFF);
        }
    }
    // The same rule for 32 bits; what only labels the error.
    void Long(int64_t v, const char* what) {
        if (v < INT32_MIN || v > INT32_MAX)
            throw std::invalid_argument(std::string(what) + " " + std::to_string(v) +
                                        " does not fit 32 bits");
        const uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            Byte(lsb_ ? u >> (8 * i) : u >> (8 * (3 - i)));
    }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    bool lsb_;
    std::vector<uint8_t> bytes_;
};

// Must agree with TileBytes in the loader, since type 0 graphics are multiplied by it on write and
// divided by it on read.
int32_t TileByteSize(const FmpMapDesc& d) {
    const int32_t pixels = d.blockwidth * d.blockheight;
    return d.depth == 15 ? pixels * 2 : pixels * (d.depth / 8);
}

std::vector<uint8_t> Header(const FmpMapDesc& d) {
    const int32_t n = d.header_length;
    // Only lengths that end on a field group the loader accepts: 24, 28, 36, or 38 and more, with
    // anything past 38 written as zeros.
    if (n != 24 && n != 28 && n != 36 && n < 38)
        throw std::invalid_argument("header length " + std::to_string(n) + " is not written");
    BodyWriter w(d.lsb);
    w.Byte(d.version_major);
    w.Byte(d.version_minor);
    w.Byte(d.lsb ? 1 : 0);
    w.Byte(d.maptype);
    w.Short(d.width, "width");
    w.Short(d.height, "height");
    // Two unused fields that the loader skips.
    w.Short(0, "");
    w.Short(0, "");
    w.Short(d.blockwidth, "tile width");
    w.Short(d.blockheight, "tile height");
    w.Short(d.depth, "depth");
    w.Short(d.blockstrsize, "block record size");
    // The counts come from the described vectors, so they agree with the chunks written below;
    // more than 32767 throws.
    w.Short(static_cast<int64_t>(d.blocks.size()), "block count");
    w.Short(static_cast<int64_t>(d.tiles.size()), "graphic count");
    if (n > 24) {
        w.Byte(d.trans8);
        w.Byte(d.transr);
        w.Byte(d.transg);
        w.Byte(d.transb);
    }
    if (n > 28) {
        // A zero pitch means the tile size, the value the loader assumes when no pitch is stored.
        w.Short(d.gapx ? d.gapx : d.blockwidth, "gap x");
        w.Short(d.gapy ? d.gapy : d.blockheight, "gap y");
        w.Short(d.staggerx, "stagger x");
        w.Short(d.staggery, "stagger y");
    }
    if (n > 36) w.Short(d.clickmask, "click mask");
    // Pads with zeros to the declared length; since no group goes past n, this only ever grows the
    // body.
    w.bytes().resize(static_cast<size_t>(n), 0);
    return w.bytes();
}

std::vector<uint8_t> Blocks(const FmpMapDesc& d) {
    BodyWriter w(d.lsb);
    // Type 0 turns graphic numbers into byte offsets, the inverse of the division in
    // MapDecodeBKDT.
    const int64_t scale = d.maptype == 0 ? TileByteSize(d) : 1;
    for (const BLKSTR& b : d.blocks) {
        w.Long(b.bg * scale, "graphic");
        w.Long(b.fg * scale, "graphic");
        w.Long(b.fg2 * scale, "graphic");
        w.Long(b.fg3 * scale, "graphic");
        w.Long(b.user1, "user1");
        w.Long(b.user2, "user2");
        w.Short(b.user3, "user3");
        w.Short(b.user4, "user4");
        w.Byte(b.user5);
        w.Byte(b.user6);
        w.Byte(b.user7);
        // Flag bits in the order MapDecodeBKDT unpacks them, tl in bit 0.
        w.Byte((b.tl ? 1 : 0) | (b.tr ? 2 : 0) | (b.bl ? 4 : 0) | (b.br ? 8 : 0) |
               (b.trigger ? 16 : 0) | (b.unused1 ? 32 : 0) | (b.unused2 ? 64 : 0) |
               (b.unused3 ? 128 : 0));
    }
    return w.bytes();
}

std::vector<uint8_t> Animations(const FmpMapDesc& d) {
    BodyWriter w(d.lsb);
    // Body size in bytes: four per frame and 16 per record, plus one record for the end marker;
    // type 0 positions are measured back from this end. For example 9 frames and 3 records give 36
    // + 64 = 100.
    const int64_t size =
        4 * static_cast<int64_t>(d.aniseq.size()) + 16 * (static_cast<int64_t>(d.anims.size()) + 1);
    // Frames come first because the loader takes everything before the end marker as the sequence;
    // type 0 scales them by 32.
    for (int32_t e : d.aniseq)
        w.Long(d.maptype == 0 ? int64_t{e} * 32 : e, "frame");
    // Map type 0 stores positions as byte offsets counted back from the end of the body.
    auto position = [&](int32_t v) { return d.maptype == 0 ? int64_t{v} * 4 - size : v; };
    // Each record is 16 bytes, the stride the loader steps back by.
    auto record = [&](const ANISTR& a) {
        w.Byte(a.antype);
        w.Byte(a.andelay);
        w.Byte(a.ancount);
        w.Byte(a.anuser);
        w.Long(position(a.ancur), "ancur");
        w.Long(position(a.anstart), "anstart");
        w.Long(position(a.anend), "anend");
    };
    // The marker follows the frames and the records come after it in reverse, so the loader,
    // reading back from the end, meets anims[0] first and stops at the marker.
    ANISTR marker;
    marker.antype = 255;
    record(marker);
    for (size_t i = d.anims.size(); i-- > 0;)
        record(d.anims[i]);
    return w.bytes();
}

std::vector<uint8_t> Graphics(const FmpMapDesc& d) {
    std::vector<uint8_t> out;
    const size_t pixels = static_cast<size_t>(d.blockwidth) * d.blockheight;
    // Each tile must hold exactly width x height pixels, packed as 0xAARRGGBB.
    for (const auto& tile : d.tiles) {
        if (tile.size() != pixels)
            throw std::invalid_argument("a tile of " + std::to_string(tile.size()) +
                                        " pixels, not " + std::to_string(pixels));
        for (uint32_t p : tile) {
            const uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            switch (d.depth) {
                case 8:
                    // Depth 8 keeps only the low byte of each pixel.
                    out.push_back(static_cast<uint8_t>(p));
                    break;
                case 15: {
                    // The 5-5-5 and 5-6-5 values go out high byte first whatever lsb says; at
                    // depth 16, r 255, g 128, b 0 gives (31 << 11) | (32 << 5) = 0xFC00, written
                    // FC 00.
                    const uint32_t v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                    out.push_back(static_cast<uint8_t>(v >> 8));
                    out.push_back(static_cast<uint8_t>(v));
                    break;
                }
                case 16: {
                    const uint32_t v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
                    out.push_back(static_cast<uint8_t>(v >> 8));
                    out.push_back(static_cast<uint8_t>(v));
                    break;
                }
                case 24:
                    out.insert(out.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
                    break;
                case 32:
                    out.insert(out.end(), {uint8_t(a), uint8_t(r), uint8_t(g), uint8_t(b)});
                    break;
                default:
                    throw std::invalid_argument("depth " + std::to_string(d.depth));
            }
        }
    }
    return out;
}

std::vector<uint8_t> Layer(const FmpMapDesc& d, const std::vector<int32_t>& cells) {
    // cells holds width x height values in row-major order.
    if (cells.size() != static_cast<size_t>(d.width) * d.height)
        throw std::invalid_argument("a layer of " + std::to_string(cells.size()) +
                                    " cells in a map of " + std::to_string(d.width) + " x " +
                                    std::to_string(d.height));
    BodyWriter w(d.lsb);
    if (d.maptype == 0 || d.maptype == 1) {
        for (int32_t v : cells) {
            int64_t stored = v;
            // Mirrors the loader's division: negative cells scale by 16, others by the block
            // record size, so a cell of 3 with 32-byte records is stored as 96.
            if (d.maptype == 0) stored = v < 0 ? int64_t{v} * 16 : int64_t{v} * d.blockstrsize;
            w.Short(stored, "cell");
        }
    } else if (d.maptype == 2) {
        for (int32_t y = 0; y < d.height; ++y) {
            // Rows are encoded one at a time because the loader refuses a run that crosses the end
            // of a row.
            const auto begin = cells.begin() + static_cast<ptrdiff_t>(y) * d.width;
            for (int32_t v : FmpEncodeRuns(std::vector<int32_t>(begin, begin + d.width)))
                w.Short(v, "cell");
        }
    } else {
        throw std::invalid_argument("map type " + std::to_string(d.maptype) + " is not written");
    }
    return w.bytes();
}

}  // namespace

std::vector<int32_t> FmpEncodeRuns(const std::vector<int32_t>& row) {
    std::vector<int32_t> out;
    const size_t n = row.size();
    // Length of the run of equal values starting at i, capped at 32767 so its negated count fits a
    // 16-bit short.
    auto repeat_at = [&](size_t i) {
        size_t k = i;
        while (k < n && row[k] == row[i] && k - i < 32767)
            ++k;
        return k - i;
    };
    size_t i = 0;
    while (i < n) {
        const size_t same = repeat_at(i);
        // Three or more equal values become -same followed by the value; shorter repeats stay in a
        // literal group, where a run pair would save nothing.
        if (same >= 3) {
            out.push_back(-static_cast<int32_t>(same));
            out.push_back(row[i]);
            i += same;
            continue;
        }
        size_t j = i;
        // The literal group stops where a run of three begins or at 32767 values: 5 5 5 5 1 2
        // encodes as -4 5 2 1 2.
        while (j < n && j - i < 32767 && repeat_at(j) < 3)
            ++j;
        out.push_back(static_cast<int32_t>(j - i));
        out.insert(out.end(), row.begin() + static_cast<ptrdiff_t>(i),
                   row.begin() + static_cast<ptrdiff_t>(j));
        i = j;
    }
    return out;
}

std::vector<FmpChunk> FmpMakeChunks(const FmpMapDesc& d) {
    // Checked up front so no chunk is built for a depth or layer format the loader refuses.
    if (d.depth != 8 && d.depth != 15 && d.depth != 16 && d.depth != 24 && d.depth != 32)
        throw std::invalid_argument("depth " + std::to_string(d.depth) + " is not written");
    if (d.maptype < 0 || d.maptype > 2)
        throw std::invalid_argument("map type " + std::to_string(d.maptype) + " is not written");
    std::vector<FmpChunk> chunks;
    // The header goes first because the loader refuses block, animation and layer chunks seen
    // before it.
    chunks.push_back({"MPHD", Header(d)});
    if (!d.palette.empty()) chunks.push_back({"CMAP", d.palette});
    if (!d.blocks.empty()) chunks.push_back({"BKDT", Blocks(d)});
    // Written when either part is present, since Animations always adds the end marker the loader
    // needs.
    if (!d.anims.empty() || !d.aniseq.empty()) chunks.push_back({"ANDT", Animations(d)});
    if (!d.tiles.empty()) chunks.push_back({"BGFX", Graphics(d)});
    // Layer 0 becomes BODY and layers 1 to 7 become LYR1 to LYR7; empty layers are left out.
    for (int layer = 0; layer < 8; ++layer) {
        if (d.layers[layer].empty()) continue;
        chunks.push_back(
            {layer == 0 ? "BODY" : "LYR" + std::to_string(layer), Layer(d, d.layers[layer])});
    }
    return chunks;
}

std::vector<uint8_t> FmpAssemble(const std::vector<FmpChunk>& chunks) {
    std::vector<uint8_t> out;
    // Ids are cut or space-padded to four bytes.
    auto id = [&](const std::string& s) {
        for (size_t i = 0; i < 4; ++i)
            out.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : ' ');
    };
    // Sizes are always big-endian, as MapGetcksz reads them, regardless of the map's byte order.
    auto be32 = [&](uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // The container length counts the FMAP id and each chunk header and body: a lone 24-byte
    // header gives 4 + 32 = 36, so the file is 44 bytes.
    uint32_t length = 4;
    for (const auto& c : chunks)
        length += 8 + static_cast<uint32_t>(c.body.size());
    id("FORM");
    be32(length);
    id("FMAP");
    for (const auto& c : chunks) {
        id(c.id);
        be32(static_cast<uint32_t>(c.body.size()));
        out.insert(out.end(), c.body.begin(), c.body.end());
    }
    return out;
}

std::vector<uint8_t> FmpWrite(const FmpMapDesc& desc) {
    return FmpAssemble(FmpMakeChunks(desc));
}

bool FmpSaveBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and false comes back if either the write or the close
    // failed.
    return std::fclose(f) == 0 && ok;
}

bool FmpWriteFile(const FmpMapDesc& desc, const std::string& path) {
    return FmpSaveBytes(FmpWrite(desc), path);
}
