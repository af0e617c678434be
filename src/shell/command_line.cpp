// SPDX-License-Identifier: MIT
// The options of bztrd: one row of the table below for each, with its help beside it, and the
// checks of how they combine. A new option is a row here, a line of the help and, when it
// combines with others, a line of optionsMisuse; a host's option sets a field of HostOptions.
#include "shell/command_line.h"

#include <cstdlib>

#include "platform/files/printable.h"

namespace {

// Turns the program's arguments into one CommandLine. readCommandLine hands each argument to
// readOption, which finds its row in kOptions and calls that row's take function to store the
// value; the first non-empty string returned becomes the refusal and stops the reading. How the
// options combine is judged only once all are read, so "--scale=fill --window" is as good as the
// other way round. The settings of a headless or checking run are filled in last, from the options
// as a whole.
constexpr const char* kUsage =
    "Usage: bztrd [--terminal | --window] [--data DIR] [--continue [--from LINK_OR_FILE]]\n"
    "             [--record FILE]\n"
    "       bztrd [--terminal | --window] [--data DIR] --replay FILE [--speed N] [--exit] "
    "[--record FILE]\n"
    "       bztrd [--data DIR] --replay FILE (--check SCREENS | --write-screens SCREENS)\n"
    "       bztrd [--data DIR] --save-link [--page-address URL]\n"
    "Brax Zapov Tardivent, an adventure game.\n"
    "\n"
    "  --terminal  play in this terminal (the default)\n"
    "  --window    play in a window, pixel for pixel as a VGA screen shows it;\n"
    "              Alt+Enter toggles full screen, F12 saves a screenshot\n"
    "  --scale=fill|whole\n"
    "              fill the window sharply (the default), or show the screen at whole\n"
    "              multiples only\n"
    "  --renderer=auto|gpu|software\n"
    "              draw the window through the graphics card, or in software with no\n"
    "              OpenGL at all; auto (the default): the card when there is one\n"
    "  --pictures=auto|kitty|sixel|blocks\n"
    "              how the terminal shows pictures: pixel for pixel in the kitty protocol or\n"
    "              in sixels, or in half blocks; auto (the default): asks the terminal\n"
    "  --keys=walk|pc\n"
    "              walk: the arrow keys walk on the map as the keypad's 8 4 6 2 do (the\n"
    "              default); pc: they give the PC's own codes, as on the original machine\n"
    "  --data DIR  take the game files from the folder DIR\n"
    "  --continue  after the start-up pictures, walk on from the saved game instead of\n"
    "              the main menu\n"
    "  --from LINK_OR_FILE\n"
    "              with --continue: walk on from the save in a link that --save-link or the\n"
    "              web page's \"Share save\" gave, or in a save file, instead of your own;\n"
    "              your own save file is where the game then saves\n"
    "  --save-link print a link that carries your saved game, for the web page of any\n"
    "              browser or for --from, and exit\n"
    "  --page-address URL\n"
    "              the page the link of --save-link opens (default " BZTRD_PAGE_ADDRESS
    ")\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Recording and replaying a run:\n"
    "  --record FILE   play as usual and write every key, and the clock reading the game's\n"
    "                  chances come from, to FILE as the game goes\n"
    "  --replay FILE   play FILE back exactly; keys pressed meanwhile are ignored, and when it\n"
    "                  ends the player takes over\n"
    "  --speed N       play back N times faster (default 1; 0.01 to 1000000); 0: as fast as\n"
    "                  the machine can\n"
    "  --exit          end the run where the recording ends\n"
    "  --check SCREENS compare the screen at each key of the replay, and the last one, with the\n"
    "                  list SCREENS; print the first difference and exit 1 when one differs.\n"
    "                  Without --terminal or --window it needs no display and runs at full speed\n"
    "  --write-screens SCREENS\n"
    "                  write the screens of the replay (or of a --record run) as such a list\n"
    "\n";

// Takes an option into the command line; returns why its value cannot be used, or nothing.
using Take = std::string (*)(CommandLine& line, const std::string& value);

// Rows may share a take function, as --help and -h do. For a row with a null value, take gets an
// empty string and ignores it.
struct Option {
  const char* name;
  // What the option's value is, as a refusal names it when it is missing ("a folder"); null
  // for an option without a value. The value is the next argument or the text after '='.
  const char* value;
  Take take;
};

// The number is parsed straight into the options and checked afterwards, so a refused value stays
// there; the refusal returned keeps it from counting.
std::string takeSpeed(CommandLine& line, const std::string& value) {
  char* end = nullptr;
  double& speed = line.options.session.speed;
  speed = std::strtod(value.c_str(), &end);
  // strtod leaves end at the first character it could not use: "2x" stops at the x and is refused.
  // Empty text would pass that test as 0, so it is tested by itself. The range is written as a
  // negated acceptance because NaN fails every comparison in it and is refused too.
  if (value.empty() || *end != '\0' || !(speed == 0 || (speed >= kMinSpeed && speed <= kMaxSpeed)))
    return "--speed takes a number of times faster, from 0.01 to 1000000, or 0 (as fast as the "
           "machine can), not '" +
           printable(value) + "'";
  return {};
}

// A file to read or write, for the options that name one.
template <std::string SessionOptions::*file>
std::string takeFile(CommandLine& line, const std::string& value) {
  // The template argument picks the field, so one body serves four rows:
  // takeFile<&SessionOptions::record> fills session.record. An empty name is taken as it is, and
  // optionsMisuse then reads it as an option not given.
  line.options.session.*file = value;
  return {};
}

std::string takeHelp(CommandLine& line, const std::string&) {
  line.help = true;
  return {};
}

std::string takeVersion(CommandLine& line, const std::string&) {
  line.version = true;
  return {};
}

// Of --terminal and --window the later one wins. hostChosen is kept beside window because window
// is false by default as well, and runsHeadless must tell an explicit --terminal from no choice.
std::string takeTerminal(CommandLine& line, const std::string&) {
  line.options.window = false;
  line.options.hostChosen = true;
  return {};
}

std::string takeWindow(CommandLine& line, const std::string&) {
  line.options.window = true;
  line.options.hostChosen = true;
  return {};
}

std::string takeData(CommandLine& line, const std::string& dir) {
  line.options.dataDir = dir;
  // readOption refuses only a value that is absent; "--data=" arrives here as an empty string,
  // which would otherwise stand for the usual search.
  return dir.empty() ? "option '--data' needs a folder" : "";
}

std::string takePictures(CommandLine& line, const std::string& value) {
  const auto form = pictureFormNamed(value);
  if (!form) return "--pictures takes auto, kitty, sixel or blocks, not '" + printable(value) + "'";
  line.options.host.pictures = *form;
  return {};
}

std::string takeKeys(CommandLine& line, const std::string& value) {
  if (value == "walk")
    line.options.cursorKeys = CursorKeys::walk;
  else if (value == "pc")
    line.options.cursorKeys = CursorKeys::pc;
  else
    return "--keys takes walk or pc, not '" + printable(value) + "'";
  return {};
}

std::string takeScale(CommandLine& line, const std::string& value) {
  const auto scaling = scalingNamed(value);
  if (!scaling) return "--scale takes fill or whole, not '" + printable(value) + "'";
  line.options.host.scaling = *scaling;
  // The scaling may equal the default, so its value cannot show that the option was given; this
  // flag lets readCommandLine refuse it without --window.
  line.windowingGiven = true;
  return {};
}

std::string takeRenderer(CommandLine& line, const std::string& value) {
  const auto path = drawingPathNamed(value);
  if (!path) return "--renderer takes auto, gpu or software, not '" + printable(value) + "'";
  line.options.host.drawingPath = *path;
  line.windowingGiven = true;
  return {};
}

std::string takeContinue(CommandLine& line, const std::string&) {
  line.options.continueGame = true;
  return {};
}

std::string takeFrom(CommandLine& line, const std::string& from) {
  line.options.continueFrom = from;
  // Whether --continue is there too is left to optionsMisuse, since it may still follow.
  return from.empty() ? "option '--from' needs a link or a file" : "";
}

std::string takeSaveLink(CommandLine& line, const std::string&) {
  line.options.printSaveLink = true;
  return {};
}

std::string takePageAddress(CommandLine& line, const std::string& address) {
  line.options.pageAddress = address;
  // pageAddress holds the default address before any option is read, so only this flag tells that
  // the user named one.
  line.pageAddressGiven = true;
  return address.empty() ? "option '--page-address' needs an address" : "";
}

std::string takeExit(CommandLine& line, const std::string&) {
  line.options.session.exitAtEnd = true;
  return {};
}

// Names are compared whole, so the order of the rows decides nothing. The second column completes
// the sentence "option '--data' needs a folder", and a null there means that the option takes no
// value.
const Option kOptions[] = {
    {"--help", nullptr, takeHelp},
    {"-h", nullptr, takeHelp},
    {"--version", nullptr, takeVersion},
    {"--terminal", nullptr, takeTerminal},
    {"--window", nullptr, takeWindow},
    {"--scale", "fill or whole", takeScale},
    {"--renderer", "auto, gpu or software", takeRenderer},
    {"--data", "a folder", takeData},
    {"--pictures", "a form", takePictures},
    {"--keys", "walk or pc", takeKeys},
    {"--continue", nullptr, takeContinue},
    {"--from", "a link or a file", takeFrom},
    {"--save-link", nullptr, takeSaveLink},
    {"--page-address", "an address", takePageAddress},
    {"--record", "a file", takeFile<&SessionOptions::record>},
    {"--replay", "a file", takeFile<&SessionOptions::replay>},
    {"--check", "a file", takeFile<&SessionOptions::check>},
    {"--write-screens", "a file", takeFile<&SessionOptions::writeScreens>},
    {"--speed", "a number", takeSpeed},
    {"--exit", nullptr, takeExit},
};

// What is wrong with this combination of options; empty when nothing is.
std::string optionsMisuse(const ProgramOptions& o) {
  const SessionOptions& s = o.session;
  // The test looks at values, so a speed of 1 passes here as the default.
  if (s.replay.empty() && (s.speed != 1 || s.exitAtEnd || !s.check.empty()))
    return "--speed, --exit and --check go with --replay";
  if (!s.check.empty() && !s.writeScreens.empty())
    return "choose one of --check and --write-screens";
  if (s.replay.empty() && s.record.empty() && !s.writeScreens.empty())
    return "--write-screens goes with --replay or --record";
  // An unset name is skipped, or an empty record would match an empty check in a plain run. With
  // "--replay a --record a" the recording would be written over the file being played, so equal
  // names are refused.
  for (const std::string* written : {&s.record, &s.writeScreens})
    if (!written->empty() && (*written == s.replay || *written == s.check))
      return "the files to write must be other files than the ones read";
  if (!s.record.empty() && s.record == s.writeScreens)
    return "the recording and the screen list must be two files";
  if (o.continueGame && !s.replay.empty())
    return "--continue goes without --replay: a recording starts where its run started";
  if (!o.continueFrom.empty() && !o.continueGame) return "--from goes with --continue";
  // --from, --speed, --exit and --check need no mention: the tests above have already refused them
  // without --continue or --replay, which are refused here.
  if (o.printSaveLink && (o.continueGame || o.hostChosen || !s.replay.empty() ||
                          !s.record.empty() || !s.writeScreens.empty()))
    return "--save-link prints the link and plays nothing: it goes with --data and --page-address "
           "only";
  return {};
}

// Reads the option at args[i] (and its value, which moves i on); the reason when it cannot.
std::string readOption(const std::vector<std::string>& args, std::size_t& i, CommandLine& line) {
  const std::string& arg = args[i];
  // Only the first '=' splits, so "--data=a=b" gives the value "a=b". Without one, equals is npos
  // and substr takes the whole argument as the name.
  const auto equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
  const std::string name = arg.substr(0, equals);
  for (const Option& option : kOptions) {
    if (name != option.name) continue;
    if (option.value == nullptr) {
      if (equals != std::string::npos) return "option '" + name + "' takes no value";
      return option.take(line, {});
    }
    if (equals != std::string::npos) return option.take(line, arg.substr(equals + 1));
    // The next argument is the value whatever it looks like: "--data --window" names a folder
    // "--window".
    if (i + 1 >= args.size()) return "option '" + name + "' needs " + option.value;
    // i is the index of readCommandLine's own loop; moving it on here keeps the value from being
    // read as an option.
    return option.take(line, args[++i]);
  }
  // The game itself takes no arguments; only the options above.
  const char* what = arg.starts_with("-") ? "unknown option" : "unexpected argument";
  return std::string(what) + " '" + printable(arg) + "'";
}

}  // namespace

const char* usageText() { return kUsage; }

// A chosen host wins: "--window --replay f --check s" plays in the window. A screen list made with
// --record alone is not headless, as there is no replay to supply the keys.
bool runsHeadless(const ProgramOptions& o) {
  return !o.hostChosen && !o.session.replay.empty() &&
         (!o.session.check.empty() || !o.session.writeScreens.empty());
}

CommandLine readCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  line.options.pageAddress = BZTRD_PAGE_ADDRESS;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Reading stops at the first answer, so "--help --bogus" shows the help while "--bogus --help"
    // is refused.
    line.refusal = readOption(args, i, line);
    // The help and the version are answered at once, whatever follows.
    if (!line.refusal.empty() || line.help || line.version) return line;
  }
  line.refusal = optionsMisuse(line.options);
  // This test and the next run only while refusal is empty, so the first reason found is the one
  // reported.
  if (line.refusal.empty() && line.windowingGiven && !line.options.window)
    line.refusal = "--scale and --renderer go with --window";
  if (line.refusal.empty() && line.pageAddressGiven && !line.options.printSaveLink)
    line.refusal = "--page-address goes with --save-link";
  SessionOptions& session = line.options.session;
  // Replaces any --speed given: a headless run goes as fast as it can.
  if (runsHeadless(line.options)) session.speed = 0;
  // A check ends with the recording even in a chosen host, where it keeps its speed;
  // --write-screens alone does so only when headless.
  if (!session.check.empty() || runsHeadless(line.options)) session.exitAtEnd = true;
  return line;
}
