#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/arm64.sh --package [NALVOR-CLI]: builds the Debian package of the whole program for 64-bit
# ARM natively, with scripts/package.sh, in a minimal Debian tree for arm64 whose programs run
# under qemu-user-static through binfmt_misc. Then installs the package in that tree, runs its
# autopkgtests, checks that every file its nalvor-cli writes on the installed samples (weights,
# PNG, SVG, PDF, GIF) has the bytes that the x86-64 nalvor-cli given (by default
# build/src/cli/nalvor-cli) writes, and starts its window under Xvfb and checks that a screenshot
# of it is not empty. The commit built is the last one (HEAD), cloned into the tree.
# Leaves the package, the files beside it, the screenshot and the logs in build-deb-arm64/.
# Needs root, debootstrap and qemu-user-static (not in scripts/packages.txt, as it lets every arm64
# program run on the machine where it is installed). Exits with 77 when the kernel does not let
# arm64 programs run through binfmt_misc. The base tree, and the tree with the packages that the
# build and the checks need, are kept as tarballs in ${NALVOR_ARM64_CACHE:-/var/tmp/nalvor-arm64},
# so that a second run starts at the build.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
native=$(realpath "${1:-build/src/cli/nalvor-cli}")
jobs="${NALVOR_JOBS:-$(nproc)}"
output=$source_dir/build-deb-arm64
cache=${NALVOR_ARM64_CACHE:-/var/tmp/nalvor-arm64}
binfmt=/proc/sys/fs/binfmt_misc
no_binfmt=77

say() { echo "arm64: $*" >&2; }
# Ends the run on a step that failed. The registration is the machine's: a chroot whose packages
# restart systemd-binfmt, for one, clears it, and every program of the tree then fails.
fail()
{
    say "$*"
    if [ -e "$binfmt/register" ] && [ ! -e "$binfmt/qemu-aarch64" ]; then
        say "otro programa quitó durante la ejecución el registro de qemu-aarch64 en binfmt_misc"
    fi
    exit 1
}
if [ ! -x "$native" ]; then
    say "no hay nalvor-cli de x86-64 con que comparar en $native"
    exit 1
fi
# Debian's registration of the emulator, with the flag F: the kernel opens the emulator when it
# is registered, so that it runs the tree's programs from inside the chroot too.
registration=/usr/lib/binfmt.d/qemu-aarch64.conf
if ! command -v debootstrap >/dev/null || [ ! -f "$registration" ]; then
    say "faltan debootstrap o qemu-user-static: apt install debootstrap qemu-user-static"
    exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
    say "el árbol de arm64 necesita root (chroot y binfmt_misc); no se construye el paquete"
    exit "$no_binfmt"
fi
# What the run registers or mounts, it takes away at its end.
binfmt_mounted=""
if [ ! -e "$binfmt/register" ]; then
    if ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
        say "el núcleo no deja montar binfmt_misc en $binfmt: los programas de arm64 no pueden correr aquí"
        exit "$no_binfmt"
    fi
    binfmt_mounted=yes
fi

scratch=$(mktemp -d)
tree=$scratch/tree
registered=""
mounted=()
cleanup()
{
    local point
    for point in "${mounted[@]}"; do umount -l "$point" || true; done
    # A mount left over keeps its files: the removal does not cross into it.
    rm -rf --one-file-system "$scratch"
    if [ -n "$registered" ]; then echo -1 >"$binfmt/qemu-aarch64" || true; fi
    if [ -n "$binfmt_mounted" ]; then umount "$binfmt" || true; fi
}
trap cleanup EXIT

if [ ! -e "$binfmt/qemu-aarch64" ]; then
    if ! cat "$registration" >"$binfmt/register" 2>/dev/null; then
        say "el núcleo no acepta el registro de qemu-aarch64 en binfmt_misc"
        exit "$no_binfmt"
    fi
    registered=yes
fi
if ! grep -q '^enabled' "$binfmt/status" || ! grep -q '^enabled' "$binfmt/qemu-aarch64" \
    || ! grep -q '^flags:.*F' "$binfmt/qemu-aarch64"; then
    say "binfmt_misc no ejecuta los programas de arm64 dentro de un chroot (qemu-aarch64 sin la marca F o desactivado)"
    exit "$no_binfmt"
fi

mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '/^deb /{ print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian
# The release of this machine, so that the tree's Qt, fonts and libraries are the versions that
# drew the x86-64 files compared.
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mkdir -p "$cache" "$output"
base=$cache/$suite-arm64.tar
if [ ! -f "$base" ]; then
    say "árbol base de $suite para arm64 con debootstrap (registro en $cache/$suite-arm64.log)"
    rm -rf --one-file-system "$cache/$suite-arm64"
    debootstrap --arch arm64 --variant=minbase "$suite" "$cache/$suite-arm64" "$mirror" \
        >"$cache/$suite-arm64.log" 2>&1 || { say "debootstrap falló (véase $cache/$suite-arm64.log)"; exit 1; }
    tar -C "$cache/$suite-arm64" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf --one-file-system "$cache/$suite-arm64"
fi

mkdir "$tree"
run_in_tree()
{
    chroot "$tree" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive NALVOR_JOBS="$jobs" bash -euo pipefail -c "$1"
}
enter_tree()
{
    tar -C "$tree" -xf "$1"
    cp /etc/resolv.conf "$tree/etc/resolv.conf"
    local point
    for point in proc sys dev; do
        mount --bind "/$point" "$tree/$point"
        mounted=("$tree/$point" "${mounted[@]}")
    done
    if ! run_in_tree true 2>/dev/null; then
        say "los programas del árbol de arm64 no corren bajo binfmt_misc"
        exit "$no_binfmt"
    fi
}

# The packages that build the program and those that the checks use, installed once for each
# debian/control and kept.
checks_need="git ca-certificates xvfb xauth xdotool imagemagick"
key=$( (cat debian/control; echo "$checks_need") | sha256sum | cut -c1-16)
prepared=$cache/$suite-arm64-$key.tar
if [ ! -f "$prepared" ]; then
    say "paquetes de la construcción en el árbol de arm64"
    rm -f "$cache/$suite"-arm64-*.tar
    enter_tree "$base"
    mkdir -p "$tree/root/control/debian"
    cp debian/control "$tree/root/control/debian/"
    run_in_tree "apt-get update -qq \
        && apt-get build-dep -y -qq --no-install-recommends -P nocheck /root/control \
        && apt-get install -y -qq --no-install-recommends $checks_need && apt-get clean" \
        >"$output/paquetes.log" 2>&1 || fail "falló la instalación (véase $output/paquetes.log)"
    rm -rf "$tree/root/control"
    for point in "${mounted[@]}"; do umount "$point"; done
    mounted=()
    tar -C "$tree" -cf "$prepared.part" . && mv "$prepared.part" "$prepared"
    rm -rf --one-file-system "$tree" && mkdir "$tree"
fi
enter_tree "$prepared"

git clone -q "$source_dir" "$tree/root/nalvor"
say "construcción del paquete (registro en $output/construccion.log)"
start=$(date +%s)
run_in_tree "cd /root/nalvor && scripts/package.sh /root/paquete" >"$output/construccion.log" 2>&1 \
    || fail "falló la construcción (véase $output/construccion.log)"
say "paquete construido en $(($(date +%s) - start)) s"
rm -f "$output"/nalvor_* "$output"/nalvor-dbgsym_*
cp "$tree"/root/paquete/* "$output/"
package=$(cd "$output" && ls nalvor_*_arm64.deb)
run_in_tree "apt-get install -y -qq --no-install-recommends /root/paquete/$package" \
    >"$output/instalacion.log" 2>&1 || fail "falló la instalación (véase $output/instalacion.log)"
# The package's own autopkgtests, on the package installed.
for test in $(sed -n 's/^Tests: //p' debian/tests/control); do
    run_in_tree "export AUTOPKGTEST_TMP=\$(mktemp -d) && /root/nalvor/debian/tests/$test" \
        >"$output/autopkgtest-$test.log" 2>&1 \
        || fail "falló la prueba $test del paquete (véase $output/autopkgtest-$test.log)"
done
say "el paquete instalado pasa sus pruebas: $(sed -n 's/^Tests: //p' debian/tests/control | xargs)"

# The same orders on both machines, on the same samples, in a folder of the same name on both, as
# the drawings name the files they show, and at the same time, as the PDFs name the time they were
# made (SOURCE_DATE_EPOCH, the commit's).
cat >"$scratch/orders.sh" <<'ORDERS'
cli=$1
export SOURCE_DATE_EPOCH=$2
"$cli" train colores.in --seed 4242 -o colores.w --curve colores.csv
"$cli" train zoo.in --seed 7 --map 7x13 -o zoo.w
"$cli" render training colores.in colores.w -o training.png
"$cli" render umatrix colores.in colores.w -o umatrix.svg
"$cli" render analysis zoo.in zoo.w -o analysis.pdf
"$cli" render hits zoo.in zoo.w --print --size 800x600 -o hits.png
"$cli" render activity zoo.in zoo.w -o activity.svg
"$cli" animate colores.in --seed 4242 --iterations 40 -o colores.gif
"$cli" report colores.in colores.w --curve colores.csv --labels colores_labels.txt -o informe.pdf
ORDERS
work=$scratch/comparacion
mkdir "$work" "$scratch/x86-64"
cp dat/* "$work/"
epoch=$(git log -1 --format=%ct)
(cd "$work" && bash -euo pipefail "$scratch/orders.sh" "$native" "$epoch") \
    || { say "las órdenes fallaron en x86-64"; exit 1; }
mv "$work"/* "$scratch/x86-64/"
mkdir -p "$tree$work"
cp "$scratch/orders.sh" "$tree/root/orders.sh"
run_in_tree "cd $work && cp /usr/share/nalvor/dat/* . && bash -euo pipefail /root/orders.sh /usr/bin/nalvor-cli $epoch" \
    || fail "las órdenes fallaron en arm64"
if ! diff -r "$scratch/x86-64" "$tree$work" >&2; then
    say "nalvor-cli de arm64 no graba los mismos bytes que el de x86-64"
    exit 1
fi
say "nalvor-cli de arm64 graba los mismos bytes que el de x86-64: $(ls "$scratch/x86-64" | xargs)"

# The window on the screen of an Xvfb, taken until the screen shows more than 64 colours (an
# empty one shows one, a drawn window its text's shades): under emulation the program takes its
# time to start and paint. A program that ended fails at once.
run_in_tree "mkdir -p -m 700 /tmp/runtime && export XDG_RUNTIME_DIR=/tmp/runtime
    timeout 600 xvfb-run -a -s '-screen 0 1280x800x24' bash -c '
        nalvor /usr/share/nalvor/dat/colores.in & program=\$!
        xdotool search --sync --onlyvisible --class NALVOR >/dev/null
        until import -window root /root/ventana.png && [ \$(convert /root/ventana.png -format %k info:) -gt 64 ]; do
            kill -0 \$program || exit 1
            sleep 2
        done
        kill \$program'" >"$output/ventana.log" 2>&1 \
    || fail "la ventana no se mostró (véase $output/ventana.log)"
cp "$tree/root/ventana.png" "$output/"
say "la ventana de arm64 se muestra: $output/ventana.png"
ls "$output"/nalvor_*
