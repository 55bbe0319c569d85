/*
 * Turns a played game into a Replay, into text and back, and compares a replay's check values with
 * a running game's. ReplayRecorder fills its Replay as frames run: key snapshots only when they
 * change, window pauses, and a CheckValue every kCheckEvery frames. Its Finished trims everything
 * noted after the last kept frame. ReplayText writes a header line, seven named lines, the key,
 * pause and check lines and a closing end line. ParseReplay reads the header and named lines back
 * through Words in that order, then key, pause and check lines in any mix up to end, and Fault
 * checks ranges and that each list's frames rise. During playback SnapshotAt rebuilds the key
 * array for a frame, and Differences words how a recorded CheckValue and one from CheckValueOf
 * disagree.
 */
#include "replay/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "platform/system/Random.h"
#include "scenes/OptionsScreen.h"

namespace {

// ParseReplay matches the header as two separate words of this text, so a change here needs the
// same change there.
constexpr const char* kMagic = "ORVANTE REPLAY";
// The only ship values IsShip, and so ParseReplay, accepts.
constexpr int kShips[] = {MeshSlot::FirstShip, MeshSlot::SecondShip};

// Keys with bit 0x80 set, in increasing order from 1, so two snapshots with the same keys give
// equal vectors; SnapshotAt sets the same bit.
std::vector<int> KeysDown(const std::uint8_t (&state)[256]) {
  std::vector<int> down;
  for (int vk = 1; vk < 256; ++vk) {
    if (state[vk] & 0x80) down.push_back(vk);
  }
  return down;
}

// Floats are written with nine digits: read back, they are the same float, bit for bit.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// A whole word as a number, or false.
template <typename Number>
bool NumberOf(const std::string& word, Number& value) {
  const char* end = word.data() + word.size();
  // A leading + or space fails, and so does trailing text: "12x" stops before the x. An empty word
  // is an error.
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  return error == std::errc() && stop == end;
}

// Picked over the template for float; the read must be whole and finite, so "nan", "inf" and
// "1.5f" all fail.
bool NumberOf(const std::string& word, float& value) {
  char* stop = nullptr;
  value = std::strtof(word.c_str(), &stop);
  return !word.empty() && stop == word.c_str() + word.size() && std::isfinite(value);
}

// One line of the file, read word by word; a read fails when its word is missing or wrong.
class Words {
 public:
  explicit Words(const std::string& line) : in_(line) {}
  bool Word(const char* expected) {
    std::string word;
    return Next(word) && word == expected;
  }
  bool Read(std::string& value) { return Next(value); }
  template <typename Number>
  bool Read(Number& value) {
    std::string word;
    return Next(word) && NumberOf(word, value);
  }
  bool AtEnd() {
    std::string word;
    return !Next(word);
  }
  bool Next(std::string& word) { return static_cast<bool>(in_ >> word); }

 private:
  std::istringstream in_;
};

// "NAME VALUE", the whole line.
template <typename Value>
bool ReadNamed(Words&& words, const char* name, Value& value) {
  // "seed 42" passes; "seed" and "seed 42 7" fail.
  return words.Word(name) && words.Read(value) && words.AtEnd();
}

// "keys FRAME KEY KEY ...": the keys down from that frame on, none for no key.
bool ReadKeyChange(Words&& words, KeyChange& change) {
  if (!words.Word("keys") || !words.Read(change.frame)) return false;
  for (std::string word; words.Next(word);) {
    int key = 0;
    // Keys 1 to 255 only, which keeps SnapshotAt's index inside its 256 entries; a line with no
    // keys means none are down.
    if (!NumberOf(word, key) || key <= 0 || key > 255) return false;
    change.keysDown.push_back(key);
  }
  return true;
}

// "check FRAME score S lives L x X y Y random R".
bool ReadCheck(Words&& words, CheckValue& c) {
  return words.Word("check") && words.Read(c.frame) && words.Word("score") && words.Read(c.score) &&
         words.Word("lives") && words.Read(c.lives) && words.Word("x") && words.Read(c.x) &&
         words.Word("y") && words.Read(c.y) && words.Word("random") && words.Read(c.random) &&
         words.AtEnd();
}

bool IsShip(int ship) {
  for (const int known : kShips) {
    if (ship == known) return true;
  }
  return false;
}

// What is wrong with a replay read whole, or null.
const char* Fault(const Replay& r) {
  if (!IsShip(r.ship)) return "it names a ship the game does not have";
  if (r.lives < kMinStartLives || r.lives > kMaxStartLives) return "its start lives are not 1 to 5";
  if (r.bombs < kMinStartBombs || r.bombs > kMaxStartBombs) return "its start bombs are not 0 to 5";
  long last = 0;
  for (const KeyChange& change : r.keys) {
    if (change.frame <= last || change.frame > r.endFrame)
      return "its key changes are out of order";
    last = change.frame;
  }
  last = 0;
  for (const long pause : r.pauses) {
    if (pause <= last || pause > r.endFrame) return "its pauses are out of order";
    last = pause;
  }
  last = 0;
  for (const CheckValue& check : r.checks) {
    if (check.frame <= last || check.frame > r.endFrame) return "its check values are out of order";
    last = check.frame;
  }
  return nullptr;
}

template <typename Number>
void Append(std::string& text, const char* name, Number value) {
  text += name;
  text += ' ';
  text += std::to_string(value);
  text += '\n';
}

// Values are compared as text; FloatText's nine digits make equal text the same float. The "; "
// separator goes only between differences.
void AppendDifference(std::string& text, const char* name, const std::string& recorded,
                      const std::string& played) {
  if (recorded == played) return;
  if (!text.empty()) text += "; ";
  text += std::string(name) + " recorded " + recorded + ", played " + played;
}

}  // namespace

// Every key is cleared first, so a frame before the first change has none down.
void Replay::SnapshotAt(long frame, std::uint8_t (&state)[256]) const {
  for (std::uint8_t& key : state) key = 0;
  // The changes are in increasing frames: the one in force is the last at or before `frame`.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), frame,
                       [](long f, const KeyChange& change) { return f < change.frame; });
  // With changes at 10 and 50: frame 30 uses the keys of 10, frame 50 those of 50, and frame 5
  // none.
  if (after == keys.begin()) return;
  for (const int key : std::prev(after)->keysDown) state[key] = 0x80;
}

CheckValue CheckValueOf(long frame, const SharedState& s, const GameWorld& world) {
  return {frame, s.Score, s.Lives, world.PlayerShip.x, world.PlayerShip.y, RandomState()};
}

std::string Differences(const CheckValue& recorded, const CheckValue& played) {
  std::string text;
  AppendDifference(text, "score", std::to_string(recorded.score), std::to_string(played.score));
  AppendDifference(text, "lives", std::to_string(recorded.lives), std::to_string(played.lives));
  AppendDifference(text, "x", FloatText(recorded.x), FloatText(played.x));
  AppendDifference(text, "y", FloatText(recorded.y), FloatText(played.y));
  AppendDifference(text, "random", std::to_string(recorded.random), std::to_string(played.random));
  return text;
}

// Writes the seven named lines in the order ParseReplay reads them, then key changes, pauses and
// checks, and end last, which ParseReplay requires to close the text.
std::string ReplayText(const Replay& r) {
  std::string text = std::string(kMagic) + " " + std::to_string(kReplayFormat) + "\n";
  text += "game " + r.gameVersion + "\n";
  Append(text, "seed", r.seed);
  Append(text, "random", r.random);
  Append(text, "looks", r.looks);
  Append(text, "ship", r.ship);
  Append(text, "lives", r.lives);
  Append(text, "bombs", r.bombs);
  for (const KeyChange& change : r.keys) {
    text += "keys " + std::to_string(change.frame);
    for (const int key : change.keysDown) text += " " + std::to_string(key);
    text += '\n';
  }
  for (const long pause : r.pauses) Append(text, "pause", pause);
  for (const CheckValue& c : r.checks) {
    text += "check " + std::to_string(c.frame) + " score " + std::to_string(c.score) + " lives " +
            std::to_string(c.lives) + " x " + FloatText(c.x) + " y " + FloatText(c.y) + " random " +
            std::to_string(c.random) + "\n";
  }
  Append(text, "end", r.endFrame);
  return text;
}

std::optional<Replay> ParseReplay(const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Past the text's end it yields an empty line, so ReadNamed fails and the error names the line
  // one past the last.
  const auto next = [&] {
    ++number;
    if (!std::getline(lines, line)) line.clear();
    return Words(line);
  };
  const auto damaged = [&](const std::string& why) {
    error = "damaged at line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  Words header = next();
  int format = 0;
  if (!header.Word("ORVANTE") || !header.Word("REPLAY") || !header.Read(format) ||
      !header.AtEnd()) {
    error = "not a replay of this game";
    return std::nullopt;
  }
  if (format != kReplayFormat) {
    error = "a replay of format " + std::to_string(format) + "; this game plays format " +
            std::to_string(kReplayFormat);
    return std::nullopt;
  }
  Replay replay;
  if (!ReadNamed(next(), "game", replay.gameVersion)) return damaged("no game version");
  if (!ReadNamed(next(), "seed", replay.seed)) return damaged("no seed");
  if (!ReadNamed(next(), "random", replay.random)) return damaged("no generator state");
  if (!ReadNamed(next(), "looks", replay.looks)) return damaged("no looks generator state");
  if (!ReadNamed(next(), "ship", replay.ship)) return damaged("no ship");
  if (!ReadNamed(next(), "lives", replay.lives)) return damaged("no start lives");
  if (!ReadNamed(next(), "bombs", replay.bombs)) return damaged("no start bombs");
  while (std::getline(lines, line)) {
    ++number;
    // Any line after end, even an empty one, makes the replay damaged.
    if (replay.endFrame > 0) return damaged("something after its end");
    KeyChange change{};
    CheckValue check{};
    long pause = 0;
    // The prefix picks the reader; a line that fails its reader falls through to the end test and
    // is reported as damaged.
    if (line.starts_with("keys ") && ReadKeyChange(Words(line), change)) {
      replay.keys.push_back(change);
    } else if (line.starts_with("pause ") && ReadNamed(Words(line), "pause", pause)) {
      replay.pauses.push_back(pause);
    } else if (line.starts_with("check ") && ReadCheck(Words(line), check)) {
      replay.checks.push_back(check);
    } else if (!ReadNamed(Words(line), "end", replay.endFrame) || replay.endFrame <= 0) {
      return damaged("not a key change, a pause, a check value or its end");
    }
  }
  if (replay.endFrame <= 0) {
    error = "truncated: it has no end";
    return std::nullopt;
  }
  if (const char* fault = Fault(replay)) {
    error = fault;
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReadReplayFile(const std::filesystem::path& path, std::string& error) {
  // Read in binary so the text reaches ParseReplay byte for byte; an empty file passes here and
  // fails there as not a replay.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    error = "cannot read it";
    return std::nullopt;
  }
  return ParseReplay(text.str(), error);
}

// The random states are taken now, so the recorder must be built at the game's first frame.
ReplayRecorder::ReplayRecorder(std::string gameVersion, std::uint32_t seed, const SharedState& s) {
  replay_.gameVersion = std::move(gameVersion);
  replay_.seed = seed;
  replay_.random = RandomState();
  replay_.looks = LooksRandomState();
  replay_.ship = s.ShipModel;
  replay_.lives = s.StartLives;
  replay_.bombs = s.StartBombs;
}

void ReplayRecorder::Keys(long frame, const std::uint8_t (&state)[256]) {
  std::vector<int> down = KeysDown(state);
  // Nothing is kept until keys first go down, matching SnapshotAt's all-up default: frames 1 to 9
  // with none and key 37 from frame 10 give one change, at 10.
  if (down == last_ && !replay_.keys.empty()) return;
  if (down.empty() && replay_.keys.empty()) return;
  last_ = down;
  replay_.keys.push_back({frame, std::move(down)});
}

void ReplayRecorder::WindowPaused(long frame) {
  // A second pause noted for the same frame is dropped, keeping the frames strictly rising as
  // Fault needs.
  if (replay_.pauses.empty() || replay_.pauses.back() != frame) replay_.pauses.push_back(frame);
}

void ReplayRecorder::FrameDone(long frame, const SharedState& s, const GameWorld& world) {
  latest_ = CheckValueOf(frame, s, world);
  // latest_ is kept every frame; a check is stored only at frames that are multiples of
  // kCheckEvery, such as 300 and 600.
  if (frame % kCheckEvery == 0) replay_.checks.push_back(latest_);
}

const Replay& ReplayRecorder::Finished(long lastFrame) {
  replay_.endFrame = lastFrame;
  // Notes after lastFrame are dropped, so endFrame bounds every list as Fault needs.
  std::erase_if(replay_.keys, [=](const KeyChange& c) { return c.frame > lastFrame; });
  std::erase_if(replay_.pauses, [=](long pause) { return pause > lastFrame; });
  std::erase_if(replay_.checks, [=](const CheckValue& c) { return c.frame > lastFrame; });
  const bool checked = !replay_.checks.empty() && replay_.checks.back().frame == lastFrame;
  // A final check is added when latest_ is that very frame: lastFrame 750 gets one, while 600
  // already has one.
  if (latest_.frame == lastFrame && lastFrame > 0 && !checked) replay_.checks.push_back(latest_);
  return replay_;
}
