#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's folder carries the terms of what it holds: the program's licence, the copyright file
# of the sources with the samples' terms, the GNU GPL 2 that some samples are under, the samples'
# README, the user's guide with its pictures, and the copyright file of the package whose font
# fonts.css embeds.
# tests/web/site_terms_test.sh SITE-FOLDER
set -uo pipefail
site=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/../install/check.sh"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

check "the folder holds the program's licence" cmp "$site/LICENSE" "$source_dir/LICENSE"
check "the folder holds the sources' copyright file" cmp "$site/copyright" "$source_dir/debian/copyright"
check "the folder holds the samples' README" cmp "$site/README.samples.md" "$source_dir/dat/README.md"
check "the folder holds the text of the GNU GPL 2, as samples under it are" \
    bash -c "grep -q '^License: GPL-2' '$site/copyright' \
        && grep -q 'GNU GENERAL PUBLIC LICENSE' '$site/GPL-2' && grep -q 'Version 2, June 1991' '$site/GPL-2'"
# The font that fonts.css embeds, found among the system's files by its bytes.
sed -n 's/.*base64,\([^)]*\)).*/\1/p' "$site/fonts.css" | base64 -d >"$scratch/font"
font=$(find /usr/share/fonts -type f -size "$(stat -c %s "$scratch/font")c" -exec cmp -s "$scratch/font" {} \; -print -quit)
check "the font that the page embeds is a font of the system" test -n "$font"
font_package=$(dpkg -S "$font" 2>/dev/null | cut -d: -f1)
check "the folder holds the copyright file of the font's package" \
    cmp "$site/copyright.$font_package" "/usr/share/doc/$font_package/copyright"
check "the folder holds the user's guide that the page links to, with its pictures" \
    bash -c "cmp '$site/guia.md' '$source_dir/docs/guia.md' && diff -r '$site/img' '$source_dir/docs/img' \
        && grep -q 'href=\"guia.md\"' '$site/index.html'"
check "the folder holds no other file but the page's, the guide's and these terms" \
    bash -c "cd '$site' && [ \"\$(ls | grep -v '\.\(html\|css\|js\|mjs\)\$' | sort | xargs)\" = \
        \"$(printf '%s\n' GPL-2 LICENSE README.samples.md copyright "copyright.$font_package" guia.md img | sort | xargs)\" ]"
finish
