// The sound player and its cue table.
#include "sound/SoundPlayer.h"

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
  return Performance->InitAudio();
}

void SoundPlayer::LoadCues() {
  for (int cue = 0; cue < kCueCount; ++cue) LoadCue(cue, kCueFiles[cue]);
}

bool SoundPlayer::LoadCue(int cue, const char* path) {
  // After a failed load has shut the player down, later loads have nothing to load into.
  if (!Loader || !Performance || !Performance->IsOpen() || cue < 0 || cue >= kSegmentSlots ||
      !path) {
    return true;
  }
  // Loading decodes the file for the mixer, which stands for DirectMusic's Download as well.
  Segments[cue] = Loader->LoadSegment(path);
  if (!Segments[cue]) Shutdown();
  return true;
}

void SoundPlayer::PlayMusic(int cue, int loop) {
  AudioSegment* segment = Segment(cue);
  if (!Performance || !segment) return;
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

int SoundPlayer::PrimaryCue() const {
  if (!Performance) return -1;
  const AudioSegment* primary = Performance->PrimarySegment();
  if (!primary) return -1;
  for (int cue = 0; cue < kSegmentSlots; ++cue) {
    if (Segments[cue].get() == primary) return cue;
  }
  return -1;
}
