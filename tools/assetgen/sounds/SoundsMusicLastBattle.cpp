// RED.MID, the last battle above the clouds: dramatic, D minor at 140 beats a minute. String
// ostinato in sixteenths, a brass theme, choir and timpani over rock drums; a climbing section
// on the subdominant and dominant, and a turnaround that ends on the dominant before the top.
#include "sounds/Score.h"
#include "sounds/Sounds.h"

namespace {

// One chord symbol per bar: four for the four-bar intro and turnaround, eight for each eight-bar
// section.
constexpr const char* kIntro = "1 1 6 5^";
constexpr const char* kTheme = "1 6 3 7 1 6 4 5^";
constexpr const char* kAnswer = "4 7 3 6 2 5^ 1 5^";
constexpr const char* kClimb = "6 6 7 7 4 4 5^ 5^";
constexpr const char* kTurn = "1 6 7 5^";

// Each tune is eight bars of eight tokens, played one per half beat; kTurnTune has four bars to
// fit the four-bar turnaround.
constexpr const char* kThemeTune =
    "1 - - 5 8 - - - | 10 - - - 8 - 6 - | 7 - - 6 5 - - - | 4 - 5 - 7 - - - |"
    "8 - - 10 12! - - - | 13 - - 12 10 - 8 - | 11 - - 10 8 - 6 - | #7 - - - 5 - - -";
constexpr const char* kAnswerTune =
    "11 - - - 10 - 8 - | 9 - - - 7 - - - | 10 - - - 12 - 10 - | 13 - - - 12 - 10 - |"
    "9 - 11 - 13 - 12 - | 12 - - - #14! - - - | 15! - - - 12 - 10 - | #14 - - - 12 - - -";
constexpr const char* kClimbTune =
    "1 - - - - - - - | 3 - - - - - - - | 2 - - - - - - - | 4 - - - - - - - |"
    "4 - - - 6 - - - | 8 - - - 6 - - - | 5 - - - - - - - | #7 - - - - - - -";
constexpr const char* kTurnTune =
    "8 - - - 5 - - - | 6 - - - 3 - - - | 7 - - - 5 - - - | #7 - - - - - . .";

struct Tracks {
  int brass, strings, choir, timpani, bass, drums;
};

// Lays a section's strings in sixteenths and its bass and timpani in half beats. A choir value of
// zero or below leaves the choir out, so callers pass 0 where the brass carries the tune alone or
// where the choir sings a melody instead.
void Orchestra(const Score& score, const Tracks& t, long start, const char* chords, int choir) {
  const auto progression = Progression(chords);
  score.PatternBars(t.strings, start, Score::kBeat / 4, progression, "1158115811581158", 62);
  score.PatternBars(t.bass, start, Score::kBeat / 2, progression, "11111118", 86, -2);
  score.PatternBars(t.timpani, start, Score::kBeat / 2, progression, "1.....1.", 74, -1);
  if (choir > 0) score.PatternBars(t.choir, start, Score::kBar, progression, "c", choir);
}

// The crash lands on the first bar of each group of four, so eight or seven bars get two crashes
// and three bars get one. The kick, snare and hat patterns repeat every bar.
void BattleBeat(const Score& score, const Tracks& t, long start, int bars) {
  using namespace drum;
  score.DrumBars(t.drums, start, bars, kKick, "x..x..x.x..x..x.", 86);
  score.DrumBars(t.drums, start, bars, kSnare, "....X.......X..o", 72);
  score.DrumBars(t.drums, start, bars, kClosedHat, "x.x.x.x.x.x.x.x.", 44);
  for (int bar = 0; bar < bars; bar += 4) {
    score.Drums(t.drums, start + bar * Score::kBar, Score::kBar, kCrash, "x", 68);
  }
}

// A one-bar fill in sixteenths: the toms step down from high to mid to low across the bar while
// the kick marks each beat. Callers place it in the bar that the beat leaves out.
void TomRun(const Score& score, const Tracks& t, long barStart) {
  using namespace drum;
  score.Drums(t.drums, barStart, Score::kBeat / 4, kHighTom, "x.x.x.x.........", 72);
  score.Drums(t.drums, barStart, Score::kBeat / 4, kMidTom, "........x.x.x...", 76);
  score.Drums(t.drums, barStart, Score::kBeat / 4, kLowTom, "............x.xX", 80);
  score.Drums(t.drums, barStart, Score::kBeat / 4, kKick, "x...x...x...x...", 84);
}

}  // namespace

void WriteLastBattleMusic(const std::filesystem::path& folder) {
  MidiSong song(140);
  Score score(song, MinorKey(62));
  const Tracks t{song.AddTrack(0, 61, 66, 72), song.AddTrack(1, 48, 58, 50),
                 song.AddTrack(2, 52, 52, 84), song.AddTrack(3, 47, 71, 64),
                 song.AddTrack(4, 33, 68, 64), song.AddTrack(9, 0, 70, 64)};
  long at = 0;

  Orchestra(score, t, at, kIntro, 54);
  // The intro holds back the beat: two kicks per bar for three bars, then the tom fill in bar
  // four.
  score.DrumBars(t.drums, at, 3, drum::kKick, "x.......x.......", 80);
  TomRun(score, t, at + 3 * Score::kBar);
  at += 4 * Score::kBar;

  Orchestra(score, t, at, kTheme, 0);
  score.Melody(t.brass, at, Score::kBeat / 2, kThemeTune, 86);
  BattleBeat(score, t, at, 8);
  at += 8 * Score::kBar;

  Orchestra(score, t, at, kAnswer, 50);
  score.Melody(t.brass, at, Score::kBeat / 2, kAnswerTune, 88, -1);
  BattleBeat(score, t, at, 8);
  at += 8 * Score::kBar;

  Orchestra(score, t, at, kTheme, 50);
  score.Melody(t.brass, at, Score::kBeat / 2, kThemeTune, 90);
  score.Melody(t.choir, at, Score::kBeat / 2, kThemeTune, 56, 1);
  BattleBeat(score, t, at, 8);
  at += 8 * Score::kBar;

  Orchestra(score, t, at, kClimb, 0);
  score.Melody(t.choir, at, Score::kBeat / 2, kClimbTune, 70, 1);
  // The brass punctuates the climb with chord stabs from the same progression while the choir
  // holds the long tune.
  score.PatternBars(t.brass, at, Score::kBeat / 2, Progression(kClimb), "c..c..c.", 70, -1);
  BattleBeat(score, t, at, 7);
  TomRun(score, t, at + 7 * Score::kBar);
  at += 8 * Score::kBar;

  Orchestra(score, t, at, kTurn, 56);
  score.Melody(t.brass, at, Score::kBeat / 2, kTurnTune, 90);
  BattleBeat(score, t, at, 3);
  TomRun(score, t, at + 3 * Score::kBar);
  at += 4 * Score::kBar;

  // 4 + 8 + 8 + 8 + 8 + 4 = 40 bars; the loop spans them all, so the turnaround leads back into
  // the intro.
  song.MarkLoop(0, at);
  song.Write((folder / "RED.MID").string());
}
