// A replay: what a game needs to be played again exactly as it was. For a seed and a key
// snapshot on every frame the game is the same game, so a replay holds the seed the game started
// up with (the clouds come from it), both random sequences' states at the game's first frame, the
// ship and the lives and bombs it started with, every change of the key snapshot with its frame,
// and the frames at whose start the window paused the game (it lost the focus). Check values
// every 300 frames and at the last let a replay that no longer plays the same be caught at the
// first frame where it parts. docs/replays.md describes the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct GameWorld;
struct SharedState;

inline constexpr int kReplayFormat = 1;
inline constexpr long kCheckEvery = 300;  // frames

// From `frame` on, exactly these virtual keys are down.
struct KeyChange {
  long frame;
  std::vector<int> keysDown;
  bool operator==(const KeyChange&) const = default;
};

// What a game shows of itself at a frame: enough that two games that part do not agree for long.
struct CheckValue {
  long frame;
  int score;
  int lives;
  float x, y;            // the ship
  std::uint32_t random;  // the generator's state
  bool operator==(const CheckValue&) const = default;
};

struct Replay {
  std::string gameVersion;
  std::uint32_t seed = 0;    // the seed the game started up with
  std::uint32_t random = 0;  // the game's sequence at the game's first frame
  std::uint32_t looks = 0;   // the sequence of what only shows, at the same moment
  int ship = 0;              // 25 or 27
  int lives = 0, bombs = 0;  // the game's start lives and bombs
  std::vector<KeyChange> keys;
  std::vector<long> pauses;  // frames at whose start the window paused the game
  std::vector<CheckValue> checks;
  long endFrame = 0;  // the last frame played
  bool operator==(const Replay&) const = default;

  // Sets bit 0x80 of the keys down at `frame`, and clears every other.
  void SnapshotAt(long frame, std::uint8_t (&state)[256]) const;
};

// What the game shows of itself after `frame`.
CheckValue CheckValueOf(long frame, const SharedState& s, const GameWorld& world);
// "score recorded 1200, played 1300; x recorded …", the values that differ; empty when none does.
std::string Differences(const CheckValue& recorded, const CheckValue& played);

// The replay as its file holds it.
std::string ReplayText(const Replay& replay);
// The replay a file's text holds; none, with why in `error`, for a text that is damaged,
// truncated, of another format version, or that names a ship the game does not have.
std::optional<Replay> ParseReplay(const std::string& text, std::string& error);
// The replay a file holds; none, with why in `error`, for one that cannot be read or played.
std::optional<Replay> ReadReplayFile(const std::filesystem::path& path, std::string& error);

// Builds a replay frame by frame as a game is played.
class ReplayRecorder {
 public:
  // The game as it stands at its first frame, started up with `seed`.
  ReplayRecorder(std::string gameVersion, std::uint32_t seed, const SharedState& s);
  // The snapshot the game is given for `frame`; only a change is kept.
  void Keys(long frame, const std::uint8_t (&state)[256]);
  // The window paused the game before `frame` ran.
  void WindowPaused(long frame);
  // After `frame` has run: a check value every kCheckEvery frames.
  void FrameDone(long frame, const SharedState& s, const GameWorld& world);
  // The game as played up to `lastFrame`, the last frame whose state was kept, with a check
  // value of its end; what was noted after it is left out.
  const Replay& Finished(long lastFrame);
  // The frames recorded so far.
  long Frames() const { return latest_.frame; }

 private:
  Replay replay_;
  std::vector<int> last_;
  CheckValue latest_{};  // after the last frame done
};
