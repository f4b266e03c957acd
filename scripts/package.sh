#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from debian/ (dpkg-buildpackage -us -uc -b) on a copy of the sources
# in a folder of its own, so that the checkout stays clean, and puts nalvor_<version>_<arch>.deb
# into the folder given (build-deb by default). Its files take their dates from the last commit,
# so that the same commit gives the same package byte for byte, wherever and whenever it is built.
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-build-deb}")
jobs="${NALVOR_JOBS:-$(nproc)}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sources=$scratch/nalvor
mkdir "$sources"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    # The files the repository tracks, as they are in the checkout, and the new ones not ignored.
    git ls-files -z --cached --others --exclude-standard \
        | while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done \
        | tar -c --null -T - | tar -x -C "$sources"
else
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
    tar -c --exclude='./build*' . | tar -x -C "$sources"
fi
export SOURCE_DATE_EPOCH
# A compiler launcher such as ccache may rewrite the sources' paths that the debugging
# information, and so the programs' build ids, record.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
# A checkout's files carry the times they were written out; the package's carry the commit's.
find "$sources" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

(cd "$sources" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -us -uc -b)
mkdir -p "$output"
rm -f "$output"/nalvor_*.deb
find "$scratch" -maxdepth 1 -name 'nalvor_*.deb' -exec cp {} "$output/" \;
ls "$output"/nalvor_*.deb
