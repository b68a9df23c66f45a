// Writing FMP tile-map files from a description of the map: used by the tests to build their
// fixtures and by the level compiler. Writes map types 0, 1 and 2, both byte orders, colour
// depths 8, 15, 16, 24 and 32, header lengths 24, 28, 36 and 38 or more, animations and layers
// 0 to 7. Everything in the description is given as the loader answers it (indices, not the byte
// offsets of map type 0); the writer encodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tilemap/tilemap.hpp"

// One chunk of the container: a four-letter identifier and its body.
struct FmpChunk {
    std::string id;
    std::vector<uint8_t> body;
};

// A whole map to be written.
struct FmpMapDesc {
    int32_t maptype = 1;         // layer encoding: 0 byte offsets, 1 plain values, 2 runs
    bool lsb = true;             // byte order of the values inside chunk bodies
    int32_t depth = 24;          // bits per pixel of the tile graphics: 8, 15, 16, 24 or 32
    int32_t header_length = 40;  // MPHD body bytes: 24, 28, 36, or 38 and more (zeros after 38)
    int32_t version_major = 1;
    int32_t version_minor = 0;
    int32_t width = 0, height = 0;                   // cells
    int32_t blockwidth = 32, blockheight = 32;       // tile size, pixels
    int32_t blockstrsize = 32;                       // divisor of map-type-0 cell values
    int32_t trans8 = 0;                              // key colour: palette index (8-bit maps)
    int32_t transr = 255, transg = 0, transb = 255;  // key colour of deeper maps
    int32_t gapx = 0, gapy = 0;                      // cell pitch; 0 writes the tile size
    int32_t staggerx = 0, staggery = 0;              // shift of staggered rows
    int32_t clickmask = 0;                           // click-mask tile graphic

    std::vector<uint8_t> palette;  // CMAP: red, green, blue per index; empty writes no chunk
    std::vector<BLKSTR> blocks;    // block record i; graphics are tile indices
    std::vector<int32_t> aniseq;   // frame sequence: block record indices
    // Animation 1 first; positions are indices into aniseq. The end marker is added. ANDT is
    // written when anims or aniseq is not empty.
    std::vector<ANISTR> anims;
    // Tile graphics, blockwidth x blockheight pixels each, row by row: 0xAARRGGBB (AA is written
    // as the dropped first byte of a 32-bit pixel; 15- and 16-bit pixels keep the top bits of each
    // component), or the palette index for 8-bit maps.
    std::vector<std::vector<uint32_t>> tiles;
    // Cells of layers 0 to 7, width x height values row by row (block index, or minus an
    // animation number); an empty layer writes no chunk.
    std::array<std::vector<int32_t>, 8> layers;
};

// The chunks of the map in the order MPHD, CMAP, BKDT, ANDT, BGFX, BODY, LYR1 to LYR7. Throws
// std::invalid_argument naming the problem when the description cannot be written (a value the
// file cannot hold, a layer or tile of the wrong size, an unknown depth or header length).
std::vector<FmpChunk> FmpMakeChunks(const FmpMapDesc& desc);

// The container bytes ("FORM", its length, "FMAP", then the chunks in order).
std::vector<uint8_t> FmpAssemble(const std::vector<FmpChunk>& chunks);

// FmpAssemble(FmpMakeChunks(desc)); throws as FmpMakeChunks.
std::vector<uint8_t> FmpWrite(const FmpMapDesc& desc);

// Writes bytes to a file at a host path; false when it cannot be written completely.
bool FmpSaveBytes(const std::vector<uint8_t>& bytes, const std::string& path);

// Writes the map to a file at a host path; false on an I/O failure; throws as FmpMakeChunks.
bool FmpWriteFile(const FmpMapDesc& desc, const std::string& path);

// Encodes one row of cells as map-type-2 runs (count, values...) of 16-bit numbers: three or
// more equal values become one repeated run, the rest literal runs.
std::vector<int32_t> FmpEncodeRuns(const std::vector<int32_t>& row);
