#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks that need no test run: formatting, the direction of the includes between the
# layers, and clang-tidy over the Qt-free layers. Takes the build folder whose
# compile_commands.json clang-tidy reads.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${NALVOR_JOBS:-$(nproc)}"

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# Every source file names its licence in its first lines.
unlicensed=$(git ls-files '*.cpp' '*.h' '*.mjs' '*.js' '*.css' '*.html' '*.cmake' '*.sh' '*.awk' \
    '*.bash' '*CMakeLists.txt' .ci/run | while IFS= read -r file; do
    head -n 2 "$file" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || echo "$file"
done)
if [ -n "$unlicensed" ]; then
    echo "Files without their SPDX-License-Identifier line:" >&2
    echo "$unlicensed" >&2
    exit 1
fi

# Each layer includes only itself and the layers below it.
declare -A allowed=(
    [core]="core"
    [files]="core files"
    [engine]="core files engine"
    [display]="core files engine display"
    [commands]="core files engine display commands"
    [render]="core files engine display render"
    [dialogs]="core files engine display commands dialogs"
    [app]="core files engine display commands render dialogs app"
    [cli]="core files engine display commands render cli"
    [web]="core files engine display commands cli web"
)
failed=0
for layer in "${!allowed[@]}"; do
    pattern="#include \"($(echo "${allowed[$layer]}" | tr ' ' '|'))/"
    while IFS= read -r line; do
        echo "src/$layer includes a layer above it or beside it: $line"
        failed=1
    done < <(grep -rn '^#include "' "src/$layer" | grep -Ev ":[0-9]+:$pattern" || true)
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi

git ls-files 'src/core/*.cpp' 'src/files/*.cpp' 'src/engine/*.cpp' 'src/display/*.cpp' \
    'src/commands/*.cpp' | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
    2> >(grep -v 'warnings generated' >&2)
