// re-cafebell1.wav, the calm bell piece the stage director plays as music before the last
// battle: eight bars at 60 beats a minute (32 s), a pentatonic bell tune in F over low bells on
// each chord (F, Dm, B♭, C, F, Am, B♭, C), in stereo with a soft room.
//
// The piece is rendered on a circle: the ring of the last notes wraps round into the first
// bars, and the room runs over two turns of the loop, so the file loops without a seam.
#include <array>
#include <cmath>

#include "sounds/Sounds.h"
#include "sounds/Synth.h"

namespace {

constexpr float kBeatSeconds = 1.0f;
constexpr int kBeats = 32;
constexpr float kLoopSeconds = kBeats * kBeatSeconds;

struct BellNote {
  float beat;
  int key;  // MIDI note
  float level;
  float pan;  // −1 left … 1 right
};

constexpr BellNote kTune[] = {
    {0, 69, 0.8f, -0.3f},     {1, 72, 0.7f, 0.2f},   {2, 77, 0.8f, 0.4f},     {4, 74, 0.8f, -0.2f},
    {5.5f, 77, 0.6f, 0.3f},   {6, 81, 0.75f, 0.4f},  {8, 77, 0.8f, 0.1f},     {9, 74, 0.65f, -0.3f},
    {10, 70, 0.7f, -0.4f},    {11, 72, 0.6f, 0.0f},  {12, 67, 0.7f, -0.2f},   {13, 72, 0.65f, 0.2f},
    {14, 79, 0.75f, 0.4f},    {16, 81, 0.8f, 0.3f},  {17, 79, 0.65f, 0.1f},   {18, 77, 0.7f, -0.1f},
    {19, 72, 0.6f, -0.3f},    {20, 76, 0.8f, -0.2f}, {21.5f, 72, 0.6f, 0.2f}, {22, 69, 0.7f, -0.4f},
    {24, 74, 0.75f, 0.0f},    {25, 77, 0.65f, 0.3f}, {26, 81, 0.75f, 0.4f},   {28, 79, 0.8f, 0.2f},
    {29.5f, 76, 0.6f, -0.1f}, {30, 72, 0.7f, -0.3f},
};

// Chord roots on the downbeat and fifths on beat three, low and long.
constexpr std::array<std::array<int, 2>, 8> kLowBells = {
    {{53, 60}, {50, 57}, {46, 53}, {48, 55}, {53, 60}, {45, 52}, {46, 53}, {48, 55}}};

float Hz(int key) { return 440.0f * std::pow(2.0f, float(key - 69) / 12.0f); }

const std::vector<Partial> kTuneBell = {{0.5f, 0.2f, 3.0f},    {1.0f, 1.0f, 2.4f},
                                        {2.0f, 0.32f, 1.2f},   {3.01f, 0.14f, 0.6f},
                                        {4.16f, 0.09f, 0.35f}, {5.43f, 0.05f, 0.2f}};
const std::vector<Partial> kLowBell = {
    {1.0f, 1.0f, 3.5f}, {2.0f, 0.25f, 1.8f}, {3.0f, 0.08f, 0.8f}, {4.2f, 0.04f, 0.4f}};

// Adds a note into both channels of the loop, wrapping its ring past the end back to the start.
void RingOnLoop(Wave& left, Wave& right, const Wave& note, float atSeconds, float level,
                float pan) {
  const std::size_t start = std::size_t(SampleCount(atSeconds));
  const float l = level * std::sqrt(0.5f * (1.0f - pan)),
              r = level * std::sqrt(0.5f * (1.0f + pan));
  for (std::size_t i = 0; i < note.size(); ++i) {
    const std::size_t at = (start + i) % left.size();
    left[at] += l * note[i];
    right[at] += r * note[i];
  }
}

// A small room: parallel feedback combs and a pair of all-passes per channel, run over two turns
// of the loop so that the second turn begins with the room's tail from the first.
class Room {
 public:
  explicit Room(float spread) {
    const int combs[] = {1557, 1617, 1491, 1422};
    for (int i = 0; i < 4; ++i)
      combs_[std::size_t(i)].assign(std::size_t(combs[i] + int(spread)), 0.0f);
    allpasses_[0].assign(std::size_t(225 + int(spread / 2)), 0.0f);
    allpasses_[1].assign(std::size_t(556 + int(spread / 2)), 0.0f);
  }
  float Process(float x) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < combs_.size(); ++i) {
      float& slot = combs_[i][combPos_[i]];
      const float out = slot;
      slot = x + 0.78f * out;
      combPos_[i] = (combPos_[i] + 1) % combs_[i].size();
      sum += out;
    }
    float y = 0.25f * sum;
    for (std::size_t i = 0; i < allpasses_.size(); ++i) {
      float& slot = allpasses_[i][allPos_[i]];
      const float delayed = slot;
      slot = y + 0.5f * delayed;
      y = delayed - 0.5f * slot;
      allPos_[i] = (allPos_[i] + 1) % allpasses_[i].size();
    }
    return y;
  }

 private:
  std::array<std::vector<float>, 4> combs_;
  std::array<std::size_t, 4> combPos_{};
  std::array<std::vector<float>, 2> allpasses_;
  std::array<std::size_t, 2> allPos_{};
};

Wave WithRoom(const Wave& dry, float spread) {
  Room room(spread);
  for (float s : dry) room.Process(s);
  Wave wet(dry.size());
  for (std::size_t i = 0; i < dry.size(); ++i) wet[i] = dry[i] + 0.35f * room.Process(dry[i]);
  return wet;
}

}  // namespace

void WriteBellMusic(const std::filesystem::path& folder) {
  Wave left = Silence(kLoopSeconds), right = Silence(kLoopSeconds);
  for (const BellNote& n : kTune) {
    RingOnLoop(left, right, Bell(6.0f, Hz(n.key), kTuneBell), n.beat * kBeatSeconds, n.level,
               n.pan);
  }
  for (std::size_t bar = 0; bar < kLowBells.size(); ++bar) {
    const float downbeat = float(bar) * 4.0f * kBeatSeconds;
    RingOnLoop(left, right, Bell(8.0f, Hz(kLowBells[bar][0]), kLowBell), downbeat, 0.45f, -0.15f);
    RingOnLoop(left, right, Bell(6.0f, Hz(kLowBells[bar][1]), kLowBell),
               downbeat + 2.0f * kBeatSeconds, 0.3f, 0.15f);
  }
  left = WithRoom(left, 0.0f);
  right = WithRoom(right, 23.0f);
  std::vector<float> stereo = Interleave(left, right);
  NormalisePeak(stereo, 0.42f);
  WriteWav((folder / "re-cafebell1.wav").string(), stereo, 2);
}
