// The player's language: gettext's catalogue of the game's texts, found beside the program, and
// the folder of pictures whose words are in that language.
#include "core/core.h"

#include <clocale>
#include <cstring>
#include <libintl.h>
#include <sys/stat.h>
#include <unistd.h>

static const char TextDomain[] = "brixolor";
// glibc's own catalogue, which translates strerror's reasons.
static const char SystemDomain[] = "libc";
// The build tree keeps its catalogues in locale/ beside the program; the package in the system's
// locale folder, this far from the program's own folder.
static const char BuildLocaleFolder[] = "locale";
static const char InstalledLocaleFolder[] = BRIXOLOR_LOCALE_FROM_PROGRAM;

// Set from the catalogue's header as the language starts: "" for English.
static std::string pictureLanguage;

static std::string ProgramFolder() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return "";
    path[length] = '\0';
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        return "";
    *slash = '\0';
    return path;
}

static bool IsFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The folder name a catalogue gives as its language ("ru", "pt_BR"), kept only when it is a plain
// name: it becomes part of a path the game reads.
static std::string CatalogueLanguage() {
    // gettext's answer to the empty text is the catalogue's header.
    static const char headerKey[] = "";
    const char* header = dgettext(TextDomain, headerKey);
    const char* field = std::strstr(header, "Language: ");
    if (field == nullptr)
        return "";
    field += std::strlen("Language: ");
    std::string name;
    for (; *field != '\n' && *field != '\0'; field++) {
        char c = *field;
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '_' || c == '@';
        if (!plain)
            return "";
        name += c;
    }
    return name;
}

void StartLanguageIn(const char* localeFolder) {
    // Only the words follow the player. Numbers keep their point, and the characters stay the C
    // locale's: in a UTF-8 one SDL names the window on X with a UTF8_STRING, which tools that
    // read WM_NAME in the C locale (xdotool) no longer match.
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(TextDomain, localeFolder);
    // The fonts take UTF-8, and so do the system's reasons (strerror) shown beside the texts.
    bind_textdomain_codeset(TextDomain, "UTF-8");
    bind_textdomain_codeset(SystemDomain, "UTF-8");
    pictureLanguage = CatalogueLanguage();
}

void StartLanguage() {
    std::string program = ProgramFolder();
    std::string folder = program + "/" + BuildLocaleFolder;
    if (program.empty() || !IsFolder(folder))
        folder = program + "/" + InstalledLocaleFolder;
    StartLanguageIn(folder.c_str());
}

const char* Translated(const char* english) {
    if (english == nullptr || english[0] == '\0')
        return "";
    return dgettext(TextDomain, english);
}

const std::string& PictureLanguage() {
    return pictureLanguage;
}

std::string PictureInLanguage(const char* path) {
    if (pictureLanguage.empty())
        return path;
    std::string whole = path;
    size_t slash = whole.rfind('/');
    std::string folder = slash == std::string::npos ? "" : whole.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? whole : whole.substr(slash + 1);
    std::string own = folder + pictureLanguage + "/" + name;
    // Whatever lies under the name is the language's picture: the usual checks then refuse a
    // link or a FIFO as they would the English one.
    struct stat status;
    return lstat(own.c_str(), &status) == 0 ? own : whole;
}
