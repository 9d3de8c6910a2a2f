// The words the player reads that came with the command line, the remembered name and the end
// of a game, in one table, so that a translation has one place to look.
#include "core/core.h"

const char* const VersionText = "Brixolor 0.92b";

const char* const UsageText =
    "Usage: brixolor [--help | --version]\n"
    "\n"
    "Three games of blocks and balls in one window: falling blocks, colour lines and both at\n"
    "once. Start one from the menu with a click, or with Up, Down and Enter.\n"
    "\n"
    "Keys:\n"
    "  Falling blocks  Left, Right move the piece; Up turns it; Down moves it a row down;\n"
    "                  Space drops it\n"
    "  Colour lines    the arrows move the cursor; Space or Enter selects the ball under it,\n"
    "                  or sends the selected ball there\n"
    "  Combined        the board's keys, and the piece's while a piece of balls falls\n"
    "  Every game      P or Pause pauses and plays on; F11 fills the screen and back\n"
    "  Menu            F2 shows the tables, your statistics and the games to watch again\n"
    "\n"
    "Files, in the folder the game runs in:\n"
    "  images/          the pictures\n"
    "  tetscores.res    the falling-block game's table of scores\n"
    "  linscores.res    the colour-lines game's\n"
    "  brixolorscores.res  the combined game's\n"
    "  recordings/      the games of the tables' entries, and a game a close left in\n"
    "                   progress, which R at the menu resumes\n"
    "  statistics       the statistics of every game\n"
    "and the name entered last, offered at the next prompt:\n"
    "  $XDG_CONFIG_HOME/brixolor/settings (or ~/.config/brixolor/settings)\n"
    "\n"
    "Options:\n"
    "  --help          print this text and end\n"
    "  --version       print the version and end\n";

const char* const UnknownOptionText = "brixolor: unknown option %s (brixolor --help lists them)\n";

const char* const NameWithoutLogin = "Player";

const char* const GameOverText = "Game over: %d points";

const char* const NameNotKeptText = "brixolor: the name entered could not be kept in %s: %s\n";

const char* const RecordsTitleText = "Records";
const char* const RecordsTabTexts[3] = {"Blocks", "Lines", "Combined"};
const char* const StatisticsTitleText = "Statistics";
const char* const StatisticsColumnTexts[4] = {"Blocks", "Lines", "Combined", "All"};
const char* const StatisticsRowTexts[StatisticsRowCount] = {
    "Games played",  "Time played",       "Best score",          "Average score",
    "Rows cleared",  "Pieces placed",     "Lines removed",       "Balls removed",
    "Largest piece", "Balls into pieces", "Rows that took balls"};
const char* const RecordsKeysText = "Left, Right: table    Up, Down, Enter: watch a game";
const char* const BackText = "Back";

const char* const WatchingText = "Watching: %s, %d points   %s";
const char* const WatchPausedText = "Watching: %s, %d points   %s, paused";
const char* const WatchEndedText = "The end of %s's game: %d points. Esc: back";
const char* const WatchSpeedTexts[WatchSpeedCount] = {"x0.25", "x0.5", "x1", "x2", "x4", "x8"};
const char* const SlowerText = "-";
const char* const FasterText = "+";
const char* const PauseMarkText = "Pause";
const char* const PlayMarkText = "Play";
const char* const StepMarkText = "Step";
const char* const CannotWatchText = "%s's game cannot be watched: %s";
const char* const ResumeLineText = "R: resume your %s game, %d points";
const char* const KeptGameNames[4] = {"", "falling-block", "colour-lines", "combined"};

const char* const RecordingMissingText = "No recording of this game is kept.";
const char* const RecordingNotRegularText = "The recording of this game is not a plain file.";
const char* const RecordingTooLargeText = "The recording of this game is too large to play.";
const char* const RecordingUnreadableText = "The recording of this game cannot be read.";
const char* const RecordingOtherVersionText =
    "The recording of this game comes from another version of Brixolor.";
const char* const RecordingDamagedText = "The recording of this game is damaged.";
const char* const KeptGameRefusedText = "brixolor: the game kept in %s is not offered: %s\n";
