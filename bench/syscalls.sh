#!/usr/bin/env bash
# Counts the system calls of a check with nothing to do, morvex-cli's beside rsync's, on
# compare.sh's "tree", and prints the CPU time each side spends on it with the ratio.
#
#   bench/syscalls.sh [BUILD_DIR]
#     RUNS=n      runs per CPU time (default 3); each figure is the median
#     SCALE=n     a tree of a n-th of its files, to try the script out (default 1)
#
# The target is a copy of the source made with cp -a, times and all, so neither side finds
# anything to do and all that is left is the walk of the two trees. The counts come from
# strace -f -c, every thread and child process together, and are given per folder and per
# file of the source too; then again through the kernel's tracepoints (perf stat), which
# leave the pass's timing as it is. CPU time is user plus system time from GNU time; cold
# runs drop the page cache, dentries and inodes before each timed command (root only:
# without a writable /proc/sys/vm/drop_caches they are left out, and the script says so).
# Everything under /tmp, removed at the end.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs=${RUNS:-3}
command -v strace >/dev/null || apt-get install -y strace >/dev/null
bench_start syscalls.sh "${1:-build}" rsync strace cp python3 /usr/bin/time

make_trees "$work" tree
src=$work/tree
dst=$work/copy
cp -a "$src" "$dst"
folders=$(find "$src" -type d | wc -l)
files=$(find "$src" -type f | wc -l)

mine=("$cli" check --no-exceptions "$src" "$dst")
theirs=(rsync -rtn "$src/" "$dst/")
# A check that found something would be measuring other work than the walk.
found=$("${mine[@]}" 2>"$work/last.log" | wc -l) || { cat "$work/last.log" >&2; exit 1; }
[[ $found -eq 0 ]] || { echo "the check of a cp -a copy found $found differences" >&2; exit 1; }

# count NAME COMMAND...: strace's table for the command in $work/NAME.strace. morvex-cli's
# closing line on stderr would only get between the tables, so stderr is shown on failure.
count() {
    local name=$1
    shift
    strace -f -c -o "$work/$name.strace" "$@" >/dev/null 2>"$work/last.log" || {
        echo "failed: $*" >&2
        cat "$work/last.log" >&2
        exit 1
    }
}
count morvex "${mine[@]}"
count rsync "${theirs[@]}"

echo "system calls of a check with nothing to do, $files files in $folders folders (strace -f -c)"
# strace's table has the count in the fourth column and the call's name in the last; the
# errors column between them is empty for most calls, so the fields are counted from both ends.
awk -v folders="$folders" -v files="$files" '
    FNR == 1 { side++ }
    $4 ~ /^[0-9]+$/ { calls[side, $NF] = $4; if ($NF != "total") names[$NF] = 1 }
    END {
        printf "%-20s %12s %12s\n", "", "morvex-cli", "rsync -rtn"
        printf "%-20s %12d %12d\n", "total", calls[1, "total"], calls[2, "total"]
        printf "%-20s %12.1f %12.1f\n", "per folder", calls[1, "total"] / folders, calls[2, "total"] / folders
        printf "%-20s %12.2f %12.2f\n", "per file", calls[1, "total"] / files, calls[2, "total"] / files
        fflush()
        for (n in names) {
            most = calls[1, n] > calls[2, n] ? calls[1, n] : calls[2, n]
            printf "%d\t%-20s %12d %12d\n", most, n, calls[1, n], calls[2, n] | "sort -rn | head -n 12 | cut -f2"
        }
    }' "$work/morvex.strace" "$work/rsync.strace"

# strace stops every call and so changes the timing the pass's threads see (how often they
# wait for each other, and on a file system whose block reads the kernel doesn't count, whether
# a folder seems read from the disk). The kernel's tracepoint counts the calls of a run
# without a tracer (perf stat, where the kernel lets it count).
traced() {
    perf stat -x, -e raw_syscalls:sys_enter,syscalls:sys_enter_futex -o "$work/$1.perf" \
        -- "${@:2}" >/dev/null 2>"$work/last.log" &&
        awk -F, '$3 ~ /sys_enter/ { printf "%s ", $1 } END { print "" }' "$work/$1.perf"
}
echo
if command -v perf >/dev/null && perf stat -e raw_syscalls:sys_enter true >/dev/null 2>&1; then
    read -r m_calls m_futex < <(traced morvex "${mine[@]}")
    read -r t_calls t_futex < <(traced rsync "${theirs[@]}")
    echo "the same without a tracer (perf stat, kernel tracepoints)"
    printf '%-20s %12s %12s\n' "" morvex-cli "rsync -rtn"
    printf '%-20s %12d %12d\n' total "$m_calls" "$t_calls" futex "$m_futex" "$t_futex"
else
    echo "the count without a tracer left out: perf can't count the system call tracepoints here"
fi

# Prints the user plus system milliseconds of one command.
cpu_ms() {
    if ((measure_cold)); then drop_caches; else sync; fi
    /usr/bin/time -f '%U %S' -o "$work/cpu" "$@" >/dev/null 2>"$work/last.log" || {
        echo "failed: $*" >&2
        cat "$work/last.log" >&2
        exit 1
    }
    tail -n1 "$work/cpu" | awk '{ printf "%d\n", ($1 + $2) * 1000 + 0.5 }'
}

echo
printf '%-36s %10s %10s %6s\n' "CPU time, user+sys, median of $runs" "morvex ms" "rsync ms" "ratio"
for temperature in warm cold; do
    [[ $temperature == cold && $cold == 0 ]] && continue
    measure_cold=$([[ $temperature == cold ]] && echo 1 || echo 0)
    mtimes="" ttimes=""
    # The two sides take turns to go first, so neither always finds the other's cache.
    for ((r = 0; r < runs; r++)); do
        if ((r % 2 == 0)); then
            m=$(cpu_ms "${mine[@]}")
            t=$(cpu_ms "${theirs[@]}")
        else
            t=$(cpu_ms "${theirs[@]}")
            m=$(cpu_ms "${mine[@]}")
        fi
        mtimes+=" $m" ttimes+=" $t"
    done
    # shellcheck disable=SC2086 # one word per run
    m=$(median $mtimes) t=$(median $ttimes)
    awk -v what="check, nothing to do, $temperature" -v m="$m" -v t="$t" \
        'BEGIN { printf "%-36s %10d %10d %6s\n", what, m, t, (t > 0 ? sprintf("%.2f", m / t) : "-") }'
done
