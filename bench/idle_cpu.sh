#!/usr/bin/env bash
# Processor time of a caller who waits ten seconds at the "Press Enter!" prompt, on a real line
# (a pipe held open), read from /proc: user plus system ticks of the quilmar process.
set -euo pipefail
quilmar=${1:-build/tools/quilmar}
board-tool() { "$(dirname "$quilmar")/quilmar-board" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
board-tool init "$work/B" >/dev/null
rm "$work/B/c/quilmar/QUILMAR.INI"
mkfifo "$work/line"
"$quilmar" --board "$work/B" <"$work/line" >/dev/null &
pid=$!
exec 3>"$work/line"  # the caller is connected and types nothing
sleep 10
read -r -a stat <"/proc/$pid/stat"
ticks=$(( stat[13] + stat[14] ))
hz=$(getconf CLK_TCK)
printf '\r' >&3
exec 3>&-
wait "$pid"
awk -v t="$ticks" -v hz="$hz" 'BEGIN { printf "idle 10 s at Press Enter!: %.3f s of processor time (%.2f%% of a core)\n", t/hz, 100*t/hz/10 }'
