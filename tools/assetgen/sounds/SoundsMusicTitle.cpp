// pop03.mid, the title music: a bright dance-pop tune in D major at 128 beats a minute.
// Intro, verse, chorus, the verse again with glockenspiel, a short break and a turnaround
// whose last bar sits on the dominant, so the loop falls back onto the intro's tonic.
#include "sounds/Score.h"
#include "sounds/Sounds.h"

namespace {

// One chord symbol per bar: four-bar intro, break and turnaround, and eight-bar verse and chorus.
constexpr const char* kIntro = "1 4 1 5";
constexpr const char* kVerse = "1 5 6 4 1 5 4 5";
constexpr const char* kChorus = "4 5 3 6 2 5 1 1";
constexpr const char* kBreak = "6 4 2 5";
constexpr const char* kTurn = "4 5 4 5";

// Eight tokens a bar at the half-beat step Melody is given; kBreakTune and kTurnTune have four
// bars to fit their four-bar sections.
constexpr const char* kVerseTune =
    "3 - 5 - 8 - 7 6 | 5 - - 4 5 - 2 - | 6 - 8 - 10 - 9 8 | 8 - 6 - 4 - . . |"
    "3 - 5 - 8 - 9 10 | 9 - - 7 5 - 7 - | 8 - 6 8 11 - 10 9 | 9 - - - 7 - 5 -";
constexpr const char* kChorusTune =
    "6 - 4 - 6 - 8 - | 7 - 5 - 7 - 9 - | 10 - 9 - 7 - 5 - | 6 - - - 8 - 10 - |"
    "9 - 8 - 6 - 4 - | 5 - 7 - 9 - 12! - | 10 - - - 8 - - - | 8 - - - . . 5 7";
constexpr const char* kBreakTune =
    "8 - - - - - 6 - | 8 - - - 9 - 10 - | 9 - - - - - 8 - | 7 - - - 5 - 7 -";
constexpr const char* kTurnTune =
    "4 5 6 8 - 6 8 - | 7 - 5 - 2 - 5 - | 4 5 6 8 - 6 8 9 | 9 - - - 7 - - -";

struct Tracks {
  int lead, bells, piano, pad, bass, drums;
};

// When full is true, the piano adds off-beat chords and the bass gets busier. The intro and break
// pass false, so only the pad and a two-note bass play.
void Harmony(const Score& score, const Tracks& t, long start, const char* chords, bool full) {
  const auto progression = Progression(chords);
  score.PatternBars(t.pad, start, Score::kBar, progression, "c", 46);
  score.PatternBars(t.bass, start, Score::kBeat / 2, progression, full ? "1-18-15-" : "1---5---",
                    84, -2);
  if (full) score.PatternBars(t.piano, start, Score::kBeat / 2, progression, ".c.c.c.c", 58);
}

// The sparse form has a kick on steps 0 and 8 and eighth-note hats. The full form adds a kick on
// every beat, a clap on steps 4 and 12, open hats on the off-beats and a single crash on the
// section's first bar.
void Beat(const Score& score, const Tracks& t, long start, int bars, bool full) {
  using namespace drum;
  score.DrumBars(t.drums, start, bars, kKick, full ? "x...x...x...x..." : "x.......x.......", 82);
  score.DrumBars(t.drums, start, bars, kClosedHat, "x.x.x.x.x.x.x.x.", 46);
  if (!full) return;
  score.DrumBars(t.drums, start, bars, kClap, "....x.......x...", 66);
  score.DrumBars(t.drums, start, bars, kOpenHat, "..x...x...x...x.", 34);
  score.Drums(t.drums, start, Score::kBar, kCrash, "x", 64);
}

}  // namespace

void WriteTitleMusic(const std::filesystem::path& folder) {
  MidiSong song(128);
  Score score(song, MajorKey(62));
  const Tracks t{song.AddTrack(0, 80, 70, 58), song.AddTrack(1, 9, 63, 80),
                 song.AddTrack(2, 4, 72, 44),  song.AddTrack(3, 89, 65, 64),
                 song.AddTrack(4, 38, 81, 64), song.AddTrack(9, 0, 79, 64)};
  long at = 0;

  Harmony(score, t, at, kIntro, false);
  // The bells play a rising arpeggio in quarter-beat steps here, an up-and-down one in the break
  // and eighth-note figures in the chorus, and they double the lead in the second verse.
  score.PatternBars(t.bells, at, Score::kBeat / 4, Progression(kIntro), "1358135813581358", 50, 1);
  Beat(score, t, at, 4, false);
  at += 4 * Score::kBar;

  Harmony(score, t, at, kVerse, true);
  score.Melody(t.lead, at, Score::kBeat / 2, kVerseTune, 84);
  Beat(score, t, at, 8, true);
  at += 8 * Score::kBar;

  Harmony(score, t, at, kChorus, true);
  score.Melody(t.lead, at, Score::kBeat / 2, kChorusTune, 88);
  score.PatternBars(t.bells, at, Score::kBeat / 2, Progression(kChorus), "5.3.8.5.", 46, 1);
  Beat(score, t, at, 8, true);
  at += 8 * Score::kBar;

  Harmony(score, t, at, kVerse, true);
  score.Melody(t.lead, at, Score::kBeat / 2, kVerseTune, 84);
  score.Melody(t.bells, at, Score::kBeat / 2, kVerseTune, 52, 1);
  Beat(score, t, at, 8, true);
  at += 8 * Score::kBar;

  Harmony(score, t, at, kBreak, false);
  score.Melody(t.lead, at, Score::kBeat / 2, kBreakTune, 76);
  score.PatternBars(t.bells, at, Score::kBeat / 4, Progression(kBreak), "1358853113588531", 44, 1);
  Beat(score, t, at, 4, false);
  at += 4 * Score::kBar;

  Harmony(score, t, at, kTurn, true);
  score.Melody(t.lead, at, Score::kBeat / 2, kTurnTune, 84);
  // Three bars of the full beat, then a fill bar in which the snare builds into sixteenths over
  // kicks on steps 0 and 8.
  Beat(score, t, at, 3, true);
  score.Drums(t.drums, at + 3 * Score::kBar, Score::kBeat / 4, drum::kSnare, "....x...x.x.xxxx",
              60);
  score.Drums(t.drums, at + 3 * Score::kBar, Score::kBeat / 4, drum::kKick, "x.......x.......", 82);
  at += 4 * Score::kBar;

  // 4 + 8 + 8 + 8 + 4 + 4 = 36 bars, so the loop falls from the turnaround back to the intro.
  song.MarkLoop(0, at);
  song.Write((folder / "pop03.mid").string());
}
