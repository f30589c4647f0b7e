/*
 * A deterministic generator. The constructor hashes seed, stream and index into a start value,
 * then fills the four state words by repeated mix. next() steps the state, and the helpers derive
 * bounded values from its high bits. The same triple therefore always yields the same sequence.
 */
#include "orbadil-datagen/random.h"

namespace orbadil::datagen {

namespace {
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

std::uint64_t mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

Random::Random(std::uint64_t seed, Stream stream, std::uint64_t index) {
    // The stream occupies the top byte, apart from the bits small indices use.
    std::uint64_t s = mix(mix(seed) ^ (std::uint64_t(stream) << 56) ^ index);
    for (auto& word : state_) word = s = mix(s);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

// Lemire's multiply-and-shift; the slight bias of a 32-bit bound does not matter here.
std::uint32_t Random::below(std::uint32_t bound) {
    return std::uint32_t(((next() >> 32) * std::uint64_t(bound)) >> 32);
}

int Random::between(int low, int high) {
    // Needs low <= high. For example, between(3, 12) takes below(10) and returns 3 to 12.
    return low + int(below(std::uint32_t(high - low + 1)));
}

std::uint32_t Random::skewed(std::uint32_t size) {
    // u is in [0, 1) from 53 bits. Squaring skews it: u < 0.5 gives u² < 0.25, so half the picks
    // fall in the first quarter. With size 100, u = 0.5 yields 25.
    const double u = double(next() >> 11) * 0x1.0p-53;
    return std::uint32_t(u * u * size);
}

}  // namespace orbadil::datagen
