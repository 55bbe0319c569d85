// The sound player and its cue table.
#include "sound/SoundPlayer.h"

#include <algorithm>
#include <string>

#include "platform/system/UnusableFiles.h"
#include "sound/CueTable.h"

SoundPlayer::~SoundPlayer() { Shutdown(); }

AudioSegment* SoundPlayer::Segment(int cue) const {
  if (cue < 0 || cue >= kSegmentSlots) return nullptr;
  return Segments[cue].get();
}

bool SoundPlayer::Init() {
  // The design nulls the members here; a player that is already up is shut down first so that
  // nothing it holds is lost.
  Shutdown();
  Loader = std::make_unique<AudioLoader>();
  Performance = std::make_unique<AudioPerformance>();
  const bool started = Performance->InitAudio();
  ApplyLevels();
  return started;
}

void SoundPlayer::LoadCues() {
  for (int cue = 0; cue < kCueCount; ++cue) LoadCue(cue, kCueFiles[cue]);
}

bool SoundPlayer::LoadCue(int cue, const char* path) {
  if (!Loader || !Performance || !Performance->IsOpen() || cue < 0 || cue >= kSegmentSlots ||
      !path) {
    return false;
  }
  // Loading decodes the file for the mixer, which stands for DirectMusic's Download as well.
  std::string why;
  Segments[cue] = Loader->LoadSegment(path, &why);
  // One bad file costs its own cue and nothing else: every other sound plays on.
  if (!Segments[cue]) NameUnusableFile("sound", path, "stays silent", why);
  return Segments[cue] != nullptr;
}

void SoundPlayer::PlayMusic(int cue, int loop) {
  if (!Performance) return;
  AudioSegment* segment = Segment(cue);
  // A piece whose file did not load plays as silence, so the music it replaces still stops.
  if (!segment) {
    Performance->StopPrimary();
    return;
  }
  if (loop != 0) segment->SetRepeatForever(true);
  if (Performance->PlayPrimary(*segment)) ++startCounts_[cue];
}

void SoundPlayer::PlaySound(int cue) {
  AudioSegment* segment = Segment(cue);
  if (!Performance || !segment) return;
  if (Performance->PlaySecondary(*segment)) ++startCounts_[cue];
}

void SoundPlayer::Stop(int cue) {
  AudioSegment* segment = Segment(cue);
  if (!Performance || !segment) return;
  Performance->Stop(*segment);
}

void SoundPlayer::StopAll() {
  for (int cue = 0; cue < kCueCount; ++cue) Stop(cue);
}

void SoundPlayer::Shutdown() {
  if (Performance) Performance->CloseDown();
  for (auto& segment : Segments) segment.reset();
  Performance.reset();
  Loader.reset();
}

void SoundPlayer::SetLevels(const SoundLevels& levels) {
  SoundLevels held = levels;
  held.musicPercent = std::clamp(levels.musicPercent, kMinSoundPercent, kMaxSoundPercent);
  held.effectPercent = std::clamp(levels.effectPercent, kMinSoundPercent, kMaxSoundPercent);
  // The game hands its levels over every frame; the mixer hears only of a change.
  if (held == levels_) return;
  levels_ = held;
  ApplyLevels();
}

// Music is the primary segment, effects the secondaries.
void SoundPlayer::ApplyLevels() {
  if (!Performance) return;
  Performance->SetPrimaryVolume(levels_.muted ? 0 : levels_.musicPercent);
  Performance->SetSecondaryVolume(levels_.muted ? 0 : levels_.effectPercent);
}

int SoundPlayer::PrimaryCue() const {
  if (!Performance) return -1;
  const AudioSegment* primary = Performance->PrimarySegment();
  if (!primary) return -1;
  for (int cue = 0; cue < kSegmentSlots; ++cue) {
    if (Segments[cue].get() == primary) return cue;
  }
  return -1;
}
