#!/bin/sh
# Usage: layer_rule.sh COMPILER ROOT OWN_HEADER ABOVE_HEADER
# A layer's include root compiles the layer's own header and refuses one of the layer
# above it for want of the file: the build keeps the layers by what each one can see.
compiler=$1 root=$(cd "$2" && pwd) own=$3 above=$4
# Quoted includes of standard input are looked for in the working folder first.
cd "$root" || exit 1
printf '#include "%s"\n' "$own" | "$compiler" -std=c++20 -fsyntax-only -I"$root" -x c++ - || {
    echo "FAIL: $own does not compile on its own layer's root $root"; exit 1; }
out=$(printf '#include "%s"\n' "$above" | "$compiler" -std=c++20 -fsyntax-only -I"$root" -x c++ - 2>&1)
if [ $? -eq 0 ]; then
    echo "FAIL: $above compiles on $root, a layer below it"; exit 1
fi
case $out in
    *"No such file or directory"*) echo "ok: $above is out of sight of $root" ;;
    *) echo "FAIL: $above fails on $root for another reason:"; echo "$out"; exit 1 ;;
esac
