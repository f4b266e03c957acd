#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and uses the installed files as a user and the
# desktop would, from a folder that is neither the build tree nor the sources.
set -uo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source "$(dirname "$0")/check.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "install failed"; exit 1; }
share=$prefix/share
cli=$prefix/bin/nalvor-cli
mkdir "$scratch/work"
cd "$scratch/work"

# The command-line tool on the installed samples.
check "installed nalvor-cli trains on an installed sample" \
    "$cli" train "$share/nalvor/dat/colores.in" --seed 7 --iterations 20 -o colores.w
check "installed nalvor-cli reads back the map it wrote" \
    "$cli" quality "$share/nalvor/dat/colores.in" colores.w
check "the samples' README is installed" test -s "$share/nalvor/dat/README.md"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    check "the samples installed are the files the repository tracks in dat/, and no other" \
        bash -c "diff <(git -C '$source_dir' ls-files dat | sed 's|^dat/||' | sort) \
            <(ls -A '$share/nalvor/dat' | sort)"
fi
# Each sample whose row in the samples' README names a source other than this project has a
# paragraph of its own in the copyright file.
export -f borrowed_samples named_in_copyright
check "the copyright file has a paragraph for each sample taken from elsewhere" \
    bash -c "borrowed=\$(borrowed_samples '$share/nalvor/dat/README.md')
        [ -n \"\$borrowed\" ] && ! comm -23 <(echo \"\$borrowed\" | sed 's|^|dat/|' | sort) \
            <(named_in_copyright '$share/doc/nalvor/copyright' | sort) | grep ."
check "the README is installed with the copyright file" test -s "$share/doc/nalvor/README.md"
check "the user's guide is installed as it is in the sources" \
    cmp "$share/doc/nalvor/guia.md" "$source_dir/docs/guia.md"
pictures=$(grep -o '](img/[^)]*)' "$source_dir/docs/guia.md" | sed 's/^](//; s/)$//' | sort -u | xargs)
check "every picture the guide shows is installed beside it, as it is in the sources" \
    bash -c "[ -n '$pictures' ] && for picture in $pictures; do
        cmp '$share/doc/nalvor/'\$picture '$source_dir/docs/'\$picture || exit 1; done"
check "both programs name their licence under their version" \
    bash -c "[ \"\$(DISPLAY= WAYLAND_DISPLAY= '$prefix/bin/nalvor' --version | tail -n +2)\" = \"\$('$cli' --version | tail -n +2)\" ] &&
        '$cli' --version | grep -q 'GNU GPL versión 3 o posterior'"
check "nalvor-cli draws without the widgets" \
    bash -c "readelf -d '$cli' | grep -q 'NEEDED.*libQt6Gui' && ! readelf -d '$cli' | grep -q 'NEEDED.*libQt6Widgets'"
check "installed nalvor answers --version without a display" \
    bash -c "DISPLAY= WAYLAND_DISPLAY= '$prefix/bin/nalvor' --version | grep -qx 'nalvor [0-9.]*'"
check "installed nalvor answers --help in Spanish without a display" \
    bash -c "DISPLAY= WAYLAND_DISPLAY= '$prefix/bin/nalvor' --help | head -1 | grep -qx 'Uso: nalvor \[opciones\] \[FICHERO\]'"
check "installed nalvor refuses an unknown option as a usage error, without a window" \
    bash -c "QT_QPA_PLATFORM=offscreen '$prefix/bin/nalvor' --raro 2>'$scratch/raro.err'
        [ \$? -eq 2 ] && grep -qx 'nalvor: opción desconocida: --raro' '$scratch/raro.err'"

# What the desktop reads.
desktop=$share/applications/org.nalvor.Nalvor.desktop
check "desktop entry is valid" desktop-file-validate "$desktop"
check "desktop entry starts the installed program" \
    bash -c "grep -qx 'Exec=nalvor %f' '$desktop' && test -x '$prefix/bin/nalvor'"
check "desktop entry's icon is installed" \
    test -s "$share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$desktop").svg"
check "metainfo is valid" appstreamcli validate --no-net \
    "$share/metainfo/org.nalvor.Nalvor.metainfo.xml"
# One address for faults, the project's issue tracker, given by CMake's project address.
homepage=$(sed -n 's/^ *HOMEPAGE_URL \([^ )]*\).*/\1/p' "$source_dir/CMakeLists.txt")
check "the metainfo and the guide send faults to the project's issue tracker" \
    bash -c "[ -n '$homepage' ] && grep -qF '<url type=\"bugtracker\">$homepage/issues</url>' \
        '$share/metainfo/org.nalvor.Nalvor.metainfo.xml' && grep -qF '$homepage/issues' '$share/doc/nalvor/guia.md'"
check "the citation file names the project's licence and address" \
    bash -c "grep -qx 'license: GPL-3.0-or-later' '$source_dir/CITATION.cff' \
        && grep -qx 'repository-code: \"$homepage\"' '$source_dir/CITATION.cff'"
# The window's X class, from the running program: the desktop matches it to the entry. The X
# server picks a free display itself and names it once it answers, where xvfb-run -a would
# guess one that another run may take first.
window_class()
{
    local ready=$scratch/display display server
    mkfifo "$ready"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$ready" 2>/dev/null &
    server=$!
    read -r -t 60 display <"$ready"
    DISPLAY=:$display HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
        XDG_RUNTIME_DIR="$scratch/runtime" \
        timeout 60 bash -c "'$prefix/bin/nalvor' & program=\$!
            window=\$(xdotool search --sync --onlyvisible --class NALVOR | head -1)
            xprop -id \"\$window\" WM_CLASS; kill \$program" 2>/dev/null \
        | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
    kill "$server"
    wait "$server"
    rm "$ready"
}
mkdir -p "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export -f window_class
export scratch prefix
check "the desktop entry names the window's class" \
    bash -c "[ \"\$(window_class)\" = \"\$(sed -n 's/^StartupWMClass=//p' '$desktop')\" ]"
mkdir -p "$scratch/mime/packages"
cp "$share/mime/packages/org.nalvor.Nalvor.xml" "$scratch/mime/packages/"
check "the weight files' type builds into a MIME database" \
    update-mime-database "$scratch/mime"
check "weight files get their type" \
    bash -c "grep -qx '50:application/x-nalvor-weights:\*.w' '$scratch/mime/globs2'"
check "the desktop entry opens the type that is defined" \
    bash -c "grep -qx 'MimeType=application/x-nalvor-weights;' '$desktop'"

# The manual pages render, and say what the programs' help says.
for page in nalvor nalvor-cli; do
    file=$share/man/man1/$page.1.gz
    check "man -l renders $page(1)" bash -c "man -l '$file' | grep -q '^NOMBRE'"
    # groff would split Spanish words by English rules ("parámet-ros"); at any width no line
    # ends in a word cut by a hyphen.
    for width in 40 60 80; do
        check "$page(1) splits no word at the end of a line, $width columns wide" \
            bash -c "! MANWIDTH=$width man -l '$file' 2>/dev/null | grep '[[:alpha:]][‐-]\$'"
    done
    check "$page(1) points to the user's guide" \
        bash -c "MANWIDTH=200 man -l '$file' | grep -q '/usr/share/doc/nalvor/guia.md'"
done
check "nalvor-cli(1) describes each order's options" \
    bash -c "MANWIDTH=200 man -l '$share/man/man1/nalvor-cli.1.gz' | grep -q -- '--discrimination F'"
check "nalvor(1) gives the window's options" \
    bash -c "MANWIDTH=200 man -l '$share/man/man1/nalvor.1.gz' | grep -q -- '-v, --version'"

# The completion, as bash asks for it while a command line is typed.
completion=$share/bash-completion/completions/nalvor-cli
mkdir "$scratch/typing"
cd "$scratch/typing"
touch patrones.in pesos.w notas.txt informe.pdf
complete_words()
{
    PATH="$prefix/bin:$PATH" bash -c "source '$completion'
        COMP_WORDS=($1); COMP_CWORD=\$((\${#COMP_WORDS[@]} - 1))
        _nalvor_cli; printf '%s\n' \"\${COMPREPLY[@]}\" | sort"
}
export -f complete_words
export prefix completion
check "completes the orders" \
    bash -c "[ \"\$(complete_words 'nalvor-cli re' | tr '\n' ' ')\" = 'render report ' ]"
check "completes the orders after help" \
    bash -c "[ \"\$(complete_words 'nalvor-cli help co')\" = continue ]"
check "completes an order's options" \
    bash -c "[ \"\$(complete_words 'nalvor-cli train --s' | tr '\n' ' ')\" = '--seed --snapshot ' ]"
check "completes a pattern file for PATRONES" \
    bash -c "[ \"\$(complete_words \"nalvor-cli winners ''\")\" = patrones.in ]"
check "completes a weight file for PESOS" \
    bash -c "[ \"\$(complete_words \"nalvor-cli winners patrones.in ''\")\" = pesos.w ]"
check "completes a weight file for an option's PESOS" \
    bash -c "[ \"\$(complete_words \"nalvor-cli train patrones.in -o ''\")\" = pesos.w ]"
check "completes any file for an option's FICHERO" \
    bash -c "[ \"\$(complete_words \"nalvor-cli render training --output ''\" | wc -l)\" = 4 ]"
check "completes a file of its extension for an option's INFORME.pdf" \
    bash -c "[ \"\$(complete_words \"nalvor-cli report patrones.in pesos.w -o ''\")\" = informe.pdf ]"
check "completes the presentations of render" \
    bash -c "[ \"\$(complete_words 'nalvor-cli render a')\" = 'activity
analysis' ]"
check "completes every presentation that render's help names" \
    bash -c "[ \"\$(complete_words \"nalvor-cli render ''\" | tr '\n' ' ')\" = \
        'activity analysis hits recall training umatrix ' ]"
check "completes the palettes that --palette's help names" \
    bash -c "[ \"\$(complete_words \"nalvor-cli render training --palette ''\" | tr '\n' ' ')\" = \
        'daltonismo habitual ' ]"
check "completes nothing after the last argument" \
    bash -c "[ -z \"\$(complete_words \"nalvor-cli export pesos.w salida ''\")\" ]"

finish
