#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the pictures of the user's guide (docs/img/) with the program itself: the maps that the
# guide trains with seed 7, colores.in and iris01.in, in each display that nalvor-cli renders,
# and the first page of the practice report, with its learning curve.
# Run from anywhere after a build; the first argument names the build folder (build/). The
# commands run as the guide writes them, in a copy of the project's dat/, so that the titles
# name the files as the guide does.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(cd "${1:-$root/build}" && pwd)/src/cli/nalvor-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/dat" "$work/dat"
img=$root/docs/img
mkdir -p "$img"
cd "$work"

"$cli" train dat/colores.in --seed 7 -o colores.w --curve curva.csv --report informe.pdf \
    >/dev/null
"$cli" train dat/iris01.in --seed 7 -o iris01.w >/dev/null
render()
{
    local name=$1 patterns=$2
    shift 2
    "$cli" render "$@" "dat/$patterns.in" "$patterns.w" -o "$img/$name.png"
}
render entrenamiento colores training
render recuerdo colores recall --pattern 1
render actividad colores activity
render analisis colores analysis
render aciertos colores hits
render iris_entrenamiento iris01 training
render iris_matriz_u iris01 umatrix
# The report's first page at a size that a window of the guide shows whole.
pdftoppm -png -r 60 -f 1 -l 1 -singlefile informe.pdf "$img/informe"
