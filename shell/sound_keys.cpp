// The sound's keys, at the menu and in every game: M turns the sound off and on, minus and plus
// set its volume. Each says what it did in a short notice on a part of the screen that nothing
// else draws on, for SoundNoticeMs, and then gives back what the notice covered.
#include "shell/shell.h"

#include "scores/scores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

const int NoticePoints = 9;
const int NoticePadding = 8;
const int NoticeHeight = 20;
const int NoticeMostWidth = 600;

// Where the notice stands, centred on CentreX: on a strip of background below the panels, as
// wide as its text, or over a whole line of keys, which would show cut otherwise.
struct NoticePlace {
    int CentreX, Top;
    int Width; // 0: as wide as the text
};
static const NoticePlace MenuNoticePlace = {111, 451, 0}; // under the menu's small well
static const NoticePlace GameNoticePlaces[] = {
    {0, 0, 0},
    {405, 451, 0},   // the falling-block game: under the panels
    {101, 459, 0},   // the colour lines: under the side panel
    {335, 455, 584}, // the combined game: over the keys under the board
};

// What the notice covers, and what it shows: a notice that something has drawn over since (a
// new screen) is gone already and gives nothing back.
static Surface* underNotice;
static Surface* noticeShown;
static Rect noticeBox;
static uint64_t noticeEndsAt;

static bool NoticeStillShows() {
    for (int y = noticeBox.Top; y < noticeBox.Bottom; y++) {
        for (int x = noticeBox.Left; x < noticeBox.Right; x++) {
            if (GetPixel(BackBuffer, x, y) !=
                GetPixel(noticeShown, x - noticeBox.Left, y - noticeBox.Top))
                return false;
        }
    }
    return true;
}

uint64_t SoundNoticeEndsAt() {
    return noticeEndsAt;
}

void HideSoundNotice() {
    if (noticeEndsAt == 0)
        return;
    noticeEndsAt = 0;
    if (NoticeStillShows())
        DrawPart(BackBuffer, noticeBox.Left, noticeBox.Top, underNotice,
                 {0, 0, noticeBox.Right - noticeBox.Left, NoticeHeight});
}

void ReleaseSoundNotice() {
    noticeEndsAt = 0;
    ReleaseSurface(underNotice);
    ReleaseSurface(noticeShown);
}

static void ShowSoundNotice(const char* text) {
    HideSoundNotice();
    if (underNotice == nullptr) {
        underNotice = MakeSurface(NoticeMostWidth, NoticeHeight);
        noticeShown = MakeSurface(NoticeMostWidth, NoticeHeight);
    }
    const NoticePlace& place = Game.Running ? GameNoticePlaces[Game.Mode] : MenuNoticePlace;
    int textWidth = TextWidth(FontVerdana, NoticePoints, text, int(std::strlen(text)));
    int width =
        std::min(place.Width != 0 ? place.Width : textWidth + 2 * NoticePadding, NoticeMostWidth);
    noticeBox = {place.CentreX - width / 2, place.Top, place.CentreX - width / 2 + width,
                 place.Top + NoticeHeight};
    Rect part = {0, 0, width, NoticeHeight};
    DrawPart(underNotice, 0, 0, BackBuffer, noticeBox);
    FillRect(noticeShown, part, TablePanelColour);
    SetFont(noticeShown, FontVerdana, NoticePoints);
    SetTextColour(noticeShown, ColourWhite);
    WriteText(noticeShown, (width - textWidth) / 2,
              (NoticeHeight - TextLineHeight(FontVerdana, NoticePoints)) / 2, text);
    DrawPart(BackBuffer, noticeBox.Left, noticeBox.Top, noticeShown, part);
    noticeEndsAt = Now + SoundNoticeMs;
}

// The volume keys turn the sound on: a player who asks for it louder wants to hear it. An effect
// lets the player hear the new volume. A key held at the end of the steps changes nothing and
// writes no file.
bool SoundKey(int key, bool repeat) {
    const SoundSettings before = Sound;
    if (key == KeyM) {
        if (repeat)
            return true;
        Sound.On = !Sound.On;
    } else if (key == KeyMinus || key == KeyPlus) {
        Sound.On = true;
        Sound.Volume = std::clamp(Sound.Volume + (key == KeyPlus ? 1 : -1), 1, VolumeSteps);
    } else {
        return false;
    }
    if (Sound.On != before.On || Sound.Volume != before.Volume)
        RememberSound();
    if (!Sound.On) {
        SilenceEffects();
        ShowSoundNotice(SoundOffText);
        return true;
    }
    char text[64];
    std::snprintf(text, sizeof text, VolumeText, int(Sound.Volume), VolumeSteps);
    ShowSoundNotice(text);
    PlayEffect(Effect::BallSelected);
    return true;
}
