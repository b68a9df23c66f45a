#!/usr/bin/env bash
# The real game in a real window on a private Xvfb server, played as a person would: the title
# shows, Enter starts one player, the map shows, the level starts by itself, Escape pauses, the
# pause menu's last item returns to the title, Escape there ends the program with status 0, and
# config.dat holds the level reached.
# Usage: xvfb_game_test.sh GAME CONTENT_DIR CHECK_SCRIPT [SHOT_DIR]
set -u
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
game=$(realpath "$1")
content=$(realpath "$2")
check=$(realpath "$3")
shots=${4:-}
work=$(mktemp -d)
xvfb_pid=
game_pid=

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/*.png "$shots"/ 2>/dev/null; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/game.log" ] && sed 's/^/  game: /' "$work/game.log" | tail -n 20
    exit 1
}

start_xvfb "$work" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"

# The game runs from a copy of its content, where it writes config.dat.
mkdir "$work/game"
cp -r "$content"/. "$work/game"/
rm -f "$work/game/config.dat"
(cd "$work/game" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
    exec "$game") >"$work/game.log" 2>&1 &
game_pid=$!

window=
for _ in $(seq 600); do
    window=$(xdotool search --name '^Glimmerfen$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled 'Glimmerfen' in 60 s"
timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null || true  # no window manager: may never settle

shot() {  # shot NAME: a photograph of the game's window
    timeout 30 import -window "$window" "$work/$1.png" || fail "screenshot $1 failed"
}
key() {  # key NAME: one press of a key, to the game's window
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before the key $1"
    xdotool key --clearmodifiers "$1"
}

sleep 1.5
shot title
key Return                # 1 Player
sleep 1.5
shot map
# The map starts the level after four seconds of its own frames, then Ready, Set, Go. A busy
# machine slows the game's frames, so wait for the level to show rather than for a fixed time.
sleep 5
for _ in $(seq 60); do
    shot level
    /usr/bin/python3 "$check" --differs "$work/map.png" "$work/level.png" && break
    sleep 1
done
sleep 2
shot level
key Escape
sleep 1
shot pause
key Up                    # from Resume up to the last item: back to the title
sleep 0.3
key Return
sleep 1.5
shot title_again
key Escape
for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "Escape in the title did not end the game"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"

tr -d '\r' <"$work/game/config.dat" | grep -qx 'levelreached=1' ||
    fail "config.dat does not hold levelreached=1: $(tr -d '\r' <"$work/game/config.dat" | tr '\n' ' ')"

/usr/bin/python3 "$check" "$work" || fail "the screens are not what they should be"
echo "PASS"
