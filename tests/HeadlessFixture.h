// Tests that start the headless runner as a user would: each test gets a temporary folder of its
// own for key scripts, pictures, dumps and the runner's output.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "StateDump.h"

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Other clones may run the same test at the same moment: the folder names the process.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("orvante-headless-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The runner's exit status; its output goes to out.txt.
  int Run(const std::string& arguments) { return RunWith("", arguments); }
  // The same on the device that draws nothing, for what only reads the state: the same game,
  // played at the processor's pace.
  int RunUndrawn(const std::string& arguments) { return Run("--no-drawing " + arguments); }
  // The same with variables put in its environment, as "NAME=value NAME=value".
  int RunWith(const std::string& environment, const std::string& arguments) {
    const std::string command = environment + " " + ORVANTE_HEADLESS + " " + arguments + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
  }
  JsonValue Dump(const std::string& name) const { return JsonValue::ReadFile(Path(name)); }

  std::filesystem::path dir;
};
