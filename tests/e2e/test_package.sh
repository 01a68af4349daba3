#!/usr/bin/env bash
# The Debian package: its name, its dependencies (found by the package tools, and those
# loaded at run time), lintian's verdict, the layout of cmake --install, an install into a
# scratch root with dpkg (ZAV --version, every manual page found by man), and the unpacked
# ZAV run with a fresh HOME: the title, unit 1, and the lesson directory made from the
# packaged lessons.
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
for library in libc6 libncursesw6 libstdc++6 "libasound2t64 | libasound2"; do
  grep -qF "$library" <<< "$depends" || fail "Depends lacks $library: $depends"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
[ "$recommends" = "libespeak-ng1, espeak-ng-data" ] || fail "Recommends: $recommends"

if command -v lintian > /dev/null; then
  # Informational tags too; the overrides shipped in the package say why each is kept.
  lintian --fail-on error,warning,info,pedantic -I --pedantic "$deb" > "$dir/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v '^running with root' "$dir/lintian.log")"
else
  echo "lintian is not installed: the package was not checked by it"
fi

# Installed as dpkg installs it, into a root of its own: the machine's system is untouched
# (the libraries it depends on are the machine's).
scratch="$dir/scratch"
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates"
touch "$scratch/var/lib/dpkg/status" "$scratch/var/lib/dpkg/available"
dpkg --root="$scratch" --force-depends --force-not-root --log=/dev/null -i "$deb" \
  > "$dir/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$dir/dpkg.log")"
[ "$("$scratch/usr/bin/ZAV" --version)" = "ZAV $version" ] || fail "the installed ZAV --version"
# PALIMO's and NOTAS2's pages lead to ZAV's, whose NAME names all three.
for page in ZAV PALIMO NOTAS2 zav-units; do
  found="$(MANPATH="$scratch/usr/share/man" man -w "$page" 2>&1)" || fail "man -w $page: $found"
  [ -f "$found" ] && [[ "$found" == "$scratch/usr/share/man/man1/"*.1.gz ]] ||
    fail "man -w $page: $found"
  MANPATH="$scratch/usr/share/man" man "$page" 2> /dev/null | grep -A1 "^NAME" | grep -qw "$page" ||
    fail "man $page does not name it"
done
dpkg --root="$scratch" --force-not-root --log=/dev/null -r zav > "$dir/dpkg.log" 2>&1 ||
  fail "dpkg -r: $(cat "$dir/dpkg.log")"
[ ! -e "$scratch/usr/bin/ZAV" ] || fail "dpkg -r left ZAV behind"

dpkg-deb -x "$deb" "$dir/root"
cmake --install "$ZAV_BUILD_DIR" --prefix "$dir/installed" > /dev/null || fail "cmake --install failed"
[ "$(cd "$dir/root/usr" && find . | sort)" = "$(cd "$dir/installed" && find . | sort)" ] ||
  fail "the package and cmake --install differ: $(diff <(cd "$dir/root/usr" && find . | sort) \
    <(cd "$dir/installed" && find . | sort))"
for file in bin/ZAV bin/PALIMO bin/NOTAS2 bin/zav-units share/man/man1/ZAV.1.gz \
  share/doc/zav/copyright share/doc/zav/changelog.gz share/zav/lessons/ZAV.DAT \
  share/zav/lesson_editions; do
  [ -f "$dir/root/usr/$file" ] || fail "the package lacks $file"
done

mkdir "$dir/home" "$dir/work"
open_unit_1 "$dir/work" "$(head -1 "$dir/root/usr/share/zav/lessons/UNIT1.DAT" | tr -d '\r')" -- \
  env -u XDG_DATA_HOME HOME="$dir/home" "$dir/root/usr/bin/ZAV"
same_files "$dir/root/usr/share/zav/lessons" "$dir/home/.local/share/zav"
echo "package: $(basename "$deb"), depends on $depends"
