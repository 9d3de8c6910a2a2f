// The sound: which effects the games' own steps ask for, the rules that keep them unheard (off,
// paused, unseen, held), the volume and mute keys with their notice, the settings file's sound
// lines, and the synthesised effects themselves.
#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"
#include "tests/harness.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Taking the effects also empties the record, so each call returns only what was asked for since
// the last one, in order. The gain is dropped here; tests that need it call TakeEffectsHeard
// themselves.
std::vector<Effect> Heard() {
    std::vector<Effect> effects;
    for (const EffectHeard& heard : TakeEffectsHeard())
        effects.push_back(heard.Played);
    return effects;
}

bool WasHeard(const std::vector<Effect>& heard, Effect effect) {
    return std::find(heard.begin(), heard.end(), effect) != heard.end();
}

// Right and Bottom are exclusive, and pixels go row by row, so two results for the same area can
// be compared as whole vectors.
std::vector<uint32_t> PixelsIn(const Rect& area) {
    std::vector<uint32_t> pixels;
    for (int y = area.Top; y < area.Bottom; y++)
        for (int x = area.Left; x < area.Right; x++)
            pixels.push_back(GetPixel(BackBuffer, x, y));
    return pixels;
}

const Rect WholeScreen = {0, 0, WindowWidth, WindowHeight};

class SoundTest : public GameWindowTest {
  protected:
    // The base set-up runs first, then the hold is lifted and the record emptied, so that no
    // effect from starting the window is counted against a test.
    void SetUp() override {
        GameWindowTest::SetUp();
        SetEffectsHeld(false);
        TakeEffectsHeard();
    }

    // Cells are numbered from 1, and the loops run to MaxBoardSize so that one helper serves the
    // boards of both ball games.
    static void ClearBoard() {
        for (int x = 1; x <= MaxBoardSize; x++)
            for (int y = 1; y <= MaxBoardSize; y++)
                BoardCell(x, y) = 0;
    }
    // Aims at the middle of a cell numbered from 1: for x = 1 the click lands half a cell right of
    // the board's left edge.
    static void ClickCell(int left, int top, int x, int y) {
        ClickAt(left + (x - 1) * CellPixels + CellPixels / 2,
                top + (y - 1) * CellPixels + CellPixels / 2);
    }
    // Blocks in the middle four columns from row 3 down: the next piece finds no room.
    static void FillUnderTheTop() {
        // Rows 1 and 2 stay free, and the columns on either side stay empty, so these blocks
        // complete no row that could be cleared to make room.
        for (int x = PieceStartX; x < PieceStartX + 4; x++)
            for (int y = 3; y <= WellRows; y++)
                Blocks.Well[x][y] = 1;
    }
};

TEST_F(SoundTest, ThePiecesMovesTurnsAndLandingsAreHeard) {
    ClickOn(BlocksButton);
    EXPECT_TRUE(Heard().empty()) << "a falling-block game starts in silence";
    PressKey(KeyLeft);
    PressKey(KeyDown);
    EXPECT_EQ(Heard(), (std::vector<Effect>{Effect::Move, Effect::Move}));
    // As many presses as the well has columns must run the piece into the wall before the last
    // one, so fewer moves than presses may be heard.
    for (int i = 0; i < WellColumns; i++)
        PressKey(KeyLeft);
    std::vector<Effect> heard = Heard();
    EXPECT_LT(heard.size(), size_t(WellColumns)) << "a move against the wall is silent";
    PressKey(KeySpace);
    EXPECT_EQ(Heard(), (std::vector<Effect>{Effect::SoftLanding, Effect::HardLanding}))
        << "the hard landing cuts the soft one on the same voice";
    EXPECT_EQ(EffectVoice(Effect::SoftLanding), EffectVoice(Effect::HardLanding));
    // Twice the time a fall through the whole well takes, so the new piece lands by itself
    // wherever it started.
    WaitMs(DropInterval() * WellRows * 2);
    EXPECT_TRUE(WasHeard(Heard(), Effect::SoftLanding)) << "a piece left to fall lands softly";
}

// A bar of four along the top row turns upright in an open well, and not when rows 2 to 4 are full.
TEST_F(SoundTest, TheTurnIsHeardOnlyWhenThePieceTurns) {
    ClickOn(BlocksButton);
    // With 0 the loop below runs from 2 to 1 and fills nothing; with 3 it fills rows 2 to 4. The
    // rows are written straight into the well and stay there, because no piece lands in between.
    for (int fullRows : {0, 3}) {
        for (int y = 2; y <= 1 + fullRows; y++)
            for (int x = 1; x <= WellColumns; x++)
                Blocks.Well[x][y] = 1;
        // The piece in play is swapped for a lying bar: columns 1 to 4 of its first row. Its box
        // is worked out again before it is placed, since the old box described the old piece.
        ClearMatrix(Blocks.Piece);
        for (int a = 1; a <= PieceSide; a++)
            Blocks.Piece.Cells[a][1] = 5;
        Blocks.PieceBox = PieceBoxOf(Blocks.Piece);
        PlacePieceAtTop();
        TakeEffectsHeard();
        PressKey(KeyUp);
        // This cell is filled while the bar lies and empty once it stands, so the turn is read
        // from the piece itself and not from the sound under test.
        bool turned = Blocks.Piece.Cells[2][1] == 0;
        EXPECT_EQ(turned, fullRows == 0);
        EXPECT_EQ(Heard(), turned ? std::vector<Effect>{Effect::Turn} : std::vector<Effect>{})
            << fullRows;
    }
}

TEST_F(SoundTest, RowsClearedRiseWithTheirNumber) {
    // Five rows are more than the effects distinguish, so that case pins the upper limit: it
    // sounds like four.
    const struct {
        int fullRows;
        Effect expected;
    } cases[] = {{1, Effect::OneRow},
                 {2, Effect::TwoRows},
                 {3, Effect::ThreeRows},
                 {4, Effect::FourRows},
                 {5, Effect::FourRows}};
    for (const auto& c : cases) {
        ClickOn(BlocksButton);
        // Fills the lowest rows completely: for four rows, from WellRows - 3 to WellRows. They are
        // counted only when a piece lands, which the drop below brings about.
        for (int y = WellRows - c.fullRows + 1; y <= WellRows; y++)
            for (int x = 1; x <= WellColumns; x++)
                Blocks.Well[x][y] = 2;
        TakeEffectsHeard();
        PressKey(KeySpace);
        // The landing is heard as well, so the test looks for the row effect among the others
        // instead of comparing the whole list.
        EXPECT_TRUE(WasHeard(Heard(), c.expected)) << c.fullRows << " rows";
        ReturnToMenu();
    }
    int one = 0, four = 0;
    EffectSamples(Effect::OneRow, &one);
    EffectSamples(Effect::FourRows, &four);
    EXPECT_GT(four, one) << "four rows ring on longer than one";
}

TEST_F(SoundTest, TheBallsSelectionBlockedWayArrivalAndVanishingLineAreHeard) {
    ClickOn(LinesButton);
    EXPECT_EQ(Heard(), std::vector<Effect>{Effect::NewBalls});
    ClearBoard();
    // These two balls occupy the cells beside and above the corner (1, 9), which leaves it empty
    // but out of reach.
    BoardCell(2, 9) = 3;
    BoardCell(1, 8) = 3;
    // Four balls of colour 1 in the top row wait for a fifth at (5, 1), which the ball from (9, 9)
    // supplies.
    for (int x = 1; x <= 4; x++)
        BoardCell(x, 1) = 1;
    BoardCell(9, 9) = 1;
    ClickCell(LinesBoardLeft, LinesBoardTop, 9, 9);
    ClickCell(LinesBoardLeft, LinesBoardTop, 1, 9); // walled in
    EXPECT_EQ(Heard(), (std::vector<Effect>{Effect::BallSelected, Effect::BallBlocked}));
    // No second BallSelected is expected below: the ball stays selected after the blocked click,
    // so one click is enough to send it.
    ClickCell(LinesBoardLeft, LinesBoardTop, 5, 1);
    WaitMs(2000);
    EXPECT_EQ(Heard(), (std::vector<Effect>{Effect::BallArrived, Effect::LineVanished}))
        << "a move that made a line brings no balls";
    // A ball of colour 3 moved to the open middle makes no line, so this time new balls follow its
    // arrival.
    ClickCell(LinesBoardLeft, LinesBoardTop, 2, 9);
    ClickCell(LinesBoardLeft, LinesBoardTop, 5, 5);
    WaitMs(2000);
    EXPECT_EQ(Heard(),
              (std::vector<Effect>{Effect::BallSelected, Effect::BallArrived, Effect::NewBalls}));
}

TEST_F(SoundTest, TheCombinedGamesLineMakesAPieceAndItsCountdownTicksItsLastSecond) {
    ClickOn(CombinedButton);
    TakeEffectsHeard();
    // The two waits end 50 ms before and 50 ms after the 4000 ms mark, so the tick must fall
    // between them, and exactly once.
    WaitMs(4000 - 50);
    EXPECT_FALSE(WasHeard(Heard(), Effect::LastSecond));
    WaitMs(100);
    EXPECT_EQ(Heard(), std::vector<Effect>{Effect::LastSecond}) << "when 0.90 shows";
    ClearBoard();
    // A line of four is enough here: three balls stand in the top row and the click on (4, 1)
    // brings the fourth.
    for (int x = 1; x <= 3; x++)
        BoardCell(x, 1) = 1;
    BoardCell(8, 8) = 1;
    ClickCell(CombinedBoardLeft, CombinedBoardTop, 8, 8);
    ClickCell(CombinedBoardLeft, CombinedBoardTop, 4, 1);
    WaitMs(1000);
    std::vector<Effect> heard = Heard();
    EXPECT_TRUE(WasHeard(heard, Effect::LineVanished));
    EXPECT_TRUE(WasHeard(heard, Effect::BallPiece));
    EXPECT_TRUE(Combined.PieceFromBalls);
}

TEST_F(SoundTest, TheEndOfAGameSoundsARecordOnlyWhenTheScoreTakesAPlace) {
    const struct {
        int32_t score;
        Effect expected;
    } cases[] = {{0, Effect::GameOver}, {1000000, Effect::NewRecord}};
    for (const auto& c : cases) {
        ClickOn(BlocksButton);
        Game.Score = c.score;
        // The dropped piece lands on the blocks near the top and leaves no room for the next, so a
        // single key ends the game with the score set above.
        FillUnderTheTop();
        TakeEffectsHeard();
        PressKey(KeySpace);
        ASSERT_FALSE(Game.Running);
        std::vector<Effect> heard = Heard();
        // The landing comes first, so only the last effect tells how the game ended; the check
        // after it makes sure the other ending was not heard too.
        EXPECT_EQ(heard.back(), c.expected) << c.score;
        EXPECT_FALSE(
            WasHeard(heard, c.expected == Effect::GameOver ? Effect::NewRecord : Effect::GameOver));
        // The next case clicks a menu button, so this game's ending has to finish first: Enter is
        // released after the quiet time of the name field, then the score table's time runs out.
        WaitMs(NameFieldQuietMs);
        HandleKeyRelease(KeyEnter);
        WaitMs(TableShowMs);
    }
}

TEST_F(SoundTest, PauseAndResumeAreHeardAndNothingElseWhilePaused) {
    ClickOn(BlocksButton);
    PressKey(KeyP);
    PressKey(KeyLeft);
    // Long enough for a running game to drop its piece; the list must still hold the pause alone.
    WaitMs(5000);
    EXPECT_EQ(Heard(), std::vector<Effect>{Effect::Pause});
    PressKey(KeyP);
    PressKey(KeyLeft);
    EXPECT_EQ(Heard(), (std::vector<Effect>{Effect::Resume, Effect::Move}));
}

TEST_F(SoundTest, NothingIsHeardFromTheBackgroundOrWhileHeld) {
    ClickOn(LinesButton);
    ClearBoard();
    BoardCell(9, 9) = 1;
    ClickCell(LinesBoardLeft, LinesBoardTop, 9, 9);
    ClickCell(LinesBoardLeft, LinesBoardTop, 1, 1);
    // Drops the sound of selecting the ball, so that only what happens after the focus is lost is
    // examined, while the ball is still on its way.
    TakeEffectsHeard();
    HandleFocusLost();
    WaitMs(2000);
    EXPECT_TRUE(Heard().empty()) << "the ball arrived and balls came, unheard";

    ReturnToMenu();
    ClickOn(BlocksButton); // the window has the focus again
    TakeEffectsHeard();
    HandleFocusLost();
    EXPECT_TRUE(Game.Paused);
    EXPECT_TRUE(Heard().empty()) << "the pause that the lost focus made is silent";
    PressKey(KeyP);
    EXPECT_EQ(Heard(), std::vector<Effect>{Effect::Resume});

    // Effects asked for during the hold are discarded, not saved up: after it is lifted, only the
    // new move is heard.
    SetEffectsHeld(true);
    PressKey(KeyLeft);
    PressKey(KeySpace);
    EXPECT_TRUE(Heard().empty());
    SetEffectsHeld(false);
    PressKey(KeyLeft);
    EXPECT_EQ(Heard(), std::vector<Effect>{Effect::Move});
}

TEST_F(SoundTest, MTurnsTheSoundOffAndOnAndTheVolumeKeysStepTheGain) {
    ClickOn(BlocksButton);
    PressKey(KeyLeft);
    std::vector<EffectHeard> heard = TakeEffectsHeard();
    ASSERT_EQ(heard.size(), 1u);
    // The gain at the default volume is the baseline for the checks below, both downwards and
    // upwards.
    const int defaultGain = heard[0].Gain;

    PressKey(KeyM);
    EXPECT_FALSE(Sound.On);
    PressKey(KeyRight);
    PressKey(KeySpace);
    EXPECT_TRUE(TakeEffectsHeard().empty()) << "silence after M";
    // The second argument marks a repeat from a key held down. M ignores repeats, or holding it
    // would switch the sound on and off.
    HandleKeyDown(KeyM, true);
    EXPECT_FALSE(Sound.On) << "a held M does not flicker";
    PressKey(KeyM);
    EXPECT_TRUE(Sound.On);
    TakeEffectsHeard();
    // Taken after the drop above has brought a new piece into play, so that the later comparison
    // concerns the same piece.
    const int32_t pieceX = Blocks.PieceX;

    int lastGain = defaultGain;
    // One press for each step below the default. With a default of 3 the gain falls twice, at
    // volumes 2 and 1.
    for (int step = DefaultVolume - 1; step >= 1; step--) {
        PressKey(KeyMinus);
        heard = TakeEffectsHeard();
        ASSERT_EQ(heard.size(), 1u) << "the new volume is heard";
        EXPECT_LT(heard[0].Gain, lastGain);
        lastGain = heard[0].Gain;
    }
    PressKey(KeyMinus);
    EXPECT_EQ(Sound.Volume, 1) << "minus stops at the quietest step";
    PressKey(KeyM);
    PressKey(KeyPlus);
    EXPECT_TRUE(Sound.On) << "plus turns the sound on";
    // Repeats count for plus, unlike M, and there are more of them than steps left, so the volume
    // must stop at the top.
    for (int i = 0; i < VolumeSteps; i++)
        HandleKeyDown(KeyPlus, true);
    EXPECT_EQ(Sound.Volume, VolumeSteps);
    EXPECT_EQ(Blocks.PieceX, pieceX) << "the sound keys steer nothing";
    TakeEffectsHeard();
    PressKey(KeyLeft);
    heard = TakeEffectsHeard();
    ASSERT_EQ(heard.size(), 1u);
    // The loudest step plays at the full gain, without reduction.
    EXPECT_EQ(heard[0].Gain, FullGain);
    EXPECT_GT(FullGain, defaultGain);
}

TEST_F(SoundTest, TheNoticeShowsAndGivesBackExactlyWhatItCoveredOnEveryScreen) {
    // The null entry stands for the menu, where no button is clicked and no return is needed.
    const ClickArea* starts[] = {nullptr, &BlocksButton, &LinesButton, &CombinedButton};
    for (const ClickArea* start : starts) {
        if (start != nullptr)
            ClickOn(*start);
        PressKey(KeyP); // a paused game stands still; at the menu P does nothing
        // The picture must not change by itself between this copy and the last comparison;
        // otherwise a difference could not be blamed on the notice.
        const std::vector<uint32_t> before = PixelsIn(WholeScreen);
        PressKey(KeyM);
        EXPECT_NE(PixelsIn(WholeScreen), before) << "the notice shows";
        WaitMs(SoundNoticeMs - 1);
        // Pressed 1 ms before the first notice would end, so the time starts again. The second
        // must also give back the screen beneath, not the first notice it replaced.
        PressKey(KeyMinus); // a second notice in place of the first
        WaitMs(SoundNoticeMs - 1);
        EXPECT_NE(PixelsIn(WholeScreen), before);
        // The second notice has now lasted exactly SoundNoticeMs and must be gone.
        WaitMs(1);
        EXPECT_EQ(PixelsIn(WholeScreen), before) << "mode " << Game.Mode;
        EXPECT_EQ(SoundNoticeEndsAt(), 0u);
        if (start != nullptr)
            ReturnToMenu();
    }
}

TEST_F(SoundTest, ANoticeLeftOnAScreenThatIsGoneGivesNothingBack) {
    PressKey(KeyM);
    ClickOn(BlocksButton);
    // Pausing keeps the piece from falling during the wait, so any change in the picture would
    // come from the menu's notice ending.
    PressKey(KeyP);
    const std::vector<uint32_t> game = PixelsIn(WholeScreen);
    WaitMs(SoundNoticeMs);
    EXPECT_EQ(PixelsIn(WholeScreen), game) << "no piece of the menu comes back over the game";
}

TEST_F(SoundTest, InTheNameFieldMAndMinusAreTyped) {
    ClickOn(BlocksButton);
    Game.Score = 1000000;
    FillUnderTheTop();
    PressKey(KeySpace);
    ASSERT_TRUE(NameFieldFocused());
    WaitMs(NameFieldQuietMs);
    // Both keys go to the text field while it has the focus, so neither the sound settings nor the
    // notice may react.
    HandleKeyDown(KeyM, false);
    HandleKeyDown(KeyMinus, false);
    EXPECT_TRUE(Sound.On);
    EXPECT_EQ(Sound.Volume, DefaultVolume);
    EXPECT_EQ(SoundNoticeEndsAt(), 0u);
}

TEST(SoundSettings, TheSettingsTextGivesTheSoundOrItsDefaults) {
    // The values are matched exactly: capitals, a trailing space, a carriage return or a volume
    // outside 1 to 5 give the default, while line order and a missing last newline do not matter.
    // The last text is 26 bytes long, given explicitly because the string would otherwise end
    // before its zero byte; that byte spoils both lines, though each is well formed.
    const struct {
        std::string text;
        bool on;
        int volume;
    } cases[] = {
        {"", true, DefaultVolume},
        {"name=Ann\n", true, DefaultVolume},
        {"name=Ann\nsound=off\nsound-volume=1\n", false, 1},
        {"sound=on\nsound-volume=5", true, 5},
        {"sound-volume=2\nsound=off\n", false, 2},
        {"sound=OFF\nsound-volume=0\n", true, DefaultVolume},
        {"sound=off \nsound-volume=6\n", true, DefaultVolume},
        {"sound-volume=22\n", true, DefaultVolume},
        {"sound-volume=-1\n", true, DefaultVolume},
        {"sound-volume=4\r\n", true, DefaultVolume},
        {std::string("sound=off\nsound-volume=1\n\0", 26), true, DefaultVolume},
    };
    for (const auto& c : cases) {
        SoundSettings sound = SoundFromSettings(c.text);
        EXPECT_EQ(sound.On, c.on) << c.text;
        EXPECT_EQ(sound.Volume, c.volume) << c.text;
    }
}

TEST_F(SoundTest, TheSoundIsKeptBesideTheNameAndABadFileGivesTheDefaults) {
    WriteFileBytes("settings", "name=Zoe\n");
    // The file is read when the window starts, so a restart is needed for it to take effect.
    CloseWindowIfOpen();
    ASSERT_TRUE(StartWindow());
    PressKey(KeyM);
    // Plus turns the sound back on and raises the volume from 3 to 4; the next M turns it off
    // again but keeps the 4. Each change is saved with the name intact.
    PressKey(KeyPlus);
    PressKey(KeyM);
    EXPECT_EQ(ReadFileBytes("settings"), "name=Zoe\nsound=off\nsound-volume=4\n");
    CloseWindowIfOpen();
    ASSERT_TRUE(StartWindow());
    EXPECT_FALSE(Sound.On);
    EXPECT_EQ(Sound.Volume, 4);
    EXPECT_EQ(OfferedName(), "Zoe");
    PressKey(KeyPlus);
    EXPECT_EQ(ReadFileBytes("settings"), "name=Zoe\nsound=on\nsound-volume=5\n");
    // With the file deleted, a needless save would show itself by creating it again.
    std::remove("settings");
    PressKey(KeyPlus);
    EXPECT_FALSE(std::filesystem::exists("settings")) << "plus at the loudest step changes nothing";

    // Longer than any settings file: not read at all.
    WriteFileBytes("settings",
                   "sound=off\nsound-volume=1\n" + std::string(SettingsFileMaxBytes, '#'));
    CloseWindowIfOpen();
    ASSERT_TRUE(StartWindow());
    // The file begins with valid lines for off and volume 1, so the defaults show that not even
    // its beginning was used.
    EXPECT_TRUE(Sound.On);
    EXPECT_EQ(Sound.Volume, DefaultVolume);
}

// Each effect is short, rises from silence and falls back to it (no click at either end), peaks
// well below full scale so that several can play at once, and the frequent ones are the quietest.
TEST(Effects, AreShortSoftAndStartAndEndInSilence) {
    // The largest distance from zero in either direction. Samples are widened to int first,
    // because the absolute value of -32768 does not fit in 16 bits.
    auto peakOf = [](Effect effect) {
        int count = 0;
        const int16_t* samples = EffectSamples(effect, &count);
        int peak = 0;
        for (int i = 0; i < count; i++)
            peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    };
    const int frequentPeak = std::max(peakOf(Effect::Move), peakOf(Effect::Turn));
    for (int e = 0; e < EffectCount; e++) {
        // The cast relies on the effects being numbered from 0 to EffectCount - 1 without gaps.
        Effect effect = Effect(e);
        int count = 0;
        const int16_t* samples = EffectSamples(effect, &count);
        ASSERT_GT(count, 0) << e;
        EXPECT_EQ(samples[0], 0) << e;
        EXPECT_EQ(samples[count - 1], 0) << e;
        // Whole milliseconds, rounded down: SoundRate samples make 1000.
        int ms = count * 1000 / SoundRate;
        EXPECT_GE(ms, 30) << e;
        EXPECT_LE(ms, 900) << e;
        int peak = peakOf(effect);
        // In numbers, the peak must lie above 1638 and below 16383 on a scale that ends at 32767.
        EXPECT_GT(peak, INT16_MAX / 20) << e;
        EXPECT_LT(peak, INT16_MAX / 2) << e;
        if (effect != Effect::Move && effect != Effect::Turn) {
            EXPECT_GT(peak, frequentPeak) << e;
        }
        // Compares the addresses, not the contents: a second request must return the same buffer.
        EXPECT_EQ(EffectSamples(effect, &count), samples) << "made once and kept";
        EXPECT_GE(EffectVoice(effect), 0);
        EXPECT_LT(EffectVoice(effect), SoundVoices);
    }
}

} // namespace
