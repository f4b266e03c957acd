#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from debian/ with dpkg-buildpackage -us -uc in a folder of its own, so
# that the checkout stays clean, and puts into the folder given (build-deb by default) the source
# package (nalvor_<version>.dsc, its debian.tar.xz and nalvor_<upstream version>.orig.tar.xz), the
# binary package nalvor_<version>_<arch>.deb with its debugging symbols, and the .buildinfo and
# .changes that record the build.
# The orig tarball is git archive of the last commit; a checkout with changes not committed gets
# the archive of its files as they are, as if committed on the last commit at that commit's time.
# Every file takes its date from the last commit, so that the same commit gives the same orig
# tarball and the same package byte for byte, wherever and whenever it is built.
# scripts/package.sh --orig FOLDER writes the orig tarball alone into FOLDER.
# The tests are scripts/test.sh's: the package is built with nocheck.
set -euo pipefail
cd "$(dirname "$0")/.."
orig_only=""
if [ "${1:-}" = --orig ]; then
    orig_only=yes
    shift
fi
output=$(realpath -m "${1:-build-deb}")
jobs="${NALVOR_JOBS:-$(nproc)}"
upstream=$(dpkg-parsechangelog -S Version | sed 's/-[^-]*$//')
orig=nalvor_$upstream.orig.tar.xz

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Writes the orig tarball into the folder given. The objects that a checkout with changes needs are
# written into the scratch folder, not into the repository.
orig_tarball()
{
    local commit=HEAD tree
    GIT_ALTERNATE_OBJECT_DIRECTORIES=$(realpath "$(git rev-parse --git-common-dir)/objects")
    export GIT_ALTERNATE_OBJECT_DIRECTORIES
    export GIT_OBJECT_DIRECTORY=$scratch/objects GIT_INDEX_FILE=$scratch/index
    mkdir -p "$GIT_OBJECT_DIRECTORY"
    git read-tree HEAD
    # The files the repository tracks, as they are in the checkout, and the new ones not ignored.
    git add --all
    tree=$(git write-tree)
    if [ "$tree" != "$(git rev-parse 'HEAD^{tree}')" ]; then
        local date
        date=$(git log -1 --format=%cD)
        commit=$(GIT_AUTHOR_NAME=Nalvor GIT_AUTHOR_EMAIL=nalvor@nalvor.example GIT_AUTHOR_DATE=$date \
            GIT_COMMITTER_NAME=Nalvor GIT_COMMITTER_EMAIL=nalvor@nalvor.example \
            GIT_COMMITTER_DATE=$date git commit-tree "$tree" -p HEAD -m "Cambios sin confirmar")
    fi
    # One thread, so that xz cuts the same blocks whatever the machine.
    git -c tar.umask=0022 archive --format=tar --prefix="nalvor-$upstream/" "$commit" \
        | xz -6 --threads=1 >"$1/$orig"
    unset GIT_OBJECT_DIRECTORY GIT_INDEX_FILE GIT_ALTERNATE_OBJECT_DIRECTORIES
}

if [ -n "$orig_only" ]; then
    mkdir -p "$output"
    orig_tarball "$output"
    ls "$output/$orig"
    exit 0
fi

sources=$scratch/nalvor-$upstream
build=(dpkg-buildpackage -us -uc)
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    # The sources are the orig tarball's files, which carry the commit's time.
    orig_tarball "$scratch"
    tar -xJf "$scratch/$orig" -C "$scratch"
else
    # Sources that are not a checkout have no commit to make the orig tarball of: the binary
    # package alone, its files dated by the changelog.
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp)
    mkdir "$sources"
    tar -c --exclude='./build*' . | tar -x -C "$sources"
    find "$sources" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
    build+=(-b)
fi
export SOURCE_DATE_EPOCH
# A compiler launcher such as ccache may rewrite the sources' paths that the debugging
# information, and so the programs' build ids, record.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

# The profile too, so that the tests' Build-Depends need not be installed.
(cd "$sources" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" DEB_BUILD_PROFILES=nocheck "${build[@]}")
mkdir -p "$output"
rm -f "$output"/nalvor_* "$output"/nalvor-dbgsym_*
find "$scratch" -maxdepth 1 -type f \( -name 'nalvor_*' -o -name 'nalvor-dbgsym_*' \) \
    -exec cp {} "$output/" \;
ls "$output"/nalvor_*.deb
