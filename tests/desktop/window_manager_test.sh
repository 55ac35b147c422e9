#!/usr/bin/env bash
# The real window as a desktop user meets it, on a virtual X server of its own with the
# openbox window manager: the command line ends before any display is touched, a start
# without a usable display is refused before the single-instance lock, a second start
# hands over (a project file too) without a window of its own, one close from the window manager shows the
# credits and a second ends them, and SIGTERM or SIGINT ends the program promptly.
# Usage: window_manager_test.sh PATH/TO/velk
set -u
velk="$1"
if [ -z "${VELK_WM_TEST_INNER:-}" ]; then
    command -v openbox >/dev/null && command -v wmctrl >/dev/null && command -v xdotool >/dev/null ||
        { echo "openbox, wmctrl and xdotool are needed (scripts/packages.txt)"; exit 1; }
    VELK_WM_TEST_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

work="$(mktemp -d)"
failures=0
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export VELK_INSTANCE_DIR="$work/instance" XDG_CONFIG_HOME="$work/config"
unset VELK_SINGLE_INSTANCE VELK_SCALE
export SDL_AUDIODRIVER=dummy
[ -n "${VELK_SOURCE_DIR:-}" ] && export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$VELK_SOURCE_DIR/tests/lsan.supp}"

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || { echo "openbox did not start"; exit 1; }

# The window of process $1 (its _NET_WM_PID), waiting up to 30 s for it to map.
window_of() {
    local id
    for _ in $(seq 300); do
        id="$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Whether process $1 ends within $2 tenths of a second; its status in $ended_status.
ends_within() {
    for _ in $(seq "$2"); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            ended_status=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# ---- The command line ---------------------------------------------------------------
out="$(DISPLAY= timeout 20 "$velk" --help)"; status=$?
[ "$status" = 0 ] && grep -q "^Usage: velk" <<<"$out" || fail "--help: status $status, output: $out"
out="$(DISPLAY= timeout 20 "$velk" --version)"; status=$?
[ "$status" = 0 ] && grep -q "^velk [0-9]" <<<"$out" || fail "--version: status $status, output: $out"
DISPLAY= timeout 20 "$velk" --no-such-option >/dev/null 2>"$work/err"; status=$?
[ "$status" = 2 ] && grep -q "unknown option --no-such-option" "$work/err" && grep -q "^Usage:" "$work/err" ||
    fail "an unknown option: status $status, stderr: $(cat "$work/err")"

# ---- No usable display -----------------------------------------------------------------
env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$velk" 2>"$work/err"; status=$?
[ "$status" = 2 ] && grep -q "cannot open the window" "$work/err" ||
    fail "no display: status $status, stderr: $(cat "$work/err")"
SDL_VIDEODRIVER=offscreen timeout 20 "$velk" 2>"$work/err"; status=$?
[ "$status" = 2 ] && grep -q "offscreen" "$work/err" ||
    fail "the offscreen driver: status $status, stderr: $(cat "$work/err")"
[ ! -e "$VELK_INSTANCE_DIR/velk.lock" ] || fail "a start without a display took the single-instance lock"

# ---- A second start while the first runs -----------------------------------------------------
"$velk" 2>"$work/first.err" &
first=$!
pids+=($first)
window="$(window_of $first)" || fail "the first copy opened no window: $(cat "$work/first.err")"
[ -z "${window:-}" ] || xprop -id "$window" WM_CLASS | grep -q '"velk"' ||
    fail "the window's class is not velk (the desktop entry's StartupWMClass): $(xprop -id "$window" WM_CLASS)"
"$velk" 2>"$work/second.err" &
second=$!
pids+=($second)
if ends_within $second 100; then
    [ "$ended_status" = 4 ] && grep -q "already running" "$work/second.err" ||
        fail "the second copy: status $ended_status, stderr: $(cat "$work/second.err")"
else
    fail "the second copy did not end"
fi
windows="$(xdotool search --pid $second 2>/dev/null | wc -l)"
[ "$windows" = 0 ] || fail "the second copy made $windows windows"
# A second start with a project hands the file over (its absolute path, found from the
# second copy's own folder); the running copy opens it and goes on running.
cp "$(dirname "$velk")/default/00000005.dgc" "$work/my card.vgc"
(cd "$work" && exec "$velk" "my card.vgc") 2>"$work/third.err" &
third=$!
pids+=($third)
if ends_within $third 100; then
    [ "$ended_status" = 4 ] && grep -qF "handed $work/my card.vgc to open" "$work/third.err" ||
        fail "the copy with a file: status $ended_status, stderr: $(cat "$work/third.err")"
else
    fail "the copy with a file did not end"
fi
sleep 1
kill -0 $first 2>/dev/null || fail "the running copy ended on the file handed over: $(cat "$work/first.err")"

# ---- Closing through the window manager (WM_DELETE_WINDOW) ------------------------------------
if [ -n "${window:-}" ]; then
    wmctrl -i -c "$window"
    if ends_within $first 30; then
        fail "one close from the window manager ended the program at once (the credits were skipped)"
    else
        wmctrl -i -c "$window"
        ends_within $first 50 || fail "a second close did not end the credits"
        [ "${ended_status:-1}" = 0 ] || fail "closed, the program ended with status ${ended_status:-?}"
    fi
fi

# ---- SIGTERM and SIGINT end the program promptly, without the 15 s of credits ---------------
for signal in TERM INT; do
    # A background job of a script starts with SIGINT ignored; a terminal's Ctrl+C does not.
    env --default-signal=INT "$velk" 2>"$work/signal.err" &
    copy=$!
    pids+=($copy)
    if window_of $copy >/dev/null; then
        kill -$signal $copy
        ends_within $copy 50 || fail "SIG$signal did not end the program within 5 s"
    else
        fail "the copy for SIG$signal opened no window: $(cat "$work/signal.err")"
    fi
done

[ "$failures" = 0 ] && echo "all desktop checks passed"
exit "$failures"
