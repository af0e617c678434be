// SPDX-License-Identifier: MIT
// The window program from its start to its first picture on a private X server, and what it
// holds then: peak memory (VmHWM) and threads, by drawing path. Set BZTRD_BASELINE to another
// build's bztrd to measure it in the same run.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/platform/host/window/x_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kTitle = "Brax Zapov Tardivent";
// Long enough after the first picture for the drawing path to have started all it starts.
constexpr auto kSettle = std::chrono::milliseconds(1500);

// A folder with the game files, entered for the whole run.
const fs::path& gameFolder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("bztrd-window-bench-" + std::to_string(getpid()));
    fs::create_directories(f);
    for (const auto& file : fs::directory_iterator(fs::path(BZTRD_SOURCE_DIR) / "data"))
      fs::copy_file(file.path(), f / file.path().filename(), fs::copy_options::overwrite_existing);
    return f;
  }();
  return folder;
}

// A line "Name:   value kB" of /proc/PID/status, as a number.
long statusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

void startToFirstPicture(benchmark::State& state, const std::string& program,
                         std::vector<std::string> args) {
  if (const std::string problem = xserver::start(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  std::error_code missing;
  fs::current_path(gameFolder(), missing);
  double peakKb = 0;
  double threads = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      freopen("/dev/null", "w", stderr);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    // The first picture is lit at the middle of the window; before it the window is black.
    unsigned long window = 0;
    while (Clock::now() - start < std::chrono::seconds(20)) {
      if (!window) window = xserver::findWindow(kTitle);
      if (window && xserver::windowPixel(window, 640, 480) != 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_for(kSettle);
    peakKb += static_cast<double>(statusField(pid, "VmHWM"));
    threads += static_cast<double>(statusField(pid, "Threads"));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (!window) state.SkipWithError("the window did not show its first picture");
  }
  state.counters["VmHWM_MB"] =
      benchmark::Counter(peakKb / 1024, benchmark::Counter::kAvgIterations);
  state.counters["threads"] = benchmark::Counter(threads, benchmark::Counter::kAvgIterations);
}

void registerAll() {
  const std::string bztrd = BZTRD_BINARY;
  for (const char* renderer : {"software", "gpu", "auto"})
    benchmark::RegisterBenchmark(
        (std::string("WindowStart/") + renderer).c_str(), startToFirstPicture, bztrd,
        std::vector<std::string>{"--window", std::string("--renderer=") + renderer})
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  if (const char* baseline = std::getenv("BZTRD_BASELINE"))
    benchmark::RegisterBenchmark("WindowStart/baseline", startToFirstPicture, std::string(baseline),
                                 std::vector<std::string>{"--window"})
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(gameFolder(), ignored);
}
