#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles the Qt-free layers for 64-bit ARM into build-arm64/: the core, file and engine
# tests and a nalvor-cli without the orders that draw. Runs them under qemu-user and checks that
# train and continue write, on every sample, the same bytes as the x86-64 nalvor-cli given (by
# default build/src/cli/nalvor-cli). Needs crossbuild-essential-arm64, qemu-user, libsimde-dev
# and googletest (scripts/deps.sh installs them).
#
# scripts/arm64.sh --package [NALVOR-CLI] builds instead the whole program's Debian package natively
# in a Debian tree for arm64 run under qemu-user-static through binfmt_misc (scripts/arm64_package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --package ]; then
    shift
    exec scripts/arm64_package.sh "$@"
fi
native=$(realpath "${1:-build/src/cli/nalvor-cli}")
jobs="${NALVOR_JOBS:-$(nproc)}"
build=build-arm64
emulator=(qemu-aarch64 -L /usr/aarch64-linux-gnu)

if [ ! -x "$native" ]; then
    echo "arm64: no hay nalvor-cli de x86-64 con que comparar en $native" >&2
    exit 1
fi

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# The release build's optimisation and warnings as errors, without its debug information.
cmake -S . -B "$build" -G Ninja --toolchain "$PWD/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DNALVOR_WERROR=ON -DNALVOR_BUILD_GUI=OFF -DNALVOR_CLI_DRAWS=OFF \
    -DNALVOR_BUILD_TESTS=ON -DNALVOR_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
tests=(core_test files_test engine_test)
cmake --build "$build" -j "$jobs" --target "${tests[@]}" nalvor-cli

cli=$build/src/cli/nalvor-cli
if ! file -L "$cli" | grep -q 'ARM aarch64'; then
    echo "arm64: $cli no es un programa para arm64" >&2
    exit 1
fi

for test in "${tests[@]}"; do
    echo "arm64: $test"
    "${emulator[@]}" "$build/tests/${test%_test}/$test" --gtest_brief=1
done

# Each sample trained on maps whose lines fill the vectors and maps whose lines leave lanes
# over, then continued; every file written and every stream must be the same on both machines.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/x86-64" "$scratch/arm64"
# One order run by both programs, each in its own folder; prints the order when they differ.
both()
{
    local machine
    for machine in x86-64 arm64; do
        local program=("$native")
        if [ "$machine" = arm64 ]; then
            program=("${emulator[@]}" "$PWD/$cli")
        fi
        (cd "$scratch/$machine" && set +e && "${program[@]}" "$@" >out 2>err; echo "$?" >code)
    done
    if ! diff -r "$scratch/x86-64" "$scratch/arm64" >"$scratch/diff"; then
        echo "arm64: nalvor-cli $* difiere de x86-64:" >&2
        head -20 "$scratch/diff" >&2
        exit 1
    fi
}
compared=0
for sample in dat/*.in; do
    name=$(basename "$sample" .in)
    cp "$sample" "$scratch/x86-64/" && cp "$sample" "$scratch/arm64/"
    for map in 10x10 7x13 20x20; do
        both train "$name.in" --seed 4242 --map "$map" -o "$name-$map.w" --curve "$name-$map.csv"
        both continue "$name.in" "$name-$map.w" --seed 99 -o "$name-$map-mas.w" \
            --curve "$name-$map-mas.csv"
        compared=$((compared + 2))
    done
done
echo "arm64: $compared entrenamientos iguales byte a byte a los de x86-64"
