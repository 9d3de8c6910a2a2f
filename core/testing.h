// What the tests reach inside the core and the game itself never uses.
#pragma once

#include "core/core.h"

#include <cstdint>
#include <vector>

// Scripts the next draws of the random generator; each scripted value is returned as is (already
// in range).
void ScriptRandom(const int32_t* values, int count);

// The effects that would have been heard (they passed every rule of PlayEffect), with the gain
// they were asked at, since this was last asked; the window of the tests opens no sound device.
struct EffectHeard {
    Effect Played;
    int Gain;
};
std::vector<EffectHeard> TakeEffectsHeard();
