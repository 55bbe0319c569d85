/*
 * Builds and processes mono float waves sampled at kSampleRate. Generators make fresh waves:
 * silence, FM tones, seeded noise and additive bells. In-place steps filter, reshape, fade or
 * normalise a wave, and MixInto lays one wave into another at a time offset. Every time-varying
 * parameter is a Curve, called for each sample with the seconds since the wave's start.
 * WriteEffect ends the usual chain by fading, normalising and writing a mono WAV.
 */
#include "sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Noise.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

float TimeOf(std::size_t index) { return float(index) / float(kSampleRate); }

// One state-variable filter pass (the trapezoidal form stays stable for any cut-off up to
// Nyquist, which the sweeping effects rely on); `pick` chooses the low, band or high output.
template <typename Pick>
void FilterPass(Wave& wave, const Curve& cutoffHz, float resonance, Pick pick) {
  // Damping is the reciprocal of resonance, with resonance floored at 0.05 so damping never
  // exceeds 20. Resonance 1.6 gives 0.625, a sharper peak than resonance 1 gives.
  const float damping = 1.0f / std::max(0.05f, resonance);
  float ic1 = 0.0f, ic2 = 0.0f;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    // Clamping below 0.45 of the sample rate keeps tan's argument under 0.45π, well short of its
    // pole at π/2.
    const float hz = std::clamp(cutoffHz(TimeOf(i)), 10.0f, 0.45f * kSampleRate);
    const float g = float(std::tan(std::numbers::pi * hz / kSampleRate));
    const float a1 = 1.0f / (1.0f + g * (g + damping));
    const float a2 = g * a1, a3 = g * a2;
    const float x = wave[i];
    const float v3 = x - ic2;
    const float v1 = a1 * ic1 + a2 * v3;
    const float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    wave[i] = pick(x, v1, v2, damping);
  }
}

}  // namespace

int SampleCount(float seconds) { return std::max(0, int(std::lround(seconds * kSampleRate))); }

Wave Silence(float seconds) { return Wave(std::size_t(SampleCount(seconds)), 0.0f); }

Wave Tone(float seconds, const Curve& hz, const Curve& amplitude, float modRatio,
          const Curve& modIndex) {
  Wave wave = Silence(seconds);
  // Both phases are wrapped into one turn on every sample, so the double accumulators keep their
  // precision over long tones. Frequency is read on every sample, so sweeps stay continuous.
  double carrier = 0.0, modulator = 0.0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const float t = TimeOf(i);
    const double f = hz(t);
    double offset = 0.0;
    // With a ratio that is not positive, or an empty modIndex, the modulator never runs and the
    // result is a plain sine.
    if (modRatio > 0.0f && modIndex) {
      offset = modIndex(t) * std::sin(modulator);
      modulator = std::fmod(modulator + kTwoPi * f * modRatio / kSampleRate, kTwoPi);
    }
    wave[i] = amplitude(t) * float(std::sin(carrier + offset));
    carrier = std::fmod(carrier + kTwoPi * f / kSampleRate, kTwoPi);
  }
  return wave;
}

Wave WhiteNoise(float seconds, std::uint32_t seed) {
  Rng rng(seed);
  Wave wave = Silence(seconds);
  for (float& s : wave) s = rng.Range(-1.0f, 1.0f);
  return wave;
}

void LowPass(Wave& wave, const Curve& cutoffHz, float resonance) {
  FilterPass(wave, cutoffHz, resonance, [](float, float, float low, float) { return low; });
}

void HighPass(Wave& wave, const Curve& cutoffHz, float resonance) {
  FilterPass(wave, cutoffHz, resonance,
             [](float x, float band, float low, float k) { return x - k * band - low; });
}

void BandPass(Wave& wave, const Curve& centreHz, float resonance) {
  FilterPass(wave, centreHz, resonance, [](float, float band, float, float) { return band; });
}

void Shape(Wave& wave, const Curve& gain) {
  for (std::size_t i = 0; i < wave.size(); ++i) wave[i] *= gain(TimeOf(i));
}

void MixInto(Wave& target, const Wave& source, float gain, float atSeconds) {
  const std::size_t start = std::size_t(SampleCount(atSeconds));
  // The target only grows, padded with zeros, when the source runs past its end; it is never
  // shrunk.
  if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

// Raised-cosine fades, each clamped to the wave's length. A zero length skips its loop, and the
// faded first and last samples become exactly zero.
void SoftEdges(Wave& wave, float fadeInSeconds, float fadeOutSeconds) {
  const std::size_t in = std::min(wave.size(), std::size_t(SampleCount(fadeInSeconds)));
  const std::size_t out = std::min(wave.size(), std::size_t(SampleCount(fadeOutSeconds)));
  for (std::size_t i = 0; i < in; ++i) {
    wave[i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(in)));
  }
  for (std::size_t i = 0; i < out; ++i) {
    wave[wave.size() - 1 - i] *=
        float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(out)));
  }
}

void NormalisePeak(Wave& wave, float peak) {
  float largest = 0.0f;
  for (float s : wave) largest = std::max(largest, std::fabs(s));
  // A silent wave is left untouched. Otherwise every sample is scaled by peak / largest: largest
  // 2.0 with peak 0.3 gives a factor of 0.15.
  if (largest <= 0.0f) return;
  for (float& s : wave) s *= peak / largest;
}

// A linear rise from 0 to 1 over attack, then an exponential fall with time constant decay, so
// Strike(0.013, 0.001, 0.012) is e^-1, about 0.37. Negative time gives 0.
float Strike(float seconds, float attack, float decay) {
  if (seconds < 0.0f) return 0.0f;
  if (seconds < attack) return seconds / attack;
  return std::exp(-(seconds - attack) / decay);
}

float Ramp(float t, float from, float to) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

Wave Bell(float seconds, float hz, const std::vector<Partial>& partials) {
  Wave wave = Silence(seconds);
  const float attack = 0.003f;
  for (const Partial& p : partials) {
    const double step = kTwoPi * hz * p.ratio / kSampleRate;
    if (step >= std::numbers::pi) continue;  // above Nyquist it would only alias
    // A rotating phasor and a per-sample decay factor keep a bell's many partials cheap.
    const double turnCos = std::cos(step), turnSin = std::sin(step);
    // Per-sample factor that shrinks a partial's level by a factor of e after p.decay seconds.
    const double fall = std::exp(-1.0 / (double(p.decay) * kSampleRate));
    double re = 1.0, im = 0.0, level = p.gain;
    for (std::size_t i = 0; i < wave.size(); ++i) {
      const float t = TimeOf(i);
      const float rise = t < attack ? t / attack : 1.0f;
      wave[i] += float(level * im) * rise;
      // Rotates (re, im) by the step angle each sample; nextRe holds the new real part because the
      // new im still needs the old re.
      const double nextRe = re * turnCos - im * turnSin;
      im = re * turnSin + im * turnCos;
      re = nextRe;
      level *= fall;
    }
  }
  return wave;
}

std::vector<float> Interleave(const Wave& left, const Wave& right) {
  std::vector<float> stereo(left.size() * 2);
  for (std::size_t i = 0; i < left.size(); ++i) {
    stereo[2 * i] = left[i];
    stereo[2 * i + 1] = right[i];
  }
  return stereo;
}

// The wave is taken by value, so the caller's copy is untouched. Fading comes first, so the peak
// is measured on the faded sound.
bool WriteEffect(const std::filesystem::path& path, Wave wave, float peak, float fadeOutSeconds) {
  SoftEdges(wave, 0.002f, fadeOutSeconds);
  NormalisePeak(wave, peak);
  return WriteWav(path.string(), wave, 1);
}
