// The line under a watched game, which says whose game it is and how fast it plays, or that it
// has ended, and the marks a click works the watch by; drawn over the bottom of the game's screen,
// where its keys are told, since they do not reach a watched game.
#include "shell/shell.h"

#include <cstdio>
#include <cstring>

const uint32_t WatchBarColour = 0x0C1226;
const uint32_t WatchBarEdge = 0x3C4F7D;
const uint32_t WatchTextColour = 0xDAE3F4;
const uint32_t WatchGold = 0xECC35D;
const uint32_t MarkColour = 0x1C294A;
const int WatchPoints = 9;
const int WatchTextLeft = 10;

static void DrawMark(const ClickArea& area, const char* text) {
    Rect box = {area.Left, area.Top, area.Right + 1, area.Bottom + 1};
    FillRect(BackBuffer, box, WatchBarEdge);
    FillRect(BackBuffer, {box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1}, MarkColour);
    SetFont(BackBuffer, FontVerdanaBold, WatchPoints);
    SetTextColour(BackBuffer, WatchGold);
    int width = TextWidth(FontVerdanaBold, WatchPoints, text, int(std::strlen(text)));
    int height = TextLineHeight(FontVerdanaBold, WatchPoints);
    WriteText(BackBuffer, (box.Left + box.Right - width) / 2, (box.Top + box.Bottom - height) / 2,
              text);
}

void DrawWatchMarks() {
    if (!Watch.Active || Watch.MarksShown)
        return;
    Watch.MarksShown = true;
    FillRect(BackBuffer, {0, WatchMarksTop, WindowWidth, WindowHeight}, WatchBarColour);
    FillRect(BackBuffer, {0, WatchMarksTop, WindowWidth, WatchMarksTop + 1}, WatchBarEdge);
    char line[160];
    const char* speed = WatchSpeedTexts[Watch.Speed - SlowestSpeed];
    if (Watch.Ended)
        std::snprintf(line, sizeof line, WatchEndedText, Watch.Name.c_str(), int(Watch.Score));
    else
        std::snprintf(line, sizeof line, Watch.Paused ? WatchPausedText : WatchingText,
                      Watch.Name.c_str(), int(Watch.Score), speed);
    SetFont(BackBuffer, FontVerdana, WatchPoints);
    SetTextColour(BackBuffer, WatchTextColour);
    int textTop = (WatchMarksTop + WindowHeight - TextLineHeight(FontVerdana, WatchPoints)) / 2;
    WriteTextClipped(BackBuffer, WatchTextLeft, textTop, line, WatchSlowerMark.Left - 6);
    DrawMark(WatchBackMark, BackText);
    if (Watch.Ended)
        return;
    DrawMark(WatchSlowerMark, SlowerText);
    DrawMark(WatchPauseMark, Watch.Paused ? PlayMarkText : PauseMarkText);
    DrawMark(WatchStepMark, StepMarkText);
    DrawMark(WatchFasterMark, FasterText);
}
