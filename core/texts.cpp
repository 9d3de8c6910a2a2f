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
    "\n"
    "Files, in the folder the game runs in:\n"
    "  images/          the pictures\n"
    "  tetscores.res    the falling-block game's table of scores\n"
    "  linscores.res    the colour-lines game's\n"
    "  brixolorscores.res  the combined game's\n"
    "  recordings/      the games of the tables' entries, and a game a close left in\n"
    "                   progress, which R at the menu resumes\n"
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
