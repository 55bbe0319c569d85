// The whole base run seen from the first frame to the exit light: the scenery camera flies down
// the trench through every door line, and nothing it passes may blanket the play area or cover
// the ship, which is drawn before the scenery and shares its depth buffer.
#include <algorithm>
#include <cmath>
#include <string>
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

// A door line is passing the camera while it stands within a cell (200 units) of the eye, ahead
// of it or behind: the door pieces are then the nearest scenery in view, crossing in front of the
// ship. A door line is a row whose middle cell is a floor cell, the only cells with doors.
constexpr int kDoorCell = -3, kTrenchColumn = 1, kFirstRowBehind = -1, kLastRowAhead = 5;
constexpr double kCell = 200, kWindowLead = 400, kCameraBack = 80;

struct Passage {
  int row;
  long first = 0, last = 0;  // frames
};

// Each door line's passage, from the camera's path frame by frame (frame, BaseRow, ScrollZ,
// CameraDepth) and the base map.
std::vector<Passage> DoorPassages(const std::string& path, const JsonValue& map) {
  std::vector<Passage> passages;
  std::istringstream in(path);
  long frame;
  double baseRow, scrollZ, cameraDepth;
  while (in >> frame >> baseRow >> scrollZ >> cameraDepth) {
    const double eyeZ = cameraDepth - kCameraBack;
    for (int row = int(baseRow) + kFirstRowBehind; row <= int(baseRow) + kLastRowAhead; ++row) {
      if (row < 0 || row >= int(map.Size()) || map[row][kTrenchColumn].Int() != kDoorCell) continue;
      const double z = (row - baseRow) * -kCell + scrollZ - kWindowLead;
      if (std::abs(z - eyeZ) > kCell) continue;
      if (passages.empty() || passages.back().row != row) passages.push_back({row, frame, frame});
      passages.back().last = frame;
    }
  }
  return passages;
}

// The run draws a sample of its frames (--draw-sample): the first 60 and every tenth, and every
// frame of every door line's passage, found from the same run on the device that draws nothing.
// The checks run on each frame drawn.
TEST_F(HeadlessRun, TheBaseRunNeverBlanksThePlayAreaNorHidesTheShip) {
  const std::string run = "--scene 2 --ship 25 --set Lives=99 --frames 4000 --until ExitLightSize=5 ";
  ASSERT_EQ(RunUndrawn(run + "--watch BaseRow --watch ScrollZ --watch CameraDepth --watch-log " +
                       Path("path.txt") + " --dump 1:" + Path("map.json")),
            0)
      << Read("out.txt");
  const std::vector<Passage> passages = DoorPassages(Read("path.txt"), Dump("map.json")["BaseMap"]);
  // The map has a door line every six rows, from the fourth: eight of them.
  ASSERT_EQ(passages.size(), 8u);
  std::string drawAlso;
  for (const Passage& p : passages) {
    drawAlso += " --draw-also " + std::to_string(p.first) + "-" + std::to_string(p.last);
  }
  ASSERT_EQ(Run(run + "--draw-sample 10" + drawAlso + " --sight-log " + Path("sight.txt")), 0)
      << Read("out.txt");
  ASSERT_NE(Read("out.txt").find("stopped after frame"), std::string::npos) << Read("out.txt");
  const std::vector<SightLine> lines = ReadSightLog(Read("sight.txt"));
  for (const Passage& p : passages) {
    const long seen = std::count_if(lines.begin(), lines.end(), [&](const SightLine& line) {
      return p.first <= line.frame && line.frame <= p.last;
    });
    EXPECT_EQ(seen, p.last - p.first + 1) << "the door line of row " << p.row;
  }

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
  EXPECT_GT(shipChecks, int(lines.size()) * 2 / 5);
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
