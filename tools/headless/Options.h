// The headless runner's command line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DrawSample.h"

struct FrameFile {
  long frame;  // kEndFrame for "end"
  std::string path;
};

// A state variable set just before a given frame.
struct TimedSet {
  long frame;
  std::string name, value;
};

struct HeadlessOptions {
  static constexpr long kEndFrame = -1;

  std::string dataDir;
  long frames = 1;
  unsigned seed = 1;
  int scene = -1;  // -1: stay where start-up leaves it
  int ship = 25;
  std::string inputScript;
  std::string padScript;
  std::vector<std::pair<std::string, std::string>> sets;
  std::vector<TimedSet> timedSets;
  std::string boxAnswer = "ok";  // how every message box is answered: ok or cancel
  // Stop once each variable has held its value (NAME=VALUE), one after the other.
  std::vector<std::pair<std::string, std::string>> until;
  std::string memoryLog;  // every 50 frames: the frame, the scene and the resident KiB
  std::string sightLog;   // every frame: the play area's brightness and the ship's hull in view
  std::string stateLog;   // every frame: a digest of the state as --dump writes it
  // Every frame: the frame and the values of the state's numbers named by --watch.
  std::vector<std::string> watched;
  std::string watchLog;
  std::vector<FrameFile> shots;
  std::vector<FrameFile> dumps;
  std::string audioPath;
  std::string galleryDir;  // write the asset gallery there instead of running frames
  bool realtime = false;
  bool help = false;  // print the usage and run nothing
  // The runner steers the ship toward what it can hurt (the arrow keys of the script give way).
  bool pilot = false;
  // Draw the straightforward way, without the shortcuts that must leave the picture unchanged.
  bool referenceDrawing = false;
  // Run the game on the device that draws nothing: the same state, no pictures, no OpenGL.
  bool noDrawing = false;
  // The first frame drawn: the frames before it go by unseen, as while the device is lost.
  long drawFrom = 1;
  // Draw a sample of the frames (DrawSample): every Nth between the changes of scene, stage or
  // phase, and the stretches asked for; 0 draws every frame.
  long drawSample = 0;
  std::vector<FrameSpan> drawAlso;
  // Write the first game the run plays as a replay.
  std::string recordPath;
  // Play a replay: its ship, lives, bombs, generator and keys; the key script is the player's.
  std::string replayPath;
  // With a replay: stop at the first check value the game no longer gives.
  bool verify = false;
  // The title plays a demo after 30 s without a key, as the game's does.
  bool attract = false;
  // A random player seeded by --seed plays every scene instead of a key script.
  bool monkey = false;
  // The soak's readings every 1 000 frames, with its checks; a failed check ends the run.
  std::string soakLog;
};

// Every option with a line on what it does, as --help prints it.
const char* HeadlessUsage();

// Parses argv; on a malformed command line, or one that asks for pictures with --no-drawing or
// of frames before --draw-from, returns false with a message in error.
bool ParseOptions(int argc, char** argv, HeadlessOptions& options, std::string& error);
