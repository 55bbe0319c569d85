// The stand-in for DirectMusic's loader, performance and segments, over SDL2_mixer.
//
// A segment is one loaded sound file. A Standard MIDI file becomes a Mix_Music, synthesised by
// FluidSynth with a General MIDI sound font; a WAV file becomes a Mix_Chunk held in memory. These
// are the two kinds DirectMusic loads for the game; any other file is refused. The performance
// plays segments in two ways, as DirectMusic does:
//
//  - primary: one at a time. Starting a primary segment stops the one that was playing. A music
//    segment plays as SDL_mixer's music; a WAV segment plays on a channel reserved for it, so a
//    looping WAV can be the music too.
//  - secondary: played once over whatever plays, on one of 64 effect channels; the same segment
//    may overlap itself. When all 64 are busy the oldest effect gives way. Only WAV segments
//    play as secondaries (SDL_mixer streams one music at a time, and a MIDI file rendered into
//    memory would not sound as it does as music); the game plays no MIDI file as an effect.
//
// A MIDI segment played once stays "playing" until FluidSynth's voices have died away, about
// two seconds after its last note.
//
// A segment's "repeat forever" setting is kept on the segment and honoured by every later play.
//
// Two volumes, each 0–100 %, scale what plays: the primary segment's and the secondaries'. A
// change is heard at once in what plays and holds for everything started later, and for a
// reopened mixer too.
//
// The performance can also capture the final mixed output into a 16-bit PCM WAV file (for the
// headless runner and the tests); see StartCapture.
//
// Everything here is called from one thread (the game's); SDL_mixer mixes on SDL's audio
// thread. Knows nothing of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class AudioSegment {
 public:
  ~AudioSegment();  // stops the segment wherever it plays
  AudioSegment(const AudioSegment&) = delete;
  AudioSegment& operator=(const AudioSegment&) = delete;

  // DirectMusic's SetRepeats(DMUS_SEG_REPEAT_INFINITE) (true) or SetRepeats(0) (false).
  void SetRepeatForever(bool repeat) { repeatForever_ = repeat; }
  bool RepeatForever() const { return repeatForever_; }

  bool IsMusic() const { return music_ != nullptr; }  // streamed music (MIDI), else a WAV
  const std::string& Path() const { return path_; }

 private:
  friend class AudioLoader;
  friend class AudioPerformance;
  AudioSegment() = default;

  std::string path_;
  std::vector<std::uint8_t> source_;  // a music segment's file, which its stream reads as it plays
  Mix_Music* music_ = nullptr;        // a music segment's stream
  Mix_Chunk* chunk_ = nullptr;  // a WAV's samples
  bool repeatForever_ = false;
};

class AudioLoader {
 public:
  // Loads and decodes a sound file (path in UTF-8, relative to the working directory). WAV
  // (RIFF/WAVE) content becomes an in-memory segment, a Standard MIDI file a music segment.
  // Null when the file cannot be read, is empty, is neither, or is damaged (a WAV or a MIDI file
  // cut short); `why`, when given, then says which in a few words. Needs an open performance
  // (the mixer decodes into its output format), as DirectMusic needs one to download a segment.
  std::unique_ptr<AudioSegment> LoadSegment(const std::string& path, std::string* why = nullptr);

 private:
  static bool Decode(AudioSegment& segment, std::string& why);
};

class AudioPerformance {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kEffectChannels = 64;

  AudioPerformance() = default;
  ~AudioPerformance();  // CloseDown
  AudioPerformance(const AudioPerformance&) = delete;
  AudioPerformance& operator=(const AudioPerformance&) = delete;

  // Brings up SDL's audio subsystem and opens the mixer at 44100 Hz, stereo, 16-bit, with the
  // 64 effect channels and the channel reserved for a primary WAV. Chooses the General MIDI sound
  // font for FluidSynth first (unless SDL_SOUNDFONTS names one). False when audio cannot start.
  // Only one performance may be open at a time.
  bool InitAudio();
  bool IsOpen() const { return open_; }

  // Starts a segment as the primary segment, replacing the one that plays (if any).
  bool PlayPrimary(AudioSegment& segment);
  // Starts a WAV segment once more over whatever plays. False for a music segment.
  bool PlaySecondary(AudioSegment& segment);
  // Stops the segment at once wherever it plays, as primary or secondary. No effect otherwise.
  void Stop(const AudioSegment& segment);
  // Stops the primary segment, whichever it is; the secondaries play on.
  void StopPrimary();
  // Stops all sound, closes the mixer and SDL's audio subsystem, and completes a running
  // capture. Does nothing when not open. Segments stay valid (and silent) until destroyed.
  void CloseDown();

  // The primary segment's volume and the secondaries' volume, 0–100 % (held within it).
  void SetPrimaryVolume(int percent);
  void SetSecondaryVolume(int percent);
  int PrimaryVolume() const { return primaryVolume_; }
  int SecondaryVolume() const { return secondaryVolume_; }

  // The primary segment while it is playing, else null.
  const AudioSegment* PrimarySegment() const;
  // How many copies of the segment play now (primary and secondary together).
  int PlayingCount(const AudioSegment& segment) const;
  // The name of the decoder MIDI files use ("FLUIDSYNTH"), or "" when MIDI is unavailable;
  // and the sound fonts the mixer was told to use ("" when none). Valid while open.
  const std::string& MidiDecoder() const { return midiDecoder_; }
  const std::string& SoundFonts() const { return soundFonts_; }

  // Capture of the final mixed output, process-wide. StartCapture opens the file (completing a
  // capture that was running) and from then on every mixed buffer is appended; StopCapture (or
  // CloseDown) completes the WAV header and closes the file. It may be started before InitAudio:
  // it records from the moment the mixer opens. A file is written even if nothing was mixed.
  static bool StartCapture(const std::string& path);
  static bool StopCapture();
  static bool Capturing();

 private:
  bool open_ = false;
  const AudioSegment* primary_ = nullptr;  // the last segment started as primary
  bool primaryIsMusic_ = false;             // it plays as SDL_mixer music (else on kPrimaryChannel)
  int primaryVolume_ = 100;
  int secondaryVolume_ = 100;
  std::string midiDecoder_;
  std::string soundFonts_;

  void ApplyPrimaryVolume() const;
  void ApplySecondaryVolume() const;
};
