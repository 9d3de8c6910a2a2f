// What the surface tests share: a picture of one colour, and the fonts closed at the end of the
// program, so that text written in a test leaves nothing to the leak check.
#pragma once

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

inline Surface* Filled(int width, int height, uint32_t rgb) {
    Surface* surface = MakeSurface(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            SetPixel(surface, x, y, rgb);
    return surface;
}

// One of the project's committed screen backgrounds, as the game loads it; released by the caller.
inline Surface* LoadProjectBackground(const char* name) {
    std::string path = std::string(BRIXOLOR_SOURCE_DIR) + "/images/" + name;
    Surface* picture = LoadPicture(path.c_str(), WindowWidth, WindowHeight);
    EXPECT_NE(picture, nullptr) << path;
    return picture;
}

// The smallest box holding every pixel of box in shown that is exactly colour, or, given a
// picture, that differs from the picture at the same place; empty (Right 0) when there is none.
inline Rect ExtentWhere(const Surface* shown, Rect box, bool (*counts)(uint32_t, uint32_t),
                        uint32_t colour, const Surface* picture) {
    Rect extent = {box.Right, box.Bottom, 0, 0};
    for (int y = box.Top; y < box.Bottom; y++) {
        for (int x = box.Left; x < box.Right; x++) {
            uint32_t other = picture != nullptr ? GetPixel(picture, x, y) : colour;
            if (!counts(GetPixel(shown, x, y), other))
                continue;
            extent = {std::min(extent.Left, x), std::min(extent.Top, y),
                      std::max(extent.Right, x + 1), std::max(extent.Bottom, y + 1)};
        }
    }
    return extent;
}
inline Rect ExtentOfColour(const Surface* shown, Rect box, uint32_t colour) {
    return ExtentWhere(
        shown, box, [](uint32_t a, uint32_t b) { return a == b; }, colour, nullptr);
}
inline Rect ExtentDiffering(const Surface* shown, Rect box, const Surface* picture) {
    return ExtentWhere(
        shown, box, [](uint32_t a, uint32_t b) { return a != b; }, 0, picture);
}

class CloseFontsAtEnd : public ::testing::Environment {
  public:
    void TearDown() override { CloseFonts(); }
};
inline const ::testing::Environment* const closeFontsAtEnd =
    ::testing::AddGlobalTestEnvironment(new CloseFontsAtEnd);
