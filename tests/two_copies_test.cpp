// Two copies of the game in one folder: each saves the entries made in its own window into what
// the files hold when it closes, one save after the other, so neither copy loses the other's.
#include "tests/child_process.h"
#include "tests/harness.h"
#include "tests/score_files.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "scores/scores.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The records first to last of a default table: "Player" with (21 - i) x step.
std::string Players(int32_t step, int first, int last) {
    return ExpectedTable("", step).substr(size_t(first - 1) * EntryBytes,
                                          size_t(last - first + 1) * EntryBytes);
}

// A default record given a new name of three letters and a score: "yer" of "Player" stays after
// the name, as the insertion leaves the bytes after a name.
std::string Entry(const std::string& name, int32_t score) {
    return char(3) + name + "yer" + std::string(9, '\0') + LittleEndian(score);
}

// A game of the mode ends with the score and a place in the table; the player types the name and
// presses Enter, after reading the prompt for a second.
void EndGameWithName(int32_t mode, void (*gameOver)(), int32_t score, const char* name) {
    Game.Mode = mode;
    Game.Running = true;
    Game.Score = score;
    gameOver();
    SettleGameEnd(); // as the shell does after each step
    WaitMs(1000);
    HandleKeyDown(KeyDelete, false); // the name offered is selected
    HandleTypedText(name);
    HandleKeyRelease(KeyEnter);
    WaitMs(TableShowMs);
}

// Both copies start with no files. The first makes "AAA" (falling blocks) and "Ann" (colour
// lines) and closes; then the second makes "BBB" (falling blocks) and "Bob" (combined) and closes.
// The second found the defaults when it started, yet every entry of both is in the files.
TEST(TwoCopies, EveryEntryOfBothCopiesIsSaved) {
    EnterGameFolder();
    ASSERT_TRUE(StartWindow()); // the second copy
    ChildResult first = RunInChild([] {
        if (!StartWindow())
            return 6;
        EndGameWithName(ModeBlocks, BlocksGameOver, 1500, "AAA");
        EndGameWithName(ModeLines, LinesGameOver, 155, "Ann");
        EndProgram();
        return 0;
    });
    ASSERT_EQ(first.Status, 0) << first.Report;
    EndGameWithName(ModeBlocks, BlocksGameOver, 1500, "BBB");
    EndGameWithName(ModeCombined, CombinedGameOver, 205, "Bob");
    EndProgram();

    // Entries of equal score stand in the order they were saved.
    EXPECT_EQ(ReadFileBytes("tetscores.res"),
              Players(100, 1, 6) + Entry("AAA", 1500) + Entry("BBB", 1500) + Players(100, 7, 18));
    EXPECT_EQ(ReadFileBytes("linscores.res"),
              Players(10, 1, 5) + Entry("Ann", 155) + Players(10, 6, 19));
    EXPECT_EQ(ReadFileBytes("brixolorscores.res"), Entry("Bob", 205) + Players(10, 1, 19));
}

// Whether the process has the file open: a save that opened the lock file while another copy
// holds the lock is waiting for it.
bool HasOpen(pid_t process, const std::string& path) {
    std::error_code error;
    std::filesystem::directory_iterator fds("/proc/" + std::to_string(process) + "/fd", error);
    for (; !error && fds != std::filesystem::directory_iterator(); fds.increment(error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(fds->path(), unreadable) == path)
            return true;
    }
    return false;
}

// The score folder's lock, held by this process as a saving copy holds it.
int HoldScoreLock() {
    int lock = open("scores.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock >= 0 && flock(lock, LOCK_EX) != 0) {
        close(lock);
        return -1;
    }
    return lock;
}

// A name is entered while the other copy is saving: the save waits for the other's to end and
// inserts its entry into what the other wrote. This process plays the saving copy; the child is
// the copy whose player presses Enter.
TEST(TwoCopies, ASaveWaitsForTheOtherCopysSaveAndKeepsItsEntries) {
    std::string folder = EnterGameFolder();
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(go[1]);
        if (!StartWindow())
            _exit(6);
        char mark;
        if (read(go[0], &mark, 1) != 1)
            _exit(5);
        EndGameWithName(ModeBlocks, BlocksGameOver, 1500, "BBB");
        EndProgram();
        _exit(ProgramEnded ? 0 : 7);
    }
    close(go[0]);
    // Taken after the fork, so that the child holds no share of it.
    int lock = HoldScoreLock();
    ASSERT_GE(lock, 0);
    ASSERT_EQ(write(go[1], "c", 1), 1);
    close(go[1]);
    int status = 0;
    bool exited = false;
    while (!HasOpen(child, folder + "/scores.lock")) {
        if (waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            break;
        }
        usleep(1000);
    }
    // While the child waits, the saving copy writes its table with its own entry "AAA".
    WriteFileBytes("tetscores.res", Players(100, 1, 6) + Entry("AAA", 1500) + Players(100, 7, 19));
    close(lock);
    ASSERT_FALSE(exited) << "the save went on while the other copy's was under way";
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes("tetscores.res"),
              Players(100, 1, 6) + Entry("AAA", 1500) + Entry("BBB", 1500) + Players(100, 7, 18));
}

// A copy that hangs while saving holds the lock for good: the save at Enter gives up after a few
// seconds and says so, the entry stays in the window's table, and the close tries once more,
// gives up alike and names the table not saved. No file is touched.
TEST(TwoCopies, ALockHeldForGoodIsReportedAndNoFileIsTouched) {
    EnterGameFolder();
    WriteFileBytes("tetscores.res", Players(100, 1, 20));
    int lock = HoldScoreLock();
    ASSERT_GE(lock, 0);
    ChildResult closing = RunInChild([] {
        if (!StartWindow())
            return 6;
        TakeErrorBoxText();
        EndGameWithName(ModeBlocks, BlocksGameOver, 1500, "BBB");
        std::string atEnter = TakeErrorBoxText();
        if (BlocksScores.Entries[7].Score != 1500)
            return 8;
        EndProgram();
        std::string atClose = TakeErrorBoxText();
        std::fprintf(stderr, "enter box:%s\nclose box:%s\n", atEnter.c_str(), atClose.c_str());
        return ProgramEnded ? 0 : 7;
    });
    close(lock);
    ASSERT_EQ(closing.Status, 0) << closing.Report;
    const std::string locked = "tetscores.res: the score folder is locked by another program";
    const std::string& report = closing.Report;
    size_t enterBox = report.find("enter box:"), closeBox = report.find("close box:");
    ASSERT_NE(closeBox, std::string::npos) << report;
    EXPECT_NE(report.find(locked, enterBox), std::string::npos) << report;
    EXPECT_LT(report.find(locked, enterBox), closeBox) << report;
    EXPECT_NE(report.find(locked, closeBox), std::string::npos) << report;
    EXPECT_EQ(ReadFileBytes("tetscores.res"), Players(100, 1, 20));
    EXPECT_FALSE(std::filesystem::exists("linscores.res"));
}

// A copy of the game's process made by a fork (a library's helper, a box drawn in a child)
// shares the entries not yet saved, but they are the game's own to save: a close run in the copy
// writes nothing, and the game's close stores each entry once.
TEST(TwoCopies, AForkedCopyOfTheGameSavesNothingAndEachEntryIsStoredOnce) {
    EnterGameFolder();
    ASSERT_TRUE(StartWindow());
    // Not yet saved, as after a save at Enter that found the folder locked.
    EnterNewScore(BlocksScores, "Dup", 1500);
    pid_t copy = fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        EndProgram();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(copy, &status, 0), copy);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_FALSE(std::filesystem::exists("tetscores.res")) << "the copy saved";
    EndProgram();
    EXPECT_EQ(ReadFileBytes("tetscores.res"),
              Players(100, 1, 6) + Entry("Dup", 1500) + Players(100, 7, 19));
}

} // namespace
