#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs it; any
# finding fails a test. The compiler is the first argument (g++ by default, or clang++); each
# builds into its own folder, ./build-asan-COMPILER.
set -euo pipefail
cd "$(dirname "$0")/.."
compiler="${1:-g++}"
bash scripts/deps.sh
CXX="$compiler" cmake -S . -B "build-asan-$compiler" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" >/dev/null
cmake --build "build-asan-$compiler"
export ASAN_OPTIONS=abort_on_error=0:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "build-asan-$compiler" --output-on-failure -j"$(nproc)"
