// SPDX-License-Identifier: MIT
// Fuzzer: the key decoder and the input splitter, fed the bytes in random chunks at random times.
// Input: records of one byte (the chunk's length, 1 to 64), one byte (milliseconds since the
// chunk before, 0 to 255) and the chunk's bytes.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "platform/host/terminal/key_decoder.h"
#include "platform/host/terminal/key_input.h"

namespace {

using Clock = KeyInput::Clock;

struct Chunk {
  std::string_view bytes;
  std::chrono::milliseconds gap;
};

std::vector<Chunk> chunksOf(std::string_view data) {
  std::vector<Chunk> chunks;
  while (data.size() > 2) {
    const std::size_t length = 1 + static_cast<unsigned char>(data[0]) % 64;
    const std::chrono::milliseconds gap{static_cast<unsigned char>(data[1])};
    data.remove_prefix(2);
    chunks.push_back({data.substr(0, length), gap});
    data.remove_prefix(std::min(length, data.size()));
  }
  return chunks;
}

// A key is one character, or character 0 and a scan code; a break carries character 3.
void checkKey(const Key& key) {
  check(key.text.size() == 1 || (key.text.size() == 2 && key.text[0] == '\0'),
        "a key has the PC's form");
  check(!key.isBreak || key.text == "\x03", "a break carries character 3");
}

// Every answer of the decoder takes bytes that are there, and needs more only when more can come.
void checkDecoder(std::string_view bytes) {
  for (const bool complete : {false, true}) {
    const Decoded d = decodeKey(bytes, complete);
    if (d.kind == DecodeKind::needMore) {
      check(!complete, "no more bytes are needed once none can come");
    } else {
      check(d.length >= 1 && d.length <= bytes.size(), "a decoded stretch lies within the bytes");
    }
    if (d.kind == DecodeKind::key) checkKey(d.key);
    if (d.goesOn != Dropping::nothing)
      check(d.kind == DecodeKind::skip && d.length >= 4096,
            "only a skip past what is kept goes on");
    // The rest of a long string or sequence: taken only from the bytes there, and never said
    // to go on once no more can come.
    for (const Dropping what : {Dropping::string, Dropping::sequence}) {
      const Decoded r = decodeRest(bytes, complete, what);
      check(r.length <= bytes.size(), "the rest lies within the bytes");
      check(r.kind == DecodeKind::skip || (r.kind == DecodeKind::needMore && !complete),
            "the rest is skipped, or waits for its ending while more can come");
      check(!complete || r.goesOn == Dropping::nothing, "nothing goes on once no more can come");
      check(r.length > 0 || r.goesOn == Dropping::nothing || r.kind == DecodeKind::needMore,
            "what goes on has taken bytes");
    }
  }
}

void checkKeysIn(Keyboard& keyboard) {
  while (!keyboard.empty()) checkKey(keyboard.pop());
}

// The keys of the chunks read at one moment, the Escape wait run out at the end.
std::vector<std::string> keysAtOnce(const std::vector<Chunk>& chunks, bool oneRead) {
  KeyInput input;
  Keyboard keyboard;
  const Clock::time_point now{};
  std::string all;
  for (const Chunk& c : chunks) {
    if (oneRead) {
      all += c.bytes;
      continue;
    }
    input.add(c.bytes, now);
    input.decodeInto(keyboard, now);
  }
  if (oneRead) input.add(all, now);
  input.decodeInto(keyboard, now + KeyInput::kEscapeWait);
  std::vector<std::string> keys;
  while (!keyboard.empty()) keys.push_back(keyboard.pop().text);
  return keys;
}

// At the chunks' own times, looking after each chunk and once halfway to the next; with
// awaiting, as while the terminal's answers to the start-up query may come, until the end.
void playTimed(const std::vector<Chunk>& chunks, bool awaiting) {
  KeyInput timed;
  timed.awaitAnswers(awaiting);
  Keyboard keyboard;
  Clock::time_point now{};
  for (const Chunk& c : chunks) {
    timed.decodeInto(keyboard, now + c.gap / 2);
    now += c.gap;
    timed.add(c.bytes, now);
    timed.decodeInto(keyboard, now);
    checkKeysIn(keyboard);
    if (const auto due = timed.deadline())
      check(*due > now, "an unfinished sequence is taken when its wait is over");
  }
  // An answer held for its rest is taken as it stands within the Escape wait once answers are
  // no longer awaited.
  if (awaiting) {
    timed.awaitAnswers(false);
    timed.decodeInto(keyboard, now);
  }
  timed.decodeInto(keyboard, now + KeyInput::kEscapeWait);
  check(!timed.deadline(), "nothing is left undecoded once the Escape wait is over");
  checkKeysIn(keyboard);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<Chunk> chunks = chunksOf(input);
  std::string all;
  for (const Chunk& c : chunks) all += c.bytes;
  if (!all.empty()) checkDecoder(all);
  // Reads cut anywhere, all within the Escape wait, give the keys of one read.
  check(keysAtOnce(chunks, false) == keysAtOnce(chunks, true), "cutting the reads changes no key");

  playTimed(chunks, false);
  playTimed(chunks, true);
  return 0;
}
