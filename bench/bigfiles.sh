#!/usr/bin/env bash
# Times morvex's backup of big files beside cp with sync, where the kernel can do the
# copying for both: eight files of 1 GiB into an empty target beside cp -a, and a file of
# 4 GiB of which a part changed beside cp of that file; then the same on a btrfs and an xfs
# image, where both can share extents (reflinks) in place of copying.
#
#   bench/bigfiles.sh [BUILD_DIR]
#     RUNS=n      runs per measurement (default 5); each figure is the median
#     SCALE=n     files of a n-th of their size, to try the script out (default 1)
#     IMAGES=0    leaves the btrfs and xfs images out (default 1)
#
# Random data, so nothing compresses. Each timed cp is followed by sync -f on its target:
# morvex's backup has its copies on disk when it is done, and so has cp then. Goals: both
# at most 1.05x cp's time. The changed file gets new data in a sixty-fourth of it and a new
# time before each run. Images: a sparse file under /tmp, made with mkfs.btrfs or mkfs.xfs
# (installed with apt-get when missing) and mounted through a loop device (root only); each
# is left out with the reason when that can't be done. It holds the files and both targets,
# so clones are possible; the page cache sits above the loop device and the file below it,
# so these times tell what reflinks save, not what a real disk gives. Space: the files
# three times over under /tmp, 36 GiB at full size. Everything removed at the end.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

runs=${RUNS:-5}
scale=${SCALE:-1}
bench_start bigfiles.sh "${1:-build}" rsync cp sync dd touch /usr/bin/time
mib=$((1024 / scale > 0 ? 1024 / scale : 1))
big_mib=$((4 * mib))
# Images are unmounted before their folder goes.
unmount_images() {
    local m
    for m in "$work"/mount-*; do
        if mountpoint -q "$m"; then umount "$m"; fi
    done
}
trap 'unmount_images; rm -rf "$work"' EXIT

mkdir -p "$work/files/eight" "$work/files/one"
for ((i = 0; i < 8; ++i)); do
    head -c "${mib}M" /dev/urandom >"$work/files/eight/file$i"
done
head -c "${big_mib}M" /dev/urandom >"$work/files/one/file"
# Older than every change below: a backup replaces a file whose source became newer.
touch -d @1650000000 "$work/files/one/file"

# Rewrites a sixty-fourth of the file, at a place that moves with the run, and gives it a
# new time.
change_part() {
    local file=$1 r=$2 part=$((big_mib / 64 > 0 ? big_mib / 64 : 1))
    dd if=/dev/urandom of="$file" bs=1M count="$part" seek=$(((r * 7 % 63) * part)) \
        conv=notrunc status=none
    touch -d "@$((1700000000 + r * 10))" "$file"
}

# print WHERE WHAT GOAL: the current row, medians of wall and CPU time.
print_row() {
    # shellcheck disable=SC2086 # one word per run
    awk -v what="$1: $2" -v goal="$3" -v m="$(median $mtimes)" -v t="$(median $ttimes)" \
        -v mc="$(median $mcpu)" -v tc="$(median $tcpu)" 'BEGIN {
        r = m / t
        printf "%-52s %9.1f %9.1f %5.2f %4s %-4s %8d %8d\n", what, m / 1000, t / 1000, r, goal,
               (r > goal + 0 ? "miss" : ""), mc, tc
    }'
}

# measure_on ROOT WHERE: both measurements on the files below ROOT/files, the targets
# beside them.
measure_on() {
    local where=$2 src=$1/files mv=$1/morvex tool=$1/cp
    new_row 0
    for ((r = 0; r < runs; r++)); do
        rm -rf "$mv" "$tool"
        mkdir "$mv"
        # shellcheck disable=SC2016 # expanded by the inner shell
        side_by_side "$r" backup --no-exceptions "$src/eight" "$mv" -- \
            bash -c 'cp -a "$1" "$2" && sync -f "$2"' cp "$src/eight" "$tool"
    done
    expect_equal "$src/eight" "$mv"
    expect_equal "$src/eight" "$tool"
    print_row "$where" "8 files into an empty target" 1.05
    rm -rf "$mv" "$tool"

    mkdir "$mv" "$tool"
    "$cli" backup --no-exceptions "$src/one" "$mv" >"$work/last.log" 2>&1 || {
        cat "$work/last.log" >&2
        exit 1
    }
    cp -a "$src/one/file" "$tool/file"
    new_row 0
    for ((r = 0; r < runs; r++)); do
        change_part "$src/one/file" "$r"
        # shellcheck disable=SC2016 # expanded by the inner shell
        side_by_side "$r" backup --no-exceptions "$src/one" "$mv" -- \
            bash -c 'cp --preserve=timestamps "$1" "$2" && sync -f "$2"' cp "$src/one/file" "$tool/file"
    done
    expect_equal "$src/one" "$mv"
    expect_equal "$src/one" "$tool"
    print_row "$where" "$big_mib MiB file, a part changed" 1.05
    rm -rf "$mv" "$tool"
}

# image FS: makes an image of FS, mounts it and copies the files in; says why not and
# fails where it can't.
image() {
    local fs=$1 mount=$work/mount-$1 size=$((3 * 12 * mib + 1024))
    if ! command -v "mkfs.$fs" >/dev/null && command -v apt-get >/dev/null; then
        local package=btrfs-progs
        [[ $fs == xfs ]] && package=xfsprogs
        apt-get install -y "$package" >/dev/null 2>&1 || true
    fi
    command -v "mkfs.$fs" >/dev/null || { echo "$fs left out: no mkfs.$fs"; return 1; }
    truncate -s "${size}M" "$work/$fs.img"
    mkfs."$fs" -q -f "$work/$fs.img" >/dev/null || { echo "$fs left out: mkfs.$fs failed"; return 1; }
    mkdir "$mount"
    mount -o loop "$work/$fs.img" "$mount" 2>"$work/last.log" || {
        echo "$fs left out: can't mount an image through a loop device: $(cat "$work/last.log")"
        return 1
    }
    # Copied, not cloned: the source files are the image's own.
    cp -a --reflink=never "$work/files" "$mount/files"
}

printf '%-52s %9s %9s %5s %4s %-4s %8s %8s\n' "median of $runs" "morvex ms" "cp ms" ratio goal "" \
    "mv cpu" "cp cpu"
measure_on "$work" "$(df --output=fstype "$work" | tail -n1) under /tmp"
[[ ${IMAGES:-1} == 0 ]] && exit 0
for fs in btrfs xfs; do
    if image "$fs"; then
        measure_on "$work/mount-$fs" "$fs image (reflinks)"
        umount "$work/mount-$fs"
        rm -f "$work/$fs.img"
    fi
done
