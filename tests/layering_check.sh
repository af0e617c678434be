#!/usr/bin/env bash
# The game never sees a host: its layers include no host header and no system header.
# Only the program entry (src/shell/main.cpp) wires a host to the emulated PC.
set -u
src="$1/src"
bad=$(grep -rnE '#include\s*(<[^>]*\.h>|<SDL|"platform/host/)' \
        "$src/console" "$src/shell" "$src/explore" "$src/encounter" "$src/picture" \
      | grep -v "^$src/shell/main.cpp:")
if [ -n "$bad" ]; then
  echo "Host or system headers in the game's layers:"
  echo "$bad"
  exit 1
fi
echo "layering: the game's layers include only standard C++ and project headers"
