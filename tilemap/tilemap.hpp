// The tile map: one FMP level map with its cells, block records, block animations and tile
// images, the loader that reads it, and the operations that query, step and draw it.
//
// Numbers are signed 32-bit integers. Operations that only act return 0. The map is shared by
// reference (std::shared_ptr) and owns its tile images, which it frees when it goes.
//
// Hardening: every query and drawing operation stays inside the map's arrays. A cell, record or
// image index that names nothing answers an all-zero block record (per map) or draws nothing, so
// a map that failed to load behaves as an empty map.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Codes left in TileMap::maperror by MapLoad (and MapLoadMAR). Every code from 2 on is a refusal:
// the map is left empty (no cells, records, animations or images; width, height and counts 0).
enum MapErrorCode : int32_t {
    kMapOk = 0,
    kMapBadContainer = 1,  // "FORM" / "FMAP" identifiers differ; loading went on
    kMapUnreadable = 2,    // file missing or unreadable
    kMapBadHeader = 3,     // header of an unsupported major version (> 1) or map type (> 3)
    kMapTruncated = 4,     // file, container or chunk ends before what is read from it
    kMapNoHeader = 5,      // BKDT, ANDT, BGFX or a layer chunk before the MPHD chunk
    kMapOutOfRange = 6,    // a size or count outside the caps below
    kMapRunOverflow = 7,   // a map-type-2 run goes past the end of its row
    kMapBadReference =
        8,  // a cell, sequence entry, animation position or palette index names nothing
    kMapBadAnimations = 9,    // ANDT without an end marker, or more than 1000 records in all
    kMapRepeatedHeader = 10,  // a second MPHD chunk (each would size the cell array again)
};

// Caps the loader enforces (kMapOutOfRange beyond them).
inline constexpr int32_t kMapMaxCellsPerLayer = 2 * 1024 * 1024;  // (width + 1) x (height + 1)
inline constexpr int32_t kMapMaxTileSize = 1024;                  // tile width and height, pixels
inline constexpr int32_t kMapMaxLayer = 7;                        // highest layer a map may keep
inline constexpr int32_t kMapMaxAnims = 1000;  // animation records, marker included
// Width, height and the block and graphic counts are 16-bit in the file; negative ones are refused.

// One block record: four tile graphic numbers, seven user values and eight flag bits.
struct BLKSTR {
    int32_t bg = 0, fg = 0, fg2 = 0, fg3 = 0;
    int32_t user1 = 0, user2 = 0, user3 = 0, user4 = 0, user5 = 0, user6 = 0, user7 = 0;
    int32_t tl = 0, tr = 0, bl = 0, br = 0;
    int32_t trigger = 0, unused1 = 0, unused2 = 0, unused3 = 0;
};

// One block animation: its type, timing and its frames as indices into TileMap::aniseq.
struct ANISTR {
    int32_t antype = 0;   // 0 none, 1 to 9 animation types, 255 end marker
    int32_t andelay = 0;  // a frame lasts andelay + 1 update calls
    int32_t ancount = 0;  // countdown to the next step
    int32_t anuser = 0;   // stored, not read
    int32_t ancur = 0;    // frame shown now
    int32_t anstart = 0;  // first frame
    int32_t anend = 0;    // one past the last frame
};

// The drawing state a drawing call captures on entry and puts back on return.
struct DRAWENV {
    int32_t vx = 0, vy = 0, vw = 0, vh = 0;  // viewport
    int32_t r = 0, g = 0, b = 0;             // drawing colour
    int32_t blend = 0;                       // 1 mask, 2 solid, 3 alpha
    float alpha = 0;

    // Captures the drawing state of this moment.
    DRAWENV();
    virtual ~DRAWENV() = default;
    // Reads colour, blend mode, alpha and viewport into the fields; returns 0.
    virtual int32_t EnvStore();
    // Sets colour, blend mode, alpha and viewport from the fields; returns 0.
    virtual int32_t EnvRestore();
};

// The cells of a map: columns x rows x layers integers, addressed (x, y, layer).
class MapCells {
  public:
    // Cell value; the indices must lie inside the array (see Contains).
    int32_t& operator()(int32_t x, int32_t y, int32_t layer) {
        return cells_[(static_cast<size_t>(x) * rows_ + y) * layers_ + layer];
    }
    int32_t operator()(int32_t x, int32_t y, int32_t layer) const {
        return cells_[(static_cast<size_t>(x) * rows_ + y) * layers_ + layer];
    }
    // True when (x, y, layer) lies inside the array.
    bool Contains(int32_t x, int32_t y, int32_t layer) const {
        return static_cast<uint32_t>(x) < static_cast<uint32_t>(columns_) &&
               static_cast<uint32_t>(y) < static_cast<uint32_t>(rows_) &&
               static_cast<uint32_t>(layer) < static_cast<uint32_t>(layers_);
    }
    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }
    int32_t layers() const { return layers_; }
    bool empty() const { return cells_.empty(); }
    // Gives the array exactly columns x rows x layers cells (non-negative), keeping the values
    // whose indices still fit and filling new cells with 0.
    void Resize(int32_t columns, int32_t rows, int32_t layers);
    // Drops every cell.
    void Clear();

  private:
    int32_t columns_ = 0, rows_ = 0, layers_ = 0;
    std::vector<int32_t> cells_;
};

// Brings up the framework services the tile map draws and prints with; runs once (guarded by a
// flag), before any map is made. Returns false when the framework cannot start.
bool TileMapModuleInit();

// Packs a pixel AARRGGBB from four components, each cut to its low 8 bits.
uint32_t MapPackARGB(int32_t alpha, int32_t red, int32_t green, int32_t blue);

// One tile map. Fields keep the names of the file format; see the loader for how they fill.
class TileMap {
  public:
    int32_t mapmaxlayers = 2;      // highest layer number the cell array holds
    int32_t maperror = 0;          // MapErrorCode of the last load
    int32_t mapislsb = 0;          // 1 when values inside chunk bodies are little-endian
    int32_t maptype = 0;           // layer encoding 0, 1 or 2 (3: layers not decoded)
    int32_t mapchunkdone = 0;      // 1 once a decoder consumed the current chunk
    int32_t maptrans8 = 0;         // palette index of the key colour (8-bit graphics)
    int32_t maptransr = 0;         // key colour of deeper graphics: red
    int32_t maptransg = 0;         // green
    int32_t maptransb = 0;         // blue
    int32_t maptransval = 0;       // the key colour as a stored pixel reads back (00RRGGBB)
    int32_t mapwidth = 0;          // cells
    int32_t mapheight = 0;         // cells
    int32_t mapblockwidth = 0;     // tile width, pixels
    int32_t mapblockheight = 0;    // tile height, pixels
    int32_t mapdepth = 0;          // bits per pixel of the file's graphics
    int32_t mapblockstrsize = 0;   // divisor of map-type-0 cell values
    int32_t mapnumblockstr = 0;    // block records
    int32_t mapnumblockgfx = 0;    // tile graphics
    int32_t mapblockgapx = 0;      // horizontal cell pitch
    int32_t mapblockgapy = 0;      // vertical cell pitch
    int32_t mapblockstaggerx = 0;  // horizontal shift of staggered rows
    int32_t mapblockstaggery = 0;  // vertical shift of staggered rows
    int32_t mapclickmask_fld = 0;  // tile graphic used as click mask; 0 none
    int32_t mapcurlyr = 0;         // layer the cell, pixel and drawing operations work on
    int32_t mapnumanims = 0;       // animation records read, the end marker included

    MapCells mappt;                             // cells, (x, y, layer)
    std::vector<int32_t> aniseq;                // frame sequence: block record indices
    std::vector<int32_t> tilegfx;               // tile images (framework image handles, 0 none)
    std::vector<int32_t> cmappt;                // palette: red, green, blue per index
    std::vector<std::shared_ptr<BLKSTR>> blks;  // block records
    std::vector<std::shared_ptr<ANISTR>> anis;  // animation records, from index 1

    // An empty map: mapmaxlayers 2, every other number 0, every array empty.
    TileMap() = default;
    TileMap(const TileMap&) = delete;
    TileMap& operator=(const TileMap&) = delete;
    // Frees the map's tile images.
    virtual ~TileMap();

    // --- Model and cell queries -------------------------------------------------------------
    // Lets go of the block records, animation records and tile images; numbers, cells, sequence
    // and palette stay. Returns 0.
    virtual int32_t MapFreeMem();
    // The record shown by cell (x, y) of the current layer (the map's own record, not a copy);
    // a cell outside the array or a value naming nothing answers the map's all-zero record.
    virtual BLKSTR& MapGetBlock(int32_t x, int32_t y);
    // Stores v (block index, or minus an animation number) in cell (x, y) of the current layer;
    // a cell outside the array is left alone. Returns 0.
    virtual int32_t MapSetBlock(int32_t x, int32_t y, int32_t v);

    // --- Pixel addressing, staggered maps, raw layer files --------------------------------
    // The record of the cell under map pixel (x, y); record 0's fallback outside the map.
    virtual BLKSTR& MapGetBlockInPixels(int32_t x, int32_t y);
    // Cell column under map pixel (x, y), clamped to 0 .. mapwidth - 1.
    virtual int32_t MapGetXOffset(int32_t x, int32_t y);
    // Cell row under map pixel (x, y), clamped to 0 .. mapheight - 1.
    virtual int32_t MapGetYOffset(int32_t x, int32_t y);
    // -1, 0 or 1: the click-mask correction of a staggered column (which 0) or row (which 1).
    virtual int32_t MapClickMask(int32_t x, int32_t y, int32_t which);
    // Stores value in the cell under map pixel (x, y); nothing outside the map. Returns 0.
    virtual int32_t MapSetBlockInPixels(int32_t x, int32_t y, int32_t value);
    // 1 when the block under map pixel (x, y) has tl set, else 0.
    virtual int32_t MapCollision(int32_t x, int32_t y);
    // 1 when that block has tl set and its fg graphic is not transparent at the pixel, else 0.
    virtual int32_t MapPPCollision(int32_t x, int32_t y);

    // --- Loading ----------------------------------------------------------------------------
    // Loads the FMP file at path, keeping layers 0 to maxlayers (0 to 7). Returns 0; the outcome
    // is in maperror (MapErrorCode). A refused file leaves the map empty and prints one line.
    virtual int32_t MapLoad(const std::string& path, int32_t maxlayers);
    // Reads a raw layer file (mapwidth x mapheight 16-bit values) into the current layer.
    // Returns 0; a missing or short file changes no cell and sets maperror (2 or 4).
    virtual int32_t MapLoadMAR(const std::string& path);
    // The next four bytes of the stream as a big-endian number.
    virtual int32_t MapGetcksz(int32_t stream);

    // --- Animation --------------------------------------------------------------------------
    // Puts every animation at its starting frame (types 7, 8, 9 become 6, 5, 3). Returns 0.
    virtual int32_t MapInitAnims();
    // Advances every animation by one tick. Returns 0.
    virtual int32_t MapUpdateAnims();

    // --- Chunk decoders: each takes a body of `size` bytes at the stream's position and leaves
    // the stream at its end. They return 0, or -1 when they refused the body (maperror set). ---
    virtual int32_t MapDecodeANDT(int32_t stream, int32_t size);
    virtual int32_t MapDecodeBKDT(int32_t stream, int32_t size);
    virtual int32_t MapDecodeMPHD(int32_t stream, int32_t size);
    virtual int32_t MapDecodeLYR(int32_t stream, int32_t size, int32_t layer);
    virtual int32_t MapDecodeCMAP(int32_t stream, int32_t size);

    // The next four bytes as a 32-bit number in the map's byte order.
    virtual int32_t MapReadLong(int32_t stream);
    // The next two bytes as a signed 16-bit number in the map's byte order.
    virtual int32_t MapReadShort(int32_t stream);
    // The next byte, 0 to 255.
    virtual int32_t MapReadByte(int32_t stream);

    // Gives mappt exactly columns x rows x layers cells, keeping values that fit. Returns 0.
    virtual int32_t ResizeMAPPT(int32_t columns, int32_t rows, int32_t layers);
    // Makes one image per tile graphic from a BGFX body, with the key colour transparent.
    virtual int32_t MapDecodeBGFX(int32_t stream, int32_t size);

    // --- Drawing (screen coordinates; the caller's colour, alpha, blend and viewport survive) --
    // Draws map row 2 * (my / gapy) + row of a staggered map as pillars with half tiles.
    virtual int32_t MapDrawRow(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw,
                               int32_t sh, int32_t row);
    // Draws the fg (which 0), fg2 (1) or fg3 (2) graphics of the current layer; 0 is skipped.
    virtual int32_t MapDrawFG(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw,
                              int32_t sh, int32_t which);
    // Draws the bg graphics of the current layer with map pixel (mx, my) at screen (sx, sy),
    // clipped to (sx, sy, sw, sh); graphic 0 is skipped; alpha blending.
    virtual int32_t MapDrawBGT(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw,
                               int32_t sh);
    // As MapDrawBGT, but every bg graphic is drawn, 0 included, solid.
    virtual int32_t MapDrawBG(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw,
                              int32_t sh);
    // Draws one graphic (kind 0 bg, 1 fg, 2 fg2, 3 fg3) of every cell of a staggered map.
    virtual int32_t MapDrawStagger(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw,
                                   int32_t sh, int32_t kind);
    // Draws frame 0 of tile image n at (x, y) in the current state (solid when solid is not 0);
    // a is not read.
    virtual int32_t MapDrawImageSimple(int32_t n, float x, float y, int32_t a, int32_t solid);
    // MapDrawImageSimple inside a drawing frame (white, alpha 1, alpha blending).
    virtual int32_t MapDrawImage(int32_t n, float x, float y, int32_t a, int32_t solid);
    // Shows the rw x rh part of tile image n from (rx, ry) with its corner at (x, y).
    virtual int32_t MapDrawImageRect(int32_t n, float x, float y, float rx, float ry, float rw,
                                     float rh, int32_t frame);
    // Sets alpha 1, colour white and alpha blending. Returns 0.
    virtual int32_t SetDrawingEnv();

    // True when the last load decoded the chunk of layer `layer` (BODY for 0, LYR1 to LYR7).
    bool LayerRead(int32_t layer) const {
        return static_cast<uint32_t>(layer) <= kMapMaxLayer && ((layersread_ >> layer) & 1u) != 0;
    }
    // True when the last load decoded a tile graphics chunk (BGFX).
    bool GraphicsRead() const { return graphicsread_; }

    // Image handle of tile graphic n, 0 when there is none.
    int32_t TileImage(int32_t n) const {
        return static_cast<uint32_t>(n) < tilegfx.size() ? tilegfx[n] : 0;
    }

  private:
    BLKSTR emptyblk_;  // answer for cells and values that name no record

    // The record that cell value v names, or emptyblk_.
    BLKSTR& BlockOfValue(int32_t v);
    // Marks a refusal: maperror = code, one line naming the file and reason, the map emptied.
    void Refuse(int32_t code, const std::string& reason);
    // Empties the map (arrays, sizes and counts) after a refusal.
    void MakeEmpty();
    // Checks every cell, sequence entry and animation position against the records that exist.
    bool ReferencesValid(std::string& reason) const;
    // Shared walk of MapDrawBGT, MapDrawBG and MapDrawFG on an ordinary map.
    void DrawGrid(int32_t mx, int32_t my, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                  int32_t kind, bool solid, bool skip_zero);
    // Draws the pillar of cell (c, r) at (x, y) for MapDrawRow.
    void DrawPillar(int32_t c, int32_t r, int32_t x, int32_t y);

    std::string loadpath_;       // file being loaded, for refusal messages
    bool refused_ = false;       // set once the current load has refused the file
    bool hasheader_ = false;     // set once the current load has decoded a header
    uint32_t layersread_ = 0;    // bit n set once the current load has decoded layer n
    bool graphicsread_ = false;  // set once the current load has decoded the tile graphics
};

// Picks graphic `kind` (0 bg, 1 fg, 2 fg2, 3 fg3) of a record; -1 for any other kind.
int32_t BlockGraphic(const BLKSTR& block, int32_t kind);
