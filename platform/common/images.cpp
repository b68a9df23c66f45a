// Loading images and reading their properties, the same for every backend over the hooks of
// backend_images.hpp (the backend decodes pictures, stores images and draws them).
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/common/backend_images.hpp"
#include "platform/common/drawing_state.hpp"
#include "platform/common/image_data.hpp"
#include "platform/common/pixmaps.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Pictures decoded ahead (PreloadImage) that no load has taken yet, at most this many.
constexpr size_t kMaxPreloads = 6;

// What a file looked like when it was read: a load takes a picture decoded ahead only while the
// file still looks the same.
struct FileStamp {
    bool ok = false;
    uintmax_t size = 0;
    fs::file_time_type written{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& host_path) {
    FileStamp stamp;
    std::error_code e1, e2;
    stamp.size = fs::file_size(host_path, e1);
    stamp.written = fs::last_write_time(host_path, e2);
    stamp.ok = !e1 && !e2;
    return stamp;
}

struct Decoded {
    bool ok = false;
    FileStamp stamp;
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
};

struct Preload {
    std::string key;  // absolute host path
    std::future<Decoded> result;
    // Set when the preload is dropped before its decoder started: the decoder then skips it.
    std::shared_ptr<std::atomic<bool>> dropped = std::make_shared<std::atomic<bool>>(false);
};

struct PreloadState {
    // One decode at a time, as loads without preloading make them: decoders running side by side
    // would hold their working buffers at the same time and raise the peak of memory.
    std::mutex decoding;
    std::deque<Preload> list;  // destroyed first, waiting for decoders still running
};

PreloadState& State() {
    static PreloadState state;
    return state;
}

std::deque<Preload>& Preloads() {
    return State().list;
}

// The file a game path names, as an absolute host path (the working directory may change
// between a preload and its load).
std::string PreloadKey(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(HostPath(path), error);
    return error ? std::string() : absolute.lexically_normal().string();
}

// The pixels of a picture decoded ahead for `path`, when there is one and its file has not
// changed since; the preload is used up either way.
bool TakePreload(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h) {
    std::deque<Preload>& preloads = Preloads();
    if (preloads.empty()) return false;
    const std::string key = PreloadKey(path);
    for (auto it = preloads.begin(); it != preloads.end(); ++it) {
        if (it->key != key) continue;
        Decoded decoded = it->result.get();
        preloads.erase(it);
        if (!decoded.ok || !(decoded.stamp == StampOf(key))) return false;
        argb = std::move(decoded.argb);
        w = decoded.w;
        h = decoded.h;
        return true;
    }
    return false;
}

// Reads a picture and turns its mask-coloured pixels transparent; on failure prints one line
// naming the file and gives false.
bool LoadPicture(const std::string& path, std::vector<uint32_t>& argb, int& w, int& h) {
    if (!TakePreload(path, argb, w, h) && !backend::DecodePicture(path, argb, w, h)) {
        Print("Cannot load image: " + path);
        return false;
    }
    if (Drawing().mask) ApplyMask(argb, *Drawing().mask);
    return true;
}

}  // namespace

void PreloadImage(const std::string& path) {
    const std::string key = PreloadKey(path);
    if (key.empty()) return;
    std::deque<Preload>& preloads = Preloads();
    for (const Preload& p : preloads) {
        if (p.key == key) return;
    }
    if (preloads.size() >= kMaxPreloads) {
        *preloads.front().dropped = true;
        preloads.pop_front();  // waits only for a decoder already running
    }
    Preload preload;
    preload.key = key;
    try {
        preload.result = std::async(
            std::launch::async, [key, dropped = preload.dropped, &decoding = State().decoding] {
                const std::lock_guard<std::mutex> lock(decoding);
                Decoded d;
                if (*dropped) return d;
                d.stamp = StampOf(key);
                d.ok = d.stamp.ok && backend::DecodePicture(key, d.argb, d.w, d.h);
                return d;
            });
    } catch (const std::system_error&) {
        return;  // no thread to decode on: the load decodes the picture itself
    }
    preloads.push_back(std::move(preload));
}

void DropPreloads() {
    std::deque<Preload>& preloads = Preloads();
    for (Preload& p : preloads)
        *p.dropped = true;
    preloads.clear();  // waits for the one decoder that may be running
}

int LoadImage(const std::string& path) {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!LoadPicture(path, argb, w, h)) return 0;
    return backend::AddImage(WholePicture(std::move(argb), w, h));
}

int LoadAnimImage(const std::string& path, int w, int h, int first, int count) {
    std::vector<uint32_t> argb;
    int pw = 0, ph = 0;
    if (!LoadPicture(path, argb, pw, ph)) return 0;
    ImageData data = CutCells(argb, pw, ph, w, h, first, count);
    if (data.cells.empty()) {
        Print("Cannot cut image into cells: " + path);
        return 0;
    }
    return backend::AddImage(std::move(data));
}

int LoadImageFromPixmap(int pixmap) {
    int w = 0, h = 0;
    const std::vector<uint32_t>* pixels = PixmapPixels(pixmap, w, h);
    if (!pixels) return 0;
    return backend::AddImage(CutCells(*pixels, w, h, w, h, 0, 1));
}

int ImageWidth(int image) {
    const ImageData* img = backend::FindImage(image);
    return img ? img->cell_w : 0;
}

int ImageHeight(int image) {
    const ImageData* img = backend::FindImage(image);
    return img ? img->cell_h : 0;
}

int ImageFrames(int image) {
    const ImageData* img = backend::FindImage(image);
    return img ? static_cast<int>(img->cells.size()) : 0;
}

void SetImageHandle(int image, float x, float y) {
    if (ImageData* img = backend::FindImage(image)) {
        img->handle_x = x;
        img->handle_y = y;
    }
}

void MidHandleImage(int image) {
    if (ImageData* img = backend::FindImage(image)) {
        img->handle_x = static_cast<float>(img->cell_w) * 0.5f;
        img->handle_y = static_cast<float>(img->cell_h) * 0.5f;
    }
}

void GetImageHandle(int image, float& x, float& y) {
    const ImageData* img = backend::FindImage(image);
    x = img ? img->handle_x : 0.0f;
    y = img ? img->handle_y : 0.0f;
}

uint32_t ReadImagePixel(int image, int frame, int x, int y) {
    const ImageData* img = backend::FindImage(image);
    if (!img || frame < 0 || frame >= static_cast<int>(img->cells.size()) || x < 0 || y < 0 ||
        x >= img->cell_w || y >= img->cell_h) {
        return 0;
    }
    return img->cells[static_cast<size_t>(frame)][static_cast<size_t>(y) * img->cell_w + x];
}

}  // namespace platform
