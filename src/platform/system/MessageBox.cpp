#include "platform/system/MessageBox.h"

#include <SDL.h>

#include "platform/system/Window.h"

namespace {

Uint32 IconFlag(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    case BoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::None: break;
  }
  return 0;
}

}  // namespace

BoxAnswer ShowMessageBox(const Window* owner, const char* text, const char* caption,
                         BoxButtons buttons, BoxIcon icon) {
  const SDL_MessageBoxButtonData ok = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(BoxAnswer::Ok),
                                       "OK"};
  const SDL_MessageBoxButtonData cancel = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                           int(BoxAnswer::Cancel), "キャンセル"};
  const SDL_MessageBoxButtonData yes = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT,
                                        int(BoxAnswer::Yes), "はい(Y)"};
  const SDL_MessageBoxButtonData no = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(BoxAnswer::No),
                                       "いいえ(N)"};
  SDL_MessageBoxButtonData list[2];
  int count = 0;
  switch (buttons) {
    case BoxButtons::Ok: list[count++] = ok; break;
    case BoxButtons::OkCancel: list[count++] = ok; list[count++] = cancel; break;
    case BoxButtons::YesNo: list[count++] = yes; list[count++] = no; break;
  }
  const SDL_MessageBoxData data = {IconFlag(icon), owner ? owner->Handle() : nullptr, caption,
                                   text, count, list, nullptr};
  // With video up, the box comes from the video driver in use (X11 draws its own); without it,
  // SDL may try only a helper program that the machine need not have.
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) {
    // Closing the box without a button counts as its escape answer, as on Windows.
    return buttons == BoxButtons::Ok ? BoxAnswer::Ok
           : buttons == BoxButtons::YesNo ? BoxAnswer::No
                                          : BoxAnswer::Cancel;
  }
  return static_cast<BoxAnswer>(pressed);
}
