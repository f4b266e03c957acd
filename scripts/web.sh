#!/usr/bin/env bash
# Builds the page into build-web/web: the simulator compiled to WebAssembly by Debian's
# emscripten, the page's own files, the samples of dat/ and the font. Open
# build-web/web/index.html, or serve that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${NALVOR_JOBS:-$(nproc)}"
# Debian's emscripten runs its tools on the node in PATH, which finds Debian's JavaScript
# modules (acorn among them) only here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DNALVOR_BUILD_WEB=ON \
    -DNALVOR_BUILD_GUI=OFF -DNALVOR_BUILD_CLI=OFF -DNALVOR_BUILD_TESTS=OFF -DNALVOR_BUILD_BENCH=OFF
cmake --build build-web -j "$jobs"

# The page: its own files, the module, the samples and the font, in one folder.
site=build-web/web
mkdir -p "$site"
cp build-web/src/web/nalvor.js "$site/"
