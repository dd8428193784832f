#!/usr/bin/env bash
# The promotion tiles end to end: the game pointed at the test server shows
# the server's pictures in the menu's tiles and in the cp panels of the
# working stage and the wardrobe, and opens a tile's link through a stand-in
# browser; a last run with the server gone shows the pictures kept offline.
# A script whose first line is "#! OPTIONS" runs with those game options.
# usage: run_promo_play.sh GAME SERVER OUTDIR SCRIPTDIR
set -u
game=$1; server=$2; out=$3; scripts=$4
rm -rf "$out"; mkdir -p "$out/prefs" "$out/bin"
cd "$out" || exit 1
# The stand-in browser: writes down each address it is handed.
printf '#!/bin/sh\nprintf "%%s\\n" "$1" >> "%s/opened"\n' "$out" > "$out/bin/xdg-open"
chmod +x "$out/bin/xdg-open"
export PATH="$out/bin:$PATH"

"$server" "$out/port" & pid=$!
trap 'kill $pid 2>/dev/null' EXIT
for _ in $(seq 1 500); do [[ -s $out/port ]] && break; sleep 0.01; done
[[ -s $out/port ]] || { echo "FAILED: the test server did not start"; exit 1; }
origin="http://127.0.0.1:$(cat "$out/port")"

run() {  # SCRIPT LOG
  echo "== $(basename "$1")"
  opts=()
  first=$(head -n 1 "$1")
  if [[ $first == '#!'* ]]; then read -r -a opts <<< "${first#'#!'}"; fi
  "$game" --headless --script "$1" --prefs "$out/prefs" --cache "$out/cache" --promo-server "$origin" \
    --seed 1 --log "$2" "${opts[@]}" || { echo "FAILED: $1 (log: $2)"; exit 1; }
}

opened() {  # SCRIPT EXPECTED: what the stand-in browser was handed during the run
  for _ in $(seq 1 300); do [[ -s $out/opened ]] && break; sleep 0.01; done
  [[ $(cat "$out/opened" 2>/dev/null) == "$2" ]] || {
    echo "FAILED: $1: the tile's tap opened \"$(cat "$out/opened" 2>/dev/null)\", expected $2"; exit 1; }
  rm -f "$out/opened"
}

run "$scripts/menu_tiles.1.play" "$out/log1.txt"
opened menu_tiles.1.play https://apps.example/game1
run "$scripts/cp_tiles_working.play" "$out/log_working.txt"
opened cp_tiles_working.play https://apps.example/game2
run "$scripts/cp_tiles_wardrobe.play" "$out/log_wardrobe.txt"
opened cp_tiles_wardrobe.play https://apps.example/game0

kill $pid; wait $pid 2>/dev/null; trap - EXIT
run "$scripts/menu_tiles.2.play" "$out/log2.txt"
grep -q "HTTP: GET $origin/cp/0/picture.png failed" "$out/log2.txt" || {
  echo "FAILED: the second run should have found no server"; exit 1; }
echo "passed"
