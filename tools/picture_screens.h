// The menu and the three game backgrounds, each 640 x 480, built from the small pictures so
// that what the games later draw over them matches what is painted underneath.
#pragma once

#include "tools/picture_parts.h"

struct SmallPictures {
    Canvas Blocks[ColourCount + 1]; // index 0 unused
    Canvas Balls[ColourCount + 1];  // index 0 unused
    Canvas Cell;
    Canvas CounterBox;
};

SmallPictures MakeSmallPictures();

// The screens' words are in the language started (StartLanguageIn), English without one.
Canvas MakeMenuScreen(const SmallPictures& pictures);
Canvas MakeBlocksScreen(const SmallPictures& pictures);
Canvas MakeLinesScreen(const SmallPictures& pictures);
Canvas MakeCombinedScreen(const SmallPictures& pictures);
// How many words drawn so far were wider than their room (each told on stderr).
int WordsTooWide();

// Where the games write over the backgrounds.
const int PreviewLeft = 270, PreviewTop = 74, PreviewWidth = 114, PreviewHeight = 94;
const int BlocksCounterLeft = 270;
const int BlocksCounterTops[3] = {228, 299, 369};
const int LinesCounterLeft = 42, LinesCounterTop = 220;
const int LinesNextLeft = 37, LinesNextTop = 100, LinesNextRight = 162, LinesNextBottom = 145;
const int LinesNextStep = 40;
const int CombinedCounterLeft = 260, CombinedCounterTop = 46;
const int CountdownLeft = 376, CountdownTop = 30, CountdownWidth = 74, CountdownHeight = 31;
const int LinesBoardCells = 9;
const int CombinedBoardCells = 8;
