#!/bin/sh
# Installs the build into a fresh prefix and starts the installed game: it reports its version, finds the
# content installed beside it (and still takes another with --content) and validates it; the menu entry, the
# metainfo, the icons and the manual page are where the desktop looks for them.
set -u
build=$1
fixtures=$2
work=$3
rm -rf "$work" && mkdir -p "$work/home" || exit 1
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
fail() { echo "$1"; exit 1; }
# Away from the source tree, with a data folder of its own.
cd "$work/home" || exit 1
export XDG_DATA_HOME="$work/home/data"
"$prefix/bin/busline" --version >"$work/version.out" 2>&1 || { cat "$work/version.out"; fail "--version failed"; }
cat "$work/version.out"
grep -q "^content: $prefix/share/busline/content " "$work/version.out" || fail "the installed game does not use its installed content"
"$prefix/bin/busline" validate >"$work/validate.out" 2>&1 || { cat "$work/validate.out"; fail "validate failed"; }
cat "$work/validate.out"
grep -q "0 problems" "$work/validate.out" || fail "validate did not report its scenes"
"$prefix/bin/busline" validate --content "$fixtures" >"$work/fixtures.out" 2>&1 || { cat "$work/fixtures.out"; fail "validate --content failed"; }
cmp -s "$work/validate.out" "$work/fixtures.out" && fail "--content did not change the content validated"
for f in share/applications/org.busline.Busline.desktop share/metainfo/org.busline.Busline.metainfo.xml \
         share/man/man6/busline.6.gz share/icons/hicolor/16x16/apps/org.busline.Busline.png \
         share/icons/hicolor/64x64/apps/org.busline.Busline.png share/icons/hicolor/256x256/apps/org.busline.Busline.png \
         share/busline/content/build.json; do
    [ -s "$prefix/$f" ] || fail "missing from the install: $f"
done
echo "installed into $prefix and started from there"
