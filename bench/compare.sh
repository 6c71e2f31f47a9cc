#!/usr/bin/env bash
# Times morvex's passes beside rsync and cp on generated trees, in one run, and prints the
# times, the peak memory of each side, and every ratio with the goal it has to meet.
#
#   bench/compare.sh [BUILD_DIR]
#     RUNS=n      runs per measurement (default 3); each figure is the median
#     TREES=...   which trees, of "tree flat big" (default all three)
#
# Trees: "tree", 50,000 files in 150 folders below 10; "flat", one folder of 20,000 files;
# "big", one folder of 200,000 small files, measured once per run for time and memory.
# All under /tmp, removed at the end. Warm runs go with the page cache as the run before
# left it, the two sides taking turns to go first; cold runs drop the page cache, dentries
# and inodes before each timed command (root only: without a writable
# /proc/sys/vm/drop_caches the cold rows are left out, and the script says so).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs=${RUNS:-3}
trees=${TREES:-tree flat big}
bench_start compare.sh "${1:-build}" rsync cp python3 /usr/bin/time
((cold == 0)) || echo "cold runs: page cache, dentries and inodes dropped before each timed command"

make_trees "$work" $trees

# Prints "milliseconds peak-KiB" for one command; its output goes to $work/last.log.
measure() {
    if ((measure_cold)); then drop_caches; else sync; fi
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$@" >"$work/last.log" 2>&1 || {
        echo "failed: $*" >&2
        cat "$work/last.log" >&2
        exit 1
    }
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(tail -n1 "$work/rss")"
}

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Both sides must leave the target equal to the source; a folder's own time is not
# copied by morvex, so that alone is no difference.
expect_equal() {
    local changes
    changes=$(rsync -rtn --itemize-changes "$1/" "$2/" | grep -cv '^\.d\.\.t\.\.\.\.\.\. ' || true)
    [[ $changes -eq 0 ]] || { echo "$2 differs from $1 in $changes entries" >&2; exit 1; }
}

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

# record TREE WHAT TOOL GOAL: the median times of the current row, the highest peak memory
# of each side, and the time goal ("-" for none), one line of $work/rows.
record() {
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" \
        "$(median $mtimes)" "$(median $ttimes)" "$mrss" "$trss" >>"$work/rows"
}

# side_by_side RUN MORVEX-ARGUMENTS... -- TOOL-COMMAND...: times morvex-cli and the tool,
# taking turns to go first, and adds the times and peak memory to the current row.
side_by_side() {
    local r=$1 tm tt m_rss t_rss
    shift
    local mine=()
    while [[ $1 != -- ]]; do mine+=("$1"); shift; done
    shift
    if ((r % 2 == 0)); then
        read -r tm m_rss < <(measure "$cli" "${mine[@]}")
        read -r tt t_rss < <(measure "$@")
    else
        read -r tt t_rss < <(measure "$@")
        read -r tm m_rss < <(measure "$cli" "${mine[@]}")
    fi
    mtimes+=" $tm" ttimes+=" $tt"
    ((m_rss > mrss)) && mrss=$m_rss
    ((t_rss > trss)) && trss=$t_rss
    return 0
}

# Starts a new row of measurements, warm or cold.
new_row() { mtimes="" ttimes="" mrss=0 trss=0 measure_cold=$1; }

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
            side_by_side "$r" backup --no-exceptions "$src" "$mv" -- cp -a "$src" "$tool"
        fi
    done
    expect_equal "$src" "$mv"
    if [[ $name == big ]]; then
        record "$name" "backup into an empty target" "rsync -a" "-"
    else
        record "$name" "backup into an empty target" "cp -a" "0.75"
    fi

    for temperature in warm cold; do
        [[ $temperature == cold && $cold == 0 ]] && continue
        new_row $([[ $temperature == cold ]] && echo 1 || echo 0)
        for ((r = 0; r < n; r++)); do
            side_by_side "$r" check --no-exceptions "$src" "$mv" -- rsync -rtn "$src/" "$tool/"
        done
        goal=$([[ $temperature == cold ]] && echo 0.50 || echo 0.55)
        [[ $name == big ]] && goal=-
        record "$name" "check, nothing to do, $temperature" "rsync -rtn" "$goal"
    done

    [[ $name == big ]] && continue
    new_row 0
    for ((r = 0; r < n; r++)); do
        change_one_percent "$src" "$r"
        side_by_side "$r" backup --no-exceptions "$src" "$mv" -- rsync -rt "$src/" "$tool/"
    done
    expect_equal "$src" "$mv"
    expect_equal "$src" "$tool"
    record "$name" "backup after 1% changed" "rsync -rt" "0.55"
    rm -rf "$mv" "$tool"
done

# Every ratio beside its goal, "miss" where it is over. Memory is held against rsync's: in a
# row beside cp, against the most rsync needed on that tree.
awk -F'\t' '
    function mark(r, g) { return g != "-" && r > g + 0 ? "miss" : "" }
    { line[NR] = $0; if ($3 ~ /^rsync/ && $8 > most[$1]) most[$1] = $8 }
    END {
        printf "%-40s %-11s %9s %9s %6s %5s %-4s %10s %9s %6s %5s\n", "measurement", "beside",
               "morvex ms", "tool ms", "ratio", "goal", "", "morvex KiB", "rsync KiB", "memory", "goal"
        for (i = 1; i <= NR; i++) {
            split(line[i], f, "\t")
            r = f[5] / f[6]; rs = f[3] ~ /^rsync/ ? f[8] : most[f[1]]; q = f[7] / rs
            printf "%-40s %-11s %9.1f %9.1f %6.2f %5s %-4s %10d %9d %6.2f %5s %s\n", f[1] ": " f[2],
                   f[3], f[5] / 1000, f[6] / 1000, r, f[4], mark(r, f[4]), f[7], rs, q, "1.00", mark(q, 1)
        }
    }' "$work/rows"
