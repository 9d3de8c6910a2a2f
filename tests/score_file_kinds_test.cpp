// What may lie under a score file's name besides a table: a FIFO, a socket, a link (to a private
// file of the player's, or to nothing), a file that cannot be read. None is read, none hangs the
// game, and none is replaced unless the window has a new entry for it; a new file gets the usual
// mode.
#include "tests/child_process.h"
#include "tests/harness.h"
#include "tests/score_files.h"

#include "scores/scores.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const char PrivateFile[] = "private.txt";

// 400 bytes that would load as a table of their own, were they read.
std::string PrivateBytes() {
    std::string bytes;
    for (int i = 0; i < TableEntries; i++)
        bytes += char(6) + std::string("Secret") + std::string(9, 's') + LittleEndian(9000 + i);
    return bytes;
}

class ScoreFileKinds : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = EnterGameFolder();
        for (HiScoreTable* table : ScoreTables)
            std::memset(table, 0, sizeof *table);
        // A FIFO that is read or opened for writing blocks for good: the alarm ends the test.
        alarm(60);
    }
    void TearDown() override { alarm(0); }
    std::string folder;
};

mode_t TypeOf(const char* name) {
    struct stat status;
    if (lstat(name, &status) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

mode_t PermissionsOf(const char* name) {
    struct stat status;
    if (lstat(name, &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

struct Kind {
    const char* What;
    mode_t Type;
    void (*Make)(const char* name);
};

// A socket left behind by a program that bound it and ended: opening it fails (ENXIO).
void MakeSocket(const char* name) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, name, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

const Kind Kinds[] = {
    {"a FIFO", S_IFIFO, [](const char* name) { ASSERT_EQ(mkfifo(name, 0644), 0); }},
    {"a socket", S_IFSOCK, MakeSocket},
    {"a link to a private file", S_IFLNK,
     [](const char* name) { ASSERT_EQ(symlink(PrivateFile, name), 0); }},
    {"a link to nothing", S_IFLNK,
     [](const char* name) { ASSERT_EQ(symlink("missing.res", name), 0); }},
};

TEST_F(ScoreFileKinds, AreNeverReadAndLeftAloneUntilANewEntryReplacesThem) {
    WriteFileBytes(PrivateFile, PrivateBytes());
    ASSERT_EQ(chmod(PrivateFile, 0600), 0);
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.What);
        unlink("linscores.res");
        kind.Make("linscores.res");

        LoadScoreTables();
        EXPECT_EQ(TableBytes(LinesScores), ExpectedTable("", 10));
        SaveScoreTables();
        EXPECT_EQ(TypeOf("linscores.res"), kind.Type) << "replaced with nothing new";

        LoadScoreTables();
        EnterNewScore(LinesScores, "New", 1000);
        EXPECT_TRUE(SaveNewEntries(LinesScores));
        std::string expected = ExpectedTable("", 10);
        expected.replace(0, 4, std::string(1, char(3)) + "New");
        expected.replace(16, 4, LittleEndian(1000));
        expected = expected.substr(0, 20) + ExpectedTable("", 10).substr(0, 380);
        EXPECT_EQ(TypeOf("linscores.res"), S_IFREG);
        EXPECT_EQ(ReadFileBytes("linscores.res"), expected);
        EXPECT_EQ(ReadFileBytes(PrivateFile), PrivateBytes());
        EXPECT_EQ(PermissionsOf(PrivateFile), 0600u);
        SaveScoreTables();
    }
}

TEST_F(ScoreFileKinds, ANewFileHasTheUsualModeAndTheLockIsThePlayersAlone) {
    const struct {
        mode_t Mask;
        mode_t Old; // 0: no file before
        mode_t New;
    } cases[] = {
        {022, 0, 0644}, {022, 0600, 0644}, {022, 0666, 0644}, {077, 0644, 0600}, {002, 0640, 0644}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mask) + " " + std::to_string(c.Old));
        unlink("tetscores.res");
        unlink("scores.lock");
        if (c.Old != 0) {
            WriteFileBytes("tetscores.res", ExpectedTable("", 100));
            ASSERT_EQ(chmod("tetscores.res", c.Old), 0);
        }
        mode_t previous = umask(c.Mask);
        LoadScoreTables();
        EnterNewScore(BlocksScores, "New", 5000);
        SaveScoreTables();
        umask(previous);
        EXPECT_EQ(PermissionsOf("tetscores.res"), c.New);
        EXPECT_EQ(PermissionsOf("scores.lock"), 0600u);
    }
}

// Root reads any file, so the child becomes the user nobody, in a folder nobody owns.
TEST_F(ScoreFileKinds, AnUnreadableFileIsKeptAndReportedLikeAReadOnlyOne) {
    const std::string stored = PrivateBytes();
    WriteFileBytes("tetscores.res", stored);
    ASSERT_EQ(chmod("tetscores.res", 0200), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown("tetscores.res", 65534, 65534), 0);
    }
    ChildResult result = RunInChild([] {
        if (!BecomeNobody())
            return 3;
        LoadScoreTables();
        if (TableBytes(BlocksScores) != ExpectedTable("", 100))
            return 4;
        SaveScoreTables(); // nothing new: not a word, nothing written
        LoadScoreTables();
        EnterNewScore(BlocksScores, "Lost", 5000);
        if (SaveNewEntries(BlocksScores))
            return 5;
        SaveScoreTables();
        return 0;
    });
    ASSERT_EQ(result.Status, 0) << "3: not nobody, 4: read, 5: saved\n" << result.Report;
    ASSERT_EQ(chmod("tetscores.res", 0600), 0);
    EXPECT_EQ(ReadFileBytes("tetscores.res"), stored);
    // Reported at Enter and at close, each time with the file's full path.
    std::string line = folder + "/tetscores.res: " + std::strerror(EACCES);
    size_t first = result.Report.find(line);
    ASSERT_NE(first, std::string::npos) << result.Report;
    EXPECT_NE(result.Report.find(line, first + 1), std::string::npos) << result.Report;
}

} // namespace
