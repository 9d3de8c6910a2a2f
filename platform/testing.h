// What the tests reach inside the platform and the game itself never uses.
#pragma once

#include <cstdint>
#include <string>

// How many times a present actually copied pixels to the window.
uint64_t PresentCopyCount();
// The text of the last box asked for, shown or not, and forgets it.
std::string TakeErrorBoxText();
