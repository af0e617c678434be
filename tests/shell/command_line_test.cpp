// SPDX-License-Identifier: MIT
// The command line: what each option sets, both forms of a value, and every refusal.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Mixes values given as the next argument with values joined by '=', since both forms must set the
// same fields.
TEST(CommandLine, EachOptionSetsItsPart) {
  const CommandLine line =
      readCommandLine({"--window", "--data", "games", "--replay", "r.bzr", "--speed", "2.5",
                       "--exit", "--record=new.bzr", "--pictures=sixel", "--keys=pc"});
  // The options are only worth comparing when nothing was refused, so this one stops the test.
  ASSERT_EQ(line.refusal, "");
  EXPECT_TRUE(line.options.window);
  // Records that a host was named at all, which the window flag alone cannot tell: it is false
  // both for --terminal and for no host option.
  EXPECT_TRUE(line.options.hostChosen);
  EXPECT_EQ(line.options.dataDir, "games");
  EXPECT_EQ(line.options.session.replay, "r.bzr");
  EXPECT_EQ(line.options.session.record, "new.bzr");
  EXPECT_EQ(line.options.session.speed, 2.5);
  EXPECT_TRUE(line.options.session.exitAtEnd);
  EXPECT_EQ(line.options.host.pictures, PictureForm::sixel);
  EXPECT_EQ(line.options.cursorKeys, CursorKeys::pc);
  EXPECT_FALSE(line.help);
  // An empty command line shows the defaults. Asking for walk below gives the same value as
  // leaving --keys out.
  EXPECT_EQ(readCommandLine({}).options.host.pictures, PictureForm::automatic);
  EXPECT_EQ(readCommandLine({}).options.cursorKeys, CursorKeys::walk);
  EXPECT_EQ(readCommandLine({"--keys", "walk"}).options.cursorKeys, CursorKeys::walk);
}

// Scaling and drawing path are independent, and each falls back to its default (Fill, Auto) when
// its option is absent. One row puts --renderer before --window, so whether the two go together
// can only be judged once all arguments are read. The last row gives --renderer twice, and the
// later value holds.
TEST(CommandLine, TheWindowsScalingAndDrawingPath) {
  const struct {
    Args args;
    // Only scaling and drawingPath are compared; the other host options in a row mean nothing.
    HostOptions want;
  } cases[] = {
      {{"--window"}, {.scaling = Scaling::Fill, .drawingPath = DrawingPath::Auto}},
      {{"--window", "--scale=whole"},
       {.scaling = Scaling::Whole, .drawingPath = DrawingPath::Auto}},
      {{"--window", "--scale", "fill", "--renderer=software"},
       {.scaling = Scaling::Fill, .drawingPath = DrawingPath::Software}},
      {{"--renderer", "gpu", "--window"},
       {.scaling = Scaling::Fill, .drawingPath = DrawingPath::Gpu}},
      {{"--window", "--renderer=gpu", "--renderer=auto"},
       {.scaling = Scaling::Fill, .drawingPath = DrawingPath::Auto}},
  };
  for (const auto& c : cases) {
    const CommandLine line = readCommandLine(c.args);
    ASSERT_EQ(line.refusal, "") << c.args.size();
    EXPECT_EQ(line.options.host.scaling, c.want.scaling) << c.args.back();
    EXPECT_EQ(line.options.host.drawingPath, c.want.drawingPath) << c.args.back();
  }
}

TEST(CommandLine, ContinueAsksForTheSavedGame) {
  // Recording a continued game is allowed, while replaying with --continue is among the refusals
  // below.
  EXPECT_TRUE(readCommandLine({"--continue", "--record", "r.bzr"}).options.continueGame);
  EXPECT_FALSE(readCommandLine({}).options.continueGame);
}

TEST(CommandLine, ALinkOrFileToContinueAndTheLinkToPrint) {
  // The link contains '=' and '#' itself and must arrive whole as the value.
  const CommandLine from = readCommandLine({"--continue", "--from", "https://a.example/#save=TQ"});
  EXPECT_EQ(from.refusal, "");
  EXPECT_EQ(from.options.continueFrom, "https://a.example/#save=TQ");
  // Without --from the source stays empty, which is how a plain --continue differs from one that
  // names a link or file.
  EXPECT_EQ(readCommandLine({"--continue"}).options.continueFrom, "");
  const CommandLine link = readCommandLine({"--save-link", "--data", "d"});
  EXPECT_TRUE(link.options.printSaveLink);
  // The built-in address applies until --page-address replaces it.
  EXPECT_EQ(link.options.pageAddress, BZTRD_PAGE_ADDRESS);
  EXPECT_EQ(readCommandLine({"--save-link", "--page-address=http://h/p"}).options.pageAddress,
            "http://h/p");
}

// Naming two hosts is no refusal: the later one replaces the earlier.
TEST(CommandLine, TheLastHostNamedIsTheOne) {
  EXPECT_FALSE(readCommandLine({"--window", "--terminal"}).options.window);
  EXPECT_FALSE(readCommandLine({}).options.hostChosen);
}

TEST(CommandLine, HelpAndVersionAreAnsweredWhateverFollows) {
  // Reading ends in an answer here, although --bogus alone is refused as an unknown option. In the
  // same way the stray x after --version would be an unexpected argument by itself.
  EXPECT_TRUE(readCommandLine({"--help", "--bogus"}).help);
  EXPECT_TRUE(readCommandLine({"-h"}).help);
  EXPECT_TRUE(readCommandLine({"--version", "x"}).version);
  EXPECT_EQ(readCommandLine({"--version", "x"}).refusal, "");
}

// With --check and no host named, three things follow: no screen is shown, the speed is 0 (as fast
// as the machine can), and the run ends with the recording.
TEST(CommandLine, ACheckWithoutAHostRunsHeadlessAtFullSpeedToTheEnd) {
  const CommandLine line = readCommandLine({"--replay", "r.bzr", "--check", "r.screens"});
  ASSERT_EQ(line.refusal, "");
  EXPECT_TRUE(runsHeadless(line.options));
  EXPECT_EQ(line.options.session.speed, 0);
  EXPECT_TRUE(line.options.session.exitAtEnd);

  // Naming a host brings back the ordinary speed of 1 so the replay can be watched, but --check
  // still ends the run with the recording.
  const CommandLine shown =
      readCommandLine({"--terminal", "--replay", "r.bzr", "--check", "r.screens"});
  EXPECT_FALSE(runsHeadless(shown.options));
  EXPECT_EQ(shown.options.session.speed, 1);
  EXPECT_TRUE(shown.options.session.exitAtEnd);
}

// Each row is one command line and the whole message it must give, so changing the wording of a
// refusal means changing its row. The rows cover unknown arguments, missing or empty values,
// values outside the accepted set, and options that need or exclude one another. An empty value
// after '=' counts as missing: --data= gives the same message as --data. The -1 after --speed is
// read as its value and not as another option, and 1e7 is a proper number that fails only for
// being above 1000000.
TEST(CommandLine, RefusesWhatItCannotFollow) {
  const struct {
    Args args;
    // Control bytes appear in the expected text as a written-out backslash, x and two hex digits,
    // so byte 0x07 is four visible characters. The 0x9b argument is split into two literals
    // because a hex escape would otherwise swallow the 2 that follows it.
    std::string refusal;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"save.bzs"}, "unexpected argument 'save.bzs'"},
      {{"--data"}, "option '--data' needs a folder"},
      {{"--data="}, "option '--data' needs a folder"},
      {{"--record"}, "option '--record' needs a file"},
      {{"--window=yes"}, "option '--window' takes no value"},
      {{"--pictures"}, "option '--pictures' needs a form"},
      {{"--pictures=png"}, "--pictures takes auto, kitty, sixel or blocks, not 'png'"},
      {{"--keys"}, "option '--keys' needs walk or pc"},
      {{"--keys=PC"}, "--keys takes walk or pc, not 'PC'"},
      {{"--window", "--scale=2"}, "--scale takes fill or whole, not '2'"},
      {{"--window", "--scale"}, "option '--scale' needs fill or whole"},
      {{"--window", "--renderer=opengl"}, "--renderer takes auto, gpu or software, not 'opengl'"},
      {{"--scale=whole"}, "--scale and --renderer go with --window"},
      {{"--terminal", "--renderer=software"}, "--scale and --renderer go with --window"},
      {{"--replay", "r", "--speed", "fast"},
       "--speed takes a number of times faster, from 0.01 to 1000000, or 0 (as fast as the machine "
       "can), not 'fast'"},
      {{"--replay", "r", "--speed", "-1"},
       "--speed takes a number of times faster, from 0.01 to 1000000, or 0 (as fast as the machine "
       "can), not '-1'"},
      // Slower than a hundredth would only wait for ever, and a wait's milliseconds must fit.
      {{"--replay", "r", "--speed", "1e-300"},
       "--speed takes a number of times faster, from 0.01 to 1000000, or 0 (as fast as the machine "
       "can), not '1e-300'"},
      {{"--replay", "r", "--speed", "1e7"},
       "--speed takes a number of times faster, from 0.01 to 1000000, or 0 (as fast as the machine "
       "can), not '1e7'"},
      {{"--speed", "2"}, "--speed, --exit and --check go with --replay"},
      {{"--exit"}, "--speed, --exit and --check go with --replay"},
      {{"--replay", "r", "--check", "a", "--write-screens", "b"},
       "choose one of --check and --write-screens"},
      {{"--write-screens", "s"}, "--write-screens goes with --replay or --record"},
      {{"--replay", "r", "--record", "r"},
       "the files to write must be other files than the ones read"},
      {{"--record", "r", "--write-screens", "r"},
       "the recording and the screen list must be two files"},
      {{"--continue", "--replay", "r"},
       "--continue goes without --replay: a recording starts where its run started"},
      {{"--continue=yes"}, "option '--continue' takes no value"},
      {{"--from", "l#save=TQ"}, "--from goes with --continue"},
      {{"--continue", "--from="}, "option '--from' needs a link or a file"},
      {{"--continue", "--from"}, "option '--from' needs a link or a file"},
      {{"--page-address", "https://a.example/"}, "--page-address goes with --save-link"},
      {{"--save-link", "--page-address="}, "option '--page-address' needs an address"},
      {{"--save-link", "--continue"},
       "--save-link prints the link and plays nothing: it goes with --data and --page-address "
       "only"},
      {{"--save-link", "--window"},
       "--save-link prints the link and plays nothing: it goes with --data and --page-address "
       "only"},
      {{"--save-link", "--record", "r"},
       "--save-link prints the link and plays nothing: it goes with --data and --page-address "
       "only"},
      // What the player typed is quoted as a terminal may show it: no byte of it acts there.
      {{"--bogus\x1b]0;x\a"}, "unknown option '--bogus\\x1b]0;x\\x07'"},
      {{"save\x1b[2J"}, "unexpected argument 'save\\x1b[2J'"},
      {{"--pictures=\x1b[2J"}, "--pictures takes auto, kitty, sixel or blocks, not '\\x1b[2J'"},
      {{"--window", "--scale",
        "\x9b"
        "2J"},
       "--scale takes fill or whole, not '\\x9b2J'"},
      {{"--window", "--renderer=gpu\r"}, "--renderer takes auto, gpu or software, not 'gpu\\x0d'"},
      {{"--replay", "r", "--speed", "1\x1b"},
       "--speed takes a number of times faster, from 0.01 to 1000000, or 0 (as fast as the machine "
       "can), not '1\\x1b'"},
  };
  // The rows have no names, so a failure prints the arguments to show which one it was.
  for (const auto& c : cases)
    EXPECT_EQ(readCommandLine(c.args).refusal, c.refusal) << testing::PrintToString(c.args);
}

}  // namespace
