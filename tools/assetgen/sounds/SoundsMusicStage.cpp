// dest.mid, the music of the stages: driving rock in A minor at 150 beats a minute. Power
// chords and a picked bass in eighths under a sawtooth lead; a half-time break with strings
// and arpeggios, and a turnaround on the dominant that drops back into the intro.
#include "sounds/Score.h"
#include "sounds/Sounds.h"

namespace {

// One chord symbol per bar: four for the intro and turnaround, eight for the eight-bar sections.
constexpr const char* kIntro = "1 1 6 7";
constexpr const char* kVerse = "1 6 7 1 1 6 4 5^";
constexpr const char* kClimb = "6 7 3 1 4 5 5^ 5^";
constexpr const char* kBreak = "4 4 1 1 6 6 7 7";
constexpr const char* kTurn = "6 7 5^ 5^";

constexpr const char* kVerseTune =
    "5 - 5 8 - 7 5 - | 6 - 5 3 - 1 3 - | 4 - 5 7 - 5 4 2 | 3 - - - 1 - . . |"
    "5 - 5 8 - 7 8 10 | 10 - 9 8 - 6 8 - | 8 - 6 4 - 6 8 9 | #7 - - - 5 - #7 -";
// The first four bars match kVerseTune exactly; only the second half differs, climbing higher for
// the repeat of the verse.
constexpr const char* kVerseTuneHigh =
    "5 - 5 8 - 7 5 - | 6 - 5 3 - 1 3 - | 4 - 5 7 - 5 4 2 | 3 - - - 1 - . . |"
    "8 - 8 10 - 12! 10 8 | 10 - - 8 - 6 - 8 | 6 - 4 6 - 8 - 9 | #7 - - - - - . .";
constexpr const char* kClimbTune =
    "8 - - - 10 - 8 - | 7 - - - 9 - 11 - | 10 - - - 12 - 10 - | 12! - - - 8 - - - |"
    "11 - 10 - 8 - 6 - | 7 - 8 - 9 - 12 - | 12 - - - #14! - - - | 12 - 11 - 10 - 9 -";
constexpr const char* kBreakTune =
    "8 - - - - - - - | 6 - - - 4 - - - | 5 - - - - - - - | 3 - - - 5 - - - |"
    "3 - - - - - - - | 1 - - - 3 - - - | 2 - - - - - - - | 4 - - - 5 - - -";
constexpr const char* kTurnTune =
    "1 3 5 8 - 5 3 1 | 2 4 5 7 - 5 4 2 | #7 - 5 - #7 - 9 - | 12! - - - - - . .";

struct Tracks {
  int lead, guitar, strings, arp, bass, drums;
};

// The band under every full section: guitar and bass, both in half-beat steps over the chord
// string. The break skips this and writes its own bass.
void Band(const Score& score, const Tracks& t, long start, const char* chords) {
  const auto progression = Progression(chords);
  score.PatternBars(t.guitar, start, Score::kBeat / 2, progression, "p-pppp-p", 60, -1);
  score.PatternBars(t.bass, start, Score::kBeat / 2, progression, "11181118", 88, -2);
}

// Kick, a snare on steps 4 and 12 and eighth-note hats each bar, with a crash on the first of
// every four bars.
void RockBeat(const Score& score, const Tracks& t, long start, int bars) {
  using namespace drum;
  score.DrumBars(t.drums, start, bars, kKick, "x.x...x.x.x...x.", 86);
  score.DrumBars(t.drums, start, bars, kSnare, "....X.......X...", 70);
  score.DrumBars(t.drums, start, bars, kClosedHat, "x.x.x.x.x.x.x.x.", 50);
  for (int bar = 0; bar < bars; bar += 4) {
    score.Drums(t.drums, start + bar * Score::kBar, Score::kBar, kCrash, "x", 66);
  }
}

// Half-time feel: the single snare moves to step 8 of sixteen, halfway through the bar, and a ride
// replaces the hats; no crash is written.
void HalfTimeBeat(const Score& score, const Tracks& t, long start, int bars) {
  using namespace drum;
  score.DrumBars(t.drums, start, bars, kKick, "x.........x.....", 80);
  score.DrumBars(t.drums, start, bars, kSnare, "........X.......", 64);
  score.DrumBars(t.drums, start, bars, kRide, "x.x.x.x.x.x.x.x.", 46);
}

}  // namespace

void WriteStageMusic(const std::filesystem::path& folder) {
  MidiSong song(150);
  Score score(song, MinorKey(57));
  // Tracks takes these in field order, so the arp is the fourth AddTrack and the drums, on 9, the
  // last.
  const Tracks t{song.AddTrack(0, 81, 57, 70), song.AddTrack(1, 29, 54, 40),
                 song.AddTrack(2, 48, 54, 88), song.AddTrack(3, 81, 40, 30),
                 song.AddTrack(4, 34, 71, 64), song.AddTrack(9, 0, 69, 64)};
  long at = 0;

  Band(score, t, at, kIntro);
  RockBeat(score, t, at, 4);
  at += 4 * Score::kBar;

  Band(score, t, at, kVerse);
  score.Melody(t.lead, at, Score::kBeat / 2, kVerseTune, 84);
  RockBeat(score, t, at, 8);
  at += 8 * Score::kBar;

  Band(score, t, at, kVerse);
  score.Melody(t.lead, at, Score::kBeat / 2, kVerseTuneHigh, 86);
  // The strings join in the second verse with one chord a bar, and again, a little louder, in the
  // climb.
  score.PatternBars(t.strings, at, Score::kBar, Progression(kVerse), "c", 44);
  RockBeat(score, t, at, 8);
  at += 8 * Score::kBar;

  Band(score, t, at, kClimb);
  score.Melody(t.lead, at, Score::kBeat / 2, kClimbTune, 88);
  score.PatternBars(t.strings, at, Score::kBar, Progression(kClimb), "c", 50);
  RockBeat(score, t, at, 8);
  at += 8 * Score::kBar;

  // The break drops the guitar: the bass holds longer notes while an arpeggio and the strings'
  // tune carry the eight bars.
  score.PatternBars(t.bass, at, Score::kBeat / 2, Progression(kBreak), "1-----8-", 84, -2);
  score.PatternBars(t.arp, at, Score::kBeat / 4, Progression(kBreak), "1358853113588531", 54, 1);
  score.Melody(t.strings, at, Score::kBeat / 2, kBreakTune, 72, 1);
  HalfTimeBeat(score, t, at, 8);
  at += 8 * Score::kBar;

  Band(score, t, at, kTurn);
  score.Melody(t.lead, at, Score::kBeat / 2, kTurnTune, 86);
  // The turnaround's beat covers three bars. The fourth is a fill in which the snare builds to
  // sixteenths and the toms answer in the second half.
  RockBeat(score, t, at, 3);
  score.Drums(t.drums, at + 3 * Score::kBar, Score::kBeat / 4, drum::kSnare, "x.x.x.x.xxxxXXXX",
              62);
  score.Drums(t.drums, at + 3 * Score::kBar, Score::kBeat / 4, drum::kHighTom, "........x.x.....",
              70);
  score.Drums(t.drums, at + 3 * Score::kBar, Score::kBeat / 4, drum::kLowTom, "..........x.x.x.",
              74);
  at += 4 * Score::kBar;

  // 4 + 8 + 8 + 8 + 8 + 4 = 40 bars, looping from the turnaround straight back into the intro.
  song.MarkLoop(0, at);
  song.Write((folder / "dest.mid").string());
}
