// The effects' sounds, synthesised by our own code the first time each is played: soft sine and
// triangle tones on the notes of one major chord, each note with an envelope that rises from
// zero and falls back to it (no click), quieter for the frequent effects.
#include "core/core.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class Wave { Sine, Triangle };
struct Note {
    int StartMs, LengthMs;
    double FromHz, ToHz; // a glide from one to the other
    double Peak;         // of full scale
    Wave Shape;
};
const int MostNotes = 5;
struct Recipe {
    int Voice;             // effects of one kind replace each other
    Note Notes[MostNotes]; // until one of no length
};

// The kinds, each on a voice of its own.
enum Kind {
    Moves,
    Turns,
    Landings,
    Rows,
    Choices,
    Arrivals,
    Vanishing,
    Seconds,
    Supply,
    Pieces,
    Ends,
    Pauses
};

const double C4 = 261.6, E4 = 329.6, G4 = 392.0, G3 = 196.0, C5 = 523.3, E5 = 659.3, G5 = 784.0,
             A5 = 880.0, C6 = 1046.5, E6 = 1318.5;
const Wave Sin = Wave::Sine, Tri = Wave::Triangle;

// In the order of Effect.
const Recipe Recipes[EffectCount] = {
    {Moves, {{0, 35, E5, E5, 0.08, Tri}}},
    {Turns, {{0, 45, G5, A5, 0.10, Sin}}},
    {Landings, {{0, 80, G3, 165, 0.25, Sin}}},
    {Landings, {{0, 150, 165, 98, 0.40, Sin}, {0, 60, E4, C4, 0.12, Tri}}},
    {Rows, {{0, 220, C5, C5, 0.28, Sin}}},
    {Rows, {{0, 150, C5, C5, 0.26, Sin}, {70, 240, E5, E5, 0.28, Sin}}},
    {Rows,
     {{0, 150, C5, C5, 0.24, Sin}, {70, 150, E5, E5, 0.26, Sin}, {140, 260, G5, G5, 0.28, Sin}}},
    {Rows,
     {{0, 150, C5, C5, 0.24, Sin},
      {70, 150, E5, E5, 0.26, Sin},
      {140, 150, G5, G5, 0.28, Sin},
      {210, 320, C6, C6, 0.30, Sin}}},
    {Choices, {{0, 60, G5, G5, 0.14, Sin}}},
    {Choices, {{0, 70, 233, 220, 0.18, Tri}, {90, 90, 208, G3, 0.18, Tri}}},
    {Arrivals, {{0, 80, G4, C5, 0.16, Sin}}},
    {Vanishing,
     {{0, 250, C5, C6, 0.22, Sin}, {60, 260, G5, G5, 0.16, Sin}, {120, 280, E6, E6, 0.07, Sin}}},
    {Seconds, {{0, 40, C6, C6, 0.16, Sin}}},
    {Supply,
     {{0, 50, G4, G4, 0.11, Sin}, {45, 50, 440, 440, 0.11, Sin}, {90, 60, C5, C5, 0.11, Sin}}},
    {Pieces, {{0, 220, G4, G5, 0.22, Tri}}},
    {Ends,
     {{0, 160, C5, C5, 0.26, Sin},
      {120, 160, E5, E5, 0.26, Sin},
      {240, 160, G5, G5, 0.26, Sin},
      {360, 420, C6, C6, 0.30, Sin}}},
    {Ends,
     {{0, 220, G4, G4, 0.28, Tri}, {180, 220, E4, E4, 0.28, Tri}, {360, 460, C4, C4, 0.30, Tri}}},
    {Pauses, {{0, 90, E5, E5, 0.16, Sin}, {80, 120, C5, C5, 0.16, Sin}}},
    {Pauses, {{0, 90, C5, C5, 0.16, Sin}, {80, 120, E5, E5, 0.16, Sin}}},
};

const double Pi = 3.14159265358979323846;
const int AttackMs = 5;
const int ReleaseMs = 15;
const double DecayOverNote = 3.0; // the level falls to e^-3 over the note, before its release

int MsToSamples(int ms) {
    return int(int64_t(ms) * SoundRate / 1000);
}

// Rises from 0 at the note's first sample and falls back to 0 at its last.
double Envelope(int i, int length) {
    int attack = std::min(MsToSamples(AttackMs), length / 4);
    int release = std::min(MsToSamples(ReleaseMs), length / 3);
    double level = std::exp(-DecayOverNote * i / length);
    if (i < attack)
        level *= std::pow(std::sin(Pi / 2 * i / attack), 2);
    int fromEnd = length - 1 - i;
    if (fromEnd < release)
        level *= std::pow(std::sin(Pi / 2 * fromEnd / release), 2);
    return level;
}

void AddNote(std::vector<double>& mix, const Note& note) {
    int start = MsToSamples(note.StartMs);
    int length = MsToSamples(note.LengthMs);
    double phase = 0;
    for (int i = 0; i < length; i++) {
        double hz = note.FromHz + (note.ToHz - note.FromHz) * i / length;
        double wave = std::sin(phase);
        if (note.Shape == Wave::Triangle)
            wave = 2 / Pi * std::asin(wave);
        mix[start + i] += note.Peak * Envelope(i, length) * wave;
        phase += 2 * Pi * hz / SoundRate;
    }
}

std::vector<int16_t> Synthesise(const Recipe& recipe) {
    int total = 0;
    for (const Note& note : recipe.Notes)
        total = std::max(total, MsToSamples(note.StartMs + note.LengthMs));
    std::vector<double> mix(size_t(total), 0.0);
    for (const Note& note : recipe.Notes) {
        if (note.LengthMs > 0)
            AddNote(mix, note);
    }
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); i++)
        samples[i] = int16_t(std::lround(std::max(-1.0, std::min(1.0, mix[i])) * INT16_MAX));
    return samples;
}

std::vector<int16_t> made[EffectCount];

} // namespace

const int16_t* EffectSamples(Effect effect, int* count) {
    std::vector<int16_t>& samples = made[int(effect)];
    if (samples.empty())
        samples = Synthesise(Recipes[int(effect)]);
    *count = int(samples.size());
    return samples.data();
}

int EffectVoice(Effect effect) {
    return Recipes[int(effect)].Voice;
}
