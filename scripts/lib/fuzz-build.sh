# Sourced by scripts/fuzz and scripts/soak: the one sanitizer build both use (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, coverage for libFuzzer) in build-fuzz/, so the soak's game adds
# only its own executables to what the fuzz targets already compiled.
#   fuzz_build TARGET...   configures build-fuzz/ and builds those targets
fuzz_build_dir="build-fuzz"
fuzz_build() {
  source scripts/lib/compiler-cache.sh
  cmake -S . -B "$fuzz_build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTRICKHOUSE_FUZZ=ON \
    -DTRICKHOUSE_TESTS=OFF -DTRICKHOUSE_BENCH=OFF -DTRICKHOUSE_SDL=OFF "${launcher[@]}" >/dev/null
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$fuzz_build_dir" "${targets[@]}" -j "${TRICKHOUSE_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}
