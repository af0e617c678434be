#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The size of a recording per hour of play: the game is played in tmux at a player's pace (a
# step every quarter second on the map, encounters answered as they come, a save now and then)
# for SECONDS seconds with --record, and the file's size is scaled to an hour.
# `bench/recording_size.sh BZTRD DATA_DIR [SECONDS]`
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"
seconds=${3:-60}

E2E_ARGS=(--record game.bzr)
e2e_begin
e2e_pass_start_up
e2e_new_game
start=$(date +%s%N)
n=0
while (( ($(date +%s%N) - start) / 1000000 < seconds * 1000 )); do
  screen=$(e2e_screen)
  case $screen in
    *"C O N C O U R S E"*)
      n=$((n + 1))
      if ((n % 40 == 0)); then e2e_type s; else e2e_type "${RANDOM:0:1}"; fi ;;
    *"(?)"*) e2e_line p ;;
    *"You found"* | *"Press a key to fight."*) e2e_keys Enter ;;
    *"5) Exit"*) e2e_line 1 ;;
    *"1) Single player"*) e2e_line 1 ;;
    *) e2e_keys Space ;;
  esac
  sleep 0.25
done
ms=$(( ($(date +%s%N) - start) / 1000000 ))
bytes=$(wc -c <"$E2E_DIR/game/game.bzr")
keys=$(($(wc -l <"$E2E_DIR/game/game.bzr") - 3))
last=$(tail -1 "$E2E_DIR/game/game.bzr" | cut -d' ' -f1)
echo "played $((ms / 1000)) s: $keys keys, $last polls, $bytes bytes"
echo "per hour: $((bytes * 3600000 / ms / 1024)) KiB, $((keys * 3600000 / ms)) keys, $((last * 3600000 / ms)) polls"
