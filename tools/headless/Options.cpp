/*
 * Parses the runner's command line into HeadlessOptions. A switch without a value sets a flag;
 * every other option takes the next argument, and a repeatable option appends an entry before
 * parsing into it. The first unknown option or bad value stops parsing with a message. Once all
 * arguments are read, three checks refuse combinations that cannot work together: picture options
 * against frames that are not drawn, a replay against other sources of keys or game, and the two
 * watch options without each other.
 */
#include "Options.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/AssetSlots.h"

namespace {

// An empty string is refused here because strtol would consume nothing and leave end on the
// terminator, which would report success with 0. strtol accepts leading spaces and a sign, so
// callers check the range themselves.
bool ParseLong(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return *end == '\0';
}

// Splits at the first colon, so the path may hold more colons: "12:C:/out.png" gives frame 12 and
// path "C:/out.png". An empty path is refused. "end" is accepted only when allowEnd is set, and
// frame 0 is allowed.
bool ParseFrameFile(const std::string& text, bool allowEnd, FrameFile& out) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 == text.size()) return false;
  const std::string frame = text.substr(0, colon);
  out.path = text.substr(colon + 1);
  if (allowEnd && frame == "end") {
    out.frame = HeadlessOptions::kEndFrame;
    return true;
  }
  return ParseLong(frame, out.frame) && out.frame >= 0;
}

// F or F-G, from frame 1 on.
bool ParseFrameSpan(const std::string& text, FrameSpan& out) {
  // For example, "7" gives 7 to 7 and "10-20" gives 10 to 20. "20-10" and "0" are refused, and so
  // is "-5", because the empty text before its dash does not parse.
  const auto dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseLong(text, out.first)) return false;
    out.last = out.first;
  } else if (!ParseLong(text.substr(0, dash), out.first) ||
             !ParseLong(text.substr(dash + 1), out.last)) {
    return false;
  }
  return out.first >= 1 && out.first <= out.last;
}

// NAME=VALUE, with a name.
bool ParseAssignment(const std::string& text, std::pair<std::string, std::string>& out) {
  // Splits at the first '=', so the value may contain '=' and may be empty, while the name must
  // not be empty. For example, "PlayerShip.state=0" gives the name "PlayerShip.state" and the
  // value "0".
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  out = {text.substr(0, eq), text.substr(eq + 1)};
  return true;
}

// F:NAME=VALUE, from frame 1 on.
bool ParseTimedSet(const std::string& text, TimedSet& out) {
  // The frame is the text before the first colon. The assignment is checked first, but both parts
  // must pass. For example, "120:Lives=3" sets Lives to 3 before frame 120.
  const auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  std::pair<std::string, std::string> assignment;
  if (!ParseAssignment(text.substr(colon + 1), assignment)) return false;
  out.name = assignment.first;
  out.value = assignment.second;
  return ParseLong(text.substr(0, colon), out.frame) && out.frame >= 1;
}

// The options that save what is drawn cannot be had from frames that are not drawn.
bool PicturesAreMade(const HeadlessOptions& o, std::string& error) {
  // A shot of frame 0, the loading picture, passes whatever --draw-from says. Any other shot must
  // be of a frame at or after drawFrom: drawFrom 100 with a shot of frame 50 is refused.
  for (const FrameFile& shot : o.shots) {
    if (shot.frame == 0 || shot.frame >= o.drawFrom) continue;
    error = "--shot of frame " + std::to_string(shot.frame) + " needs a picture, and --draw-from " +
            std::to_string(o.drawFrom) + " draws none before its frame";
    return false;
  }
  if (o.drawFrom > 1 && !o.sightLog.empty()) {
    error = "--sight-log needs every frame's picture, and --draw-from draws none before its frame";
    return false;
  }
  // drawSample is 0 only when --draw-sample was not given, because the option itself accepts only
  // 1 or more.
  if (o.noDrawing && (o.drawSample > 0 || !o.drawAlso.empty())) {
    error = "--draw-sample and --draw-also choose frames to draw, and --no-drawing draws none";
    return false;
  }
  if (!o.drawAlso.empty() && o.drawSample == 0) {
    error = "--draw-also adds to the frames of --draw-sample";
    return false;
  }
  // The remaining checks apply only with --no-drawing. The first option present, in the order
  // --shot, --sight-log, --gallery, is the one named.
  if (!o.noDrawing) return true;
  const char* wanting = !o.shots.empty()       ? "--shot"
                        : !o.sightLog.empty()   ? "--sight-log"
                        : !o.galleryDir.empty() ? "--gallery"
                                                : nullptr;
  if (!wanting) return true;
  error = std::string(wanting) + " needs pictures, and --no-drawing draws none";
  return false;
}

// A replay brings its own game and its own keys: a key script is the player watching it.
bool ReplaysMakeSense(const HeadlessOptions& o, std::string& error) {
  // Each check writes error without returning, so when several fail, the last one's message is
  // reported. The result depends on error being empty when this function starts.
  if (o.verify && o.replayPath.empty()) error = "--verify needs --replay";
  if (!o.replayPath.empty() && (o.pilot || o.scene >= 0)) {
    error = "--replay brings its own keys and game: not with --pilot or --scene";
  }
  if (!o.recordPath.empty() && !o.replayPath.empty()) error = "--record and --replay together";
  if (o.monkey && (!o.inputScript.empty() || o.pilot || !o.replayPath.empty())) {
    error = "--monkey plays by itself: not with --input, --pilot or --replay";
  }
  return error.empty();
}

// A watch log writes the numbers watched, and watching needs a log to write to.
bool WatchesMakeSense(const HeadlessOptions& o, std::string& error) {
  // Passes when both are given or neither is.
  if (o.watched.empty() == o.watchLog.empty()) return true;
  error = "--watch and --watch-log go together";
  return false;
}

}  // namespace

// Returns one static string literal, so the pointer stays valid for the whole run.
const char* HeadlessUsage() {
  return "usage: orvante-headless [options]\n"
         "The game without a window question, on the offscreen video driver, unpaced.\n"
         "  --data DIR            folder with Texture/, X_File/, Sound/, Effect/, Data/\n"
         "                        (default: the runner's own folder)\n"
         "  --frames N            frames to run (default 1); frame 1 is the first scene frame\n"
         "  --seed N              random seed (default 1)\n"
         "  --scene N             start in scene N: 0 title, 1 ship select, 2 game, 3 ranking\n"
         "  --ship 25|27          the ship when starting in scene 2\n"
         "  --input FILE          key script: 'F KEY down', 'F KEY up' or 'F-G KEY' a line;\n"
         "                        KEY is UP DOWN LEFT RIGHT RETURN ESCAPE CONTROL SHIFT SPACE,\n"
         "                        a letter or a virtual-key code; the window sees the keys too,\n"
         "                        so CONTROL, SHIFT and L down together are Ctrl+Shift+L\n"
         "  --pad FILE            pad script: 'F plug', 'F unplug', 'F BUTTON down|up' or\n"
         "                        'F AXIS VALUE' a line, for a virtual pad the game sees as a\n"
         "                        game controller; BUTTON is A B X Y BACK GUIDE START LEFTSTICK\n"
         "                        RIGHTSTICK LEFTSHOULDER RIGHTSHOULDER DPAD_UP DPAD_DOWN\n"
         "                        DPAD_LEFT DPAD_RIGHT, AXIS is LEFTX LEFTY RIGHTX RIGHTY\n"
         "                        TRIGGERLEFT TRIGGERRIGHT, VALUE -32768 to 32767 (a trigger\n"
         "                        rests at -32768); its keys join the key script's\n"
         "  --set NAME=VALUE      set a state variable before frame 1 (repeatable); a record's\n"
         "                        field by a dotted name, as PlayerShip.state=0\n"
         "  --set-at F:NAME=VALUE set a state variable just before frame F (repeatable)\n"
         "  --until NAME=VALUE    stop after the first frame at which the variable has the value;\n"
         "                        given again, the conditions are waited for one after the other\n"
         "  --memory-log FILE     every 50 frames, write the frame, the scene and the resident "
         "KiB\n"
         "  --state-log FILE      every frame, write the frame and a digest of the state that\n"
         "                        --dump would write: two runs are the same game where their\n"
         "                        logs agree\n"
         "  --watch NAME          a state number for --watch-log (repeatable)\n"
         "  --watch-log FILE      every frame, write the frame and the --watch numbers\n"
         "  --sight-log FILE      every frame drawn, write the frame, the play area's mean\n"
         "                        brightness, the share of it covered by scenery in front of\n"
         "                        the ship, and the ship's pixels seen at its place (-1: out of\n"
         "                        view)\n"
         "  --pilot               the runner steers the ship in the game, below what it can\n"
         "                        hurt; the script's arrow keys give way\n"
         "  --answer ok|cancel    how every message box is answered (default ok)\n"
         "  --shot F:FILE.png     save the 800 x 600 picture after frame F (0: the loading one)\n"
         "  --dump F:FILE.json    save the state after frame F, or at the end with F = end\n"
         "  --audio FILE.wav      capture the mixed sound\n"
         "  --realtime            pace frames at 16 ms as the game does\n"
         "  --reference-drawing   draw every frame the straightforward way\n"
         "  --no-drawing          run the game on a device that draws nothing and needs no\n"
         "                        OpenGL: far faster, no pictures (not with --shot, --sight-log\n"
         "                        or --gallery)\n"
         "  --draw-from F         draw only from frame F on: the frames before it go by\n"
         "                        unseen, as while the device is lost, and the game as ever\n"
         "  --draw-sample N       draw the first 60 frames after each change of scene, stage\n"
         "                        or game phase, every Nth frame (N 1 to 10) between them and\n"
         "                        the frames of --shot; the others go by unseen\n"
         "  --draw-also F-G       with --draw-sample, draw frames F to G too (repeatable)\n"
         "  --gallery DIR         write every texture and mesh as pictures instead of frames\n"
         "  --record FILE         write the first game played as a replay, once it ends or\n"
         "                        the run does\n"
         "  --replay FILE         play a replay: its ship, lives, bombs, generator and keys,\n"
         "                        to its last frame (not with --pilot or --scene); the keys\n"
         "                        of --input are the player's, and Escape leaves the replay\n"
         "  --verify              with --replay: end with status 3 at the first check value\n"
         "                        that differs, naming its frame and the values\n"
         "  --attract             the title menu plays a demo of the replays in Replays/ after\n"
         "                        30 s without a key, as the game's does\n"
         "  --monkey              a random player seeded by --seed plays every scene: games,\n"
         "                        continues, the ranking and the title again, for soaking\n"
         "  --soak-log FILE       every 1000 frames a line of the soak (memory, the longest\n"
         "                        entity list, games so far) and its checks: no NaN or\n"
         "                        infinity in the state, the ranking's file whole, the lists\n"
         "                        bounded and empty after each game; status 1 at the first\n"
         "                        that fails\n"
         "  --help                print this and end\n";
}

bool ParseOptions(int argc, char** argv, HeadlessOptions& o, std::string& error) {
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--realtime") {
      o.realtime = true;
      continue;
    }
    if (flag == "--pilot") {
      o.pilot = true;
      continue;
    }
    if (flag == "--reference-drawing") {
      o.referenceDrawing = true;
      continue;
    }
    if (flag == "--no-drawing") {
      o.noDrawing = true;
      continue;
    }
    if (flag == "--verify") {
      o.verify = true;
      continue;
    }
    if (flag == "--attract") {
      o.attract = true;
      continue;
    }
    if (flag == "--monkey") {
      o.monkey = true;
      continue;
    }
    if (flag == "--help" || flag == "-h") {
      o.help = true;
      continue;
    }
    // Every flag that is not a switch takes a value, so an unknown flag given last is reported as
    // needing a value rather than as unknown.
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    // The pre-increment consumes the value, so the loop does not read it as a flag.
    const std::string value = argv[++i];
    long number = 0;
    bool ok = true;
    if (flag == "--data") {
      o.dataDir = value;
    } else if (flag == "--frames") {
      // The field is assigned even when the value is refused; parsing then stops with false,
      // leaving the refused number in place.
      ok = ParseLong(value, number) && number >= 0;
      o.frames = number;
    } else if (flag == "--seed") {
      ok = ParseLong(value, number) && number >= 0;
      // Negative seeds are refused above, so the cast to unsigned does not wrap.
      o.seed = static_cast<unsigned>(number);
    } else if (flag == "--scene") {
      ok = ParseLong(value, number) && number >= 0 && number <= 3;
      o.scene = static_cast<int>(number);
    } else if (flag == "--ship") {
      // Only the two ship mesh slots are accepted as ships.
      ok = ParseLong(value, number) &&
           (number == MeshSlot::FirstShip || number == MeshSlot::SecondShip);
      o.ship = static_cast<int>(number);
    } else if (flag == "--input") {
      o.inputScript = value;
    } else if (flag == "--pad") {
      o.padScript = value;
    } else if (flag == "--set") {
      // The entry is added before it is parsed, so a refused assignment leaves a partial entry
      // behind when false is returned.
      o.sets.emplace_back();
      ok = ParseAssignment(value, o.sets.back());
    } else if (flag == "--until") {
      o.until.emplace_back();
      ok = ParseAssignment(value, o.until.back());
    } else if (flag == "--memory-log") {
      o.memoryLog = value;
    } else if (flag == "--state-log") {
      o.stateLog = value;
    } else if (flag == "--sight-log") {
      o.sightLog = value;
    } else if (flag == "--set-at") {
      o.timedSets.emplace_back();
      ok = ParseTimedSet(value, o.timedSets.back());
    } else if (flag == "--answer") {
      ok = value == "ok" || value == "cancel";
      // The value is stored even when it is neither "ok" nor "cancel"; ok then stops parsing.
      o.boxAnswer = value;
    } else if (flag == "--shot") {
      o.shots.emplace_back();
      ok = ParseFrameFile(value, false, o.shots.back());
    } else if (flag == "--dump") {
      o.dumps.emplace_back();
      ok = ParseFrameFile(value, true, o.dumps.back());
    } else if (flag == "--draw-from") {
      // Parses straight into the option, so a refused value can remain in drawFrom.
      ok = ParseLong(value, o.drawFrom) && o.drawFrom >= 1;
    } else if (flag == "--draw-sample") {
      // Accepts 1 to kMostBetween, the same bound that DrawSample declares.
      ok = ParseLong(value, o.drawSample) && o.drawSample >= 1 &&
           o.drawSample <= DrawSample::kMostBetween;
    } else if (flag == "--draw-also") {
      // Each --draw-also adds one span; the check that --draw-sample is also given happens after
      // all arguments are read.
      o.drawAlso.emplace_back();
      ok = ParseFrameSpan(value, o.drawAlso.back());
    } else if (flag == "--watch") {
      o.watched.push_back(value);
    } else if (flag == "--watch-log") {
      o.watchLog = value;
    } else if (flag == "--gallery") {
      o.galleryDir = value;
    } else if (flag == "--audio") {
      o.audioPath = value;
    } else if (flag == "--record") {
      o.recordPath = value;
    } else if (flag == "--replay") {
      o.replayPath = value;
    } else if (flag == "--soak-log") {
      o.soakLog = value;
    } else {
      error = "unknown option " + flag;
      return false;
    }
    // The message repeats the flag and the raw value, whichever check refused it.
    if (!ok) {
      error = "bad value for " + flag + ": " + value;
      return false;
    }
  }
  // Runs the checks in order and stops at the first that fails, so only that group's message is
  // returned.
  return PicturesAreMade(o, error) && ReplaysMakeSense(o, error) && WatchesMakeSense(o, error);
}
