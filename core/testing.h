// What the tests reach inside the core and the game itself never uses.
#pragma once

#include <cstdint>

// Scripts the next draws of the random generator; each scripted value is returned as is (already
// in range).
void ScriptRandom(const int32_t* values, int count);
