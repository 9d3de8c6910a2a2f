// Every text the player reads, in one table, so that a translation has one place to look: the
// `pot` target takes every string written here into po/brixolor.pot, and a comment just above an
// entry that starts with "TRANSLATORS:" goes with it to the translators. The how-to-play pages are
// here too, as plain data whose words the pages translate as they write them.
#include "core/core.h"

#include <iterator>

// Holds the program's words as constants: single texts first, then the how-to-play books, then the
// sound's messages. Texts with %s or %d are formats, so the number, type and order of their
// placeholders must agree with the arguments, in a translation too. Help is built in three layers,
// lines, pages that point at the lines and a book that points at the pages, so a layer is defined
// before the one that uses it. The rules told there restate in words what the games compute and
// have to change along with them.
const Text VersionText = {"Brixolor 0.92b"};

// The compiler joins these literals into one string, so a line without its \n runs into the next.
// Spaces alone keep the second column straight, and a continued line is indented to it.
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
    "  Every game      P or Pause pauses and plays on; F1 pauses and shows how to play;\n"
    "                  F11 fills the screen and back\n"
    "  At the menu     F1 shows how to play each game; F2 the tables, your statistics and\n"
    "                  the games to watch again\n"
    "  Sound           M turns it off and on; minus and plus set the volume (at the menu too)\n"
    "\n"
    "Files, in the folder the game runs in:\n"
    "  images/          the pictures\n"
    "  tetscores.res    the falling-block game's table of scores\n"
    "  linscores.res    the colour-lines game's\n"
    "  brixolorscores.res  the combined game's\n"
    "  recordings/      the games of the tables' entries, and a game a close left in\n"
    "                   progress, which R at the menu resumes\n"
    "  statistics       the statistics of every game\n"
    "and the name entered last, offered at the next prompt, with the sound's setting:\n"
    "  $XDG_CONFIG_HOME/brixolor/settings (or ~/.config/brixolor/settings)\n"
    "\n"
    "Options:\n"
    "  --help          print this text and end\n"
    "  --version       print the version and end\n"};

// Like the other texts that start with "brixolor:", this one carries its own newline.
const Text UnknownOptionText = {"brixolor: unknown option %s (brixolor --help lists them)\n"};

const Text NameWithoutLogin = {"Player"};

const Text GameOverText = {"Game over: %d points"};

// The place comes first, then the reason, as in the texts for unsaved statistics, high scores and
// sound settings. Both are %s, so swapped arguments would still compile.
const Text NameNotKeptText = {"brixolor: the name entered could not be kept in %s: %s\n"};

const Text RecordsTitleText = {"Records"};
// TRANSLATORS: the records screen's tabs and the statistics' columns: one short word each.
const Text RecordsTabTexts[3] = {"Blocks", "Lines", "Combined"};
const Text StatisticsTitleText = {"Statistics"};
// The first three stand in the order of RecordsTabTexts; the fourth column is for the games
// together.
const Text StatisticsColumnTexts[4] = {"Blocks", "Lines", "Combined", "All"};
// A label is found by its position, so the order has to match that of the figures. Eleven are
// given: a smaller StatisticsRowCount does not compile, and a larger one leaves the added rows
// without words.
const Text StatisticsRowTexts[StatisticsRowCount] = {
    "Games played",  "Time played",       "Best score",          "Average score",
    "Rows cleared",  "Pieces placed",     "Lines removed",       "Balls removed",
    "Largest piece", "Balls into pieces", "Rows that took balls"};
const Text RecordsKeysText = {"Left, Right: table    Up, Down, Enter: watch a game"};
const Text BackText = {"Back"};

// TRANSLATORS: under a watched game: the player's name, the score, then the speed (x0.25 to x8).
const Text WatchingText = {"Watching: %s, %d points   %s"};
// Takes the same name, score and speed as WatchingText, in the same order, so one set of arguments
// fits both.
const Text WatchPausedText = {"Watching: %s, %d points   %s, paused"};
const Text WatchEndedText = {"The end of %s's game: %d points. Esc: back"};
// TRANSLATORS: the speeds a game is watched at, and the marks that make it slower and faster.
const Text WatchSpeedTexts[WatchSpeedCount] = {"x0.25", "x0.5", "x1", "x2", "x4", "x8"};
const Text SlowerText = {"-"};
const Text FasterText = {"+"};
const Text PauseMarkText = {"Pause"};
const Text PlayMarkText = {"Play"};
const Text StepMarkText = {"Step"};
// The name, then the reason. The Recording texts below are whole sentences with their own full
// stop, while this one ends at its %s.
const Text CannotWatchText = {"%s's game cannot be watched: %s"};
// TRANSLATORS: on the menu, the game a close left unfinished: its name, then its score.
const Text ResumeLineText = {"R: resume your %s game, %d points"};
// TRANSLATORS: the game a close left unfinished, as the line above names it: "R: resume your
// falling-block game, 120 points".
const Text KeptGameNames[4] = {{}, {"falling-block"}, {"colour-lines"}, {"combined"}};

const Text RecordingMissingText = {"No recording of this game is kept."};
const Text RecordingNotRegularText = {"The recording of this game is not a plain file."};
const Text RecordingTooLargeText = {"The recording of this game is too large to play."};
const Text RecordingUnreadableText = {"The recording of this game cannot be read."};
const Text RecordingOtherVersionText = {
    "The recording of this game comes from another version of Brixolor."};
const Text RecordingDamagedText = {"The recording of this game is damaged."};
const Text KeptGameRefusedText = {"brixolor: the game kept in %s is not offered: %s\n"};
const Text GameNotKeptText = {"brixolor: the game in play could not be kept in %s\n"};
const Text StatisticsNotSavedText = {"brixolor: statistics not saved to %s: %s\n"};

// TRANSLATORS: under the balls of the menu, in a line at most 390 pixels wide: keep two or more
// spaces between the keys, F1's words first and F2's second (a click on them acts as the key).
const Text MenuKeysText = {"F1 How to play     F2 Records     M Sound"};

// TRANSLATORS: over a paused game's well, 184 pixels wide: short.
const Text PausedText = {"P: play on   F1: how to play"};

const Text ScoresHeadingText = {"------- Hi Scores -------"};

// TRANSLATORS: under the table after a game, 184 pixels wide: short. F2 watches the game that has
// just entered the table.
const Text WatchThisGameText = {"F2: watch this game"};

// TRANSLATORS: the name prompt, in the well (200 pixels wide): short lines, the last just above
// the name field.
const Text PromptLineTexts[3] = {
    {"Congratulations!"},
    {"You have TOP20 score."},
    {"Enter your name:"},
};

const Text WindowIconText = {"brixolor: the window's icon: %s; the window goes without it\n"};

const Text NoFontText = {"Brixolor cannot start: no font could be opened."};

// The full stop is added here, so the reason has to be a fragment without one, like
// ScoresLockedText and the picture texts below. A reason with its own %s is filled in first, then
// put in here: "Brixolor cannot start: the picture ... is missing."
const Text StartStopsText = {"Brixolor cannot start: %s."};

const Text PictureGoneBadText = {"Brixolor: %s."};

// TRANSLATORS: %s is a list of files, one a line, each with why it could not be written.
const Text ScoreNotSavedText = {"Brixolor could not save the new high score to:\n%s\n\nIt stays in "
                                "the table, and the game tries again when it closes."};

// The list brings its own line breaks. Unlike ScoreNotSavedText, this text promises no later try.
const Text ScoresNotSavedText = {"Brixolor could not save the new high scores to:\n%s"};

const Text ScoresNotSavedLineText = {"brixolor: high scores not saved to %s: %s\n"};

const Text ScoresLockedText = {"the score folder is locked by another program"};

const Text PictureFineText = {"the picture %s is fine"};

const Text PictureMissingText = {"the picture %s is missing"};

const Text PictureNotFileText = {"the picture %s is not a regular file"};

// The name, the width and height found, then those expected: "32 x 32 pixels where 40 x 40 are
// expected". All four numbers are %d, so a swapped pair passes the compiler.
const Text PictureWrongSizeText = {
    "the picture %s has the wrong size: %d x %d pixels where %d x %d are expected"};

// Takes its arguments in the order of PictureWrongSizeText, but the last two are upper limits.
const Text PictureTooLargeText = {
    "the picture %s has the wrong size: %d x %d pixels where at most %d x %d are expected"};

const Text PictureUnreadableText = {"the picture %s cannot be read"};

// ---- How to play --------------------------------------------------------------------------

// TRANSLATORS: the words on keys drawn beside what they do (Space, Enter, Esc): as the keys of
// the player's keyboard are marked, short.
const Text HelpCapTexts[HelpCapKinds] = {{},        {},    {},      {},     {},     {"Space"},
                                         {"Enter"}, {"P"}, {"Esc"}, {"F1"}, {"F11"}};

// TRANSLATORS: the page shown, of the pages.
const Text HelpPageNumberText = {"%d / %d"};
// TRANSLATORS: the marks that turn the how-to-play pages: at most 9 letters.
const Text HelpBackText = {"Back"};
const Text HelpNextText = {"Next"};
const Text HelpCloseText = {"F1 or Escape closes this page, as does a click outside it"};

using K = HelpLineKind;
using C = HelpCap;

static const HelpLine MenuPageLines[] = {
    {K::Heading, "Falling blocks", {}},
    {K::Paragraph,
     "Move, turn and drop the falling pieces so that rows fill up: full rows vanish. One, two, "
     "three or four rows at once score 10, 30, 50 or 100 x the level, which rises as rows are "
     "cleared.",
     {}},
    {K::Heading, "Colour lines", {}},
    {K::Paragraph,
     "Send a ball to a free cell it can reach. Five or more of one colour in a row, a column or a "
     "diagonal vanish: 2 points a ball, 100 when 15 or more vanish at once. Any other move brings "
     "three new balls.",
     {}},
    {K::Heading, "Combined", {}},
    {K::Paragraph,
     "Both at once. Lines of four on the board fall into the well as a piece of as many cells, "
     "every row cleared takes a ball off the board, and three new balls arrive every 5.1 seconds "
     "whatever you do.",
     {}},
    {K::Heading, "At the menu", {}},
    {K::Keys, "choose a game", {C::Up, C::Down}},
    {K::Keys, "start it (or click its button)", {C::Enter, C::Space}},
    {K::Keys, "this page; in a game, the pages of that game", {C::F1}},
    {K::Paragraph, "A game controller: the d-pad chooses, A starts, Back shows this page.", {}},
};
// std::size counts the lines at compile time, so a line added above needs no count changed. It
// works on the array itself, not on a pointer to it.
static const HelpPage MenuPages[] = {{"How to play", MenuPageLines, std::size(MenuPageLines)}};
const HelpBook MenuHelp = {MenuPages, std::size(MenuPages)};

// Points for rows are multiplied by the level: three rows at level 4 give 50 x 4 = 200. A level
// takes 10 rows more than the one before, so level n starts at 5 x n x (n - 1) rows: level 5 at
// 100. There a piece falls one row every 1000 - 100 x 4 = 600 ms.
static const HelpLine BlocksRuleLines[] = {
    {K::Heading, "The game", {}},
    {K::Paragraph,
     "Pieces of four cells fall into the well, one row at every tick. Move and turn them so that "
     "rows fill up: a full row vanishes, and the rows above it move down.",
     {}},
    {K::Paragraph,
     "Every piece is grown at random, cell by cell, so no fixed set of shapes comes round again. "
     "The next piece shows beside the well.",
     {}},
    {K::Paragraph,
     "A piece settles only when a step down fails: one that has come to rest can still be slid or "
     "turned until the next tick. The game ends when a new piece finds no room at the top of the "
     "well.",
     {}},
    {K::Heading, "Points for the rows one piece clears", {}},
    {K::Paragraph,
     "1 row: 10 x level     2 rows: 30 x level     3 rows: 50 x level     4 rows: "
     "100 x level",
     {}},
    {K::Heading, "Levels", {}},
    {K::Paragraph,
     "The level rises as rows are cleared: level 2 at 10 rows, 3 at 30, 4 at 60, 5 at 100, 6 at "
     "150, 7 at 210, 8 at 280, 9 at 360 and 10 at 450.",
     {}},
    {K::Paragraph,
     "A piece falls one row every 1000 - 100 x (level - 1) ms: once a second at level 1, ten times "
     "a second at level 10.",
     {}},
};

// The Pause key is named in words because HelpCapTexts has no cap for it, only one for P.
static const HelpLine BlocksKeyLines[] = {
    {K::Heading, "Keys", {}},
    {K::Keys, "move the piece one column", {C::Left, C::Right}},
    {K::Keys, "turn it a quarter turn clockwise", {C::Up}},
    {K::Keys, "move it one row down", {C::Down}},
    {K::Keys, "drop it to the bottom", {C::Space}},
    {K::Keys, "pause and play on (the Pause key too)", {C::P}},
    {K::Keys, "these pages; the game waits, paused", {C::F1}},
    {K::Keys, "fill the screen, and back", {C::F11}},
    {K::Heading, "Mouse", {}},
    {K::Paragraph,
     "The buttons beside the well: Menu leaves the game without a score, Pause shows the table of "
     "scores and stops the game, Exit closes the window.",
     {}},
    {K::Heading, "Game controller", {}},
    {K::Paragraph,
     "The d-pad or the left stick moves, turns and steps the piece as the arrows do. A drops it, "
     "B turns it, Start pauses, Back shows these pages.",
     {}},
};

// The order here is the order of the pages. The array and the one inside std::size are paired by
// hand: two different names would compile and give the page a wrong number of lines.
static const HelpPage BlocksPages[] = {
    {"Falling blocks: the rules", BlocksRuleLines, std::size(BlocksRuleLines)},
    {"Falling blocks: keys, mouse, controller", BlocksKeyLines, std::size(BlocksKeyLines)},
};
const HelpBook BlocksHelp = {BlocksPages, std::size(BlocksPages)};

// Five balls score 5 x 2 = 10 points and fourteen score 28, but fifteen score the flat 100, not
// 30. The three new balls come from LineLength / 2 + 1 in Arrive, 5 / 2 + 1 = 3. Arrive tests for
// a full board before it removes the lines that new balls complete, so 81 balls end the game even
// when such a line is there.
static const HelpLine LinesRuleLines[] = {
    {K::Heading, "The game", {}},
    {K::Paragraph,
     "Balls of seven colours lie on a 9 x 9 board; the colours of the next three show under Next. "
     "Select a ball, then an empty cell: the ball travels there along a shortest way of steps "
     "left, right, up and down through empty cells. Where no such way exists, it stays selected.",
     {}},
    {K::Paragraph,
     "Five or more balls of one colour in a row, a column or a diagonal vanish. A move that makes "
     "a line brings no new balls; any other move brings three, on random empty cells. Lines they "
     "complete vanish without points.",
     {}},
    {K::Paragraph, "The game ends when the board fills up.", {}},
    {K::Heading, "Points", {}},
    {K::Paragraph, "2 points for every ball of a line your move makes.", {}},
    {K::Paragraph, "100 points when 15 or more balls vanish at once.", {}},
};

// The line for Space and Enter leans on the mouse paragraphs above it for its meaning, so a change
// to what a click does is told there and holds for the keys as well.
static const HelpLine LinesKeyLines[] = {
    {K::Heading, "Mouse", {}},
    {K::Paragraph,
     "Click a ball to select it (it bounces), another ball to select that one instead, and an "
     "empty cell to send the selected ball there.",
     {}},
    {K::Paragraph,
     "The buttons beside the board: Menu leaves the game without a score, Pause shows the table "
     "of scores, Exit closes the window.",
     {}},
    {K::Heading, "Keys", {}},
    {K::Keys, "move the gold cursor one cell", {C::Left, C::Right, C::Up, C::Down}},
    {K::Keys, "what a click on the cursor's cell does", {C::Space, C::Enter}},
    {K::Keys, "pause and play on (the Pause key too)", {C::P}},
    {K::Keys, "these pages; the game waits, paused", {C::F1}},
    {K::Keys, "fill the screen, and back", {C::F11}},
    {K::Heading, "Game controller", {}},
    {K::Paragraph,
     "The d-pad or the left stick moves the cursor. A or Y clicks its cell, Start pauses, Back "
     "shows these pages.",
     {}},
};

// The second title names mouse before keys, as the headings in LinesKeyLines stand; the other
// games' titles put keys first.
static const HelpPage LinesPages[] = {
    {"Colour lines: the rules", LinesRuleLines, std::size(LinesRuleLines)},
    {"Colour lines: mouse, keys, controller", LinesKeyLines, std::size(LinesKeyLines)},
};
const HelpBook LinesHelp = {LinesPages, std::size(LinesPages)};

// The line length is 4 here, and 4 / 2 + 1 in Arrive still makes three new balls. Six vanished
// balls become a piece of six cells, and twenty become one of sixteen, the most a piece can have.
static const HelpLine CombinedRuleLines[] = {
    {K::Paragraph, "The well is on the left, an 8 x 8 board on the right: the two take turns.", {}},
    {K::Heading, "The board", {}},
    {K::Paragraph,
     "Play it as in colour lines, but lines of four or more balls vanish. A move that makes no "
     "line brings three new balls.",
     {}},
    {K::Paragraph,
     "Three new balls also arrive every 5.1 seconds, whatever you do. The countdown over the "
     "board starts again after each move, each arrival of balls and each settled piece; the first "
     "one after a piece has settled brings no balls, unless you have made a move.",
     {}},
    {K::Heading, "The well", {}},
    {K::Paragraph,
     "The balls that vanish become a piece of as many cells in their colour (at most 16), at the "
     "top of the well. Steer it as in falling blocks: while it falls the board takes no move and "
     "the countdown stands still.",
     {}},
    {K::Paragraph,
     "Every row cleared takes one random ball off the board. Lines made by arriving balls vanish "
     "without points, but still become a piece.",
     {}},
};

// A piece of 7 cells brings (7 - 4) x 10 = 30 points, one of 4 cells none. Levels come at a fixed
// ten rows, unlike the growing steps of falling blocks: 34 rows make level 34 / 10 + 1 = 4, with a
// fall every 700 ms. Two of the ends can be followed in Arrive: PlaceBalls may stop the game for
// want of room, and otherwise the balls are counted against BoardSize x BoardSize, 64 on this
// board.
static const HelpLine CombinedPointLines[] = {
    {K::Heading, "Points", {}},
    {K::Paragraph,
     "2 points for every ball of a line your move makes; 100 when 15 or more vanish "
     "at once.",
     {}},
    {K::Paragraph, "10 points for every cell of a piece beyond 4.", {}},
    {K::Paragraph, "Rows one piece clears: 10, 30, 50 or 100 x level for 1, 2, 3 or 4 rows.", {}},
    {K::Heading, "Levels", {}},
    {K::Paragraph,
     "A new level comes every 10 rows, up to level 10 at 90 rows, and pieces fall faster with it: "
     "one row every 1000 - 100 x (level - 1) ms.",
     {}},
    {K::Heading, "The end", {}},
    {K::Paragraph,
     "The game ends when the board is full after a move, when a new ball finds no empty cell, or "
     "when a new piece finds no room at the top of the well.",
     {}},
};

// One line tells what a key does on the board and what it does to a falling piece. Up stands apart
// from the other arrows because it turns the piece instead of moving it. Enter drops a piece as
// Space does, which the page for falling blocks does not list.
static const HelpLine CombinedKeyLines[] = {
    {K::Heading, "Keys", {}},
    {K::Keys, "move the cursor; steer a falling piece", {C::Left, C::Right, C::Down}},
    {K::Keys, "move the cursor up; turn a falling piece", {C::Up}},
    {K::Keys, "click the cursor's cell; drop a falling piece", {C::Space, C::Enter}},
    {K::Keys, "pause and play on (the Pause key too)", {C::P}},
    {K::Keys, "these pages; the game waits, paused", {C::F1}},
    {K::Keys, "fill the screen, and back", {C::F11}},
    {K::Heading, "Mouse", {}},
    {K::Paragraph,
     "Click balls and cells as in colour lines. The buttons over the board: Menu leaves the game "
     "without a score, Pause shows the table of scores, Exit closes the window.",
     {}},
    {K::Heading, "Game controller", {}},
    {K::Paragraph,
     "The d-pad or the left stick stands for the arrows, A for Space, Y for Enter and B for Up. "
     "Start pauses, Back shows these pages.",
     {}},
};

static const HelpPage CombinedPages[] = {
    {"Combined: the rules", CombinedRuleLines, std::size(CombinedRuleLines)},
    {"Combined: points and the end", CombinedPointLines, std::size(CombinedPointLines)},
    {"Combined: keys, mouse, controller", CombinedKeyLines, std::size(CombinedKeyLines)},
};
const HelpBook CombinedHelp = {CombinedPages, std::size(CombinedPages)};

// ---- The sound's words ----------------------------------------------------------------------

const Text SoundNotKeptText = {"brixolor: the sound setting could not be kept in %s: %s\n"};

// Off is a switch of its own, not a volume of zero: PlayEffect tests Sound.On, while VolumeGain
// holds the step at 1 or more.
const Text SoundOffText = {"Sound off"};

// TRANSLATORS: shown a moment as minus or plus sets the volume: the step, of the steps.
const Text VolumeText = {"Volume %d of %d"};
