#!/usr/bin/env bash
# Times morvex's passes beside rsync and cp on generated trees, in one run, and prints the
# wall time and the CPU time (user plus system) of each side, the peak memory of each, and
# every ratio with the goal it has to meet.
#
#   bench/compare.sh [BUILD_DIR]
#     RUNS=n      runs per measurement (default 5); each figure is the median
#     TREES=...   which trees, of "tree flat big" (default all three)
#     SCALE=n     trees of a n-th of their files, to try the script out (default 1)
#
# Trees: "tree", 50,000 files in 150 folders below 10; "flat", one folder of 20,000 files;
# "big", one folder of 200,000 small files, measured once per run for time and memory.
# The goals: a backup into an empty target at most 0.65x cp -a followed by sync -f on the
# target (on disk when it is done, as morvex's backup is); a check with nothing to do at
# most 0.5x rsync -rtn, warm and cold, and cold at most rsync's CPU time too; a backup after
# 1% changed at most 0.5x rsync -rt; memory at most rsync's on the same tree.
# All under /tmp, removed at the end. Warm runs go with the page cache as the run before
# left it, the two sides taking turns to go first; cold runs drop the page cache, dentries
# and inodes before each timed command (root only: without a writable
# /proc/sys/vm/drop_caches the cold rows are left out, and the script says so).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs=${RUNS:-5}
trees=${TREES:-tree flat big}
bench_start compare.sh "${1:-build}" rsync cp sync python3 /usr/bin/time
((cold == 0)) || echo "cold runs: page cache, dentries and inodes dropped before each timed command"

# shellcheck disable=SC2086 # one word per tree
make_trees "$work" $trees

# Changes run r's share of the files (every 100th, offset r): new contents, a later time.
change_one_percent() {
    python3 - "$1" "$2" <<'PY'
import os, sys
root, r = sys.argv[1], int(sys.argv[2])
paths = sorted(os.path.join(d, f) for d, _, fs in os.walk(root) for f in fs)
for p in paths[r % 100::100]:
    with open(p, "ab") as f:
        f.write(b"changed")
    t = 1_700_000_000 + r * 10
    os.utime(p, (t, t))
PY
}

# record TREE WHAT TOOL GOAL CPU-GOAL: the medians of the current row and the highest peak
# memory of each side, with the goals ("-" for none), one line of $work/rows.
record() {
    # shellcheck disable=SC2086 # one word per run
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" \
        "$(median $mtimes)" "$(median $ttimes)" "$mrss" "$trss" \
        "$(median $mcpu)" "$(median $tcpu)" "$5" >>"$work/rows"
}

for name in $trees; do
    src=$work/$name
    mv=$work/$name-morvex
    tool=$work/$name-tool
    # The big folder is measured for its memory above all: one run of each kind.
    n=$runs
    [[ $name == big ]] && n=1

    new_row 0
    for ((r = 0; r < n; r++)); do
        rm -rf "$mv" "$tool"
        mkdir "$mv"
        if [[ $name == big ]]; then
            side_by_side "$r" backup --no-exceptions "$src" "$mv" -- rsync -a "$src/" "$tool/"
        else
            # shellcheck disable=SC2016 # expanded by the inner shell
            side_by_side "$r" backup --no-exceptions "$src" "$mv" -- \
                bash -c 'cp -a "$1" "$2" && sync -f "$2"' cp "$src" "$tool"
        fi
    done
    expect_equal "$src" "$mv"
    if [[ $name == big ]]; then
        record "$name" "backup into an empty target" "rsync -a" "-" "-"
    else
        expect_equal "$src" "$tool"
        record "$name" "backup into an empty target" "cp -a+sync" "0.65" "-"
    fi

    for temperature in warm cold; do
        [[ $temperature == cold && $cold == 0 ]] && continue
        new_row "$([[ $temperature == cold ]] && echo 1 || echo 0)"
        for ((r = 0; r < n; r++)); do
            side_by_side "$r" check --no-exceptions "$src" "$mv" -- rsync -rtn "$src/" "$tool/"
        done
        goal=0.50 cpu_goal=-
        [[ $temperature == cold ]] && cpu_goal=1.00
        [[ $name == big ]] && goal=- cpu_goal=-
        record "$name" "check, nothing to do, $temperature" "rsync -rtn" "$goal" "$cpu_goal"
    done

    [[ $name == big ]] && continue
    new_row 0
    for ((r = 0; r < n; r++)); do
        change_one_percent "$src" "$r"
        side_by_side "$r" backup --no-exceptions "$src" "$mv" -- rsync -rt "$src/" "$tool/"
    done
    expect_equal "$src" "$mv"
    expect_equal "$src" "$tool"
    record "$name" "backup after 1% changed" "rsync -rt" "0.50" "-"
    rm -rf "$mv" "$tool"
done

# Every ratio beside its goal, "miss" where it is over: wall time, then CPU time, then
# memory. Memory is held against rsync's: in a row beside cp, against the most rsync needed
# on that tree.
awk -F'\t' '
    function mark(r, g) { return g != "-" && r > g + 0 ? "miss" : "" }
    function ratio(a, b) { return b > 0 ? a / b : 0 }
    { line[NR] = $0; if ($3 ~ /^rsync/ && $8 > most[$1]) most[$1] = $8 }
    END {
        printf "%-38s %-10s %9s %9s %5s %4s %-4s %8s %8s %5s %4s %-4s %9s %9s %5s %-4s\n",
               "measurement", "beside", "morvex ms", "tool ms", "ratio", "goal", "",
               "mv cpu", "tool cpu", "ratio", "goal", "", "morvex KiB", "rsync KiB", "ratio", ""
        for (i = 1; i <= NR; i++) {
            split(line[i], f, "\t")
            r = ratio(f[5], f[6]); c = ratio(f[9], f[10])
            rs = f[3] ~ /^rsync/ ? f[8] : most[f[1]]; q = ratio(f[7], rs)
            printf "%-38s %-10s %9.1f %9.1f %5.2f %4s %-4s %8d %8d %5.2f %4s %-4s %9d %9d %5.2f %s\n",
                   f[1] ": " f[2], f[3], f[5] / 1000, f[6] / 1000, r, f[4], mark(r, f[4]),
                   f[9], f[10], c, f[11], mark(c, f[11]), f[7], rs, q, mark(q, 1)
        }
        print "goals: wall and CPU time as the goal columns say; memory at most rsync'"'"'s (ratio 1.00)"
    }' "$work/rows"
