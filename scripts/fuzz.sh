#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the readers' fuzz targets with clang in build-fuzz and runs each for the given number
# of seconds (default 60), starting from the seed corpus. Crashes land in build-fuzz/crashes;
# copy each one into fuzz/regressions/<patterns|weights>/ so that the test suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${NALVOR_JOBS:-4}"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

mkdir -p build-fuzz/crashes fuzz/regressions/patterns fuzz/regressions/weights
for kind in patterns weights; do
    fuzzer="build-fuzz/fuzz/${kind%s}_fuzzer"
    # The fuzzer adds what it finds to a working corpus, not to the seeds kept in the repository.
    work="build-fuzz/corpus/$kind"
    mkdir -p "$work"
    "$fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$kind-" \
        "$work" "fuzz/corpus/$kind" "fuzz/regressions/$kind"
done
