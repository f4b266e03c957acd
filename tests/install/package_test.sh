#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that scripts/package.sh built: what lintian says of it, what it
# holds and what it asks for. Run with the .deb; the sources it was built from are these.
set -uo pipefail
package=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/check.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

dpkg-deb -c "$package" | awk '{ print $NF }' >"$scratch/contents"
dpkg-deb -f "$package" Package Version Depends Description >"$scratch/fields"
dpkg-deb -x "$package" "$scratch/root"
doc=$scratch/root/usr/share/doc/nalvor

# AppStream's validator, which lintian runs, fetches no address of the metainfo: the verdict
# does not depend on the network.
check "lintian --pedantic finds no error and no warning" \
    bash -c "AS_VALIDATE_NONET=1 lintian --pedantic --fail-on error,warning '$package' >&2"

for path in ./usr/bin/nalvor ./usr/bin/nalvor-cli ./usr/share/nalvor/dat/colores.in \
    ./usr/share/nalvor/dat/README.md ./usr/share/applications/org.nalvor.Nalvor.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.nalvor.Nalvor.svg \
    ./usr/share/metainfo/org.nalvor.Nalvor.metainfo.xml \
    ./usr/share/mime/packages/org.nalvor.Nalvor.xml \
    ./usr/share/bash-completion/completions/nalvor-cli \
    ./usr/share/man/man1/nalvor.1.gz ./usr/share/man/man1/nalvor-cli.1.gz \
    ./usr/share/doc/nalvor/copyright ./usr/share/doc/nalvor/changelog.gz \
    ./usr/share/doc/nalvor/README.md ./usr/share/doc/nalvor/guia.md; do
    check "the package holds $path" has_line "$path" <"$scratch/contents"
done
check "nothing outside /usr" bash -c "! grep -v '^\./usr/\|^\./$' '$scratch/contents'"
check "the copyright file is the one of the sources" cmp "$doc/copyright" "$source_dir/debian/copyright"
check "the user's guide is plain text, as the program opens it" \
    cmp "$doc/guia.md" "$source_dir/docs/guia.md"
check "the changelog is the one of the sources" \
    bash -c "zcat '$doc/changelog.gz' | cmp - '$source_dir/debian/changelog'"
check "the package is named nalvor" has_line "Package: nalvor" <"$scratch/fields"
check "the Qt libraries it links come as dependencies" has_text "libqt6widgets6" <"$scratch/fields"
# The plugin is in libqt6svg6 on Debian 12 and in qt6-svg-plugins on Debian 13.
svg_plugin=$(dpkg -S '*/qt6/plugins/imageformats/libqsvg.so' 2>/dev/null | sed -n '1s/:.*//p')
check "the SVG plugin for its icon comes too (${svg_plugin:-no package holds it here})" \
    bash -c "[ -n '$svg_plugin' ] && grep -q '\\b$svg_plugin\\b' '$scratch/fields'"
check "the tones come through PulseAudio, not Qt Multimedia" \
    bash -c "grep -q libpulse0 '$scratch/fields' && ! grep -qi multimedia '$scratch/fields'"
check "the font that the displays and dialogs measure with comes too" \
    has_text "fonts-liberation" <"$scratch/fields"
check "a proportional face for the menus comes too" has_text "fonts-dejavu-core" <"$scratch/fields"
check "the synopsis is in English" \
    has_line "Description: simulator of self-organising maps for teaching" <"$scratch/fields"
check "the programs were built with Debian's hardening flags" \
    bash -c "for program in nalvor nalvor-cli; do
        readelf -d '$scratch/root/usr/bin/'\$program | grep -q 'FLAGS.*BIND_NOW' || exit 1
        readelf -s --wide '$scratch/root/usr/bin/'\$program | grep -q '__[a-z]*_chk' || exit 1
    done"

# The same commit gives the same package: every file carries the date of the last commit, and
# the manual pages name that day.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    epoch=$(git -C "$source_dir" log -1 --format=%ct)
    check "every file of the package carries the last commit's time" \
        bash -c "! dpkg-deb --fsys-tarfile '$package' | tar -t --full-time -v | awk '{ print \$4 \" \" \$5 }' \
            | grep -vx '$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')'"
    for page in nalvor nalvor-cli; do
        check "$page(1) is dated on the last commit's day" \
            bash -c "zcat '$scratch/root/usr/share/man/man1/$page.1.gz' \
                | grep -q '^\.TH .* \"$(TZ=UTC date -d "@$epoch" +%Y-%m-%d)\"'"
    done
fi

finish
