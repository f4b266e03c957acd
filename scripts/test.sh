#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the formatting and the layers, builds everything and runs every test: the full
# build, the Debian package and lintian's verdict on it, the Qt-free part cross-built for arm64
# against the full build, then everything again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the page's WebAssembly build against
# nalvor-cli, and last a short run of the file readers' fuzz targets.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${NALVOR_JOBS:-$(nproc)}"

# The configurations are the presets of CMakePresets.json.
cmake --preset release
scripts/static_checks.sh build
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

# The Debian package: the two programs built again by debhelper, without tests or benchmarks.
scripts/package.sh build-deb
tests/install/package_test.sh build-deb/nalvor_*.deb

# The Qt-free layers cross-built for 64-bit ARM, run under qemu-user, write the same bytes.
scripts/arm64.sh build/src/cli/nalvor-cli

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

if command -v emcmake >/dev/null && command -v node >/dev/null; then
    scripts/web.sh
    tests/web/site_terms_test.sh build-web/web
    node tests/web/node_matches_cli.mjs build/src/cli/nalvor-cli
    node tests/web/workers_match.mjs build-web/web
    node tests/web/page_matches_cli.mjs build/src/cli/nalvor-cli build-web/web
    node tests/web/page_flows.mjs build/src/cli/nalvor-cli build-web/web
    node tests/web/page_history.mjs build/src/cli/nalvor-cli build-web/web
    node tests/web/page_counters.mjs build/src/cli/nalvor-cli build-web/web
else
    echo "Pruebas de la página SALTADAS: faltan emscripten o node (scripts/deps.sh los instala)"
fi

# The file readers' fuzz targets with clang and libFuzzer, 15 seconds each over its seeds and
# regressions: a crash or a broken promise fails the run and leaves its input in
# build-fuzz/crashes.
NALVOR_JOBS="$jobs" scripts/fuzz.sh 15
