#!/usr/bin/env bash
# Times morvex's passes on a tree of a million files beside the same passes on the tree of
# 50,000, per file, and holds their peak memory against rsync's on the same tree; then the
# main window's check of a million new files beside morvex-cli's.
#
#   bench/million.sh [BUILD_DIR]
#     RUNS=n      runs per measurement (default 5); each figure is the median
#     SCALE=n     trees of a n-th of their files, to try the script out (default 1)
#     WINDOW=0    leaves the window out (default 1: in where bench_window is built)
#
# Trees of common.sh: "million", 1,000,000 files in 10,000 folders below 100 (some 4 GB on
# disk, three times over with both targets; a few minutes to write), and "tree", 50,000
# files in 150 folders. On each: a backup into an empty target beside rsync -a, and a check
# with nothing to do beside rsync -rtn, warm, and cold where the page cache can be dropped
# (root only). The goals: on the million, each pass takes per file at most 1.15x what it
# takes on the 50,000; its peak memory is at most rsync's in the same row and never above
# 150 MB. The window: bench_window (built with the bench programs, run offscreen) checks a
# million new files in folders of 1,000 through the real main window and through
# morvex-cli; goal 1.5x, and its peak memory (the larger of the window's and the
# morvex-cli's it starts) is printed. Everything under /tmp, removed at the end.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs=${RUNS:-5}
scale=${SCALE:-1}
build=${1:-build}
bench_start million.sh "$build" rsync python3 /usr/bin/time
((cold == 0)) || echo "cold runs: page cache, dentries and inodes dropped before each timed command"

make_trees "$work" tree million
# 150 MB, in KiB as GNU time gives peak memory.
ceiling=$((150 * 1000 * 1000 / 1024))

# record TREE WHAT: the medians of the current row and the tree's $files, one line of
# $work/rows.
record() {
    # shellcheck disable=SC2086 # one word per run
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$files" \
        "$(median $mtimes)" "$(median $ttimes)" "$mrss" "$trss" >>"$work/rows"
}

for name in tree million; do
    src=$work/$name
    mv=$work/$name-morvex
    tool=$work/$name-tool
    files=$(find "$src" -type f | wc -l)
    new_row 0
    for ((r = 0; r < runs; r++)); do
        rm -rf "$mv" "$tool"
        mkdir "$mv"
        side_by_side "$r" backup --no-exceptions "$src" "$mv" -- rsync -a "$src/" "$tool/"
    done
    expect_equal "$src" "$mv"
    record "$name" "backup into an empty target"

    for temperature in warm cold; do
        [[ $temperature == cold && $cold == 0 ]] && continue
        new_row "$([[ $temperature == cold ]] && echo 1 || echo 0)"
        for ((r = 0; r < runs; r++)); do
            side_by_side "$r" check --no-exceptions "$src" "$mv" -- rsync -rtn "$src/" "$tool/"
        done
        record "$name" "check, nothing to do, $temperature"
    done
    rm -rf "$mv" "$tool"
done

echo "per file: the million ($files files) beside the tree of 50,000 (goal 1.15), and rsync's own"
echo "ratio beside it; peak memory on the million beside rsync's (goal 1.00) and below 150 MB"
echo "($ceiling KiB)"
awk -F'\t' -v ceiling="$ceiling" '
    function mark(bad) { return bad ? "miss" : "" }
    $1 == "tree" { small[$2] = $4 / $3; toolSmall[$2] = $5 / $3 }
    $1 == "million" {
        order[++n] = $2; big[$2] = $4 / $3; toolBig[$2] = $5 / $3; mine[$2] = $6; theirs[$2] = $7
    }
    END {
        printf "%-32s %9s %9s %6s %-4s %6s %10s %9s %6s %-4s %-4s\n", "microseconds per file",
               "million", "tree", "ratio", "", "rsync", "morvex KiB", "rsync KiB", "ratio", "", ">150"
        for (i = 1; i <= n; i++) {
            w = order[i]; r = big[w] / small[w]; q = mine[w] / theirs[w]
            printf "%-32s %9.2f %9.2f %6.2f %-4s %6.2f %10d %9d %6.2f %-4s %-4s\n", w, big[w],
                   small[w], r, mark(r > 1.15), toolBig[w] / toolSmall[w], mine[w], theirs[w], q,
                   mark(q > 1), mark(mine[w] > ceiling)
        }
    }' "$work/rows"

window=$build/bench/bench_window
if [[ ${WINDOW:-1} == 0 ]]; then
    exit 0
elif [[ ! -x $window ]]; then
    echo "window left out: build bench_window first (cmake --build $build --target bench_window)"
    exit 0
fi
# The window writes its own tree of new files, in folders of 1,000, below TMPDIR; it runs
# offscreen by itself.
files=$((1000000 / scale))
echo "the window's check of $files new files beside morvex-cli's (goal 1.5), then with nothing to do"
mkdir -m 700 "$work/runtime"
TMPDIR=$work XDG_RUNTIME_DIR=$work/runtime /usr/bin/time -f %M -o "$work/rss" "$window" "$files"
echo "peak memory of the window's run: $(tail -n1 "$work/rss") KiB"
