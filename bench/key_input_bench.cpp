// SPDX-License-Identifier: MIT
// Benchmark: the terminal's bytes decoded into keys (KeyInput and the key decoder), for typing, a
// paste, escape sequences, the terminal's answers and a long string, in reads as a terminal
// gives them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/terminal/key_input.h"

namespace {

using Clock = KeyInput::Clock;

// Feeds bytes in reads of readLength, decoding after each as the I/O loop does, then lets the
// Escape wait run out; counts the bytes.
void decodeInReads(benchmark::State& state, const std::string& bytes, std::size_t readLength) {
  for (auto _ : state) {
    KeyInput input;
    Keyboard keyboard;
    const Clock::time_point now{};
    for (std::size_t at = 0; at < bytes.size(); at += readLength) {
      input.add(std::string_view(bytes).substr(at, readLength), now);
      input.decodeInto(keyboard, now);
      keyboard.clear();
    }
    input.decodeInto(keyboard, now + KeyInput::kEscapeWait);
    benchmark::DoNotOptimize(keyboard.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

std::string repeated(const std::string& piece, std::size_t size) {
  std::string out;
  while (out.size() < size) out += piece;
  return out;
}

// 64 KiB of text, as a paste brings it.
void BM_PastedText(benchmark::State& state) {
  decodeInReads(state, repeated("the quick brown fox 0123456789 \xC3\xA9\r", 65536), 4096);
}
// Keys with sequences: arrows, function keys with modifiers, Alt keys, keypad digits.
void BM_KeySequences(benchmark::State& state) {
  const std::string keys =
      "\x1b[A\x1b[1;5C\x1bOP\x1b[15;2~\x1b[24~\x1bx\x1b\r\x1b\x7f\x1b\x1b[A\x1bOx\x1b[[A\x1b[Z";
  decodeInReads(state, repeated(keys, 65536), static_cast<std::size_t>(state.range(0)));
}
// The terminal's answers and reports among typed keys.
void BM_TerminalAnswers(benchmark::State& state) {
  const std::string answers =
      "a\x1b[?62;4;22c\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[4;480;640t\x1b[?2004;1$y\x1b[<0;12;5M";
  decodeInReads(state, repeated(answers, 65536), 4096);
}
// A string of 1 MiB (a clipboard reply), in reads of the given length.
void BM_LongString(benchmark::State& state) {
  const std::string string = "\x1b]52;c;" + std::string(1 << 20, 'Q') + "\x07x";
  decodeInReads(state, string, static_cast<std::size_t>(state.range(0)));
}

}  // namespace

BENCHMARK(BM_PastedText);
BENCHMARK(BM_KeySequences)->Arg(1)->Arg(4096);
BENCHMARK(BM_TerminalAnswers);
BENCHMARK(BM_LongString)->Arg(64)->Arg(4096);

BENCHMARK_MAIN();
