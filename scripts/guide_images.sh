#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the pictures of the user's guide (docs/img/) with the program itself: the map of
# colores.in that the guide trains with seed 7, in each display that nalvor-cli renders.
# Run from anywhere after a build; the first argument names the build folder (build/). The
# commands run as the guide writes them, in a copy of the project's dat/, so that the titles
# name the files as the guide does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(cd "${1:-$root/build}" && pwd)/src/cli/nalvor-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/dat" "$work/dat"
mkdir -p "$root/docs/img"
cd "$work"

"$cli" train dat/colores.in --seed 7 -o colores.w >/dev/null
render()
{
    local name=$1
    shift
    "$cli" render "$@" dat/colores.in colores.w -o "$root/docs/img/$name.png"
}
render entrenamiento training
render recuerdo recall --pattern 1
render actividad activity
render analisis analysis
render matriz_u umatrix
render aciertos hits
