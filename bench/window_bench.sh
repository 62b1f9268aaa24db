#!/usr/bin/env bash
# What the game costs in a real window: runs dunmere under its own Xvfb for a
# fixed time per scene and mode and prints the process's CPU time per frame,
# its peak resident memory and the time to its first frame.
#   bench/window_bench.sh [--binary PATH] [--content DIR] [--prefs FILE] [--seconds S] [SCENE...]
# Scenes default to L01S01 and MainMenu; a scene whose file is missing is skipped.
# --prefs starts every run from a copy of that preferences file (a setting turned on).
# Every scene runs at rest in the default window and full screen at 1920x1080;
# a level (LnnSnn) also runs with a scripted play: a tap to start running and
# a charged jump every second, clicked with xdotool.
# CPU and memory come from /usr/bin/time -v, frames and the first-frame time
# from the game's own log.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="$root/build/release/dunmere"
content="$root/content"
seconds=10
prefs=""
scenes=()
while [ $# -gt 0 ]; do
    case "$1" in
        --binary) binary="$2"; shift 2 ;;
        --content) content="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        --prefs) prefs="$2"; shift 2 ;;
        -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
        *) scenes+=("$1"); shift ;;
    esac
done
[ ${#scenes[@]} -eq 0 ] && scenes=(L01S01 MainMenu)
for tool in Xvfb xdotool /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing" >&2; exit 2; }
done
[ -x "$binary" ] || { echo "window_bench: no game binary at $binary" >&2; exit 2; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display number nobody holds.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy

# The game's window once its first frame is up (a GL renderer may have made
# the window anew before that).
game_window() {
    local pid="$1" log="$2" id=""
    for _ in $(seq 200); do
        grep -q "First frame shown" "$log" 2>/dev/null && break
        sleep 0.01
    done
    for _ in $(seq 100); do
        id="$(xdotool search --pid "$pid" --name Dunmere 2>/dev/null | head -1 || true)"
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.02
    done
}

# Drives the window while the game runs: full screen, a scripted play, or nothing.
drive() {
    local pid="$1" mode="$2" size="$3" log="$4" id
    id="$(game_window "$pid" "$log")"
    [ -z "$id" ] && return
    if [ "$size" = fullscreen ]; then
        xdotool windowmove "$id" 0 0 windowsize "$id" 1920 1080 2>/dev/null || true
    fi
    [ "$mode" = play ] || return 0
    local WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    local w=$WIDTH h=$HEIGHT
    # Clicks go through XTEST at the pointer, as a person's would; the level
    # takes input once its opening is over, about 3 s in.
    xdotool mousemove --window "$id" $((w / 2)) $((h * 2 / 3)) 2>/dev/null || return 0
    sleep 3.2
    xdotool click 1 2>/dev/null || return 0
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.6
        xdotool mousedown 1 2>/dev/null || return 0
        sleep 0.4
        xdotool mouseup 1 2>/dev/null || return 0
    done
}

run() {
    local scene="$1" mode="$2" size="$3" log="$work/log" usage="$work/time"
    [ -n "$prefs" ] && cp "$prefs" "$work/prefs.db"
    /usr/bin/time -v -o "$usage" "$binary" --scene "$scene" --seconds "$seconds" \
        --content "$content" --prefs "$work/prefs.db" >"$log" 2>&1 &
    local pid=$!
    # The game runs as the child of time; find it to drive its window.
    local game=""
    for _ in $(seq 100); do
        game="$(pgrep -P "$pid" | head -1 || true)"
        [ -n "$game" ] && break
        sleep 0.01
    done
    [ -n "$game" ] && drive "$game" "$mode" "$size" "$log" &
    local driver=$!
    wait "$pid" || true
    wait "$driver" 2>/dev/null || true
    local frames first cpu rss
    frames="$(sed -n 's/.*Window run: \([0-9]*\) frames.*/\1/p' "$log" | tail -1)"
    first="$(sed -n 's/.*First frame shown \([0-9.]*\) ms.*/\1/p' "$log" | head -1)"
    cpu="$(awk -F': ' '/User time|System time/ {s += $2} END {print s}' "$usage")"
    rss="$(awk -F': ' '/Maximum resident/ {print $2}' "$usage")"
    if [ -z "$frames" ] || [ "$frames" -eq 0 ]; then
        printf '%-10s %-5s %-10s failed; the game said:\n' "$scene" "$mode" "$size"
        tail -5 "$log"
        return
    fi
    awk -v s="$scene" -v m="$mode" -v z="$size" -v f="$frames" -v c="$cpu" -v r="$rss" \
        -v t="$first" 'BEGIN {
            printf "%-10s %-5s %-10s %7d %8.2f %9.2f %8.1f %9.1f\n",
                s, m, z, f, c, c * 1000 / f, r / 1024, t }'
}

printf '%-10s %-5s %-10s %7s %8s %9s %8s %9s\n' scene mode window frames cpu_s \
    ms/frame peak_MB first_ms
for scene in "${scenes[@]}"; do
    if [ ! -f "$content/scenes/$scene.json" ]; then
        echo "$scene: no content/scenes/$scene.json, skipped"
        continue
    fi
    modes=(rest)
    [[ "$scene" =~ ^L[0-9]+S[0-9]+$ ]] && modes+=(play)
    for mode in "${modes[@]}"; do
        for size in default fullscreen; do
            run "$scene" "$mode" "$size"
        done
    done
done
