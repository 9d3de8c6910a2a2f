// The 19 pictures and the 10 surfaces made from them, and the copy of the back buffer to the
// window. The four screen pictures (the menu and the three game backgrounds) are the large ones,
// and each is drawn whole only as its screen begins: none of them is kept, each is read from its
// file again when its screen begins.
#include "core/core.h"

#include <cstdio>
#include <string>

Surface* BlockImages[ColourCount + 1];
Surface* BallImages[ColourCount + 1];
Surface* CellImage;

Surface* BackBuffer;
Surface* WellBackSurface;
Surface* WellSurface;
Surface* PreviewBackSurface;
Surface* PreviewSurface;
Surface* CounterBackSurface;
Surface* CounterSurface;
Surface* CountdownBackSurface;
Surface* CountdownSurface;
Surface* BoardSurface;
uint64_t ScreenPicturesDrawn;

static const char* const BlockFiles[ColourCount + 1] = {
    nullptr,
    "./images/redblock.bmp",
    "./images/magentablock.bmp",
    "./images/blueblock.bmp",
    "./images/yellowblock.bmp",
    "./images/lightblueblock.bmp",
    "./images/brownblock.bmp",
    "./images/greenblock.bmp",
};

static const char* const BallFiles[ColourCount + 1] = {
    nullptr,
    "./images/redball1.bmp",
    "./images/magball1.bmp",
    "./images/blueball1.bmp",
    "./images/yellowball1.bmp",
    "./images/lightblueball1.bmp",
    "./images/brownball1.bmp",
    "./images/greenball1.bmp",
};

static const char* const ScreenFiles[] = {
    "./images/firstscreen.bmp",
    "./images/tetrisback.bmp",
    "./images/linesback.bmp",
    "./images/brixolorback.bmp",
};

// Tells why the start stops, on stderr and in a box, and returns false. The path is the full one:
// for the installed game ./ is a folder the player never chose.
static bool StartStops(const char* path, const PictureProblem& problem) {
    std::string message = "the picture " + PictureAndProblem(path, problem) + ".";
    std::fprintf(stderr, "brixolor: cannot start: %s\n", message.c_str());
    ShowErrorBox(("Brixolor cannot start: " + message).c_str());
    return false;
}

static bool Load(Surface*& picture, const char* path, int width, int height) {
    PictureProblem problem;
    picture = LoadPicture(path, width, height, &problem);
    return picture != nullptr || StartStops(path, problem);
}

static bool LoadScreen(Surface*& picture, ScreenPicture screen) {
    return Load(picture, ScreenFiles[static_cast<int>(screen)], ScreenPictureWidth,
                ScreenPictureHeight);
}

// A box's empty background cut from a screen picture; the countdown and preview boxes leave out
// the next-to-last row of the picture's box, which is one row taller than theirs.
static Surface* CutBox(const Surface* picture, int left, int top, int width, int height,
                       bool squeezed) {
    Surface* box = MakeSurface(width, height);
    int straight = squeezed ? height - 1 : height;
    DrawPart(box, 0, 0, picture, {left, top, left + width, top + straight});
    if (squeezed)
        DrawPart(box, 0, height - 1, picture, {left, top + height, left + width, top + height + 1});
    return box;
}

bool LoadMenuPictures() {
    for (int c = 1; c <= ColourCount; c++) {
        if (!Load(BlockImages[c], BlockFiles[c], BlockPictureSize, BlockPictureSize))
            return false;
    }
    BoardSurface = MakeSurface(0, 0);
    if (!Load(CellImage, "./images/cell7.bmp", CellPictureSize, CellPictureSize))
        return false;
    for (int c = 1; c <= ColourCount; c++) {
        if (!Load(BallImages[c], BallFiles[c], BallPictureSize, BallPictureSize))
            return false;
        SetTransparent(BallImages[c]);
    }
    BackBuffer = MakeSurface(WindowWidth, WindowHeight);
    // The well is drawn straight into its place in the back buffer, with no pixels of its own.
    WellSurface = MakeSurface(0, 0);
    SetSurfaceWithin(WellSurface, BackBuffer,
                     {WellLeft, WellTop, WellLeft + WellPixelWidth, WellTop + WellPixelHeight});
    const char* menu = ScreenFiles[static_cast<int>(ScreenPicture::Menu)];
    PictureProblem problem;
    if (!DrawPictureFile(BackBuffer, menu, &problem))
        return StartStops(menu, problem);
    ScreenPicturesDrawn++;
    return true;
}

// Each background is read here once, one at a time, so that a broken one stops the start rather
// than a game, and the boxes are cut from it.
bool LoadGameBackgrounds() {
    Surface* blocks = nullptr;
    if (!LoadScreen(blocks, ScreenPicture::Blocks))
        return false;
    WellBackSurface = CutBox(blocks, WellLeft, WellTop, WellPixelWidth, WellPixelHeight, false);
    CounterBackSurface =
        CutBox(blocks, CounterLeft, ScoreCounterTop, CounterBoxWidth, CounterBoxHeight, false);
    PreviewBackSurface = CutBox(blocks, NextPieceBoxLeft, NextPieceBoxTop, NextPieceBoxWidth,
                                NextPieceBoxHeight, true);
    ReleaseSurface(blocks);
    Surface* lines = nullptr;
    if (!LoadScreen(lines, ScreenPicture::Lines))
        return false;
    ReleaseSurface(lines);
    Surface* combined = nullptr;
    if (!LoadScreen(combined, ScreenPicture::Combined))
        return false;
    CountdownBackSurface = CutBox(combined, CountdownBoxLeft, CountdownBoxTop, CountdownBoxWidth,
                                  CountdownBoxHeight, true);
    ReleaseSurface(combined);
    CounterSurface = MakeSurface(CounterBoxWidth, CounterBoxHeight);
    CountdownSurface = MakeSurface(CountdownBoxWidth, CountdownBoxHeight);
    PreviewSurface = MakeSurface(NextPieceBoxWidth, NextPieceBoxHeight);
    return true;
}

bool DrawScreenPicture(ScreenPicture screen) {
    if (BackBuffer == nullptr)
        return false;
    const char* path = ScreenFiles[static_cast<int>(screen)];
    PictureProblem problem;
    if (DrawPictureFile(BackBuffer, path, &problem)) {
        ScreenPicturesDrawn++;
        return true;
    }
    std::string message = "the picture " + PictureAndProblem(path, problem) + ".";
    std::fprintf(stderr, "brixolor: %s\n", message.c_str());
    ShowErrorBox(("Brixolor: " + message).c_str());
    return false;
}

void ReleasePicturesAndSurfaces() {
    for (int c = 1; c <= ColourCount; c++) {
        ReleaseSurface(BlockImages[c]);
        ReleaseSurface(BallImages[c]);
    }
    Surface** all[] = {&CellImage,          &BackBuffer,         &WellBackSurface,
                       &WellSurface,        &PreviewBackSurface, &PreviewSurface,
                       &CounterBackSurface, &CounterSurface,     &CountdownBackSurface,
                       &CountdownSurface,   &BoardSurface};
    for (Surface** surface : all)
        ReleaseSurface(*surface);
}

void PresentBackBuffer() {
    if (BackBuffer == nullptr)
        return;
    PresentSurface(BackBuffer);
}
