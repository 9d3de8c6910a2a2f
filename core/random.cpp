// One SplitMix64 generator for the whole program: small, fast, and the same sequence for the
// same seed on every machine, so a recorded game replays exactly.
#include "core/core.h"
#include "core/testing.h"

#include <cctype>
#include <chrono>
#include <cstdlib>

static uint64_t randomState;
static const int32_t* scriptedDraws;
static int scriptedLeft;

void SeedRandom(uint64_t state) {
    randomState = state;
    scriptedLeft = 0;
}

uint64_t RandomState() {
    return randomState;
}

void SeedRandomFromClock() {
    // A test aid: BRIXOLOR_SEED=N gives every run the same pieces and balls.
    const char* seed = std::getenv("BRIXOLOR_SEED");
    char* end = nullptr;
    uint64_t fixed = seed != nullptr ? std::strtoull(seed, &end, 10) : 0;
    if (seed != nullptr && std::isdigit(static_cast<unsigned char>(seed[0])) && *end == '\0') {
        SeedRandom(fixed);
        return;
    }
    SeedRandom(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

static uint64_t NextRandom() {
    randomState += 0x9E3779B97F4A7C15ULL;
    uint64_t z = randomState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int32_t Random(int32_t n) {
    if (scriptedLeft > 0) {
        scriptedLeft--;
        return *scriptedDraws++;
    }
    if (n <= 0)
        return 0;
    return static_cast<int32_t>(NextRandom() % static_cast<uint64_t>(n));
}

void ScriptRandom(const int32_t* values, int count) {
    scriptedDraws = values;
    scriptedLeft = count;
}
