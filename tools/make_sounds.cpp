// brixolor-sounds FOLDER: writes every sound effect, as the game synthesises it, into FOLDER as a
// WAV file to listen to, and a picture of them all (effects.bmp: each effect's loudness along
// its length, one row each, 1 ms a column) to look at; prints each one's length and peak, and
// its first and last samples, which must be silent (no click). The game itself writes no file:
// it makes each effect the first time it plays.
#include "core/core.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

static const char* const EffectNames[EffectCount] = {
    "move",         "turn",          "soft-landing", "hard-landing",  "one-row",
    "two-rows",     "three-rows",    "four-rows",    "ball-selected", "ball-blocked",
    "ball-arrived", "line-vanished", "last-second",  "new-balls",     "ball-piece",
    "new-record",   "game-over",     "pause",        "resume",
};

static void PutLittleEndian(FILE* file, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; i++)
        std::fputc(int(value >> (8 * i) & 0xFF), file);
}

// A plain PCM WAV: 16-bit mono at SoundRate.
static bool WriteWav(const std::string& path, const int16_t* samples, int count) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const uint32_t dataBytes = uint32_t(count) * 2;
    std::fputs("RIFF", file);
    PutLittleEndian(file, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    PutLittleEndian(file, 16, 4);
    PutLittleEndian(file, 1, 2); // PCM
    PutLittleEndian(file, 1, 2); // mono
    PutLittleEndian(file, SoundRate, 4);
    PutLittleEndian(file, SoundRate * 2, 4);
    PutLittleEndian(file, 2, 2);
    PutLittleEndian(file, 16, 2);
    std::fputs("data", file);
    PutLittleEndian(file, dataBytes, 4);
    for (int i = 0; i < count; i++)
        PutLittleEndian(file, uint16_t(samples[i]), 2);
    return std::fclose(file) == 0;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brixolor-sounds FOLDER\n");
        return EXIT_FAILURE;
    }
    const std::string folder = argv[1];
    const int rowHeight = 40, samplesPerColumn = SoundRate / 1000;
    Surface* picture = MakeSurface(1000, rowHeight * EffectCount);
    FillRect(picture, {0, 0, 1000, rowHeight * EffectCount}, 0x101820);
    std::printf("%-14s %7s %9s %6s %5s\n", "effect", "ms", "peak %", "first", "last");
    for (int e = 0; e < EffectCount; e++) {
        int count = 0;
        const int16_t* samples = EffectSamples(Effect(e), &count);
        int peak = 0;
        for (int i = 0; i < count; i++)
            peak = std::max(peak, std::abs(int(samples[i])));
        std::printf("%-14s %7d %9.1f %6d %5d\n", EffectNames[e], count * 1000 / SoundRate,
                    100.0 * peak / INT16_MAX, samples[0], samples[count - 1]);
        if (!WriteWav(folder + "/" + EffectNames[e] + ".wav", samples, count)) {
            std::perror(folder.c_str());
            return EXIT_FAILURE;
        }
        // The loudest sample of each millisecond, full scale the row's height.
        for (int x = 0; x * samplesPerColumn < count && x < 1000; x++) {
            int loudest = 0;
            for (int i = x * samplesPerColumn; i < std::min(count, (x + 1) * samplesPerColumn); i++)
                loudest = std::max(loudest, std::abs(int(samples[i])));
            int height = loudest * (rowHeight - 2) / INT16_MAX;
            for (int y = 0; y <= height; y++)
                SetPixel(picture, x, rowHeight * (e + 1) - 1 - y, 0x60C0FF);
        }
    }
    bool saved = SaveBmp(picture, (folder + "/effects.bmp").c_str());
    ReleaseSurface(picture);
    return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}
