#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) into
# ./build-fuzz and runs each for SECONDS (default 60) over its seeds in tests/fuzz/corpus/;
# what a run finds new stays in build-fuzz/corpus/, the seeds in the tree are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUILMAR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer -fno-sanitize-recover=undefined -Wno-unknown-warning-option" >/dev/null
targets=(fuzz_board_files fuzz_modules fuzz_parsers)
cmake --build build-fuzz --target "${targets[@]}"
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "== $target: ${seconds} s"
  (cd build-fuzz && "tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "corpus/$target" "../tests/fuzz/corpus/$target")
done
