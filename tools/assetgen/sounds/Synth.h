// Building blocks for the synthesised sounds: oscillators with gliding pitch, filtered noise,
// envelopes, mixing and the finishing touches every WAV cue gets (soft edges, a set peak).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "SoundWriters.h"

// Mono samples at kSampleRate, nominally in −1 … 1.
using Wave = std::vector<float>;
// A value that changes over a sound's life, from its time in seconds.
using Curve = std::function<float(float seconds)>;

int SampleCount(float seconds);
Wave Silence(float seconds);

// A sine whose frequency follows `hz`; with `modRatio` and `modIndex` the sine is frequency
// modulated by a second sine at modRatio × the carrier (classic two-operator FM).
Wave Tone(float seconds, const Curve& hz, const Curve& amplitude, float modRatio = 0.0f,
          const Curve& modIndex = nullptr);
// White noise in −1 … 1 from a fixed seed.
Wave WhiteNoise(float seconds, std::uint32_t seed);

// Zero-delay-feedback state-variable filters; the cut-off may move over time.
void LowPass(Wave& wave, const Curve& cutoffHz, float resonance = 0.7f);
void HighPass(Wave& wave, const Curve& cutoffHz, float resonance = 0.7f);
void BandPass(Wave& wave, const Curve& centreHz, float resonance);

// Multiplies every sample by the curve.
void Shape(Wave& wave, const Curve& gain);
// Adds `source` × gain into `target` from `atSeconds` on, growing the target when needed.
void MixInto(Wave& target, const Wave& source, float gain, float atSeconds = 0.0f);
// Raised-cosine fades at both ends, so that a cue starts and stops without a click.
void SoftEdges(Wave& wave, float fadeInSeconds, float fadeOutSeconds);
// Scales the wave so that its largest magnitude is `peak`.
void NormalisePeak(Wave& wave, float peak);

// A strike that rises in `attack` seconds and then decays exponentially with time constant
// `decay`.
float Strike(float seconds, float attack, float decay);
// Linear interpolation of a over [0, 1] of t, held at the ends.
float Ramp(float t, float from, float to);

// One partial of a struck bell: its frequency as a multiple of the note's, its level and the
// time constant of its decay in seconds.
struct Partial {
  float ratio, gain, decay;
};
// A struck bell or chime: the partials summed, each decaying on its own, with a soft 3 ms strike.
Wave Bell(float seconds, float hz, const std::vector<Partial>& partials);

// Interleaves two channels of equal length into stereo.
std::vector<float> Interleave(const Wave& left, const Wave& right);

// Finishes an effect (soft 2 ms start, soft end, the given peak) and writes it as mono 16-bit.
bool WriteEffect(const std::filesystem::path& path, Wave wave, float peak,
                 float fadeOutSeconds = 0.02f);
