#!/usr/bin/env bash
# Installs what is missing, builds the application and both plug-ins (Release) and makes the Debian
# package from the install rules; prints the package file's path. Install it with
#   sudo apt install ./<file>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# clang with the framework's headers precompiled, as the tests are built: about a third of GCC's time.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Only what the package holds is built (cpack installs what the build made; it builds nothing).
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DQJ7_BUILD_BENCH=OFF >/dev/null
cmake --build build-package -j"$(nproc)" --target QJ7Controller QJ7Plugin_VST3 QJ7Plugin_LV2 qj7_icons
rm -rf build-package/package
log=build-package/cpack.log
(cd build-package && cpack) >"$log" 2>&1 || { tail -30 "$log"; exit 1; }
ls "$PWD"/build-package/package/*.deb
