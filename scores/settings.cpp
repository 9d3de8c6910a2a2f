// The settings file: the name entered last, offered at the next prompt, and the sound. It lives in
// the player's configuration folder ($XDG_CONFIG_HOME/brixolor, else ~/.config/brixolor), is read
// as warily as the score files (a regular file only, never through a link, a few kilobytes at most,
// anything odd read as no setting) and replaced whole through a temporary copy.
#include "scores/scores.h"

#include "core/core.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

static const char SettingsFileName[] = "settings";
static const char NameKey[] = "name=";
static const char SoundKey[] = "sound=";
static const char VolumeKey[] = "sound-volume=";
static const char SoundOnValue[] = "on";
static const char SoundOffValue[] = "off";
const mode_t SettingsFolderMode = 0700;

// Where the settings live: the player's folder, or the working folder (the tests, the replay
// tool), with the name offered before any was entered.
static bool settingsHere;
static std::string firstNameHere;
static std::string offeredName;
// The name the file holds, "" before any was entered: written back with the sound.
static std::string keptName;

std::string SettingsFolderFor(const char* xdgConfigHome, const char* home) {
    // Only an absolute path counts, as the XDG rules ask.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/brixolor";
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.config/brixolor";
    return std::string();
}

void KeepSettingsInWorkingFolder(const char* firstName) {
    settingsHere = true;
    firstNameHere = firstName;
}

static std::string SettingsFolder() {
    if (settingsHere)
        return ".";
    return SettingsFolderFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string CleanName(const std::string& utf8) {
    std::string bytes = Utf8ToCp1251(utf8);
    // Control characters are keys, not text; 0x98 is no character of the set.
    bytes.erase(std::remove_if(bytes.begin(), bytes.end(),
                               [](char c) {
                                   unsigned char b = static_cast<unsigned char>(c);
                                   return b < 0x20 || b == 0x7F || b == 0x98;
                               }),
                bytes.end());
    size_t first = bytes.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    bytes = bytes.substr(first, NameBytes);
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return Cp1251ToUtf8(bytes);
}

// The account's name, cut to what a table holds; "Player" when there is none.
static std::string LoginName() {
    std::string name;
    if (const passwd* account = getpwuid(getuid()))
        name = CleanName(account->pw_name);
    if (name.empty() && std::getenv("LOGNAME") != nullptr)
        name = CleanName(std::getenv("LOGNAME"));
    return name.empty() ? std::string(NameWithoutLogin) : name;
}

static std::string FirstName() {
    return settingsHere ? firstNameHere : LoginName();
}

// The value of the first line that starts with key, when the text is text; false without one.
static bool SettingValue(const std::string& bytes, const char* key, std::string& value) {
    if (bytes.find('\0') != std::string::npos)
        return false;
    for (const std::string& line : TextLines(bytes)) {
        if (line.compare(0, std::strlen(key), key) == 0) {
            value = line.substr(std::strlen(key));
            return true;
        }
    }
    return false;
}

std::string NameFromSettings(const std::string& bytes) {
    std::string value;
    return SettingValue(bytes, NameKey, value) ? CleanName(value) : std::string();
}

SoundSettings SoundFromSettings(const std::string& bytes) {
    SoundSettings sound;
    std::string value;
    if (SettingValue(bytes, SoundKey, value) && value == SoundOffValue)
        sound.On = false;
    // One digit alone: anything else is no volume.
    if (SettingValue(bytes, VolumeKey, value) && value.size() == 1 && value[0] >= '1' &&
        value[0] < '1' + VolumeSteps)
        sound.Volume = value[0] - '0';
    return sound;
}

void LoadSettings() {
    offeredName = std::string();
    Sound = SoundSettings{};
    std::string folder = SettingsFolder();
    std::string bytes;
    if (!folder.empty() && ReadSmallFile(AT_FDCWD, (folder + "/" + SettingsFileName).c_str(),
                                         SettingsFileMaxBytes, bytes) == FileFault::None) {
        offeredName = NameFromSettings(bytes);
        Sound = SoundFromSettings(bytes);
    }
    keptName = offeredName;
    if (offeredName.empty())
        offeredName = FirstName();
}

std::string OfferedName() {
    return offeredName;
}

// Makes the folder and those above it that are missing, private as the XDG rules ask.
static bool MakeFolders(const std::string& folder) {
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), SettingsFolderMode) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Returns 0 or the error number of the failure; the old file stays whole when it fails.
static int WriteSettings(const std::string& folder, const std::string& bytes) {
    if (!MakeFolders(folder))
        return errno;
    std::string path = folder + "/" + SettingsFileName;
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        return errno;
    int error = 0;
    size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        if (n > 0)
            done += size_t(n);
    }
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        unlink(temporary.c_str());
    return error;
}

static std::string SettingsText() {
    std::string text;
    if (!keptName.empty())
        text += NameKey + keptName + "\n";
    text += std::string(SoundKey) + (Sound.On ? SoundOnValue : SoundOffValue) + "\n";
    text += VolumeKey + std::to_string(Sound.Volume) + "\n";
    return text;
}

// A failure is told on stderr with the words for what was not kept.
static void KeepSettings(const char* notKeptText) {
    std::string folder = SettingsFolder();
    if (folder.empty())
        return;
    if (int error = WriteSettings(folder, SettingsText()))
        std::fprintf(stderr, notKeptText, (folder + "/" + SettingsFileName).c_str(),
                     std::strerror(error));
}

void RememberName(const std::string& name) {
    if (name.empty() || name == offeredName)
        return;
    offeredName = name;
    keptName = name;
    KeepSettings(NameNotKeptText);
}

void RememberSound() {
    KeepSettings(SoundNotKeptText);
}
