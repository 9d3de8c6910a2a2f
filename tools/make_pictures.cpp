// Draws the game's 19 pictures and the window's icon into the first folder given on the command
// line, and the icon at every size of the desktop's icon theme into the second. Given a third
// folder, it also writes there mock screens composed from the saved pictures the way the games
// compose them, to judge how the pictures look together.
// With --language LANG LOCALE-FOLDER FOLDER it draws only the pictures that carry words, the
// menu and the three game backgrounds, in that language from the catalogues of LOCALE-FOLDER,
// into FOLDER; a word wider than its room fails the run.
#include "tools/picture_icon.h"
#include "tools/picture_screens.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Each picture is drawn in memory as a canvas, turned into a surface and written as a BMP, while
// the icons go straight from pixel arrays to files. A failed write is reported where it happens
// and carried on in a result, so the remaining pictures of that group are still attempted. The
// mock screens read the saved files back instead of reusing the canvases, so SaveAll must have
// filled the images folder before WriteMocks runs. Saving and loading share the file-name tables,
// which are indexed by colour from 1, and main turns the results into the exit code.
static const char* const BlockFiles[ColourCount + 1] = {
    nullptr,           "redblock.bmp",       "magentablock.bmp", "blueblock.bmp",
    "yellowblock.bmp", "lightblueblock.bmp", "brownblock.bmp",   "greenblock.bmp",
};

// Must keep the colour order of BlockFiles, because one number picks from both: 5 gives
// lightblueblock.bmp and lightblueball1.bmp. Entry 0 is null, so loops over the colours start at
// 1; a null name must not reach the string building in Save or Load.
static const char* const BallFiles[ColourCount + 1] = {
    nullptr,           "redball1.bmp",       "magball1.bmp",   "blueball1.bmp",
    "yellowball1.bmp", "lightblueball1.bmp", "brownball1.bmp", "greenball1.bmp",
};

// The surface is only a temporary for writing and is released before the result is looked at, so
// success and failure both free it. A false result has already been reported; callers only need to
// combine it.
static bool Save(const Canvas& canvas, const std::string& folder, const char* name) {
    Surface* surface = SurfaceFromCanvas(canvas);
    std::string path = folder + "/" + name;
    bool saved = SaveBmp(surface, path.c_str());
    ReleaseSurface(surface);
    if (!saved)
        std::fprintf(stderr, "brixolor-pictures: cannot write %s\n", path.c_str());
    return saved;
}

static bool SaveAll(const std::string& folder) {
    // Made once and handed to every screen maker, so the screens are given the same small pictures
    // that are saved on their own.
    SmallPictures pictures = MakeSmallPictures();
    bool saved = true;
    for (int colour = 1; colour <= ColourCount; colour++) {
        // Save stands to the left of && so that it runs even when saved is already false. The
        // other way round, the first failure would skip every later file.
        saved = Save(pictures.Blocks[colour], folder, BlockFiles[colour]) && saved;
        saved = Save(pictures.Balls[colour], folder, BallFiles[colour]) && saved;
    }
    saved = Save(pictures.Cell, folder, "cell7.bmp") && saved;
    saved = Save(MakeMenuScreen(pictures), folder, "firstscreen.bmp") && saved;
    saved = Save(MakeBlocksScreen(pictures), folder, "tetrisback.bmp") && saved;
    saved = Save(MakeLinesScreen(pictures), folder, "linesback.bmp") && saved;
    saved = Save(MakeCombinedScreen(pictures), folder, "brixolorback.bmp") && saved;
    return saved;
}

// Writes a square PNG. The pixels must hold at least size * size entries, since libpng reads that
// many from the buffer.
static bool SavePng(const std::vector<uint32_t>& pixels, int size, const std::string& path) {
    std::vector<png_byte> rgba;
    rgba.reserve(pixels.size() * 4);
    for (uint32_t pixel : pixels) {
        // A pixel holds alpha in its top byte, then red, green and blue, while PNG_FORMAT_RGBA
        // wants the bytes as red, green, blue, alpha. So 0x80FF4020 becomes FF 40 20 80. The cast
        // keeps only the low eight bits, which is why the shifts need no mask.
        rgba.push_back(static_cast<png_byte>(pixel >> 16));
        rgba.push_back(static_cast<png_byte>(pixel >> 8));
        rgba.push_back(static_cast<png_byte>(pixel));
        rgba.push_back(static_cast<png_byte>(pixel >> 24));
    }
    // libpng's simplified interface expects the structure zeroed and its version set before use.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = size;
    image.height = size;
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that the rows follow one another without padding, as they
    // were pushed above. The call returns zero on failure.
    bool saved = png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!saved)
        std::fprintf(stderr, "brixolor-pictures: cannot write %s\n", path.c_str());
    return saved;
}

// The window's icon, a BMP the game reads as it reads its pictures, and the theme's icons, PNG
// files named by their size.
static bool SaveIcons(const std::string& images, const std::string& icons) {
    std::vector<uint32_t> windowIcon = MakeIconPixels(WindowIconSize);
    std::string path = images + "/icon.bmp";
    bool saved = SaveArgbBmp(windowIcon.data(), WindowIconSize, WindowIconSize, path.c_str());
    if (!saved)
        std::fprintf(stderr, "brixolor-pictures: cannot write %s\n", path.c_str());
    for (int size : IconSizes) {
        // A size of 48 would give brixolor-48.png. Each size gets its own call to MakeIconPixels;
        // nothing is scaled here.
        std::string name = icons + "/brixolor-" + std::to_string(size) + ".png";
        saved = SavePng(MakeIconPixels(size), size, name) && saved;
    }
    return saved;
}

// ---- Mock screens -------------------------------------------------------------------------

struct LoadedPictures {
    // Every pointer starts null so that ReleaseAll can run on a set that LoadAll filled only in
    // part. Entry 0 of both arrays stays null, as in the file-name tables.
    Surface* Blocks[ColourCount + 1] = {};
    Surface* Balls[ColourCount + 1] = {};
    Surface* Cell = nullptr;
    Surface* BlocksBack = nullptr;
    Surface* LinesBack = nullptr;
    Surface* CombinedBack = nullptr;
};

// A picture saved above, at the size the game loads it.
static Surface* Load(const std::string& folder, const char* name, int width, int height) {
    // The caller owns the returned surface. On failure the result is null, and only then is the
    // problem read for the message.
    std::string path = folder + "/" + name;
    PictureProblem problem;
    Surface* picture = LoadPicture(path.c_str(), width, height, &problem);
    if (picture == nullptr)
        std::fprintf(stderr, "brixolor-pictures: %s\n",
                     PictureAndProblem(path.c_str(), problem).c_str());
    return picture;
}

// Gives up at the first colour with a missing picture, but tries all four later pictures before
// judging them, so each one that fails is reported. Whatever the result, the caller must pass the
// set to ReleaseAll.
static bool LoadAll(const std::string& folder, LoadedPictures& loaded) {
    for (int colour = 1; colour <= ColourCount; colour++) {
        loaded.Blocks[colour] =
            Load(folder, BlockFiles[colour], BlockPictureSize, BlockPictureSize);
        loaded.Balls[colour] = Load(folder, BallFiles[colour], BallPictureSize, BallPictureSize);
        if (loaded.Blocks[colour] == nullptr || loaded.Balls[colour] == nullptr)
            return false;
        // Only the balls are made transparent, because they are drawn over a cell or straight onto
        // a background that has to show around them. The null check above must come first.
        SetTransparent(loaded.Balls[colour]);
    }
    loaded.Cell = Load(folder, "cell7.bmp", CellPictureSize, CellPictureSize);
    loaded.BlocksBack = Load(folder, "tetrisback.bmp", ScreenPictureWidth, ScreenPictureHeight);
    loaded.LinesBack = Load(folder, "linesback.bmp", ScreenPictureWidth, ScreenPictureHeight);
    loaded.CombinedBack = Load(folder, "brixolorback.bmp", ScreenPictureWidth, ScreenPictureHeight);
    return loaded.Cell != nullptr && loaded.BlocksBack != nullptr && loaded.LinesBack != nullptr &&
           loaded.CombinedBack != nullptr;
}

// The pointers are not reset, so a set may be released only once.
static void ReleaseAll(LoadedPictures& loaded) {
    for (int colour = 1; colour <= ColourCount; colour++) {
        ReleaseSurface(loaded.Blocks[colour]);
        ReleaseSurface(loaded.Balls[colour]);
    }
    Surface** others[] = {&loaded.Cell, &loaded.BlocksBack, &loaded.LinesBack,
                          &loaded.CombinedBack};
    for (Surface** picture : others)
        ReleaseSurface(*picture);
}

// The part is given as left, top, right and bottom, with the right and bottom edges left out,
// hence left + width and top + height. The caller releases the piece.
static Surface* Cut(const Surface* picture, int left, int top, int width, int height) {
    Surface* piece = MakeSurface(width, height);
    DrawPart(piece, 0, 0, picture, {left, top, left + width, top + height});
    return piece;
}

// A number written as the games write their counters, on a fresh copy of the counter box.
static void DrawCounter(Surface* screen, const LoadedPictures& loaded, int x, int y,
                        int32_t value) {
    // The box comes from the blocks background whichever screen is being drawn, and x and y only
    // say where it lands. Writing on a copy keeps the loaded background free of digits for the
    // next counter.
    Surface* counter = Cut(loaded.BlocksBack, BlocksCounterLeft, BlocksCounterTops[0], 74, 13);
    SetFont(counter, FontVerdanaBold, 9);
    WriteNumber(counter, 10, 0, value);
    Draw(screen, x, y, counter);
    ReleaseSurface(counter);
}

// Settled blocks in the lower rows of a well, by rows from the bottom.
static void DrawWellPile(Surface* screen, const LoadedPictures& loaded) {
    // Each string is one row of ten columns; a digit is a colour and '.' an empty place.
    static const char* const rows[] = {
        "3312667.45",
        "1.22.67445",
        "11..5..7.4",
        ".....5....",
    };
    for (int row = 0; row < 4; row++) {
        for (int column = 0; column < 10; column++) {
            char cell = rows[row][column];
            if (cell == '.')
                continue;
            // The strings run upwards while y runs downwards: row 0 lands on well row 19, row 3 on
            // well row 16. The '4' at column 8 of the first string draws Blocks[4], the yellow
            // block, eight blocks from the left edge.
            Draw(screen, WellLeft + column * BlockPixels, WellTop + (19 - row) * BlockPixels,
                 loaded.Blocks[cell - '0']);
        }
    }
    // A falling piece near the top.
    Draw(screen, WellLeft + 80, WellTop + 100, loaded.Blocks[2]);
    // The piece is two blocks above two, the lower pair one step to the right. Its offsets are
    // plain pixels in steps of 20 and do not follow BlockPixels.
    Draw(screen, WellLeft + 100, WellTop + 100, loaded.Blocks[2]);
    Draw(screen, WellLeft + 100, WellTop + 120, loaded.Blocks[2]);
    Draw(screen, WellLeft + 120, WellTop + 120, loaded.Blocks[2]);
}

// Balls on a board by rows, '.' an empty cell; one ball drawn lifted as when selected.
static void DrawBoardBalls(Surface* screen, const LoadedPictures& loaded, int left, int top,
                           int cells, const char* const* rows, int liftedColumn, int liftedRow) {
    // The caller must supply as many strings as cells, each at least that long; nothing here
    // checks it.
    for (int row = 0; row < cells; row++) {
        for (int column = 0; column < cells; column++) {
            int x = left + column * CellPixels, y = top + row * CellPixels;
            // Drawn before the test for '.', so that empty places still show their cell.
            Draw(screen, x, y, loaded.Cell);
            char cell = rows[row][column];
            if (cell == '.')
                continue;
            // The column and row count from 0. On the lines board 3, 3 picks the '6' in
            // "4..6.....", drawn three pixels higher. The cell above was drawn a row earlier, so
            // it cannot cover the lifted ball.
            int lift = column == liftedColumn && row == liftedRow ? -3 : 0;
            Draw(screen, x, y + lift, loaded.Balls[cell - '0']);
        }
    }
}

static void WriteMocks(const std::string& images, const std::string& folder) {
    LoadedPictures loaded;
    if (!LoadAll(images, loaded)) {
        // LoadAll may have stopped halfway, so the pictures it did load are released here.
        ReleaseAll(loaded);
        return;
    }

    // One surface serves all the mock screens. Drawing a whole background at 0, 0 wipes the
    // previous game, while the two score tables are drawn on top of the screen saved just before.
    Surface* screen = MakeSurface(WindowWidth, WindowHeight);
    Draw(screen, 0, 0, loaded.BlocksBack);
    DrawWellPile(screen, loaded);
    Draw(screen, PreviewLeft + 20, PreviewTop + 20, loaded.Blocks[5]);
    Draw(screen, PreviewLeft + 40, PreviewTop + 20, loaded.Blocks[5]);
    Draw(screen, PreviewLeft + 60, PreviewTop + 20, loaded.Blocks[5]);
    Draw(screen, PreviewLeft + 40, PreviewTop + 40, loaded.Blocks[5]);
    DrawCounter(screen, loaded, BlocksCounterLeft, BlocksCounterTops[0], 12340);
    DrawCounter(screen, loaded, BlocksCounterLeft, BlocksCounterTops[1], 3);
    DrawCounter(screen, loaded, BlocksCounterLeft, BlocksCounterTops[2], 27);
    SaveBmp(screen, (folder + "/mock_blocks.bmp").c_str());

    // The high-score table over the empty well, as the pause shows it.
    Surface* well = Cut(loaded.BlocksBack, WellLeft, WellTop, WellPixelWidth, WellPixelHeight);
    SetFont(well, FontVerdana, 10);
    SetTextColour(well, ColourWhite);
    WriteText(well, 15, 30, "-------Hi Scores------");
    // Lines are 15 pixels apart, from y 50 for the first to 335 for the twentieth, with scores
    // falling from 2000 to 100.
    for (int i = 1; i <= 20; i++) {
        WriteText(well, 10, 35 + 15 * i, "Player");
        WriteNumber(well, 140, 35 + 15 * i, 2100 - 100 * i);
    }
    Draw(screen, WellLeft, WellTop, well);
    ReleaseSurface(well);
    SaveBmp(screen, (folder + "/mock_blocks_scores.bmp").c_str());

    static const char* const linesBoard[9] = {
        "1....3...", "..2..3..7", ".....3...", "4..6.....", ".5..6..1.",
        "....76...", "2......5.", ".......5.", "3..4...5.",
    };
    Draw(screen, 0, 0, loaded.LinesBack);
    DrawBoardBalls(screen, loaded, LinesBoardLeft, LinesBoardTop, 9, linesBoard, 3, 3);
    // Picks colours 2, 4 and 6.
    for (int i = 0; i < 3; i++)
        Draw(screen, LinesNextLeft + LinesNextStep * i, LinesNextTop, loaded.Balls[2 + 2 * i]);
    DrawCounter(screen, loaded, LinesCounterLeft, LinesCounterTop, 148);
    SaveBmp(screen, (folder + "/mock_lines.bmp").c_str());

    // The colour-lines table: white over a black copy two pixels down and right.
    SetFont(screen, FontVerdanaBold, 10);
    // The whole black copy is drawn first and the white text over it; in the opposite order the
    // shadow would cover the letters. This table goes straight onto the screen, so the balls stay
    // visible behind it.
    for (int pass = 0; pass < 2; pass++) {
        int shift = pass == 0 ? 2 : 0;
        SetTextColour(screen, pass == 0 ? ColourBlack : ColourWhite);
        WriteText(screen, LinesBoardLeft + 115 + shift, LinesBoardTop + 30 + shift,
                  "-------Hi Scores------");
        for (int i = 1; i <= 20; i++) {
            int y = LinesBoardTop + 35 + 15 * i + shift;
            WriteText(screen, LinesBoardLeft + 110 + shift, y, "Player");
            WriteNumber(screen, LinesBoardLeft + 240 + shift, y, 210 - 10 * i);
        }
    }
    SaveBmp(screen, (folder + "/mock_lines_scores.bmp").c_str());

    static const char* const combinedBoard[8] = {
        "1...3...", "..2..3..", "....43..", "4..6....",
        ".5..6..1", "....76..", "2......5", ".7.....5",
    };
    Draw(screen, 0, 0, loaded.CombinedBack);
    DrawWellPile(screen, loaded);
    DrawBoardBalls(screen, loaded, CombinedBoardLeft, CombinedBoardTop, 8, combinedBoard, 2, 1);
    DrawCounter(screen, loaded, CombinedCounterLeft, CombinedCounterTop, 96);
    Surface* countdown = MakeSurface(74, 30);
    // The game's countdown box leaves out the next-to-last row of the background's, one row taller.
    DrawPart(countdown, 0, 0, loaded.CombinedBack,
             {CountdownLeft, CountdownTop, CountdownLeft + 74, CountdownTop + 29});
    // The first copy fills rows 0 to 28 from the background's rows 0 to 28. This one puts
    // background row 30 into row 29, so row 29 of the background is skipped and its last row still
    // closes the box.
    DrawPart(countdown, 0, 29, loaded.CombinedBack,
             {CountdownLeft, CountdownTop + 30, CountdownLeft + 74, CountdownTop + 31});
    SetFont(countdown, FontVerdanaBold, 18);
    // Each number is written twice, black two pixels down and right and then white, so the black
    // must come first.
    SetTextColour(countdown, ColourBlack);
    WriteText(countdown, 12, 2, "4");
    SetTextColour(countdown, ColourWhite);
    WriteText(countdown, 10, 0, "4");
    SetFont(countdown, FontVerdanaBold, 12);
    SetTextColour(countdown, ColourBlack);
    WriteText(countdown, 37, 2, "90");
    SetTextColour(countdown, ColourWhite);
    WriteText(countdown, 35, 0, "90");
    Draw(screen, CountdownLeft, CountdownTop, countdown);
    ReleaseSurface(countdown);
    SaveBmp(screen, (folder + "/mock_combined.bmp").c_str());
    ReleaseSurface(screen);
    ReleaseAll(loaded);
}

// The order must match the makers in SaveLanguage, which pairs the two lists by index.
static const char* const ScreenFiles[4] = {"firstscreen.bmp", "tetrisback.bmp", "linesback.bmp",
                                           "brixolorback.bmp"};

static int SaveLanguage(const char* language, const char* localeFolder, const std::string& folder) {
    // gettext reads LANGUAGE only in a locale other than C; C.UTF-8 is on every glibc system.
    setenv("LC_ALL", "C.UTF-8", 1);
    // Both variables must be set before StartLanguageIn. The final 1 replaces any value inherited
    // from the user's environment.
    setenv("LANGUAGE", language, 1);
    StartLanguageIn(localeFolder);
    // Stops before anything is drawn or written, so a language that did not take effect cannot
    // leave pictures in another one.
    if (PictureLanguage() != language) {
        std::fprintf(stderr, "brixolor-pictures: no catalogue for %s in %s\n", language,
                     localeFolder);
        return 1;
    }
    SmallPictures pictures = MakeSmallPictures();
    Canvas (*const makers[4])(const SmallPictures&) = {MakeMenuScreen, MakeBlocksScreen,
                                                       MakeLinesScreen, MakeCombinedScreen};
    bool saved = true;
    for (int i = 0; i < 4; i++)
        saved = Save(makers[i](pictures), folder, ScreenFiles[i]) && saved;
    CloseFonts();
    // Checked only after all four screens are drawn, so the count covers them all. The files are
    // already written by then; the exit code is what marks them as unfit.
    if (WordsTooWide() > 0) {
        std::fprintf(stderr, "brixolor-pictures: %d words of %s do not fit: reword them\n",
                     WordsTooWide(), language);
        return 1;
    }
    return saved ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--language")
        return SaveLanguage(argv[2], argv[3], argv[4]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: brixolor-pictures <images folder> <icons folder> "
                             "[mock screens folder]\n");
        return 2;
    }
    // The order matters: the icons are tried only if every picture was saved, and the count of
    // wide words is read after the screens have been drawn. Exit code 1 means failed work, 2 a
    // wrong command line.
    if (!SaveAll(argv[1]) || !SaveIcons(argv[1], argv[2]) || WordsTooWide() > 0)
        return 1;
    if (argc >= 4)
        WriteMocks(argv[1], argv[3]);
    // Comes after WriteMocks, which still writes text on its screens.
    CloseFonts();
    return 0;
}
