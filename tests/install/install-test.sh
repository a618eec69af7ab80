#!/bin/sh
# Installs the build tree into a fresh prefix, checks what lands there, and
# builds and runs a small caller against the installed library with find_package.
# Usage: install-test.sh BUILD_DIR CONSUMER_SOURCE GENERATOR CXX_COMPILER [CXX_FLAGS]
set -eu
BUILD_DIR=$1
CONSUMER=$2
GENERATOR=$3
CXX=$4
FLAGS=${5:-}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix

fail() {
  echo "install: $*" >&2
  exit 1
}

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log"; fail "cmake --install failed"; }

LIBDIR=$(dirname "$(find "$PREFIX" -name 'libKuvVODUploader.so.1.0.0' | head -1)")
[ -f "$LIBDIR/libKuvVODUploader.so.1.0.0" ] || fail "no libKuvVODUploader.so.1.0.0"
[ "$(readlink "$LIBDIR/libKuvVODUploader.so.1")" = libKuvVODUploader.so.1.0.0 ] || fail "no soname link"
[ "$(readlink "$LIBDIR/libKuvVODUploader.so")" = libKuvVODUploader.so.1 ] || fail "no link for the linker"
readelf -d "$LIBDIR/libKuvVODUploader.so.1.0.0" | grep -q 'SONAME.*\[libKuvVODUploader\.so\.1\]' ||
  fail "soname is not libKuvVODUploader.so.1"
for header in VodUploadSdk.h VodUploader.h IVODUploadListener.h VodUploadExport.h; do
  [ -f "$PREFIX/include/VODUploader/$header" ] || fail "no header $header"
done
[ -f "$LIBDIR/cmake/KuvVODUploader/KuvVODUploaderConfig.cmake" ] || fail "no package file"
for lang in en zh; do
  [ -f "$PREFIX/share/KuvVodClient/translations/KuvVodClient_$lang.qm" ] || fail "no $lang catalogue"
done
[ -x "$PREFIX/bin/KuvVodClient" ] || fail "no program"
# The program finds the installed library, not the one in the build tree.
loaded=$(ldd "$PREFIX/bin/KuvVodClient" | sed -n 's/.*libKuvVODUploader\.so\.1 => \(.*\) (.*/\1/p')
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$LIBDIR/libKuvVODUploader.so.1")" ] ||
  fail "the program does not load the installed library: $loaded"
# Nothing but the uploader's interface is exported.
if nm -D --defined-only "$LIBDIR/libKuvVODUploader.so.1.0.0" | c++filt | grep -q 'QuendalCloud'; then
  fail "the storage client leaks out of the library"
fi

cmake -S "$CONSUMER" -B "$WORK/consumer" -G "$GENERATOR" -DCMAKE_CXX_COMPILER="$CXX" \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" -DCMAKE_PREFIX_PATH="$PREFIX" \
  >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log"; fail "the caller does not configure"; }
cmake --build "$WORK/consumer" >"$WORK/build.log" 2>&1 || { cat "$WORK/build.log"; fail "the caller does not build"; }
version=$("$WORK/consumer/consumer") || fail "the caller failed"
[ "$version" = 1.0.0 ] || fail "version: $version"
echo "install: library, header, package file, program and catalogues in place; the caller runs ($version)"
