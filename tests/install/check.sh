# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the installation tests: each check prints its verdict, and the script ends with
# the count of both.
passed=0
failed=0

# Whatever the caller's home holds or lets be written, the programs checked see one of their own.
export HOME=$scratch/home XDG_CACHE_HOME=$scratch/home/.cache XDG_CONFIG_HOME=$scratch/home/.config
export XDG_DATA_HOME=$scratch/home/.local/share XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

check()
{
    local what=$1
    shift
    if "$@" >/dev/null 2>"$scratch/check.err"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
        cat "$scratch/check.err" >&2
    fi
}

# Whether the text on standard input contains the given line, or a line with the given words.
has_line() { grep -qxF -- "$1"; }
has_text() { grep -qF -- "$1"; }

# The samples that the samples' README (given) says were taken from elsewhere, one name a line.
borrowed_samples()
{
    awk -F'|' '/^\| `[^`]*` \|/ && $0 !~ /hech[oa]s? para este proyecto/ {
        gsub(/[ `]/, "", $2); print $2 }' "$1"
}
# The files and patterns that the paragraphs of a copyright file (given) name, one a line.
named_in_copyright()
{
    awk '/^Files:/ { listing = 1; sub(/^Files:/, "") } /^[^ ]/ && !/^Files:/ { listing = 0 }
        listing { for (i = 1; i <= NF; ++i) print $i }' "$1"
}

finish()
{
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
