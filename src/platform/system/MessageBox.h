// Modal message boxes with the texts and buttons the game asks for. Like their Windows models
// they block the caller, so no frame runs while one is open. Every box goes through one
// replaceable function: the system's shows it, tests and the headless runner answer it
// themselves.
#pragma once

#include <functional>
#include <string>

class Window;

enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxIcon { None, Information, Error };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct BoxRequest {
  const Window* owner;
  std::string text;
  std::string caption;
  BoxButtons buttons;
  BoxIcon icon;
};

using BoxFunction = std::function<BoxAnswer(const BoxRequest&)>;

BoxAnswer ShowMessageBox(const Window* owner, const char* text, const char* caption,
                         BoxButtons buttons, BoxIcon icon);
// Makes every box go to `function` (an empty one restores the system's); gives back the one
// it replaces.
BoxFunction SetMessageBoxFunction(BoxFunction function);
// SDL's message box; where the system cannot draw one (an X server without its core fonts),
// the same box in a window of our own. A box closed without a button gives its escape answer.
BoxAnswer ShowSystemMessageBox(const BoxRequest& request);
// The answer of a box closed without choosing: OK for a lone OK button, otherwise Cancel or No.
BoxAnswer EscapeAnswer(BoxButtons buttons);
// The buttons' captions, the default (Enter) first.
const char* ButtonText(BoxAnswer answer);
