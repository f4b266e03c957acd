#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the page into build-web/web: the simulator compiled to WebAssembly by Debian's
# emscripten, the page's own files, the samples of dat/ and the font, with the terms of each.
# Open build-web/web/index.html, or serve that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${NALVOR_JOBS:-$(nproc)}"
# Debian's emscripten runs its tools on the node in PATH, which finds Debian's JavaScript
# modules (acorn among them) only here.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DNALVOR_BUILD_WEB=ON \
    -DNALVOR_WERROR=ON -DNALVOR_BUILD_GUI=OFF -DNALVOR_BUILD_CLI=OFF -DNALVOR_BUILD_TESTS=OFF \
    -DNALVOR_BUILD_BENCH=OFF
cmake --build build-web -j "$jobs"

# The page: its own files, the module, the samples with their names and the font, in one folder. A page opened
# from a folder may read no other file, so the samples and the font come inside scripts.
site=build-web/web
font=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
mkdir -p "$site"
cp web/index.html web/style.css web/*.js web/nalvor-node.mjs \
    build-web/src/web/nalvor.js "$site/"
node - "$site/samples.js" dat/*.in dat/*_labels.txt <<'SCRIPT'
const fs = require('fs');
const path = require('path');
const [output, ...files] = process.argv.slice(2);
const text = (list) => Object.fromEntries(list.map((file) => [path.basename(file), fs.readFileSync(file, 'utf8')]));
const samples = text(files.filter((file) => file.endsWith('.in')));
const labels = text(files.filter((file) => file.endsWith('_labels.txt')));
fs.writeFileSync(output, `window.NALVOR_SAMPLES = ${JSON.stringify(samples)};\n` +
    `window.NALVOR_SAMPLE_LABELS = ${JSON.stringify(labels)};\n`);
SCRIPT
printf '@font-face { font-family: NalvorSans; src: url(data:font/ttf;base64,%s) format("truetype"); }\n' \
    "$(base64 -w0 "$font")" > "$site/fonts.css"
# The terms of what the folder holds: the GNU GPL 3 of the program and the page, the copyright file
# that says who holds each part and under which licence, with the samples' sources; the GNU GPL 2
# of the samples under it; the samples' README; and the font package's own copyright file.
font_package=$(dpkg -S "$font" | cut -d: -f1)
cp LICENSE "$site/LICENSE"
cp debian/copyright "$site/copyright"
cp /usr/share/common-licenses/GPL-2 "$site/GPL-2"
cp dat/README.md "$site/README.samples.md"
# The user's guide that the program shows, with its pictures, for the page's link.
cp docs/guia.md "$site/guia.md"
rm -rf "$site/img"
cp -r docs/img "$site/img"
cp "/usr/share/doc/$font_package/copyright" "$site/copyright.$font_package"
