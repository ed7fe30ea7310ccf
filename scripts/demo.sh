#!/usr/bin/env bash
# Builds, makes a board in ./board when there is none, and runs the file menu at this console.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
[ -f board/board.ini ] || build/tools/quilmar-board init board
exec build/tools/quilmar --board board --local "$@"
