#!/usr/bin/env bash
# Opens the real game window on a private Xvfb server (1280 x 1024), photographs it and checks that
# the known picture of window_probe appears at scale 1.5 under the right title; then, in a window
# of another shape, letterboxed as on a full screen. (A full screen itself needs a window manager,
# which this bare X server does not have.) Without a graphics card the window loads no OpenGL
# driver, whatever the environment says besides SDL's own SDL_RENDER_DRIVER.
# Usage: xvfb_window_test.sh WINDOW_PROBE CHECK_SCRIPT
set -u
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
probe=$1
check=$2
work=$(mktemp -d)
xvfb_pid=
probe_pid=

cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# A GPU render node in /dev/dri that this process may open.
has_render_node() {
    local node
    for node in /dev/dri/renderD*; do
        [ -r "$node" ] && [ -w "$node" ] && return 0
    done
    return 1
}

# Runs the probe in one mode (window or wide), photographs its window and checks the picture.
check_mode() {
    local mode=$1 extra=
    [ "$mode" = wide ] && extra=wide
    rm -f "$work/ready" "$work/stop"
    # Under the sanitizers, leak checking stays with the unit tests: X11 and D-Bus libraries that
    # SDL loads and unloads leave blocks behind that are not ours. GLIMMERFEN_RENDERER is no switch
    # of the game's: it must not change the renderer (only SDL's own SDL_RENDER_DRIVER does).
    env -u SDL_RENDER_DRIVER GLIMMERFEN_RENDERER=accelerated \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
        "$probe" "$work/ready" "$work/stop" $extra >"$work/probe.log" 2>&1 &
    probe_pid=$!
    for _ in $(seq 600); do
        [ -e "$work/ready" ] && break
        kill -0 "$probe_pid" 2>/dev/null || fail "$mode: window_probe ended early: $(cat "$work/probe.log")"
        sleep 0.1
    done
    [ -e "$work/ready" ] || fail "$mode: window_probe showed no picture in 60 s"

    # Without a graphics card the window draws with SDL's software renderer: no OpenGL driver is
    # loaded (on a CPU it would rasterize every frame once more).
    if ! has_render_node && grep -q '_dri\.so' "/proc/$probe_pid/maps"; then
        fail "$mode: an OpenGL driver was loaded without a graphics card"
    fi

    window=$(xdotool search --name '^Glimmerfen window test$' | head -n1)
    [ -n "$window" ] || fail "$mode: no window titled 'Glimmerfen window test'"
    import -window "$window" "$work/shot.png" || fail "$mode: screenshot failed"

    touch "$work/stop"
    wait "$probe_pid"
    status=$?
    probe_pid=
    [ "$status" -eq 0 ] || fail "$mode: window_probe exited with $status"

    /usr/bin/python3 "$check" "$work/shot.png" $extra || fail "$mode: the picture is wrong"
}

check_mode window
check_mode wide
echo "PASS"
