#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/*/fuzz_*.cpp) with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer and runs each for a while.
# Usage: tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
bash "$here/scripts/setup.sh"
if ! command -v clang++-14 >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang-14 libclang-rt-14-dev >/dev/null
fi
# The tag-case target links the program's libraries of a normal build.
bash "$here/scripts/build.sh"
build_dir="${TARNWICK_BUILD:-$here/build}"
out="$here/build-fuzz"
mkdir -p "$out"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC -I"$here" $(pkg-config --cflags Qt6Core Qt6Gui Qt6Widgets))
libs=($(pkg-config --libs Qt6Core Qt6Gui Qt6Widgets))

build() { # name sources...
  local name="$1"; shift
  echo "fuzz: building $name"
  clang++-14 "${flags[@]}" "$@" "${libs[@]}" -o "$out/$name"
}
build fuzz_registry "$here/tests/platform/fuzz_registry.cpp" "$here/platform/RegistryFile.cpp"
build fuzz_inifile "$here/tests/platform/fuzz_inifile.cpp" "$here/platform/IniFile.cpp" "$here/platform/AtomicFile.cpp"
build fuzz_tagcase "$here/tests/markup/fuzz_tagcase.cpp" "$here/markup/CommonFuncs.cpp" \
  "$build_dir/libtw_markup.a" "$build_dir/libtw_settings.a" "$build_dir/libtw_platform.a"

for t in fuzz_registry fuzz_inifile fuzz_tagcase; do
  mkdir -p "$out/corpus-$t"
  echo "fuzz: running $t for ${seconds}s"
  "$out/$t" -max_total_time="$seconds" -max_len=4096 "$out/corpus-$t" 2>&1 | tail -3
done
