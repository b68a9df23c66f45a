# Sourced by the window tests and the benchmarks.
# start_xvfb WORK: starts a private Xvfb server (1280 x 1024, 24 bits) on a display it picks itself,
# sets xvfb_pid and exports DISPLAY once the server accepts clients. Returns 1 when it has not
# started within thirty seconds; its log is WORK/xvfb.log.
start_xvfb() {
    local work=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 300); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || return 1
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
}
