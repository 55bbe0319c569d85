#include "scenes/RankingScene.h"

#include <string>

#include "game/DrawContext.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/AssetSlots.h"
#include "gfx/GraphicsDevice.h"
#include "platform/system/VirtualKeys.h"
#include "scenes/MenuRows.h"
#include "scenes/ScreenDrawing.h"

namespace {

constexpr int kRankingSlideEnd = 500, kRankingSlideStep = 2;
constexpr int kRankingFadeEnd = 255, kRankingFadeStep = 3;

// A row's columns, in screen pixels: the place under the wall's "NO.", the points far enough
// right that even "10." stands a space clear of them, the ship under "SHIP".
constexpr float kPlaceX = 215, kPointsX = 290, kRankShipX = 420;
// What a place no game has earned shows in the points' column.
constexpr const char* kNoPoints = "—";

// A place of a fresh table, that no game has taken yet: no points and no ship.
bool Unearned(const RankEntry& entry) { return entry.points == 0 && entry.shipModel == 0; }

void DrawRow(GraphicsDevice& g, int place, const RankEntry& entry, float y) {
  PutPicture(g, TextureSlot::RankingHighlight, 210, y - 5, 561, 50,
             WhiteWithAlpha(entry.isNew ? 255 : 0));
  PutText(g, kPlaceX, y, std::to_string(place) + ".", kOpaqueWhite);
  if (Unearned(entry)) {
    PutText(g, kPointsX, y, kNoPoints, kOpaqueWhite);
    return;
  }
  PutText(g, kPointsX, y, std::to_string(entry.points), kOpaqueWhite);
  PutPicture(g,
             entry.shipModel == MeshSlot::FirstShip ? TextureSlot::FirstShipIcon
                                                    : TextureSlot::SecondShipIcon,
             kRankShipX, y, 200, 40, kOpaqueWhite);
}

// Row i comes down from y = −450 + 50i to its place at 50 + 50i.
void DrawRows(GraphicsDevice& g, const RankEntry (&table)[kRankCount], int slide) {
  for (int i = 0; i < kRankCount; ++i) DrawRow(g, i + 1, table[i], float(slide - 450 + 50 * i));
}

void DrawRanking(const DrawContext& ctx) {
  GraphicsDevice& g = ctx.graphics;
  if (!g.BeginFrame(kOpaqueBlack)) return;
  if (g.BeginSprites()) {
    g.SetAlphaBlend();
    PutPicture(g, TextureSlot::RankingWall, 0, 0, 800, 600, kOpaqueWhite);
    DrawRows(g, ctx.state.RankingTable, ctx.game.RankingScreen.slide);
    PutPicture(g, TextureSlot::Cover, 0, 0, 800, 600, WhiteWithAlpha(ctx.game.RankingScreen.fade));
    g.EndSprites();
  }
  g.EndFrame();
}

}  // namespace

void ReadRankingKeys(GameContext& ctx) {
  KeyInput& keys = ctx.state.Keys;
  if (ctx.window) keys.Refresh(*ctx.window);
  if (keys.KeyTriggered(VK_RETURN, kMenuKeyRepeat)) ctx.game.RankingScreen.leaving = 1;
}

void UpdateRanking(GameContext& ctx) {
  RankingScreen& r = ctx.game.RankingScreen;
  if (r.slide < kRankingSlideEnd) {
    r.slide += kRankingSlideStep;
  } else if (r.leaving == 0) {
    ReadRankingKeys(ctx);
  } else if (r.fade < kRankingFadeEnd) {
    r.fade += kRankingFadeStep;
  } else {
    r = RankingScreen{};
    ctx.state.Scene = Scene::Title;
  }
}

void RunRankingFrame(GameContext& ctx) {
  DrawRanking(ctx.Drawing());
  UpdateRanking(ctx);
  ctx.graphics.PresentFrame();
}
