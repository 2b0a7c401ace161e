#!/usr/bin/env bash
# Builds the Debian package guest-display_<version>_<arch>.deb.
#   BUILD_DIR    the build to pack. Default: an existing Release build, build-release/ or build/
#                (BUILD_TYPE=Release scripts/build.sh), brought up to date without configuring
#                anything; else build-release/ is configured as a Release build of the display
#                without tests and built.
#   PACKAGE_OUT  where the package goes (default build/packages/).
#   PACKAGE_NO_BUILD=1  packs BUILD_DIR without building or installing anything first.
#   PACKAGE_LINT=0      skips lintian (which otherwise fails the script on a warning).
#   PACKAGE_MAINTAINER  the Maintainer field.
# pos-sim is not packaged: it stays in the build tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-}"
out="${PACKAGE_OUT:-$root/build/packages}"
maintainer="${PACKAGE_MAINTAINER:-guest-display maintainers <guest-display@example.com>}"

is_release_build() {
  [ -f "$1/build.ninja" ] && grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$1/CMakeCache.txt" 2>/dev/null
}
if [ -z "$build" ]; then
  build="$root/build-release"
  for candidate in "$root/build-release" "$root/build"; do
    if is_release_build "$candidate"; then build="$candidate"; break; fi
  done
fi
if [ "${PACKAGE_NO_BUILD:-0}" != 1 ]; then
  if is_release_build "$build"; then
    echo "package: reusing the Release build in $build"
    cmake --build "$build" --target guest-display guest-display-cli gd_man_pages --parallel "${BUILD_JOBS:-$(nproc)}"
  else
    "$root/scripts/install-deps.sh"
    BUILD_DIR="$build" BUILD_TYPE="${BUILD_TYPE:-Release}" "$root/scripts/build.sh" \
      -DGD_BUILD_TESTS=OFF -DGD_BUILD_BENCH=OFF -DGD_BUILD_SIM=OFF
  fi
fi
for program in src/guest-display tools/cli/guest-display-cli; do
  if [ ! -x "$build/$program" ]; then
    echo "package: $build/$program is missing; build first" >&2
    exit 1
  fi
done

# The version label of the program itself, so that the package and --version agree.
version="$("$build/src/guest-display" --version | head -n 1 | cut -d ' ' -f 2)"
arch="$(dpkg --print-architecture)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/root"

DESTDIR="$stage" cmake --install "$build" --prefix /usr --component display --strip >/dev/null
# Configuration belongs in /etc, not under the prefix.
mv "$stage/usr/etc" "$stage/etc"
# The compiler's version notes are of no use in an installed program.
strip --remove-section=.comment "$stage/usr/bin/guest-display" "$stage/usr/bin/guest-display-cli"
# Why the settings file is not world-readable, for lintian.
install -D -m 0644 "$root/packaging/guest-display.lintian-overrides" "$stage/usr/share/lintian/overrides/guest-display"
find "$stage" -type d -exec chmod 0755 {} +

doc="$stage/usr/share/doc/guest-display"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: guest-display"
  echo
  echo "Files: *"
  echo "Copyright: 2026 the guest-display authors"
  echo "License: proprietary"
  sed -e 's/^$/./' -e 's/^/ /' "$root/LICENSE"
} > "$doc/copyright"
epoch="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}"
revision="$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
{
  echo "guest-display ($version) stable; urgency=medium"
  echo
  echo "  * Built from revision $revision."
  echo
  echo " -- $maintainer  $(date -u -R -d "@$epoch")"
} | gzip -9n > "$doc/changelog.gz"
chmod 0644 "$doc/copyright" "$doc/changelog.gz"

# Libraries from the binaries; what is loaded at run time (QML modules, plugins, fonts) by name.
mkdir -p "$work/debian"
printf 'Source: guest-display\n\nPackage: guest-display\nArchitecture: any\n' > "$work/debian/control"
shlibs="$(cd "$work" && dpkg-shlibdeps -O -e"$stage/usr/bin/guest-display" -e"$stage/usr/bin/guest-display-cli" 2>/dev/null)"
shlibs="${shlibs#shlibs:Depends=}"
runtime="qml6-module-qtquick, qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtqml-workerscript"
runtime="$runtime, qt6-image-formats-plugins, fonts-dejavu-core, fonts-inter, adduser"

mkdir -p "$stage/DEBIAN"
install -m 0755 "$root/packaging/postinst" "$root/packaging/postrm" "$stage/DEBIAN/"
(cd "$stage" && find etc -type f -printf '/%p\n' | sort) > "$stage/DEBIAN/conffiles"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
sed -e "s|@VERSION@|$version|" -e "s|@ARCH@|$arch|" -e "s|@MAINTAINER@|$maintainer|" \
    -e "s|@INSTALLED_SIZE@|$(du -sk --exclude=DEBIAN "$stage" | cut -f 1)|" -e "s|@DEPENDS@|$shlibs, $runtime|" \
    "$root/packaging/control.in" > "$stage/DEBIAN/control"
chmod 0644 "$stage/DEBIAN/conffiles" "$stage/DEBIAN/md5sums" "$stage/DEBIAN/control"

mkdir -p "$out"
deb="$out/guest-display_${version}_${arch}.deb"
dpkg-deb --root-owner-group --build "$stage" "$deb" >/dev/null
if [ "${PACKAGE_LINT:-1}" != 0 ] && command -v lintian >/dev/null 2>&1; then
  # Every remark shown, down to the informational ones; a warning fails the package.
  lintian --info --fail-on warning "$deb"
fi
echo "package: $deb"
