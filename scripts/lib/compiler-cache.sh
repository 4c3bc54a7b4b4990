# Sourced by scripts/build and scripts/fuzz: sets `launcher` to the CMake options that compile
# through ccache when it is installed, with paths made relative to the folder above the checkout, so
# another checkout or a fresh clone on the same machine reuses what was compiled.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$PWD")}"
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
