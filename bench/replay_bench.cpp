// SPDX-License-Identifier: MIT
// Playing back a recorded game at --speed 0 on the headless host, as `bztrd --replay --check`
// does in CI: game passes (key polls) per second over the long recorded walk with its fights
// (tests/replays/long_walk.bzr). The baseline is the same game driven by a scripted host that
// gives each key at its recorded poll, without a session; the playback itself with a check of
// every screen is measured too.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/headless/headless_host.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/pc/machine.h"
#include "platform/session/session.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(BZTRD_SOURCE_DIR) / "tests/replays";

// A folder with the shipped game files, as the current directory while the benchmark runs.
struct GameFolder {
  fs::path previous = fs::current_path();
  fs::path path = fs::temp_directory_path() / "bztrd-replay-bench";
  GameFolder() {
    fs::create_directories(path);
    for (const auto& entry : fs::directory_iterator(fs::path(BZTRD_SOURCE_DIR) / "data"))
      fs::copy_file(entry.path(), path / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
    fs::current_path(path);
  }
  ~GameFolder() {
    fs::current_path(previous);
    fs::remove_all(path);
  }
};

// The recorded walk: its header and its keys.
struct Walk {
  Recording header;
  std::vector<RecordedKey> keys;
};

Walk longWalk() {
  std::string error;
  RecordingReader reader;
  Walk walk;
  if (!reader.open((kReplays / "long_walk.bzr").string(), error)) throw std::runtime_error(error);
  walk.header = reader.header();
  for (RecordedKey key; reader.next(key, error);) walk.keys.push_back(key);
  if (!error.empty()) throw std::runtime_error(error);
  return walk;
}

void countPasses(benchmark::State& state, const Walk& rec) {
  const auto polls = static_cast<double>(rec.keys.back().poll + 1);
  state.counters["passes"] = polls;
  state.counters["passes_per_s"] = benchmark::Counter(
      polls * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The baseline: the recorded keys as a script, each after its recorded number of empty polls.
void BM_ScriptedWithoutSession(benchmark::State& state) {
  GameFolder folder;
  const Walk rec = longWalk();
  for (auto _ : state) {
    ScriptedHost host(rec.header.clock);
    std::int64_t previous = -1;
    for (const RecordedKey& k : rec.keys) {
      const auto idle = static_cast<int>(static_cast<std::int64_t>(k.poll) - previous - 1);
      if (idle > 0) host.idle(idle);
      host.key(k.key.text);
      previous = static_cast<std::int64_t>(k.poll);
    }
    benchmark::DoNotOptimize(runProgram(host));
  }
  countPasses(state, rec);
}

void replay(benchmark::State& state, bool check) {
  GameFolder folder;
  const Walk rec = longWalk();
  SessionOptions options;
  options.replay = (kReplays / "long_walk.bzr").string();
  if (check) options.check = (kReplays / "long_walk.screens").string();
  options.speed = 0;
  options.exitAtEnd = true;
  for (auto _ : state) {
    Session session;
    std::string error;
    if (!session.open(options, error)) return state.SkipWithError(error.c_str());
    HeadlessHost host;
    const RunEnd end = session.finish(runProgram(host, {.session = &session}));
    if (end.status != 0) return state.SkipWithError(end.report.c_str());
  }
  countPasses(state, rec);
}

void BM_Replay(benchmark::State& state) { replay(state, false); }
void BM_ReplayWithCheck(benchmark::State& state) { replay(state, true); }

}  // namespace

BENCHMARK(BM_ScriptedWithoutSession)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayWithCheck)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
