#pragma once
// A small random generator of the tests' own, so that every platform plays the same sequence.

#include "platform/Math.h"

#include <cstdint>

class Dice {
public:
    explicit Dice(uint32_t seed) : _state(seed) {}
    uint32_t Next() {
        _state = _state * 1664525u + 1013904223u;
        return _state >> 8;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next() % 100000) / 1e5f; }
    // A point in the square of half-width `half` round the origin.
    Vec2 InSquare(float half) { return {Between(-half, half), Between(-half, half)}; }

private:
    uint32_t _state;
};
