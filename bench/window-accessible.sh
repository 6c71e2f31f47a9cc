#!/usr/bin/env bash
# window-accessible.sh [BUILD_DIR] [FILES...]: bench_window on an X server of its own with the
# accessibility bridge on, as a screen reader's user has it: a session bus, the AT-SPI bus
# beside it, and QT_LINUX_ACCESSIBILITY_ALWAYS_ON. Needs Xvfb, dbus-run-session and
# at-spi2-core (apt-get install xvfb dbus at-spi2-core).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
shift || true
launcher=$(command -v at-spi-bus-launcher || echo /usr/libexec/at-spi-bus-launcher)
for tool in Xvfb dbus-run-session "$launcher"; do
    command -v "$tool" >/dev/null || { echo "window-accessible.sh needs $tool" >&2; exit 2; }
done
[[ -x $build/bench/bench_window ]] || { echo "build bench_window first" >&2; exit 2; }

# Runs inside the session: the AT-SPI bus first, then the benchmark on the X server.
if [[ ${MORVEX_IN_SESSION:-} == 1 ]]; then
    "$launcher" --launch-immediately &
    bus=$!
    trap 'kill $bus 2>/dev/null' EXIT
    until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; do
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/bench/bench_window" "$@"
    exit
fi
MORVEX_IN_SESSION=1 exec "$here/../tests/x11/run-on-xvfb" dbus-run-session -- "$0" "$build" "$@"
