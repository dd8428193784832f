#!/usr/bin/env bash
# Plays one or more scripts in order as separate runs of the game that share
# one preferences folder (a first run, then a second run, ...).
# usage: run_play.sh GAME OUTDIR SCRIPT...
# A script whose first line is "#! OPTIONS" runs with those game options
# (for example "#! --scene Sandbox --size 2048x1536").
set -u
game=$1; out=$2; shift 2
rm -rf "$out"; mkdir -p "$out/prefs"
cd "$out" || exit 1
for script in "$@"; do
  echo "== $(basename "$script")"
  opts=()
  first=$(head -n 1 "$script")
  if [[ $first == '#!'* ]]; then read -r -a opts <<< "${first#'#!'}"; fi
  "$game" --headless --script "$script" --prefs "$out/prefs" --cache "$out/cache" --seed 1 --log "$out/log.txt" "${opts[@]}" || {
    echo "FAILED: $script (log: $out/log.txt)"; exit 1; }
done
