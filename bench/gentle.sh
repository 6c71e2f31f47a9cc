#!/usr/bin/env bash
# Measures what a backup takes from the person's own work: a busy foreground process that
# counts the work it gets done in a fixed time, alone, beside morvex-cli backup and beside
# morvex-cli backup --gentle, and how much of its work it loses in each case.
#
#   bench/gentle.sh [BUILD_DIR]
#     RUNS=n         runs of each case (default 5); each figure is the median
#     FOREGROUND=s   seconds the foreground works each run (default 20)
#     SCALE=n        a source of a n-th of its files and bytes, to try the script out
#
# The foreground, one process as an editor or a compiler is: rounds of hashing 8 MiB
# (CPU) and writing 1 MiB with fdatasync (disk), on the file system of the backup's
# target; its figure is the rounds done. The backup: common.sh's "tree" (50,000 small
# files) and two files of 256 MiB, backed up into an empty target again and again for as
# long as the foreground works, so it competes all the time; the median time of those
# passes tells what being gentle costs the backup. The cases take turns to go first in
# each run. --gentle is nice 19 and the idle I/O class, which only the bfq I/O scheduler
# honours: the disk's scheduler is printed. Everything under /tmp, removed at the end.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs=${RUNS:-5}
duration=${FOREGROUND:-20}
scale=${SCALE:-1}
bench_start gentle.sh "${1:-build}" python3 findmnt
make_trees "$work" tree
for i in 0 1; do
    head -c "$((256 * 1024 / scale))K" /dev/urandom >"$work/tree/large$i"
done

device=$(basename "$(findmnt -no SOURCE -T "$work")")
scheduler=$(cat "/sys/class/block/$device/queue/scheduler" \
    "/sys/class/block/$device/../queue/scheduler" 2>/dev/null | head -n1 || true)
echo "I/O scheduler of $device: ${scheduler:-unknown} (the idle class needs bfq)"

# Prints the rounds the foreground got done in $duration seconds.
foreground() {
    python3 - "$work/foreground" "$duration" <<'PY'
import hashlib, os, sys, time
path, seconds = sys.argv[1], float(sys.argv[2])
block = os.urandom(1 << 20)
rounds = 0
end = time.monotonic() + seconds
with open(path, "wb") as f:
    while time.monotonic() < end:
        for _ in range(8):
            hashlib.sha256(block).digest()
        f.write(block)
        os.fdatasync(f.fileno())
        rounds += 1
        if f.tell() >= 64 << 20:
            f.seek(0)
print(rounds)
PY
}

# Backs up the tree into an empty target until $work/stop appears, each pass's
# milliseconds a line of $work/passes.
backups() {
    local start end
    while [[ ! -e $work/stop ]]; do
        rm -rf "$work/target"
        mkdir "$work/target"
        start=$(date +%s%N)
        "$cli" backup --no-exceptions "$@" "$work/tree" "$work/target" >/dev/null 2>"$work/backup.log" || {
            cat "$work/backup.log" >&2
            exit 1
        }
        end=$(date +%s%N)
        echo $(((end - start) / 1000000)) >>"$work/passes"
    done
}

# one CASE: the foreground's rounds in that case, "alone", "backup" or "gentle".
one() {
    sync
    [[ $1 == alone ]] && { foreground; return; }
    local flags=() loop rounds
    [[ $1 == gentle ]] && flags=(--gentle)
    rm -f "$work/stop"
    backups "${flags[@]}" &
    loop=$!
    # The backup gets going before the clock starts.
    sleep 1
    rounds=$(foreground)
    touch "$work/stop"
    # A failed backup ends the script: errexit does not reach into $(one ...).
    wait "$loop" || exit 1
    echo "$rounds"
}

cases=(alone backup gentle)
declare -A rounds=() passes=()
declare -A labels=([alone]="alone" [backup]="beside morvex-cli backup"
    [gentle]="beside morvex-cli backup --gentle")
for ((r = 0; r < runs; r++)); do
    for ((i = 0; i < 3; i++)); do
        c=${cases[(i + r) % 3]}
        rm -f "$work/passes"
        rounds[$c]+=" $(one "$c")"
        if [[ -e $work/passes ]]; then passes[$c]+=" $(cat "$work/passes")"; fi
    done
done

# shellcheck disable=SC2086 # one word per run
alone=$(median ${rounds[alone]})
printf '%-34s %8s %6s %14s\n' "foreground, $duration s, median of $runs" rounds loses "backup pass ms"
for c in "${cases[@]}"; do
    # shellcheck disable=SC2086 # one word per run
    awk -v what="${labels[$c]}" -v n="$(median ${rounds[$c]})" -v alone="$alone" \
        -v pass="$(median ${passes[$c]:-0})" 'BEGIN {
        printf "%-34s %8d %5.1f%% %14s\n", what, n, (alone > 0 ? 100 * (alone - n) / alone : 0),
               (pass > 0 ? pass : "-")
    }'
done
