#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=Release -DQJ7_BUILD_PLUGIN=OFF -DQJ7_BUILD_BENCH=OFF >/dev/null
cmake --build build-app -j"$(nproc)" --target QJ7Controller
exec "build-app/QJ7Controller_artefacts/Release/QJ 7 Controller"
