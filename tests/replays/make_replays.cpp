// Makes the recordings of tests/replays and their screen lists: the test player plays each of
// its whole games on the game as it is now. Run through scripts/make_replays.sh when the game's
// behaviour changes on purpose.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/session/session.h"
#include "shell/shell.h"
#include "support/game_dir.h"
#include "support/played_games.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_replays FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  for (const PlayedGame& game : playedGames()) {
    GameDir dir;
    dir.copyGameFiles();
    SessionOptions options;
    options.record = (out / (game.name + ".bzr")).string();
    options.writeScreens = (out / (game.name + ".screens")).string();
    options.program = "bztrd " BZTRD_VERSION;
    PlayerHost player(game.plan);
    options.milliseconds = [&player] { return player.elapsedMs(); };
    Session session;
    std::string error;
    if (!session.open(options, error)) {
      std::fprintf(stderr, "make_replays: %s\n", error.c_str());
      return 1;
    }
    const RunEnd end = session.finish(runProgram(player, {.session = &session}));
    if (!end.report.empty())
      std::fprintf(stderr, "%s: %s\n", game.name.c_str(), end.report.c_str());
    std::printf("%s: %zu keys, exit status %d\n", game.name.c_str(), player.keysGiven(),
                end.status);
  }
  return 0;
}
