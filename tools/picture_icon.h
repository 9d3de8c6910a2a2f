// The game's icon: one drawing, made at every size the menus ask for and at the size of the
// window's own icon, so that all of them show the same picture.
#pragma once

#include <cstdint>
#include <vector>

// The sizes of the icon in the desktop's icon theme, in pixels.
const int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The window's own icon is the theme's icon of this size.
const int WindowIconSize = 64;

// The icon drawn size x size: 0xAARRGGBB pixels row by row, the alpha not premultiplied.
std::vector<uint32_t> MakeIconPixels(int size);
