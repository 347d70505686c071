#!/usr/bin/env bash
# Makes the Debian package from a build folder's binaries (the test command passes its Debug build,
# so nothing is built again) and checks it without installing anything: every file where it
# belongs and nothing else, the control fields, the menu entry (desktop-file-validate) and its
# icon at every size of the icon list, and, unpacked into a temporary folder, the LV2 bundle as
# Debian's LV2 tools read it: lv2info names the plug-in's URI and its 2314 parameters.
#   usage: tools/check-package.sh <build folder>
# Ends with "PASS: ..." or "FAIL: ..." (exit status 1).
set -euo pipefail
# Under pipefail a reader that stops early (head, grep -q) can fail its pipe when the writer is
# killed by SIGPIPE: every reader here reads its input to the end.
cd "$(dirname "$0")/.."
build=$(cd "${1:?usage: tools/check-package.sh <build folder>}" && pwd)

NAME=qj7-controller
URI=https://vorpex.invalid/plugins/qj7controller
PARAMETERS=2314
LV2_BUNDLE="QJ 7 Controller.lv2"
VST3_BUNDLE="QJ 7 Controller.vst3"

work=$(mktemp -d "${TMPDIR:-/tmp}/qj7-package-XXXXXX")
trap '[ -n "${QJ7_KEEP:-}" ] || rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}
# A step that fails on its own (set -e) says so too.
trap 'echo "FAIL: tools/check-package.sh line $LINENO: a step failed"' ERR

# 1. The package, from the build folder's install rules, made in the temporary folder.
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { tail -30 "$work/cpack.log"; fail "cpack could not make the package"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: $(ls "$work/out")"
deb=${debs[0]}
version=$(sed -n 's/^project(QJ7Controller VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "${NAME}_${version}_${arch}.deb" ] || fail "package file named $(basename "$deb")"

# 2. The control fields: name, the project's version, dependencies worked out from the binaries
#    (versioned, as dpkg-shlibdeps writes them; all of them are checked below), the README's summary.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$NAME" ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the project's is $version"
depends=$(field Depends)
grep -q "libc6 (>= " <<<"$depends" || fail "Depends were not worked out from the binaries: $depends"
summary=$(field Description | sed -n 1p)
grep -q "QJ7 stage piano" <<<"$summary" || fail "the description's summary is \"$summary\""

# 3. The contents: exactly these files outside the two bundles; the bundles whole.
dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' | sed 's|^\./|/|' \
    | grep -v '/$' | sed 's| -> .*||' | sort >"$work/files"
icons=$(sed -n 's/^[^#][^ \t]*_\([0-9][0-9]*\)\.png.*/\1/p' tools/art/icons.txt)
{
    echo "/usr/bin/$NAME"
    echo "/usr/share/applications/$NAME.desktop"
    for size in $icons; do echo "/usr/share/icons/hicolor/${size}x${size}/apps/$NAME.png"; done
    echo "/usr/share/doc/$NAME/README.md"
    echo "/usr/share/doc/$NAME/copyright"
} | sort >"$work/expected"
grep -v -e "^/usr/lib/lv2/$LV2_BUNDLE/" -e "^/usr/lib/vst3/$VST3_BUNDLE/" "$work/files" >"$work/outside" || true
diff -u "$work/expected" "$work/outside" >"$work/diff" || { cat "$work/diff"; fail "files missing or out of place"; }
for file in "/usr/lib/lv2/$LV2_BUNDLE/libQJ 7 Controller.so" "/usr/lib/lv2/$LV2_BUNDLE/manifest.ttl" \
    "/usr/lib/lv2/$LV2_BUNDLE/dsp.ttl" "/usr/lib/lv2/$LV2_BUNDLE/ui.ttl" \
    "/usr/lib/vst3/$VST3_BUNDLE/Contents/$(uname -m)-linux/QJ 7 Controller.so"; do
    grep -qxF "$file" "$work/files" || fail "$file is not in the package"
done

# 4. Unpacked: the binaries are the platform's, stripped; the menu entry is valid and starts the
#    installed program, and its icon is found at every size of the list.
root="$work/root"
dpkg-deb -x "$deb" "$root"
file -L "$root/usr/bin/$NAME" | grep "ELF.*executable.*, stripped" >/dev/null \
    || fail "bin/$NAME is no stripped program: $(file -L "$root/usr/bin/$NAME")"
entry="$root/usr/share/applications/$NAME.desktop"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || { cat "$work/validate.log"; fail "the menu entry is not valid"; }
[ "$(sed -n 's/^Exec=//p' "$entry")" = "$NAME" ] || fail "the menu entry does not start $NAME"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in $icons; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    file "$png" | grep "PNG image data, $size x $size, 8-bit/color RGBA" >/dev/null \
        || fail "no $size x $size icon \"$icon\": $(file "$png")"
done
grep -q "GNU GENERAL PUBLIC LICENSE\|GPL-3+" "$root/usr/share/doc/$NAME/copyright" || fail "the copyright file names no license"

# 5. Every library the binaries name, linked or opened as they run (the framework opens its X11
# libraries itself, which dpkg-shlibdeps cannot see), comes from a package the package depends on
# or recommends. JACK is opened only by the framework's audio devices, which the program never opens.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
wanted=$(tr ',|' '\n\n' <<<"$depends, $(field Recommends)" | sed 's/(.*//; s/ //g')
sonames=$({ echo "$root/usr/bin/$NAME"; find "$root/usr/lib" -type f -name "*.so"; } | tr '\n' '\0' | xargs -0 strings \
    | grep -oE '^lib[A-Za-z0-9_+-]+\.so\.[0-9]+$' | sort -u)
grep -qx "libX11.so.6" <<<"$sonames" || fail "the binaries name no libX11.so.6: the look-up below finds nothing"
for soname in $sonames; do
    case "$soname" in libjack.so.*) continue ;; esac
    owner=$({ dpkg -S "/lib/$multiarch/$soname" "/usr/lib/$multiarch/$soname" 2>/dev/null || true; } | sed -n 1p | cut -d: -f1)
    [ -n "$owner" ] || fail "no installed package holds $soname, which the binaries name"
    grep -qxF "$owner" <<<"$wanted" || fail "$soname (package $owner) is neither in Depends nor in Recommends"
done

# 6. Debian's LV2 tools read the unpacked bundle alone (LV2_PATH is the package's lib/lv2).
LV2_PATH="$root/usr/lib/lv2" lv2info "$URI" >"$work/lv2info.log" 2>&1 || { tail -20 "$work/lv2info.log"; fail "lv2info could not read the unpacked bundle"; }
grep -q "^$URI\$" "$work/lv2info.log" || fail "lv2info does not name $URI"
# lv2info writes the plug-in's description as it read it: the parameters a host may set are the
# plug-in's patch:writable list.
LV2_PATH="$root/usr/lib/lv2" lv2info -p "$work/plugin.ttl" "$URI" >/dev/null 2>&1 || fail "lv2info could not write the plug-in's description"
parameters=$(awk 'index($0, "patch#writable>") { on = 1 } on && /:p[0-9]+>/ { n++ } on && /[;.]$/ { on = 0 } END { print n + 0 }' "$work/plugin.ttl")
[ "$parameters" -eq "$PARAMETERS" ] || fail "lv2info reads $parameters parameters, expected $PARAMETERS"

echo "PASS: $(basename "$deb"): $(wc -l <"$work/files") files where they belong, menu entry and icon, dependencies; lv2info reads $URI with $parameters parameters"
