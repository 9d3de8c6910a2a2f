// The sound device: SDL's own audio, opened only when a sound is asked for and closed when the
// loop says so, so that a silent game wakes no audio thread. A few voices are mixed in its
// callback; a sound asked of a voice replaces the one it plays. Headless it never opens.
#include "platform/internal.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

const int MixFrames = 512; // about 23 ms a buffer: short enough never to sound late

struct Voice {
    const int16_t* Samples = nullptr;
    int Count = 0;
    int At = 0;
    int Gain = 0;
};
static Voice voices[SoundVoices];
static SDL_AudioDeviceID device;
// A device that failed is told of once and not tried again: no delay at every effect.
static bool deviceFailed;

// Runs on SDL's audio thread, with the voices locked.
static void MixVoices(void*, Uint8* stream, int bytes) {
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    int frames = bytes / int(sizeof(int16_t));
    for (int i = 0; i < frames; i++) {
        int sum = 0;
        for (Voice& voice : voices) {
            if (voice.At < voice.Count)
                sum += voice.Samples[voice.At++] * voice.Gain / FullGain;
        }
        out[i] = int16_t(sum > INT16_MAX ? INT16_MAX : sum < INT16_MIN ? INT16_MIN : sum);
    }
}

// The drivers' own libraries may write on stderr as they open (ALSA without a sound card writes
// eight lines): the player is told once, in the game's words, and the rest goes nowhere.
static SDL_AudioDeviceID OpenQuietly(const SDL_AudioSpec& wanted) {
    int stderrCopy = dup(STDERR_FILENO);
    int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    bool quiet = stderrCopy >= 0 && nowhere >= 0 && dup2(nowhere, STDERR_FILENO) >= 0;
    SDL_AudioDeviceID opened = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        opened = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (quiet)
        dup2(stderrCopy, STDERR_FILENO);
    if (stderrCopy >= 0)
        close(stderrCopy);
    if (nowhere >= 0)
        close(nowhere);
    return opened;
}

// Somewhere a sound could go: a sound server's socket, a sound card, or a driver the player names
// in SDL_AUDIODRIVER. Without any, SDL would load every driver's libraries (a megabyte and more)
// only to fail, and a sound server's library might start a server of its own.
static bool SoundOutletSeen() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if ((driver != nullptr && *driver != '\0') || std::getenv("PULSE_SERVER") != nullptr)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime != nullptr && *runtime != '\0' ? runtime : "/run";
    const std::string outlets[] = {folder + "/pulse/native", folder + "/pipewire-0",
                                   "/run/pulse/native", "/dev/snd", "/dev/dsp"};
    for (const std::string& outlet : outlets) {
        if (access(outlet.c_str(), F_OK) == 0)
            return true;
    }
    return false;
}

bool OpenSoundDevice() {
    if (device != 0)
        return true;
    if (deviceFailed || !WindowSeen())
        return false;
    if (!SoundOutletSeen()) {
        deviceFailed = true;
        std::fprintf(stderr, "brixolor: no sound: no sound server or sound card found\n");
        return false;
    }
    SDL_AudioSpec wanted = {};
    wanted.freq = SoundRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = MixFrames;
    wanted.callback = MixVoices;
    device = OpenQuietly(wanted);
    if (device == 0) {
        deviceFailed = true;
        std::fprintf(stderr, "brixolor: no sound: %s\n", SDL_GetError());
        // Some drivers watch for devices on a thread of their own, which would wake the game.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool PlaySound(int voice, const int16_t* samples, int count, int gain) {
    if (voice < 0 || voice >= SoundVoices || !OpenSoundDevice())
        return false;
    SDL_LockAudioDevice(device);
    voices[voice] = {samples, count, 0, gain};
    SDL_UnlockAudioDevice(device);
    return true;
}

void SilenceSounds() {
    if (device == 0)
        return;
    SDL_LockAudioDevice(device);
    for (Voice& voice : voices)
        voice = Voice();
    SDL_UnlockAudioDevice(device);
}

// The audio subsystem goes too: some drivers keep threads of their own while it runs.
void CloseSoundDevice() {
    if (device == 0)
        return;
    SDL_CloseAudioDevice(device);
    device = 0;
    for (Voice& voice : voices)
        voice = Voice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
