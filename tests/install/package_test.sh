#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build and checks what it holds and what it asks for.
set -uo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/check.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; echo "cpack failed"; exit 1; }
package=$(ls "$scratch"/nalvor_*.deb)
dpkg-deb -c "$package" | awk '{ print $NF }' >"$scratch/contents"
dpkg-deb -f "$package" Package Version Depends Description >"$scratch/fields"

for path in ./usr/bin/nalvor ./usr/bin/nalvor-cli ./usr/share/nalvor/dat/colores.in \
    ./usr/share/nalvor/dat/README.md ./usr/share/applications/org.nalvor.Nalvor.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.nalvor.Nalvor.svg \
    ./usr/share/metainfo/org.nalvor.Nalvor.metainfo.xml \
    ./usr/share/mime/packages/org.nalvor.Nalvor.xml \
    ./usr/share/bash-completion/completions/nalvor-cli \
    ./usr/share/man/man1/nalvor.1.gz ./usr/share/man/man1/nalvor-cli.1.gz; do
    check "the package holds $path" has_line "$path" <"$scratch/contents"
done
check "nothing outside /usr" bash -c "! grep -v '^\./usr/\|^\./$' '$scratch/contents'"
check "the package is named nalvor" has_line "Package: nalvor" <"$scratch/fields"
check "the Qt libraries it links come as dependencies" has_text "libqt6widgets6" <"$scratch/fields"
check "the SVG plugin for its icon comes too" has_text "libqt6svg6" <"$scratch/fields"
check "the font that the displays measure with comes too" \
    has_text "fonts-liberation" <"$scratch/fields"
check "the description is in Spanish" \
    has_text "Description: Simulador de mapas autoorganizados para la enseñanza" <"$scratch/fields"

finish
