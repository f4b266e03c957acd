# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a program's --help text into the body of a manual page section.
#   part=synopsis     the usage lines: "Uso: ..." and the indented lines of a list of orders
#   part=description  the paragraphs of running text
#   part=options      each list entry with an explanation, as a tagged paragraph
#   part=all          all of these
# The help's own layout is kept: a line "Uso: X" gives the usage X, a line ending in ":"
# heads a list, an indented line is a list entry, two or more spaces separate a term from its
# explanation, and a line indented deeper goes on with the explanation above it.

function escape(text) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    if (text ~ /^[.']/) text = "\\&" text
    return text
}

# Usage lines that follow each other stay together, one to a line.
function usage(text) {
    if (!in_usage) print ".PP"
    print ".nf"
    print "\\fB" escape(text) "\\fR"
    print ".fi"
    in_usage = 1
}

BEGIN { pending = 0 }

/^[^ ].*:$/ && !/^Uso:/ {
    heading = $0
    if (part == "all") {
        print ".PP"
        print escape(heading)
    }
    next
}

/^Uso: / {
    line = substr($0, 6)
    if (part == "synopsis" || part == "all") usage(line)
    next
}

/^$/ { pending = 1; in_usage = 0; next }

# A help wrapped at 80 columns goes on with an explanation on lines indented deeper.
/^   / {
    if (part != "all" && part != "options") next
    text = $0
    sub(/^ +/, "", text)
    print escape(text)
    next
}

/^  / {
    entry = substr($0, 3)
    split_at = match(entry, /  +/)
    if (split_at == 0) {
        if (part == "synopsis" || part == "all") usage(entry)
        next
    }
    in_usage = 0
    if (part != "all" && part != "options") next
    print ".TP"
    print "\\fB" escape(substr(entry, 1, split_at - 1)) "\\fR"
    description = substr(entry, split_at + RLENGTH)
    print escape(description)
    next
}

{
    if (part != "description" && part != "all") next
    in_usage = 0
    if (pending || !started) print ".PP"
    print escape($0)
    pending = 0
    started = 1
}
