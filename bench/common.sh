# shellcheck shell=bash
# What the scripts in bench/ share; sourced, not run.
#
#   bench_start NAME BUILD_DIR TOOL...
#                             checks that morvex-cli is built and each tool is there, sets
#                             $cli and $work (a folder under /tmp removed at the end), points
#                             MORVEX_CONFIG_DIR at an empty folder there, and sets $cold to 1
#                             where drop_caches can drop the page cache, dentries and inodes
#                             (root only), else to 0 with a word why
#   make_trees WORK NAME...   writes the named trees below WORK, of "tree flat big million"
#   measure COMMAND...        runs it once and prints "wall-µs peak-KiB cpu-ms" (cpu: user
#                             plus system, its children included); cold when $measure_cold is 1
#   median N...               the median of the numbers
#   new_row COLD; side_by_side RUN MORVEX-ARGUMENTS... -- TOOL-COMMAND...
#                             a row of measurements of morvex-cli beside a tool, see below
#   expect_equal SOURCE TARGET   fails unless TARGET holds what SOURCE does
#
# "tree", 50,000 files in 150 folders below 10; "flat", one folder of 20,000 files; "big",
# one folder of 200,000 files; "million", 1,000,000 files in 10,000 folders below 100, only
# made when named. Deterministic, so every script and every run sees the same names, sizes
# and times: small files (0 to 4 KiB, 0 to 256 bytes in "big") with times spread over a
# year. SCALE=n makes each tree with a n-th of its files, to try a script out quickly; the
# million keeps 100 files a folder and has a n-th of the folders instead.
bench_start() {
    local name=$1 build=$2
    shift 2
    cli=$(realpath "$build/cli/morvex-cli")
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$name needs $tool" >&2; exit 2; }
    done
    [[ -x $cli ]] || { echo "build morvex-cli first: ninja -C $build morvex-cli" >&2; exit 2; }
    work=$(mktemp -d "/tmp/morvex-${name%.sh}-XXXXXX")
    trap 'rm -rf "$work"' EXIT
    # No mask file and no settings of the user's: the passes see every file, as rsync and cp
    # do.
    export MORVEX_CONFIG_DIR=$work/config
    mkdir "$MORVEX_CONFIG_DIR"
    if [[ -w /proc/sys/vm/drop_caches ]]; then
        cold=1
    else
        cold=0
        echo "cold runs left out: dropping the page cache needs root (/proc/sys/vm/drop_caches)"
    fi
    measure_cold=0
}

drop_caches() { sync; ((cold == 0)) || echo 3 >/proc/sys/vm/drop_caches; }

make_trees() {
    SCALE=${SCALE:-1} python3 - "$@" <<'PY'
import os, random, sys
work, trees = sys.argv[1], sys.argv[2:]
scale = int(os.environ["SCALE"])
rng = random.Random(1)
def make(folder, count, largest=4096):
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        path = os.path.join(folder, "File_%06d_%x.dat" % (i, rng.getrandbits(24)))
        with open(path, "wb") as f:
            f.write(rng.randbytes(rng.randrange(largest + 1)))
        t = 1_650_000_000 + rng.randrange(31_536_000)
        os.utime(path, (t, t))
if "tree" in trees:
    files = 50_000 // scale
    for top in range(10):
        for sub in range(15):
            make(os.path.join(work, "tree", "Top_%02d" % top, "Sub_%02d" % sub), files // 150 + (1 if top * 15 + sub < files % 150 else 0))
if "flat" in trees:
    make(os.path.join(work, "flat"), 20_000 // scale)
if "big" in trees:
    make(os.path.join(work, "big"), 200_000 // scale, 256)
if "million" in trees:
    for folder in range(max(1, 10_000 // scale)):
        make(os.path.join(work, "million", "Top_%02d" % (folder // 100), "Sub_%02d" % (folder % 100)), 100)
PY
}

measure() {
    if ((measure_cold)); then drop_caches; else sync; fi
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M %U %S' -o "$work/rss" "$@" >"$work/last.log" 2>&1 || {
        echo "failed: $*" >&2
        cat "$work/last.log" >&2
        exit 1
    }
    end=$(date +%s%N)
    tail -n1 "$work/rss" | awk -v us=$(((end - start) / 1000)) '{ printf "%d %d %d\n", us, $1, ($2 + $3) * 1000 + 0.5 }'
}

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# A row gathers the runs of one measurement: morvex-cli's and the tool's wall times
# ($mtimes, $ttimes) and CPU times ($mcpu, $tcpu), and the highest peak memory of each
# ($mrss, $trss). new_row 1 makes its runs cold.
new_row() { mtimes="" ttimes="" mcpu="" tcpu="" mrss=0 trss=0 measure_cold=$1; }

# side_by_side RUN MORVEX-ARGUMENTS... -- TOOL-COMMAND...: times morvex-cli and the tool,
# taking turns to go first so neither always finds the other's cache, and adds to the row.
side_by_side() {
    local r=$1 tm tt m_rss t_rss m_cpu t_cpu
    shift
    local mine=()
    while [[ $1 != -- ]]; do mine+=("$1"); shift; done
    shift
    if ((r % 2 == 0)); then
        read -r tm m_rss m_cpu < <(measure "$cli" "${mine[@]}")
        read -r tt t_rss t_cpu < <(measure "$@")
    else
        read -r tt t_rss t_cpu < <(measure "$@")
        read -r tm m_rss m_cpu < <(measure "$cli" "${mine[@]}")
    fi
    mtimes+=" $tm" ttimes+=" $tt" mcpu+=" $m_cpu" tcpu+=" $t_cpu"
    ((m_rss > mrss)) && mrss=$m_rss
    ((t_rss > trss)) && trss=$t_rss
    return 0
}

# Both sides must leave the target equal to the source; a folder's own time is not
# copied by morvex, so that alone is no difference.
expect_equal() {
    local changes
    changes=$(rsync -rtn --itemize-changes "$1/" "$2/" | grep -cv '^\.d\.\.t\.\.\.\.\.\. ' || true)
    [[ $changes -eq 0 ]] || { echo "$2 differs from $1 in $changes entries" >&2; exit 1; }
}
