// The 19 pictures and the 10 surfaces made from them, and the copy of the back buffer to the
// window.
#include "core/core.h"

#include <cstdio>
#include <string>

Surface* BlockImages[ColourCount + 1];
Surface* BallImages[ColourCount + 1];
Surface* CellImage;
Surface* MenuImage;
Surface* BlocksBackImage;
Surface* LinesBackImage;
Surface* CombinedBackImage;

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

static bool picturesLoaded;

static bool Load(Surface*& picture, const char* path) {
    picture = LoadPicture(path);
    if (picture != nullptr)
        return true;
    std::fprintf(stderr, "brixolor: cannot load picture %s\n", path);
    std::string message = std::string("Brixolor cannot start: the picture ") + path +
                          " is missing or cannot be read.";
    ShowErrorBox(message.c_str());
    return false;
}

// Surfaces with their back surfaces cut from a background picture; the countdown and preview
// copies squeeze one row out of their source.
static Surface* MakeBackSurface(const Surface* background, int left, int top, int width, int height,
                                int sourceHeight) {
    Surface* surface = MakeSurface(width, height);
    CopyRect(surface, {0, 0, width, height}, background,
             {left, top, left + width, top + sourceHeight});
    return surface;
}

bool LoadMenuPictures() {
    for (int c = 1; c <= ColourCount; c++) {
        if (!Load(BlockImages[c], BlockFiles[c]))
            return false;
    }
    BoardSurface = MakeSurface(0, 0);
    if (!Load(CellImage, "./images/cell7.bmp"))
        return false;
    for (int c = 1; c <= ColourCount; c++) {
        if (!Load(BallImages[c], BallFiles[c]))
            return false;
        SetTransparent(BallImages[c]);
    }
    if (!Load(MenuImage, "./images/firstscreen.bmp"))
        return false;
    BackBuffer = MakeSurface(WindowWidth, WindowHeight);
    // The well is drawn straight into its place in the back buffer, with no pixels of its own.
    WellSurface = MakeSurface(0, 0);
    SetSurfaceWithin(WellSurface, BackBuffer,
                     {WellLeft, WellTop, WellLeft + WellPixelWidth, WellTop + WellPixelHeight});
    Draw(BackBuffer, 0, 0, MenuImage);
    return true;
}

bool LoadGameBackgrounds() {
    if (!Load(BlocksBackImage, "./images/tetrisback.bmp") ||
        !Load(LinesBackImage, "./images/linesback.bmp") ||
        !Load(CombinedBackImage, "./images/brixolorback.bmp"))
        return false;

    WellBackSurface = MakeBackSurface(BlocksBackImage, WellLeft, WellTop, WellPixelWidth,
                                      WellPixelHeight, WellPixelHeight);
    CounterBackSurface = MakeBackSurface(BlocksBackImage, CounterLeft, ScoreCounterTop,
                                         CounterBoxWidth, CounterBoxHeight, CounterBoxHeight);
    CounterSurface = MakeSurface(CounterBoxWidth, CounterBoxHeight);
    CountdownBackSurface =
        MakeBackSurface(CombinedBackImage, CountdownBoxLeft, CountdownBoxTop, CountdownBoxWidth,
                        CountdownBoxHeight, CountdownBoxHeight + 1);
    CountdownSurface = MakeSurface(CountdownBoxWidth, CountdownBoxHeight);
    PreviewBackSurface =
        MakeBackSurface(BlocksBackImage, NextPieceBoxLeft, NextPieceBoxTop, NextPieceBoxWidth,
                        NextPieceBoxHeight, NextPieceBoxHeight + 1);
    PreviewSurface = MakeSurface(NextPieceBoxWidth, NextPieceBoxHeight);
    picturesLoaded = true;
    return true;
}

bool PicturesLoaded() {
    return picturesLoaded;
}

void ReleasePicturesAndSurfaces() {
    for (int c = 1; c <= ColourCount; c++) {
        ReleaseSurface(BlockImages[c]);
        ReleaseSurface(BallImages[c]);
    }
    Surface** all[] = {&CellImage,
                       &MenuImage,
                       &BlocksBackImage,
                       &LinesBackImage,
                       &CombinedBackImage,
                       &BackBuffer,
                       &WellBackSurface,
                       &WellSurface,
                       &PreviewBackSurface,
                       &PreviewSurface,
                       &CounterBackSurface,
                       &CounterSurface,
                       &CountdownBackSurface,
                       &CountdownSurface,
                       &BoardSurface};
    for (Surface** surface : all)
        ReleaseSurface(*surface);
    picturesLoaded = false;
}

void PresentBackBuffer() {
    if (BackBuffer == nullptr)
        return;
    PresentSurface(BackBuffer);
}
