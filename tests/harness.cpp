/*
 * Lets a test play through the game's own input handlers and read back which clocks are due, with
 * no real time passing. EnterGameFolder comes before StartWindow, because the settings, and the
 * files named by relative paths, belong to the working directory of the moment. Exit handlers run
 * in reverse order, so a platform opened after the first folder was made closes before the folders
 * go.
 */
#include "tests/harness.h"

#include "blocks/blocks.h"
#include "combined/combined.h"
#include "lines/lines.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "shell/shell.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The folders this process made, removed when it exits. A child forked by a test shares the
// list but must not take its parent's folders away.
static std::vector<std::string> madeFolders;
static pid_t folderOwner;

static void RemoveMadeFolders() {
    if (getpid() != folderOwner)
        return;
    for (const std::string& folder : madeFolders) {
        std::error_code ignored;
        // The images link is removed without being followed, so the project's pictures survive.
        // The error goes to a variable because an exception leaving an exit handler would end the
        // process.
        std::filesystem::remove_all(folder, ignored);
    }
}

std::string MakeTemporaryFolder(const std::string& parent) {
    std::string pattern = parent + "/brixolor-test-XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        return "";
    // Only the first folder sets the owner: a child forked later inherits a filled list and so
    // never becomes the owner.
    if (madeFolders.empty()) {
        folderOwner = getpid();
        std::atexit(RemoveMadeFolders);
    }
    madeFolders.push_back(pattern);
    return pattern;
}

std::string EnterGameFolder() {
    std::string path = MakeTemporaryFolder();
    if (path.empty()) {
        perror("mkdtemp");
        std::abort();
    }
    std::string images = std::string(BRIXOLOR_SOURCE_DIR) + "/images";
    if (symlink(images.c_str(), (path + "/images").c_str()) != 0 || chdir(path.c_str()) != 0) {
        perror(path.c_str());
        std::abort();
    }
    // The tests never touch the player's own settings.
    KeepSettingsInWorkingFolder(TestFirstName);
    return path;
}

void HidePicture(const std::string& name) {
    std::string images = std::string(BRIXOLOR_SOURCE_DIR) + "/images";
    // Takes away the link alone. On a filled folder this call throws, so RestorePictures must run
    // between two calls.
    std::filesystem::remove("images");
    std::filesystem::create_directory("images");
    for (const auto& entry : std::filesystem::directory_iterator(images)) {
        if (entry.path().filename() != name)
            std::filesystem::create_symlink(entry.path(), "images" / entry.path().filename());
    }
}

void RestorePictures() {
    std::filesystem::remove_all("images");
    std::filesystem::create_symlink(std::string(BRIXOLOR_SOURCE_DIR) + "/images", "images");
}

static Surface* screenPictures[4];

const Surface* ScreenPictureFile(ScreenPicture screen) {
    static const char* const files[] = {"firstscreen.bmp", "tetrisback.bmp", "linesback.bmp",
                                        "brixolorback.bmp"};
    // The screen's number picks both the slot and the file name, so files must keep the order of
    // ScreenPicture. A failed load leaves the slot null and the next call tries again.
    Surface*& picture = screenPictures[static_cast<int>(screen)];
    if (picture == nullptr) {
        std::string path =
            std::string(BRIXOLOR_SOURCE_DIR) + "/images/" + files[static_cast<int>(screen)];
        picture = LoadPicture(path.c_str(), ScreenPictureWidth, ScreenPictureHeight);
        if (picture != nullptr && screen == ScreenPicture::Menu)
            WriteMenuKeysLine(picture);
    }
    return picture;
}

// A window a test left open is dropped without saving, as if the program had died, so that its
// pictures do not outlive it; at exit the platform is closed too, leaving nothing to the leak
// check.
static void DropOpenWindow() {
    ReleaseMenuSurface();
    ReleaseButtonLookSurface();
    ReleasePicturesAndSurfaces();
}

static void ClosePlatformAtExit() {
    DropOpenWindow();
    for (Surface*& picture : screenPictures)
        ReleaseSurface(picture);
    CloseWindow();
}

bool StartWindow(uint64_t seed) {
    static bool platformReady = false;
    if (!platformReady) {
        if (!OpenWindow("Brixolor v0.92b", "Brixolor", true))
            std::abort();
        platformReady = true;
        std::atexit(ClosePlatformAtExit);
    }
    DropOpenWindow();
    KeepSettingsInWorkingFolder(TestFirstName);
    bool created = StartProgram();
    // Seeded after StartProgram, so random numbers drawn during the start cannot shift the test's
    // sequence.
    SeedRandom(seed);
    return created;
}

void CloseWindowIfOpen() {
    if (!ProgramEnded)
        EndProgram();
}

void ClickAt(int x, int y) {
    HandleMousePress(x, y);
    HandleClick(x, y);
    DrawAndPresent();
}

void ClickOn(const ClickArea& area) {
    ClickAt((area.Left + area.Right) / 2, (area.Top + area.Bottom) / 2);
}

// Sends no release; a test that needs one calls HandleKeyRelease itself.
void PressKey(int key) {
    HandleKeyDown(key, false);
    DrawAndPresent();
}

void WaitMs(uint64_t ms) {
    PassTimeTo(Now + ms);
    DrawAndPresent();
}

// Clears cells only: a selected ball or one on its way stays as it was.
void EmptyBoard() {
    for (int x = 1; x <= Lines.BoardSize; x++) {
        for (int y = 1; y <= Lines.BoardSize; y++)
            BoardCell(x, y) = 0;
    }
}

static bool Playing(int32_t mode) {
    return !ProgramEnded && Game.Running && Game.Mode == mode;
}

// A due time of 0 means the clock is stopped; with Now at 1000, a drop due at 1700 counts as
// running.
bool DropRuns() {
    return (Playing(ModeBlocks) || Playing(ModeCombined)) && Blocks.DropDueAt != 0;
}

bool BallTravels() {
    return (Playing(ModeLines) || Playing(ModeCombined)) && Lines.StepDueAt != 0;
}

bool CountdownRuns() {
    return Playing(ModeCombined) && Combined.CountdownDueAt != 0;
}

bool LinesBoardRedraws() {
    return Playing(ModeLines) && !Game.Paused;
}

bool CombinedScreenRedraws() {
    return Playing(ModeCombined) && !Game.Paused;
}

void WriteFileBytes(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file gives "", just as an empty one does.
std::string ReadFileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
