/*
 * Holds pixel buffers in one process-wide handle table: CreatePixmap stores a zero-filled ARGB
 * buffer within the size caps, every accessor looks its handle up anew, and At bounds-checks
 * positions so that reads outside give 0 and writes outside do nothing. ResetPixmaps clears the
 * table and restarts the numbering at 1.
 */
#include "platform/common/pixmaps.hpp"

#include "platform/common/handles.hpp"
#include "platform/common/image_data.hpp"
#include "platform/common/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
struct Pixmap {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;  // ARGB row by row
};

HandleTable<Pixmap>& Pixmaps() {
    static HandleTable<Pixmap> table;
    return table;
}

// The pixel at (x, y) of a buffer, or nullptr when the handle or the position is outside.
uint32_t* At(int pixmap, int x, int y) {
    Pixmap* p = Pixmaps().Get(pixmap);
    if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return nullptr;
    // Row by row: in a buffer 4 pixels wide, (1, 2) is pixel 2 * 4 + 1 = 9.
    return &p->pixels[static_cast<size_t>(y) * p->w + x];
}
}  // namespace

int CreatePixmap(int width, int height) {
    // A refused size gives handle 0, as does a handle space that has run out.
    if (!PictureSizeAllowed(width, height)) return 0;
    Pixmap p;
    p.w = width;
    p.h = height;
    p.pixels.assign(static_cast<size_t>(width) * height, 0u);
    return Pixmaps().Add(std::move(p));
}

void FreePixmap(int pixmap) {
    Pixmaps().Remove(pixmap);
}

int PixmapWidth(int pixmap) {
    Pixmap* p = Pixmaps().Get(pixmap);
    return p ? p->w : 0;
}

int PixmapHeight(int pixmap) {
    Pixmap* p = Pixmaps().Get(pixmap);
    return p ? p->h : 0;
}

void WritePixel(int pixmap, int x, int y, uint32_t argb) {
    if (uint32_t* px = At(pixmap, x, y)) *px = argb;
}

uint32_t ReadPixel(int pixmap, int x, int y) {
    const uint32_t* px = At(pixmap, x, y);
    return px ? *px : 0;
}

const std::vector<uint32_t>* PixmapPixels(int pixmap, int& w, int& h) {
    Pixmap* p = Pixmaps().Get(pixmap);
    w = p ? p->w : 0;
    h = p ? p->h : 0;
    // The pointer stays valid until the handle is freed or the buffers are reset.
    return p ? &p->pixels : nullptr;
}

void common_detail::ResetPixmaps() {
    Pixmaps().Clear();
}

}  // namespace platform
