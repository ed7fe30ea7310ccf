#!/usr/bin/env bash
# Builds what it needs, then runs the file menu on the demo board at this console
# (the board is made in ~/.cache/quilmar/demo on first use).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
exec build/tools/quilmar --demo "$@"
