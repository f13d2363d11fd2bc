#!/bin/sh
# Usage: install_test.sh BUILD_DIR LIBDIR COMPILER
# Installs the build under a fresh prefix, as `cmake --install BUILD --prefix DIR` does,
# and builds a small host against what was installed through velmora.pc.
build=$1 libdir=$2 compiler=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }

pc=$prefix/$libdir/pkgconfig/velmora.pc
[ -f "$pc" ] || fail "no $pc"
grep -qx "prefix=$prefix" "$pc" || { cat "$pc"; fail "velmora.pc does not name the prefix $prefix"; }

# Only the published headers and those they include: none of the model's own.
for private in board notation movelist; do
    [ -e "$prefix/include/velmora/control/$private" ] && fail "control/$private headers are installed"
done
[ -f "$prefix/include/velmora/control/shell/dispatch.h" ] || fail "dispatch.h is not installed"

# The library answers to its versioned name, and a host linked to it needs that name.
soname=$(readelf -d "$prefix/$libdir/libvelmora.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
case $soname in
    libvelmora.so.[0-9]*) ;;
    *) fail "libvelmora.so has no versioned SONAME ($soname)" ;;
esac
[ -e "$prefix/$libdir/$soname" ] || fail "$soname is not installed"

cat >"$work/host.cpp" <<'SRC'
#include <control/shell/dispatch.h>
#include <control/shell/velmora.h>
#include <cstdio>
int main()
{
    velmora_control_fn lookup = nullptr;
    std::printf("%d %d\n", velmora::member::Version, lookup == nullptr);
}
SRC
flags=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs velmora) || fail "pkg-config"
"$compiler" -std=c++20 -fPIC -Wl,--no-as-needed "$work/host.cpp" -o "$work/host" $flags || fail "a host does not build on the installed headers"
readelf -d "$work/host" | grep -q "NEEDED.*\[$soname\]" || fail "the host does not need $soname"
echo "ok: installed under $prefix with velmora.pc naming it; a host builds and needs $soname"
