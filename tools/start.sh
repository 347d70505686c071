#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# clang with the framework's headers precompiled, as the tests are built: about a third of GCC's time.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQJ7_BUILD_PLUGIN=OFF -DQJ7_BUILD_BENCH=OFF >/dev/null
cmake --build build-app -j"$(nproc)" --target QJ7Controller
exec "build-app/QJ7Controller_artefacts/Release/QJ 7 Controller"
