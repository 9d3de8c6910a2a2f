// Every text the player reads, in one table, so that a translation has one place to look: the
// `pot` target takes every string written here into po/brixolor.pot, and a comment just above an
// entry that starts with "TRANSLATORS:" goes with it to the translators.
#include "core/core.h"

const Text VersionText = {"Brixolor 0.92b"};

const Text UsageText = {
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
    "and the name entered last, offered at the next prompt:\n"
    "  $XDG_CONFIG_HOME/brixolor/settings (or ~/.config/brixolor/settings)\n"
    "\n"
    "Options:\n"
    "  --help          print this text and end\n"
    "  --version       print the version and end\n"};

const Text UnknownOptionText = {"brixolor: unknown option %s (brixolor --help lists them)\n"};

const Text NameWithoutLogin = {"Player"};

const Text GameOverText = {"Game over: %d points"};

const Text NameNotKeptText = {"brixolor: the name entered could not be kept in %s: %s\n"};

const Text PausedText = {"Paused: press P to play on"};

const Text ScoresHeadingText = {"------- Hi Scores -------"};

// TRANSLATORS: the name prompt, in the well (200 pixels wide): short lines, the last just above
// the name field.
const Text PromptLineTexts[3] = {
    {"Congratulations!"},
    {"You have TOP20 score."},
    {"Enter your name:"},
};

const Text WindowIconText = {"brixolor: the window's icon: %s; the window goes without it\n"};

const Text NoFontText = {"Brixolor cannot start: no font could be opened."};

const Text StartStopsText = {"Brixolor cannot start: %s."};

const Text PictureGoneBadText = {"Brixolor: %s."};

// TRANSLATORS: %s is a list of files, one a line, each with why it could not be written.
const Text ScoreNotSavedText = {"Brixolor could not save the new high score to:\n%s\n\nIt stays in "
                                "the table, and the game tries again when it closes."};

const Text ScoresNotSavedText = {"Brixolor could not save the new high scores to:\n%s"};

const Text ScoresLockedText = {"the score folder is locked by another program"};

const Text PictureFineText = {"the picture %s is fine"};

const Text PictureMissingText = {"the picture %s is missing"};

const Text PictureNotFileText = {"the picture %s is not a regular file"};

const Text PictureWrongSizeText = {
    "the picture %s has the wrong size: %d x %d pixels where %d x %d are expected"};

const Text PictureTooLargeText = {
    "the picture %s has the wrong size: %d x %d pixels where at most %d x %d are expected"};

const Text PictureUnreadableText = {"the picture %s cannot be read"};
