# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for nalvor-cli. The orders, their arguments and their options are read from
# the program's own --help, so that the completion follows the program it completes.

_nalvor_cli_files()
{
    local glob=$1 word=$2
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$word"))
    if [[ -n $glob ]]; then
        COMPREPLY+=($(compgen -f -X "!$glob" -- "$word"))
    else
        COMPREPLY+=($(compgen -f -- "$word"))
    fi
}

# The names that the order's help gives as the values of a word, written there as
# "NAME es uno (lo que es), otro (...) o el último (...)."
_nalvor_cli_names()
{
    local name=$1 help=$2
    tr -s '\n ' '  ' <<<"$help" | sed -n "s/.*$name es \([^.]*\)\..*/\1/p" |
        sed -e 's/ ([^)]*)//g' -e 's/,/ /g' -e 's/ o / /g'
}

# Completes the value of an argument or option named by its word in the order's help, such as
# PESOS, or INFORME.pdf for a file of that extension.
_nalvor_cli_value()
{
    local name=$1 word=$2 help=$3
    case $name in
        PATRONES) _nalvor_cli_files '*.in' "$word" ;;
        PESOS | MEJOR) _nalvor_cli_files '*.w' "$word" ;;
        TABLA*) _nalvor_cli_files '*.csv' "$word" ;;
        PRESENTACION | PALETA) COMPREPLY=($(compgen -W "$(_nalvor_cli_names "$name" "$help")" -- "$word")) ;;
        *.*) _nalvor_cli_files "*.${name##*.}" "$word" ;;
        SALIDA | FICHERO) _nalvor_cli_files '' "$word" ;;
        *) COMPREPLY=() ;;
    esac
}

_nalvor_cli()
{
    local program=${COMP_WORDS[0]}
    local word=${COMP_WORDS[COMP_CWORD]}
    COMPREPLY=()

    local orders
    orders=$("$program" --help 2>/dev/null | awk '$1 == "nalvor-cli" && NF > 1 { print $2 }')
    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$orders help --help --version" -- "$word"))
        return
    fi

    local order=${COMP_WORDS[1]} help
    if [[ $order == help ]]; then
        ((COMP_CWORD == 2)) && COMPREPLY=($(compgen -W "$orders" -- "$word"))
        return
    fi
    help=$("$program" "$order" --help 2>/dev/null) || return
    if [[ $word == -* ]]; then
        local options
        options=$(grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' <<<"$help" | tr -d ' ,' | sort -u)
        COMPREPLY=($(compgen -W "$options --help" -- "$word"))
        return
    fi

    # The arguments in the order of the usage line, and the options that take a value.
    local -a arguments
    read -ra arguments <<<"$(awk -v order="$order" 'NR == 1 {
            for (i = 1; i <= NF; ++i) if ($i == order) break
            for (++i; i <= NF && $i !~ /^[-[]/; ++i) printf "%s ", $i
        }' <<<"$help")"
    local -A optionValue
    local option value
    while read -r option value; do
        [[ -n $value ]] && optionValue[$option]=$value
    done < <(awk '$1 ~ /^-/ {
            if ($1 ~ /,$/) { sub(/,$/, "", $1); short = $1; long = $2; value = $3 }
            else { short = ""; long = $1; value = $2 }
            if (value ~ /^[A-Z]/) { print long, value; if (short != "") print short, value }
        }' <<<"$help")

    local previous=${COMP_WORDS[COMP_CWORD - 1]}
    if [[ -n ${optionValue[$previous]:-} ]]; then
        _nalvor_cli_value "${optionValue[$previous]}" "$word" "$help"
        return
    fi
    local position=0 i
    for ((i = 2; i < COMP_CWORD; ++i)); do
        if [[ ${COMP_WORDS[i]} == -* ]]; then
            [[ -n ${optionValue[${COMP_WORDS[i]}]:-} ]] && ((++i))
        else
            ((++position))
        fi
    done
    if ((position < ${#arguments[@]})); then
        _nalvor_cli_value "${arguments[position]}" "$word" "$help"
    elif [[ ${arguments[-1]:-} == *… ]]; then
        # A last argument written "NAME…" repeats.
        _nalvor_cli_value "${arguments[-1]}" "$word" "$help"
    fi
}

complete -F _nalvor_cli nalvor-cli
