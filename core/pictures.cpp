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

// The path in the message is the full one: for the installed game ./ is a folder the player
// never chose.
static bool Load(Surface*& picture, const char* path, int width, int height) {
    PictureProblem problem;
    picture = LoadPicture(path, width, height, &problem);
    if (picture != nullptr)
        return true;
    std::string message = "the picture " + FullPath(path) + " " + PictureProblemText(problem) + ".";
    std::fprintf(stderr, "brixolor: cannot start: %s\n", message.c_str());
    ShowErrorBox(("Brixolor cannot start: " + message).c_str());
    return false;
}

static bool LoadScreen(Surface*& picture, const char* path) {
    return Load(picture, path, ScreenPictureWidth, ScreenPictureHeight);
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
    if (!LoadScreen(MenuImage, "./images/firstscreen.bmp"))
        return false;
    BackBuffer = MakeSurface(WindowWidth, WindowHeight);
    // The well is drawn straight into its place in the back buffer, with no pixels of its own.
    WellSurface = MakeSurface(0, 0);
    SetSurfaceWithin(WellSurface, BackBuffer,
                     {WellLeft, WellTop, WellLeft + WellPixelWidth, WellTop + WellPixelHeight});
    ShowMenu();
    return true;
}

bool LoadGameBackgrounds() {
    if (!LoadScreen(BlocksBackImage, "./images/tetrisback.bmp") ||
        !LoadScreen(LinesBackImage, "./images/linesback.bmp") ||
        !LoadScreen(CombinedBackImage, "./images/brixolorback.bmp"))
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
