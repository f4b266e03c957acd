#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the user's guide as a reader would: every block of the guide fenced as ```sh runs, in
# order, from a folder laid out as the project's root (a copy of dat/) with the built nalvor-cli
# first in PATH, and must succeed; a block fenced as ```salida right after one gives what that
# block writes to the standard output, exactly (a line "Escribe:" may stand between the two).
# The guide's list of orders names every order of nalvor-cli --help.
# tests/cli/guide_commands_test.sh NALVOR-CLI
set -uo pipefail
cli=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
guide=$source_dir/docs/guia.md
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$source_dir/tests/install/check.sh"

# Block N of the guide in blocks/N.sh, and what it writes in blocks/N.salida when the guide says.
mkdir "$scratch/blocks"
awk -v out="$scratch/blocks" '
    /^```sh$/ { ++n; file = out "/" n ".sh"; printf "" > file; next }
    /^```salida$/ { if (last == n && n > 0) { file = out "/" n ".salida"; printf "" > file } else { file = out "/huérfana" }; next }
    /^```/ && file != "" { close(file); file = ""; last = n; next }
    /^```/ { file = "-"; next }
    file == "-" { next }
    file != "" { print > file; next }
    /[^[:space:]]/ && $0 != "Escribe:" { last = -1 }
' "$guide"
check "every output block of the guide follows a block of commands" test ! -e "$scratch/blocks/huérfana"
blocks=$(ls "$scratch/blocks" | grep -c '\.sh$')
check "the guide has blocks of commands to run" test "$blocks" -gt 0

mkdir "$scratch/proyecto"
cp -r "$source_dir/dat" "$scratch/proyecto/dat"
export PATH="$(dirname "$cli"):$PATH" LC_ALL=C.UTF-8
cd "$scratch/proyecto"
for n in $(seq 1 "$blocks"); do
    block=$scratch/blocks/$n.sh
    first=$(head -1 "$block")
    check "block $n of the guide runs ($first)" \
        bash -c "bash -euo pipefail '$block' >'$scratch/blocks/$n.out'"
    if [ -e "$scratch/blocks/$n.salida" ]; then
        check "block $n writes what the guide shows" \
            bash -c "diff '$scratch/blocks/$n.salida' '$scratch/blocks/$n.out' >&2"
    fi
done

# The orders as the program lists them, "  nalvor-cli ORDEN ...", each named in the guide.
orders=$("$cli" --help | sed -n 's/^  nalvor-cli \([a-z-]*\) .*/\1/p')
check "nalvor-cli --help lists its orders" test -n "$orders"
for order in $orders; do
    check "the guide's list of orders names $order" \
        bash -c "sed -n '/^Las órdenes: /,/^\$/p' '$guide' | grep -q '\`$order\`'"
done
finish
