#!/usr/bin/env bash
# End to end in Debian's LV2 host: lv2info reads the built bundle (its presets and ports), jalv runs
# the plug-in on a private JACK server with the dummy driver, and MIDI sent into the plug-in does
# not come out of it (its MIDI output stays empty) while jalv lists the 64 arrangements as presets.
#   usage: e2e_lv2_jalv.sh <folder of the .lv2 bundle> <plug-in URI>
set -euo pipefail

# JACK keeps a registry of its servers in /dev/shm, with room for a few only, and a server that was
# killed hard never leaves it. Where possible (as root) the test runs with a /dev/shm of its own, so
# neither old entries nor other test runs can stand in its way.
if [ -z "${QJ7_E2E_OWN_SHM:-}" ] && [ "$(id -u)" -eq 0 ] && command -v unshare > /dev/null; then
    if QJ7_E2E_OWN_SHM=1 unshare --mount --propagation private true 2> /dev/null; then
        export QJ7_E2E_OWN_SHM=1
        exec unshare --mount --propagation private \
            sh -c 'mount -t tmpfs -o size=1g tmpfs /dev/shm && exec "$0" "$@"' "$0" "$@"
    fi
fi

bundle="$1"
uri="$2"

work="$(mktemp -d "${TMPDIR:-/tmp}/qj7-e2e-XXXXXX")"
pids=()
cleanup() {
    exec 3>&- 2> /dev/null || true # jalv's console input ends
    # The clients first, the JACK server last; whatever does not end on TERM within 3 s is killed.
    local n=${#pids[@]} i
    for ((i = n - 1; i >= 0; i--)); do
        local pid=${pids[$i]}
        kill "$pid" 2> /dev/null || true
        for _ in $(seq 1 30); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    # The server's semaphores outlive it; remove this run's.
    [ -n "${JACK_DEFAULT_SERVER:-}" ] && rm -f /dev/shm/jack_sem.*_"${JACK_DEFAULT_SERVER}"_* 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/*.log "$work"/dump.txt; do
        [ -f "$f" ] && { echo "--- $f" >&2; tail -20 "$f" >&2; }
    done
    exit 1
}

# The plug-in's data folder lies under a home of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
mkdir -p "$work/lv2"
cp -r "$bundle" "$work/lv2/"
export LV2_PATH="$work/lv2"

# 1. The bundle is valid: lv2info finds the plug-in with its ports and presets.
lv2info "$uri" > "$work/lv2info.log" 2>&1 || fail "lv2info could not read the plug-in"
grep -q "Name:.*QJ 7 Controller" "$work/lv2info.log" || fail "lv2info shows no plug-in name"
# The bundle names no e-mail address: an empty one would read as the bundle's own data file.
if grep -q "Author Email:" "$work/lv2info.log"; then
    fail "lv2info shows an author e-mail: $(grep "Author Email:" "$work/lv2info.log")"
fi
# The presets are the lines from "Presets:" to the next empty line.
presets=$(awk '/^\tPresets:/ { on = 1; next } on && NF == 0 { on = 0 } on { n++ } END { print n + 0 }' "$work/lv2info.log")
# Only the five slots of the default bank that hold an arrangement, named without the blanks that
# fill a record's name.
[ "$presets" -eq 5 ] || fail "lv2info lists $presets presets, expected 5"
grep -q "Starters" "$work/lv2info.log" || fail "the preset \"Starters\" is not listed"
if grep -q -- "------------------------\|Starters " "$work/lv2info.log"; then
    fail "a blank slot or a padded name is listed as a preset"
fi
for port in audio_in_1 audio_out_1; do
    grep -q "Symbol: *$port" "$work/lv2info.log" || fail "port $port missing"
done

# 2. A private JACK server with the dummy driver.
export JACK_DEFAULT_SERVER="qj7e2e$$" JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do jack_lsp > /dev/null 2>&1 && break; sleep 0.1; done
jack_lsp > /dev/null 2>&1 || fail "the JACK server did not start"

# 3. jalv runs the plug-in; its console commands come through a FIFO kept open. Its output goes to a
#    file line by line (a file would otherwise get it in 4 KiB blocks, and the preset list outgrew
#    one). Every wait below allows 30 seconds for a loaded machine.
mkfifo "$work/cmd"
exec 3<> "$work/cmd"
stdbuf -oL -eL jalv -n qj7 "$uri" < "$work/cmd" > "$work/jalv.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do jack_lsp 2>/dev/null | grep -q "^qj7:" && break; sleep 0.1; done
jack_lsp 2>/dev/null | grep -q "^qj7:" || fail "jalv did not come up"

echo "presets" >&3
for _ in $(seq 1 300); do grep -q "Slow Pads" "$work/jalv.log" && break; sleep 0.1; done
grep -q "Slow Pads" "$work/jalv.log" || fail "jalv lists no presets"

# 4. MIDI into the plug-in, its MIDI output into a dump: the plug-in passes nothing on, and a
#    note sent straight to the dump arrives, so the chain itself works.
jack_midi_dump dump > "$work/dump.txt" 2> "$work/dump.log" &
pids+=($!)
jack_midiseq seq 24000 0 60 12000 > "$work/seq.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 300); do
    jack_lsp 2>/dev/null | grep -q "^dump:" && jack_lsp 2>/dev/null | grep -q "^seq:" && break
    sleep 0.1
done
in_port=$(jack_lsp 2>/dev/null | grep "^qj7:" | grep -i "in" | grep -vi "audio" | head -1)
out_port=$(jack_lsp 2>/dev/null | grep "^qj7:" | grep -i "out" | grep -vi "audio" | head -1)
[ -n "$in_port" ] && [ -n "$out_port" ] || fail "jalv shows no MIDI ports: $(jack_lsp 2>/dev/null | tr '\n' ' ')"
dump_in=$(jack_lsp 2>/dev/null | grep "^dump:" | head -1)
jack_connect "seq:out" "$in_port" || fail "could not connect the sequencer to the plug-in"
jack_connect "$out_port" "$dump_in" || fail "could not connect the plug-in to the dump"
sleep 1.5
jack_lsp -c "$in_port" 2>/dev/null | grep -q "seq:out" || fail "the sequencer is not connected"
grep -q "note on" "$work/dump.txt" && fail "MIDI came out of the plug-in"

jack_connect "seq:out" "$dump_in" || fail "could not connect the sequencer to the dump"
for _ in $(seq 1 300); do grep -q "note on" "$work/dump.txt" && break; sleep 0.1; done
grep -q "note on" "$work/dump.txt" || fail "the sequencer's notes did not arrive at all"

# 5. jalv is still running after processing the MIDI. It is then ended in order: on SIGINT it leaves
#    its run loop, prints "Exiting..." and closes the plug-in. What the plug-in printed up to its very
#    end, its leak report as it unloads included, is in jalv's output and must hold no failure.
jack_lsp 2>/dev/null | grep -q "^qj7:" || fail "jalv stopped"
jalv_pid=${pids[1]}
kill -INT "$jalv_pid"
# A watchdog ends a jalv that does not close within 30 seconds, so the wait below cannot hang.
(
    for _ in $(seq 1 300); do kill -0 "$jalv_pid" 2> /dev/null || exit 0; sleep 0.1; done
    kill -9 "$jalv_pid" 2> /dev/null
) &
watchdog=$!
jalv_status=0
wait "$jalv_pid" || jalv_status=$?
kill "$watchdog" 2> /dev/null || true
wait "$watchdog" 2> /dev/null || true
grep -q "Exiting" "$work/jalv.log" || fail "jalv did not close in order on SIGINT (exit status $jalv_status)"
[ "$jalv_status" -eq 0 ] || fail "jalv ended with exit status $jalv_status"
if grep -E "JUCE Assertion failure|Leaked objects detected" "$work/jalv.log" >&2; then
    fail "the plug-in reported a JUCE assertion failure or leaked objects in jalv"
fi
echo "PASS: lv2info and jalv ran the plug-in; $presets presets; MIDI in, no MIDI out; it closed cleanly"
