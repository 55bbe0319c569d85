/*
 * Every box goes through one function, kept in a function-local static, which holds the system's
 * box until SetMessageBoxFunction replaces it. The system's box builds SDL's button list from the
 * request, with Enter on the first button and Escape on the escape answer's button, and asks SDL.
 * When SDL cannot show it, a window of our own asks instead, and when that fails too the escape
 * answer is taken.
 */
#include "platform/system/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/system/OwnWindowBox.h"
#include "platform/system/Window.h"

namespace {

BoxFunction& CurrentFunction() {
  // Initialised on first call, so a box asked for before any replacement still finds the system's
  // box.
  static BoxFunction function = ShowSystemMessageBox;
  return function;
}

Uint32 IconFlag(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case BoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::None: break;
  }
  return 0;
}

SDL_MessageBoxButtonData Button(BoxAnswer answer, Uint32 flags) {
  // The answer's enum value is the button id, so the id SDL reports casts straight back to a
  // BoxAnswer.
  return {flags, int(answer), ButtonText(answer)};
}

}  // namespace

const char* ButtonText(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::Ok: return "OK";
    case BoxAnswer::Cancel: return "キャンセル";
    case BoxAnswer::Yes: return "はい(Y)";
    case BoxAnswer::No: return "いいえ(N)";
  }
  return "";
}

BoxAnswer EscapeAnswer(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::Ok: return BoxAnswer::Ok;
    case BoxButtons::OkCancel: return BoxAnswer::Cancel;
    case BoxButtons::YesNo: return BoxAnswer::No;
  }
  return BoxAnswer::Cancel;
}

BoxAnswer ShowMessageBox(const Window* owner, const char* text, const char* caption,
                         BoxButtons buttons, BoxIcon icon) {
  return CurrentFunction()(BoxRequest{owner, text, caption, buttons, icon});
}

BoxFunction SetMessageBoxFunction(BoxFunction function) {
  BoxFunction previous = std::move(CurrentFunction());
  // An empty function is never stored, since calling one throws std::bad_function_call; the
  // system's box takes its place.
  CurrentFunction() = function ? std::move(function) : BoxFunction(ShowSystemMessageBox);
  return previous;
}

BoxAnswer ShowSystemMessageBox(const BoxRequest& request) {
  const Uint32 enter = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  const Uint32 escape = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  SDL_MessageBoxButtonData list[2];
  int count = 0;
  switch (request.buttons) {
    // A lone OK takes both Enter and Escape.
    case BoxButtons::Ok: list[count++] = Button(BoxAnswer::Ok, enter | escape); break;
    case BoxButtons::OkCancel:
      list[count++] = Button(BoxAnswer::Ok, enter);
      list[count++] = Button(BoxAnswer::Cancel, escape);
      break;
    case BoxButtons::YesNo:
      list[count++] = Button(BoxAnswer::Yes, enter);
      list[count++] = Button(BoxAnswer::No, escape);
      break;
  }
  const SDL_MessageBoxData data = {IconFlag(request.icon),
                                   request.owner ? request.owner->Handle() : nullptr,
                                   request.caption.c_str(), request.text.c_str(), count, list,
                                   nullptr};
  // With video up, the box comes from the video driver in use (X11 draws its own); without it,
  // SDL may try only a helper program that the machine need not have.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) == 0) {
    // A negative id, the starting -1 included, means no button was chosen and gives the escape
    // answer.
    return pressed < 0 ? EscapeAnswer(request.buttons) : static_cast<BoxAnswer>(pressed);
  }
  std::fprintf(stderr, "orvante: the system cannot show the box \"%s\" (%s); asking in a window\n",
               request.caption.c_str(), SDL_GetError());
  if (const auto answer = AskInOwnWindow(request)) return *answer;
  std::fprintf(stderr, "orvante: no window for the box \"%s\" either; taking \"%s\"\n",
               request.caption.c_str(), ButtonText(EscapeAnswer(request.buttons)));
  return EscapeAnswer(request.buttons);
}
