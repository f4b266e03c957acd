#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The checks that need no test run: formatting, the direction of the includes between the
# layers, and clang-tidy over the Qt-free layers. Takes the build folder whose
# compile_commands.json clang-tidy reads.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${NALVOR_JOBS:-$(nproc)}"

# The sources are formatted as clang-format 14 formats them; other versions place some lines
# differently, so that only version 14 judges the formatting.
format_version=14
installed_format=$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
if [ "$installed_format" = "$format_version" ]; then
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
else
    echo "Format check skipped: the installed clang-format is version ${installed_format:-unknown}" \
        "and the project's formatting is that of clang-format $format_version." >&2
fi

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

# Each layer includes only itself and the layers below it. Every folder of src/ is a layer of
# this table (a folder inside one, as src/files/import or src/files/image, is part of its layer
# and Qt-free with it), and the tests of a layer (tests/LAYER), the benchmarks and the fuzzers
# include only what their layer may.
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
qt_free="core files engine display commands"
failed=0
fail()
{
    echo "$1" >&2
    failed=1
}

# The quoted includes under a folder that name no allowed layer; with "local", those that name
# no folder at all (a header beside the file, or a test helper) pass too.
check_includes()
{
    local folder=$1 layers=$2 depth=$3 names='^#include "'
    [ "${4:-}" = local ] && names='^#include "[^"/]*/'
    local pattern="#include \"(${layers// /|})/"
    while IFS= read -r line; do
        fail "$folder includes a layer above it or beside it: $line"
    done < <(find "$folder" -maxdepth "$depth" \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 -r grep -Hn "$names" | grep -Ev ":[0-9]+:$pattern" || true)
}

for folder in src/*/; do
    layer=$(basename "$folder")
    if [ -z "${allowed[$layer]:-}" ]; then
        fail "src/$layer is a folder that the layer table of scripts/static_checks.sh does not know"
        continue
    fi
    check_includes "src/$layer" "${allowed[$layer]}" 99
done
for folder in tests/*/; do
    layer=$(basename "$folder")
    if [ -z "$(find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
        continue
    fi
    if [ -z "${allowed[$layer]:-}" ]; then
        fail "tests/$layer holds code but is named for no layer of scripts/static_checks.sh"
        continue
    fi
    check_includes "tests/$layer" "${allowed[$layer]}" 99 local
done
check_includes tests core 1 local
# The sweep (src/cli/sweep) stands on the orders' options and command line; of the rest of the
# cli only cli.cpp, which registers its subcommands, includes it.
while IFS= read -r line; do
    fail "src/cli includes the sweep beyond registering its subcommands: $line"
done < <(grep -rn --exclude-dir=sweep --exclude=cli.cpp '^#include "cli/sweep/' src/cli || true)
check_includes bench "core files engine display commands render dialogs app cli" 99 local
check_includes fuzz "core files cli" 99 local
# The Qt-free layers, their tests and the fuzzers include no Qt header.
for folder in $(printf 'src/%s tests/%s ' $qt_free $qt_free) fuzz; do
    while IFS= read -r line; do
        fail "$folder is Qt-free but includes Qt: $line"
    done < <(grep -rn '^#include <Q' "$folder" || true)
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi

git ls-files 'src/core/*.cpp' 'src/files/*.cpp' 'src/engine/*.cpp' 'src/display/*.cpp' \
    'src/commands/*.cpp' | xargs -P "$jobs" -n 4 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
    2> >(grep -v 'warnings generated' >&2)
