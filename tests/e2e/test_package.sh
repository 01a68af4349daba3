#!/usr/bin/env bash
# The Debian package: its name, its dependencies found by the package tools, the layout of
# cmake --install, and the unpacked ZAV run with a fresh HOME: the title, unit 1, and the
# lesson directory made from the packaged lessons.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"
. "$here/start_lib.sh"

dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT

cpack --config "$ZAV_BUILD_DIR/CPackConfig.cmake" -G DEB -B "$dir/out" > "$dir/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$dir/cpack.log")"
version="$("$ZAV_BUILD_DIR/ZAV" --version | cut -d' ' -f2)"
deb="$dir/out/zav_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$dir/out")"

depends="$(dpkg-deb -f "$deb" Depends)"
for library in libc6 libncursesw6 libstdc++6; do
  grep -q "\b$library\b" <<< "$depends" || fail "Depends lacks $library: $depends"
done

dpkg-deb -x "$deb" "$dir/root"
cmake --install "$ZAV_BUILD_DIR" --prefix "$dir/installed" > /dev/null || fail "cmake --install failed"
[ "$(cd "$dir/root/usr" && find . | sort)" = "$(cd "$dir/installed" && find . | sort)" ] ||
  fail "the package and cmake --install differ: $(diff <(cd "$dir/root/usr" && find . | sort) \
    <(cd "$dir/installed" && find . | sort))"
for file in bin/ZAV bin/PALIMO bin/NOTAS2 share/man/man1/ZAV.1 share/zav/lessons/ZAV.DAT; do
  [ -f "$dir/root/usr/$file" ] || fail "the package lacks $file"
done

mkdir "$dir/home" "$dir/work"
open_unit_1 "$dir/work" "$(head -1 "$dir/root/usr/share/zav/lessons/UNIT1.DAT" | tr -d '\r')" -- \
  env -u XDG_DATA_HOME HOME="$dir/home" "$dir/root/usr/bin/ZAV"
same_files "$dir/root/usr/share/zav/lessons" "$dir/home/.local/share/zav"
echo "package: $(basename "$deb"), depends on $depends"
