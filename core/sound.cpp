// When an effect is heard: never with the sound off, in a paused game, unseen or held back, and
// never late (a new effect of a kind cuts the one still playing). The device stays open only
// while effects play and a little after, a due time the loop sees.
#include "core/core.h"
#include "core/testing.h"

#include <algorithm>

SoundSettings Sound;

// The gain of each volume step, 5 dB apart.
static const int VolumeGains[VolumeSteps + 1] = {0, 26, 46, 81, 144, FullGain};

static bool held;
static bool unheard;
static uint64_t closesAt;

// What the tests read of the effects asked for, most recent last.
const int RecordedMost = 64;
static EffectHeard heardRecord[RecordedMost];
static int heardCount;

bool RowsClearedEffect(int32_t rows, Effect* effect) {
    static const Effect ByRows[] = {Effect::OneRow, Effect::TwoRows, Effect::ThreeRows,
                                    Effect::FourRows};
    if (rows <= 0)
        return false;
    *effect = ByRows[std::min<int32_t>(rows, 4) - 1];
    return true;
}

static int VolumeGain() {
    return VolumeGains[std::clamp<int32_t>(Sound.Volume, 1, VolumeSteps)];
}

void PlayEffect(Effect effect) {
    if (!Sound.On || held || unheard || (Game.Running && Game.Paused && effect != Effect::Pause))
        return;
    if (heardCount < RecordedMost)
        heardRecord[heardCount++] = {effect, VolumeGain()};
    // Nothing is synthesised for a sound that no device would play.
    if (!OpenSoundDevice())
        return;
    int count = 0;
    const int16_t* samples = EffectSamples(effect, &count);
    if (!PlaySound(EffectVoice(effect), samples, count, VolumeGain()))
        return;
    uint64_t ends = Now + uint64_t(count) * 1000 / SoundRate + SoundIdleMs;
    closesAt = std::max(closesAt, ends);
}

void SetEffectsHeld(bool hold) {
    held = hold;
    if (held)
        SilenceSounds();
}

void SetEffectsUnheard(bool notHeard) {
    unheard = notHeard;
    if (unheard)
        SilenceSounds();
}

void SilenceEffects() {
    SilenceSounds();
}

uint64_t SoundDeviceClosesAt() {
    return closesAt;
}

void CloseIdleSoundDevice() {
    closesAt = 0;
    CloseSoundDevice();
}

std::vector<EffectHeard> TakeEffectsHeard() {
    std::vector<EffectHeard> heard(heardRecord, heardRecord + heardCount);
    heardCount = 0;
    return heard;
}
