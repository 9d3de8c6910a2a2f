// Saving the tables when things go wrong: the program killed at random moments while it saves,
// a full disk and a folder it may not write to at close. A score file is always either the old
// table or the new one, whole, and the window closes whatever the save met.
#include "tests/child_process.h"
#include "tests/harness.h"
#include "tests/score_files.h"

#include "MainWindow/MainWindow.h"
#include "scores/scores.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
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

// A child saves the tables over and over, old and new in turn, and is killed at a random moment
// a few hundred microseconds into its saves. Whatever moment it dies, each file is one of the two.
TEST(SaveCrash, KilledWhileSavingEveryFileIsTheOldTableOrTheNewOne) {
    const int Kills = 200;
    EnterGameFolder();
    std::string versions[3][2];
    for (int t = 0; t < 3; t++) {
        versions[t][0] = TableVersion(t, 0);
        versions[t][1] = TableVersion(t, 1);
        WriteFileBytes(ScoreFileNames[t], versions[t][0]);
    }
    std::mt19937 delays(12345);
    int leftCopies = 0, mixedRounds = 0, newRounds = 0;
    for (int round = 0; round < Kills; round++) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            LoadScoreTables();
            for (int t = 0; t < 3; t++) {
                if (std::memcmp(&ScoreTables[t]->Entries[1], versions[t][0].data(),
                                TableFileBytes) != 0 &&
                    std::memcmp(&ScoreTables[t]->Entries[1], versions[t][1].data(),
                                TableFileBytes) != 0)
                    _exit(3);
            }
            if (write(ready[1], "r", 1) != 1)
                _exit(4);
            for (int version = 1;; version ^= 1) {
                LoadScoreTables(); // a save is made only of tables loaded in this window
                for (int t = 0; t < 3; t++)
                    SetTableBytes(*ScoreTables[t], versions[t][version]);
                SaveScoreTables();
            }
        }
        close(ready[1]);
        char mark;
        ASSERT_EQ(read(ready[0], &mark, 1), 1) << "the child could not read the tables";
        close(ready[0]);
        usleep(std::uniform_int_distribution<useconds_t>(100, 900)(delays));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before the kill: " << status;

        int newFiles = 0;
        for (int t = 0; t < 3; t++) {
            std::string file = ReadFileBytes(ScoreFileNames[t]);
            ASSERT_EQ(file.size(), size_t(TableFileBytes))
                << ScoreFileNames[t] << " after kill " << round;
            bool isOld = file == versions[t][0], isNew = file == versions[t][1];
            ASSERT_TRUE(isOld || isNew) << ScoreFileNames[t] << " is mixed after kill " << round;
            newFiles += isNew ? 1 : 0;
        }
        mixedRounds += newFiles == 1 || newFiles == 2 ? 1 : 0;
        newRounds += newFiles == 3 ? 1 : 0;
        leftCopies += RemoveTemporaryCopies();
    }
    // The kills must have fallen inside saves, or the test has shown nothing.
    EXPECT_GT(leftCopies + mixedRounds, 0);
    std::printf("%d kills: %d left a save half done (some files new), %d all new, %d temporary "
                "copies left behind\n",
                Kills, mixedRounds, newRounds, leftCopies);
}

// A window started in a child, given new tables and closed there as the user nobody. The child
// reports on stderr and by its exit status: 0 when the window closed, 3 when it could not become
// nobody, 5 when the window did not close, 6 when it did not start.
ChildResult StartAndCloseAsNobody() {
    return RunInChild([] {
        if (!StartWindow())
            return 6;
        for (int t = 0; t < 3; t++)
            SetTableBytes(*ScoreTables[t], TableVersion(t, 1));
        if (!BecomeNobody())
            return 3;
        FormClose();
        return FormClosed && !PicturesLoaded() ? 0 : 5;
    });
}

// Nobody may write in the folder: no table can be saved, each failure is reported, the files keep
// their tables and the window closes.
TEST(SaveAtClose, AnUnwritableFolderKeepsEveryFileAndTheWindowCloses) {
    std::string folder = EnterGameFolder();
    for (int t = 0; t < 3; t++)
        WriteFileBytes(ScoreFileNames[t], TableVersion(t, 0));
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ChildResult result = StartAndCloseAsNobody();
    chmod(folder.c_str(), 0755);
    ASSERT_NE(result.Status, 3) << "could not become the user nobody";
    EXPECT_EQ(result.Status, 0) << result.Report;
    for (int t = 0; t < 3; t++) {
        EXPECT_EQ(ReadFileBytes(ScoreFileNames[t]), TableVersion(t, 0)) << ScoreFileNames[t];
        EXPECT_NE(result.Report.find(ScoreFileNames[t]), std::string::npos) << result.Report;
    }
    EXPECT_EQ(RemoveTemporaryCopies(), 0);
}

// Gives every table new entries and closes the window, which must close however the saves went;
// returns what it reported.
std::string CloseWithNewTables() {
    for (int t = 0; t < 3; t++)
        SetTableBytes(*ScoreTables[t], TableVersion(t, 1));
    testing::internal::CaptureStderr();
    FormClose();
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(FormClosed);
    EXPECT_FALSE(PicturesLoaded());
    return report;
}

// One table's file cannot be replaced (a folder stands in its way): the two others are saved,
// the failure is reported and the window closes.
TEST(SaveAtClose, OneTableThatCannotBeSavedLeavesTheOthersSaved) {
    EnterGameFolder();
    ASSERT_EQ(mkdir(ScoreFileNames[1], 0755), 0);
    ASSERT_TRUE(StartWindow());
    std::string report = CloseWithNewTables();
    EXPECT_NE(report.find(ScoreFileNames[1]), std::string::npos) << report;
    EXPECT_TRUE(std::filesystem::is_directory(ScoreFileNames[1]));
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[0]), TableVersion(0, 1));
    EXPECT_EQ(ReadFileBytes(ScoreFileNames[2]), TableVersion(2, 1));
    EXPECT_EQ(RemoveTemporaryCopies(), 0);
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
    std::string report = CloseWithNewTables();
    for (int t = 0; t < 3; t++) {
        EXPECT_EQ(ReadFileBytes(ScoreFileNames[t]), TableVersion(t, 0)) << ScoreFileNames[t];
        EXPECT_NE(report.find(ScoreFileNames[t]), std::string::npos) << report;
    }
    EXPECT_EQ(RemoveTemporaryCopies(), 0);
}

} // namespace
