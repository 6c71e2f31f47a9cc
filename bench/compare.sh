#!/usr/bin/env bash
# Times morvex's passes beside rsync and cp on generated trees, in one run, and prints the
# times, the ratios and the peak memory of each side.
#
#   bench/compare.sh [BUILD_DIR]      (RUNS=n for more than 3 runs per measurement)
#
# Trees: "tree", 50,000 files in 150 folders below 10, and "flat", one folder of 20,000
# files; both under /tmp, removed at the end. Each time is the median of RUNS runs with a
# warm page cache, with the two sides taking turns to go first.
set -euo pipefail

build=${1:-build}
cli=$(realpath "$build/cli/morvex-cli")
runs=${RUNS:-3}
for tool in rsync cp python3 /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "compare.sh needs $tool" >&2; exit 2; }
done
[[ -x $cli ]] || { echo "build morvex-cli first: ninja -C $build morvex-cli" >&2; exit 2; }

work=$(mktemp -d /tmp/morvex-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
# No mask file and no settings of the user's: the passes see every file, as rsync and cp do.
export MORVEX_CONFIG_DIR=$work/config

# Deterministic trees of small files (0 to 4 KiB) with times spread over a year.
python3 - "$work" <<'PY'
import os, random, sys
work = sys.argv[1]
rng = random.Random(1)
def make(folder, count):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        path = os.path.join(folder, "File_%05d_%x.dat" % (i, rng.getrandbits(24)))
        with open(path, "wb") as f:
            f.write(rng.randbytes(rng.randrange(4097)))
        t = 1_650_000_000 + rng.randrange(31_536_000)
        os.utime(path, (t, t))
for top in range(10):
    for sub in range(15):
        make(os.path.join(work, "tree", "Top_%02d" % top, "Sub_%02d" % sub), 50_000 // 150 + (1 if top * 15 + sub < 50_000 % 150 else 0))
make(os.path.join(work, "flat"), 20_000)
PY

# Prints "milliseconds peak-KiB" for one command; its output goes to $work/last.log.
measure() {
    sync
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

rows=()
# record NAME TOOL TARGET morvex-times tool-times morvex-rss tool-rss
record() {
    local m t
    m=$(median $4)
    t=$(median $5)
    rows+=("$(awk -v n="$1" -v tool="$2" -v goal="$3" -v m="$m" -v t="$t" -v mr="$6" -v tr="$7" \
        'BEGIN { printf "%-34s %-12s %9.1f %9.1f %7.2f %7s %9d %9d", n, tool, m / 1000, t / 1000, m / t, goal, mr, tr }')")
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
    mtimes+=" $tm" ttimes+=" $tt" mrss=$m_rss trss=$t_rss
}

for name in tree flat; do
    src=$work/$name
    mv=$work/$name-morvex
    tool=$work/$name-tool

    mtimes="" ttimes="" mrss=0 trss=0
    for ((r = 0; r < runs; r++)); do
        rm -rf "$mv" "$tool"
        mkdir "$mv"
        side_by_side "$r" backup --no-exceptions "$src" "$mv" -- cp -a "$src" "$tool"
    done
    expect_equal "$src" "$mv"
    record "$name: backup into an empty target" "cp -a" "1.00" "$mtimes" "$ttimes" "$mrss" "$trss"

    mtimes="" ttimes=""
    for ((r = 0; r < runs; r++)); do
        side_by_side "$r" check --no-exceptions "$src" "$mv" -- rsync -rtn "$src/" "$tool/"
    done
    record "$name: check, nothing to do" "rsync -rtn" "0.80" "$mtimes" "$ttimes" "$mrss" "$trss"

    mtimes="" ttimes=""
    for ((r = 0; r < runs; r++)); do
        change_one_percent "$src" "$r"
        side_by_side "$r" backup --no-exceptions "$src" "$mv" -- rsync -rt "$src/" "$tool/"
    done
    expect_equal "$src" "$mv"
    expect_equal "$src" "$tool"
    record "$name: backup after 1% changed" "rsync -rt" "0.80" "$mtimes" "$ttimes" "$mrss" "$trss"
done

printf '%-34s %-12s %9s %9s %7s %7s %9s %9s\n' "measurement" "beside" "morvex ms" "tool ms" \
    "ratio" "goal" "morvex KiB" "tool KiB"
printf '%s\n' "${rows[@]}"
