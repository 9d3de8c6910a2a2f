// Frames drawn again and again over the same background, against a plain model that draws every
// picture pixel by pixel: whatever a draw skips because the pixels are already there, every pixel
// read must be the one the model has.
#include "platform/platform.h"
#include "tests/surface_helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

const int FrameWidth = 60, FrameHeight = 40;
const int BackWidth = 100, BackHeight = 70;
const int FrameLeft = 17, FrameTop = 9; // where the frame lies on the back buffer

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

// A picture as drawn: its pixels and, when transparent, the colour it leaves out.
struct ModelPicture {
    Image image;
    bool transparent = false;
    uint32_t key = 0;
};

void ModelDraw(Image& target, int left, int top, const ModelPicture& picture) {
    for (int y = 0; y < picture.image.height; y++) {
        for (int x = 0; x < picture.image.width; x++) {
            int tx = left + x, ty = top + y;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height)
                continue;
            uint32_t colour = picture.image.pixels[y * picture.image.width + x];
            if (picture.transparent && colour == picture.key)
                continue;
            target.pixels[ty * target.width + tx] = colour;
        }
    }
}

struct Picture {
    Surface* surface;
    bool transparent;
    uint32_t key; // its bottom-left colour when it was made transparent
};

void MakeTransparent(Picture& picture) {
    SetTransparent(picture.surface);
    picture.transparent = true;
    picture.key = GetPixel(picture.surface, 0, SurfaceHeight(picture.surface) - 1);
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

struct FramesTest : ::testing::Test {
    std::mt19937 random{20261215};
    Surface* frame = nullptr;
    Surface* back = nullptr;
    std::vector<Picture> backgrounds, tiles;
    Picture backBackground = {nullptr, false, 0};
    Image modelFrame, modelBack;

    void SetUp() override {
        frame = MakeSurface(FrameWidth, FrameHeight);
        back = MakeSurface(BackWidth, BackHeight);
        // The second background is larger than the frame: drawn at its corner it still covers it.
        for (int i = 0; i < 2; i++)
            backgrounds.push_back(
                {Blotched(random, FrameWidth + 4 * i, FrameHeight + 4 * i), false, 0});
        backBackground.surface = Blotched(random, BackWidth, BackHeight);
        const int sizes[][2] = {{10, 10}, {10, 10}, {7, 13}, {30, 30}, {1, 1}, {70, 5}};
        for (int i = 0; i < 6; i++) {
            Picture tile = {Blotched(random, sizes[i][0], sizes[i][1]), false, 0};
            if (i % 2 == 1)
                MakeTransparent(tile);
            tiles.push_back(tile);
        }
        modelFrame = Read(frame);
        modelBack = Read(back);
    }
    void TearDown() override {
        for (Picture& picture : backgrounds)
            ReleaseSurface(picture.surface);
        for (Picture& picture : tiles)
            ReleaseSurface(picture.surface);
        ReleaseSurface(backBackground.surface);
        ReleaseSurface(frame);
        ReleaseSurface(back);
    }

    ModelPicture Model(const Picture& picture) {
        return {Read(picture.surface), picture.transparent, picture.key};
    }

    void DrawBoth(Surface* target, Image& model, int x, int y, const Picture& picture) {
        Draw(target, x, y, picture.surface);
        ModelDraw(model, x, y, Model(picture));
    }

    void ExpectSame(const char* what, int frameNumber) {
        ASSERT_EQ(Read(frame).pixels, modelFrame.pixels) << what << " in frame " << frameNumber;
        ASSERT_EQ(Read(back).pixels, modelBack.pixels) << what << " in frame " << frameNumber;
    }
};

struct Placed {
    int tile, x, y;
};

// Each frame draws a background whole and tiles over it, mostly the last frame's tiles with a
// few moved, added or taken away, then draws itself onto the back buffer, which is sometimes
// drawn whole first, and sometimes read only after the next frame has begun. In between,
// pictures change, the back buffer is written, the frame is written in many places or with text,
// and pixels are read halfway.
TEST_F(FramesTest, EveryFrameReadsAsIfDrawnAtOnce) {
    std::vector<Placed> placed;
    for (int n = 0; n < 12; n++)
        placed.push_back(
            {int(random() % tiles.size()), int(random() % 70) - 5, int(random() % 50) - 5});
    for (int frameNumber = 0; frameNumber < 600; frameNumber++) {
        SCOPED_TRACE("frame " + std::to_string(frameNumber));
        int event = random() % 20;
        if (event == 0 && !placed.empty())
            placed.erase(placed.begin() + random() % placed.size());
        if (event == 1 || placed.size() < 3)
            placed.insert(
                placed.begin() + random() % (placed.size() + 1),
                {int(random() % tiles.size()), int(random() % 70) - 5, int(random() % 50) - 5});
        if (event == 2) // a piece falls: one tile one row of cells further down
            placed[random() % placed.size()].y += 10;
        if (event == 3) // a row cleared: every tile moves
            for (Placed& p : placed)
                p.y += 10;
        if (event == 4) // a picture changes in one pixel, or in many places
            SetPixel(tiles[random() % tiles.size()].surface, 0, 0, 0x0000FF * (random() % 2));
        if (event == 5) {
            Surface* tile = tiles[random() % tiles.size()].surface;
            for (int k = 0; k < 40; k++)
                SetPixel(tile, random() % SurfaceWidth(tile), random() % SurfaceHeight(tile),
                         0x00FF00 * (random() % 2));
        }
        if (event == 6) // something else drawn over where the frame lies on the back buffer
            DrawBoth(back, modelBack, FrameLeft + random() % 40, FrameTop + random() % 20,
                     tiles[random() % tiles.size()]);
        if (event == 7) // the background itself changes
            SetPixel(backgrounds[0].surface, random() % FrameWidth, random() % FrameHeight,
                     0xABCDEF);
        if (event == 8 && !placed.empty()) // the same tile twice in the same place
            placed.push_back(placed[random() % placed.size()]);
        if (event == 9 && placed.size() > 1) // the last tile moves over the first
            placed.back() = {placed.back().tile, placed[0].x + 2, placed[0].y + 3};
        if (event == 15 && placed.size() > 1) // the first and the last draws change order
            std::swap(placed[0], placed[placed.size() - 1]);

        const Picture& background = backgrounds[random() % 8 == 0 ? 1 : 0];
        DrawBoth(frame, modelFrame, 0, 0, background);
        size_t readAt = random() % 4 == 0 ? random() % placed.size() : placed.size();
        for (size_t n = 0; n < placed.size(); n++) {
            const Placed& p = placed[n];
            DrawBoth(frame, modelFrame, p.x, p.y, tiles[p.tile]);
            if (n == readAt)
                ExpectSame("a read halfway", frameNumber);
            if (HasFatalFailure())
                return;
            if (event == 11 && n == 0) { // a tile drawn changes before the frame is read
                SetPixel(tiles[p.tile].surface, 1 % SurfaceWidth(tiles[p.tile].surface), 0,
                         0x777777);
            }
            if (event == 12 && n == 0) // its transparent colour changes
                MakeTransparent(tiles[p.tile]);
        }
        if (event == 13) {
            ExpectSame("before text", frameNumber);
            if (HasFatalFailure())
                return;
            WriteText(frame, 3, 3, "42");
            modelFrame = Read(frame); // the text itself is checked elsewhere
        }
        if (event == 14) { // more changes than a surface remembers, before it is drawn again
            for (int k = 0; k < 40; k++) {
                int x = random() % FrameWidth, y = random() % FrameHeight;
                SetPixel(frame, x, y, 0x00FFFF);
                modelFrame.pixels[y * FrameWidth + x] = 0x00FFFF;
            }
        }
        if (random() % 4 == 0)
            DrawBoth(back, modelBack, 0, 0, backBackground);
        DrawBoth(back, modelBack, FrameLeft, FrameTop, {frame, false, 0});
        if (random() % 3 == 0)
            continue;
        ExpectSame("the frame on the back buffer", frameNumber);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
