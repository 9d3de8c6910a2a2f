// What the surface tests share: a picture of one colour, and the fonts closed at the end of the
// program, so that text written in a test leaves nothing to the leak check.
#pragma once

#include "platform/platform.h"

#include <gtest/gtest.h>

inline Surface* Filled(int width, int height, uint32_t rgb) {
    Surface* surface = MakeSurface(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            SetPixel(surface, x, y, rgb);
    return surface;
}

class CloseFontsAtEnd : public ::testing::Environment {
  public:
    void TearDown() override { CloseFonts(); }
};
inline const ::testing::Environment* const closeFontsAtEnd =
    ::testing::AddGlobalTestEnvironment(new CloseFontsAtEnd);
