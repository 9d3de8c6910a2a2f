// Saving the tables when things go wrong: the program killed at random moments while it saves,
// a full disk and a folder it may not write to at close. A score file is always either the old
// table or the new one, whole; the window closes whatever the save met, and tells of the tables
// whose new entries were lost.
#include "tests/child_process.h"
#include "tests/harness.h"
#include "tests/score_files.h"

#include "scores/scores.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The score of the new entry of a save: higher than any before it, in this round or earlier.
int32_t TopScore(int round, int save) {
    return 1000000 + round * 100000 + save;
}

// A whole table of bytes that differs from table to table and from version to version.
std::string TableVersion(int table, int version) {
    std::string bytes(TableFileBytes, '\0');
    for (int i = 0; i < TableFileBytes; i++)
        bytes[i] = char((i * 13 + table * 71 + version * 29 + 1) % 256);
    for (int entry = 0; entry < TableEntries; entry++)
        bytes[size_t(entry) * EntryBytes] = char((entry + version) % (NameBytes + 1));
    return bytes;
}

// Score files left by saves that never finished: the temporary copies beside the tables.
int RemoveTemporaryCopies() {
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::string name = entry.path().filename().string();
        if (name.find(".res.") != std::string::npos) {
            std::filesystem::remove(entry.path());
            removed++;
        }
    }
    return removed;
}

// An entry that beats every score before it, with a name of all 15 bytes: inserted, it stands
// first and the others move down one place, the former entry 20 dropping out.
std::string TopRecord(int round, int save) {
    char name[NameBytes + 1];
    std::snprintf(name, sizeof name, "R%04uS%09u", unsigned(round) % 10000u,
                  unsigned(save) % 1000000000u);
    std::string record(1, char(NameBytes));
    record += std::string(name, NameBytes);
    return record + LittleEndian(TopScore(round, save));
}

// A child makes a new top entry in every table and saves, over and over, and is killed at a
// random moment up to a few milliseconds into its saves. It tells of every save it finished;
// whatever moment it dies, each file holds the entries of those saves or of one more.
TEST(SaveCrash, KilledWhileSavingEveryFileHoldsTheEntriesOfItsSavesWhole) {
    const int Kills = 200;
    EnterGameFolder();
    std::string files[3];
    for (int t = 0; t < 3; t++) {
        files[t] = ExpectedTable("", DefaultSteps[t]);
        WriteFileBytes(ScoreFileNames[t], files[t]);
    }
    std::mt19937 delays(12345);
    int leftCopies = 0, mixedRounds = 0, savesSeen = 0;
    for (int round = 0; round < Kills; round++) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            LoadScoreTables();
            for (int t = 0; t < 3; t++) {
                if (TableBytes(*ScoreTables[t]) != files[t])
                    _exit(3);
            }
            if (write(saved[1], "r", 1) != 1)
                _exit(4);
            for (int save = 1;; save++) {
                LoadScoreTables(); // entries made in an earlier window are in the files already
                for (int t = 0; t < 3; t++) {
                    const std::string record = TopRecord(round, save);
                    EnterNewScore(*ScoreTables[t], record.substr(1, NameBytes),
                                  TopScore(round, save));
                }
                SaveScoreTables();
                if (write(saved[1], "s", 1) != 1)
                    _exit(4);
            }
        }
        close(saved[1]);
        char mark;
        ASSERT_EQ(read(saved[0], &mark, 1), 1) << "the child could not read the tables";
        ASSERT_EQ(mark, 'r') << "the child found tables other than the files";
        usleep(std::uniform_int_distribution<useconds_t>(100, 4000)(delays));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill: " << status;
        int saves = 0;
        while (read(saved[0], &mark, 1) == 1)
            saves++;
        close(saved[0]);
        savesSeen += saves;

        int ahead = 0;
        for (int t = 0; t < 3; t++) {
            std::string expected = files[t];
            for (int save = 1; save <= saves; save++)
                expected = TopRecord(round, save) + expected.substr(0, TableFileBytes - EntryBytes);
            const std::string oneMore =
                TopRecord(round, saves + 1) + expected.substr(0, TableFileBytes - EntryBytes);
            files[t] = ReadFileBytes(ScoreFileNames[t]);
            ASSERT_TRUE(files[t] == expected || files[t] == oneMore)
                << ScoreFileNames[t] << " after kill " << round << " and " << saves << " saves";
            ahead += files[t] == oneMore ? 1 : 0;
        }
        mixedRounds += ahead == 1 || ahead == 2 ? 1 : 0;
        leftCopies += RemoveTemporaryCopies();
    }
    // The kills must have fallen inside saves, or the test has shown nothing.
    EXPECT_GT(leftCopies + mixedRounds, 0);
    std::printf("%d kills after %d saves in all: %d left a save half done (some files ahead), %d "
                "temporary copies left behind\n",
                Kills, savesSeen, mixedRounds, leftCopies);
}

// A new entry above every other, with a name of all 15 bytes, as a game end makes it.
const char NewName[] = "Fifteen letters";
const int32_t NewScore = INT32_MAX - 1;

std::string NewEntryRecord() {
    return char(NameBytes) + std::string(NewName) + LittleEndian(NewScore);
}

// What a window that loaded the table and made the new entry saves.
std::string WithNewEntry(const std::string& table) {
    return NewEntryRecord() + table.substr(0, TableFileBytes - EntryBytes);
}

// What the player is told at close: the lines on stderr and the text of the box.
struct CloseReport {
    std::string Errors, Box;
};

// A window started in a child, given a new entry in the tables marked and closed there as the
// user nobody. The child's stderr holds its report, then "box:" and the box's text. Its exit
// status: 0 when the window closed, 3 when it could not become nobody, 5 when the window did not
// close, 6 when it did not start.
ChildResult StartAndCloseAsNobody(const bool (&newEntry)[3]) {
    return RunInChild([&newEntry] {
        if (!StartWindow())
            return 6;
        for (int t = 0; t < 3; t++) {
            if (newEntry[t])
                EnterNewScore(*ScoreTables[t], NewName, NewScore);
        }
        if (!BecomeNobody())
            return 3;
        TakeErrorBoxText();
        EndProgram();
        std::fprintf(stderr, "box:%s", TakeErrorBoxText().c_str());
        return ProgramEnded && BackBuffer == nullptr ? 0 : 5;
    });
}

CloseReport SplitReport(const std::string& childReport) {
    size_t box = childReport.find("box:");
    if (box == std::string::npos)
        return {childReport, ""};
    return {childReport.substr(0, box), childReport.substr(box + 4)};
}

// Whether each file name appears in the text, as the marks say it should.
void ExpectNamed(const std::string& text, const bool (&named)[3], const char* what) {
    for (int t = 0; t < 3; t++)
        EXPECT_EQ(text.find(ScoreFileNames[t]) != std::string::npos, named[t])
            << what << (named[t] ? " does not name " : " names ") << ScoreFileNames[t] << ": "
            << text;
}

// Nobody may write in the folder. Only the table with an entry made in the window has lost
// something: it alone is reported, on stderr and in a box. The tables with nothing new lose
// nothing: their files are left as they are, or stay missing, without a word. The window closes.
TEST(SaveAtClose, AnUnwritableFolderReportsOnlyTheTableWithANewEntry) {
    std::string folder = EnterGameFolder();
    WriteFileBytes(ScoreFileNames[0], TableVersion(0, 0));
    WriteFileBytes(ScoreFileNames[1], TableVersion(1, 0));
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const bool newEntry[3] = {true, false, false};
    ChildResult result = StartAndCloseAsNobody(newEntry);
    chmod(folder.c_str(), 0755);
    ASSERT_NE(result.Status, 3) << "could not become the user nobody";
    EXPECT_EQ(result.Status, 0) << result.Report;
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[0]), TableVersion(0, 0));
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[1]), TableVersion(1, 0));
    EXPECT_FALSE(std::filesystem::exists(ScoreFileNames[2]));
    CloseReport report = SplitReport(result.Report);
    ExpectNamed(report.Errors, newEntry, "stderr");
    ExpectNamed(report.Box, newEntry, "the box");
    EXPECT_EQ(RemoveTemporaryCopies(), 0);
}

// Gives every table a new entry and closes the window, which must close however the saves went.
CloseReport CloseWithNewEntries() {
    for (int t = 0; t < 3; t++)
        EnterNewScore(*ScoreTables[t], NewName, NewScore);
    TakeErrorBoxText();
    testing::internal::CaptureStderr();
    EndProgram();
    CloseReport report;
    report.Errors = testing::internal::GetCapturedStderr();
    report.Box = TakeErrorBoxText();
    EXPECT_TRUE(ProgramEnded);
    EXPECT_EQ(BackBuffer, nullptr) << "the pictures are let go";
    return report;
}

// One table's file cannot be replaced (a folder stands in its way): the two others are saved,
// the failure is reported and the window closes.
TEST(SaveAtClose, OneTableThatCannotBeSavedLeavesTheOthersSaved) {
    EnterGameFolder();
    ASSERT_EQ(mkdir(ScoreFileNames[1], 0755), 0);
    ASSERT_TRUE(StartWindow());
    CloseReport report = CloseWithNewEntries();
    const bool failed[3] = {false, true, false};
    ExpectNamed(report.Errors, failed, "stderr");
    ExpectNamed(report.Box, failed, "the box");
    EXPECT_TRUE(std::filesystem::is_directory(ScoreFileNames[1]));
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[0]), WithNewEntry(ExpectedTable("", DefaultSteps[0])));
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[2]), WithNewEntry(ExpectedTable("", DefaultSteps[2])));
    EXPECT_EQ(RemoveTemporaryCopies(), 0);
}

// Standard error on a pipe whose reader has gone (a closed terminal, a launcher's dead log): the
// report of the table that cannot be saved goes nowhere, and the save goes on with the next one.
TEST(SaveAtClose, ADeadStandardErrorStopsNoSave) {
    EnterGameFolder();
    ASSERT_EQ(mkdir(ScoreFileNames[1], 0755), 0);
    ChildResult result = RunInChild([] {
        int dead[2];
        if (pipe(dead) != 0 || dup2(dead[1], STDERR_FILENO) < 0)
            return 3;
        close(dead[0]);
        close(dead[1]);
        for (HiScoreTable* table : ScoreTables) // as a new program's, before the load
            std::memset(table, 0, sizeof *table);
        if (!StartWindow())
            return 6;
        for (int t = 0; t < 3; t++)
            EnterNewScore(*ScoreTables[t], NewName, NewScore);
        EndProgram();
        return ProgramEnded ? 0 : 5;
    });
    EXPECT_EQ(result.Status, 0) << "141: killed by SIGPIPE";
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[0]), WithNewEntry(ExpectedTable("", DefaultSteps[0])));
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[2]), WithNewEntry(ExpectedTable("", DefaultSteps[2])));
}

// Leaves the small disk and unmounts it however the test ends.
struct MountedDisk {
    std::string Folder, Disk;
    ~MountedDisk() {
        if (chdir(Folder.c_str()) != 0 || umount2(Disk.c_str(), MNT_DETACH) != 0)
            std::perror(Disk.c_str());
    }
};

// A disk without a free byte: a small tmpfs of our own, filled up. It needs the right to mount,
// which a CI container may not give; the test then says so and is skipped.
TEST(SaveAtClose, AFullDiskKeepsEveryFileReportsAndTheWindowCloses) {
    std::string folder = EnterGameFolder();
    std::string disk = folder + "/disk";
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                     << "): the full disk is not tried";
    MountedDisk mounted{folder, disk};
    ASSERT_EQ(chdir(disk.c_str()), 0);
    std::filesystem::create_directory_symlink(folder + "/images", "images");
    for (int t = 0; t < 3; t++)
        WriteFileBytes(ScoreFileNames[t], TableVersion(t, 0));
    // Fill every remaining block.
    int fill = open("filler", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fill, 0);
    std::string block(4096, 'x');
    while (write(fill, block.data(), block.size()) > 0) {
    }
    while (write(fill, "x", 1) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fill);

    ASSERT_TRUE(StartWindow());
    CloseReport report = CloseWithNewEntries();
    for (int t = 0; t < 3; t++)
        EXPECT_EQ(ReadFileBytes(ScoreFileNames[t]), TableVersion(t, 0)) << ScoreFileNames[t];
    const bool failed[3] = {true, true, true};
    ExpectNamed(report.Errors, failed, "stderr");
    ExpectNamed(report.Box, failed, "the box");
    EXPECT_EQ(RemoveTemporaryCopies(), 0);
}

} // namespace
