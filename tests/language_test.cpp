// The player's language: the texts come from its catalogue and the screens' pictures from its
// folder of images/, each falling back to English where the language has none, and wholly for a
// language the game does not know.
#include "harness.h"
#include "shell/shell.h"
#include "surface_helpers.h"
#include "tests/window_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// A language's folder holding only the menu, drawn here as another screen's picture so that the
// test can tell which file the menu came from.
void GiveLanguageItsMenu(const std::string& language) {
    HidePicture("");
    std::filesystem::create_directory("images/" + language);
    std::filesystem::create_symlink(std::string(BRIXOLOR_SOURCE_DIR) + "/images/linesback.bmp",
                                    "images/" + language + "/firstscreen.bmp");
}

void StartLanguageNamed(const char* language) {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", language, 1);
    StartLanguageIn(BRIXOLOR_LOCALE_TREE);
}

// Above the menu's keys line, which the game writes over the picture in the player's language.
const int AboveMenuKeysLine = 430;

bool Differs(const Surface* picture, ScreenPicture screen) {
    return ExtentDiffering(picture, {0, 0, WindowWidth, AboveMenuKeysLine},
                           ScreenPictureFile(screen))
               .Right != 0;
}

struct LanguageCase {
    const char* Language;   // as LANGUAGE gives it
    const char* Folder;     // the catalogue's language, the folder of its pictures
    bool HasItsOwnPictures; // its folder holds the menu
};

TEST(Language, TextsAndPicturesComeFromTheLanguageElseFromEnglish) {
    EnterGameFolder();
    const LanguageCase cases[] = {
        {"ru", "ru", true},
        // A language with its catalogue but no pictures of its own keeps the English ones.
        {"de", "de", false},
        // The same language asked for by its full locale name.
        {"pt_BR.UTF-8", "pt_BR", true},
        // No catalogue: everything in English.
        {"xx", "", false},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.Language);
        RestorePictures();
        if (c.HasItsOwnPictures)
            GiveLanguageItsMenu(c.Folder);
        StartLanguageNamed(c.Language);
        EXPECT_EQ(PictureLanguage(), c.Folder);
        bool translated = *c.Folder != '\0';
        const char* pause = PausedText;
        EXPECT_EQ(std::string(pause) != PausedText.InEnglish, translated) << pause;
        EXPECT_EQ(std::string(Translated("Exit")) != "Exit", translated);
        ASSERT_TRUE(StartWindow());
        // The menu's own picture, or the English one under the frame of the focus.
        ASSERT_TRUE(DrawScreenPicture(ScreenPicture::Menu));
        EXPECT_EQ(Differs(BackBuffer, ScreenPicture::Lines), !c.HasItsOwnPictures);
        EXPECT_EQ(Differs(BackBuffer, ScreenPicture::Menu), c.HasItsOwnPictures);
        // The language's folder has no falling-block background: the English one is drawn.
        ASSERT_TRUE(DrawScreenPicture(ScreenPicture::Blocks));
        EXPECT_FALSE(Differs(BackBuffer, ScreenPicture::Blocks));
        CloseWindowIfOpen();
    }
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
}

// A file a language's picture should be, but a link to a folder or a FIFO, is refused as the
// English one would be: the start stops, and the box names the language's file.
TEST(Language, AFaultyPictureOfTheLanguageStopsTheStart) {
    EnterGameFolder();
    HidePicture("");
    std::filesystem::create_directory("images/ru");
    std::filesystem::create_directory("images/ru/firstscreen.bmp");
    StartLanguageNamed("ru");
    TakeErrorBoxText();
    EXPECT_FALSE(StartWindow());
    EXPECT_NE(TakeErrorBoxText().find("/images/ru/firstscreen.bmp"), std::string::npos);
    CloseWindowIfOpen();
    RestorePictures();
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
}

// The words the game writes where room is short, in every language it ships: the menu's keys
// line under the row of balls, with the how-to-play entry first and apart; the pause line and the
// offer of a game to watch over the well; each how-to-play page whole, its title, lines of keys and
// marks.
using LanguageWindowTest = GameWindowTest;

TEST_F(LanguageWindowTest, EveryLanguagesWordsFitTheirRoom) {
    const int keysLineRoom = 390;
    const int wellLineRoom = WellPixelWidth - 2 * 8;
    const ClickArea* games[] = {&BlocksButton, &LinesButton, &CombinedButton};
    for (const char* language : {"en", "ru", "uk", "de", "fr", "es", "pt_BR"}) {
        SCOPED_TRACE(language);
        StartLanguageNamed(language);
        const char* keys = MenuKeysText;
        EXPECT_LE(TextWidth(FontVerdana, 9, keys, static_cast<int>(std::strlen(keys))),
                  keysLineRoom)
            << keys;
        EXPECT_EQ(std::strncmp(keys, "F1 ", 3), 0) << keys;
        EXPECT_NE(std::strstr(keys, "  "), nullptr) << keys;
        const char* paused = PausedText;
        EXPECT_LE(TextWidth(FontVerdana, 10, paused, static_cast<int>(std::strlen(paused))),
                  wellLineRoom)
            << paused;
        const char* offer = WatchThisGameText;
        EXPECT_LE(TextWidth(FontVerdanaBold, 10, offer, static_cast<int>(std::strlen(offer))),
                  wellLineRoom)
            << offer;

        ReturnToMenu();
        PressKey(KeyF1);
        ASSERT_TRUE(HelpShows());
        EXPECT_EQ(HelpPageOverrun(), 0) << "the menu's page";
        PressKey(KeyEscape);
        for (const ClickArea* game : games) {
            ReturnToMenu();
            ClickOn(*game);
            PressKey(KeyF1);
            ASSERT_TRUE(HelpShows());
            for (int page = 0; page < HelpBookOf(Game.Mode).PageCount; page++) {
                ASSERT_EQ(Help.Page, page);
                EXPECT_EQ(HelpPageOverrun(), 0)
                    << Translated(HelpBookOf(Game.Mode).Pages[page].Title);
                PressKey(KeyRight);
            }
            PressKey(KeyEscape);
        }
    }
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    StartLanguageNamed("en");
}

} // namespace
