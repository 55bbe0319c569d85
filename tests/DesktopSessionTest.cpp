// The game on a real X server with no window manager, as a player at a bare Linux desktop has
// it: Xvfb is the screen, xdotool presses the keys, moves the focus and sizes the window, and the
// test reads the screen back as an X client of its own. Each test starts a server of its own on a
// free display and the game in a folder and home of its own, and ends both by their process ids
// whatever happened.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameFolder.h"
#include "StateDump.h"
#include "XClient.h"
#include "platform/image/ImageFile.h"
#include "platform/system/WindowUi.h"
#include "replay/Replay.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1024, kScreenHeight = 600;
constexpr int kPictureWidth = 800, kPictureHeight = 600;
constexpr int kMenuBar = WindowUi::kMenuBarHeight;

// ---- Places on the screen ------------------------------------------------------------------

struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Area&) const = default;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

std::ostream& operator<<(std::ostream& out, const Area& a) {
  return out << a.width << "x" << a.height << " at (" << a.x << ", " << a.y << ")";
}

Area Intersection(const Area& a, const Area& b) {
  const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= x || bottom <= y) return Area{};
  return Area{x, y, right - x, bottom - y};
}

constexpr Area kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

bool IsBlack(const Picture& p, int x, int y) {
  const std::uint8_t* c = p.At(x, y);
  return c[0] == 0 && c[1] == 0 && c[2] == 0;
}

// The smallest area that holds every pixel within `area` that is not pure black: the black
// bars are cleared to exactly 0, and so is the bare screen around a window.
Area NonBlackBounds(const Picture& p, const Area& area) {
  int left = area.Right(), top = area.Bottom(), right = area.x, bottom = area.y;
  for (int y = area.y; y < area.Bottom(); ++y) {
    for (int x = area.x; x < area.Right(); ++x) {
      if (IsBlack(p, x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (right <= left) return Area{};
  return Area{left, top, right - left, bottom - top};
}

double MeanLuminanceIn(const Picture& p, const Area& a) {
  return p.MeanLuminance(a.x, a.y, a.Right(), a.Bottom());
}

double MeanDifferenceIn(const Picture& a, const Picture& b, const Area& area) {
  return MeanDifference(a, b, area.x, area.y, area.Right(), area.Bottom());
}

// The share of the area's pixels, every second one each way, of which a channel differs by more
// than a tenth between the two pictures: how much of it moved, whatever the size of each change.
double ChangedShare(const Picture& a, const Picture& b, const Area& area) {
  int changed = 0, looked = 0;
  for (int y = area.y; y < area.Bottom(); y += 2) {
    for (int x = area.x; x < area.Right(); x += 2) {
      const std::uint8_t *p = a.At(x, y), *q = b.At(x, y);
      bool differs = false;
      for (int i = 0; i < 3; ++i) differs = differs || std::abs(int(p[i]) - int(q[i])) > 25;
      changed += differs;
      ++looked;
    }
  }
  return looked ? double(changed) / looked : 0;
}

// ---- Programs the test starts --------------------------------------------------------------

struct Launch {
  std::vector<std::string> argv;
  std::vector<std::pair<std::string, std::string>> environment;  // over the test's own
  std::string folder;    // working folder; empty: the test's
  std::string output;    // file for stdout and stderr; empty: thrown away
  int stdoutPipe = -1;   // or stdout into this descriptor
  int inheritedFd = -1;  // a descriptor the program is handed open
};

// Forks and executes; the child gets only what the launch names. 127 is its exit status when
// the program cannot be run.
pid_t StartProgram(const Launch& launch) {
  std::vector<char*> argv;
  for (const std::string& arg : launch.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // A test killed from outside (a time limit) takes what it started with it.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
  if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0) _exit(127);
  const char* sink = launch.output.empty() ? "/dev/null" : launch.output.c_str();
  const int out = open(sink, O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    dup2(launch.stdoutPipe >= 0 ? launch.stdoutPipe : out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
  }
  if (launch.inheritedFd >= 0) fcntl(launch.inheritedFd, F_SETFD, 0);
  execvp(argv[0], argv.data());
  _exit(127);
}

// A program that runs beside the test: ended by its process id when the test is over, asked
// first (SIGTERM), then made to (SIGKILL) when it has not ended within a few seconds.
class Process {
 public:
  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() { Stop(); }

  void Start(const Launch& launch) {
    Stop();
    pid_ = StartProgram(launch);
  }
  pid_t Id() const { return pid_; }
  // Whether it has ended by itself (it is then reaped).
  bool Ended() {
    if (pid_ <= 0) return true;
    if (waitpid(pid_, &status_, WNOHANG) != pid_) return false;
    pid_ = -1;
    return true;
  }
  // Its exit status once it has ended by itself; -1 while it runs or when a signal ended it.
  int ExitStatus() const { return pid_ <= 0 && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + 5s;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// Reads what comes through the descriptor until it closes or the time is up; false then.
bool ReadUntilClosed(int fd, std::string& text, Clock::time_point deadline) {
  char buffer[65536];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, int(left.count())) <= 0) continue;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n > 0) text.append(buffer, std::size_t(n));
  }
}

struct ToolRun {
  bool succeeded = false;  // ended in time with status 0
  std::string out;
};

// Runs a program to its end and gives what it printed; one still running after the limit is
// killed, and counts as failed.
ToolRun RunTool(Launch launch, Clock::duration limit = 10s) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return {};
  launch.stdoutPipe = ends[1];
  const pid_t pid = StartProgram(launch);
  close(ends[1]);
  ToolRun run;
  const bool closed = ReadUntilClosed(ends[0], run.out, Clock::now() + limit);
  close(ends[0]);
  if (!closed) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  run.succeeded = closed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// Tries the check every step until it holds or the time is up.
bool Within(Clock::duration limit, const std::function<bool()>& holds,
            Clock::duration step = 50ms) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    if (holds()) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(step);
  }
}

// ---- The desktop and the game on it --------------------------------------------------------

class BareXDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartXServer()) << "Xvfb did not start on a display of its own (it comes with "
                                   "the xvfb package of tools/setup/packages.txt):\n"
                                << folder_.Read("xvfb.txt");
    x_ = std::make_unique<XClient>(display_);
    ASSERT_TRUE(x_->Connected()) << "no connection to Xvfb on " << display_;
    StartGame();
    ASSERT_TRUE(FindGameWindow()) << "the game's window never showed:\n" << GameOutput();
    // The keys go where the focus is, as a player's do.
    ASSERT_TRUE(Focus(window_));
  }

  std::string GameOutput() const { return folder_.Read("game.txt"); }
  bool GameEnded() { return game_.Ended(); }
  int GameExitStatus() const { return game_.ExitStatus(); }
  Clock::time_point GameStarted() const { return gameStarted_; }

  // Each program on the test's display, with only its output sent elsewhere.
  Launch OnDisplay(std::vector<std::string> argv) const {
    Launch launch;
    launch.argv = std::move(argv);
    launch.environment = {{"DISPLAY", display_}};
    return launch;
  }
  ToolRun Xdotool(std::vector<std::string> arguments, Clock::duration limit = 10s) {
    arguments.insert(arguments.begin(), "xdotool");
    return RunTool(OnDisplay(std::move(arguments)), limit);
  }

  // A keystroke as xdotool gives it: pressed and let go at once ("F11", "alt+Return").
  void Press(const std::string& keys) { EXPECT_TRUE(Xdotool({"key", keys}).succeeded) << keys; }
  // A key held for a tenth of a second: the game reads the keyboard's state once a frame, so a
  // key must stay down over a frame to be seen.
  void Tap(const std::string& key) {
    EXPECT_TRUE(Xdotool({"keydown", key, "sleep", "0.1", "keyup", key}).succeeded) << key;
  }
  bool Focus(const std::string& window) {
    return Xdotool({"windowfocus", "--sync", window}).succeeded && FocusedWindow() == window;
  }
  std::string FocusedWindow() { return FirstLine(Xdotool({"getwindowfocus"}).out); }

  std::optional<Area> Geometry(const std::string& window) {
    const ToolRun run = Xdotool({"getwindowgeometry", "--shell", window});
    if (!run.succeeded) return std::nullopt;
    Area a;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = line.substr(0, eq);
      const int value = std::atoi(line.c_str() + eq + 1);
      if (name == "X") a.x = value;
      if (name == "Y") a.y = value;
      if (name == "WIDTH") a.width = value;
      if (name == "HEIGHT") a.height = value;
    }
    return a;
  }
  bool GameWindowBecomes(const Area& expected) {
    return Within(5s, [&] { return Geometry(window_) == expected; });
  }
  bool SizeGameWindow(int width, int height) {
    const std::optional<Area> now = Geometry(window_);
    return now &&
           Xdotool({"windowsize", window_, std::to_string(width), std::to_string(height)})
               .succeeded &&
           GameWindowBecomes(Area{now->x, now->y, width, height});
  }
  // Where the 800 × 600 picture sits in the window, unscaled, below the menu bar.
  Area PictureOfWindow() {
    const Area w = Geometry(window_).value_or(Area{});
    return Area{w.x, w.y + kMenuBar, kPictureWidth, kPictureHeight};
  }

  // The screen now, or an empty picture when it could not be read.
  Picture Capture() {
    const std::optional<RgbaImage> screen = x_->ReadScreen();
    if (!screen) return Picture{};
    last_ = *screen;
    return Picture::FromRgba(screen->width, screen->height, screen->rgba);
  }
  // Captures the screen until it shows what `shows` looks for or the time is up, and keeps the
  // last capture as name.png: the caller checks it again, with what it measured in the message.
  Picture CaptureUntil(const std::string& name, const std::function<bool(const Picture&)>& shows,
                       Clock::duration limit = 10s, Clock::duration step = 50ms) {
    Picture last;
    Within(
        limit,
        [&] {
          last = Capture();
          return !last.Empty() && shows(last);
        },
        step);
    if (!last.Empty()) Keep(name);
    return last;
  }
  // Captures until the area differs from the earlier capture's: the game has drawn new frames.
  Picture CaptureAfterNewFrames(const std::string& name, const Picture& before, const Area& area) {
    return CaptureUntil(name,
                        [&](const Picture& p) { return MeanDifferenceIn(p, before, area) > 0; });
  }

  // The last capture as a PNG in the test's folder, and a copy in $ORVANTE_DESKTOP_SHOTS when
  // that is set, for a person to look at what the test saw.
  void Keep(const std::string& name) {
    const std::string file = folder_.Path(name + ".png");
    if (!WritePng(file, last_.width, last_.height, last_.rgba)) return;
    if (const char* shots = std::getenv("ORVANTE_DESKTOP_SHOTS"); shots && *shots) {
      const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string copy = std::string(test->name()) + "-" + name + ".png";
      for (char& c : copy) {
        if (c == '/') c = '-';
      }
      std::error_code ignored;
      fs::create_directories(shots, ignored);
      fs::copy_file(file, fs::path(shots) / copy, fs::copy_options::overwrite_existing, ignored);
    }
  }

  // Another client's window, to take the focus from the game: the test's own, top right.
  std::optional<std::string> ShowOtherWindow() { return x_->ShowWindow(950, 10, 64, 64); }
  void CloseOtherWindow() { x_->CloseWindow(); }

  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

  GameFolder folder_;
  std::string display_;
  std::string window_;
  // Set before SetUp: the game's command line after its name, and its settings file's text
  // (none when empty).
  std::vector<std::string> gameArguments_{"--window"};
  std::string settings_;

 private:
  // Xvfb picks the first free display and writes its number once it takes connections.
  bool StartXServer() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    Launch launch;
    launch.argv = {"Xvfb",
                   "-displayfd",
                   std::to_string(ends[1]),
                   "-screen",
                   "0",
                   std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
                   "-nolisten",
                   "tcp"};
    launch.output = folder_.Path("xvfb.txt");
    launch.inheritedFd = ends[1];
    xServer_.Start(launch);
    close(ends[1]);
    std::string number;
    ReadUntilNewline(ends[0], number, Clock::now() + 15s);
    close(ends[0]);
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
  }
  static void ReadUntilNewline(int fd, std::string& text, Clock::time_point deadline) {
    char c = 0;
    while (Clock::now() < deadline) {
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      if (read(fd, &c, 1) != 1 || c == '\n') return;
      text += c;
    }
  }

  // The game in a window, its settings, screenshots and data in the test's folder, silent.
  void StartGame() {
    const std::string home = folder_.Path("home");
    if (!settings_.empty()) {
      fs::create_directories(home + "/config/orvante");
      std::ofstream(home + "/config/orvante/settings.ini") << settings_;
    }
    Launch launch;
    launch.argv = {ORVANTE_GAME};
    launch.argv.insert(launch.argv.end(), gameArguments_.begin(), gameArguments_.end());
    launch.folder = folder_.Folder().string();
    launch.output = folder_.Path("game.txt");
    launch.environment = {{"DISPLAY", display_},
                          {"HOME", home},
                          {"XDG_CONFIG_HOME", home + "/config"},
                          {"XDG_DATA_HOME", home + "/data"},
                          {"XDG_PICTURES_DIR", home + "/pictures"},
                          {"SDL_AUDIODRIVER", "dummy"},
                          {"SDL_VIDEODRIVER", "x11"}};
    gameStarted_ = Clock::now();
    game_.Start(launch);
  }
  // The game's window, once it is mapped and something is drawn in it.
  bool FindGameWindow() {
    const std::string pid = std::to_string(game_.Id());
    return Within(30s, [&] {
      if (game_.Ended()) return false;
      window_ = FirstLine(Xdotool({"search", "--onlyvisible", "--pid", pid}).out);
      if (window_.empty()) return false;
      const std::optional<Area> place = Geometry(window_);
      const Picture screen = Capture();
      return place && !screen.Empty() &&
             NonBlackBounds(screen, Intersection(*place, kWholeScreen)).width > 0;
    });
  }

  RgbaImage last_;
  Clock::time_point gameStarted_;
  // Ended in this order, the reverse of their declaration's: the test's connection, the game,
  // the server.
  Process xServer_;
  Process game_;
  std::unique_ptr<XClient> x_;
};

// ---- What a player meets ---------------------------------------------------------------------

// The share of the world's pixels that change between two captures, below which it stands
// still: paused, only its lamps pulse (a hundredth of it at most); in play it scrolls, and a
// fifth of it or more changes between two captures.
constexpr double kStill = 0.05;

// The HUD's score label and the pause's title, where the game draws them on its 800 × 600
// picture: each is there when most of its opaque texels are on the screen unchanged.

bool Shows(const Picture& screen, const Area& picture, const Picture& texture, int x, int y) {
  return Covers(screen, texture, picture.x + x, picture.y + y).Share() > 0.8;
}
bool InPlay(const Picture& screen, const Area& picture) {
  static const Picture scoreLabel = GameTexture("score.png");
  return Shows(screen, picture, scoreLabel, 625, 0);
}
// The first ship's name plate in the hangar: drawn last of the hangar's picture, and clipped by
// the screen's edge, so a window that showed only what the last quad touched would lose it.
bool InTheHangar(const Picture& screen, const Area& picture) {
  static const Picture namePlate = GameTexture("SelectJiki1.png");
  return Shows(screen, picture, namePlate, 342, 457);
}
bool Paused(const Picture& screen, const Area& picture) {
  static const Picture pauseTitle = GameTexture("pause.png");
  return Shows(screen, picture, pauseTitle, 272, 268);
}

struct SwitchCase {
  const char* name;
  const char* keys;  // as xdotool names them
};

struct ResizeCase {
  const char* name;
  int width, height;  // the window's new size, the menu bar's rows included
};

class DesktopSession : public BareXDesktop {
 protected:
  // The window goes to full screen and comes back, the game drawing all along.
  void CheckFullScreenAndBack(const SwitchCase& c) {
    const std::optional<Area> windowed = Geometry(window_);
    ASSERT_TRUE(windowed);
    EXPECT_EQ(windowed->width, kPictureWidth);
    EXPECT_EQ(windowed->height, kPictureHeight + kMenuBar);

    Press(c.keys);
    ASSERT_TRUE(GameWindowBecomes(kWholeScreen)) << Geometry(window_).value_or(Area{});
    // The 4:3 picture at the screen's full height, centred between black bars of 112 pixels.
    const int bar = (kScreenWidth - kPictureWidth) / 2;
    const Area picture{bar, 0, kPictureWidth, kPictureHeight};
    const std::string name = std::string(c.name) + "-fullscreen";
    const Picture full = CaptureUntil(
        name, [&](const Picture& p) { return NonBlackBounds(p, kWholeScreen) == picture; });
    EXPECT_EQ(NonBlackBounds(full, kWholeScreen), picture);
    EXPECT_GT(MeanLuminanceIn(full, picture), 10.0);
    const Picture later = CaptureAfterNewFrames(name + "-later", full, picture);
    EXPECT_GT(MeanDifferenceIn(later, full, picture), 0) << "the game stopped in full screen";
    EXPECT_EQ(NonBlackBounds(later, kWholeScreen), picture);

    Press(c.keys);
    ASSERT_TRUE(GameWindowBecomes(*windowed)) << Geometry(window_).value_or(Area{});
    // The window alone on the bare screen again, its menu bar and picture drawn.
    const Area shown = Intersection(*windowed, kWholeScreen);
    const Picture back = CaptureUntil(std::string(c.name) + "-window-again", [&](const Picture& p) {
      return NonBlackBounds(p, kWholeScreen) == shown;
    });
    EXPECT_EQ(NonBlackBounds(back, kWholeScreen), shown);
    const Area menuBar{windowed->x, windowed->y, windowed->width, kMenuBar};
    EXPECT_GT(MeanLuminanceIn(back, menuBar), 100.0) << "no menu bar over the picture";
    const Area pictureShown = Intersection(PictureOfWindow(), kWholeScreen);
    const Picture backLater =
        CaptureAfterNewFrames(std::string(c.name) + "-window-again-later", back, pictureShown);
    EXPECT_GT(MeanDifferenceIn(backLater, back, pictureShown), 0) << "the game stopped";
  }

  // Sized by the player, the window shows the picture as large as fits below the menu bar,
  // centred, with its 4:3 shape.
  void CheckResizedWindow(const ResizeCase& c) {
    ASSERT_TRUE(SizeGameWindow(c.width, c.height));
    const Area below{0, kMenuBar, c.width, c.height - kMenuBar};
    const auto fits = [&](const Area& a) {
      const bool fillsAcross = a.width == below.width && a.height <= below.height;
      const bool fillsDown = a.height == below.height && a.width <= below.width;
      const bool centred = std::abs((a.x - below.x) - (below.Right() - a.Right())) <= 1 &&
                           std::abs((a.y - below.y) - (below.Bottom() - a.Bottom())) <= 1;
      const double shape = double(a.width) / std::max(a.height, 1);
      return (fillsAcross || fillsDown) && centred && std::abs(shape - 4.0 / 3.0) < 0.01;
    };
    const std::string name = "resized-" + std::to_string(c.width) + "x" + std::to_string(c.height);
    const Picture shot =
        CaptureUntil(name, [&](const Picture& p) { return fits(NonBlackBounds(p, below)); });
    const Area picture = NonBlackBounds(shot, below);
    EXPECT_TRUE(fits(picture)) << "the picture is " << picture << " in " << below;
    EXPECT_NEAR(double(picture.width) / std::max(picture.height, 1), 4.0 / 3.0, 0.01) << picture;
    EXPECT_GT(MeanLuminanceIn(shot, picture), 10.0);
    EXPECT_GT(MeanLuminanceIn(shot, Area{0, 0, c.width, kMenuBar}), 100.0) << "no menu bar";
  }

  // Return at the title once its intro is over, in the hangar, and the ship launches; until
  // then Return does nothing. Checked about once a second, to leave the processor to the game.
  // On the way, the hangar shows on the screen as the game drew it.
  void ReachPlay() {
    const Area picture = PictureOfWindow();
    bool hangarShown = false;
    const Picture playing = CaptureUntil(
        "playing",
        [&](const Picture& p) {
          if (InPlay(p, picture)) return true;
          if (!hangarShown && InTheHangar(p, picture)) {
            hangarShown = true;
            Keep("hangar");
          }
          Tap("Return");
          return false;
        },
        90s, 800ms);
    ASSERT_TRUE(InPlay(playing, picture)) << "play never started:\n" << GameOutput();
    ASSERT_FALSE(Paused(playing, picture));
    EXPECT_TRUE(hangarShown) << "the hangar's name plate never reached the screen";
  }

  // In play, another window taking the focus pauses the game: the world stands still while the
  // game goes on drawing it, and stays so when the focus comes back, until Escape resumes it.
  void CheckPauseWithoutTheFocus() {
    const Area picture = PictureOfWindow();
    // The HUD's left panel glows on in every phase; the middle, above the ship, is the world.
    const Area panel = Intersection(Area{picture.x, picture.y, 175, kPictureHeight}, kWholeScreen);
    const Area world = Intersection(Area{picture.x + 175, picture.y, 450, 440}, kWholeScreen);
    const std::optional<std::string> other = ShowOtherWindow();
    ASSERT_TRUE(other) << "the other window did not show";
    ASSERT_TRUE(Focus(*other));
    EXPECT_NE(FocusedWindow(), window_);
    const Picture away =
        CaptureUntil("focus-elsewhere", [&](const Picture& p) { return Paused(p, picture); });
    EXPECT_TRUE(Paused(away, picture)) << "the game played on without the focus";

    ASSERT_TRUE(Focus(window_));
    const Picture focusBack = CaptureAfterNewFrames("focus-back", away, panel);
    EXPECT_GT(MeanDifferenceIn(focusBack, away, panel), 0) << "the game stopped drawing";
    EXPECT_TRUE(Paused(focusBack, picture)) << "the focus alone resumed the game";
    EXPECT_LT(ChangedShare(focusBack, away, world), kStill) << "the world moved on while paused";

    Tap("Escape");
    const Picture resumed =
        CaptureUntil("resumed", [&](const Picture& p) { return !Paused(p, picture); });
    EXPECT_FALSE(Paused(resumed, picture)) << "Escape did not resume the game";
    EXPECT_TRUE(InPlay(resumed, picture));
    const Picture playsOn = CaptureUntil("resumed-later", [&](const Picture& p) {
      return ChangedShare(p, resumed, world) > kStill;
    });
    EXPECT_GT(ChangedShare(playsOn, resumed, world), kStill)
        << "the world stood still after Escape";
  }

  // Z and Left held for a while, as a player's hands would, so that the game the replay keeps
  // has its ship away from where it started; then Ctrl+Shift+T back to the title.
  void PlayABitAndGoBackToTheTitle() {
    EXPECT_TRUE(Xdotool({"keydown", "z", "keydown", "Left", "sleep", "0.5", "keyup", "Left",
                         "sleep", "1", "keyup", "z"})
                    .succeeded);
    EXPECT_TRUE(
        Xdotool({"keydown", "ctrl+shift+t", "sleep", "0.1", "keyup", "ctrl+shift+t"}).succeeded);
  }

  // The replay the game kept, once it is there.
  std::optional<fs::path> KeptReplay() {
    const fs::path shelf = folder_.Path("home/data/orvante/replays");
    std::optional<fs::path> kept;
    Within(10s, [&] {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(shelf, ignored)) {
        if (entry.path().extension() == ".replay") kept = entry.path();
      }
      return kept.has_value();
    });
    return kept;
  }

  // The runner plays the kept game again to the same check values, the last of them what the
  // game showed of itself at its last frame, and ends in that state.
  void CheckTheReplayPlaysTheSameInTheRunner() {
    const std::optional<fs::path> kept = KeptReplay();
    ASSERT_TRUE(kept) << "no replay was kept:\n" << GameOutput();
    std::string error;
    const std::optional<Replay> replay = ReadReplayFile(*kept, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->pauses.size(), 1u) << "the pause without the focus is not in the replay";
    ASSERT_FALSE(replay->checks.empty());
    const CheckValue& last = replay->checks.back();
    EXPECT_EQ(last.frame, replay->endFrame);
    EXPECT_LT(last.x, 0) << "the ship did not move left:\n" << ReplayText(*replay);

    EXPECT_EQ(folder_.RunUndrawn("--replay '" + kept->string() + "' --verify --dump end:end.json"),
              0)
        << folder_.Output();
    const JsonValue end = JsonValue::ReadFile(folder_.Path("end.json"));
    EXPECT_EQ(end["Score"].Int(), last.score);
    EXPECT_EQ(end["Lives"].Int(), last.lives);
    EXPECT_EQ(static_cast<float>(end["PlayerShip"]["x"].Number()), last.x);
    EXPECT_EQ(static_cast<float>(end["PlayerShip"]["y"].Number()), last.y);
  }
};

// One game for all of it, as a player has it: the title's intro and the hangar take half a
// minute before play starts. In play the world moves on every frame, which shows whether the
// game went on through each switch. Back at the title, the game it played has been kept as a
// replay, which the runner plays again the same.
TEST_F(DesktopSession, LeavingTheWindowInPlayFullScreenAndResizing) {
  ASSERT_NO_FATAL_FAILURE(ReachPlay());
  ASSERT_NO_FATAL_FAILURE(CheckPauseWithoutTheFocus());
  // The other window would show over the game in full screen.
  CloseOtherWindow();

  const SwitchCase switches[] = {{"F11", "F11"}, {"AltEnter", "alt+Return"}};
  for (const SwitchCase& c : switches) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(CheckFullScreenAndBack(c));
  }

  ASSERT_TRUE(Xdotool({"windowmove", window_, "0", "0"}).succeeded);
  const ResizeCase sizes[] = {
      {"wide: bars left and right", kScreenWidth, kScreenHeight},
      {"tall: bars above and below", 600, 600},
  };
  for (const ResizeCase& c : sizes) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(CheckResizedWindow(c));
  }

  PlayABitAndGoBackToTheTitle();
  CheckTheReplayPlaysTheSameInTheRunner();
}

// ---- The vsync choices ---------------------------------------------------------------------

struct DesktopVsyncCase {
  const char* name;
  const char* settings;    // the settings file
  bool driverRefusalSaid;  // Xvfb's driver cannot wait for a refresh: said for on and adaptive
};

void PrintTo(const DesktopVsyncCase& c, std::ostream* out) { *out << c.name; }

// The frames the replay below is played for: past its first check value, at frame 300.
constexpr int kVsyncFrames = 310;

class VsyncOnTheDesktop : public BareXDesktop,
                          public ::testing::WithParamInterface<DesktopVsyncCase> {
 protected:
  VsyncOnTheDesktop() {
    settings_ = GetParam().settings;
    gameArguments_ = {"--window", "--replay",
                      std::string(ORVANTE_RUN_DIR) + "/Replays/3-base-run-game-over.replay",
                      "--frames", std::to_string(kVsyncFrames)};
  }
};

// The game plays a kept replay into the base run with each vsync choice: the play shows and
// moves on, the replay's check values come out the same (the game would say where it parted
// from them), and the game ends by itself after the frames asked for. Xvfb's swaps cannot wait,
// so every choice keeps the steps on the 16 ms timer: never quicker than that.
TEST_P(VsyncOnTheDesktop, PlaysTheSameGameFrameForFrame) {
  const Area picture = PictureOfWindow();
  const Picture playing = CaptureUntil(
      "playing", [&](const Picture& p) { return InPlay(p, picture); }, 30s);
  ASSERT_TRUE(InPlay(playing, picture)) << "play never showed:\n" << GameOutput();
  const Area world = Intersection(Area{picture.x + 175, picture.y, 450, 440}, kWholeScreen);
  const Picture later = CaptureUntil(
      "later", [&](const Picture& p) { return ChangedShare(p, playing, world) > kStill; });
  EXPECT_GT(ChangedShare(later, playing, world), kStill) << "the world stood still";

  ASSERT_TRUE(Within(120s, [&] { return GameEnded(); })) << "the game never ended";
  const auto took = Clock::now() - GameStarted();
  EXPECT_EQ(GameExitStatus(), 0) << GameOutput();
  const std::string said = GameOutput();
  EXPECT_EQ(said.find("parted"), std::string::npos) << said;
  EXPECT_EQ(said.find("cannot wait for its refresh") != std::string::npos,
            GetParam().driverRefusalSaid)
      << said;
  EXPECT_GE(took, kVsyncFrames * 16ms) << "the steps outran the timer";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VsyncOnTheDesktop,
    ::testing::Values(DesktopVsyncCase{"on", "vsync = on\n", true},
                      DesktopVsyncCase{"off", "display = window\nvsync = off\n", false},
                      DesktopVsyncCase{"adaptive", "vsync = adaptive\n", true}),
    [](const ::testing::TestParamInfo<DesktopVsyncCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
