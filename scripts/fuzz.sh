#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the file readers' fuzz targets with clang in build-fuzz and runs each for the given
# number of seconds (default 60), starting from its seed corpus and its regressions. Crashes
# land in build-fuzz/crashes, named by the reader; copy each one into fuzz/regressions/<reader>/
# so that the test suite replays it. Fails when any target crashed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${NALVOR_JOBS:-4}"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"

# Each folder of fuzz/corpus and fuzz/regressions, and its target.
declare -A fuzzers=(
    [patterns]=pattern_fuzzer
    [weights]=weight_fuzzer
    [labels]=label_fuzzer
    [curves]=curve_fuzzer
    [tables]=table_fuzzer
    [import_records]=import_record_fuzzer
    [sweep_tables]=sweep_table_fuzzer
)
mkdir -p build-fuzz/crashes
crashed=()
for kind in patterns weights labels curves tables import_records sweep_tables; do
    # The fuzzer adds what it finds to a working corpus, not to the seeds kept in the repository.
    work="build-fuzz/corpus/$kind"
    mkdir -p "$work" "fuzz/regressions/$kind"
    # Inputs twice the longest line a line reader takes, so that it meets that limit too.
    if ! "build-fuzz/fuzz/${fuzzers[$kind]}" -max_total_time="$seconds" -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/crashes/$kind-" \
        "$work" "fuzz/corpus/$kind" "fuzz/regressions/$kind"; then
        crashed+=("$kind")
    fi
done
if [ "${#crashed[@]}" -ne 0 ]; then
    echo "Los fuzzers de ${crashed[*]} fallaron; las entradas están en build-fuzz/crashes" >&2
    exit 1
fi
