# shellcheck shell=bash
# What the scripts in bench/ share; sourced, not run.
#
#   bench_start NAME BUILD_DIR TOOL...
#                             checks that morvex-cli is built and each tool is there, sets
#                             $cli and $work (a folder under /tmp removed at the end), points
#                             MORVEX_CONFIG_DIR at an empty folder there, and sets $cold to 1
#                             where drop_caches can drop the page cache, dentries and inodes
#                             (root only), else to 0 with a word why
#   make_trees WORK NAME...   writes the named trees below WORK, of "tree flat big"
#
# "tree", 50,000 files in 150 folders below 10; "flat", one folder of 20,000 files; "big",
# one folder of 200,000 files. Deterministic, so every script and every run sees the same
# names, sizes and times: small files (0 to 4 KiB, 0 to 256 bytes in "big") with times
# spread over a year.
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
}

drop_caches() { sync; ((cold == 0)) || echo 3 >/proc/sys/vm/drop_caches; }

make_trees() {
    python3 - "$@" <<'PY'
import os, random, sys
work, trees = sys.argv[1], sys.argv[2:]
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
    for top in range(10):
        for sub in range(15):
            make(os.path.join(work, "tree", "Top_%02d" % top, "Sub_%02d" % sub), 50_000 // 150 + (1 if top * 15 + sub < 50_000 % 150 else 0))
if "flat" in trees:
    make(os.path.join(work, "flat"), 20_000)
if "big" in trees:
    make(os.path.join(work, "big"), 200_000, 256)
PY
}
