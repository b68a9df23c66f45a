// The random source: a PCG32 generator (64-bit state, 32-bit output), deterministic per seed so
// that tests and replays see the same numbers.
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/common/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;  // odd: one full-period stream
constexpr int kStartSeed = 0;

uint64_t state = 0;

uint32_t Next() {
    const uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void Seed(int seed) {
    state = 0;
    Next();
    state += static_cast<uint64_t>(static_cast<int64_t>(seed));
    Next();
}

struct Seeder {
    Seeder() { Seed(kStartSeed); }
} seeder;

// A uniform number from 0 to range - 1 (range 1 to 2^32), without modulo bias.
uint32_t Below(uint64_t range) {
    if (range > 0xFFFFFFFFULL) return Next();
    const uint32_t r = static_cast<uint32_t>(range);
    const uint32_t threshold = (0u - r) % r;  // 2^32 mod r
    for (;;) {
        const uint32_t v = Next();
        if (v >= threshold) return v % r;
    }
}
}  // namespace

void SeedRnd(int seed) {
    Seed(seed);
}

int Rand(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(static_cast<int64_t>(lo) + Below(range));
}

float Rnd(float lo, float hi) {
    // 24 random bits give every float step of [0, 1).
    const float u = static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    const float r = lo + (hi - lo) * u;
    // Rounding can land on hi itself; the upper end is never included.
    if (lo < hi && r >= hi) return std::nextafter(hi, lo);
    if (lo > hi && r <= hi) return std::nextafter(hi, lo);
    return r;
}

void common_detail::ResetRandom() {
    Seed(kStartSeed);
}

}  // namespace platform
