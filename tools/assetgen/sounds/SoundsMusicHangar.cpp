// GLITT.MID, the hangar music: glittering and expectant, E major at 100 beats a minute.
// Celesta arpeggios and a glockenspiel tune over a soft pad, with the Lydian colour of the
// major second chord; a four-bar build on the subdominant and dominant leads back to the top.
#include "sounds/Score.h"
#include "sounds/Sounds.h"

namespace {

// One chord symbol per bar: eight for each eight-bar section Bed lays, and four for the build loop
// that indexes kBuild by bar.
constexpr const char* kTheme = "1 2^ 6 4 1 2^ 4 5";
constexpr const char* kRise = "4 5 6 3 4 5 2 5";
constexpr const char* kBuild = "4 4 5 5";

// Eight bars of four tokens, placed one per kBeat by Melody below, so each tune spans a section's
// eight bars.
constexpr const char* kThemeTune =
    "5 - - 6 | 6 - #4 - | 3 - - 5 | 6 - 8 - | 10 - 8 - | 9 - 6 - | 8 - 6 4 | 5 - - -";
constexpr const char* kRiseTune =
    "4 - 6 8 | 7 - 5 - | 6 - 8 10 | 10 - 7 - | 8 - 6 - | 5 - 7 9 | 9 - 8 6 | 7 - - -";

struct Tracks {
  int glock, celesta, pad, strings, bass, drums;
};

// Lays one section's harmony from a chord string: a pad chord per bar, strings every two beats,
// bass in half beats and celesta in quarter beats. Callers raise stringsVelocity and thicken
// bassSteps from one section to the next.
void Bed(const Score& score, const Tracks& t, long start, const char* chords, int stringsVelocity,
         const char* bassSteps) {
  const auto progression = Progression(chords);
  score.PatternBars(t.pad, start, Score::kBar, progression, "C", 44);
  score.PatternBars(t.strings, start, Score::kBeat * 2, progression, "c-", stringsVelocity, -1);
  score.PatternBars(t.bass, start, Score::kBeat / 2, progression, bassSteps, 80, -2);
  score.PatternBars(t.celesta, start, Score::kBeat / 4, progression, "1358135813581358", 52, 1);
}

// Hats and shaker always play. When kicks is false the function returns before the kick and rim,
// which keeps the opening section light.
void Pulse(const Score& score, const Tracks& t, long start, int bars, bool kicks) {
  using namespace drum;
  score.DrumBars(t.drums, start, bars, kClosedHat, "xoooxoooxoooxooo", 40);
  score.DrumBars(t.drums, start, bars, kShaker, "..x...x...x...x.", 40);
  if (!kicks) return;
  score.DrumBars(t.drums, start, bars, kKick, "x......x..x.....", 70);
  score.DrumBars(t.drums, start, bars, kRim, "....x.......x...", 50);
}

}  // namespace

void WriteHangarMusic(const std::filesystem::path& folder) {
  MidiSong song(100);
  Score score(song, MajorKey(64));
  // Tracks takes these in field order, so the sixth, on 9, is the drum track that every drum call
  // uses.
  const Tracks t{song.AddTrack(0, 9, 86, 76),  song.AddTrack(1, 8, 76, 40),
                 song.AddTrack(2, 88, 76, 64), song.AddTrack(3, 49, 71, 84),
                 song.AddTrack(4, 33, 93, 64), song.AddTrack(9, 0, 91, 64)};
  long at = 0;

  Bed(score, t, at, kTheme, 40, "1-------");
  score.Melody(t.glock, at, Score::kBeat, kThemeTune, 70);
  Pulse(score, t, at, 8, false);
  score.Drums(t.drums, at, Score::kBar, drum::kTriangle, "x", 50);
  at += 8 * Score::kBar;

  Bed(score, t, at, kRise, 50, "1---1-5-");
  score.Melody(t.glock, at, Score::kBeat, kRiseTune, 74);
  Pulse(score, t, at, 8, true);
  at += 8 * Score::kBar;

  Bed(score, t, at, kTheme, 56, "1-1-1-5-");
  score.Melody(t.glock, at, Score::kBeat, kThemeTune, 76);
  score.Melody(t.strings, at, Score::kBeat, kThemeTune, 44);
  Pulse(score, t, at, 8, true);
  score.Drums(t.drums, at, Score::kBar, drum::kCrash, "x", 52);
  at += 8 * Score::kBar;

  // The build: strings swell bar by bar and the snare quickens, holding on the dominant.
  const auto build = Progression(kBuild);
  // Built bar by bar instead of with PatternBars so the velocities can climb: strings 48, 56, 64,
  // 72 and bass 76, 78, 80, 82.
  for (int bar = 0; bar < 4; ++bar) {
    const long barStart = at + bar * Score::kBar;
    score.Pattern(t.pad, barStart, Score::kBar, build[bar], "C", 44);
    score.Pattern(t.strings, barStart, Score::kBeat / 2, build[bar], "c-c-c-c-", 48 + 8 * bar, -1);
    score.Pattern(t.bass, barStart, Score::kBeat / 2, build[bar], "11111111", 76 + 2 * bar, -2);
    score.Pattern(t.celesta, barStart, Score::kBeat / 4, build[bar], "1358853113588531", 52, 1);
  }
  Pulse(score, t, at, 4, true);
  // The snare starts in bar three with four hits on alternate half-beat steps, then in the last
  // bar runs from eighths into sixteenths.
  score.Drums(t.drums, at + 2 * Score::kBar, Score::kBeat / 2, drum::kSnare, "x.x.x.x.", 40);
  score.Drums(t.drums, at + 3 * Score::kBar, Score::kBeat / 4, drum::kSnare, "x.x.x.x.xxxxxxxx",
              52);
  at += 4 * Score::kBar;

  // 8 + 8 + 8 + 4 = 28 bars, so the loop returns to the theme after the build.
  song.MarkLoop(0, at);
  song.Write((folder / "GLITT.MID").string());
}
