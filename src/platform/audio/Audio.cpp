// DirectMusic's loader, performance and segments over SDL2_mixer; see Audio.h.
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/system/WholeFile.h"

namespace {

// Channel 0 is reserved for a WAV played as the primary segment; 1 … 64 are the effect
// channels, tagged as one group so that the oldest can be found when all are busy.
constexpr int kPrimaryChannel = 0;
constexpr int kFirstEffectChannel = 1;
constexpr int kLastEffectChannel = AudioPerformance::kEffectChannels;
constexpr int kEffectGroup = 1;
constexpr int kMixBufferFrames = 1024;  // about 23 ms at 44100 Hz

constexpr const char* kSoundFontDir = "/usr/share/sounds/sf2";
constexpr const char* kPreferredSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool Readable(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The General MIDI sound font: Debian's TimGM6mb, else the first other .sf2 in its folder.
std::string FindSoundFont() {
  if (Readable(kPreferredSoundFont)) return kPreferredSoundFont;
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(kSoundFontDir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".sf2") == 0 &&
        Readable(entry.path().string())) {
      found.push_back(entry.path().string());
    }
  }
  std::sort(found.begin(), found.end());
  return found.empty() ? std::string() : found.front();
}

// ---- capture of the mixed output ----------------------------------------------------------

struct CaptureState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::uint32_t dataBytes = 0;
  int frequency = AudioPerformance::kFrequency;
  int channels = 2;
};

// Never destroyed: the audio thread or a late CloseDown may still reach it during exit.
CaptureState& Capture() {
  static CaptureState* state = new CaptureState;
  return *state;
}

void PutLe32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
  p[2] = static_cast<unsigned char>(v >> 16);
  p[3] = static_cast<unsigned char>(v >> 24);
}

void PutLe16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// The 44-byte header of a 16-bit PCM WAV file.
void WriteWavHeader(std::FILE* f, int frequency, int channels, std::uint32_t dataBytes) {
  unsigned char h[44];
  std::memcpy(h, "RIFF", 4);
  PutLe32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe32(h + 16, 16);
  PutLe16(h + 20, 1);  // PCM
  PutLe16(h + 22, static_cast<std::uint16_t>(channels));
  PutLe32(h + 24, static_cast<std::uint32_t>(frequency));
  PutLe32(h + 28, static_cast<std::uint32_t>(frequency * channels * 2));
  PutLe16(h + 32, static_cast<std::uint16_t>(channels * 2));
  PutLe16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  PutLe32(h + 40, dataBytes);
  std::fseek(f, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, f);
}

// Runs on SDL's audio thread after every mix, with the final output (signed 16-bit, native order).
void SDLCALL CapturePostMix(void*, Uint8* stream, int len) {
  CaptureState& c = Capture();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!c.file || len <= 0) return;
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
  std::vector<Uint8> swapped(stream, stream + len);
  for (int i = 0; i + 1 < len; i += 2) std::swap(swapped[i], swapped[i + 1]);
  stream = swapped.data();
#endif
  std::fwrite(stream, 1, static_cast<std::size_t>(len), c.file);
  c.dataBytes += static_cast<std::uint32_t>(len);
}

bool FinishCaptureLocked(CaptureState& c) {
  if (!c.file) return false;
  WriteWavHeader(c.file, c.frequency, c.channels, c.dataBytes);
  bool ok = std::ferror(c.file) == 0;
  ok = std::fclose(c.file) == 0 && ok;
  c.file = nullptr;
  c.dataBytes = 0;
  return ok;
}

// The mixer's output format, when it is open.
bool QueryMixer(int& frequency, int& channels) {
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// The mixer's volume (0–128) for a percentage, held within 0–100 %: 50 % is exactly half.
int MixerVolume(int percent) { return std::clamp(percent, 0, 100) * MIX_MAX_VOLUME / 100; }

bool ChannelPlays(int channel, const Mix_Chunk* chunk) {
  return chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
}

// ---- reading and checking sound files ---------------------------------------------------

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag) {
  const std::size_t length = std::strlen(tag);
  return bytes.size() >= at + length && std::memcmp(bytes.data() + at, tag, length) == 0;
}

bool IsWave(const std::vector<std::uint8_t>& bytes) {
  return StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE");
}

bool IsMidi(const std::vector<std::uint8_t>& bytes) { return StartsWith(bytes, 0, "MThd"); }

std::uint32_t BigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
  return value;
}

// Whether every track a Standard MIDI file's header promises is there whole. FluidSynth takes a
// file cut short without a word, plays nothing of it, and as looping music tries it again and
// again without end, so the loader looks for itself. Bytes after the last track are let be.
bool MidiTracksComplete(const std::vector<std::uint8_t>& bytes) {
  constexpr std::size_t kChunkHead = 8;  // a chunk's tag and length
  constexpr std::size_t kHeaderFields = 6;
  if (bytes.size() < kChunkHead + kHeaderFields) return false;
  const std::uint32_t headerLength = BigEndianAt(bytes, 4, 4);
  const std::uint32_t tracks = BigEndianAt(bytes, kChunkHead + 2, 2);
  if (headerLength < kHeaderFields || tracks == 0) return false;
  std::size_t at = kChunkHead + headerLength;
  for (std::uint32_t found = 0; found < tracks;) {
    if (at + kChunkHead > bytes.size()) return false;
    const std::size_t end = at + kChunkHead + BigEndianAt(bytes, at + 4, 4);
    if (end > bytes.size()) return false;
    if (StartsWith(bytes, at, "MTrk")) ++found;
    at = end;
  }
  return true;
}

Mix_Chunk* DecodeWave(const std::vector<std::uint8_t>& bytes, std::string& why) {
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) why = std::string("a damaged WAV file (") + Mix_GetError() + ")";
  return chunk;
}

// The stream reads `source` while it plays: it must outlive the music.
Mix_Music* DecodeMidi(const std::vector<std::uint8_t>& source, std::string& why) {
  if (!MidiTracksComplete(source)) {
    why = "a damaged MIDI file (a track missing or cut short)";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(source.data(), int(source.size()));
  Mix_Music* music = Mix_LoadMUSType_RW(rw, MUS_MID, SDL_TRUE);
  if (!music) why = std::string("a MIDI file that cannot be played (") + Mix_GetError() + ")";
  return music;
}

}  // namespace

// ---- AudioSegment -------------------------------------------------------------------------

AudioSegment::~AudioSegment() {
  // Both halt the sound first if it is still playing.
  if (music_) Mix_FreeMusic(music_);
  if (chunk_) Mix_FreeChunk(chunk_);
}

// ---- AudioLoader --------------------------------------------------------------------------

std::unique_ptr<AudioSegment> AudioLoader::LoadSegment(const std::string& path, std::string* why) {
  std::unique_ptr<AudioSegment> segment(new AudioSegment);
  segment->path_ = path;
  std::string reason;
  if (Decode(*segment, reason)) return segment;
  if (why) *why = reason;
  return nullptr;
}

bool AudioLoader::Decode(AudioSegment& segment, std::string& why) {
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) {
    why = "the mixer is not open";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(segment.path_, bytes, why)) return false;
  if (IsWave(bytes)) {
    segment.chunk_ = DecodeWave(bytes, why);
    return segment.chunk_ != nullptr;
  }
  if (IsMidi(bytes)) {
    segment.source_ = std::move(bytes);
    segment.music_ = DecodeMidi(segment.source_, why);
    return segment.music_ != nullptr;
  }
  why = "neither a WAV nor a MIDI file";
  return false;
}

// ---- AudioPerformance ---------------------------------------------------------------------

AudioPerformance::~AudioPerformance() { CloseDown(); }

bool AudioPerformance::InitAudio() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

  // The sound font must be named before the mixer opens (FluidSynth checks it then), and again
  // at every opening (closing the mixer forgets it). A user's SDL_SOUNDFONTS stays in charge;
  // it has to be passed on, or SDL_mixer's built-in default would take precedence over it.
  const char* userFonts = std::getenv("SDL_SOUNDFONTS");
  std::string fonts = userFonts && *userFonts ? userFonts : FindSoundFont();
  Mix_SetSoundFonts(fonts.empty() ? nullptr : fonts.c_str());
  Mix_Init(MIX_INIT_MID);  // MIDI is optional: without it MIDI segments fail to load
  // A WAV cut short is refused rather than played in part (SDL's default), so that a damaged
  // file is named instead of half heard; a user's SDL_WAVE_TRUNCATION stays in charge.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");

  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kMixBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kLastEffectChannel + 1);
  Mix_ReserveChannels(kFirstEffectChannel);  // channel 0 only plays when asked by number
  Mix_GroupChannels(kFirstEffectChannel, kLastEffectChannel, kEffectGroup);
  open_ = true;
  primary_ = nullptr;
  // A reopened mixer has forgotten the channels' volumes.
  ApplyPrimaryVolume();
  ApplySecondaryVolume();

  midiDecoder_.clear();
  if (Mix_HasMusicDecoder("MIDI")) {
    for (const char* name : {"FLUIDSYNTH", "TIMIDITY", "NATIVEMIDI"}) {
      if (Mix_HasMusicDecoder(name)) {
        midiDecoder_ = name;
        break;
      }
    }
    if (midiDecoder_.empty()) midiDecoder_ = "MIDI";
  }
  const char* used = Mix_GetSoundFonts();
  soundFonts_ = used ? used : "";

  {
    CaptureState& c = Capture();
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.dataBytes == 0) QueryMixer(c.frequency, c.channels);
  }
  Mix_SetPostMix(CapturePostMix, nullptr);
  return true;
}

bool AudioPerformance::PlayPrimary(AudioSegment& segment) {
  if (!open_) return false;
  if (segment.music_) {
    Mix_HaltChannel(kPrimaryChannel);
    // Mix_PlayMusic replaces the music that plays; 1 is once, -1 without end.
    if (Mix_PlayMusic(segment.music_, segment.repeatForever_ ? -1 : 1) != 0) {
      primary_ = nullptr;
      return false;
    }
    primaryIsMusic_ = true;
  } else {
    Mix_HaltMusic();
    // Playing on a busy channel replaces what it played; 0 is once, -1 without end.
    if (Mix_PlayChannel(kPrimaryChannel, segment.chunk_, segment.repeatForever_ ? -1 : 0) < 0) {
      primary_ = nullptr;
      return false;
    }
    primaryIsMusic_ = false;
  }
  primary_ = &segment;
  return true;
}

bool AudioPerformance::PlaySecondary(AudioSegment& segment) {
  if (!open_ || !segment.chunk_) return false;
  int loops = segment.repeatForever_ ? -1 : 0;
  if (Mix_PlayChannel(-1, segment.chunk_, loops) >= 0) return true;
  // Every effect channel is busy: the one that has played longest gives way.
  int oldest = Mix_GroupOldest(kEffectGroup);
  if (oldest < 0) return false;
  return Mix_PlayChannel(oldest, segment.chunk_, loops) >= 0;
}

void AudioPerformance::Stop(const AudioSegment& segment) {
  if (!open_) return;
  if (primary_ == &segment) StopPrimary();
  for (int ch = kFirstEffectChannel; ch <= kLastEffectChannel; ++ch) {
    if (ChannelPlays(ch, segment.chunk_)) Mix_HaltChannel(ch);
  }
}

void AudioPerformance::StopPrimary() {
  if (!open_ || !primary_) return;
  if (primaryIsMusic_) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(kPrimaryChannel);
  }
  primary_ = nullptr;
}

void AudioPerformance::CloseDown() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  // Mix_Quit is left out on purpose: it may unload the MIDI synthesiser's library while music
  // segments that still need it to be freed exist. SDL_mixer keeps nothing else open.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  primary_ = nullptr;
  StopCapture();
}

void AudioPerformance::SetPrimaryVolume(int percent) {
  primaryVolume_ = std::clamp(percent, 0, 100);
  ApplyPrimaryVolume();
}

void AudioPerformance::SetSecondaryVolume(int percent) {
  secondaryVolume_ = std::clamp(percent, 0, 100);
  ApplySecondaryVolume();
}

// A primary segment plays as the music or on its reserved channel: both follow its volume.
void AudioPerformance::ApplyPrimaryVolume() const {
  if (!open_) return;
  Mix_VolumeMusic(MixerVolume(primaryVolume_));
  Mix_Volume(kPrimaryChannel, MixerVolume(primaryVolume_));
}

void AudioPerformance::ApplySecondaryVolume() const {
  if (!open_) return;
  for (int ch = kFirstEffectChannel; ch <= kLastEffectChannel; ++ch) {
    Mix_Volume(ch, MixerVolume(secondaryVolume_));
  }
}

const AudioSegment* AudioPerformance::PrimarySegment() const {
  if (!open_ || !primary_) return nullptr;
  // Checked without touching the segment: a destroyed segment has stopped playing.
  bool playing = primaryIsMusic_ ? Mix_PlayingMusic() != 0 : Mix_Playing(kPrimaryChannel) != 0;
  return playing ? primary_ : nullptr;
}

int AudioPerformance::PlayingCount(const AudioSegment& segment) const {
  if (!open_) return 0;
  int count = PrimarySegment() == &segment ? 1 : 0;
  for (int ch = kFirstEffectChannel; ch <= kLastEffectChannel; ++ch) {
    if (ChannelPlays(ch, segment.chunk_)) ++count;
  }
  return count;
}

bool AudioPerformance::StartCapture(const std::string& path) {
  CaptureState& c = Capture();
  std::lock_guard<std::mutex> lock(c.mutex);
  FinishCaptureLocked(c);
  c.file = std::fopen(path.c_str(), "wb");
  if (!c.file) return false;
  c.dataBytes = 0;
  if (!QueryMixer(c.frequency, c.channels)) {
    c.frequency = kFrequency;
    c.channels = 2;
  }
  WriteWavHeader(c.file, c.frequency, c.channels, 0);
  return true;
}

bool AudioPerformance::StopCapture() {
  CaptureState& c = Capture();
  std::lock_guard<std::mutex> lock(c.mutex);
  return FinishCaptureLocked(c);
}

bool AudioPerformance::Capturing() {
  CaptureState& c = Capture();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.file != nullptr;
}
