// The map model: the cell array, construction and release, cell queries, and the module's
// one-time start.
#include <algorithm>

#include "platform/platform.hpp"
#include "tilemap/tilemap.hpp"

// Builds a fresh zero-filled array and copies only the overlap of the old and new sizes. Cells lie
// x first, then y, then layer: index (x * rows + y) * layers + l. Example: growing 2x2x1 to 3x2x2
// moves cell (1, 1, 0) from old index (1 * 2 + 1) * 1 = 3 to new index (1 * 2 + 1) * 2 = 6.
void MapCells::Resize(int32_t columns, int32_t rows, int32_t layers) {
    // Negative sizes count as 0, so they give an empty array rather than a huge allocation.
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    layers = std::max(layers, 0);
    std::vector<int32_t> cells(static_cast<size_t>(columns) * rows * layers, 0);
    const int32_t keep_c = std::min(columns, columns_);
    const int32_t keep_r = std::min(rows, rows_);
    const int32_t keep_l = std::min(layers, layers_);
    for (int32_t x = 0; x < keep_c; ++x)
        for (int32_t y = 0; y < keep_r; ++y)
            for (int32_t l = 0; l < keep_l; ++l)
                cells[(static_cast<size_t>(x) * rows + y) * layers + l] = (*this)(x, y, l);
    // The copy above reads through operator(), which uses the old rows_ and layers_. The swap and
    // the new sizes must therefore come after it.
    cells_.swap(cells);
    columns_ = columns;
    rows_ = rows;
    layers_ = layers;
}

void MapCells::Clear() {
    cells_.clear();
    // clear() alone would keep the capacity; shrink_to_fit asks to hand the memory back.
    cells_.shrink_to_fit();
    columns_ = rows_ = layers_ = 0;
}

bool TileMapModuleInit() {
    static bool started = false;
    // A failed start leaves the flag false, so the next call tries platform::Init again.
    if (!started) started = platform::Init();
    return started;
}

int32_t BlockGraphic(const BLKSTR& block, int32_t kind) {
    switch (kind) {
        case 0:
            return block.bg;
        case 1:
            return block.fg;
        case 2:
            return block.fg2;
        case 3:
            return block.fg3;
        default:
            return -1;
    }
}

TileMap::~TileMap() {
    for (int32_t image : tilegfx)
        platform::FreeImage(image);
}

int32_t TileMap::MapFreeMem() {
    // tilegfx is emptied after the images are freed, so the destructor does not free the same
    // handles a second time.
    for (int32_t image : tilegfx)
        platform::FreeImage(image);
    blks.clear();
    anis.clear();
    tilegfx.clear();
    return 0;
}

BLKSTR& TileMap::BlockOfValue(int32_t v) {
    if (v < 0) {
        // Negative values name animations. Negating in unsigned arithmetic keeps INT32_MIN
        // defined. Example: v = -3 picks anis[3], and its ancur frame selects the aniseq entry
        // that becomes the record index.
        const uint32_t anim = 0u - static_cast<uint32_t>(v);
        if (anim >= anis.size() || !anis[anim]) return emptyblk_;
        const uint32_t frame = static_cast<uint32_t>(anis[anim]->ancur);
        if (frame >= aniseq.size()) return emptyblk_;
        v = aniseq[frame];
    }
    // A negative sequence entry turns into a huge unsigned index here and fails the bounds check.
    const uint32_t index = static_cast<uint32_t>(v);
    if (index >= blks.size() || !blks[index]) return emptyblk_;
    return *blks[index];
}

BLKSTR& TileMap::MapGetBlock(int32_t x, int32_t y) {
    if (!mappt.Contains(x, y, mapcurlyr)) return emptyblk_;
    return BlockOfValue(mappt(x, y, mapcurlyr));
}

int32_t TileMap::MapSetBlock(int32_t x, int32_t y, int32_t v) {
    if (mappt.Contains(x, y, mapcurlyr)) mappt(x, y, mapcurlyr) = v;
    return 0;
}

int32_t TileMap::ResizeMAPPT(int32_t columns, int32_t rows, int32_t layers) {
    mappt.Resize(columns, rows, layers);
    return 0;
}

void TileMap::MakeEmpty() {
    // maperror and mapmaxlayers are not touched, so the refusal code survives the emptying.
    MapFreeMem();
    mappt.Clear();
    aniseq.clear();
    cmappt.clear();
    mapwidth = mapheight = 0;
    mapnumblockstr = mapnumblockgfx = mapnumanims = 0;
    layersread_ = 0;
    graphicsread_ = false;
}

void TileMap::Refuse(int32_t code, const std::string& reason) {
    // Only the first refusal of a load is recorded and printed; later calls do nothing, so the
    // first reason wins.
    if (refused_) return;
    refused_ = true;
    maperror = code;
    platform::Print(loadpath_ + ": map refused: " + reason);
    MakeEmpty();
}
