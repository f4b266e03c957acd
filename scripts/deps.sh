#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages of scripts/packages.txt that are missing. Another apt at work (a
# fresh machine's unattended upgrades) holds the package lock: apt waits for it up to ten minutes.
set -euo pipefail
cd "$(dirname "$0")"
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# A line is a package, for every release or for the releases named after it.
mapfile -t wanted < <(awk -v release="$release" '!/^#/ && NF > 0 {
    keep = NF == 1
    for (field = 2; field <= NF; field++) if ($field == release) keep = 1
    if (keep) print $1
}' packages.txt)
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${wait_for_lock[@]}" update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait_for_lock[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
