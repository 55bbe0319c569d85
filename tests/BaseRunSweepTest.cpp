// The whole base run seen frame by frame, from the first frame to the exit light: the scenery
// camera flies down the trench through every door line, and nothing it passes may blanket the
// play area or cover the ship, which is drawn before the scenery and shares its depth buffer.
#include <algorithm>
#include <sstream>
#include <vector>

#include "HeadlessFixture.h"
#include "SightLog.h"
#include "game/GameWorld.h"
#include "game/SharedState.h"
#include "platform/gl/Device.h"
#include "stage/Cameras.h"

namespace {

struct SightLine {
  long frame;
  double brightness, nearCover;
  int shipPixels;
};

std::vector<SightLine> ReadSightLog(const std::string& text) {
  std::vector<SightLine> lines;
  std::istringstream in(text);
  SightLine line{};
  while (in >> line.frame >> line.brightness >> line.nearCover >> line.shipPixels) {
    lines.push_back(line);
  }
  return lines;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The ship keeps far more than this in view at its place (about 900 pixels of a 48 × 48 box);
// covered by the scenery it shows none.
constexpr int kShipSeen = 300;
// A door or beam right in front of the camera covered all of the play area; a glancing one, a
// strip at its edge. Nothing may come that near at all.
constexpr double kMostNearCover = 0.01;
// The base's darkest stretch, the unlit tunnel at the end, is half as bright as the run's
// middle; a blanked play area was a quarter.
constexpr double kDarkestShare = 0.45;

TEST_F(HeadlessRun, TheBaseRunNeverBlanksThePlayAreaNorHidesTheShip) {
  ASSERT_EQ(Run("--scene 2 --ship 25 --set Lives=99 --frames 4000 --until ExitLightSize=5 "
                "--sight-log " + Path("sight.txt")),
            0)
      << Read("out.txt");
  ASSERT_NE(Read("out.txt").find("stopped after frame"), std::string::npos) << Read("out.txt");
  const std::vector<SightLine> lines = ReadSightLog(Read("sight.txt"));
  ASSERT_GT(lines.size(), 2400u);

  std::vector<double> brightness;
  int shipChecks = 0;
  for (const SightLine& line : lines) {
    brightness.push_back(line.brightness);
    EXPECT_LE(line.nearCover, kMostNearCover) << "frame " << line.frame;
    if (line.shipPixels < 0) continue;
    ++shipChecks;
    EXPECT_GE(line.shipPixels, kShipSeen) << "frame " << line.frame;
  }
  // The ship is in plain view for most of the run, so its checks are not a handful of frames.
  EXPECT_GT(shipChecks, 1000);
  const auto darkest = std::min_element(lines.begin(), lines.end(),
                                        [](auto& a, auto& b) { return a.brightness < b.brightness; });
  EXPECT_GE(darkest->brightness, kDarkestShare * Median(brightness)) << "frame " << darkest->frame;
}

// The measure itself, on a frame made by hand: the play camera at rest, the ship at its start
// place, a depth buffer holding the ship, the far scenery, or a slab in front of both.
struct SightCase {
  const char* what;
  float shipDepth, slabDepth;  // view depth of what fills the ship's box and of a slab across the top
  ShipState shipState;
  int expectedShipPixels;
  double expectedNearCover;
};

TEST(SightLog, CountsTheShipAtItsDepthAndScenerySpreadInFrontOfIt) {
  SharedState state{};
  GameWorld world{};
  state.Scene = Scene::Game;
  world.PlayerShip.y = -18;
  const D3DXMATRIX camera = LookAtCameraMatrix({0, 0, -40}, {0, 0, 0}, {0, 1, 0});
  D3DXMatrixInverse(&state.ViewMatrix, nullptr, &camera);
  D3DXMatrixPerspectiveFovLH(&state.ProjectionMatrix, 1.0466667f, 1.0f, 0.01f, 2000.0f);
  const auto depthOf = [&](float z) { return state.ProjectionMatrix._33 + state.ProjectionMatrix._43 / z; };
  constexpr int kWidth = Device::kBackBufferWidth, kHeight = Device::kBackBufferHeight;
  const std::vector<std::uint8_t> rgba(kWidth * kHeight * 4, 0);

  // The ship sits 40 units from the eye, 234 pixels below the middle of the picture.
  constexpr ShipState kFlying = ShipState::Flying;
  const SightCase cases[] = {{"the ship in view", 40, 2000, kFlying, 48 * 48, 0},
                             {"scenery far behind it", 300, 2000, kFlying, 0, 0},
                             {"a slab over the top half, close to the camera", 40, 10, kFlying, 48 * 48, 0.5},
                             {"a slab just behind the ship is not in front of it", 40, 35, kFlying, 48 * 48, 0},
                             {"the ship exploding is not checked", 40, 2000, ShipState::Exploding, -1, 0}};
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.PlayerShip.state = c.shipState;
    std::vector<float> depth(kWidth * kHeight, 1.0f);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        float& d = depth[y * kWidth + x];
        if (y < kHeight / 2) d = depthOf(c.slabDepth);
        if (std::abs(x - 400) <= 24 && std::abs(y - 534) <= 24) d = depthOf(c.shipDepth);
      }
    }
    const Sight sight = LookAtFrame(rgba, depth, state, world);
    EXPECT_EQ(sight.shipPixels, c.expectedShipPixels);
    EXPECT_NEAR(sight.nearCover, c.expectedNearCover, 1e-9);
  }
}

}  // namespace
