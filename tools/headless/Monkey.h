// The runner's random player, for soaking the game: from its seed it plays every scene as a
// restless player would. It goes through the title and the hangar into games; in play it fires,
// launches missiles and lasers, drops bombs, pauses and steers at random, half of the time with
// the pilot's aim; at a game over it continues or ends at random, and goes on through the ranking
// back to the title. It never chooses End on the title nor opens the options, so a run lasts as
// long as it is asked to.
#pragma once

#include <cstdint>
#include <random>

struct Game;
struct SharedState;

class Monkey {
 public:
  explicit Monkey(std::uint32_t seed) : random_(seed) {}
  // The keys for the next frame, for the game as it stands.
  void Keys(const SharedState& s, const Game& game, std::uint8_t (&keys)[256]);

 private:
  bool Chance(int oneIn) { return std::uniform_int_distribution<int>(1, oneIn)(random_) == 1; }
  int Between(int least, int most) {
    return std::uniform_int_distribution<int>(least, most)(random_);
  }
  // Down for `frames` frames, then up for at least one, so that a menu sees one press.
  void Tap(int key, int frames = 3);
  void Hold(int key, int frames) { heldFor_[key] = frames; }

  void OnTheTitle(const Game& game);
  void InTheHangar();
  void InPlay(const Game& game, std::uint8_t (&keys)[256]);
  void AtTheGameOver(const SharedState& s);

  std::mt19937 random_;
  int heldFor_[256] = {};  // frames each key stays down
  int restFor_[256] = {};  // frames each key stays up after a tap
  bool steering_ = false;  // the pilot aims for it, for a while
  int wantsEnd_ = -1;      // at this game over: -1 undecided, 0 continue, 1 end
};
