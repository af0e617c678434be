// SPDX-License-Identifier: MIT
// Costs of the picture viewer: full-screen pictures read and drawn, the game's own pictures, and
// every file of the public bitmap corpus, each from mode 12h as every call after the first starts.
// The baseline reads the 8-bit file's bytes and nothing else.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "../tools/bitmap_writer.h"
#include "picture/show_picture.h"
#include "platform/files/files.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc_error.h"
#include "record/run.h"

namespace {

namespace fs = std::filesystem;

// A host that shows nothing and always has a key ready, so only the viewer's work is timed.
struct ReadyHost : Host {
  void present(const Display&) override {}
  void pollInput(Keyboard& keyboard, int) override { keyboard.push(Key{" "}); }
  void pause(Keyboard&, int) override {}
  void beep() override {}
  TimeOfDay localTime() override { return {}; }
};

ReadyHost host;

void showFile(benchmark::State& state, const std::string& path) {
  Run::start(host);
  pc().display.setMode(DisplayMode::Vga12);
  for (auto _ : state) {
    try {
      showPicture(path);
    } catch (const PcError&) {
      // A header size the viewer does not show: the run would stop here.
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}

void readFileOnly(benchmark::State& state, const std::string& path) {
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  for (auto _ : state) {
    InputFile file(pc().folders, path);
    file.read(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(bytes.data());
  }
}

// A full-screen picture of random pixels; 8 bits per pixel with a full palette, or 24.
std::string randomPicture(int bitCount) {
  std::mt19937 random(20240601);
  std::string pixels(640u * 480u * static_cast<unsigned>(bitCount / 8), '\0');
  for (char& c : pixels) c = static_cast<char>(random() & 0xFF);
  std::string palette;
  if (bitCount == 8)
    for (int n = 0; n < 1024; ++n) palette.push_back(static_cast<char>(random() & 0xFF));
  return bitmap::fileBytes({.width = 640,
                            .height = 480,
                            .bitCount = static_cast<std::int16_t>(bitCount),
                            .palette = palette,
                            .pixels = pixels});
}

std::string writeTemp(const fs::path& folder, const std::string& name, const std::string& bytes) {
  const fs::path path = folder / name;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  return path.string();
}

void registerAll(const fs::path& folder) {
  const std::string eight = writeTemp(folder, "eight.bmp", randomPicture(8));
  const std::string twentyFour = writeTemp(folder, "twenty_four.bmp", randomPicture(24));
  benchmark::RegisterBenchmark("baseline/read the 8-bit 640x480 file", readFileOnly, eight);
  benchmark::RegisterBenchmark("picture/8-bit 640x480", showFile, eight);
  benchmark::RegisterBenchmark("picture/24-bit 640x480", showFile, twentyFour);
  for (const char* name : {"qvr.bmp", "bztrd.bmp", "end.bmp"})
    benchmark::RegisterBenchmark((std::string("game/") + name).c_str(), showFile,
                                 (fs::path(BZTRD_SOURCE_DIR) / "data" / name).string());
  std::vector<fs::path> corpus;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(BZTRD_BMPSUITE_DIR, ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().extension() == ".bmp") corpus.push_back(it->path());
  std::sort(corpus.begin(), corpus.end());
  for (const fs::path& path : corpus)
    benchmark::RegisterBenchmark(
        ("bmpsuite/" + fs::relative(path, BZTRD_BMPSUITE_DIR).string()).c_str(), showFile,
        path.string());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const fs::path folder =
      fs::temp_directory_path() / ("bztrd-picture-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  registerAll(folder);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(folder);
  return 0;
}
