#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Spanish of the user's guide, the samples' README, the manual pages and nalvor-cli's help,
# spelt as the Spanish dictionary spells it (hunspell-es). The words it does not know and that
# are right here (the system's own texts as it writes them, names, orders, quoted messages of
# the browser) are in docs/palabras.txt, one a line.
# spelling_test.sh NALVOR-CLI SOURCE-FOLDER
set -euo pipefail
cli="$1"
source_dir="$2"
if ! command -v hunspell >/dev/null || [ ! -f /usr/share/hunspell/es_ES.dic ]; then
    echo "Faltan hunspell y su diccionario español (scripts/deps.sh los instala)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed '/^#/d' "$source_dir/docs/palabras.txt" > "$work/palabras"

# Prose only: no fenced blocks, inline code, links' targets or addresses, no roff requests or
# escapes, no option names.
markdown_prose() {
    for file in "$@"; do
        perl -0777 -pe 's/^```.*?^```//gms; s/`[^`]*`//gs; s/\]\([^)]*\)/]/g; s/<?https?:\S+//g' "$file"
    done
}
{
    markdown_prose "$source_dir/docs/guia.md" "$source_dir/dat/README.md"
    sed -e '/^\./d' -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\(..//g' "$source_dir"/packaging/man/*.1.in
    "$cli" --help
    for order in $("$cli" --help | awk '/^  nalvor-cli [a-z]/ { print $2 }'); do
        "$cli" help "$order"
    done | sed -e 's/--[a-z-]*//g' -e 's/\b[A-Z_.]\{2,\}\b//g'
} > "$work/texto"

# A letter alone is a variable, a type or a unit.
unknown=$(hunspell -d es_ES -p "$work/palabras" -l < "$work/texto" | grep -v '^.$' | sort -u || true)
if [ -n "$unknown" ]; then
    echo "Palabras que el diccionario no conoce (corríjalas o, si están bien, añádalas a docs/palabras.txt):" >&2
    echo "$unknown" >&2
    exit 1
fi
echo "La ortografía de la guía, las páginas de manual y la ayuda es la del diccionario"
