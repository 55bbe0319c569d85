// ORVANTE: asks for a window or full screen, starts up, runs the main loop until the window is
// gone, and shuts down.
#include <ctime>

#include "app/App.h"
#include "game/Game.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/MessageBox.h"
#include "sound/SoundPlayer.h"

SoundPlayer TheSoundPlayer;

int main(int, char**) {
  App app{TheGraphicsDevice, TheSoundPlayer, TheSharedState, TheGame};
  const BoxAnswer answer = ShowMessageBox(nullptr, "[YES]: ウィンドウ\n[NO]: フルスクリーン",
                                          "ウィンドウ設定", BoxButtons::YesNo,
                                          BoxIcon::Information);
  app.FullScreen = answer == BoxAnswer::Yes ? 0 : 1;
  if (!StartUp(app, static_cast<std::uint32_t>(std::time(nullptr)))) return 0;

  SystemClock clock;
  LoopParts loop = MakeLoopParts(app, clock);
  while (RunLoopPass(loop) != LoopPass::Quit) {
  }
  ShutDown(app);
  return 0;
}
