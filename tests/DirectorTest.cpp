// The stage director and the scroll window: each command as a table over both stages, the
// 601-frame steps, the closing sequence that rewrites the last step, and how the offsets move the
// window through the maps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "EnumPrinting.h"
#include "SoundFixtures.h"
#include "game/Game.h"
#include "game/GameContext.h"
#include "game/SharedState.h"
#include "gfx/GraphicsDevice.h"
#include "sound/SoundPlayer.h"
#include "stage/Director.h"
#include "stage/ScrollWindow.h"
#include "stage/StageData.h"

namespace {

// Short names for the three stages the tables run over. Command 1 is expected to move nothing in
// the interlude, and the base run is expected to end in the interlude.
constexpr StageId kBase = StageId::BaseRun, kInterlude = StageId::Interlude,
                  kTown = StageId::TownRun;

// Every value the director or the window may move.
struct Stage {
  // The default values are the "base" start state in the command table, so each case lists only
  // the fields it changes. Map position is a column plus one row per run.
  std::int32_t mapColumn = 1, townRow = 2, baseRow = 1;
  // Scroll offsets inside the current map cell. The window checks fold each one back to 0 once it
  // passes ±200.
  float scrollX = 0, scrollY = 0, scrollZ = 0;
  // With pitch 135, command 9 hands over to 10 on its first frame, because the tilt only runs
  // below 120.
  float pitch = 135, yaw = 0, height = -90, depth = -80;
  // Play-camera offsets. The exit and tilt moves push them by 0.5 a frame toward -35 and 25, and
  // command 11 brings them back to 0.
  float playHeight = 0, playDepth = 0;
  // HUD alpha, moved by 5 a frame and clamped to 0..255.
  int hud = 255;
  // Read fills this through CurrentStageCommand, so a rewrite of the current entry shows up as a
  // changed Stage.
  std::int32_t command = 0;  // the current step's entry

  // Floats are compared exactly. The cases only use steps that are exact in binary (0.25, 0.5, 1,
  // 2, 4).
  bool operator==(const Stage&) const = default;
};

// Lets gtest print both whole Stage values when an EXPECT_EQ on them fails.
std::ostream& operator<<(std::ostream& out, const Stage& s) {
  return out << "{column " << s.mapColumn << ", town row " << s.townRow << ", base row "
             << s.baseRow << ", scroll " << s.scrollX << "/" << s.scrollY << "/" << s.scrollZ
             << ", pitch " << s.pitch << ", yaw " << s.yaw << ", height " << s.height
             << ", depth " << s.depth << ", play " << s.playHeight << "/" << s.playDepth
             << ", hud " << s.hud << ", command " << s.command << "}";
}

// Each test gets a fresh Game, so the script and world start from the Game's own defaults.
class DirectorTest : public ::testing::Test {
 protected:
  // The command goes only into entry `step` of the script. Every other entry keeps whatever
  // SetCommands or the Game's defaults put there.
  void Put(const Stage& s, StageId stage, int step = 5) {
    state.StageId = stage;
    world.DirectorStep = step;
    world.MapColumn = s.mapColumn;
    world.TownRow = s.townRow;
    world.BaseRow = s.baseRow;
    world.ScrollX = s.scrollX;
    world.ScrollY = s.scrollY;
    world.ScrollZ = s.scrollZ;
    world.CameraPitch = s.pitch;
    world.CameraYaw = s.yaw;
    world.CameraHeight = s.height;
    world.CameraDepth = s.depth;
    world.PlayerShip.PlayCameraHeight = s.playHeight;
    world.PlayerShip.PlayCameraDepth = s.playDepth;
    state.HudAlpha = s.hud;
    world.StageCommands[step] = s.command;
  }
  // The values are listed in Stage's member order because this is aggregate initialization. A new
  // Stage field needs the same place here. Reading the command through CurrentStageCommand makes
  // an out-of-range step read as Idle.
  Stage Read() const {
    return Stage{world.MapColumn,   world.TownRow,      world.BaseRow,
                 world.ScrollX,     world.ScrollY,      world.ScrollZ,
                 world.CameraPitch, world.CameraYaw,    world.CameraHeight,
                 world.CameraDepth, world.PlayerShip.PlayCameraHeight,
                 world.PlayerShip.PlayCameraDepth,      state.HudAlpha,
                 static_cast<std::int32_t>(CurrentStageCommand(world))};
  }
  // Fills every entry of the script, including the last step that the closing sequence rewrites.
  void SetCommands(std::int32_t command) {
    for (auto& c : world.StageCommands) c = command;
  }

  // The members are built in declaration order. world binds into the already built game, and
  // context takes references to all four, so it must stay last.
  std::unique_ptr<Game> game = std::make_unique<Game>();
  GameWorld& world = game->GameWorld;
  SharedState state{};
  SoundPlayer sound;
  GameContext context{TheGraphicsDevice, sound, state, *game, world};
};

// ---- One frame of each command ----

struct CommandCase {
  // Label printed with any failure.
  const char* what;
  // Each stage in this list runs the same before state and must give the same after state.
  std::vector<StageId> stages;
  Stage before, after;
};

// Works on a copy. Each case reads as the start state plus its few changes, and the shared
// constants stay untouched.
Stage With(Stage s, auto change) {
  change(s);
  return s;
}

// Every case runs one StepDirector frame mid-step, then compares the whole Stage. Fields a command
// does not move must come back unchanged.
TEST_F(DirectorTest, OneFrameOfEachCommand) {
  // Pitch 135, height -90 and depth -80 come from Stage's defaults.
  const Stage base{};  // the start values
  // The town start: column 4 is the centre that command 1 steers ScrollX back toward.
  const Stage town{.mapColumn = 4, .pitch = 45, .height = 0, .depth = -80};
  // Sets only the command. Applied first, it lets With add the other changes.
  auto command = [](Stage s, std::int32_t c) { s.command = c; return s; };
  const CommandCase cases[] = {
      // 1 in the base run: forward through ScrollZ only, the exit moves past row 35.
      {"1 base, early", {kBase}, command(base, 1), With(command(base, 1), [](Stage& s) { s.scrollZ = 4; })},
      {"1 base, row 35", {kBase}, With(command(base, 1), [](Stage& s) { s.baseRow = 35; }),
       With(command(base, 1), [](Stage& s) { s.baseRow = 35; s.scrollZ = 4; })},
      {"1 base, row 36",
       {kBase},
       With(command(base, 1), [](Stage& s) { s.baseRow = 36; s.scrollZ = 100; }),
       With(command(base, 1), [](Stage& s) {
         // Row 36 is past 35, so the exit moves start on top of the 4 units forward. Height rises
         // 1 toward 0, pitch rises 1 toward 180, the play camera moves 0.5 toward -35/25, and the
         // HUD falls 5.
         s.baseRow = 36;
         s.scrollZ = 104;
         s.height = -89;
         s.pitch = 136;
         s.playHeight = -0.5f;
         s.playDepth = 0.5f;
         s.hud = 250;
       })},
      {"1 base, exit moves at their ends",
       {kBase},
       With(command(base, 1), [](Stage& s) {
         // With every exit move at its end, only ScrollZ still moves.
         s.baseRow = 44; s.height = 0; s.pitch = 180; s.playHeight = -35; s.playDepth = 25; s.hud = 0;
       }),
       With(command(base, 1), [](Stage& s) {
         s.baseRow = 44; s.scrollZ = 4; s.height = 0; s.pitch = 180; s.playHeight = -35;
         s.playDepth = 25; s.hud = 0;
       })},
      {"1 base, a step past the bound",
       {kBase},
       With(command(base, 1), [](Stage& s) {
         // Each value is one step short of its end. Height, pitch and the play camera overshoot by
         // half a step (0.5, 180.5, -35.25, 25.25), while the HUD lands on exactly 0.
         s.baseRow = 40; s.height = -0.5f; s.pitch = 179.5f; s.playHeight = -34.75f; s.playDepth = 24.75f;
         s.hud = 5;
       }),
       With(command(base, 1), [](Stage& s) {
         s.baseRow = 40; s.scrollZ = 4; s.height = 0.5f; s.pitch = 180.5f; s.playHeight = -35.25f;
         s.playDepth = 25.25f; s.hud = 0;
       })},
      // 1 in the town run: back toward column 4, HUD in, forward.
      {"1 town, column 5", {kTown}, With(command(town, 1), [](Stage& s) { s.mapColumn = 5; s.hud = 0; }),
       With(command(town, 1), [](Stage& s) { s.mapColumn = 5; s.scrollX = 1; s.scrollY = -4; s.hud = 5; })},
      {"1 town, column 3", {kTown}, With(command(town, 1), [](Stage& s) { s.mapColumn = 3; s.scrollX = 50; }),
       With(command(town, 1), [](Stage& s) { s.mapColumn = 3; s.scrollX = 49; s.scrollY = -4; })},
      {"1 town, column 4 keeps ScrollX", {kTown},
       With(command(town, 1), [](Stage& s) { s.scrollX = 37; s.hud = 250; }),
       With(command(town, 1), [](Stage& s) { s.scrollX = 37; s.scrollY = -4; s.hud = 255; })},
      {"1 town, no scenery camera or ScrollZ", {kTown},
       With(command(town, 1), [](Stage& s) { s.baseRow = 40; s.height = -50; s.pitch = 100; }),
       With(command(town, 1), [](Stage& s) { s.baseRow = 40; s.height = -50; s.pitch = 100; s.scrollY = -4; })},
      // 2 to 6, the same in both stages.
      {"2 camera in", {kBase, kTown}, command(base, 2),
       With(command(base, 2), [](Stage& s) { s.depth = -79; s.scrollY = -4; })},
      {"2 at 0", {kBase, kTown}, With(command(base, 2), [](Stage& s) { s.depth = 0; }),
       With(command(base, 2), [](Stage& s) { s.depth = 0; s.scrollY = -4; })},
      {"2 one step past", {kBase, kTown}, With(command(base, 2), [](Stage& s) { s.depth = -0.5f; }),
       With(command(base, 2), [](Stage& s) { s.depth = 0.5f; s.scrollY = -4; })},
      {"3 camera back", {kBase, kTown}, With(command(base, 3), [](Stage& s) { s.depth = 0; }),
       With(command(base, 3), [](Stage& s) { s.depth = -1; s.scrollY = -4; })},
      {"3 at -80", {kBase, kTown}, command(base, 3), With(command(base, 3), [](Stage& s) { s.scrollY = -4; })},
      {"4 halfway in", {kBase, kTown}, command(base, 4),
       With(command(base, 4), [](Stage& s) { s.depth = -79; s.scrollY = -4; })},
      {"4 at -20", {kBase, kTown}, With(command(base, 4), [](Stage& s) { s.depth = -20; }),
       With(command(base, 4), [](Stage& s) { s.depth = -20; s.scrollY = -4; })},
      {"5 slides -x", {kBase, kTown}, With(command(base, 5), [](Stage& s) { s.scrollX = 10; s.scrollY = 100; }),
       With(command(base, 5), [](Stage& s) { s.scrollX = 9; s.scrollY = 96; })},
      {"6 slides +x", {kBase, kTown}, With(command(base, 6), [](Stage& s) { s.scrollX = 10; }),
       With(command(base, 6), [](Stage& s) { s.scrollX = 11; s.scrollY = -4; })},
      {"7 stands still", {kBase, kTown}, With(command(base, 7), [](Stage& s) { s.scrollY = 50; }),
       With(command(base, 7), [](Stage& s) { s.scrollY = 50; })},
      {"8 stands still", {kBase, kTown}, command(town, 8), command(town, 8)},
      // 9: tilt away.
      {"9 tilting", {kBase, kTown}, command(town, 9),
       With(command(town, 9), [](Stage& s) {
         // One frame of tilt in the town. Pitch +0.5, depth -1, play camera 0.5 toward -35/25, HUD
         // -5, and the scenery scrolls 4 along ScrollY.
         s.pitch = 45.5f; s.depth = -81; s.scrollY = -4; s.playHeight = -0.5f; s.playDepth = 0.5f;
         s.hud = 250;
       })},
      {"9 at 120 becomes 10", {kBase, kTown},
       With(command(town, 9), [](Stage& s) {
         // At pitch 120 no tilt move happens. The entry becomes 10 and only ScrollY moves.
         s.pitch = 120; s.depth = -155; s.playHeight = -35; s.playDepth = 25; s.hud = 0;
       }),
       With(command(town, 10), [](Stage& s) {
         // The tilt moves that reached their ends hold. Pitch 120 and depth -155 are not stepped
         // again on the frame of the rewrite.
         s.pitch = 120; s.depth = -155; s.scrollY = -4; s.playHeight = -35; s.playDepth = 25; s.hud = 0;
       })},
      {"9 at the start pitch of the base becomes 10 at once", {kBase, kTown}, command(base, 9),
       With(command(base, 10), [](Stage& s) { s.scrollY = -4; s.playHeight = -0.5f; s.playDepth = 0.5f; s.hud = 250; })},
      // 10: climb.
      {"10 climbing", {kBase, kTown}, With(command(town, 10), [](Stage& s) { s.pitch = 120; s.scrollX = 30; s.scrollY = 100; }),
       With(command(town, 10), [](Stage& s) { s.pitch = 120; s.depth = -82; s.scrollX = 30; s.scrollY = 96; })},
      {"10 at -500 stays near one more frame", {kBase, kTown},
       With(command(town, 10), [](Stage& s) { s.pitch = 120; s.depth = -498; s.scrollX = 30; s.scrollY = 100; }),
       With(command(town, 10), [](Stage& s) { s.pitch = 120; s.depth = -500; s.scrollX = 30; s.scrollY = 96; })},
      {"10 past -500 straightens and stills the city", {kBase, kTown},
       With(command(town, 10), [](Stage& s) { s.pitch = 120; s.depth = -499; s.scrollX = 30; s.scrollY = 100; }),
       With(command(town, 10), [](Stage& s) { s.pitch = 119.75f; s.depth = -501; s.scrollX = 0; s.scrollY = -4; })},
      {"10 straight down keeps its pitch", {kBase, kTown},
       With(command(town, 10), [](Stage& s) { s.pitch = 0; s.depth = -600; s.scrollX = 30; }),
       With(command(town, 10), [](Stage& s) { s.pitch = 0; s.depth = -602; s.scrollX = 0; s.scrollY = -4; })},
      {"10 at -800 becomes 11", {kBase, kTown},
       With(command(town, 10), [](Stage& s) { s.pitch = 82.5f; s.depth = -800; s.scrollX = 30; s.scrollY = 100; }),
       With(command(town, 11), [](Stage& s) { s.pitch = 82.5f; s.depth = -800; s.scrollX = 30; s.scrollY = 96; })},
      // 11: settle.
      {"11 settling", {kBase, kTown},
       With(command(town, 11), [](Stage& s) {
         // Command 11 while pitch is above 10: pitch -0.5, play camera 0.5 back toward 0, HUD +5.
         // ScrollX is set to 0 and ScrollY ends at -4, as in the climb below -500.
         s.pitch = 82.5f; s.depth = -800; s.scrollX = 30; s.scrollY = 100; s.playHeight = -35; s.playDepth = 25;
         s.hud = 0;
       }),
       With(command(town, 11), [](Stage& s) {
         // From 82.5 the pitch needs 145 such frames to reach 10. Only after that do the scroll
         // values move freely again, as "11 settled" shows.
         s.pitch = 82; s.depth = -800; s.scrollX = 0; s.scrollY = -4; s.playHeight = -34.5f;
         s.playDepth = 24.5f; s.hud = 5;
       })},
      {"11 settled", {kBase, kTown},
       With(command(town, 11), [](Stage& s) { s.pitch = 10; s.depth = -800; s.scrollX = 30; s.scrollY = 100; }),
       With(command(town, 11), [](Stage& s) { s.pitch = 10; s.depth = -800; s.scrollX = 30; s.scrollY = 96; })},
      {"11 play camera a step past rest", {kBase, kTown},
       With(command(town, 11), [](Stage& s) { s.pitch = 10; s.playHeight = -0.25f; s.playDepth = 0.25f; }),
       With(command(town, 11), [](Stage& s) { s.pitch = 10; s.playHeight = 0.25f; s.playDepth = -0.25f; s.scrollY = -4; })},
      // Commands outside the script's set.
      {"0", {kBase, kTown}, With(command(base, 0), [](Stage& s) { s.scrollX = 3; s.baseRow = 40; }),
       With(command(base, 0), [](Stage& s) { s.scrollX = 3; s.baseRow = 40; })},
      {"12", {kBase, kTown}, With(command(town, 12), [](Stage& s) { s.hud = 100; }),
       With(command(town, 12), [](Stage& s) { s.hud = 100; })},
      {"-1", {kBase, kTown}, command(town, -1), command(town, -1)},
      {"1 in the interlude", {kInterlude}, With(command(base, 1), [](Stage& s) { s.baseRow = 40; }),
       With(command(base, 1), [](Stage& s) { s.baseRow = 40; })},
  };
  // Step 7 with DirectorFrames at 300 sits mid-step, so no step change can happen. Each frame must
  // add exactly 1 to the count and leave the step and the stage alone.
  for (const CommandCase& c : cases) {
    for (StageId stage : c.stages) {
      Put(c.before, stage, 7);
      world.DirectorFrames = 300;
      StepDirector(context);
      EXPECT_EQ(Read(), c.after) << c.what << " in stage " << static_cast<int>(stage);
      EXPECT_EQ(world.DirectorStep, 7) << c.what;
      EXPECT_EQ(world.DirectorFrames, 301) << c.what;
      EXPECT_EQ(state.StageId, stage) << c.what;
    }
  }
}

// Each rewrite goes into the entry of the step that runs it. The first two frames run at step 3: 9
// at pitch 120 becomes 10, then 10 at depth -800 becomes 11. The third frame runs at step 16.
TEST_F(DirectorTest, RewritesChangeOnlyTheCurrentEntryAndLastUntilTheProgramEnds) {
  SetCommands(9);
  Put(Stage{.pitch = 120, .command = 9}, kTown, 3);
  StepDirector(context);
  Put(Stage{.depth = -800, .command = 10}, kTown, 3);
  StepDirector(context);
  // The world still holds depth -800 from the second Put, so entry 16 becomes 11 on this frame.
  world.DirectorStep = 16;
  world.StageCommands[16] = 10;
  StepDirector(context);
  // 17 entries. Only the two entries the director ran were rewritten.
  std::vector<std::int32_t> expected(17, 9);
  expected[3] = 11;
  expected[16] = 11;
  EXPECT_EQ(std::vector<std::int32_t>(std::begin(world.StageCommands), std::end(world.StageCommands)),
            expected);
  // The return to the title puts back only the last step.
  ResetStageMembers(world);
  RestoreClosingCommand(world);
  expected[16] = 9;
  EXPECT_EQ(std::vector<std::int32_t>(std::begin(world.StageCommands), std::end(world.StageCommands)),
            expected);
  EXPECT_EQ(world.DirectorStep, 0);
}

// ---- Steps ----

TEST_F(DirectorTest, AStepLasts601FramesAndTheFirstChangeComesInFrame602) {
  // Step 0 runs command 0, which moves nothing. Any ScrollX change must therefore come from step
  // 1.
  SetCommands(0);
  world.StageCommands[1] = 5;  // the second step slides the scenery
  // Frames 1 to 601 all belong to step 0, with DirectorFrames counting 1 to 601.
  for (int frame = 1; frame <= 601; ++frame) {
    StepDirector(context);
    ASSERT_EQ(world.DirectorStep, 0) << frame;
    ASSERT_EQ(world.DirectorFrames, frame);
  }
  EXPECT_EQ(world.ScrollX, 0.0f);
  // The frame that crosses 601 moves to step 1, restarts the count at 1, and already runs command
  // 5, so ScrollX is -1.
  StepDirector(context);  // frame 602
  EXPECT_EQ(world.DirectorStep, 1);
  EXPECT_EQ(world.DirectorFrames, 1);
  EXPECT_EQ(world.ScrollX, -1.0f);
}

TEST_F(DirectorTest, TheStepsRunInOrderAndStopAtTheLast) {
  // Even steps slide +x by 1 a frame and odd steps run command 0.
  for (int i = 0; i < kStageCommandCount; ++i) world.StageCommands[i] = i % 2 == 0 ? 6 : 0;
  std::vector<int> stepAtFrame;
  // Runs all 17 steps and then 1300 frames more, over two further rounds of the last step.
  for (int frame = 1; frame <= 17 * 601 + 1300; ++frame) {
    StepDirector(context);
    stepAtFrame.push_back(world.DirectorStep);
  }
  for (int step = 0; step <= 16; ++step) {
    // stepAtFrame[k] is the step after frame k + 1. Index step × 601 is therefore the first frame
    // of that step; for step 1 that is index 601, frame 602.
    EXPECT_EQ(stepAtFrame[step * 601], step) << "first frame of step " << step;
    if (step > 0) {
      EXPECT_EQ(stepAtFrame[step * 601 - 1], step - 1) << "last frame before " << step;
    }
  }
  // The step stops at 16, the last entry, and never goes past the script.
  EXPECT_EQ(world.DirectorStep, 16);
  // Eight slide steps of 601 frames (0, 2, …, 14), then step 16 for everything after 16 × 601.
  EXPECT_EQ(world.ScrollX, 8 * 601.0f + (17 * 601 + 1300 - 16 * 601));
}

// The last step never advances. Its frame count still wraps from 601 back to 1.
TEST_F(DirectorTest, TheLastStepKeepsRunningAndItsCountStartsAgainEvery601Frames) {
  SetCommands(0);
  world.StageCommands[16] = 6;
  world.DirectorStep = 16;
  world.DirectorFrames = 0;
  for (int frame = 1; frame <= 3 * 601; ++frame) {
    StepDirector(context);
    ASSERT_EQ(world.DirectorStep, 16);
    // For example, frame 601 gives 601 and frame 602 gives 1.
    ASSERT_EQ(world.DirectorFrames, (frame - 1) % 601 + 1) << frame;
  }
  // Command 6 ran on every one of the 1803 frames, wraps included.
  EXPECT_EQ(world.ScrollX, 3 * 601.0f);
}

// 7 and 8 only hold the scene still, so they belong with 0, 12 and -1 here. After 700 frames
// nothing has moved, the step is 1 (changed at frame 602), and the count is 99.
TEST_F(DirectorTest, CommandsOutsideTheSetOnlyCountFrames) {
  for (std::int32_t command : {0, 7, 8, 12, -1}) {
    SetCommands(command);
    Put(Stage{.scrollX = 3, .scrollY = -7, .scrollZ = 5, .command = command}, kBase, 0);
    world.DirectorFrames = 0;
    for (int frame = 0; frame < 700; ++frame) StepDirector(context);
    EXPECT_EQ(Read(), (Stage{.scrollX = 3, .scrollY = -7, .scrollZ = 5, .command = command})) << command;
    EXPECT_EQ(world.DirectorStep, 1) << command;
    EXPECT_EQ(world.DirectorFrames, 700 - 601) << command;
  }
}

// -1, 17 and 1 << 30 all lie outside the 17 entries. The director runs no command there but still
// counts the frame.
TEST_F(DirectorTest, AStepOutsideTheScriptRunsNothing) {
  SetCommands(6);
  for (std::int32_t step : {-1, 17, 1 << 30}) {
    world.DirectorStep = step;
    world.DirectorFrames = 0;
    world.ScrollX = 0.0f;
    EXPECT_EQ(CurrentStageCommand(world), StageCommand::Idle) << step;
    StepDirector(context);
    EXPECT_EQ(world.ScrollX, 0.0f) << step;
    EXPECT_EQ(world.DirectorFrames, 1) << step;
  }
}

// From 0 at +5 a frame, 255 takes exactly 51 frames, and one more frame must not pass it.
TEST_F(DirectorTest, TheHudMovesByFiveToExactly255AndBackToExactly0) {
  Put(Stage{.mapColumn = 4, .hud = 0, .command = 1}, kTown, 0);
  int frames = 0;
  while (state.HudAlpha < 255 && frames < 1000) {
    StepDirector(context);
    ++frames;
  }
  EXPECT_EQ(frames, 51);
  StepDirector(context);
  EXPECT_EQ(state.HudAlpha, 255);
  // Command 9 fades the HUD by 5 a frame. Starting at pitch 45, its 51 frames only tilt to 70.5,
  // so it never hands over to 10 during the fade.
  world.StageCommands[0] = 9;
  world.CameraPitch = 45.0f;
  // 51 frames reach exactly 0, and the extra frame checks it stays there.
  for (frames = 0; state.HudAlpha > 0 && frames < 1000; ++frames) StepDirector(context);
  EXPECT_EQ(frames, 51);
  StepDirector(context);
  EXPECT_EQ(state.HudAlpha, 0);
}

// ---- The closing sequence ----

TEST_F(DirectorTest, TheClosingSequenceTiltsClimbsAndSettles) {
  // All other entries are 2, but step 16 is the last, so it runs for the whole 1200 frames. Only
  // its entry is rewritten.
  SetCommands(2);
  world.StageCommands[16] = 9;
  Put(Stage{.mapColumn = 4, .pitch = 45, .height = 0, .depth = -80, .command = 9}, kTown, 16);
  std::vector<std::int32_t> entries;
  std::vector<int> changedAt;
  // Records each value entry 16 changes to and the frame on which it changed.
  for (int frame = 1; frame <= 1200; ++frame) {
    const std::int32_t before = world.StageCommands[16];
    StepDirector(context);
    if (world.StageCommands[16] != before) {
      entries.push_back(world.StageCommands[16]);
      changedAt.push_back(frame);
    }
  }
  // The sequence rewrites itself 9 → 10 → 11 and stops at 11.
  EXPECT_EQ(entries, (std::vector<std::int32_t>{10, 11}));
  // 150 frames tilt 45° → 120° (the camera backs off to −230); the 151st rewrites. Then 285
  // frames climb to −800 and the 286th rewrites.
  EXPECT_EQ(changedAt, (std::vector<int>{151, 151 + 286}));
  // 150 climbing frames below −500 straighten it by 37.5° to 82.5°, and 11 brings it to 10°.
  EXPECT_EQ(world.CameraPitch, 10.0f);
  // Depth ends at -800, where command 10 handed over.
  EXPECT_EQ(world.CameraDepth, -800.0f);
  // During the 145 settling frames, command 11 brings the play camera from -35/25 back to 0 (70
  // frames) and the HUD to 255 (51 frames).
  EXPECT_EQ(world.PlayerShip.PlayCameraHeight, 0.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraDepth, 0.0f);
  EXPECT_EQ(state.HudAlpha, 255);
  // The last frame that stilled the town was the 145th of command 11.
  EXPECT_EQ(world.ScrollY, -4.0f * (1200 - (151 + 286 + 145) + 1));
}

// Starts where the closing sequence's climb begins. The climb below -500 takes 150 frames, giving
// 120 - 0.25 × 150 = 82.5.
TEST_F(DirectorTest, ThePitchAtTheHandOverToSettling) {
  SetCommands(10);
  Put(Stage{.pitch = 120, .height = 0, .depth = -230, .command = 10}, kTown, 16);
  while (CurrentStageCommand(world) == StageCommand::Climb) StepDirector(context);
  // Checks that the pitch handed to command 11 is the straightened one, not 120.
  EXPECT_EQ(world.CameraPitch, 82.5f);
  int frames = 0;
  // At 0.5 a frame, 82.5 - 10 = 72.5 takes 145 frames.
  while (world.CameraPitch > 10.0f) {
    StepDirector(context);
    ++frames;
  }
  EXPECT_EQ(frames, 145);
}

// With a real player and two loaded cues: the rewrites start the music, looping.
class DirectorMusicTest : public soundtest::SoundTest {
 protected:
  // Real cues under the numbers 15 and 13 let the test see which cue the director starts. The
  // ASSERT stops the test if either segment did not load.
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_TRUE(sound.Init());
    Write("bell.wav", soundtest::LevelWav(200, 1500));
    Write("red.wav", soundtest::LevelWav(200, 2500));
    sound.LoadCue(15, (dir_ / "bell.wav").c_str());
    sound.LoadCue(13, (dir_ / "red.wav").c_str());
    ASSERT_TRUE(sound.Segments[15] && sound.Segments[13]);
  }
  // Shuts the player down before the base fixture's own teardown.
  void TearDown() override {
    sound.Shutdown();
    SoundTest::TearDown();
  }

  // The same members and order as DirectorTest. context keeps references to sound, state, game and
  // world.
  std::unique_ptr<Game> game = std::make_unique<Game>();
  GameWorld& world = game->GameWorld;
  SharedState state{};
  SoundPlayer sound;
  GameContext context{TheGraphicsDevice, sound, state, *game, world};
};

// Starts one tilt frame short of 120. PrimaryCue is -1 until a cue starts.
TEST_F(DirectorMusicTest, NineStartsTheBellAndTenTheStageMusicBothLooping) {
  state.StageId = kTown;
  world.DirectorStep = 16;
  world.StageCommands[16] = 9;
  world.CameraPitch = 119.5f;
  world.CameraDepth = -796.0f;
  StepDirector(context);  // still tilting
  EXPECT_EQ(sound.PrimaryCue(), -1);
  // The frame that rewrites 9 to 10 starts cue 15.
  StepDirector(context);
  EXPECT_EQ(sound.PrimaryCue(), 15);
  EXPECT_TRUE(sound.Segments[15]->RepeatForever());
  StepDirector(context);  // 10: still climbing
  StepDirector(context);
  EXPECT_EQ(sound.PrimaryCue(), 15);
  // The frame that rewrites 10 to 11 switches the cue to 13, also set to repeat.
  StepDirector(context);
  EXPECT_EQ(world.StageCommands[16], 11);
  EXPECT_EQ(sound.PrimaryCue(), 13);
  EXPECT_TRUE(sound.Segments[13]->RepeatForever());
  StepDirector(context);  // 11 starts nothing
  EXPECT_EQ(sound.PrimaryCue(), 13);
}

// ---- The scroll window ----

struct WindowPlace {
  // The map cell of each run plus the three offsets inside it.
  std::int32_t column, townRow, baseRow;
  float x, y, z;
  bool operator==(const WindowPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowPlace& w) {
  return out << "{column " << w.column << ", town row " << w.townRow << ", base row " << w.baseRow
             << ", scroll " << w.x << "/" << w.y << "/" << w.z << "}";
}

// Selects which check runs and the two camera depths it runs at.
enum class Run { kBase, kTownNear, kTownFar };

struct WindowCase {
  const char* what;
  Run run;
  WindowPlace before, after;
};

// A map move needs an offset strictly past ±200: 200 stays, 201 moves. A move shifts one cell and
// sets that offset to 0, not to the remainder (204 → 0, not 4). At a map edge nothing moves and
// the offset is kept. Offsets that never move a cell in that run fold to 0 past ±200.
TEST_F(DirectorTest, TheScrollWindowMovesOneCellAndFoldsTo0InsideTheMap) {
  // In the base run, ScrollZ moves rows (1 to 44) and ScrollX never folds. In the near town,
  // -ScrollY moves rows (1 to 144) and -ScrollX moves columns (1 to 8). In the far town, cells
  // stand still and all offsets fold.
  const WindowCase cases[] = {
      // The base run: 50 rows by 3 columns.
      {"base forward a row, the offset to 0 not 4", Run::kBase, {1, 2, 1, 0, 0, 204}, {1, 2, 2, 0, 0, 0}},
      {"base at 200 stays", Run::kBase, {1, 2, 1, 0, 0, 200}, {1, 2, 1, 0, 0, 200}},
      {"base row 43 to the last window", Run::kBase, {1, 2, 43, 0, 0, 201}, {1, 2, 44, 0, 0, 0}},
      {"base last window keeps growing", Run::kBase, {1, 2, 44, 0, 0, 1204}, {1, 2, 44, 0, 0, 1204}},
      {"base back a row", Run::kBase, {1, 2, 2, 0, 0, -201}, {1, 2, 1, 0, 0, 0}},
      {"base back at the first window", Run::kBase, {1, 2, 1, 0, 0, -201}, {1, 2, 1, 0, 0, -201}},
      {"base columns never move (-x)", Run::kBase, {1, 2, 1, -250, 0, 0}, {1, 2, 1, -250, 0, 0}},
      {"base columns never move (+x)", Run::kBase, {1, 2, 1, 250, 0, 0}, {1, 2, 1, 250, 0, 0}},
      {"base ScrollY folds below", Run::kBase, {1, 2, 1, 0, -201, 0}, {1, 2, 1, 0, 0, 0}},
      {"base ScrollY folds above", Run::kBase, {1, 2, 1, 0, 204, 0}, {1, 2, 1, 0, 0, 0}},
      {"base ScrollY at -200 stays", Run::kBase, {1, 2, 1, 0, -200, 0}, {1, 2, 1, 0, -200, 0}},
      {"base, the town row is not the base's", Run::kBase, {1, 2, 1, 0, -204, 0}, {1, 2, 1, 0, 0, 0}},
      // The town run near: 150 rows by 10 columns.
      {"town forward a row", Run::kTownNear, {4, 2, 1, 0, -204, 0}, {4, 3, 1, 0, 0, 0}},
      {"town at -200 stays", Run::kTownNear, {4, 2, 1, 0, -200, 0}, {4, 2, 1, 0, -200, 0}},
      {"town row 143 to the last window", Run::kTownNear, {4, 143, 1, 0, -201, 0}, {4, 144, 1, 0, 0, 0}},
      {"town last window", Run::kTownNear, {4, 144, 1, 0, -201, 0}, {4, 144, 1, 0, -201, 0}},
      {"town back a row", Run::kTownNear, {4, 2, 1, 0, 201, 0}, {4, 1, 1, 0, 0, 0}},
      {"town back at the first window", Run::kTownNear, {4, 1, 1, 0, 201, 0}, {4, 1, 1, 0, 201, 0}},
      {"town column right", Run::kTownNear, {4, 2, 1, -201, 0, 0}, {5, 2, 1, 0, 0, 0}},
      {"town column 7 to 8", Run::kTownNear, {7, 2, 1, -201, 0, 0}, {8, 2, 1, 0, 0, 0}},
      {"town column 8 is the last", Run::kTownNear, {8, 2, 1, -201, 0, 0}, {8, 2, 1, -201, 0, 0}},
      {"town column left", Run::kTownNear, {4, 2, 1, 201, 0, 0}, {3, 2, 1, 0, 0, 0}},
      {"town column 1 is the first", Run::kTownNear, {1, 2, 1, 201, 0, 0}, {1, 2, 1, 201, 0, 0}},
      {"town ScrollX at 200 stays", Run::kTownNear, {4, 2, 1, 200, 0, 0}, {4, 2, 1, 200, 0, 0}},
      {"town ScrollZ folds", Run::kTownNear, {4, 2, 1, 0, 0, 300}, {4, 2, 1, 0, 0, 0}},
      {"town, the base row is not the town's", Run::kTownNear, {4, 2, 5, 0, 0, -300}, {4, 2, 5, 0, 0, 0}},
      {"town column and row together", Run::kTownNear, {4, 2, 1, -201, -201, 0}, {5, 3, 1, 0, 0, 0}},
      // The town run with the camera far: the window stands, the offsets fold.
      {"far ScrollY folds", Run::kTownFar, {4, 2, 1, 0, -204, 0}, {4, 2, 1, 0, 0, 0}},
      {"far ScrollX folds both ways", Run::kTownFar, {4, 2, 1, 201, 0, 0}, {4, 2, 1, 0, 0, 0}},
      {"far ScrollX below", Run::kTownFar, {4, 2, 1, -201, 0, 0}, {4, 2, 1, 0, 0, 0}},
      {"far ScrollZ folds", Run::kTownFar, {4, 2, 1, 0, 0, -300}, {4, 2, 1, 0, 0, 0}},
      {"far inside the cell stays", Run::kTownFar, {4, 2, 1, 150, -150, 200}, {4, 2, 1, 150, -150, 200}},
  };
  for (const WindowCase& c : cases) {
    // Each case runs at two depths of its kind, so the result must not depend on depth within it.
    // The base check must ignore depth entirely.
    for (float depth : c.run == Run::kTownFar ? std::vector<float>{-521, -800}
                       : c.run == Run::kTownNear ? std::vector<float>{-80, -520}
                                                 : std::vector<float>{-80, -800}) {
      world.MapColumn = c.before.column;
      world.TownRow = c.before.townRow;
      world.BaseRow = c.before.baseRow;
      world.ScrollX = c.before.x;
      world.ScrollY = c.before.y;
      world.ScrollZ = c.before.z;
      world.CameraDepth = depth;
      // The base check only touches BaseRow. The town check only touches the column and TownRow,
      // so the other run's row must come back unchanged.
      if (c.run == Run::kBase) {
        CheckBaseScrollWindow(world);
      } else {
        CheckTownScrollWindow(world);
      }
      // Reads every field back, so a change to any field that should stay put also fails.
      const WindowPlace after{world.MapColumn, world.TownRow, world.BaseRow,
                         world.ScrollX,   world.ScrollY, world.ScrollZ};
      EXPECT_EQ(after, c.after) << c.what << " with CameraDepth " << depth;
    }
  }
}

// Far means strictly below -520: -520 itself still counts as near.
TEST_F(DirectorTest, TheTownCameraIsFarBelowDepthMinus520) {
  const std::pair<float, bool> cases[] = {{-80, false}, {-520, false}, {-520.5f, true}, {-800, true}};
  for (const auto& [depth, far] : cases) {
    world.CameraDepth = depth;
    EXPECT_EQ(IsTownCameraFar(world), far) << depth;
  }
}

// The director moves, the drawing pass folds: one frame of the game each.
TEST_F(DirectorTest, TheBaseTakes51FramesARowAndEndsAfter2544Frames) {
  // Each loop pass is one game frame: the director, then the drawing pass's fold, then the end
  // check, which moves the stage to the interlude and ends the loop.
  ResetStageMembers(world);
  SetCommands(1);
  state.HudAlpha = 255;
  std::vector<int> rowChanges;
  int frame = 0;
  // 5000 frames is only a bound, so a run that never ends still stops.
  while (state.StageId == kBase && frame < 5000) {
    ++frame;
    const int row = world.BaseRow;
    StepDirector(context);
    CheckBaseScrollWindow(world);
    // ScrollZ gains 4 a frame and first passes 200 at 51 × 4 = 204. The fold resets it to 0, so
    // every row takes exactly 51 frames.
    if (world.BaseRow != row) rowChanges.push_back(frame);
    CheckBaseRunEnd(context);
  }
  ASSERT_EQ(rowChanges.size(), 43u);  // rows 1 → 44
  // The i-th change, counting from 0, happens on frame 51 × (i + 1): 51, 102, …, 2193.
  for (std::size_t i = 0; i < rowChanges.size(); ++i) EXPECT_EQ(rowChanges[i], 51 * (int(i) + 1));
  // From the last window: 1404 units at 4 a frame, the backdrop long faded by then.
  EXPECT_EQ(frame, 43 * 51 + 351);
  EXPECT_EQ(state.StageId, kInterlude);
  // Past row 35 the exit has levelled the camera and faded the HUD.
  EXPECT_EQ(world.CameraPitch, 45.0f);  // reset by the interlude
  EXPECT_EQ(world.PlayerShip.PlayCameraHeight, -35.0f);
  EXPECT_EQ(world.PlayerShip.PlayCameraDepth, 25.0f);
  EXPECT_EQ(state.HudAlpha, 0);
}

// Depth -80 keeps the town camera near, so rows move. The command 1 that Put writes into entry 0
// is then repeated into every entry by SetCommands.
TEST_F(DirectorTest, TheTownTakes51FramesARow) {
  Put(Stage{.mapColumn = 4, .pitch = 45, .height = 0, .command = 1}, kTown, 0);
  SetCommands(1);
  int frame = 0;
  std::vector<int> rowChanges;
  // ScrollY falls 4 a frame and passes -200 at -204 on the 51st frame. Four row changes take
  // TownRow from 2 to 6.
  while (world.TownRow < 6 && frame < 1000) {
    ++frame;
    const int row = world.TownRow;
    StepDirector(context);
    CheckTownScrollWindow(world);
    if (world.TownRow != row) rowChanges.push_back(frame);
  }
  EXPECT_EQ(rowChanges, (std::vector<int>{51, 102, 153, 204}));
}

}  // namespace
