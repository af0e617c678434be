#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Arrows point down only: every #include in src/ is checked against the layer of the file that
# holds it. Usage: layering_check.sh <source tree>
#   the game (console, picture, record, encounter, explore, shell): standard C++ headers and the
#     headers of its own and lower layers only; no host, system, SDL or browser header. The walk
#     (explore) starts the encounters; an encounter never includes the walk
#   the emulated PC (platform/): its own headers and system headers, never a game or host header;
#     its rooms, lowest first: pc (the PC itself), files, session, shared (what the hosts share).
#     A room includes its own and lower rooms' headers only
#   a host (platform/host/<name>/): the emulated PC's headers and its own, never a game header
#     nor another host's
#   the program entries (shell/main.cpp, shell/web_main.cpp, shell/host_start.*) wire hosts to the
#     game: any header
# A quoted include names its header from src/ ("layer/file.h"); a path that climbs out ("../")
# or a header not in the tree is reported too.
set -u
src="$1/src"

# The project headers each game layer may include, lowest first.
declare -A allowed=(
  [console]="console platform"
  [picture]="picture console platform"
  [record]="record console platform"
  [encounter]="encounter record picture console platform"
  [explore]="explore encounter record picture console platform"
  [shell]="shell explore encounter record picture console platform"
)
# The emulated PC's rooms, each with the rooms it may include.
declare -A rooms=(
  [pc]="pc"
  [files]="files pc"
  [session]="session files pc"
  [shared]="shared pc"
)
entries=" shell/main.cpp shell/web_main.cpp shell/host_start.h shell/host_start.cpp "

# Prints why the include of header (quoted when quoted=1) in file (relative to src) is wrong.
judge() {
  local file=$1 header=$2 quoted=$3
  local layer=${file%%/*} host=""
  if [[ $file == platform/host/* ]]; then
    host=${file#platform/host/}
    host=${host%%/*}
  fi
  if [ "$quoted" = 1 ]; then
    if [[ $header == *..* ]]; then
      echo "a path out of its folder"
      return
    fi
    if [[ $header != */* ]]; then
      [ -f "$src/$(dirname "$file")/$header" ] || echo "a header not in the tree"
      return
    fi
    [ -f "$src/$header" ] || { echo "a header not in the tree"; return; }
    [[ $entries == *" $file "* ]] && return
    local target=${header%%/*}
    if [ -n "$host" ]; then
      if [[ $header == platform/host/* ]]; then
        [[ $header == platform/host/$host/* ]] || echo "another host's header in a host"
      elif [ "$target" != platform ]; then
        echo "a game header in a host"
      fi
    elif [ "$layer" = platform ]; then
      if [[ $header == platform/host/* ]]; then
        echo "a host header in the emulated PC"
      elif [ "$target" != platform ]; then
        echo "a game header in the emulated PC"
      else
        local room=${file#platform/} wanted=${header#platform/}
        room=${room%%/*}
        wanted=${wanted%%/*}
        if [ -z "${rooms[$room]+set}" ]; then
          echo "a file of the emulated PC outside its rooms"
        elif [[ " ${rooms[$room]} " != *" $wanted "* ]]; then
          echo "a higher room ($wanted) in platform/$room"
        fi
      fi
    else
      if [[ $header == platform/host/* ]]; then
        echo "a host header in the game"
      elif [[ " ${allowed[$layer]} " != *" $target "* ]]; then
        echo "a higher layer ($target) in $layer"
      fi
    fi
    return
  fi
  # An angle-bracket include: a standard C++ header has no extension and no folder.
  [[ $entries == *" $file "* ]] && return
  if [[ $header == SDL* || $header == emscripten* || $header == X11/* || $header == png.h ]]; then
    [ -n "$host" ] || echo "a host library's header outside the hosts"
  elif [[ $header == *.h || $header == */* ]]; then
    [ -z "$host" ] && [ "$layer" != platform ] && echo "a system header in the game"
  fi
}

bad=0
while IFS= read -r line; do
  path=${line%%:*}
  rest=${line#*:}
  rest=${rest#*:}
  file=${path#"$src"/}
  if [[ $rest =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
    why=$(judge "$file" "${BASH_REMATCH[1]}" 1)
  elif [[ $rest =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
    why=$(judge "$file" "${BASH_REMATCH[1]}" 0)
  else
    why="an include the check cannot read"
  fi
  if [ -n "$why" ]; then
    echo "$line: $why"
    bad=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$src" --include='*.h' --include='*.cpp')

if [ "$bad" = 1 ]; then
  echo "layering: includes that point the wrong way (above)"
  exit 1
fi
echo "layering: every include points down"
