#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need, only those that are missing.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
    cmake ninja-build g++ pkg-config ccache       # toolchain
    clang libclang-rt-14-dev                      # the sanitizer builds' compiler and its runtimes
    mold                                          # a faster linker, used when present
    juce-modules-source                           # JUCE 7.0.5: modules, CMake config, juceaide, LV2 helper
    libjack-jackd2-dev                            # JACK headers for JUCE's audio device layer
    libx11-dev                                    # the test runner's X error handler
    libgtest-dev libgmock-dev libbenchmark-dev    # tests and benchmarks
    xvfb xauth                                    # a virtual display for window tests
    procps                                        # pgrep: the test command follows the builds it starts
    fonts-liberation2                             # Liberation Sans, drawn where the look asks for Arial
    jalv lilv-utils jackd2                        # the LV2 plug-in run end to end in Debian's LV2 host
    dpkg-dev desktop-file-utils file              # the Debian package: its dependencies, menu entry and icon checked
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
echo "== installing: ${missing[*]}"
log=$(mktemp)
if ! { $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -50 "$log"
    rm -f "$log"
    exit 1
fi
rm -f "$log"
