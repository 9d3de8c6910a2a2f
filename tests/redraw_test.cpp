// A draw writes only the pixels that change. Redrawn again and again over the same target, with
// pictures changing between redraws, every pixel must still read as a plain model has it, which
// writes every pixel of every picture.
#include "platform/platform.h"
#include "tests/surface_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

const int TargetWidth = 60, TargetHeight = 40;

// Pixels as the model keeps them: 0xRRGGBB by row.
struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

Image Read(const Surface* surface) {
    Image image{SurfaceWidth(surface), SurfaceHeight(surface), {}};
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            image.pixels.push_back(GetPixel(surface, x, y));
    return image;
}

// A transparent picture leaves out its bottom-left colour, the one it had when made transparent.
struct Picture {
    Surface* surface;
    bool transparent;
    uint32_t key;
};

void ModelDraw(Image& target, int left, int top, const Picture& picture) {
    Image image = Read(picture.surface);
    for (int y = 0; y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height)
                continue;
            uint32_t colour = image.pixels[y * image.width + x];
            if (picture.transparent && colour == picture.key)
                continue;
            target.pixels[ty * target.width + tx] = colour;
        }
    }
}

// A picture of a few colours in blobs, so that its transparent colour leaves real holes.
Surface* Blotched(std::mt19937& random, int width, int height) {
    Surface* surface = MakeSurface(width, height);
    const uint32_t colours[] = {0x102030, 0xC04080, 0x20E010, 0xFFFF00};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            SetPixel(surface, x, y,
                     colours[(random() % 3 == 0) ? random() % 4 : (x / 3 + y / 4) % 4]);
    return surface;
}

// Each redraw draws the background whole and tiles over it, some of them past an edge; between
// redraws a tile moves, or a tile or the background changes in a few pixels, so that most rows
// are drawn with the pixels already there and a few are not.
TEST(Redraw, EveryPixelReadsAsAFullDrawWouldLeaveIt) {
    std::mt19937 random{20261215};
    Surface* target = MakeSurface(TargetWidth, TargetHeight);
    Picture background = {Blotched(random, TargetWidth, TargetHeight), false, 0};
    std::vector<Picture> tiles;
    const int sizes[][2] = {{10, 10}, {10, 10}, {7, 13}, {30, 30}, {1, 1}, {70, 5}};
    for (int i = 0; i < 6; i++) {
        Picture tile = {Blotched(random, sizes[i][0], sizes[i][1]), false, 0};
        if (i % 2 == 1) {
            SetTransparent(tile.surface);
            tile.transparent = true;
            tile.key = GetPixel(tile.surface, 0, sizes[i][1] - 1);
        }
        tiles.push_back(tile);
    }
    struct Placed {
        int tile, x, y;
    };
    std::vector<Placed> placed;
    for (int n = 0; n < 8; n++)
        placed.push_back(
            {int(random() % tiles.size()), int(random() % 70) - 5, int(random() % 50) - 5});
    Image model = Read(target);

    for (int redraw = 0; redraw < 300; redraw++) {
        int event = random() % 6;
        if (event == 0) // a piece falls: one tile one row of cells further down
            placed[random() % placed.size()].y += 10;
        if (event == 1) // a tile moves anywhere
            placed[random() % placed.size()] = {int(random() % tiles.size()),
                                                int(random() % 70) - 5, int(random() % 50) - 5};
        if (event == 2) { // a tile changes in a few places, its left-out colour among them
            Picture& tile = tiles[random() % tiles.size()];
            for (int k = 0; k < 5; k++)
                SetPixel(tile.surface, random() % SurfaceWidth(tile.surface),
                         random() % SurfaceHeight(tile.surface),
                         k == 0 && tile.transparent ? tile.key : 0x00FF00 * (random() % 2));
        }
        if (event == 3) // the background itself changes
            SetPixel(background.surface, random() % TargetWidth, random() % TargetHeight, 0xABCDEF);

        Draw(target, 0, 0, background.surface);
        ModelDraw(model, 0, 0, background);
        for (const Placed& p : placed) {
            Draw(target, p.x, p.y, tiles[p.tile].surface);
            ModelDraw(model, p.x, p.y, tiles[p.tile]);
        }
        ASSERT_EQ(Read(target).pixels, model.pixels) << "redraw " << redraw;
    }

    for (Picture& tile : tiles)
        ReleaseSurface(tile.surface);
    ReleaseSurface(background.surface);
    ReleaseSurface(target);
}

} // namespace
