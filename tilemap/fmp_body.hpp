// Private to the tile map: reading one chunk body into memory and taking values from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tilemap_detail {

// Reads `size` bytes of the stream into body; false when the stream holds fewer.
bool ReadBody(int32_t stream, int32_t size, std::vector<uint8_t>& body);

// Takes values from a chunk body in the map's byte order. The caller checks Has() before
// reading; a read past the end answers 0 and does not move.
class BodyReader {
  public:
    // Reads from `size` bytes at data; lsb selects little-endian 16- and 32-bit values.
    BodyReader(const uint8_t* data, size_t size, bool lsb) : data_(data), size_(size), lsb_(lsb) {}

    // True when at least n more bytes remain.
    bool Has(size_t n) const { return size_ - pos_ >= n; }
    size_t pos() const { return pos_; }
    // Moves to an absolute offset (clamped to the end).
    void Seek(size_t pos) { pos_ = pos < size_ ? pos : size_; }
    void Skip(size_t n) { Seek(pos_ + n); }

    // One byte, 0 to 255.
    int32_t Byte() { return Has(1) ? data_[pos_++] : 0; }
    // A signed 16-bit value.
    int32_t Short() {
        if (!Has(2)) return 0;
        const uint8_t* p = data_ + pos_;
        pos_ += 2;
        const uint16_t v = lsb_ ? static_cast<uint16_t>(p[0] | (p[1] << 8))
                                : static_cast<uint16_t>((p[0] << 8) | p[1]);
        return static_cast<int16_t>(v);
    }
    // A signed 32-bit value.
    int32_t Long() {
        if (!Has(4)) return 0;
        const uint8_t* p = data_ + pos_;
        pos_ += 4;
        const uint32_t v = lsb_ ? (uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                   (uint32_t{p[3]} << 24))
                                : ((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
                                   (uint32_t{p[2]} << 8) | uint32_t{p[3]});
        return static_cast<int32_t>(v);
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool lsb_;
};

}  // namespace tilemap_detail
