#!/usr/bin/env bash
# Installs what is missing, builds everything (Debug) and runs every test, each on a virtual display
# of its own; then runs the tests again built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and the tests of the hand-over between the MIDI input thread and the message thread built with
# ThreadSanitizer. Each sanitizer build runs at the lowest priority beside the tests before it, in
# the time they leave idle. Every build uses clang with the framework's headers precompiled (about a
# third of GCC's time per file), and warnings in the project's code are errors. The test builds
# compile the framework's core and drawing with optimisation (its assertions stay on): the window
# tests spend most of their time there. The sanitizer builds take the Debug build's generators of
# the embedded data. After the Debug build's tests, the Debian package is made from that build's
# binaries and checked without installing it (tools/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh

JOBS=$(nproc)
# The C library's allocator asks for huge pages: the compilers and the test programs then take a
# third of the page faults, which on a virtual machine cost them a fifth of their time.
export GLIBC_TUNABLES=glibc.malloc.hugetlb=1
CLANG=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQJ7_WERROR=ON -DQJ7_OPTIMIZE_FRAMEWORK=ON)
# Lets the compiler cache reuse objects built against a precompiled header.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# What is left behind on every way out: the virtual displays, the pipe a display is starting on and
# the log of a test program running (a step that fails ends the script right after its pipe, set -e,
# and so does an interrupt).
display_pids=()
starting=
direct_log=
beside_pid=
# A build running beside the tests goes with the script, its compilers too.
stop_tree() {
    local child
    for child in $(pgrep -P "$1"); do stop_tree "$child"; done
    kill "$1" 2>/dev/null
}
raise_tree() {
    local child
    renice -n 0 -p "$1" >/dev/null 2>&1 || true
    for child in $(pgrep -P "$1"); do raise_tree "$child"; done
}
cleanup() {
    [ -n "$beside_pid" ] && stop_tree "$beside_pid"
    [ ${#display_pids[@]} -gt 0 ] && kill "${display_pids[@]}" 2>/dev/null
    rm -f "$starting" "$direct_log"
    return 0
}
trap cleanup EXIT

# Starts a virtual display and sets `display` to its number, which the server picks among the free
# ones. The server never resets: a reset, when the last program of the moment closes its
# connection, drops a program connecting in that instant.
start_display() {
    starting=$(mktemp -u)
    mkfifo "$starting"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$starting" >/dev/null 2>&1 &
    display_pids+=($!)
    display=
    read -r display <"$starting" || true
    rm -f "$starting"
    starting=
    [ -n "$display" ] || { echo "a virtual display did not start"; exit 1; }
}

# Every test runs on a display of its own: one display for each test that runs at once, handed to
# CTest as resources (each test asks for one, and the test program connects to the one it is
# given), so no test shares its display's windows, pointer or keyboard focus with another program.
displays_json=
for _ in $(seq "$JOBS"); do
    start_display
    displays_json+="${displays_json:+,}{\"id\":\"$display\",\"slots\":1}"
done
# The programs run without CTest (the thread sanitizer's) run on the first display.
first_display=${displays_json#*\"id\":\"}
first_display=${first_display%%\"*}

run_ctest() {
    local spec="$PWD/$1/displays.json"
    echo "{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"displays\":[$displays_json]}]}" >"$spec"
    # Passing tests are not listed one by one; failures come with their output, then the summary.
    ctest --test-dir "$1" --resource-spec-file "$spec" --output-on-failure -j"$JOBS" --timeout 300 \
        | grep -v -E '^ +Start +[0-9]+: |Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
}

# build <folder> [cmake options...] [--target <targets...>]
build() {
    local dir=$1
    shift
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--target" ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift && targets=(--target "$@")
    cmake -S . -B "$dir" -G Ninja "${options[@]}" >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; exit 1; }
    local start=$SECONDS
    cmake --build "$dir" -j"$JOBS" "${targets[@]}" >"$dir.build.log" 2>&1 \
        || { grep -E 'error|FAILED' -A5 "$dir.build.log" | head -120; exit 1; }
    echo "   built in $((SECONDS - start)) s"
}

# run_step <command...>: runs a step and says how long it took.
run_step() {
    local start=$SECONDS
    "$@"
    echo "   ran in $((SECONDS - start)) s"
}

# build_beside <folder> [cmake options...]: starts a build at the lowest priority beside the tests
# that run meanwhile, so it takes only the time they leave idle; build_joined waits for it and says
# how it went.
build_beside() {
    (
        renice -n 19 -p "$BASHPID" >/dev/null
        build "$@"
    ) >"$1.beside.log" 2>&1 &
    beside_pid=$!
}
build_joined() {
    local status=0
    # The tests are done: what is left of the build runs at the usual priority (where the user may
    # raise it), so other work on the machine does not starve it.
    raise_tree "$beside_pid"
    wait "$beside_pid" || status=$?
    beside_pid=
    cat "$1.beside.log"
    [ "$status" -eq 0 ] || exit 1
}

SANITIZED=(-DCMAKE_BUILD_TYPE=Debug -DQJ7_BUILD_PLUGIN=OFF -DQJ7_BUILD_BENCH=OFF -DQJ7_BUILD_APP=OFF
    -DQJ7_GENERATORS_FROM="$PWD/build")

echo "== Debug build"
build build "${CLANG[@]}" -DCMAKE_BUILD_TYPE=Debug -DQJ7_LINE_TABLES_ONLY=ON
echo "== tests, and beside them the sanitizer build (address, undefined)"
build_beside build-asan "${CLANG[@]}" "${SANITIZED[@]}" -DQJ7_SANITIZE=ON
run_step run_ctest build
echo "== the Debian package, made from the Debug build and checked without installing it"
run_step tools/check-package.sh build
build_joined build-asan

echo "== tests under the sanitizers, and beside them the thread sanitizer build (MIDI hand-over, ports, hub"
echo "   queues and listeners)"
build_beside build-tsan "${CLANG[@]}" "${SANITIZED[@]}" -DQJ7_TSAN=ON \
    --target qj7_tests_MIDI_Engine qj7_tests_MIDI_Folder qj7_tests_widgets
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_step run_ctest build-asan
build_joined build-tsan

echo "== tests under the thread sanitizer"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# These programs run without CTest, so the texts CTest fails a test on are looked for here. They run
# on a virtual display, so the widget tests that open windows run rather than skip.
run_direct() {
    direct_log=$(mktemp)
    DISPLAY=":$first_display" "$@" 2>&1 | tee "$direct_log"
    if grep -q -E 'JUCE Assertion failure|Leaked objects detected' "$direct_log"; then
        echo "FAILED: $1 reported a JUCE assertion failure or leaked objects"
        exit 1
    fi
    rm -f "$direct_log"
}
start=$SECONDS
run_direct build-tsan/qj7_tests_MIDI_Engine --gtest_brief=1
run_direct build-tsan/qj7_tests_MIDI_Folder --gtest_brief=1
run_direct build-tsan/qj7_tests_widgets --gtest_brief=1
echo "   ran in $((SECONDS - start)) s"
