#!/usr/bin/env bash
# What a caller costs who waits at a prompt and types nothing, on a real line (a pipe held
# open): processor time (user plus system ticks from /proc/PID/stat) and wake-ups per second
# (voluntary context switches from /proc/PID/status), over SECONDS (default 10) after the
# prompt is up. Prompts: the file menu's browser, the new-files date field, the keyword line
# input, and "Press Enter!" of a board without QUILMAR.INI.
set -euo pipefail
quilmar=${1:-build/tools/quilmar}
seconds=${2:-10}
board-tool() { "$(dirname "$quilmar")/quilmar-board" "$@"; }
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
board-tool init "$work/B" >/dev/null
board-tool init "$work/N" >/dev/null  # no QUILMAR.INI
rm "$work/N/c/quilmar/QUILMAR.INI"

names=("file menu" "date field" "keyword line" "Press Enter!")
runs=("--board $work/B" "--board $work/B --module __QMAR_N" "--board $work/B --module __QMAR_S" "--board $work/N")
for i in "${!runs[@]}"; do
  mkfifo "$work/line$i"
  # shellcheck disable=SC2086
  "$quilmar" ${runs[$i]} --node $((i + 1)) <"$work/line$i" >/dev/null &
  pids+=($!)
  eval "exec $((i + 3))>\"$work/line$i\""  # the caller is connected and types nothing
done

# ticks and voluntary context switches of a process so far
counters() {
  local stat
  read -r -a stat <"/proc/$1/stat"
  echo "$(( stat[13] + stat[14] )) $(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status")"
}
sleep 1  # each is at its prompt
declare -a before
for i in "${!pids[@]}"; do before[i]=$(counters "${pids[$i]}"); done
sleep "$seconds"
hz=$(getconf CLK_TCK)
for i in "${!pids[@]}"; do
  read -r t0 w0 <<<"${before[$i]}"
  read -r t1 w1 <<<"$(counters "${pids[$i]}")"
  awk -v name="${names[$i]}" -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v hz="$hz" -v s="$seconds" 'BEGIN {
    printf "idle %d s at the %-13s %.3f s of processor time (%.2f%% of a core), %.1f wake-ups/s\n",
           s, name ":", t / hz, 100 * t / hz / s, w / s }'
done
for i in "${!pids[@]}"; do eval "exec $((i + 3))>&-"; done  # the callers hang up
for pid in "${pids[@]}"; do wait "$pid" || true; done
pids=()
