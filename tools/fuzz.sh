#!/usr/bin/env bash
# Fuzzes one target of fuzz/ for a given time, with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (clang).
#   tools/fuzz.sh TARGET SECONDS        e.g. tools/fuzz.sh pattern 600
# Targets: text_ops pattern pattern_shape profile_file url_parts text_conversion
#          definitions_file
# The seeds in fuzz/corpus/TARGET are read, never written; the inputs found go
# to build-fuzz/corpus/TARGET. A failing input is saved as build-fuzz/crash-*:
# once it is mended, add it to fuzz/corpus/TARGET so every test run replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: tools/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: tools/fuzz.sh TARGET SECONDS}
[ -d "fuzz/corpus/$target" ] || { echo "no fuzz target '$target'" >&2; exit 1; }

bash tools/deps.sh
source tools/env.sh
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTUMBRIX_FUZZ=ON -DTUMBRIX_BUILD_TESTS=OFF -DTUMBRIX_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs" --target "${target}_fuzz"
mkdir -p "build-fuzz/corpus/$target"
cd build-fuzz
exec "./fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  "corpus/$target" "../fuzz/corpus/$target"
