# shellcheck shell=bash
# The generated trees the scripts in bench/ measure on; sourced, not run.
#
#   make_trees WORK NAME...   writes the named trees below WORK, of "tree flat big"
#
# "tree", 50,000 files in 150 folders below 10; "flat", one folder of 20,000 files; "big",
# one folder of 200,000 files. Deterministic, so every script and every run sees the same
# names, sizes and times: small files (0 to 4 KiB, 0 to 256 bytes in "big") with times
# spread over a year.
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
