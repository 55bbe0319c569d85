// Pad scripts: a pad plugged in, pulled out, its buttons and axes moved, frame by frame.
//   F plug | F unplug | F BUTTON down | F BUTTON up | F AXIS VALUE
// BUTTON is A B X Y BACK GUIDE START LEFTSTICK RIGHTSTICK LEFTSHOULDER RIGHTSHOULDER DPAD_UP
// DPAD_DOWN DPAD_LEFT DPAD_RIGHT; AXIS is LEFTX LEFTY RIGHTX RIGHTY TRIGGERLEFT TRIGGERRIGHT and
// VALUE -32768 … 32767 (a trigger rests at -32768). '#' starts a comment. The pad is plugged in
// before its buttons and axes are moved, and not plugged in twice.
#pragma once

#include <SDL.h>

#include <istream>
#include <string>
#include <vector>

struct PadChange {
  enum class What { Plug, Unplug, Button, Axis };
  long frame;
  What what;
  int control = 0;  // the button or the axis
  int value = 0;    // a button: 1 down, 0 up; an axis: its value
  int line = 0;     // where the script says it
};

class PadScript {
 public:
  // False with a message naming the line when a line cannot be read, or when it moves or pulls
  // out a pad that is not plugged in, or plugs in one that is.
  bool Parse(std::istream& in, std::string& error);
  // The changes made just before the frame, in the order written.
  std::vector<PadChange> ChangesAt(long frame) const;

 private:
  bool Ordered(std::string& error) const;
  std::vector<PadChange> changes_;  // by frame, in the order written within a frame
};

// The pad a script drives: one of SDL's virtual joysticks, seen by the game as a game
// controller like any pad plugged in.
class VirtualPad {
 public:
  VirtualPad() = default;
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad();

  // False with SDL's message when SDL cannot make the pad.
  bool Apply(const PadChange& change, std::string& error);

 private:
  bool Plug(std::string& error);
  void Unplug();
  SDL_Joystick* joystick_ = nullptr;
};
