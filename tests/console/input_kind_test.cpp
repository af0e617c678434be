// SPDX-License-Identifier: MIT
// What the host is told the game asks for: any key, polled keys or a typed line.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/console.h"
#include "platform/pc/machine.h"
#include "support/start_machine.h"

namespace {

// The scripted host, noting each kind of input it is told the game asks for.
class ExpectingHost final : public ScriptedHost {
 public:
  void expect(InputKind kind) override { told.push_back(kind); }
  std::vector<InputKind> told;
};

struct Asking {
  const char* name;
  std::function<void()> ask;
  std::vector<InputKind> told;
};

TEST(InputKind, TheHostIsToldWhatTheGameAsksForAtEachChange) {
  using enum InputKind;
  const std::vector<Asking> cases = {
      {"a key wait", [] { waitForKey(); }, {AnyKey}},
      {"a typed line, key by key", [] { readLine("", false); }, {Line}},
      {"polls, told once", [] { pollKey(), pollKey(), pollKey(); }, {Polled}},
      {"the walk, a find's line, the walk again",
       [] {
         pollKey();
         readLine("", false);
         pollKey();
         pollKey();
       },
       {Polled, Line, Polled}},
      {"a picture's key, then the menu's line",
       [] {
         waitForKey();
         readLine("", true);
       },
       {AnyKey, Line}},
  };
  for (const auto& c : cases) {
    ExpectingHost host;
    host.type("x").line("12").type("yz");
    startMachine(host);
    pc().display.setMode(DisplayMode::Vga12);
    c.ask();
    EXPECT_EQ(host.told, c.told) << c.name;
  }
}

}  // namespace
