#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that scripts/package.sh built: what lintian says of it and of its
# source package, what it holds and what it asks for, the files that record its build and the
# orig tarball. Run with the .deb, beside which scripts/package.sh left the others; the sources it
# was built from are these.
set -uo pipefail
package=$(realpath "$1")
folder=$(dirname "$package")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/check.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

dpkg-deb -c "$package" | awk '{ print $NF }' >"$scratch/contents"
dpkg-deb -f "$package" Package Version Architecture Depends Description >"$scratch/fields"
dpkg-deb -x "$package" "$scratch/root"
doc=$scratch/root/usr/share/doc/nalvor
version=$(dpkg-deb -f "$package" Version)
upstream=${version%-*}
changes=$folder/nalvor_${version}_$(dpkg-deb -f "$package" Architecture).changes
buildinfo=${changes%.changes}.buildinfo
dsc=$folder/nalvor_$version.dsc
orig=$folder/nalvor_$upstream.orig.tar.xz

# Silent: not even a pedantic tag, on the binary and on the source package. What lintian says
# of itself, on its standard error, is no tag (it warns root, for one). AppStream's validator,
# which lintian runs, fetches no address of the metainfo: the verdict does not depend on the
# network.
check "lintian --pedantic says nothing of the package and its sources" \
    bash -c "AS_VALIDATE_NONET=1 lintian --pedantic '$changes' >'$scratch/lintian'; status=\$?
        cat '$scratch/lintian' >&2; [ \$status -eq 0 ] && [ ! -s '$scratch/lintian' ]"
for file in "$changes" "$buildinfo" "$dsc" "$orig"; do
    check "$(basename "$file") is beside the package" test -s "$file"
done
# Each file that the .changes and the .buildinfo name is beside them with the checksum they give.
check "the .changes names the package, its sources and the .buildinfo, with their checksums" \
    bash -c "cd '$folder' && grep -q ' $(basename "$package")\$' '$changes' && grep -q ' $(basename "$orig")\$' '$changes' \
        && grep -q ' $(basename "$buildinfo")\$' '$changes' \
        && awk '/^Checksums-Sha256:/ { listing = 1; next } /^[^ ]/ { listing = 0 }
            listing { print \$1 \"  \" \$3 }' '$changes' | sha256sum --check --strict"
check "the .buildinfo names the package with its checksum" \
    bash -c "grep -qx ' $(sha256sum "$package" | cut -d' ' -f1) [0-9]* $(basename "$package")' '$buildinfo'"
check "the .buildinfo records the packages that built it" \
    bash -c "grep -q '^Installed-Build-Depends:' '$buildinfo' && grep -q '^ debhelper (= ' '$buildinfo'"
check "the source package's format is 3.0 (quilt), with the orig tarball" \
    bash -c "grep -qx 'Format: 3.0 (quilt)' '$dsc' && grep -q ' $(basename "$orig")\$' '$dsc'"
# The orig tarball made again, in another folder, at another time, under another umask.
mkdir "$scratch/again"
check "the orig tarball is made again byte for byte" \
    bash -c "(umask 077 && '$source_dir/scripts/package.sh' --orig '$scratch/again') \
        && cmp '$orig' '$scratch/again/$(basename "$orig")'"
if [ -z "$(git -C "$source_dir" status --porcelain 2>/dev/null || echo no checkout)" ]; then
    check "the orig tarball of a checkout as committed is git archive of the commit" \
        bash -c "xz -dc '$orig' | cmp - <(git -C '$source_dir' -c tar.umask=0022 archive --format=tar \
            --prefix=nalvor-$upstream/ HEAD)"
fi
check "the source package unpacks to the sources of the orig tarball and debian/" \
    bash -c "cd '$scratch' && dpkg-source --no-check -x '$dsc' unpacked >/dev/null && mkdir orig \
        && tar -xJf '$orig' -C orig && diff -r --exclude=.pc orig/nalvor-$upstream unpacked >&2"

for path in ./usr/bin/nalvor ./usr/bin/nalvor-cli ./usr/share/nalvor/dat/colores.in \
    ./usr/share/nalvor/dat/README.md ./usr/share/applications/org.nalvor.Nalvor.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.nalvor.Nalvor.svg \
    ./usr/share/metainfo/org.nalvor.Nalvor.metainfo.xml \
    ./usr/share/mime/packages/org.nalvor.Nalvor.xml \
    ./usr/share/bash-completion/completions/nalvor-cli \
    ./usr/share/man/man1/nalvor.1.gz ./usr/share/man/man1/nalvor-cli.1.gz \
    ./usr/share/doc/nalvor/copyright ./usr/share/doc/nalvor/changelog.Debian.gz \
    ./usr/share/doc/nalvor/guia.md; do
    check "the package holds $path" has_line "$path" <"$scratch/contents"
done
# The README tells of the checkout, and shows pictures that the package does not hold.
check "the package leaves the developer's README out" \
    bash -c "! grep '/README' '$scratch/contents' | grep -v '^./usr/share/nalvor/dat/README.md\$'"
check "nothing outside /usr" bash -c "! grep -v '^\./usr/\|^\./$' '$scratch/contents'"
check "the copyright file is the one of the sources" cmp "$doc/copyright" "$source_dir/debian/copyright"
check "the user's guide is plain text, as the program opens it" \
    cmp "$doc/guia.md" "$source_dir/docs/guia.md"
pictures=$(grep -o '](img/[^)]*)' "$source_dir/docs/guia.md" | sed 's/^](//; s/)$//' | sort -u | xargs)
check "the guide's pictures are beside it, as they are in the sources" \
    bash -c "[ -n '$pictures' ] && for picture in $pictures; do
        cmp '$doc/'\$picture '$source_dir/docs/'\$picture || exit 1; done"
check "the changelog is the one of the sources" \
    bash -c "zcat '$doc/changelog.Debian.gz' | cmp - '$source_dir/debian/changelog'"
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

# One address for the project, where CMake gives it to the programs' files.
homepage=$(sed -n 's/^ *HOMEPAGE_URL \([^ )]*\).*/\1/p' "$source_dir/CMakeLists.txt")
check "CMakeLists.txt gives the project's address" test -n "$homepage"
check "the package, its sources and the copyright file name the project's address" \
    bash -c "dpkg-deb -f '$package' Homepage | grep -qxF '$homepage' \
        && grep -qxF 'Homepage: $homepage' '$dsc' && grep -qxF 'Vcs-Browser: $homepage' '$dsc' \
        && grep -qxF 'Vcs-Git: $homepage.git' '$dsc' && grep -qxF 'Source: $homepage' '$doc/copyright'"
check "the upstream metadata names the project's repository and its issues" \
    bash -c "metadata='$source_dir/debian/upstream/metadata'
        grep -qxF 'Repository: $homepage.git' \$metadata && grep -qxF 'Repository-Browse: $homepage' \$metadata \
        && grep -qxF 'Bug-Database: $homepage/issues' \$metadata"

# A tracked file that holds lines of a sample taken from elsewhere (a file of dat/ that a paragraph
# of the copyright file names) is under that sample's terms, not under the project's: a paragraph
# names it too.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    named_in_copyright "$source_dir/debian/copyright" | grep -vx '\*' >"$scratch/named"
    for sample in $(grep '^dat/' "$scratch/named"); do
        grep -v '^#' "$source_dir/$sample" | grep '.\{8\}'
    done >"$scratch/borrowed"
    check "the samples taken from elsewhere have lines to look for" test -s "$scratch/borrowed"
    check "every file that holds two lines or more of a sample taken from elsewhere is named in the copyright file" \
        bash -c "cd '$source_dir' && git ls-files | grep -v '^dat/' | grep -vxFf '$scratch/named' \
            | while read -r file; do
                [ \"\$(grep -IcxFf '$scratch/borrowed' \"\$file\")\" -lt 2 ] || echo \"\$file\" >&2
            done 2>&1 | (! grep . >&2)"
fi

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
