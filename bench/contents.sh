#!/usr/bin/env bash
# Times what reading contents costs: a backup that proves its copies beside a plain one, and
# a check by contents beside rsync's checksum comparison (rsync -rcn), on the same trees.
#
#   bench/contents.sh [BUILD_DIR]
#     RUNS=n      runs per measurement (default 3); each figure is the median
#     LARGE=n     files of 1 GiB of random data for the second tree (default 8; 0 leaves
#                 it out); each needs 2 GiB under /tmp, source and target
#     SCALE=n     trees of a n-th of their files, files of a n-th of 1 GiB, to try the
#                 script out (default 1)
#
# Trees: "tree" of common.sh (50,000 small files), and n files of 1 GiB. Warm runs: the
# page cache as the run before left it. A backup goes into an empty target each time; the
# checks compare a source with its whole backup, where nothing differs.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs=${RUNS:-3}
large=${LARGE:-8}
bench_start contents.sh "${1:-build}" rsync python3

make_trees "$work" tree
mkdir -p "$work/large"
for ((i = 0; i < large; ++i)); do
    head -c "$((1024 * 1024 / ${SCALE:-1}))K" /dev/urandom >"$work/large/file$i"
done

# Milliseconds one command takes, after what was written is on disk.
elapsed() {
    sync
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || [[ $? == 1 ]]
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

backup() {
    rm -rf "$work/copy"
    mkdir "$work/copy"
    elapsed "$cli" backup "$@" "$work/$tree" "$work/copy"
}

for tree in tree large; do
    [[ $tree == large && $large == 0 ]] && continue
    plain=() verified=() contents=() rsync=()
    for ((run = 0; run < runs; ++run)); do
        plain+=("$(backup)")
        verified+=("$(backup --verify)")
        contents+=("$(elapsed "$cli" check --contents "$work/$tree" "$work/copy")")
        rsync+=("$(elapsed rsync -rcn "$work/$tree/" "$work/copy/")")
    done
    echo "$tree: backup $(median "${plain[@]}") ms, backup --verify $(median "${verified[@]}") ms;" \
        "check --contents $(median "${contents[@]}") ms, rsync -rcn $(median "${rsync[@]}") ms"
done
